/*
 * Builds vertex, normal, texture coordinate and index lists for simple shapes and hands them to
 * one function that loads them into a new mesh. The box and the sphere start from the platform's
 * mesh builders, while the flat grid is computed here point by point.
 */
#include "cutting/CutShapes.h"

#include "platform/assets/MeshBuilders.h"

namespace sawfly {

std::shared_ptr<sf::Mesh> CutShapes::MakeMesh(std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals,
                                              std::vector<glm::vec2> uvs, std::vector<int32_t> triangles) {
    auto mesh = std::make_shared<sf::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<sf::Mesh> CutShapes::Cube(float size, glm::vec3 centre) {
    const std::shared_ptr<sf::Mesh> box = sf::MeshBuilders::Box(glm::vec3(size));
    // The vertices are copied so they can be shifted. The normals and texture coordinates go
    // through unchanged, since moving a shape alters neither.
    std::vector<glm::vec3> vertices = box->vertices();
    for (glm::vec3& vertex : vertices)
        vertex += centre;
    return MakeMesh(std::move(vertices), box->normals(), box->uv(), box->triangles());
}

std::shared_ptr<sf::Mesh> CutShapes::Icosphere(int frequency, bool sharedVertices, float radius) {
    return sf::MeshBuilders::GeodesicSphere(frequency, radius, sharedVertices);
}

std::shared_ptr<sf::Mesh> CutShapes::Sheet(int cells, float cell) {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    // Half the edge length, subtracted from x and z to centre the grid: 2 cells of edge 1 give
    // half = 1 and coordinates -1, 0, 1.
    const float half = static_cast<float>(cells) * cell * 0.5f;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            v.push_back(
                glm::vec3(static_cast<float>(x) * cell - half, 0.0f, static_cast<float>(z) * cell - half));
            n.push_back(glm::vec3(0, 1, 0));
            uv.push_back(glm::vec2(static_cast<float>(x), static_cast<float>(z)) / static_cast<float>(cells));
        }
    }
    // A row has one more vertex than cells, so adding row to an index steps one grid line along z.
    // With 2 cells, row is 3 and the first square gives the triangles 0, 3, 1 and 1, 3, 4. Both
    // keep the same winding, so the sheet faces up throughout.
    const int row = cells + 1;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const int32_t i = z * row + x;
            for (int32_t k : {i, i + row, i + 1, i + 1, i + row, i + row + 1})
                t.push_back(k);
        }
    }
    return MakeMesh(v, n, uv, t);
}

}  // namespace sawfly
