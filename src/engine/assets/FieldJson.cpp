/*
 * Converts fields between JSON and memory, driven by FieldType descriptions instead of code for
 * each class. ReadFields looks up each JSON name in a table and hands its value to ReadFieldValue,
 * which reports the reason ReadValue returns; records and lists recurse through these functions
 * and extend the path, as in "items[2].speed". A bad value is reported and reading goes on with
 * the next. WriteFieldValue makes the reverse walk. The address passed must really hold the
 * described type, because the casts are unchecked.
 */
#include "engine/assets/FieldJson.h"

#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {

// A number that fits a float: 1e39 would turn into infinity and spread NaN through poses.
bool FiniteFloat(const Json& v, float& out)
{
    if (!v.is_number()) return false;
    out = v.get<float>();
    return std::isfinite(out);
}

// n numbers (or between min and max of them) into out; false when the value is not that.
bool Numbers(const Json& v, size_t min, size_t max, float* out)
{
    // Writes only v.size() entries, so the caller's preset values survive in the rest. A failure
    // halfway leaves out partly written, which is why ReadValue reads into a local array and
    // copies to the field only on success.
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!FiniteFloat(v[i], out[i])) return false;
    }
    return true;
}

// Climbs from target towards root, putting each name in front: for root A, child B and grandchild
// C the result is "B/C", without A, and root itself gives ".". A target outside root would yield a
// path from the top of its own tree, so WriteFieldValue tests IsChildOf first.
std::string PathFrom(const SceneObject& root, const SceneObject& target)
{
    std::string path;
    for (const Transform* t = &target.transform(); t && t != &root.transform(); t = t->parent()) {
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    }
    return path.empty() ? "." : path;
}

// Null clears the reference. The failures return before setRef, so the field then keeps its former
// value.
std::string ReadReference(const FieldType& type, void* address, const Json& value, const FieldReadContext& context)
{
    if (value.is_null()) {
        type.setRef(address, nullptr);
        return {};
    }
    if (!value.is_string()) return "expected an object path or null";
    const std::string path = value.get<std::string>();
    SceneObject* object = context.resolve(path);
    if (!object) return "no object at '" + path + "'";
    Object* target = type.pick(*object);
    if (!target) return "'" + path + "' has no component of the field's type";
    type.setRef(address, target);
    return {};
}

std::string ReadAsset(const FieldType& type, void* address, const Json& value)
{
    if (value.is_null()) {
        type.setAsset(address, nullptr);
        return {};
    }
    if (!value.is_string()) return "expected a resource path or null";
    const std::string path = value.get<std::string>();
    auto asset = Resources::Load(path, type.assetKind);
    if (!asset) return "no " + std::string(type.assetKind) + " asset '" + path + "'";
    // The asset was asked for by kind, yet setAsset can still refuse it, so its answer is tested
    // too.
    if (!type.setAsset(address, asset)) return "'" + path + "' is not of the field's asset type";
    return {};
}

// Empty when read, else why not.
std::string ReadValue(const FieldType& type, void* address, const Json& v, const FieldReadContext& context,
                      const std::string& fieldPath)
{
    // The fourth number is preset for colours given without alpha: [1, 0, 0] is stored as {1, 0,
    // 0, 1}.
    float n[4] = {0, 0, 0, 1};
    switch (type.kind) {
    case FieldKind::Bool:
        if (!v.is_boolean()) return "expected true or false";
        *static_cast<bool*>(address) = v.get<bool>();
        return {};
    case FieldKind::Int:
    case FieldKind::Enum: {
        // A float without a fraction counts as whole, so 3.0 reads as 3 and 3.5 is refused. The
        // range is tested in double, before the cast, because casting a value outside int's range
        // is undefined; 3000000000 is refused.
        const bool whole = v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
        const double d = v.is_number() ? v.get<double>() : 0.0;
        if (!whole || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            return "expected a whole number";
        }
        // An enum goes through setInt because its storage need not have the size of an int.
        if (type.kind == FieldKind::Int) *static_cast<int*>(address) = static_cast<int>(d);
        else type.setInt(address, static_cast<int>(d));
        return {};
    }
    case FieldKind::Float:
        if (!FiniteFloat(v, n[0])) return "expected a number within float range";
        *static_cast<float*>(address) = n[0];
        return {};
    case FieldKind::String:
        if (!v.is_string()) return "expected a string";
        *static_cast<std::string*>(address) = v.get<std::string>();
        return {};
    case FieldKind::Vector2:
        if (!Numbers(v, 2, 2, n)) return "expected [x, y]";
        *static_cast<Vector2*>(address) = {n[0], n[1]};
        return {};
    case FieldKind::Vector3:
        if (!Numbers(v, 3, 3, n)) return "expected [x, y, z]";
        *static_cast<Vector3*>(address) = {n[0], n[1], n[2]};
        return {};
    case FieldKind::Quaternion:
        // The count decides the meaning: three numbers are Euler degrees, four are the
        // quaternion's own components, normalized so that rounded digits in a file still give a
        // unit rotation.
        if (!Numbers(v, 3, 4, n)) return "expected Euler degrees [x, y, z] or [x, y, z, w]";
        *static_cast<Quaternion*>(address) =
            v.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion(n[0], n[1], n[2], n[3]).normalized();
        return {};
    case FieldKind::Color:
        if (!Numbers(v, 3, 4, n)) return "expected [r, g, b] or [r, g, b, a]";
        *static_cast<Color*>(address) = {n[0], n[1], n[2], n[3]};
        return {};
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return ReadReference(type, address, v, context);
    case FieldKind::AssetRef: return ReadAsset(type, address, v);
    case FieldKind::Record:
        if (!v.is_object()) return "expected an object of fields";
        // Success is returned even when inner fields failed: they have been reported under their
        // own paths, and a reason here would report the record as well.
        ReadFields(type.record(), address, v, context, fieldPath + ".");
        return {};
    case FieldKind::List:
        if (!v.is_array()) return "expected a list";
        // Sized before reading, since at() needs the elements to exist. An element that cannot be
        // read keeps its slot, so the later ones do not shift.
        type.resize(address, v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            ReadFieldValue(*type.element, type.at(address, i), v[i], context, fmt::format("{}[{}]", fieldPath, i));
        }
        return {};
    }
    return "unsupported field";
}

}  // namespace

