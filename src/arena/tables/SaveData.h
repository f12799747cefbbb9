#pragma once
// The player's progress apart from the level number: equipped and unlocked swords, blade
// materials and helmets, by name. Stored as pretty JSON under the preference key "saveData".

#include <string>
#include <vector>

class SaveData {
public:
    static constexpr const char* DefaultSwordName = "DefaultSword";
    static constexpr const char* DefaultBladeMaterialName = "BlueBlade";

    const std::string& UsingSwordName() const { return usingSwordName; }
    const std::string& UsingBladeMaterialName() const { return usingBladeMaterialName; }
    const std::string& UsingHelmetName() const { return usingHelmetName; }

    // Empty names leave the matching choice as it is.
    void EquipSword(const std::string& swordName, const std::string& bladeMaterialName);
    void EquipHelmet(const std::string& helmetName) { usingHelmetName = helmetName; }

    void UnlockSword(const std::string& name) { Unlock(unlockedSwordNames, name); }
    void UnlockBladeMaterial(const std::string& name) { Unlock(unlockedBladeMaterialNames, name); }
    void UnlockHelmet(const std::string& name) { Unlock(unlockedHelmetNames, name); }
    bool IsUnlockedSword(const std::string& search) const { return Contains(unlockedSwordNames, search); }
    bool IsUnlockedBladeMaterial(const std::string& search) const
    {
        return Contains(unlockedBladeMaterialNames, search);
    }
    bool IsUnlockedHelmet(const std::string& search) const { return Contains(unlockedHelmetNames, search); }

    // Serialized fields, in stored order.
    std::string usingSwordName = DefaultSwordName;
    std::string usingBladeMaterialName = DefaultBladeMaterialName;
    std::string usingHelmetName;
    std::vector<std::string> unlockedSwordNames{DefaultSwordName};
    std::vector<std::string> unlockedBladeMaterialNames{DefaultBladeMaterialName};
    std::vector<std::string> unlockedHelmetNames;

private:
    static void Unlock(std::vector<std::string>& list, const std::string& name);
    static bool Contains(const std::vector<std::string>& list, const std::string& name);
};

// Reading and writing the record in the preference store.
namespace SaveDataStore {
inline constexpr const char* Key = "saveData";
// The stored record, or the defaults when there is none or it cannot be read (logged).
SaveData Load();
// Rewrites the stored record; the preference store reaches the disk at its next Save.
void Store(const SaveData& data);
} // namespace SaveDataStore
