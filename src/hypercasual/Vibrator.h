#pragma once
// The device vibrator with the app's pacing: at most one buzz per minInterval of wall-clock time
// (a flurry of blows must not merge into one long rumble), weak and strong as short and long.

#include <functional>
#include <memory>
#include <string>

namespace Engine::Services {
class VibrationDevice;
}

namespace Morvek::HyperCasual {

class Vibrator {
public:
    static constexpr double minInterval = 0.125;

    // Made on first use, over the game controllers' rumble.
    static Vibrator& Instance();

    // clock: wall-clock seconds (the process's real time by default).
    explicit Vibrator(std::unique_ptr<Engine::Services::VibrationDevice> device, std::function<double()> clock = {});
    ~Vibrator();

    // The device has a vibrator now (a controller may be plugged in or pulled out at any time).
    bool Enabled() const;

    void VibrateWeak() { Fire(AndroidWeakDuration); }
    void VibrateStrong() { Fire(AndroidStrongDuration); }
    void VibrateDefault() { Fire(0); }

    int AndroidWeakDuration = 16;
    int AndroidStrongDuration = 125;
    std::function<void(const std::string& error)> OnError;

private:
    // milliseconds 0: the device's default vibration.
    void Fire(int milliseconds);

    std::unique_ptr<Engine::Services::VibrationDevice> device;
    std::function<double()> clock;
    double lastFireTime;
};

} // namespace Morvek::HyperCasual
