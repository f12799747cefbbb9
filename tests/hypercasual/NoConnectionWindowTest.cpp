// The no-connection window from its template: the tolerance before it shows, that the routine
// before an interstitial waits while it is up, that it closes itself once online, its message.

#include "../engine/core/LogCapture.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/World.h"
#include "engine/ui/graphics/Text.h"
#include "hypercasual/NoConnectionWindow.h"

#include <gtest/gtest.h>

using Engine::NetworkReachability;
using Morvek::HyperCasual::NoConnectionWindow;

namespace {

class NoConnectionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::World::Reset(1);
        auto prefab = Engine::Resources::Load<Engine::Prefab>("Morvek/Prefabs/NoConnectionWindow");
        ASSERT_TRUE(prefab);
        window = Engine::Instantiate(*prefab)->GetComponent<NoConnectionWindow>();
        ASSERT_TRUE(window);
        // Replaces the device's real network state. The lambda reads the online flag at each call,
        // so a test can switch it midway.
        window->reachability = [this] {
            return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
        };
        // The tolerance in seconds, the 5 in the log line "3 <> 5".
        window->ManualStart(5);
    }
    void TearDown() override { Engine::World::Reset(1); }

    // Seconds of frames of 0.25 s (exact in binary), as the service updates it.
    void Run(float seconds)
    {
        // Run(3) makes 12 frames. As 0.25 adds up without rounding, the offline time is exactly 3
        // and prints as "3".
        for (int i = 0; i < static_cast<int>(seconds * 4.0f); ++i) {
            window->ManualUpdate(0.25f);
            runtime.Tick(0.25f);
        }
    }

    Engine::Runtime runtime;
    NoConnectionWindow* window = nullptr;
    bool online = false;
};

TEST_F(NoConnectionWindowTest, ShowsOnlyWhenOfflineBeyondTheToleranceAndTheRoutineWaitsUntilOnline)
{
    EXPECT_FALSE(window->Visible());
    Run(3.0f);
    {
        LogCapture log;
        EXPECT_FALSE(window->TryShow());
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].second, "CheckConnection : 3 <> 5");
    }
    EXPECT_FALSE(window->Visible());
    // 6 s offline in total, now beyond the 5 s tolerance.
    Run(3.0f);
    bool done = false;
    // The coroutine reaches its captures through this lambda object, so the lambda is a named
    // local that outlives the routine; a temporary would leave it dangling.
    auto waiting = [&]() -> Engine::Routine {
        co_await window->CoTryShow();
        done = true;
    };
    window->StartRoutine(waiting());
    // No frame has run since StartRoutine: the routine shows the window in its first step.
    EXPECT_TRUE(window->Visible());
    Run(2.0f);
    EXPECT_FALSE(done) << "the window stays while the device is offline";
    online = true;
    // Closing waits for the window's next check rather than happening at the switch, so some time
    // is allowed.
    Run(1.5f);
    EXPECT_FALSE(window->Visible()) << "the first check online closes it";
    EXPECT_TRUE(done);
    // The offline time starts again from zero, so a later outage gets the full tolerance.
    EXPECT_EQ(window->Disconnection(), 0.0f);
}

TEST_F(NoConnectionWindowTest, OnlineItNeitherShowsNorLogs)
{
    online = true;
    // Twice the tolerance, so time wrongly counted while online would show the window.
    Run(10.0f);
    // Created after the frames, so it captures only what TryShow logs.
    LogCapture log;
    EXPECT_FALSE(window->TryShow());
    EXPECT_TRUE(log.entries.empty());
}

TEST(NoConnectionMessage, JapaneseAndChineseHaveTheirOwnTextEveryOtherLanguageEnglish)
{
    using L = Engine::SystemLanguage;
    const std::string_view english = "Can't load data\nCheck your connection";
    const std::string_view chinese = "读取数据失败\n请检查您的网络连接状态";
    EXPECT_EQ(NoConnectionWindow::Message(L::Japanese), "データを読み込めません\n接続を確認してください");
    EXPECT_EQ(NoConnectionWindow::Message(L::Chinese), chinese);
    EXPECT_EQ(NoConnectionWindow::Message(L::ChineseSimplified), chinese);
    // Traditional Chinese belongs to the English group; only Chinese and ChineseSimplified get the
    // Chinese text.
    for (const L other : {L::ChineseTraditional, L::Korean, L::English, L::Unknown})
        EXPECT_EQ(NoConnectionWindow::Message(other), english);
}

} // namespace
