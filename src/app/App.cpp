#include "app/App.h"

#include "app/AppShell.h"
#include "app/GameLoop.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplaySource.h"
#include "app/replay/RoundState.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "arena/Level.h"
#include "game/Main.h"
#include "engine/scene/Scene.h"
#include "engine/ui/events/BaseInput.h"
#include "engine/ui/events/EventSystem.h"
#include "game/GameRegistration.h"
#include "game/authoring/PathAuthoring.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/BalancePage.h"
#include "game/autoplay/BalanceRun.h"
#include "game/autoplay/BalanceSummary.h"
#include "game/autoplay/ReportFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr const char* MainScenePath = "Scenes/Main";

std::filesystem::path ReplayFolder() { return Engine::Paths::DataDir() / "replays"; }

// The main scene when the content has one; an empty scene otherwise (tools, bare builds).
Engine::Scene OpenMainScene()
{
    if (Engine::Resources::Locate(MainScenePath, Engine::SceneKind)) {
        Engine::Scene scene = Engine::LoadSceneAdditive(MainScenePath);
        if (scene.IsValid()) {
            Engine::SceneManager::SetActiveScene(scene);
            return scene;
        }
    }
    Engine::Scene empty = Engine::SceneManager::CreateScene("Main");
    Engine::SceneManager::SetActiveScene(empty);
    return empty;
}

// A window needs a display, or a video driver chosen on purpose (tests choose the offscreen one).
bool CanShowWindow()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A data folder of its own for a run whose saves are thrown away; removed with it.
class ScratchDataDir {
public:
    ScratchDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "stroke-duel-balance-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    ~ScratchDataDir()
    {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    const std::filesystem::path& path() const { return dir; }

private:
    std::filesystem::path dir;
};

std::filesystem::path AuthoredContentRoot()
{
#ifdef SD_SOURCE_ASSET_DIR
    return SD_SOURCE_ASSET_DIR;
#else
    return Engine::Paths::AssetRoot();
#endif
}

}  // namespace

LoopSummary App::RunLoop(GameLoop& loop) const
{
    // A headless run with no limit given stops after 300 frames rather than never.
    LoopLimits limits{cl_.frames, cl_.seconds};
    if (cl_.headless && !limits.frames && !limits.seconds) limits.frames = 300;
    LoopSummary s = cl_.headless ? loop.RunHeadless(limits) : loop.RunRealtime(limits);
    std::printf("frames: %lld fixed_steps: %lld wall_ms: %.0f\n", static_cast<long long>(s.frames),
                static_cast<long long>(s.fixedSteps), s.wallMs);
    return s;
}

int App::RunGame(GameLoop& loop) const
{
    RunLoop(loop);
    return 0;
}

int App::RunAutoplay(Engine::Runtime& runtime, GameLoop& loop, AppShell& shell) const
{
    AutoplayOptions ao;
    ao.rounds = cl_.rounds;
    // --frames and --seconds cut the bot's run short too (a screenshot of a moment mid-round).
    int64_t frames = 0;
    double seconds = 0.0;
    bool cutShort = false;
    ao.afterFrame = [&](float dt) {
        shell.AfterFrame(dt);
        ++frames;
        seconds += dt;
        const bool limitReached = (cl_.frames && frames >= *cl_.frames) || (cl_.seconds && seconds >= *cl_.seconds);
        cutShort = loop.stopRequested() || limitReached;
        return !cutShort;
    };
    Autoplay::ParseStrategy(cl_.bot, ao.strategy);
    ao.rewards = cl_.takeRewards ? DuelBot::Rewards::Take : DuelBot::Rewards::Decline;
    // In a window the bot plays on the wall clock, as a player would; headless on the virtual one.
    WallFrameClock frameClock;
    if (!cl_.headless) ao.nextFrameSeconds = [&frameClock] { return frameClock.Next(); };
    const auto start = std::chrono::steady_clock::now();
    std::vector<RoundRecord> rounds = Autoplay::Run(runtime, ao);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int wins = 0;
    for (const RoundRecord& r : rounds) wins += r.outcome == "win" ? 1 : 0;
    // How fast the bot plays: the figure headless bot runs are judged by.
    std::printf("rounds: %zu wins: %d frames: %lld game_s: %.1f wall_ms: %.0f rounds_per_minute: %.0f "
                "x_realtime: %.1f\n",
                rounds.size(), wins, static_cast<long long>(frames), seconds, wallSeconds * 1000.0,
                wallSeconds > 0.0 ? static_cast<double>(rounds.size()) * 60.0 / wallSeconds : 0.0,
                wallSeconds > 0.0 ? seconds / wallSeconds : 0.0);
    // A bot that could not play what it was asked (no game in the scene) must not pass for success.
    const bool playedShort = static_cast<int>(rounds.size()) < cl_.rounds && !cutShort;
    if (playedShort)
        std::fprintf(stderr, "stroke-duel: the bot played %zu of %d rounds\n", rounds.size(), cl_.rounds);
    const bool reportFailed = cl_.report && !WriteRoundReport(*cl_.report, rounds);
    return playedShort || reportFailed ? 1 : 0;
}

