// Meshes of the enemy and its details, its crystal and the collectables (see ArtCatalogue.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtMesh.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtShapes.h"
#include "content/game/GameNames.h"
#include "platform/assets/MeshBuilders.h"
#include "platform/math/Vector.h"

namespace sawfly {

namespace {

using P = ArtPalette;
constexpr float kPi = 3.14159265359f;

// Scales first and moves afterwards, so `position` is in the target's own units and is not
// multiplied by `scale`.
glm::mat4 At(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

ArtMesh EnemyBlob() {
    ArtMesh mesh;
    ArtShapes::Radial(mesh, 3, &ArtCatalogue::EnemyRadius);
    // Radial builds around the origin, and this shift puts the feet at the pivot. The loop below
    // subtracts the same centre to get directions, so it has to run after the shift.
    for (size_t i = 0; i < mesh.vertexCount(); ++i)
        mesh.positions()[i] += ArtCatalogue::kEnemyCentre;
    // A lighter face and belly, blended smoothly between the skin cell and the belly cell (the
    // palette is filtered); every vertex stays at or beyond the skin cell's centre, off cell 0.
    std::vector<glm::vec2> uv;
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3 d = sf::NormalizeSafe(mesh.positions()[i] - ArtCatalogue::kEnemyCentre);
        // Front is 0 up to d.z = 0.35 and 1 from 0.8; low is 1 down from d.y = -0.1 and 0 from
        // 0.25. For d.z = 0.575 and d.y = 0 they are 0.5 and 0.714, so belly is 0.357 and u runs
        // from 0.375 to about 0.464. Directions at or below d.y = -0.8 stay plain skin.
        const float front = std::clamp((d.z - 0.35f) / 0.45f, 0.0f, 1.0f);
        const float low = std::clamp((0.25f - d.y) / 0.35f, 0.0f, 1.0f);
        const float belly = front * low * (d.y > -0.8f ? 1.0f : 0.0f);
        uv.push_back(glm::mix(P::CellUv(1), P::CellUv(2), belly));
    }
    // One entry was pushed per vertex in vertex order, which the replaced array must match.
    mesh.SetUvs(std::move(uv));
    return mesh;
}

ArtMesh EnemyEye() {
    ArtMesh mesh;
    mesh.SetColor(P::Vec(P::kEyeWhite));
    ArtShapes::Sphere(mesh, 2, 0.18f, true);
    ArtMesh pupil;
    pupil.SetColor(P::Vec(P::kEyePupil));
    ArtShapes::Sphere(pupil, 2, 0.11f, true);
    // Flattened to 0.066 deep, the pupil reaches z = 0.115 + 0.066 = 0.181, just past the
    // eyeball's 0.18. Moving it back or flattening it more would sink it into the white.
    mesh.Append(pupil, At({0.0f, 0.0f, 0.115f}, {1.0f, 1.0f, 0.6f}));
    ArtMesh shine;
    shine.SetColor(P::Vec(P::kEyeWhite));
    ArtShapes::Sphere(shine, 1, 0.03f, true);
    mesh.Append(shine, At({0.04f, 0.05f, 0.178f}));
    return mesh;
}

ArtMesh EnemyCheek() {
    ArtMesh mesh;
    mesh.SetColor(P::Vec(P::kCheek));
    // Radius 0.5 makes the sphere one unit across, so the scale below is directly the cheek's
    // width, height and depth. Append copies the vertex colours, so `out` needs no colour of its
    // own.
    ArtShapes::Sphere(mesh, 2, 0.5f, true);
    ArtMesh out;
    out.Append(mesh, At(glm::vec3(0.0f), {0.16f, 0.09f, 0.03f}));
    return out;
}

// A tube along a downward arc, closed with small round ends.
ArtMesh EnemyMouth() {
    ArtMesh mesh;
    mesh.SetColor(P::Vec(P::kEyePupil));
    constexpr int kSteps = 10;
    constexpr int kSides = 6;
    const float radius = 0.085f;
    const float tube = 0.022f;
    auto arc = [&](int i) {
        // The angle runs from 207 to 333 degrees, the bottom of a circle. Adding `radius` to y
        // puts the lowest point (i = 5, 270 degrees) at y = 0, with the ends about 0.046 higher.
        const float a = kPi * (1.15f + 0.7f * static_cast<float>(i) / kSteps);
        return glm::vec3(std::cos(a) * radius, std::sin(a) * radius + radius, 0.0f);
    };
    for (int i = 0; i <= kSteps; ++i) {
        const glm::vec3 c = arc(i);
        // Taking `radius` off again gives the direction away from the arc's centre. Together with
        // z it spans the plane across the tube, so each ring stands square to the arc.
        const glm::vec3 radial = sf::NormalizeSafe(glm::vec3(c.x, c.y - radius, 0.0f));
        for (int j = 0; j < kSides; ++j) {
            const float b = 2.0f * kPi * static_cast<float>(j) / kSides;
            const glm::vec3 n = radial * std::cos(b) + glm::vec3(0.0f, 0.0f, std::sin(b));
            mesh.AddVertex(c + n * tube, n);
        }
    }
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSides; ++j) {
            const int32_t p0 = i * kSides + j, p1 = (i + 1) * kSides + j;
            // The modulo joins the last side of a ring back to its first, so no seam vertices are
            // added.
            const int32_t p2 = (i + 1) * kSides + (j + 1) % kSides, p3 = i * kSides + (j + 1) % kSides;
            // The normals of two opposite corners add up to a direction out of the quad.
            // Triangle() uses it to fix the winding, so the order of the corners here does not
            // matter.
            const glm::vec3 out =
                mesh.normals()[static_cast<size_t>(p0)] + mesh.normals()[static_cast<size_t>(p2)];
            mesh.Triangle(p0, p1, p2, out);
            mesh.Triangle(p0, p2, p3, out);
        }
    }
    for (int end : {0, kSteps}) {
        ArtMesh cap;
        cap.SetColor(P::Vec(P::kEyePupil));
        // A ball of the tube's own radius fills each open end. It needs its own colour because
        // Append keeps the colours of the appended mesh.
        ArtShapes::Sphere(cap, 1, tube, true);
        mesh.Append(cap, At(arc(end)));
    }
    return mesh;
}

