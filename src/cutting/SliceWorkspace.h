#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "cutting/VertexIndexMap.h"

namespace sawfly {

class SlicesMetadata;

// The working buffers and output lists of SlicesMetadata, kept from one cut to the next. A cut on a
// workspace that has seen a mesh of the same size allocates nothing of its own, so its time does
// not depend on what the heap did in between (freed lists are otherwise often given back to the
// system and faulted in again by the next cut). One cut at a time: a cut's results are read from
// here, so they are valid until the next cut on the same workspace starts. Memory is held until
// Release or destruction.
class SliceWorkspace {
public:
    SliceWorkspace() = default;
    SliceWorkspace(const SliceWorkspace&) = delete;
    SliceWorkspace& operator=(const SliceWorkspace&) = delete;

    // Gives all buffers back to the heap; the next cut grows them again.
    void Release();

    // Bytes the buffers hold reserved, used or not.
    size_t ReservedBytes() const;

private:
    friend class SlicesMetadata;

    // The four lists of one half and, among its vertices, the first of each cut-point position.
    struct Side {
        std::vector<glm::vec3> vertices;
        std::vector<int32_t> triangles;
        std::vector<glm::vec2> uvs;
        std::vector<glm::vec3> normals;
        VertexIndexMap firstCutVertex;
    };

    // Kept at the entry of a position's first source vertex: the side's first vertex with that
    // position (a cut point or not), once the side holds one.
    struct FirstOnSide {
        int32_t index[2];
    };

    // Empties every list, keeping its memory.
    void Clear();

    Side positive_;
    Side negative_;
    // Two points per split triangle, in the order found.
    std::vector<glm::vec3> pointsAlongPlane_;
    // What the sorting pass knows of each source vertex v, in lists of its own so that the hot
    // loop touches little memory. firstSources_[v]: the first source vertex with v's position (-1
    // for a NaN position, which equals nothing). onPositiveSide_[v]: the side v lies on.
    VertexIndexMap firstSourceVertex_;
    std::vector<int32_t> firstSources_;
    std::vector<uint8_t> onPositiveSide_;
    std::vector<FirstOnSide> firstOnSide_;
};

}  // namespace sawfly
