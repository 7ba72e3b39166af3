#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace sawfly {

// A mesh under construction: vertex arrays plus one triangle list, turned into an sf::Mesh by
// ToMesh(). Front faces wind clockwise as seen from outside, i.e. cross(b - a, c - a) points out of
// the surface (the engine's left-handed, +z-forward frame). Vertex colours default to white; UVs to
// `uv` (see SetUv), which sliceable art uses to pick a cell of its palette texture.
class ArtMesh {
public:
    int32_t AddVertex(const glm::vec3& position, const glm::vec3& normal);
    // A triangle of existing vertices, wound so that it faces along `outward`.
    void Triangle(int32_t a, int32_t b, int32_t c, const glm::vec3& outward);
    // A triangle of existing vertices, taken in the given order.
    void TriangleAsIs(int32_t a, int32_t b, int32_t c);
    // A faceted triangle with its own three vertices and the face normal, facing along `outward`.
    void Facet(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward);
    // Two facets a-b-c and a-c-d of a planar quad facing along `outward`.
    void FacetQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   const glm::vec3& outward);
    // Adds `other` moved by `transform` (normals follow; mirroring transforms keep faces outward).
    void Append(const ArtMesh& other, const glm::mat4& transform = glm::mat4(1.0f));

    // Adds the triangles of `mesh` as they are, with the current colour and UV.
    void Append(const sf::Mesh& mesh);

    // Colour and UV given to vertices added from now on.
    void SetColor(const glm::vec4& color) { color_ = color; }
    void SetUv(const glm::vec2& uv) { uv_ = uv; }
    // Recolours every vertex added so far.
    void Paint(const glm::vec4& color);
    // Replaces the UVs, one per vertex.
    void SetUvs(std::vector<glm::vec2> uvs) { uvs_ = std::move(uvs); }
    // Gives every vertex added so far the UV `uv`.
    void PaintUv(const glm::vec2& uv);

    size_t vertexCount() const { return positions_.size(); }
    size_t triangleCount() const { return triangles_.size() / 3; }
    std::vector<glm::vec3>& positions() { return positions_; }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    std::vector<glm::vec3>& normals() { return normals_; }

    // Registers a mesh builder without parameters under `name` with sf::AssetRegistry.
    static void Register(const std::string& name, std::function<ArtMesh()> build, bool withColors = true);

    // `withColors` false leaves the colour array empty (renderers then draw the material's colour).
    std::shared_ptr<sf::Mesh> ToMesh(bool withColors = true) const;

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<int32_t> triangles_;
    glm::vec4 color_{1.0f};
    glm::vec2 uv_{0.5f};
};

}  // namespace sawfly
