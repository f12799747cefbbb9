/*
 * Checks how loaded clips are ranked, kept and dropped, mostly on a cache of its own without any
 * channels. A load puts the name at the head of the ranking and decodes in the background; the
 * cache's update then polls the loads and trims from the tail down to the size. Clips that are
 * held or still loading are passed over, so the tests first settle their loads and then ask again
 * in a chosen order. The remaining tests cover unknown names, paths, files that fail to load, and
 * when the samples are really freed.
 */
#include "SoundFixture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>

namespace {

using ClipManager = SoundManager::ClipManager;

// Adds a way to wait for loads on a cache that no sound manager updates.
class ClipCache : public SoundFixture {
protected:
    // Loads the names in order and polls until decoded; held meanwhile so trimming spares them.
    void Settle(ClipManager& cache, std::initializer_list<std::string_view> names)
    {
        std::vector<std::shared_ptr<SoundManager::Clip>> held;
        for (std::string_view name : names) {
            held.push_back(cache.Load(name, false));
            // The reference is taken before the first update, because that update may already trim
            // a cache smaller than the list.
            held.back()->Refer();
        }
        auto loading = [&] {
            return std::any_of(held.begin(), held.end(), [](auto& clip) { return clip->Loading(); });
        };
        // The sleep gives the background decoding time to work, and the limit of 5000 polls turns
        // a stuck load into a failed test instead of a hang.
        for (int frame = 0; frame < 5000 && loading(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            cache.ManualUpdate(0.0f);
        }
        ASSERT_FALSE(loading());
        for (auto& clip : held)
            clip->Release();
    }
    using Names = std::vector<std::string>;
};

} // namespace

TEST_F(ClipCache, TrimsTheLeastRecentlyUsedClipsAboveItsSize)
{
    struct Case {
        std::vector<std::string_view> requests; // after all three have loaded, in this order
        Names kept;                             // most recent first
    };
    // In the first case the ranking ends as c, b, a and a is dropped. In the second, asking for a
    // again moves it to the head, giving a, c, b, so b goes.
    const Case cases[] = {
        {{"a", "b", "c"}, {"c", "b"}},
        {{"a", "b", "c", "a"}, {"a", "c"}},
    };
    for (const Case& c : cases) {
        ClipManager cache("Sounds", 2);
        Settle(cache, {"a", "b", "c"});
        for (std::string_view name : c.requests)
            cache.Load(name, false);
        cache.ManualUpdate(0.0f);
        EXPECT_EQ(cache.RankedNames(), c.kept);
        EXPECT_EQ(cache.Count(), 2);
    }
}

TEST_F(ClipCache, HeldAndLoadingClipsAreNeverDropped)
{
    ClipManager cache("Sounds", 2);
    Settle(cache, {"a", "b", "c"});
    // The test keeps no pointer to the clip, so this reference stays counted until TryUnload gives
    // it back further down.
    cache.Load("a", false)->Refer(); // as a channel would
    cache.Load("b", false);
    cache.Load("c", false); // ranking c, b, a with a held
    cache.ManualUpdate(0.0f);
    EXPECT_EQ(cache.RankedNames(), (Names{"c", "a"})) << "b, nearer the head, goes instead of held a";

    // Holding back the loader keeps d loading for certain. The ranking is then d, c, a, and c is
    // the only one that may go.
    Engine::Resources::SuspendAsyncLoading(true);
    cache.Load("d", false);
    cache.ManualUpdate(0.0f);
    cache.UnloadUnused();
    EXPECT_EQ(cache.RankedNames(), (Names{"d", "a"})) << "loading d and held a stay";
    EXPECT_TRUE(cache.IsLoading("d"));
    // The suspension belongs to the resource system and not to this cache, so it is lifted before
    // it can stall later loads.
    Engine::Resources::SuspendAsyncLoading(false);

    cache.TryUnload("a"); // the holder lets go: dropped at once
    EXPECT_EQ(cache.RankedNames(), (Names{"d"}));
    cache.Dispose();
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(ClipCache, UnknownNamesReadAsNotLoadingAndEmpty)
{
    ClipManager cache("Sounds", 4);
    EXPECT_FALSE(cache.IsLoading("never"));
    EXPECT_EQ(cache.GetClipLength("never"), 0.0f);
    // Unloading a name that was never requested must simply do nothing.
    cache.TryUnload("never");
    Settle(cache, {"c"});
    EXPECT_FLOAT_EQ(cache.GetClipLength("c"), 0.6f);
}

TEST_F(ClipCache, RootPathIsJoinedWithOneSlash)
{
    struct Case {
        const char* root;
        const char* name;
        const char* joined;
    };
    // An empty root stays empty and gets no slash, so the name carries the whole path. Both cases
    // end at the same file, the clip of 1 second.
    for (const Case c : {Case{"", "Sounds/a", ""}, Case{"Sounds", "a", "Sounds/"}}) {
        ClipManager cache(c.root, 4);
        EXPECT_EQ(cache.RootPath(), c.joined);
        Settle(cache, {c.name});
        EXPECT_FLOAT_EQ(cache.GetClipLength(c.name), 1.0f) << c.root << " + " << c.name;
    }
}

TEST_F(ClipCache, AMissingClipIsReportedOnceAndNeverPlays)
{
    std::vector<std::string> exceptions;
    // The subscriber writes into a local list, so it must be removed before that list goes out of
    // scope.
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Exception) exceptions.push_back(message);
    });
    SoundManager& sound = Start();
    const int index = sound.PlaySe("nothing_here");
    // A load that fails also counts as finished, otherwise this wait would run to its limit.
    FinishLoads({"nothing_here"});
    for (int frame = 0; frame < 5; ++frame)
        Step(0.1f);
    EXPECT_FALSE(Se(index).Busy()) << "a request made while loading ends idle";
    // The failure is remembered: a second request neither reports it again nor leaves a channel
    // busy.
    sound.PlaySe("nothing_here");
    Step(0.1f);
    for (int i = 0; i < sound.SeChannelCount(); ++i)
        EXPECT_FALSE(Se(i).Busy());
    Engine::Log::Unsubscribe(token);
    EXPECT_EQ(exceptions, (Names{"can't load asset name=nothing_here"}));
}

