#pragma once
// The app's adapter to the analytics SDK. It starts the SDK's dependency check at construction;
// until the check completes it is Initializing, after it Ready when the dependencies were there.
// A dummy wrapper (no analytics in this market) is neither, so events reach attribution only.

#include "hypercasual/Analytics.h"

#include <filesystem>
#include <memory>

namespace Engine::Services {
class AnalyticsStandIn;
}

namespace Morvek::HyperCasual {

class AnalyticsSdkWrapper final : public IAnalyticsSdkWrapper {
public:
    // file: where the desktop SDK appends its reports.
    AnalyticsSdkWrapper(bool isDummy, const std::filesystem::path& file);
    ~AnalyticsSdkWrapper() override;

    // Picks up the dependency check's completion when it has come.
    bool Initializing() override;
    bool Ready() override;
    void SendEvent(Analytics::Event& event) override;
    void SendUserProperty(Analytics::UserProperty& property) override;

private:
    std::unique_ptr<Engine::Services::AnalyticsStandIn> sdk;
    bool initializing = false;
    bool ready = false;
};

} // namespace Morvek::HyperCasual
