#include "engine/audio/AudioClipLoader.h"

#include "AudioTestSupport.h"
#include "engine/core/Paths.h"

#include <chrono>
#include <fstream>
#include <thread>

using namespace Engine;

namespace {

// Polls the way the game does, once per "frame", with a bound so a broken worker fails the test.
bool WaitDone(AudioLoadRequest& request)
{
    for (int frame = 0; frame < 5000; ++frame) {
        if (request.IsDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class AudioClipLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AudioDevice::Open(false));
        Paths::SetAssetRoot(dir.path);
        AudioTest::WriteWav(dir.path / "Sounds" / "tone.wav", AudioTest::Sine(440.0, 0.5, 0.5));
        std::ofstream(dir.path / "Sounds" / "readme.wav") << "text, not sound";
    }
    void TearDown() override { AudioDevice::Close(); }
    AudioTest::ScratchDir dir;
};

} // namespace

TEST_F(AudioClipLoader, ResolvesResourcePathsAndReportsWhatItFound)
{
    struct Case {
        const char* path;
        bool asset;
        std::string_view type;
        float length;
    };
    const Case cases[] = {
        {"Sounds/tone", true, "AudioClip", 0.5f},     // extension found on disk
        {"Sounds/tone.wav", true, "AudioClip", 0.5f}, // extension given
        {"Sounds/readme", true, "Bytes", 0.0f},       // a file, but no sound
        {"Sounds/absent", false, "", 0.0f},
        {"../outside/tone", false, "", 0.0f}, // refused: leaves the asset root
    };
    for (const Case& c : cases) {
        auto request = LoadAudioClipAsync(c.path);
        ASSERT_TRUE(WaitDone(*request)) << c.path;
        EXPECT_EQ(request->HasAsset(), c.asset) << c.path;
        EXPECT_EQ(request->AssetTypeName(), c.type) << c.path;
        EXPECT_EQ(request->Clip() != nullptr, c.length > 0.0f) << c.path;
        if (request->Clip()) {
            EXPECT_FLOAT_EQ(request->Clip()->Length(), c.length) << c.path;
        }
    }
}

TEST_F(AudioClipLoader, SuspendedDecodingKeepsRequestsInFlight)
{
    SuspendAudioDecoding(true);
    auto request = LoadAudioClipAsync("Sounds/tone");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->IsDone());
    SuspendAudioDecoding(false);
    ASSERT_TRUE(WaitDone(*request));
    ASSERT_TRUE(request->Clip());
    // Unload drops the request's hold; a holder elsewhere keeps the clip alive.
    std::weak_ptr<AudioClip> watch = request->Clip();
    std::shared_ptr<AudioClip> holder = request->Clip();
    request->Unload();
    EXPECT_FALSE(watch.expired());
    holder.reset();
    EXPECT_TRUE(watch.expired());
}
