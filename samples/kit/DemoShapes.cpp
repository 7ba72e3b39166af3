#include "samples/kit/DemoShapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace sf::demo_shapes {

namespace {

constexpr float kPi = 3.14159265f;

// Triangle soup with per-face normals, oriented so each face's front is on the `outward` side.
struct Builder {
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
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
        for (const auto& [p, t] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            triangles.push_back(static_cast<int32_t>(vertices.size()));
            vertices.push_back(p);
            normals.push_back(n);
            uv.push_back(t);
            colors.push_back(color);
        }
    }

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

}  // namespace

std::shared_ptr<Mesh> Cube() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            b.Triangle(c - u - v, c + u - v, c + u + v, n, glm::vec4(1.0f), {0, 0}, {1, 0}, {1, 1});
            b.Triangle(c - u - v, c + u + v, c - u + v, n, glm::vec4(1.0f), {0, 0}, {1, 1}, {0, 1});
        }
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere(int detail, bool smooth) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<glm::ivec3> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (glm::vec3& p : points)
        p = glm::normalize(p);
    for (int level = 0; level < std::clamp(detail, 0, 3); ++level) {
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int b) {
            auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end())
                return it->second;
            points.push_back(glm::normalize(points[static_cast<size_t>(a)] + points[static_cast<size_t>(b)]));
            return middle[key] = static_cast<int>(points.size() - 1);
        };
        std::vector<glm::ivec3> next;
        for (const glm::ivec3& f : faces) {
            const int ab = mid(f.x, f.y), bc = mid(f.y, f.z), ca = mid(f.z, f.x);
            next.insert(next.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(next);
    }
    Builder b;
    for (const glm::ivec3& f : faces) {
        const glm::vec3 a = points[static_cast<size_t>(f.x)] * 0.5f;
        const glm::vec3 c1 = points[static_cast<size_t>(f.y)] * 0.5f;
        const glm::vec3 c2 = points[static_cast<size_t>(f.z)] * 0.5f;
        b.Triangle(a, c1, c2, a + c1 + c2);
    }
    if (smooth) {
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
        const glm::vec3 out = (p0 + p1) * 0.5f;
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
            const glm::vec4 c = ((x + z) % 2 == 0) ? colorA : colorB;
            const float x0 = start + step * static_cast<float>(x), z0 = start + step * static_cast<float>(z);
            const glm::vec3 p00(x0, 0, z0), p10(x0 + step, 0, z0), p11(x0 + step, 0, z0 + step),
                p01(x0, 0, z0 + step);
            b.Triangle(p00, p10, p11, {0, 1, 0}, c);
            b.Triangle(p00, p11, p01, {0, 1, 0}, c);
        }
    }
    return b.Build("Ground");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    const glm::vec3 n(0, 0, -1);
    b.Triangle({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, n, glm::vec4(1.0f), {0, 0}, {0, 1},
               {1, 1});
    b.Triangle({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, n, glm::vec4(1.0f), {0, 0}, {1, 1},
               {1, 0});
    return b.Build("Quad");
}

}  // namespace sf::demo_shapes
