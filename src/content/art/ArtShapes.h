#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "content/art/ArtMesh.h"

namespace sawfly {

// Low-poly primitives the game's art is assembled from. Each is centred on the origin, faces
// outward, and takes the builder's current colour and UV (ArtMesh::SetColor, SetUv).
class ArtShapes {
public:
    // A box of the given size with flat faces.
    static void Box(ArtMesh& out, const glm::vec3& size);
    // A cube of half size `halfSize` with edges rounded by `exponent` (2 a sphere; higher, sharper),
    // built as Radial (closed, shared vertices).
    static void RoundedCube(ArtMesh& out, int detail, float halfSize, float exponent);
    // A faceted frustum along y from -height/2 to +height/2, `sides` around, with flat caps (a
    // radius of 0 closes that end in a point). `twist` turns the ring by that fraction of a side.
    static void Frustum(ArtMesh& out, int sides, float bottomRadius, float topRadius, float height,
                        float twist = 0.0f);
    // An icosphere of `radius`, subdivided `detail` times (0..4): faceted or smooth.
    static void Sphere(ArtMesh& out, int detail, float radius, bool smooth);
    // A ring in the xz plane around y: `radius` to the tube's centre line, tube radius `tube`.
    // Smooth normals; `flatTube` true gives the tube a faceted look instead.
    static void Torus(ArtMesh& out, float radius, float tube, int segments, int tubeSides,
                      bool flatTube = false);
    // A closed, star-shaped solid: the unit icosphere subdivided `detail` times with each vertex at
    // `radiusAt(direction)` from the origin (radiusAt must stay above 0). Vertices are shared (every
    // edge belongs to exactly two triangles) and normals are smooth, from the faces.
    static void Radial(ArtMesh& out, int detail, const std::function<float(const glm::vec3&)>& radiusAt);
};

}  // namespace sawfly
