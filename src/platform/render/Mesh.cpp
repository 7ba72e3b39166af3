/*
 * Derives a mesh's bounding box and smooth vertex normals from its vertex and triangle arrays.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/math/Vector.h"

namespace sf {

void Mesh::RecalculateBounds() {
    // front() needs at least one vertex, so an empty mesh gets a zero box at the origin.
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    glm::vec3 lo = vertices_.front();
    glm::vec3 hi = vertices_.front();
    for (const glm::vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0.0f));
    // Testing i + 2 ignores one or two leftover indices at the end of the list.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<size_t>(triangles_[i]);
        const auto b = static_cast<size_t>(triangles_[i + 1]);
        const auto c = static_cast<size_t>(triangles_[i + 2]);
        // A negative index becomes a huge size_t in the casts, so these tests reject both ends of
        // the range.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size())
            continue;
        // The cross product's length is twice the area: this weights by area.
        const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (glm::vec3& n : sums) {
        n = NormalizeSafe(n);
    }
    SetNormals(std::move(sums));
}

}  // namespace sf
