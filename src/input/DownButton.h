#pragma once
// The game's press button: fires on press (or on a click that was not a drag), tints its
// graphic while held, plays a sound, reports its message to the owner, and passes drag events
// on so a carousel behind it still swipes when the swipe starts on the button.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/RectTransform.h"

#include <functional>
#include <string>

namespace Morvek {

class DownButton : public Engine::Component,
                   public Engine::UI::IPointerDownHandler,
                   public Engine::UI::IPointerUpHandler,
                   public Engine::UI::IPointerClickHandler,
                   public Engine::UI::IBeginDragHandler,
                   public Engine::UI::IDragHandler,
                   public Engine::UI::IEndDragHandler {
public:
    using PointerCallback = std::function<void(Engine::UI::PointerEventData&)>;
    using FireHandler = std::function<void(const std::string& message)>;

    static void DescribeFields(Engine::FieldBuilder<DownButton>& f);

    Engine::Handle<Engine::UI::RectTransform> rectTransform;
    std::string soundName;
    std::string message;
    bool useClick = false;
    Engine::Handle<Engine::UI::Graphic> graphic;
    Engine::Color downColor{0.5f, 0.5f, 0.5f, 1.0f};

    PointerCallback BeginDragCallback;
    PointerCallback DragCallback;
    PointerCallback EndDragCallback;
    PointerCallback DownCallback;
    PointerCallback UpCallback;
    PointerCallback ClickCallback;

    Engine::UI::RectTransform* RectTransform() const { return rectTransform.get(); }

    void ManualStart(FireHandler onFire);
    void Fire();

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

private:
    FireHandler onFire;
    Engine::Color defaultColor = Engine::Color::white();
    bool dragged = false;
};

}  // namespace Morvek
