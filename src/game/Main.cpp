/*
 * Drives a duel from scene start to sword playback. Start checks the references, wires up
 * services, loads tables and save data, and leaves the round to Update, which launches CoLevel.
 * Pointer release switches the state from Drawing to Playing; from then on each fixed step moves
 * both swords along their drawn splines before physics runs. The state also picks the camera's
 * view vector, and physicsPaused freezes the fixed step and the camera while the UI keeps
 * updating.
 */
#include "game/Main.h"

#include "arena/Level.h"
#include "camera/blur/BluredScreenRenderer.h"
#include "camera/controller/CameraController.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/physics/scene/Physics.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/render/scene/Camera.h"
#include "fighters/Player.h"
#include "arena/tables/BladeMaterialHolder.h"
#include "game/EnvScene.h"
#include "hypercasual/CpiTestKit.h"
#include "hypercasual/SystemService.h"
#include "input/FullScreenInputHandler.h"
#include "screens/MainUi.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string_view>

using Morvek::HyperCasual::AbTestEntry;

// Content refers to the strings, not to the members, so a member can be renamed as long as its
// string stays.
void MainCameraSettings::DescribeFields(Engine::FieldBuilder<MainCameraSettings>& f)
{
    f.Field("Stiffness", &MainCameraSettings::Stiffness)
        .Field("TopMargin", &MainCameraSettings::TopMargin)
        .Field("LeftMargin", &MainCameraSettings::LeftMargin)
        .Field("RightMargin", &MainCameraSettings::RightMargin)
        .Field("BottomMargin", &MainCameraSettings::BottomMargin)
        .Field("drawingViewVector", &MainCameraSettings::drawingViewVector)
        .Field("playingViewVector", &MainCameraSettings::playingViewVector)
        .Field("settledViewVector", &MainCameraSettings::settledViewVector)
        .Field("drawViewVector", &MainCameraSettings::drawViewVector);
}

Engine::Vector3 MainCameraSettings::ViewVector(MainState state) const
{
    switch (state) {
    case MainState::Drawing: return drawingViewVector;
    case MainState::Playing: return playingViewVector;
    case MainState::Settled: return settledViewVector;
    case MainState::Draw: return drawViewVector;
    }
    // Reached only by a value outside the four cases, so the camera still gets a usable direction.
    return Engine::Vector3::forward();
}

void Main::DescribeFields(Engine::FieldBuilder<Main>& f)
{
    f.Field("interstitialInterval", &Main::interstitialInterval)
        .Field("settleWaitBeforeAd", &Main::settleWaitBeforeAd)
        .Field("playerSettings", &Main::playerSettings)
        .Field("playerSettingsPath", &Main::playerSettingsPath)
        .Field("locusSettings", &Main::locusSettings)
        .Field("swordSpeed", &Main::swordSpeed)
        .Field("judgeWait", &Main::judgeWait)
        .Field("cameraSettings", &Main::cameraSettings)
        .Field("mainUi", &Main::mainUi)
        .Field("mainCamera", &Main::mainCamera)
        .Field("inputHandler", &Main::inputHandler)
        .Field("hitEffectPrefab", &Main::hitEffectPrefab)
        .Field("hitEffectCapacity", &Main::hitEffectCapacity)
        .Field("lethalEffectPrefab", &Main::lethalEffectPrefab)
        .Field("lethalEffectCapacity", &Main::lethalEffectCapacity)
        .Field("systemService", &Main::systemService)
        .Field("cpiTestKit", &Main::cpiTestKit)
        .Field("locusDrawer", &Main::locusDrawer)
        .Field("newSwordUiPrefab", &Main::newSwordUiPrefab)
        .Field("defaultEnemyBladeMaterials", &Main::defaultEnemyBladeMaterials)
        .Field("envSceneChangeInterval", &Main::envSceneChangeInterval)
        .Field("envSceneNames", &Main::envSceneNames)
        .Field("defaultLevelTableName", &Main::defaultLevelTableName)
        .Field("defaultEquipTableName", &Main::defaultEquipTableName)
        .Field("bladeMaterialHolder", &Main::bladeMaterialHolder)
        .Field("defaultSeVersion", &Main::defaultSeVersion)
        .Field("defaultEnvScene", &Main::defaultEnvScene)
        .Field("ctaButton", &Main::ctaButton)
        .Field("bluredScreenRenderer", &Main::bluredScreenRenderer)
        .Field("swordSelectionPrefab", &Main::swordSelectionPrefab);
}

