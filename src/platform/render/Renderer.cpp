#include "platform/render/Renderer.h"

namespace sf {

SF_REGISTER(Renderer, type) {
    type.Field("sharedMaterials", &Renderer::sharedMaterials)
        .Field("blobShadow", &Renderer::blobShadow)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

const std::vector<AssetRef<Material>>& Renderer::materials() {
    instances_.resize(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        // A slot holds this renderer's instance only while it is the very object made here: a clone of
        // the renderer copies the list and must make instances of its own.
        if (sharedMaterials[i] && sharedMaterials[i] != instances_[i]) {
            instances_[i] = sharedMaterials[i]->Clone();
            sharedMaterials[i] = instances_[i];
        }
    }
    return sharedMaterials;
}

Material* Renderer::material() {
    if (sharedMaterials.empty())
        return nullptr;
    return materials().front().get();
}

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

void Renderer::SetSharedMaterial(AssetRef<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

bool Renderer::OwnsInstance(size_t index) const {
    return index < sharedMaterials.size() && index < instances_.size() && sharedMaterials[index] &&
           sharedMaterials[index] == instances_[index];
}

}  // namespace sf
