// The shipped slicer against the plain reference, on many meshes, planes and flag combinations.
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "cutting/ReferenceSlicer.h"
#include "cutting/SlicesMetadata.h"
#include "cutting/TestMeshes.h"

namespace sawfly {
namespace {

using reference::ReferenceSlicer;
using reference::SideLists;

// Bit for bit, except that any two NaNs match: which NaN an operation yields depends on the
// operand order the compiler picks, which neither implementation controls.
bool SameFloat(float a, float b) {
    if (std::isnan(a) && std::isnan(b))
        return true;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if constexpr (std::is_same_v<T, int32_t>) {
            if (a[i] != b[i])
                return false;
        } else {
            for (int k = 0; k < T::length(); ++k) {
                if (!SameFloat(a[i][k], b[i][k]))
                    return false;
            }
        }
    }
    return true;
}

void ExpectSame(const sf::Mesh& shipped, const SideLists& expected, const std::string& what) {
    EXPECT_TRUE(SameBytes(shipped.vertices(), expected.vertices)) << what << ": vertices";
    EXPECT_TRUE(SameBytes(shipped.normals(), expected.normals)) << what << ": normals";
    EXPECT_TRUE(SameBytes(shipped.uv(), expected.uvs)) << what << ": uvs";
    EXPECT_TRUE(SameBytes(shipped.triangles(), expected.triangles)) << what << ": triangles";
}

struct NamedMesh {
    std::string name;
    std::shared_ptr<sf::Mesh> mesh;
};

// Random triangle soup with repeated positions (half of the vertices copy an earlier position,
// with their own normal and texture coordinate), signed zeros and corners on the coordinate planes.
std::shared_ptr<sf::Mesh> Soup(uint32_t seed, int triangleCount) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    const int vertexCount = triangleCount;
    for (int i = 0; i < vertexCount; ++i) {
        glm::vec3 p(coordinate(random), coordinate(random), coordinate(random));
        if (i > 0 && random() % 2 == 0)
            p = v[random() % v.size()];
        if (random() % 8 == 0)
            p.y = (random() % 2 == 0) ? 0.0f : -0.0f;
        if (random() % 8 == 0)
            p.x = (random() % 2 == 0) ? 0.0f : -0.0f;
        v.push_back(p);
        n.push_back(glm::vec3(coordinate(random), coordinate(random), coordinate(random)));
        uv.push_back(glm::vec2(coordinate(random), coordinate(random)));
    }
    for (int i = 0; i < triangleCount * 3; ++i)
        t.push_back(static_cast<int32_t>(random() % v.size()));
    return testmeshes::MakeMesh(v, n, uv, t);
}

std::vector<NamedMesh> Meshes() {
    using namespace testmeshes;
    std::vector<NamedMesh> meshes = {
        {"cube", Cube()},
        {"offset cube", Cube(2.0f, glm::vec3(0.3f, -0.2f, 0.1f))},
        {"icosphere", Icosphere(4)},
        {"faceted icosphere", Icosphere(3, false)},
        {"sheet", Sheet(6)},
        {"fine sheet", Sheet(10, 0.3f)},
        {"two cubes", Combine(*Cube(1.0f, glm::vec3(-1.5f, 0, 0)), *Cube(1.0f, glm::vec3(1.5f, 0.2f, 0)))},
        {"soup 1", Soup(1, 60)},
        {"soup 2", Soup(2, 200)},
        {"soup 3", Soup(3, 17)},
    };
    // A NaN corner and an infinite one among ordinary triangles.
    auto broken = Cube()->vertices();
    broken[5].x = std::numeric_limits<float>::quiet_NaN();
    broken[9].z = std::numeric_limits<float>::infinity();
    auto cube = Cube();
    meshes.push_back({"cube with NaN", MakeMesh(broken, cube->normals(), cube->uv(), cube->triangles())});
    return meshes;
}

