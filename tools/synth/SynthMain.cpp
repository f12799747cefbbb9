// sound-synth OUTPUT_DIR: writes every clip the game plays as a 48 kHz mono 16-bit WAV.
#include "Recipes.h"

#include "engine/audio/AudioFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-synth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::u8path(argv[1]);
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(dir, ec);
    for (const Synth::Recipe& recipe : Synth::AllRecipes()) {
        const Synth::Buffer samples = recipe.make();
        // u8path reads the bytes as UTF-8, which the Japanese recipe names need where the native
        // narrow encoding differs.
        const std::filesystem::path file = dir / std::filesystem::u8path(std::string(recipe.name) + ".wav");
        Engine::WavWriter writer;
        // The first file that cannot be opened ends the run with code 1; clips written before it
        // stay on disk.
        if (!writer.Open(file, Synth::SampleRate, 1)) {
            std::fprintf(stderr, "sound-synth: cannot write %s\n", file.c_str());
            return 1;
        }
        writer.Write(samples);
        std::printf("%-44s %5.2f s  %s\n", recipe.name, Synth::TimeOf(static_cast<int64_t>(samples.size())),
                    recipe.sound);
    }
    return 0;
}
