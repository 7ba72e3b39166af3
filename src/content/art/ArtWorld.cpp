// Meshes of the level: tiles, path markings, walls, border markers, the finish line, multiplier
// tubes, trampolines and the last level's blocks and accelerators (see ArtCatalogue.h).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtMesh.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtShapes.h"
#include "content/game/GameNames.h"
#include "platform/base/AssetRegistry.h"
#include "platform/math/Vector.h"

namespace sawfly {

namespace {

using P = ArtPalette;
// Half a turn in radians, for the round path ends, the wall's coping, the tilt of the tube ring
// and the slant of the chevrons.
constexpr float kPi = 3.14159265359f;

glm::mat4 At(const glm::vec3& position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// The box is coloured in a mesh of its own, so the colour currently set on out is not changed by
// the call.
void ColoredBox(ArtMesh& out, const glm::vec3& centre, const glm::vec3& size, const sf::Color& color) {
    ArtMesh box;
    box.SetColor(P::Vec(color));
    ArtShapes::Box(box, size);
    out.Append(box, At(centre));
}

// The origin is the middle of the top face: the ground lies at y = 0 and the body reaches down to
// -0.8. The banded top, four sides and a bottom close the slab.
ArtMesh TileGround() {
    const float w = ArtCatalogue::kTileWidth;
    const float l = ArtCatalogue::kTileLength;
    const float depth = 0.8f;
    ArtMesh mesh;
    // Bands across the track, so speed reads at a glance.
    constexpr int kBands = 6;
    // The band count is even, so a tile that begins with kGroundA ends with kGroundB, and the
    // alternation carries on across tiles laid end to end. An odd count would put two equal bands
    // side by side at the joins.
    for (int i = 0; i < kBands; ++i) {
        const float z0 = -l * 0.5f + l * static_cast<float>(i) / kBands;
        const float z1 = z0 + l / kBands;
        mesh.SetColor(P::Vec(i % 2 == 0 ? P::kGroundA : P::kGroundB));
        mesh.FacetQuad({-w * 0.5f, 0.0f, z0}, {-w * 0.5f, 0.0f, z1}, {w * 0.5f, 0.0f, z1},
                       {w * 0.5f, 0.0f, z0}, {0.0f, 1.0f, 0.0f});
    }
    mesh.SetColor(P::Vec(P::kGroundSide));
    // One pass adds two walls: the long side at x and the end at z, both on the side given by the
    // sign.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * w * 0.5f;
        mesh.FacetQuad({x, 0.0f, -l * 0.5f}, {x, 0.0f, l * 0.5f}, {x, -depth, l * 0.5f},
                       {x, -depth, -l * 0.5f}, {side, 0.0f, 0.0f});
        const float z = side * l * 0.5f;
        mesh.FacetQuad({-w * 0.5f, 0.0f, z}, {w * 0.5f, 0.0f, z}, {w * 0.5f, -depth, z},
                       {-w * 0.5f, -depth, z}, {0.0f, 0.0f, side});
    }
    mesh.FacetQuad({-w * 0.5f, -depth, -l * 0.5f}, {w * 0.5f, -depth, -l * 0.5f},
                   {w * 0.5f, -depth, l * 0.5f}, {-w * 0.5f, -depth, l * 0.5f}, {0.0f, -1.0f, 0.0f});
    return mesh;
}

// A flat ribbon along the segment's centre line with rounded ends, facing up.
ArtMesh PathSegment(int kind) {
    // The 33 points make 32 quads. The half width of 0.55 gives a ribbon 1.1 wide, and the lift of
    // 0.04 keeps it clear of the tile's top at y = 0, where the two would otherwise flicker
    // through each other.
    const std::vector<glm::vec3> line = ArtCatalogue::PathSegmentPoints(kind, 33);
    const float half = 0.55f;
    const float y = 0.04f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    ArtMesh mesh;
    std::vector<int32_t> left, right;
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction at a point is taken from its neighbours on both sides, which turns the
        // ribbon smoothly through bends. The first and last points have one neighbour, so the
        // indices are clamped and the point itself stands in for the other.
        const glm::vec3 ahead = line[std::min(i + 1, line.size() - 1)] - line[i == 0 ? 0 : i - 1];
        // For a line running towards +z this is +x, so left lies at -x and right at +x.
        const glm::vec3 side = sf::NormalizeSafe(glm::cross(up, ahead));
        left.push_back(mesh.AddVertex(line[i] - side * half + glm::vec3(0.0f, y, 0.0f), up));
        right.push_back(mesh.AddVertex(line[i] + side * half + glm::vec3(0.0f, y, 0.0f), up));
    }
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        mesh.Triangle(left[i], left[i + 1], right[i + 1], up);
        mesh.Triangle(left[i], right[i + 1], right[i], up);
    }
    // Round ends: half discs, so joined tiles read as one path.
    constexpr int kFan = 8;
    // The half discs bulge towards -z at the first point and +z at the last, whatever the line's
    // own direction, so they fit segments that start and end running along +z.
    for (int end = 0; end < 2; ++end) {
        const glm::vec3 c = (end == 0 ? line.front() : line.back()) + glm::vec3(0.0f, y, 0.0f);
        const float dir = end == 0 ? -1.0f : 1.0f;
        const int32_t centre = mesh.AddVertex(c, up);
        int32_t previous = -1;
        for (int k = 0; k <= kFan; ++k) {
            const float a = kPi * static_cast<float>(k) / kFan;
            const int32_t v =
                mesh.AddVertex(c + glm::vec3(std::cos(a) * half, 0.0f, dir * std::sin(a) * half), up);
            // Nine rim points make eight triangles; the first point has no predecessor and just
            // starts the fan.
            if (previous >= 0)
                mesh.Triangle(centre, previous, v, up);
            previous = v;
        }
    }
    return mesh;
}

