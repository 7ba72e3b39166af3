// Meshes of the player's rig: the drone, its propellers and the saw blade (see ArtCatalogue.h).
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtMesh.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtShapes.h"
#include "content/game/GameNames.h"

namespace sawfly {

namespace {

using P = ArtPalette;
// Single-precision pi, used for the half turn between propeller blades, the angles of the saw
// teeth and the quarter turns onto the blade's faces.
constexpr float kPi = 3.14159265359f;

// The rotation stands to the right of the translation, so a mesh is turned about its own origin
// first and moved afterwards. A positive yaw carries +x towards -z.
glm::mat4 At(const glm::vec3& position, float yawRadians = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), yawRadians, glm::vec3(0.0f, 1.0f, 0.0f));
}

// The hull is stacked along y so that its parts meet: the belly spans -0.12 to -0.04, the band
// -0.04 to 0.02 and the shell 0.02 to 0.10, with radius 0.24 at both joins. Changing one height
// means moving the parts next to it.
ArtMesh DroneBody() {
    ArtMesh mesh;
    // Hexagonal hull: a white shell over a dark belly, an orange band and a glass dome.
    ArtMesh belly;
    belly.SetColor(P::Vec(P::kDroneDark));
    // The twist of 0.5 turns the hexagon by half a side, so a flat side faces +x. Belly, band and
    // shell share it, or their corners would not line up.
    ArtShapes::Frustum(belly, 6, 0.16f, 0.24f, 0.08f, 0.5f);
    mesh.Append(belly, At({0.0f, -0.08f, 0.0f}));
    ArtMesh band;
    band.SetColor(P::Vec(P::kDroneAccent));
    ArtShapes::Frustum(band, 6, 0.24f, 0.24f, 0.06f, 0.5f);
    mesh.Append(band, At({0.0f, -0.01f, 0.0f}));
    ArtMesh shell;
    shell.SetColor(P::Vec(P::kDroneShell));
    ArtShapes::Frustum(shell, 6, 0.24f, 0.17f, 0.08f, 0.5f);
    mesh.Append(shell, At({0.0f, 0.06f, 0.0f}));
    ArtMesh dome;
    dome.SetColor({0.35f, 0.75f, 1.0f, 1.0f});
    ArtShapes::Sphere(dome, 1, 0.12f, false);
    // The scale acts before the move, so the dome is flattened about its own centre: 0.12 * 0.7 =
    // 0.084 above y = 0.1.
    mesh.Append(dome, glm::scale(At({0.0f, 0.1f, 0.0f}), glm::vec3(1.0f, 0.7f, 1.0f)));
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 mount = ArtCatalogue::DronePropellerMount(i);
        // Negated because a positive yaw goes from +x towards -z: a mount 60 degrees from +x
        // towards +z needs a yaw of -60 degrees to lay the arm's long x axis along it.
        const float yaw = -std::atan2(mount.z, mount.x);
        ArtMesh arm;
        arm.SetColor(P::Vec(P::kDroneDark));
        ArtShapes::Box(arm, {0.24f, 0.04f, 0.06f});
        mesh.Append(arm, At({mount.x * 0.6f, 0.0f, mount.z * 0.6f}, yaw));
        ArtMesh pod;
        pod.SetColor(P::Vec(i < 2 || i == 5 ? P::kDroneAccent : P::kDroneShell));
        ArtShapes::Frustum(pod, 8, 0.06f, 0.07f, 0.12f);
        mesh.Append(pod, At({mount.x, 0.02f, mount.z}));
        ArtMesh shaft;
        shaft.SetColor(P::Vec(P::kDroneDark));
        ArtShapes::Frustum(shaft, 6, 0.018f, 0.018f, 0.04f);
        // Centred 0.02 below the mount with a height of 0.04, so the shaft's top ends at the mount
        // point.
        mesh.Append(shaft, At({mount.x, mount.y - 0.02f, mount.z}));
    }
    return mesh;
}

