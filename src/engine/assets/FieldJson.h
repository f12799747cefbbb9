#pragma once
// Private to the assets module: one field value to and from JSON, through its field type.

#include "engine/scene/FieldTable.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

struct FieldReadContext {
    // Finds an object by a path relative to the file's root; null when there is none.
    std::function<SceneObject*(std::string_view path)> resolve;
    // Reports one problem with the field at fieldPath ("settings.hp.max").
    std::function<void(const std::string& fieldPath, const std::string& why)> report;
};

// Reads value into the field at address; problems are reported and leave the field as it was
// (a list keeps its new length; its bad elements keep their defaults).
void ReadFieldValue(const FieldType& type, void* address, const nlohmann::ordered_json& value,
                    const FieldReadContext& context, const std::string& fieldPath);

// Reads every member of fields into the record or component at owner by its table.
void ReadFields(const FieldTable& table, void* owner, const nlohmann::ordered_json& fields,
                const FieldReadContext& context, const std::string& prefix = {});

// References are written as paths relative to root (null when outside it).
nlohmann::ordered_json WriteFieldValue(const FieldType& type, const void* address, const SceneObject& root);

}  // namespace Engine
