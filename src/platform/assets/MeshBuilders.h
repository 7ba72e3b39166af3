#pragma once
// Procedural meshes, registered with the AssetRegistry under these names (sizes in world units, all
// centred on the origin, front faces clockwise as seen from outside):
//   box[:sx,sy,sz]             a 1x1x1 box (or of the given size), 24 vertices, flat faces
//   icosphere[:n]              a sphere of diameter 1, the icosahedron subdivided n times (0..6, default 2)
//   sphere                     icosphere:2
//   capsule[:radius,height]    along y, radius 0.5 and total height 2 by default
//   cylinder[:radius,height]   along y with flat caps, radius 0.5 and height 2 by default
//   plane[:size,segments]      on the xz plane facing +y, 10 units and 10 segments a side by default
// and Wavefront OBJ files (".obj": v, vt, vn and polygon faces, converted to the left-handed frame).

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace sf {

class MeshBuilders {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    static std::shared_ptr<Mesh> Icosphere(int subdivisions);
    // Geodesic sphere of radius `radius` from the same icosahedron: each face split into
    // frequency x frequency triangles on the flat face, then projected onto the sphere, so any
    // frequency works (not only powers of two); 20 x frequency^2 triangles. With `sharedVertices`
    // equal positions are merged (normals radial, texture coordinates from longitude and latitude);
    // otherwise every triangle has three vertices of its own with its face normal.
    static std::shared_ptr<Mesh> GeodesicSphere(int frequency, float radius, bool sharedVertices);
    static std::shared_ptr<Mesh> Capsule(float radius, float height);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height);
    static std::shared_ptr<Mesh> Plane(float size, int segments);
    // Throws std::runtime_error naming the line of a malformed file.
    static std::shared_ptr<Mesh> ReadObj(const std::string& text);
};

}  // namespace sf
