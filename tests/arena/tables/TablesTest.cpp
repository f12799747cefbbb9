/*
 * Checks how level numbers map onto level names and equipment slots, and how both tables load. Any
 * integer level, negative ones included, wraps into the table's period. Loading tries the plain
 * text file first and falls back to the serialized asset, logging an error when the text cannot be
 * used. The fixture writes small files, registers the types that assets and prefabs name, and
 * collects logged problems for the tests to search.
 */
#include "../../engine/assets/AssetFixture.h"

#include "arena/ArenaRegistration.h"
#include "arena/tables/EquipTable.h"
#include "arena/tables/LevelTable.h"
#include "arena/tables/SerializedAssets.h"
#include "engine/scene/FieldTable.h"

#include <climits>

namespace {

// Stands in for the arena component the levels carry.
class ArenaMarker : public Engine::Component {
};

// The base set-up runs first, then the types are registered. The marker's registered name must
// match the type string in the prefab written by the last test, or the component could not be
// created from it.
class TableTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        RegisterArenaTypes();
        Engine::RegisterComponentType<ArenaMarker>("TablesTest.ArenaMarker");
    }
};

TEST(LevelTableLooping, NamesRepeatWithTheirOwnPeriod)
{
    const LevelTable table{{"A", "B", "C"}};
    struct Case {
        int level, index, loop;
    };
    // Index and loop count come from division rounded down: 7 = 2 * 3 + 1, and -1 = -1 * 3 + 2.
    // INT_MIN = -715827883 * 3 + 1, whereas the division built into C++ rounds towards zero and
    // would leave a negative remainder.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 0, 1}, {7, 1, 2}, {-1, 2, -1}, {INT_MIN, 1, -715827883}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetActualLevelIndex(c.level), c.index) << c.level;
        EXPECT_EQ(table.GetLoopCount(c.level), c.loop) << c.level;
    }
    // An empty table has no period to divide by, so the level comes back unchanged with a loop
    // count of zero.
    const LevelTable empty;
    EXPECT_EQ(empty.GetActualLevelIndex(5), 5);
    EXPECT_EQ(empty.GetLoopCount(5), 0);
}

TEST(EquipTableLooping, SlotsRepeatWithPeriodMaxIndexPlusOne)
{
    EquipTable table;
    // The highest slot is 5, so the period is 6 even though slots 3 and 4 have no entry. Level 6
    // lands on slot 0, 7 on slot 1 and -1 on slot 5.
    table.entries = {{0, "S0", "H0", "M0"}, {1, "S1", "", ""}, {2, "S2", "", ""}, {5, "S5", "", ""}, {1, "Late", "", ""}};
    table.Initialize();
    EXPECT_EQ(table.maxIndex, 5);
    EXPECT_EQ(table.Find(6).swordName, "S0");
    EXPECT_EQ(table.Find(6).helmetName, "H0");
    EXPECT_EQ(table.Find(7).swordName, "S1");  // the earlier of two entries for slot 1
    // A slot without an entry still yields an entry, with the slot's index and empty names, so
    // callers need no check for null.
    const EquipTable::Entry missing = table.Find(3);
    EXPECT_EQ(missing.levelIndex, 3);
    EXPECT_TRUE(missing.swordName.empty() && missing.helmetName.empty() && missing.bladeMaterialName.empty());
    EXPECT_EQ(table.Find(-1).swordName, "S5");

    EquipTable huge;
    // With INT_MAX as the highest slot the period is 2147483648, which does not fit an int, so the
    // wrapping must be done in a wider type.
    huge.entries = {{INT_MAX, "Far", "", ""}};
    huge.Initialize();
    EXPECT_EQ(huge.Find(INT_MAX).swordName, "Far");
    EXPECT_EQ(huge.Find(4).levelIndex, 4);
}

