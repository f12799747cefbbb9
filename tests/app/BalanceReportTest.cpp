// The balance report as a designer runs it: the game's executable, headless, on real content and
// on a table with an arena missing; the page read back with an XML parser.

#include "GameProcess.h"

#include "engine/core/DurableFile.h"
#include "game/autoplay/BalancePalette.h"

#include <expat.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The parameter is an unsigned char because tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// What the tests read off the page: the arena rows and, per chart, its filled shapes by colour.
struct Page {
    // Start fills a row by position, so the order of these fields matters. The text gathers the
    // characters of all the row's cells, run together without separators.
    struct Row {
        std::string arena, rowClass, text;
        std::vector<double> rates;
    };
    std::string error; // empty when the page is well-formed
    std::vector<Row> rows;
    // One map per svg element in page order, so the index is the chart's place on the page. The
    // keys are lower case.
    std::vector<std::map<std::string, int>> chartFills;

    // Gives -1 for a chart the page does not have and 0 for one without that colour, so a test
    // that expects no bars still fails when the chart itself is gone. The colour's hex is looked
    // up as it stands and has to be lower case to match the keys.
    int Fills(size_t chart, const BalanceColour& colour) const
    {
        if (chart >= chartFills.size()) return -1;
        const auto it = chartFills[chart].find(colour.hex);
        return it == chartFills[chart].end() ? 0 : it->second;
    }
};

// Expat calls Start, Text and End in document order while XML_Parse runs. They share the reader
// through the user data pointer: Start opens a row, Text and later cells add to the last one, and
// End closes it.
class PageReader {
public:
    static Page Read(const std::string& html)
    {
        PageReader reader;
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetUserData(parser, &reader);
        XML_SetElementHandler(parser, &PageReader::Start, &PageReader::End);
        XML_SetCharacterDataHandler(parser, &PageReader::Text);
        // The final 1 says that this is the whole document, so an element left open is an error as
        // well. Rows read before an error stay in the page, which is why the tests check the error
        // before anything else.
        if (XML_Parse(parser, html.data(), static_cast<int>(html.size()), 1) == XML_STATUS_ERROR)
            reader.page.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                                std::to_string(XML_GetCurrentLineNumber(parser));
        // The error text and line number come from the parser, so they are taken before it is
        // freed.
        XML_ParserFree(parser);
        return reader.page;
    }

private:
    static std::map<std::string, std::string> Attributes(const XML_Char** attributes)
    {
        std::map<std::string, std::string> out;
        // Expat hands over names and values in turn, ended by a null: {"class", "arena", null}
        // takes one step and gives class = arena.
        for (int i = 0; attributes[i]; i += 2)
            out[attributes[i]] = attributes[i + 1];
        return out;
    }
    static void Start(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto& self = *static_cast<PageReader*>(data);
        const std::string element = name;
        // This is a copy of the element's attributes, so looking up an absent one with [] merely
        // adds an empty string to it.
        auto a = Attributes(attributes);
        // Namespaced names come through as written: the SVGs keep their own default namespace.
        if (element == "svg") self.page.chartFills.emplace_back();
        // A polyline with fill "none" is a bare line, not a bar or a box, and is not counted. One
        // outside any svg has no chart to belong to.
        if (element == "polyline" && !self.page.chartFills.empty() && a.count("fill") && a["fill"] != "none")
            ++self.page.chartFills.back()[Lower(a["fill"])];
        // The class has to begin with "arena", which takes in both "arena" and "arena missing" and
        // passes over other rows, such as one without a class.
        if (element == "tr" && a["class"].rfind("arena", 0) == 0) {
            self.page.rows.push_back({a["data-arena"], a["class"], "", {}});
            self.inRow = true;
        }
        // inRow is set only after a row has been added, so back() has a row to refer to here and
        // in Text.
        if (self.inRow && element == "td" && a.count("data-rate"))
            self.page.rows.back().rates.push_back(std::stod(a["data-rate"]));
    }
    static void End(void* data, const XML_Char* name)
    {
        if (std::string(name) == "tr") static_cast<PageReader*>(data)->inRow = false;
    }
    static void Text(void* data, const XML_Char* text, int length)
    {
        auto& self = *static_cast<PageReader*>(data);
        // Expat may deliver one stretch of text in several calls, and the characters are not
        // null-terminated: append by length, never assign.
        if (self.inRow) self.page.rows.back().text.append(text, static_cast<size_t>(length));
    }

    Page page;
    bool inRow = false;
};

