#pragma once
// The device vibrator on a desktop: the rumble of the connected game controllers. With none
// connected there is no vibrator.

#include "engine/services/VibrationDevice.h"

namespace Engine::Services {

class GamepadRumble final : public VibrationDevice {
public:
    static constexpr int DefaultMilliseconds = 400;

    bool HasVibrator() const override;
    std::optional<std::string> Vibrate(int milliseconds) override;
    std::optional<std::string> VibrateDefault() override { return Vibrate(DefaultMilliseconds); }
};

} // namespace Engine::Services