int App::RunBalance(Engine::Runtime& runtime, GameLoop& loop, AppShell& shell) const
{
    // A run of minutes must not end in a page that can't be written.
    for (const auto& file : {cl_.reportHtml, cl_.report}) {
        if (!file) continue;
        if (const auto problem = ReportPathProblem(*file)) {
            std::fprintf(stderr, "stroke-duel: can't write %s: %s\n", file->c_str(), problem->c_str());
            return 1;
        }
    }
    BalanceOptions bo;
    bo.plays = *cl_.balance;
    bo.seed = cl_.seed.value_or(bo.seed);
    Autoplay::ParseStrategy(cl_.bot, bo.strategy);
    bo.afterFrame = [&](float dt) {
        shell.AfterFrame(dt);
        return !loop.stopRequested();
    };
    const auto start = std::chrono::steady_clock::now();
    const BalanceRun run = BalanceRun::Play(runtime, bo);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::vector<ArenaSummary> arenas = SummarizeBalance(run);
    std::vector<RoundRecord> rounds;
    for (const ArenaPlays& a : run.arenas) rounds.insert(rounds.end(), a.rounds.begin(), a.rounds.end());
    for (const ArenaSummary& a : arenas) std::printf("%s\n", SummaryLine(a).c_str());
    std::printf("balance: arenas: %zu plays: %d rounds: %zu seed: %u wall_ms: %.0f\n", arenas.size(), run.plays,
                rounds.size(), bo.seed, wallMs);

    int code = run.complete && !run.arenas.empty() ? 0 : 1;
    if (cl_.reportHtml && !WriteReportFile(*cl_.reportHtml, BalancePageHtml(run, arenas, bo))) code = 1;
    if (cl_.report && !WriteRoundReport(*cl_.report, rounds)) code = 1;
    return code;
}

int App::RunAuthoring(GameLoop& loop, AppShell& shell, const std::filesystem::path& file) const
{
    PathAuthoring authoring(*cl_.authorPath, file);
    loop.afterFrame = [&](float dt) {
        shell.AfterFrame(dt);
        if (authoring.Poll() != PathAuthoring::Status::Drawing) loop.RequestStop();
    };
    if (authoring.GetStatus() == PathAuthoring::Status::Drawing) RunLoop(loop);
    if (authoring.GetStatus() == PathAuthoring::Status::Drawing)
        Engine::Log::Error("author-path: no stroke was drawn; nothing written");
    return authoring.GetStatus() == PathAuthoring::Status::Written ? 0 : 1;
}

int App::RunReplay(Engine::Runtime& runtime, GameLoop& loop, AppShell& shell, const ReplayRound& replay) const
{
    const Recording& recording = replay.recording;
    const RecordedRound& round = replay.round();
    // The rounds before it run ahead unseen; the round itself plays at its own pace in a window.
    shell.RunAhead(round.firstFrame > 0);
    auto wallStart = std::chrono::steady_clock::now();
    double played = 0.0;
    for (int64_t i = 0; i < round.endFrame && !loop.stopRequested(); ++i) {
        if (i == round.firstFrame) {
            shell.RunAhead(false);
            wallStart = std::chrono::steady_clock::now();
            played = 0.0;
        }
        const RecordedFrame& frame = recording.frames[static_cast<size_t>(i)];
        replayInput_ = &frame.input;
        runtime.Tick(frame.dt);
        shell.AfterFrame(frame.dt);
        if (i >= round.firstFrame && !cl_.headless) {
            played += frame.dt;
            std::this_thread::sleep_until(wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(played)));
        }
    }
    replayInput_ = nullptr;
    if (loop.stopRequested()) return 0;  // the player closed the window
    // Where the recording stood after the round's last frame.
    const Main* main = Engine::FindObjectOfType<Main>();
    const std::string digest = main && main->CurrentLevel() ? RoundStateDigest(*main->CurrentLevel()) : "";
    if (digest != round.digest) {
        std::fprintf(stderr, "stroke-duel: the replay went another way than the round recorded (level %d, %s): "
                             "the game changed since\n", round.level + 1, round.arena.c_str());
        return 1;
    }
    std::printf("replay: level %d (%s) played back exactly: %lld frames\n", round.level + 1, round.arena.c_str(),
                static_cast<long long>(round.endFrame - round.firstFrame));
    return 0;
}