// The box is raised by half its height so that the wall stands on y = 0 and ends at 1.2. The
// coping's radius of 0.2 is half the wall's thickness, so it sits flush with both sides and brings
// the total height to 1.4.
ArtMesh SideWall() {
    const float l = ArtCatalogue::kTileLength;
    ArtMesh mesh;
    ArtShapes::Box(mesh, {0.4f, 1.2f, l});
    ArtMesh out;
    out.Append(mesh, At({0.0f, 0.6f, 0.0f}));
    // A rounded coping along the top: a faceted half cylinder along z.
    constexpr int kSides = 6;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = kPi * static_cast<float>(i) / kSides, a1 = kPi * static_cast<float>(i + 1) / kSides;
        const glm::vec3 p0(std::cos(a0) * 0.2f, 1.2f + std::sin(a0) * 0.2f, 0.0f);
        const glm::vec3 p1(std::cos(a1) * 0.2f, 1.2f + std::sin(a1) * 0.2f, 0.0f);
        // Subtracting the coping's axis at y = 1.2 leaves the offset from that axis, which points
        // outward for this strip.
        const glm::vec3 mid = (p0 + p1) * 0.5f - glm::vec3(0.0f, 1.2f, 0.0f);
        const glm::vec3 back(0.0f, 0.0f, -l * 0.5f), front(0.0f, 0.0f, l * 0.5f);
        out.FacetQuad(p0 + back, p1 + back, p1 + front, p0 + front, mid);
        out.Facet(glm::vec3(0.0f, 1.2f, 0.0f) + back, p0 + back, p1 + back, {0.0f, 0.0f, -1.0f});
        out.Facet(glm::vec3(0.0f, 1.2f, 0.0f) + front, p0 + front, p1 + front, {0.0f, 0.0f, 1.0f});
    }
    return out;
}

ArtMesh BorderMarker() {
    ArtMesh mesh;
    constexpr int kBands = 4;
    for (int i = 0; i < kBands; ++i) {
        ArtMesh band;
        band.SetColor(P::Vec(i % 2 == 0 ? P::kFinishPost : P::kChequerLight));
        // The top radius of one band equals the bottom radius of the next, 0.14 for the first two,
        // so the post tapers without steps. Four bands of 0.18 reach y = 0.72.
        ArtShapes::Frustum(band, 8, 0.15f - 0.01f * i, 0.14f - 0.01f * i, 0.18f);
        mesh.Append(band, At({0.0f, 0.09f + 0.18f * i, 0.0f}));
    }
    ArtMesh top;
    top.SetColor(P::Vec(P::kFinishPost));
    ArtShapes::Sphere(top, 1, 0.1f, false);
    // With a radius of 0.1 around y = 0.8 the ball dips slightly into the post, which leaves no
    // gap between them.
    mesh.Append(top, At({0.0f, 0.8f, 0.0f}));
    return mesh;
}

