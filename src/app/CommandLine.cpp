/*
 * Turns the program's arguments into a CommandLine, or into one error text that says what is
 * wrong. Parse walks the list once from left to right and stops at the first problem; an option
 * that needs a value takes the argument after it. Values are checked as they are met. Options that
 * are fine alone but clash are looked at after the walk, when the order they came in no longer
 * matters. Nothing is printed here: the caller reads error, help and version and decides what to
 * do.
 */
#include "app/CommandLine.h"

#include "engine/platform/WindowOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Succeeds only when from_chars reads the text to its very end: "12" passes, while "12x", " 12",
// "+12" and an empty text do not. A number too large for T fails as well, and so does a minus sign
// when T is unsigned. After "12x" out already holds 12, so callers must go by the result and not
// by out.
template <typename T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A count too large for any integer is still a count: the run caps it and says so.
bool ParseCount(const std::string& text, int64_t& out)
{
    // Negative numbers pass here too, so the caller still has to check the sign.
    if (ParseNumber(text, out)) return true;
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    // Twenty nines overflow int64_t but are all digits, so they become the largest int64_t. The
    // same digits behind a minus sign are refused.
    if (digits) out = std::numeric_limits<int64_t>::max();
    return digits;
}

// "W x H" in digits, whatever the numbers: a size the window may still refuse.
bool IsSizeForm(const std::string& text)
{
    // For "1280x720" x is 4 and the halves are "1280" and "720"; "12x34x56" fails because its
    // second half still holds an x.
    const size_t x = text.find_first_of("xX");
    auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    return x != std::string::npos && digits(std::string_view(text).substr(0, x)) &&
           digits(std::string_view(text).substr(x + 1));
}

// Used once Engine::ParseResolution has refused the text, to choose the more helpful message:
// "0x0" has the right form and gets the one about the range, "1280" the one about the form.
std::string ResolutionError(const std::string& text)
{
    if (IsSizeForm(text))
        return fmt::format("--resolution sides must be {} to {} pixels, got '{}'", Engine::MinWindowSide,
                           Engine::MaxWindowSide, text);
    return "--resolution needs WxH (e.g. 1280x720), got '" + text + "'";
}

