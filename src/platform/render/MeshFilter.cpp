/*
 * Registers the mesh field and reports the mesh's box, or no box when there are no vertices.
 */
#include "platform/render/MeshFilter.h"

namespace sf {

SF_REGISTER(MeshFilter, type) {
    type.Field("mesh", &MeshFilter::mesh);
}

std::optional<LocalBox> MeshFilter::localBounds() const {
    if (mesh == nullptr || mesh->vertexCount() == 0) {
        return std::nullopt;
    }
    const Bounds& bounds = mesh->bounds();
    return LocalBox{bounds.center, bounds.size()};
}

}  // namespace sf
