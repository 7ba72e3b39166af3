/*
 * Plays sword sweeps and frames through a CutterMethod and checks the trail mesh, the cut plane,
 * the awards and the halves left in the scene. Small components on the player and the target
 * implement the game's interfaces, and those with a call to report append it to one shared
 * journal, so a test compares the calls together with their order. The fixture empties the journal
 * and builds the player with its tip and base; Target makes a cube to cut and Sweep plays one
 * overlap from begin to end. Tests that call the overlap hooks directly tick once first, so that
 * the start hook has run before the sweep.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ICanKill.h"
#include "core/IContainCrystal.h"
#include "core/IContainEnergy.h"
#include "core/IHasEnergy.h"
#include "core/IKillable.h"
#include "cutting/CutterMethod.h"
#include "cutting/MeshInformation.h"
#include "cutting/Sliceable.h"
#include "cutting/TestMeshes.h"
#include "platform/base/Errors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

// Shared by the whole file and therefore longer-lived than a single test; the fixture's
// constructor must clear it, or entries of one test would show up in the next.
std::vector<std::string> journal;

class CutTestPlayer : public sf::Component, public ICanKill, public IHasEnergy {
    SF_COMPONENT(CutTestPlayer, sf::Component)
    void Kill(float score) override {
        // The cast keeps the text short, since to_string on a float would give "15.000000". It
        // also drops any fraction: a score of 15.7 would be written as Kill(15), so awards here
        // should stay whole numbers.
        journal.push_back("Kill(" + std::to_string(static_cast<int>(score)) + ")");
    }
    void ReplenishEnergy(float amount) override {
        journal.push_back("ReplenishEnergy(" + std::to_string(static_cast<int>(amount)) + ")");
    }
};
SF_REGISTER(CutTestPlayer, type) {}

class CutTestKillable : public sf::Component, public IKillable {
    SF_COMPONENT(CutTestKillable, sf::Component)
    float points = 10.0f;
    // The default of 10 is the base of the expected awards: Kill(10) for a plain target, Kill(15)
    // with a crystal on it. The tests read the total from the player's journal entry, not from
    // this component.
    float KillingPoints() const override { return points; }
    void SetKillingPoints(float value) override { points = value; }
    void AttemptAKill() override {}
    void DeathAnimationCallback() override {}
};
SF_REGISTER(CutTestKillable, type) {}

// Is worth 5 points and notes its animation in the journal, which makes the animation's place
// before the Kill entry testable.
class CutTestCrystal : public sf::Component, public IContainCrystal {
    SF_COMPONENT(CutTestCrystal, sf::Component)
    float CrystalScore() const override { return 5.0f; }
    void SetCrystalScore(float) override {}
    void PlayCrystalCollectAnimation() override { journal.push_back("PlayCrystalCollectAnimation"); }
};
SF_REGISTER(CutTestCrystal, type) {}

// Carries 7 units of energy, a value different from the points, so that a mix-up of the two
// amounts would show in the journal.
class CutTestEnergy : public sf::Component, public IContainEnergy {
    SF_COMPONENT(CutTestEnergy, sf::Component)
    float EnergyAmount() const override { return 7.0f; }
    void SetEnergyAmount(float) override {}
};
SF_REGISTER(CutTestEnergy, type) {}

// Moves its object along +x by `step` in every physics step.
class CutTestMover : public sf::Component {
    SF_COMPONENT(CutTestMover, sf::Component)
    float step = 0.1f;
    // Writes the position itself instead of setting a velocity, so the distance covered is simply
    // the number of physics steps times the step length.
    void OnPhysicsStep() override {
        transform().SetPosition(transform().position() + glm::vec3(step, 0.0f, 0.0f));
    }
};
SF_REGISTER(CutTestMover, type) {}

class CutterMethodTest : public sf::test::EngineTest {
protected:
    // Tip and base are children of the player: moving the player carries both along. They are
    // wired to the cutter here, before any tick, so the start hook already finds them set.
    CutterMethodTest() {
        journal.clear();
        sf::SceneObject& player = Make("Player");
        player.AddComponent<CutTestPlayer>();
        tip = &Make("Tip", &player);
        base = &Make("Base", &player);
        cutter = &player.AddComponent<CutterMethod>();
        cutter->_tip = *tip;
        cutter->_base = *base;
    }

    // A unit cube at `position`, sliceable, with a box collider.
    sf::SceneObject& Target(const glm::vec3& position, bool sliceable = true) {
        sf::SceneObject& target = Make("Enemy");
        target.transform().SetPosition(position);
        target.AddComponent<sf::MeshFilter>().mesh = testmeshes::Cube();
        target.AddComponent<sf::MeshRenderer>();
        target.AddComponent<sf::BoxCollider>();
        // Leaving the marker out gives an object that has a mesh and a collider and can be hit,
        // but that slicing refuses with an error.
        if (sliceable)
            target.AddComponent<Sliceable>();
        return target;
    }

    // The blade's overlap with `target` begins with the tip and base at the given points and ends
    // with the tip at `exitTip`.
    void Sweep(sf::SceneObject& target, const glm::vec3& enterTip, const glm::vec3& enterBase,
               const glm::vec3& exitTip) {
        // The plane needs three points: the tip and the base on entry and the tip on exit. That is
        // why the base is not moved again before the overlap ends.
        tip->transform().SetPosition(enterTip);
        base->transform().SetPosition(enterBase);
        cutter->OnOverlapBegin(*target.GetComponent<sf::Collider>());
        tip->transform().SetPosition(exitTip);
        cutter->OnOverlapEnd(*target.GetComponent<sf::Collider>());
    }

    // Returns the first root object of that name, or null if there is none. It finds the halves
    // because they are placed at the root of the scene, whatever the parent of the cut object was.
    sf::SceneObject* RootNamed(const std::string& name) {
        for (sf::SceneObject* root : engine().scenes().activeScene().rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }

    sf::SceneObject* tip = nullptr;
    sf::SceneObject* base = nullptr;
    CutterMethod* cutter = nullptr;
};

TEST_F(CutterMethodTest, TrailRingWritesTwelveVerticesPerFrameAndWraps) {
    // The first tick runs the start hook and then the first late-frame hook.
    const glm::vec3* storage = nullptr;
    // The ring holds 36 vertices, three blocks of 12, so four frames are the fewest that show it
    // wrapping round.
    for (int frame = 1; frame <= 4; ++frame) {
        const auto f = static_cast<float>(frame);
        tip->transform().SetPosition(glm::vec3(f, 1.0f, 0.0f));
        base->transform().SetPosition(glm::vec3(f, 0.0f, 0.0f));
        // This has to run before the second tick. Frame 1 has filled entries 0 to 11 and frame 2
        // is about to fill 12 to 23, so the last block, 24 to 35, is still untouched.
        if (frame == 2) {
            // Entries not yet written are still 0: degenerate triangles on vertex 0.
            for (size_t k = 24; k < 36; ++k)
                EXPECT_EQ(cutter->_triangles[k], 0);
        }
        Tick();
        ASSERT_EQ(cutter->_vertices.size(), 36u);
        ASSERT_EQ(cutter->_triangles.size(), 36u);
        // The mesh keeps its storage from frame to frame: nothing is allocated per frame.
        if (storage == nullptr)
            storage = cutter->_mesh->vertices().data();
        EXPECT_EQ(cutter->_mesh->vertices().data(), storage);
    }
    // The fourth frame wrote its block at 0 again: T = (4,1,0), B = (4,0,0), PT = (3,1,0), PB = (3,0,0).
    const glm::vec3 T(4, 1, 0), B(4, 0, 0), PT(3, 1, 0), PB(3, 0, 0);
    // The quad between the previous and the current blade is two triangles, each listed in both
    // windings: B, T, PT is followed by B, PT, T. The trail can thus be seen from either side even
    // when back faces are culled.
    const std::vector<glm::vec3> expected = {B, T, PT, B, PT, T, PT, B, PB, PT, PB, B};
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(cutter->_vertices[k], expected[k]) << k;
        EXPECT_EQ(cutter->_triangles[k], static_cast<int32_t>(k));
    }
    // The third frame's block is still there.
    EXPECT_EQ(cutter->_vertices[24], glm::vec3(3, 0, 0));
    // The count is in vertices, not frames: it has gone through 12, 24 and 36, started again at 0
    // and stands at 12 after the fourth block.
    EXPECT_EQ(cutter->_frameCount, 12);
    EXPECT_EQ(cutter->_mesh->vertices(), cutter->_vertices);
    EXPECT_EQ(cutter->_mesh->triangles(), cutter->_triangles);
    // The current tip has been stored as the previous one, so the next quad will start where this
    // one ended, without a gap.
    EXPECT_EQ(cutter->_previousTipPosition, T);
}

TEST_F(CutterMethodTest, CutPlaneUsesTheTransposeAndFlipsDownwardNormals) {
    sf::SceneObject& object = Make("Scaled");
    object.transform().SetLocalScale(glm::vec3(1.0f, 4.0f, 1.0f));
    // With this offset and the scale of 4, the world origin lies at (0 - 2) / 4 = -0.5 in local y.
    // This is the point used for the distance check below.
    object.transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    // side1 = X - E = (1, 0, 0) ... worldNormal along cross((1,0,0), (1,-1,-1)) = (0, 1, -1)/sqrt2.
    const glm::vec3 enterTip(0, 0, 0), enterBase(0, 1, 1), exitTip(1, 0, 0);
    glm::vec3 localNormal;
    const Plane plane = CutterMethod::CutPlane(enterTip, enterBase, exitTip, object.transform(), localNormal);
    // Transpose of diag(1, 4, 1): (0, 4, -1) normalised; the inverse would give (0, 0.25, -1).
    const glm::vec3 expected = sf::NormalizeSafe(glm::vec3(0.0f, 4.0f, -1.0f));
    EXPECT_NEAR(localNormal.y, expected.y, 1e-6f);
    EXPECT_NEAR(localNormal.z, expected.z, 1e-6f);
    EXPECT_NEAR(plane.normal.y, expected.y, 1e-6f);
    // Through the enter tip, in local space: (0, -0.5, 0).
    EXPECT_NEAR(plane.distance, -Plane::Dot(localNormal, glm::vec3(0.0f, -0.5f, 0.0f)), 1e-6f);

    // The opposite sweep gives a downward normal: the plane flips, the returned normal does not.
    const Plane flipped =
        CutterMethod::CutPlane(exitTip, enterBase, enterTip, object.transform(), localNormal);
    // Swapping the tips turns the cross product into (0, -1, 1), so the local normal's y is about
    // -0.97 while the plane's is about 0.97. Callers get both, and must not take the returned
    // normal for that of the plane.
    EXPECT_LT(localNormal.y, 0.0f);
    EXPECT_GT(flipped.normal.y, 0.0f);
    EXPECT_NEAR(flipped.normal.y, -localNormal.y, 1e-6f);
}

TEST_F(CutterMethodTest, OneKillForPointsPlusCrystalThenEnergy) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f));
    target.AddComponent<CutTestKillable>();
    target.AddComponent<CutTestCrystal>();
    target.AddComponent<CutTestEnergy>();
    Sweep(target, glm::vec3(-1, 0.5f, 0), glm::vec3(-1, -0.5f, 0), glm::vec3(1, 0.5f, 0));
    // The points are added up into a single Kill, 10 + 5 = 15, instead of one call for each
    // component. Comparing the whole list also fixes the order and shows that nothing was awarded
    // twice.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"PlayCrystalCollectAnimation", "Kill(15)", "ReplenishEnergy(7)"}));
    // The object is only marked for destruction at this point, which is why the test may still use
    // the reference after the sweep.
    EXPECT_TRUE(target.destroyPending());
}

TEST_F(CutterMethodTest, CrystalWithoutKillableBooksNothingButEnergyStillFlows) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f));
    target.AddComponent<CutTestCrystal>();
    target.AddComponent<CutTestEnergy>();
    Sweep(target, glm::vec3(-1, 0.5f, 0), glm::vec3(-1, -0.5f, 0), glm::vec3(1, 0.5f, 0));
    // Crystal points are paid out only as part of a kill. Without a killable the 5 points are
    // dropped and the animation does not play, while the energy does not depend on either.
    EXPECT_EQ(journal, (std::vector<std::string>{"ReplenishEnergy(7)"}));
}

TEST_F(CutterMethodTest, ObjectThatCannotBeSlicedKeepsItsAwardsAndStays) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f), false);
    target.AddComponent<CutTestKillable>();
    // The sweep is written out instead of calling Sweep so that the expected exception is tied to
    // the end of the overlap alone; beginning it must not throw.
    tip->transform().SetPosition(glm::vec3(-1, 0.5f, 0));
    cutter->OnOverlapBegin(*target.GetComponent<sf::Collider>());
    tip->transform().SetPosition(glm::vec3(1, 0.5f, 0));
    EXPECT_THROW(cutter->OnOverlapEnd(*target.GetComponent<sf::Collider>()), sf::UnsupportedOperationError);
    // The awards are booked before the slice is tried, so Kill(10) is already in the journal when
    // the exception leaves OnOverlapEnd. The destruction comes after the slice and is never
    // reached.
    EXPECT_EQ(journal, (std::vector<std::string>{"Kill(10)"}));
    EXPECT_FALSE(target.destroyPending());
}

TEST_F(CutterMethodTest, SwitchesToTheStaticMeshBeforeSlicing) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f));
    sf::SceneObject& animated = Make("Animated", &target);
    sf::MeshRenderer& main = *target.GetComponent<sf::MeshRenderer>();
    // Starts the static renderer off, so the check at the end can pass only if the cut has
    // switched it on.
    main.SetEnabled(false);
    MeshInformation& information = target.AddComponent<MeshInformation>();
    information.Main = main;
    information.AnimatiedSkinned = animated;
    Sweep(target, glm::vec3(-1, 0.5f, 0), glm::vec3(-1, -0.5f, 0), glm::vec3(1, 0.5f, 0));
    EXPECT_TRUE(main.enabled());
    EXPECT_FALSE(animated.activeSelf());
}

TEST_F(CutterMethodTest, PushesTheNegativeHalfWithTheUnflippedNormalPlusUp) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f));
    // Sweep along +x with the base in front of the tip: world normal cross((2,0,0), (2,1,1)) = (0,-2,2)
    // normalised, pointing down: the plane flips, the push uses the downward normal.
    Sweep(target, glm::vec3(-1, 0, 0), glm::vec3(-1, -1, -1), glm::vec3(1, 0, 0));
    // This is about (0, -0.707, 0.707). Adding 3 upwards gives the expected velocity of about (0,
    // 2.293, 0.707); with the plane's flipped normal it would be (0, 3.707, -0.707).
    const glm::vec3 n = sf::NormalizeSafe(glm::vec3(0.0f, -2.0f, 2.0f));
    sf::SceneObject* negative = nullptr;
    sf::SceneObject* positive = nullptr;
    for (sf::SceneObject* root : engine().scenes().activeScene().rootObjects()) {
        if (root->name() == "Enemy_negative")
            negative = root;
        if (root->name() == "Enemy_positive")
            positive = root;
    }
    ASSERT_NE(negative, nullptr);
    ASSERT_NE(positive, nullptr);
    // Read straight after the sweep, before another tick could let gravity or a contact change the
    // velocity.
    const glm::vec3 velocity = negative->GetComponent<sf::RigidBody>()->velocity();
    EXPECT_NEAR(velocity.x, n.x, 1e-4f);
    EXPECT_NEAR(velocity.y, n.y + 3.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, n.z, 1e-4f);
    EXPECT_EQ(positive->GetComponent<sf::RigidBody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(CutterMethodTest, LeavingWhereTheTipEnteredLeavesThePositiveHalfEmpty) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f));
    // Enter and exit tip are the same point, so one side of the cross product is zero and the
    // normal has no direction. No vertex counts as positive, and the negative half gets the whole
    // cube: 12 triangles, 36 indices.
    Sweep(target, glm::vec3(0, 0.5f, 0), glm::vec3(0, -0.5f, 0), glm::vec3(0, 0.5f, 0));
    sf::SceneObject* positive = RootNamed("Enemy_positive");
    sf::SceneObject* negative = RootNamed("Enemy_negative");
    ASSERT_NE(positive, nullptr);
    ASSERT_NE(negative, nullptr);
    EXPECT_TRUE(positive->GetComponent<sf::MeshFilter>()->mesh->vertices().empty());
    EXPECT_EQ(negative->GetComponent<sf::MeshFilter>()->mesh->triangles().size(), 36u);
}

// A blade passing just beside the cube's faces (its trigger grazed the cube's box) still cuts it in
// two: the plane keeps the sweep's orientation and moves to the cube's middle.
TEST_F(CutterMethodTest, AGrazingSweepStillCutsThroughTheMiddle) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f));
    // The sweep runs in the plane x = 0.6, while the cube ends at x = 0.5, so without the move to
    // the middle one half would be empty.
    Sweep(target, glm::vec3(0.6f, 0.5f, -1.0f), glm::vec3(0.6f, -0.5f, -1.0f), glm::vec3(0.6f, 0.5f, 1.0f));
    sf::SceneObject* positive = RootNamed("Enemy_positive");
    sf::SceneObject* negative = RootNamed("Enemy_negative");
    ASSERT_NE(positive, nullptr);
    ASSERT_NE(negative, nullptr);
    for (const sf::SceneObject* half : {positive, negative}) {
        const sf::Mesh& mesh = *half->GetComponent<sf::MeshFilter>()->mesh;
        ASSERT_FALSE(mesh.vertices().empty()) << half->name();
        // Cut at x = 0, each half is 0.5 wide, with its centre 0.25 from the origin and extents of
        // 0.25. The absolute value leaves open which half lies on which side.
        EXPECT_NEAR(std::abs(mesh.bounds().center.x), 0.25f, 1e-4f) << half->name() << " is half the cube";
        EXPECT_NEAR(mesh.bounds().extents.x, 0.25f, 1e-4f) << half->name();
    }
}

// The player's body carries its own solid box and the blade's trigger below it; both report to the
// cutter through the body, and only the blade's overlaps cut.
TEST_F(CutterMethodTest, OnlyTheBladesTriggerVolumeCuts) {
    sf::SceneObject& player = cutter->sceneObject();
    player.transform().SetPosition(glm::vec3(-3.0f, 0.0f, 0.0f));
    player.AddComponent<sf::RigidBody>().isKinematic = true;
    player.AddComponent<sf::BoxCollider>().size = glm::vec3(0.5f);
    player.AddComponent<CutTestMover>();
    sf::SceneObject& blade = Make("Blade", &player);
    // Two heights keep the overlaps apart. The blade covers y from -2.5 to -1.5 and meets only the
    // enemy; the player's box covers -0.25 to 0.25 and meets only the ring.
    blade.transform().SetLocalPosition(glm::vec3(0.0f, -2.0f, 0.0f));
    sf::BoxCollider& bladeBox = blade.AddComponent<sf::BoxCollider>();
    bladeBox.size = glm::vec3(0.2f, 1.0f, 1.0f);
    bladeBox.isTrigger = true;
    // Tells the cutter which object's overlaps count as cuts; the player's own box reports to the
    // same component.
    cutter->_blade = blade;
    tip->transform().SetLocalPosition(glm::vec3(0.0f, -1.5f, 0.0f));
    base->transform().SetLocalPosition(glm::vec3(0.0f, -2.5f, 0.0f));

    sf::SceneObject& enemy = Target(glm::vec3(0.0f, -2.0f, 0.0f));
    enemy.AddComponent<CutTestKillable>();
    // A trigger that is not sliceable, in the way of the player's box only.
    sf::SceneObject& ring = Target(glm::vec3(3.0f, 0.0f, 0.0f), false);
    ring.SetName("Ring");
    ring.GetComponent<sf::BoxCollider>()->isTrigger = true;
    // The odd amount makes a wrong award easy to recognise: if the player's box counted as a
    // blade, the journal would also hold Kill(99).
    ring.AddComponent<CutTestKillable>().points = 99.0f;
    // The enemy is destroyed while the ticks run, so its plain reference must not be used
    // afterwards. The Ref can still be tested and turns false once the object is gone.
    const sf::Ref<sf::SceneObject> enemyRef(enemy);

    TickSeconds(1.5f);

    // Without this check the ring assertions could pass merely because the player never got there.
    // From x = -3 at 0.1 a step, passing 4 takes more than 70 steps.
    ASSERT_GT(player.transform().position().x, 4.0f) << "the player passed both";
    EXPECT_FALSE(enemyRef) << "the blade cut the enemy";
    EXPECT_NE(RootNamed("Enemy_positive"), nullptr);
    EXPECT_NE(RootNamed("Enemy_negative"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"Kill(10)"})) << "the player's box awarded nothing";
    EXPECT_FALSE(ring.destroyPending());
    EXPECT_EQ(log().errorCount(), 0u) << "nothing tried to cut the ring";
}

TEST_F(CutterMethodTest, ABladeLeftUnsetIsAnErrorNamingTheField) {
    Tick();
    sf::SceneObject& target = Target(glm::vec3(0.0f));
    sf::BoxCollider& own = cutter->sceneObject().AddComponent<sf::BoxCollider>();
    try {
        // The hook is called directly, with no physics step, so the error reaches the catch block
        // below. The text must name both the object and the field, so that the message is enough
        // to find the missing setting.
        cutter->OnColliderOverlapBegin(own, *target.GetComponent<sf::Collider>());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'Player': _blade is not set"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sawfly
