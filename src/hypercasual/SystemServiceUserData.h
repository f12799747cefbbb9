#pragma once
// The game's own record kept inside the settings record, typed. Only the units that store one
// include this (it brings the JSON library).

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "hypercasual/SystemService.h"

namespace Morvek::HyperCasual {

// False (logged) when the record cannot be written as JSON.
template <class T> bool SaveUserData(SystemService& service, const T& data)
{
    try {
        return service.SaveUserDataJson(Engine::ToJson(data));
    } catch (const std::exception& e) {
        Engine::Log::Exception(std::string("SystemService.SaveUserData: ") + e.what());
        return false;
    }
}

// The stored record, or a default one when none is stored or it does not read.
template <class T> T LoadUserData(const SystemService& service)
{
    T data{};
    if (!service.HasUserData()) return data;
    std::string error;
    if (!Engine::FromJson(service.UserDataJson(), data, &error))
        Engine::Log::Exception("SystemService.LoadUserData: " + error);
    return data;
}

} // namespace Morvek::HyperCasual
