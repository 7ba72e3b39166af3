// What a player sees and hears of the game's feel, on the shipped scenes started the way the game
// starts (its start-up makes the feel object): the pressed look of a button, the stars counted in
// one by one with a note each, a multiplier ring flashing when flown into, and a lost propeller
// flying off the drone with its sound, smoke and shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "actors/Drone.h"
#include "actors/Propeller.h"
#include "actors/PropellerDebris.h"
#include "content/game/GameFeel.h"
#include "content/game/GameNames.h"
#include "content/game/GameStartup.h"
#include "core/GameController.h"
#include "finale/BadCollectables.h"
#include "finale/ScoreMultiplier.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/EventConnection.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Image.h"
#include "support/ShippedGame.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

// Attaches its own audio mixer for the life of the fixture and hands each test the game's feel
// object through `feel_`. A test calls StartTheGame first; before that `feel_` is null.
class FeelDetailsTest : public ShippedGameTest {
protected:
    // Attached in the constructor, so the mixer is there before any scene starts.
    FeelDetailsTest() { mixer_.Attach(); }
    // Detached here, while `mixer_` still exists: members are destroyed only after this body has
    // run.
    ~FeelDetailsTest() override { mixer_.Detach(); }

    // The game's own start-up on a save at `level`, ticked until that level shows its title screen.
    void StartTheGame(int level) {
        // Seeded before the start-up runs, since the level that loads comes from the save.
        SeedSave(0.0f, level);
        StartGame(engine().scenes().activeScene());
        ASSERT_TRUE(TickUntil([&] { return LevelReady(level); }, 120));
        Tick();
        feel_ = engine().scenes().FindActiveComponent<GameFeel>();
        ASSERT_NE(feel_, nullptr) << "the start-up makes the feel object";
    }

    // Steers along `laneX`, or onto the nearest spiked ball ahead, every frame until `done` holds or
    // the level is over; returns whether `done` held.
    template <typename Done>
    bool Fly(float laneX, bool seekHazards, Done done, float seconds = 150.0f) {
        // The time budget counts simulated frames, not the wall clock, so a slow machine flies
        // just as far.
        for (float played = 0.0f; played < seconds; played += sf::Engine::kHeadlessFrameTime) {
            if (done())
                return true;
            // Leaves the loop rather than returning, so the end of the level and the end of the
            // budget share the final check below.
            if (controller().currentGameState == GameState::GAMEOVER)
                break;
            float target = laneX;
            // Looked up anew each frame, because the nearest ball changes as the rig flies past.
            // With none ahead, or with `seekHazards` off, the target stays `laneX`. The ball's
            // world position is turned into the rig's own coordinates, as the steering is sideways
            // within the rig.
            if (const BadCollectables* hazard = seekHazards ? NearestHazardAhead(8.0f) : nullptr)
                target = RigLocal(hazard->transform().position()).x;
            SteerTo(target, 0.05);
            Tick();
        }
        // Asked once more, so a condition first met on the very last tick still counts.
        return done();
    }

    sf::AudioMixer mixer_{48000};
    // Not owned: the object belongs to the scene, and StartTheGame looks it up.
    GameFeel* feel_ = nullptr;
};

// The finger is scripted as press, hold and release, and the button is looked at in the middle of
// the hold. The look must change at once, while the click must wait for the release.
TEST_F(FeelDetailsTest, ThePlayButtonLooksPressedWhileTheFingerIsOnIt) {
    StartTheGame(1);
    sf::Button* play = FindButton(names::hud::kPlayButton);
    ASSERT_NE(play, nullptr);
    const sf::RectTransform& rect = *play->GetComponent<sf::RectTransform>();
    // A copy of the rectangle at rest. `rect` is a reference to the live transform, so the later
    // call to screenRect() gives the pressed size.
    const sf::ScreenRect atRest = rect.screenRect();
    std::vector<sf::Graphic*> graphics = play->sceneObject().GetComponentsInChildren<sf::Graphic>(true);
    ASSERT_FALSE(graphics.empty());
    const double now = engine().time().unscaledTime();
    // Gesture times are absolute on the unscaled clock, hence the `now +`.
    tapper_->Press(now + 0.01, atRest.center()).Hold(now + 0.3).Release(now + 0.32);
    // These six ticks must end after the press at 0.01 s and before the release at 0.32 s, or the
    // checks below would see a button that is not held.
    Tick(6);
    EXPECT_TRUE(play->isPressed());
    EXPECT_LT(rect.screenRect().size().x, atRest.size().x * 0.95f) << "smaller while held";
    // Only red is compared. The tolerance lets a graphic with no red to lose, at r = 0, pass while
    // still refusing one that gets brighter.
    for (const sf::Graphic* graphic : graphics)
        EXPECT_LT(graphic->drawColor().r, graphic->color.r + 1e-6f) << graphic->sceneObject().name();
    EXPECT_EQ(controller().currentGameState, GameState::PAUSE) << "no click before the release";
    ASSERT_TRUE(TickUntil([this] { return tapper_->finished(); }, 60));
    Tick();
    EXPECT_EQ(controller().currentGameState, GameState::PLAYING);
}

