/*
 * Clones an object tree in two passes: CopyNode builds a detached twin of every object and
 * registered component while filling a map from original to copy, then RemapValue walks the copied
 * fields and redirects references found in that map. The second pass has to wait for the whole
 * tree, since a field may point at an object that is copied later. While the copy is detached its
 * components run no hooks. Place then sets the pose and hands the tree to SceneGraph::Insert,
 * where Awake and OnEnable can run, so the copy must be complete by then.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneGraph.h"

#include <unordered_map>

namespace Engine {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

// Recurses until it reaches references, so a list of records that hold object references is fixed
// element by element, field by field. A reference absent from the map, null included, is left as
// copied, which keeps links to objects outside the tree.
void RemapValue(const FieldType& type, void* value, const CopyMap& copies)
{
    switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        if (auto it = copies.find(type.getRef(value)); it != copies.end()) type.setRef(value, it->second);
        return;
    case FieldKind::List:
        for (size_t i = 0, n = type.size(value); i < n; ++i) RemapValue(*type.element, type.at(value, i), copies);
        return;
    case FieldKind::Record:
        for (const FieldInfo& f : type.record().fields()) RemapValue(*f.type, f.address(value), copies);
        return;
    default: return;
    }
}

}  // namespace

// Builds the copy detached, so that every field and reference is in place before any Awake.
class TreeCopier {
public:
    std::unique_ptr<SceneObject> Copy(const SceneObject& original)
    {
        std::unique_ptr<SceneObject> root = CopyNode(original);
        for (const auto& [component, type] : made_) {
            for (const FieldInfo& f : type->fields->fields()) RemapValue(*f.type, f.address(component), copies_);
        }
        SceneGraph::Refresh(*root);  // active-in-hierarchy flags; no hooks while detached
        return root;
    }
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Into parent's scene (or the active one); with a pose, at that world pose.
    static SceneObject* Place(std::unique_ptr<SceneObject> copy, Transform* parent, const WorldPose* pose);
    // Null when the original was outside the copied tree or was left out because its type is not
    // registered.
    Object* CopyOf(const Object* original) const
    {
        auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }

private:
    std::unique_ptr<SceneObject> CopyNode(const SceneObject& original)
    {
        std::unique_ptr<SceneObject> o = SceneObject::CreateDetached(original.name());
        o->activeSelf_ = original.activeSelf_;
        o->layer_ = original.layer_;
        const Transform& from = original.transform();
        o->transform_.SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
        o->transform_.SetLocalScale(from.localScale());
        // Entered before the components and children are visited; RemapValue later looks up
        // references to this object under the original's address.
        copies_[&original] = o.get();
        for (const auto& c : original.components_) CopyComponent(*c, *o);
        for (const auto& child : from.children_) {
            std::unique_ptr<SceneObject> copy = CopyNode(*child);
            // Linked by hand instead of through SceneGraph::Insert, which would refresh each
            // half-built subtree. Appending in visiting order keeps the original sibling order.
            copy->transform_.parent_ = &o->transform_;
            o->transform_.children_.push_back(std::move(copy));
        }
        return o;
    }

    void CopyComponent(const Component& original, SceneObject& into)
    {
        const ComponentType* type = ComponentTypes::Of(original);
        if (!type) {
            Log::Warning(fmt::format("Instantiate: a component of '{}' ({}) has no registered type; left out",
                                     into.name(), typeid(original).name()));
            return;
        }
        std::unique_ptr<Component> copy = type->create();
        auto* source = const_cast<Component*>(&original);  // address() is not const; nothing is written
        for (const FieldInfo& f : type->fields->fields()) f.type->copy(f.address(copy.get()), f.address(source));
        // Only the enabled flag is carried over besides the table's fields. awakened_ and live_
        // are not, so the copy goes through its own Awake and OnEnable once it enters a scene.
        copy->enabled_ = original.enabled_;
        copy->owner_ = &into;
        copies_[&original] = copy.get();
        // The raw pointer stays good when the unique_ptr moves into components_ below, because the
        // component itself does not move.
        made_.emplace_back(copy.get(), type);
        into.components_.push_back(std::move(copy));
    }

    CopyMap copies_;
    std::vector<std::pair<Component*, const ComponentType*>> made_;
};

std::unique_ptr<SceneObject> InstantiateDetached(const SceneObject& original) { return TreeCopier().Copy(original); }

SceneObject* TreeCopier::Place(std::unique_ptr<SceneObject> copy, Transform* parent, const WorldPose* pose)
{
    // A destroyed parent counts as no parent, so the copy becomes a root of the active scene
    // instead of joining a tree about to be freed.
    if (parent && parent->gameObject().destroyed()) parent = nullptr;
    SceneData* scene = parent ? parent->gameObject().scene_ : SceneGraph::ActiveScene();
    // Must come before Insert, which may run Awake; the hooks then already see the final pose.
    // Without a pose the local values taken by CopyNode stand.
    if (pose) Transform::LocalPoseFor(parent, pose->position, pose->rotation, pose->scale, copy->transform());
    return SceneGraph::Insert(std::move(copy), parent, scene);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays)
{
    const Transform& from = original.transform();
    const TreeCopier::WorldPose world{from.position(), from.rotation(), from.lossyScale()};
    // Take an original at local x = 2 under a parent at x = 3, so world x = 5, and a new parent at
    // x = 10, none rotated or scaled. Without worldPositionStays the copy keeps local 2 and lands
    // at world 12; with it, the copy stays at world 5 and gets local -5.
    return TreeCopier::Place(TreeCopier().Copy(original), parent, !parent || worldPositionStays ? &world : nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent)
{
    const TreeCopier::WorldPose world{position, rotation, original.transform().lossyScale()};
    return TreeCopier::Place(TreeCopier().Copy(original), parent, &world);
}

Component* InstantiateComponent(const Component& original, Transform* parent)
{
    // Named, not a temporary as in the other overloads, because its map is needed after Copy to
    // find the matching component.
    TreeCopier copier;
    std::unique_ptr<SceneObject> copy = copier.Copy(original.gameObject());
    auto* component = static_cast<Component*>(copier.CopyOf(&original));
    const Transform& from = original.transform();
    const TreeCopier::WorldPose world{from.position(), from.rotation(), from.lossyScale()};
    TreeCopier::Place(std::move(copy), parent, parent ? nullptr : &world);
    // Hooks run by Place may already have destroyed the component, in which case the caller gets
    // null, as it does for an unregistered type.
    return component && !component->destroyed() ? component : nullptr;
}

}  // namespace Engine