ArtMesh Crystal() {
    ArtMesh mesh;
    ArtMesh crown;
    // Frustums are centred on their height. The crown's bottom (0.09 - 0.05) and the pavilion's
    // top (-0.09 + 0.13) meet at y = 0.04 with equal radius 0.18; changing a height or offset
    // alone opens a gap or an overlap.
    ArtShapes::Frustum(crown, 8, 0.18f, 0.1f, 0.1f);
    mesh.Append(crown, At({0.0f, 0.09f, 0.0f}));
    ArtMesh pavilion;
    ArtShapes::Frustum(pavilion, 8, 0.0f, 0.18f, 0.26f);
    mesh.Append(pavilion, At({0.0f, -0.09f, 0.0f}));
    return mesh;
}

// Polar radius of the classic heart curve about a point inside it, sampled once into a table.
float HeartOutline(float angle) {
    constexpr int kTable = 720;
    static const std::vector<float> table = [] {
        std::vector<float> radius(kTable, 0.0f);
        const glm::vec2 centre(0.0f, -1.0f);
        // Far more samples than the 720 half-degree bins, and each bin keeps its largest distance,
        // so the table follows the outer edge.
        for (int i = 0; i < 20000; ++i) {
            const float t = 2.0f * kPi * static_cast<float>(i) / 20000.0f;
            const float s = std::sin(t);
            const glm::vec2 p(16.0f * s * s * s, 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) -
                                                     2.0f * std::cos(3 * t) - std::cos(4 * t));
            const glm::vec2 d = p - centre;
            float a = std::atan2(d.y, d.x);
            if (a < 0.0f)
                a += 2.0f * kPi;
            // Rounding can bring an angle just under a full turn to bin 720; the modulo takes it
            // back to 0.
            const int bin = static_cast<int>(a / (2.0f * kPi) * kTable) % kTable;
            radius[static_cast<size_t>(bin)] = std::max(radius[static_cast<size_t>(bin)], glm::length(d));
        }
        // An empty bin copies the one before it. Bin 0 looks back at the last bin, which may
        // itself be filled only during the first pass, hence the second.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < kTable; ++i)
                if (radius[static_cast<size_t>(i)] == 0.0f)
                    radius[static_cast<size_t>(i)] = radius[static_cast<size_t>((i + kTable - 1) % kTable)];
        return radius;
    }();
    // Only one turn is added, which suits the atan2 range; an angle below minus a full turn would
    // give a negative index.
    float a = angle < 0.0f ? angle + 2.0f * kPi : angle;
    const float f = a / (2.0f * kPi) * kTable;
    const int i0 = static_cast<int>(f) % kTable;
    const int i1 = (i0 + 1) % kTable;
    // Blends neighbouring bins, the last one with bin 0. At 0.25 degrees f is 0.5, so bins 0 and 1
    // count half each.
    const float w = f - std::floor(f);
    return table[static_cast<size_t>(i0)] * (1.0f - w) + table[static_cast<size_t>(i1)] * w;
}