// Options that are each fine alone but not together.
std::string CombinationError(const CommandLine& cl)
{
    if (cl.reportHtml && !cl.balance) return "--report-html needs --balance N";
    // The optionals are tested for being set, not for their value, so --seed 0 conflicts with
    // --replay too.
    if (cl.replay && (cl.autoplay || cl.authorPath || cl.balance || cl.seed))
        return "--replay plays what was recorded; leave out --autoplay, --author-path, --balance and --seed";
    // The checks below concern --balance alone; without it there is nothing left to compare.
    if (!cl.balance) return {};
    if (!cl.headless) return "--balance runs headless only; add --headless";
    if (cl.autoplay || cl.authorPath) return "--balance plays by itself; leave out --autoplay and --author-path";
    return {};
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args)
{
    CommandLine cl;
    for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        // Hands out the next argument and moves i past it, so the loop does not take the value for
        // an option. At the end of the list it sets the error and returns null, which also ends
        // the loop. The argument is taken as it stands, even with a leading dash; that is how
        // "--frames -5" reaches its own check and message.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                cl.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--windowed") {
            cl.windowed = true;
            // Each of the two display options clears the other, so the last one given wins.
            cl.fullscreen = false;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
            cl.windowed = false;
        } else if (a == "--resolution") {
            if (const std::string* v = value("a size WxH")) {
                if (auto r = Engine::ParseResolution(*v)) {
                    cl.width = r->width;
                    cl.height = r->height;
                } else {
                    cl.error = ResolutionError(*v);
                }
            }
        } else if (a == "--screenshot") {
            if (const std::string* v = value("a PNG file")) cl.screenshot = *v;
        } else if (a == "--record-audio") {
            if (const std::string* v = value("a WAV file")) cl.recordAudio = *v;
        } else if (a == "--replay") {
            if (const std::string* v = value("a round file or last")) cl.replay = *v;
        } else if (a == "--export-gif") {
            if (const std::string* v = value("a GIF file")) cl.exportGif = *v;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--rounds") {
            if (const std::string* v = value("a round count")) {
                // The number goes straight into cl.rounds, an int: 3000000000 is refused here,
                // where --balance would accept it. A refused 0 is stored all the same, but the
                // error keeps the run from starting.
                if (!ParseNumber(*v, cl.rounds) || cl.rounds < 1)
                    cl.error = "--rounds needs a positive integer, got '" + *v + "'";
            }
        } else if (a == "--report") {
            if (const std::string* v = value("a JSON file")) cl.report = *v;
        } else if (a == "--bot") {
            if (const std::string* v = value("a strategy")) {
                if (*v == "aim" || *v == "miss") cl.bot = *v;
                else cl.error = "--bot needs aim or miss, got '" + *v + "'";
            }
        } else if (a == "--balance") {
            int64_t n = 0;
            if (const std::string* v = value("a number of plays per arena")) {
                // ParseCount lets negative numbers through, hence the test of n; balance stays
                // unset unless both hold.
                if (ParseCount(*v, n) && n > 0) cl.balance = n;
                else cl.error = "--balance needs a positive number of plays per arena, got '" + *v + "'";
            }
        } else if (a == "--report-html") {
            if (const std::string* v = value("an HTML file")) cl.reportHtml = *v;
        } else if (a == "--take-rewards") {
            cl.takeRewards = true;
        } else if (a == "--author-path") {
            if (const std::string* v = value("an arena such as Levels/Arena01")) cl.authorPath = *v;
        } else if (a == "--help" || a == "-h") {
            // The walk goes on after --help, so a bad option later in the list still ends in an
            // error, which main looks at first.
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (const std::string* v = value("a frame count")) {
                if (ParseNumber(*v, n) && n >= 0) cl.frames = n;
                else cl.error = "--frames needs a non-negative integer, got '" + *v + "'";
            }
        } else if (a == "--seconds") {
            double s = 0;
            if (const std::string* v = value("a number of seconds")) {
                // from_chars also reads "inf" and "nan" as doubles; without isfinite, "inf" would
                // pass as a time limit that is never reached.
                if (ParseNumber(*v, s) && std::isfinite(s) && s >= 0) cl.seconds = s;
                else cl.error = "--seconds needs a non-negative number, got '" + *v + "'";
            }
        } else if (a == "--data-dir") {
            if (const std::string* v = value("a directory")) {
                if (v->empty()) cl.error = "--data-dir needs a directory, got an empty name";
                else cl.dataDir = *v;
            }
        } else if (a == "--log-level") {
            if (const std::string* v = value("info, warning or error")) {
                if (auto level = Engine::Log::ParseLevel(*v)) cl.logLevel = *level;
                else cl.error = "--log-level needs info, warning or error, got '" + *v + "'";
            }
        } else if (a == "--seed") {
            uint32_t s = 0;
            if (const std::string* v = value("an integer seed")) {
                // The range is that of uint32_t: 4294967295 is accepted, 4294967296 and -1 are
                // not.
                if (ParseNumber(*v, s)) cl.seed = s;
                else cl.error = "--seed needs an unsigned integer, got '" + *v + "'";
            }
        } else {
            cl.error = "unknown option '" + a + "'";
        }
    }
    // Skipped after an earlier error, so the first problem found is the one reported.
    if (cl.error.empty()) cl.error = CombinationError(cl);
    return cl;
}

// One literal that main prints to stderr after an error and to stdout for --help. The defaults in
// it are plain text, so a default changed in CommandLine.h or a new branch in Parse has to be
// repeated here by hand.
std::string CommandLine::Usage()
{
    return "usage: stroke-duel [options]\n"
           "  --headless        no window and no sound device; virtual 60 fps clock, runs as fast as it can\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of game time\n"
           "  --data-dir DIR    where saves live (default ~/.local/share/stroke-duel)\n"
           "  --seed N          seed the global random generator\n"
           "  --log-level LEVEL what the terminal shows: info, warning (default) or error; the data\n"
           "                    folder's stroke-duel.log always has every line\n"
           "  --windowed        play in a window (default)\n"
           "  --fullscreen      play full screen (F11 toggles)\n"
           "  --resolution WxH  window size in pixels (default 1280x720)\n"
           "  --screenshot FILE write a PNG of the last frame (F12 writes one any time)\n"
           "  --record-audio FILE  write the mixed sound of the run to a WAV file (headless)\n"
           "  --replay FILE|last  play a kept round back exactly (FILE: a round-*.json in the data folder's\n"
           "                    replays/), windowed or headless\n"
           "  --export-gif FILE write a looping GIF clip of the run's first 30 s, HUD included\n"
           "  --autoplay        the built-in bot plays (with --headless: as fast as it can)\n"
           "  --rounds N        rounds the bot plays (default 1)\n"
           "  --report FILE     write one JSON record per round the bot played\n"
           "  --bot aim|miss    aim through the enemy (default) or never cross it\n"
           "  --balance N       (headless) the bot plays every arena N times from a fresh save each time\n"
           "  --report-html FILE  with --balance: write the balance page (rates, round times, cuts, charts)\n"
           "  --take-rewards    the bot watches the advertisement for each reward offered (default: declines)\n"
           "  --author-path Levels/NAME  draw one stroke on that arena and store it as its enemy path\n"
           "  --version         print the version and exit\n"
           "  --help            print this text and exit\n";
}
