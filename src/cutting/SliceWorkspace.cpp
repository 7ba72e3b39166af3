/*
 * Manages the memory of buffers that are reused from cut to cut: one operation empties the output
 * lists but keeps their capacity, another gives all the storage back, and a third adds up what is
 * reserved.
 */
#include "cutting/SliceWorkspace.h"

#include <initializer_list>

namespace sawfly {

namespace {

template <typename T>
void Free(std::vector<T>& list) {
    // Swapping with an empty temporary hands it the old storage, which is freed as the temporary
    // dies; clear() alone would keep the capacity.
    std::vector<T>().swap(list);
}

template <typename T>
size_t Reserved(const std::vector<T>& list) {
    return list.capacity() * sizeof(T);
}

}  // namespace

void SliceWorkspace::Release() {
    for (Side* side : {&positive_, &negative_}) {
        Free(side->vertices);
        Free(side->triangles);
        Free(side->uvs);
        Free(side->normals);
        side->firstCutVertex.Release();
    }
    Free(pointsAlongPlane_);
    firstSourceVertex_.Release();
    Free(onPositiveSide_);
    Free(firstOnSide_);
    Free(firstSources_);
}

size_t SliceWorkspace::ReservedBytes() const {
    size_t bytes = Reserved(pointsAlongPlane_) + Reserved(firstSources_) + Reserved(onPositiveSide_) +
                   Reserved(firstOnSide_) + firstSourceVertex_.ReservedBytes();
    for (const Side* side : {&positive_, &negative_}) {
        bytes += Reserved(side->vertices) + Reserved(side->triangles) + Reserved(side->uvs) +
                 Reserved(side->normals) + side->firstCutVertex.ReservedBytes();
    }
    return bytes;
}

// The vertex maps and the lists indexed by source vertex are not touched here, so a cut cannot
// count on finding them empty.
void SliceWorkspace::Clear() {
    for (Side* side : {&positive_, &negative_}) {
        side->vertices.clear();
        side->triangles.clear();
        side->uvs.clear();
        side->normals.clear();
    }
    pointsAlongPlane_.clear();
}

}  // namespace sawfly
