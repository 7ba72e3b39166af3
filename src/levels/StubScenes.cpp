/*
 * Builds the game's menu and stub levels from code, with no scene files. MakeStubBuildList wraps
 * the two scene builders as build entries whose position is their build index, and StartStubBuild
 * installs that list and then requests entry 0. The menu builder creates the shared instances and
 * hands the rest to BuildHud, which creates the screens under one canvas and passes pointers to
 * them to hudManager in one Wire call. A level is only an inactive root plus the unit that points
 * at it.
 */
#include "levels/StubScenes.h"

#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "levels/LevelActivationUnit.h"
#include "levels/SceneLoadingController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/PluginAggregatorScript.h"
#include "ui/hudManager.h"

namespace sawfly {

namespace {

// A UI element under `parent`: a RectTransform placed at `position` (canvas units from the parent's
// centre) with `size`.
sf::SceneObject& Element(const std::string& name, sf::SceneObject& parent, bool active, glm::vec2 position,
                         glm::vec2 size) {
    // The active flag is set before any component is added, so an element meant to start hidden is
    // already inactive when its RectTransform and later parts arrive.
    sf::SceneObject& object = sf::SceneObject::Create(name, &parent);
    object.SetActive(active);
    sf::RectTransform& rect = object.AddComponent<sf::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

// Labels are created active in a fixed 900 by 120 box, so whether one shows depends on the objects
// above it. Hiding a panel hides its labels with it.
sf::Text& Label(const std::string& name, sf::SceneObject& parent, glm::vec2 position, const std::string& text,
                int fontSize = 64) {
    sf::Text& label = Element(name, parent, true, position, {900.0f, 120.0f}).AddComponent<sf::Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

// Adds the image to an object that already exists and returns it, so a caller can adjust it
// further, as the energy bar does with its fill type.
sf::Image& Panel(sf::SceneObject& object, sf::Color color) {
    sf::Image& image = object.AddComponent<sf::Image>();
    image.color = color;
    return image;
}

// Pointers are gathered in `w` while the tree is built, and a few are stored on the hud directly.
// A new element the hud needs must be assigned before the Wire call at the end.
void BuildHud(sf::Scene& scene) {
    sf::SceneObject& canvasObject = scene.CreateObject("HUD");
    canvasObject.AddComponent<sf::RectTransform>();
    canvasObject.AddComponent<sf::Canvas>();
    hudManager& hud = canvasObject.AddComponent<hudManager>();
    hudManager::Wiring w;

    // The display is 1080 by 1920 and positions count from its centre, so the top edge is at y =
    // 960 and the score labels at y = 860 sit 100 units below it.
    sf::SceneObject& inGame = Element("InGameHUD", canvasObject, true, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    hud.InGameHUD = &inGame;
    w.HUD_Score = &Label("HUD_Score", inGame, {-300.0f, 860.0f}, "0");
    w.HUD_Score_Multiplier = &Label("HUD_Score_Multiplier", inGame, {300.0f, 860.0f}, "x0");
    w.HUD_SceneID = &Label("HUD_SceneID", inGame, {-300.0f, 740.0f}, "", 48);
    w.HUD_CameraType = &Label("HUD_CameraType", inGame, {200.0f, 740.0f}, "", 36);
    sf::SceneObject& energy = Element("EnergyBar", inGame, true, {0.0f, 640.0f}, {900.0f, 40.0f});
    Panel(energy, sf::Color(0.1f, 0.1f, 0.1f, 0.6f));
    sf::SceneObject& energyFill = Element("EnergyFill", energy, true, {0.0f, 0.0f}, {900.0f, 40.0f});
    sf::Image& fill = Panel(energyFill, sf::Color::Green());
    // The energy bar is driven through this image, so the image itself is wired to the hud. The
    // progress bar below is driven through a Slider instead.
    fill.type = sf::Image::Type::Filled;
    w.consumptionProgressBarFillImage = &fill;
    sf::SceneObject& progress = Element("ProgressBar", inGame, true, {0.0f, 580.0f}, {900.0f, 20.0f});
    Panel(progress, sf::Color(0.2f, 0.2f, 0.2f, 0.6f));
    sf::SceneObject& progressFill = Element("ProgressFill", progress, true, {0.0f, 0.0f}, {900.0f, 20.0f});
    Panel(progressFill, sf::Color::White());
    sf::Slider& slider = progress.AddComponent<sf::Slider>();
    // Element gave the fill object its RectTransform, so this lookup finds one. The slider sits on
    // the bar and refers to the child it fills.
    slider.fillRect = progressFill.GetComponent<sf::RectTransform>();
    w.progressBar = &slider;

    sf::SceneObject& start =
        Element("StartTheGameButton", canvasObject, true, {0.0f, -500.0f}, {600.0f, 200.0f});
    Panel(start, sf::Color(0.95f, 0.6f, 0.1f, 1.0f));
    sf::Button& play = start.AddComponent<sf::Button>();
    // Bindings name their method by string, so renaming a bound hudManager method must be matched
    // here; the compiler does not notice a mismatch.
    play.AddBinding(hud, "Play");
    // The button's second binding targets its own object, which hides it once pressed.
    play.AddBinding(start, "SetActive", false);
    Label("PlayLabel", start, {0.0f, 0.0f}, "PLAY", 80);
    w.StartTheGameButton = &start;

    sf::SceneObject& stats = Element("HUD_LevelStats", canvasObject, false, {0.0f, 0.0f}, {900.0f, 1100.0f});
    Panel(stats, sf::Color(0.0f, 0.0f, 0.0f, 0.7f));
    for (int i = 0; i < 3; ++i) {
        // The stars start inactive, unlike the panel's other children, so showing the panel does
        // not show them. For i = 0, 1, 2 the x position is -250, 0, 250, which makes w.Stars run
        // from left to right as Star1 to Star3.
        sf::SceneObject& star = Element("Star" + std::to_string(i + 1), stats, false,
                                        {-250.0f + 250.0f * static_cast<float>(i), 380.0f}, {160.0f, 160.0f});
        Panel(star, sf::Color::Yellow());
        w.Stars.push_back(&star);
    }
    w.HUD_levelinfo = &Label("HUD_levelinfo", stats, {0.0f, 200.0f}, "");
    w.HUD_level_Score = &Label("HUD_level_Score", stats, {0.0f, 80.0f}, "");
    w.HUD_level_Multiplier = &Label("HUD_level_Multiplier", stats, {0.0f, -40.0f}, "");
    w.HUD_level_FinalScore = &Label("HUD_level_FinalScore", stats, {0.0f, -160.0f}, "");
    sf::SceneObject& take = Element("TakeRewardButton", stats, true, {-220.0f, -400.0f}, {380.0f, 160.0f});
    Panel(take, sf::Color(0.2f, 0.7f, 0.3f, 1.0f));
    sf::Button& takeButton = take.AddComponent<sf::Button>();
    takeButton.AddBinding(hud, "ApplyGameMultiplier");
    Label("TakeLabel", take, {0.0f, 0.0f}, "TAKE", 56);
    w.TakeRewardButton = &takeButton;
    // The two buttons are 380 wide and centred at -220 and 220, so they span -410 to -30 and 30 to
    // 410: a gap of 60 between them, inside the 900 wide panel.
    sf::SceneObject& next = Element("ContinueButton", stats, true, {220.0f, -400.0f}, {380.0f, 160.0f});
    Panel(next, sf::Color(0.2f, 0.4f, 0.8f, 1.0f));
    sf::Button& nextButton = next.AddComponent<sf::Button>();
    nextButton.AddBinding(hud, "LoadNextLevel");
    nextButton.AddBinding(inGame, "SetActive", true);
    Label("NextLabel", next, {0.0f, 0.0f}, "NEXT", 56);
    w.ContinueButton = &nextButton;
    w.HUD_LevelStats = &stats;

    sf::SceneObject& gameOver =
        Element("GameOverContainer", canvasObject, false, {0.0f, 0.0f}, {900.0f, 700.0f});
    Panel(gameOver, sf::Color(0.4f, 0.0f, 0.0f, 0.8f));
    Label("GameOverLabel", gameOver, {0.0f, 150.0f}, "GAME OVER", 96);
    sf::SceneObject& retry = Element("RetryButton", gameOver, true, {0.0f, -150.0f}, {420.0f, 160.0f});
    Panel(retry, sf::Color(0.95f, 0.6f, 0.1f, 1.0f));
    sf::Button& retryButton = retry.AddComponent<sf::Button>();
    retryButton.AddBinding(hud, "ResetThisLevel");
    // Besides asking the hud for the reset, retry itself swaps the screens: this container goes
    // off and the in-game display comes back on.
    retryButton.AddBinding(gameOver, "SetActive", false);
    retryButton.AddBinding(inGame, "SetActive", true);
    Label("RetryLabel", retry, {0.0f, 0.0f}, "RETRY", 56);
    w.GameOverContainer = &gameOver;

    sf::SceneObject& last =
        Element("LastLevelPlayedContainer", canvasObject, false, {0.0f, 0.0f}, {900.0f, 500.0f});
    Panel(last, sf::Color(0.1f, 0.1f, 0.3f, 0.9f));
    Label("LastLevelLabel", last, {0.0f, 0.0f}, "ALL LEVELS PLAYED", 64);
    w.LastLevelPlayedContainer = &last;

    sf::SceneObject& popUp = Element("HUD_popUP", canvasObject, false, {0.0f, 300.0f}, {900.0f, 200.0f});
    Panel(popUp, sf::Color(0.0f, 0.0f, 0.0f, 0.8f));
    // The text and its container are wired separately: the message is changed on the label, while
    // the pop-up object carries the visibility.
    w.HUD_popMessage = &Label("HUD_popMessage", popUp, {0.0f, 0.0f}, "", 56);
    w.HUD_popUP = &popUp;

    sf::SceneObject& loading = Element("LoadingScreen", canvasObject, true, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    Panel(loading, sf::Color(0.05f, 0.05f, 0.08f, 1.0f));
    Label("LoadingLabel", loading, {0.0f, 0.0f}, "LOADING", 72);
    w.LoadingScreen = &loading;

    // Both states share one position and size, so exactly one starts active. Whoever toggles them
    // must switch both, or they overlap or both disappear.
    hud.VibrationON = &Element("VibrationON", canvasObject, true, {440.0f, -860.0f}, {100.0f, 100.0f});
    hud.VibrationOFF = &Element("VibrationOFF", canvasObject, false, {440.0f, -860.0f}, {100.0f, 100.0f});
    // Created directly instead of through Element, so it gets no RectTransform here.
    hud.GameOver_Camera = &sf::SceneObject::Create("GameOver_Camera", &canvasObject);
    hud.GameOver_Camera->SetActive(false);
    // Wire comes last because `w` is filled step by step above; a pointer assigned after this call
    // would only change the local copy.
    hud.Wire(w);
}

}  // namespace

void BuildMinimalMenuScene(sf::Scene& scene, const MenuSceneOptions& options) {
    // The loader first: its creation hook must still see loaded progress.
    scene.CreateObject("SceneLoadingController").AddComponent<SceneLoadingController>().scenesLimitInMemeory =
        options.scenesLimitInMemeory;
    scene.CreateObject("GameController").AddComponent<GameController>().DefaultEnergyColor =
        sf::Color32(90, 220, 90);
    GlobalVariables& globals = scene.CreateObject("GlobalVariables").AddComponent<GlobalVariables>();
    globals.WorldWidthInUnits = 6.0f;
    // This scene has no border objects to pass, hence the two null pointers.
    globals.SetBorders(nullptr, nullptr, true);
    scene.CreateObject("DataManager").AddComponent<DataManager>();
    scene.CreateObject("PluginAggregatorScript").AddComponent<PluginAggregatorScript>();
    BuildHud(scene);
}

// The unit sits on an object of its own, which stays active while the level root is inactive, and
// reaches the root through Level.
void BuildStubLevelScene(sf::Scene& scene, int sceneId) {
    sf::SceneObject& root = scene.CreateObject("Level " + std::to_string(sceneId));
    root.SetActive(false);
    scene.CreateObject("LevelActivationUnit").AddComponent<LevelActivationUnit>().Level = &root;
}

// An entry's position is its build index, so the menu must be pushed first and the levels in
// rising order. With levelCount 2 the list is Menu, Level1, Level2 at 0, 1, 2; with 0 it holds the
// menu alone.
std::vector<sf::BuildEntry> MakeStubBuildList(int levelCount, const MenuSceneOptions& options) {
    std::vector<sf::BuildEntry> entries;
    // The options are captured by value because the builder outlives this call, and the reference
    // may be bound to a temporary default argument. The level number below is copied for the same
    // reason.
    entries.push_back({"Menu", sf::MakeBuilderSource(
                                   [options](sf::Scene& scene) { BuildMinimalMenuScene(scene, options); })});
    for (int level = 1; level <= levelCount; ++level) {
        entries.push_back({"Level" + std::to_string(level), sf::MakeBuilderSource([level](sf::Scene& scene) {
                               BuildStubLevelScene(scene, level);
                           })});
    }
    return entries;
}

void StartStubBuild(sf::Engine& engine, int levelCount, const MenuSceneOptions& options) {
    // The list must be set before the load, since index 0 is looked up in it. The load is
    // asynchronous, so callers must not expect the menu's objects as soon as this returns.
    engine.scenes().SetBuildList(MakeStubBuildList(levelCount, options));
    engine.scenes().LoadSceneAsync(0);
}

}  // namespace sawfly
