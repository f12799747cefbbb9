// Sound files as the "audioclip" resource kind: decoded on the loading worker, handed to the
// sound output on the main thread.

#include "engine/audio/AudioClipAsset.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "engine/core/Log.h"

#include <optional>
#include <string>

namespace Engine {

namespace {

// What the worker made of a file: the samples, or why it is no sound and the file's bytes.
struct ReadSound {
    std::optional<DecodedAudio> audio;
    std::string error;
};

bool ReadSoundFile(AssetSource& source)
{
    ReadSound read;
    read.audio = DecodeAudioFile(source.file, &read.error);
    if (!read.audio && !ReadAssetBytes(source)) return false;
    source.read = std::move(read);
    return true;
}

std::shared_ptr<Asset> LoadSound(const AssetSource& source)
{
    const auto* read = std::any_cast<ReadSound>(&source.read);
    if (!read) return nullptr;
    const std::optional<DecodedAudio>& audio = read->audio;
    if (audio) return AudioClip::Create(source.path, audio->sampleRate, audio->channels, audio->samples);
    // Logged here rather than on the worker: log subscribers expect the main thread.
    Log::Warning(fmt::format("audio: {} is not a sound we can play: {}", source.file.string(), read->error));
    return std::make_shared<TextAsset>(source.bytes);
}

} // namespace

void RegisterAudioClipKind()
{
    Resources::RegisterKind(AudioClip::AssetKind, {".wav", ".ogg", ".flac", ""}, &LoadSound, &ReadSoundFile);
}

} // namespace Engine
