/*
 * Checks the generated art by looking up assets by name and measuring their geometry and textures.
 * The general tests walk through the catalogue or the shipped content, so new art is covered
 * without a new test; the others hold single assets to the sizes, positions and colours the game
 * relies on. Much of it concerns slicing: a sliced mesh must be closed, wound outward and shaped
 * so that a simple fan of triangles can fill the cut. Winding is tested throughout by the sign of
 * a cross product, which points out of the solid for a front face.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtPalette.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "support/MeshChecks.h"

namespace sawfly {
namespace {

using sf::AssetRegistry;
using sf::Mesh;
using sf::test::SignedVolume;
using sf::test::UnmatchedEdges;

// An unknown or badly formed name throws sf::AssetError. The pointer from the lookup is gone when
// this returns, so the reference is only good while something else, such as the registry, keeps
// the mesh alive.
const Mesh& Get(const std::string& name) {
    return *AssetRegistry::Get<Mesh>(name);
}

// The meshes a cut closes with a cap fan: they must be closed solids.
const char* const kSolids[] = {"sawfly/enemy_blob", "sawfly/heart", "sawfly/jelly", "sawfly/final_block"};

// The order of the checks matters: the array sizes and index ranges are asserted first, because
// the winding check at the end reads vertices and normals through those indices without any test
// of its own.
TEST(ArtCatalogueTest, EveryMeshIsWellFormed) {
    for (const std::string& name : ArtCatalogue::MeshNames()) {
        SCOPED_TRACE(name);
        const Mesh& mesh = Get(name);
        const auto& t = mesh.triangles();
        ASSERT_FALSE(t.empty());
        ASSERT_EQ(t.size() % 3, 0u);
        ASSERT_EQ(mesh.normals().size(), mesh.vertexCount());
        ASSERT_EQ(mesh.uv().size(), mesh.vertexCount());
        // Vertex colours are optional, but a mesh that has them needs one for each vertex.
        EXPECT_TRUE(mesh.colors().empty() || mesh.colors().size() == mesh.vertexCount());
        for (int32_t index : t) {
            ASSERT_GE(index, 0);
            ASSERT_LT(static_cast<size_t>(index), mesh.vertexCount());
        }
        for (const glm::vec3& n : mesh.normals())
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        for (const glm::vec3& p : mesh.vertices())
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // Each face's winding agrees with its vertex normals (front faces wind clockwise from outside).
        int disagreeing = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            const glm::vec3 a = mesh.vertices()[t[i]], b = mesh.vertices()[t[i + 1]],
                            c = mesh.vertices()[t[i + 2]];
            // For a = (0, 0, 0), b = (0, 1, 0), c = (1, 0, 0) this gives (0, 0, -1). Seen from the
            // negative z side, with x to the right and y up, these corners run clockwise, so the
            // vector points towards the viewer of the front face.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // The length is twice the triangle's area. A face with almost no area has no reliable
            // direction, so it is not counted.
            if (glm::length(face) < 1e-9f)
                continue;
            // The sum is not normalised, because only the sign of the dot product is used. Adding
            // all three normals lets a smooth vertex lean away from the face as long as the three
            // together agree with it.
            const glm::vec3 n = mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] + mesh.normals()[t[i + 2]];
            if (glm::dot(face, n) <= 0.0f)
                ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0);
    }
}

// The meshes of everything the shipped content makes sliceable (templates and level scenes).
std::set<std::string> ShippedSliceableMeshes() {
    // Reads the shipped files themselves, so a mesh made sliceable in a template or a scene is
    // picked up without editing a list here. Only files directly inside the two folders are read,
    // not those in subfolders. A missing folder or a file that is not valid JSON throws and so
    // fails the test.
    std::set<std::string> meshes;
    const std::filesystem::path assets = AssetRegistry::root();
    for (const char* folder : {"templates", "scenes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            const nlohmann::json file = nlohmann::json::parse(in);
            for (const auto& object : file.value("objects", nlohmann::json::array())) {
                // Both facts are gathered over all the components before they are used, since the
                // Sliceable may come before or after the MeshFilter.
                bool sliceable = false;
                std::string mesh;
                for (const auto& component : object.value("components", nlohmann::json::array())) {
                    const std::string type = component.value("type", "");
                    sliceable = sliceable || type == "Sliceable";
                    // The mesh field may be absent or null; the default is a null value, which is
                    // not a string, so such a filter leaves the name empty.
                    if (type == "MeshFilter" && component.contains("fields") &&
                        component["fields"].value("mesh", nlohmann::json()).is_string())
                        mesh = component["fields"]["mesh"].get<std::string>();
                }
                // A sliceable object without a named mesh adds nothing, and the set keeps one
                // entry for a mesh used by many objects.
                if (sliceable && !mesh.empty())
                    meshes.insert(mesh);
            }
        }
    }
    return meshes;
}

TEST(ArtCatalogueTest, EverySliceableMeshIsClosedAndWoundOutward) {
    const std::set<std::string> shipped = ShippedSliceableMeshes();
    // Without this guard a scan that found nothing would let the loop below pass without checking
    // a single mesh.
    ASSERT_TRUE(shipped.count("sawfly/enemy_blob")) << "the scan found the enemies";
    const std::vector<std::string> catalogue = ArtCatalogue::MeshNames();
    for (const std::string& name : shipped) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), name), catalogue.end())
            << "not catalogue art";
        const Mesh& mesh = Get(name);
        EXPECT_EQ(UnmatchedEdges(mesh), 0) << "open or inconsistently wound";
        EXPECT_GT(SignedVolume(mesh), 0.0) << "wound inside out";
    }
}

// The engine's builders the art starts from: closed ones enclose their volume outward.
TEST(ArtCatalogueTest, TheClosedBuilderMeshesAreWoundOutward) {
    for (const char* name : {"box", "icosphere:0", "icosphere:2", "sphere", "capsule", "cylinder"}) {
        SCOPED_TRACE(name);
        const Mesh& mesh = Get(name);
        EXPECT_EQ(UnmatchedEdges(mesh), 0);
        EXPECT_GT(SignedVolume(mesh), 0.0);
    }
    // A cube of side 1 encloses exactly 1, so this fixes the scale of SignedVolume as well as its
    // sign.
    EXPECT_NEAR(SignedVolume(Get("box")), 1.0, 1e-5);
    // A unit-diameter sphere: close to pi / 6 from below.
    EXPECT_NEAR(SignedVolume(Get("icosphere:3")), 0.5236, 0.01);
}

TEST(ArtCatalogueTest, EveryMaterialResolves) {
    for (const std::string& name : ArtCatalogue::MaterialNames()) {
        SCOPED_TRACE(name);
        auto material = AssetRegistry::Get<sf::Material>(name);
        ASSERT_TRUE(material);
        EXPECT_EQ(material->assetName(), name);
        // Compares the pointers, not the contents: a second lookup must return the same object, so
        // that all users of a name share one material.
        EXPECT_EQ(AssetRegistry::Get<sf::Material>(name), material) << "one shared asset per name";
    }
}

TEST(ArtCatalogueTest, BadParametersNameTheAsset) {
    // A number the mesh does not accept, a parameter that is not a number, and a parameter on a
    // mesh that takes none.
    for (const char* name : {"sawfly/path_segment:3", "sawfly/path_segment:x", "sawfly/enemy_blob:2"}) {
        try {
            AssetRegistry::Get<Mesh>(name);
            // Reached only if the lookup did not throw. It records the failure without leaving the
            // loop, so the remaining names are still tried.
            ADD_FAILURE() << name << " resolved";
        } catch (const sf::AssetError& e) {
            // The message has to contain the full name with its parameter, so that a bad reference
            // in a content file can be searched for.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(AssetRegistry::Get<sf::Material>("sawfly/heart:1"), sf::AssetError);
}

// Edges are identified by vertex index, not by position, so neighbouring faces must share their
// vertices. Two vertices at the same place with different indices, as a texture seam would need,
// count as an open edge here.
TEST(ArtCatalogueTest, SolidsAreClosedAndFaceOutward) {
    for (const char* name : kSolids) {
        SCOPED_TRACE(name);
        const Mesh& mesh = Get(name);
        const auto& t = mesh.triangles();
        // Every directed edge once and its reverse once: closed, and consistently wound.
        std::map<std::pair<int32_t, int32_t>, int> directed;
        for (size_t i = 0; i < t.size(); i += 3) {
            for (int k = 0; k < 3; ++k)
                ++directed[{t[i + k], t[i + (k + 1) % 3]}];
        }
        for (const auto& [edge, count] : directed) {
            // The same directed edge twice means that two neighbours are wound in opposite ways or
            // that more than two faces meet there; a missing reverse means a hole.
            ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
            ASSERT_EQ(directed.count({edge.second, edge.first}), 1u)
                << "open edge " << edge.first << "-" << edge.second;
        }
        // Positive volume: the faces are clockwise seen from outside.
        double volume = 0.0;
        for (size_t i = 0; i < t.size(); i += 3) {
            const glm::vec3 a = mesh.vertices()[t[i]], b = mesh.vertices()[t[i + 1]],
                            c = mesh.vertices()[t[i + 2]];
            // Adds the signed volume of the tetrahedron between the origin and each face. The face
            // (1, 0, 0), (0, 1, 0), (0, 0, 1) gives 1/6, and a face turned towards the origin
            // counts as negative. For a closed mesh the sum does not depend on where the origin
            // lies.
            volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
        EXPECT_GT(volume, 0.0);
    }
}

// Star-shaped about a point: every face, seen from that point, shows its back (faces away).
void ExpectStarShaped(const Mesh& mesh, const glm::vec3& centre) {
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 a = mesh.vertices()[t[i]], b = mesh.vertices()[t[i + 1]],
                        c = mesh.vertices()[t[i + 2]];
        // One corner is enough, because every point of the triangle's plane gives the same product
        // with its normal. A triangle without area gives 0 and fails too. The assertion leaves
        // only this helper, so the calling test carries on.
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), a - centre), 0.0f) << "triangle " << i / 3;
    }
}

TEST(ArtCatalogueTest, EnemyIsAStarShapedBlobOfTheRightSize) {
    const Mesh& enemy = Get("sawfly/enemy_blob");
    const size_t triangles = enemy.triangles().size() / 3;
    EXPECT_GE(triangles, 300u);
    EXPECT_LE(triangles, 2000u);
    // The enemy's pivot is at its feet, so its centre is passed in; the solids below are tested
    // about their own origin.
    ExpectStarShaped(enemy, ArtCatalogue::kEnemyCentre);
    EXPECT_NEAR(enemy.bounds().size().y, 1.2f, 0.05f);
    EXPECT_NEAR(enemy.bounds().min().y, 0.0f, 0.05f) << "pivot at the feet";
    EXPECT_NEAR(enemy.bounds().center.x, 0.0f, 0.02f);
    EXPECT_NEAR(enemy.bounds().center.z, 0.0f, 0.02f);
    ExpectStarShaped(Get("sawfly/heart"), glm::vec3(0.0f));
    ExpectStarShaped(Get("sawfly/jelly"), glm::vec3(0.0f));
    ExpectStarShaped(Get("sawfly/final_block"), glm::vec3(0.0f));
}

// The points where `plane` (normal, point) crosses the surface, two per crossing triangle.
std::vector<glm::vec3> CutOutline(const Mesh& mesh, const glm::vec3& normal, const glm::vec3& point) {
    std::vector<glm::vec3> points;
    const auto& t = mesh.triangles();
    const auto& v = mesh.vertices();
    for (size_t i = 0; i < t.size(); i += 3) {
        std::vector<glm::vec3> crossing;
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 a = v[t[i + k]], b = v[t[i + (k + 1) % 3]];
            const float da = glm::dot(a - point, normal), db = glm::dot(b - point, normal);
            // A corner exactly on the plane counts as below it, so going round a triangle the side
            // changes either twice or not at all, and a cut through a corner still gives a whole
            // segment. With da = 1 and db = -3 the point lies 1 / (1 + 3) = 0.25 of the way from a
            // to b. The length of the normal cancels out.
            if ((da > 0.0f) != (db > 0.0f))
                crossing.push_back(a + (b - a) * (da / (da - db)));
        }
        // The two points of a segment stay next to each other, but the segments follow the order
        // of the triangles, not the order along the outline.
        if (crossing.size() == 2)
            points.insert(points.end(), crossing.begin(), crossing.end());
    }
    return points;
}

// A cut's cap is a fan from the midpoint of the first outline point and the point furthest from it.
// It fills the outline exactly when the fan's centre sees every segment without overlap: the angles
// the segments subtend at it add up to exactly one full turn (more means the fan folds over itself,
// covering area outside the outline).
TEST(ArtCatalogueTest, CapFansFillCutsThroughTheEnemy) {
    const Mesh& enemy = Get("sawfly/enemy_blob");
    const glm::vec3 c = ArtCatalogue::kEnemyCentre;
    struct Cut {
        glm::vec3 normal;
        glm::vec3 point;
    };
    // Planes through the centre along the axes and at a slant, then some shifted off it, and two
    // level cuts near the feet and the crown, at 0.1 and 1.05 of a body about 1.2 high.
    const Cut cuts[] = {{{0, 1, 0}, c},
                        {{1, 0, 0}, c},
                        {{0, 0, 1}, c},
                        {{1, 1, 0}, c},
                        {{0.3f, 1, 0.5f}, c + glm::vec3(0, 0.3f, 0)},
                        {{1, 0.2f, 0.7f}, c + glm::vec3(0.2f, 0, 0)},
                        {{0, 1, 0}, {0, 0.1f, 0}},
                        {{0, 1, 0}, {0, 1.05f, 0}},
                        {{-1, 2, 1}, c + glm::vec3(0, -0.2f, 0.1f)}};
    for (const Cut& cut : cuts) {
        // The angle below is taken from a product with this normal, which is only right if its
        // length is one.
        const glm::vec3 n = glm::normalize(cut.normal);
        SCOPED_TRACE(testing::Message() << "normal " << n.x << "," << n.y << "," << n.z);
        const std::vector<glm::vec3> outline = CutOutline(enemy, n, cut.point);
        // Three segments, the fewest that can enclose an area.
        ASSERT_GE(outline.size(), 6u);
        glm::vec3 furthest = outline.front();
        for (const glm::vec3& p : outline) {
            if (glm::length(p - outline.front()) > glm::length(furthest - outline.front()))
                furthest = p;
        }
        const glm::vec3 h = outline.front() + (furthest - outline.front()) * 0.5f;
        double covered = 0.0;
        for (size_t i = 0; i < outline.size(); i += 2) {
            const glm::vec3 a = outline[i] - h, b = outline[i + 1] - h;
            // The angle between the two ends of a segment as seen from the fan's centre; four
            // sides of a square seen from its middle give 90 degrees each, a full turn. The
            // absolute value is needed because the segments have no common direction, and it makes
            // a part that folds back add to the sum instead of cancelling out.
            covered += std::abs(std::atan2(glm::dot(glm::cross(a, b), n), glm::dot(a, b)));
        }
        EXPECT_NEAR(covered, 2.0 * 3.14159265358979, 1e-3) << "the fan folds over itself";
    }
}

// Cut faces take texture coordinate (0, 0): the palette's cell 0 must be the contrasting cut colour
// there, and no surface vertex may sample it.
TEST(ArtCatalogueTest, SliceableArtShowsItsCutColourOnlyOnCaps) {
    struct Case {
        const char* mesh;
        const char* material;
        sf::Color cut;
    };
    const Case cases[] = {{"sawfly/enemy_blob", "sawfly/enemy_skin", ArtPalette::kEnemyCut},
                          {"sawfly/heart", "sawfly/heart", ArtPalette::kHeartCut},
                          {"sawfly/spike_ball", "sawfly/spike_ball", ArtPalette::kSpikeCut},
                          {"sawfly/final_block", "sawfly/final_block_2", ArtPalette::kBlockCut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        auto material = AssetRegistry::Get<sf::Material>(c.material);
        // White leaves the texture's colours untinted, so the pixels read below are the colours
        // shown.
        EXPECT_EQ(material->color(), sf::Color::White());
        auto texture = material->mainTexture();
        ASSERT_TRUE(texture);
        // Cut faces sample the very edge of the texture at (0, 0). With a repeating texture,
        // filtering could mix in the colour from the opposite edge.
        EXPECT_EQ(texture->wrap, sf::Texture::Wrap::Clamp);
        ASSERT_EQ(texture->width, ArtPalette::kCells);
        // The width equals the number of cells, so each cell is one pixel wide, and at four bytes
        // per pixel the next cell starts at byte 4.
        const uint8_t* cell0 = texture->pixels.data();
        EXPECT_NEAR(cell0[0] / 255.0f, c.cut.r, 0.01f);
        EXPECT_NEAR(cell0[1] / 255.0f, c.cut.g, 0.01f);
        EXPECT_NEAR(cell0[2] / 255.0f, c.cut.b, 0.01f);
        const uint8_t* cell1 = texture->pixels.data() + 4;
        EXPECT_GT(
            std::abs(cell0[0] - cell1[0]) + std::abs(cell0[1] - cell1[1]) + std::abs(cell0[2] - cell1[2]),
            120)
            << "cut colour does not stand out from the surface";
        // Every vertex of the uncut mesh must sample cell 1 or later, which leaves cell 0 to the
        // cut faces; the small margin allows for rounding.
        for (const glm::vec2& uv : Get(c.mesh).uv())
            ASSERT_GE(uv.x, ArtPalette::CellUv(1).x - 1e-6f);
    }
}

TEST(ArtCatalogueTest, SizesMatchTheWorld) {
    struct Case {
        const char* name;
        glm::vec3 size;  // 0: not checked
        float tolerance;
    };
    const Case cases[] = {
        {"sawfly/tile_ground", {8.0f, 0.8f, 12.0f}, 0.01f},
        {"sawfly/drone_body", {1.0f, 0.0f, 0.87f}, 0.05f},
        {"sawfly/saw_blade", {1.0f, 1.0f, 0.0f}, 0.03f},
        {"sawfly/propeller", {0.36f, 0.0f, 0.0f}, 0.04f},
        {"sawfly/side_wall", {0.4f, 1.4f, 12.0f}, 0.01f},
        {"sawfly/tube_ring", {2.92f, 2.92f, 0.32f}, 0.02f},
        {"sawfly/final_block", {1.0f, 1.0f, 1.0f}, 0.02f},
        {"sawfly/heart", {0.64f, 0.0f, 0.26f}, 0.03f},
        {"sawfly/finish_line", {0.0f, 3.4f, 1.2f}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 size = Get(c.name).bounds().size();
        for (int axis = 0; axis < 3; ++axis) {
            // An axis given as 0 is skipped, so the propeller, for example, is only held to a
            // width of 0.36 within 0.04.
            if (c.size[axis] > 0.0f) {
                EXPECT_NEAR(size[axis], c.size[axis], c.tolerance) << "axis " << axis;
            }
        }
    }
    // With the top at height 0, the tile's 0.8 of thickness lies below its pivot, and objects
    // placed at height 0 stand on the ground.
    EXPECT_NEAR(Get("sawfly/tile_ground").bounds().max().y, 0.0f, 1e-5f) << "tile top at the pivot";
}

TEST(ArtCatalogueTest, PathSegmentsJoinAcrossTilesAndStayOnTheTrack) {
    for (int kind = 0; kind < ArtCatalogue::kPathSegmentKinds; ++kind) {
        SCOPED_TRACE(kind);
        const std::vector<glm::vec3> points = ArtCatalogue::PathSegmentPoints(kind);
        ASSERT_GE(points.size(), 2u);
        // Every kind enters and leaves at x = 0 on the tile's two end edges, so any kind can
        // follow any other without a step in the line.
        EXPECT_FLOAT_EQ(points.front().z, -ArtCatalogue::kTileLength * 0.5f);
        EXPECT_FLOAT_EQ(points.back().z, ArtCatalogue::kTileLength * 0.5f);
        EXPECT_NEAR(points.front().x, 0.0f, 1e-5f);
        EXPECT_NEAR(points.back().x, 0.0f, 1e-5f);
        for (const glm::vec3& p : points)
            EXPECT_LE(std::abs(p.x) + 0.55f, ArtCatalogue::kPlayWidth * 0.5f);
        const Mesh& marking = Get("sawfly/path_segment:" + std::to_string(kind));
        // The tile's top is at height 0, and a marking at the same height would flicker against
        // it.
        EXPECT_GT(marking.bounds().min().y, 0.0f) << "above the tile's top";
    }
    // Both kinds share their end points, so they are compared part of the way along, at index 6;
    // each needs at least seven points for this.
    EXPECT_NE(ArtCatalogue::PathSegmentPoints(1)[6].x, ArtCatalogue::PathSegmentPoints(2)[6].x);
}

TEST(ArtCatalogueTest, EnemyDetailsSitOnItsFront) {
    for (int side : {-1, 1}) {
        for (const glm::vec3& p :
             {ArtCatalogue::EnemyEyePosition(side), ArtCatalogue::EnemyCheekPosition(side)}) {
            // Measured from the body's centre, because EnemyRadius gives the distance to the
            // surface in a given direction from there.
            const glm::vec3 d = p - ArtCatalogue::kEnemyCentre;
            EXPECT_GT(d.z, 0.3f);
            EXPECT_EQ(d.x > 0.0f, side > 0);
            // Together with the next check this keeps the detail at the surface: it may not stick
            // out by more than rounding, nor be sunk deeper than 0.1.
            EXPECT_LT(glm::length(d), ArtCatalogue::EnemyRadius(glm::normalize(d)) + 1e-4f);
            EXPECT_GT(glm::length(d), ArtCatalogue::EnemyRadius(glm::normalize(d)) - 0.1f);
        }
    }
    const glm::vec3 mouth = ArtCatalogue::EnemyMouthPosition() - ArtCatalogue::kEnemyCentre;
    EXPECT_NEAR(mouth.x, 0.0f, 1e-6f);
    EXPECT_GT(mouth.z, 0.5f);
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 mount = ArtCatalogue::DronePropellerMount(i);
        // Height is left out, so this holds the mounts to a circle of radius 0.42 around the
        // drone's vertical axis, but does not check how they are spaced along it.
        EXPECT_NEAR(glm::length(glm::vec2(mount.x, mount.z)), 0.42f, 1e-5f);
    }
}

}  // namespace
}  // namespace sawfly
