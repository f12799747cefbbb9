#pragma once
// The testers' menu on the service's canvas: versions, the resolution in force and the stored
// test groups, switches for the FPS view and the level buttons, the ad debugging screens, a
// save reset, a store review request and close.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace Engine {
template <class C> class FieldBuilder;
namespace UI {
class Button;
class Text;
class Toggle;
} // namespace UI
} // namespace Engine

namespace Morvek::HyperCasual {

class SystemService;

class DebugMenuBase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldBuilder<DebugMenuBase>& f);

    // The test-group lines: "{slot}: {value}\n" for slots 0 to 5, empty where nothing is stored.
    static std::string TestGroupLines(const std::vector<std::string>& values);

    Engine::Handle<Engine::SceneObject> visibleRoot;
    Engine::Handle<Engine::UI::Text> versionsText;
    Engine::Handle<Engine::UI::Text> resolutionText;
    Engine::Handle<Engine::UI::Text> testGroupText;
    Engine::Handle<Engine::UI::Toggle> fpsToggle;
    Engine::Handle<Engine::UI::Toggle> lvMoveToggle;
    Engine::Handle<Engine::UI::Button> mediationDebuggerButton;
    Engine::Handle<Engine::UI::Button> creativeDebuggerButton;
    Engine::Handle<Engine::UI::Button> resetSaveDataButton;
    Engine::Handle<Engine::UI::Button> closeButton;
    Engine::Handle<Engine::UI::Button> inAppReviewButton;

    void ManualStart(SystemService& service);
    void Show();
    void Hide();
    bool Visible() const;

private:
    void RefreshTexts();

    Engine::Handle<SystemService> systemService;
};

} // namespace Morvek::HyperCasual
