#include "cutting/CutShapes.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/assets/MeshBuilders.h"
#include "platform/math/Vector.h"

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
    std::vector<glm::vec3> vertices = box->vertices();
    for (glm::vec3& vertex : vertices)
        vertex += centre;
    return MakeMesh(std::move(vertices), box->normals(), box->uv(), box->triangles());
}

std::shared_ptr<sf::Mesh> CutShapes::Icosphere(int frequency, bool sharedVertices, float radius) {
    const float p = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const glm::vec3 corners[12] = {{-1, p, 0},  {1, p, 0},  {-1, -p, 0}, {1, -p, 0}, {0, -1, p},  {0, 1, p},
                                   {0, -1, -p}, {0, 1, -p}, {p, 0, -1},  {p, 0, 1},  {-p, 0, -1}, {-p, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    std::map<std::tuple<long, long, long>, int32_t> merged;
    auto point = [&](const glm::vec3& raw) -> glm::vec3 { return sf::NormalizeSafe(raw) * radius; };
    auto add = [&](const glm::vec3& position) -> int32_t {
        if (sharedVertices) {
            const auto key = std::make_tuple(std::lround(position.x * 1e4f), std::lround(position.y * 1e4f),
                                             std::lround(position.z * 1e4f));
            auto found = merged.find(key);
            if (found != merged.end())
                return found->second;
            merged.emplace(key, static_cast<int32_t>(v.size()));
        }
        const glm::vec3 dir = sf::NormalizeSafe(position);
        v.push_back(position);
        n.push_back(dir);
        uv.push_back(glm::vec2(std::atan2(dir.z, dir.x) / 6.2831853f + 0.5f, dir.y * 0.5f + 0.5f));
        return static_cast<int32_t>(v.size() - 1);
    };
    for (const auto& face : faces) {
        const glm::vec3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
        auto at = [&](int i, int j) {
            const float fi = static_cast<float>(i) / static_cast<float>(frequency);
            const float fj = static_cast<float>(j) / static_cast<float>(frequency);
            return point(a + (b - a) * fi + (c - a) * fj);
        };
        for (int i = 0; i < frequency; ++i) {
            for (int j = 0; i + j < frequency; ++j) {
                const glm::vec3 tri[2][3] = {{at(i, j), at(i + 1, j), at(i, j + 1)},
                                             {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}};
                for (int k = 0; k < (i + j + 1 < frequency ? 2 : 1); ++k) {
                    // Front faces: cross(b - a, c - a) points out of the sphere, as on the cube.
                    const glm::vec3 q[3] = {tri[k][0], tri[k][1], tri[k][2]};
                    if (sharedVertices) {
                        for (const glm::vec3& corner : q)
                            t.push_back(add(corner));
                    } else {
                        const glm::vec3 faceNormal = sf::NormalizeSafe(glm::cross(q[1] - q[0], q[2] - q[0]));
                        for (const glm::vec3& corner : q) {
                            t.push_back(add(corner));
                            n.back() = faceNormal;
                        }
                    }
                }
            }
        }
    }
    return MakeMesh(v, n, uv, t);
}

std::shared_ptr<sf::Mesh> CutShapes::Sheet(int cells, float cell) {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    const float half = static_cast<float>(cells) * cell * 0.5f;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            v.push_back(
                glm::vec3(static_cast<float>(x) * cell - half, 0.0f, static_cast<float>(z) * cell - half));
            n.push_back(glm::vec3(0, 1, 0));
            uv.push_back(glm::vec2(static_cast<float>(x), static_cast<float>(z)) / static_cast<float>(cells));
        }
    }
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
