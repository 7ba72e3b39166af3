#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace sawfly {

// Procedural meshes to cut: the slicing demo's shapes, also used by the cutting tests and benchmark.
// Triangles are clockwise seen from outside (front faces).
class CutShapes {
public:
    static std::shared_ptr<sf::Mesh> MakeMesh(std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals,
                                              std::vector<glm::vec2> uvs, std::vector<int32_t> triangles);

    // Axis-aligned cube of edge `size` centred at `centre`: 24 vertices (4 per face, so every corner
    // position appears three times with different normals and texture coordinates), 12 triangles.
    static std::shared_ptr<sf::Mesh> Cube(float size = 1.0f, glm::vec3 centre = glm::vec3(0.0f));

    // MeshBuilders::GeodesicSphere: 20 x frequency^2 triangles, merged or faceted vertices.
    static std::shared_ptr<sf::Mesh> Icosphere(int frequency, bool sharedVertices = true,
                                               float radius = 1.0f);

    // Open sheet in the xz plane, centred at the origin: cells x cells squares of edge `cell`,
    // vertices on the grid points, two triangles per square, facing up.
    static std::shared_ptr<sf::Mesh> Sheet(int cells, float cell = 1.0f);
};

}  // namespace sawfly