// A table that can't be read counts as {} and gives an empty list, so a caller has to check the
// size before relying on the names.
std::vector<std::string> TableNames(const fs::path& table)
{
    return nlohmann::json::parse(Engine::DurableFile::Read(table).value_or("{}"))
        .value("levelNames", std::vector<std::string>{});
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // A newline at the end adds no empty line, but an empty line in the middle is kept: "a\nb\n"
    // gives a and b, while "a\n\nb" gives three lines.
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// A content root that is the build's content but for its level table.
fs::path ContentWithTable(const fs::path& folder, const std::vector<std::string>& names)
{
    const fs::path root = folder / "assets", real = fs::path(SD_BINARY_DIR) / "assets";
    fs::create_directories(root / "LevelTables");
    // The other entries are links to the build's own content, so nothing may be written through
    // them. LevelTables is a real folder for that reason: the table written below must not replace
    // the build's. Creating a link that exists throws, so call this once per folder.
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "LevelTables")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    // The stream is a temporary, closed at the end of the statement, so the table is complete on
    // disk before the game starts.
    std::ofstream(root / "LevelTables" / "Default.json") << nlohmann::json{{"levelNames", names}}.dump();
    return root;
}

} // namespace

TEST(BalanceReport, EveryArenaOnceFromAFreshSaveWithChartsAndTheSaveUntouched)
{
    const fs::path folder = NewFolder("sd-balance");
    ASSERT_FALSE(folder.empty());
    const fs::path data = folder / "data";
    fs::create_directories(data);
    // A player's progress well into the game: the run must neither start from it nor change it.
    const std::string save = R"({"levelIndex": 7, "saveData": "{\"usingSwordName\": \"DefaultSword\"}"})";
    std::ofstream(data / "prefs.json") << save;

    const std::vector<std::string> args = {"--headless",
                                           "--balance",
                                           "1",
                                           "--seed",
                                           "3",
                                           "--data-dir",
                                           data.string(),
                                           "--report-html",
                                           (folder / "balance.html").string(),
                                           "--report",
                                           (folder / "rounds.json").string()};
    const GameRun run = RunGame(folder, args);
    ASSERT_EQ(run.code, 0) << run.err;
    // Read gives an optional, so a save that has been deleted fails here just as a changed one
    // does.
    EXPECT_EQ(Engine::DurableFile::Read(data / "prefs.json"), save);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs.json" || name.rfind("stroke-duel.log", 0) == 0)
            << name << " left in the data folder";
    }

    const std::vector<std::string> names = TableNames(fs::path(SD_BINARY_DIR) / "assets/LevelTables/Default.json");
    // With fewer than two arenas the checks of order and of one line each would prove little.
    ASSERT_GE(names.size(), 2u);
    const std::vector<std::string> lines = Lines(run.out);
    // One line per arena in table order, then the summary: two arenas make three lines.
    ASSERT_EQ(lines.size(), names.size() + 1) << run.out;
    // The space after the name keeps Arena01 from matching a line about Arena010.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lines[i].rfind(names[i] + " ", 0), 0u) << lines[i];
    // With one play per arena the number of rounds equals the number of arenas.
    EXPECT_EQ(lines.back().rfind("balance: arenas: " + std::to_string(names.size()) +
                                     " plays: 1 rounds: " + std::to_string(names.size()) + " seed: 3",
                                 0),
              0u)
        << lines.back();
    const auto rounds = nlohmann::json::parse(Engine::DurableFile::Read(folder / "rounds.json").value_or("{}"));
    EXPECT_EQ(rounds["rounds"].size(), names.size()) << "--report keeps the per-round records";

    const std::string html = Engine::DurableFile::Read(folder / "balance.html").value_or("");
    const Page page = PageReader::Read(html);
    ASSERT_EQ(page.error, "");
    ASSERT_EQ(page.rows.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(page.rows[i].arena, names[i]);
        ASSERT_EQ(page.rows[i].rates.size(), 3u) << names[i];
        // The three rates are shares of one whole; the tolerance leaves room for the digits lost
        // when they are written as text.
        EXPECT_NEAR(page.rows[i].rates[0] + page.rows[i].rates[1] + page.rows[i].rates[2], 1.0, 1e-5) << names[i];
    }
    // Outcomes, round times, cuts: a bar (or box) per arena and series.
    namespace P = BalancePalette;
    ASSERT_EQ(page.chartFills.size(), 3u);
    const int arenas = static_cast<int>(names.size());
    // One play can end in one way only, yet each outcome must have a shape for every arena: a
    // share of zero is still drawn, as a bar without length.
    for (const BalanceColour* c : {&P::Win, &P::Defeat, &P::Draw})
        EXPECT_EQ(page.Fills(0, *c), arenas) << c->hex;
    EXPECT_EQ(page.Fills(1, P::Box), arenas);
    EXPECT_EQ(page.Fills(2, P::Hero), arenas);
    EXPECT_EQ(page.Fills(2, P::Enemy), arenas);

    // The same seed plays the same rounds: the same page.
    const GameRun again = RunGame(folder, {"--headless", "--balance", "1", "--seed", "3", "--data-dir", data.string(),
                                           "--report-html", (folder / "again.html").string()});
    ASSERT_EQ(again.code, 0) << again.err;
    // Compared inside EXPECT_TRUE so that a failure does not print two whole pages.
    EXPECT_TRUE(Engine::DurableFile::Read(folder / "again.html") == html) << "the page differs between two runs";
    fs::remove_all(folder);
}

