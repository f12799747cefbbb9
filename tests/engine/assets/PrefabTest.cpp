/*
 * Loads prefabs and scenes from JSON text and checks the object trees, field values and references
 * that come out, along with the problems logged on the way. Two shared prefabs carry most of it:
 * Arena nests Man twice, so one load covers nesting, overrides and references that must land on
 * the right copy. Other tests write their own files for bad input, self-reference, depth and
 * malformed JSON. The rule behind the bad input cases is that a faulty part is reported and
 * skipped while the rest of the file still loads.
 */
#include "AssetFixture.h"
#include "TestComponents.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/SceneLoading.h"

using namespace Engine;

namespace {

// Paths in fields start at the prefab's own root. The same kind of path fills both a component
// reference (head, parts) and an object reference (hand). Only max is given for hp, which shows
// that a missing member keeps its default.
const char* kMan = R"({
  "name": "Man",
  "components": [{"type": "Fighter", "fields": {
      "label": "man", "speed": 2.5, "offset": [1, 2, 3], "turn": [0, 90, 0],
      "hp": {"max": 50}, "head": "Body/Head", "hand": "Body/Hand", "parts": ["Body/Head", "Body/Hand"],
      "tags": ["a", "b"], "notes": "Notes/Man"}}],
  "children": [{"name": "Body", "position": [0, 1, 0], "children": [
      {"name": "Head", "layer": 8, "components": [{"type": "BodyPart", "fields": {"index": 1, "tint": [1, 0, 0]}}]},
      {"name": "Hand", "active": false, "rotation": [0, 0, 90], "scale": 2,
       "components": [{"type": "BodyPart", "fields": {"index": 2}}]}]}]
})";

// Two nested men: the enemy one renamed, its head override and a new child.
const char* kArena = R"({
  "name": "Arena",
  "components": [{"type": "Fighter", "fields": {"head": "Enemy/Body/Head", "hand": "Hero"}}],
  "children": [
    {"prefab": "Fighters/Man", "name": "Hero", "position": [-1, 0, 0]},
    {"prefab": "Fighters/Man", "name": "Enemy", "position": [1, 0, 0], "rotation": [0, 180, 0],
     "overrides": {"Body/Head": {"active": false, "components": {"BodyPart": {"index": 9}}},
                   ".": {"components": {"Fighter": {"label": "enemy", "hand": "Hero/Body/Hand"}}}},
     "children": [{"name": "Helmet"}]}]
})";

class PrefabTest : public AssetTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, since Write needs the asset root it creates.
        AssetTest::SetUp();
        // Component types are looked up by name while a prefab is read, so they must be registered
        // before the first load; an unknown name is reported and skipped, as Ghost is in the bad
        // input test.
        RegisterTestComponents();
        Write("Fighters/Man.prefab.json", kMan);
        Write("Levels/Arena.prefab.json", kArena);
        Write("Notes/Man.txt", "tall");
    }
};

