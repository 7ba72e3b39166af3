#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace sf {

// Base of everything drawn with materials. Drawn while enabled and active in hierarchy.
//
// `sharedMaterials` is the drawn list (scene data). materials() gives this renderer its own copies:
// on first use each shared entry is replaced by an instance owned by this renderer, so editing them
// changes this renderer only; later calls return the same instances. Assigning a new shared
// material to a slot replaces its instance too.
class Renderer : public Component {
    SF_COMPONENT(Renderer, Component)

    std::vector<AssetRef<Material>> sharedMaterials;
    // Ask the renderer for a soft shadow on the ground under the object, fitted to its footprint
    // (BlobShadow).
    bool blobShadow = false;
    // Draw order among transparent renderers and UI-like overlays: lower first.
    int32_t sortingOrder = 0;

    // This renderer's instances (see above); empty slots stay empty.
    const std::vector<AssetRef<Material>>& materials();
    // Instance of slot 0, made on first use; nullptr when there is no slot 0 or it is empty.
    Material* material();
    // Slot 0 of the shared list, or nullptr.
    Material* sharedMaterial() const;
    void SetSharedMaterial(AssetRef<Material> material);
    // True when slot `index` holds an instance made by this renderer.
    bool OwnsInstance(size_t index) const;

private:
    std::vector<AssetRef<Material>> instances_;
};

}  // namespace sf
