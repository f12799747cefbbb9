/*
 * Connects the menu's widgets to SystemService and fills in its texts. ManualStart stores the
 * service and subscribes the buttons and toggles; Show then brings the toggles and texts up to
 * date each time the menu opens. Every widget handle is tested before use, so a menu that lacks
 * some widgets still works with the rest. The service is tested in the same way, and the texts
 * fall back to zeros and blanks without it.
 */
#include "hypercasual/DebugMenuBase.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "hypercasual/SystemService.h"

#include <fmt/format.h>

namespace Morvek::HyperCasual {

// Pairs each handle with a name given as a string. The strings are independent of the member
// names, so renaming a member does not rename its field.
void DebugMenuBase::DescribeFields(Engine::FieldBuilder<DebugMenuBase>& f)
{
    f.Field("visibleRoot", &DebugMenuBase::visibleRoot)
        .Field("versionsText", &DebugMenuBase::versionsText)
        .Field("resolutionText", &DebugMenuBase::resolutionText)
        .Field("testGroupText", &DebugMenuBase::testGroupText)
        .Field("fpsToggle", &DebugMenuBase::fpsToggle)
        .Field("lvMoveToggle", &DebugMenuBase::lvMoveToggle)
        .Field("mediationDebuggerButton", &DebugMenuBase::mediationDebuggerButton)
        .Field("creativeDebuggerButton", &DebugMenuBase::creativeDebuggerButton)
        .Field("resetSaveDataButton", &DebugMenuBase::resetSaveDataButton)
        .Field("closeButton", &DebugMenuBase::closeButton)
        .Field("inAppReviewButton", &DebugMenuBase::inAppReviewButton);
}

std::string DebugMenuBase::TestGroupLines(const std::vector<std::string>& values)
{
    std::string lines;
    // Always gives six lines, whatever the number of stored values: with "a" and "b" stored, slots
    // 0 and 1 show them and slots 2 to 5 end after the colon. Values past slot 5 are not shown.
    for (size_t slot = 0; slot < 6; ++slot)
        lines += fmt::format("{}: {}\n", slot, slot < values.size() ? values[slot] : "");
    return lines;
}

// Call this once per menu: each call subscribes every handler again, so a second one would make a
// press run its operation twice.
void DebugMenuBase::ManualStart(SystemService& service)
{
    systemService = &service;
    // The service is looked up again at each press: a handle, never a dangling pointer.
    const auto click = [this](Engine::UI::Button* button, void (SystemService::*operation)()) {
        if (button)
            button->onClick.Subscribe([this, operation] {
                // The operation is a pointer to a SystemService method, so one lambda serves all
                // buttons. If the service is gone, the press does nothing.
                if (SystemService* s = systemService.get()) (s->*operation)();
            });
    };
    // The same wiring for switches, except that the new on or off value is passed to the service.
    const auto toggle = [this](Engine::UI::Toggle* toggle, void (SystemService::*operation)(bool)) {
        if (toggle)
            toggle->onValueChanged.Subscribe([this, operation](bool on) {
                if (SystemService* s = systemService.get()) (s->*operation)(on);
            });
    };
    toggle(fpsToggle.get(), &SystemService::SetEnableFpsView);
    toggle(lvMoveToggle.get(), &SystemService::SetEnableLevelMoveDebug);
    click(mediationDebuggerButton.get(), &SystemService::ShowMediationDebugger);
    click(creativeDebuggerButton.get(), &SystemService::ShowCreativeDebugger);
    // Keep this ahead of the RefreshTexts subscription on the same button: the refresh is meant to
    // read the record after the reset, not before it.
    click(resetSaveDataButton.get(), &SystemService::ResetSaveData);
    click(inAppReviewButton.get(), &SystemService::RequestInAppReviewForDebug);
    // After a reset the menu shows the freshly drawn groups.
    if (auto* b = resetSaveDataButton.get()) b->onClick.Subscribe([this] { RefreshTexts(); });
    if (auto* b = closeButton.get()) b->onClick.Subscribe([this] { Hide(); });
}

void DebugMenuBase::Show()
{
    if (Engine::SceneObject* root = visibleRoot.get()) root->SetActive(true);
    if (const SystemService* s = systemService.get()) {
        // The switches are read back from the service at every opening, so a setting changed
        // elsewhere while the menu was closed shows correctly.
        if (auto* t = fpsToggle.get()) t->SetIsOn(s->FpsViewEnabled(), false);
        if (auto* t = lvMoveToggle.get()) t->SetIsOn(s->LevelMoveDebugEnabled(), false);
    }
    RefreshTexts();
}

void DebugMenuBase::Hide()
{
    // Only the root is switched off; the subscriptions stay in place, so the menu can be shown
    // again without another ManualStart.
    if (Engine::SceneObject* root = visibleRoot.get()) root->SetActive(false);
}

// A menu without a root counts as hidden.
bool DebugMenuBase::Visible() const { return visibleRoot && visibleRoot->activeSelf(); }

void DebugMenuBase::RefreshTexts()
{
    const SystemService* s = systemService.get();
    // Without a service the build number is shown as 0; the version comes from the application and
    // needs no service.
    if (auto* t = versionsText.get())
        t->SetText(fmt::format("App {}\nBuild {}\nEngine {}", Engine::Application::version(), s ? s->BuildVersion() : 0,
                               Engine::Application::version()));
    // The sizes are formatted as floats with no decimals, so a 1080 by 1920 screen starts the line
    // with "1080 x 1920".
    if (auto* t = resolutionText.get())
        t->SetText(fmt::format("{:.0f} x {:.0f} {}dpi", static_cast<float>(Engine::Application::screenWidth()),
                               static_cast<float>(Engine::Application::screenHeight()), s ? s->ScreenDpi() : 0.0f));
    // With no service an empty list is passed, which still yields the six numbered lines.
    if (auto* t = testGroupText.get())
        t->SetText(TestGroupLines(s ? s->Record().testGroupValues : std::vector<std::string>{}));
}

} // namespace Morvek::HyperCasual
