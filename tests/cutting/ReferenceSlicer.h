/*
 * Splits a mesh into lists for the two sides of a plane. All the work happens in the constructor,
 * so the public lists are complete once the object exists. A triangle on one side is added whole;
 * a crossing one becomes three, and its two intersection points are stored as a pair. After the
 * last triangle, a solid mesh is closed with a cap built from these pairs, or else an open one may
 * get reversed copies of its faces. Smoothing comes last because it replaces the normals using the
 * finished triangles.
 */
#pragma once
// The cutting algorithm written plainly, with linear searches and front insertion: the yardstick
// for the shipped SlicesMetadata, which must give byte-identical lists. Quadratic; tests and
// benchmarks only. It carries the same two mends as the shipped one: a corner whose position
// equals nothing (NaN) refers to its own vertex, and invalid triangles or missing normals and
// texture coordinates are skipped or read as zero.

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "cutting/Plane.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

namespace sawfly::reference {

// Vertices, uvs and normals run in parallel and must grow together, one entry of each per vertex.
// Triangles holds indices into them, three per triangle, and can be longer when corners are
// shared.
struct SideLists {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> triangles;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;
};

class ReferenceSlicer {
public:
    SideLists positive;
    SideLists negative;
    // Entries 2i and 2i + 1 are the two ends of one triangle's cut, so the order and the even
    // length matter to the cap.
    std::vector<glm::vec3> pointsAlongPlane;

    ReferenceSlicer(const Plane& plane, const sf::Mesh& mesh, bool isSolid,
                    bool createReverseTriangleWindings, bool shareVertices, bool smoothVertices)
        : plane_(plane),
          isSolid_(isSolid),
          useSharedVertices_(shareVertices),
          smoothVertices_(smoothVertices),
          createReverseTriangleWindings_(createReverseTriangleWindings) {
        ComputeNewMeshes(mesh);
    }

private:
    // Compares exactly, without a tolerance: 0 and -0 are equal, and a NaN differs even from
    // itself.
    static bool Equal(const glm::vec3& a, const glm::vec3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    // Gives the lowest matching index, or -1. The lowest one matters, because it decides which of
    // several vertices at one position is used.
    static int32_t IndexOf(const std::vector<glm::vec3>& list, const glm::vec3& p) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (Equal(list[i], p))
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    void ComputeNewMeshes(const sf::Mesh& mesh) {
        const auto& triangles = mesh.triangles();
        const auto& vertices = mesh.vertices();
        const auto& normals = mesh.normals();
        const auto& uvs = mesh.uv();
        // An empty normal tells Add to compute one from the triangle. It is passed for the pieces
        // of cut triangles, while whole triangles keep the normals of the mesh.
        const std::optional<glm::vec3> absent;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            // One or two leftover indices at the end form no triangle and are ignored.
            if (i + 2 >= triangles.size())
                break;
            bool valid = true;
            for (size_t k = 0; k < 3; ++k) {
                if (triangles[i + k] < 0 || static_cast<size_t>(triangles[i + k]) >= vertices.size())
                    valid = false;
            }
            if (!valid)
                continue;
            glm::vec3 p[3];
            glm::vec3 n[3];
            glm::vec2 uv[3];
            bool s[3];
            for (size_t k = 0; k < 3; ++k) {
                p[k] = vertices[static_cast<size_t>(triangles[i + k])];
                // Attributes come from the first vertex at this position, not from the corner's
                // own. If vertices 2 and 7 coincide, a corner that refers to 7 reads the uv and
                // normal of 2.
                int32_t j = IndexOf(vertices, p[k]);
                if (j < 0)
                    j = triangles[i + k];
                const auto uj = static_cast<size_t>(j);
                uv[k] = uj < uvs.size() ? uvs[uj] : glm::vec2(0.0f);
                n[k] = uj < normals.size() ? normals[uj] : glm::vec3(0.0f);
                s[k] = plane_.GetSide(p[k]);
            }
            const glm::vec3 &A = p[0], &B = p[1], &C = p[2];
            if (s[0] == s[1] && s[1] == s[2]) {
                // Whole triangles share vertices whatever the setting says; useSharedVertices_
                // affects only the pieces of cut ones.
                Add(s[0] ? positive : negative, A, n[0], uv[0], B, n[1], uv[1], C, n[2], uv[2], true, false);
                continue;
            }
            // S is the side of corner A and O the opposite one. The three cases below differ in
            // which corner stands alone: C, B or A. The lone corner gives one triangle and the
            // other two corners a quad, split into two, with the corner order of the original
            // kept.
            SideLists& S = s[0] ? positive : negative;
            SideLists& O = s[0] ? negative : positive;
            const bool share = useSharedVertices_;
            glm::vec3 I1, I2;
            glm::vec2 U1, U2;
            if (s[0] == s[1]) {
                I1 = Intersect(B, uv[1], C, uv[2], U1);
                I2 = Intersect(C, uv[2], A, uv[0], U2);
                Add(S, A, absent, uv[0], B, absent, uv[1], I1, absent, U1, share, false);
                Add(S, A, absent, uv[0], I1, absent, U1, I2, absent, U2, share, false);
                Add(O, I1, absent, U1, C, absent, uv[2], I2, absent, U2, share, false);
            } else if (s[0] == s[2]) {
                I1 = Intersect(A, uv[0], B, uv[1], U1);
                I2 = Intersect(B, uv[1], C, uv[2], U2);
                Add(S, A, absent, uv[0], I1, absent, U1, C, absent, uv[2], share, false);
                Add(S, I1, absent, U1, I2, absent, U2, C, absent, uv[2], share, false);
                Add(O, I1, absent, U1, B, absent, uv[1], I2, absent, U2, share, false);
            } else {
                I1 = Intersect(A, uv[0], B, uv[1], U1);
                I2 = Intersect(A, uv[0], C, uv[2], U2);
                Add(S, A, absent, uv[0], I1, absent, U1, I2, absent, U2, share, false);
                Add(O, I1, absent, U1, B, absent, uv[1], C, absent, uv[2], share, false);
                Add(O, I1, absent, U1, C, absent, uv[2], I2, absent, U2, share, false);
            }
            pointsAlongPlane.push_back(I1);
            pointsAlongPlane.push_back(I2);
        }
        // The cap takes precedence: a solid mesh gets no reversed faces even if both flags are
        // set.
        if (isSolid_) {
            JoinPointsAlongPlane();
        } else if (createReverseTriangleWindings_) {
            AddReverseTriangleWinding(positive);
            AddReverseTriangleWinding(negative);
        }
        if (smoothVertices_) {
            DoSmoothing(positive);
            DoSmoothing(negative);
        }
    }

