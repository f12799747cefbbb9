#pragma once
// The per-class field table: what content may set on a component or a plain record, by name.
// One table serves prefab loading, Instantiate and saving.
//
// In the class (header):
//     static void DescribeFields(Engine::FieldBuilder<Player>& f);
// In its .cpp:
//     void Player::DescribeFields(Engine::FieldBuilder<Player>& f)
//     {
//         f.Field("playable", &Player::playable).Field("settings", &Player::settings);
//     }
// In its layer's registration call (fighters/FighterRegistration.cpp):
//     RegisterComponentType<Player>("Player");
//
// Field types: bool, int, float, std::string, Vector2, Vector3, Quaternion, Color, enums
// (as int), Handle<SceneObject> and Handle<SomeComponent> (references inside the same tree),
// std::shared_ptr<SomeAsset> (assets by resource path; SomeAsset declares
// `static constexpr const char* AssetKind = "..."`), records that have their own DescribeFields,
// and std::vector of any of these. Components without fields may leave DescribeFields out.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class FieldTable;

enum class FieldKind {
    Bool, Int, Float, String, Vector2, Vector3, Quaternion, Color, Enum,
    ObjectRef, ComponentRef, AssetRef, Record, List
};

// How to handle values of one C++ type without knowing it. One static instance per type.
struct FieldType {
    FieldKind kind;
    void (*copy)(void* dst, const void* src);
    // Enum
    int (*getInt)(const void* value) = nullptr;
    void (*setInt)(void* value, int v) = nullptr;
    // List
    const FieldType* element = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;
    void* (*at)(void* list, size_t i) = nullptr;
    // Record
    const FieldTable& (*record)() = nullptr;
    // ObjectRef / ComponentRef: the raw target; pick finds the referable part of an object
    // (the object itself, or its first component of the handle's type).
    Object* (*getRef)(const void* handle) = nullptr;
    void (*setRef)(void* handle, Object* target) = nullptr;
    Object* (*pick)(SceneObject& object) = nullptr;
    // AssetRef
    const char* assetKind = nullptr;
    std::shared_ptr<Asset> (*getAsset)(const void* value) = nullptr;
    bool (*setAsset)(void* value, std::shared_ptr<Asset> asset) = nullptr;  // false: wrong type
};

struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(void* owner)> address;
};

class FieldTable {
public:
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* Find(std::string_view name) const;
    void Add(FieldInfo field) { fields_.push_back(std::move(field)); }

private:
    std::vector<FieldInfo> fields_;
};

template <class T>
const FieldType& FieldTypeOf();

template <class C>
class FieldBuilder {
public:
    explicit FieldBuilder(FieldTable& table) : table_(table) {}

    template <class T>
    FieldBuilder& Field(std::string name, T C::*member)
    {
        table_.Add({std::move(name), &FieldTypeOf<T>(), [member](void* owner) -> void* {
                        return &(static_cast<C*>(owner)->*member);
                    }});
        return *this;
    }
    // The fields of a base class first (call before Field).
    template <class Base>
    FieldBuilder& Inherit();

private:
    FieldTable& table_;
};

template <class T>
concept DescribesFields = requires(FieldBuilder<T>& f) { T::DescribeFields(f); };

template <class T>
const FieldTable& FieldTableOf()
{
    static const FieldTable table = [] {
        FieldTable t;
        if constexpr (DescribesFields<T>) {
            FieldBuilder<T> builder(t);
            T::DescribeFields(builder);
        }
        return t;
    }();
    return table;
}

