/*
 * Collects vertices and triangles in parallel arrays and turns them into an sf::Mesh. Shapes are
 * added vertex by vertex, as flat facets or by appending whole meshes, and each path keeps one
 * normal, UV and colour per vertex. Winding is settled as triangles are added, so ToMesh only
 * copies the arrays. Register wraps a build function so that the asset registry can run it and
 * convert its result.
 */
#include "content/art/ArtMesh.h"

#include <stdexcept>
#include <utility>

#include "platform/base/AssetRegistry.h"

#include "platform/math/Vector.h"

namespace sawfly {

int32_t ArtMesh::AddVertex(const glm::vec3& position, const glm::vec3& normal) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv_);
    colors_.push_back(color_);
    return static_cast<int32_t>(positions_.size() - 1);
}

void ArtMesh::Triangle(int32_t a, int32_t b, int32_t c, const glm::vec3& outward) {
    // The cross product points out of the front face. If it points against `outward`, swapping two
    // corners turns the face round; a triangle without area stays as given.
    const glm::vec3 cross = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (glm::dot(cross, outward) < 0.0f)
        std::swap(b, c);
    TriangleAsIs(a, b, c);
}

void ArtMesh::TriangleAsIs(int32_t a, int32_t b, int32_t c) {
    triangles_.insert(triangles_.end(), {a, b, c});
}

void ArtMesh::Facet(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, outward) < 0.0f) {
        std::swap(b, c);
        // Swapping the corners reverses the face, so the normal has to flip with it.
        normal = -normal;
    }
    normal = sf::NormalizeSafe(normal);
    const int32_t ia = AddVertex(a, normal);
    const int32_t ib = AddVertex(b, normal);
    const int32_t ic = AddVertex(c, normal);
    TriangleAsIs(ia, ib, ic);
}

void ArtMesh::FacetQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                        const glm::vec3& outward) {
    Facet(a, b, c, outward);
    // Both halves share the diagonal a-c, so the corners must be passed in order around the quad.
    Facet(a, c, d, outward);
}

void ArtMesh::Append(const ArtMesh& other, const glm::mat4& transform) {
    // Taken before anything is added, since it is the offset for the other mesh's indices. `other`
    // must not be this mesh, as the loop reads its size while this one grows.
    const int32_t base = static_cast<int32_t>(positions_.size());
    // The inverse transpose keeps normals square to the surface under uneven scaling: squashing z
    // to 0.6 divides a normal's z by 0.6. A scale of zero on an axis has no inverse.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.positions_.size(); ++i) {
        positions_.push_back(glm::vec3(transform * glm::vec4(other.positions_[i], 1.0f)));
        normals_.push_back(sf::NormalizeSafe(normalMatrix * other.normals_[i]));
        uvs_.push_back(other.uvs_[i]);
        colors_.push_back(other.colors_[i]);
    }
    // A mirroring transform turns clockwise into counter-clockwise: swap two corners back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i < other.triangles_.size(); i += 3) {
        const int32_t a = base + other.triangles_[i];
        const int32_t b = base + other.triangles_[i + 1];
        const int32_t c = base + other.triangles_[i + 2];
        if (mirrored)
            TriangleAsIs(a, c, b);
        else
            TriangleAsIs(a, b, c);
    }
}

void ArtMesh::Append(const sf::Mesh& mesh) {
    const int32_t base = static_cast<int32_t>(positions_.size());
    // Needs a normal for every vertex of `mesh`; its own UVs and colours are not read.
    for (size_t i = 0; i < mesh.vertexCount(); ++i)
        AddVertex(mesh.vertices()[i], mesh.normals()[i]);
    for (int32_t index : mesh.triangles())
        triangles_.push_back(base + index);
}

void ArtMesh::Paint(const glm::vec4& color) {
    // Leaves `color_` alone, so vertices added later still get the colour last set.
    for (glm::vec4& c : colors_)
        c = color;
}

void ArtMesh::PaintUv(const glm::vec2& uv) {
    for (glm::vec2& t : uvs_)
        t = uv;
}

void ArtMesh::Register(const std::string& name, std::function<ArtMesh()> build, bool withColors) {
    sf::AssetRegistry::AddBuilder<sf::Mesh>(
        name, [build = std::move(build), withColors](const std::string& params) {
            if (!params.empty())
                throw std::runtime_error("takes no parameters");
            // Builds afresh on each call; nothing is cached here.
            return build().ToMesh(withColors);
        });
}

std::shared_ptr<sf::Mesh> ArtMesh::ToMesh(bool withColors) const {
    auto mesh = std::make_shared<sf::Mesh>();
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uvs_);
    if (withColors)
        mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_);
    return mesh;
}

}  // namespace sawfly
