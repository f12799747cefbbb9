// The round loop's edge cases on the real scene: a tap, both fighters dead, the A/B variants of
// the clear condition and of the reward timing, draws with and without an interstitial due, and
// the debug panel's kill.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "arena/props/AdditiveDebugMenu.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Text.h"
#include "fighters/Player.h"
#include "hypercasual/SystemService.h"
#include "screens/LevelComplete.h"
#include "screens/MainUi.h"

#include <algorithm>
#include <stdexcept>

namespace {

using Morvek::HyperCasual::SystemService;

class RoundTest : public DuelFixture {
protected:
    SystemService& Service() { return *Engine::FindObjectOfType<SystemService>(); }
    MainUi& Ui() { return *Engine::FindObjectOfType<MainUi>(); }
    Player& Fighter(int i) { return *Driver().CurrentLevel()->Players()[static_cast<size_t>(i)]; }
    std::string ResultText() { return Ui().resultTextMain ? Ui().resultTextMain->text : ""; }

    // Overrides before the driver starts; then waits for the first arena and taps to play.
    void StartPlaying(std::initializer_list<std::pair<Main::AbTest, const char*>> values = {})
    {
        for (const auto& [test, value] : values) {
            const char* prefix = test == Main::AbTest::ClearCondition   ? "ClearCondition"
                                 : test == Main::AbTest::RewardedTiming ? "RewardedTiming"
                                                                        : "InterstitialInterval";
            Service().OverrideAbTestValue(static_cast<int>(test), prefix, value);
        }
        Driver().onRoundEnd = [this](const std::string& outcome) { outcomes.push_back(outcome); };
        ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Driver().GetState() == Main::State::Drawing; }));
        Tap({300.0f, 300.0f});
        ASSERT_TRUE(TickUntil([&] { return Driver().GetState() == Main::State::Playing; }, 10));
    }
    bool RoundEnded() const { return !outcomes.empty(); }

    std::vector<std::string> outcomes;
};

TEST_F(RoundTest, TapWithoutMovementPlaysTheEnemyPathAlone)
{
    StartPlaying();
    const LocusDrawer& drawer = *Engine::FindObjectOfType<LocusDrawer>();
    EXPECT_EQ(drawer.HeroSpline(), nullptr);
    ASSERT_NE(drawer.EnemySpline(), nullptr);
    EXPECT_GE(drawer.Duration(), drawer.EnemyDuration());
    ASSERT_TRUE(TickUntil([&] { return RoundEnded(); }));
    const bool someoneDied = Fighter(0).Dead() || Fighter(1).Dead();
    EXPECT_TRUE(someoneDied || Driver().PlayingTime() >= drawer.EnemyDuration()) << "the enemy's path ran out";
}

TEST_F(RoundTest, BothDeadIsDefeat)
{
    StartPlaying();
    Fighter(0).DebugKill();
    Fighter(1).DebugKill();
    ASSERT_TRUE(TickUntil([&] { return RoundEnded(); }));
    EXPECT_EQ(outcomes.front(), "defeat");
    EXPECT_EQ(ResultText(), "Defeat");
    EXPECT_EQ(Driver().LevelIndex(), 0);
}

