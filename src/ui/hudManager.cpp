/*
 * Drives the menu scene's widgets in two directions. Display operations write values into texts,
 * images and active flags, while control actions pass taps on to the controller, the loader or the
 * saved data. The stars screen joins the two: ShowStars opens it and starts the count-in, OnFrame
 * advances that count, ApplyGameMultiplier books the reward, and ResetLevelStats closes the screen
 * before the level is reset, changed or left. Scores are read from GameController and DataManager
 * at the moment they are shown, so a later change needs another call to appear.
 */
#include "ui/hudManager.h"

#include "core/DataManager.h"
#include "core/GameController.h"
#include "levels/SceneLoadingController.h"
#include "platform/engine/Engine.h"
#include "ui/NumberText.h"

namespace sawfly {

// The strings are the names by which fields and operations are known outside the C++ code, so
// renaming a member must leave them alone. "ClosePopUPMessage" must also stay equal to the name
// that ShowPopUPMessage hands to Invoke.
SF_REGISTER(hudManager, type) {
    type.Field("StartTheGameButton", &hudManager::StartTheGameButton)
        .Field("InGameHUD", &hudManager::InGameHUD)
        .Field("SoundON", &hudManager::SoundON)
        .Field("SoundOFF", &hudManager::SoundOFF)
        .Field("SoundHUD", &hudManager::SoundHUD)
        .Field("SoundHUD_BG", &hudManager::SoundHUD_BG)
        .Field("SoundON_BG", &hudManager::SoundON_BG)
        .Field("SoundOFF_BG", &hudManager::SoundOFF_BG)
        .Field("SoundButton", &hudManager::SoundButton)
        .Field("HUD_Score", &hudManager::HUD_Score)
        .Field("HUD_Score_Multiplier", &hudManager::HUD_Score_Multiplier)
        .Field("HUD_SceneID", &hudManager::HUD_SceneID)
        .Field("HUD_CameraType", &hudManager::HUD_CameraType)
        .Field("progressBar", &hudManager::progressBar)
        .Field("consumptionProgressBarFillImage", &hudManager::consumptionProgressBarFillImage)
        .Field("GameOverContainer", &hudManager::GameOverContainer)
        .Field("LastLevelPlayedContainer", &hudManager::LastLevelPlayedContainer)
        .Field("HUD_LevelStats", &hudManager::HUD_LevelStats)
        .Field("Stars", &hudManager::Stars)
        .Field("HUD_levelinfo", &hudManager::HUD_levelinfo)
        .Field("HUD_level_Score", &hudManager::HUD_level_Score)
        .Field("HUD_level_Multiplier", &hudManager::HUD_level_Multiplier)
        .Field("HUD_level_FinalScore", &hudManager::HUD_level_FinalScore)
        .Field("TakeRewardButton", &hudManager::TakeRewardButton)
        .Field("ContinueButton", &hudManager::ContinueButton)
        .Field("HUD_popUP", &hudManager::HUD_popUP)
        .Field("HUD_popMessage", &hudManager::HUD_popMessage)
        .Field("LoadingScreen", &hudManager::LoadingScreen)
        .Field("VibrationON", &hudManager::VibrationON)
        .Field("VibrationOFF", &hudManager::VibrationOFF)
        .Field("GameOver_Camera", &hudManager::GameOver_Camera)
        .Operation("UpdateScore", &hudManager::UpdateScore)
        .Operation("UpdateScoreMultiplier", &hudManager::UpdateScoreMultiplier)
        .Operation("UpdateProgressBar", &hudManager::UpdateProgressBar)
        .Operation("UpdateEnergyConsumption", &hudManager::UpdateEnergyConsumption)
        .Operation("GameOver", &hudManager::GameOver)
        .Operation("EnableTitleScreen", &hudManager::EnableTitleScreen)
        .Operation("LastLevelPlayed", &hudManager::LastLevelPlayed)
        .Operation("ResetLevelStats", &hudManager::ResetLevelStats)
        .Operation("Play", &hudManager::Play)
        .Operation("Pause", &hudManager::Pause)
        .Operation("ResetThisLevel", &hudManager::ResetThisLevel)
        .Operation("LoadNextLevel", &hudManager::LoadNextLevel)
        .Operation("ExitTheGame", &hudManager::ExitTheGame)
        .Operation("ApplyGameMultiplier", &hudManager::ApplyGameMultiplier)
        .Operation("ResetAndRestart", &hudManager::ResetAndRestart)
        .Operation("ChangeSound", &hudManager::ChangeSound)
        .Operation("SetVibration", &hudManager::SetVibration)
        .Operation("SetLoadingScreenStatus", &hudManager::SetLoadingScreenStatus)
        .Operation("OpenURL", &hudManager::OpenURL)
        .Operation("Restore", &hudManager::Restore)
        .Operation("ChangeVibration", &hudManager::ChangeVibration)
        .Operation("ClosePopUPMessage", &hudManager::ClosePopUPMessage);
}

namespace {

// The reference is resolved on every call, and the helpers below do the same, so callers can pass
// an unwired widget without a check of their own.
void SetActive(const sf::Ref<sf::SceneObject>& object, bool active) {
    if (sf::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

void SetText(const sf::Ref<sf::Text>& widget, std::string text) {
    if (sf::Text* t = widget.Get()) {
        t->text = std::move(text);
    }
}

void Show(const sf::Ref<sf::Image>& image, const sf::AssetRef<sf::Sprite>& picture) {
    if (sf::Image* i = image.Get()) {
        i->sprite = picture;
    }
}

}  // namespace

void hudManager::UpdateScore(float score) {
    SetText(HUD_Score, FloatToText(score));
}

// A multiplier of 1.5 reads "x1.5" and 2 reads "x2"; the stars screen writes its own form, "x:
// 1.5".
void hudManager::UpdateScoreMultiplier(float score) {
    SetText(HUD_Score_Multiplier, "x" + FloatToText(score));
}

void hudManager::UpdateProgressBar(float fillNumber) {
    if (sf::Slider* slider = progressBar.Get()) {
        slider->SetValue(fillNumber);
    }
}

void hudManager::UpdateEnergyConsumption(float fillNumber) {
    if (sf::Image* bar = consumptionProgressBarFillImage.Get()) {
        bar->fillAmount = fillNumber;
    }
}

void hudManager::UpdateEnergyConsumptionColor(sf::Color32 _fillColor) {
    if (sf::Image* bar = consumptionProgressBarFillImage.Get()) {
        bar->color = _fillColor.ToColor();
    }
}

// The count decides how many icons light up: with three icons, 2 turns on the first two, and 5
// turns on all three.
void hudManager::ShowStars(int starsCount, int /*level*/) {
    SetActive(InGameHUD, false);
    SetActive(HUD_LevelStats, true);
    std::vector<sf::SceneObject*> shown;
    for (size_t i = 0; i < Stars.size(); ++i) {
        // Compared as signed numbers, so a negative count lights no star; an unsigned comparison
        // would turn -1 into a huge value and light them all.
        if (static_cast<long long>(i) < starsCount) {
            SetActive(Stars[i], true);
            shown.push_back(Stars[i].Get());
        }
    }
    // Runs after the stars are made active and sets them to zero size in the same call, so they
    // don't show at full size before their turn. Null entries are dropped there, so the index
    // raised later counts only the wired stars.
    countIn_.Start(shown);
    const GameController& gc = GameController::Instance();
    SetText(HUD_level_Score, "Score: " + FloatToText(gc.GAME_SCORE));
    SetText(HUD_level_Multiplier, "x: " + FloatToText(gc.SCORE_MULTIPLIER));
    // Takes the total from the saved data, not from the controller's TOTAL_SCORE.
    // ApplyGameMultiplier later writes the new total into this same text.
    SetText(HUD_level_FinalScore, "New Score: " + FloatToText(DataManager::Instance().data.TotalScore));
}

// Nothing in this class turns InGameHUD back on or GameOverContainer off again.
void hudManager::GameOver() {
    SetActive(InGameHUD, false);
    SetActive(GameOverContainer, true);
    SetActive(GameOver_Camera, true);
}

void hudManager::SetSceneIDInfo(const std::string& _sceneID, EndingType _cameraType) {
    SetText(HUD_levelinfo, _sceneID);
    SetText(HUD_SceneID, _sceneID);
    SetText(HUD_CameraType, EndingTypeName(_cameraType));
}

void hudManager::EnableTitleScreen() {
    SetActive(StartTheGameButton, true);
}

void hudManager::LastLevelPlayed() {
    SetActive(LastLevelPlayedContainer, true);
}

// Unscaled time keeps the stars popping while the game's time scale is 0. With no count running,
// Advance returns at once, so calling it each frame raises nothing.
void hudManager::OnFrame() {
    countIn_.Advance(engine().time().unscaledDeltaTime(), [](int32_t index) { STAR_COUNTED.Raise(index); });
}

void hudManager::ResetLevelStats() {
    // Ends the count before the stars are hidden; otherwise OnFrame would go on raising
    // STAR_COUNTED for a screen that is already closed.
    countIn_.Finish();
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

// Closes the stars screen first, so that it is down and its count ended before the controller
// acts; LoadNextLevel and ExitTheGame keep the same order.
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
    // Read before the controller's call, so the new total is the earlier total plus the returned
    // value, whatever the call itself does to TOTAL_SCORE. With 100 before and 45 returned, the
    // controller, the text and the saved data all end at 145.
    const float t = gc.TOTAL_SCORE;
    const float m = gc.ApplyGameMultiplier();
    gc.TOTAL_SCORE = t + m;
    SetText(HUD_level_FinalScore, "New Score: " + FloatToText(gc.TOTAL_SCORE));
    DataManager& saved = DataManager::Instance();
    // Must be set before SaveData, which would otherwise run with the old total still in the data.
    saved.data.TotalScore = gc.TOTAL_SCORE;
    saved.SaveData();
}

void hudManager::ResetAndRestart() {
    DataManager& saved = DataManager::Instance();
    saved.DeleteSave();
    // Read only after DeleteSave, so the controller takes the total that the deletion leaves
    // behind; reading it earlier would carry the old total into the new game.
    GameController::Instance().TOTAL_SCORE = saved.data.TotalScore;
    SceneLoadingController::Instance().Reset();
}

void hudManager::ChangeSound() {
    sf::AudioVolume& audio = engine().services().audio();
    // Any volume above 0 counts as on, and the earlier level is not remembered: from 0.3 the first
    // tap gives 0 and the second gives 1.
    if (audio.volume() > 0.0f) {
        audio.SetVolume(0.0f);
        Show(SoundHUD, SoundOFF);
        Show(SoundHUD_BG, SoundOFF);
        // SoundButton takes the _BG picture, while both SoundHUD images take the plain one; the
        // other branch pairs them the same way.
        Show(SoundButton, SoundOFF_BG);
    } else {
        audio.SetVolume(1.0f);
        Show(SoundHUD, SoundON);
        Show(SoundHUD_BG, SoundON);
        Show(SoundButton, SoundON_BG);
    }
}

void hudManager::SetVibration() {
    const sf::SceneObject* on = VibrationON.Get();
    // The indicator's own active flag is the only record of the setting. An unwired VibrationON
    // counts as off, so each call then just hides VibrationOFF.
    const bool wasOn = on != nullptr && on->activeSelf();
    SetActive(VibrationON, !wasOn);
    SetActive(VibrationOFF, wasOn);
}

void hudManager::ShowPopUPMessage(const std::string& Message, float duration) {
    SetText(HUD_popMessage, Message);
    SetActive(HUD_popUP, true);
    // An earlier pending close is not cancelled. With one message at 0 s and another at 2 s, both
    // for 3 s, the first close at 3 s takes the second message down after 1 s.
    Invoke("ClosePopUPMessage", duration);
}

// Running again on a closed pop-up changes nothing, so the leftover close of an earlier message
// does no harm once the pop-up is down.
void hudManager::ClosePopUPMessage() {
    SetActive(HUD_popUP, false);
    SetText(HUD_popMessage, "");
}

void hudManager::SetLoadingScreenStatus(bool status) {
    SetActive(LoadingScreen, status);
}

void hudManager::OpenURL(const std::string& URL) {
    engine().services().urls().Open(URL);
}

void hudManager::Restore() {}

void hudManager::ChangeVibration() {}

// Overwrites every field it covers, so a member left null in `w` unwires that widget. InGameHUD,
// the sound and vibration fields and GameOver_Camera are not covered; they are public and are set
// directly.
void hudManager::Wire(const Wiring& w) {
    StartTheGameButton = w.StartTheGameButton;
    HUD_Score = w.HUD_Score;
    HUD_Score_Multiplier = w.HUD_Score_Multiplier;
    HUD_SceneID = w.HUD_SceneID;
    HUD_CameraType = w.HUD_CameraType;
    progressBar = w.progressBar;
    consumptionProgressBarFillImage = w.consumptionProgressBarFillImage;
    GameOverContainer = w.GameOverContainer;
    LastLevelPlayedContainer = w.LastLevelPlayedContainer;
    HUD_LevelStats = w.HUD_LevelStats;
    // Replaces the whole list, and its order is the order in which ShowStars lights the stars.
    Stars.assign(w.Stars.begin(), w.Stars.end());
    HUD_levelinfo = w.HUD_levelinfo;
    HUD_level_Score = w.HUD_level_Score;
    HUD_level_Multiplier = w.HUD_level_Multiplier;
    HUD_level_FinalScore = w.HUD_level_FinalScore;
    TakeRewardButton = w.TakeRewardButton;
    ContinueButton = w.ContinueButton;
    HUD_popUP = w.HUD_popUP;
    HUD_popMessage = w.HUD_popMessage;
    LoadingScreen = w.LoadingScreen;
}

}  // namespace sawfly
