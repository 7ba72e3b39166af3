#include "cutting/SlicesMetadata.h"

#include <algorithm>

#include "platform/math/Vector.h"

namespace sawfly {

SlicesMetadata::SlicesMetadata(const Plane& plane, const sf::Mesh& mesh, bool isSolid,
                               bool createReverseTriangleWindings, bool shareVertices, bool smoothVertices)
    : _plane(plane),
      _mesh(mesh),
      _isSolid(isSolid),
      _useSharedVertices(shareVertices),
      _smoothVertices(smoothVertices),
      _createReverseTriangleWindings(createReverseTriangleWindings) {
    ComputeNewMeshes();
}

std::shared_ptr<sf::Mesh> SlicesMetadata::PositiveSideMesh() {
    if (!_positiveSideMesh)
        _positiveSideMesh = std::make_shared<sf::Mesh>();
    SetMeshData(MeshSide::Positive);
    return _positiveSideMesh;
}

std::shared_ptr<sf::Mesh> SlicesMetadata::NegativeSideMesh() {
    if (!_negativeSideMesh)
        _negativeSideMesh = std::make_shared<sf::Mesh>();
    SetMeshData(MeshSide::Negative);
    return _negativeSideMesh;
}

SlicesMetadata::SideLists SlicesMetadata::Lists(MeshSide side) {
    if (side == MeshSide::Positive) {
        return {_positiveSideVertices, _positiveSideTriangles, _positiveSideUvs, _positiveSideNormals,
                _positiveFirstVertex};
    }
    return {_negativeSideVertices, _negativeSideTriangles, _negativeSideUvs, _negativeSideNormals,
            _negativeFirstVertex};
}

void SlicesMetadata::ComputeNewMeshes() {
    const std::vector<int32_t>& triangles = _mesh.triangles();
    const std::vector<glm::vec3>& vertices = _mesh.vertices();
    const std::vector<glm::vec3>& normals = _mesh.normals();
    const std::vector<glm::vec2>& uvs = _mesh.uv();
    const size_t vertexCount = vertices.size();

    // firstEqual[v]: the first source vertex whose position equals that of v (v itself when none
    // does, which only happens for positions holding a NaN).
    std::vector<int32_t> firstEqual(vertexCount);
    {
        VertexIndexMap sourceFirst;
        sourceFirst.Reset(vertexCount);
        for (size_t v = 0; v < vertexCount; ++v) {
            firstEqual[v] = sourceFirst.FindOrAdd(vertices[v], static_cast<int32_t>(v));
        }
    }
    _positiveFirstVertex.Reset(vertexCount / 2);
    _negativeFirstVertex.Reset(vertexCount / 2);

    struct Corner {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        bool positive;
    };
    auto corner = [&](int32_t index) {
        const auto j = static_cast<size_t>(firstEqual[static_cast<size_t>(index)]);
        Corner c;
        c.position = vertices[static_cast<size_t>(index)];
        c.uv = j < uvs.size() ? uvs[j] : glm::vec2(0.0f);
        c.normal = j < normals.size() ? normals[j] : glm::vec3(0.0f);
        c.positive = _plane.GetSide(c.position);
        return c;
    };
    auto valid = [&](int32_t index) { return index >= 0 && static_cast<size_t>(index) < vertexCount; };

    const std::optional<glm::vec3> computed;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (!valid(triangles[i]) || !valid(triangles[i + 1]) || !valid(triangles[i + 2]))
            continue;
        const Corner a = corner(triangles[i]);
        const Corner b = corner(triangles[i + 1]);
        const Corner c = corner(triangles[i + 2]);

        if (a.positive == b.positive && b.positive == c.positive) {
            AddTrianglesNormalAndUvs(a.positive ? MeshSide::Positive : MeshSide::Negative, a.position,
                                     a.normal, a.uv, b.position, b.normal, b.uv, c.position, c.normal, c.uv,
                                     true);
            continue;
        }

        const MeshSide same = a.positive ? MeshSide::Positive : MeshSide::Negative;
        const MeshSide other = a.positive ? MeshSide::Negative : MeshSide::Positive;
        const bool share = _useSharedVertices;
        glm::vec2 uv1;
        glm::vec2 uv2;
        glm::vec3 point1;
        glm::vec3 point2;
        if (a.positive == b.positive) {
            point1 = GetRayPlaneIntersectionPointAndUv(b.position, b.uv, c.position, c.uv, uv1);
            point2 = GetRayPlaneIntersectionPointAndUv(c.position, c.uv, a.position, a.uv, uv2);
            AddTrianglesNormalAndUvs(same, a.position, computed, a.uv, b.position, computed, b.uv, point1,
                                     computed, uv1, share);
            AddTrianglesNormalAndUvs(same, a.position, computed, a.uv, point1, computed, uv1, point2,
                                     computed, uv2, share);
            AddTrianglesNormalAndUvs(other, point1, computed, uv1, c.position, computed, c.uv, point2,
                                     computed, uv2, share);
        } else if (a.positive == c.positive) {
            point1 = GetRayPlaneIntersectionPointAndUv(a.position, a.uv, b.position, b.uv, uv1);
            point2 = GetRayPlaneIntersectionPointAndUv(b.position, b.uv, c.position, c.uv, uv2);
            AddTrianglesNormalAndUvs(same, a.position, computed, a.uv, point1, computed, uv1, c.position,
                                     computed, c.uv, share);
            AddTrianglesNormalAndUvs(same, point1, computed, uv1, point2, computed, uv2, c.position, computed,
                                     c.uv, share);
            AddTrianglesNormalAndUvs(other, point1, computed, uv1, b.position, computed, b.uv, point2,
                                     computed, uv2, share);
        } else {
            point1 = GetRayPlaneIntersectionPointAndUv(a.position, a.uv, b.position, b.uv, uv1);
            point2 = GetRayPlaneIntersectionPointAndUv(a.position, a.uv, c.position, c.uv, uv2);
            AddTrianglesNormalAndUvs(same, a.position, computed, a.uv, point1, computed, uv1, point2,
                                     computed, uv2, share);
            AddTrianglesNormalAndUvs(other, point1, computed, uv1, b.position, computed, b.uv, c.position,
                                     computed, c.uv, share);
            AddTrianglesNormalAndUvs(other, point1, computed, uv1, c.position, computed, c.uv, point2,
                                     computed, uv2, share);
        }
        _pointsAlongPlane.push_back(point1);
        _pointsAlongPlane.push_back(point2);
    }

