// The sword carousel through real input on the real main scene: opened from the HUD's button
// over a frozen duel, spun by drag and by the cursor buttons, locked swords and colours refusing,
// a colour previewed on every sword, and the choice applied to the hero, the enemy, the path
// lines and the save when a sword is tapped.

#include "CarouselFixture.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "camera/blur/BluredScreenRenderer.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshRenderer.h"
#include "fighters/Player.h"
#include "fighters/Sword.h"
#include "fighters/SwordTrajectory.h"
#include "sound/SoundChannel.h"
#include "sound/SoundManager.h"

#include <cmath>

namespace {

using SwordSelectionTest = CarouselFixture<DuelFixture>;

std::string BladeOf(const Player& fighter)
{
    const Sword* sword = fighter.SwordObject() ? fighter.SwordObject()->GetComponent<Sword>() : nullptr;
    return sword && sword->BladeMaterial() ? sword->BladeMaterial()->name : "";
}

std::vector<Engine::Vector3> BodyPositions(const Level& level)
{
    std::vector<Engine::Vector3> positions;
    for (const auto& fighter : level.Players())
        for (const auto& part : fighter->man->Rigidbodies())
            positions.push_back(part->position());
    return positions;
}

TEST_F(SwordSelectionTest, TheHudButtonOpensItOverAStillInThreeFramesAndTheDuelFreezes)
{
    WaitForDrawing();
    Main& main = Driver();
    Tap(ScreenCentre(HudButton()));
    // Frame 1: the press; the still is taken while the duel still runs.
    runtime.Tick(1.0f / 60.0f);
    EXPECT_TRUE(main.bluredScreenRenderer->capturing());
    EXPECT_EQ(main.OpenedSwordSelection(), nullptr);
    const auto& sound = *Morvek::HyperCasual::SoundManager::Instance();
    bool tapSounded = false;
    for (int i = 0; i < sound.SeChannelCount(); ++i)
        tapSounded = tapSounded || sound.SeChannel(i).ClipName() == "ui_button_tap";
    EXPECT_TRUE(tapSounded) << "the button sounds on its press";
    EXPECT_FALSE(main.PhysicsPaused());
    // Frame 2: the carousel opens over it, the HUD goes, the duel stops.
    runtime.Tick(1.0f / 60.0f);
    ASSERT_NE(main.OpenedSwordSelection(), nullptr);
    EXPECT_FALSE(main.bluredScreenRenderer->capturing());
    EXPECT_TRUE(main.PhysicsPaused());
    EXPECT_FALSE(main.mainUi->viewRoot->activeInHierarchy());
    EXPECT_EQ(main.OpenedSwordSelection()->backgroundQuad->sharedMaterial()->texture,
              main.bluredScreenRenderer->Result());

    const std::vector<Engine::Vector3> before = BodyPositions(*main.CurrentLevel());
    const Engine::Vector3 camera = Engine::Camera::main()->transform().position();
    runtime.Tick(1.0f / 3.0f); // a long frame: many fixed steps if the duel ran
    for (int i = 0; i < 30; ++i)
        runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(BodyPositions(*main.CurrentLevel()), before);
    EXPECT_EQ(Engine::Camera::main()->transform().position(), camera);
    EXPECT_EQ(main.GetState(), Main::State::Drawing) << "presses on the carousel never reach the duel";
}

TEST_F(SwordSelectionTest, ADragSpinsTheArcWhichSlowsAndBouncesSoftlyAtItsEnds)
{
    WaitForDrawing();
    SwordSelection& carousel = OpenCarousel();
    // The sword in use (the first) stands at the top, so the arc sits at one end.
    EXPECT_FLOAT_EQ(carousel.Rotation(), -carousel.AngleRange());
    EXPECT_FLOAT_EQ(carousel.AngleRange(), carousel.stepAngle * (carousel.items.size() - 1) * 0.5f);

    // A short drag to the left on empty canvas turns the arc towards its other end.
    const Engine::Vector2 from = ScreenCentre(Element("Contents/Title")) - Engine::Vector2(0.0f, 60.0f);
    Stroke({from, from - Engine::Vector2(40.0f, 0.0f), from - Engine::Vector2(80.0f, 0.0f)});
    TickUntil([] { return false; }, 4);
    const float speed = carousel.RotationSpeed();
    EXPECT_GT(speed, 0.0f);
    // Let go, it glides on and slows by the free damping each frame.
    const float rotation = carousel.Rotation();
    runtime.Tick(1.0f / 60.0f);
    EXPECT_NEAR(carousel.RotationSpeed(), speed * (1.0f - carousel.rotationD / 60.0f), 1e-4f);
    EXPECT_GT(carousel.Rotation(), rotation);

    // A fling on to the left runs into the far end after the finger is gone: the arc stops
    // there and comes back at a fifth of the speed it had.
    Stroke({from, from - Engine::Vector2(150.0f, 0.0f), from - Engine::Vector2(300.0f, 0.0f)});
    ASSERT_TRUE(TickUntil([&] { return scripted.empty(); }, 10));
    runtime.Tick(1.0f / 60.0f);
    ASSERT_LT(carousel.Rotation(), carousel.AngleRange()) << "the fling must end before the arc does";
    float lastSpeed = 0.0f;
    ASSERT_TRUE(TickUntil(
        [&] {
            if (carousel.Rotation() == carousel.AngleRange() && carousel.RotationSpeed() < 0.0f) return true;
            lastSpeed = carousel.RotationSpeed();
            return false;
        },
        120));
    EXPECT_GT(lastSpeed, 0.0f);
    EXPECT_NEAR(carousel.RotationSpeed(), -carousel.bounciness * lastSpeed * (1.0f - carousel.rotationD / 60.0f),
                1e-3f);
    for (int i = 0; i < 600; ++i) {
        runtime.Tick(1.0f / 60.0f);
        ASSERT_GE(carousel.Rotation(), -carousel.AngleRange());
        ASSERT_LE(carousel.Rotation(), carousel.AngleRange());
    }
}

TEST_F(SwordSelectionTest, HoldingACursorButtonTurnsTheArcAtItsRate)
{
    WaitForDrawing();
    SwordSelection& carousel = OpenCarousel();
    const float start = carousel.Rotation();
    // Pressed and held for half a second, then let go.
    Engine::InputEvent press;
    press.type = Engine::EventType::MouseDown;
    press.position = ScreenCentre(Element("Contents/LeftCursor"));
    scripted.push_back(press);
    runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(carousel.Cursor(), -1);
    for (int i = 0; i < 30; ++i)
        runtime.Tick(1.0f / 60.0f);
    const float held = carousel.Rotation() - start;
    EXPECT_NEAR(held, carousel.cursorSencitivity * 31.0f / 60.0f, 0.05f);
    Engine::InputEvent release = press;
    release.type = Engine::EventType::MouseUp;
    scripted.push_back(release);
    runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(carousel.Cursor(), 0);
    const float stopped = carousel.Rotation();
    for (int i = 0; i < 10; ++i)
        runtime.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(carousel.Rotation(), stopped) << "no cursor, no drag: the arc stands";
}

TEST_F(SwordSelectionTest, LockedSwordsAndColoursRefuseAndOnlyUnlockedBladesTakeAPreview)
{
    StartWithSave(Unlocked({"Katana"}, {"GreenBlade"}));
    WaitForDrawing();
    SwordSelection& carousel = OpenCarousel();
    ASSERT_GE(carousel.items.size(), 7u);
    SwordSelectionItem& locked = Item("Dagger");
    ASSERT_TRUE(locked.Locked());
    EXPECT_TRUE(locked.lockedMark->activeInHierarchy());
    EXPECT_FALSE(Item("Katana").lockedMark->activeInHierarchy());
    EXPECT_TRUE(Item("DefaultSword").equippedMark->activeInHierarchy());
    EXPECT_FALSE(Item("Katana").equippedMark->activeInHierarchy());
    EXPECT_TRUE(Element("Contents/Colors/Blue/Selected").activeSelf()) << "the colour in use is marked";
    // Every part is dark; the trail, which never runs on a locked sword, draws nothing.
    for (const Engine::MeshRenderer* r :
         locked.GetSword()->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        if (r->GetComponent<SwordTrajectory>()) continue;
        for (const auto& m : r->sharedMaterials())
            EXPECT_EQ(m, carousel.lockedMaterial) << r->gameObject().name();
    }

    // A tap on the dagger takes nothing.
    TapSword("Dagger");
    TickUntil([] { return false; }, 4);
    EXPECT_FALSE(carousel.SelectedSwordName().has_value());

    // A locked colour changes nothing; an unlocked one goes on every unlocked sword at once.
    TapElement("Contents/Colors/Red");
    TickUntil([] { return false; }, 3);
    EXPECT_EQ(carousel.SelectedBladeMaterialName(), "");
    TapElement("Contents/Colors/Green");
    TickUntil([] { return false; }, 3);
    EXPECT_EQ(carousel.SelectedBladeMaterialName(), "GreenBlade");
    EXPECT_TRUE(Element("Contents/Colors/Green/Selected").activeSelf());
    EXPECT_FALSE(Element("Contents/Colors/Blue/Selected").activeSelf());
    for (const auto& item : carousel.items) {
        const std::shared_ptr<Engine::Material> blade = item->GetSword()->BladeMaterial();
        if (item->Locked())
            EXPECT_EQ(blade, nullptr) << item->SwordName() << " stays dark";
        else
            EXPECT_EQ(blade ? blade->name : "", "GreenBlade") << item->SwordName();
    }
    ASSERT_NE(Driver().OpenedSwordSelection(), nullptr) << "a colour only previews";
}

TEST_F(SwordSelectionTest, TappingASwordEquipsItWithThePreviewAndTheSaveKeepsItAcrossARestart)
{
    StartWithSave(Unlocked({"Katana"}, {"GreenBlade"}));
    WaitForDrawing();
    OpenCarousel();
    TapElement("Contents/Colors/Green");
    TickUntil([] { return false; }, 3);
    TapSword("Katana");
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.OpenedSwordSelection() == nullptr; }, 10));
    EXPECT_FALSE(main.PhysicsPaused());
    EXPECT_TRUE(main.mainUi->viewRoot->activeInHierarchy());
    const Player& hero = *main.CurrentLevel()->Hero();
    EXPECT_EQ(hero.SwordObject()->name(), "Katana");
    EXPECT_EQ(BladeOf(hero), "GreenBlade");
    EXPECT_EQ(SaveDataStore::Load().UsingSwordName(), "Katana");
    EXPECT_EQ(SaveDataStore::Load().UsingBladeMaterialName(), "GreenBlade");
    EXPECT_EQ(main.locusDrawer->heroRenderer->material->name, "GreenBlade");

    // The duel goes on with the new sword, and a restart starts with it.
    OpenScene();
    WaitForDrawing();
    EXPECT_EQ(Driver().CurrentLevel()->Hero()->SwordObject()->name(), "Katana");
    EXPECT_EQ(BladeOf(*Driver().CurrentLevel()->Hero()), "GreenBlade");
}