// Sized by Count up front because Start assigns the entries by enum index.
Main::Main() : abTestEntries(static_cast<size_t>(AbTest::Count)) {}
Main::~Main() = default;

// Collects every unset reference before logging, so one error names them all. Optional references
// such as inputHandler, ctaButton and bluredScreenRenderer are not listed; they are checked where
// they are used.
bool Main::HasRequiredReferences() const
{
    std::vector<std::string_view> missing;
    if (!mainUi) missing.push_back("mainUi");
    if (!mainCamera) missing.push_back("mainCamera");
    if (!systemService) missing.push_back("systemService");
    if (!locusDrawer) missing.push_back("locusDrawer");
    if (missing.empty()) return true;
    Engine::Log::Error(fmt::format("Main: the scene does not set {}; no round can start", fmt::join(missing, ", ")));
    return false;
}

void Main::Start()
{
    if (!HasRequiredReferences()) {
        // Update and the round code use these references without null checks, so the component
        // must not keep running.
        SetEnabled(false);
        return;
    }
    // The entries must be filled before systemService->ManualStart receives them; the chosen
    // values are read back further down.
    abTestEntries[static_cast<int>(AbTest::InterstitialInterval)] =
        AbTestEntry(static_cast<int>(AbTest::InterstitialInterval), "InterstitialInterval", {"20", "21"});
    abTestEntries[static_cast<int>(AbTest::RewardedTiming)] =
        AbTestEntry(static_cast<int>(AbTest::RewardedTiming), "RewardedTiming", {"0"});
    abTestEntries[static_cast<int>(AbTest::ClearCondition)] =
        AbTestEntry(static_cast<int>(AbTest::ClearCondition), "ClearCondition", {"0"});
    systemService->ManualStart(cpiTestKit.get(), abTestEntries);
    // The callbacks capture this, so they must not be called after Main is gone. The same holds
    // for the one handed to mainUi.
    systemService->OnPrevLevelButton = [this] { JumpLevel(-1); };
    systemService->OnNextLevelButton = [this] { JumpLevel(1); };
    Engine::Application::SetTargetFrameRate(60);
    cameraController = std::make_unique<Morvek::CameraController>(*mainCamera, mainCamera->transform(), false);
    cameraController->SetUpVectorGoal(Engine::Vector3::up());

    if (!playerSettingsPath.empty()) playerSettings = PlayerSettings::Load(playerSettingsPath);
    levelIndex = Engine::PlayerPrefs::GetInt(LevelIndexKey, 0);
    // A stored 2147483647 becomes 2147483646, so the levelIndex + 1 shown on the HUD does not
    // overflow.
    if (levelIndex > LastLevelIndex) {
        Engine::Log::Warning(fmt::format("levelIndex {} is beyond the last level number; playing {}", levelIndex,
                                         LastLevelIndex));
        levelIndex = LastLevelIndex;
    }
    // No arena has been loaded yet; LoadLevel sets the real number once it spawns one.
    loadedLevelIndex = -1;
    LoadSaveData();
    if (ctaButton) ctaButton->SetActive(false);

    levelTable = LevelTable::Load(defaultLevelTableName);
    equipTable = EquipTable::Load(defaultEquipTableName);

    const auto& ab = systemService->GetAbTestValueList();
    rewardedTimingVersion = ab.GetTestGroupIntValue(static_cast<int>(AbTest::RewardedTiming), "RewardedTiming", 0);
    // Replaces the interval set with the scene by the test's value, so the scene's number has no
    // effect after this point.
    interstitialInterval = static_cast<float>(
        ab.GetTestGroupIntValue(static_cast<int>(AbTest::InterstitialInterval), "InterstitialInterval", 20));
    clearConditionVersion = ab.GetTestGroupIntValue(static_cast<int>(AbTest::ClearCondition), "ClearCondition", 0);

    locusDrawer->ManualStart(locusSettings);
    mainUi->ManualStart([this](const std::string& message) { OnSwordSelectButtonDown(message); });
    if (bluredScreenRenderer) bluredScreenRenderer->ManualStart();
    // The first round starts from the built-in environment; CoTryLoadEnvScene compares against it
    // to tell whether another scene is loaded.
    envScene = defaultEnvScene;
}

