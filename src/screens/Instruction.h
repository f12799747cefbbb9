#pragma once
// The hint finger: slides from start to end every moveDuration seconds, decelerating and fading.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Image.h"

class Instruction final : public Engine::Component {
public:
    Engine::Vector2 start;
    Engine::Vector2 end;
    float moveDuration = 1.0f;
    Engine::Handle<Engine::SceneObject> root;
    Engine::Handle<Engine::UI::Image> fingerImage;
    static void DescribeFields(Engine::FieldBuilder<Instruction>& f);

    void Show();
    void Hide();
    void ManualUpdate(float deltaTime);
    bool Visible() const { return root && root->activeInHierarchy(); }

private:
    float time = 0.0f;
};
