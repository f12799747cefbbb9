// The reward offer after a win, on the real scene: the bot's stroke wins the level, and the offer
// is answered by taps on its buttons through the event system, with the desktop ad SDK playing
// the rewarded advertisement.

#include "DuelFixture.h"
#include "RewardSteps.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"
#include "fighters/Sword.h"
#include "hypercasual/SystemService.h"
#include "screens/Crystal.h"
#include "screens/MainUi.h"
#include "screens/NewSwordUi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class RewardOfferTest : public RewardSteps<DuelFixture> {
protected:
    void SetUp() override
    {
        RewardSteps::SetUp();
        logToken = Engine::Log::Subscribe([this](Engine::LogType, const std::string& m) { log.push_back(m); });
    }
    void TearDown() override
    {
        Engine::Log::Unsubscribe(logToken);
        RewardSteps::TearDown();
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    const SaveData& Save() { return Driver().GetSaveData(); }

    std::vector<std::string> log;
    int logToken = 0;
};

TEST_F(RewardOfferTest, ANewSwordIsOfferedBeforeItsColourAndUnlockedWhenTheAdvertGrantsIt)
{
    // The first enemy carries a new sword (Katana) and a new colour (RedBlade): the sword wins.
    NewSwordUi* offer = WinUntilOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Logged("HasRewareded: newSwordName=Katana unlocked=False"));
    EXPECT_TRUE(Logged("RewardedSword Katana"));
    ASSERT_NE(offer->DisplaySword(), nullptr);
    EXPECT_EQ(offer->DisplaySword()->gameObject().name(), "Katana");
    EXPECT_FALSE(offer->crystal->gameObject().activeSelf());
    EXPECT_EQ(offer->title->text, "NEW SWORD!");
    EXPECT_TRUE(Driver().PhysicsPaused());
    EXPECT_FALSE(Driver().mainUi->viewRoot->activeSelf()) << "the HUD is hidden";

    ASSERT_TRUE(TickUntil([&] { return !offer->acceptButton->Loading(); }));
    Press(offer->acceptButton.get());
    EXPECT_TRUE(Logged("Rewarded Accepted"));
    Watch(true);
    ASSERT_TRUE(OfferGone());
    EXPECT_TRUE(Logged("Rewarded Received."));
    EXPECT_TRUE(Save().IsUnlockedSword("Katana"));
    EXPECT_FALSE(Save().IsUnlockedBladeMaterial("RedBlade"));
    EXPECT_EQ(Save().UsingSwordName(), "DefaultSword") << "unlocked, not equipped";
    EXPECT_TRUE(SaveDataStore::Load().IsUnlockedSword("Katana")) << "the unlock is stored at once";
    EXPECT_FALSE(Driver().PhysicsPaused());

    // Level 8's enemy: Katana again, now owned, with the green blade.
    SaveData save = Save();
    Restart(save, 7);
    offer = WinUntilOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Logged("HasRewareded: newSwordName=Katana unlocked=True"));
    EXPECT_TRUE(Logged("HasRewareded: newBladeMaterialName=GreenBlade unlocked=False"));
    EXPECT_TRUE(Logged("BladeCrystal"));
    EXPECT_EQ(offer->DisplaySword(), nullptr);
    EXPECT_TRUE(offer->crystal->gameObject().activeInHierarchy());
    EXPECT_EQ(offer->title->text, "NEW BLADE COLOR!");
    ASSERT_TRUE(TickUntil([&] { return !offer->acceptButton->Loading(); }));
    Press(offer->acceptButton.get());
    Watch(true);
    ASSERT_TRUE(OfferGone());
    EXPECT_TRUE(Save().IsUnlockedBladeMaterial("GreenBlade"));
    EXPECT_EQ(Save().UsingBladeMaterialName(), "BlueBlade");
}

TEST_F(RewardOfferTest, AcceptWaitsForTheAdvertAndOneClosedEarlyOffersAgain)
{
    // The rewarded load asked for at level start is still under way when the offer shows.
    ConfigureAds(9.0f);
    NewSwordUi* offer = WinUntilOffer();
    ASSERT_NE(offer, nullptr);
    Morvek::RewardButton& accept = *offer->acceptButton;
    TickUntil([] { return false; }, 2);
    ASSERT_TRUE(accept.Loading());
    Engine::SceneObject& spinner = accept.loadingIcon->gameObject();
    EXPECT_TRUE(spinner.activeSelf());
    EXPECT_EQ(accept.baseImage->GetColor(), accept.inactiveColorTint);
    // Once round a second.
    const Engine::Quaternion before = spinner.transform().localRotation();
    TickUntil([] { return false; }, 15);
    EXPECT_NEAR(Engine::Quaternion::Angle(before, spinner.transform().localRotation()), 90.0f, 8.0f);

    Press(&accept);
    EXPECT_FALSE(offer->Accepted()) << "a press while the advertisement loads is ignored";

    ASSERT_TRUE(TickUntil([&] { return !accept.Loading(); }, 900));
    EXPECT_FALSE(spinner.activeSelf());
    EXPECT_NE(accept.baseImage->GetColor(), accept.inactiveColorTint);
    Press(&accept);
    ASSERT_TRUE(offer->Accepted());
    Watch(false);

    // Closed before its reward: nothing is unlocked and the offer is back, its button usable again.
    TickUntil([] { return false; }, 2);
    ASSERT_EQ(Engine::FindObjectOfType<NewSwordUi>(), offer);
    EXPECT_FALSE(offer->Accepted());
    EXPECT_FALSE(accept.Pressed());
    EXPECT_FALSE(Save().IsUnlockedSword("Katana"));
    EXPECT_FALSE(Logged("Rewarded Received."));

    // The closed advertisement is reloaded at once; watched to the end, it pays.
    ASSERT_TRUE(TickUntil([&] { return !accept.Loading(); }, 900));
    Press(&accept);
    Watch(true);
    ASSERT_TRUE(OfferGone());
    EXPECT_TRUE(Save().IsUnlockedSword("Katana"));
}

