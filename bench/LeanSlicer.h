#pragma once
// The least a solid cut has to do, as a yardstick for the shipped slicer: float positions, each
// crossed edge's cut point made once (edges hashed by their two vertex indices), caps as a fan
// around the cut points' centre. With attributes, a vertex carries its source normal and texture
// coordinate, a cut point their blend along the edge, a cap vertex the plane's normal: what the
// halves need to be drawn, and no more (no normals computed per corner, no search for equal
// positions, no smoothing). Without, positions alone. Its buffers are kept between cuts, like the
// shipped slicer's workspace, so both run on a warm heap.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace sawfly::bench {

class LeanSlicer {
public:
    struct Half {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uvs;
        std::vector<int32_t> triangles;
    };

    explicit LeanSlicer(bool withAttributes) : withAttributes_(withAttributes) {}

    // Cuts the triangle list by the plane dot(normal, p) + distance = 0; points on the plane count
    // as negative. `normals` and `uvs` are read with attributes only, and must then match
    // `positions` in size.
    void Cut(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
             const std::vector<glm::vec2>& uvs, const std::vector<int32_t>& triangles,
             const glm::vec3& normal, float distance) {
        normals_ = &normals;
        uvs_ = &uvs;
        const size_t vertexCount = positions.size();
        distances_.resize(vertexCount);
        for (size_t v = 0; v < vertexCount; ++v)
            distances_[v] = glm::dot(normal, positions[v]) + distance;
        for (int side = 0; side < 2; ++side) {
            remap_[side].assign(vertexCount, -1);
            halves_[side].positions.clear();
            halves_[side].normals.clear();
            halves_[side].uvs.clear();
            halves_[side].triangles.clear();
        }
        segments_.clear();
        ResetEdges();

        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
            const bool positive[3] = {Positive(corner[0]), Positive(corner[1]), Positive(corner[2])};
            if (positive[0] == positive[1] && positive[1] == positive[2]) {
                const int side = positive[0] ? 0 : 1;
                for (int32_t v : corner)
                    halves_[side].triangles.push_back(Own(side, v, positions));
                continue;
            }
            // The lone corner and the two after it, in winding order.
            const int lone = positive[0] == positive[1] ? 2 : positive[0] == positive[2] ? 1 : 0;
            const int32_t l = corner[lone];
            const int32_t m1 = corner[(lone + 1) % 3];
            const int32_t m2 = corner[(lone + 2) % 3];
            const int loneSide = positive[lone] ? 0 : 1;
            const int otherSide = 1 - loneSide;
            const CutPoint p1 = CutEdge(l, m1, positions);
            const CutPoint p2 = CutEdge(l, m2, positions);
            Emit(loneSide, Own(loneSide, l, positions), p1.index[loneSide], p2.index[loneSide]);
            Emit(otherSide, p1.index[otherSide], Own(otherSide, m1, positions),
                 Own(otherSide, m2, positions));
            Emit(otherSide, p1.index[otherSide], Own(otherSide, m2, positions), p2.index[otherSide]);
            segments_.push_back({p1, p2});
        }
        Cap(normal);
    }

    const Half& positive() const { return halves_[0]; }
    const Half& negative() const { return halves_[1]; }

