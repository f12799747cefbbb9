#pragma once
// A window that covers the screen once the device has been offline for longer than a
// tolerance, asked for before an interstitial; it closes itself at the first check that finds
// the device online again.

#include "engine/core/Application.h"
#include "engine/core/NetworkReachability.h"
#include "engine/core/SystemLanguage.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <limits>
#include <string_view>

namespace Engine {
template <class C> class FieldBuilder;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Morvek::HyperCasual {

class NoConnectionWindow : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldBuilder<NoConnectionWindow>& f);
    // The message in the system's language (Japanese, Chinese, else English).
    static std::string_view Message(Engine::SystemLanguage language);

    Engine::Handle<Engine::UI::Image> blackScreen;
    Engine::Handle<Engine::UI::Image> icon;
    Engine::Handle<Engine::SceneObject> frameTransform;
    Engine::Handle<Engine::UI::Text> text;
    float checkInterval = 1.0f;
    // The platform's answer; tests put in their own network.
    std::function<Engine::NetworkReachability()> reachability = [] {
        return Engine::Application::internetReachability();
    };

    void ManualStart(int torrelanceSeconds);
    void ManualUpdate(float unscaledDeltaTime);
    bool TryShow();
    void Show();
    void Hide() { animGoal = 0.0f; }
    Engine::Routine CoTryShow();
    bool Visible() const;
    float Disconnection() const { return disconnection; }

private:
    bool Offline() const { return reachability() == Engine::NetworkReachability::NotReachable; }
    void ApplyAnimation();

    float animGoal = 0.0f;
    float animCurrent = 0.0f;
    float disconnection = 0.0f;
    float torrelanceSeconds = std::numeric_limits<float>::max();
    float checkTimer = 0.0f;
};

} // namespace Morvek::HyperCasual
