/*
 * Checks the feedback that the game gives for its events: sounds, particles and camera shake. The
 * first tests look at the sound clips themselves, sample by sample. The fixture then sets up the
 * feel component with a camera, calls its effects directly and watches the camera and the
 * particles. The last test goes through the game's own events and counts the voices that start in
 * an attached mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/PlayerScript.h"
#include "content/game/FeelSounds.h"
#include "content/game/GameFeel.h"
#include "core/GameController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"
#include "ui/hudManager.h"

namespace sawfly {
namespace {

TEST(FeelSounds, EverySoundIsShortAndAudible) {
    for (const char* name : {"buzz", "cut", "good", "harmful", "propeller", "tube", "complete", "gameover",
                             "tap", "star1", "star2", "star3"}) {
        const auto clip = FeelSounds::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 1.5f) << name;
        int peak = 0;
        for (int16_t s : clip->samples())
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Samples are 16 bits wide, so 3000 is roughly a tenth of full scale.
        EXPECT_GT(peak, 3000) << name;
    }
    // The pointers are compared, so a second request must return the very same clip.
    EXPECT_EQ(FeelSounds::Get("cut"), FeelSounds::Get("cut")) << "one shared asset per name";
    // An unknown name throws, so callers do not get a null clip.
    EXPECT_THROW(FeelSounds::Get("kazoo"), sf::AssetError);
}

TEST(FeelSounds, TheBuzzLoopsWithoutAJump) {
    const auto buzz = FeelSounds::Get("buzz");
    const auto& s = buzz->samples();
    // When the clip loops, its last sample is followed by its first. That step must be no larger
    // than the largest one inside the clip, or it would be heard as a click on each round.
    const int wrap = std::abs(static_cast<int>(s.back()) - static_cast<int>(s.front()));
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(static_cast<int>(s[i]) - static_cast<int>(s[i - 1])));
    EXPECT_LE(wrap, largestStep);
}

class GameFeelTest : public sf::test::EngineTest {
protected:
    GameFeelTest() : feel(Make("Feel").AddComponent<GameFeel>()) {
        sf::SceneObject& camera = Make("Camera");
        // Nothing hands this camera to the feel component, which has to find it by itself.
        camera.SetTag("MainCamera");
        camera.AddComponent<sf::Camera>();
        // home is declared last but already has its value here, because member initialisers run
        // before the constructor's body.
        camera.transform().SetLocalPosition(home);
        cameraTransform = &camera.transform();
    }
    GameFeel& feel;
    sf::Transform* cameraTransform = nullptr;
    const glm::vec3 home{1.0f, 6.0f, -8.0f};
};

TEST_F(GameFeelTest, ACutShowsParticlesAndShakesTheCameraBriefly) {
    Tick();
    feel.Cut(glm::vec3(2.0f, 1.0f, 5.0f));
    // The particles are there as soon as Cut returns, before another frame runs.
    EXPECT_EQ(feel.particles()->particleCount(), feel.cutParticles);
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        Tick();
        // Collected over six frames, since the offset in any single one may happen to be close to
        // zero.
        moved = moved || cameraTransform->localPosition() != home;
        // The camera must be away from home by just the current offset. If offsets piled up from
        // frame to frame, this distance would grow beyond it.
        EXPECT_NEAR(glm::length(cameraTransform->localPosition() - home), glm::length(feel.shakeOffset()),
                    1e-5f);
        EXPECT_LE(glm::length(feel.shakeOffset()), feel.cutShake * 1.5f);
    }
    EXPECT_TRUE(moved);
    TickSeconds(feel.shakeSeconds + 0.1f);
    EXPECT_EQ(feel.shakeOffset(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(cameraTransform->localPosition() - home), 0.0f, 1e-5f) << "the camera is back";
}

TEST_F(GameFeelTest, AWeakShakeDoesNotCutAStrongOneShort) {
    Tick();
    feel.LifeLost(glm::vec3(0.0f));
    Tick();
    feel.Shake(feel.cutShake * 0.1f);
    Tick();
    // The second shake has a tenth of the strength of a cut. Had it replaced the first, the offset
    // would have dropped to about that size.
    EXPECT_GT(glm::length(feel.shakeOffset()), feel.cutShake * 0.1f);
    // Two frames have passed since the burst, so one particle is allowed to have gone.
    EXPECT_GE(feel.particles()->particleCount(), feel.lifeParticles - 1);
}

// The feel hears what happens through events: the sounds each one starts, in play and out of it.
TEST_F(GameFeelTest, ClicksLivesAndMultiplierSoundThroughTheirEvents) {
    sf::AudioMixer mixer(48000);
    // The mixer must be attached before the cases run, or the sounds would have no voices to count
    // here.
    mixer.Attach();
    GameController& controller = GameController::Instance();
    PlayerScript& player = Make("Player").AddComponent<PlayerScript>();
    sf::Button& button = Make("Button").AddComponent<sf::Button>();
    player.SetLives(3);
    // Makes three lives the known starting point. Whether a later event means a loss or a gain
    // depends on the count before it.
    PlayerScript::LIVES_CHANGE.Raise(player);
    struct Case {
        const char* what;
        GameState state;
        void (*act)(PlayerScript&, GameController&, sf::Button&);
        size_t sounds;
    };
    // The count is changed first, because the event passes on the player and a listener reads the
    // new number from it.
    const auto lose = [](PlayerScript& p, GameController&, sf::Button&) {
        p.SetLives(p.Lives() - 1);
        PlayerScript::LIVES_CHANGE.Raise(p);
    };
    const auto gain = [](PlayerScript& p, GameController&, sf::Button&) {
        p.SetLives(p.Lives() + 1);
        PlayerScript::LIVES_CHANGE.Raise(p);
    };
    const auto tube = [](PlayerScript&, GameController& gc, sf::Button&) { gc.UpdateScoreMultiplier(0.2f); };
    // The order matters, as the lives carry over from case to case: 3, 2, 3, then 2 while paused
    // and 3 after the end. The last multiplier case shows that a drop makes no sound even in play.
    const Case cases[] = {
        {"a click", GameState::PAUSE, [](PlayerScript&, GameController&, sf::Button& b) { b.Click(); }, 1},
        {"a life lost in play: harmful and propeller", GameState::PLAYING, lose, 2},
        {"a life regained in play", GameState::PLAYING, gain, 1},
        {"the multiplier up in play", GameState::PLAYING, tube, 1},
        {"a life lost while paused", GameState::PAUSE, lose, 0},
        {"a life regained after the end", GameState::GAMEOVER, gain, 0},
        {"the multiplier up while paused", GameState::PAUSE, tube, 0},
        {"the multiplier reset in play", GameState::PLAYING,
         [](PlayerScript&, GameController& gc, sf::Button&) { gc.UpdateScoreMultiplier(-1.0f); }, 0},
        {"a star counted in on the stars screen", GameState::GAMEOVER,
         [](PlayerScript&, GameController&, sf::Button&) { hudManager::STAR_COUNTED.Raise(1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.currentGameState = c.state;
        // Voices from earlier cases may still be playing, so only the difference counts. No frame
        // runs in between.
        const size_t before = mixer.voiceCount();
        c.act(player, controller, button);
        EXPECT_EQ(mixer.voiceCount() - before, c.sounds);
    }
    // The life lost while paused must add no particles, or the count would be twice as high.
    EXPECT_EQ(feel.particles()->particleCount(), feel.lifeParticles) << "the one life lost in play";
    // The event was raised with 1 and the count starts at zero, so that is the second star.
    EXPECT_EQ(feel.timesPlayed("star2"), 1) << "the second star's own, higher note";
    EXPECT_EQ(feel.timesPlayed("propeller"), 1);
    // The mixer is a local object, so it is detached before it goes out of scope.
    mixer.Detach();
}

}  // namespace
}  // namespace sawfly
