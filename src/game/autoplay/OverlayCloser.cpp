/*
 * Looks up on each call which overlay control may be tapped, waits until it has been there long
 * enough, then sends a press and, on the next call, its release. The target, the time it has been
 * seen and the pressed flag carry this from call to call.
 */
#include "game/autoplay/OverlayCloser.h"

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/services/review/InAppReview.h"
#include "engine/ui/events/BaseInput.h"
#include "engine/ui/layout/ScreenPoint.h"
#include "engine/ui/widgets/Button.h"
#include "hypercasual/AdService.h"
#include "hypercasual/SystemService.h"

namespace {

using Engine::Services::AdKind;
using Engine::Services::AdMediationSdk;

// The order sets the priority: ad, then NEXT button, then review prompt. An unearned rewarded ad
// returns null at once, so nothing behind it is tapped either.
Engine::SceneObject* ControlToClose(const Morvek::HyperCasual::SystemService* service)
{
    if (auto* sdk = AdMediationSdk::Current(); sdk && sdk->ShowingFullScreen()) {
        const bool waitForReward = sdk->ShownKind() == AdKind::Rewarded && !sdk->RewardEarned();
        return waitForReward ? nullptr : sdk->CloseControl();
    }
    // An ad that closed without reporting it leaves the game's own NEXT button.
    const Morvek::HyperCasual::AdService* ads = service ? service->GetAdService() : nullptr;
    if (ads && ads->AnyVisible()) return &ads->emergencyNextButton->gameObject();
    if (auto* review = Engine::Services::InAppReview::Current()) return review->DismissControl();
    return nullptr;
}

}  // namespace

std::optional<Engine::InputEvent> OverlayCloser::NextEvent()
{
    if (!service) service = Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>();
    Engine::SceneObject* control = ControlToClose(service.get());
    // Clearing the target restarts the wait, so a control that is still there after the tap is
    // seen for another half second before a second one.
    if (pressed && target) {
        // Release where the press was, on the next frame: a click.
        Engine::InputEvent up;
        up.type = Engine::EventType::MouseUp;
        up.position = Engine::UI::ScreenPointOf(*target).value_or(Engine::Vector2{});
        pressed = false;
        target = nullptr;
        ++taps;
        return up;
    }
    pressed = false;
    // Any change of control, including its disappearance, starts the time again.
    if (control != target.get()) {
        target = control;
        seenFor = 0.0f;
    }
    if (!control) return std::nullopt;
    // Unscaled time keeps the wait running when the game is slowed or paused. At 60 frames a
    // second the press comes after about 30 frames.
    seenFor += Engine::Time::unscaledDeltaTime();
    if (seenFor < kReactionSeconds) return std::nullopt;
    Engine::InputEvent down;
    down.type = Engine::EventType::MouseDown;
    down.position = Engine::UI::ScreenPointOf(*control).value_or(Engine::Vector2{});
    pressed = true;
    return down;
}

int OverlayCloser::FeedEachFrame(Engine::Runtime& runtime)
{
    return runtime.AddHook(Engine::RuntimePhase::Platform, [this] {
        if (const auto event = NextEvent()) Engine::UI::BaseInput::Shared().Feed(*event);
    });
}
