#pragma once
// The device vibrator as the game uses it; the app service implements it and hands it to the
// arena and the fighters. It lives with the sound, the other way a blow reaches the player, so
// that every layer that buzzes already links it.

namespace Morvek::HyperCasual {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual bool HasVibrator() const = 0;
    virtual bool VibrationEnabled() const = 0;
    virtual void SetEnableVibration(bool enable) = 0;
    virtual void VibrateWeak() = 0;
    virtual void VibrateStrong() = 0;
};

}  // namespace Morvek::HyperCasual
