#pragma once
// Steps of the reward offer on the real scene, for a duel fixture: win the level with the bot's
// chop until the offer shows, press its buttons through the event system, watch or close the
// desktop SDK's rewarded advertisement.

#include "engine/core/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/ui/layout/ScreenPoint.h"
#include "game/Main.h"
#include "arena/tables/SaveData.h"
#include "game/autoplay/DuelBot.h"
#include "game/autoplay/RewardBot.h"
#include "screens/NewSwordUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

template <class Fixture>
class RewardSteps : public Fixture {
protected:
    using Sdk = Engine::Services::AdMediationSdk;

    void SetUp() override
    {
        Fixture::SetUp();
        if (::testing::Test::IsSkipped()) return;
        // The tests answer the offers themselves.
        this->offerAnswer.reset();
        ConfigureAds(1.0f);
    }
    // Ads take this long to load.
    static void ConfigureAds(float loadSeconds)
    {
        Engine::Services::AdSdkSettings settings = Sdk::Instance().settings();
        settings.loadSeconds = loadSeconds;
        Sdk::Instance().Configure(settings);
    }
    // The game again from this save, at this level.
    void Restart(const SaveData& save, int levelIndex)
    {
        this->CloseScene();
        SaveDataStore::Store(save);
        Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, levelIndex);
        this->OpenScene();
        ConfigureAds(1.0f);
    }
    // Wins the level with the bot's chop and waits for the offer; null when none comes. A round
    // the chop does not win is played again, as a player would.
    // eachFrame runs before every frame (a screenshot fixture draws the capture there).
    NewSwordUi* WinUntilOffer(const std::function<void()>& eachFrame = {})
    {
        auto offer = [] { return Engine::FindObjectOfType<NewSwordUi>(); };
        Main& main = this->Driver();
        auto drawing = [&] { return main.CurrentLevel() && main.GetState() == Main::State::Drawing; };
        auto until = [&](const std::function<bool()>& done) {
            return this->TickUntil([&] {
                if (eachFrame) eachFrame();
                return offer() != nullptr || done();
            });
        };
        for (int round = 0; round < 4; ++round) {
            if (!until(drawing) || offer()) break;
            // A replay is drawn a little apart, as a player's next try would be.
            std::vector<Engine::Vector2> stroke = DuelBot(main, DuelBot::Strategy::Aim).PlanStroke();
            const float apart[] = {0.0f, -30.0f, 30.0f, -60.0f};
            for (Engine::Vector2& point : stroke) point.y += apart[round];
            this->Stroke(stroke);
            until([&] { return !drawing(); });
        }
        return offer();
    }
    void Press(const Engine::Component* button)
    {
        const auto at = button ? Engine::UI::ScreenPointOf(button->gameObject()) : std::nullopt;
        ASSERT_TRUE(at.has_value());
        this->Tap(*at);
        this->TickUntil([&] { return this->scripted.empty(); });
    }
    // Watches the advertisement to its reward, or closes it halfway.
    void Watch(bool toTheEnd)
    {
        Sdk& ads = Sdk::Instance();
        ASSERT_TRUE(this->TickUntil([&] { return ads.ShowingFullScreen(); }, 10));
        const float rewardSeconds = ads.settings().rewardSeconds;
        if (toTheEnd) ASSERT_TRUE(this->TickUntil([&] { return ads.RewardEarned(); }, 600));
        else this->TickUntil([] { return false; }, static_cast<int>(rewardSeconds * 30.0f));
        ASSERT_EQ(ads.RewardEarned(), toTheEnd);
        ads.PressClose();
    }
    bool OfferGone()
    {
        return this->TickUntil([] { return Engine::FindObjectOfType<NewSwordUi>() == nullptr; }, 60);
    }
};
