// Preparing each round: environment scene, arena, both fighters' equipment, drawer, HUD, camera.

#include "arena/Level.h"
#include "camera/controller/CameraController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"
#include "arena/tables/BladeMaterialHolder.h"
#include "game/EnvScene.h"
#include "game/Main.h"
#include "hypercasual/SystemService.h"
#include "screens/MainUi.h"
#include "sound/SoundManager.h"

#include <algorithm>

namespace {

// Blade colours only: a scene without its holder plays with the swords' own blades.
std::shared_ptr<Engine::Material> FindBladeMaterial(const BladeMaterialHolder* holder, const std::string& name)
{
    // The result is null when there is no holder, and callers must allow for that.
    return holder ? holder->Find(name) : nullptr;
}

}  // namespace

std::shared_ptr<Engine::Prefab> Main::LoadSwordPrefab(const std::string& name)
{
    // An empty name stands for the default sword, which is why LoadLevel can pass "" as its
    // fallback.
    const std::string actual = name.empty() ? SaveData::DefaultSwordName : name;
    auto prefab = Engine::Resources::Load<Engine::Prefab>("Swords/" + actual);
    // The failure is logged here, but the null still reaches the caller.
    if (!prefab) Engine::Log::Error("LoadSwordPrefab: Can't Load " + actual);
    return prefab;
}

std::shared_ptr<Engine::Prefab> Main::LoadHelmetPrefab(const std::string& name)
{
    // An empty name means no helmet and is not an error.
    if (name.empty()) return nullptr;
    return Engine::Resources::Load<Engine::Prefab>("Helmets/" + name);
}

void Main::EquipHeroSword(const std::string& swordPrefabName, const std::string& bladeMaterialName)
{
    auto sword = LoadSwordPrefab(swordPrefabName);
    auto material = FindBladeMaterial(bladeMaterialHolder.get(), bladeMaterialName);
    Player* hero = level ? level->Hero() : nullptr;
    // All three are needed, so the hero keeps the current sword if one is missing. This is
    // stricter than LoadLevel, which passes a null blade material on.
    if (sword && material && hero) hero->EquipSword(sword, material);
    else Engine::Log::Error("can't load " + swordPrefabName + " " + bladeMaterialName);
}

// Swaps the arena, settles both fighters' equipment, then starts the level, drawer, HUD and camera
// in that order. CoTryLoadEnvScene has to run before it, because it compares levelIndex with the
// loadedLevelIndex that is overwritten here.
void Main::LoadLevel()
{
    if (auto* sound = Morvek::HyperCasual::SoundManager::Instance()) sound->StopAll(false);
    if (Level* old = level.get()) {
        // New arenas are spawned under this object's transform, the same place searched below, so
        // the old one is hidden and destroyed first.
        old->gameObject().SetActive(false);
        Engine::Destroy(&old->gameObject());
        level = nullptr;
    }
    if (Level* placed = gameObject().GetComponentInChildren<Level>()) {
        // loadedLevelIndex is left alone on this path; only a spawned arena updates it.
        level = placed;
        Engine::Log::Warning("シーンに置いてあるレベルを使います。Resourcesからロードしません。");
    } else {
        level = arenaSpawner.Spawn(levelTable ? &*levelTable : nullptr, levelIndex, &transform());
        loadedLevelIndex = levelIndex;
    }

    // Cleared first so that nothing from the previous round's enemy remains when there is no equip
    // table.
    enemyEquipSet = EquipSet{};
    if (equipTable) {
        const EquipTable::Entry entry = equipTable->Find(levelIndex);
        enemyEquipSet.swordPrefab = LoadSwordPrefab(entry.swordName);
        enemyEquipSet.helmetPrefab = LoadHelmetPrefab(entry.helmetName);
        enemyEquipSet.bladeMaterial = FindBladeMaterial(bladeMaterialHolder.get(), entry.bladeMaterialName);
        Engine::Log::Info("enemyBladeMaterial: " + entry.bladeMaterialName);
    }
    auto heroSword = LoadSwordPrefab(saveData.UsingSwordName());
    // A saved sword that can't be loaded (gone, or named outside the content) leaves the player
    // the default one rather than empty-handed.
    if (!heroSword && !saveData.UsingSwordName().empty()) heroSword = LoadSwordPrefab("");
    if (!bladeMaterialHolder) Engine::Log::Warning("Main: the scene has no blade material holder; swords keep their own blades");
    auto heroMaterial = FindBladeMaterial(bladeMaterialHolder.get(), saveData.UsingBladeMaterialName());
    auto enemyMaterial = enemyEquipSet.bladeMaterial;
    if (!enemyMaterial && !defaultEnemyBladeMaterials.empty()) enemyMaterial = defaultEnemyBladeMaterials[0];
    // Keeps the two blades distinguishable. With defaults A and B, a hero and enemy both on A give
    // the enemy B; both on some other material C give the enemy A. With fewer than two defaults
    // the clash stays. Only the local changes: enemyEquipSet keeps the material found for the
    // table entry.
    if (heroMaterial && heroMaterial == enemyMaterial && defaultEnemyBladeMaterials.size() >= 2) {
        enemyMaterial = heroMaterial == defaultEnemyBladeMaterials[0] ? defaultEnemyBladeMaterials[1]
                                                                      : defaultEnemyBladeMaterials[0];
        Engine::Log::Info("replace enemyBladeMaterial: " + enemyMaterial->name);
    }
    // Without an arena, the state, HUD and camera stay as they were.
    if (!level) return;

    Level::StartArgs args;
    args.lethalEffectPrefab = lethalEffectPrefab;
    args.lethalEffectCapacity = lethalEffectCapacity;
    args.hitEffectPrefab = hitEffectPrefab;
    args.hitEffectCapacity = hitEffectCapacity;
    // Points to Main's own member rather than to a local, so the address is still valid after this
    // method returns.
    args.playerSettings = &playerSettings;
    args.heroSwordPrefab = heroSword;
    args.enemySwordPrefab = enemyEquipSet.swordPrefab;
    args.heroBladeMaterial = heroMaterial;
    args.enemyBladeMaterial = enemyMaterial;
    args.enemyHelmetPrefab = enemyEquipSet.helmetPrefab;
    args.vibrator = systemService.get();
    args.seVersion = defaultSeVersion;
    level->ManualStart(args);

    // Comes after level->ManualStart, so the drawer gets a level that has already been started.
    if (Player* enemy = Fighter(1)) locusDrawer->OnLevelStart(*level, *mainCamera, *enemy, heroMaterial, enemyMaterial);
    mainUi->ShowLevelIndex(levelIndex + 1);
    // Must precede UpdateCamera, which picks the view vector by state. The zero-time update hands
    // the controller the new arena's fit before Converge is called.
    state = State::Drawing;
    UpdateCamera(0.0f);
    if (cameraController) cameraController->Converge();
    systemService->OnLevelStart(true);
}

