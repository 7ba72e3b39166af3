/*
 * Fills the given scene with the shared game objects and a HUD made entirely in code.
 * BuildMenuScene creates the globals, controller, loading, pooling and collision-layer objects,
 * then passes the scene to BuildHud. BuildHud assembles the screens through HudBuilder and gathers
 * pointers to the widgets the game updates; some go straight into hudManager's fields, the rest
 * into a Wiring struct handed over at the end. Buttons act through bindings that pair a target
 * with an operation given as text, so the compiler does not notice when such an operation is
 * renamed.
 */
#include "content/authoring/MenuSceneBuilder.h"
#include "platform/scene/Transform.h"

#include <string>
#include <string_view>

#include "content/game/GameNames.h"
#include "content/game/PhysicsLayers.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "levels/PoolingScript.h"
#include "levels/SceneLoadingController.h"
#include "platform/base/AssetRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/PluginAggregatorScript.h"
#include "ui/hudManager.h"

namespace sawfly {

namespace {

// The palette: candy colours on a deep violet night.
const sf::Color kInk(0.16f, 0.10f, 0.30f, 1.0f);
// Alpha 0.55 lets the scene show through the pills, bar backgrounds and empty star sockets drawn
// in this colour.
const sf::Color kShade(0.10f, 0.05f, 0.20f, 0.55f);
const sf::Color kOrange(1.0f, 0.55f, 0.16f, 1.0f);
const sf::Color kPink(1.0f, 0.33f, 0.56f, 1.0f);
const sf::Color kMint(0.22f, 0.85f, 0.56f, 1.0f);
const sf::Color kSky(0.26f, 0.63f, 1.0f, 1.0f);
const sf::Color kGold(1.0f, 0.82f, 0.18f, 1.0f);
const sf::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const sf::Color kPanel(0.20f, 0.12f, 0.38f, 0.94f);

// Keeps only a reference to the canvas object, which must outlive the builder. The helpers return
// references to objects and components placed in the scene's hierarchy, so the builder has nothing
// to free.
class HudBuilder {
public:
    explicit HudBuilder(sf::SceneObject& canvas) : canvas_(canvas) {}

    // A UI element under `parent`, placed at `position` (canvas units from the parent's centre).
    sf::SceneObject& Element(std::string_view name, sf::SceneObject& parent, glm::vec2 position,
                             glm::vec2 size, bool active = true) {
        sf::SceneObject& object = sf::SceneObject::Create(std::string(name), &parent);
        // Set before any component is added, so an element made inactive receives its
        // RectTransform, and whatever the other helpers add later, while it is already switched
        // off.
        object.SetActive(active);
        sf::RectTransform& rect = object.AddComponent<sf::RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }

    // A rounded shape of the element's own size; sprites are made at half size to stay small.
    sf::Image& Round(sf::SceneObject& object, const sf::Color& color, float radius) {
        // The size is read back from the RectTransform, so the object must already have one, as
        // those made by Element do; the result is dereferenced without a check. The casts drop
        // fractions: the 440 x 130 score pill with radius 65 becomes 220 x 65 with radius 32.
        const glm::vec2 size = object.GetComponent<sf::RectTransform>()->sizeDelta;
        const int w = static_cast<int>(size.x * 0.5f);
        const int h = static_cast<int>(size.y * 0.5f);
        const int r = static_cast<int>(radius * 0.5f);
        sf::Image& image = object.AddComponent<sf::Image>();
        // The sprite name is built from the three halved integers, so elements that agree in all
        // three share a sprite. A button's lip and face do, and differ only in tint.
        image.sprite = sf::AssetRegistry::Get<sf::Sprite>(names::RoundSprite(w, h, r));
        image.color = color;
        return image;
    }

    // Unlike Round, the sprite is chosen by name alone and does not depend on the element's size.
    // The element may have any rectangle, and the colour is applied to the image, not to the
    // shared sprite.
    sf::Image& Picture(sf::SceneObject& object, std::string_view sprite, const sf::Color& color) {
        sf::Image& image = object.AddComponent<sf::Image>();
        image.sprite = sf::AssetRegistry::Get<sf::Sprite>(std::string(sprite));
        image.color = color;
        return image;
    }

