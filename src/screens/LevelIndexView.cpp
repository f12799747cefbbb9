/*
 * Splits a number into decimal digits and assigns each to an image, starting from the ones. Show
 * makes missing art first when fontPixelSize asks for it, then sets visibility, sprite and
 * position slot by slot. Hide disables the images but leaves index as it was.
 */
#include "screens/LevelIndexView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/RectTransform.h"
#include "screens/TextSprite.h"

#include <algorithm>

void LevelIndexView::DescribeFields(Engine::FieldBuilder<LevelIndexView>& f)
{
    f.Field("digitSprites", &LevelIndexView::digitSprites)
        .Field("digits", &LevelIndexView::digits)
        .Field("label", &LevelIndexView::label)
        .Field("fontPixelSize", &LevelIndexView::fontPixelSize);
}

void LevelIndexView::MakeFontArt()
{
    const auto font = Engine::UI::Font::Default();
    // Art that exists is kept, so repeated calls to Show draw it once.
    if (digitSprites.empty()) digitSprites = TextSprite::Digits(font.get(), fontPixelSize);
    if (label && !label->sprite) {
        label->SetSprite(TextSprite::Make(font.get(), U"LEVEL", fontPixelSize * 3 / 4));
        label->SetNativeSize();
    }
}

void LevelIndexView::Show(int n)
{
    if (fontPixelSize > 0) MakeFontArt();
    int v = std::clamp(n, 0, MaxShown);
    index = v;
    // Starting at 1 keeps a single digit for zero.
    int shownCount = 1;
    for (int rest = v / 10; rest > 0; rest /= 10) ++shownCount;
    for (int slot = 0; slot < static_cast<int>(digits.size()) && slot < 5; ++slot, v /= 10) {
        // The loop step still divides v, so a missing image leaves a gap instead of shifting the
        // higher digits.
        if (!digits[slot]) continue;
        Engine::UI::Image& image = *digits[slot];
        const bool shown = slot < shownCount;
        image.gameObject().SetActive(shown);
        image.SetEnabled(shown);
        // A digit value without a sprite leaves the image's picture and position unchanged.
        if (!shown || v % 10 >= static_cast<int>(digitSprites.size())) continue;
        image.SetSprite(digitSprites[v % 10]);
        image.SetNativeSize();
        // The number is centred on the view whatever its length.
        if (Engine::UI::RectTransform* r = image.rectTransform()) {
            const float cell = r->sizeDelta.x;
            // For 123 with cells 40 wide, the ones go to +40, the tens to 0 and the hundreds to
            // -40.
            r->anchoredPosition.x = (static_cast<float>(shownCount - 1) * 0.5f - static_cast<float>(slot)) * cell;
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
