#pragma once
// Checks on closed meshes shared by the art and cutting tests.

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace sf::test {

// The volume enclosed by the triangles, signed: positive when they wind outward (each
// face's cross(b - a, c - a) pointing out, as the box builder's do).
inline double SignedVolume(const sf::Mesh& mesh) {
    const auto& t = mesh.triangles();
    double sum = 0.0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::dvec3 a = mesh.vertices()[t[i]], b = mesh.vertices()[t[i + 1]],
                         c = mesh.vertices()[t[i + 2]];
        sum += glm::dot(a, glm::cross(b, c));
    }
    return sum / 6.0;
}

// Directed edges between welded positions that no triangle runs back along: none on a closed,
// consistently wound surface.
inline int UnmatchedEdges(const sf::Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> weld;
    auto key = [&](int32_t index) {
        const glm::vec3 p = mesh.vertices()[static_cast<size_t>(index)] * 1e4f;
        const auto k = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        return weld.emplace(k, static_cast<int>(weld.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const int corner[3] = {key(t[i]), key(t[i + 1]), key(t[i + 2])};
        for (int k = 0; k < 3; ++k) {
            const int from = corner[k], to = corner[(k + 1) % 3];
            if (from != to)
                ++edges[{from, to}];
        }
    }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        unmatched += back == edges.end() || back->second != count ? 1 : 0;
    }
    return unmatched;
}

}  // namespace sf::test