// Levels share an environment in groups of interval: with 10, levels 0 to 9 are group 0 and level
// 10 starts group 1. The scene changes only when the group does, and every way out applies the
// camera background.
Engine::Routine Main::CoTryLoadEnvScene()
{
    // Guards the divisions below against an interval of zero or less.
    const int interval = std::max(1, envSceneChangeInterval);
    const bool onDefault = !envScene || envScene == defaultEnvScene;
    // -1 differs from group 0, so the first round can leave the built-in environment as well.
    const int previousGroup = onDefault ? -1 : loadedLevelIndex / interval;
    const int group = levelIndex / interval;
    if ((previousGroup == group && envScene) || envSceneNames.empty()) {
        if (!envScene) envScene = defaultEnvScene;
        ApplyCameraBackground();
        co_return;
    }
    // The names repeat in a cycle: with 3 names and an interval of 10, level 34 is group 3 and
    // uses name 0 again. An empty name selects the built-in environment.
    const std::string& name = envSceneNames[static_cast<size_t>(group) % envSceneNames.size()];
    if (name.empty()) {
        // The built-in environment is only ever hidden, not unloaded, because later groups or a
        // failed load may return to it.
        if (envScene && envScene != defaultEnvScene) envScene->UnloadOwnScene("UnloadScene(toDefault): ");
        envScene = defaultEnvScene;
        if (envScene) envScene->gameObject().SetActive(true);
        ApplyCameraBackground();
        co_return;
    }
    if (defaultEnvScene) defaultEnvScene->gameObject().SetActive(false);
    Engine::Log::Info("LoadScene: " + name);
    // The loader is synchronous: the scene is whole (or invalid) on return. Going on in the same
    // frame puts the new world, the next arena and the HUD on screen together; a wait here would
    // show a frame of the old arena between two half-switched worlds.
    const Engine::Scene loaded = Engine::LoadSceneAdditive(name);
    if (!loaded.IsValid()) {
        // A scene that cannot be loaded leaves the built-in environment in place.
        Engine::Log::Error("LoadScene failed: " + name);
        if (envScene && envScene != defaultEnvScene) envScene->UnloadOwnScene("UnloadScene: ");
        envScene = defaultEnvScene;
        if (envScene) envScene->gameObject().SetActive(true);
        ApplyCameraBackground();
        co_return;
    }
    if (envScene && envScene != defaultEnvScene) envScene->UnloadOwnScene("UnloadScene: ");
    const auto roots = loaded.GetRootObjects();
    // Only the first root object is examined, so the environment scene must carry its EnvScene
    // there.
    envScene = roots.empty() ? nullptr : roots.front()->GetComponent<EnvScene>();
    Engine::SceneManager::SetActiveScene(loaded);
    ApplyCameraBackground();
}

void Main::ApplyCameraBackground()
{
    // With no environment, the camera keeps its previous clear settings.
    if (envScene) envScene->ApplyBackground(*mainCamera);
}