std::vector<Plane> Planes() {
    std::vector<Plane> planes = {
        Plane::FromNormalAndPoint({0, 1, 0}, {0, 0, 0}),
        Plane::FromNormalAndPoint({1, 0, 0}, {0, 0, 0}),
        Plane::FromNormalAndPoint({0, 0, -1}, {0, 0, 0.25f}),
        Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.5f, 0}),  // through the cube's top corners
        Plane::FromNormalAndPoint({1, 0, 0}, {1.0f, 0, 0}),  // through sheet vertices
        Plane::FromNormalAndPoint({1, 2, 3}, {0.1f, 0.2f, 0.3f}),
        Plane::FromNormalAndPoint({-0.3f, 1, 0.2f}, {0, 0.05f, 0}),
        Plane::FromNormalAndPoint({1, 1, 0}, {0, 0, 0}),    // diagonal: through cube edges
        Plane::FromNormalAndPoint({0, 1, 0}, {0, 50, 0}),   // misses: all negative
        Plane::FromNormalAndPoint({0, 1, 0}, {0, -50, 0}),  // misses: all positive
        Plane(glm::vec3(0.0f), 0.0f),                       // zero normal
        Plane::FromNormalAndPoint({0, 0, 0}, {1, 1, 1}),
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        planes.push_back(
            Plane::FromNormalAndPoint({coordinate(random), coordinate(random), coordinate(random)},
                                      {coordinate(random) * 0.5f, coordinate(random) * 0.5f, 0}));
    }
    return planes;
}

// Every mesh, plane and flag combination of the table against the reference; with `workspace`,
// every cut works in it in turn.
void ExpectEveryCutMatches(SliceWorkspace* workspace) {
    const auto meshes = Meshes();
    const auto planes = Planes();
    for (const NamedMesh& named : meshes) {
        for (size_t p = 0; p < planes.size(); ++p) {
            for (int flags = 0; flags < 16; ++flags) {
                const bool solid = flags & 1, reverse = flags & 2, share = flags & 4, smooth = flags & 8;
                const std::string what =
                    named.name + ", plane " + std::to_string(p) + ", flags " + std::to_string(flags);
                std::optional<SlicesMetadata> shipped;
                if (workspace != nullptr)
                    shipped.emplace(planes[p], *named.mesh, solid, reverse, share, smooth, *workspace);
                else
                    shipped.emplace(planes[p], *named.mesh, solid, reverse, share, smooth);
                const ReferenceSlicer expected(planes[p], *named.mesh, solid, reverse, share, smooth);
                ExpectSame(*shipped->PositiveSideMesh(), expected.positive, what + " positive");
                ExpectSame(*shipped->NegativeSideMesh(), expected.negative, what + " negative");
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
}

TEST(SlicesMetadataDifferential, MatchesTheReferenceByteForByte) {
    ExpectEveryCutMatches(nullptr);
}

// Bigger than the table above, so the shipped side maps grow several times while sorting.
TEST(SlicesMetadataDifferential, MatchesOnALargerSphereWithCaps) {
    const auto mesh = testmeshes::Icosphere(14);
    const Plane plane = Plane::FromNormalAndPoint({0.3f, 1.0f, -0.2f}, {0.05f, 0.0f, 0.02f});
    for (bool share : {false, true}) {
        SlicesMetadata shipped(plane, *mesh, true, false, share, false);
        const ReferenceSlicer expected(plane, *mesh, true, false, share, false);
        ExpectSame(*shipped.PositiveSideMesh(), expected.positive, "positive");
        ExpectSame(*shipped.NegativeSideMesh(), expected.negative, "negative");
    }
}

// One workspace for every cut of the table, after a bigger cut: nothing of an earlier cut may leak
// into a later one.
TEST(SlicesMetadataDifferential, OneWorkspaceServesEveryCutInTurn) {
    SliceWorkspace workspace;
    const auto big = testmeshes::Icosphere(14);
    SlicesMetadata warmUp(Plane::FromNormalAndPoint({0, 1, 0}, {0, 0, 0}), *big, true, false, false, false,
                          workspace);
    ExpectEveryCutMatches(&workspace);
}

}  // namespace
}  // namespace sawfly
