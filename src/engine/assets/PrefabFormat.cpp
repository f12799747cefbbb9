/*
 * Turns JSON documents into detached object trees and such trees back into JSON. When reading,
 * TreeReader::Build creates objects and components depth first and queues a job for each set of
 * component fields; Fill then runs the jobs, when referenced objects exist and can be found by
 * path. ReadPrefab looks paths up from its single root, while ReadSceneObjects first picks a root
 * by name. Queued jobs hold plain pointers into the document and the built tree, so both must
 * outlive the call to Fill. WriteNode does the reverse in one recursive pass and leaves out common
 * property values.
 */
#include "engine/assets/PrefabFormat.h"

#include "engine/assets/FieldJson.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Instantiate.h"

#include <algorithm>

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {

// An empty parent adds no slash: "" and "Sword" give "Sword", then "Sword" and "Blade" give
// "Sword/Blade".
std::string Join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

// Two passes: first every object and component (nested prefabs copied in), then the fields, so
// that references may point anywhere in the file.
class TreeReader {
public:
    explicit TreeReader(std::string_view file) : file_(file) {}

    // depth is the node's level in the tree, the root's being 1.
    std::unique_ptr<SceneObject> Build(const Json& node, const std::string& parentPath, int depth = 1)
    {
        if (!node.is_object()) {
            Warn(parentPath, "an object entry is not a JSON object; skipped");
            return nullptr;
        }
        if (depth > MaxPrefabDepth) return TooDeep(parentPath);
        std::unique_ptr<SceneObject> o = node.contains("prefab") ? BuildInstance(node, parentPath)
                                                                 : SceneObject::CreateDetached("Object");
        // BuildInstance has already applied the node's properties, ahead of its overrides.
        // Applying them again here would undo an override aimed at the instance's own root.
        if (!node.contains("prefab")) ApplyProperties(*o, node, parentPath);
        // Children from the file are not attached yet, so this measures only what a nested prefab
        // brought along. An instance at level 62 whose prefab has 4 levels would reach 61 + 4 =
        // 65, over the limit of 64.
        if (depth - 1 + TreeDepth(*o) > MaxPrefabDepth) return TooDeep(parentPath);
        const std::string path = Join(parentPath, o->name());
        // For an instance these components, and the children below, come on top of those copied
        // from its prefab.
        AddComponents(*o, node, path);
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) Warn(path, "\"children\" is not a list");
            else {
                for (const Json& child : *it) {
                    // A null child is just left out; its siblings are still read.
                    if (auto c = Build(child, path, depth + 1)) o->Adopt(std::move(c));
                }
            }
        }
        return o;
    }

    // Fills the fields; resolve finds referenced objects by path.
    void Fill(std::function<SceneObject*(std::string_view)> resolve)
    {
        // Must follow the last Build call: a job may refer to an object that appears later in the
        // file than its own.
        for (const Job& job : jobs_) {
            FieldReadContext context{resolve, [&](const std::string& field, const std::string& why) {
                                         Warn(job.where, fmt::format("{}.{}: {}", job.type->name, field, why));
                                     }};
            ReadFields(*job.type->fields, job.component, *job.fields, context);
        }
    }

