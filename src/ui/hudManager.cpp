#include "ui/hudManager.h"

#include "core/DataManager.h"
#include "core/GameController.h"
#include "levels/SceneLoadingController.h"
#include "ui/NumberText.h"

namespace sawfly {

SF_REGISTER(hudManager, type) {
    type.Field("StartTheGameButton", &hudManager::StartTheGameButton)
        .Field("InGameHUD", &hudManager::InGameHUD)
        .Field("GameOverContainer", &hudManager::GameOverContainer)
        .Field("LastLevelPlayedContainer", &hudManager::LastLevelPlayedContainer)
        .Field("HUD_LevelStats", &hudManager::HUD_LevelStats)
        .Field("Stars", &hudManager::Stars)
        .Field("HUD_popUP", &hudManager::HUD_popUP)
        .Field("LoadingScreen", &hudManager::LoadingScreen)
        .Field("VibrationON", &hudManager::VibrationON)
        .Field("VibrationOFF", &hudManager::VibrationOFF)
        .Field("GameOver_Camera", &hudManager::GameOver_Camera)
        .Operation("Play", &hudManager::Play)
        .Operation("Pause", &hudManager::Pause)
        .Operation("ResetThisLevel", &hudManager::ResetThisLevel)
        .Operation("LoadNextLevel", &hudManager::LoadNextLevel)
        .Operation("ExitTheGame", &hudManager::ExitTheGame)
        .Operation("ApplyGameMultiplier", &hudManager::ApplyGameMultiplier)
        .Operation("ResetAndRestart", &hudManager::ResetAndRestart)
        .Operation("SetVibration", &hudManager::SetVibration)
        .Operation("SetLoadingScreenStatus", &hudManager::SetLoadingScreenStatus)
        .Operation("Restore", &hudManager::Restore)
        .Operation("ChangeVibration", &hudManager::ChangeVibration)
        .Operation("EnableTitleScreen", &hudManager::EnableTitleScreen)
        .Operation("LastLevelPlayed", &hudManager::LastLevelPlayed)
        .Operation("ResetLevelStats", &hudManager::ResetLevelStats)
        .Operation("ClosePopUPMessage", &hudManager::ClosePopUPMessage);
}

void hudManager::SetActive(const sf::Ref<sf::SceneObject>& object, bool active) {
    if (sf::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

void hudManager::UpdateScore(float) {}
void hudManager::UpdateScoreMultiplier(float) {}
void hudManager::UpdateProgressBar(float) {}
void hudManager::UpdateEnergyConsumption(float) {}
void hudManager::UpdateEnergyConsumptionColor(sf::Color32) {}

void hudManager::ShowStars(int starsCount, int /*level*/) {
    SetActive(InGameHUD, false);
    SetActive(HUD_LevelStats, true);
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (static_cast<long long>(i) < starsCount) {
            SetActive(Stars[i], true);
        }
    }
}

void hudManager::GameOver() {
    SetActive(InGameHUD, false);
    SetActive(GameOverContainer, true);
    SetActive(GameOver_Camera, true);
}

void hudManager::SetSceneIDInfo(const std::string&, EndingType) {}

void hudManager::EnableTitleScreen() {
    SetActive(StartTheGameButton, true);
}

void hudManager::LastLevelPlayed() {
    SetActive(LastLevelPlayedContainer, true);
}

void hudManager::ResetLevelStats() {
    SetActive(HUD_LevelStats, false);
    for (const auto& star : Stars) {
        SetActive(star, false);
    }
}

void hudManager::Play() {
    GameController::Instance().StartTheGame(*this);
}

void hudManager::Pause(bool _pause) {
    GameController::Instance().PauseTheGame(_pause);
}

void hudManager::ResetThisLevel() {
    ResetLevelStats();
    GameController::Instance().ResetThisLevel();
}

void hudManager::LoadNextLevel() {
    ResetLevelStats();
    GameController::Instance().LoadNextLevel();
}

void hudManager::ExitTheGame() {
    ResetLevelStats();
    GameController::Instance().ExitTheGame();
}

void hudManager::ApplyGameMultiplier() {
    GameController& gc = GameController::Instance();
    const float t = gc.TOTAL_SCORE;
    const float m = gc.ApplyGameMultiplier();
    gc.TOTAL_SCORE = t + m;
    DataManager& saved = DataManager::Instance();
    saved.data.TotalScore = gc.TOTAL_SCORE;
    saved.SaveData();
}

void hudManager::ResetAndRestart() {
    DataManager::Instance().DeleteSave();
    SceneLoadingController::Instance().Reset();
}

void hudManager::SetVibration() {
    sf::SceneObject* on = VibrationON.Get();
    const bool wasOn = on != nullptr && on->activeSelf();
    SetActive(VibrationON, !wasOn);
    SetActive(VibrationOFF, wasOn);
}

void hudManager::ShowPopUPMessage(const std::string&, float duration) {
    SetActive(HUD_popUP, true);
    Invoke("ClosePopUPMessage", duration);
}

void hudManager::ClosePopUPMessage() {
    SetActive(HUD_popUP, false);
}

void hudManager::SetLoadingScreenStatus(bool status) {
    SetActive(LoadingScreen, status);
}

void hudManager::Restore() {}

void hudManager::ChangeVibration() {}

void hudManager::SetScreens(const Screens& screens) {
    StartTheGameButton = screens.startTheGameButton;
    GameOverContainer = screens.gameOverContainer;
    LastLevelPlayedContainer = screens.lastLevelPlayedContainer;
    HUD_LevelStats = screens.levelStats;
    Stars.assign(screens.stars.begin(), screens.stars.end());
    HUD_popUP = screens.popUp;
    LoadingScreen = screens.loadingScreen;
}

}  // namespace sawfly
