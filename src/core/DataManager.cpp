/*
 * Keeps the progress record in memory and its stored copy in step. The creation hook runs
 * DataCheck, which either loads the stored pair or writes the initial one; later changes to the
 * record reach the store only through SaveData.
 */
#include "core/DataManager.h"

#include <cstdint>
#include <limits>

#include "core/ExecutionOrder.h"
#include "platform/storage/SettingsStore.h"

namespace sawfly {

SF_REGISTER(DataManager, type) {
    type.Order(ExecutionOrder::kDataManager)
        .Operation("DataCheck", &DataManager::DataCheck)
        .Operation("LoadData", &DataManager::LoadData)
        .Operation("SaveData", &DataManager::SaveData)
        .Operation("DeleteSave", &DataManager::DeleteSave);
}

sf::SettingsStore& DataManager::store() const {
    return engine().settings();
}

void DataManager::OnCreate() {
    Singleton::OnCreate();
    DataCheck();
}

void DataManager::DataCheck() {
    if (store().HasKey(CurrentScore)) {
        LoadData();
    } else {
        SaveData();
    }
}

void DataManager::LoadData() {
    // A value of the wrong kind or out of range is damage like a missing key: the record in memory
    // is written over both.
    if (!store().ReadFloat(CurrentScore, 0.0f, std::numeric_limits<float>::max()) ||
        !store().ReadInt(CurrentLevel, 0, std::numeric_limits<int32_t>::max())) {
        // With a stored score of 120 but no level, a fresh record of (0, 1) replaces both, and the
        // reads below return 0 and 1.
        SaveData();
    }
    data.CurrentLevel = store().GetInt(CurrentLevel);
    data.TotalScore = store().GetFloat(CurrentScore);
}

void DataManager::SaveData() {
    // LoadData accepts a stored 0, so one can be in memory until this save.
    if (data.CurrentLevel == 0) {
        data.CurrentLevel = 1;
    }
    store().SetFloat(CurrentScore, data.TotalScore);
    store().SetInt(CurrentLevel, data.CurrentLevel);
}

void DataManager::DeleteSave() {
    if (store().HasKey(CurrentScore)) {
        store().DeleteKey(CurrentScore);
    }
    if (store().HasKey(CurrentLevel)) {
        store().DeleteKey(CurrentLevel);
    }
    // With the keys gone, the next DataCheck takes the save branch and stores these values.
    data.TotalScore = 0.0f;
    data.CurrentLevel = 1;
}

}  // namespace sawfly
