// The vibrator's pacing on the wall clock, and what it asks of the device.

#include "hypercasual/Vibrator.h"
#include "engine/core/Log.h"
#include "engine/services/VibrationDevice.h"

#include <gtest/gtest.h>

namespace {

// Writes each request into a list owned by the test, since the vibrator takes ownership of the
// device itself. The list must outlive the vibrator. Presence and error are fixed at construction.
class RecordingDevice final : public Engine::Services::VibrationDevice {
public:
    RecordingDevice(std::vector<int>& calls, bool present, std::optional<std::string> error)
        : calls(calls), present(present), error(std::move(error))
    {
    }
    bool HasVibrator() const override { return present; }
    std::optional<std::string> Vibrate(int milliseconds) override
    {
        calls.push_back(milliseconds);
        return error;
    }
    // A duration of -1 marks the default buzz in the list, apart from real durations.
    std::optional<std::string> VibrateDefault() override { return Vibrate(-1); }

private:
    std::vector<int>& calls;
    bool present;
    std::optional<std::string> error;
};

} // namespace

TEST(Vibrator, BuzzesAtMostOncePerIntervalOfWallClock)
{
    // The second buzz is dropped at a gap of 0.1 s but passes at exactly 0.125 s, so the limit
    // itself is allowed. Both 100.0 and 100.125 are exact in binary, which keeps that case free of
    // rounding.
    const struct {
        double gap;
        std::vector<int> expected;
    } cases[] = {{0.1, {16}}, {0.125, {16, 125}}, {0.2, {16, 125}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        std::vector<int> calls;
        double now = 100.0;
        // The clock reads now by reference, so adding the gap moves the vibrator's time without
        // waiting.
        Morvek::HyperCasual::Vibrator vibrator(std::make_unique<RecordingDevice>(calls, true, std::nullopt),
                                               [&] { return now; });
        vibrator.VibrateWeak();
        now += c.gap;
        vibrator.VibrateStrong();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(Vibrator, NoDeviceVibratorMeansNoCallsAndADeviceErrorIsReported)
{
    std::vector<int> calls;
    double now = 0.0;
    Morvek::HyperCasual::Vibrator absent(std::make_unique<RecordingDevice>(calls, false, std::nullopt),
                                         [&] { return now; });
    EXPECT_FALSE(absent.Enabled());
    absent.VibrateStrong();
    EXPECT_TRUE(calls.empty());

    std::vector<std::pair<Engine::LogType, std::string>> log;
    const int token = Engine::Log::Subscribe([&](Engine::LogType t, const std::string& m) { log.emplace_back(t, m); });
    Morvek::HyperCasual::Vibrator failing(std::make_unique<RecordingDevice>(calls, true, "motor stuck"),
                                          [&] { return now; });
    std::string reported;
    failing.OnError = [&](const std::string& error) { reported = error; };
    // The first buzz goes through even with the clock at 0.0: there is no earlier one to keep a
    // distance from.
    failing.VibrateDefault();
    // Unsubscribed before the assertions, because a failing ASSERT leaves the function and the
    // listener refers to the local log.
    Engine::Log::Unsubscribe(token);
    EXPECT_EQ(calls, std::vector<int>{-1});
    EXPECT_EQ(reported, "motor stuck");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, Engine::LogType::Exception);
}