private:
    // One component's fields waiting for Fill. component points into the tree and fields into the
    // document; where is the object's path, used only in warnings.
    struct Job {
        Component* component;
        const ComponentType* type;
        const Json* fields;
        std::string where;
    };

    // Deeper trees would only come from damaged or hostile files, and every walk over a tree
    // (reading, copying, destroying) recurses; one error per file, the deeper part left out.
    std::unique_ptr<SceneObject> TooDeep(const std::string& where)
    {
        if (!reportedTooDeep)
            Log::Error(fmt::format("{}: {}: objects nested deeper than {} levels; the deeper ones are left out", file_,
                                   where.empty() ? "(root)" : where, MaxPrefabDepth));
        reportedTooDeep = true;
        return nullptr;
    }

    // Counts levels including o itself: an object without children gives 1, one with a child and a
    // grandchild gives 3.
    static int TreeDepth(const SceneObject& o)
    {
        int deepest = 0;
        const Transform& t = o.transform();
        for (int i = 0; i < t.childCount(); ++i) deepest = std::max(deepest, TreeDepth(t.GetChild(i)->gameObject()));
        return deepest + 1;
    }

    void Warn(const std::string& where, const std::string& what) const
    {
        Log::Warning(fmt::format("{}: {}: {}", file_, where.empty() ? "(root)" : where, what));
    }

    // Copies the prefab, then applies the node's own properties, then its overrides. If the prefab
    // cannot be loaded, an empty object takes its place, so the node's name, pose, components and
    // children are still read.
    std::unique_ptr<SceneObject> BuildInstance(const Json& node, const std::string& parentPath)
    {
        const Json& ref = node["prefab"];
        const std::string prefabPath = ref.is_string() ? ref.get<std::string>() : std::string();
        auto prefab = prefabPath.empty() ? nullptr : Resources::Load<Prefab>(prefabPath);
        std::unique_ptr<SceneObject> o;
        if (prefab) {
            // The prefab's own fields were filled when it was loaded, so the copy needs jobs only
            // for what this file overrides. Working on a copy leaves the shared asset as it was.
            o = InstantiateDetached(prefab->root());
        } else {
            // Named after the file, unless that is no usable path segment ("Swords/" or ".").
            std::string stand = prefabPath.substr(prefabPath.rfind('/') + 1);
            // stand is whatever follows the last '/'. Without a slash rfind gives npos, and npos +
            // 1 wraps to 0, so "Sword" stays whole just as "weapons/Sword" gives "Sword".
            if (stand.empty() || stand == ".") stand = "Object";
            o = SceneObject::CreateDetached(stand);
            Warn(Join(parentPath, stand), fmt::format("nested prefab '{}' is missing; an empty object stands in",
                                                      ref.is_string() ? prefabPath : ref.dump()));
        }
        ApplyProperties(*o, node, parentPath);
        const std::string path = Join(parentPath, o->name());
        if (auto it = node.find("overrides"); it != node.end()) {
            if (!it->is_object()) Warn(path, "\"overrides\" is not an object of paths");
            else {
                for (const auto& [target, override] : it->items()) ApplyOverride(*o, target, override, path);
            }
        }
        return o;
    }

    // Properties change at once, component fields are queued for Fill. Overrides run in file order
    // and may rename objects, so once one renames "Blade" to "Edge", a later target below it has
    // to start with "Edge/".
    void ApplyOverride(SceneObject& instance, const std::string& target, const Json& override, const std::string& at)
    {
        SceneObject* o = instance.Find(target);
        const std::string path = Join(at, target);
        if (!o) return Warn(path, "override names no object of the nested prefab");
        if (!override.is_object()) return Warn(path, "override is not an object");
        ApplyProperties(*o, override, at);
        auto it = override.find("components");
        if (it == override.end()) return;
        if (!it->is_object()) return Warn(path, "override \"components\" is not an object of type names");
        for (const auto& [typeName, fields] : it->items()) {
            const ComponentType* type = ComponentTypes::Find(typeName);
            Component* c = nullptr;
            // Takes the first component of the type; with two of the same type, the second cannot
            // be reached by an override. An unknown type name skips the loop and ends in the same
            // warning as a missing component.
            for (int i = 0; type && !c && i < o->componentCount(); ++i) {
                if (ComponentTypes::Of(*o->GetComponentAt(i)) == type) c = o->GetComponentAt(i);
            }
            if (!c) Warn(path, fmt::format("override names component '{}', which the object does not have", typeName));
            else if (!fields.is_object()) Warn(path, fmt::format("override of '{}' is not an object of fields", typeName));
            else jobs_.push_back({c, type, &fields, path});
        }
    }

    // Paths join names with '/' and call the root ".": an object named "", "." or with a '/'
    // could never be found again by path, nor could the references to it.
    std::string PathSegment(std::string name, const std::string& parentPath)
    {
        if (!name.empty() && name != "." && name.find('/') == std::string::npos) return name;
        Warn(parentPath, fmt::format("name '{}' cannot be part of a path; read with '_' for '/'", name));
        std::replace(name.begin(), name.end(), '/', '_');
        // "a/b" becomes "a_b", while "" and "." both become "_". Names are not made unique here.
        return name.empty() || name == "." ? "_" : name;
    }

    // name, active, layer and local pose, as far as node gives them.
    void ApplyProperties(SceneObject& o, const Json& node, const std::string& parentPath)
    {
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string()) o.SetName(PathSegment(it->get<std::string>(), parentPath));
            else Warn(parentPath, "\"name\" is not a string");
        }
        // Taken after the rename, so warnings about the other properties show the new name.
        const std::string path = Join(parentPath, o.name());
        // The values read here are plain numbers and flags, which hold no references, so nothing
        // needs resolving.
        FieldReadContext context{[](std::string_view) { return nullptr; },
                                 [&](const std::string& field, const std::string& why) { Warn(path, field + ": " + why); }};
        if (auto it = node.find("active"); it != node.end()) {
            // Starts from the current value because ReadFieldValue leaves it alone on a problem. A
            // bad entry thus keeps what the object had, which for an instance is the prefab's
            // value. Layer and pose below work the same way.
            bool active = o.activeSelf();
            ReadFieldValue(FieldTypeOf<bool>(), &active, *it, context, "active");
            o.SetActive(active);
        }
        if (auto it = node.find("layer"); it != node.end()) {
            int layer = o.layer();
            ReadFieldValue(FieldTypeOf<int>(), &layer, *it, context, "layer");
            o.SetLayer(layer);
        }
        Transform& t = o.transform();
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 p = t.localPosition();
            ReadFieldValue(FieldTypeOf<Vector3>(), &p, *it, context, "position");
            t.SetLocalPosition(p);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Quaternion r = t.localRotation();
            ReadFieldValue(FieldTypeOf<Quaternion>(), &r, *it, context, "rotation");
            t.SetLocalRotation(r);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s = t.localScale();
            // One number is a uniform scale, read like [n, n, n].
            const Json value = it->is_number() ? Json::array({*it, *it, *it}) : *it;
            ReadFieldValue(FieldTypeOf<Vector3>(), &s, value, context, "scale");
            t.SetLocalScale(s);
        }
    }

    // Adds components in list order and queues their fields. An entry without a usable type is
    // skipped with a warning and the rest are still read.
    void AddComponents(SceneObject& o, const Json& node, const std::string& path)
    {
        auto it = node.find("components");
        if (it == node.end()) return;
        if (!it->is_array()) return Warn(path, "\"components\" is not a list");
        for (const Json& entry : *it) {
            // end() stands for both an entry that is no object and one without the key, so a
            // single test below covers them.
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (type == entry.end() || !type->is_string()) {
                Warn(path, "a component entry has no \"type\"; skipped");
                continue;
            }
            const ComponentType* t = ComponentTypes::Find(type->get<std::string>());
            if (!t) {
                Warn(path, fmt::format("unknown component type '{}'; skipped", type->get<std::string>()));
                continue;
            }
            Component* c = o.AddComponent(t->create());
            if (auto e = entry.find("enabled"); e != entry.end()) {
                if (e->is_boolean()) c->SetEnabled(e->get<bool>());
                else Warn(path, fmt::format("{}.enabled: expected true or false", t->name));
            }
            if (auto f = entry.find("fields"); f != entry.end()) {
                // Only the address of the fields is kept, not a copy; they are read from the
                // document during Fill.
                if (f->is_object()) jobs_.push_back({c, t, &*f, path});
                else Warn(path, fmt::format("{}: \"fields\" is not an object", t->name));
            }
        }
    }

    std::string file_;
    std::vector<Job> jobs_;
    bool reportedTooDeep = false;
};

