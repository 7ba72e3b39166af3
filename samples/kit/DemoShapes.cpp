/*
 * Builds simple meshes one triangle at a time. Each shape function fills a local Builder, either
 * directly or by passing a ready mesh through AddFacets, and finishes with a single Build that
 * moves the arrays into a new Mesh. The shape code gives only a rough outward direction per
 * triangle; Builder::Triangle settles the winding and the normal, so the corner order passed in
 * need not be right.
 */
#include "samples/kit/DemoShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/MeshBuilders.h"

namespace sf::demo_shapes {

namespace {

constexpr float kPi = 3.14159265f;

// Triangle soup with per-face normals, oriented so each face's front is on the `outward` side.
struct Builder {
    // The four vertex arrays grow together, so one index addresses the same corner in each of
    // them.
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<int32_t> triangles;

    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward,
                  glm::vec4 color = glm::vec4(1.0f), glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 0},
                  glm::vec2 uc = {0, 1}) {
        glm::vec3 n = glm::cross(b - a, c - a);
        // Clockwise front faces in the left-handed frame: the cross product of the first two edges
        // points out of the front.
        if (glm::dot(n, outward) < 0.0f) {
            // Swapping two corners reverses the winding. Their texture coordinates must move with
            // them, or the image would be mirrored across the face.
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        const float len = glm::length(n);
        // A triangle without area has a zero cross product; the fixed up normal avoids dividing by
        // zero.
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
        for (const auto& [p, t] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            // Corners are never shared, so the index is simply the next vertex number and a box of
            // 12 triangles takes 36 vertices.
            triangles.push_back(static_cast<int32_t>(vertices.size()));
            vertices.push_back(p);
            normals.push_back(n);
            uv.push_back(t);
            colors.push_back(color);
        }
    }

    // Moving the arrays out leaves the Builder spent, so call this once, after the last triangle.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetAssetName(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetColors(std::move(colors));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// `mesh`'s triangles (a closed shape around the origin) as faceted soup facing outward, with the
// mesh's texture coordinates or, when `meshUv` is false, the Builder's default ones.
void AddFacets(Builder& b, const Mesh& mesh, bool meshUv) {
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& t = mesh.triangles();
    // Testing i + 2 skips an incomplete last triple and copes with an empty list.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto a = static_cast<size_t>(t[i]), c1 = static_cast<size_t>(t[i + 1]),
                   c2 = static_cast<size_t>(t[i + 2]);
        // The sum of the corners points from the origin towards the face's centre. That serves as
        // outward only because the shape surrounds the origin; its length is irrelevant, as just
        // the sign of the dot product counts.
        if (meshUv)
            b.Triangle(v[a], v[c1], v[c2], v[a] + v[c1] + v[c2], glm::vec4(1.0f), uv[a], uv[c1], uv[c2]);
        else
            b.Triangle(v[a], v[c1], v[c2], v[a] + v[c1] + v[c2]);
    }
}

}  // namespace

std::shared_ptr<Mesh> Cube() {
    Builder b;
    AddFacets(b, *MeshBuilders::Box(glm::vec3(1.0f)), true);
    return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere(int detail, bool smooth) {
    Builder b;
    AddFacets(b, *MeshBuilders::Icosphere(std::clamp(detail, 0, 3)), false);
    if (smooth) {
        // On a sphere around the origin the direction to a vertex is its normal. Corners at the
        // same spot thus get equal normals and shade without a seam, though they remain separate
        // vertices.
        for (size_t i = 0; i < b.vertices.size(); ++i)
            b.normals[i] = glm::normalize(b.vertices[i]);
    }
    return b.Build(smooth ? "SmoothSphere" : "Sphere");
}

std::shared_ptr<Mesh> Cylinder(int sides) {
    Builder b;
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 p0(std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f),
            p1(std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f);
        const glm::vec3 up(0, 0.5f, 0);
        // The middle of the chord points straight out of this flat side.
        const glm::vec3 out = (p0 + p1) * 0.5f;
        // Each side adds two wall triangles and one for each cap, so 12 sides make 48 triangles.
        b.Triangle(p0 - up, p1 - up, p1 + up, out);
        b.Triangle(p0 - up, p1 + up, p0 + up, out);
        b.Triangle(up, p0 + up, p1 + up, {0, 1, 0});
        b.Triangle(-up, p1 - up, p0 - up, {0, -1, 0});
    }
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone(int sides) {
    Builder b;
    sides = std::max(sides, 3);
    const glm::vec3 tip(0, 0.5f, 0), base(0, -0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 p0(std::cos(a0) * 0.5f, -0.5f, std::sin(a0) * 0.5f),
            p1(std::cos(a1) * 0.5f, -0.5f, std::sin(a1) * 0.5f);
        const glm::vec3 side = (p0 + p1) * 0.5f;
        // The upward part matches the slope of the wall roughly, which is enough to choose the
        // front.
        b.Triangle(p0, p1, tip, glm::vec3(side.x, 0.5f, side.z));
        b.Triangle(base, p1, p0, {0, -1, 0});
    }
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Ground(float size, int tiles, const glm::vec4& colorA, const glm::vec4& colorB) {
    Builder b;
    tiles = std::max(tiles, 1);
    const float step = size / static_cast<float>(tiles);
    const float start = -size * 0.5f;
    for (int z = 0; z < tiles; ++z) {
        for (int x = 0; x < tiles; ++x) {
            // The parity of x + z alternates along both axes: tile (0, 0) gets colorA, (1, 0)
            // colorB and (1, 1) colorA again.
            const glm::vec4 c = ((x + z) % 2 == 0) ? colorA : colorB;
            const float x0 = start + step * static_cast<float>(x), z0 = start + step * static_cast<float>(z);
            const glm::vec3 p00(x0, 0, z0), p10(x0 + step, 0, z0), p11(x0 + step, 0, z0 + step),
                p01(x0, 0, z0 + step);
            // With a step of 4 these corners give a cross product of -16 in y, against the upward
            // direction, so Triangle swaps the last two.
            b.Triangle(p00, p10, p11, {0, 1, 0}, c);
            b.Triangle(p00, p11, p01, {0, 1, 0}, c);
        }
    }
    return b.Build("Ground");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    const glm::vec3 n(0, 0, -1);
    // Both halves share the diagonal from (0, 0) to (1, 1) in texture space, and each coordinate
    // is the corner's position plus 0.5.
    b.Triangle({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, n, glm::vec4(1.0f), {0, 0}, {0, 1},
               {1, 1});
    b.Triangle({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, n, glm::vec4(1.0f), {0, 0}, {1, 1},
               {1, 0});
    return b.Build("Quad");
}

}  // namespace sf::demo_shapes
