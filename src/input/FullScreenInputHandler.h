#pragma once
// Makes the whole screen one hit target: every pointer event on the screen hits the receiver
// object (below every canvas, so buttons still take their presses), and the handler remembers
// the latest position and a record per pointer id.

#include "engine/scene/Handle.h"
#include "engine/ui/events/BaseRaycaster.h"

#include <memory>
#include <vector>

namespace Engine {
template <class C>
class FieldBuilder;
}

namespace Morvek {

class FullScreenInputHandler : public Engine::UI::BaseRaycaster {
public:
    class Pointer {
    public:
        explicit Pointer(int id) : id(id) {}
        Engine::Vector2 ScreenPosition() const { return screenPosition; }
        Engine::Vector2 NormalizedScreenPosition() const;
        int Id() const { return id; }
        int64_t FrameCount() const { return frameCount; }
        void Update(Engine::Vector2 position, int64_t frame)
        {
            screenPosition = position;
            frameCount = frame;
        }

    private:
        Engine::Vector2 screenPosition;
        int id;
        int64_t frameCount = 0;
    };

    static void DescribeFields(Engine::FieldBuilder<FullScreenInputHandler>& f);

    // The object of the camera whose view the handler covers.
    Engine::Handle<Engine::SceneObject> attachedCamera;
    Engine::Handle<Engine::SceneObject> receiver;
    float distanceFromCamera = 0.0f;

    void Raycast(const Engine::UI::PointerEventData& eventData,
                 std::vector<Engine::UI::RaycastResult>& resultAppendList) override;
    Engine::SceneObject* eventCamera() const override { return attachedCamera.get(); }

    Engine::Vector2 ScreenPosition() const { return screenPosition; }
    Engine::Vector2 NormalizedScreenPosition() const { return NormalizePointer(screenPosition); }
    // In the order ids were first reported.
    std::vector<const Pointer*> GetPointers() const;
    const Pointer* GetPointer(int id) const;
    // Drops the records not reported in the current frame; call late in the frame.
    void ManualLateUpdate();

    static Engine::Vector2 NormalizePointer(Engine::Vector2 screenPosition);

private:
    Engine::Vector2 screenPosition;
    std::vector<std::unique_ptr<Pointer>> pointers;
};

}  // namespace Morvek