    // Makes its own child element, and returns the text component rather than the object. The
    // child is created active, so a label is hidden by switching off its parent, as the pop-up
    // does.
    sf::Text& Label(const std::string& name, sf::SceneObject& parent, glm::vec2 position, glm::vec2 size,
                    const std::string& text, int fontSize, const sf::Color& color = kWhite,
                    sf::Text::Alignment alignment = sf::Text::Alignment::MiddleCenter, bool bold = true) {
        sf::Text& label = Element(name, parent, position, size).AddComponent<sf::Text>();
        label.text = text;
        label.fontSize = fontSize;
        label.color = color;
        label.alignment = alignment;
        label.font =
            sf::AssetRegistry::Get<sf::Font>(std::string(bold ? names::font::kBold : names::font::kRegular));
        return label;
    }

    // A big rounded button: a group (the clickable rectangle) holding a darker lip, the face with a
    // soft shine and a centred caption.
    sf::Button& Button(std::string_view name, sf::SceneObject& parent, glm::vec2 position, glm::vec2 size,
                       const std::string& caption, const sf::Color& color, int fontSize = 72) {
        // Half the height turns the short ends into half circles, and a square button into a disc:
        // the 130 x 130 pause button gets radius 65.
        const float radius = size.y * 0.5f;
        sf::SceneObject& group = Element(name, parent, position, size);
        // The lip has the face's size but sits 14 units lower, so just a strip of it shows below
        // the face and gives the button its thickness.
        sf::SceneObject& lip = Element("Lip", group, {0.0f, -14.0f}, size);
        // Each channel is scaled to 60 percent and alpha is fixed at 1, so the lip keeps the
        // button's hue: orange (1.0, 0.55, 0.16) becomes about (0.6, 0.33, 0.1).
        Round(lip, sf::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.0f), radius);
        sf::SceneObject& face = Element("Face", group, {0.0f, 0.0f}, size);
        Round(face, color, radius);
        // For the 640 x 220 PLAY button the shine is 530 x 66, centred 44 above the middle. Its
        // top edge lies at 77, inside the face's edge at 110. The width must exceed half the
        // height, or the shine's width is no longer positive.
        sf::SceneObject& shine =
            Element("Shine", face, {0.0f, size.y * 0.2f}, {size.x - radius, size.y * 0.3f});
        Round(shine, sf::Color(1.0f, 1.0f, 1.0f, 0.18f), size.y * 0.15f);
        Label("Caption", face, {0.0f, 0.0f}, size, caption, fontSize);
        // The component goes on the group, not on the face, so the caller can reach the whole
        // button through sceneObject(). Hiding that one object hides lip, face, shine and caption
        // together.
        return group.AddComponent<sf::Button>();
    }

    // Panels hang directly from the canvas, not from another screen, so hiding the title or the
    // in-game display does not hide them.
    sf::SceneObject& PanelBox(std::string_view name, glm::vec2 position, glm::vec2 size, bool active) {
        sf::SceneObject& object = Element(name, canvas_, position, size, active);
        Round(object, kPanel, 80.0f);
        return object;
    }

