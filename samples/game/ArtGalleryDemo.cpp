// Sandbox scene of the game's art: every mesh and material of ArtCatalogue.h on a short stretch of
// track, the characters and pickups on spinning turntables, under the game's sky and sun.
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtMesh.h"
#include "content/art/ArtPalette.h"
#include "content/game/GameNames.h"
#include "platform/base/AssetRegistry.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sawfly {

namespace {

// Turns its object about a local axis at a steady rate (degrees per second), from `phase` degrees.
class ArtGallerySpinner : public sf::Component {
    SF_COMPONENT(ArtGallerySpinner, sf::Component)

public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 30.0f;
    float phase = 0.0f;
    glm::vec3 baseEuler{0.0f};

    // Reads the starting angles once, so a rotation given to the object before the component
    // starts is kept as an offset to the turning. OnFrame adds to this saved value and not to the
    // current angles, which already hold the last frame's turn.
    void OnStart() override { baseEuler = transform().localEulerAngles(); }
    void OnFrame() override {
        // The angle comes from the total running time, not from adding up frame steps, so the
        // frame rate does not change the speed. With the default 30 degrees per second and phase
        // 0, two seconds give 60 degrees.
        const float angle = phase + static_cast<float>(engine().time().time()) * degreesPerSecond;
        // Each Euler component gets its own share of the angle, so the length of axis matters as
        // well as its direction. With axis (0.3, 1, 0) an angle of 90 adds 27 degrees about x and
        // 90 about y.
        transform().SetLocalEulerAngles(baseEuler + axis * angle);
    }
};

SF_REGISTER(ArtGallerySpinner, type) {
    // baseEuler is not listed because OnStart overwrites it.
    type.Field("axis", &ArtGallerySpinner::axis)
        .Field("degreesPerSecond", &ArtGallerySpinner::degreesPerSecond)
        .Field("phase", &ArtGallerySpinner::phase);
}

using sf::AssetRegistry;
using sf::SceneObject;

// Builds one visible object out of a mesh and a material looked up by name. With a parent, the
// position is relative to that parent; without one, the object sits at the top of the scene. The
// reference returned lets callers wrap the call in Spin or go on to change the transform.
SceneObject& Place(sf::Scene& scene, const std::string& name, const std::string& mesh,
                   const std::string& material, const glm::vec3& position, SceneObject* parent = nullptr,
                   bool shadow = false) {
    SceneObject& object = parent != nullptr ? SceneObject::Create(name, parent) : scene.CreateObject(name);
    object.transform().SetLocalPosition(position);
    object.AddComponent<sf::MeshFilter>().mesh = AssetRegistry::Get<sf::Mesh>(mesh);
    auto& renderer = object.AddComponent<sf::MeshRenderer>();
    renderer.SetSharedMaterial(AssetRegistry::Get<sf::Material>(material));
    renderer.blobShadow = shadow;
    return object;
}

// Adds the spinner and hands the same object back, so it can wrap Place or Empty in a single
// expression. The phase, in degrees, keeps neighbouring objects from turning in step.
SceneObject& Spin(SceneObject& object, float degreesPerSecond, float phase = 0.0f,
                  const glm::vec3& axis = glm::vec3(0.0f, 1.0f, 0.0f)) {
    auto& spinner = object.AddComponent<ArtGallerySpinner>();
    spinner.degreesPerSecond = degreesPerSecond;
    spinner.phase = phase;
    spinner.axis = axis;
    return object;
}

// A node with no mesh of its own, used as the common origin for parts that must move or turn
// together.
SceneObject& Empty(sf::Scene& scene, const std::string& name, const glm::vec3& position) {
    SceneObject& object = scene.CreateObject(name);
    object.transform().SetLocalPosition(position);
    return object;
}

// The spinner sits on the empty root, so every part below turns with it at 20 degrees per second.
// The part positions are local to that root, which stands on the ground point given by the caller.
void AddEnemy(sf::Scene& scene, const glm::vec3& at, float phase) {
    SceneObject& enemy = Spin(Empty(scene, "Enemy", at), 20.0f, phase);
    // The body alone asks for a blob shadow, so one enemy gets one shadow and not one for each
    // part.
    Place(scene, "Body", names::mesh::kEnemyBlob, names::material::kEnemySkin, glm::vec3(0.0f), &enemy, true);
    for (int side : {-1, 1}) {
        Place(scene, "Eye", names::mesh::kEnemyEye, names::material::kEnemyEye,
              ArtCatalogue::EnemyEyePosition(side), &enemy);
        SceneObject& cheek = Place(scene, "Cheek", names::mesh::kEnemyCheek, names::material::kEnemyDetail,
                                   ArtCatalogue::EnemyCheekPosition(side), &enemy);
        // Both points are in the enemy's local space, so the difference is the direction from the
        // centre of the body to the cheek.
        const glm::vec3 out = cheek.transform().localPosition() - ArtCatalogue::kEnemyCentre;
        // Yaws the cheek so that its local z axis points away from the body. The factor turns
        // radians into degrees: an offset with equal positive x and z gives 45. Height is ignored,
        // so the cheek does not tilt.
        cheek.transform().SetLocalEulerAngles({0.0f, std::atan2(out.x, out.z) * 57.2958f, 0.0f});
    }
    Place(scene, "Mouth", names::mesh::kEnemyMouth, names::material::kEnemyDetail,
          ArtCatalogue::EnemyMouthPosition(), &enemy)
        .transform()
        .SetLocalEulerAngles({-12.0f, 0.0f, 0.0f});
    // The crystal's own turn adds to that of its parent: 90 plus 20 makes 110 degrees per second
    // as seen in the scene.
    Spin(Place(scene, "Crystal", names::mesh::kCrystal, names::material::kCrystal,
               ArtCatalogue::kEnemyCrystal, &enemy),
         90.0f);
}

// The part of `mesh` on the side of `plane` (xyz normal, w offset) where dot(n, p) + w <= 0, closed
// with a cap fan around the cut outline's centre that takes texture coordinate (0, 0), as a cut in the
// game does: shows what a sliced enemy looks like without the game's slicer.
std::shared_ptr<sf::Mesh> CutPreview(const sf::Mesh& mesh, const glm::vec4& plane) {
    const glm::vec3 n(plane);
    // Zero on the plane, negative or zero on the side that is kept. The value is a true distance
    // only for a normal of unit length, but the clipping below needs no more than its sign and
    // ratios.
    auto side = [&](const glm::vec3& p) { return glm::dot(n, p) + plane.w; };
    ArtMesh out;
    // One pair of end points for each triangle the plane crosses. Together they form the cut
    // outline, in no particular order.
    std::vector<std::pair<glm::vec3, glm::vec3>> segments;
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        // Corners of what is left of this triangle, in their original order round it: none if it
        // lies wholly on the far side, three if one or three corners are kept, four if two are.
        std::vector<int32_t> kept;
        std::vector<glm::vec3> cut;
        // Walks the edges a to b, the last one wrapping back to the first corner. Each step adds
        // the start point if it is kept, then the crossing point if the edge passes through the
        // plane.
        for (int k = 0; k < 3; ++k) {
            const int32_t a = t[i + k], b = t[i + (k + 1) % 3];
            const glm::vec3 pa = mesh.vertices()[a], pb = mesh.vertices()[b];
            const float sa = side(pa), sb = side(pb);
            // A corner exactly on the plane counts as kept, and it does so for the negated plane
            // too.
            if (sa <= 0.0f) {
                // The texture coordinate is not an argument of AddVertex, so it has to be set on
                // the builder before the vertex is added.
                out.SetUv(mesh.uv()[a]);
                kept.push_back(out.AddVertex(pa, mesh.normals()[a]));
            }
            // This uses the same comparison as the keep test, so one end is at or below zero and
            // the other above it. The two values therefore differ and the division below cannot be
            // by zero.
            if ((sa <= 0.0f) != (sb <= 0.0f)) {
                // How far along the edge the plane lies. With sa = -1 and sb = 3 it is -1 / -4 =
                // 0.25, a quarter of the way from a to b.
                const float f = sa / (sa - sb);
                out.SetUv(glm::mix(mesh.uv()[a], mesh.uv()[b], f));
                // Mixing two unit normals gives a shorter vector, so the result is normalised
                // again.
                kept.push_back(out.AddVertex(
                    glm::mix(pa, pb, f), glm::normalize(glm::mix(mesh.normals()[a], mesh.normals()[b], f))));
                cut.push_back(glm::mix(pa, pb, f));
            }
        }
        // Splits the remaining polygon into a fan from its first corner: four corners give (0, 1,
        // 2) and (0, 2, 3). Writing the test as k + 1 < size matters, since size - 1 would wrap
        // round to a huge number when nothing was kept.
        for (size_t k = 1; k + 1 < kept.size(); ++k)
            out.TriangleAsIs(kept[0], kept[k], kept[k + 1]);
        // Going once round a triangle crosses the plane either twice or not at all, so there are
        // two points here or none.
        if (cut.size() == 2)
            segments.emplace_back(cut[0], cut[1]);
    }
    glm::vec3 centre(0.0f);
    // Averages all the end points. With four segments each point weighs 0.125, and there are eight
    // of them. If the plane misses the mesh the loop does not run, so nothing is divided by zero
    // and no cap is built.
    for (const auto& [a, b] : segments)
        centre += (a + b) * (0.5f / static_cast<float>(segments.size()));
    out.SetUv(glm::vec2(0.0f));
    // The cap gets vertices of its own, all with the plane's normal, which keeps it flat and its
    // rim sharp instead of blending into the skin. The normal points out of the kept part. The
    // ends of a segment can come in either order, depending on the corner its triangle starts
    // with, so Triangle is given the normal as well.
    for (const auto& [a, b] : segments) {
        const int32_t c = out.AddVertex(centre, n);
        out.Triangle(c, out.AddVertex(a, n), out.AddVertex(b, n), n);
    }
    return out.ToMesh(false);
}

