#include "core/DataManager.h"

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
    if (!store().HasKey(CurrentScore) || !store().HasKey(CurrentLevel)) {
        SaveData();
    }
    data.CurrentLevel = store().GetInt(CurrentLevel);
    data.TotalScore = store().GetFloat(CurrentScore);
}

void DataManager::SaveData() {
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
    data.TotalScore = 0.0f;
    data.CurrentLevel = 1;
}

}  // namespace sawfly
