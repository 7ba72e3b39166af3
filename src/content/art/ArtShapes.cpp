/*
 * Turns a few dimensions into triangles appended to the caller's mesh, so several shapes can
 * gather in one. Faceted shapes pass corner points and an outward direction to Facet or FacetQuad.
 * Smooth ones add shared vertices first and then index them, counting from the vertex count the
 * mesh had on entry. The rounded cube and the smooth sphere differ just in the distance function
 * they give to Radial. Nothing is kept between calls; the state is in the mesh passed in.
 */
#include "content/art/ArtShapes.h"

#include <cmath>
#include <vector>

#include "platform/assets/MeshBuilders.h"
#include "platform/math/Vector.h"

namespace sawfly {

namespace {

constexpr float kTau = 6.28318530718f;

// Angle 0 lies on +x and a quarter turn on +z, so angles grow from +x towards +z.
glm::vec3 OnCircle(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

void ArtShapes::Box(ArtMesh& out, const glm::vec3& size) {
    out.Append(*sf::MeshBuilders::Box(size));
}

// The radius solves |x|^e + |y|^e + |z|^e = halfSize^e along the direction d. On an axis the sum
// is 1 and the radius is halfSize. On the diagonal with exponent 8 the sum is 1/27, so a half size
// of 0.5 gives about 0.755, where a sharp corner would be at 0.866. The exponent must be above 0.
void ArtShapes::RoundedCube(ArtMesh& out, int detail, float halfSize, float exponent) {
    Radial(out, detail, [halfSize, exponent](const glm::vec3& d) {
        const float s = std::pow(std::abs(d.x), exponent) + std::pow(std::abs(d.y), exponent) +
                        std::pow(std::abs(d.z), exponent);
        return halfSize / std::pow(s, 1.0f / exponent);
    });
}

void ArtShapes::Frustum(ArtMesh& out, int sides, float bottomRadius, float topRadius, float height,
                        float twist) {
    const float y0 = -height * 0.5f;
    const float y1 = height * 0.5f;
    const glm::vec3 bottomCentre(0.0f, y0, 0.0f);
    const glm::vec3 topCentre(0.0f, y1, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * (static_cast<float>(i) + twist) / static_cast<float>(sides);
        const float a1 = kTau * (static_cast<float>(i + 1) + twist) / static_cast<float>(sides);
        const glm::vec3 b0 = OnCircle(a0, bottomRadius, y0), b1 = OnCircle(a1, bottomRadius, y0);
        const glm::vec3 t0 = OnCircle(a0, topRadius, y1), t1 = OnCircle(a1, topRadius, y1);
        const float mid = (a0 + a1) * 0.5f;
        // Taken at the angle halfway between the panel's two edges, so it points straight out of
        // this side.
        const glm::vec3 side(std::cos(mid), 0.0f, std::sin(mid));
        // With a radius of 0 the two corners of that end coincide, so the side triangle and the
        // cap triangle that use both would have no area. They are left out, and one triangle per
        // side remains to form the cone.
        if (bottomRadius > 0.0f)
            out.Facet(b0, b1, t1, side);
        if (topRadius > 0.0f)
            out.Facet(b0, t1, t0, side);
        if (bottomRadius > 0.0f)
            out.Facet(bottomCentre, b0, b1, glm::vec3(0.0f, -1.0f, 0.0f));
        if (topRadius > 0.0f)
            out.Facet(topCentre, t0, t1, glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

void ArtShapes::Sphere(ArtMesh& out, int detail, float radius, bool smooth) {
    if (smooth) {
        Radial(out, detail, [radius](const glm::vec3&) { return radius; });
        return;
    }
    const auto ico = sf::MeshBuilders::Icosphere(detail);
    const auto& v = ico->vertices();
    const auto& t = ico->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        // The factor 2 gives the wanted radius for icosphere points that lie half a unit from the
        // centre. The sum of the corners points from the origin through the triangle's middle,
        // which is outward on a sphere around the origin.
        const glm::vec3 a = v[t[i]] * 2.0f * radius, b = v[t[i + 1]] * 2.0f * radius,
                        c = v[t[i + 2]] * 2.0f * radius;
        out.Facet(a, b, c, a + b + c);
    }
}

void ArtShapes::Torus(ArtMesh& out, float radius, float tube, int segments, int tubeSides, bool flatTube) {
    if (flatTube) {
        for (int i = 0; i < segments; ++i) {
            for (int j = 0; j < tubeSides; ++j) {
                // Corner si, sj of the grid: the first angle goes round the ring, the second round
                // the tube. No wrapping is needed, since a full turn gives the same point again
                // and the quads share no vertices.
                auto at = [&](int si, int sj) {
                    const float a = kTau * static_cast<float>(si) / static_cast<float>(segments);
                    const float b = kTau * static_cast<float>(sj) / static_cast<float>(tubeSides);
                    const float r = radius + std::cos(b) * tube;
                    return glm::vec3(std::cos(a) * r, std::sin(b) * tube, std::sin(a) * r);
                };
                const float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
                const glm::vec3 centre(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
                const glm::vec3 p0 = at(i, j), p1 = at(i + 1, j), p2 = at(i + 1, j + 1), p3 = at(i, j + 1);
                // The outward direction runs from the tube's centre line, at the middle of this
                // segment, to the middle of the quad.
                out.FacetQuad(p0, p1, p2, p3, (p0 + p1 + p2 + p3) * 0.25f - centre);
            }
        }
        return;
    }
    // The mesh may already hold other shapes, so the count is taken before the first vertex is
    // added and offsets the indices below.
    const int32_t base = static_cast<int32_t>(out.vertexCount());
    for (int i = 0; i < segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 centre(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
        for (int j = 0; j < tubeSides; ++j) {
            const float b = kTau * static_cast<float>(j) / static_cast<float>(tubeSides);
            const glm::vec3 n(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b));
            out.AddVertex(centre + n * tube, n);
        }
    }
    // The modulo closes the ring and the tube by reusing their first vertices. With 40 segments of
    // 10 sides, index(40, 0) is base again instead of base + 400, one past the last vertex.
    auto index = [&](int i, int j) {
        return base + static_cast<int32_t>((i % segments) * tubeSides + (j % tubeSides));
    };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < tubeSides; ++j) {
            const int32_t p0 = index(i, j), p1 = index(i + 1, j), p2 = index(i + 1, j + 1),
                          p3 = index(i, j + 1);
            // The normals at two opposite corners add up to a direction out of the quad's middle,
            // which serves both of its triangles.
            const glm::vec3 n =
                out.normals()[static_cast<size_t>(p0)] + out.normals()[static_cast<size_t>(p2)];
            out.Triangle(p0, p1, p2, n);
            out.Triangle(p0, p2, p3, n);
        }
    }
}

// Places the vertices first, with their direction as a provisional normal, then adds the triangles
// while summing face normals per vertex, and finally overwrites the provisional normals.
// Directions are normalised, so the size of the source icosphere does not matter.
void ArtShapes::Radial(ArtMesh& out, int detail, const std::function<float(const glm::vec3&)>& radiusAt) {
    const auto ico = sf::MeshBuilders::Icosphere(detail);
    const auto& v = ico->vertices();
    const auto& t = ico->triangles();
    const int32_t base = static_cast<int32_t>(out.vertexCount());
    std::vector<glm::vec3> accumulated(v.size(), glm::vec3(0.0f));
    for (const glm::vec3& p : v) {
        const glm::vec3 direction = sf::NormalizeSafe(p);
        out.AddVertex(direction * radiusAt(direction), direction);
    }
    auto& positions = out.positions();
    for (size_t i = 0; i < t.size(); i += 3) {
        const int32_t a = base + t[i], b = base + t[i + 1], c = base + t[i + 2];
        // The icosphere's winding faces outward, and a positive radius keeps each face's orientation.
        out.TriangleAsIs(a, b, c);
        // The cross product is left at its full length, twice the triangle's area, so larger faces
        // weigh more in the vertex normal. The sums use the icosphere's own indices, without base.
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (int32_t k : {t[i], t[i + 1], t[i + 2]})
            accumulated[static_cast<size_t>(k)] += face;
    }
    for (size_t i = 0; i < v.size(); ++i)
        out.normals()[static_cast<size_t>(base) + i] = sf::NormalizeSafe(accumulated[i]);
}

}  // namespace sawfly
