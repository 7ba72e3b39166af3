#include "cutting/SlicesMetadata.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/math/Vector.h"

namespace sawfly {

SlicesMetadata::SlicesMetadata(const Plane& plane, const sf::Mesh& mesh, bool isSolid,
                               bool createReverseTriangleWindings, bool shareVertices, bool smoothVertices)
    : SlicesMetadata(plane, mesh, isSolid, createReverseTriangleWindings, shareVertices, smoothVertices,
                     std::make_unique<SliceWorkspace>(), nullptr) {}

SlicesMetadata::SlicesMetadata(const Plane& plane, const sf::Mesh& mesh, bool isSolid,
                               bool createReverseTriangleWindings, bool shareVertices, bool smoothVertices,
                               SliceWorkspace& workspace)
    : SlicesMetadata(plane, mesh, isSolid, createReverseTriangleWindings, shareVertices, smoothVertices,
                     nullptr, &workspace) {}

SlicesMetadata::SlicesMetadata(const Plane& plane, const sf::Mesh& mesh, bool isSolid,
                               bool createReverseTriangleWindings, bool shareVertices, bool smoothVertices,
                               std::unique_ptr<SliceWorkspace> ownWorkspace, SliceWorkspace* borrowed)
    : _plane(plane),
      _mesh(mesh),
      _isSolid(isSolid),
      _useSharedVertices(shareVertices),
      _smoothVertices(smoothVertices),
      _createReverseTriangleWindings(createReverseTriangleWindings),
      _ownWorkspace(std::move(ownWorkspace)),
      _work(borrowed != nullptr ? *borrowed : *_ownWorkspace) {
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
    SliceWorkspace::Side& lists = side == MeshSide::Positive ? _work.positive_ : _work.negative_;
    return {lists.vertices, lists.triangles,      lists.uvs,
            lists.normals,  lists.firstCutVertex, side == MeshSide::Positive ? size_t{0} : size_t{1}};
}

void SlicesMetadata::ComputeNewMeshes() {
    const std::vector<int32_t>& triangles = _mesh.triangles();
    const std::vector<glm::vec3>& vertices = _mesh.vertices();
    const std::vector<glm::vec3>& normals = _mesh.normals();
    const std::vector<glm::vec2>& uvs = _mesh.uv();
    const size_t vertexCount = vertices.size();

    _work.Clear();
    _work.firstSourceVertex_.Reset(vertexCount);
    _work.firstSourceVertex_.RecordAll(vertices, _work.firstSources_);
    _work.onPositiveSide_.resize(vertexCount);
    for (size_t v = 0; v < vertexCount; ++v)
        _work.onPositiveSide_[v] = _plane.GetSide(vertices[v]) ? 1 : 0;
    _work.firstOnSide_.assign(vertexCount,
                              SliceWorkspace::FirstOnSide{{VertexIndexMap::kNone, VertexIndexMap::kNone}});
    // Raw pointers: the lists below only grow at the back, and these three do not change size
    // while triangles are sorted; through them the hot loop need not reload the lists.
    const int32_t* firstSource = _work.firstSources_.data();
    const uint8_t* onPositiveSide = _work.onPositiveSide_.data();
    SliceWorkspace::FirstOnSide* firstOnSide = _work.firstOnSide_.data();
    // Room for as many cut points as the previous cut had: a workspace that cuts the same mesh
    // again does not grow its maps.
    _work.positive_.firstCutVertex.Reset(_work.positive_.firstCutVertex.size());
    _work.negative_.firstCutVertex.Reset(_work.negative_.firstCutVertex.size());
    // Most triangles land whole on one side; room for about half of the mesh on each side saves
    // most of the lists' regrowth.
    for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
        SideLists lists = Lists(side);
        lists.vertices.reserve(vertexCount / 2 + 16);
        lists.normals.reserve(vertexCount / 2 + 16);
        lists.uvs.reserve(vertexCount / 2 + 16);
        lists.triangles.reserve(triangles.size() / 2 + 48);
    }