ArtMesh FinishLine() {
    ArtMesh mesh;
    const float postX = 3.55f;
    const float height = 3.0f;
    // Striped posts with round tops.
    for (float side : {-1.0f, 1.0f}) {
        constexpr int kBands = 6;
        for (int i = 0; i < kBands; ++i) {
            ArtMesh band;
            band.SetColor(P::Vec(i % 2 == 0 ? P::kFinishPost : P::kChequerLight));
            ArtShapes::Frustum(band, 10, 0.17f, 0.17f, height / kBands);
            // The half step centres a band in its slot: six bands of 0.5 fill the post from 0 to
            // 3, with the first centred at 0.25.
            mesh.Append(band, At({side * postX, height / kBands * (static_cast<float>(i) + 0.5f), 0.0f}));
        }
        ArtMesh ball;
        ball.SetColor(P::Vec(ArtPalette::kTubes[2]));
        ArtShapes::Sphere(ball, 1, 0.24f, false);
        mesh.Append(ball, At({side * postX, height + 0.2f, 0.0f}));
    }
    // Chequered banner between the posts, two rows.
    constexpr int kColumns = 14;
    // The 14 columns span the distance between the post centres, 7.1, so a cell is about 0.507
    // wide. The two rows hang from y = 3.0 down to 2.4.
    const float cell = 2.0f * postX / kColumns;
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < kColumns; ++c) {
            const bool dark = (row + c) % 2 == 0;
            ColoredBox(mesh,
                       {-postX + cell * (static_cast<float>(c) + 0.5f), height - 0.15f - 0.3f * row, 0.0f},
                       {cell, 0.3f, 0.12f}, dark ? P::kChequerDark : P::kChequerLight);
        }
    }
    // The line on the ground.
    constexpr int kGroundColumns = 16;
    // The ground strip uses 16 columns of about 0.444 over the same span. Its rows are centred at
    // z = -0.3 and 0.3 and are 0.6 deep, so they meet at z = 0, and the boxes rest on y = 0.
    const float groundCell = 2.0f * postX / kGroundColumns;
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < kGroundColumns; ++c) {
            const bool dark = (row + c) % 2 == 1;
            ColoredBox(mesh,
                       {-postX + groundCell * (static_cast<float>(c) + 0.5f), 0.03f, -0.3f + 0.6f * row},
                       {groundCell, 0.06f, 0.6f}, dark ? P::kChequerDark : P::kChequerLight);
        }
    }
    return mesh;
}

// Torus lays its ring flat around y, hence the quarter turn when it is appended. The clear opening
// has a radius of 1.3 - 0.16 = 1.14.
ArtMesh TubeRing() {
    ArtMesh ring;
    ArtShapes::Torus(ring, 1.3f, 0.16f, 40, 10);
    ArtMesh mesh;
    // Standing up: the ring's axis along z, so the rig flies through it.
    mesh.Append(ring, glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(1.0f, 0.0f, 0.0f)));
    return mesh;
}

ArtMesh Trampoline() {
    ArtMesh mesh;
    ArtMesh frame;
    frame.SetColor(P::Vec(P::kTrampolineFrame));
    ArtShapes::Torus(frame, 0.72f, 0.08f, 24, 6, true);
    mesh.Append(frame, At({0.0f, 0.32f, 0.0f}));
    // A red pad with a white centre ring.
    ArtMesh pad;
    pad.SetColor(P::Vec(P::kTrampolinePad));
    // Pad, spot and dot overlap, so their tops must rise in that order: 0.34, 0.3475 and 0.355.
    // With equal tops the colours would flicker into each other.
    ArtShapes::Frustum(pad, 24, 0.7f, 0.7f, 0.04f);
    mesh.Append(pad, At({0.0f, 0.32f, 0.0f}));
    ArtMesh spot;
    spot.SetColor(P::Vec(P::kChequerLight));
    ArtShapes::Frustum(spot, 24, 0.3f, 0.3f, 0.045f);
    mesh.Append(spot, At({0.0f, 0.325f, 0.0f}));
    ArtMesh dot;
    dot.SetColor(P::Vec(P::kTrampolinePad));
    ArtShapes::Frustum(dot, 24, 0.14f, 0.14f, 0.05f);
    mesh.Append(dot, At({0.0f, 0.33f, 0.0f}));
    for (int i = 0; i < 4; ++i) {
        // The legs stand at 45, 135, 225 and 315 degrees. They run from y = 0 to 0.28, past the
        // frame's lower edge at 0.24.
        const float a = kPi * 0.25f + kPi * 0.5f * static_cast<float>(i);
        ArtMesh leg;
        leg.SetColor(P::Vec(P::kDroneDark));
        ArtShapes::Frustum(leg, 6, 0.06f, 0.045f, 0.28f);
        mesh.Append(leg, At({std::cos(a) * 0.62f, 0.14f, std::sin(a) * 0.62f}));
    }
    return mesh;
}

