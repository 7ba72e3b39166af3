/*
 * Checks the shape of tween paths and the motion of objects along them. The first group builds
 * `TweenPath` directly and looks at its points, its length and its lookups by distance, with no
 * engine involved. The second group goes through `Tween::Path` and `Tween::LocalPath` and samples
 * the transform after each tick, covering even speed, locks, facing, loops and moving parents.
 * Both use the same waypoints. A tweened path also begins at the transform's own position, which
 * the direct tests imitate by putting a start point in front.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math/Rotation.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

constexpr int kFramesPerSecond = 60;

// Uneven spacing and turns in all three axes.
const std::vector<glm::vec3> kWaypoints = {
    {2.0f, 0.0f, 1.0f}, {3.0f, 2.0f, 6.0f}, {-1.0f, 1.0f, 7.0f}, {-4.0f, -1.0f, 3.0f}, {0.0f, 0.5f, 0.0f}};

struct Shape {
    PathType type;
    bool closed;
};

// Each path type, open and closed, because closing a path adds a stretch back to the first point
// and so changes both its length and its end.
const Shape kShapes[] = {{PathType::Linear, false},
                         {PathType::Linear, true},
                         {PathType::CatmullRom, false},
                         {PathType::CatmullRom, true}};

// `TweenPath` takes its complete list of points, so the start that a tween would take from its
// target has to be added by hand.
std::vector<glm::vec3> WithStart(const glm::vec3& start) {
    std::vector<glm::vec3> points{start};
    points.insert(points.end(), kWaypoints.begin(), kWaypoints.end());
    return points;
}

TEST(TweenPathShape, PassesThroughEveryPoint) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message()
                     << "catmull-rom " << (s.type == PathType::CatmullRom) << " closed " << s.closed);
        const std::vector<glm::vec3> points = WithStart(glm::vec3(0.0f));
        const TweenPath path(points, s.type, s.closed, 10);
        for (size_t i = 0; i < points.size(); ++i) {
            // Goes from point to distance and back to point, so an error in either lookup shows up
            // as a gap.
            const glm::vec3 at = path.PointAtDistance(path.DistanceToPoint(i));
            EXPECT_NEAR(glm::length(at - points[i]), 0.0f, 1e-4f) << "point " << i;
        }
        // The end must be exact, not merely near: a closed path finishes on its first point, an
        // open one on its last.
        EXPECT_EQ(path.PointAt(1.0f), s.closed ? points.front() : points.back());
    }
}

TEST(TweenPathShape, MeasuredLengthApproachesTheCurve) {
    const std::vector<glm::vec3> points = WithStart(glm::vec3(0.0f));
    // The very fine sampling serves as the true length. Straight chords between samples cut the
    // bends, so the coarse measure may fall short, here by up to 1 percent, but may not come out
    // longer.
    const float fine = TweenPath(points, PathType::CatmullRom, false, 2000).length();
    const float coarse = TweenPath(points, PathType::CatmullRom, false, 10).length();
    EXPECT_LE(coarse, fine);
    EXPECT_NEAR(coarse, fine, fine * 0.01f);
    float straight = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        straight += glm::length(points[i] - points[i - 1]);
    EXPECT_FLOAT_EQ(TweenPath(points, PathType::Linear, false, 10).length(), straight);
}

// The bits of each coordinate: a cursor must give the very same floats, signed zeros included.
std::vector<uint32_t> Bits(const glm::vec3& v) {
    std::vector<uint32_t> bits(3);
    // Relies on the vector holding three floats side by side. Comparing with == would not do,
    // because -0.0f == 0.0f is true although the sign bits differ.
    std::memcpy(bits.data(), &v, sizeof(float) * 3);
    return bits;
}

TEST(TweenPathShape, ACursorFindsTheSamePointsAsAFreshLookup) {
    // A repeated point (a span of no length) and points with signed zeros besides the waypoints.
    std::vector<glm::vec3> points = WithStart(glm::vec3(-0.0f, 0.0f, -0.0f));
    // Index 2 holds {3, 2, 6}, and after the insert index 3 holds it too, so the two neighbours
    // are at distance zero from each other. Passing a reference to the vector's own element is
    // allowed for insert.
    points.insert(points.begin() + 3, points[2]);
    points.push_back(glm::vec3(-0.0f, 0.5f, 0.0f));
    for (const Shape& s : kShapes) {
        for (int resolution : {1, 3, 10}) {
            SCOPED_TRACE(testing::Message() << "catmull-rom " << (s.type == PathType::CatmullRom)
                                            << " closed " << s.closed << " resolution " << resolution);
            const TweenPath path(points, s.type, s.closed, resolution);
            const float length = path.length();
            // Walks at several paces, forward and back, jumps, the ends and beyond, and every
            // measured point exactly.
            std::vector<float> distances;
            for (float step : {length / 997.0f, length / 31.0f, length / 3.0f})
                for (float d = -step; d <= length + step; d += step)
                    distances.push_back(d);
            for (float d = length; d >= 0.0f; d -= length / 113.0f)
                distances.push_back(d);
            // Just short of a segment's end the parameter may round up into the next segment.
            for (size_t i = 0; i <= points.size(); ++i) {
                float d = path.DistanceToPoint(i);
                // Adds the next float above the point's distance, then the distance itself and the
                // three floats below it. At distance zero nextafter stays at zero, so that value
                // is simply repeated.
                distances.push_back(std::nextafter(d, length * 2.0f));
                for (int ulp = 0; ulp < 4; ++ulp, d = std::nextafter(d, 0.0f))
                    distances.push_back(d);
            }
            distances.insert(distances.end(), {0.0f, length, length * 0.5f, 0.0f, length * 0.999f, 1e-7f});
            // One cursor serves the whole list, so each lookup starts from whatever the previous
            // one left in it. That makes the order of the distances part of the test; the call
            // without a cursor is the reference.
            TweenPath::Cursor cursor;
            for (float d : distances) {
                ASSERT_EQ(Bits(path.PointAtDistance(d, cursor)), Bits(path.PointAtDistance(d))) << "at " << d;
            }
        }
    }
}

class TweenPathMotion : public EngineTest {
protected:
    Transform& MakeAt(const glm::vec3& position, SceneObject* parent = nullptr) {
        Transform& t = Make("walker", parent).transform();
        t.SetLocalPosition(position);
        return t;
    }
    // World positions after each of `frames` ticks.
    std::vector<glm::vec3> Record(const Transform& t, int frames) {
        // Ticks before it records, so entry 0 is the position after the first tick and the
        // starting position is not in the list.
        std::vector<glm::vec3> positions;
        for (int i = 0; i < frames; ++i) {
            Tick();
            positions.push_back(t.position());
        }
        return positions;
    }
};

TEST_F(TweenPathMotion, EqualTimesCoverEqualLength) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message()
                     << "catmull-rom " << (s.type == PathType::CatmullRom) << " closed " << s.closed);
        Transform& t = MakeAt(glm::vec3(0.0f));
        Tween::Path(t, kWaypoints, 4.0f, {.type = s.type, .resolution = 10, .closed = s.closed})
            .SetEase(Ease::Linear);
        const std::vector<glm::vec3> positions = Record(t, 4 * kFramesPerSecond);
        // Split the walk into 8 equal spans of time; each must cover an equal share of the length.
        constexpr int kSpans = 8;
        // 240 positions in 8 spans give 30 per span, and the last index, 239 / 30 = 7, stays
        // inside `lengths`. The count must divide evenly: with 241 positions, index 240 / 30 = 8
        // would run past the end.
        const int perSpan = static_cast<int>(positions.size()) / kSpans;
        std::vector<float> lengths(kSpans, 0.0f);
        // Matches the walker's start at the origin, so the distance covered in the first tick
        // counts towards the first span.
        glm::vec3 previous(0.0f);
        for (size_t i = 0; i < positions.size(); ++i) {
            lengths[i / static_cast<size_t>(perSpan)] += glm::length(positions[i] - previous);
            previous = positions[i];
        }
        const float share = (lengths[0] + lengths[1] + lengths[2] + lengths[3] + lengths[4] + lengths[5] +
                             lengths[6] + lengths[7]) /
                            kSpans;
        for (int span = 0; span < kSpans; ++span) {
            // Positions are joined by straight lines, which cut corners between ticks, and a span
            // with sharp turns measures a little short. The 2 percent leaves room for that.
            EXPECT_NEAR(lengths[static_cast<size_t>(span)], share, share * 0.02f) << "span " << span;
        }
        // Removes this round's walker before the next shape makes its own. `t` refers into the
        // destroyed object, so this has to be its last use.
        SceneObject::DestroyImmediate(t.sceneObject());
    }
}

TEST_F(TweenPathMotion, EndsAtTheLastPointAndCallsBack) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    int calls = 0;
    Tween::Path(t, kWaypoints, 2.0f, {.type = PathType::CatmullRom}).OnComplete([&] { ++calls; });
    Tick(2 * kFramesPerSecond);
    // Exact equality: the final tick must land on the waypoint itself, not on a rounded lookup
    // close to it.
    EXPECT_EQ(t.position(), kWaypoints.back());
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenPathMotion, AnEmptyPathStandsStillForItsDuration) {
    Transform& t = MakeAt(glm::vec3(1.0f, 2.0f, 3.0f));
    int calls = 0;
    // With no waypoints the path has no length and offers no direction to look in. The rotation
    // must stay at identity, while the full 60 ticks still pass before the callback.
    Tween::Path(t, {}, 1.0f, {.lookAhead = 0.01f}).OnComplete([&] { ++calls; });
    Tick(kFramesPerSecond - 1);
    EXPECT_EQ(calls, 0);
    Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(TweenPathMotion, ALockedAxisKeepsItsStartValue) {
    Transform& t = MakeAt(glm::vec3(0.0f, 0.5f, 0.0f));
    // The waypoint heights run from -1 to 2 and the walker starts at 0.5, so a height leaking
    // through the lock shows up in the frames along the way.
    Tween::Path(t, kWaypoints, 1.0f, {.lockPosition = AxisLock::Y});
    for (const glm::vec3& p : Record(t, kFramesPerSecond)) {
        ASSERT_EQ(p.y, 0.5f);
    }
    EXPECT_EQ(t.position(), glm::vec3(kWaypoints.back().x, 0.5f, kWaypoints.back().z));
}

TEST_F(TweenPathMotion, RotationLocksKeepPitchAndRollAtZero) {
    // Without locks the climb tilts the walker; with x and z locked it only turns about y.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        Transform& t = MakeAt(glm::vec3(0.0f));
        const PathOptions options{.type = PathType::CatmullRom,
                                  .lockRotation = locked ? AxisLock::X | AxisLock::Z : AxisLock::None,
                                  .lookAhead = 0.01f};
        Tween::Path(t, kWaypoints, 2.0f, options).SetEase(Ease::Linear);
        float largestPitch = 0.0f;
        // 119 of 120 ticks: it stops while there is still path ahead to face.
        for (int i = 0; i < 2 * kFramesPerSecond - 1; ++i) {
            Tick();
            const glm::vec3 euler = t.eulerAngles();
            // DeltaAngle from zero gives a signed angle, so a pitch read as 350 counts as 10
            // degrees and not as 350.
            largestPitch = std::max(largestPitch, std::abs(DeltaAngle(0.0f, euler.x)));
            if (locked) {
                ASSERT_NEAR(DeltaAngle(0.0f, euler.x), 0.0f, 1e-3f) << "frame " << i;
                ASSERT_NEAR(DeltaAngle(0.0f, euler.z), 0.0f, 1e-3f) << "frame " << i;
            }
        }
        if (!locked) {
            // Shows that these waypoints really do tilt an unlocked walker. Without that, the zero
            // pitch in the locked round would prove nothing.
            EXPECT_GT(largestPitch, 10.0f);
        }
        SceneObject::DestroyImmediate(t.sceneObject());
    }
}

TEST_F(TweenPathMotion, LookAheadFacesTheDirectionOfTravel) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    Tween::Path(t, kWaypoints, 3.0f, {.type = PathType::CatmullRom, .lookAhead = 0.01f})
        .SetEase(Ease::Linear);
    glm::vec3 previous = t.position();
    for (int i = 0; i < 3 * kFramesPerSecond - 1; ++i) {
        Tick();
        // The step from the last position to this one points slightly behind the facing, which
        // looks ahead, so they agree only roughly: a dot product of 0.95 allows about 18 degrees.
        // The walker has to move in each tick, since normalizing a zero step gives no direction.
        const glm::vec3 travel = t.position() - previous;
        previous = t.position();
        ASSERT_GT(glm::dot(t.forward(), glm::normalize(travel)), 0.95f) << "frame " << i;
    }
}

TEST_F(TweenPathMotion, AnEndlessLoopRestartsAtTheFirstPoint) {
    const glm::vec3 start(0.0f, 0.0f, 3.0f);
    Transform& t = MakeAt(start);
    int calls = 0;
    Tween tween = Tween::Path(t, kWaypoints, 1.0f, {.type = PathType::CatmullRom})
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Restart)
                      .OnComplete([&] { ++calls; });
    // 20 ticks here and 40 below make exactly one loop. At that boundary the walker must be back
    // at its start, not resting on the last waypoint, and 20 ticks later it must be where it was
    // at this point of the first loop.
    Tick(kFramesPerSecond / 3);
    const glm::vec3 third = t.position();
    Tick(kFramesPerSecond - kFramesPerSecond / 3);
    EXPECT_NEAR(glm::length(t.position() - start), 0.0f, 1e-4f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Tick(kFramesPerSecond / 3);
    EXPECT_NEAR(glm::length(t.position() - third), 0.0f, 1e-4f);
    Tick(20 * kFramesPerSecond);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenPathMotion, ALocalPathFollowsAMovingParent) {
    SceneObject& still = Make("still");
    SceneObject& moving = Make("moving");
    // The turned parent makes local and world coordinates differ, so a path written in world space
    // by mistake would not match the reference.
    moving.transform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
    const glm::vec3 start(0.0f, 0.0f, 3.0f);
    Transform& reference = MakeAt(start, &still);
    Transform& nose = MakeAt(start, &moving);
    const PathOptions options{.type = PathType::CatmullRom, .lookAhead = 0.01f};
    Tween::LocalPath(reference, kWaypoints, 2.0f, options).SetEase(Ease::Linear);
    Tween::LocalPath(nose, kWaypoints, 2.0f, options).SetEase(Ease::Linear);
    Tween::Move(moving.transform(), glm::vec3(20.0f, 0.0f, 40.0f), 2.0f);
    for (int i = 0; i < 2 * kFramesPerSecond; ++i) {
        Tick();
        // Exact equality with the walker under the unmoving parent: the parent's motion must not
        // enter the local values at all, not even as rounding.
        ASSERT_EQ(nose.localPosition(), reference.localPosition());
        ASSERT_EQ(nose.localRotation(), reference.localRotation());
        // The world position comes from the parent as it stands after this tick, so the child is
        // carried along without lagging a frame behind.
        const glm::vec3 expected = moving.transform().TransformPoint(reference.localPosition());
        ASSERT_NEAR(glm::length(nose.position() - expected), 0.0f, 1e-4f);
    }
    EXPECT_EQ(nose.localPosition(), kWaypoints.back());
}

TEST_F(TweenPathMotion, PausedUntilPlayed) {
    Transform& t = MakeAt(glm::vec3(0.0f, 0.5f, 0.0f));
    Tween walk = Tween::Path(t, kWaypoints, 2.0f, {.lockPosition = AxisLock::Y, .lookAhead = 0.01f});
    // Paused before its first tick, so the whole 2 s are still to come and the walker must not
    // leave its start. The 120 ticks after PlayAll are just enough to finish.
    Tween::PauseAll(t);
    Tick(kFramesPerSecond);
    EXPECT_EQ(t.position(), glm::vec3(0.0f, 0.5f, 0.0f));
    Tween::PlayAll(t);
    Tick(2 * kFramesPerSecond);
    EXPECT_FALSE(walk.IsActive());
    EXPECT_EQ(t.position(), glm::vec3(kWaypoints.back().x, 0.5f, kWaypoints.back().z));
}

}  // namespace
}  // namespace sf::test
