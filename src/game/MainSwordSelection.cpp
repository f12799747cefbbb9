// The sword-selection sequence of the driver's frame: the HUD's button starts a capture of the
// duel, the next frame opens the carousel over it with the duel frozen, and the carousel's
// choice is applied to both fighters, the path lines and the save when it closes.

#include "arena/Level.h"
#include "arena/tables/BladeMaterialHolder.h"
#include "camera/blur/BluredScreenRenderer.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"
#include "game/Main.h"
#include "screens/MainUi.h"
#include "screens/SwordSelection.h"

SwordSelection* Main::OpenedSwordSelection() const { return swordSelection.get(); }

void Main::UpdateSwordSelection(float deltaTime)
{
    if (swordSelectionButtonPressedCount == 1) {
        if (bluredScreenRenderer) bluredScreenRenderer->StartRender(Engine::RenderSystem::ViewOf(*mainCamera));
        swordSelectionButtonPressedCount = 2;
    } else if (swordSelectionButtonPressedCount == 2) {
        OpenSwordSelection();
    } else if (SwordSelection* open = swordSelection.get()) {
        open->ManualUpdate(*mainCamera, deltaTime);
        if (open->SelectedSwordName()) CloseSwordSelection(*open);
    }
}

void Main::OpenSwordSelection()
{
    if (bluredScreenRenderer) bluredScreenRenderer->EndRender();
    Engine::SceneObject* copy =
        swordSelectionPrefab ? Engine::Instantiate(*swordSelectionPrefab, &transform()) : nullptr;
    SwordSelection* screen = copy ? copy->GetComponent<SwordSelection>() : nullptr;
    if (!screen) {
        // Without its screen the button does nothing; the duel goes on.
        Engine::Log::Error("Main: no sword selection screen to open");
        if (copy) Engine::Destroy(copy);
        swordSelectionButtonPressedCount = 0;
        return;
    }
    swordSelection = screen;
    std::shared_ptr<Engine::Texture> still;
    if (bluredScreenRenderer) still = bluredScreenRenderer->Result();
    BladeMaterialHolder* holder = bladeMaterialHolder.get();
    screen->ManualStart(*mainCamera, saveData, holder ? holder->Find(saveData.UsingBladeMaterialName()) : nullptr,
                        holder, still);
    mainUi->Hide();
    physicsPaused = true;
    swordSelectionButtonPressedCount = 3;
}

void Main::CloseSwordSelection(SwordSelection& screen)
{
    const std::string sword = *screen.SelectedSwordName();
    const std::string blade = screen.SelectedBladeMaterialName().empty() ? saveData.UsingBladeMaterialName()
                                                                         : screen.SelectedBladeMaterialName();
    if (sword != saveData.UsingSwordName() || blade != saveData.UsingBladeMaterialName()) {
        EquipHeroSword(sword, blade);
        saveData.EquipSword(sword, blade);
        Player* hero = level ? level->Hero() : nullptr;
        Player* enemy = Fighter(1);
        std::shared_ptr<Engine::Material> enemyMaterial = enemy ? enemy->BladeMaterial() : nullptr;
        // The two fighters never share a colour: taking the enemy's moves it to a default one.
        if (enemyMaterial && blade == enemyMaterial->name && defaultEnemyBladeMaterials.size() >= 2) {
            const auto& first = defaultEnemyBladeMaterials[0];
            enemyMaterial = first && blade == first->name ? defaultEnemyBladeMaterials[1] : first;
        }
        // The hero's line follows what the hero now holds (unchanged when the colour could not load).
        if (hero) locusDrawer->SetMaterials(hero->BladeMaterial(), enemyMaterial);
        if (enemy) enemy->EquipSword(nullptr, enemyMaterial);
        SaveSaveData();
    }
    Engine::Destroy(&screen.gameObject());
    swordSelection = nullptr;
    mainUi->Show();
    physicsPaused = false;
    swordSelectionButtonPressedCount = 0;
}
