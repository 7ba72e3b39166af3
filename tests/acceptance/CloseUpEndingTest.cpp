#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "actors/Drone.h"
#include "actors/FollowTheObject.h"
#include "actors/RopeControl.h"
#include "actors/SawNoseRotationScript.h"
#include "actors/SpecialSawControls.h"
#include "actors/SwipeLogger.h"
#include "content/game/GameNames.h"
#include "core/EndingType.h"
#include "levels/LevelGenerator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/ShippedGame.h"

namespace sawfly::test {
namespace {

glm::vec3 Rounded(const glm::vec3& v) {
    return glm::round(v * 100.0f) / 100.0f;
}

// A close-up level of the shipped build, played to its ending with nobody steering.
class CloseUpEndingTest : public ShippedGameTest {
protected:
    // The object of that name under the current level's root, or nullptr.
    sf::SceneObject* InCurrentLevel(const std::string& name) {
        sf::SceneObject* root = loader().currentLevelRoot();
        if (root == nullptr) {
            return nullptr;
        }
        for (sf::Transform* t : root->GetComponentsInChildren<sf::Transform>(true)) {
            if (t->sceneObject().name() == name) {
                return &t->sceneObject();
            }
        }
        return nullptr;
    }

    // On screen: in front of the main camera and inside its viewport.
    static bool InView(const glm::vec3& world) {
        const sf::Camera* camera = sf::Camera::main();
        if (camera == nullptr) {
            return false;
        }
        const glm::vec3 v = camera->WorldToViewportPoint(world);
        return v.z > 0.0f && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f;
    }

    // Plays level `level` from Play until the rig has crossed the finish line (the finger only keeps
    // the player clear of the spiked balls) and the ending's three-second moves are over.
    void PlayIntoTheEnding(int level) {
        StartShippedGame(level);
        LevelGenerator* generator = engine().scenes().FindActiveComponent<LevelGenerator>();
        ASSERT_NE(generator, nullptr);
        ASSERT_EQ(generator->ThisLevelInfo.TypeOfEnding, EndingType::INTERACTIVE_CLOSE_UP);
        ASSERT_TRUE(Tap(names::hud::kPlayButton));
        ASSERT_TRUE(FlyToTheFinishLine());
        TickSeconds(3.2f);
        ASSERT_EQ(controller().currentGameState, GameState::PLAYING) << "the ending is still being played";
    }

    // Ticks, keeping the player clear of the spiked balls, until the rig crosses the finish line;
    // then the finger is lifted, so that it swipes nothing in the ending.
    bool FlyToTheFinishLine() {
        const bool crossed = TickUntil(
            [this] {
                SteerClearOfHazards();
                return controller().GamePhase == GamePhase::END_GAME;
            },
            120 * 60);
        Lift();
        return crossed;
    }

    // A finger swiped across half the screen, to the left or to the right, and the strike's time.
    void SwipeAcross(bool toTheLeft) {
        const float w = static_cast<float>(engine().screen().width());
        const float y = 0.3f * static_cast<float>(engine().screen().height());
        const glm::vec2 left(0.25f * w, y), right(0.75f * w, y);
        Swipe(toTheLeft ? right : left, toTheLeft ? left : right);
        TickSeconds(0.4f);
    }
};

TEST_F(CloseUpEndingTest, TheSawLeavesTheRopeTheDroneStaysAndTheCameraFramesBoth) {
    PlayIntoTheEnding(3);
    SpecialSawControls* saw = engine().scenes().FindActiveComponent<SpecialSawControls>();
    Drone* drone = engine().scenes().FindActiveComponent<Drone>();
    sf::SceneObject* rope = InCurrentLevel("Rope");
    ASSERT_NE(saw, nullptr);
    ASSERT_NE(drone, nullptr) << "the drone stays active";
    ASSERT_NE(rope, nullptr);

    EXPECT_TRUE(saw->CrossTheFinishLine);
    EXPECT_FALSE(rope->activeInHierarchy()) << "the rope is switched off";
    EXPECT_NE(rope->GetComponent<RopeControl>(), nullptr);
    EXPECT_EQ(Rounded(saw->transform().localPosition()), glm::vec3(0.0f)) << "the saw sits at its mount";
    for (sf::MeshRenderer* part : drone->sceneObject().GetComponentsInChildren<sf::MeshRenderer>(false)) {
        if (part->sceneObject().name() == "Body") {
            EXPECT_TRUE(part->enabled());
        }
    }
    EXPECT_TRUE(InView(drone->transform().position())) << "the close-up camera shows the drone";
    EXPECT_TRUE(InView(saw->transform().position())) << "and the saw";

    // Off the rope the saw moves with the rig only.
    const glm::vec3 mounted = saw->transform().localPosition();
    TickSeconds(1.0f);
    EXPECT_EQ(Rounded(saw->transform().localPosition()), Rounded(mounted));
    EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(CloseUpEndingTest, SwipesStrikeWithTheSaw) {
    PlayIntoTheEnding(3);
    SpecialSawControls* saw = engine().scenes().FindActiveComponent<SpecialSawControls>();
    SawNoseRotationScript* nose = engine().scenes().FindActiveComponent<SawNoseRotationScript>();
    ASSERT_NE(saw, nullptr);
    ASSERT_NE(nose, nullptr);
    ASSERT_TRUE(nose->EndGameMechanics);
    // Both receivers of the shipped rig listen through a forwarder on their own object.
    FollowTheObject* rig = engine().scenes().FindActiveComponent<FollowTheObject>();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->GetComponent<SwipeLogger>(), nullptr);
    EXPECT_NE(nose->GetComponent<SwipeLogger>(), nullptr);

    struct Case {
        bool left;
        float x;
    } cases[] = {{true, -1.5f}, {false, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left ? "swipe left" : "swipe right");
        SwipeAcross(c.left);
        ASSERT_EQ(controller().currentGameState, GameState::PLAYING);
        EXPECT_EQ(Rounded(nose->transform().localPosition()), glm::vec3(c.x, -1.5f, 3.0f));
        const glm::vec3 towardsNose =
            glm::normalize(nose->transform().position() - saw->transform().position());
        EXPECT_GT(glm::dot(saw->transform().forward(), towardsNose), 0.99f) << "the saw swings with the nose";
        EXPECT_TRUE(InView(saw->transform().position()));
    }
    EXPECT_EQ(log().errorCount(), 0u);
}

// The last level ends close up as well; its accelerator lies before the finish line, where the
// saw still hangs on the rope that reshuffles the deck.
TEST_F(CloseUpEndingTest, TheLastLevelsRopeStillReachesItsAccelerator) {
    StartShippedGame(12);
    const sf::Ref<sf::SceneObject> accelerator = InCurrentLevel("Accelerator");
    ASSERT_TRUE(accelerator);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    ASSERT_TRUE(FlyToTheFinishLine());
    EXPECT_FALSE(accelerator) << "the rope touched it, the deck was reshuffled and the pad removed";
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly::test