// An enemy just cut in two: the lower half in place, the top flipped over beside it.
void AddCutEnemy(sf::Scene& scene, const glm::vec3& at) {
    const auto body = AssetRegistry::Get<sf::Mesh>(names::mesh::kEnemyBlob);
    const glm::vec3 n = glm::normalize(glm::vec3(0.25f, 1.0f, -0.55f));
    // The offset is minus the dot product of the normal and a point on the plane, which makes
    // side() zero at that point, 0.1 above the centre of the body.
    const glm::vec4 plane(n, -glm::dot(n, ArtCatalogue::kEnemyCentre + glm::vec3(0.0f, 0.1f, 0.0f)));
    auto skin = AssetRegistry::Get<sf::Material>(names::material::kEnemySkin);
    // Builds one half as an object of its own, with a mesh made for the plane it is given. Both
    // halves share the skin material.
    auto half = [&](const std::string& name, const glm::vec4& p, const glm::vec3& position,
                    const glm::vec3& euler) {
        SceneObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        object.AddComponent<sf::MeshFilter>().mesh = CutPreview(*body, p);
        auto& renderer = object.AddComponent<sf::MeshRenderer>();
        renderer.SetSharedMaterial(skin);
        renderer.blobShadow = true;
    };
    // Jelly drops flying off the cut.
    for (int i = 0; i < 5; ++i) {
        // Steps of 1.3 radians spread the five drops over most of a circle, from 0 to 5.2, without
        // two of them lining up.
        const float a = 1.3f * static_cast<float>(i);
        SceneObject& drop = Place(
            scene, "Drop", "icosphere:1", names::material::kEnemyCut,
            at + glm::vec3(std::cos(a) * 0.7f, 1.0f + 0.15f * static_cast<float>(i % 3), std::sin(a) * 0.5f));
        drop.transform().SetLocalScale(glm::vec3(0.16f + 0.05f * static_cast<float>(i % 2)));
    }
    half("Enemy_negative", plane, at, {0.0f, 0.0f, 0.0f});
    // Negating the whole vector flips both normal and offset, so the same plane now keeps the
    // other side and the two halves fit together.
    half("Enemy_positive", -plane, at + glm::vec3(1.0f, 0.95f, 0.45f), {-20.0f, 0.0f, -150.0f});
}