TEST_F(SwordSelectionTest, TakingTheEnemysColourMovesTheEnemyToADefaultColour)
{
    // The first level's enemy wears red; the defaults are red, then yellow.
    StartWithSave(Unlocked({}, {"RedBlade"}));
    WaitForDrawing();
    Main& main = Driver();
    ASSERT_EQ(BladeOf(*main.CurrentLevel()->Players()[1]), "RedBlade");
    OpenCarousel();
    TapElement("Contents/Colors/Red");
    TickUntil([] { return false; }, 3);
    TapSword("DefaultSword");
    ASSERT_TRUE(TickUntil([&] { return main.OpenedSwordSelection() == nullptr; }, 10));
    const Player& enemy = *main.CurrentLevel()->Players()[1];
    EXPECT_EQ(BladeOf(*main.CurrentLevel()->Hero()), "RedBlade");
    EXPECT_EQ(BladeOf(enemy), "YellowBlade");
    EXPECT_EQ(enemy.BladeMaterial()->name, "YellowBlade");
    EXPECT_EQ(main.locusDrawer->heroRenderer->material->name, "RedBlade");
    EXPECT_EQ(main.locusDrawer->enemyRenderer->material->name, "YellowBlade");
}

TEST_F(SwordSelectionTest, ClosingWithoutAChangeSavesNothingAndTheDuelGoesOn)
{
    WaitForDrawing();
    Main& main = Driver();
    const Engine::SceneObject* heldBefore = main.CurrentLevel()->Hero()->SwordObject();
    OpenCarousel();
    TapSword("DefaultSword");
    ASSERT_TRUE(TickUntil([&] { return main.OpenedSwordSelection() == nullptr; }, 10));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(SaveDataStore::Key)) << "a fresh save stays unwritten";
    EXPECT_EQ(main.CurrentLevel()->Hero()->SwordObject(), heldBefore) << "the hero keeps the very sword he held";
    EXPECT_TRUE(main.mainUi->viewRoot->activeInHierarchy());
    EXPECT_FALSE(main.PhysicsPaused());
    // The round still plays: a stroke after the carousel starts the swing.
    const Engine::Vector2 centre(640.0f, 360.0f);
    Stroke({centre + Engine::Vector2(-150.0f, 150.0f), centre, centre + Engine::Vector2(150.0f, -150.0f)});
    EXPECT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Playing; }, 30));
}

} // namespace

