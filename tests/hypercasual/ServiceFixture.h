#pragma once
// The app service on a fresh installation (no saves, no reports), started as the game starts it
// and driven frame by frame; Restart is the next run of the app on what this one stored.

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/AnalyticsStandIn.h"
#include "engine/services/AttributionStandIn.h"
#include "hypercasual/Analytics.h"
#include "hypercasual/SystemService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

class ServiceFixture : public ::testing::Test {
protected:
    using SystemService = Morvek::HyperCasual::SystemService;
    using AbTestEntry = Morvek::HyperCasual::AbTestEntry;

    static std::filesystem::path AnalyticsFile()
    {
        return Engine::Services::AnalyticsStandIn::FileIn(Engine::Paths::DataDir());
    }
    static std::filesystem::path AttributionFile()
    {
        return Engine::Services::AttributionStandIn::FileIn(Engine::Paths::DataDir());
    }

    void SetUp() override
    {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        std::filesystem::remove(AnalyticsFile());
        std::filesystem::remove(AttributionFile());
        Engine::World::Reset(1);
        logToken =
            Engine::Log::Subscribe([this](Engine::LogType type, const std::string& m) { log.emplace_back(type, m); });
    }
    void TearDown() override
    {
        Engine::Log::Unsubscribe(logToken);
        Engine::World::Reset(1);
    }

    SystemService& Start(std::vector<AbTestEntry> entries = {})
    {
        Engine::SceneObject* object = Engine::SceneObject::Create("Services");
        service = object->AddComponent<SystemService>();
        service->ManualStart(nullptr, entries);
        return *service;
    }
    // The next run of the app: a new world and a new service over the stored preferences.
    SystemService& Restart(std::vector<AbTestEntry> entries = {})
    {
        Engine::World::Reset(2);
        return Start(std::move(entries));
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            runtime.Tick(1.0f / 60.0f);
    }
    // Frames until the analytics SDK has come up (its dependency check runs on a worker) and the
    // queue has gone out.
    void UntilSent()
    {
        Frames(2); // the start routine installs the SDK wrapper on its second frame
        for (int i = 0; i < 5000 && service->GetAnalytics()->QueuedCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        ASSERT_EQ(service->GetAnalytics()->QueuedCount(), 0u) << "the analytics SDK never came up";
    }

    static std::vector<nlohmann::json> Lines(const std::filesystem::path& file)
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The analytics events in the file, by name, in order.
    static std::vector<nlohmann::json> Events()
    {
        std::vector<nlohmann::json> events;
        for (const nlohmann::json& line : Lines(AnalyticsFile()))
            if (line.contains("event")) events.push_back(line);
        return events;
    }
    static std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const nlohmann::json& e : Events())
            names.push_back(e["event"]);
        return names;
    }
    bool Logged(Engine::LogType type, const std::string& message) const
    {
        for (const auto& [t, m] : log)
            if (t == type && m == message) return true;
        return false;
    }

    Engine::Runtime runtime;
    SystemService* service = nullptr;
    std::vector<std::pair<Engine::LogType, std::string>> log;
    int logToken = 0;
};
