// The finishing steps of a cut: cap faces, back faces and smoothing.
#include <algorithm>

#include "cutting/SlicesMetadata.h"
#include "platform/math/Vector.h"

namespace sawfly {

namespace {

void WriteCap(std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& normals, size_t slot,
              const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& normal) {
    const size_t base = slot * 3;
    vertices[base] = a;
    vertices[base + 1] = b;
    vertices[base + 2] = c;
    normals[base] = normal;
    normals[base + 1] = normal;
    normals[base + 2] = normal;
}

}  // namespace

void SlicesMetadata::LeaveCapRoom(SliceWorkspace::Side& side, size_t capCount) {
    // The caps' own triangles are 0, 1, 2, 3, ...; their vertices are written once the cut points
    // are known.
    const size_t room = capCount * 3;
    side.vertices.resize(room, glm::vec3(0.0f));
    side.normals.resize(room, glm::vec3(0.0f));
    side.uvs.resize(room, glm::vec2(0.0f));
    side.triangles.resize(room);
    for (size_t k = 0; k < room; ++k)
        side.triangles[k] = static_cast<int32_t>(k);
}

void SlicesMetadata::JoinPointsAlongPlane() {
    float distance = 0.0f;
    const glm::vec3 halfway = GetHalfwayPoint(distance);
    const size_t capCount = _work.pointsAlongPlane_.size() / 2;
    if (capCount == 0)
        return;

    // Each cap is one triangle at the front of its side, in front of every earlier cap: the cap of
    // the last segment ends up first. Writing every cap straight into its final slot (the room
    // LeaveCapRoom left) gives the same lists as inserting them one by one at the front, in linear
    // time.
    for (size_t pair = 0; pair < capCount; ++pair) {
        const glm::vec3& first = _work.pointsAlongPlane_[pair * 2];
        const glm::vec3& second = _work.pointsAlongPlane_[pair * 2 + 1];
        const glm::vec3 normal = sf::NormalizeSafe(ComputeNormal(halfway, second, first));
        const glm::vec3 flipped = -normal;
        const size_t slot = capCount - 1 - pair;
        // Both caps face out of their own half.
        if (Plane::Dot(normal, _plane.normal) > 0.0f) {
            WriteCap(_work.positive_.vertices, _work.positive_.normals, slot, halfway, first, second,
                     flipped);
            WriteCap(_work.negative_.vertices, _work.negative_.normals, slot, halfway, second, first, normal);
        } else {
            WriteCap(_work.positive_.vertices, _work.positive_.normals, slot, halfway, second, first, normal);
            WriteCap(_work.negative_.vertices, _work.negative_.normals, slot, halfway, first, second,
                     flipped);
        }
    }
}

glm::vec3 SlicesMetadata::GetHalfwayPoint(float& distance) const {
    distance = 0.0f;
    if (_work.pointsAlongPlane_.empty())
        return glm::vec3(0.0f);
    const glm::vec3 first = _work.pointsAlongPlane_.front();
    glm::vec3 furthest(0.0f);
    for (const glm::vec3& point : _work.pointsAlongPlane_) {
        const float along = glm::length(point - first);
        if (along > distance) {
            distance = along;
            furthest = point;
        }
    }
    return first + (furthest - first) * 0.5f;
}

void SlicesMetadata::AddReverseTriangleWinding() {
    for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
        SideLists lists = Lists(side);
        const size_t start = lists.vertices.size();
        lists.vertices.resize(start * 2);
        std::copy_n(lists.vertices.begin(), start,
                    lists.vertices.begin() + static_cast<std::ptrdiff_t>(start));
        lists.uvs.resize(start * 2);
        std::copy_n(lists.uvs.begin(), start, lists.uvs.begin() + static_cast<std::ptrdiff_t>(start));
        AppendFlippedNormals(lists.normals);

        const size_t triangleEntries = lists.triangles.size();
        lists.triangles.resize(triangleEntries * 2);
        const auto offset = static_cast<int32_t>(start);
        for (size_t t = 0; t + 2 < triangleEntries; t += 3) {
            lists.triangles[triangleEntries + t] = offset + lists.triangles[t];
            lists.triangles[triangleEntries + t + 1] = offset + lists.triangles[t + 2];
            lists.triangles[triangleEntries + t + 2] = offset + lists.triangles[t + 1];
        }
    }
}

void SlicesMetadata::AppendFlippedNormals(std::vector<glm::vec3>& normals) {
    const size_t count = normals.size();
    normals.resize(count * 2);
    for (size_t i = 0; i < count; ++i)
        normals[count + i] = -normals[i];
}

void SlicesMetadata::SmoothVertices() {
    DoSmoothing(_work.positive_.vertices, _work.positive_.normals, _work.positive_.triangles);
    DoSmoothing(_work.negative_.vertices, _work.negative_.normals, _work.negative_.triangles);
}

void SlicesMetadata::DoSmoothing(std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& normals,
                                 std::vector<int32_t>& triangles) {
    std::fill(normals.begin(), normals.end(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = static_cast<size_t>(triangles[t]);
        const auto b = static_cast<size_t>(triangles[t + 1]);
        const auto c = static_cast<size_t>(triangles[t + 2]);
        // Not normalised: larger faces weigh more.
        const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& normal : normals)
        normal = sf::NormalizeSafe(normal);
}

}  // namespace sawfly
