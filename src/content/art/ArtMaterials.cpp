// The game's materials, registered by name (see ArtCatalogue.h). Colours come from ArtPalette.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/art/ArtPalette.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace sawfly {

namespace {

using sf::AssetRef;
using sf::Color;
using sf::Material;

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
        const Color& c = cells[std::min(static_cast<size_t>(i), cells.size() - 1)];
        pixels.insert(pixels.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
    }
    texture->SetPixels(ArtPalette::kCells, 1, std::move(pixels));
    return texture;
}

AssetRef<Material> Paint(const Color& color, const std::string& shader = "Standard") {
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

// White material over a palette: cell 0 the cut face, then the surface cells.
AssetRef<Material> Palette(const std::string& name, const std::vector<Color>& cells) {
    auto material = Paint(Color::White());
    material->SetTexture(Material::kMainTex, PaletteTexture(name + " palette", cells));
    return material;
}

AssetRef<Material> Glow(const Color& base, const Color& rim, const Color& inner) {
    auto material = Paint(base, "Glow");
    material->SetColor("_FresnelColor", rim);
    material->SetColor("_InnerGlow", inner);
    return material;
}

void Add(const std::string& name, std::function<AssetRef<Material>()> make) {
    sf::AssetRegistry::AddBuilder<Material>(name, [name, make = std::move(make)](const std::string& params) {
        if (!params.empty())
            throw std::runtime_error("takes no parameters");
        return make();
    });
}

const bool kRegistered = [] {
    using P = ArtPalette;
    Add("sawfly/enemy_skin", [] {
        return Palette("sawfly/enemy_skin", {P::kEnemyCut, P::kEnemySkin, P::kEnemyBelly, P::kEnemySkin});
    });
    Add("sawfly/enemy_cut", [] { return Paint(P::kEnemyCut); });
    Add("sawfly/enemy_eye", [] { return Paint(Color::White()); });
    Add("sawfly/enemy_detail", [] { return Paint(Color::White()); });
    Add("sawfly/crystal", [] {
        return Glow(P::kCrystal, {0.85f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.25f, 0.35f, 1.0f});
    });
    Add("sawfly/drone", [] { return Paint(Color::White()); });
    Add("sawfly/propeller", [] { return Paint(Color::White()); });
    Add("sawfly/saw", [] { return Paint(Color::White()); });
    Add("sawfly/rope", [] { return Paint(P::kRope, "Unlit"); });
    Add("sawfly/ground", [] { return Paint(Color::White()); });
    Add("sawfly/path_active", [] { return Paint(P::kPathActive); });
    Add("sawfly/path_idle", [] { return Paint(P::kPathIdle); });
    Add("sawfly/wall", [] {
        auto material = Paint(P::kWall, "Cutout");
        // No hole until the game opens one around the player.
        material->SetVector("_CutoutPos", {-10.0f, -10.0f, 0.0f, 0.0f});
        material->SetFloat("_CutoutSize", 0.0f);
        material->SetFloat("_FalloffSize", 0.05f);
        return material;
    });
    Add("sawfly/border", [] { return Paint(Color::White()); });
    Add("sawfly/heart", [] {
        return Palette("sawfly/heart", {P::kHeartCut, P::kHeart, P::kHeart, P::kHeart});
    });
    Add("sawfly/spike_ball", [] {
        return Palette("sawfly/spike_ball", {P::kSpikeCut, P::kSpikeBall, P::kSpikes, P::kSpikes});
    });
    Add("sawfly/jelly_glow", [] { return Glow(P::kJelly, P::kJellyRim, {0.35f, 0.0f, 0.15f, 1.0f}); });
    Add("sawfly/finish", [] { return Paint(Color::White()); });
    Add("sawfly/tube", [] { return Paint(Color::White()); });
    for (int i = 0; i < 5; ++i)
        Add("sawfly/tube_" + std::to_string(i), [i] { return Paint(P::kTubes[i]); });
    Add("sawfly/trampoline", [] { return Paint(Color::White()); });
    for (int i = 0; i < 4; ++i) {
        const std::string name = "sawfly/final_block_" + std::to_string(i);
        Add(name, [name, i] {
            return Palette(name, {P::kBlockCut, P::kBlocks[i], P::kBlocks[i], P::kBlocks[i]});
        });
    }
    Add("sawfly/accelerator", [] { return Paint(Color::White()); });
    return true;
}();

}  // namespace

}  // namespace sawfly