TEST(BalanceReport, AMissingArenaIsReportedAndTooManyPlaysAreCut)
{
    // The second case gives a number too large for 64 bits, which is cut to 1000 plays. Its table
    // holds nothing but the missing arena, so no round is played and the case stays quick.
    const struct {
        std::vector<std::string> table;
        const char* plays;
        std::vector<std::string> rowClasses;
        const char* warns;    // on the terminal
        const char* pageSays; // in the page
    } cases[] = {
        {{"Arena01", "ArenaGone"}, "1", {"arena", "arena missing"}, "Levels/ArenaGone is missing", "Levels/ArenaGone"},
        {{"ArenaGone"}, "99999999999999999999999", {"arena missing"}, "playing 1000", "a run plays at most 1000"},
    };
    for (const auto& c : cases) {
        const fs::path folder = NewFolder("sd-balance-missing");
        ASSERT_FALSE(folder.empty());
        const fs::path assets = ContentWithTable(folder, c.table);
        const GameRun run = RunGame(folder,
                                    {"--headless", "--balance", c.plays, "--data-dir", (folder / "data").string(),
                                     "--report-html", (folder / "balance.html").string()},
                                    assets);
        // A missing arena is reported but does not fail the run.
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.err.find(c.warns), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("missing: Levels/ArenaGone not found"), std::string::npos) << run.out;
        const std::string html = Engine::DurableFile::Read(folder / "balance.html").value_or("");
        const Page page = PageReader::Read(html);
        ASSERT_EQ(page.error, "");
        ASSERT_EQ(page.rows.size(), c.rowClasses.size());
        for (size_t i = 0; i < c.rowClasses.size(); ++i)
            EXPECT_EQ(page.rows[i].rowClass, c.rowClasses[i]);
        // ArenaGone comes last in both tables, so its row is the last on the page.
        EXPECT_NE(page.rows.back().text.find("Levels/ArenaGone"), std::string::npos) << page.rows.back().text;
        EXPECT_NE(html.find(c.pageSays), std::string::npos);
        namespace P = BalancePalette;
        // The table of two has one playable arena and so one bar. The table of one has none, and
        // the expected 0 rather than -1 means that the chart is still on the page.
        EXPECT_EQ(page.Fills(0, P::Win), c.table.size() == 1 ? 0 : 1) << "bars for the arenas played only";
        fs::remove_all(folder);
    }
}

TEST(BalanceReport, AnUnwritablePageFailsTheRun)
{
    const fs::path folder = NewFolder("sd-balance-unwritable");
    ASSERT_FALSE(folder.empty());
    // A folder that does not exist is found before anything is played; a full disk when writing.
    const GameRun early = RunGame(folder, {"--headless", "--balance", "1", "--data-dir", (folder / "data").string(),
                                           "--report-html", (folder / "no-such-folder" / "b.html").string()});
    EXPECT_EQ(early.code, 1);
    EXPECT_NE(early.err.find("does not exist"), std::string::npos) << early.err;
    EXPECT_EQ(early.out, "") << "nothing was played";

    // On Linux /dev/full can be opened, but writes to it fail as on a full disk, so this gets past
    // the check for the folder and fails only when the page is written. The table's one arena is
    // missing, so there is nothing to play first.
    const GameRun full = RunGame(
        folder,
        {"--headless", "--balance", "1", "--data-dir", (folder / "data").string(), "--report-html", "/dev/full"},
        ContentWithTable(folder, {"ArenaGone"}));
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find("can't write the report /dev/full"), std::string::npos) << full.err;
    fs::remove_all(folder);
}