private:
    struct CutPoint {
        int32_t index[2];
    };
    struct EdgeSlot {
        uint64_t key;
        CutPoint point;
    };
    static constexpr uint64_t kEmpty = ~uint64_t{0};

    bool Positive(int32_t v) const { return distances_[static_cast<size_t>(v)] > 0.0f; }

    int32_t Own(int side, int32_t v, const std::vector<glm::vec3>& positions) {
        int32_t& mapped = remap_[side][static_cast<size_t>(v)];
        if (mapped < 0) {
            mapped = static_cast<int32_t>(halves_[side].positions.size());
            halves_[side].positions.push_back(positions[static_cast<size_t>(v)]);
            if (withAttributes_) {
                halves_[side].normals.push_back((*normals_)[static_cast<size_t>(v)]);
                halves_[side].uvs.push_back((*uvs_)[static_cast<size_t>(v)]);
            }
        }
        return mapped;
    }

    void Emit(int side, int32_t a, int32_t b, int32_t c) {
        std::vector<int32_t>& list = halves_[side].triangles;
        list.push_back(a);
        list.push_back(b);
        list.push_back(c);
    }

    void ResetEdges() {
        // Room for twice the previous cut's edges: a repeated cut never grows the table.
        size_t capacity = 64;
        while (capacity < edgeCount_ * 4)
            capacity *= 2;
        edges_.assign(capacity, EdgeSlot{kEmpty, {{-1, -1}}});
        edgeCount_ = 0;
    }

    // The cut point of edge (a, b), made on its first use; both halves get a vertex for it.
    CutPoint CutEdge(int32_t a, int32_t b, const std::vector<glm::vec3>& positions) {
        if (a > b)
            std::swap(a, b);
        const uint64_t key = static_cast<uint64_t>(a) << 32 | static_cast<uint32_t>(b);
        if ((edgeCount_ + 1) * 2 > edges_.size())
            GrowEdges();
        const size_t mask = edges_.size() - 1;
        for (size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;;
             i = (i + 1) & mask) {
            EdgeSlot& slot = edges_[i];
            if (slot.key == key)
                return slot.point;
            if (slot.key != kEmpty)
                continue;
            const glm::vec3& from = positions[static_cast<size_t>(a)];
            const glm::vec3& to = positions[static_cast<size_t>(b)];
            const float da = distances_[static_cast<size_t>(a)];
            const float db = distances_[static_cast<size_t>(b)];
            const float t = da / (da - db);
            const glm::vec3 point = from + (to - from) * t;
            for (int side = 0; side < 2; ++side) {
                slot.point.index[side] = static_cast<int32_t>(halves_[side].positions.size());
                halves_[side].positions.push_back(point);
            }
            if (withAttributes_) {
                const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
                const glm::vec3 n = glm::mix((*normals_)[ia], (*normals_)[ib], t);
                const glm::vec2 uv = glm::mix((*uvs_)[ia], (*uvs_)[ib], t);
                for (Half& half : halves_) {
                    half.normals.push_back(n);
                    half.uvs.push_back(uv);
                }
            }
            slot.key = key;
            ++edgeCount_;
            return slot.point;
        }
    }

    void GrowEdges() {
        std::vector<EdgeSlot> old;
        old.swap(edges_);
        edges_.assign(old.size() * 2, EdgeSlot{kEmpty, {{-1, -1}}});
        const size_t mask = edges_.size() - 1;
        for (const EdgeSlot& slot : old) {
            if (slot.key == kEmpty)
                continue;
            size_t i = static_cast<size_t>((slot.key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
            while (edges_[i].key != kEmpty)
                i = (i + 1) & mask;
            edges_[i] = slot;
        }
    }

    // One fan triangle per cut segment around the centre of the cut points, facing out of its half.
    // With attributes the caps get vertices of their own, flat-shaded with the plane's normal.
    void Cap(const glm::vec3& normal) {
        if (segments_.empty())
            return;
        glm::vec3 centre(0.0f);
        const std::vector<glm::vec3>& onPositive = halves_[0].positions;
        for (const auto& segment : segments_)
            centre += onPositive[static_cast<size_t>(segment.first.index[0])];
        centre /= static_cast<float>(segments_.size());
        int32_t hub[2];
        for (int side = 0; side < 2; ++side)
            hub[side] = CapVertex(side, centre, side == 0 ? -normal : normal);
        for (const auto& [p1, p2] : segments_) {
            const glm::vec3 a = onPositive[static_cast<size_t>(p1.index[0])];
            const glm::vec3 b = onPositive[static_cast<size_t>(p2.index[0])];
            // The positive half's cap faces against the plane's normal.
            const bool alongNormal = glm::dot(glm::cross(a - centre, b - centre), normal) > 0.0f;
            for (int side = 0; side < 2; ++side) {
                int32_t ia = p1.index[side], ib = p2.index[side];
                if (withAttributes_) {
                    const glm::vec3 facing = side == 0 ? -normal : normal;
                    ia = CapVertex(side, a, facing);
                    ib = CapVertex(side, b, facing);
                }
                if (alongNormal == (side == 0))
                    Emit(side, hub[side], ib, ia);
                else
                    Emit(side, hub[side], ia, ib);
            }
        }
    }

    int32_t CapVertex(int side, const glm::vec3& position, const glm::vec3& facing) {
        Half& half = halves_[side];
        const auto index = static_cast<int32_t>(half.positions.size());
        half.positions.push_back(position);
        if (withAttributes_) {
            half.normals.push_back(facing);
            half.uvs.push_back(glm::vec2(0.0f));
        }
        return index;
    }

    bool withAttributes_;
    const std::vector<glm::vec3>* normals_ = nullptr;
    const std::vector<glm::vec2>* uvs_ = nullptr;
    std::vector<float> distances_;
    std::vector<int32_t> remap_[2];
    Half halves_[2];
    std::vector<std::pair<CutPoint, CutPoint>> segments_;
    std::vector<EdgeSlot> edges_;
    size_t edgeCount_ = 0;
};

}  // namespace sawfly::bench
