// A fresh world with a seed plays the same game again: what replays rely on.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "engine/core/Random.h"
#include "fighters/Player.h"

#include <fmt/format.h>

namespace {

struct RunTrace {
    std::vector<std::string> rounds;
    std::string heroAtEnd;
    uint32_t nextRandom = 0; // where the global random stream stands after the run
    bool operator==(const RunTrace&) const = default;
};

class ReplayTest : public DuelFixture {
protected:
    RunTrace Run(uint32_t seed)
    {
        Engine::PlayerPrefs::DeleteAll();
        OpenScene(seed);
        RunTrace trace;
        for (const RoundRecord& r : Play(3)) {
            trace.rounds.push_back(
                fmt::format("{} {} {} {} {} {}", r.level, r.arena, r.outcome, r.time, r.heroCuts, r.enemyCuts));
        }
        if (const Level* level = Driver().CurrentLevel(); level && level->Hero()) {
            const Engine::Vector3 p = level->Hero()->CenterPosition();
            trace.heroAtEnd = fmt::format("{} {} {}", p.x, p.y, p.z);
        }
        trace.nextRandom = Engine::Random::NextUInt();
        return trace;
    }
};

} // namespace

TEST_F(ReplayTest, TheSameSeedAfterAResetPlaysTheSameGame)
{
    const RunTrace first = Run(7);
    ASSERT_EQ(first.rounds.size(), 3u);
    // The first run leaves time, physics, cached content, input and a used random stream behind.
    const RunTrace second = Run(7);
    EXPECT_EQ(first.rounds, second.rounds);
    EXPECT_EQ(first.heroAtEnd, second.heroAtEnd);
    EXPECT_EQ(first.nextRandom, second.nextRandom);
    EXPECT_NE(Run(8).nextRandom, first.nextRandom) << "the seed reaches the game";
}
