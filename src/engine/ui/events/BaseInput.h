#pragma once
// Pointer input as the event system reads it: the mouse and the touches of this frame, built
// from the platform's input records. The frame loop calls BeginFrame, then Feed for each record.
// Tests drive the same object with synthetic records.

#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::UI {

enum class TouchType { Direct, Indirect };

struct Touch {
    int fingerId = 0;  // small and reused, like the phone engine's
    Vector2 position;
    Vector2 deltaPosition;
    bool began = false;  // went down this frame
    bool ended = false;  // went up this frame (possibly in the frame it began)
    TouchType type = TouchType::Direct;
};

class BaseInput {
public:
    // The instance the frame loop feeds and input modules read unless given another.
    static BaseInput& Shared();

    void BeginFrame();
    void Feed(const InputEvent& event);
    void Reset();

    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scrollDelta_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)].touch; }

    // Device facts; a desktop has a mouse, touches arrive only from touch screens.
    bool mousePresent = true;
    bool touchSupported = true;
    std::string operatingSystemFamily = "Linux";
    // Sees every record fed, whoever feeds it (the platform, a pad, the bot): what a replay keeps.
    std::function<void(const InputEvent&)> feedObserver;

private:
    struct Finger {
        int64_t platformId = 0;
        Touch touch;
    };
    Finger* FindFinger(int64_t platformId);
    int FreeFingerId() const;

    Vector2 mousePosition_;
    Vector2 scrollDelta_;
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    std::vector<Finger> touches_;
};

}  // namespace Engine::UI