template <class C>
template <class Base>
FieldBuilder<C>& FieldBuilder<C>::Inherit()
{
    for (const FieldInfo& f : FieldTableOf<Base>().fields()) {
        auto baseAddress = f.address;
        table_.Add({f.name, f.type, [baseAddress](void* owner) -> void* {
                        return baseAddress(static_cast<Base*>(static_cast<C*>(owner)));
                    }});
    }
    return *this;
}

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <class T>
void Copy(void* dst, const void* src)
{
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
constexpr FieldKind PlainKind()
{
    if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<T, Engine::Vector2>) return FieldKind::Vector2;
    else if constexpr (std::is_same_v<T, Engine::Vector3>) return FieldKind::Vector3;
    else if constexpr (std::is_same_v<T, Engine::Quaternion>) return FieldKind::Quaternion;
    else if constexpr (std::is_same_v<T, Engine::Color>) return FieldKind::Color;
    else static_assert(sizeof(T) == 0, "this field type is not supported by field tables");
}

// Object* of a scene object or component, by the handle's target type (needs SceneObject.h).
Object* PickObject(SceneObject& object);
template <class T>
Object* PickComponent(SceneObject& object);

template <class T>
FieldType MakeFieldType()
{
    if constexpr (std::is_enum_v<T>) {
        FieldType t{FieldKind::Enum, &Copy<T>};
        t.getInt = [](const void* v) { return static_cast<int>(*static_cast<const T*>(v)); };
        t.setInt = [](void* v, int i) { *static_cast<T*>(v) = static_cast<T>(i); };
        return t;
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        FieldType t{FieldKind::List, &Copy<T>};
        t.element = &FieldTypeOf<E>();
        t.size = [](const void* l) { return static_cast<const T*>(l)->size(); };
        t.resize = [](void* l, size_t n) { static_cast<T*>(l)->resize(n); };
        t.at = [](void* l, size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        return t;
    } else if constexpr (IsHandle<T>::value) {
        using Target = typename IsHandle<T>::Target;
        constexpr bool isObject = std::is_same_v<Target, SceneObject>;
        FieldType t{isObject ? FieldKind::ObjectRef : FieldKind::ComponentRef, &Copy<T>};
        t.getRef = [](const void* h) -> Object* { return static_cast<const T*>(h)->get(); };
        t.setRef = [](void* h, Object* o) { *static_cast<T*>(h) = T(static_cast<Target*>(o)); };
        if constexpr (isObject) t.pick = &PickObject;
        else t.pick = &PickComponent<Target>;
        return t;
    } else if constexpr (IsSharedPtr<T>::value) {
        using Target = typename IsSharedPtr<T>::Target;
        FieldType t{FieldKind::AssetRef, &Copy<T>};
        t.assetKind = Target::AssetKind;
        t.getAsset = [](const void* v) -> std::shared_ptr<Asset> { return *static_cast<const T*>(v); };
        t.setAsset = [](void* v, std::shared_ptr<Asset> a) {
            auto typed = std::dynamic_pointer_cast<Target>(a);
            *static_cast<T*>(v) = typed;
            return typed != nullptr || a == nullptr;
        };
        return t;
    } else if constexpr (DescribesFields<T>) {
        FieldType t{FieldKind::Record, &Copy<T>};
        t.record = &FieldTableOf<T>;
        return t;
    } else {
        return FieldType{PlainKind<T>(), &Copy<T>};
    }
}

}  // namespace Detail

template <class T>
const FieldType& FieldTypeOf()
{
    static const FieldType type = Detail::MakeFieldType<T>();
    return type;
}

// The component classes content can name.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    const FieldTable* fields;
};

class ComponentTypes {
public:
    // Registering the same class again is a no-op; another class under a taken name is refused.
    static bool Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType* Of(const Component& component);
};

// Called from a layer's registration call (e.g. RegisterFighterTypes), never from a static
// object: nothing would keep a library alive whose components only content names.
template <class T>
bool RegisterComponentType(std::string name)
{
    return ComponentTypes::Register(
        {std::move(name), std::type_index(typeid(T)), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
         &FieldTableOf<T>()});
}

}  // namespace Engine

#include "engine/scene/SceneObject.h"

template <class T>
Engine::Object* Engine::Detail::PickComponent(SceneObject& object)
{
    return object.GetComponent<T>();
}