    auto corner = [&](int32_t index) {
        const int32_t first = firstSource[index];
        const auto j = static_cast<size_t>(first >= 0 ? first : index);
        Corner c;
        c.position = vertices[static_cast<size_t>(index)];
        c.uv = j < uvs.size() ? uvs[j] : glm::vec2(0.0f);
        c.normal = j < normals.size() ? normals[j] : glm::vec3(0.0f);
        c.source = first;
        return c;
    };
    // A cut point's equal source position is looked up once, not per corner that uses it.
    auto cut = [&](const glm::vec3& point, const glm::vec2& uv) {
        Corner c;
        c.position = point;
        c.uv = uv;
        c.source = _work.firstSourceVertex_.Find(vertices, point);
        c.cutPoint = true;
        return c;
    };
    auto valid = [&](int32_t index) { return index >= 0 && static_cast<size_t>(index) < vertexCount; };

    if (_isSolid) {
        // Every split triangle gets a cap at the front of each side: counting them first leaves the
        // room there, so the shell need not move once sorted.
        size_t capCount = 0;
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            if (!valid(triangles[i]) || !valid(triangles[i + 1]) || !valid(triangles[i + 2]))
                continue;
            const int sides = onPositiveSide[triangles[i]] + onPositiveSide[triangles[i + 1]] +
                              onPositiveSide[triangles[i + 2]];
            capCount += sides == 1 || sides == 2 ? 1 : 0;
        }
        for (SliceWorkspace::Side* side : {&_work.positive_, &_work.negative_})
            LeaveCapRoom(*side, capCount);
    }

    // Source vertices are visited in the triangles' order, which jumps around memory: on a mesh
    // too large for the cache the state of the corners a few triangles ahead is fetched early.
    constexpr size_t kAhead = 8 * 3;
    const bool fetchAhead = vertexCount > 16384;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (fetchAhead && i + kAhead + 2 < triangles.size()) {
            for (size_t k = 0; k < 3; ++k) {
                const int32_t ahead = triangles[i + kAhead + k];
                if (valid(ahead)) {
                    __builtin_prefetch(firstOnSide + ahead);
                    __builtin_prefetch(&vertices[static_cast<size_t>(ahead)]);
                }
            }
        }
        if (!valid(triangles[i]) || !valid(triangles[i + 1]) || !valid(triangles[i + 2]))
            continue;
        const bool sideA = onPositiveSide[triangles[i]] != 0;
        const bool sideB = onPositiveSide[triangles[i + 1]] != 0;
        const bool sideC = onPositiveSide[triangles[i + 2]] != 0;

        if (sideA == sideB && sideB == sideC) {
            // Whole triangles share vertices: a corner whose position the side already holds only
            // adds its index, any other adds its vertex with the given normal. This is the common
            // case, kept free of the general corner path.
            const size_t sideIndex = sideA ? 0 : 1;
            SliceWorkspace::Side& out = sideA ? _work.positive_ : _work.negative_;
            for (size_t k = 0; k < 3; ++k) {
                const int32_t index = triangles[i + k];
                const int32_t source = firstSource[index];
                const auto newIndex = static_cast<int32_t>(out.vertices.size());
                if (source >= 0) {
                    int32_t& known = firstOnSide[source].index[sideIndex];
                    if (known != VertexIndexMap::kNone) {
                        out.triangles.push_back(known);
                        continue;
                    }
                    known = newIndex;
                }
                const auto j = static_cast<size_t>(source >= 0 ? source : index);
                out.vertices.push_back(vertices[static_cast<size_t>(index)]);
                out.normals.push_back(j < normals.size() ? normals[j] : glm::vec3(0.0f));
                out.uvs.push_back(j < uvs.size() ? uvs[j] : glm::vec2(0.0f));
                out.triangles.push_back(newIndex);
            }
            continue;
        }

        Corner a = corner(triangles[i]);
        Corner b = corner(triangles[i + 1]);
        Corner c = corner(triangles[i + 2]);

        // Split triangles compute every normal.
        a.normal.reset();
        b.normal.reset();
        c.normal.reset();
        const MeshSide same = sideA ? MeshSide::Positive : MeshSide::Negative;
        const MeshSide other = sideA ? MeshSide::Negative : MeshSide::Positive;
        const bool share = _useSharedVertices;
        glm::vec2 uv1;
        glm::vec2 uv2;
        glm::vec3 point1;
        glm::vec3 point2;
        if (sideA == sideB) {
            point1 = GetRayPlaneIntersectionPointAndUv(b.position, b.uv, c.position, c.uv, uv1);
            point2 = GetRayPlaneIntersectionPointAndUv(c.position, c.uv, a.position, a.uv, uv2);
            const Corner i1 = cut(point1, uv1), i2 = cut(point2, uv2);
            AddTrianglesNormalAndUvs(same, a, b, i1, share);
            AddTrianglesNormalAndUvs(same, a, i1, i2, share);
            AddTrianglesNormalAndUvs(other, i1, c, i2, share);
        } else if (sideA == sideC) {
            point1 = GetRayPlaneIntersectionPointAndUv(a.position, a.uv, b.position, b.uv, uv1);
            point2 = GetRayPlaneIntersectionPointAndUv(b.position, b.uv, c.position, c.uv, uv2);
            const Corner i1 = cut(point1, uv1), i2 = cut(point2, uv2);
            AddTrianglesNormalAndUvs(same, a, i1, c, share);
            AddTrianglesNormalAndUvs(same, i1, i2, c, share);
            AddTrianglesNormalAndUvs(other, i1, b, i2, share);
        } else {
            point1 = GetRayPlaneIntersectionPointAndUv(a.position, a.uv, b.position, b.uv, uv1);
            point2 = GetRayPlaneIntersectionPointAndUv(a.position, a.uv, c.position, c.uv, uv2);
            const Corner i1 = cut(point1, uv1), i2 = cut(point2, uv2);
            AddTrianglesNormalAndUvs(same, a, i1, i2, share);
            AddTrianglesNormalAndUvs(other, i1, b, c, share);
            AddTrianglesNormalAndUvs(other, i1, c, i2, share);
        }
        _work.pointsAlongPlane_.push_back(point1);
        _work.pointsAlongPlane_.push_back(point2);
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