void Main::Update()
{
    // The flag keeps a second CoLevel from starting while one runs. Whenever it is cleared, the
    // next Update begins a new round routine.
    if (!coLevelStarted) {
        coLevelStarted = true;
        levelRoutine = StartRoutine(CoLevel());
    }
    const float deltaTime = Engine::Time::deltaTime();
    mainUi->ManualUpdate(deltaTime);
    // The level can be missing or hidden, for instance when LoadLevel has found nothing to spawn.
    // The UI and the sword selection are updated either way.
    if (level && level->gameObject().activeInHierarchy()) {
        level->ManualUpdate(deltaTime);
        if (!physicsPaused) UpdateCamera(deltaTime);
    }
    UpdateSwordSelection(deltaTime);
}

// The order matters: the level steps first, then the sword goals move, then physics runs, so a new
// goal already acts in the same step. A pause skips all three, and playingTime stands still with
// them.
void Main::FixedUpdate()
{
    if (physicsPaused) return;
    const float deltaTime = Engine::Time::fixedDeltaTime();
    if (level && level->gameObject().activeInHierarchy()) {
        level->ManualFixedUpdate(deltaTime);
        if (state == State::Playing) UpdatePlaying(deltaTime);
    }
    Engine::Physics::Simulate();
}

// Without an input handler the last known position is returned, which leaves prevPointer unchanged
// on a press.
Engine::Vector2 Main::PointerPosition() const { return inputHandler ? inputHandler->ScreenPosition() : prevPointer; }

void Main::OnPointerDown(Engine::UI::PointerEventData&)
{
    pointerDown = true;
    prevPointer = PointerPosition();
}

void Main::OnPointerUp(Engine::UI::PointerEventData&)
{
    pointerDown = false;
    // Only a release while drawing starts the fight; in other states it just clears pointerDown.
    if (state == State::Drawing) StartPlaying();
}

void Main::StartPlaying()
{
    // playingTime is the spline parameter, so resetting it makes both swords start at the
    // beginning of their paths.
    playingTime = 0.0f;
    state = State::Playing;
}

Player* Main::Fighter(int index) const { return level ? level->Fighter(index) : nullptr; }

void Main::UpdatePlaying(float deltaTime)
{
    // The order must match the fighter indices: 0 is the hero, 1 the enemy.
    const Morvek::ISpline3d* splines[2] = {locusDrawer->HeroSpline(), locusDrawer->EnemySpline()};
    for (int i = 0; i < 2; ++i) {
        Player* fighter = Fighter(i);
        // A side without a spline, or with a dead fighter, is skipped while the other one goes on.
        if (splines[i] && fighter && !fighter->Dead()) fighter->MoveSword(splines[i]->Evaluate(playingTime));
    }
    // Advanced after the evaluation, so the first step uses parameter 0. With swordSpeed 1,
    // equalizeStep 0.05 and a step of 0.02 s, the parameter grows by 1 / 0.05 * 0.02 = 0.4.
    // equalizeStep must not be zero.
    playingTime += swordSpeed / locusSettings.equalizeStep * deltaTime;
}

// Uses level without a check, so callers must make sure that it exists. The settings are handed
// over on every call, which lets changed margins, stiffness or state take effect at once.
void Main::UpdateCamera(float deltaTime)
{
    viewPoints.clear();
    level->CollectViewPositions(viewPoints, 0.3f);
    // With nothing to frame, the camera stays where it is.
    if (!cameraController || viewPoints.empty()) return;
    const CameraSettings& c = cameraSettings;
    cameraController->SetStiffness(c.Stiffness);
    cameraController->FitByMove(c.ViewVector(state), c.TopMargin, c.BottomMargin, c.LeftMargin, c.RightMargin,
                                viewPoints);
    cameraController->ManualUpdate(deltaTime);
}

// Set to 1 rather than incremented, so several presses before it is handled count as one.
void Main::OnSwordSelectButtonDown(const std::string&) { swordSelectionButtonPressedCount = 1; }

// Only logs a warning; no store page is opened.
void Main::JumpToStore() { Engine::Log::Warning("JumpToStore called."); }

void Main::LoadSaveData() { saveData = SaveDataStore::Load(); }

// A choice or an unlock reaches the disk at once: a crash right after it keeps it.
void Main::SaveSaveData()
{
    SaveDataStore::Store(saveData);
    Engine::PlayerPrefs::Save();
}
