/*
 * Builds vertex, normal, texture coordinate and triangle arrays for simple solids, a flat grid and
 * OBJ text, and turns them into meshes. Each method fills a local Builder, which numbers the
 * vertices as they arrive and can correct a triangle's winding; Finish then moves the arrays into
 * the Mesh. Round shapes are either stacked from Ring and Strip or split from an icosahedron.
 * Static initialization registers the shape names and the .obj extension, and those callbacks
 * parse and check the parameter text before calling the shape methods, which do not check their
 * arguments again.
 */
#include "platform/assets/MeshBuilders.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/base/AssetRegistry.h"
#include "platform/math/Vector.h"

namespace sf {

SF_ASSET_KIND(Mesh, "mesh")

namespace {

constexpr float kPi = 3.14159265358979f;

// The regular icosahedron both spheres start from: corners at (0, +-1, +-t) and their cyclic
// permutations, t the golden ratio (not yet on the unit sphere), and its faces, front clockwise.
std::array<glm::vec3, 12> IcosahedronCorners() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    return {{{-1, t, 0},
             {1, t, 0},
             {-1, -t, 0},
             {1, -t, 0},
             {0, -1, t},
             {0, 1, t},
             {0, -1, -t},
             {0, 1, -t},
             {t, 0, -1},
             {t, 0, 1},
             {-t, 0, -1},
             {-t, 0, 1}}};
}
constexpr std::array<std::array<int, 3>, 20> kIcosahedronFaces = {
    {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
     {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
     {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};

// Collects one mesh as parallel arrays: entry i of vertices, normals and uv describes vertex i,
// and three consecutive entries of triangles form one triangle. Adding vertices through Add keeps
// the three vertex arrays equally long.
struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> triangles;

    // Merges nothing: equal positions get separate entries unless the caller looks them up first,
    // as GeodesicSphere and ReadObj do.
    int32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int32_t>(vertices.size() - 1);
    }
    // Clockwise seen from the side `outward` points to (cross(b - a, c - a) along outward).
    void Triangle(int32_t a, int32_t b, int32_t c, const glm::vec3& outward) {
        // The three vertices must have been added already, since their positions are read here.
        // For corners (0,0,0), (0,0,1), (1,0,1) the cross product is (0,1,0), which agrees with an
        // upward `outward`, so the order stays; with the last two exchanged it would be (0,-1,0)
        // and they would be swapped back.
        const glm::vec3 cross = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(cross, outward) < 0.0f)
            std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // For shapes around the origin: each face faces away from the centre.
    void TriangleOut(int32_t a, int32_t b, int32_t c) {
        // The sum of the corners is three times their centroid; only its direction matters for the
        // sign test, so no division is needed.
        Triangle(a, b, c, vertices[a] + vertices[b] + vertices[c]);
    }
    std::shared_ptr<Mesh> Finish() {
        // The arrays are moved out, so a Builder is finished once and not filled again afterwards.
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Splits the text at commas and converts each piece. An empty text gives an empty list, for which
// the callers use their defaults.
std::vector<float> Numbers(const std::string& params, size_t maxCount) {
    std::vector<float> values;
    if (params.empty())
        return values;
    std::stringstream stream(params);
    std::string item;
    while (std::getline(stream, item, ',')) {
        size_t used = 0;
        float value = 0.0f;
        try {
            value = std::stof(item, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stof stops at the first character it cannot use, so comparing `used` with the length
        // rejects "1.5x" (3 of 4 characters). An empty piece, as in "1,,2", makes stof throw and
        // arrives here with 0. The finite check turns away "nan" and "inf", which stof accepts.
        if (used == 0 || used != item.size() || !std::isfinite(value)) {
            throw std::runtime_error("parameter \"" + item + "\" is not a number");
        }
        values.push_back(value);
    }
    if (values.size() > maxCount)
        throw std::runtime_error("too many parameters");
    return values;
}

float Positive(float value, const char* what) {
    // The negated comparison makes NaN fail too. The accepted range is above 0 up to and including
    // 1e6.
    if (!(value > 0.0f) || value > 1e6f)
        throw std::runtime_error(std::string(what) + " must be above 0");
    return value;
}

// A ring of `segments` vertices at height y, radius r, with normals from `normalAt`.
template <class Normal>
std::vector<int32_t> Ring(Builder& b, int segments, float y, float r, float v, Normal normalAt) {
    std::vector<int32_t> ring;
    // Runs to i == segments, so 24 segments give 25 vertices. The last lies where the first does
    // but carries u = 1 instead of 0, so the texture runs once round without jumping back. Strip
    // relies on this closing vertex, as it joins only neighbours in the list.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 p(std::cos(a) * r, y, std::sin(a) * r);
        ring.push_back(
            b.Add(p, normalAt(p, a), glm::vec2(static_cast<float>(i) / static_cast<float>(segments), v)));
    }
    return ring;
}

void Strip(Builder& b, const std::vector<int32_t>& lower, const std::vector<int32_t>& upper,
           const glm::vec3& centre) {
    // `upper` is indexed by the length of `lower`, so both rings need the same number of vertices,
    // in the same order round the axis.
    for (size_t i = 0; i + 1 < lower.size(); ++i) {
        // The midpoint of the quad's diagonal gives the outward direction for both triangles. The
        // rings are taken to lie around the y axis, which is why x and z are used as they are and
        // only y is measured from the centre.
        const glm::vec3 mid = (b.vertices[lower[i]] + b.vertices[upper[i + 1]]) * 0.5f;
        const glm::vec3 out = glm::vec3(mid.x, mid.y - centre.y, mid.z);
        b.Triangle(lower[i], upper[i], upper[i + 1], out);
        b.Triangle(lower[i], upper[i + 1], lower[i + 1], out);
    }
}

// The variable exists for the side effect of its initializer, which fills the registry during
// static initialization.
const bool kRegistered = [] {
    AssetRegistry::AddBuilder<Mesh>("box", [](const std::string& params) {
        std::vector<float> v = Numbers(params, 3);
        glm::vec3 size(1.0f);
        // One number makes a cube, three give the sides in x, y, z order, and none keeps the unit
        // size; two end in the error.
        if (v.size() == 1)
            size = glm::vec3(v[0]);
        else if (v.size() == 3)
            size = glm::vec3(v[0], v[1], v[2]);
        else if (!v.empty())
            throw std::runtime_error("box takes one size or three");
        for (int i = 0; i < 3; ++i)
            Positive(size[i], "box size");
        return MeshBuilders::Box(size);
    });
    AssetRegistry::AddBuilder<Mesh>("icosphere", [](const std::string& params) {
        std::vector<float> v = Numbers(params, 1);
        const float n = v.empty() ? 2.0f : v[0];
        // Checked as a float before the cast, which would silently turn 2.5 into 2. Each level
        // makes four triangles out of one, so 6 already means 20 * 4^6 = 81920 triangles.
        if (n < 0.0f || n > 6.0f || n != std::floor(n))
            throw std::runtime_error("subdivisions are 0..6");
        return MeshBuilders::Icosphere(static_cast<int>(n));
    });
    AssetRegistry::AddBuilder<Mesh>("sphere", [](const std::string& params) {
        if (!params.empty())
            throw std::runtime_error("sphere takes no parameters (use icosphere:n)");
        return MeshBuilders::Icosphere(2);
    });
    AssetRegistry::AddBuilder<Mesh>("capsule", [](const std::string& params) {
        std::vector<float> v = Numbers(params, 2);
        const float radius = Positive(v.size() > 0 ? v[0] : 0.5f, "radius");
        const float height = Positive(v.size() > 1 ? v[1] : 2.0f, "height");
        // Equality is allowed and leaves no straight part. The default height counts as well: a
        // lone radius of 1 just fits the default 2, while a lone radius of 1.5 would need 3 and is
        // refused.
        if (height < 2.0f * radius)
            throw std::runtime_error("a capsule's height is at least its diameter");
        return MeshBuilders::Capsule(radius, height);
    });
    AssetRegistry::AddBuilder<Mesh>("cylinder", [](const std::string& params) {
        std::vector<float> v = Numbers(params, 2);
        return MeshBuilders::Cylinder(Positive(v.size() > 0 ? v[0] : 0.5f, "radius"),
                                      Positive(v.size() > 1 ? v[1] : 2.0f, "height"));
    });
    AssetRegistry::AddBuilder<Mesh>("plane", [](const std::string& params) {
        std::vector<float> v = Numbers(params, 2);
        const float segments = v.size() > 1 ? v[1] : 10.0f;
        // The upper limit keeps the grid to 257 * 257 = 66049 vertices. Testing before the cast
        // refuses fractions instead of cutting them off.
        if (segments < 1.0f || segments > 256.0f || segments != std::floor(segments)) {
            throw std::runtime_error("segments are 1..256");
        }
        return MeshBuilders::Plane(Positive(v.size() > 0 ? v[0] : 10.0f, "size"), static_cast<int>(segments));
    });
    AssetRegistry::AddFileLoader<Mesh>(".obj", [](const std::filesystem::path& file) {
        // Binary mode can leave a carriage return at the end of each line; ReadObj's stream
        // extraction skips it as white space.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return MeshBuilders::ReadObj(text.str());
    });
    return true;
}();

}  // namespace

std::shared_ptr<Mesh> MeshBuilders::Box(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            // The other two axes in cyclic order: for axis 1 (y) they are 2 (z) and 0 (x).
            const int u = (axis + 1) % 3;
            const int w = (axis + 2) % 3;
            std::array<int32_t, 4> corner{};
            // k walks round the face: (-,-), (+,-), (+,+), (-,+) along u and w. So 0 and 2 are
            // opposite corners, and the two triangles below share that diagonal. Each face adds
            // its own four corners because a vertex holds only one normal, and the edges must stay
            // hard.
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = (k == 1 || k == 2 ? 1.0f : -1.0f) * h[u];
                p[w] = (k >= 2 ? 1.0f : -1.0f) * h[w];
                corner[k] = b.Add(p, n, glm::vec2(k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f));
            }
            // The same corner order faces outward for only one of the two signs; Triangle swaps it
            // for the other by testing against n.
            b.Triangle(corner[0], corner[1], corner[2], n);
            b.Triangle(corner[0], corner[2], corner[3], n);
        }
    }
    return b.Finish();
}

// Each level splits every face into four through its edge midpoints, pushed out to the unit
// sphere: two levels give 20 * 16 = 320 triangles on 162 vertices. With 0 the icosahedron itself
// remains.
std::shared_ptr<Mesh> MeshBuilders::Icosphere(int subdivisions) {
    const std::array<glm::vec3, 12> corners = IcosahedronCorners();
    std::vector<glm::vec3> points(corners.begin(), corners.end());
    std::vector<std::array<int, 3>> faces(kIcosahedronFaces.begin(), kIcosahedronFaces.end());
    for (glm::vec3& p : points)
        p = NormalizeSafe(p);
    for (int level = 0; level < subdivisions; ++level) {
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int c) {
            // Sorting the ends gives an edge the same key whichever way it is walked. The two
            // faces beside it then find one midpoint, and no vertex is duplicated along the edge.
            const auto key = std::minmax(a, c);
            auto it = middle.find(key);
            if (it != middle.end())
                return it->second;
            points.push_back(NormalizeSafe(points[static_cast<size_t>(a)] + points[static_cast<size_t>(c)]));
            return middle[key] = static_cast<int>(points.size() - 1);
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& f : faces) {
            const int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            // Three corner triangles and the middle one, each listed in its parent's winding.
            next.insert(next.end(), {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(next);
    }
    Builder b;
    // Points go into an empty Builder in order, so point i becomes vertex i and the face indices
    // stay valid. The unit point serves as the normal, and half of it as the position, for a
    // radius of 0.5.
    for (const glm::vec3& p : points) {
        const glm::vec2 uv(0.5f + std::atan2(p.z, p.x) / (2.0f * kPi), 0.5f + std::asin(p.y) / kPi);
        b.Add(p * 0.5f, p, uv);
    }
    for (const auto& f : faces)
        b.TriangleOut(f[0], f[1], f[2]);
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilders::GeodesicSphere(int frequency, float radius, bool sharedVertices) {
    const std::array<glm::vec3, 12> corners = IcosahedronCorners();
    Builder b;
    std::map<std::tuple<long, long, long>, int32_t> merged;
    auto add = [&](const glm::vec3& position) -> int32_t {
        if (sharedVertices) {
            // Neighbouring faces compute the points of their common edge from different corners,
            // so the results can differ in the last bits. Comparing coordinates rounded to 1/10000
            // lets them match.
            const auto key = std::make_tuple(std::lround(position.x * 1e4f), std::lround(position.y * 1e4f),
                                             std::lround(position.z * 1e4f));
            auto found = merged.find(key);
            if (found != merged.end())
                return found->second;
            // Recorded before the vertex is added: the current size is the index that Add returns
            // below.
            merged.emplace(key, static_cast<int32_t>(b.vertices.size()));
        }
        const glm::vec3 dir = NormalizeSafe(position);
        return b.Add(position, dir,
                     glm::vec2(std::atan2(dir.z, dir.x) / 6.2831853f + 0.5f, dir.y * 0.5f + 0.5f));
    };
    for (const auto& face : kIcosahedronFaces) {
        const glm::vec3 a = corners[face[0]], c1 = corners[face[1]], c2 = corners[face[2]];
        // i steps towards c1 and j towards c2 on the flat face before the projection; the point
        // belongs to the face while i + j <= frequency.
        auto at = [&](int i, int j) {
            const float fi = static_cast<float>(i) / static_cast<float>(frequency);
            const float fj = static_cast<float>(j) / static_cast<float>(frequency);
            return NormalizeSafe(a + (c1 - a) * fi + (c2 - a) * fj) * radius;
        };
        for (int i = 0; i < frequency; ++i) {
            for (int j = 0; i + j < frequency; ++j) {
                const glm::vec3 tri[2][3] = {{at(i, j), at(i + 1, j), at(i, j + 1)},
                                             {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}};
                // A cell on the face's far edge has only its first triangle. For frequency 2, cell
                // (0,0) gives two triangles and (0,1) and (1,0) one each, so 4 = 2^2 per face.
                for (int k = 0; k < (i + j + 1 < frequency ? 2 : 1); ++k) {
                    // The grid keeps the face's winding: cross(b - a, c - a) points outward.
                    const glm::vec3(&q)[3] = tri[k];
                    const glm::vec3 faceNormal = NormalizeSafe(glm::cross(q[1] - q[0], q[2] - q[0]));
                    for (const glm::vec3& corner : q) {
                        b.triangles.push_back(add(corner));
                        // Without sharing, add has just appended a vertex, so back() is this
                        // corner. With sharing it may have returned an older index, and back()
                        // would then belong to another corner.
                        if (!sharedVertices)
                            b.normals.back() = faceNormal;
                    }
                }
            }
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilders::Capsule(float radius, float height) {
    constexpr int kSegments = 24;
    constexpr int kRings = 8;
    Builder b;
    // Half the length of the straight part. Radius 0.5 and height 2 give 0.5, so the hemispheres
    // are centred at y = -0.5 and 0.5. It must not be negative, which the registered builder
    // checks.
    const float half = height * 0.5f - radius;
    std::vector<std::vector<int32_t>> rings;
    for (int i = 0; i <= 2 * kRings + 1; ++i) {
        // Rings 0..kRings: lower hemisphere (south pole to equator); then the upper one.
        const bool upper = i > kRings;
        // Rings 8 and 9 both get k = 8, the equator, once for each hemisphere; the strip between
        // them is the straight wall.
        const int k = upper ? i - 1 : i;
        const float polar = -0.5f * kPi + kPi * static_cast<float>(k) / static_cast<float>(2 * kRings);
        const float y = std::sin(polar) * radius + (upper ? half : -half);
        const float r = std::cos(polar) * radius;
        const float centreY = upper ? half : -half;
        rings.push_back(Ring(
            b, kSegments, y, r, (y + height * 0.5f) / height,
            [&](const glm::vec3& p, float) { return NormalizeSafe(glm::vec3(p.x, p.y - centreY, p.z)); }));
    }
    // The capsule is convex around the origin, so directions from there point outward for every
    // strip. The pole rings have a radius of about 0, which leaves one triangle of each quad there
    // with almost no area.
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        Strip(b, rings[i], rings[i + 1], glm::vec3(0.0f));
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilders::Cylinder(float radius, float height) {
    constexpr int kSegments = 24;
    Builder b;
    const float h = height * 0.5f;
    auto side = [](const glm::vec3& p, float) { return NormalizeSafe(glm::vec3(p.x, 0.0f, p.z)); };
    // The two Ring calls may run in either order. Each returns its own indices, so only the vertex
    // numbering depends on it, not the shape.
    Strip(b, Ring(b, kSegments, -h, radius, 0.0f, side), Ring(b, kSegments, h, radius, 1.0f, side),
          glm::vec3(0.0f));
    // The caps repeat the rim positions with vertices of their own, because their normals point
    // along y while those of the wall point sideways.
    for (float sign : {-1.0f, 1.0f}) {
        const glm::vec3 n(0.0f, sign, 0.0f);
        const int32_t centre = b.Add(glm::vec3(0.0f, sign * h, 0.0f), n, glm::vec2(0.5f));
        std::vector<int32_t> rim =
            Ring(b, kSegments, sign * h, radius, 0.0f, [&](const glm::vec3&, float) { return n; });
        for (size_t i = 0; i + 1 < rim.size(); ++i)
            b.Triangle(centre, rim[i], rim[i + 1], n);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilders::Plane(float size, int segments) {
    Builder b;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float step = size / static_cast<float>(segments);
    for (int z = 0; z <= segments; ++z) {
        for (int x = 0; x <= segments; ++x) {
            b.Add(glm::vec3(-size * 0.5f + step * static_cast<float>(x), 0.0f,
                            -size * 0.5f + step * static_cast<float>(z)),
                  up,
                  glm::vec2(static_cast<float>(x) / static_cast<float>(segments),
                            static_cast<float>(z) / static_cast<float>(segments)));
        }
    }
    // Vertices were added row by row, so vertex (x, z) has index z * row + x. With 10 segments the
    // first cell uses 0, 11, 12 and 0, 12, 1.
    const int row = segments + 1;
    for (int z = 0; z < segments; ++z) {
        for (int x = 0; x < segments; ++x) {
            const int32_t i = z * row + x;
            b.Triangle(i, i + row, i + row + 1, up);
            b.Triangle(i, i + row + 1, i + 1, up);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilders::ReadObj(const std::string& text) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> texcoords;
    std::vector<glm::vec3> normals;
    Builder b;
    std::map<std::array<long, 3>, int32_t> corners;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> void {
        throw std::runtime_error("line " + std::to_string(number) + ": " + why);
    };
    // OBJ indexes from 1; negative ones count back from the last element read.
    auto resolve = [&](const std::string& token, size_t count) -> long {
        // -1 marks a part that was left out; an index that is given never resolves to a negative
        // value.
        if (token.empty())
            return -1;
        size_t used = 0;
        long value = 0;
        try {
            value = std::stol(token, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != token.size())
            fail("bad index \"" + token + "\"");
        // With 8 elements read, "3" becomes 2 and "-1" becomes 8 - 1 = 7. The count is the one at
        // this moment, so a face can refer only to elements from earlier lines.
        const long index = value > 0 ? value - 1 : static_cast<long>(count) + value;
        if (value == 0 || index < 0 || index >= static_cast<long>(count))
            fail("index " + token + " out of range");
        return index;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#')
            continue;
        if (kind == "v" || kind == "vn") {
            glm::vec3 p;
            if (!(in >> p.x >> p.y >> p.z))
                fail("expected three numbers");
            // Right-handed file, left-handed engine: mirror x (and reverse the winding below).
            p.x = -p.x;
            (kind == "v" ? positions : normals).push_back(p);
        } else if (kind == "vt") {
            glm::vec2 t;
            if (!(in >> t.x >> t.y))
                fail("expected two numbers");
            texcoords.push_back(t);
        } else if (kind == "f") {
            std::vector<int32_t> face;
            std::string corner;
            while (in >> corner) {
                std::array<std::string, 3> parts;
                size_t part = 0;
                // "5//2" is cut into "5", "" and "2". A third slash fails before it could index
                // past the array.
                for (char c : corner) {
                    if (c == '/') {
                        if (++part > 2)
                            fail("bad face corner \"" + corner + "\"");
                    } else {
                        parts[part] += c;
                    }
                }
                const std::array<long, 3> key{resolve(parts[0], positions.size()),
                                              resolve(parts[1], texcoords.size()),
                                              resolve(parts[2], normals.size())};
                if (key[0] < 0)
                    fail("a face corner needs a vertex");
                // Corners share a vertex only when all three indices agree; a position used with
                // two different normals becomes two vertices.
                auto it = corners.find(key);
                if (it == corners.end()) {
                    const int32_t index =
                        b.Add(positions[static_cast<size_t>(key[0])],
                              key[2] >= 0 ? normals[static_cast<size_t>(key[2])] : glm::vec3(0.0f),
                              key[1] >= 0 ? texcoords[static_cast<size_t>(key[1])] : glm::vec2(0.0f));
                    it = corners.emplace(key, index).first;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3)
                fail("a face needs three corners");
            // A fan from the first corner, which suits convex polygons: five corners give (0,2,1),
            // (0,3,2) and (0,4,3).
            for (size_t i = 1; i + 1 < face.size(); ++i)
                b.triangles.insert(b.triangles.end(), {face[0], face[i + 1], face[i]});
        }
    }
    // This asks whether the file had any vn line, not whether the Builder has normals: corners
    // without one were given a zero vector there.
    const bool hadNormals = !normals.empty();
    std::shared_ptr<Mesh> mesh = b.Finish();
    if (!hadNormals)
        mesh->RecalculateNormals();
    return mesh;
}

}  // namespace sf
