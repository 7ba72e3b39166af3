/*
 * Exercises an enemy's counters, its collected crystal and two small components, mostly by calling
 * methods directly and reading the state left behind. EnemyScript takes its lives and scores from
 * the shared tuning values when it starts, so a test that changes them does so before the first
 * tick. EnemySwitch is handed colliders without a physics step, while RandomSmoothMovement and the
 * crystal's flight are watched over frames.
 */
#include <gtest/gtest.h>

#include "actors/EnemySwitch.h"
#include "actors/RandomSmoothMovement.h"
#include "actors/enemies/EnemyFixture.h"
#include "platform/base/Errors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace sawfly::test {
namespace {

using EnemyScriptTest = EnemyTest;

TEST_F(EnemyScriptTest, StartTakesTheTuningValuesWhateverWasStored) {
    GlobalVariables& globals = Globals();
    globals.PlayerStartLives = 4;
    globals.EnemyCuttingScore = 7.0f;
    globals.CrystalScore = 3.0f;
    // Walker's object already carries an EnemyScript, so this is a second one. The values below
    // are written to it between creation and the first tick, so they count as stored when it
    // starts.
    EnemyScript& enemy = Walker({0, 0, 0}, {}, 1.0f).sceneObject().AddComponent<EnemyScript>();
    enemy.killingPoints = 99.0f;
    enemy.crystalScore = 99.0f;
    enemy.SetEnergyAmount(5.0f);
    enemy.SetLives(1);
    Tick();
    EXPECT_EQ(enemy.Lives(), 4);
    EXPECT_EQ(enemy.EnergyAmount(), 0.0f);
    EXPECT_EQ(enemy.KillingPoints(), 7.0f);
    EXPECT_EQ(enemy.CrystalScore(), 3.0f);
    EXPECT_EQ(enemy.RecoverLife(), 0);
}

TEST_F(EnemyScriptTest, AttemptAKillCostsALifeThenEndsWithTheNotImplementedError) {
    EnemyScript& enemy = *Walker({0, 0, 0}, {}, 1.0f).GetComponent<EnemyScript>();
    Tick();
    ASSERT_EQ(enemy.Lives(), 6);
    // The life is taken before the exception leaves, so 6 becomes 5 even though the call fails;
    // LoseLife throws without touching the count.
    EXPECT_THROW(enemy.AttemptAKill(), sf::NotImplementedError);
    EXPECT_EQ(enemy.Lives(), 5);
    EXPECT_THROW(enemy.LoseLife(), sf::NotImplementedError);
    EXPECT_EQ(enemy.Lives(), 5) << "only Health changes the count";
}

TEST_F(EnemyScriptTest, TheCrystalFliesToTheCamerasAnchorAndIsDestroyed) {
    sf::SceneObject& cameraObject = Make("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 5, -10});
    cameraObject.AddComponent<sf::Camera>();
    // As a child of the unrotated camera, the anchor lies at (0, 5, -10) + (1, 2, 3) = (1, 7, -7)
    // in the world.
    Make("Anchor", &cameraObject).transform().SetLocalPosition({1, 2, 3});

    EnemyScript& enemy = *Walker({4, 0, 6}, {}, 1.0f).GetComponent<EnemyScript>();
    sf::SceneObject& crystal = Make("Crystal", &enemy.sceneObject());
    crystal.transform().SetLocalPosition({0, 1, 0});
    enemy.CrystalContainer = &crystal;
    const sf::Ref<sf::SceneObject> flying(crystal);

    enemy.PlayCrystalCollectAnimation();
    EXPECT_EQ(crystal.parent(), &cameraObject);
    EXPECT_EQ(crystal.transform().position(), glm::vec3(4, 1, 6)) << "world placement kept";
    // By now the crystal hangs under the camera, so destroying the enemy with its children does
    // not take it along. The flight ends between 0.5 s and 1.1 s.
    sf::SceneObject::Destroy(enemy.sceneObject());
    TickSeconds(0.5f);
    ASSERT_TRUE(flying) << "outlives the enemy";
    TickSeconds(0.6f);
    EXPECT_FALSE(flying);
}

TEST_F(EnemyScriptTest, NoCrystalNothingHappensAndNoCameraIsReported) {
    EnemyScript& enemy = *Walker({0, 0, 0}, {}, 1.0f).GetComponent<EnemyScript>();
    // With no container set the call does nothing; the log is checked here, before the second half
    // puts its message there.
    enemy.PlayCrystalCollectAnimation();
    EXPECT_EQ(log().errorCount(), 0u);

    sf::SceneObject& crystal = Make("Crystal", &enemy.sceneObject());
    enemy.CrystalContainer = &crystal;
    enemy.PlayCrystalCollectAnimation();
    EXPECT_EQ(crystal.parent(), &enemy.sceneObject());
    EXPECT_TRUE(log().Contains("main camera"));
}

class EnemySwitchTest : public EnemyTest {
protected:
    // Sets up the unswapped state: plain child visible, collider and renderer off. They are
    // switched off by hand because the tests have to see them turn on.
    EnemySwitchTest() {
        sf::SceneObject& enemy = Make("Enemy");
        hidden = &Make("Plain", &enemy);
        collider = &enemy.AddComponent<sf::CapsuleCollider>();
        renderer = &enemy.AddComponent<sf::MeshRenderer>();
        collider->SetEnabled(false);
        renderer->SetEnabled(false);
        swap = &enemy.AddComponent<EnemySwitch>();
        swap->meshColToWork = collider;
        swap->meshRendToWork = renderer;
        swap->meshRendToDisable = hidden;
        swap->Tag = "Player";
    }
    // The collider is passed straight to the overlap callbacks, so it needs neither a size nor a
    // place near the enemy.
    sf::Collider& Other(const std::string& tag) {
        sf::SceneObject& other = Make("Other");
        other.SetTag(tag);
        return other.AddComponent<sf::BoxCollider>();
    }

    sf::SceneObject* hidden = nullptr;
    sf::CapsuleCollider* collider = nullptr;
    sf::MeshRenderer* renderer = nullptr;
    EnemySwitch* swap = nullptr;
};

TEST_F(EnemySwitchTest, ATaggedOverlapSwapsTheRepresentationsAndItsEndSwapsBack) {
    sf::Collider& player = Other("Player");
    swap->OnOverlapBegin(player);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(renderer->enabled());
    swap->OnOverlapEnd(player);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(EnemySwitchTest, OtherTagsAreIgnoredAndWithoutARendererTheObjectStaysHidden) {
    sf::Collider& stranger = Other("Enemy");
    swap->OnOverlapBegin(stranger);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(collider->enabled());

    // Without a renderer the begin still hides the plain child but leaves the collider off, and
    // the end brings nothing back.
    swap->meshRendToWork = nullptr;
    sf::Collider& player = Other("Player");
    swap->OnOverlapBegin(player);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(collider->enabled());
    swap->OnOverlapEnd(player);
    EXPECT_FALSE(hidden->activeSelf()) << "not shown again";
}

TEST_F(EnemyScriptTest, RandomSmoothMovementZeroesZFirstThenSitsAtTenTen) {
    sf::SceneObject& mover = Make("Mover");
    mover.transform().SetLocalPosition({3, 4, 5});
    RandomSmoothMovement& movement = mover.AddComponent<RandomSmoothMovement>();
    Tick();
    EXPECT_EQ(mover.transform().localPosition(), glm::vec3(3, 4, 0));
    EXPECT_GE(movement.newDestinationForTarget.x, 0.0f);
    EXPECT_LE(movement.newDestinationForTarget.x, 10.0f);
    EXPECT_EQ(movement.newDestinationForTarget.y, 1.0f);
    EXPECT_EQ(movement.newDestinationForTarget.z, 3.0f);
    TickSeconds(0.04f);
    EXPECT_EQ(mover.transform().localPosition(), glm::vec3(10, 10, 0));
    TickSeconds(0.3f);
    // Moving it away by hand shows whether passes still run: a live one puts it back at (10, 10,
    // 0) within 0.05 s.
    mover.transform().SetLocalPosition({0, 0, 0});
    TickSeconds(0.05f);
    EXPECT_EQ(mover.transform().localPosition(), glm::vec3(10, 10, 0)) << "still running at 0.4 s";
    // Each wait ends at the first frame boundary past 0.02 s: 25 passes take under 1.4 s here.
    TickSeconds(1.0f);
    // At 60 frames per second a wait of 0.02 s takes two frames, so 25 passes last about 0.83 s.
    // Some 1.4 s have gone by here, and the position must stay as set.
    mover.transform().SetLocalPosition({0, 0, 0});
    TickSeconds(0.5f);
    EXPECT_EQ(mover.transform().localPosition(), glm::vec3(0, 0, 0)) << "25 passes, then it ends";
}

}  // namespace
}  // namespace sawfly::test