// Writes o and everything below it. The reader leaves an absent key at the new object's own value,
// so the values left out here must match what a newly created object has. root stays the same
// through the recursion, because reference paths are relative to it and not to o.
Json WriteNode(const SceneObject& o, const SceneObject& root)
{
    Json node = Json::object();
    node["name"] = o.name();
    if (!o.activeSelf()) node["active"] = false;
    if (o.layer() != 0) node["layer"] = o.layer();
    const Transform& t = o.transform();
    const Vector3 position = t.localPosition();
    const Quaternion rotation = t.localRotation();
    const Vector3 scale = t.localScale();
    if (position != Vector3::zero()) node["position"] = WriteFieldValue(FieldTypeOf<Vector3>(), &position, root);
    if (rotation != Quaternion::identity()) node["rotation"] = WriteFieldValue(FieldTypeOf<Quaternion>(), &rotation, root);
    if (scale != Vector3::one()) node["scale"] = WriteFieldValue(FieldTypeOf<Vector3>(), &scale, root);
    Json components = Json::array();
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        const ComponentType* type = ComponentTypes::Of(*c);
        // The reader creates components by type name, so one without a registered type could not
        // be read back.
        if (!type) {
            Log::Warning(fmt::format("WritePrefab: a component of '{}' has no registered type; left out", o.name()));
            continue;
        }
        Json entry = Json::object();
        entry["type"] = type->name;
        if (!c->enabled()) entry["enabled"] = false;
        Json fields = Json::object();
        // Unlike the properties above, each field in the table is written, whatever its value.
        for (const FieldInfo& f : type->fields->fields()) fields[f.name] = WriteFieldValue(*f.type, f.address(c), root);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);
    Json children = Json::array();
    for (int i = 0; i < t.childCount(); ++i) children.push_back(WriteNode(t.GetChild(i)->gameObject(), root));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