    if (_isSolid) {
        JoinPointsAlongPlane();
    } else if (_createReverseTriangleWindings) {
        AddReverseTriangleWinding();
    }
    if (_smoothVertices) {
        SmoothVertices();
    }
}

void SlicesMetadata::AddTrianglesNormalAndUvs(MeshSide side, const glm::vec3& a,
                                              const std::optional<glm::vec3>& normalA, const glm::vec2& uvA,
                                              const glm::vec3& b, const std::optional<glm::vec3>& normalB,
                                              const glm::vec2& uvB, const glm::vec3& c,
                                              const std::optional<glm::vec3>& normalC, const glm::vec2& uvC,
                                              bool shareVertices) {
    AddTrianglesNormalsAndUvs(Lists(side), a, normalA, uvA, b, normalB, uvB, c, normalC, uvC, shareVertices);
}

void SlicesMetadata::AddTrianglesNormalsAndUvs(SideLists side, const glm::vec3& a,
                                               const std::optional<glm::vec3>& normalA, const glm::vec2& uvA,
                                               const glm::vec3& b, const std::optional<glm::vec3>& normalB,
                                               const glm::vec2& uvB, const glm::vec3& c,
                                               const std::optional<glm::vec3>& normalC, const glm::vec2& uvC,
                                               bool shareVertices) {
    // Corners go in order, so B and C already see the vertex that A may have added.
    AddCorner(side, a, normalA, uvA, b, c, shareVertices);
    AddCorner(side, b, normalB, uvB, c, a, shareVertices);
    AddCorner(side, c, normalC, uvC, a, b, shareVertices);
}

void SlicesMetadata::AddCorner(SideLists& side, const glm::vec3& position,
                               const std::optional<glm::vec3>& normal, const glm::vec2& uv,
                               const glm::vec3& next, const glm::vec3& last, bool shareVertices) {
    // The side's lists only grow at the back while triangles are sorted, so the first vertex with
    // an equal position keeps its index. A corner that does not share still gets a vertex of its own,
    // but its triangle refers to the first equal vertex.
    const auto newIndex = static_cast<int32_t>(side.vertices.size());
    const int32_t first = side.firstVertex.FindOrAdd(position, newIndex);
    if (first != newIndex && shareVertices) {
        side.triangles.push_back(first);
        return;
    }
    side.vertices.push_back(position);
    side.normals.push_back(normal ? *normal : ComputeNormal(position, next, last));
    side.uvs.push_back(uv);
    side.triangles.push_back(first);
}

glm::vec3 SlicesMetadata::ComputeNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return glm::cross(b - a, c - a);
}

glm::vec3 SlicesMetadata::GetRayPlaneIntersectionPointAndUv(const glm::vec3& from, const glm::vec2& uvFrom,
                                                            const glm::vec3& to, const glm::vec2& uvTo,
                                                            glm::vec2& uv) const {
    glm::vec3 point;
    const float distance = GetDistanceRelativeToPlane(from, to, point);
    uv = InterpolateUvs(uvFrom, uvTo, distance);
    return point;
}

float SlicesMetadata::GetDistanceRelativeToPlane(const glm::vec3& from, const glm::vec3& to,
                                                 glm::vec3& point) const {
    const glm::vec3 direction = sf::NormalizeSafe(to - from);
    const float distance = _plane.RayDistance(from, direction);
    point = from + direction * distance;
    return distance;
}

glm::vec2 SlicesMetadata::InterpolateUvs(const glm::vec2& uvFrom, const glm::vec2& uvTo, float distance) {
    const float t = std::clamp(distance, 0.0f, 1.0f);
    return uvFrom + (uvTo - uvFrom) * t;
}

void SlicesMetadata::SetMeshData(MeshSide side) {
    const SideLists lists = Lists(side);
    sf::Mesh& mesh = side == MeshSide::Positive ? *_positiveSideMesh : *_negativeSideMesh;
    mesh.SetVertices(lists.vertices);
    mesh.SetTriangles(lists.triangles);
    mesh.SetNormals(lists.normals);
    mesh.SetUV(lists.uvs);
}

}  // namespace sawfly
