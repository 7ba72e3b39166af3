/*
 * Sends geometry built on the CPU to the GPU and draws it in a single call. The constructor
 * records the vertex layout and the index buffer in a vertex array, so Draw only has to bind that
 * and refill both buffers. Drawing leaves the vectors filled; the caller clears them before
 * building the next batch.
 */
#include "platform/render/gl/GlStreamBuffer.h"

#include <cstddef>

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlMeshCache.h"

namespace sf {

// Needs the target vertex array and GL_ARRAY_BUFFER bound beforehand, since each attribute pointer
// captures the buffer bound at that moment.
void BindGlVertexLayout() {
    const GLsizei stride = sizeof(GlVertex);
    const struct {
        unsigned location;
        int size;
        size_t offset;
    } attributes[] = {{GlMeshCache::kPosition, 3, offsetof(GlVertex, position)},
                      {GlMeshCache::kNormal, 3, offsetof(GlVertex, normal)},
                      {GlMeshCache::kUv, 2, offsetof(GlVertex, uv)},
                      {GlMeshCache::kColor, 4, offsetof(GlVertex, color)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(a.offset));
    }
}

GlStreamBuffer::GlStreamBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, buffers_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    BindGlVertexLayout();
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(2, buffers_);
}

// Indices are offset by the vertices already present: a second quad gets 4, 5, 6 and 4, 6, 7.
void GlStreamBuffer::AddQuad(const GlVertex& a, const GlVertex& b, const GlVertex& c, const GlVertex& d) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
}

void GlStreamBuffer::Draw(bool lines) {
    if (indices.empty())
        return;
    glBindVertexArray(vao_);
    // The vertex array keeps the index buffer's binding but not this one, so it is bound again for
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                   nullptr);
    ++drawCalls_;
    glBindVertexArray(0);
}

}  // namespace sf
