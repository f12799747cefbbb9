// A sound file from content: any bytes decode or are refused without crashing, and a clip that
// decodes is mono or stereo with whole frames.

#include "FuzzContent.h"

#include "engine/audio/AudioFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start();
    FuzzContent::Put("Fuzz/Input.wav", data, size);
    const std::optional<Engine::DecodedAudio> audio = Engine::DecodeAudioFile(FuzzContent::Root() / "Fuzz/Input.wav");
    if (audio && (audio->channels < 1 || audio->channels > 2 || audio->sampleRate <= 0 ||
                  audio->samples.size() % static_cast<size_t>(audio->channels) != 0))
        std::abort();
    return 0;
}
