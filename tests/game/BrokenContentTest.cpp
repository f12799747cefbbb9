// Damaged content or saves: each gives its log line and the game still plays a round.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "engine/core/Paths.h"
#include "fighters/Player.h"
#include "arena/tables/SaveData.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Replaces the file's whole content. The temporary stream closes at the end of the statement, so
// the bytes are written out before the caller opens the scene. Binary mode keeps them exactly as
// given.
void Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Takes the first occurrence of part out of a content file; false when it isn't there.
bool Erase(const fs::path& file, const std::string& part)
{
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The match is exact, with spaces and the trailing comma, so a reformatted scene file gives
    // false. Callers assert the result, or they would go on to test undamaged content.
    const size_t at = text.find(part);
    if (at == std::string::npos) return false;
    Write(file, text.erase(at, part.size()));
    return true;
}

// A copy of the content with one thing broken; the asset root points at it for one test.
class BrokenContentTest : public DuelFixture {
protected:
    void SetUp() override
    {
        // Kept before the root is switched, because TearDown restores it and the copy is made from
        // it.
        original = Engine::Paths::AssetRoot();
        // The process id keeps test processes that run side by side out of each other's copies.
        root = fs::temp_directory_path() / fs::path("sd-broken-" + std::to_string(::getpid()));
        // A run that was cut short may have left a copy behind, and copying onto existing files
        // would fail.
        fs::remove_all(root);
        fs::copy(original, root, fs::copy_options::recursive);
        Engine::Paths::SetAssetRoot(root);
        // No saved level or sword carries over from an earlier test or case.
        Engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        // The fresh world drops what was loaded from the damaged copy.
        DuelFixture::TearDown();
        // Restored before the copy is deleted, so the root doesn't point at a removed directory.
        Engine::Paths::SetAssetRoot(original);
        fs::remove_all(root);
    }
    // One round from the damaged content; its logged warnings and errors.
    std::vector<std::string> PlayOneRound()
    {
        // The scene is opened here and not in SetUp, which gives the test time to damage the copy
        // first.
        OpenScene();
        const auto rounds = Play(1);
        // An ASSERT can't be used in a function that returns a value, so the empty result is
        // handled separately below.
        EXPECT_EQ(rounds.size(), 1u) << "the game went on";
        return rounds.empty() ? std::vector<std::string>{} : rounds.front().errors;
    }

    fs::path original;
    fs::path root;
};

bool Logged(const std::vector<std::string>& lines, const std::string& part)
{
    for (const auto& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST_F(BrokenContentTest, EachDamageIsLoggedAndTheRoundStillPlays)
{
    // Each case pairs one damage with a part of the log line it must cause. The byte strings carry
    // explicit lengths because a zero byte would otherwise end them early. Two bytes can't hold
    // the four-byte count, and four 0xFF bytes read as a signed count are -1.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* logged;
    } cases[] = {
        {"truncated path", [](const fs::path& r) { Write(r / "Levels/Arena01_bin.bytes", std::string("\x01\x00", 2)); },
         "LocusData.ReadBinary : 2 bytes, too short for a point count."},
        {"negative count", [](const fs::path& r) { Write(r / "Levels/Arena01_bin.bytes", std::string("\xFF\xFF\xFF\xFF", 4)); },
         "LocusData.ReadBinary : negative point count -1."},
        {"malformed equipment table", [](const fs::path& r) { Write(r / "EquipTables/Default.json", "{\"entries\": [1,"); },
         "EquipTable.Load() : can't load"},
        {"missing sword", [](const fs::path& r) { fs::remove(r / "Swords/Katana.prefab.json"); },
         "LoadSwordPrefab: Can't Load Katana"},
        {"missing arena", [](const fs::path& r) { fs::remove(r / "Levels/Arena01.prefab.json"); }, "can't open Levels/Arena01"},
        {"no blade material holder", [](const fs::path& r) { ASSERT_TRUE(Erase(r / "Scenes/Main.scene.json", "\"bladeMaterialHolder\": \"Main/Blades\",")); },
         "Main: the scene has no blade material holder; swords keep their own blades"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp has already run once for the test, so each case first undoes the previous copy and
        // then makes a fresh one. Damage from one case can't reach the next, and the last copy is
        // left to the framework's own TearDown.
        TearDown();
        SetUp();
        c.damage(root);
        const auto lines = PlayOneRound();
        EXPECT_TRUE(Logged(lines, c.logged)) << (lines.empty() ? "nothing logged" : lines.front());
    }
}

TEST_F(BrokenContentTest, MalformedLevelTableKeepsTheLevelNumber)
{
    Write(root / "LevelTables/Default.json", "{\"levelNames\": ");
    Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, 7);
    OpenScene();
    std::vector<std::string> lines;
    // The callback writes to a local vector by reference, so it must be unsubscribed before that
    // vector goes out of scope.
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& m) {
        if (type != Engine::LogType::Log) lines.push_back(m);
    });
    // 200 ticks are about 3.3 seconds of game time, in which the driver has to report the failure
    // without resetting the level.
    for (int i = 0; i < 200; ++i) runtime.Tick(1.0f / 60.0f);
    Engine::Log::Unsubscribe(token);
    EXPECT_TRUE(Logged(lines, "no arena for level 7; trying again"));
    EXPECT_EQ(Driver().LevelIndex(), 7) << "the player's progress is kept";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Main::LevelIndexKey), 7);
}

