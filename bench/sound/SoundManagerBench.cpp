// Per-frame cost of the sound manager with every channel busy, and of replaying a cached effect.
// Both should allocate nothing; the counter below proves it.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Paths.h"
#include "sound/SoundManager.h"

#include <benchmark/benchmark.h>

#include "../AllocationCount.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>


namespace {

using Morvek::HyperCasual::SoundManager;

// BM_PlaySeCached indexes this array with a mask of 3, so it must keep at least four entries;
// further ones would not be played there.
const std::string_view Effects[] = {"sci-fi_weapon_laser_small_03", "sci-fi_weapon_blaster_laser_fun_04",
                                    "sci-fi_weapon_blaster_laser_boom_01", "ui_button_tap"};
const std::string_view Hum = "hum_electric_light_neon_loop_02";

// The generated clips sit in the build's asset folder, one level above this executable.
void UseBuildAssets()
{
    // A non-empty SD_ASSET_DIR leaves the asset root as it is; an empty one counts as unset.
    if (const char* env = std::getenv("SD_ASSET_DIR"); env && *env) return;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An executable at build/bench/x gives build/assets. If the link cannot be read, the root
    // stays unchanged.
    if (!ec) Engine::Paths::SetAssetRoot(exe.parent_path().parent_path() / "assets");
}

// Owns a started sound manager on an open audio device. The asset root is set before anything
// loads, and the clips are preloaded here so that the benchmark loops measure playing and not
// loading.
struct Session {
    explicit Session(int channels)
    {
        UseBuildAssets();
        Engine::RegisterAudioTypes();
        Engine::AudioDevice::Open(false);
        sound = std::make_unique<SoundManager>(SoundManager::Settings{.seChannelCount = channels});
        sound->ManualStart();
        sound->Preload(Effects);
        sound->Preload(Hum);
        // Polls with sleeps of at least 1 ms, so the wait takes about 5 s or more before it gives
        // up and the session goes on.
        for (int frame = 0; frame < 5000 && (sound->IsAnyClipLoading(Effects) || sound->IsClipLoading(Hum)); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sound->ManualUpdate(0.0f);
        }
    }
    ~Session()
    {
        // Members are destroyed after this body, so without the explicit reset the manager would
        // outlive the open device.
        sound.reset();
        Engine::AudioDevice::Close();
    }
    std::unique_ptr<SoundManager> sound;
};

// Take before right ahead of the loop, or setup is counted too. The library divides by the
// iterations: 600 allocations over 300 iterations show as 2.
void ReportAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(BenchAllocations::Count() - before), benchmark::Counter::kAvgIterations);
}

void BM_ManualUpdateAllChannelsBusy(benchmark::State& state)
{
    Session session(static_cast<int>(state.range(0)));
    SoundManager& sound = *session.sound;
    for (int i = 0; i < sound.SeChannelCount(); ++i)
        sound.PlaySe(Hum, -20.0f, true, false, 0.5f + 0.1f * i);
    sound.PlayBgm(Hum, -10.0f);
    int frame = 0;
    const long long before = BenchAllocations::Count();
    for (auto _ : state) {
        // The arena changes both hum channels every frame.
        sound.SetSeVolume(0, -30.0f + static_cast<float>(frame % 20));
        // Volume runs from -30 to -11 over 20 frames and pitch from 0.5 to 0.99 over 50, so
        // successive frames pass different values.
        sound.SetSePitch(1, 0.5f + 0.01f * static_cast<float>(frame % 50));
        sound.ManualUpdate(1.0f / 60.0f);
        ++frame;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ManualUpdateAllChannelsBusy)->Arg(4)->Arg(16);

// No ManualUpdate runs between plays, so the loop holds the cost of PlaySe alone.
void BM_PlaySeCached(benchmark::State& state)
{
    Session session(4);
    SoundManager& sound = *session.sound;
    int i = 0;
    const long long before = BenchAllocations::Count();
    for (auto _ : state)
        benchmark::DoNotOptimize(sound.PlaySe(Effects[i++ & 3], -6.0f, false, true, 1.1f));
    ReportAllocations(state, before);
}
BENCHMARK(BM_PlaySeCached);

} // namespace