TEST_F(PrefabTest, FieldsOfEveryKindLoad)
{
    auto man = Resources::Load<Prefab>("Fighters/Man");
    ASSERT_NE(man, nullptr);
    // These checks read the prefab's own tree, without instantiating it. The reference is
    // borrowed, so man has to stay alive as long as root is used.
    const SceneObject& root = man->root();
    auto* f = root.GetComponent<Fighter>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->label, "man");
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    EXPECT_FLOAT_EQ(f->offset.z, 3.0f);
    EXPECT_TRUE(f->turn == Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(f->hp.max, 50.0f);
    EXPECT_FLOAT_EQ(f->hp.current, 100.0f);  // absent: default kept
    // "Body/Head" names an object, but the field wants a BodyPart, so the loader takes that
    // component from the object. The hand field below keeps the object itself.
    EXPECT_EQ(f->head.get(), root.Find("Body/Head")->GetComponent<BodyPart>());
    EXPECT_EQ(f->hand.get(), root.Find("Body/Hand"));
    ASSERT_EQ(f->parts.size(), 2u);
    EXPECT_EQ(f->parts[1]->index, 2);
    EXPECT_EQ(f->tags, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(f->notes, nullptr);
    EXPECT_EQ(f->notes->text(), "tall");
    const SceneObject* hand = root.Find("Body/Hand");
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FLOAT_EQ(hand->transform().localScale().y, 2.0f);
    EXPECT_EQ(root.Find("Body/Head")->layer(), 8);
    EXPECT_FLOAT_EQ(root.Find("Body/Head")->GetComponent<BodyPart>()->tint.g, 0.0f);
    // The streamed front() is evaluated only when the check fails, which means the list has an
    // entry; on success it is not called on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PrefabTest, NestedPrefabsWithOverridesInstantiateWithReferencesOnTheCopies)
{
    auto arena = Resources::Load<Prefab>("Levels/Arena");
    ASSERT_NE(arena, nullptr);
    // The copy's references must point into the copy, not back into the prefab, so the checks
    // below compare them with objects found under copy.
    SceneObject* copy = Instantiate(*arena);
    SceneObject* hero = copy->Find("Hero");
    SceneObject* enemy = copy->Find("Enemy");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    EXPECT_NE(copy->Find("Enemy/Helmet"), nullptr);

    auto* arenaFighter = copy->GetComponent<Fighter>();
    EXPECT_EQ(arenaFighter->head.get(), enemy->Find("Body/Head")->GetComponent<BodyPart>());
    EXPECT_EQ(arenaFighter->hand.get(), hero);

    // Two path origins meet in this component. The hand override is written in Arena and resolves
    // from Arena's root, so it can reach Hero; head comes from Man and resolves from the
    // instance's root, so it stays inside Enemy.
    auto* enemyFighter = enemy->GetComponent<Fighter>();
    EXPECT_EQ(enemyFighter->label, "enemy");
    EXPECT_EQ(enemyFighter->hand.get(), hero->Find("Body/Hand"));            // override: outside the instance
    EXPECT_EQ(enemyFighter->head.get(), enemy->Find("Body/Head")->GetComponent<BodyPart>());  // its own copy
    EXPECT_EQ(enemy->Find("Body/Head")->GetComponent<BodyPart>()->index, 9);
    EXPECT_FALSE(enemy->Find("Body/Head")->activeSelf());
    EXPECT_EQ(hero->Find("Body/Head")->GetComponent<BodyPart>()->index, 1);  // the other instance untouched
    EXPECT_EQ(hero->GetComponent<Fighter>()->label, "man");
    EXPECT_FLOAT_EQ(enemy->transform().position().x, 1.0f);
    // Half a turn about y takes forward from (0, 0, 1) to (0, 0, -1).
    EXPECT_FLOAT_EQ(enemy->transform().forward().z, -1.0f);
    // Both prefab copies share the cached notes asset.
    EXPECT_EQ(hero->GetComponent<Fighter>()->notes, enemyFighter->notes);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PrefabTest, BadInputIsReportedWithFileAndPlaceAndTheRestLoads)
{
    // 1e39 is past the largest float, about 3.4e38, while 3e38 still fits. Each faulty entry sits
    // beside good ones, so the test can tell skipping one value from dropping the whole component
    // or object.
    Write("Bad.prefab.json", R"({
      "name": "Bad",
      "components": [{"type": "Ghost"}, {"type": "Fighter", "fields": {
          "speed": "fast", "wings": 2, "hp": {"max": true, "armor": 1, "current": 1e39}, "head": "Nowhere",
          "hand": "Part", "parts": ["Part", 5], "offset": [1, 2], "notes": "Notes/Missing", "label": "kept"}}],
      "children": [{"name": "Part", "layer": 40}, {"prefab": "Fighters/Missing", "overrides": {"X": {"active": false}}},
                   {"name": "Far/Away", "position": [1e39, 0, 0], "rotation": [0, 0, 3e38, 3e38], "scale": -1e39},
                   {"name": "", "children": [{"name": "Below"}]}, {"prefab": "Fighters/"}]
    })");
    auto bad = Resources::Load<Prefab>("Bad");
    ASSERT_NE(bad, nullptr);
    auto* f = bad->root().GetComponent<Fighter>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->label, "kept");
    // A rejected value leaves the field at its default, here 1 for speed and 100 for hp.max.
    EXPECT_FLOAT_EQ(f->speed, 1.0f);
    EXPECT_FLOAT_EQ(f->hp.max, 100.0f);
    EXPECT_FALSE(f->head);
    EXPECT_TRUE(f->hand);  // an object reference to "Part" is fine
    // Entries that fail to resolve still take up a slot as null, so the later ones keep their
    // index.
    EXPECT_EQ(f->parts.size(), 2u);
    EXPECT_FALSE(f->parts[0]);  // "Part" has no BodyPart
    EXPECT_EQ(f->notes, nullptr);
    EXPECT_NE(bad->root().Find("Missing"), nullptr);  // the stand-in keeps paths working
    // A name that is no path segment ("", or with a '/') would make the object unreachable by path;
    // numbers past float range would turn into infinities.
    EXPECT_NE(bad->root().Find("_/Below"), nullptr);
    EXPECT_NE(bad->root().Find("Object"), nullptr);  // stands in for "Fighters/"
    // The slash was replaced by an underscore, so the object can be found as one path segment; the
    // empty name became a lone underscore in the same way.
    const SceneObject* far = bad->root().Find("Far_Away");
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->transform().localPosition() == Vector3::zero());
    EXPECT_TRUE(far->transform().localScale() == Vector3::one());
    // Both components fit in a float, but their squares, about 9e76, do not. A plain length would
    // be infinite, so the values must be scaled down before normalizing; the result is about (0,
    // 0, 0.707, 0.707).
    const Quaternion turn = far->transform().localRotation();
    EXPECT_FLOAT_EQ(Quaternion::Dot(turn, turn), 1.0f);  // [0, 0, 3e38, 3e38] is a turn, not zero

    const std::string file = (root / "Bad.prefab.json").string();
    // One expected log line, given as pieces that must all appear in the same message. Most rows
    // pair the file with the place inside it: component and field, with an index for list entries,
    // or the object's path.
    struct Case {
        std::vector<std::string> pieces;
    };
    const std::vector<Case> expected = {
        {{file, "unknown component type 'Ghost'"}},
        {{file, "Fighter.speed", "expected a number"}},
        {{file, "Fighter.wings", "unknown field"}},
        {{file, "Fighter.hp.max", "expected a number"}},
        {{file, "Fighter.hp.armor", "unknown field"}},
        {{file, "Fighter.hp.current", "within float range"}},
        {{file, "name 'Far/Away' cannot be part of a path"}},
        {{file, "name '' cannot be part of a path"}},
        {{file, "Far_Away", "position"}},
        {{file, "Far_Away", "scale"}},
        {{file, "Fighter.head", "no object at 'Nowhere'"}},
        {{file, "Fighter.parts[0]", "no component of the field's type"}},
        {{file, "Fighter.parts[1]", "expected an object path or null"}},
        {{file, "Fighter.offset", "expected [x, y, z]"}},
        {{file, "Fighter.notes", "Notes/Missing"}},
        {{"layer", "40"}},
        {{file, "nested prefab 'Fighters/Missing' is missing"}},
        {{file, "Missing/X", "override names no object"}},
    };
    for (const Case& c : expected) {
        // Builds a readable form of the missing line for the failure message.
        std::string joined;
        for (const auto& p : c.pieces) joined += "[" + p + "]";
        EXPECT_TRUE(Logged(c.pieces)) << "no log line with " << joined;
    }
}

