#pragma once
// A graphic that pops in: the main layer scales up to 1 while a back flash grows and fades.
// The approaches are exponential, so they do not depend on the frame rate. Without a back layer
// the main one pops in alone (a caption that needs no flash).

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Graphic.h"

class LevelComplete final : public Engine::Component {
public:
    bool autoUpdate = true;
    bool animationEnabled = true;
    float mainScaleSpeed = 16.0f;
    float backScaleSpeed = 12.0f;
    float backMaxScale = 1.2f;
    float backAlphaDecaySpeed = 4.0f;
    Engine::Handle<Engine::UI::Graphic> back;
    Engine::Handle<Engine::UI::Graphic> main;
    static void DescribeFields(Engine::FieldBuilder<LevelComplete>& f);

    void Show();
    void Hide();
    void ManualUpdate(float deltaTime);
    void SetEnableAnimation(bool enabled) { animationEnabled = enabled; }
    bool Visible() const { return main && main->enabled(); }

protected:
    void Start() override;
    void Update() override;

private:
    // The main layer pops in with its authored tint (white for full-colour art).
    Engine::Color mainColor = Engine::Color::white();
    bool mainColorKept = false;
};
