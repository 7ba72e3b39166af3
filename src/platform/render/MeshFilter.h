#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/LocalBoundsSource.h"

namespace sf {

// Holds the mesh that the object's renderer draws and that a box collider without a size encloses.
class MeshFilter : public Component, public LocalBoundsSource {
    SF_COMPONENT(MeshFilter, Component)

    AssetRef<Mesh> mesh;

    // The mesh's bounds (centre included).
    std::optional<LocalBox> localBounds() const override;
};

}  // namespace sf