TEST_F(ClipCache, AFileThatIsNotASoundIsReportedWithItsType)
{
    std::ofstream(dir.path / "Sounds" / "notes.wav") << "just text";
    // A header claiming 2.55 G stereo frames: refused before its 10 GB are asked for.
    AudioTest::WriteFlacHeaderOnly(dir.path / "Sounds" / "endless.flac", 2'550'000'000, 2);
    std::vector<std::string> exceptions;
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Exception) exceptions.push_back(message);
    });
    ClipManager cache("Sounds", 4);
    // Both files give the same message, so the check does not depend on which of them finishes
    // first.
    Settle(cache, {"notes", "endless"});
    Engine::Log::Unsubscribe(token);
    EXPECT_EQ(exceptions,
              (Names{"the asset is not AudioClip type=TextAsset", "the asset is not AudioClip type=TextAsset"}));
}

TEST_F(ClipCache, ClipsAreResourcesThatUnloadUnusedAssetsFreesOnceTheCacheLetsGo)
{
    ClipManager cache("Sounds", 4);
    Settle(cache, {"a"});
    // A weak pointer watches the samples without keeping them alive. An owning one here would make
    // the last check fail.
    std::weak_ptr<Engine::AudioClip> samples = cache.Load("a", false)->AudioClip();
    ASSERT_FALSE(samples.expired());
    EXPECT_EQ(Engine::Resources::Load<Engine::AudioClip>("Sounds/a"), samples.lock()) << "one clip, not two copies";

    // Freeing takes two steps in this order: the cache must let go of the clip, and only then can
    // the resource cleanup drop the samples.
    Engine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(samples.expired()) << "the cache still holds it";
    cache.UnloadUnused();
    EXPECT_FALSE(samples.expired()) << "kept until the resources are cleaned up";
    Engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(samples.expired());
}
