#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/GlVertex.h"

namespace sf {

// Geometry rebuilt every frame (ribbons, billboards, shadows, UI quads, debug lines): fill the
// vectors, then Draw() uploads and draws them as triangles (or lines) in one call.
class GlStreamBuffer {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    std::vector<GlVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Two triangles over corners a, b, c, d (in order around the quad).
    void AddQuad(const GlVertex& a, const GlVertex& b, const GlVertex& c, const GlVertex& d);
    // Uploads and draws with the bound program; `lines` draws index pairs as GL_LINES.
    void Draw(bool lines = false);
    // Draw calls issued since construction (empty buffers issue none).
    uint64_t drawCalls() const { return drawCalls_; }

private:
    uint64_t drawCalls_ = 0;
    unsigned vao_ = 0;
    unsigned buffers_[2] = {0, 0};
};

}  // namespace sf
