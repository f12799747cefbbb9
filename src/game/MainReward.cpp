// The reward offer after a won level: the enemy's new sword (or else its new blade colour) for
// a rewarded advertisement, on the new-sword screen over a blurred still of the duel.

#include "camera/blur/BluredScreenRenderer.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "arena/tables/BladeMaterialHolder.h"
#include "game/Main.h"
#include "hypercasual/SystemService.h"
#include "screens/MainUi.h"
#include "screens/NewSwordUi.h"
#include "sound/SoundManager.h"

namespace {

// Logs what the offer found, as "HasRewareded: newSwordName=Katana unlocked=False".
bool IsNew(const char* what, const std::string& name, bool unlocked)
{
    Engine::Log::Info(std::string("HasRewareded: ") + what + "=" + name + " unlocked=" + (unlocked ? "True" : "False"));
    return !unlocked;
}

}  // namespace

// True when the current enemy carries a sword whose prefab root name the save does not list as
// unlocked. That same name is the key CoRewarded later unlocks, so renaming the prefab's root
// makes the sword count as new again. Each call that finds a prefab also writes a log line.
bool Main::HasRewardedSword() const
{
    if (!enemyEquipSet.swordPrefab) return false;
    const std::string& name = enemyEquipSet.swordPrefab->root().name();
    return IsNew("newSwordName", name, saveData.IsUnlockedSword(name));
}

bool Main::HasRewardedBladeMaterial() const
{
    if (!enemyEquipSet.bladeMaterial) return false;
    const std::string& name = enemyEquipSet.bladeMaterial->name;
    return IsNew("newBladeMaterialName", name, saveData.IsUnlockedBladeMaterial(name));
}

NewSwordUi* Main::OpenedRewardScreen() const { return rewardScreen.get(); }

// Sets ret to true only when the player obtained the reward, and otherwise leaves it as it was.
// The early exits come before the HUD is hidden and the physics paused, so they have nothing to
// undo.
Engine::Routine Main::CoRewarded(std::shared_ptr<RefBool> ret)
{
    if (!HasRewardedSword() && !HasRewardedBladeMaterial()) co_return;
    if (!newSwordUiPrefab) {
        Engine::Log::Error("Main: the scene sets no newSwordUiPrefab; the reward is not offered");
        co_return;
    }
    mainUi->Hide();
    if (auto* sound = systemService->GetSoundManager()) sound->StopAll(false);
    physicsPaused = true;
    if (bluredScreenRenderer) co_await bluredScreenRenderer->CoRender(Engine::RenderSystem::ViewOf(*mainCamera));

    Engine::SceneObject* screenObject = Engine::Instantiate(*newSwordUiPrefab, &transform());
    NewSwordUi* screen = screenObject ? screenObject->GetComponent<NewSwordUi>() : nullptr;
    // Stored before CoShow waits, so OpenedRewardScreen can return the screen while the offer is
    // up.
    rewardScreen = screen;
    if (screen) {
        // The sword goes first: with both sword and colour still locked, only the sword is offered
        // and the colour stays locked.
        const bool swordOffer = HasRewardedSword();
        std::shared_ptr<Engine::Prefab> sword;
        std::shared_ptr<Engine::Material> material;
        if (swordOffer) {
            sword = enemyEquipSet.swordPrefab;
            Engine::Log::Info("RewardedSword " + sword->root().name());
            // The offered sword is shown in the hero's own current blade colour, not in the
            // enemy's.
            if (bladeMaterialHolder) material = bladeMaterialHolder->Find(saveData.UsingBladeMaterialName());
        } else {
            Engine::Log::Info("BladeCrystal");
            material = enemyEquipSet.bladeMaterial;
        }
        std::shared_ptr<Engine::Texture> backdrop;
        if (bluredScreenRenderer) backdrop = bluredScreenRenderer->Result();
        co_await screen->CoShow(backdrop, *mainCamera, *systemService, sword, material);
        // The tests below repeat the order used for the offer, sword before colour, so what is
        // unlocked is what was shown. Changing one order means changing the other.
        if (screen->Gotten()) {
            ret->value = true;
            // Unlocked, not equipped: the carousel equips it.
            if (HasRewardedSword()) saveData.UnlockSword(enemyEquipSet.swordPrefab->root().name());
            else if (HasRewardedBladeMaterial()) saveData.UnlockBladeMaterial(enemyEquipSet.bladeMaterial->name);
            SaveSaveData();
        }
    } else {
        Engine::Log::Error("Main: newSwordUiPrefab has no NewSwordUi; the reward is not offered");
    }
    // Reached with or without a NewSwordUi on the copy, so a copy lacking it is removed too, and
    // the pause and the hidden HUD are undone either way.
    if (screenObject) Engine::Destroy(screenObject);
    physicsPaused = false;
    mainUi->Show();
}
