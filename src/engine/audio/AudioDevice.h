#pragma once
// The sound output. Players get their speakers; headless runs, tests and recordings get a loopback
// device that mixes only when the game clock says so (Advance), which keeps it silent where there
// is no sound card, deterministic, and recordable as WAV.

#include <filesystem>

namespace Engine {

class AudioDevice {
public:
    enum class Kind { None, Speakers, Loopback };

    // preferSpeakers: try the system's default device first. Falls back to loopback either way.
    // Open once, before any AudioSource or AudioClip exists; Close after the last is gone.
    static bool Open(bool preferSpeakers);
    static void Close();
    static Kind Current();
    static int SampleRate();

    // Reopens the output with the same settings (after a device change); sources and clips survive.
    static bool Restart();

    // Loopback only: mixes this much game time (fractions of a sample carry over). No-op otherwise.
    static void Advance(double seconds);

    // Loopback only: every mixed frame from now on goes to a 16-bit stereo WAV file.
    static bool StartRecording(const std::filesystem::path& path);
    static void StopRecording();
    static bool Recording();
};

} // namespace Engine
