#pragma once

#include <string>

#include "core/PlayerData.h"
#include "core/Singleton.h"

namespace sf {
class SettingsStore;
}

namespace sawfly {

// Saved progress: the PlayerData record in memory, mirrored in the engine's settings store under
// "CurrentScore" (float, the total score) and "CurrentLevel" (int, never written as 0). The presence
// of "CurrentScore" marks that saved progress exists. Loaded once, in the creation hook; written only
// by SaveData. Created before the level loader (see ExecutionOrder.h).
class DataManager : public Singleton<DataManager> {
    SF_COMPONENT(DataManager, Singleton<DataManager>)

    // The progress in memory; other parts read and write its fields directly.
    PlayerData data;

    // Registration, then DataCheck().
    void OnCreate() override;
    // Saved progress present: LoadData(); else SaveData() (first run writes the initial record).
    void DataCheck();
    // Reads the record. A store holding only one of the two keys is damaged: both are rewritten from
    // memory first, then read back.
    void LoadData();
    // Writes the record; a CurrentLevel of 0 becomes 1 first (in memory too).
    void SaveData();
    // Deletes both keys and resets the record in memory to (0, 1); writes nothing.
    void DeleteSave();

private:
    sf::SettingsStore& store() const;

    // Store keys.
    std::string CurrentScore = "CurrentScore";
    std::string CurrentLevel = "CurrentLevel";
};

}  // namespace sawfly
