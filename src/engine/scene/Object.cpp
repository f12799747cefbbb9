#include "engine/scene/Object.h"

namespace Engine {

void ReleaseAnchor(HandleAnchor* anchor)
{
    if (--anchor->refs == 0 && !anchor->target) delete anchor;
}

HandleAnchor* Object::Anchor()
{
    if (destroyed_) return nullptr;
    if (!anchor_) anchor_ = new HandleAnchor{this, 0};
    return anchor_;
}

// Once cleared, the anchor belongs to the handles still holding it; the last one frees it.
void Object::MarkDestroyed()
{
    destroyed_ = true;
    if (!anchor_) return;
    anchor_->target = nullptr;
    if (anchor_->refs == 0) delete anchor_;
    anchor_ = nullptr;
}

Object::~Object() { MarkDestroyed(); }

}  // namespace Engine
