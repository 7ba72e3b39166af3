#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace sf {

class Mesh;

// GPU copies of meshes, one vertex array per mesh, refreshed when the mesh's revision changes and
// dropped when a mesh was not drawn for a while (its asset may be gone: the key is only compared,
// never dereferenced after the frame it was drawn in). Every copy has normals: a mesh without
// (one per vertex) is drawn faceted, each triangle with its own corners carrying its face's normal.
class GlMeshCache {
public:
    enum Attribute : unsigned { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };
    struct Entry {
        unsigned vao = 0;
        unsigned buffers[2] = {0, 0};  // vertices, indices
        int indexCount = 0;
        // The normals are the faces' own, made at upload.
        bool faceted = false;
        // No vertex colour is see-through (alpha below 1).
        bool opaque = true;
        uint64_t revision = 0;
        uint64_t lastFrame = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads on first use or after an edit; nullptr for a mesh without triangles.
    const Entry* Get(const Mesh& mesh);
    // Frees copies unused for `frames` frames; call once per frame.
    void EndFrame(uint64_t frames = 120);
    size_t size() const { return entries_.size(); }
    size_t uploads() const { return uploads_; }

private:
    static void Release(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
    uint64_t frame_ = 0;
    size_t uploads_ = 0;
};

}  // namespace sf
