#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "cutting/MeshSide.h"
#include "cutting/Plane.h"
#include "cutting/SliceWorkspace.h"
#include "cutting/VertexIndexMap.h"
#include "platform/render/Mesh.h"

namespace sawfly {

// One cut of one mesh: sorts the source triangles to the two sides of a plane, splits those that
// cross it, and finishes both halves (cap faces for solids, else optional back faces; then optional
// smoothing). Everything is computed in the constructor; the two result meshes are then read
// through PositiveSideMesh and NegativeSideMesh.
//
// Results are exactly those of the plain algorithm with linear searches: every corner takes the
// normal and texture coordinate of the first source vertex with an equal position, every emitted
// corner refers to the first equal vertex of its side, cap faces come first in reverse order of
// the cut segments. The searches are hashed (exact component equality, -0 equal to +0), so a cut
// costs time linear in the mesh size.
//
// Source meshes are taken as they are, with two mends: a triangle with an index outside the vertex
// array (or an incomplete last triangle) is skipped, and a missing normal or texture coordinate
// reads as zero. A position with a NaN component equals no other, so it refers to its own vertex.
class SlicesMetadata {
public:
    // Reads `mesh` during construction only; the plane is in the mesh's local space. Works in a
    // workspace of its own.
    SlicesMetadata(const Plane& plane, const sf::Mesh& mesh, bool isSolid, bool createReverseTriangleWindings,
                   bool shareVertices, bool smoothVertices);
    // The same cut, worked in `workspace`, which must outlive this object; the side meshes read its
    // lists, so read them before the workspace serves another cut.
    SlicesMetadata(const Plane& plane, const sf::Mesh& mesh, bool isSolid, bool createReverseTriangleWindings,
                   bool shareVertices, bool smoothVertices, SliceWorkspace& workspace);
    SlicesMetadata(const SlicesMetadata&) = delete;
    SlicesMetadata& operator=(const SlicesMetadata&) = delete;

    // The side's mesh, created on the first read and reloaded from the side's lists on every read.
    std::shared_ptr<sf::Mesh> PositiveSideMesh();
    std::shared_ptr<sf::Mesh> NegativeSideMesh();

    bool IsSolid() const { return _isSolid; }
    void SetIsSolid(bool isSolid) { _isSolid = isSolid; }

private:
    // Works in `borrowed` when given, else in `ownWorkspace`, which it keeps.
    SlicesMetadata(const Plane& plane, const sf::Mesh& mesh, bool isSolid, bool createReverseTriangleWindings,
                   bool shareVertices, bool smoothVertices, std::unique_ptr<SliceWorkspace> ownWorkspace,
                   SliceWorkspace* borrowed);

    // The four lists of one side and, among its vertices, the first of each cut-point position.
    struct SideLists {
        std::vector<glm::vec3>& vertices;
        std::vector<int32_t>& triangles;
        std::vector<glm::vec2>& uvs;
        std::vector<glm::vec3>& normals;
        VertexIndexMap& firstCutVertex;
        // Index of this side into SliceWorkspace::FirstOnSide.
        size_t side;
    };

    // One corner of a triangle to add. `normal` absent: computed from the triangle. `source`: the
    // first source vertex with this position (-1 for NaN positions and for cut points no source
    // vertex equals).
    struct Corner {
        glm::vec3 position;
        std::optional<glm::vec3> normal;
        glm::vec2 uv;
        int32_t source = -1;
        bool cutPoint = false;
    };

    SideLists Lists(MeshSide side);
    void ComputeNewMeshes();
    void AddTrianglesNormalAndUvs(MeshSide side, const Corner& a, const Corner& b, const Corner& c,
                                  bool shareVertices);
    // Appends one triangle; a corner with an absent normal gets ComputeNormal of its own triangle
    // order (A: A, B, C; B: B, C, A; C: C, A, B) when it needs a vertex of its own.
    void AddTrianglesNormalsAndUvs(SideLists side, const Corner& a, const Corner& b, const Corner& c,
                                   bool shareVertices);
    void AddCorner(SideLists& side, const Corner& corner, const glm::vec3& next, const glm::vec3& last,
                   bool shareVertices);
    // cross(b - a, c - a), not normalised: its length is twice the triangle's area.
    static glm::vec3 ComputeNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    glm::vec3 GetRayPlaneIntersectionPointAndUv(const glm::vec3& from, const glm::vec2& uvFrom,
                                                const glm::vec3& to, const glm::vec2& uvTo,
                                                glm::vec2& uv) const;
    // Signed distance from `from` along the unit direction towards `to` to the plane.
    float GetDistanceRelativeToPlane(const glm::vec3& from, const glm::vec3& to, glm::vec3& point) const;
    // uvFrom + (uvTo - uvFrom) * clamp(distance, 0, 1): the distance itself is the factor.
    static glm::vec2 InterpolateUvs(const glm::vec2& uvFrom, const glm::vec2& uvTo, float distance);
    void SetMeshData(MeshSide side);

    // Finishing steps. Solids first leave room for `capCount` caps at the front of each side
    // (before sorting: one cap per split triangle), which JoinPointsAlongPlane fills.
    static void LeaveCapRoom(SliceWorkspace::Side& side, size_t capCount);
    void JoinPointsAlongPlane();
    // Midpoint between the first cut point and the one furthest from it (the earliest of equally
    // distant ones); `distance` is that furthest distance. (0, 0, 0) and 0 with no cut points.
    glm::vec3 GetHalfwayPoint(float& distance) const;
    void AddReverseTriangleWinding();
    // Appends the negation of every normal present.
    static void AppendFlippedNormals(std::vector<glm::vec3>& normals);
    void SmoothVertices();
    static void DoSmoothing(std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& normals,
                            std::vector<int32_t>& triangles);

    std::shared_ptr<sf::Mesh> _positiveSideMesh;
    std::shared_ptr<sf::Mesh> _negativeSideMesh;
    Plane _plane;
    const sf::Mesh& _mesh;
    bool _isSolid;
    bool _useSharedVertices;
    bool _smoothVertices;
    bool _createReverseTriangleWindings;

    // Set only when no workspace was given.
    std::unique_ptr<SliceWorkspace> _ownWorkspace;
    SliceWorkspace& _work;
};

}  // namespace sawfly
