/*
 * Runs a level from start to end and passes on what happens, by direct calls to the HUD and by
 * class-wide events. StartTheGame supplies the HUD and sets PLAYING; the update methods then
 * change score, multiplier and stars, and LevelComplete or GameOver closes the run. State is
 * stored before the matching event is raised, since handlers run inside the raise. The level
 * number is read from DataManager at each use, while the total score is copied once at start.
 */
#include "core/GameController.h"

#include <cmath>
#include <limits>

#include "core/DataManager.h"
#include "levels/SceneLoadingController.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "ui/NumberText.h"
#include "ui/hudManager.h"

namespace sawfly {

SF_REGISTER(GameController, type) {
    type.Field("currentGameState", &GameController::currentGameState)
        .Field("GamePhase", &GameController::GamePhase)
        .Field("DefaultEnergyColor", &GameController::DefaultEnergyColor)
        .Field("GAME_SCORE", &GameController::GAME_SCORE)
        .Field("SCORE_MULTIPLIER", &GameController::SCORE_MULTIPLIER)
        .Field("TOTAL_SCORE", &GameController::TOTAL_SCORE)
        .Field("STAR_COUNT", &GameController::STAR_COUNT)
        .Operation("UpdateScore", &GameController::UpdateScore)
        .Operation("UpdateScoreMultiplier", &GameController::UpdateScoreMultiplier)
        .Operation("ApplyGameMultiplier", &GameController::ApplyGameMultiplier)
        .Operation("UpdateLives", &GameController::UpdateLives)
        .Operation("LevelComplete", &GameController::LevelComplete)
        .Operation("GameOver", &GameController::GameOver)
        .Operation("PauseTheGame", &GameController::PauseTheGame)
        .Operation("ResetThisLevel", &GameController::ResetThisLevel)
        .Operation("LoadNextLevel", &GameController::LoadNextLevel)
        .Operation("ExitTheGame", &GameController::ExitTheGame)
        .Operation("UpdateHuDProgress", &GameController::UpdateHuDProgress)
        .Operation("UpdateEnergyConsumption", &GameController::UpdateEnergyConsumption);
}

namespace {

// Truncation toward zero. Values beyond the int range saturate and NaN gives 0, where a plain cast
// would be undefined.
int32_t TruncateToInt(float value) {
    // NaN fails both range comparisons below, so it has to be caught before them.
    if (std::isnan(value)) {
        return 0;
    }
    // This is 2^31, which a float holds exactly; the int maximum, 2147483647, has no exact float
    // form, so the test uses >= on the next value up.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// Nearest whole number, a tie (fraction exactly one half) going to the even neighbour, whatever the
// floating-point rounding mode.
double RoundHalfToEven(double value) {
    // Floor keeps the fraction in [0, 1) for negative input too: -2.5 gives below -3 and fraction
    // 0.5, and the tie then goes to -2.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    // An even lower neighbour wins the tie, so 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace

int32_t GameController::CurrentLevel() {
    return DataManager::Instance().data.CurrentLevel;
}

void GameController::OnStart() {
    TOTAL_SCORE = DataManager::Instance().data.TotalScore;
    engine().services().haptics().SetEnabled(true);
}

void GameController::StartTheGame(hudManager& _hud) {
    if (!HUD) {
        HUD = &_hud;
    }
    if (hudManager* hud = HUD.Get()) {
        // Sets the display only; the stored score and multiplier stay as they are until the update
        // methods receive -1.
        hud->UpdateScoreMultiplier(0.0f);
        hud->UpdateEnergyConsumption(1.0f);
        hud->UpdateEnergyConsumptionColor(DefaultEnergyColor);
    }
    currentGameState = GameState::PLAYING;
    START_THE_LEVEL.Raise(CurrentLevel());
    START_THE_GAME.Raise();
}

void GameController::UpdateScore(float score) {
    // The value -1 is reserved as the reset signal, so it cannot take away one point; -2 is added
    // like any other score.
    if (score == -1.0f) {
        GAME_SCORE = 0.0f;
    } else {
        GAME_SCORE = GAME_SCORE + score;
    }
    UpdateHuDScore(GAME_SCORE);
}

void GameController::UpdateScoreMultiplier(float score) {
    if (score == -1.0f) {
        SCORE_MULTIPLIER = 0.0f;
    } else {
        SCORE_MULTIPLIER = SCORE_MULTIPLIER + score;
    }
    // The product is taken in 32 bits before widening, so 0.2 steps land on whole hundredths.
    const float hundredths = SCORE_MULTIPLIER * 100.0f;
    // Rounding after each addition keeps float error from building up: 0.2 plus 0.126 is about
    // 32.6 hundredths, which becomes 33 and is stored as 0.33.
    const double rounded = RoundHalfToEven(static_cast<double>(hundredths));
    SCORE_MULTIPLIER = static_cast<float>(rounded) / 100.0f;
    UpdateHuDScoreMultiplier(SCORE_MULTIPLIER);
    SCORE_MULTIPLIER_CHANGE.Raise(SCORE_MULTIPLIER);
}

float GameController::ApplyGameMultiplier() {
    // Overwrites the score, so a second call multiplies again, and a multiplier of 0 leaves 0. The
    // HUD is not refreshed here.
    GAME_SCORE = GAME_SCORE * SCORE_MULTIPLIER;
    return GAME_SCORE;
}

void GameController::UpdateLives(int32_t lives) {
    // Two lives make one star and an odd life counts as a full one: 5 lives give 2.5, hence 3
    // stars.
    STAR_COUNT = std::ceil(static_cast<float>(lives) * 0.5f);
    sf::DebugLog::Log("STAR_COUNT: " + FloatToText(STAR_COUNT));
}

void GameController::LevelComplete() {
    if (currentGameState == GameState::GAMEOVER) {
        sf::DebugLog::Log("LevelComplete ignored: the level has already ended");
        return;
    }
    // Set ahead of the events, so a handler that calls either end method gets only the log line.
    currentGameState = GameState::GAMEOVER;
    // Read once, so the stars screen and the event carry the same level number.
    const int32_t level = CurrentLevel();
    if (hudManager* hud = HUD.Get()) {
        hud->UpdateEnergyConsumptionColor(DefaultEnergyColor);
        hud->ShowStars(TruncateToInt(STAR_COUNT), level);
    }
    END_THE_LEVEL.Raise(level, true, TruncateToInt(GAME_SCORE));
    GAME_STATE_CHANGE.Raise(GameState::GAMEOVER);
}

void GameController::GameOver() {
    if (currentGameState == GameState::GAMEOVER) {
        // A hit after the end (the last life lost, or the finish) must not end the level twice.
        sf::DebugLog::Log("GameOver ignored: the level has already ended");
        return;
    }
    currentGameState = GameState::GAMEOVER;
    if (hudManager* hud = HUD.Get()) {
        hud->UpdateEnergyConsumptionColor(DefaultEnergyColor);
    }
    END_THE_LEVEL.Raise(CurrentLevel(), false, TruncateToInt(GAME_SCORE));
    GAME_STATE_CHANGE.Raise(GameState::GAMEOVER);
    // Looked up again because the event handlers have run since the first lookup and the HUD may
    // no longer be live.
    if (hudManager* hud = HUD.Get()) {
        hud->GameOver();
    }
}

void GameController::PauseTheGame(bool _pause) {
    currentGameState = _pause ? GameState::PAUSE : GameState::PLAYING;
    GAME_STATE_CHANGE.Raise(currentGameState);
}

void GameController::ResetThisLevel() {
    SceneLoadingController::Instance().ReloadCurrentLevel();
}

void GameController::LoadNextLevel() {
    SceneLoadingController::Instance().LoadNextLevel(0);
}

void GameController::ExitTheGame() {}

void GameController::UpdateHuDProgress(float progress) {
    // Without a live HUD the value is dropped, not kept for a later one.
    if (hudManager* hud = HUD.Get()) {
        hud->UpdateProgressBar(progress);
    }
}

void GameController::UpdateEnergyConsumption(float _progress) {
    if (hudManager* hud = HUD.Get()) {
        hud->UpdateEnergyConsumption(_progress);
    }
}

void GameController::UpdateEnergyConsumptionColor(sf::Color32 _consumptionColor) {
    if (hudManager* hud = HUD.Get()) {
        hud->UpdateEnergyConsumptionColor(_consumptionColor);
    }
}

void GameController::UpdateHuDScore(float score) {
    if (hudManager* hud = HUD.Get()) {
        hud->UpdateScore(score);
    }
}

void GameController::UpdateHuDScoreMultiplier(float score) {
    if (hudManager* hud = HUD.Get()) {
        hud->UpdateScoreMultiplier(score);
    }
}

}  // namespace sawfly
