/*
 * Exercises asset loading from files in the test's folder: lookup with or without the ending,
 * caching, refused paths, background requests and kinds registered by the caller. Cached assets
 * are shared, and UnloadUnusedAssets drops those that no one outside holds, so several tests
 * release their pointers before calling it. Failures are checked twice, by the null result and by
 * the logged line. Background loads are polled with a limit, so a stuck worker fails the test
 * instead of hanging it.
 */
#include "AssetFixture.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/TextAsset.h"

#include <thread>

using namespace Engine;

namespace {

TEST_F(AssetTest, EndingsAreOptionalAndLoadsAreCached)
{
    Write("Levels/Arena01.json", R"({"a": 1})");
    Write("Texts/readme.txt", "hello");
    auto a = Resources::Load<JsonAsset>("Levels/Arena01");
    auto b = Resources::Load<JsonAsset>("Levels/Arena01.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value()["a"], 1);
    EXPECT_EQ(a, b);  // same file, same kind: one asset
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/readme")->text(), "hello");
    EXPECT_EQ(a->path(), "Levels/Arena01");

    const size_t cached = Resources::cachedCount();
    a.reset();
    // The text asset was held only by a temporary, so it goes here; the JSON asset stays because b
    // still shares it.
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::cachedCount(), cached - 1);  // b still holds the JSON asset
    b.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::cachedCount(), 0u);
}

// Parsed files outlive their assets; a file changed on disk must never come back as it was.
TEST_F(AssetTest, AFileLoadedAgainAfterAnUnloadGivesWhatItHoldsNow)
{
    struct Step {
        const char* text;  // written before the load; the first three have one length
        int expected;      // -1: not valid JSON
    };
    // The second step rewrites the same text. The third changes the value but not the length, so a
    // check on file size alone would return the old 1. The last shows that a failed parse does not
    // stick.
    const Step steps[] = {{R"({"a": 1})", 1}, {R"({"a": 1})", 1}, {R"({"a": 2})", 2}, {R"({"a": )", -1}, {R"({"a": 3})", 3}};
    for (const Step& step : steps) {
        Write("Levels/Arena01.json", step.text);
        // The previous asset went out of scope with its pass, so this unload drops it and the load
        // below has to look at the file again.
        Resources::UnloadUnusedAssets();
        auto asset = Resources::Load<JsonAsset>("Levels/Arena01");
        if (step.expected < 0) {
            EXPECT_EQ(asset, nullptr) << step.text;
            EXPECT_TRUE(Logged({"Arena01.json", "not valid JSON"}));
        } else {
            ASSERT_NE(asset, nullptr) << step.text;
            EXPECT_EQ(asset->value()["a"], step.expected) << step.text;
        }
    }
}

TEST_F(AssetTest, MissingAssetsAndEscapingPathsGiveNullAndALogLine)
{
    // The file really exists beside the asset root, so a null result for it comes from refusing
    // the path, not from a missing file.
    Write("../outside.txt", "secret");
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"Nope/Missing", "no text asset at 'Nope/Missing'"},
        {"../outside", "refused '../outside'"},
        {"Levels/../../outside.txt", "refused"},
        {"/etc/passwd", "refused '/etc/passwd'"},
        {"", "refused"},
    };
    for (const Case& c : cases) {
        problems.clear();
        EXPECT_EQ(Resources::Load(c.path, "text"), nullptr) << c.path;
        EXPECT_TRUE(Logged({c.logged})) << c.path;
    }
    EXPECT_EQ(Resources::Load("Levels/x", "material"), nullptr);
    EXPECT_TRUE(Logged({"unknown asset kind 'material'"}));
    // TearDown removes only the root folder, and this file lies outside it.
    std::filesystem::remove(root.parent_path() / "outside.txt");
}

TEST_F(AssetTest, AsyncRequestsCompleteWhenPolled)
{
    // The explicit length is needed because the first byte is zero; as a plain C string the data
    // would end there and the file would be empty.
    Write("Sounds/hit.bytes", std::string("\x00\x01\x02", 3));
    ResourceRequest request = Resources::LoadAsync("Sounds/hit", "bytes");
    EXPECT_EQ(request.kind(), "bytes");
    // Waits in steps of a millisecond, at most 1000 of them.
    for (int i = 0; i < 1000 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request.isDone());
    auto asset = request.assetAs<TextAsset>();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->bytes().size(), 3u);
    // Already cached: done at once, the same asset.
    EXPECT_EQ(Resources::LoadAsync("Sounds/hit", "bytes").asset(), request.asset());
    // Missing: done at once, no asset.
    ResourceRequest missing = Resources::LoadAsync("Sounds/none", "bytes");
    EXPECT_TRUE(missing.isDone());
    EXPECT_EQ(missing.asset(), nullptr);
}

// A small asset kind defined by the test. Load<Clip> is given no kind name, so AssetKind has to
// match the name passed to RegisterKind.
class Clip : public Asset {
public:
    static constexpr const char* AssetKind = "test-clip";
    explicit Clip(size_t n) : samples(n) {}
    size_t samples;
};

TEST_F(AssetTest, OtherModulesRegisterTheirKinds)
{
    Resources::RegisterKind("test-clip", {".clip"}, [](const AssetSource& src) -> std::shared_ptr<Asset> {
        // A maker reports its own reason and returns null, which the caller of Load then receives.
        if (src.bytes.empty()) {
            Log::Error(fmt::format("{}: empty clip", src.file.string()));
            return nullptr;
        }
        return std::make_shared<Clip>(src.bytes.size());
    });
    Write("Sounds/swing.clip", "abcd");
    Write("Sounds/empty.clip", "");
    EXPECT_TRUE(Resources::HasKind("test-clip"));
    EXPECT_EQ(Resources::Load<Clip>("Sounds/swing")->samples, 4u);
    EXPECT_EQ(Resources::Load<Clip>("Sounds/empty"), nullptr);
    EXPECT_TRUE(Logged({"empty clip"}));
    // The ending may be left out or given once; a doubled one must not be trimmed back to the
    // existing swing.clip.
    EXPECT_EQ(Resources::Load<Clip>("Sounds/swing.clip.clip"), nullptr);
}

TEST_F(AssetTest, AReaderThatThrowsFailsItsRequestAndTheWorkerGoesOn)
{
    // The last callback throws before the maker gets to run, standing for a file whose contents
    // ask for too much memory.
    Resources::RegisterKind(
        "test-huge", {".huge"}, [](const AssetSource&) -> std::shared_ptr<Asset> { return std::make_shared<Clip>(1); },
        [](AssetSource&) -> bool { throw std::bad_alloc(); });
    Write("Sounds/claims.huge", "a header claiming 10 GB");
    Write("Sounds/after.bytes", "ok");
    ResourceRequest failing = Resources::LoadAsync("Sounds/claims", "test-huge");
    // Queued behind the failing request, so its completion shows that the exception did not end
    // the worker.
    ResourceRequest after = Resources::LoadAsync("Sounds/after", "bytes");
    for (int i = 0; i < 1000 && !after.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(after.isDone()) << "the worker lives on";
    // The loop waited only for the second request; the first must be finished by then too, with no
    // asset and the exception named in the log.
    ASSERT_TRUE(failing.isDone());
    EXPECT_EQ(failing.asset(), nullptr);
    EXPECT_TRUE(Logged({"cannot read", "claims.huge", "bad_alloc"}));
    EXPECT_EQ(after.assetAs<TextAsset>()->bytes(), "ok");
}

}  // namespace
