// The service's testers' tools: the debug menu, the FPS view, the level buttons and the
// no-connection window on its overlay canvas, and the resolution operations it offers.

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "hypercasual/DebugMenuBase.h"
#include "hypercasual/FpsView.h"
#include "hypercasual/NoConnectionWindow.h"
#include "hypercasual/ResolutionTuner.h"
#include "hypercasual/SystemService.h"

namespace Morvek::HyperCasual {

namespace {

// A copy of a template under the canvas, with the component it is made for; logged when it has none.
template <class T> T* Spawn(const Engine::Prefab* prefab, Engine::SceneObject* parent, const char* what)
{
    // A missing template and a missing component both give null, so callers have a single result
    // to test.
    if (!prefab) {
        Engine::Log::Error(fmt::format("SystemService: no {} template", what));
        return nullptr;
    }
    // Without a parent object the copy is made with no parent transform.
    Engine::SceneObject* copy = Engine::Instantiate(*prefab, parent ? &parent->transform() : nullptr);
    T* component = copy ? copy->GetComponent<T>() : nullptr;
    if (!component) Engine::Log::Error(fmt::format("SystemService: the {} template has no {}", what, what));
    return component;
}

std::shared_ptr<Engine::Prefab> LoadTemplate(const char* path) { return Engine::Resources::Load<Engine::Prefab>(path); }

} // namespace

// True while the DPI in force is at least the display's own: with a physical DPI of 400, a record
// of 400 passes and 320 does not. Before the tuner exists the answer is false.
bool SystemService::HasHighPerformance() const
{
    return resolutionTuner && saveData.urpDpi >= resolutionTuner->PhysicalDpi();
}

void SystemService::SetShadowDistanceOverride(float value)
{
    if (resolutionTuner) resolutionTuner->SetShadowDistanceOverride(value);
}

void SystemService::ClearShadowDistanceOverride()
{
    if (resolutionTuner) resolutionTuner->ClearShadowDistanceOverride();
}

void SystemService::StartDebugTools()
{
    // The handler looks up the callback at click time, so the game may set or replace
    // OnPrevLevelButton after start-up. Each call subscribes again, which is why this belongs to
    // ManualStart alone.
    if (Engine::UI::Button* b = prevLevelButton.get())
        b->onClick.Subscribe([this] {
            if (OnPrevLevelButton) OnPrevLevelButton();
        });
    if (Engine::UI::Button* b = nextLevelButton.get())
        b->onClick.Subscribe([this] {
            if (OnNextLevelButton) OnNextLevelButton();
        });
    // Hidden at start whatever the scene holds, because active level buttons would count as a
    // visible tool and keep the canvas enabled.
    if (levelButtonsRoot) levelButtonsRoot->SetActive(false);
}

// UpdateCanvasVisibility asks this every frame. A new tool on the service canvas has to be added
// here, or the canvas may be disabled while the tool is open.
bool SystemService::DebugToolsVisible() const
{
    return (debugMenu && debugMenu->Visible()) || (fpsView && fpsView->Visible()) ||
           (noConnectionWindow && noConnectionWindow->Visible()) || LevelMoveDebugEnabled();
}

void SystemService::ShowDebugMenu()
{
    // The menu is made and started once, and later calls only show it. If the template cannot be
    // used the handle stays empty, so the next call tries again.
    if (!debugMenu) {
        debugMenu = Spawn<DebugMenuBase>(debugMenuTemplate.get(), canvasTransform.get(), "DebugMenuBase");
        if (!debugMenu) return;
        debugMenu->ManualStart(*this);
    }
    debugMenu->Show();
}

DebugMenuBase* SystemService::GetDebugMenu() const { return debugMenu.get(); }

void SystemService::SetEnableFpsView(bool enabled)
{
    // Switching off a view that was never made creates nothing.
    if (!fpsView && enabled) {
        // The loaded template is a temporary that lives until the end of this statement, long
        // enough for Spawn to copy from its plain pointer.
        fpsView = Spawn<FpsView>(LoadTemplate("Morvek/Prefabs/FpsView").get(), canvasTransform.get(), "FpsView");
        if (!fpsView) return;
        // The view gets its service before it is first shown.
        fpsView->systemService = this;
    }
    if (fpsView) fpsView->SetVisible(enabled);
}

bool SystemService::FpsViewEnabled() const { return fpsView && fpsView->Visible(); }
FpsView* SystemService::GetFpsView() const { return fpsView.get(); }

void SystemService::SetEnableLevelMoveDebug(bool enabled)
{
    // The root's active flag is the whole state of this setting; LevelMoveDebugEnabled reads it
    // back and nothing is saved.
    if (levelButtonsRoot) levelButtonsRoot->SetActive(enabled);
}

bool SystemService::LevelMoveDebugEnabled() const { return levelButtonsRoot && levelButtonsRoot->activeSelf(); }

void SystemService::InitNoConnectionWindow(int torrelanceSeconds)
{
    // A second call changes nothing, so the tolerance given first stays in force. Once the window
    // exists, Update drives it each frame.
    if (noConnectionWindow) return;
    noConnectionWindow = Spawn<NoConnectionWindow>(LoadTemplate("Morvek/Prefabs/NoConnectionWindow").get(),
                                                   canvasTransform.get(), "NoConnectionWindow");
    if (noConnectionWindow) noConnectionWindow->ManualStart(torrelanceSeconds);
}

NoConnectionWindow* SystemService::GetNoConnectionWindow() const { return noConnectionWindow.get(); }

} // namespace Morvek::HyperCasual
