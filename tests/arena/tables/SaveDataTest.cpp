/*
 * Checks the player's saved equipment: the defaults, equipping and unlocking in memory, and the
 * trip through the preferences as JSON text. All stored data sits under one preferences key, so
 * each test that loads first deletes or writes that key itself and does not depend on the order of
 * the tests.
 */
#include "arena/tables/SaveData.h"

#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

TEST(SaveData, FirstLaunchDefaults)
{
    Engine::PlayerPrefs::DeleteKey(SaveDataStore::Key);
    SaveData s = SaveDataStore::Load();
    EXPECT_EQ(s.UsingSwordName(), "DefaultSword");
    EXPECT_EQ(s.UsingBladeMaterialName(), "BlueBlade");
    EXPECT_EQ(s.UsingHelmetName(), "");
    EXPECT_TRUE(s.IsUnlockedSword("DefaultSword"));
    EXPECT_TRUE(s.IsUnlockedBladeMaterial("BlueBlade"));
    // An empty helmet name means that none is worn, and it does not count as an unlocked item.
    EXPECT_FALSE(s.IsUnlockedHelmet(""));
}

TEST(SaveData, EquipAndUnlock)
{
    SaveData s;
    // An empty name leaves that slot as it was, so sword and blade can be changed separately.
    s.EquipSword("", "RedBlade");
    EXPECT_EQ(s.UsingSwordName(), "DefaultSword");
    EXPECT_EQ(s.UsingBladeMaterialName(), "RedBlade");
    s.EquipSword("Katana", "");
    EXPECT_EQ(s.UsingSwordName(), "Katana");
    EXPECT_EQ(s.UsingBladeMaterialName(), "RedBlade");
    s.UnlockSword("Katana");
    s.UnlockSword("Katana");
    // Names are compared with their case, so this adds a third entry, while the repeated "Katana"
    // above adds nothing.
    s.UnlockSword("katana");
    EXPECT_EQ(s.unlockedSwordNames, (std::vector<std::string>{"DefaultSword", "Katana", "katana"}));
}

TEST(SaveData, StoredFormRoundTripsInFieldOrder)
{
    SaveData s;
    s.EquipSword("Katana", "GreenBlade");
    s.UnlockSword("Katana");
    s.UnlockHelmet("手裏剣");
    SaveDataStore::Store(s);
    std::string text = Engine::PlayerPrefs::GetString(SaveDataStore::Key);
    EXPECT_LT(text.find("usingSwordName"), text.find("usingBladeMaterialName"));
    EXPECT_LT(text.find("unlockedBladeMaterialNames"), text.find("unlockedHelmetNames"));
    EXPECT_NE(text.find('\n'), std::string::npos) << "stored pretty";
    SaveData back = SaveDataStore::Load();
    EXPECT_EQ(back.UsingSwordName(), "Katana");
    EXPECT_EQ(back.unlockedHelmetNames, std::vector<std::string>{"手裏剣"});
}

TEST(SaveData, UnreadableStoredTextGivesDefaults)
{
    // Text cut off in the middle, valid JSON whose root is not an object, and text that is no JSON
    // at all.
    const char* bad[] = {"{\"usingSwordName\": \"Kat", "[1,2]", "not json"};
    for (const char* text : bad) {
        Engine::PlayerPrefs::SetString(SaveDataStore::Key, text);
        SaveData s = SaveDataStore::Load();
        EXPECT_EQ(s.UsingSwordName(), "DefaultSword") << text;
        EXPECT_EQ(s.unlockedSwordNames.size(), 1u);
    }
    // Absent fields keep their defaults; wrong-typed ones too.
    Engine::PlayerPrefs::SetString(SaveDataStore::Key, R"({"usingSwordName": "Katana", "unlockedSwordNames": 3})");
    SaveData partial = SaveDataStore::Load();
    EXPECT_EQ(partial.UsingSwordName(), "Katana");
    EXPECT_EQ(partial.UsingBladeMaterialName(), "BlueBlade");
    EXPECT_EQ(partial.unlockedSwordNames, std::vector<std::string>{"DefaultSword"});
    // Removes the odd text so that it is not left behind for whatever loads this key next.
    Engine::PlayerPrefs::DeleteKey(SaveDataStore::Key);
}