    glm::vec3 Intersect(const glm::vec3& P, const glm::vec2& uvP, const glm::vec3& Q, const glm::vec2& uvQ,
                        glm::vec2& uv) const {
        const glm::vec3 u = sf::NormalizeSafe(Q - P);
        const float c = u.x * plane_.normal.x + u.y * plane_.normal.y + u.z * plane_.normal.z;
        float t = 0.0f;
        // Since u has length 1, t is a distance along the edge: from y = -1 to y = 3 with the
        // plane at y = 0, c is 1, t is 1 and the hit is at y = 0. An edge parallel to the plane
        // has c = 0, and the hit stays at P instead of dividing by zero.
        if (c != 0.0f) {
            t = (-(P.x * plane_.normal.x + P.y * plane_.normal.y + P.z * plane_.normal.z) - plane_.distance) /
                c;
        }
        const glm::vec3 hit(P.x + u.x * t, P.y + u.y * t, P.z + u.z * t);
        const float f = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        uv = glm::vec2(uvP.x + (uvQ.x - uvP.x) * f, uvP.y + (uvQ.y - uvP.y) * f);
        return hit;
    }

    // Not normalised: the length is twice the triangle's area, and a degenerate triangle gives
    // zero.
    static glm::vec3 ComputeNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        return glm::cross(b - a, c - a);
    }

    static void AddVertNormalUv(SideLists& l, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                                std::optional<int32_t> index) {
        // Inserting at an index relies on Add having already raised the old indices. The three
        // calls with 0, 1 and 2 put the new triangle first in all the lists.
        if (index) {
            const auto i = static_cast<std::ptrdiff_t>(*index);
            l.vertices.insert(l.vertices.begin() + i, p);
            l.uvs.insert(l.uvs.begin() + i, uv);
            l.normals.insert(l.normals.begin() + i, n);
            l.triangles.insert(l.triangles.begin() + i, *index);
        } else {
            l.vertices.push_back(p);
            l.normals.push_back(n);
            l.uvs.push_back(uv);
            // Searched after the push, so the vertex finds itself unless an equal position stands
            // earlier. If p is already at 4 and is added again at 9, the triangle refers to 4.
            int32_t first = IndexOf(l.vertices, p);
            if (first < 0)
                first = static_cast<int32_t>(l.vertices.size() - 1);
            l.triangles.push_back(first);
        }
    }

    static void Add(SideLists& l, const glm::vec3& A, std::optional<glm::vec3> nA, const glm::vec2& uvA,
                    const glm::vec3& B, std::optional<glm::vec3> nB, const glm::vec2& uvB, const glm::vec3& C,
                    std::optional<glm::vec3> nC, const glm::vec2& uvC, bool shareVertices, bool addFirst) {
        // Looked up before the indices are shifted. That does no harm, as the callers that add at
        // the front pass false for shareVertices and the result is then unused.
        const int32_t jA = IndexOf(l.vertices, A);
        if (addFirst) {
            // Three vertices are about to go in front, so an existing triangle 0, 1, 2 has to
            // become 3, 4, 5 to keep its corners.
            for (int32_t& t : l.triangles)
                t += 3;
        }
        if (jA >= 0 && shareVertices) {
            l.triangles.push_back(jA);
        } else {
            if (!nA)
                nA = ComputeNormal(A, B, C);
            AddVertNormalUv(l, A, *nA, uvA, addFirst ? std::optional<int32_t>(0) : std::nullopt);
        }
        // Searched only now that A is in the list, so a B at the same position can share it.
        const int32_t jB = IndexOf(l.vertices, B);
        if (jB >= 0 && shareVertices) {
            l.triangles.push_back(jB);
        } else {
            if (!nB)
                nB = ComputeNormal(B, C, A);
            AddVertNormalUv(l, B, *nB, uvB, addFirst ? std::optional<int32_t>(1) : std::nullopt);
        }
        const int32_t jC = IndexOf(l.vertices, C);
        if (jC >= 0 && shareVertices) {
            l.triangles.push_back(jC);
        } else {
            if (!nC)
                nC = ComputeNormal(C, A, B);
            AddVertNormalUv(l, C, *nC, uvC, addFirst ? std::optional<int32_t>(2) : std::nullopt);
        }
    }

