/*
 * Tests how a transform turns local position, rotation and scale into a world placement through
 * its chain of parents, and how that placement is written, inverted and remembered. The first part
 * checks the mathematics on sample chains within tolerances, together with reparenting, aiming,
 * moving and sibling order. The second part checks the revisions by which a cache can tell that a
 * world placement is stale, and the kept world matrix, which must match a fresh computation
 * exactly after each edit.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/math/Rotation.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// An absolute limit per component. Checks that gather more rounding, such as those through the
// inverse matrix, pass a looser 1e-3.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                float tolerance = kTolerance) {
    // Each axis is compared on its own, and a NaN on any axis fails, since its comparison is
    // false.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(actual) << " != " << glm::to_string(expected);
}

::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b, float degrees = 0.01f) {
    // Compares by angle and not by components, because q and -q are the same rotation.
    const float angle = AngleBetween(a, b);
    if (angle <= degrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

struct Placement {
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

// Chains of placements, root first: uniform and non-uniform scales, rotations on every axis.
const std::vector<std::vector<Placement>> kChains = {
    {{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}},
    {{{1, 0, 0}, {0, 90, 0}, {2, 2, 2}}, {{0, 0, 1}, {0, 0, 0}, {1, 1, 1}}},
    {{{-3, 1, 4}, {30, 45, 60}, {1, 2, 3}},
     {{2, -1, 0.5f}, {-20, 10, 170}, {0.5f, 0.5f, 0.5f}},
     {{0, 5, 0}, {90, 0, 0}, {3, 1, 1}}},
    {{{0, 0, 0}, {0, 180, 0}, {-1, 1, 1}}, {{1, 1, 1}, {45, 0, 0}, {1, 1, 2}}},
};

class TransformTest : public EngineTest {
protected:
    // Builds the chain and returns its deepest transform.
    Transform& Build(const std::vector<Placement>& chain) {
        // Each level is created under the one before, so the chain must be given root first. It
        // must not be empty, or the return would dereference a null parent.
        SceneObject* parent = nullptr;
        for (const Placement& p : chain) {
            SceneObject& o = Make("node", parent);
            o.transform().SetLocalPosition(p.position);
            o.transform().SetLocalEulerAngles(p.euler);
            o.transform().SetLocalScale(p.scale);
            parent = &o;
        }
        return parent->transform();
    }
};

TEST_F(TransformTest, WorldScaleIsTheProductOfScales) {
    for (const auto& chain : kChains) {
        glm::vec3 product(1.0f);
        for (const Placement& p : chain)
            product *= p.scale;
        // Rotations between the levels do not enter. The third chain gives (1 * 0.5 * 3, 2 * 0.5 *
        // 1, 3 * 0.5 * 1) = (1.5, 1, 1.5), and the mirrored fourth keeps its sign with (-1, 1, 2).
        EXPECT_TRUE(Near(Build(chain).lossyScale(), product));
    }
}

TEST_F(TransformTest, PointsRoundTripAndAgreeWithTheMatrix) {
    const glm::vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {-2.5f, 3, 7}, {0.1f, -0.2f, 0.3f}};
    for (const auto& chain : kChains) {
        Transform& t = Build(chain);
        for (const glm::vec3& local : points) {
            // The result of TransformPoint is the common reference: the matrix must give the same
            // world point, and both ways back must return the local one.
            const glm::vec3 world = t.TransformPoint(local);
            EXPECT_TRUE(Near(glm::vec3(t.localToWorldMatrix() * glm::vec4(local, 1.0f)), world));
            EXPECT_TRUE(Near(t.InverseTransformPoint(world), local));
            EXPECT_TRUE(Near(glm::vec3(t.worldToLocalMatrix() * glm::vec4(world, 1.0f)), local, 1e-3f));
        }
        EXPECT_TRUE(Near(t.position(), t.TransformPoint(glm::vec3(0.0f))));
    }
}

TEST_F(TransformTest, InverseTransformPointUndoesScaleRotationAndPosition) {
    SceneObject& parent = Make("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    // Yaw 90 maps local +z to world +x; scale 2 doubles it.
    EXPECT_TRUE(Near(parent.transform().TransformPoint({0, 0, 1}), {12, 0, 0}));
    EXPECT_TRUE(Near(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
    // Less the position this is (0, 4, 0); a yaw leaves y alone, and dividing by scale 2 gives (0,
    // 2, 0).
    EXPECT_TRUE(Near(parent.transform().InverseTransformPoint({10, 4, 0}), {0, 2, 0}));
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    for (const bool keepWorld : {true, false}) {
        for (const auto& chain : kChains) {
            Transform& newParent = Build(chain);
            SceneObject& o = Make("moved");
            o.transform().SetLocalPosition({1, 2, 3});
            o.transform().SetLocalEulerAngles({10, 20, 30});
            const glm::vec3 worldPosition = o.transform().position();
            const glm::quat worldRotation = o.transform().rotation();
            // With keepWorld the local values are recomputed so that the object stays put. Without
            // it they are kept, and the object jumps to where the new parent's space puts them.
            o.transform().SetParent(&newParent, keepWorld);
            ASSERT_EQ(o.transform().parent(), &newParent);
            if (keepWorld) {
                // Scale is left out: a rotated child below a non-uniform scale is sheared in the
                // world, which three scale factors cannot undo in general.
                EXPECT_TRUE(Near(o.transform().position(), worldPosition, 1e-3f));
                EXPECT_TRUE(SameRotation(o.transform().rotation(), worldRotation));
            } else {
                EXPECT_TRUE(Near(o.transform().localPosition(), {1, 2, 3}));
                EXPECT_TRUE(Near(o.transform().position(), newParent.TransformPoint({1, 2, 3})));
            }
        }
    }
}

TEST_F(TransformTest, UniformScaleSurvivesReparentingWithWorldPlacement) {
    SceneObject& parent = Make("parent");
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = Make("child");
    child.transform().SetLocalScale({3, 3, 3});
    child.transform().SetParent(&parent.transform(), true);
    // World scale 3 under a parent of scale 2 needs a local 3 / 2 = 1.5; once detached, the local
    // scale must be 3 again.
    EXPECT_TRUE(Near(child.transform().localScale(), {1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(Near(child.transform().lossyScale(), {3, 3, 3}));
    child.transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(child.transform().localScale(), {3, 3, 3}));
}

TEST_F(TransformTest, CannotParentUnderOwnDescendant) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b", &a);
    // a is the parent of b, so the move would close a loop and cut both off from the roots. The
    // refused call must leave the existing link in place.
    EXPECT_THROW(a.transform().SetParent(&b.transform()), std::invalid_argument);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, LookAtFacesThePointWithUpTowardsTheUpVector) {
    struct Case {
        glm::vec3 from, target, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}, {0, 1, 0}},  {{0, 0, 0}, {3, 0, 0}, {0, 1, 0}},
        {{1, 2, 3}, {-4, 7, 1}, {0, 1, 0}}, {{0, 0, 0}, {0, 10, 0}, {0, 1, 0}},  // up parallel to forward
        {{0, 0, 0}, {0, 0, -2}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        // The rotated parent shows that LookAt aims in world space: a rotation stored as if it
        // were local would miss the target by the parent's turn.
        SceneObject& parent = Make("parent");
        parent.transform().SetLocalEulerAngles({15, 40, -5});
        SceneObject& o = Make("looker", &parent);
        o.transform().SetPosition(c.from);
        o.transform().LookAt(c.target, c.up);
        const glm::vec3 wanted = glm::normalize(c.target - c.from);
        EXPECT_TRUE(Near(o.transform().forward(), wanted));
        const glm::vec3 up = o.transform().up();
        EXPECT_NEAR(glm::dot(up, o.transform().forward()), 0.0f, kTolerance);
        // The ideal up is the given vector less its part along forward. For target (0, 10, 0) with
        // up (0, 1, 0) nothing remains, so the roll is free and just the right angle between up
        // and forward is checked. For forward (0, 0, -1) with up (1, 1, 0) nothing is taken off,
        // and the unit vector is about (0.707, 0.707, 0).
        const glm::vec3 idealUp = c.up - glm::dot(c.up, wanted) * wanted;
        if (glm::length(idealUp) > 1e-3f) {
            EXPECT_TRUE(Near(up, glm::normalize(idealUp)));
        }
    }
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxesOrWorldAxes) {
    SceneObject& o = Make("o");
    o.transform().SetLocalEulerAngles({0, 90, 0});
    // Without a space argument the move follows the object's own axes: yaw 90 turns its +z into
    // world +x. The World move then adds straight to z.
    o.transform().Translate({0, 0, 2});
    EXPECT_TRUE(Near(o.transform().position(), {2, 0, 0}));
    o.transform().Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(Near(o.transform().position(), {2, 0, 2}));
}

TEST_F(TransformTest, SiblingOrder) {
    SceneObject& parent = Make("parent");
    for (const char* name : {"a", "b", "c"})
        Make(name, &parent);
    auto names = [&] {
        std::string out;
        for (size_t i = 0; i < parent.transform().childCount(); ++i) {
            out += parent.transform().GetChild(i).sceneObject().name();
        }
        return out;
    };
    EXPECT_EQ(names(), "abc");
    parent.child(0).transform().SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    parent.child(2).transform().SetSiblingIndex(0);
    EXPECT_EQ(names(), "abc");
    // An index past the end is taken as the last place: a moves from the front to the end, where
    // GetSiblingIndex gives 2 and not 99.
    parent.child(0).transform().SetSiblingIndex(99);
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(parent.child(2).transform().GetSiblingIndex(), 2);
    EXPECT_EQ(parent.transform().Find("c"), &parent.child(1).transform());
}

// Every way of writing a placement moves the revision of the transform and of everything below it,
// and only those.
TEST_F(TransformTest, EveryPlacementWriteMovesThePlacementRevisionOfItsSubtree) {
    // The last entry writes the value already there. It must move the revision too, so a setter
    // may not return early on equal values.
    const std::vector<std::pair<const char*, std::function<void(Transform&)>>> writes = {
        {"local position", [](Transform& t) { t.SetLocalPosition(glm::vec3(1.0f)); }},
        {"local rotation", [](Transform& t) { t.SetLocalRotation(glm::quat(glm::vec3(0.1f))); }},
        {"local scale", [](Transform& t) { t.SetLocalScale(glm::vec3(2.0f)); }},
        {"local euler", [](Transform& t) { t.SetLocalEulerAngles(glm::vec3(10.0f)); }},
        {"position", [](Transform& t) { t.SetPosition(glm::vec3(3.0f)); }},
        {"rotation", [](Transform& t) { t.SetRotation(glm::quat(glm::vec3(0.2f))); }},
        {"euler", [](Transform& t) { t.SetEulerAngles(glm::vec3(20.0f)); }},
        {"translate", [](Transform& t) { t.Translate(glm::vec3(1.0f)); }},
        {"rotate self", [](Transform& t) { t.Rotate(glm::vec3(5.0f)); }},
        {"rotate world", [](Transform& t) { t.Rotate(glm::vec3(5.0f), Space::World); }},
        {"look at", [](Transform& t) { t.LookAt(glm::vec3(0.0f, 0.0f, 9.0f)); }},
        {"same value again", [](Transform& t) { t.SetLocalPosition(t.localPosition()); }},
    };
    SceneObject& root = Make("root");
    SceneObject& middle = Make("middle", &root);
    SceneObject& leaf = Make("leaf", &middle);
    SceneObject& aside = Make("aside", &root);
    for (const auto& [name, write] : writes) {
        const uint64_t rootBefore = root.transform().placementRevision();
        const uint64_t leafBefore = leaf.transform().placementRevision();
        const uint64_t asideBefore = aside.transform().placementRevision();
        write(middle.transform());
        EXPECT_EQ(root.transform().placementRevision(), rootBefore) << name;
        EXPECT_GT(leaf.transform().placementRevision(), leafBefore) << name;
        EXPECT_EQ(aside.transform().placementRevision(), asideBefore) << name;
    }
    const uint64_t hierarchyBefore = SceneObject::hierarchyRevision();
    leaf.transform().SetParent(&aside.transform());
    EXPECT_GT(SceneObject::hierarchyRevision(), hierarchyBefore) << "reparenting";
}

// However writes and reads interleave over a tree, a read shows a higher placement revision exactly
// when the transform or an ancestor was written since its last read, and the same one otherwise:
// what a cache of the world placement relies on, whatever the revision keeps to answer quickly.
TEST_F(TransformTest, PlacementRevisionsFollowAnyOrderOfWritesAndReads) {
    SceneObject& root = Make("root");
    SceneObject& a = Make("a", &root);
    SceneObject& b = Make("b", &a);
    SceneObject& c = Make("c", &b);
    SceneObject& d = Make("d", &root);
    SceneObject& e = Make("e", &d);
    const std::vector<SceneObject*> nodes = {&root, &a, &b, &c, &d, &e};
    // Index into nodes of each parent, -1 for the root. It repeats the tree built above and must
    // change with it, and it lets the test work out ancestors without asking the transforms.
    const std::vector<int> parentOf = {-1, 0, 1, 2, 0, 4};
    std::vector<uint64_t> lastRead(nodes.size());
    std::vector<bool> writtenSince(nodes.size(), false);
    for (size_t i = 0; i < nodes.size(); ++i)
        lastRead[i] = nodes[i]->transform().placementRevision();
    uint32_t state = 12345;  // a fixed sequence that mixes long runs of writes with scattered reads
    for (int step = 0; step < 400; ++step) {
        // Unsigned arithmetic wraps, so the sequence is the same on each run. Higher bits choose
        // the node and the action. Step 0 gives state 87628868: shifted by 8 it is 342300, and
        // 342300 % 6 = 0 picks the root; shifted by 20 it is 83, and 83 % 3 = 2 makes it a read.
        state = state * 1664525u + 1013904223u;
        const size_t node = (state >> 8) % nodes.size();
        if ((state >> 20) % 3 == 0) {
            nodes[node]->transform().SetLocalPosition(glm::vec3(static_cast<float>(step)));
            for (size_t i = 0; i < nodes.size(); ++i) {
                // Walks from node i up to the root and marks i if the written node is on the way,
                // i itself included. Writing a marks a, b and c; writing e marks e alone.
                for (int up = static_cast<int>(i); up >= 0; up = parentOf[static_cast<size_t>(up)]) {
                    if (static_cast<size_t>(up) == node)
                        writtenSince[i] = true;
                }
            }
            // A write step does not read, so several writes can pile up before one read. That read
            // must show a higher number, but not by any set amount.
            continue;
        }
        const uint64_t now = nodes[node]->transform().placementRevision();
        if (writtenSince[node]) {
            EXPECT_GT(now, lastRead[node]) << nodes[node]->name() << " at step " << step;
        } else {
            EXPECT_EQ(now, lastRead[node]) << nodes[node]->name() << " at step " << step;
        }
        // Reading a node settles that node alone; its descendants keep their marks until they are
        // read themselves.
        lastRead[node] = now;
        writtenSince[node] = false;
    }
}

// The world matrix computed afresh from the local values, level by level.
glm::mat4 WorldMatrixFromScratch(const Transform& t) {
    // Scale is applied first, then rotation, then translation, and the parent's matrix goes on the
    // left. The recursion ends at a transform without a parent.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() != nullptr ? WorldMatrixFromScratch(*t.parent()) * local : local;
}

// The kept world matrix is the one computed afresh, to the bit, after each edit of the chain above.
TEST_F(TransformTest, KeptWorldMatrixFollowsEveryEditAbove) {
    SceneObject& root = Make("root");
    SceneObject& middle = Make("middle", &root);
    SceneObject& leaf = Make("leaf", &middle);
    SceneObject& aside = Make("aside");
    aside.transform().SetLocalScale(glm::vec3(0.5f, 2.0f, 1.0f));
    leaf.transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    // The edits run in this order and build on each other. Destroying middle does not take leaf
    // along, because leaf was moved under aside two entries earlier.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"nothing", [] {}},
        {"root moves", [&] { root.transform().SetPosition(glm::vec3(4.0f, 0.0f, 1.0f)); }},
        {"middle turns", [&] { middle.transform().SetLocalEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f)); }},
        {"leaf scales", [&] { leaf.transform().SetLocalScale(glm::vec3(3.0f)); }},
        {"leaf moves to aside", [&] { leaf.transform().SetParent(&aside.transform(), false); }},
        {"aside moves", [&] { aside.transform().Translate(glm::vec3(1.0f, 2.0f, 3.0f)); }},
        {"middle goes", [&] { SceneObject::DestroyImmediate(middle); }},
        {"leaf becomes a root", [&] { leaf.transform().SetParent(nullptr); }},
    };
    for (const auto& [name, edit] : edits) {
        edit();
        EXPECT_EQ(leaf.transform().localToWorldMatrix(), WorldMatrixFromScratch(leaf.transform())) << name;
        // The first read may have to compute the matrix after the edit; this one comes with
        // nothing changed in between, and both must be exact.
        EXPECT_EQ(leaf.transform().localToWorldMatrix(), WorldMatrixFromScratch(leaf.transform())) << name;
    }
}

}  // namespace
}  // namespace sf::test
