#pragma once
// The level number drawn with digit sprites: up to five digits, leading zeros hidden.
// The label beside it reads "LEVEL".

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Image.h"

#include <memory>
#include <vector>

class LevelIndexView final : public Engine::Component {
public:
    static constexpr int MaxShown = 99999;

    std::vector<std::shared_ptr<Engine::UI::Sprite>> digitSprites;  // indexed by digit value
    std::vector<Engine::Handle<Engine::UI::Image>> digits;          // element 0 shows the ones
    Engine::Handle<Engine::UI::Image> label;
    // Above 0: digits and the label without sprites of their own are drawn from the UI font at
    // this size.
    int fontPixelSize = 0;
    static void DescribeFields(Engine::FieldBuilder<LevelIndexView>& f);

    void Show(int index);
    void Hide();
    int Index() const { return index; }

private:
    void MakeFontArt();

    int index = 0;
};