// Flies level 1 down the middle to its end, then watches the star objects frame by frame and notes
// when each first has a size and how often its note had sounded by then.
TEST_F(FeelDetailsTest, TheStarsAreCountedInOneByOneWithARisingNoteEach) {
    StartTheGame(1);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    // The condition never holds, so the flight stops only with the level or the time budget. The
    // GAMEOVER check below tells the two apart.
    Fly(0.0f, false, [] { return false; });
    Lift();
    ASSERT_EQ(controller().currentGameState, GameState::GAMEOVER);
    ASSERT_EQ(controller().STAR_COUNT, 3.0f) << "level 1 flown clean";
    const char* const stars[] = {"Star1", "Star2", "Star3"};
    const char* const notes[] = {"star1", "star2", "star3"};
    // Keyed by star index. A star is entered once, on the first frame it is seen with a scale
    // above zero, so its time is that of the pop and not of a later frame of the growth.
    std::map<int, double> poppedAt;
    std::map<int, int> notesAtPop;
    bool rewardTaken = false;
    const double shownAt = engine().time().unscaledTime();
    // Stops as soon as the third star is in. The 180 frames only bound a count that never
    // finishes, which the size check after the loop then reports.
    for (int frame = 0; frame < 180 && poppedAt.size() < 3; ++frame) {
        for (int i = 0; i < 3; ++i) {
            const sf::SceneObject* star = ObjectNamed(stars[i]);
            ASSERT_NE(star, nullptr);
            // The stars are active from the start and merely scaled to nothing, so scale is what
            // shows a pop; the active flag would not.
            ASSERT_TRUE(star->activeInHierarchy());
            if (poppedAt.count(i) == 0 && star->transform().localScale().x > 0.0f) {
                poppedAt[i] = engine().time().unscaledTime();
                // Read in the same frame as the pop, so a count of 1 means the note came no later
                // than the star and had not sounded twice.
                notesAtPop[i] = feel_->timesPlayed(notes[i]);
            }
        }
        // The count never holds the screen's controls back.
        if (poppedAt.size() == 1 && !rewardTaken) {
            // The flag keeps this to one tap, as the map holds a single star for many frames. The
            // reward must be saved while the other two stars are still to come.
            ASSERT_TRUE(Tap(names::hud::kTakeRewardButton));
            rewardTaken = true;
            EXPECT_GT(engine().settings().GetFloat("CurrentScore"), 0.0f);
        }
        Tick();
    }
    ASSERT_EQ(poppedAt.size(), 3u);
    EXPECT_GT(poppedAt[0] - shownAt, 0.15) << "the screen shows before its first star";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(stars[i]);
        EXPECT_EQ(notesAtPop[i], 1) << "its note sounds as it appears";
        if (i > 0) {
            // Both bounds together fix the rhythm: pops at 0.20, 0.55 and 0.90 s pass with gaps of
            // 0.35 s, while two stars in one frame fail.
            EXPECT_GT(poppedAt[i] - poppedAt[i - 1], 0.3);
            EXPECT_LT(poppedAt[i] - poppedAt[i - 1], 0.4);
        }
    }
    TickSeconds(0.5f);
    // Compared exactly, so the growth has to end on a scale of 1 and not merely near it.
    for (const char* name : stars)
        EXPECT_EQ(ObjectNamed(name)->transform().localScale().x, 1.0f) << name << " settles at its size";
    EXPECT_TRUE(rewardTaken);
    ASSERT_TRUE(Tap(names::hud::kContinueButton));
}

