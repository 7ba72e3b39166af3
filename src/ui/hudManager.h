#pragma once

#include <string>
#include <vector>

#include "core/EndingType.h"
#include "core/Singleton.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// The game's screen overlay in the menu scene: start button, in-game display, stars and game-over
// screens, last-level panel, pop-up, loading screen, sound and vibration toggles. Game logic calls
// the display operations; the scene binds the on-screen controls to the control actions, which
// forward to the GameController, the SceneLoadingController and saved progress. Every field is
// scene wiring; the HUD validates nothing and keeps no state beyond its widgets'.
class hudManager : public Singleton<hudManager> {
    SF_COMPONENT(hudManager, Singleton<hudManager>)

private:
    sf::Ref<sf::SceneObject> StartTheGameButton;

public:
    sf::Ref<sf::SceneObject> InGameHUD;

private:
    sf::Ref<sf::SceneObject> GameOverContainer;
    sf::Ref<sf::SceneObject> LastLevelPlayedContainer;
    sf::Ref<sf::SceneObject> HUD_LevelStats;
    std::vector<sf::Ref<sf::SceneObject>> Stars;
    sf::Ref<sf::SceneObject> HUD_popUP;
    sf::Ref<sf::SceneObject> LoadingScreen;

public:
    sf::Ref<sf::SceneObject> VibrationON;
    sf::Ref<sf::SceneObject> VibrationOFF;
    sf::Ref<sf::SceneObject> GameOver_Camera;

    // Display operations (game logic).
    void UpdateScore(float score);
    void UpdateScoreMultiplier(float score);
    void UpdateProgressBar(float fillNumber);
    // Energy bar fill, 0 to 1.
    void UpdateEnergyConsumption(float fillNumber);
    // Energy bar colour; each channel divided by 255.
    void UpdateEnergyConsumptionColor(sf::Color32 _fillColor);
    // Stars screen; `level` is not used.
    void ShowStars(int starsCount, int level);
    void GameOver();
    void SetSceneIDInfo(const std::string& _sceneID, EndingType _cameraType);
    void EnableTitleScreen();
    void LastLevelPlayed();
    void ResetLevelStats();
    // The loading screen object (the loader hides it when the current level registers).
    sf::SceneObject* loadingScreen() const { return LoadingScreen.Get(); }

    // Control actions (bound by the scene to the on-screen controls).
    void Play();
    void Pause(bool _pause);
    void ResetThisLevel();
    void LoadNextLevel();
    void ExitTheGame();
    void ApplyGameMultiplier();
    void ResetAndRestart();
    void SetVibration();
    void ShowPopUPMessage(const std::string& Message, float duration);
    void SetLoadingScreenStatus(bool status);
    void Restore();
    void ChangeVibration();

    // Scene wiring of the screen objects, for scene builders and tests.
    struct Screens {
        sf::SceneObject* startTheGameButton = nullptr;
        sf::SceneObject* gameOverContainer = nullptr;
        sf::SceneObject* lastLevelPlayedContainer = nullptr;
        sf::SceneObject* levelStats = nullptr;
        std::vector<sf::SceneObject*> stars;
        sf::SceneObject* popUp = nullptr;
        sf::SceneObject* loadingScreen = nullptr;
    };
    void SetScreens(const Screens& screens);

private:
    void ClosePopUPMessage();
    static void SetActive(const sf::Ref<sf::SceneObject>& object, bool active);
};

}  // namespace sawfly
