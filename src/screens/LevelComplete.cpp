/*
 * Runs a pop-in on two graphics whose current scale and alpha are themselves the animation state.
 * Show sets the starting values, ManualUpdate moves them towards their targets and Hide disables
 * both layers. Update calls ManualUpdate when autoUpdate is set; otherwise the owner has to.
 */
#include "screens/LevelComplete.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace {

float ScaleOf(const Engine::UI::Graphic& g) { return g.transform().localScale().x; }
void SetScale(Engine::UI::Graphic& g, float s) { g.transform().SetLocalScale({s, s, s}); }

}  // namespace

void LevelComplete::DescribeFields(Engine::FieldBuilder<LevelComplete>& f)
{
    f.Field("autoUpdate", &LevelComplete::autoUpdate)
        .Field("animationEnabled", &LevelComplete::animationEnabled)
        .Field("mainScaleSpeed", &LevelComplete::mainScaleSpeed)
        .Field("backScaleSpeed", &LevelComplete::backScaleSpeed)
        .Field("backMaxScale", &LevelComplete::backMaxScale)
        .Field("backAlphaDecaySpeed", &LevelComplete::backAlphaDecaySpeed)
        .Field("back", &LevelComplete::back)
        .Field("main", &LevelComplete::main);
}

// Both layers begin hidden, so a Show made before this runs is undone.
void LevelComplete::Start() { Hide(); }

void LevelComplete::Show()
{
    if (!main) return;
    // The tint is read on the first Show only; later ones restore it, overwriting any colour set
    // in between.
    if (!mainColorKept) {
        mainColor = main->GetColor();
        mainColorKept = true;
    }
    main->SetEnabled(true);
    main->SetColor(mainColor);
    SetScale(*main, animationEnabled ? 0.0f : 1.0f);
    if (!back) return;
    back->SetColor(Engine::Color::white());
    // With animation off there is no flash, and the main layer stands at full size straight away.
    back->SetEnabled(animationEnabled);
    if (animationEnabled) SetScale(*back, 0.0f);
}

void LevelComplete::Hide()
{
    if (main) main->SetEnabled(false);
    if (back) back->SetEnabled(false);
}

void LevelComplete::ManualUpdate(float deltaTime)
{
    if (!main || !main->enabled() || !animationEnabled) return;
    float s = ScaleOf(*main);
    // Closes a fixed share of the gap per unit of time. At speed 16 and a step of 1/60 s the share
    // is about 0.234, so the scale goes from 0 to 0.234, then to about 0.41.
    s += (1.0f - s) * (1.0f - std::exp(-mainScaleSpeed * deltaTime));
    SetScale(*main, s);
    if (!back) return;
    s = ScaleOf(*back);
    s += (backMaxScale - s) * (1.0f - std::exp(-backScaleSpeed * deltaTime));
    SetScale(*back, s);
    float a = back->GetColor().a;
    a -= a * (1.0f - std::exp(-backAlphaDecaySpeed * deltaTime));
    back->SetColor({1.0f, 1.0f, 1.0f, a});
}

void LevelComplete::Update()
{
    if (autoUpdate) ManualUpdate(Engine::Time::deltaTime());
}