namespace {

TEST_F(SwordSelectionTest, ABotThatTakesRewardsWearsTheNewestSwordAndColourItHasAndWhatItEarns)
{
    // The newest sword sits far along the arc: the bot turns it to the middle before its tap.
    StartWithSave(Unlocked({"Katana", "Scimitar"}, {"GreenBlade"}));
    AutoplayOptions options;
    options.rounds = 4;
    options.rewards = DuelBot::Rewards::Take;
    const std::vector<RoundRecord> rounds = Autoplay::Run(runtime, options);
    ASSERT_EQ(rounds.size(), 4u);
    EXPECT_EQ(rounds[0].sword, "Scimitar");
    EXPECT_EQ(rounds[0].blade, "GreenBlade");
    // The first win earned the enemy's red (its katana was already there); the next round wears it.
    const auto won = std::find_if(rounds.begin(), rounds.end() - 1, [](const RoundRecord& r) { return r.outcome == "win"; });
    ASSERT_NE(won, rounds.end() - 1) << "no win to earn from";
    ASSERT_FALSE(won->unlocked.empty());
    ASSERT_EQ(won->unlocked.back(), "RedBlade");
    EXPECT_EQ(std::next(won)->sword, "Scimitar");
    EXPECT_EQ(std::next(won)->blade, "RedBlade");
    for (const RoundRecord& round : rounds)
        EXPECT_FALSE(round.outcome.empty());
    EXPECT_EQ(SaveDataStore::Load().UsingBladeMaterialName(), "RedBlade");
    EXPECT_EQ(Driver().CurrentLevel()->Hero()->SwordObject()->name(), "Scimitar");
}

} // namespace
