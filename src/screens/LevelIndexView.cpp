#include "screens/LevelIndexView.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

void LevelIndexView::DescribeFields(Engine::FieldBuilder<LevelIndexView>& f)
{
    f.Field("digitSprites", &LevelIndexView::digitSprites)
        .Field("digits", &LevelIndexView::digits)
        .Field("label", &LevelIndexView::label);
}
SD_REGISTER_COMPONENT(LevelIndexView, "LevelIndexView");

void LevelIndexView::Show(int n)
{
    int v = std::clamp(n, 0, MaxShown);
    index = v;
    bool shown = false;
    int divisor = 10000;
    for (int slot = 4; slot >= 0; --slot, divisor /= 10) {
        const int digit = v / divisor;
        v %= divisor;
        shown = shown || digit != 0 || slot == 0;
        if (slot >= static_cast<int>(digits.size()) || !digits[slot]) continue;
        Engine::UI::Image& image = *digits[slot];
        image.gameObject().SetActive(shown);
        image.SetEnabled(shown);
        if (shown && digit < static_cast<int>(digitSprites.size())) {
            image.SetSprite(digitSprites[digit]);
            image.SetNativeSize();
        }
    }
    if (label) label->SetEnabled(true);
}

void LevelIndexView::Hide()
{
    for (auto& d : digits) {
        if (d) d->SetEnabled(false);
    }
    if (label) label->SetEnabled(false);
}
