#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace sf {

// Holds the mesh that the object's renderer draws and that a box collider without a size encloses.
class MeshFilter : public Component {
    SF_COMPONENT(MeshFilter, Component)

    AssetRef<Mesh> mesh;
};

}  // namespace sf