void SlicesMetadata::AddTrianglesNormalAndUvs(MeshSide side, const Corner& a, const Corner& b,
                                              const Corner& c, bool shareVertices) {
    AddTrianglesNormalsAndUvs(Lists(side), a, b, c, shareVertices);
}

void SlicesMetadata::AddTrianglesNormalsAndUvs(SideLists side, const Corner& a, const Corner& b,
                                               const Corner& c, bool shareVertices) {
    // Corners go in order, so B and C already see the vertex that A may have added.
    AddCorner(side, a, b.position, c.position, shareVertices);
    AddCorner(side, b, c.position, a.position, shareVertices);
    AddCorner(side, c, a.position, b.position, shareVertices);
}

void SlicesMetadata::AddCorner(SideLists& side, const Corner& corner, const glm::vec3& next,
                               const glm::vec3& last, bool shareVertices) {
    // While triangles are sorted the side's lists only grow at the back, so a first vertex keeps
    // its index. The side's first vertex of each source position, cut point or not, is remembered
    // per source position; a cut point with a position no source vertex has is found in the side's
    // cut-point map. So only cut points need a search.
    const int32_t cut =
        corner.cutPoint ? side.firstCutVertex.Find(side.vertices, corner.position) : VertexIndexMap::kNone;
    const int32_t source = corner.source;
    int32_t* firstOnSide =
        source >= 0 ? &_work.firstOnSide_[static_cast<size_t>(source)].index[side.side] : nullptr;
    const int32_t repeated = firstOnSide != nullptr ? *firstOnSide : VertexIndexMap::kNone;
    int32_t found = cut;
    if (found == VertexIndexMap::kNone || (repeated != VertexIndexMap::kNone && repeated < found))
        found = repeated;

    const auto newIndex = static_cast<int32_t>(side.vertices.size());
    const int32_t first = found != VertexIndexMap::kNone ? found : newIndex;
    if (firstOnSide != nullptr)
        *firstOnSide = first;
    if (found != VertexIndexMap::kNone && shareVertices) {
        side.triangles.push_back(found);
        return;
    }
    // A corner that does not share still gets a vertex of its own, but its triangle refers to the
    // first equal vertex.
    side.vertices.push_back(corner.position);
    if (corner.cutPoint && cut == VertexIndexMap::kNone && VertexIndexMap::Recordable(corner.position)) {
        side.firstCutVertex.Add(side.vertices, newIndex);
    }
    side.normals.push_back(corner.normal ? *corner.normal : ComputeNormal(corner.position, next, last));
    side.uvs.push_back(corner.uv);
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