int App::Run()
{
    if (!cl_.headless && !CanShowWindow()) {
        std::fprintf(stderr, "stroke-duel: no display to open a window on (DISPLAY is not set); "
                             "--headless runs without one\n");
        return 1;
    }
    if (cl_.dataDir) Engine::Paths::SetDataDir(*cl_.dataDir);
    Engine::Log::SetPrintLevel(cl_.logLevel);
    const Engine::LogFile logFile(Engine::Paths::DataDir() / "stroke-duel.log");
    // The balance run starts every play from an empty save: it saves into a folder of its own, so
    // the player's progress is never touched (the log still goes to the player's folder).
    std::optional<ScratchDataDir> scratch;
    if (cl_.balance) {
        scratch.emplace();
        if (scratch->path().empty()) {
            std::fprintf(stderr, "stroke-duel: can't make a scratch data folder for the balance run\n");
            return 1;
        }
        Engine::Paths::SetDataDir(scratch->path());
    }
    // A replay plays in a folder of its own too, from the saves its recording started with.
    std::optional<ReplayRound> replay;
    if (cl_.replay) {
        scratch.emplace();
        std::string error = scratch->path().empty() ? "no scratch data folder" : "";
        if (error.empty()) replay = PrepareReplay(*cl_.replay, ReplayFolder(), scratch->path(), error);
        if (!replay) {
            std::fprintf(stderr, "stroke-duel: can't replay %s: %s\n", cl_.replay->c_str(), error.c_str());
            return 1;
        }
        Engine::Paths::SetDataDir(scratch->path());
    }
    // Every run has a seed, so that its rounds can be played back.
    const uint32_t seed = replay ? replay->recording.seed : cl_.seed ? *cl_.seed : std::random_device{}();
    Engine::Random::InitState(seed);
    RegisterGameTypes();
    std::optional<std::filesystem::path> authoredFile;
    if (cl_.authorPath) {
        authoredFile = PathAuthoring::StoredPathFile(*cl_.authorPath, AuthoredContentRoot());
        if (!authoredFile) {
            std::fprintf(stderr, "stroke-duel: --author-path '%s' must name content inside the asset root\n",
                         cl_.authorPath->c_str());
            return 2;
        }
    }

    AppShellOptions so;
    so.headless = cl_.headless;
    so.fullscreen = cl_.fullscreen;
    if (cl_.width) so.width = *cl_.width;
    if (cl_.height) so.height = *cl_.height;
    if (replay) {
        so.width = replay->recording.width;
        so.height = replay->recording.height;
    }
    so.render = !cl_.headless || cl_.screenshot.has_value() || cl_.exportGif.has_value();
    if (cl_.recordAudio) so.recordAudio = *cl_.recordAudio;
    if (cl_.exportGif) so.exportGif = *cl_.exportGif;
    so.screenshotDir = Engine::Paths::DataDir();
    Engine::Runtime runtime;
    AppShell shell;
    if (!shell.Open(so, runtime)) {
        std::fprintf(stderr, "stroke-duel: could not open the window or the renderer\n");
        return 1;
    }

    GameLoop loop(runtime);
    runtime.AddHook(Engine::RuntimePhase::Platform, [&] {
        shell.PumpEvents();
        if (shell.quitRequested()) loop.RequestStop();
        Engine::UI::BaseInput& input = Engine::UI::BaseInput::Shared();
        if (!replayInput_) {
            shell.FeedInput(input, Engine::Time::unscaledDeltaTime());
            return;
        }
        input.BeginFrame();
        for (const Engine::InputEvent& e : *replayInput_) input.Feed(e);
    });
    Engine::UI::EventSystem::Install(runtime);
    loop.afterFrame = [&](float dt) { shell.AfterFrame(dt); };

    // Plays and bot runs are kept for replays, from the saves they start with.
    std::optional<ReplayRecorder> recorder;
    if (!replay && !cl_.balance && !authoredFile) {
        Recording start;
        start.gameVersion = SD_VERSION;
        start.seed = seed;
        start.width = shell.width();
        start.height = shell.height();
        start.ReadSaves(Engine::Paths::DataDir());
        recorder.emplace(ReplayFolder(), std::move(start), shell);
    }

    OpenMainScene();
    int code = authoredFile   ? RunAuthoring(loop, shell, *authoredFile)
               : replay       ? RunReplay(runtime, loop, shell, *replay)
               : cl_.balance  ? RunBalance(runtime, loop, shell)
               : cl_.autoplay ? RunAutoplay(runtime, loop, shell)
                              : RunGame(loop);
    if (recorder) recorder->Finish();

    if (cl_.screenshot) {
        if (cl_.headless) shell.RenderNow();
        if (!shell.Screenshot(*cl_.screenshot)) code = 1;
        // Start-up and memory figures: a one-frame run is the time to the first picture.
        if (cl_.headless) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
            std::printf("screenshot_after_ms: %.0f peak_rss_mib: %.1f\n", ms, PeakMemoryMiB());
        }
    }
    Engine::PlayerPrefs::Save();
    if (const int failed = Engine::PlayerPrefs::FailedSaves(); failed > 0 && cl_.headless) {
        // Unattended runs are judged by their exit code; lost progress must not pass for success.
        std::fprintf(stderr, "stroke-duel: %d saves of the progress failed\n", failed);
        if (code == 0) code = 1;
    }
    Engine::SceneManager::Reset();
    if (!shell.Close() && code == 0) code = 1;
    return code;
}
