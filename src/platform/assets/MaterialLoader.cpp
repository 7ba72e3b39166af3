// Material files (".json" under the asset folder):
//   { "format": "sawfly-material", "version": 1, "shader": "Standard", "twoSided": false, "transparent":
//   false,
//     "colors": {"_Color": [r, g, b, a]}, "floats": {"_Glossiness": 0.5}, "vectors": {"_Wind": [x, y, z, w]},
//     "textures": {"_MainTex": "textures/grid.png"}, "textureOffsets": {"_MainTex": [u, v]},
//     "textureScales": {"_MainTex": [u, v]} }
// Every key but "format" and "version" may be left out. Values are read by the scene field readers,
// so the messages match those of scene files.
#include <stdexcept>

#include "platform/assets/AssetJson.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace sf {

SF_ASSET_KIND(Material, "material")
SF_ASSET_KIND(Texture, "texture")
SF_ASSET_KIND(Sprite, "sprite")
SF_ASSET_KIND(Font, "font")
SF_ASSET_KIND(AnimationClip, "animation clip")

namespace {

template <class T, class Set>
void ReadMap(const Json& json, const char* key, Set set) {
    const auto it = json.find(key);
    if (it == json.end())
        return;
    if (!it->is_object())
        throw std::runtime_error(std::string("\"") + key + "\" must be an object");
    for (const auto& member : it->items()) {
        T value{};
        try {
            ReadValue<T>(&value, member.value(), NoObjectContext());
        } catch (const FieldValueError& e) {
            throw std::runtime_error(std::string(key) + "." + member.key() + e.path() + ": " + e.what());
        }
        set(member.key(), std::move(value));
    }
}

std::shared_ptr<Material> ReadMaterial(const std::filesystem::path& file) {
    const Json json = ReadAssetJson(file, "sawfly-material",
                                    {"shader", "twoSided", "transparent", "colors", "floats", "vectors",
                                     "textures", "textureOffsets", "textureScales"});
    auto material = std::make_shared<Material>();
    ReadAssetField(json, "shader", material->shader);
    ReadAssetField(json, "twoSided", material->twoSided);
    ReadAssetField(json, "transparent", material->transparent);
    ReadMap<Color>(json, "colors", [&](const std::string& name, Color v) { material->SetColor(name, v); });
    ReadMap<float>(json, "floats", [&](const std::string& name, float v) { material->SetFloat(name, v); });
    ReadMap<glm::vec4>(json, "vectors",
                       [&](const std::string& name, glm::vec4 v) { material->SetVector(name, v); });
    ReadMap<AssetRef<Texture>>(json, "textures", [&](const std::string& name, AssetRef<Texture> v) {
        material->SetTexture(name, std::move(v));
    });
    ReadMap<glm::vec2>(json, "textureOffsets",
                       [&](const std::string& name, glm::vec2 v) { material->SetTextureOffset(name, v); });
    ReadMap<glm::vec2>(json, "textureScales",
                       [&](const std::string& name, glm::vec2 v) { material->SetTextureScale(name, v); });
    return material;
}

const bool kRegistered = [] {
    AssetRegistry::AddFileLoader<Material>(".json", &ReadMaterial);
    return true;
}();

}  // namespace
}  // namespace sf