// The drone, the saw and the rope are separate objects at the top of the scene, so the tilt of the
// drone does not carry over to the saw or the rope.
void AddRig(sf::Scene& scene, const glm::vec3& at) {
    SceneObject& drone = Empty(scene, "Drone", at);
    drone.transform().SetLocalEulerAngles({-12.0f, 20.0f, 0.0f});
    Place(scene, "Body", names::mesh::kDroneBody, names::material::kDrone, glm::vec3(0.0f), &drone, true);
    for (int i = 0; i < 6; ++i) {
        // Each propeller has its own speed, from 720 to 1020 degrees per second, and its own
        // starting angle, so the six do not turn in step.
        Spin(Place(scene, "Propeller " + std::to_string(i), names::mesh::kPropeller,
                   names::material::kPropeller, ArtCatalogue::DronePropellerMount(i), &drone),
             720.0f + 60.0f * i, 37.0f * i);
    }
    // The saw below and behind, facing the camera, as if trailing on its rope.
    SceneObject& saw = Empty(scene, "Saw", at + glm::vec3(0.25f, -1.1f, -0.2f));
    // The yaw is on the parent and the spin on the blade below it, so the blade turns about the
    // already yawed z axis and the two rotations stay apart.
    saw.transform().SetLocalEulerAngles({0.0f, -25.0f, 0.0f});
    Spin(Place(scene, "Blade", names::mesh::kSawBlade, names::material::kSaw, glm::vec3(0.0f), &saw, true),
         -240.0f, 0.0f, {0.0f, 0.0f, 1.0f});
    // A sagging rope from the drone's belly to the top of the blade.
    SceneObject& rope = scene.CreateObject("Rope");
    auto& line = rope.AddComponent<sf::LineRenderer>();
    line.SetSharedMaterial(AssetRegistry::Get<sf::Material>(names::material::kRope));
    const glm::vec3 top = at + glm::vec3(0.0f, -0.12f, 0.0f);
    // The saw's position is read back in world space because the rope is not its child. The saw is
    // only yawed, so a point straight above its origin needs no rotating.
    const glm::vec3 bottom = saw.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    std::vector<glm::vec3> points;
    // Eight steps make nine points, with t = 0 and t = 1 both included so that the rope reaches
    // both ends.
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        // The sine is zero at both ends and one in the middle, so the ends stay fixed while the
        // point at t = 0.5 moves the full 0.08 towards negative x.
        points.push_back(glm::mix(top, bottom, t) + glm::vec3(-0.08f, 0.0f, 0.0f) * std::sin(t * 3.14159f));
    }
    line.SetPositions(std::move(points));
    line.startWidth = 0.05f;
    line.endWidth = 0.04f;
}