// Returns null when the document is not an object. Lesser problems are logged and the rest of the
// tree is still returned.
std::unique_ptr<SceneObject> ReadPrefab(const Json& document, std::string_view file)
{
    if (!document.is_object()) {
        Log::Error(fmt::format("{}: a prefab file holds one object", file));
        return nullptr;
    }
    TreeReader reader(file);
    std::unique_ptr<SceneObject> root = reader.Build(document, "");
    SceneObject* r = root.get();
    // Paths in a prefab leave out the root's name: the tip of a sword is "Blade/Tip" here, though
    // log lines show "Sword/Blade/Tip".
    reader.Fill([r](std::string_view path) { return r->Find(path); });
    return root;
}

// Gives an empty list when the document has no "objects" array. Entries that cannot be built leave
// no gap, so positions in the result may differ from those in the file.
std::vector<std::unique_ptr<SceneObject>> ReadSceneObjects(const Json& document, std::string_view file)
{
    std::vector<std::unique_ptr<SceneObject>> roots;
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        Log::Error(fmt::format("{}: a scene file holds {{\"objects\": [...]}}", file));
        return roots;
    }
    // One reader serves all roots, and Fill runs after the last is built, so references may cross
    // from one root to another.
    TreeReader reader(file);
    for (const Json& node : *objects) {
        if (auto o = reader.Build(node, "")) roots.push_back(std::move(o));
    }
    // Scene paths start with a root object's name.
    reader.Fill([&roots](std::string_view path) -> SceneObject* {
        // "Sword/Blade/Tip" splits at 5 into the root name "Sword" and "Blade/Tip" for its Find.
        // Without a slash, first is the whole path and the root itself is the answer.
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& r : roots) {
            // The first root with the name decides, even if its Find comes back empty; a later
            // root of the same name is not tried.
            if (r->name() == first) return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
        }
        return nullptr;
    });
    return roots;
}

// The root is passed twice: as the first node to write and as the base for reference paths.
Json WritePrefab(const SceneObject& root) { return WriteNode(root, root); }

}  // namespace Engine
