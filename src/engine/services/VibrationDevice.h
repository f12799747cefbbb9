#pragma once
// A device that vibrates, as the app's vibrator drives it.

#include <optional>
#include <string>

namespace Engine::Services {

class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    virtual bool HasVibrator() const = 0;
    // Nothing on success, else what went wrong.
    virtual std::optional<std::string> Vibrate(int milliseconds) = 0;
    virtual std::optional<std::string> VibrateDefault() = 0;
};

} // namespace Engine::Services
