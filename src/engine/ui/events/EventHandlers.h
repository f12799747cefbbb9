#pragma once
// The events a component can receive from the event system: implement the interface and the
// system finds the component on the hit object or the nearest ancestor that handles it.

namespace Engine::UI {

class BaseEventData;
class PointerEventData;

#define SD_UI_HANDLER(Interface, Method, Data)      \
    class Interface {                               \
    public:                                         \
        virtual ~Interface() = default;             \
        virtual void Method(Data& eventData) = 0;   \
    };

SD_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
SD_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
SD_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
SD_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
SD_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
SD_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
SD_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
SD_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
SD_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
SD_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
SD_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
SD_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
SD_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
SD_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)

#undef SD_UI_HANDLER

}  // namespace Engine::UI
