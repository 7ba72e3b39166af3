#include "platform/render/gl/GlMeshCache.h"

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlVertex.h"

namespace sf {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_)
        Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
    if (entry.vao != 0)
        glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(2, entry.buffers);
    entry = Entry{};
}

const GlMeshCache::Entry* GlMeshCache::Get(const Mesh& mesh) {
    Entry& entry = entries_[&mesh];
    entry.lastFrame = frame_;
    if (entry.vao != 0 && entry.revision == mesh.revision())
        return entry.indexCount > 0 ? &entry : nullptr;
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(2, entry.buffers);
    }
    entry.revision = mesh.revision();
    ++uploads_;

    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<GlVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        GlVertex& v = vertices[i];
        v.position = positions[i];
        if (i < normals.size())
            v.normal = normals[i];
        if (i < uvs.size())
            v.uv = uvs[i];
        if (i < colors.size())
            v.color = colors[i];
    }
    // Indices outside the vertex list would read past the buffer on some drivers: drop those
    // triangles rather than trust them.
    std::vector<uint32_t> indices;
    const auto& triangles = mesh.triangles();
    indices.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            if (triangles[t + k] < 0 || static_cast<size_t>(triangles[t + k]) >= positions.size())
                valid = false;
        }
        if (!valid)
            continue;
        for (size_t k = 0; k < 3; ++k)
            indices.push_back(static_cast<uint32_t>(triangles[t + k]));
    }
    entry.indexCount = static_cast<int>(indices.size());
    entry.hasNormals = normals.size() == positions.size() && !normals.empty();

    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    BindGlVertexLayout();
    glBindVertexArray(0);
    return entry.indexCount > 0 ? &entry : nullptr;
}

void GlMeshCache::EndFrame(uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > frames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace sf
