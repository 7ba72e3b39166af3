#pragma once

#include <string>
#include <vector>

#include "core/EndingType.h"
#include "core/Singleton.h"
#include "platform/base/Asset.h"
#include "platform/base/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/StarsCountIn.h"

namespace sawfly {

// The game's screen overlay in the menu scene: start button, in-game display, stars and game-over
// screens, last-level panel, pop-up, loading screen, sound and vibration toggles. Game logic calls
// the display operations; the scene binds the on-screen controls to the control actions, which
// forward to the GameController, the SceneLoadingController and saved progress.
//
// Every field is scene wiring; the HUD validates nothing and keeps no state beyond its widgets'. A
// widget that is not wired is skipped. Numbers are shown as FloatToText writes them.
class hudManager : public Singleton<hudManager> {
    SF_COMPONENT(hudManager, Singleton<hudManager>)

private:
    // Start button / title screen.
    sf::Ref<sf::SceneObject> StartTheGameButton;

public:
    // In-game display group.
    sf::Ref<sf::SceneObject> InGameHUD;
    // Sound icons: pictures, and the images that show them.
    sf::AssetRef<sf::Sprite> SoundON;
    sf::AssetRef<sf::Sprite> SoundOFF;
    sf::Ref<sf::Image> SoundHUD;
    sf::Ref<sf::Image> SoundHUD_BG;
    sf::AssetRef<sf::Sprite> SoundON_BG;
    sf::AssetRef<sf::Sprite> SoundOFF_BG;
    sf::Ref<sf::Image> SoundButton;

private:
    sf::Ref<sf::Text> HUD_Score;
    sf::Ref<sf::Text> HUD_Score_Multiplier;
    sf::Ref<sf::Text> HUD_SceneID;
    sf::Ref<sf::Text> HUD_CameraType;
    sf::Ref<sf::Slider> progressBar;
    // Energy bar: fill amount 0 to 1 and colour.
    sf::Ref<sf::Image> consumptionProgressBarFillImage;
    sf::Ref<sf::SceneObject> GameOverContainer;
    // Shown when no further level exists.
    sf::Ref<sf::SceneObject> LastLevelPlayedContainer;
    // Stars screen and its star icons, in order.
    sf::Ref<sf::SceneObject> HUD_LevelStats;
    std::vector<sf::Ref<sf::SceneObject>> Stars;
    sf::Ref<sf::Text> HUD_levelinfo;
    sf::Ref<sf::Text> HUD_level_Score;
    sf::Ref<sf::Text> HUD_level_Multiplier;
    sf::Ref<sf::Text> HUD_level_FinalScore;
    // Controls of the stars screen; no logic refers to them.
    sf::Ref<sf::Button> TakeRewardButton;
    sf::Ref<sf::Button> ContinueButton;
    sf::Ref<sf::SceneObject> HUD_popUP;
    sf::Ref<sf::Text> HUD_popMessage;
    sf::Ref<sf::SceneObject> LoadingScreen;

public:
    sf::Ref<sf::SceneObject> VibrationON;
    sf::Ref<sf::SceneObject> VibrationOFF;
    // Made active together with the game-over screen.
    sf::Ref<sf::SceneObject> GameOver_Camera;

    // --- display operations (game logic) ---
    void UpdateScore(float score);
    // "x" followed by the value.
    void UpdateScoreMultiplier(float score);
    void UpdateProgressBar(float fillNumber);
    // Energy bar fill amount, 0 to 1.
    void UpdateEnergyConsumption(float fillNumber);
    // Energy bar colour, each channel divided by 255.
    void UpdateEnergyConsumptionColor(sf::Color32 _fillColor);
    // In-game display off, stars screen on with the first `starsCount` stars (the others stay as the
    // last ResetLevelStats left them), the level score, the multiplier and the saved total before
    // this level's score is taken. `level` is not used. The stars it turns on are counted in one by
    // one (StarsCountIn), each raising STAR_COUNTED; the screen's controls work from the start.
    void ShowStars(int starsCount, int level);
    // Class-wide: a star of the stars screen pops in; argument: its place in the count, from 0.
    static inline sf::Event<int32_t> STAR_COUNTED;
    const StarsCountIn& starsCountIn() const { return countIn_; }
    // In-game display off, then the game-over screen and its camera on.
    void GameOver();
    // Level number on both texts, the ending type by its enumerator name.
    void SetSceneIDInfo(const std::string& _sceneID, EndingType _cameraType);
    void EnableTitleScreen();
    void LastLevelPlayed();
    // Stars screen off, then every star off (a count-in still running ends, the stars at their size).
    void ResetLevelStats();
    // The loading screen object (the loader hides it when the current level registers).
    sf::SceneObject* loadingScreen() const { return LoadingScreen.Get(); }
    // The stars screen's controls, for whoever taps them.
    sf::Button* takeRewardButton() const { return TakeRewardButton.Get(); }
    sf::Button* continueButton() const { return ContinueButton.Get(); }

    // --- control actions (bound by the scene to the on-screen controls) ---
    void Play();
    void Pause(bool _pause);
    void ResetThisLevel();
    void LoadNextLevel();
    void ExitTheGame();
    // Adds the multiplied level score to the total, shows it and saves it. A second use on the same
    // stars screen multiplies and adds again.
    void ApplyGameMultiplier();
    // Deletes saved progress and the controller's total with it (the next reward saves only its own
    // score), then restarts the loader at level 1.
    void ResetAndRestart();
    // Toggles the master volume between 0 and 1 and the sound icons with it. Not saved.
    void ChangeSound();
    // Swaps the two vibration indicators; the haptics switch is not touched.
    void SetVibration();
    // Shows `Message` and closes the pop-up after `duration` seconds (scaled time) by a delayed
    // call of "ClosePopUPMessage"; several pending closes each run.
    void ShowPopUPMessage(const std::string& Message, float duration);
    void SetLoadingScreenStatus(bool status);
    // Asks the platform to open `URL` in the browser (only http and https addresses pass).
    void OpenURL(const std::string& URL);
    void Restore();
    void ChangeVibration();

    // Scene wiring of the private widgets, for scene builders and tests.
    struct Wiring {
        sf::SceneObject* StartTheGameButton = nullptr;
        sf::Text* HUD_Score = nullptr;
        sf::Text* HUD_Score_Multiplier = nullptr;
        sf::Text* HUD_SceneID = nullptr;
        sf::Text* HUD_CameraType = nullptr;
        sf::Slider* progressBar = nullptr;
        sf::Image* consumptionProgressBarFillImage = nullptr;
        sf::SceneObject* GameOverContainer = nullptr;
        sf::SceneObject* LastLevelPlayedContainer = nullptr;
        sf::SceneObject* HUD_LevelStats = nullptr;
        std::vector<sf::SceneObject*> Stars;
        sf::Text* HUD_levelinfo = nullptr;
        sf::Text* HUD_level_Score = nullptr;
        sf::Text* HUD_level_Multiplier = nullptr;
        sf::Text* HUD_level_FinalScore = nullptr;
        sf::Button* TakeRewardButton = nullptr;
        sf::Button* ContinueButton = nullptr;
        sf::SceneObject* HUD_popUP = nullptr;
        sf::Text* HUD_popMessage = nullptr;
        sf::SceneObject* LoadingScreen = nullptr;
    };
    void Wire(const Wiring& wiring);

    // Advances the stars' count-in (unscaled time).
    void OnFrame() override;

private:
    void ClosePopUPMessage();

    StarsCountIn countIn_;
};

}  // namespace sawfly
