// The game's materials, registered by name (see ArtCatalogue.h). Colours come from ArtPalette.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/art/ArtPalette.h"
#include "content/game/GameNames.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace sawfly {

namespace {

using sf::AssetRef;
using sf::Color;
using sf::Material;

// Clamps before converting, as a float outside the byte's range has no defined conversion, then
// rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// One texel per cell. Filtered, so a coordinate between two cell centres blends them (the enemy's
// belly); a coordinate at a cell centre reads that colour exactly, and clamping makes the caps'
// coordinate (0, 0) read cell 0 exactly.
AssetRef<sf::Texture> PaletteTexture(const std::string& name, const std::vector<Color>& cells) {
    auto texture = std::make_shared<sf::Texture>();
    texture->SetAssetName(name);
    texture->wrap = sf::Texture::Wrap::Clamp;
    texture->filter = sf::Texture::Filter::Linear;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < ArtPalette::kCells; ++i) {
        // A list shorter than kCells repeats its last colour and further entries are ignored. It
        // must not be empty, because size() - 1 would wrap round.
        const Color& c = cells[std::min(static_cast<size_t>(i), cells.size() - 1)];
        // Alpha is written as opaque whatever the colour holds.
        pixels.insert(pixels.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
    }
    // The row is kCells texels wide and one high, the layout that ArtPalette::CellUv computes its
    // coordinates for.
    texture->SetPixels(ArtPalette::kCells, 1, std::move(pixels));
    return texture;
}

// Makes a new material on every call, so the callers below can go on setting properties without
// touching another one.
AssetRef<Material> Paint(const Color& color, const std::string& shader = "Standard") {
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

// White material over a palette: cell 0 the cut face, then the surface cells.
AssetRef<Material> Palette(const std::string& name, const std::vector<Color>& cells) {
    // White leaves the palette's colours untinted.
    auto material = Paint(Color::White());
    material->SetTexture(Material::kMainTex, PaletteTexture(name + " palette", cells));
    return material;
}

// `base` becomes the material's main colour; the other two go to properties of the Glow shader,
// whose names must match exactly.
AssetRef<Material> Glow(const Color& base, const Color& rim, const Color& inner) {
    auto material = Paint(base, "Glow");
    material->SetColor("_FresnelColor", rim);
    material->SetColor("_InnerGlow", inner);
    return material;
}

void Add(const std::string& name, std::function<AssetRef<Material>()> make) {
    // Only the recipe is stored here; `make` runs each time the builder is called. A name
    // requested with parameters throws instead of ignoring them.
    sf::AssetRegistry::AddBuilder<Material>(name, [name, make = std::move(make)](const std::string& params) {
        if (!params.empty())
            throw std::runtime_error("takes no parameters");
        return make();
    });
}

const bool kRegistered = [] {
    using P = ArtPalette;
    Add(names::material::kEnemySkin, [] {
        // Cells 1 and 2 are neighbours because the enemy mesh slides its coordinate between their
        // centres, u = 0.375 to 0.625. Reordering them would blend in other colours.
        return Palette(names::material::kEnemySkin,
                       {P::kEnemyCut, P::kEnemySkin, P::kEnemyBelly, P::kEnemySkin});
    });
    Add(names::material::kEnemyCut, [] { return Paint(P::kEnemyCut); });
    // White wherever the mesh brings its own vertex colours.
    Add(names::material::kEnemyEye, [] { return Paint(Color::White()); });
    Add(names::material::kEnemyDetail, [] { return Paint(Color::White()); });
    Add(names::material::kCrystal, [] {
        return Glow(P::kCrystal, {0.85f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.25f, 0.35f, 1.0f});
    });
    Add(names::material::kDrone, [] { return Paint(Color::White()); });
    Add(names::material::kPropeller, [] { return Paint(Color::White()); });
    Add(names::material::kSaw, [] { return Paint(Color::White()); });
    Add(names::material::kRope, [] { return Paint(P::kRope, "Unlit"); });
    Add(names::material::kGround, [] { return Paint(Color::White()); });
    Add(names::material::kPathActive, [] { return Paint(P::kPathActive); });
    Add(names::material::kPathIdle, [] { return Paint(P::kPathIdle); });
    Add(names::material::kWall, [] {
        auto material = Paint(P::kWall, "Cutout");
        // No hole until the game opens one around the player.
        material->SetVector("_CutoutPos", {-10.0f, -10.0f, 0.0f, 0.0f});
        // Size zero goes with the position outside the view: both have to be set before a hole
        // shows.
        material->SetFloat("_CutoutSize", 0.0f);
        material->SetFloat("_FalloffSize", 0.05f);
        return material;
    });
    Add(names::material::kBorder, [] { return Paint(Color::White()); });
    Add(names::material::kHeart, [] {
        return Palette(names::material::kHeart, {P::kHeartCut, P::kHeart, P::kHeart, P::kHeart});
    });
    Add(names::material::kSpikeBall, [] {
        // The order matches the spike ball mesh, which gives the ball cell 1 and the spikes cell
        // 2.
        return Palette(names::material::kSpikeBall, {P::kSpikeCut, P::kSpikeBall, P::kSpikes, P::kSpikes});
    });
    Add(names::material::kJellyGlow, [] {
        return Glow(P::kJelly, P::kJellyRim, {0.35f, 0.0f, 0.15f, 1.0f});
    });
    Add(names::material::kFinish, [] { return Paint(Color::White()); });
    Add(names::material::kTube, [] { return Paint(Color::White()); });
    // The bound must stay within the five entries of kTubes. The lambda takes `i` by value because
    // it runs after the loop has ended.
    for (int i = 0; i < 5; ++i)
        Add(names::TubeMaterial(i), [i] { return Paint(P::kTubes[i]); });
    Add(names::material::kTrampoline, [] { return Paint(Color::White()); });
    for (int i = 0; i < 4; ++i) {
        // Copied into the lambda, which uses it again later to name the block's palette texture.
        const std::string name = names::FinalBlockMaterial(i);
        Add(name, [name, i] {
            return Palette(name, {P::kBlockCut, P::kBlocks[i], P::kBlocks[i], P::kBlocks[i]});
        });
    }
    Add(names::material::kAccelerator, [] { return Paint(Color::White()); });
    return true;
}();

}  // namespace

}  // namespace sawfly
