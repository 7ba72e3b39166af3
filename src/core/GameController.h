#pragma once

#include <cstdint>

#include "core/GamePhase.h"
#include "core/GameState.h"
#include "core/Singleton.h"
#include "platform/base/Event.h"
#include "platform/math/Color.h"

namespace sawfly {

class hudManager;

// State of the current level run: play state, phase, level score, two-decimal multiplier, total score
// and stars; starts a run, ends it as completed or failed, and announces these moments through four
// class-wide game events. Display work goes to the HUD (skipped while none is known, that is before
// the first StartTheGame), level switching to the SceneLoadingController. Reports and rejects nothing.
class GameController : public Singleton<GameController> {
    SF_COMPONENT(GameController, Singleton<GameController>)

private:
    // Taken from the first StartTheGame call.
    sf::Ref<hudManager> HUD;

public:
    GameState currentGameState = GameState::PAUSE;
    sawfly::GamePhase GamePhase = sawfly::GamePhase::MAIN_GAME;
    // Energy-bar colour at the start and at the end of a run.
    sf::Color32 DefaultEnergyColor;
    // Points of the current level.
    float GAME_SCORE = 0.0f;
    // Multiplier collected in the current level, kept at two decimals.
    float SCORE_MULTIPLIER = 0.0f;
    // Total over all levels; read from saved progress in the start hook.
    float TOTAL_SCORE = 0.0f;
    // Stars of the current run (whole numbers); changed only by UpdateLives.
    float STAR_COUNT = 0.0f;

    // The game events. Each starts with one do-nothing handler; handlers run synchronously, in the
    // order they were added, inside the raising operation (so they see the state it already set).
    // Level numbers are the saved CurrentLevel, the build index of the current level scene.
    static inline sf::Event<> START_THE_GAME;
    static inline sf::Event<GameState> GAME_STATE_CHANGE;
    static inline sf::Event<int32_t> START_THE_LEVEL;
    // levelNumber, levelStatus (true: completed), score (level score truncated, no multiplier).
    static inline sf::Event<int32_t, bool, int32_t> END_THE_LEVEL;
    // The new SCORE_MULTIPLIER, raised by UpdateScoreMultiplier after the HUD shows it.
    static inline sf::Event<float> SCORE_MULTIPLIER_CHANGE;

    // TOTAL_SCORE from saved progress; haptics on.
    void OnStart() override;

    // Keeps `_hud` if no live HUD is held; HUD shows multiplier 0 and a full energy bar in
    // DefaultEnergyColor; PLAYING; raises START_THE_LEVEL, then START_THE_GAME (no state change event).
    void StartTheGame(hudManager& _hud);
    // Adds `score` to GAME_SCORE (32-bit); exactly -1 resets it to 0. The HUD shows the result.
    void UpdateScore(float score);
    // Adds `score` to SCORE_MULTIPLIER and rounds it to two decimals, ties to even; exactly -1
    // resets it to 0. The HUD shows the result; then SCORE_MULTIPLIER_CHANGE.
    void UpdateScoreMultiplier(float score);
    // GAME_SCORE := GAME_SCORE * SCORE_MULTIPLIER; returns it.
    float ApplyGameMultiplier();
    // STAR_COUNT := ceiling(lives * 0.5) (32-bit), logged.
    void UpdateLives(int32_t lives);
    // GAMEOVER, energy colour, stars screen, END_THE_LEVEL(level, true, score), GAME_STATE_CHANGE.
    // A level ends once: while the state is already GAMEOVER, this and GameOver only log.
    void LevelComplete();
    // GAMEOVER, energy colour, END_THE_LEVEL(level, false, score), GAME_STATE_CHANGE, game-over screen.
    void GameOver();
    // PAUSE when true, PLAYING when false; then GAME_STATE_CHANGE with that state.
    void PauseTheGame(bool _pause);
    // Reload of the current level by the loader.
    void ResetThisLevel();
    // Switch to the loader's next queued level.
    void LoadNextLevel();
    // No effect.
    void ExitTheGame();

    // HUD forwarders; arguments pass unchanged.
    void UpdateHuDProgress(float progress);
    void UpdateEnergyConsumption(float _progress);
    void UpdateEnergyConsumptionColor(sf::Color32 _consumptionColor);

    // The HUD currently held (null before the first StartTheGame).
    hudManager* hud() const { return HUD.Get(); }

private:
    void UpdateHuDScore(float score);
    void UpdateHuDScoreMultiplier(float score);
    // Saved CurrentLevel: the level number of every game event.
    static int32_t CurrentLevel();
};

}  // namespace sawfly