TEST_F(RoundTest, ClearConditionDecidesHowLongTheWinWaits)
{
    const struct {
        const char* version;
        float minWait, maxWait;
    } cases[] = {{"0", 1.45f, 1.6f}, {"29", 0.0f, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CloseScene();
        OpenScene();
        outcomes.clear();
        StartPlaying({{Main::AbTest::ClearCondition, c.version}});
        Fighter(1).DebugKill();
        // The judge wait starts on the frame play sees the enemy dead.
        runtime.Tick(1.0f / 60.0f);
        const float killedAt = Engine::Time::time();
        ASSERT_TRUE(TickUntil([&] { return Ui().LevelComplete().Visible(); }, 200));
        const float waited = Engine::Time::time() - killedAt;
        EXPECT_GE(waited, c.minWait);
        EXPECT_LE(waited, c.maxWait);
    }
}

TEST_F(RoundTest, RewardTimingDecidesWhetherTheLevelAdvancesBeforeTheInterstitial)
{
    const struct {
        const char* version;
        int levelDuringInterstitial;
    } cases[] = {{"0", 1}, {"29", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CloseScene();
        Engine::PlayerPrefs::DeleteAll();
        OpenScene();
        outcomes.clear();
        StartPlaying({{Main::AbTest::RewardedTiming, c.version}, {Main::AbTest::InterstitialInterval, "1"}});
        Service().SetInterstitialReady(true);
        Fighter(1).DebugKill();
        ASSERT_TRUE(TickUntil([&] { return Driver().PhysicsPaused(); }, 400));
        EXPECT_EQ(Driver().LevelIndex(), c.levelDuringInterstitial);
        ASSERT_TRUE(TickUntil([&] { return !Driver().RoundRunning(); }, 60));
        EXPECT_EQ(Driver().LevelIndex(), 1);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Main::LevelIndexKey), 1);
        EXPECT_EQ(Service().InterstitialShownCount(), 1);
    }
}

TEST_F(RoundTest, DrawWithAndWithoutAnInterstitialDue)
{
    for (const bool due : {false, true}) {
        SCOPED_TRACE(due ? "due" : "not due");
        CloseScene();
        OpenScene();
        outcomes.clear();
        StartPlaying({{Main::AbTest::InterstitialInterval, "1"}});
        Service().SetInterstitialReady(due);
        // Both swords dropped: play ends with nobody dead.
        Fighter(0).ReleaseSword();
        Fighter(1).ReleaseSword();
        bool drawState = false;
        float drawShownAt = -1.0f;
        ASSERT_TRUE(TickUntil([&] {
            if (Driver().GetState() == Main::State::Draw && !drawState) {
                drawState = true;
                drawShownAt = Engine::Time::time();
                EXPECT_EQ(ResultText(), "Draw");
            }
            return RoundEnded() && Service().LevelStartCount() == 2;
        }));
        ASSERT_EQ(outcomes.front(), "draw");
        EXPECT_EQ(drawState, due);
        EXPECT_EQ(Service().LevelFailCount(), 1);
        EXPECT_EQ(Service().InterstitialShownCount(), due ? 1 : 0);
        EXPECT_EQ(Driver().LevelIndex(), 0) << "the same level again";
        if (due) {
            EXPECT_GE(Engine::Time::time() - drawShownAt, Driver().settleWaitBeforeAd - 0.05f) << "shown long enough";
        }
    }
}

TEST_F(RoundTest, ARoundThatThrowsLogsWhyAndTheNextRoundStarts)
{
    std::vector<std::string> logged;
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Exception || type == Engine::LogType::Warning) logged.push_back(message);
    });
    StartPlaying();
    Driver().onRoundEnd = [](const std::string&) { throw std::runtime_error("the report failed"); };
    Fighter(1).DebugKill();
    const bool nextRound = TickUntil([&] { return Service().LevelStartCount() == 2; });
    Engine::Log::Unsubscribe(token);
    ASSERT_TRUE(nextRound) << "the round loop stalled";
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Exception in a routine: the report failed"), logged.end());
    EXPECT_NE(
        std::find(logged.begin(), logged.end(), "CoLevel: the round stopped before its end; the next round starts"),
        logged.end());
    EXPECT_FALSE(Driver().PhysicsPaused());
}

TEST_F(RoundTest, DebugPanelKillsEveryEnemyAndSparesTheHero)
{
    CloseScene();
    Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, 10);  // the arena with two enemies
    OpenScene();
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() != nullptr; }));
    const auto players = Driver().CurrentLevel()->Players();
    ASSERT_EQ(players.size(), 3u);
    AdditiveDebugMenu::OnClickKillEnemy();
    EXPECT_FALSE(players[0]->Dead());
    EXPECT_TRUE(players[1]->Dead());
    EXPECT_TRUE(players[2]->Dead());
}

}  // namespace
