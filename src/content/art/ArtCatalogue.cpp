/*
 * Supplies the names and the geometry that the game's art is built from. The two name lists cover
 * meshes and materials, and the other functions compute shapes: EnemyRadius gives the enemy's
 * outline by direction, and the eye, cheek and mouth positions are read off that same outline, so
 * the face follows the body when the outline changes. Nothing is stored between calls.
 */
#include "content/art/ArtCatalogue.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtPalette.h"
#include "content/game/GameNames.h"
#include "platform/math/Vector.h"

namespace sawfly {

namespace {

constexpr float kPi = 3.14159265359f;

// Smooth minimum: below both values, within ln(2)/k of the smaller; keeps the sole's edge round.
float SoftMin(float a, float b, float k) {
    return -std::log(std::exp(-k * a) + std::exp(-k * b)) / k;
}

// EnemyRadius expects a unit vector, so the direction is normalised first. A positive inset moves
// the point inwards from the skin.
glm::vec3 OnEnemySurface(const glm::vec3& direction, float inset) {
    const glm::vec3 d = sf::NormalizeSafe(direction);
    return ArtCatalogue::kEnemyCentre + d * (ArtCatalogue::EnemyRadius(d) - inset);
}

}  // namespace

std::vector<std::string> ArtCatalogue::MeshNames() {
    return {names::mesh::kEnemyBlob,   names::mesh::kEnemyEye,    names::mesh::kEnemyCheek,
            names::mesh::kEnemyMouth,  names::mesh::kCrystal,     names::mesh::kDroneBody,
            names::mesh::kPropeller,   names::mesh::kSawBlade,    names::mesh::kTileGround,
            names::mesh::kPathSegment, names::PathSegmentMesh(0), names::PathSegmentMesh(1),
            names::PathSegmentMesh(2), names::mesh::kSideWall,    names::mesh::kBorderMarker,
            names::mesh::kHeart,       names::mesh::kSpikeBall,   names::mesh::kJelly,
            names::mesh::kFinishLine,  names::mesh::kTubeRing,    names::mesh::kTrampoline,
            names::mesh::kFinalBlock,  names::mesh::kAccelerator};
}

std::vector<std::string> ArtCatalogue::MaterialNames() {
    std::vector<std::string> names = {
        names::material::kEnemySkin,   names::material::kEnemyCut,   names::material::kEnemyEye,
        names::material::kEnemyDetail, names::material::kCrystal,    names::material::kDrone,
        names::material::kPropeller,   names::material::kSaw,        names::material::kRope,
        names::material::kGround,      names::material::kPathActive, names::material::kPathIdle,
        names::material::kWall,        names::material::kBorder,     names::material::kHeart,
        names::material::kSpikeBall,   names::material::kJellyGlow,  names::material::kFinish,
        names::material::kTube,        names::material::kTrampoline, names::material::kAccelerator};
    // Tube materials run from 0 to 4 and final block materials from 0 to 3; raise these limits
    // when adding a variant.
    for (int i = 0; i < 5; ++i)
        names.push_back(names::TubeMaterial(i));
    for (int i = 0; i < 4; ++i)
        names.push_back(names::FinalBlockMaterial(i));
    return names;
}

float ArtCatalogue::EnemyRadius(const glm::vec3& d) {
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    const float side = 0.6f;
    const float up = d.y > 0.0f ? 0.6f : 0.5f;
    // Distance to an ellipsoid's surface along d, with a flatter lower half (0.5 against 0.6).
    float r = 1.0f / std::sqrt((horizontal / side) * (horizontal / side) + (d.y / up) * (d.y / up));
    // Blends in a flat floor at y = -0.5. Straight down both values are 0.5, and the soft minimum
    // gives about 0.46. The threshold avoids dividing by zero near the horizon.
    if (d.y < -0.01f)
        r = SoftMin(r, 0.5f / -d.y, 18.0f);
    // A soft drop-like tip on top.
    r += 0.12f * std::pow(std::max(d.y, 0.0f), 10.0f);
    // A gentle jelly wobble around the waist.
    const float angle = std::atan2(d.z, d.x);
    // Five lobes of 2.5 percent, fading to nothing at the poles, where the angle has no meaning.
    r *= 1.0f + 0.025f * std::sin(5.0f * angle) * (1.0f - d.y * d.y);
    return r;
}

glm::vec3 ArtCatalogue::EnemyEyePosition(int side) {
    // The side is -1 or 1 and mirrors x.
    return OnEnemySurface({0.3f * static_cast<float>(side), 0.5f, 0.81f}, 0.08f);
}

glm::vec3 ArtCatalogue::EnemyCheekPosition(int side) {
    return OnEnemySurface({0.56f * static_cast<float>(side), 0.2f, 0.8f}, 0.005f);
}

glm::vec3 ArtCatalogue::EnemyMouthPosition() {
    return OnEnemySurface({0.0f, 0.2f, 1.0f}, 0.012f);
}

glm::vec3 ArtCatalogue::DronePropellerMount(int index) {
    // Index 0 lies on +x and each step adds 60 degrees, so index 6 lands on 0 again.
    const float a = 2.0f * kPi * static_cast<float>(index) / 6.0f;
    return {std::cos(a) * 0.42f, 0.1f, std::sin(a) * 0.42f};
}

std::vector<glm::vec3> ArtCatalogue::PathSegmentPoints(int kind, int samples) {
    std::vector<glm::vec3> points;
    // At least two samples, as the step divides by samples - 1.
    samples = std::max(samples, 2);
    for (int i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples - 1);
        const float z = -kTileLength * 0.5f + t * kTileLength;
        float x = 0.0f;
        if (kind == 1 || kind == 2) {
            // Out to one side and back; zero slope at both ends, so tiles join smoothly.
            const float wave = 0.5f - 0.5f * std::cos(2.0f * kPi * t);
            // Kind 1 bends to -x and kind 2 to +x, reaching 1.8 halfway along and 0.9 at a
            // quarter. Other kinds stay straight.
            x = (kind == 1 ? -1.0f : 1.0f) * 1.8f * wave;
        }
        points.emplace_back(x, 0.0f, z);
    }
    return points;
}

}  // namespace sawfly
