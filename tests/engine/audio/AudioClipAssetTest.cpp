/*
 * Checks that asynchronous loading picks the right file and reports the right asset type. The
 * fixture points the asset root at a scratch folder holding one real tone and one text file with a
 * sound ending; the tests then issue requests and poll them until done. The asset root and the
 * suspend switch are shared static state, so the order of changing and restoring them matters.
 */
#include "engine/audio/AudioClip.h"

#include "AudioTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/Paths.h"

#include <chrono>
#include <fstream>
#include <thread>

using namespace Engine;

namespace {

// Polls the way the game does, once per "frame", with a bound so a broken worker fails the test.
bool WaitDone(const ResourceRequest& request)
{
    // With at least 1 ms of sleep per round, giving up takes five seconds or more.
    for (int frame = 0; frame < 5000; ++frame) {
        if (request.isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class AudioClipAsset : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AudioDevice::Open(false));
        Paths::SetAssetRoot(dir.path);
        AudioTest::WriteWav(dir.path / "Sounds" / "tone.wav", AudioTest::Sine(440.0, 0.5, 0.5));
        // The ending promises sound but the bytes are text, so the reported type has to come from
        // the content.
        std::ofstream(dir.path / "Sounds" / "readme.wav") << "text, not sound";
    }
    void TearDown() override
    {
        // The switch outlives the fixture; resuming here keeps a suspended state from reaching the
        // next test.
        Resources::SuspendAsyncLoading(false);
        AudioDevice::Close();
    }
    AudioTest::ScratchDir dir;
};

} // namespace

TEST_F(AudioClipAsset, ResolvesResourcePathsAndReportsWhatItFound)
{
    struct Case {
        const char* path;
        std::string_view type; // empty: no asset
        float length;
    };
    const Case cases[] = {
        {"Sounds/tone", "AudioClip", 0.5f},     // ending found on disk
        {"Sounds/tone.wav", "AudioClip", 0.5f}, // ending given
        {"Sounds/readme", "TextAsset", 0.0f},   // a file, but no sound
        {"Sounds/absent", "", 0.0f},
        {"../outside/tone", "", 0.0f}, // refused: leaves the asset root
    };
    for (const Case& c : cases) {
        ResourceRequest request = Resources::LoadAsync(c.path, AudioClip::AssetKind);
        ASSERT_TRUE(WaitDone(request)) << c.path;
        const std::shared_ptr<Asset> asset = request.asset();
        EXPECT_EQ(asset ? asset->TypeName() : "", c.type) << c.path;
        // Null for the text asset and for missing files, so a length is compared for real clips
        // alone.
        if (auto clip = request.assetAs<AudioClip>()) {
            EXPECT_FLOAT_EQ(clip->Length(), c.length) << c.path;
        }
    }
}

TEST_F(AudioClipAsset, AnAsyncRequestKeepsTheFileItWasAskedForWhenTheAssetRootChanges)
{
    const std::filesystem::path other = dir.path / "other";
    // Twice as long as the tone under the first root, so the clip's length tells which file was
    // read.
    AudioTest::WriteWav(other / "Sounds" / "tone.wav", AudioTest::Sine(440.0, 1.0, 0.5));

    Resources::SuspendAsyncLoading(true);
    ResourceRequest request = Resources::LoadAsync("Sounds/tone", AudioClip::AssetKind);
    // Gives a worker that ignored the suspension time to finish and be caught by the check below.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request.isDone()) << "held in flight";
    // The root has to change while the request is still held; after the load is done the switch
    // would prove nothing.
    Paths::SetAssetRoot(other);
    Resources::SuspendAsyncLoading(false);
    ASSERT_TRUE(WaitDone(request));
    const auto clip = request.assetAs<AudioClip>();
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f) << "the tone under the root of the request";
}
