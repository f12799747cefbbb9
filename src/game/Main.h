#pragma once
// The game driver: the one component the engine calls at start, every frame and every fixed
// step. It owns the round loop (environment, level load, drawing, play, judging, interstitial,
// next level), the game state that picks the camera view, the physics clock and the level
// number stored under "levelIndex". Everything else is called from here, in a fixed order.

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "arena/tables/ArenaSpawner.h"
#include "arena/tables/EquipTable.h"
#include "arena/tables/LevelTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/events/EventHandlers.h"
#include "fighters/PlayerSettings.h"
#include "game/EnvScene.h"
#include "game/MainTypes.h"
#include "arena/tables/SaveData.h"
#include "hypercasual/AbTest.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}
namespace Morvek {
class BluredScreenRenderer;
class CameraController;
class FullScreenInputHandler;
}
namespace Morvek::HyperCasual {
class CpiTestKit;
class SystemService;
}
class BladeMaterialHolder;
class Level;
class MainUi;
class Player;
class NewSwordUi;
class SwordSelection;

class Main final : public Engine::Component,
                   public Engine::UI::IPointerDownHandler,
                   public Engine::UI::IPointerUpHandler {
public:
    using State = MainState;
    using AbTest = MainAbTest;
    using RefBool = MainRefBool;
    using CameraSettings = MainCameraSettings;
    using EquipSet = MainEquipSet;

    static constexpr const char* LevelIndexKey = "levelIndex";
    // A/B values are version numbers; each test has two variants, before this version and from it on.
    static constexpr int LaterVariantVersion = 29;
    // The level number stops growing here, so the HUD's levelIndex + 1 still fits.
    static constexpr int LastLevelIndex = std::numeric_limits<int>::max() - 1;

    Main();
    ~Main() override;

    // Set with the scene.
    float interstitialInterval = 30.0f;
    float settleWaitBeforeAd = 2.0f;
    PlayerSettings playerSettings;
    // The fighters' tuning kept with their content; when set it replaces playerSettings at start.
    std::string playerSettingsPath;
    LocusDrawer::Settings locusSettings;
    float swordSpeed = 1.0f;
    float judgeWait = 1.5f;
    CameraSettings cameraSettings;
    Engine::Handle<MainUi> mainUi;
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Morvek::FullScreenInputHandler> inputHandler;
    std::shared_ptr<Engine::Prefab> hitEffectPrefab;
    int hitEffectCapacity = 16;
    std::shared_ptr<Engine::Prefab> lethalEffectPrefab;
    int lethalEffectCapacity = 8;
    Engine::Handle<Morvek::HyperCasual::SystemService> systemService;
    Engine::Handle<Morvek::HyperCasual::CpiTestKit> cpiTestKit;  // may be unset: the service starts its own
    Engine::Handle<LocusDrawer> locusDrawer;
    // The reward offer's screen (NewSwordUi).
    std::shared_ptr<Engine::Prefab> newSwordUiPrefab;
    std::vector<std::shared_ptr<Engine::Material>> defaultEnemyBladeMaterials;
    int envSceneChangeInterval = 10;
    std::vector<std::string> envSceneNames;
    std::string defaultLevelTableName;
    std::string defaultEquipTableName;
    Engine::Handle<BladeMaterialHolder> bladeMaterialHolder;
    int defaultSeVersion = 17;
    Engine::Handle<EnvScene> defaultEnvScene;
    Engine::Handle<Engine::SceneObject> ctaButton;
    // The blurred still of the duel behind the menus.
    Engine::Handle<Morvek::BluredScreenRenderer> bluredScreenRenderer;
    std::shared_ptr<Engine::Prefab> swordSelectionPrefab;
    static void DescribeFields(Engine::FieldBuilder<Main>& f);

    // Pointer events from the full-screen input surface; positions come from inputHandler.
    void OnPointerDown(Engine::UI::PointerEventData& eventDataUnused) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventDataUnused) override;

    void StartPlaying();
    void UpdatePlaying(float deltaTime);
    void UpdateCamera(float deltaTime);
    void OnSwordSelectButtonDown(const std::string& messageUnused);
    void JumpToStore();

    void LoadSaveData();
    void SaveSaveData();

    void LoadLevel();
    static std::shared_ptr<Engine::Prefab> LoadSwordPrefab(const std::string& name);
    static std::shared_ptr<Engine::Prefab> LoadHelmetPrefab(const std::string& name);
    void EquipHeroSword(const std::string& swordPrefabName, const std::string& bladeMaterialName);

    // Rewards: the enemy's sword or blade colour the player lacks (each check logs what it found).
    bool HasRewardedSword() const;
    bool HasRewardedBladeMaterial() const;
    bool HasRewarded() const { return HasRewardedSword() || HasRewardedBladeMaterial(); }
    Engine::Routine CoRewarded(std::shared_ptr<RefBool> ret);
    // The testers' level buttons: the level number moves by delta and a round on it starts.
    void JumpLevel(int delta);

    // Read access for the HUD, the bot, tools and tests.
    State GetState() const { return state; }
    int LevelIndex() const { return levelIndex; }
    int LoadedLevelIndex() const { return loadedLevelIndex; }
    Level* CurrentLevel() const { return level.get(); }
    float PlayingTime() const { return playingTime; }
    bool PhysicsPaused() const { return physicsPaused; }
    bool RoundRunning() const { return coLevelStarted; }
    // The open sword carousel, or null.
    SwordSelection* OpenedSwordSelection() const;
    // The reward offer on screen, or null.
    NewSwordUi* OpenedRewardScreen() const;
    bool LevelJumping() const { return levelJumped; }
    const SaveData& GetSaveData() const { return saveData; }
    const EquipSet& EnemyEquipSet() const { return enemyEquipSet; }
    Morvek::CameraController* GetCameraController() const { return cameraController.get(); }
    EnvScene* CurrentEnvScene() const { return envScene.get(); }
    int ClearConditionVersion() const { return clearConditionVersion; }
    int RewardedTimingVersion() const { return rewardedTimingVersion; }
    // Called at the end of every round with the round's result ("win", "defeat", "draw").
    std::function<void(const std::string&)> onRoundEnd;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Engine::Routine CoLevel();
    Engine::Routine CoDraw();
    Engine::Routine CoPlay();
    Engine::Routine CoJudgeWait();
    Engine::Routine CoTryLoadEnvScene();
    Player* Fighter(int index) const;
    // The scene references nothing can run without; false (after one error naming them) when any is unset.
    bool HasRequiredReferences() const;
    bool RewardAfterInterstitial() const { return rewardedTimingVersion >= LaterVariantVersion; }
    bool EnemyDeathEndsJudgeWait() const { return clearConditionVersion >= LaterVariantVersion; }
    void ApplyCameraBackground();
    void UpdateSwordSelection(float deltaTime);
    void OpenSwordSelection();
    void CloseSwordSelection(SwordSelection& screen);
    void AdvanceLevel();
    Engine::Vector2 PointerPosition() const;

    std::vector<Morvek::HyperCasual::AbTestEntry> abTestEntries;
    SaveData saveData;
    State state = State::Drawing;
    Engine::Handle<Level> level;
    int levelIndex = 0;
    int loadedLevelIndex = -1;
    bool pointerDown = false;
    Engine::Vector2 prevPointer;
    std::unique_ptr<Morvek::CameraController> cameraController;
    float playingTime = 0.0f;
    bool physicsPaused = false;
    std::optional<LevelTable> levelTable;
    ArenaSpawner arenaSpawner;
    std::optional<EquipTable> equipTable;
    Engine::Handle<EnvScene> envScene;
    EquipSet enemyEquipSet;
    Engine::Handle<SwordSelection> swordSelection;
    Engine::Handle<NewSwordUi> rewardScreen;
    int swordSelectionButtonPressedCount = 0;
    int clearConditionVersion = 0;
    int rewardedTimingVersion = 0;
    bool coLevelStarted = false;
    bool levelJumped = false;  // the running round was ended by JumpLevel
    Engine::RoutineId levelRoutine;
    std::vector<Engine::Vector3> viewPoints;
};
