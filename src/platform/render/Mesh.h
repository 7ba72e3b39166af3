#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/Asset.h"

namespace sf {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

// Triangle mesh: per-vertex positions, normals and first texture-coordinate channel, optional
// per-vertex colours, and one triangle list (three vertex indices per triangle, clockwise front
// faces as seen by the camera). Arrays are set and read whole.
class Mesh : public Asset {
public:
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }

    void SetVertices(std::vector<glm::vec3> v) {
        vertices_ = std::move(v);
        ++revision_;
        RecalculateBounds();
    }
    void SetNormals(std::vector<glm::vec3> n) {
        normals_ = std::move(n);
        ++revision_;
    }
    void SetUV(std::vector<glm::vec2> uv) {
        uv_ = std::move(uv);
        ++revision_;
    }
    void SetColors(std::vector<glm::vec4> c) {
        colors_ = std::move(c);
        ++revision_;
    }
    void SetTriangles(std::vector<int32_t> t) {
        triangles_ = std::move(t);
        ++revision_;
    }
    // Copy into the storage the mesh already has: no allocation once it has held that many entries
    // (for arrays rewritten every frame).
    void CopyVertices(const std::vector<glm::vec3>& v) {
        vertices_.assign(v.begin(), v.end());
        ++revision_;
        RecalculateBounds();
    }
    void CopyTriangles(const std::vector<int32_t>& t) {
        triangles_.assign(t.begin(), t.end());
        ++revision_;
    }
    void Clear() {
        vertices_.clear();
        normals_.clear();
        uv_.clear();
        colors_.clear();
        triangles_.clear();
        ++revision_;
        RecalculateBounds();
    }

    size_t vertexCount() const { return vertices_.size(); }
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Area-weighted face normals summed per vertex, then normalised.
    void RecalculateNormals();
    // Changes with every edit, so GPU copies know when to refresh.
    uint64_t revision() const { return revision_; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<int32_t> triangles_;
    Bounds bounds_;
    uint64_t revision_ = 0;
};

}  // namespace sf
