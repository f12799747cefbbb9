#pragma once
// The sound output. Players get their speakers; headless runs, tests and recordings get a loopback
// device that mixes only when the game clock says so (Advance), which keeps it silent where there
// is no sound card, deterministic, and recordable as WAV. Runs nobody hears or records get the
// silent output: no mixing at all, sources play and stop on the game clock just as if mixed.

#include <cstdint>
#include <filesystem>

namespace Engine {

class AudioDevice {
public:
    enum class Kind { None, Speakers, Loopback, Silent };

    // preferSpeakers: try the system's default device first. Falls back to loopback either way.
    // Open once, before any AudioSource or AudioClip exists; Close after the last is gone.
    static bool Open(bool preferSpeakers);
    // The silent output: nothing is mixed and nothing can be recorded, which saves the mixing.
    static bool OpenSilent();
    static void Close();
    static Kind Current();
    static int SampleRate();

    // Reopens the output with the same settings (after a device change); sources and clips survive.
    static bool Restart();

    // Loopback and silent: moves the output on by this much game time (fractions of a sample carry
    // over); the loopback mixes it. No-op otherwise.
    static void Advance(double seconds);
    // Output frames advanced since the output opened: the clock silent sources play on.
    static int64_t ClockFrames();

    // While muted every source still plays but nothing is heard (a replay running ahead to its
    // round); the silent output has nothing to mute.
    static void SetMuted(bool muted);

    // Loopback only: every mixed frame from now on goes to a 16-bit stereo WAV file.
    static bool StartRecording(const std::filesystem::path& path);
    static void StopRecording();
    static bool Recording();
};

} // namespace Engine
