#pragma once
// The device vibrator as the arena and the fighters see it.

class IVibrator {
public:
    virtual bool HasVibrator() const = 0;
    virtual bool VibrationEnabled() const = 0;
    virtual void SetEnableVibration(bool enable) = 0;
    virtual void VibrateWeak() = 0;
    virtual void VibrateStrong() = 0;

protected:
    ~IVibrator() = default;
};