TEST_F(PrefabTest, APrefabThatContainsItselfIsRefused)
{
    Write("Loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    auto loop = Resources::Load<Prefab>("Loop");
    ASSERT_NE(loop, nullptr);
    // The inner reference is not expanded, yet an object stays in its place, so the root still has
    // one child and loading ends after one level.
    EXPECT_EQ(loop->root().transform().childCount(), 1);
    EXPECT_TRUE(Logged({"refers to itself"}));
}

// Counts levels with the given object as the first, so an object without children gives 1.
int TreeDepth(const SceneObject& o)
{
    int deepest = 0;
    for (int i = 0; i < o.transform().childCount(); ++i)
        deepest = std::max(deepest, TreeDepth(o.transform().GetChild(i)->gameObject()));
    return deepest + 1;
}

// A chain of depth objects named N, with inner (JSON) as the deepest one's only child.
std::string Chain(int depth, const std::string& inner = "")
{
    // Chain(2, X) gives an N holding an N whose children list holds X; without inner, the deepest
    // list is empty.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(PrefabTest, NestingDeeperThanTheCapIsLeftOutWithAnError)
{
    Write("Deep40.prefab.json", Chain(40));
    // The cap is 64 levels. Objects in one file are cut off at the cap, so 20000 levels load as
    // 64. A nested prefab is taken whole or not at all: 29 + 40 = 69 is too deep, so the 29 outer
    // levels remain, while 24 + 40 = 64 just fits.
    const struct {
        const char* what;
        std::string text;
        int depth;
        bool refused;
    } cases[] = {
        {"objects", Chain(20000), MaxPrefabDepth, true},
        {"a nested prefab reaching past the cap", Chain(29, R"({"prefab": "Deep40"})"), 29, true},
        {"a nested prefab just inside it", Chain(24, R"({"prefab": "Deep40"})"), MaxPrefabDepth, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, an error from an earlier case would also satisfy the check in the last
        // one, which expects none.
        problems.clear();
        Write("Deep.prefab.json", c.text);
        // Each case rewrites the same file. The asset of the previous pass has gone out of scope
        // by now, so this drops it from the cache and the next load reads the new text.
        Resources::UnloadUnusedAssets();
        auto deep = Resources::Load<Prefab>("Deep");
        ASSERT_NE(deep, nullptr);
        EXPECT_EQ(TreeDepth(deep->root()), c.depth);
        EXPECT_EQ(Logged({"Deep.prefab.json", "nested deeper than 64 levels"}), c.refused);
    }
}

TEST_F(PrefabTest, MalformedFilesGiveNull)
{
    Write("Broken.prefab.json", R"({"name": "Broken", "children": [)");
    // This one is valid JSON but has an array at the top, so it must fail on the shape and give a
    // different message from the broken file.
    Write("List.prefab.json", R"([1, 2])");
    EXPECT_EQ(Resources::Load<Prefab>("Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Prefab>("List"), nullptr);
    EXPECT_TRUE(Logged({"Broken.prefab.json", "not valid JSON"}));
    EXPECT_TRUE(Logged({"List.prefab.json", "holds one object"}));
}

TEST_F(PrefabTest, WrittenPrefabsReadBackTheSame)
{
    auto arena = Resources::Load<Prefab>("Levels/Arena");
    // Compares one written form with the next, after a trip through ReadPrefab. The ordered JSON
    // type keeps keys in sequence, so a change in their order would fail the comparison as well.
    const nlohmann::ordered_json written = WritePrefab(arena->root());
    auto reread = ReadPrefab(written, "written");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(WritePrefab(*reread), written);
    const Fighter* f = reread->Find("Enemy")->GetComponent<Fighter>();
    EXPECT_EQ(f->label, "enemy");
    // The reference has to resolve inside the reread tree, including the one that crosses from
    // Enemy to Hero.
    EXPECT_EQ(f->hand.get(), reread->Find("Hero/Body/Hand"));
    EXPECT_EQ(f->notes->path(), "Notes/Man");
    EXPECT_FALSE(reread->Find("Enemy/Body/Head")->activeSelf());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PrefabTest, ScenesLoadAdditivelyWithReferencesAcrossRoots)
{
    // In a scene the first path segment names a root object. Driver comes before Stage in the file
    // but points into it, so references can be resolved only after the later roots exist.
    Write("Scenes/Main.scene.json", R"({"objects": [
        {"name": "Driver", "components": [{"type": "Fighter", "fields": {"hand": "Stage/Hero/Body/Hand", "head": "Stage/Hero/Body/Head"}}]},
        {"name": "Stage", "children": [{"prefab": "Fighters/Man", "name": "Hero"}]}]})");
    Scene before = SceneManager::GetActiveScene();
    Scene main = LoadSceneAdditive("Scenes/Main");
    ASSERT_TRUE(main.IsValid());
    EXPECT_EQ(main.name(), "Main");
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    auto roots = main.GetRootObjects();
    ASSERT_EQ(roots.size(), 2u);
    auto* driver = roots[0]->GetComponent<Fighter>();
    EXPECT_EQ(driver->hand.get(), roots[1]->Find("Hero/Body/Hand"));
    EXPECT_EQ(driver->head->index, 1);
    EXPECT_EQ(FindObjectsOfType<BodyPart>().size(), 1u);  // the inactive hand is skipped
    SceneManager::UnloadScene(main);
    // The handle outlives its scene and can still be asked whether it is loaded.
    EXPECT_FALSE(main.isLoaded());
    EXPECT_FALSE(LoadSceneAdditive("Scenes/Nope").IsValid());
}

}  // namespace
