/*
 * Turns pointer events into reports to the button's owner. ManualStart stores the owner's handler
 * and the resting colour, and Fire plays the sound and passes on the message. A press fires at
 * once or, with useClick, leaves it to the click. The dragged flag links the handlers: a press
 * clears it, the start of a drag sets it, and the click reads it.
 */
#include "input/DownButton.h"

#include "engine/scene/FieldTable.h"
#include "sound/SoundManager.h"

namespace Morvek {

using Engine::UI::PointerEventData;

void DownButton::DescribeFields(Engine::FieldBuilder<DownButton>& f)
{
    f.Field("rectTransform", &DownButton::rectTransform)
        .Field("soundName", &DownButton::soundName)
        .Field("message", &DownButton::message)
        .Field("useClick", &DownButton::useClick)
        .Field("graphic", &DownButton::graphic)
        .Field("downColor", &DownButton::downColor);
}

void DownButton::ManualStart(FireHandler handler)
{
    onFire = std::move(handler);
    // Release restores the colour read here, so call this while the button is not tinted; without
    // this call, release paints the graphic white.
    if (Engine::UI::Graphic* g = graphic.get()) defaultColor = g->GetColor();
}

void DownButton::Fire()
{
    if (!gameObject().activeInHierarchy()) return;
    if (!soundName.empty()) {
        if (auto* sound = HyperCasual::SoundManager::Instance()) sound->PlaySe(soundName);
    }
    if (onFire) onFire(message);
}

void DownButton::OnPointerDown(PointerEventData& eventData)
{
    if (!enabled()) return;
    // Otherwise the mark of an earlier drag would last into this press and swallow its click.
    dragged = false;
    if (DownCallback) DownCallback(eventData);
    if (!useClick) Fire();
    if (Engine::UI::Graphic* g = graphic.get()) g->SetColor(downColor);
}

void DownButton::OnPointerUp(PointerEventData& eventData)
{
    if (!enabled()) return;
    if (UpCallback) UpCallback(eventData);
    if (Engine::UI::Graphic* g = graphic.get()) g->SetColor(defaultColor);
}

void DownButton::OnPointerClick(PointerEventData& eventData)
{
    if (!enabled()) return;
    if (ClickCallback) ClickCallback(eventData);
    if (useClick && !dragged) Fire();
}

void DownButton::OnBeginDrag(PointerEventData& eventData)
{
    if (BeginDragCallback) BeginDragCallback(eventData);
    dragged = true;
}

void DownButton::OnDrag(PointerEventData& eventData)
{
    if (DragCallback) DragCallback(eventData);
}

void DownButton::OnEndDrag(PointerEventData& eventData)
{
    if (EndDragCallback) EndDragCallback(eventData);
}

}  // namespace Morvek
