/*
 * Loops a finger image from start to end while root is active in the hierarchy. Show rewinds the
 * clock and the owner then drives ManualUpdate, which derives position and alpha from the elapsed
 * time.
 */
#include "screens/Instruction.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/RectTransform.h"

#include <algorithm>
#include <cmath>

void Instruction::DescribeFields(Engine::FieldBuilder<Instruction>& f)
{
    f.Field("start", &Instruction::start)
        .Field("end", &Instruction::end)
        .Field("moveDuration", &Instruction::moveDuration)
        .Field("root", &Instruction::root)
        .Field("fingerImage", &Instruction::fingerImage);
}

void Instruction::Show()
{
    if (!root) return;
    root->SetActive(true);
    time = 0.0f;
    // A zero step puts the finger at start, fully opaque, at once. It must follow SetActive,
    // because ManualUpdate does nothing while the finger is not visible.
    ManualUpdate(0.0f);
}

void Instruction::Hide()
{
    if (root) root->SetActive(false);
}

void Instruction::ManualUpdate(float deltaTime)
{
    if (!Visible() || !fingerImage || moveDuration <= 0.0f) return;
    time += deltaTime;
    const float x = time / moveDuration;
    const float p = x - std::trunc(x);
    // Ease-out: with moveDuration 2 and time 3, p is 0.5 and e is 0.75, so the finger is three
    // quarters along with alpha 0.25.
    const float e = 1.0f - (1.0f - p) * (1.0f - p);
    if (auto* rect = fingerImage->rectTransform()) rect->anchoredPosition = start + (end - start) * std::clamp(e, 0.0f, 1.0f);
    Engine::Color c = fingerImage->GetColor();
    c.a = 1.0f - e;
    fingerImage->SetColor(c);
}