// Both blades are built alike and differ by half a turn of yaw. The pitch is applied in the
// blade's own frame, about its long axis, so in the finished mesh the two blades slant opposite
// ways, as a propeller's must.
ArtMesh Propeller() {
    ArtMesh mesh;
    ArtMesh hub;
    hub.SetColor(P::Vec(P::kDroneAccent));
    ArtShapes::Frustum(hub, 8, 0.03f, 0.02f, 0.04f);
    mesh.Append(hub, glm::mat4(1.0f));
    for (int side = 0; side < 2; ++side) {
        const float yaw = kPi * static_cast<float>(side);
        ArtMesh blade;
        blade.SetColor(P::Vec(P::kPropeller));
        ArtShapes::Box(blade, {0.13f, 0.012f, 0.045f});
        ArtMesh tip;
        tip.SetColor(P::Vec(P::kSawHub));
        ArtShapes::Box(tip, {0.03f, 0.013f, 0.045f});
        // A little pitch on each blade, the tip marked red.
        glm::mat4 m = glm::rotate(At(glm::vec3(0.0f), yaw), 0.25f, glm::vec3(1.0f, 0.0f, 0.0f));
        // The blade covers x from 0.02 to 0.15 and the tip 0.15 to 0.18, so they butt together and
        // the blade's root starts inside the hub.
        mesh.Append(blade, glm::translate(m, {0.085f, 0.0f, 0.0f}));
        mesh.Append(tip, glm::translate(m, {0.165f, 0.0f, 0.0f}));
    }
    return mesh;
}

// Teeth as a star-shaped outline extruded along z, with a hub and a ring on both faces.
ArtMesh SawBlade() {
    ArtMesh mesh;
    constexpr int kTeeth = 14;
    const float inner = 0.41f;
    const float outer = 0.5f;
    const float half = 0.025f;
    std::vector<glm::vec2> outline;
    for (int i = 0; i < kTeeth; ++i) {
        // With 14 teeth one tooth takes 25.7 degrees: 18 of them climb from the inner to the outer
        // radius, and the remaining 7.7 fall back to the root of the next tooth.
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kTeeth;
        const float a1 = 2.0f * kPi * (static_cast<float>(i) + 0.7f) / kTeeth;
        // A raked tooth: rises slowly, drops steeply.
        outline.emplace_back(std::cos(a0) * inner, std::sin(a0) * inner);
        outline.emplace_back(std::cos(a1) * outer, std::sin(a1) * outer);
    }
    mesh.SetColor(P::Vec(P::kSteel));
    const size_t n = outline.size();
    // An outline edge gives one triangle on both faces, fanned from the axis, and one quad of the
    // rim. The modulo joins the last point to the first.
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        for (float z : {-half, half}) {
            mesh.Facet({0.0f, 0.0f, z}, {a, z}, {b, z}, {0.0f, 0.0f, z});
        }
        const glm::vec2 mid = (a + b) * 0.5f;
        const glm::vec2 edge = b - a;
        // Perpendicular to the edge within the disk's plane. A negative dot product with the
        // edge's midpoint means it points at the axis, and it is then reversed.
        glm::vec3 out(edge.y, -edge.x, 0.0f);
        if (glm::dot(glm::vec2(out), mid) < 0.0f)
            out = -out;
        mesh.FacetQuad({a, -half}, {b, -half}, {b, half}, {a, half}, out);
    }
    ArtMesh ring;
    ring.SetColor({0.62f, 0.68f, 0.78f, 1.0f});
    ArtShapes::Torus(ring, 0.3f, 0.02f, 28, 4, true);
    ArtMesh hub;
    hub.SetColor(P::Vec(P::kSawHub));
    ArtShapes::Frustum(hub, 10, 0.13f, 0.1f, 0.035f);
    ArtMesh bolt;
    bolt.SetColor(P::Vec(P::kSteel));
    ArtShapes::Frustum(bolt, 6, 0.04f, 0.04f, 0.03f);
    // The quarter turn about x sends local +y to +z or -z, away from the disk on either side, so
    // one set of offsets serves both faces.
    for (float side : {-1.0f, 1.0f}) {
        // Each disk face (z = -half and z = +half) gets a ring, the red hub and a bolt.
        const glm::mat4 face = glm::rotate(glm::mat4(1.0f), side * kPi * 0.5f, glm::vec3(1.0f, 0.0f, 0.0f));
        mesh.Append(ring, glm::translate(face, {0.0f, half, 0.0f}));
        // The hub is 0.035 high, so half + 0.0175 rests its wide end on the disk. The bolt, 0.03
        // high, starts at half + 0.03 and sinks 0.005 into the hub.
        mesh.Append(hub, glm::translate(face, {0.0f, half + 0.0175f, 0.0f}));
        mesh.Append(bolt, glm::translate(face, {0.0f, half + 0.045f, 0.0f}));
    }
    return mesh;
}

// Initialised before the builders can be looked up by name: the lambda runs with the static
// objects and passes the functions by address, without building a mesh here.
const bool kRegistered = [] {
    ArtMesh::Register(names::mesh::kDroneBody, &DroneBody);
    ArtMesh::Register(names::mesh::kPropeller, &Propeller);
    ArtMesh::Register(names::mesh::kSawBlade, &SawBlade);
    return true;
}();

}  // namespace

}  // namespace sawfly
