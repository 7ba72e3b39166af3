#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace sf {

// Low-poly meshes for the renderer's sandbox scenes and tests, centred on the origin, unit sized
// (a cube of side 1, spheres of radius 0.5, cylinders and cones 1 high). Faceted shapes carry one
// normal per face; smooth ones one per vertex. Front faces wind clockwise as seen from outside.
namespace demo_shapes {

std::shared_ptr<Mesh> Cube();
// Icosahedron subdivided `detail` times (0..3).
std::shared_ptr<Mesh> Sphere(int detail, bool smooth);
std::shared_ptr<Mesh> Cylinder(int sides);
std::shared_ptr<Mesh> Cone(int sides);
// A flat square of `size` on the xz plane facing up, in `tiles` x `tiles` squares coloured `a` and `b`
// alternately (vertex colours).
std::shared_ptr<Mesh> Ground(float size, int tiles, const glm::vec4& a, const glm::vec4& b);
// A flat square of side 1 on the xy plane facing -z (towards a camera looking along +z), uv 0..1.
std::shared_ptr<Mesh> Quad();

}  // namespace demo_shapes
}  // namespace sf
