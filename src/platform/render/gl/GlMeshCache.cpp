/*
 * Keeps one GPU copy per mesh, found by the mesh's address. Get uploads when the copy is new or
 * its revision differs, and stamps it with the current frame number; EndFrame compares those
 * stamps, frees stale copies and advances the number. Freeing deletes GL objects, so EndFrame and
 * the destructor need the context current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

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
    // Back to vao 0, which Get takes to mean that no GL objects exist.
    entry = Entry{};
}

const GlMeshCache::Entry* GlMeshCache::Get(const Mesh& mesh) {
    // Inserts an empty entry for a new mesh. References into an unordered_map survive later
    // insertions, so a returned pointer holds until EndFrame erases that entry.
    Entry& entry = entries_[&mesh];
    entry.lastFrame = frame_;
    // The vao test matters because a fresh entry's revision of 0 could equal the mesh's own. A
    // mesh without triangles is remembered too, and gives nullptr without another upload.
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
    auto vertexAt = [&](size_t i) {
        GlVertex v;
        v.position = positions[i];
        if (i < normals.size())
            v.normal = normals[i];
        if (i < uvs.size())
            v.uv = uvs[i];
        if (i < colors.size())
            v.color = colors[i];
        return v;
    };
    // Indices outside the vertex list would read past the buffer on some drivers: drop those
    // triangles rather than trust them.
    std::vector<uint32_t> indices;
    const auto& triangles = mesh.triangles();
    indices.reserve(triangles.size());
    // One or two leftover indices are ignored: 7 indices give two triangles.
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
    // A partial list of normals counts as none: 8 vertices with 5 normals are drawn faceted.
    entry.faceted = normals.size() != positions.size() || normals.empty();
    std::vector<GlVertex> vertices;
    if (entry.faceted) {
        vertices.reserve(indices.size());
        // Rewrites the indices in place, which works because the three old ones are read into
        // corners first. Triangles 0 1 2 and 2 1 3 become indices 0 to 5 over six vertices.
        for (size_t t = 0; t < indices.size(); t += 3) {
            GlVertex corners[3] = {vertexAt(indices[t]), vertexAt(indices[t + 1]), vertexAt(indices[t + 2])};
            // Clockwise seen from the front in the left-handed world: this cross product points out.
            const glm::vec3 normal = glm::cross(corners[1].position - corners[0].position,
                                                corners[2].position - corners[0].position);
            const float length = glm::length(normal);
            for (size_t k = 0; k < 3; ++k) {
                // A triangle without area has no direction; pointing up avoids dividing by zero.
                corners[k].normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
                indices[t + k] = static_cast<uint32_t>(vertices.size());
                vertices.push_back(corners[k]);
            }
        }
    } else {
        vertices.reserve(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
            vertices.push_back(vertexAt(i));
    }
    entry.indexCount = static_cast<int>(indices.size());
    // True for an empty list, so a mesh without colours counts as opaque.
    entry.opaque = std::all_of(colors.begin(), colors.end(), [](const glm::vec4& c) { return c.w >= 1.0f; });

    // The vertex array records the index buffer binding, so it is bound first and unbound only
    // after the uploads.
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
        // With 120 frames, a copy last used in frame 10 goes when frame_ is 131, as 121 is the
        // first difference above the limit.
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
