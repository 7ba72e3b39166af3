/*
 * Checks that meshes can be looked up by name: built-in shapes with optional parameters after a
 * colon, meshes added at run time, and OBJ files under the asset root. Lookups go through
 * AssetRegistry::Get, while the OBJ parser is also called directly on text through MeshBuilders.
 * The registry is static state shared by the tests in the process, so the test that sets a root
 * puts the empty one back before it ends. ExpectFacesOutward holds the winding check that the
 * shape test applies to its meshes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/assets/MeshBuilders.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/Mesh.h"

namespace sf {
namespace {

// Every triangle of a convex mesh around the origin is clockwise seen from outside.
void ExpectFacesOutward(const Mesh& mesh, const std::string& name) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // A failed ASSERT leaves this helper but not the calling test. It also guards the loop, which
    // reads three indices at a time.
    ASSERT_EQ(t.size() % 3, 0u) << name;
    ASSERT_FALSE(t.empty()) << name;
    for (size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The sum of the corners points from the origin to the triangle, so a positive dot product
        // means the normal points away. For corners (1,0,0), (0,1,0), (0,0,1) the cross product is
        // (1,1,1) and the dot product 3.
        const glm::vec3 cross = glm::cross(b - a, c - a);
        // A triangle without area has no direction, and its dot product near zero would fail the
        // strict comparison below.
        if (glm::length(cross) < 1e-9f)
            continue;  // degenerate at a pole
        EXPECT_GT(glm::dot(cross, a + b + c), 0.0f) << name << " triangle " << i / 3;
    }
}

TEST(AssetRegistryTest, BuildersMakeClosedOutwardFacingMeshes) {
    for (const char* name : {"box", "box:1,2,3", "icosphere:0", "icosphere:3", "sphere", "capsule",
                             "capsule:0.25,3", "cylinder", "cylinder:1,0.5"}) {
        AssetRef<Mesh> mesh = AssetRegistry::Get<Mesh>(name);
        ASSERT_TRUE(mesh) << name;
        EXPECT_EQ(mesh->assetName(), name);
        EXPECT_EQ(mesh->normals().size(), mesh->vertexCount()) << name;
        ExpectFacesOutward(*mesh, name);
    }
    // The returned reference is a temporary, so the mesh stays valid here because the registry
    // holds on to it.
    const Mesh& box = *AssetRegistry::Get<Mesh>("box:1,2,3");
    // Four vertices for each of six sides: corners are not shared, so each side can have its own
    // flat normal.
    EXPECT_EQ(box.vertexCount(), 24u);
    EXPECT_EQ(box.bounds().size(), glm::vec3(1, 2, 3));
    // One subdivision adds a vertex on each of the icosahedron's 30 edges to its 12 corners: 42.
    EXPECT_EQ(AssetRegistry::Get<Mesh>("icosphere:1")->vertexCount(), 42u);
    const Mesh& capsule = *AssetRegistry::Get<Mesh>("capsule");
    EXPECT_NEAR(capsule.bounds().size().y, 2.0f, 1e-5f);
}

TEST(AssetRegistryTest, PlaneFacesUp) {
    const Mesh& plane = *AssetRegistry::Get<Mesh>("plane:4,2");
    EXPECT_EQ(plane.vertexCount(), 9u);
    const auto& v = plane.vertices();
    const auto& t = plane.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        EXPECT_GT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.0f);
    }
}

TEST(AssetRegistryTest, OneNameGivesOneSharedAsset) {
    EXPECT_EQ(AssetRegistry::Get<Mesh>("icosphere:2"), AssetRegistry::Get<Mesh>("icosphere:2"));
    auto made = std::make_shared<Mesh>();
    AssetRegistry::Add<Mesh>("runtime/slice", made);
    EXPECT_EQ(AssetRegistry::Get<Mesh>("runtime/slice"), made);
    // The name is stored in the mesh itself, so it shows through the pointer the test kept.
    EXPECT_EQ(made->assetName(), "runtime/slice");
}

TEST(AssetRegistryTest, UnknownOrBadNamesAreErrorsThatNameTheAsset) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"bx", "unknown mesh 'bx'"},
        {"icosphere:9", "mesh 'icosphere:9': subdivisions are 0..6"},
        {"box:a", "mesh 'box:a': parameter \"a\" is not a number"},
        {"box:1,2", "box takes one size or three"},
        {"capsule:1,1", "at least its diameter"},
        {"/etc/passwd.obj", "file names are relative to the asset folder"},
        {"meshes/../../secret.obj", "file names are relative to the asset folder"},
        {"meshes/absent.obj", "unknown mesh 'meshes/absent.obj' (no file"},
    };
    for (const Case& c : cases) {
        try {
            AssetRegistry::Get<Mesh>(c.name);
            // Reached when Get returns instead of throwing. The failure is recorded and the loop
            // goes on to the other names.
            ADD_FAILURE() << c.name << " accepted";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(AssetRegistryTest, ObjFilesAreMirroredIntoTheLeftHandedFrameKeepingFacesOutward) {
    const std::string obj = R"(# a unit quad and a triangle
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 1
vn 0 0 1
f 1/1/1 2/1/1 3/2/1 4/2/1
f -4 -3 -2
)";
    std::shared_ptr<Mesh> mesh = MeshBuilders::ReadObj(obj);
    // The quad becomes two triangles and the second face is the third, giving nine indices.
    // Negative indices count back from the latest vertex, so with four vertices -4 -3 -2 means 1 2
    // 3.
    ASSERT_EQ(mesh->triangles().size(), 9u);
    EXPECT_EQ(mesh->vertices()[1], glm::vec3(-1, 0, 0));
    EXPECT_EQ(mesh->normals()[0], glm::vec3(0, 0, 1));
    // Counter-clockwise towards +z in the file; after the mirror it stays front-facing towards +z.
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    // Negating x alone would turn the winding: corners (0,0), (-1,0), (-1,1) give z = -1. The
    // reader must therefore also reverse the corner order to get +1.
    EXPECT_GT(glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).z, 0.0f);
    // The face names vertices 2 and 3 when there is one; the next text has a vertex with two
    // coordinates.
    EXPECT_THROW(MeshBuilders::ReadObj("v 0 0 0\nf 1 2 3\n"), std::runtime_error);
    EXPECT_THROW(MeshBuilders::ReadObj("v 0 0\n"), std::runtime_error);
}

TEST(AssetRegistryTest, ObjFilesLoadFromTheAssetFolder) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sawfly-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "meshes");
    std::ofstream(root / "meshes" / "tri.obj") << "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n";
    AssetRegistry::SetRoot(root);
    AssetRef<Mesh> mesh = AssetRegistry::Get<Mesh>("meshes/tri.obj");
    EXPECT_EQ(mesh->vertexCount(), 3u);
    // The file has no vn lines, so the normals are made by the loader.
    EXPECT_EQ(mesh->normals().size(), 3u);
    AssetRegistry::SetRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sf