TEST_F(TableTest, TextFormLoadsFirst)
{
    Write("LevelTables/Main.json", R"({"levelNames": ["Arena01", "Arena02"]})");
    Write("LevelTables/Main.asset.json", R"({"levelTable": {"levelNames": ["FromAsset"]}})");
    Write("EquipTables/Main.json",
          R"({"entries": [{"levelIndex": 3, "swordName": "Katana", "helmetName": "Kabuto", "bladeMaterialName": "RedBlade"}]})");
    auto levels = LevelTable::Load("Main");
    ASSERT_TRUE(levels.has_value());
    EXPECT_EQ(levels->levelNames, (std::vector<std::string>{"Arena01", "Arena02"}));
    auto equip = EquipTable::Load("Main");
    ASSERT_TRUE(equip.has_value());
    EXPECT_EQ(equip->maxIndex, 3);
    // Slots up to 3 give a period of 4, and 7 wraps to 3. This works only because Load has already
    // initialized the table.
    EXPECT_EQ(equip->Find(7).bladeMaterialName, "RedBlade");
    // The message is built only when the expectation fails, and then the list has a first element.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TableTest, UnusableTextFallsBackToTheSerializedAssetAfterTheError)
{
    struct Case {
        const char* text;
        const char* levelError;
        const char* equipError;
    };
    const Case cases[] = {
        {"", "Broken has empty json.", "EquipTable.Load() : file is empty."},
        {"{not json", "LevelTable.Load() : can't parse json", "EquipTable.Load() : can't parse json"},
        {"[1, 2]", "LevelTable.Load() : can't parse json", "EquipTable.Load() : can't parse json"},
    };
    Write("LevelTables/Broken.asset.json", R"({"levelTable": {"levelNames": ["FromAsset"]}})");
    Write("EquipTables/Broken.asset.json", R"({"equipTable": {"entries": [{"levelIndex": 2, "swordName": "Axe"}]}})");
    for (const Case& c : cases) {
        // Lets go of what the previous case loaded before the same files are rewritten, since a
        // cached copy could otherwise hide the new text.
        Engine::Resources::UnloadUnusedAssets();
        Write("LevelTables/Broken.json", c.text);
        Write("EquipTables/Broken.json", c.text);
        // Clearing the list ties the errors found below to this case and not to an earlier one.
        problems.clear();
        auto levels = LevelTable::Load("Broken");
        ASSERT_TRUE(levels.has_value()) << c.text;
        EXPECT_EQ(levels->levelNames, std::vector<std::string>{"FromAsset"});
        auto equip = EquipTable::Load("Broken");
        ASSERT_TRUE(equip.has_value()) << c.text;
        EXPECT_EQ(equip->maxIndex, 2);  // Initialize ran on the asset's table
        EXPECT_EQ(equip->Find(2).swordName, "Axe");
        EXPECT_TRUE(Logged({c.levelError})) << c.text;
        EXPECT_TRUE(Logged({c.equipError})) << c.text;
    }
}

TEST_F(TableTest, NeitherFormGivesNoTableAndOneError)
{
    // These assets exist, but one lacks the expected field and the other holds an array in its
    // place. Both must be treated just like a missing file.
    Write("LevelTables/Hollow.asset.json", R"({"other": {}})");
    Write("EquipTables/Hollow.asset.json", R"({"equipTable": [1]})");
    for (const char* name : {"Missing", "Hollow"}) {
        problems.clear();
        EXPECT_FALSE(LevelTable::Load(name).has_value());
        EXPECT_TRUE(Logged({"LevelTable.Load() : can't load LevelTables/" + std::string(name)}));
        EXPECT_FALSE(EquipTable::Load(name).has_value());
        EXPECT_TRUE(Logged({"EquipTable.Load() : can't load EquipTables/" + std::string(name)}));
    }
    EXPECT_FALSE(LevelTable::Load("../../etc/passwd").has_value());
}

TEST_F(TableTest, WrongFieldTypesKeepDefaults)
{
    Write("EquipTables/Odd.json",
          R"({"entries": [{"levelIndex": "two", "swordName": "Katana"}, {"levelIndex": 4, "swordName": 7}]})");
    auto equip = EquipTable::Load("Odd");
    ASSERT_TRUE(equip.has_value());
    EXPECT_EQ(equip->maxIndex, 4);
    // The index "two" is not a number, so it stays at its default of 0 and the sword is found
    // under level 0. The numeric sword name in the other entry likewise stays empty.
    EXPECT_EQ(equip->Find(0).swordName, "Katana");
    EXPECT_EQ(equip->Find(4).swordName, "");
    EXPECT_FALSE(problems.empty());
}

TEST_F(TableTest, LocusDataAssetHoldsItsStroke)
{
    Write("Levels/Paths/Stroke.asset.json", R"({"locusData": {"points": [{"x": 1, "y": 2, "z": 0}, {"x": -1, "y": 0.5, "z": 0}]}})");
    // The asset itself still loads when its points are not a list; it just has no stroke until one
    // is set.
    Write("Levels/Paths/Empty.asset.json", R"({"locusData": {"points": 3}})");
    auto stroke = Engine::Resources::Load<LocusDataAsset>("Levels/Paths/Stroke");
    ASSERT_NE(stroke, nullptr);
    ASSERT_NE(stroke->LocusData(), nullptr);
    ASSERT_EQ(stroke->LocusData()->points.size(), 2u);
    EXPECT_FLOAT_EQ(stroke->LocusData()->points[1].y, 0.5f);
    auto empty = Engine::Resources::Load<LocusDataAsset>("Levels/Paths/Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->LocusData(), nullptr);
    empty->SetLocusData(LocusData{{Engine::Vector3(1, 1, 0)}});
    EXPECT_EQ(empty->LocusData()->points.size(), 1u);
}

TEST_F(TableTest, InstantiateSpawnsTheLoopedArenaUnderTheParent)
{
    Write("Levels/Arena01.prefab.json", R"({"name": "Arena01", "components": [{"type": "TablesTest.ArenaMarker"}]})");
    Write("Levels/Bare.prefab.json", R"({"name": "Bare"})");
    const LevelTable table{{"Arena01", "Missing", "Bare"}};
    Engine::SceneObject* parent = Engine::SceneObject::Create("Main");

    // Level 3 in a table of three names wraps to index 0, so the first arena is spawned again.
    ArenaMarker* level = table.Instantiate<ArenaMarker>(3, &parent->transform());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name(), "Arena01");
    EXPECT_EQ(level->transform().parent(), &parent->transform());

    EXPECT_EQ(table.Instantiate<ArenaMarker>(1, &parent->transform()), nullptr);
    EXPECT_TRUE(Logged({"can't open Levels/Missing"}));
    // This prefab opens but lacks the requested component. It counts as a failure with the same
    // message as a missing file, and nothing may stay behind under the parent.
    EXPECT_EQ(table.Instantiate<ArenaMarker>(2, &parent->transform()), nullptr);
    EXPECT_TRUE(Logged({"can't open Levels/Bare"}));
    EXPECT_EQ(parent->transform().childCount(), 1);  // nothing spawned for the failures

    EXPECT_EQ(LevelTable{}.Instantiate<ArenaMarker>(0, nullptr), nullptr);
    EXPECT_TRUE(Logged({"no level names"}));
}

}  // namespace
