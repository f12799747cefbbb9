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
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Morvek::HyperCasual::SystemService;

// Plays rounds through the real driver and collects the outcome of each one that ends. A test gets
// into play with StartPlaying, then acts on the fighters directly (DebugKill, ReleaseSword) and
// ticks until an outcome arrives. The outcomes outlive CloseScene and OpenScene, so a test that
// loops over cases has to clear them before each case.
class RoundTest : public DuelFixture {
protected:
    // These look their object up on every call, so they stay usable after the scene is reopened.
    // None checks for null: the scene must be open and, for Fighter, a level loaded.
    SystemService& Service() { return *Engine::FindObjectOfType<SystemService>(); }
    MainUi& Ui() { return *Engine::FindObjectOfType<MainUi>(); }
    // Index 0 is the hero, 1 the first enemy.
    Player& Fighter(int i) { return *Driver().CurrentLevel()->Players()[static_cast<size_t>(i)]; }
    std::string ResultText() { return Ui().resultTextMain ? Ui().resultTextMain->text : ""; }

    // Groups drawn by an earlier run of this installation (stored before the driver starts, so
    // the service reads them); then waits for the first arena and taps to play.
    void StartPlaying(std::initializer_list<std::pair<Main::AbTest, const char*>> values = {})
    {
        // Without values no record is written. The list below is indexed by the AbTest value, so
        // its order has to follow that enum.
        if (values.size() > 0) {
            Morvek::HyperCasual::SystemServiceSaveData record(250.0f, false);
            record.testGroupAssigned = true;
            record.testGroupValues = {"", "", "", "RewardedTiming_0", "InterstitialInterval_20", "ClearCondition_0"};
            for (const auto& [test, value] : values) {
                std::string& stored = record.testGroupValues[static_cast<size_t>(test)];
                // Keeps the stored name up to its underscore and swaps the version:
                // "ClearCondition_0" with "29" becomes "ClearCondition_29". Without an underscore,
                // npos + 1 wraps to 0 and the value stands alone.
                stored = stored.substr(0, stored.find('_') + 1) + value;
            }
            Engine::PlayerPrefs::SetString(SystemService::SaveDataKey, Morvek::HyperCasual::SaveDataToJson(record));
        }
        // The handler belongs to this driver, so it has to be set again whenever the scene is
        // reopened.
        Driver().onRoundEnd = [this](const std::string& outcome) { outcomes.push_back(outcome); };
        // A failed ASSERT leaves only this method; the calling test runs on.
        ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Driver().GetState() == Main::State::Drawing; }));
        // A tap draws no path for the hero, so only the enemy's path is played.
        Tap({300.0f, 300.0f});
        ASSERT_TRUE(TickUntil([&] { return Driver().GetState() == Main::State::Playing; }, 10));
    }
    // Stays true after the first round until outcomes is cleared. Later rounds append to the list,
    // which is why the tests read front().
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
    // Physics decides whether the enemy's swing hits anyone, so either way of ending the play is
    // accepted.
    const bool someoneDied = Fighter(0).Dead() || Fighter(1).Dead();
    EXPECT_TRUE(someoneDied || Driver().PlayingTime() >= drawer.EnemyDuration()) << "the enemy's path ran out";
}

TEST_F(RoundTest, BothDeadIsDefeat)
{
    StartPlaying();
    // Both die between two frames, so the judge finds them dead together and neither death can
    // settle the round first.
    Fighter(0).DebugKill();
    Fighter(1).DebugKill();
    ASSERT_TRUE(TickUntil([&] { return RoundEnded(); }));
    EXPECT_EQ(outcomes.front(), "defeat");
    EXPECT_EQ(ResultText(), "Defeat");
    EXPECT_EQ(Driver().LevelIndex(), 0);
}

TEST_F(RoundTest, ClearConditionDecidesHowLongTheWinWaits)
{
    // Version "0" holds the win back for about a second and a half, "29" shows it within 0.1 s,
    // which is six frames.
    const struct {
        const char* version;
        float minWait, maxWait;
    } cases[] = {{"0", 1.45f, 1.6f}, {"29", 0.0f, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CloseScene();
        OpenScene();
        outcomes.clear();
        // Comes straight after OpenScene with no tick between, because the groups must be stored
        // before the driver starts.
        StartPlaying({{Main::AbTest::ClearCondition, c.version}});
        Fighter(1).DebugKill();
        // The judge wait starts on the frame play sees the enemy dead.
        runtime.Tick(1.0f / 60.0f);
        const float killedAt = Engine::Time::time();
        // 200 frames are about 3.3 s, well beyond the longest wait allowed, so a late win fails on
        // maxWait rather than here.
        ASSERT_TRUE(TickUntil([&] { return Ui().LevelComplete().Visible(); }, 200));
        const float waited = Engine::Time::time() - killedAt;
        EXPECT_GE(waited, c.minWait);
        EXPECT_LE(waited, c.maxWait);
    }
}

TEST_F(RoundTest, RewardTimingDecidesWhetherTheLevelAdvancesBeforeTheInterstitial)
{
    // With "0" the level index has already moved on when the interstitial shows; with "29" it
    // moves only afterwards.
    const struct {
        const char* version;
        int levelDuringInterstitial;
    } cases[] = {{"0", 1}, {"29", 0}};
    CloseOverlaysAsAPlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CloseScene();
        // Drops the level index the previous case stored; otherwise the second case would begin at
        // level 1 and its expected 0 could not hold.
        Engine::PlayerPrefs::DeleteAll();
        OpenScene();
        // A reward offer pauses the physics as well, so one appearing here would be mistaken for
        // the interstitial awaited below.
        OwnTheFirstEnemysKit();
        outcomes.clear();
        StartPlaying({{Main::AbTest::RewardedTiming, c.version}, {Main::AbTest::InterstitialInterval, "1"}});
        Fighter(1).DebugKill();
        // The pause marks the moment the interstitial takes over, before the round has finished.
        ASSERT_TRUE(TickUntil([&] { return Driver().PhysicsPaused(); }, 400));
        EXPECT_EQ(Driver().LevelIndex(), c.levelDuringInterstitial);
        ASSERT_TRUE(TickUntil([&] { return !Driver().RoundRunning(); }, 120));
        EXPECT_EQ(Driver().LevelIndex(), 1);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Main::LevelIndexKey), 1);
        EXPECT_EQ(InterstitialsShown(), 1);
    }
}