ArtMesh FinalBlock() {
    ArtMesh mesh;
    // The UV has to be set before the cube is added, because shapes take the value current at that
    // moment.
    mesh.SetUv(P::CellUv(1));
    ArtShapes::RoundedCube(mesh, 3, 0.5f, 8.0f);
    return mesh;
}

// The pad rests on y = 0 with its top at 0.1. The two rails end flush with its edges at x = 0.9 on
// either side and stand 0.04 higher.
ArtMesh Accelerator() {
    ArtMesh mesh;
    ColoredBox(mesh, {0.0f, 0.05f, 0.0f}, {1.8f, 0.1f, 2.4f}, P::kAcceleratorPad);
    ColoredBox(mesh, {-0.85f, 0.07f, 0.0f}, {0.1f, 0.14f, 2.4f}, P::kAcceleratorArrow);
    ColoredBox(mesh, {0.85f, 0.07f, 0.0f}, {0.1f, 0.14f, 2.4f}, P::kAcceleratorArrow);
    // Three chevrons pointing +z, each two slanted bars.
    for (int i = 0; i < 3; ++i) {
        const float z = -0.7f + 0.7f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            ArtMesh bar;
            bar.SetColor(P::Vec(P::kAcceleratorArrow));
            ArtShapes::Box(bar, {0.78f, 0.06f, 0.2f});
            // The bars sit on the pad's top, from y = 0.10 to 0.16. Turning by 39.6 degrees swings
            // a bar's outer end towards -z and its inner end towards +z. Half its length covers
            // about 0.3 in x after the turn, so from centres at 0.3 the inner ends meet at x = 0
            // and form the tip.
            glm::mat4 m = At({side * 0.3f, 0.13f, z});
            m = glm::rotate(m, side * kPi * 0.22f, glm::vec3(0.0f, 1.0f, 0.0f));
            mesh.Append(bar, m);
        }
    }
    return mesh;
}

// Registers the builders during static initialisation. The path segment goes to the AssetRegistry
// directly, because its builder needs the parameter text that the plain mesh functions do not
// take.
const bool kRegistered = [] {
    ArtMesh::Register(names::mesh::kTileGround, &TileGround);
    sf::AssetRegistry::AddBuilder<sf::Mesh>(names::mesh::kPathSegment, [](const std::string& params) {
        int kind = 0;
        // No parameter means kind 0. Otherwise exactly one digit below kPathSegmentKinds is
        // accepted, so 2 passes while 3, 02 and x are refused. The message spells out the kinds
        // and has to follow if their number changes.
        if (!params.empty()) {
            if (params.size() != 1 || params[0] < '0' ||
                params[0] >= static_cast<char>('0' + ArtCatalogue::kPathSegmentKinds))
                throw std::runtime_error("the segment kind is 0, 1 or 2");
            kind = params[0] - '0';
        }
        return PathSegment(kind).ToMesh(false);
    });
    ArtMesh::Register(names::mesh::kSideWall, &SideWall, false);
    ArtMesh::Register(names::mesh::kBorderMarker, &BorderMarker);
    ArtMesh::Register(names::mesh::kFinishLine, &FinishLine);
    ArtMesh::Register(names::mesh::kTubeRing, &TubeRing, false);
    ArtMesh::Register(names::mesh::kTrampoline, &Trampoline);
    ArtMesh::Register(names::mesh::kFinalBlock, &FinalBlock, false);
    ArtMesh::Register(names::mesh::kAccelerator, &Accelerator);
    return true;
}();

}  // namespace

}  // namespace sawfly
