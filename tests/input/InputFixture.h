/*
 * Tests call Frame with a list of events; it feeds them to the shared input object and ticks the
 * runtime once, and the handlers on the boxes made by AddBox append lines to the fixture's
 * journal. A test then compares that journal, or Presses without the hover lines, with the order
 * it expects. Input settings and the focus flag are reached through static calls and outlive one
 * test, so SetUp sets them before it builds the scene.
 */
#pragma once
// A scene with an event system driven by the multi-pointer module, a 1280 x 720 screen canvas,
// and helpers that feed one frame of synthetic touches and mouse events.

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "input/MultiPointerInputModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// Writes every pointer event it receives as "<object>.<Event>".
class EventJournal : public Engine::Component,
                     public Engine::UI::IPointerDownHandler,
                     public Engine::UI::IPointerUpHandler,
                     public Engine::UI::IPointerClickHandler,
                     public Engine::UI::IPointerEnterHandler,
                     public Engine::UI::IPointerExitHandler {
public:
    // Holds a pointer it does not own, so the vector must outlive the component. Boxes share one
    // vector, which is what records the order of events between objects.
    explicit EventJournal(Journal* journal) : journal(journal) {}
    void OnPointerDown(Engine::UI::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(Engine::UI::PointerEventData& e) override
    {
        Note("Click");
        // Overwritten by each click; the journal line does not carry the count.
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(Engine::UI::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(Engine::UI::PointerEventData&) override { Note("Exit"); }
    int lastClickCount = 0;

protected:
    // Box A and "Down" give "A.Down", so two objects with the same name can't be told apart in the
    // journal.
    void Note(const char* what) { journal->push_back(gameObject().name() + "." + what); }
    Journal* journal;
};

// Separate from EventJournal because a box that handles drags becomes the drag target itself,
// while a plain EventJournal box on a DragJournal panel leaves the drag to the panel.
class DragJournal : public EventJournal,
                    public Engine::UI::IInitializePotentialDragHandler,
                    public Engine::UI::IBeginDragHandler,
                    public Engine::UI::IDragHandler,
                    public Engine::UI::IEndDragHandler,
                    public Engine::UI::IDropHandler {
public:
    using EventJournal::EventJournal;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData&) override { Note("InitDrag"); }
    void OnBeginDrag(Engine::UI::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(Engine::UI::PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(Engine::UI::PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(Engine::UI::PointerEventData&) override { Note("Drop"); }
};

class InputTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr uint32_t kSeed = 1;

    void SetUp() override
    {
        Engine::World::Reset(kSeed);
        Engine::Application::SetResolution(kWidth, kHeight, false);
        Engine::Application::SetFocused(true);
        // The focus test switches the family on this shared object, so it has to be set again for
        // each test.
        input().operatingSystemFamily = "Linux";
        input().mousePresent = true;
        input().touchSupported = true;
        hook = Engine::UI::EventSystem::Install(runtime);

        Engine::SceneObject* system = Engine::SceneObject::Create("EventSystem");
        system->AddComponent<Engine::UI::EventSystem>();
        module = system->AddComponent<Morvek::HyperCasual::MultiPointerInputModule>();

        canvasObject = Engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<Engine::UI::RectTransform>();
        canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        canvasObject->AddComponent<Engine::UI::GraphicRaycaster>();
    }
    void TearDown() override
    {
        runtime.RemoveHook(hook);
        Engine::World::Reset(kSeed);
        // A test may end without focus, and the flag is static.
        Engine::Application::SetFocused(true);
    }

    static Engine::UI::BaseInput& input() { return Engine::UI::BaseInput::Shared(); }

    // An image with a journal, at x, y (bottom-left, pixels) of size w x h.
    template <class J = EventJournal>
    J* AddBox(const std::string& name, float x, float y, float w, float h, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto* r = o->AddComponent<Engine::UI::RectTransform>();
        // With anchors and pivot at the lower left, anchoredPosition is the offset between the
        // lower-left corners of parent and box.
        r->anchorMin = r->anchorMax = r->pivot = Engine::Vector2(0.0f, 0.0f);
        // Callers give screen pixels even for a child, so the parent's position is taken off: x
        // 120 in a parent at 50, whose rect starts at 0, becomes 70. Only the direct parent is
        // counted, so it has to sit on the canvas itself.
        if (parent) {
            Engine::UI::Rect p = parent->GetComponent<Engine::UI::RectTransform>()->rect();
            x -= p.x + parent->GetComponent<Engine::UI::RectTransform>()->anchoredPosition.x;
            y -= p.y + parent->GetComponent<Engine::UI::RectTransform>()->anchoredPosition.y;
        }
        r->anchoredPosition = {x, y};
        r->sizeDelta = {w, h};
        o->AddComponent<Engine::UI::Image>();
        return o->AddComponent<J>(&journal);
    }

    // All events of one call fall into the same frame, in list order, so a press and its release
    // can share a tick. BeginFrame comes before the feeding, and dt is the time that passes in
    // this frame.
    void Frame(const std::vector<Engine::InputEvent>& events = {}, float dt = 1.0f / 60.0f)
    {
        input().BeginFrame();
        for (const Engine::InputEvent& e : events) input().Feed(e);
        runtime.Tick(dt);
    }

    static Engine::InputEvent Touch(Engine::EventType type, int64_t finger, float x, float y)
    {
        Engine::InputEvent e;
        e.type = type;
        e.fingerId = finger;
        e.position = {x, y};
        return e;
    }
    static Engine::InputEvent Mouse(Engine::EventType type, float x, float y, int button = 0)
    {
        Engine::InputEvent e;
        e.type = type;
        e.position = {x, y};
        e.button = button;
        return e;
    }

    // The journal without enter and exit lines.
    Journal Presses() const
    {
        // Filters a copy by suffix, so the journal itself still holds the hover lines.
        Journal out;
        for (const std::string& line : journal) {
            if (!line.ends_with(".Enter") && !line.ends_with(".Exit")) out.push_back(line);
        }
        return out;
    }

    Engine::Runtime runtime;
    int hook = 0;
    // Components point at this very vector, so tests clear it between steps.
    Journal journal;
    Morvek::HyperCasual::MultiPointerInputModule* module = nullptr;
    Engine::SceneObject* canvasObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
};