void AddCameraAndSun(sf::Scene& scene, const glm::vec3& eye, const glm::vec3& target, float fieldOfView) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(eye);
    // Has to follow SetPosition, because the direction to the target depends on where the camera
    // stands.
    cameraObject.transform().LookAt(target);
    auto& camera = cameraObject.AddComponent<sf::Camera>();
    camera.backgroundColor = ArtPalette::kSky;
    camera.fieldOfView = fieldOfView;

    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({52.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<sf::Light>();
    light.color = sf::Color(1.0f, 0.96f, 0.88f);
    light.intensity = 0.9f;
    light.ambient = sf::Color(0.50f, 0.55f, 0.68f);
}

void BuildGallery(sf::Scene& scene) {
    AddCameraAndSun(scene, {0.0f, 8.6f, -10.2f}, {0.0f, 0.4f, 3.2f}, 52.0f);

    // Three tiles of track: the active path and the two idle ones, walls and border markers.
    for (int t = 0; t < 4; ++t) {
        // Tile centres start at z = -6 and advance by one tile length, so the four tiles lie end
        // to end.
        const float z = -6.0f + ArtCatalogue::kTileLength * static_cast<float>(t);
        SceneObject& tile =
            Place(scene, "Tile", names::mesh::kTileGround, names::material::kGround, {0.0f, 0.0f, z});
        for (int k = 0; k < ArtCatalogue::kPathSegmentKinds; ++k) {
            // Even tiles show segment 0 as the active path and odd tiles segment 2.
            const bool active = k == (t % 2 == 0 ? 0 : 2);
            // The active segment is raised by 0.004 so that it does not flicker against an idle
            // one lying in the same plane.
            SceneObject& segment = Place(scene, "Segment " + std::to_string(k), names::PathSegmentMesh(k),
                                         active ? names::material::kPathActive : names::material::kPathIdle,
                                         {0.0f, active ? 0.004f : 0.0f, 0.0f}, &tile);
            (void)segment;
        }
        for (float side : {-1.0f, 1.0f}) {
            Place(scene, "Wall", names::mesh::kSideWall, names::material::kWall,
                  {side * ArtCatalogue::kWallX, 0.0f, z});
            // Three markers on each side of the tile, at 4 before its centre, at the centre and 4
            // after it.
            for (int m = 0; m < 3; ++m) {
                Place(scene, "Border", names::mesh::kBorderMarker, names::material::kBorder,
                      {side * ArtCatalogue::kPlayWidth * 0.5f, 0.0f, z - 4.0f + 4.0f * m});
            }
        }
    }

    // Front row: pickups either side of an enemy.
    AddEnemy(scene, {0.0f, 0.0f, -3.6f}, 160.0f);
    Spin(Place(scene, "Heart", names::mesh::kHeart, names::material::kHeart, {-1.4f, 0.7f, -4.3f}, nullptr,
               true),
         60.0f, 60.0f);
    Spin(Place(scene, "Spike Ball", names::mesh::kSpikeBall, names::material::kSpikeBall,
               {1.45f, 0.7f, -4.3f}, nullptr, true),
         -45.0f, 0.0f, {0.3f, 1.0f, 0.0f});

    // Second row: the rig, a falling jelly, a second enemy.
    AddRig(scene, {-1.5f, 3.0f, -2.9f});
    Spin(Place(scene, "Jelly", names::mesh::kJelly, names::material::kJellyGlow, {2.0f, 1.3f, -1.9f}, nullptr,
               true),
         50.0f, 20.0f, {0.4f, 1.0f, 0.2f});
    AddEnemy(scene, {1.0f, 0.0f, 2.6f}, 110.0f);
    AddCutEnemy(scene, {0.2f, 0.0f, 0.1f});
    Place(scene, "Trampoline", names::mesh::kTrampoline, names::material::kTrampoline, {-1.9f, 0.0f, 3.4f},
          nullptr, false);

    // The finish gate, the last level's blocks and accelerator, then the multiplier tubes.
    Place(scene, "Finish Line", names::mesh::kFinishLine, names::material::kFinish, {0.0f, 0.0f, 5.2f});
    // The extra 0.8 from the third block on leaves a wider gap in the middle: x is -2.55, -1.4,
    // 0.55 and 1.7.
    for (int i = 0; i < 4; ++i) {
        Spin(Place(scene, "Final Block " + std::to_string(i), names::mesh::kFinalBlock,
                   names::FinalBlockMaterial(i), {-2.55f + 1.15f * i + (i >= 2 ? 0.8f : 0.0f), 0.55f, 7.2f},
                   nullptr, true),
             30.0f, 15.0f * i);
    }
    Place(scene, "Accelerator", names::mesh::kAccelerator, names::material::kAccelerator, {0.0f, 0.0f, 9.4f});
    for (int i = 0; i < 6; ++i) {
        // The five tube colours, then the plain tube that the game tints.
        Place(scene, "Tube " + std::to_string(i), names::mesh::kTubeRing,
              i < 5 ? names::TubeMaterial(i) : std::string(names::material::kTube),
              {0.0f, 1.8f, 13.0f + 3.2f * static_cast<float>(i)});
    }
}

// Close up: the characters and pickups on one tile, as the follow camera sees them.
void BuildCloseUp(sf::Scene& scene) {
    AddCameraAndSun(scene, {0.0f, 3.4f, -4.6f}, {0.0f, 0.7f, 0.6f}, 50.0f);
    SceneObject& tile =
        Place(scene, "Tile", names::mesh::kTileGround, names::material::kGround, {0.0f, 0.0f, 2.0f});
    Place(scene, "Segment", names::PathSegmentMesh(0), names::material::kPathActive, glm::vec3(0.0f), &tile);
    AddEnemy(scene, {0.0f, 0.0f, 0.0f}, 170.0f);
    AddRig(scene, {-1.0f, 2.2f, -0.6f});
    Spin(Place(scene, "Heart", names::mesh::kHeart, names::material::kHeart, {1.3f, 0.8f, 0.4f}, nullptr,
               true),
         60.0f);
    Spin(Place(scene, "Spike Ball", names::mesh::kSpikeBall, names::material::kSpikeBall, {1.2f, 0.6f, 2.2f},
               nullptr, true),
         -45.0f);
}

}  // namespace

SF_DEMO(ContentCloseUp, "gallery_closeup", "the enemy, the rig and the pickups up close") {
    BuildCloseUp(context.scene);
}

SF_DEMO(ContentGallery, "gallery", "every game model and material") {
    BuildGallery(context.scene);
    // The counts come from the catalogue's own name lists, not from the objects placed above.
    context.report("gallery: " + std::to_string(ArtCatalogue::MeshNames().size()) + " meshes, " +
                   std::to_string(ArtCatalogue::MaterialNames().size()) + " materials");
}

}  // namespace sawfly