// Flies to the finish line, records the rings' colours at rest, then flies on through the finale,
// comparing each ring with its resting colour on every frame.
TEST_F(FeelDetailsTest, AMultiplierRingFlashesInItsColourWhenFlownInto) {
    StartTheGame(1);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    ASSERT_TRUE(Fly(0.0f, false, [this] { return controller().GamePhase == GamePhase::END_GAME; }));
    std::vector<ScoreMultiplier*> rings = engine().scenes().FindActiveComponents<ScoreMultiplier>();
    ASSERT_FALSE(rings.empty());
    std::map<ScoreMultiplier*, sf::Color> own;
    // Taken before the rings are flown into, so this is the unlit colour.
    for (ScoreMultiplier* ring : rings)
        own[ring] = ring->GetComponent<sf::MeshRenderer>()->material()->color();
    int entries = 0;
    // The listener writes to the local `entries`, so its connection is kept in the same scope.
    const sf::EventConnection counting =
        GameController::SCORE_MULTIPLIER_CHANGE.Connect([&](float) { ++entries; });
    // The count so far, subtracted later so that only sounds from here on are matched with
    // entries.
    const int tubeSounds = feel_->timesPlayed("tube");
    int brightFrames = 0;
    // The condition serves as a probe: Fly calls it before each tick, and its constant false keeps
    // the flight going to the end of the level.
    Fly(0.0f, false, [&] {
        for (ScoreMultiplier* ring : rings) {
            const sf::Color now = ring->GetComponent<sf::MeshRenderer>()->material()->color();
            const sf::Color rest = own[ring];
            if (ring->flashLevel() > 0.0f) {
                // Counts lit rings, not frames: two rings glowing in one frame add two.
                ++brightFrames;
                // Red alone may stay level, but the sum of the channels must rise.
                EXPECT_GE(now.r, rest.r);
                EXPECT_GT(now.r + now.g + now.b, rest.r + rest.g + rest.b) << "brighter in its own colour";
            } else {
                // An exact match, so a flash may leave no rounding drift in the colour.
                EXPECT_EQ(now, rest) << "back to exactly its colour";
            }
        }
        return false;
    });
    Lift();
    ASSERT_GT(entries, 0) << "the rings were flown into";
    EXPECT_EQ(feel_->timesPlayed("tube") - tubeSounds, entries) << "a sound per entry";
    // Each flash lasts about 0.3 s of frames; entries close together share frames.
    EXPECT_GE(brightFrames, 10);
    // Allows 19 bright frames an entry: five entries may give at most 95.
    EXPECT_LE(brightFrames, entries * 19);
}

// Flies into spiked balls until a life is lost and checks the effects in that very frame, before
// any further tick can fade them. Then it follows the flying copy until it is gone.
TEST_F(FeelDetailsTest, ALostPropellerFliesOffTheDroneWithItsSoundAndSmoke) {
    StartTheGame(4);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    const int startLives = player()->Lives();
    ASSERT_TRUE(Fly(0.0f, true, [&] { return player()->Lives() < startLives; })) << "a spiked ball was hit";
    const int lives = player()->Lives();
    const Drone* drone = engine().scenes().FindActiveComponent<Drone>();
    ASSERT_NE(drone, nullptr);
    // The lives left are also the index of the propeller just lost: going from 5 to 4 lives takes
    // the one at index 4.
    const sf::SceneObject* lostObject = drone->PropellerObjects.at(static_cast<size_t>(lives)).Get();
    ASSERT_NE(lostObject, nullptr);
    const Propeller* lost = lostObject->GetComponent<Propeller>();
    EXPECT_FALSE(lost->MyRenderer->enabled()) << "the model on the drone is gone";
    EXPECT_TRUE(lost->MyParticleSystem->isEmitting()) << "and smokes where it was";
    EXPECT_EQ(feel_->timesPlayed("propeller"), 1);
    EXPECT_GT(glm::length(feel_->shakeOffset()), 0.0f) << "the camera shakes";
    const std::vector<sf::HapticImpact>& pulses = engine().services().haptics().recorded();
    // Searches the whole record, since other pulses may have been made earlier in the flight.
    EXPECT_NE(std::find(pulses.begin(), pulses.end(), sf::HapticImpact::Medium), pulses.end())
        << "and the phone jolts";

    std::vector<PropellerDebris*> flying = engine().scenes().FindActiveComponents<PropellerDebris>();
    ASSERT_EQ(flying.size(), 1u) << "one copy flies off";
    // A reference to the moving copy, while `from` and `turnedFrom` are values kept from the
    // start. It must not be read once the copy's lifetime has passed.
    const sf::Transform& debris = flying[0]->transform();
    const glm::vec3 from = lostObject->transform().position();
    const glm::quat turnedFrom = debris.rotation();
    EXPECT_LT(glm::length(debris.position() - from), 0.2f) << "from the propeller's place";
    // Turns false when the object is destroyed, so it can be tested after the copy is gone.
    const sf::Ref<sf::SceneObject> alive(flying[0]->sceneObject());
    TickSeconds(0.3f);
    ASSERT_TRUE(alive);
    EXPECT_GT(debris.position().y, from.y + 0.3f) << "thrown up";
    // The dot product of two unit rotations is the cosine of half the angle between them, so 0.999
    // asks for a turn of more than about 5 degrees. The absolute value is needed because q and -q
    // are the same rotation.
    EXPECT_LT(std::fabs(glm::dot(debris.rotation(), turnedFrom)), 0.999f) << "spinning";
    TickSeconds(PropellerDebris::kLifetime);
    EXPECT_FALSE(alive) << "gone once it has fallen away";
    // The end of the copy must not bring the model on the drone back.
    EXPECT_FALSE(lost->MyRenderer->enabled());
}

}  // namespace
}  // namespace sawfly::test