    // Takes the middle between the first point and the one furthest from it: (0, 0, 0) and (4, 0,
    // 0) give (2, 0, 0). Among equally distant points the earliest wins.
    glm::vec3 GetHalfwayPoint(float& distance) const {
        if (pointsAlongPlane.empty()) {
            distance = 0.0f;
            return glm::vec3(0.0f);
        }
        const glm::vec3 first = pointsAlongPlane[0];
        glm::vec3 furthest(0.0f);
        distance = 0.0f;
        for (const glm::vec3& p : pointsAlongPlane) {
            const float dd = glm::length(p - first);
            if (dd > distance) {
                distance = dd;
                furthest = p;
            }
        }
        return first + (furthest - first) * 0.5f;
    }

    void JoinPointsAlongPlane() {
        float distance = 0.0f;
        const glm::vec3 h = GetHalfwayPoint(distance);
        const glm::vec2 zero(0.0f);
        for (size_t i = 0; i < pointsAlongPlane.size(); i += 2) {
            const glm::vec3 F = pointsAlongPlane[i];
            const glm::vec3 S = pointsAlongPlane[i + 1];
            // This is the normal of the winding h, S, F; its sign against the plane's normal
            // decides which half gets that winding.
            const glm::vec3 nCap = sf::NormalizeSafe(ComputeNormal(h, S, F));
            const float along =
                nCap.x * plane_.normal.x + nCap.y * plane_.normal.y + nCap.z * plane_.normal.z;
            if (along > 0.0f) {
                // The positive half's cap must face against the plane's normal and the negative
                // half's along it, so each gets the opposite winding and normal. Nothing is
                // shared, which gives the cap its own vertices. As each triangle goes in front,
                // the last pair ends up first.
                Add(positive, h, -nCap, zero, F, -nCap, zero, S, -nCap, zero, false, true);
                Add(negative, h, nCap, zero, S, nCap, zero, F, nCap, zero, false, true);
            } else {
                Add(positive, h, nCap, zero, S, nCap, zero, F, nCap, zero, false, true);
                Add(negative, h, -nCap, zero, F, -nCap, zero, S, -nCap, zero, false, true);
            }
        }
    }

    static void AddReverseTriangleWinding(SideLists& l) {
        const auto start = static_cast<int32_t>(l.vertices.size());
        // Copies are needed because a vector must not be given its own range to insert: growing it
        // would invalidate the iterators.
        const std::vector<glm::vec3> vertices = l.vertices;
        const std::vector<glm::vec2> uvs = l.uvs;
        const std::vector<int32_t> triangles = l.triangles;
        l.vertices.insert(l.vertices.end(), vertices.begin(), vertices.end());
        l.uvs.insert(l.uvs.end(), uvs.begin(), uvs.end());
        std::vector<glm::vec3> flipped;
        for (const glm::vec3& n : l.normals)
            flipped.push_back(-n);
        l.normals.insert(l.normals.end(), flipped.begin(), flipped.end());
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            // Swapping the last two corners turns the face round. With 8 original vertices,
            // triangle 0, 1, 2 gets the partner 8, 10, 9.
            l.triangles.push_back(start + triangles[t]);
            l.triangles.push_back(start + triangles[t + 2]);
            l.triangles.push_back(start + triangles[t + 1]);
        }
    }

    static void DoSmoothing(SideLists& l) {
        for (glm::vec3& n : l.normals)
            n = glm::vec3(0.0f);
        for (size_t t = 0; t + 2 < l.triangles.size(); t += 3) {
            const auto a = static_cast<size_t>(l.triangles[t]);
            const auto b = static_cast<size_t>(l.triangles[t + 1]);
            const auto c = static_cast<size_t>(l.triangles[t + 2]);
            // Left unnormalised, so larger triangles weigh more in the sum. Only corners with the
            // same index are blended; separate vertices at one position stay apart.
            const glm::vec3 f = glm::cross(l.vertices[b] - l.vertices[a], l.vertices[c] - l.vertices[a]);
            l.normals[a] += f;
            l.normals[b] += f;
            l.normals[c] += f;
        }
        for (glm::vec3& n : l.normals)
            n = sf::NormalizeSafe(n);
    }

    Plane plane_;
    bool isSolid_;
    bool useSharedVertices_;
    bool smoothVertices_;
    bool createReverseTriangleWindings_;
};

}  // namespace sawfly::reference
