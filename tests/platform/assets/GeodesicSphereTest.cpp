#include <gtest/gtest.h>

#include <string>

#include "platform/assets/MeshBuilders.h"
#include "platform/render/Mesh.h"
#include "support/MeshChecks.h"

namespace sf {
namespace {

// Any frequency, not only powers of two: the grid split makes 20 f^2 triangles, on the sphere,
// closed and wound outward, with the icosahedron's 10 f^2 + 2 corners when vertices are shared.
TEST(GeodesicSphereTest, SplitsEachFaceIntoAGridOnTheSphere) {
    struct Case {
        int frequency;
        float radius;
        bool shared;
    } cases[] = {{1, 1.0f, true}, {3, 0.6f, true}, {7, 2.0f, true}, {1, 1.0f, false}, {5, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frequency " + std::to_string(c.frequency) + (c.shared ? " shared" : " faceted"));
        const auto mesh = MeshBuilders::GeodesicSphere(c.frequency, c.radius, c.shared);
        const size_t triangles = 20u * static_cast<size_t>(c.frequency * c.frequency);
        ASSERT_EQ(mesh->triangles().size(), 3 * triangles);
        EXPECT_EQ(mesh->vertexCount(), c.shared ? 10 * triangles / 20 + 2 : 3 * triangles);
        EXPECT_EQ(mesh->normals().size(), mesh->vertexCount());
        EXPECT_EQ(mesh->uv().size(), mesh->vertexCount());
        for (const glm::vec3& p : mesh->vertices())
            EXPECT_NEAR(glm::length(p), c.radius, 1e-5f);
        EXPECT_EQ(test::UnmatchedEdges(*mesh), 0);
        EXPECT_GT(test::SignedVolume(*mesh), 0.0);
    }
}

// Shared vertices carry the radial normal; faceted ones the normal of their own triangle.
TEST(GeodesicSphereTest, NormalsAreRadialOrPerFace) {
    const auto smooth = MeshBuilders::GeodesicSphere(2, 1.5f, true);
    for (size_t i = 0; i < smooth->vertexCount(); ++i)
        EXPECT_NEAR(glm::dot(smooth->normals()[i], glm::normalize(smooth->vertices()[i])), 1.0f, 1e-5f);
    const auto faceted = MeshBuilders::GeodesicSphere(2, 1.5f, false);
    const auto& v = faceted->vertices();
    const auto& t = faceted->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 face = glm::normalize(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(glm::dot(faceted->normals()[t[i + k]], face), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace sf
