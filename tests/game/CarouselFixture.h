#pragma once
// The sword carousel driven as a player drives it: taps and drags through the event system on
// the HUD's sword button and on the carousel's own elements, wherever they are on screen.

#include "DuelFixture.h"

#include "arena/tables/SaveData.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/ScreenPoint.h"
#include "screens/MainUi.h"
#include "screens/SwordSelection.h"

#include <string>

// The screen position of an element's centre, as the pointer sees it.
inline Engine::Vector2 ScreenCentre(const Engine::SceneObject& element)
{
    return Engine::UI::ScreenPointOf(element).value_or(Engine::Vector2{});
}

template <class Base> class CarouselFixture : public Base {
protected:
    // A fresh world whose save holds this progress.
    void StartWithSave(const SaveData& save)
    {
        SaveDataStore::Store(save);
        this->OpenScene();
    }
    static SaveData Unlocked(std::initializer_list<const char*> swords, std::initializer_list<const char*> blades)
    {
        SaveData save;
        for (const char* s : swords)
            save.UnlockSword(s);
        for (const char* b : blades)
            save.UnlockBladeMaterial(b);
        return save;
    }
    void WaitForDrawing()
    {
        Main& main = this->Driver();
        ASSERT_TRUE(this->TickUntil([&] { return main.CurrentLevel() && main.GetState() == Main::State::Drawing; }));
        this->TickUntil([] { return false; }, 20);
    }
    Engine::SceneObject& HudButton() const
    {
        return Engine::FindObjectOfType<MainUi>()->swordSelectButton->gameObject();
    }
    // Taps the HUD's sword button and waits for the carousel.
    SwordSelection& OpenCarousel()
    {
        this->Tap(ScreenCentre(HudButton()));
        Main& main = this->Driver();
        EXPECT_TRUE(this->TickUntil([&] { return main.OpenedSwordSelection() != nullptr; }, 10));
        this->TickUntil([] { return false; }, 2);
        return *main.OpenedSwordSelection();
    }
    SwordSelection& Carousel() { return *this->Driver().OpenedSwordSelection(); }
    Engine::SceneObject& Element(const std::string& path) { return *Carousel().gameObject().Find(path); }
    SwordSelectionItem& Item(const std::string& sword)
    {
        for (const auto& item : Carousel().items)
            if (item->SwordName() == sword) return *item;
        ADD_FAILURE() << "no item for " << sword;
        return *Carousel().items.front();
    }
    void TapElement(const std::string& path) { this->Tap(ScreenCentre(Element(path))); }
    void TapSword(const std::string& sword) { this->Tap(ScreenCentre(Item(sword).button->gameObject())); }
};