ArtMesh Heart() {
    // The curve spans x from -16 to 16, so this makes it 0.64 wide.
    constexpr float kScale = 0.64f / 32.0f;
    constexpr float kHalfDepth = 0.13f;
    ArtMesh mesh;
    mesh.SetUv(P::CellUv(1));
    // Solves (r * planar / outline)^2 + (r * d.z / kHalfDepth)^2 = 1 for r: an ellipsoid whose
    // radius in the xy plane follows the heart. Along z planar is 0 and r is 0.13; in the xy plane
    // r is the outline itself.
    ArtShapes::Radial(mesh, 3, [&](const glm::vec3& d) {
        const float planar = std::sqrt(d.x * d.x + d.y * d.y);
        const float outline = HeartOutline(std::atan2(d.y, d.x)) * kScale;
        const float a = planar / outline;
        const float b = d.z / kHalfDepth;
        return 1.0f / std::sqrt(a * a + b * b);
    });
    return mesh;
}

ArtMesh SpikeBall() {
    ArtMesh mesh;
    mesh.SetUv(P::CellUv(1));
    ArtShapes::Sphere(mesh, 1, 0.26f, false);
    // Used only for its vertices, which give the spike directions.
    const auto ico = sf::MeshBuilders::Icosphere(0);
    ArtMesh spike;
    spike.SetUv(P::CellUv(2));
    ArtShapes::Frustum(spike, 5, 0.09f, 0.0f, 0.26f);
    for (const glm::vec3& v : ico->vertices()) {
        const glm::vec3 d = sf::NormalizeSafe(v);
        // Rotate the spike's +y onto d.
        const glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), d);
        // The angle between +y and d. When d lies along the y axis the cross product vanishes and
        // gives no axis to turn about, so straight up needs no turn and straight down takes a half
        // turn about x.
        const float angle = std::acos(std::clamp(d.y, -1.0f, 1.0f));
        // The spike is turned about its own middle and then moved out. Its base sits at 0.32 -
        // 0.13 = 0.19, inside the 0.26 ball, and its tip at 0.45.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), d * 0.32f);
        if (glm::length(axis) > 1e-5f)
            m = glm::rotate(m, angle, sf::NormalizeSafe(axis));
        else if (d.y < 0.0f)
            m = glm::rotate(m, kPi, glm::vec3(1.0f, 0.0f, 0.0f));
        mesh.Append(spike, m);
    }
    return mesh;
}

ArtMesh Jelly() {
    ArtMesh mesh;
    mesh.SetUv(P::CellUv(1));
    ArtShapes::RoundedCube(mesh, 3, 0.3f, 4.0f);
    return mesh;
}

// The constant exists for the side effect of its initialiser, which registers the build functions
// during static initialisation. Passing false drops the vertex colours of the art that draws from
// a palette texture.
const bool kRegistered = [] {
    ArtMesh::Register(names::mesh::kEnemyBlob, &EnemyBlob, false);
    ArtMesh::Register(names::mesh::kEnemyEye, &EnemyEye);
    ArtMesh::Register(names::mesh::kEnemyCheek, &EnemyCheek);
    ArtMesh::Register(names::mesh::kEnemyMouth, &EnemyMouth);
    ArtMesh::Register(names::mesh::kCrystal, &Crystal);
    ArtMesh::Register(names::mesh::kHeart, &Heart, false);
    ArtMesh::Register(names::mesh::kSpikeBall, &SpikeBall, false);
    ArtMesh::Register(names::mesh::kJelly, &Jelly);
    return true;
}();

}  // namespace

}  // namespace sawfly
