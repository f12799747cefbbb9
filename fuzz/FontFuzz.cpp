// A font file from content: any bytes load or are refused without crashing, and a font that
// loads measures and rasterises letters, present or missing, at the smallest size and a usual one.

#include "FuzzContent.h"

#include "engine/assets/Resources.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/graphics/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start(&Engine::RegisterUiTypes);
    FuzzContent::Put("Fuzz/Input.ttf", data, size);
    if (auto font = Engine::Resources::Load<Engine::UI::Font>("Fuzz/Input")) {
        for (int pixelSize : {1, 24}) {
            (void)font->LineHeight(pixelSize);
            (void)font->Ascender(pixelSize);
            for (char32_t letter : {U'A', U'g', U'\u3042', U'\U0001F600'})
                (void)font->GetGlyph(letter, pixelSize);
        }
    }
    FuzzContent::Forget();
    return 0;
}
