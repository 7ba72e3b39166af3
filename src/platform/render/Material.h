#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/base/Asset.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace sf {

// Shader name plus named properties: colours, floats, vectors and textures with a per-texture
// offset and scale (keyed by the texture property's name, e.g. "_MainTex"). Reading a property that
// was never set gives its default (white, 0, zero vector, no texture, offset 0, scale 1). Renderers
// share a material asset until they ask for their own instance (Renderer::materials()).
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    // Well-known property names.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";

    // Which program the renderer uses ("Standard", "Unlit", "Cutout", "Glow", ...; unknown names
    // fall back to the standard lit program).
    std::string shader = "Standard";
    // Draw both faces (no back-face culling).
    bool twoSided = false;
    // Blend with what is behind it using the alpha of its colour.
    bool transparent = false;

    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, AssetRef<Texture> texture);
    AssetRef<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    glm::vec2 GetTextureScale(std::string_view name) const;
    // True when any kind of property of that name was set.
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex" shortcuts.
    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& value) { SetColor(kColor, value); }
    AssetRef<Texture> mainTexture() const { return GetTexture(kMainTex); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(glm::vec2 offset) { SetTextureOffset(kMainTex, offset); }

    // A copy with every property, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    using ColorMap = std::map<std::string, Color, std::less<>>;
    using FloatMap = std::map<std::string, float, std::less<>>;
    using VectorMap = std::map<std::string, glm::vec4, std::less<>>;
    using TextureMap = std::map<std::string, AssetRef<Texture>, std::less<>>;
    using Vec2Map = std::map<std::string, glm::vec2, std::less<>>;
    const ColorMap& colors() const { return colors_; }
    const FloatMap& floats() const { return floats_; }
    const VectorMap& vectors() const { return vectors_; }
    const TextureMap& textures() const { return textures_; }
    const Vec2Map& textureOffsets() const { return offsets_; }
    const Vec2Map& textureScales() const { return scales_; }

    // Changes with every property edit.
    uint64_t revision() const { return revision_; }

private:
    ColorMap colors_;
    FloatMap floats_;
    VectorMap vectors_;
    TextureMap textures_;
    Vec2Map offsets_;
    Vec2Map scales_;
    uint64_t revision_ = 0;
};

}  // namespace sf