void ReadFieldValue(const FieldType& type, void* address, const Json& value, const FieldReadContext& context,
                    const std::string& fieldPath)
{
    // Here a reason becomes a report; an empty string means the value was read.
    if (std::string why = ReadValue(type, address, value, context, fieldPath); !why.empty()) {
        context.report(fieldPath, why);
    }
}

void ReadFields(const FieldTable& table, void* owner, const Json& fields, const FieldReadContext& context,
                const std::string& prefix)
{
    // Goes by the names in the JSON, not by the table, so a field the file leaves out keeps its
    // current value.
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = table.Find(name);
        if (!field) {
            context.report(prefix + name, "unknown field");
            continue;
        }
        ReadFieldValue(*field->type, field->address(owner), value, context, prefix + name);
    }
}

Json WriteFieldValue(const FieldType& type, const void* address, const SceneObject& root)
{
    auto* mutableAddress = const_cast<void*>(address);  // address() and at() do not write
    switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(address);
    case FieldKind::Int: return *static_cast<const int*>(address);
    case FieldKind::Enum: return type.getInt(address);
    case FieldKind::Float: return *static_cast<const float*>(address);
    case FieldKind::String: return *static_cast<const std::string*>(address);
    case FieldKind::Vector2: {
        auto v = *static_cast<const Vector2*>(address);
        return Json::array({v.x, v.y});
    }
    case FieldKind::Vector3: {
        auto v = *static_cast<const Vector3*>(address);
        return Json::array({v.x, v.y, v.z});
    }
    case FieldKind::Quaternion: {
        // Rounded so that a written file reads back to the same text (and shows no -0).
        auto e = static_cast<const Quaternion*>(address)->eulerAngles();
        // Keeps four decimals. -0.00001 rounds to -0, and adding 0.0f turns that into plain 0.
        auto tidy = [](float degrees) { return std::round(degrees * 1e4f) / 1e4f + 0.0f; };
        return Json::array({tidy(e.x), tidy(e.y), tidy(e.z)});
    }
    case FieldKind::Color: {
        auto c = *static_cast<const Color*>(address);
        return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        const Object* target = type.getRef(address);
        if (!target) return nullptr;
        // A component is written as the path of its object; on reading, type.pick finds the
        // component there again. The static_cast relies on a target being either a Component or a
        // SceneObject.
        const auto* component = dynamic_cast<const Component*>(target);
        const SceneObject& object = component ? component->gameObject() : *static_cast<const SceneObject*>(target);
        // A target outside root's tree has no path from root, so it is written as null and reads
        // back as a cleared reference.
        if (!object.transform().IsChildOf(root.transform())) return nullptr;
        return PathFrom(root, object);
    }
    case FieldKind::AssetRef: {
        auto asset = type.getAsset(address);
        // Without a path there is nothing to load the asset by later, so null is written.
        if (!asset || asset->path().empty()) return nullptr;
        return asset->path();
    }
    case FieldKind::Record: {
        // The ordered JSON type keeps insertion order, so the fields appear in the table's order.
        Json out = Json::object();
        for (const FieldInfo& f : type.record().fields()) {
            out[f.name] = WriteFieldValue(*f.type, f.address(mutableAddress), root);
        }
        return out;
    }
    case FieldKind::List: {
        Json out = Json::array();
        for (size_t i = 0, n = type.size(address); i < n; ++i) {
            out.push_back(WriteFieldValue(*type.element, type.at(mutableAddress, i), root));
        }
        return out;
    }
    }
    return nullptr;
}

}  // namespace Engine
