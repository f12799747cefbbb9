#pragma once
// An ad service on the desktop ad SDK in a fresh world, with its emergency button on a canvas,
// driven frame by frame as the app service drives it. Loads take half a second.

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "hypercasual/AdKeysValtrix.h"
#include "hypercasual/AdService.h"
#include "hypercasual/Analytics.h"
#include "hypercasual/SystemService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AdFixture : public ::testing::Test {
protected:
    using AdService = Morvek::HyperCasual::AdService;
    using AdKeysValtrix = Morvek::HyperCasual::AdKeysValtrix;
    using Sdk = Engine::Services::AdMediationSdk;

    static constexpr float kFrame = 1.0f / 60.0f;

    static AdKeysValtrix::Values ValidKeys()
    {
        return {std::string(86, 'k'), "0123456789abcdef", "fedcba9876543210", "00112233445566ff", "abcdefabcdef"};
    }

    void SetUp() override
    {
        Engine::World::Reset(1);
        logToken = Engine::Log::Subscribe([this](Engine::LogType, const std::string& m) { log.push_back(m); });
        settings.loadSeconds = 0.5f;
        settings.closeAfterSeconds = 1.0f;
        settings.rewardSeconds = 2.0f;
        sdk = Engine::SceneObject::Create("AdMediationSdk")->AddComponent<Sdk>();
        sdk->Configure(settings);

        Engine::SceneObject* root = Engine::SceneObject::Create("Services");
        service = root->AddComponent<AdService>();
        systemService = root->AddComponent<Morvek::HyperCasual::SystemService>();
        Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas", &root->transform());
        canvas->AddComponent<Engine::UI::RectTransform>();
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::SceneObject* button = Engine::SceneObject::Create("EmergencyNextButton", &canvas->transform());
        button->AddComponent<Engine::UI::RectTransform>();
        button->AddComponent<Engine::UI::Image>();
        service->emergencyNextButton = button->AddComponent<Engine::UI::Button>();
    }
    void TearDown() override
    {
        Engine::Application::SetInternetReachability(std::nullopt);
        Engine::Log::Unsubscribe(logToken);
        Engine::World::Reset(1);
    }

    // Starts the service and waits until the SDK is up.
    void Start(AdKeysValtrix::Values values = ValidKeys())
    {
        keys = AdKeysValtrix(std::move(values));
        service->StartRoutine(service->CoStart(*systemService, analytics, keys));
        Frames(2);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            runtime.Tick(kFrame);
            if (driveAdService) service->ManualUpdate();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Runs a show routine on the service; false while it runs.
    void Run(Engine::Routine routine)
    {
        done = false;
        service->StartRoutine([](Engine::Routine inner, bool* flag) -> Engine::Routine {
            co_await std::move(inner);
            *flag = true;
        }(std::move(routine), &done));
    }
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& m : log)
            if (m.rfind(prefix, 0) == 0) out.push_back(m);
        return out;
    }

    Engine::Runtime runtime;
    Engine::Services::AdSdkSettings settings;
    Sdk* sdk = nullptr;
    AdService* service = nullptr;
    // Not started: it only hands the ad service what it asks of it.
    Morvek::HyperCasual::SystemService* systemService = nullptr;
    Morvek::HyperCasual::Analytics analytics{nullptr};
    AdKeysValtrix keys{AdKeysValtrix::Values{}};
    std::vector<std::string> log;
    int logToken = 0;
    bool done = false;
    // Off once the app service drives the ad service itself.
    bool driveAdService = true;
};