TEST_F(RoundTest, ADrawShowsItselfAndRunsTheAdWhenOneFallsDueBeforeTheSettleWaitEnds)
{
    // The interstitial timer restarts when both swords drop; the judge then waits judgeWait, so
    // an interval of judgeWait + dueAfterJudge falls due that long after the judging.
    const float settle = Driver().settleWaitBeforeAd;
    const struct {
        const char* what;
        bool ready;
        float dueAfterJudge;
        bool drawShown, adShown;
    } cases[] = {
        {"already due", true, -0.5f, true, true},
        {"due during the settle wait", true, 0.5f * settle, true, true},
        {"due only after the settle wait", true, settle + 0.5f, false, false},
        // Whether one is loaded is known only when it is to be shown: the draw waits all the same.
        {"due but none ready", false, -0.5f, true, false},
    };
    CloseOverlaysAsAPlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseScene();
        OpenScene();
        // Loads fail for the whole case, so the interstitial falls due with nothing to show.
        if (!c.ready) {
            Engine::Services::AdSdkSettings noFill = Ads().settings();
            noFill.failedLoads = 1000;
            Ads().Configure(noFill);
        }
        outcomes.clear();
        StartPlaying();
        // With dueAfterJudge at -0.5 the interval ends half a second before the judging; with
        // settle + 0.5 it ends half a second after the settle wait would have.
        Driver().interstitialInterval = Driver().judgeWait + c.dueAfterJudge;
        // Both swords dropped: play ends with nobody dead.
        Fighter(0).ReleaseSword();
        Fighter(1).ReleaseSword();
        Service().ResetInterstitialTimer();
        bool drawState = false;
        float drawShownAt = -1.0f;
        // The Draw state passes while the loop runs, so it is caught from inside the condition,
        // and drawState keeps only its first frame. The second level start shows that the replay
        // has begun and the draw is over.
        ASSERT_TRUE(TickUntil([&] {
            if (Driver().GetState() == Main::State::Draw && !drawState) {
                drawState = true;
                drawShownAt = Engine::Time::time();
                EXPECT_EQ(ResultText(), "Draw");
            }
            return RoundEnded() && Service().LevelStartCount() == 2;
        }));
        ASSERT_EQ(outcomes.front(), "draw");
        EXPECT_EQ(drawState, c.drawShown) << "\"Draw\" is shown while the ad's wait runs";
        EXPECT_EQ(InterstitialsShown(), c.adShown ? 1 : 0);
        // A draw counts as a failed level.
        EXPECT_EQ(Service().LevelFailCount(), 1);
        EXPECT_EQ(Driver().LevelIndex(), 0) << "the same level again";
        if (c.drawShown) {
            // The slack of 0.05 s is three frames.
            EXPECT_GE(Engine::Time::time() - drawShownAt, settle - 0.05f) << "shown long enough";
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
    // Replaces the handler StartPlaying has just set, so outcomes stays empty and the next round
    // is recognised by the level start count.
    Driver().onRoundEnd = [](const std::string&) { throw std::runtime_error("the report failed"); };
    Fighter(1).DebugKill();
    const bool nextRound = TickUntil([&] { return Service().LevelStartCount() == 2; });
    // Unsubscribed before the ASSERT, which may return early and leave the log calling into a
    // destroyed local vector.
    Engine::Log::Unsubscribe(token);
    ASSERT_TRUE(nextRound) << "the round loop stalled";
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Exception in a routine: the report failed"), logged.end());
    EXPECT_NE(
        std::find(logged.begin(), logged.end(), "CoLevel: the round stopped before its end; the next round starts"),
        logged.end());
    EXPECT_FALSE(Driver().PhysicsPaused());
}

TEST_F(RoundTest, PlayLastsAsLongAsThePathsOfTheSwordsStillHeld)
{
    // The bot's stroke high above everyone (nobody is hurt, so only the swords held end the play),
    // whole or its first quarter: the hero's path is then longer or shorter than the enemy's.
    const struct {
        const char* what;
        bool shortStroke, heroDrops, enemyDrops;
    } cases[] = {
        {"both hold theirs", false, false, false},
        {"the enemy is disarmed: the hero's longer stroke plays on", false, false, true},
        {"the enemy is disarmed: the hero's shorter stroke ends the play", true, false, true},
        {"the hero is disarmed: the enemy's shorter path ends the play", false, true, false},
        {"the hero is disarmed: the enemy's longer path plays on", true, true, false},
        {"neither has a sword: play ends at once", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseScene();
        OpenScene();
        outcomes.clear();
        // StartPlaying would tap and leave the hero without a path, so its steps are repeated here
        // with a stroke instead.
        Driver().onRoundEnd = [this](const std::string& outcome) { outcomes.push_back(outcome); };
        ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Driver().GetState() == Main::State::Drawing; }));
        std::vector<Engine::Vector2> stroke = DuelBot(Driver(), DuelBot::Strategy::Miss).PlanStroke();
        // Seven points or more, so that a quarter of them is still at least one.
        ASSERT_GT(stroke.size(), 6u);
        if (c.shortStroke) stroke.resize(stroke.size() / 4);
        Stroke(stroke);
        ASSERT_TRUE(TickUntil([&] { return Driver().GetState() == Main::State::Playing; }, 60));
        // Played slowly, so that a frame of play time is small beside the gap between the paths.
        Driver().swordSpeed *= 0.1f;
        Driver().interstitialInterval = 1e9f;  // no ad after the round
        const LocusDrawer& drawer = *Engine::FindObjectOfType<LocusDrawer>();
        // Play time is counted in steps along the path, not in seconds; one second adds this many.
        const float rate = Driver().swordSpeed / Driver().locusSettings.equalizeStep;
        // Four frames' worth of play time.
        const float tolerance = 4.0f / 60.0f * rate;
        ASSERT_GT(drawer.HeroDuration(), 0.0f);
        // With the gap above twice the tolerance, a result near one path's end cannot also pass
        // for the other's.
        ASSERT_GT(std::fabs(drawer.HeroDuration() - drawer.EnemyDuration()), 2.0f * tolerance) << "paths tell apart";
        // Makes sure the stroke really came out longer or shorter than the enemy's path, as the
        // case claims.
        ASSERT_EQ(drawer.HeroDuration() < drawer.EnemyDuration(), c.shortStroke);
        if (c.heroDrops) Fighter(0).ReleaseSword();
        if (c.enemyDrops) Fighter(1).ReleaseSword();
        // The longest path among the swords still held, or zero when none is.
        const float expected = c.heroDrops && c.enemyDrops ? 0.0f
                               : c.heroDrops               ? drawer.EnemyDuration()
                               : c.enemyDrops              ? drawer.HeroDuration()
                                                           : drawer.Duration();
        float playingAtEnd = -1.0f;
        ASSERT_TRUE(TickUntil([&] {
            if (RoundEnded() && playingAtEnd < 0.0f) playingAtEnd = Driver().PlayingTime();
            return RoundEnded();
        }));
        ASSERT_EQ(outcomes.front(), "draw");
        // Play time runs on through the judge's wait, which starts when play ends.
        EXPECT_NEAR(playingAtEnd - Driver().judgeWait * rate, expected, tolerance);
    }
}

