/*
 * Gives the tests short names for the mesh builders of CutShapes, so that they construct the same
 * shapes through one set of defaults. Combine alone does work of its own, joining two meshes into
 * a new one.
 */
#pragma once
// Meshes for the cutting tests and benchmarks, built in code.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "cutting/CutShapes.h"
#include "platform/render/Mesh.h"

namespace sawfly::testmeshes {

inline std::shared_ptr<sf::Mesh> MakeMesh(std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals,
                                          std::vector<glm::vec2> uvs, std::vector<int32_t> triangles) {
    return CutShapes::MakeMesh(std::move(vertices), std::move(normals), std::move(uvs), std::move(triangles));
}
inline std::shared_ptr<sf::Mesh> Cube(float size = 1.0f, glm::vec3 centre = glm::vec3(0.0f)) {
    return CutShapes::Cube(size, centre);
}
inline std::shared_ptr<sf::Mesh> Icosphere(int frequency, bool sharedVertices = true, float radius = 1.0f) {
    return CutShapes::Icosphere(frequency, sharedVertices, radius);
}
inline std::shared_ptr<sf::Mesh> Sheet(int cells, float cell = 1.0f) {
    return CutShapes::Sheet(cells, cell);
}

// Appends `other` to `mesh` (vertex indices offset), e.g. two separate solids in one mesh.
inline std::shared_ptr<sf::Mesh> Combine(const sf::Mesh& first, const sf::Mesh& second) {
    std::vector<glm::vec3> v = first.vertices(), n = first.normals();
    std::vector<glm::vec2> uv = first.uv();
    std::vector<int32_t> t = first.triangles();
    // Taken before the insert below, while v still holds only the first mesh. With 4 vertices
    // there, index 0 of the second mesh becomes 4.
    const auto offset = static_cast<int32_t>(v.size());
    v.insert(v.end(), second.vertices().begin(), second.vertices().end());
    // Normals and uvs are joined without padding, so `first` needs one of each per vertex;
    // otherwise those of `second` would slide onto the wrong vertices.
    n.insert(n.end(), second.normals().begin(), second.normals().end());
    uv.insert(uv.end(), second.uv().begin(), second.uv().end());
    for (int32_t index : second.triangles())
        t.push_back(index + offset);
    return MakeMesh(v, n, uv, t);
}

}  // namespace sawfly::testmeshes
