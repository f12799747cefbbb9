#pragma once
// Common base of scene objects and components: the anchor that handles point through, and the
// destroyed mark. A destroyed object's handles read null at once; its memory lives on until the
// end of the frame, so raw pointers held during the current call stay valid.

#include <cstdint>

namespace Engine {

class Object;

// Shared by every handle to one object; the object clears target when it is destroyed.
// Main thread only (the count is not atomic).
struct HandleAnchor {
    Object* target = nullptr;
    uint32_t refs = 0;
};

// Drops one handle's count; the last handle of a destroyed object frees the anchor.
void ReleaseAnchor(HandleAnchor* anchor);

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from Destroy on (before the memory is released at the end of the frame).
    bool destroyed() const { return destroyed_; }

    // The anchor for a new handle; created on first use.
    HandleAnchor* Anchor();

protected:
    Object() = default;
    virtual ~Object();

    // Marks the object destroyed and turns its handles null.
    void MarkDestroyed();

private:
    HandleAnchor* anchor_ = nullptr;
    bool destroyed_ = false;
};

}  // namespace Engine