TEST_F(BrokenContentTest, MissingSceneReferencesAreNamedOnceAndNoRoundStarts)
{
    for (const std::string field : {"\"mainUi\": \"Hud\",", "\"locusDrawer\": \"Main/Locus\","})
        ASSERT_TRUE(Erase(root / "Scenes/Main.scene.json", field)) << field;
    std::vector<std::string> errors;
    // Subscribed before the scene opens, so errors logged while it loads are caught as well.
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& m) {
        if (type == Engine::LogType::Error) errors.push_back(m);
    });
    OpenScene();
    for (int i = 0; i < 30; ++i)
        runtime.Tick(1.0f / 60.0f);
    Engine::Log::Unsubscribe(token);
    // The whole list is compared: both fields must be named in a single message, and a repeat in
    // any of the 30 ticks would fail.
    EXPECT_EQ(errors, std::vector<std::string>{"Main: the scene does not set mainUi, locusDrawer; no round can start"});
    EXPECT_FALSE(Driver().RoundRunning());
}

TEST_F(BrokenContentTest, DamagedLevelTablesEndTheBotRunWithAFewLines)
{
    // Names Gone0 to Gone2999 have no level file, and the one real arena comes last, at index
    // 3000.
    std::string missingThenReal = "{\"levelNames\": [";
    for (int i = 0; i < 3000; ++i) missingThenReal += "\"Gone" + std::to_string(i) + "\", ";
    missingThenReal += "\"Arena01\"]}";
    // The empty table can only give a round that times out with no arena name. With the long table
    // the missing names are passed over, and both rounds are played in Arena01.
    const struct {
        const char* what;
        std::string table;
        int rounds;
        const char* arena;
        const char* logged;
    } cases[] = {
        {"empty table", "{\"levelNames\": []}", 1, "", "autoplay: round did not end in time"},
        {"missing names before a real arena", missingThenReal, 2, "Arena01", "can't open Levels/Gone0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Write(root / "LevelTables/Default.json", c.table);
        OpenScene();
        AutoplayOptions options;
        options.rounds = c.rounds;
        options.strategy = DuelBot::Strategy::Miss;  // the level number stays
        options.maxRoundSeconds = 10.0f;
        int frames = 0;
        // Returns false from the 3000th call on, as a bound on a run that doesn't finish by
        // itself. The counter starts again for each case.
        options.afterFrame = [&](float) { return ++frames < 3000; };
        const auto rounds = Autoplay::Run(runtime, options);
        ASSERT_EQ(static_cast<int>(rounds.size()), c.rounds) << "the run ends";
        size_t lines = 0;
        for (const auto& r : rounds) {
            EXPECT_EQ(r.arena, c.arena);
            lines += r.errors.size();
        }
        EXPECT_TRUE(Logged(rounds.front().errors, c.logged));
        // The lines of all rounds are added up. 3000 missing names must not give 3000 lines, so
        // the total may pass the spawner's own limit by four at most.
        EXPECT_LE(lines, static_cast<size_t>(ArenaSpawner::MaxLoggedFailures) + 4) << "a bounded log";
        EXPECT_EQ(Driver().LevelIndex(), 0);
    }
}

TEST_F(BrokenContentTest, SavedSwordOutsideTheContentIsRefused)
{
    // A real sword template just outside the asset root.
    fs::copy_file(root / "Swords/Katana.prefab.json", root.parent_path() / "Stolen.prefab.json",
                  fs::copy_options::overwrite_existing);
    SaveData save;
    // From the Swords folder, two steps up lead to the parent of the asset root, where the copied
    // template really exists. The sword is therefore refused for its path and not because the file
    // is missing.
    save.EquipSword("../../Stolen", "BlueBlade");
    SaveDataStore::Store(save);
    const auto lines = PlayOneRound();
    // This file lies outside the copy, so TearDown wouldn't remove it. It goes before the checks,
    // since the level dereferenced there could be null.
    fs::remove(root.parent_path() / "Stolen.prefab.json");
    EXPECT_TRUE(Logged(lines, "not a path inside the asset root"));
    EXPECT_TRUE(Driver().CurrentLevel()->Players()[0]->HasSword()) << "the default sword instead";
}

}  // namespace
