// The game played end to end by the bot through the platform input path, as the report sees it.

#include "DuelFixture.h"

#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/PrefsStore.h"
#include "arena/tables/SaveData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

int Count(const std::vector<RoundRecord>& rounds, const std::string& outcome)
{
    return static_cast<int>(std::count_if(rounds.begin(), rounds.end(), [&](const auto& r) { return r.outcome == outcome; }));
}

}  // namespace

TEST_F(DuelFixture, AimingBotWinsCutsAndAdvancesThenContinuesFromTheSave)
{
    const auto rounds = Play(30);
    ASSERT_EQ(rounds.size(), 30u);
    EXPECT_GE(Count(rounds, "win"), 18);
    int enemyCuts = 0;
    int level = 0;
    for (const auto& r : rounds) {
        EXPECT_TRUE(r.errors.empty()) << r.arena << ": " << r.errors.front();
        EXPECT_GE(r.level, level) << "the level number never goes back";
        EXPECT_FALSE(r.arena.empty());
        level = r.level;
        enemyCuts += r.enemyCuts;
    }
    EXPECT_GT(enemyCuts, 0);
    EXPECT_GT(rounds.back().level, 12) << "the table loops past its 12 arenas";
    const int saved = Engine::PlayerPrefs::GetInt(Main::LevelIndexKey);
    EXPECT_EQ(saved, rounds.back().level + (rounds.back().outcome == "win" ? 1 : 0));

    CloseScene();
    OpenScene();
    const auto next = Play(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].level, saved);
}

// Taking every reward, the bot unlocks the swords and colours it beats and fights the next
// round with them, equipped through the carousel; the report says what each round unlocked.
TEST_F(DuelFixture, TakingBotUnlocksWhatItBeatsAndFightsWithIt)
{
    // From a fresh save the first enemies bring new swords; from level 8 on, with every sword
    // owned, new colours.
    const struct {
        int startLevel;
        int rounds;
        bool colours;
        int minUnlocks;
    } phases[] = {{0, 5, false, 2}, {7, 4, true, 1}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.startLevel);
        CloseScene();
        Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, phase.startLevel);
        if (phase.colours) {
            SaveData save = SaveDataStore::Load();
            for (const char* sword : {"Katana", "Dagger", "Claymore", "Gladius", "Rapier", "Scimitar"})
                save.UnlockSword(sword);
            // The sword the bot beats these enemies with.
            save.EquipSword("DefaultSword", "");
            SaveDataStore::Store(save);
        }
        OpenScene();
        const auto rounds = Play(phase.rounds, DuelBot::Strategy::Aim, DuelBot::Rewards::Take);
        ASSERT_EQ(rounds.size(), static_cast<size_t>(phase.rounds));
        const SaveData saved = SaveDataStore::Load();
        int unlocks = 0;
        for (size_t i = 0; i < rounds.size(); ++i) {
            const RoundRecord& r = rounds[i];
            EXPECT_TRUE(r.errors.empty()) << r.arena << ": " << r.errors.front();
            EXPECT_LE(r.unlocked.size(), 1u) << "one offer a win";
            if (r.unlocked.empty()) continue;
            ++unlocks;
            EXPECT_EQ(r.outcome, "win");
            const std::string& name = r.unlocked.front();
            EXPECT_EQ(phase.colours ? saved.IsUnlockedBladeMaterial(name) : saved.IsUnlockedSword(name), true)
                << name << " is in the stored save";
            if (i + 1 < rounds.size()) {
                EXPECT_EQ(phase.colours ? rounds[i + 1].blade : rounds[i + 1].sword, name)
                    << "equipped for the next round";
            }
        }
        EXPECT_GE(unlocks, phase.minUnlocks);
        if (phase.startLevel == 0) {
            EXPECT_EQ(rounds[0].unlocked, std::vector<std::string>{"Katana"}) << "the sword, not its colour";
            const auto report = nlohmann::json::parse(RoundReportJson(rounds));
            EXPECT_EQ(report["rounds"][0]["unlocked"], nlohmann::json::array({"Katana"}));
            EXPECT_EQ(report["rounds"][1]["equipped"]["sword"], "Katana");
        }
    }
}

// The level reached is on disk as soon as the next level starts, not only when the app quits.
TEST_F(DuelFixture, EachLevelStartWritesTheProgressToDisk)
{
    const auto rounds = Play(2);
    ASSERT_EQ(rounds.size(), 2u);
    ASSERT_EQ(rounds[0].outcome, "win");
    Engine::PrefsStore onDisk(Engine::Paths::DataDir() / "prefs.json");
    EXPECT_EQ(onDisk.GetInt(Main::LevelIndexKey, -1), rounds[1].level);
    EXPECT_EQ(onDisk.GetString(SaveDataStore::Key), Engine::PlayerPrefs::GetString(SaveDataStore::Key));
}

TEST_F(DuelFixture, MissingBotNeverWinsNorAdvances)
{
    const auto rounds = Play(4, DuelBot::Strategy::Miss);
    ASSERT_EQ(rounds.size(), 4u);
    for (const auto& r : rounds) {
        EXPECT_NE(r.outcome, "win");
        EXPECT_EQ(r.level, 0);
        EXPECT_EQ(r.enemyCuts, 0);
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Main::LevelIndexKey), 0);
}

TEST(RoundReportTest, WritesOneRecordPerRound)
{
    RoundRecord r{3, "Arena04", "win", 4.5f, 1, 2, {"warning: x"}};
    const auto json = nlohmann::json::parse(RoundReportJson({r}));
    const auto& round = json.at("rounds").at(0);
    EXPECT_EQ(round.at("level"), 3);
    EXPECT_EQ(round.at("arena"), "Arena04");
    EXPECT_EQ(round.at("outcome"), "win");
    EXPECT_FLOAT_EQ(round.at("time").get<float>(), 4.5f);
    EXPECT_EQ(round.at("cuts").at("hero"), 1);
    EXPECT_EQ(round.at("cuts").at("enemy"), 2);
    EXPECT_EQ(round.at("errors").at(0), "warning: x");
}

TEST(RoundReportTest, AWriteThatFailsWhenTheFileClosesIsNoticed)
{
    EXPECT_FALSE(WriteRoundReport("/dev/full", {RoundRecord{}}));
}

TEST(RoundReportTest, LinesQuotingRawBytesAreWrittenAsValidUtf8)
{
    // A parse error quoting a damaged file, a lone continuation byte, a cut-off sequence.
    RoundRecord r{0, "Arena\xC3", "draw", 1.0f, 0, 0, {"can't parse json : \xFF\xFE{", "\x80", "caf\xC3"}};
    const std::string text = RoundReportJson({r});
    const auto json = nlohmann::json::parse(text);  // throws on invalid UTF-8
    const auto& round = json.at("rounds").at(0);
    EXPECT_EQ(round.at("arena"), "Arena\uFFFD");
    EXPECT_EQ(round.at("errors").at(0), "can't parse json : \uFFFD\uFFFD{");
    EXPECT_EQ(round.at("errors").at(1), "\uFFFD");
    EXPECT_EQ(round.at("errors").at(2), "caf\uFFFD");
}
