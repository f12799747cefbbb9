/*
 * Finds and decodes sound files on one worker thread and turns the result into a clip on the main
 * thread. A request and the worker share a State: LoadAudioClipAsync queues it, the worker fills
 * it and sets finished, and the next IsDone call makes the clip from it. Nothing but the path may
 * be read from the State before finished is seen as true. The other getters report a result only
 * after IsDone has returned true.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace Engine {

namespace fs = std::filesystem;

struct AudioLoadRequest::State {
    std::string path;
    // Written by the worker before finished is set; read by the main thread after.
    std::optional<fs::path> file;
    std::optional<DecodedAudio> audio;
    std::string error;
    std::atomic<bool> finished = false;
};

namespace {

std::optional<fs::path> FindFile(std::string_view resourcePath)
{
    const std::optional<fs::path> base = Paths::ResolveAsset(resourcePath);
    if (!base) return std::nullopt;
    std::error_code ec;
    // A dot in the name counts as an extension, so "Hit.v2" is first tried as it stands. If there
    // is no such file, the endings are appended rather than swapped in, giving "Hit.v2.wav" next.
    // The error code overload makes a filesystem error count as no file instead of throwing on the
    // worker.
    if (base->has_extension() && fs::is_regular_file(*base, ec)) return base;
    for (const char* extension : {".wav", ".ogg", ".flac"}) {
        fs::path candidate = *base;
        candidate += extension;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

void Decode(AudioLoadRequest::State& state)
{
    state.file = FindFile(state.path);
    if (state.file) state.audio = DecodeAudioFile(*state.file, &state.error);
    // Must stay the last write: the release store publishes file, audio and error to the thread
    // that reads finished with acquire.
    state.finished.store(true, std::memory_order_release);
}

// One thread for all files: loads are few and short, and their order stays the request order.
class DecodeWorker {
public:
    // Lets the file being decoded finish and leaves queued ones undone. The join is required,
    // since destroying a joinable std::thread ends the program.
    ~DecodeWorker()
    {
        {
            std::lock_guard lock(mutex);
            quitting = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Push(std::shared_ptr<AudioLoadRequest::State> state)
    {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(state));
            // The thread starts with the first request. It cannot take from the queue until this
            // lock is released.
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        wake.notify_all();
    }

    void Suspend(bool value)
    {
        {
            std::lock_guard lock(mutex);
            suspended = value;
        }
        wake.notify_all();
    }

private:
    void Run()
    {
        for (;;) {
            std::shared_ptr<AudioLoadRequest::State> next;
            {
                std::unique_lock lock(mutex);
                // Quitting is tested apart from suspended, so a suspended worker can still be shut
                // down.
                wake.wait(lock, [this] { return quitting || (!suspended && !queue.empty()); });
                if (quitting) return;
                next = std::move(queue.front());
                queue.pop_front();
            }
            // Decodes outside the lock, so Push and Suspend never wait for a file. The local
            // pointer keeps the State alive if the request is dropped meanwhile.
            Decode(*next);
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<AudioLoadRequest::State>> queue;
    bool suspended = false;
    bool quitting = false;
    std::thread thread;
};

DecodeWorker& Worker()
{
    static DecodeWorker worker;
    return worker;
}

} // namespace

AudioLoadRequest::AudioLoadRequest(std::shared_ptr<State> state) : state(std::move(state)) {}

bool AudioLoadRequest::IsDone()
{
    // Later calls stop here, so the warning is logged and the clip made at most once, and a clip
    // dropped by Unload does not come back.
    if (done) return true;
    if (!state->finished.load(std::memory_order_acquire)) return false;
    done = true;
    // Logged here rather than on the worker: log subscribers expect the main thread.
    if (state->file && !state->audio)
        Log::Warning(fmt::format("audio: {} is not a sound we can play: {}", state->file->string(), state->error));
    if (state->audio) {
        audioAsset = true;
        const DecodedAudio& audio = *state->audio;
        clip = AudioClip::Create(state->path, audio.sampleRate, audio.channels, audio.samples);
        // The samples have been handed to Create, so their memory is freed now; audioAsset
        // remembers that the file was a sound.
        state->audio.reset();
    }
    return true;
}

// Checks done first, because the worker may still be writing file until then.
bool AudioLoadRequest::HasAsset() const { return done && state->file.has_value(); }

std::string_view AudioLoadRequest::AssetTypeName() const
{
    if (!HasAsset()) return {};
    return audioAsset ? "AudioClip" : "Bytes";
}

void AudioLoadRequest::Unload() { clip.reset(); }

const std::string& AudioLoadRequest::Path() const { return state->path; }

std::shared_ptr<AudioLoadRequest> LoadAudioClipAsync(std::string_view resourcePath)
{
    auto state = std::make_shared<AudioLoadRequest::State>();
    state->path = std::string(resourcePath);
    Worker().Push(state);
    return std::make_shared<AudioLoadRequest>(std::move(state));
}

void SuspendAudioDecoding(bool suspended) { Worker().Suspend(suspended); }

} // namespace Engine
