/*
 * Runs a simulated rope in a bare scene and checks its shape, its drawing and what it carries,
 * then checks two related parts, the saw's behaviour after the finish line and the scrolling chain
 * texture. MakeRope wires the anchor, saw and look-at point into a RopeControl, and a first frame
 * must pass before its sections are read. After that a test either lets frames run or calls
 * UpdateRopeSimulation itself, which gives an exact number of simulation steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RigFixture.h"
#include "actors/Chain.h"
#include "actors/RopeControl.h"
#include "actors/SpecialSawControls.h"
#include "platform/render/LineRenderer.h"

namespace sawfly::test {
namespace {

// The pointers below are null until MakeRope runs, so a test that builds its own objects must not
// use them.
class RopeControlTest : public RigTest {
protected:
    // Anchor at (0, 10, 0), a saw hanging from the rope, a look-at point ahead.
    RopeControl& MakeRope(int segments = 10) {
        anchor = &Make("Anchor");
        anchor->transform().SetPosition(glm::vec3(0.0f, 10.0f, 0.0f));
        saw = &Make("Saw");
        lookAt = &Make("Nose");
        lookAt->transform().SetPosition(glm::vec3(0.0f, 0.0f, 50.0f));
        sf::SceneObject& holder = Make("Rope");
        line = &holder.AddComponent<sf::LineRenderer>();
        // The links and the segment count are filled in after the component is added but before
        // any frame has run, so the rope's first frame already finds them.
        RopeControl& rope = holder.AddComponent<RopeControl>();
        rope.whatTheRopeIsConnectedTo = &anchor->transform();
        rope.whatIsHangingFromTheRope = &saw->transform();
        rope.whatToLookAt = &lookAt->transform();
        rope.ropeSegmentsCount = segments;
        return rope;
    }

    static float Gap(const RopeControl& rope, size_t i) {
        // Needs i + 1 to be a valid section: with 10 sections the last usable gap is 8.
        return glm::length(rope.sections()[i].pos - rope.sections()[i + 1].pos);
    }

    sf::SceneObject* anchor = nullptr;
    sf::SceneObject* saw = nullptr;
    sf::SceneObject* lookAt = nullptr;
    sf::LineRenderer* line = nullptr;
};

TEST_F(RopeControlTest, StartsStraightDownAtRestLength) {
    RopeControl& rope = MakeRope();
    Tick();
    ASSERT_EQ(rope.sections().size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // Sections start 0.5 apart, so section 9 is at 10 - 4.5 = 5.5.
        EXPECT_FLOAT_EQ(rope.sections()[i].pos.y, 10.0f - 0.5f * static_cast<float>(i));
        // Equal present and previous positions mean that the rope starts without any stored
        // movement.
        EXPECT_EQ(rope.sections()[i].pos, rope.sections()[i].oldPos);
    }
}

TEST_F(RopeControlTest, AHangingRopeSettlesSlightlyStretchedMostAtTheTop) {
    RopeControl& rope = MakeRope();
    Tick();
    // Stepping the simulation directly gives the rope time to come to rest without running 2000
    // whole frames.
    for (int step = 0; step < 2000; ++step) {
        rope.UpdateRopeSimulation();
    }
    const float drop = 10.0f - rope.sections().back().pos.y;
    // Nine gaps at rest length would give 4.5, so the weight adds about 0.26 over the whole rope.
    EXPECT_NEAR(drop, 4.76f, 0.01f);
    EXPECT_NEAR(Gap(rope, 0), 0.55f, 0.01f);
    EXPECT_NEAR(Gap(rope, 8), 0.5f, 0.005f);
    // Each gap carries the weight of what hangs below it, so the stretch must shrink from the
    // anchor down to the free end.
    EXPECT_GT(Gap(rope, 0), Gap(rope, 4));
    EXPECT_GT(Gap(rope, 4), Gap(rope, 8));
}

TEST_F(RopeControlTest, TheFrameDrawsTheRopeAndCarriesTheSawFacingTheNose) {
    RopeControl& rope = MakeRope();
    TickSeconds(0.5f);
    ASSERT_EQ(line->positionCount(), 10);
    EXPECT_EQ(line->startWidth, 0.2f);
    EXPECT_EQ(line->endWidth, 0.2f);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(line->GetPosition(i), rope.sections()[static_cast<size_t>(i)].pos);
    }
    EXPECT_EQ(saw->transform().position(), rope.sections().back().pos);
    const glm::vec3 towardsNose =
        glm::normalize(lookAt->transform().position() - saw->transform().position());
    // Both vectors have length one, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(saw->transform().forward(), towardsNose), 1.0f, 1e-5f);
}

TEST_F(RopeControlTest, MovingTheAnchorSidewaysSwingsTheFreeEnd) {
    RopeControl& rope = MakeRope();
    Tick();
    // The rope settles first, so that the swing measured below comes from moving the anchor and
    // not from the initial drop.
    for (int step = 0; step < 500; ++step) {
        rope.UpdateRopeSimulation();
    }
    anchor->transform().SetPosition(glm::vec3(3.0f, 10.0f, 0.0f));
    rope.UpdateRopeSimulation();
    // The first section is pinned to the anchor and takes the full 3 units in one step; the others
    // follow only through the pull of their neighbours.
    EXPECT_EQ(rope.sections()[0].pos.x, 3.0f);
    EXPECT_LT(rope.sections().back().pos.x, 1.0f) << "the free end lags";
    float furthest = 0.0f;
    for (int step = 0; step < 300; ++step) {
        rope.UpdateRopeSimulation();
        // Keeps the maximum over the swing, because the rope may already be on its way back when
        // the loop ends.
        furthest = std::max(furthest, rope.sections().back().pos.x);
    }
    EXPECT_GT(furthest, 3.0f) << "momentum carries it past the anchor";
}

TEST_F(RopeControlTest, CoincidentPointsAreNotPushedApartAndAPairAtRestIsLeftAlone) {
    RopeControl& rope = MakeRope(4);
    Tick();
    // Pair 0 at the same point: its direction is the zero vector. Pair 1 exactly at rest length.
    // Pair 2 at the same point too, away from the anchor.
    const std::vector<RopeSection> before{
        RopeSection(glm::vec3(0.0f, 1.0f, 0.0f)), RopeSection(glm::vec3(0.0f, 1.0f, 0.0f)),
        RopeSection(glm::vec3(0.0f, 0.5f, 0.0f)), RopeSection(glm::vec3(0.0f, 0.5f, 0.0f))};
    // Replaces the simulated sections with hand-placed ones, so a single call to the stretch step
    // can be checked alone. Normalising a zero vector would put NaN into the positions, and NaN
    // compares unequal to everything, so the comparisons below would catch it.
    rope.SetSections(before);
    rope.ImplementMaximumStretch();
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(rope.sections()[i].pos, before[i].pos) << i;
        EXPECT_EQ(rope.sections()[i].oldPos, before[i].oldPos) << i;
    }
}

TEST_F(RopeControlTest, ASingleSectionSitsAtTheAnchor) {
    RopeControl& rope = MakeRope(1);
    TickSeconds(0.2f);
    ASSERT_EQ(rope.sections().size(), 1u);
    // With one section the pinned end is also the free end, and there is no pair to stretch.
    EXPECT_EQ(saw->transform().position(), glm::vec3(0.0f, 10.0f, 0.0f));
}

TEST_F(RopeControlTest, AMissingAnchorIsReportedByName) {
    sf::SceneObject& holder = Make("LooseRope");
    holder.AddComponent<RopeControl>();
    TickSeconds(0.1f);
    EXPECT_TRUE(log().Contains("whatTheRopeIsConnectedTo"));
}

TEST_F(RopeControlTest, LeavingTheRopeHidesTheHangerAndFacesTheNose) {
    sf::SceneObject& rigObject = Make("Rig");
    sf::SceneObject& hanger = Make("Hanger", &rigObject);
    sf::SceneObject& sawObject = Make("Saw", &rigObject);
    sf::SceneObject& nose = Make("Nose", &rigObject);
    sawObject.transform().SetLocalPosition(glm::vec3(1.0f, -4.0f, 0.0f));
    sawObject.transform().SetLocalEulerAngles(glm::vec3(10.0f, 20.0f, 30.0f));
    nose.transform().SetLocalPosition(glm::vec3(2.0f, 2.0f, 2.0f));
    SpecialSawControls& controls = sawObject.AddComponent<SpecialSawControls>();
    controls.SetTargets(&nose.transform(), &hanger);
    const glm::quat onTheRope = sawObject.transform().localRotation();
    Tick();
    // Before the finish line the controls must leave the rotation alone, or they would compete
    // with the rope, which also sets it.
    EXPECT_EQ(sawObject.transform().localRotation(), onTheRope) << "on the rope the rope turns it";
    controls.CrossedTheFinishLine();
    EXPECT_TRUE(controls.CrossTheFinishLine);
    EXPECT_FALSE(hanger.activeSelf());
    EXPECT_EQ(sawObject.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(nose.transform().localPosition(), glm::vec3(0.0f, 0.0f, 3.0f));
    // Puts the nose straight along x from the saw, which now sits at the local origin, so the
    // expected forward direction is exactly (1, 0, 0).
    nose.transform().SetLocalPosition(glm::vec3(3.0f, 0.0f, 0.0f));
    Tick();
    EXPECT_NEAR(glm::dot(sawObject.transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);
}

TEST_F(RopeControlTest, ChainOffsetScrollsAndWrapsAfterFiveHundred) {
    auto material = std::make_shared<sf::Material>();
    Chain& chain = Make("Chain").AddComponent<Chain>();
    chain.chain = material;
    chain.scrollSpeed = 60.0f;
    Tick(2);
    EXPECT_EQ(material->mainTextureOffset(), glm::vec2(0.0f)) << "off: no change";
    chain.on = true;
    Tick();
    EXPECT_FLOAT_EQ(material->mainTextureOffset().x, 2.0f);
    // Chosen so that the offset goes from 2 to 499.5, just under the limit, and is kept. The next
    // step of the same size passes 500, and the offset returns to exactly 0 instead of keeping the
    // remainder.
    chain.scrollSpeed = 60.0f * 497.5f;
    Tick();
    EXPECT_FLOAT_EQ(chain.currentOffset(), 499.5f);
    Tick();
    EXPECT_EQ(chain.currentOffset(), 0.0f);
    EXPECT_EQ(material->mainTextureOffset(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace sawfly::test
