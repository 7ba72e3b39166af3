/*
 * Cuts small hand-built meshes and checks single properties of the two halves, with expected
 * counts, areas and coordinates that can be worked out on paper. Most tests go through Cut, which
 * runs one SlicesMetadata and keeps only its two side meshes; the checks then read the vertex,
 * normal, uv and triangle arrays of a half directly. The order in which a half stores its vertices
 * and triangles is therefore part of what is pinned down here. Tests that index into a half first
 * assert its size with ASSERT wherever a short array would make the reads run out of bounds.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "cutting/SlicesMetadata.h"
#include "cutting/TestMeshes.h"

namespace sawfly {
namespace {

using testmeshes::MakeMesh;

// The plane y = 0 with its normal pointing up, so corners with y > 0 belong to the positive half
// and the rest to the negative one.
const Plane kHorizontal = Plane::FromNormalAndPoint({0, 1, 0}, {0, 0, 0});

struct Halves {
    std::shared_ptr<sf::Mesh> positive;
    std::shared_ptr<sf::Mesh> negative;
};

// The flags default to false, so a test names only the ones it is about; they are positional, in
// the order solid, reverse, share, smooth.
Halves Cut(const sf::Mesh& mesh, const Plane& plane, bool solid = false, bool reverse = false,
           bool share = false, bool smooth = false) {
    SlicesMetadata worker(plane, mesh, solid, reverse, share, smooth);
    return {worker.PositiveSideMesh(), worker.NegativeSideMesh()};
}

size_t TriangleCount(const sf::Mesh& mesh) {
    return mesh.triangles().size() / 3;
}

// Half the length of the cross product of two edges. `triangle` counts triangles, not indices, and
// isn't range-checked, so callers assert the triangle count first. A collapsed triangle gives 0.
float Area(const sf::Mesh& mesh, size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    const glm::vec3 a = v[t[triangle * 3]], b = v[t[triangle * 3 + 1]], c = v[t[triangle * 3 + 2]];
    return glm::length(glm::cross(b - a, c - a)) * 0.5f;
}

// The normal and uv arrays must run parallel to the vertices, and every index must name an
// existing vertex. The sign is checked before the cast, because a negative index would turn into a
// huge size_t and give a misleading message.
void ExpectValidIndices(const sf::Mesh& mesh) {
    EXPECT_EQ(mesh.triangles().size() % 3, 0u);
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
    EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
    for (int32_t index : mesh.triangles()) {
        EXPECT_GE(index, 0);
        EXPECT_LT(static_cast<size_t>(index), mesh.vertices().size());
    }
}

// One corner has y = 0 and two have y = -1. Were the corner on the plane positive, the triangle
// would be split and the positive half would get vertices.
TEST(SlicesMetadata, VertexOnThePlaneCountsAsNegative) {
    const auto mesh = MakeMesh({{0, 0, 0}, {1, -1, 0}, {-1, -1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                               {{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    const Halves halves = Cut(*mesh, kHorizontal);
    EXPECT_TRUE(halves.positive->vertices().empty());
    EXPECT_EQ(TriangleCount(*halves.negative), 1u);
}

// Both corners at y = 0 count as negative, so the triangle is split although nothing lies below
// the plane. The cut points fall on those corners: the positive half gets the full triangle, base
// 2 and height 1, and the rest of the quad collapses into two triangles without area.
TEST(SlicesMetadata, TwoCornersOnThePlaneGiveTheWholeTriangleToThePositiveSide) {
    const auto mesh = MakeMesh({{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                               {{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    const Halves halves = Cut(*mesh, kHorizontal);
    ASSERT_EQ(TriangleCount(*halves.positive), 1u);
    EXPECT_NEAR(Area(*halves.positive, 0), 1.0f, 1e-5f);
    ASSERT_EQ(TriangleCount(*halves.negative), 2u);
    EXPECT_NEAR(Area(*halves.negative, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(Area(*halves.negative, 1), 0.0f, 1e-6f);
}

TEST(SlicesMetadata, TextureFactorIsTheHitDistanceNotTheEdgeFraction) {
    // A on the positive side; the edges towards B and C are 0.5 long and crossed at their middle,
    // so t = 0.25 and the cut points take a quarter of the way from uvA.
    const auto mesh = MakeMesh({{0, 0.25f, 0}, {0, -0.25f, 0}, {0.3f, -0.25f, 0}},
                               {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    const Halves halves = Cut(*mesh, kHorizontal);
    // Positive side: (A, I1, I2).
    ASSERT_EQ(halves.positive->vertices().size(), 3u);
    // Vertex 1 is the cut point on the edge from A to B, where uv.x runs from 0 to 1. The hit lies
    // 0.25 from A, so uv.x is 0.25; the fraction of the edge would have given 0.5.
    EXPECT_FLOAT_EQ(halves.positive->uv()[1].x, 0.25f);
    EXPECT_FLOAT_EQ(halves.positive->uv()[1].y, 0.0f);
    EXPECT_NEAR(halves.positive->vertices()[1].y, 0.0f, 1e-7f);
}

TEST(SlicesMetadata, WholeTrianglesKeepTheFirstStoredNormalAndUvOfEachPosition) {
    // Vertices 0 and 3 share a position (a seam): the triangle using 3 takes 0's normal and uv.
    const auto mesh =
        MakeMesh({{0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
                 {{0.1f, 0.1f}, {1, 0}, {0, 1}, {0.9f, 0.9f}}, {3, 1, 2});
    const Halves halves = Cut(*mesh, kHorizontal);
    // The output starts with the triangle's first corner, input vertex 3. Its own normal (0, 1, 0)
    // and uv (0.9, 0.9) must not appear, since vertex 0 holds the same position earlier in the
    // list.
    ASSERT_EQ(halves.positive->vertices().size(), 3u);
    EXPECT_EQ(halves.positive->normals()[0], glm::vec3(1, 0, 0));
    EXPECT_EQ(halves.positive->uv()[0], glm::vec2(0.1f, 0.1f));
}

TEST(SlicesMetadata, UnsharedSplitCornersAppendAVertexButReferToTheEarlierOne) {
    // Two triangles crossing the plane along a shared edge: the second one's corners equal earlier
    // vertices of the same side.
    const auto mesh =
        MakeMesh({{0, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {2, 1, 0}}, std::vector<glm::vec3>(4, {0, 0, 1}),
                 std::vector<glm::vec2>(4, {0, 0}), {0, 1, 2, 0, 3, 1});
    for (bool share : {false, true}) {
        const Halves halves = Cut(*mesh, kHorizontal, false, false, share);
        ExpectValidIndices(*halves.positive);
        ExpectValidIndices(*halves.negative);
        // Marks each vertex that some triangle uses. The second triangle brings corner 1 and the
        // cut point on edge 0-1 to the negative half again: with sharing they are not stored
        // twice, without it the repeated copies stay in the list and no index points at them.
        std::vector<bool> referenced(halves.negative->vertices().size(), false);
        for (int32_t index : halves.negative->triangles())
            referenced[static_cast<size_t>(index)] = true;
        const auto unreferenced = std::count(referenced.begin(), referenced.end(), false);
        if (share) {
            EXPECT_EQ(unreferenced, 0) << "shared";
        } else {
            EXPECT_GT(unreferenced, 0) << "not shared";
        }
    }
}

TEST(SlicesMetadata, CubeCutThroughItsMiddleGetsOutwardUnitCapFans) {
    const auto cube = testmeshes::Cube();
    SlicesMetadata worker(kHorizontal, *cube, true, false, false, false);
    const auto positive = worker.PositiveSideMesh();
    const auto negative = worker.NegativeSideMesh();
    // The plane crosses the four side faces: 8 split triangles, 8 caps per half.
    const size_t caps = 8;
    // The upper half is closed from below, so its caps face down (-1), and those of the lower half
    // face up (1).
    for (const auto& [mesh, outward] : {std::pair{positive, -1.0f}, std::pair{negative, 1.0f}}) {
        ExpectValidIndices(*mesh);
        // The loops below read the first 24 vertices, 3 for each of the 8 caps.
        ASSERT_GE(mesh->vertices().size(), caps * 3);
        for (size_t k = 0; k < caps * 3; ++k) {
            // Caps come before the other triangles and share no vertices, so the index list starts
            // 0, 1, 2 and so on up to 23, and cap k has its fan centre at vertex 3k.
            EXPECT_EQ(mesh->triangles()[k], static_cast<int32_t>(k));
            EXPECT_EQ(mesh->uv()[k], glm::vec2(0.0f));
            EXPECT_NEAR(mesh->normals()[k].y, outward, 1e-6f) << k;
            EXPECT_NEAR(mesh->vertices()[k].y, 0.0f, 1e-6f);
        }
        // Fan centre: midpoint of the first cut point and the furthest from it, the same for every cap.
        for (size_t cap = 1; cap < caps; ++cap)
            EXPECT_EQ(mesh->vertices()[cap * 3], mesh->vertices()[0]);
    }
    // The first cut points lie on the cube's outline, so the fan centre is inside the square.
    EXPECT_LE(std::abs(positive->vertices()[0].x), 0.5f);
    EXPECT_LE(std::abs(positive->vertices()[0].z), 0.5f);
}

TEST(SlicesMetadata, NoCapsWhenNothingIsCrossed) {
    const auto cube = testmeshes::Cube();
    // The plane lies at y = -5, below the whole cube. All 12 triangles go to the positive half,
    // and `solid` adds nothing because there are no cut points to build a cap from.
    const Halves halves = Cut(*cube, Plane::FromNormalAndPoint({0, 1, 0}, {0, -5, 0}), true);
    EXPECT_EQ(TriangleCount(*halves.positive), 12u);
    EXPECT_TRUE(halves.negative->vertices().empty());
    EXPECT_TRUE(halves.negative->triangles().empty());
}

TEST(SlicesMetadata, ZeroNormalPlaneLeavesThePositiveHalfEmpty) {
    const auto cube = testmeshes::Cube();
    // With a zero normal and zero distance every point evaluates to 0, which counts as negative
    // just like a corner on the plane. The count of 12 also shows that no caps were added.
    const Halves halves = Cut(*cube, Plane(glm::vec3(0.0f), 0.0f), true);
    EXPECT_TRUE(halves.positive->vertices().empty());
    EXPECT_EQ(TriangleCount(*halves.negative), 12u);
}

TEST(SlicesMetadata, ReverseWindingsDoubleEachSide) {
    std::vector<glm::vec3> v;
    // Each x differs, so no two positions merge and all ten vertices survive; y runs from 1 to 3,
    // which keeps every triangle whole on the positive side.
    for (int i = 0; i < 10; ++i)
        v.push_back(glm::vec3(static_cast<float>(i), 1.0f + static_cast<float>(i % 3), 0));
    const auto mesh =
        MakeMesh(v, std::vector<glm::vec3>(10, {0, 0, 1}), std::vector<glm::vec2>(10, {0.5f, 0.5f}),
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1});
    const Halves halves = Cut(*mesh, kHorizontal, false, true);
    const sf::Mesh& side = *halves.positive;
    ASSERT_EQ(side.vertices().size(), 20u);
    ASSERT_EQ(TriangleCount(side), 8u);
    // Four triangles use indices 0 to 11, so the reversed copies start at 12. The first, {0, 1,
    // 2}, is moved by the 10 original vertices and has its last two corners swapped: {10, 12, 11}.
    EXPECT_EQ(std::vector<int32_t>(side.triangles().begin() + 12, side.triangles().begin() + 15),
              (std::vector<int32_t>{10, 12, 11}));
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(side.vertices()[10 + i], side.vertices()[i]);
        EXPECT_EQ(side.normals()[10 + i], -side.normals()[i]);
    }
    // Solids get caps instead.
    const Halves solid = Cut(*mesh, kHorizontal, true, true);
    // The plane crosses nothing here, so there are no caps either and the ten vertices stay as
    // they are, even with `reverse` set.
    EXPECT_EQ(solid.positive->vertices().size(), 10u);
}

TEST(SlicesMetadata, SmoothingSumsAreaWeightedFaceNormals) {
    // Two faces sharing vertex 0: one in the xy plane (area 2), one in the yz plane (area 0.5).
    const auto mesh =
        MakeMesh({{0, 1, 0}, {2, 1, 0}, {0, 3, 0}, {0, 1, 1}}, std::vector<glm::vec3>(4, {9, 9, 9}),
                 std::vector<glm::vec2>(4, {0, 0}), {0, 2, 1, 0, 3, 2});
    const Halves halves = Cut(*mesh, kHorizontal, false, false, false, true);
    // Unnormalised cross products carry the weighting: f1 is (0, 0, -4) and f2 is (-2, 0, 0), so
    // the expected normal is about (-0.447, 0, -0.894). Averaging unit normals would give -0.707
    // for both. The input normals of (9, 9, 9) must leave no trace.
    const glm::vec3 f1 = glm::cross(glm::vec3(0, 2, 0), glm::vec3(2, 0, 0));
    const glm::vec3 f2 = glm::cross(glm::vec3(0, 0, 1), glm::vec3(0, 2, 0));
    const glm::vec3 expected = sf::NormalizeSafe(f1 + f2);
    const glm::vec3 got = halves.positive->normals()[0];
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
    EXPECT_FLOAT_EQ(got.z, expected.z);
}

TEST(SlicesMetadata, EmptyMeshesGiveTwoEmptyHalves) {
    const sf::Mesh empty;
    const auto noTriangles = MakeMesh({{0, 1, 0}, {1, 1, 0}}, {{0, 0, 1}, {0, 0, 1}}, {{0, 0}, {0, 0}}, {});
    // The cast gives both list elements the same pointer type, which the braced list needs. The
    // second mesh has vertices that no triangle uses, and these must not reach either half.
    for (const sf::Mesh* mesh : {&empty, static_cast<const sf::Mesh*>(noTriangles.get())}) {
        for (bool solid : {false, true}) {
            const Halves halves = Cut(*mesh, kHorizontal, solid, true, true, true);
            EXPECT_TRUE(halves.positive->vertices().empty());
            EXPECT_TRUE(halves.negative->vertices().empty());
            EXPECT_TRUE(halves.positive->triangles().empty());
            EXPECT_TRUE(halves.negative->triangles().empty());
        }
    }
}

TEST(SlicesMetadata, NaNCornersReferToTheirOwnVertex) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Vertices 0 and 3 hold the same NaN position. A NaN distance is not greater than zero, so
    // both triangles land whole on the negative side.
    const auto mesh =
        MakeMesh({{nan, -1, 0}, {1, -1, 0}, {0, -2, 0}, {nan, -1, 0}}, std::vector<glm::vec3>(4, {0, 0, 1}),
                 {{0.2f, 0.2f}, {0, 0}, {0, 0}, {0.7f, 0.7f}}, {0, 1, 2, 3, 2, 1});
    for (bool share : {false, true}) {
        const Halves halves = Cut(*mesh, kHorizontal, false, false, share);
        ExpectValidIndices(*halves.negative);
        ASSERT_EQ(halves.negative->vertices().size(), 4u);
        // The second NaN corner keeps its own texture coordinate: no earlier vertex equals it.
        EXPECT_EQ(halves.negative->uv()[3], glm::vec2(0.7f, 0.7f));
        // Entry 3 is the first corner of the second triangle. Corners 2 and 1 reuse their earlier
        // vertices, which leaves 4 vertices in total.
        EXPECT_EQ(halves.negative->triangles()[3], 3);
    }
}

TEST(SlicesMetadata, BrokenTrianglesAndMissingAttributesAreTolerated) {
    // Index 7 is out of range, the last triangle is incomplete, and there are no normals or uvs.
    const auto mesh = MakeMesh({{0, 1, 0}, {1, 1, 0}, {0, 2, 0}}, {}, {}, {0, 1, 2, 0, 7, 1, 2, 1});
    // Of the eight indices, {0, 1, 2} is the only usable triangle: {0, 7, 1} is dropped whole and
    // the trailing 2, 1 are ignored. Missing normals come out as zero vectors.
    const Halves halves = Cut(*mesh, kHorizontal, true, false, false, false);
    ExpectValidIndices(*halves.positive);
    EXPECT_EQ(TriangleCount(*halves.positive), 1u);
    EXPECT_EQ(halves.positive->normals()[0], glm::vec3(0.0f));
}

}  // namespace
}  // namespace sawfly
