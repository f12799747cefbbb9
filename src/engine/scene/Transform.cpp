/*
 * Keeps each node's local pose as the source of truth and derives world values from it on demand.
 * Setters write the local pose and mark the subtree dirty; world getters first run UpdateWorld,
 * which climbs to the parents as needed. World setters convert into the parent's space and then
 * use the local setters. Changes of parent are checked here but carried out by SceneGraph, which
 * moves the owning pointer.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

// Defined here because children_ holds unique_ptrs to SceneObject, which is an incomplete type in
// the header.
Transform::~Transform() = default;

void Transform::MarkWorldDirty()
{
    // Several writes between two reads cost one walk of the subtree: after the first, the others
    // return here.
    if (worldDirty_) return;
    worldDirty_ = true;
    inverseDirty_ = true;
    for (const auto& child : children_) child->transform_.MarkWorldDirty();
}

void Transform::UpdateWorld() const
{
    if (!worldDirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent must be brought up to date first. A clean child under a dirty parent would
        // also be missed by later marking, which stops at the dirty parent, and would keep stale
        // values.
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldDirty_ = false;
    // The inverse is only flagged, so nodes that never need worldToLocalMatrix don't pay for a
    // matrix inversion.
    inverseDirty_ = true;
}

const Matrix4x4& Transform::localToWorldMatrix() const
{
    UpdateWorld();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const
{
    UpdateWorld();
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::position() const
{
    const Matrix4x4& m = localToWorldMatrix();
    return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

Quaternion Transform::rotation() const
{
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const
{
    UpdateWorld();
    return lossyScale_;
}

void Transform::SetLocalPosition(Vector3 p)
{
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(Quaternion r)
{
    // Normalized so that a quaternion that has drifted from unit length does not distort the
    // matrix built from it.
    localRotation_ = r.normalized();
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 s)
{
    localScale_ = s;
    MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r)
{
    localPosition_ = p;
    localRotation_ = r.normalized();
    MarkWorldDirty();
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion r)
{
    // World rotation is parent * local, so the local one is the parent's inverse times r, in that
    // order.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r)
{
    if (!parent_) return SetLocalPositionAndRotation(p, r);
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), Quaternion::Inverse(parent_->rotation()) * r);
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[index]->transform_;
}

int Transform::GetSiblingIndex() const
{
    const SceneGraph::OwnerList* list = SceneGraph::OwnerOf(owner_);
    // A detached root has no owning list and counts as index 0.
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == &owner_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    SceneGraph::OwnerList* list = SceneGraph::OwnerOf(owner_);
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    // The index is the final position, counted after the removal. With A B C D, moving A to 2
    // leaves B C D and then gives B C A D. Clamping to size - 1 keeps the insertion point valid in
    // the shortened list.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    // The pointer is moved out before the erase, which would otherwise destroy the object.
    auto moved = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(moved));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const
{
    SceneObject* found = owner_.Find(path);
    return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == parent_) return;
    if (owner_.destroyed() || (parent && parent->owner_.destroyed())) {
        Log::Warning(fmt::format("SetParent: '{}' or its new parent is destroyed", owner_.name()));
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning(fmt::format("SetParent: '{}' cannot become a child of its own descendant", owner_.name()));
        return;
    }
    // A detached root has no list to be taken from: its unique_ptr is held by the caller.
    // SceneObject::Adopt is the way in for such objects.
    if (!parent_ && owner_.isDetached()) {
        Log::Warning(fmt::format("SetParent: '{}' is a detached root, owned by whoever created it", owner_.name()));
        return;
    }
    SceneData* scene = parent ? parent->owner_.scene_ : owner_.scene_;
    // A null scene means the target is a detached tree or no place at all. Only an object that is
    // itself detached may go there, and only under a parent.
    if (!scene && (!parent || !owner_.isDetached())) {
        Log::Warning(fmt::format("SetParent: '{}' cannot move between a scene and a detached tree", owner_.name()));
        return;
    }
    // Must run before Take, while the world pose still comes from the old parent. The pose is
    // passed by value, so writing the new local pose cannot disturb it.
    if (worldPositionStays) LocalPoseFor(parent, position(), rotation(), lossyScale(), *this);
    SceneGraph::Insert(SceneGraph::Take(owner_), parent, scene);
}

void Transform::LocalPoseFor(const Transform* parent, Vector3 position, Quaternion rotation, Vector3 scale,
                             Transform& into)
{
    if (!parent) {
        into.SetLocalPositionAndRotation(position, rotation);
        into.SetLocalScale(scale);
        return;
    }
    into.SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                     Quaternion::Inverse(parent->rotation()) * rotation);
    const Vector3 parentScale = parent->lossyScale();
    // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the parent's
    // scale is 0 no local value can restore the world scale, so it is kept undivided.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    into.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
}

}  // namespace Engine