TEST_F(RewardOfferTest, DeclineUnlocksNothingAndTheDuelGoesOn)
{
    NewSwordUi* offer = WinUntilOffer();
    ASSERT_NE(offer, nullptr);
    Press(offer->declineButton.get());
    ASSERT_TRUE(OfferGone());
    EXPECT_EQ(Save().unlockedSwordNames, std::vector<std::string>{"DefaultSword"});
    EXPECT_EQ(Save().unlockedBladeMaterialNames, std::vector<std::string>{"BlueBlade"});
    EXPECT_FALSE(Sdk::Instance().ShowingFullScreen());
    EXPECT_FALSE(Driver().PhysicsPaused());
    ASSERT_TRUE(TickUntil([&] { return Driver().LoadedLevelIndex() == 1; }));
    EXPECT_TRUE(Driver().mainUi->viewRoot->activeSelf());
}

}  // namespace

TEST_F(RewardOfferTest, InTheEarlyVariantTakingTheRewardSkipsTheDueInterstitialAndRestartsItsTimer)
{
    const struct {
        bool take;
        int interstitialsShown;
    } cases[] = {{true, 0}, {false, 1}};
    CloseOverlaysAsAPlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.take ? "taken" : "declined");
        Restart(SaveData{}, 0);
        Main& main = Driver();
        auto& service = *Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>();
        // The interstitial falls due while the player has not drawn yet.
        ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() && service.InterstitialTimer() > 21.0f; }, 1500));
        ASSERT_EQ(main.RewardedTimingVersion(), 0);
        // The first chop must win, whatever the physics makes of it: a replay would show the due
        // interstitial first. The enemy falls as soon as the swing starts.
        NewSwordUi* offer = WinUntilOffer([&] {
            if (main.GetState() == Main::State::Playing && main.CurrentLevel()->Fighter(1))
                main.CurrentLevel()->Fighter(1)->DebugKill();
        });
        ASSERT_NE(offer, nullptr);
        if (c.take) {
            ASSERT_TRUE(TickUntil([&] { return !offer->acceptButton->Loading(); }));
            Press(offer->acceptButton.get());
            Watch(true);
        } else {
            Press(offer->declineButton.get());
        }
        ASSERT_TRUE(TickUntil([&] { return !main.RoundRunning(); }, 300));
        EXPECT_EQ(InterstitialsShown(), c.interstitialsShown);
        EXPECT_LT(service.InterstitialTimer(), 1.0f) << "taken or shown, the interstitial's wait starts again";
        EXPECT_EQ(main.LevelIndex(), 1);
    }
}

TEST_F(RewardOfferTest, ADragSpinsTheSwordWhetherOrNotItMeetsTheBallAndTheSpinDiesAway)
{
    NewSwordUi* offer = WinUntilOffer();
    ASSERT_NE(offer, nullptr);
    auto spin = [&] { return offer->SwordAngularVelocity().magnitude(); };
    auto ratioOverOneFrame = [&] {
        const float before = spin();
        TickUntil([] { return false; }, 1);
        return spin() / before;
    };
    // A sideways drag turns the sword about the vertical, against the drag's direction seen
    // from the front: along the left edge, where the pointer's ray misses the ball around the
    // sword, to the right; then across the middle, where it meets the ball, back to the left.
    const struct {
        Engine::Vector2 from;
        float step;
    } drags[] = {{{40.0f, 200.0f}, 60.0f}, {{760.0f, 330.0f}, -60.0f}};
    for (const auto& d : drags) {
        std::vector<Engine::Vector2> drag;
        for (int i = 0; i <= 5; ++i) drag.push_back(d.from + Engine::Vector2{d.step * static_cast<float>(i), 0.0f});
        Stroke(drag);
        ASSERT_TRUE(TickUntil([&] { return scripted.empty(); }, 20));
        const float turn = offer->SwordAngularVelocity().y;
        EXPECT_TRUE(d.step > 0.0f ? turn < 0.0f : turn > 0.0f) << d.from.x << ": " << turn;
    }
    // Left alone the spin loses 2 per second of itself; held down, 16.
    EXPECT_NEAR(ratioOverOneFrame(), 1.0f - 2.0f / 60.0f, 1e-3f);
    Engine::InputEvent press;
    press.type = Engine::EventType::MouseDown;
    press.position = {560.0f, 330.0f};
    scripted.push_back(press);
    ASSERT_TRUE(TickUntil([&] { return scripted.empty(); }, 5));
    EXPECT_NEAR(ratioOverOneFrame(), 1.0f - 16.0f / 60.0f, 1e-3f);
    EXPECT_FALSE(offer->Accepted());
}
