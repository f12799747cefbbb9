/*
 * Sends paced buzz requests to a vibration device: the public Vibrate calls go through Fire, which
 * drops a request made too soon after the last accepted one and reports a device error to the log,
 * then to OnError.
 */
#include "hypercasual/Vibrator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/GamepadRumble.h"

#include <limits>

namespace Morvek::HyperCasual {

Vibrator& Vibrator::Instance()
{
    static Vibrator instance(std::make_unique<Engine::Services::GamepadRumble>());
    return instance;
}

Vibrator::Vibrator(std::unique_ptr<Engine::Services::VibrationDevice> device, std::function<double()> clock)
    : device(std::move(device)), clock(clock ? std::move(clock) : [] { return Engine::Time::realtimeSinceStartup(); }),
      lastFireTime(-std::numeric_limits<double>::infinity())
{
}

Vibrator::~Vibrator() = default;

bool Vibrator::Enabled() const { return device && device->HasVibrator(); }

void Vibrator::Fire(int milliseconds)
{
    const double now = clock();
    if (now - lastFireTime < minInterval) return;
    // Set before the device check, so a request with no vibrator present starts the wait too:
    // after one at 10.0 s, one at 10.1 is dropped and one at 10.125 passes.
    lastFireTime = now;
    if (!Enabled()) return; // no vibrator: nothing to ask (a phone without one does the same)
    const std::optional<std::string> error =
        milliseconds > 0 ? device->Vibrate(milliseconds) : device->VibrateDefault();
    if (!error) return;
    Engine::Log::Exception("Vibrator: " + *error);
    if (OnError) OnError(*error);
}

} // namespace Morvek::HyperCasual
