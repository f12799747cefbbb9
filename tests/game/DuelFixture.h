#pragma once
// The real main scene, headless, on a fresh save, with the app's input path: the game as the
// autoplay run plays it.

#include "engine/assets/SceneLoading.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/ui/events/BaseInput.h"
#include "engine/ui/events/EventSystem.h"
#include "game/Main.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/OverlayCloser.h"
#include "game/autoplay/RewardBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

class DuelFixture : public ::testing::Test {
protected:
    DuelFixture()
    {
        // What the app does each frame: start the frame's input, feed the platform's records (here
        // the scripted ones, one a frame), then run the event system.
        runtime.AddHook(Engine::RuntimePhase::Platform, [this] {
            Engine::UI::BaseInput::Shared().BeginFrame();
            if (scripted.empty()) {
                if (!offerAnswer) return;
                const Main* main = Engine::FindObjectOfType<Main>();
                if (auto answer = main ? offerAnswer->NextEvent(*main) : std::nullopt)
                    Engine::UI::BaseInput::Shared().Feed(*answer);
                return;
            }
            Engine::UI::BaseInput::Shared().Feed(scripted.front());
            scripted.pop_front();
        });
        Engine::UI::EventSystem::Install(runtime);
    }
    static constexpr uint32_t kSeed = 1;

    void SetUp() override
    {
        Engine::PlayerPrefs::DeleteAll();
        OpenScene();
    }
    void TearDown() override { CloseScene(); }

    // A fresh world with the main scene; the save is kept.
    void OpenScene(uint32_t seed = kSeed)
    {
        Engine::World::Reset(seed);
        Engine::Scene scene = Engine::LoadSceneAdditive("Scenes/Main");
        ASSERT_TRUE(scene.IsValid());
        Engine::SceneManager::SetActiveScene(scene);
        // Ads load at once and can be closed after half a second, whatever the environment says.
        Engine::Services::AdSdkSettings ads;
        ads.loadSeconds = 0.1f;
        ads.closeAfterSeconds = 0.5f;
        ads.rewardSeconds = 1.0f;
        Ads().Configure(ads);
    }
    Engine::Services::AdMediationSdk& Ads() { return Engine::Services::AdMediationSdk::Instance(); }
    int InterstitialsShown() { return Ads().Unit(Engine::Services::AdKind::Interstitial).impressions; }
    // From now on ads and prompts are closed as a player would (Play does that by itself).
    void CloseOverlaysAsAPlayer() { closer.FeedEachFrame(runtime); }
    void CloseScene() { Engine::World::Reset(kSeed); }
    std::vector<RoundRecord> Play(int rounds, DuelBot::Strategy strategy = DuelBot::Strategy::Aim,
                                  DuelBot::Rewards rewards = DuelBot::Rewards::Decline)
    {
        AutoplayOptions options;
        options.rounds = rounds;
        options.strategy = strategy;
        options.rewards = rewards;
        // The bot answers the offers itself.
        const std::optional<RewardBot> answer = std::exchange(offerAnswer, std::nullopt);
        std::vector<RoundRecord> records = Autoplay::Run(runtime, options);
        offerAnswer = answer;
        return records;
    }

    // Ticks frames of 1/60 s until done() holds; false when maxFrames pass first.
    template <class Done>
    bool TickUntil(Done done, int maxFrames = 1200)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            runtime.Tick(1.0f / 60.0f);
        }
        return done();
    }
    Main& Driver() { return *Engine::FindObjectOfType<Main>(); }
    // Stores a save that owns the first enemy's sword and blade, so winning the first level offers
    // no reward (the offer pauses the game too); before the driver starts.
    static void OwnTheFirstEnemysKit()
    {
        SaveData save;
        save.UnlockSword("Katana");
        save.UnlockBladeMaterial("RedBlade");
        SaveDataStore::Store(save);
    }
    // A mouse press at the first point, moves through the others and a release at the last, one
    // record a frame from the next frame on: a stroke, or with one point a tap.
    void Stroke(const std::vector<Engine::Vector2>& points)
    {
        for (size_t i = 0; i <= points.size(); ++i) {
            Engine::InputEvent e;
            e.type = i == 0 ? Engine::EventType::MouseDown
                     : i < points.size() ? Engine::EventType::MouseMove
                                         : Engine::EventType::MouseUp;
            e.position = points[std::min(i, points.size() - 1)];
            if (e.type == Engine::EventType::MouseMove) e.delta = points[i] - points[i - 1];
            scripted.push_back(e);
        }
    }
    void Tap(Engine::Vector2 at) { Stroke({at}); }

    std::deque<Engine::InputEvent> scripted;
    // Reward offers after a win are declined, as the bot declines them, unless a test answers
    // them itself (null).
    std::optional<RewardBot> offerAnswer = RewardBot(RewardBot::Choice::Decline);

    Engine::Runtime runtime;
    OverlayCloser closer;
};
