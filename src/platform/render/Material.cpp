/*
 * Holds named values, with a separate map for each kind, and counts changes to them. Each setter
 * goes through Put, which raises revision_, and each getter through Read, which returns a default
 * for a name not set and stores nothing. One name can therefore hold, say, a colour and a texture
 * offset side by side.
 */
#include "platform/render/Material.h"

namespace sf {
namespace {

template <class Map, class Value>
void Put(Map& map, std::string_view name, Value value, uint64_t& revision) {
    // Looking up by string_view first means a std::string is built just for a new name.
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
    // Raised even when the new value equals the old, so the count tells that a setter ran, not
    // that a value differs.
    ++revision;
}

template <class Map, class Value>
Value Read(const Map& map, std::string_view name, Value fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Material::SetColor(std::string_view name, const Color& value) {
    Put(colors_, name, value, revision_);
}
Color Material::GetColor(std::string_view name) const {
    return Read(colors_, name, Color::White());
}
void Material::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value, revision_);
}
float Material::GetFloat(std::string_view name) const {
    return Read(floats_, name, 0.0f);
}
void Material::SetVector(std::string_view name, const glm::vec4& value) {
    Put(vectors_, name, value, revision_);
}
glm::vec4 Material::GetVector(std::string_view name) const {
    return Read(vectors_, name, glm::vec4(0.0f));
}
void Material::SetTexture(std::string_view name, AssetRef<Texture> texture) {
    Put(textures_, name, std::move(texture), revision_);
}
AssetRef<Texture> Material::GetTexture(std::string_view name) const {
    return Read(textures_, name, AssetRef<Texture>());
}
void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    Put(offsets_, name, offset, revision_);
}
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    return Read(offsets_, name, glm::vec2(0.0f));
}
void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    Put(scales_, name, scale, revision_);
}
glm::vec2 Material::GetTextureScale(std::string_view name) const {
    return Read(scales_, name, glm::vec2(1.0f));
}

bool Material::HasProperty(std::string_view name) const {
    // A name that was never set gives false here even though the getters answer with a default.
    return colors_.count(name) != 0 || floats_.count(name) != 0 || vectors_.count(name) != 0 ||
           textures_.count(name) != 0 || offsets_.count(name) != 0 || scales_.count(name) != 0;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->SetAssetName(assetName() + " (Instance)");
    // The copy takes over all values but counts its own changes from 0, so its revision says
    // nothing about the source's.
    copy->revision_ = 0;
    return copy;
}

}  // namespace sf
