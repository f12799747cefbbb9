#pragma once
// The vibration on/off switch: a standard button with an icon for each state. The owner polls
// Clicked, reads IsOn and then calls ResetClicked. Hidden on devices without a vibrator.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"

#include <memory>

namespace Morvek::HyperCasual {

class VibrationToggleButton : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldBuilder<VibrationToggleButton>& f);

    Engine::Handle<Engine::UI::Button> button;
    Engine::Handle<Engine::UI::Image> icon;
    std::shared_ptr<Engine::UI::Sprite> onSprite;
    std::shared_ptr<Engine::UI::Sprite> offSprite;

    bool Clicked() const { return clicked; }
    bool IsOn() const { return isOn; }

    void ManualStart(bool supported, bool on);
    void OnClick();
    void ResetClicked() { clicked = false; }

protected:
    void OnDestroy() override;

private:
    void ShowState();
    void Unsubscribe();

    bool clicked = false;
    bool isOn = false;
    int clickToken = 0;
};

}  // namespace Morvek::HyperCasual