    sf::SceneObject& canvas() { return canvas_; }

private:
    sf::SceneObject& canvas_;
};

// Order matters in a few places: a button can only be bound once its target object exists, and
// Wire comes last, when the pointers in the struct have been filled.
void BuildHud(sf::Scene& scene) {
    sf::SceneObject& canvasObject = scene.CreateObject("HUD");
    // Positions are measured from the parent's centre, so on a full-canvas screen x runs from -540
    // to 540 and y from -960 at the bottom to 960 at the top.
    canvasObject.AddComponent<sf::RectTransform>().sizeDelta = {1080.0f, 1920.0f};
    canvasObject.AddComponent<sf::Canvas>();
    hudManager& hud = canvasObject.AddComponent<hudManager>();
    hudManager::Wiring w;
    HudBuilder ui(canvasObject);
    using Align = sf::Text::Alignment;

    // In-game display: a score pill top left, the multiplier top right, the level line under them,
    // the energy bar across, pause in the corner.
    sf::SceneObject& inGame =
        ui.Element(names::hud::kInGameDisplay, canvasObject, {0.0f, 0.0f}, {1080.0f, 1920.0f}, false);
    // The display starts inactive and is shown by the bindings of PLAY and RESUME below.
    hud.InGameHUD = &inGame;
    sf::SceneObject& scorePill = ui.Element("ScorePill", inGame, {-270.0f, 840.0f}, {440.0f, 130.0f});
    ui.Round(scorePill, kShade, 65.0f);
    sf::SceneObject& starIcon = ui.Element("ScoreIcon", scorePill, {-165.0f, 0.0f}, {90.0f, 90.0f});
    ui.Picture(starIcon, names::sprite::kStar, kGold);
    w.HUD_Score = &ui.Label("HUD_Score", scorePill, {40.0f, 0.0f}, {320.0f, 120.0f}, "0", 72, kWhite,
                            Align::MiddleLeft);
    sf::SceneObject& multiplierPill =
        ui.Element("MultiplierPill", inGame, {240.0f, 840.0f}, {260.0f, 130.0f});
    ui.Round(multiplierPill, kPink, 65.0f);
    w.HUD_Score_Multiplier =
        &ui.Label("HUD_Score_Multiplier", multiplierPill, {0.0f, 0.0f}, {240.0f, 120.0f}, "x0", 64);
    ui.Label("LevelCaption", inGame, {-380.0f, 715.0f}, {240.0f, 80.0f}, "LEVEL", 44, kWhite,
             Align::MiddleLeft);
    w.HUD_SceneID = &ui.Label("HUD_SceneID", inGame, {-170.0f, 715.0f}, {200.0f, 80.0f}, "", 52, kGold,
                              Align::MiddleLeft);
    w.HUD_CameraType = &ui.Label("HUD_CameraType", inGame, {200.0f, 715.0f}, {620.0f, 70.0f}, "", 30,
                                 sf::Color(1.0f, 1.0f, 1.0f, 0.8f), Align::MiddleRight, false);
    sf::SceneObject& energy = ui.Element("EnergyBar", inGame, {-40.0f, 620.0f}, {880.0f, 56.0f});
    ui.Round(energy, kShade, 28.0f);
    // The fill is 20 units narrower and 16 lower than its 880 x 56 background, which leaves a dark
    // rim of 10 at the ends and 8 above and below.
    sf::SceneObject& energyFill = ui.Element("EnergyFill", energy, {0.0f, 0.0f}, {860.0f, 40.0f});
    sf::Image& fill = ui.Round(energyFill, kMint, 20.0f);
    // The filled type lets a share of the image be drawn while its rectangle keeps its size. The
    // image itself, not its object, is what the HUD gets for the energy bar.
    fill.type = sf::Image::Type::Filled;
    w.consumptionProgressBarFillImage = &fill;
    sf::SceneObject& bolt = ui.Element("EnergyIcon", inGame, {450.0f, 620.0f}, {90.0f, 90.0f});
    ui.Picture(bolt, names::sprite::kCircle, kGold);
    ui.Label("EnergyIconMark", bolt, {0.0f, 0.0f}, {90.0f, 90.0f}, "E", 54, kInk);
    // The level progress bar: no game logic moves it, so it stays a thin decoration under the bar.
    sf::SceneObject& progress = ui.Element("ProgressBar", inGame, {-40.0f, 570.0f}, {880.0f, 14.0f});
    ui.Round(progress, kShade, 7.0f);
    sf::SceneObject& progressFill = ui.Element("ProgressFill", progress, {0.0f, 0.0f}, {880.0f, 14.0f});
    ui.Round(progressFill, sf::Color(1.0f, 1.0f, 1.0f, 0.7f), 7.0f);
    sf::Slider& slider = progress.AddComponent<sf::Slider>();
    slider.fillRect = progressFill.GetComponent<sf::RectTransform>();
    w.progressBar = &slider;

    // Title screen: its root is the start button object, so EnableTitleScreen brings it all back.
    sf::SceneObject& title =
        ui.Element(names::hud::kTitleScreen, canvasObject, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    sf::SceneObject& badge = ui.Element("TitleBadge", title, {0.0f, 520.0f}, {900.0f, 420.0f});
    ui.Round(badge, kShade, 120.0f);
    // The same word in ink, 8 units right of and 8 below the orange one, makes a drop shadow. Move
    // or resize both labels together.
    ui.Label("TitleShadow", badge, {8.0f, 52.0f}, {900.0f, 220.0f}, "SAWFLY", 190, kInk);
    ui.Label("Title", badge, {0.0f, 60.0f}, {900.0f, 220.0f}, "SAWFLY", 190, kOrange);
    ui.Label("Tagline", badge, {0.0f, -110.0f}, {880.0f, 90.0f}, "Slice every jelly on your way!", 48, kWhite,
             Align::MiddleCenter, false);
    sf::Button& play =
        ui.Button(names::hud::kPlayButton, title, {0.0f, -520.0f}, {640.0f, 220.0f}, "PLAY", kOrange, 110);
    ui.Label("Hint", title, {0.0f, -700.0f}, {900.0f, 80.0f}, "Drag to steer the drone", 44,
             sf::Color(1.0f, 1.0f, 1.0f, 0.85f), Align::MiddleCenter, false);
    w.StartTheGameButton = &title;

    // Sound and vibration toggles at the title's top corners.
    sf::SceneObject& soundObject = ui.Element("SoundButton", title, {-420.0f, 850.0f}, {150.0f, 150.0f});
    sf::Image& soundBack = ui.Picture(soundObject, names::sprite::kCircle, kSky);
    sf::Button& sound = soundObject.AddComponent<sf::Button>();
    sound.AddBinding(hud, "ChangeSound");
    sf::SceneObject& soundIcon = ui.Element("SoundHUD", soundObject, {0.0f, 0.0f}, {90.0f, 90.0f});
    sf::Image& soundImage = ui.Picture(soundIcon, names::sprite::kStar, kWhite);
    // Despite its name, SoundButton holds the background image and not the Button component;
    // SoundHUD holds the icon in front of it. The four sprites below are the on and off looks for
    // these two images.
    hud.SoundButton = &soundBack;
    hud.SoundHUD = &soundImage;
    hud.SoundON = sf::AssetRegistry::Get<sf::Sprite>(std::string(names::sprite::kStar));
    // The off sprites follow Round's half-size rule: 45 is half of the 90-unit icon, and 75 below
    // is half of the 150-unit button. Change them together with those element sizes.
    hud.SoundOFF = sf::AssetRegistry::Get<sf::Sprite>(names::RoundSprite(45, 45, 10));
    hud.SoundON_BG = sf::AssetRegistry::Get<sf::Sprite>(std::string(names::sprite::kCircle));
    hud.SoundOFF_BG = sf::AssetRegistry::Get<sf::Sprite>(names::RoundSprite(75, 75, 20));
    ui.Label("SoundLabel", title, {-420.0f, 745.0f}, {220.0f, 50.0f}, "SOUND", 34);

    sf::SceneObject& vibrationObject =
        ui.Element("VibrationButton", title, {420.0f, 850.0f}, {150.0f, 150.0f});
    ui.Picture(vibrationObject, names::sprite::kCircle, kSky);
    vibrationObject.AddComponent<sf::Button>().AddBinding(hud, "SetVibration");
    sf::SceneObject& vibrationOn = ui.Element("VibrationON", vibrationObject, {0.0f, 0.0f}, {110.0f, 110.0f});
    ui.Label("VibrationOnMark", vibrationOn, {0.0f, 0.0f}, {110.0f, 110.0f}, "ON", 46);
    // Shares its position and size with the ON mark and starts hidden, so the two must be switched
    // as a pair or their words would overlap.
    sf::SceneObject& vibrationOff =
        ui.Element("VibrationOFF", vibrationObject, {0.0f, 0.0f}, {110.0f, 110.0f}, false);
    ui.Label("VibrationOffMark", vibrationOff, {0.0f, 0.0f}, {110.0f, 110.0f}, "OFF", 40, kInk);
    hud.VibrationON = &vibrationOn;
    hud.VibrationOFF = &vibrationOff;
    ui.Label("VibrationLabel", title, {420.0f, 745.0f}, {260.0f, 50.0f}, "VIBRATE", 34);

    // Pause: the corner button stops play and opens a panel whose RESUME goes on.
    sf::SceneObject& pausePanel = ui.PanelBox(names::hud::kPausePanel, {0.0f, 0.0f}, {820.0f, 640.0f}, false);
    ui.Label("PausedLabel", pausePanel, {0.0f, 170.0f}, {800.0f, 160.0f}, "PAUSED", 110, kGold);
    sf::Button& resume = ui.Button(names::hud::kResumeButton, pausePanel, {0.0f, -120.0f}, {520.0f, 190.0f},
                                   "RESUME", kMint, 80);
    // RESUME's three bindings undo the three of the pause button below: each pair has the same
    // target and operation with the opposite flag. A change to one list needs its counterpart in
    // the other.
    resume.AddBinding(hud, "Pause", false);
    resume.AddBinding(pausePanel, "SetActive", false);
    resume.AddBinding(inGame, "SetActive", true);
    sf::Button& pause =
        ui.Button(names::hud::kPauseButton, inGame, {425.0f, 840.0f}, {130.0f, 130.0f}, "II", kSky, 60);
    pause.AddBinding(hud, "Pause", true);
    pause.AddBinding(pausePanel, "SetActive", true);
    // The pause button is a child of the in-game display, so this also hides the button itself; it
    // cannot be pressed again until RESUME shows the display.
    pause.AddBinding(inGame, "SetActive", false);

    // The two SetActive bindings swap the title for the in-game display. Both screens span the
    // whole canvas, so dropping the first would leave the title over the running game.
    play.AddBinding(hud, "Play");
    play.AddBinding(title, "SetActive", false);
    play.AddBinding(inGame, "SetActive", true);

    // Stars screen.
    sf::SceneObject& stats = ui.PanelBox(names::hud::kStarsScreen, {0.0f, 40.0f}, {940.0f, 1320.0f}, false);
    ui.Label("StatsTitle", stats, {0.0f, 540.0f}, {900.0f, 140.0f}, "LEVEL COMPLETE!", 84, kGold);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -260, 0 and 260, with the middle one 40 units higher than its
        // neighbours (360 against 320).
        const float x = -260.0f + 260.0f * static_cast<float>(i);
        const float y = i == 1 ? 360.0f : 320.0f;
        sf::SceneObject& socket =
            ui.Element("StarSocket" + std::to_string(i + 1), stats, {x, y}, {220.0f, 220.0f});
        ui.Picture(socket, names::sprite::kStar, kShade);
        // The gold star lies exactly on its dim socket and starts hidden, so a star not earned
        // still shows as an empty place.
        sf::SceneObject& star =
            ui.Element("Star" + std::to_string(i + 1), stats, {x, y}, {220.0f, 220.0f}, false);
        ui.Picture(star, names::sprite::kStar, kGold);
        // Added left to right, so index 0 is the left star and index 1 the raised middle one.
        w.Stars.push_back(&star);
    }
    ui.Label("StatsLevelCaption", stats, {-80.0f, 170.0f}, {240.0f, 90.0f}, "LEVEL", 56, kWhite,
             Align::MiddleRight);
    w.HUD_levelinfo = &ui.Label("HUD_levelinfo", stats, {160.0f, 170.0f}, {200.0f, 90.0f}, "", 56, kGold,
                                Align::MiddleLeft);
    w.HUD_level_Score = &ui.Label("HUD_level_Score", stats, {0.0f, 60.0f}, {900.0f, 90.0f}, "", 60);
    w.HUD_level_Multiplier =
        &ui.Label("HUD_level_Multiplier", stats, {0.0f, -40.0f}, {900.0f, 90.0f}, "", 60, kPink);
    w.HUD_level_FinalScore =
        &ui.Label("HUD_level_FinalScore", stats, {0.0f, -140.0f}, {900.0f, 90.0f}, "", 56, kMint);
    sf::Button& take = ui.Button(names::hud::kTakeRewardButton, stats, {0.0f, -320.0f}, {700.0f, 170.0f},
                                 "TAKE REWARD", kPink, 70);
    take.AddBinding(hud, "ApplyGameMultiplier");
    // Taken once per stars screen; CONTINUE brings the button back for the next level.
    take.AddBinding(take.sceneObject(), "SetActive", false);
    w.TakeRewardButton = &take;
    sf::Button& next = ui.Button(names::hud::kContinueButton, stats, {0.0f, -520.0f}, {700.0f, 170.0f},
                                 "CONTINUE", kMint, 70);
    next.AddBinding(hud, "LoadNextLevel");
    next.AddBinding(take.sceneObject(), "SetActive", true);
    w.ContinueButton = &next;
    w.HUD_LevelStats = &stats;

    // Game over.
    sf::SceneObject& gameOver =
        ui.PanelBox(names::hud::kGameOverScreen, {0.0f, 0.0f}, {900.0f, 820.0f}, false);
    ui.Label("GameOverLabel", gameOver, {0.0f, 230.0f}, {880.0f, 170.0f}, "GAME OVER", 120, kPink);
    ui.Label("GameOverHint", gameOver, {0.0f, 70.0f}, {880.0f, 90.0f}, "Your drone lost its propellers", 44,
             kWhite, Align::MiddleCenter, false);
    sf::Button& retry = ui.Button(names::hud::kRetryButton, gameOver, {0.0f, -190.0f}, {560.0f, 200.0f},
                                  "RETRY", kOrange, 90);
    w.GameOverContainer = &gameOver;

    // Last level played.
    sf::SceneObject& last = ui.PanelBox(names::hud::kLastLevelPanel, {0.0f, 0.0f}, {900.0f, 760.0f}, false);
    ui.Label("LastLevelLabel", last, {0.0f, 210.0f}, {880.0f, 130.0f}, "YOU WON!", 110, kGold);
    ui.Label("LastLevelHint", last, {0.0f, 70.0f}, {880.0f, 90.0f}, "Every level is played", 48, kWhite,
             Align::MiddleCenter, false);
    sf::Button& restart = ui.Button(names::hud::kRestartButton, last, {0.0f, -170.0f}, {620.0f, 200.0f},
                                    "PLAY AGAIN", kMint, 80);
    restart.AddBinding(hud, "ResetAndRestart");
    restart.AddBinding(last, "SetActive", false);
    // PLAY AGAIN closes the stars screen as well as its own panel, since the two are separate
    // children of the canvas and hiding one leaves the other as it was.
    restart.AddBinding(stats, "SetActive", false);
    w.LastLevelPlayedContainer = &last;

    sf::SceneObject& popUp = ui.Element("HUD_popUP", canvasObject, {0.0f, 300.0f}, {900.0f, 180.0f}, false);
    ui.Round(popUp, kShade, 90.0f);
    w.HUD_popMessage = &ui.Label("HUD_popMessage", popUp, {0.0f, 0.0f}, {860.0f, 160.0f}, "", 56);
    // Both the message text and its container are wired: the label is active itself but stays
    // unseen until this parent is switched on.
    w.HUD_popUP = &popUp;

    // Active from the start, unlike the panels, and filled with fully opaque ink over the whole
    // canvas.
    sf::SceneObject& loading =
        ui.Element(names::hud::kLoadingScreen, canvasObject, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    loading.AddComponent<sf::Image>().color = kInk;
    ui.Label("LoadingTitle", loading, {0.0f, 120.0f}, {900.0f, 200.0f}, "SAWFLY", 160, kOrange);
    ui.Label("LoadingLabel", loading, {0.0f, -80.0f}, {900.0f, 100.0f}, "Loading...", 64);
    w.LoadingScreen = &loading;

    // Only a bare, inactive object is made here, with no component added. RETRY's bindings come
    // after it, far from the button's creation, because one of them targets this object.
    hud.GameOver_Camera = &sf::SceneObject::Create("GameOver_Camera", &canvasObject);
    hud.GameOver_Camera->SetActive(false);
    retry.AddBinding(hud, "ResetThisLevel");
    retry.AddBinding(gameOver, "SetActive", false);
    retry.AddBinding(*hud.GameOver_Camera, "SetActive", false);
    hud.Wire(w);
}

}  // namespace

// The globals come first because the controller's starting lives are read from them further down.
// The level list is assigned in the order given, so the caller must already have it in scene-id
// order.
void BuildMenuScene(sf::Scene& scene, const std::vector<LevelInfo>& levels) {
    // Creation order among these objects is settled by the types' execution order (DataManager
    // before the loader), so the order here is only for reading.
    GlobalVariables& globals = scene.CreateObject("GlobalVariables").AddComponent<GlobalVariables>();
    sf::SceneObject& left = scene.CreateObject("LeftBorder");
    left.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    sf::SceneObject& right = scene.CreateObject("RightBorder");
    right.transform().SetPosition({3.0f, 0.0f, 0.0f});
    // The borders are bare objects that serve only as positions, at x = -3 and x = 3. Their
    // transforms are passed by pointer, so both objects must stay in the scene as long as the
    // globals use them.
    globals.SetBorders(&left.transform(), &right.transform(), false);
    globals.ExceedingLifeScore = 50.0f;
    globals.CrystalScore = 25.0f;
    globals.EnemyCuttingScore = 100.0f;
    globals.LevelDescriptions = levels;

    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    // This is the mint of the HUD's energy fill written in bytes: 0.22, 0.85 and 0.56 times 255
    // round to 56, 217 and 143. Change both together, or the bar will have two different starting
    // colours.
    controller.DefaultEnergyColor = sf::Color32(56, 217, 143);
    // A run starts at full lives, so the stars it has earned so far are those of full lives.
    controller.UpdateLives(globals.PlayerStartLives);
    scene.CreateObject("DataManager").AddComponent<DataManager>();
    scene.CreateObject("SceneLoadingController").AddComponent<SceneLoadingController>().scenesLimitInMemeory =
        3;
    scene.CreateObject("PoolingScript").AddComponent<PoolingScript>();
    scene.CreateObject("PluginAggregatorScript").AddComponent<PluginAggregatorScript>();
    // The blade never meets the rig itself, the halves it made or the finale (the tubes stay whole);
    // enemies walk through collectables (a spiked ball cannot hurt an enemy); the two halves of a
    // cut, whose boxes overlap, pass through each other; the floor carries the halves only; nothing
    // that moves meets a see-through wall.
    PhysicsLayers& layers = scene.CreateObject("PhysicsLayers").AddComponent<PhysicsLayers>();
    // The two lists are read side by side: entry i of LayersA and entry i of LayersB name one pair
    // that does not collide. The first entries pair blade with rig, and the sixth pairs halves
    // with halves. Both must keep the same length and order. Floor with halves is absent on
    // purpose, since that contact must remain.
    layers.LayersA = {PhysicsLayers::kBlade, PhysicsLayers::kBlade,   PhysicsLayers::kBlade,
                      PhysicsLayers::kRig,   PhysicsLayers::kEnemies, PhysicsLayers::kHalves,
                      PhysicsLayers::kFloor, PhysicsLayers::kFloor,   PhysicsLayers::kFloor,
                      PhysicsLayers::kFloor, PhysicsLayers::kFloor};
    layers.LayersB = {PhysicsLayers::kRig,          PhysicsLayers::kHalves,       PhysicsLayers::kFinale,
                      PhysicsLayers::kHalves,       PhysicsLayers::kCollectables, PhysicsLayers::kHalves,
                      PhysicsLayers::kBlade,        PhysicsLayers::kRig,          PhysicsLayers::kEnemies,
                      PhysicsLayers::kCollectables, PhysicsLayers::kFinale};
    // Adds eight more pairs, one per listed layer, each with the walls. Both lists grow in the
    // same step, from 11 entries to 19, so the indexes still match. A new layer for moving objects
    // has to be added here too, or it will collide with the walls.
    for (int moving :
         {0, PhysicsLayers::kHalves, PhysicsLayers::kBlade, PhysicsLayers::kRig, PhysicsLayers::kFinale,
          PhysicsLayers::kEnemies, PhysicsLayers::kCollectables, PhysicsLayers::kFloor}) {
        layers.LayersA.push_back(PhysicsLayers::kWalls);
        layers.LayersB.push_back(moving);
    }
    BuildHud(scene);
}

}  // namespace sawfly
