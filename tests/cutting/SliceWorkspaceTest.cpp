/*
 * Runs several cuts through one workspace and checks that its buffers are reused, can be released,
 * and do not affect meshes already handed out. Results are compared exactly, as a reused buffer
 * must not change a single value.
 */
#include "cutting/SliceWorkspace.h"

#include <gtest/gtest.h>

#include "cutting/Plane.h"
#include "cutting/SlicesMetadata.h"
#include "cutting/TestMeshes.h"

namespace sawfly {
namespace {

const Plane kTilted = Plane::FromNormalAndPoint({0.3f, 1.0f, -0.2f}, {0.05f, 0.0f, 0.02f});

struct Halves {
    std::vector<glm::vec3> positiveVertices;
    std::vector<int32_t> positiveTriangles;
    std::vector<glm::vec3> negativeNormals;
    std::vector<glm::vec2> negativeUvs;
};

// Returns copies, which stay valid when the workspace is used again. Taking two lists from each
// side covers all four kinds of list and both halves.
Halves Cut(const sf::Mesh& mesh, SliceWorkspace& workspace) {
    SlicesMetadata worker(kTilted, mesh, true, false, false, false, workspace);
    const auto positive = worker.PositiveSideMesh();
    const auto negative = worker.NegativeSideMesh();
    return {positive->vertices(), positive->triangles(), negative->normals(), negative->uv()};
}

void ExpectSame(const Halves& a, const Halves& b) {
    EXPECT_EQ(a.positiveVertices, b.positiveVertices);
    EXPECT_EQ(a.positiveTriangles, b.positiveTriangles);
    EXPECT_EQ(a.negativeNormals, b.negativeNormals);
    EXPECT_EQ(a.negativeUvs, b.negativeUvs);
}

TEST(SliceWorkspace, ARepeatedCutReusesTheBuffersOfThePreviousOne) {
    const auto sphere = testmeshes::Icosphere(12);
    SliceWorkspace workspace;
    const Halves first = Cut(*sphere, workspace);
    const size_t reserved = workspace.ReservedBytes();
    EXPECT_GT(reserved, 0u);
    ExpectSame(Cut(*sphere, workspace), first);
    // An identical cut needs no more room, so any change here means that a buffer was grown or
    // replaced.
    EXPECT_EQ(workspace.ReservedBytes(), reserved);
}

TEST(SliceWorkspace, ReleaseGivesEverythingBackAndTheNextCutIsTheSame) {
    const auto sphere = testmeshes::Icosphere(12);
    SliceWorkspace workspace;
    const Halves first = Cut(*sphere, workspace);
    workspace.Release();
    EXPECT_EQ(workspace.ReservedBytes(), 0u);
    ExpectSame(Cut(*sphere, workspace), first);
}

TEST(SliceWorkspace, ASideMeshKeepsItsListsWhenTheWorkspaceCutsAgain) {
    const auto sphere = testmeshes::Icosphere(8);
    const auto cube = testmeshes::Cube();
    SliceWorkspace workspace;
    SlicesMetadata worker(kTilted, *sphere, true, false, false, false, workspace);
    const auto positive = worker.PositiveSideMesh();
    // Copied before the second cut, as the mesh itself is what might change.
    const std::vector<glm::vec3> vertices = positive->vertices();
    SlicesMetadata other(kTilted, *cube, true, false, false, false, workspace);
    // Building this mesh completes the second use of the workspace while the first mesh is still
    // held.
    other.PositiveSideMesh();
    EXPECT_EQ(positive->vertices(), vertices);
}

}  // namespace
}  // namespace sawfly
