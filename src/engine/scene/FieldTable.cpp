/*
 * Holds the process-wide registry of component classes and finds fields by name. Register stores
 * each type once and indexes it by name and by C++ type; the Find overloads read those indexes and
 * return null for what was not registered.
 */
#include "engine/scene/FieldTable.h"

#include "engine/core/Log.h"

#include <unordered_map>

namespace Engine {

const FieldInfo* FieldTable::Find(std::string_view name) const
{
    // The first match wins, so an inherited field hides a later one of the same name.
    for (const FieldInfo& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

Object* Detail::PickObject(SceneObject& object) { return &object; }

namespace {

struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, const ComponentType*> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

bool ComponentTypes::Register(ComponentType type)
{
    Registry& r = registry();
    if (auto it = r.byName.find(type.name); it != r.byName.end()) {
        if (it->second->type == type.type) return true;
        Log::Error(fmt::format("Component type name '{}' is already taken by another class", type.name));
        return false;
    }
    if (r.byType.count(type.type)) {
        Log::Error(fmt::format("Component class of '{}' is already registered under another name", type.name));
        return false;
    }
    // Each type has its own allocation, so the pointers in the maps and those returned by Find
    // stay valid as the vector grows.
    r.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    const ComponentType* t = r.types.back().get();
    r.byName.emplace(t->name, t);
    r.byType.emplace(t->type, t);
    return true;
}

const ComponentType* ComponentTypes::Find(std::string_view name)
{
    const Registry& r = registry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::Find(std::type_index type)
{
    const Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// typeid on a reference to a polymorphic class gives the dynamic type, so a Component& finds its
// derived class.
const ComponentType* ComponentTypes::Of(const Component& component) { return Find(std::type_index(typeid(component))); }

}  // namespace Engine
