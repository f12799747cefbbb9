#pragma once
// What a replay compares and which content a round depends on, read from the live game.

#include <map>
#include <string>

class Level;

// The fighters' hit points and positions, bit for bit, as a digest.
std::string RoundStateDigest(const Level& level);
// The arena's files, the swords' and the fighters', by asset path, with digests of their bytes.
std::map<std::string, std::string> RoundContent(const std::string& arena);