TEST_F(RoundTest, WinsAtTheLastLevelNumbersNeverWrap)
{
    constexpr int top = std::numeric_limits<int>::max();
    const struct {
        // The index stops at top - 1: a win at top - 2 still advances, one at top - 1 stays, and a
        // stored top comes down to it.
        int stored, afterWin;
    } cases[] = {{top - 2, top - 1}, {top - 1, top - 1}, {top, top - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CloseScene();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, c.stored);
        OpenScene();
        outcomes.clear();
        StartPlaying();
        Fighter(1).DebugKill();
        // The outcome alone is not enough: the level index is compared once the round has run to
        // its end.
        ASSERT_TRUE(TickUntil([&] { return RoundEnded() && !Driver().RoundRunning(); }, 600));
        ASSERT_EQ(outcomes.front(), "win");
        EXPECT_EQ(Driver().LevelIndex(), c.afterWin);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Main::LevelIndexKey), c.afterWin);
    }
}

TEST_F(RoundTest, DebugPanelKillsEveryEnemyAndSparesTheHero)
{
    CloseScene();
    // Stored while the scene is closed, so that the reopened game starts from it.
    Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, 10);  // the arena with two enemies
    OpenScene();
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() != nullptr; }));
    const auto players = Driver().CurrentLevel()->Players();
    ASSERT_EQ(players.size(), 3u);
    // No tick follows, so the kills must take effect within the call itself.
    AdditiveDebugMenu::OnClickKillEnemy();
    EXPECT_FALSE(players[0]->Dead());
    EXPECT_TRUE(players[1]->Dead());
    EXPECT_TRUE(players[2]->Dead());
}

}  // namespace
