/*
 * Draws simple UI sprites in code and registers builders for them, and for fonts, while static
 * objects are initialised. A builder that takes parameters checks them and throws AssetError when
 * they cannot be used. For a sprite, the shape gives a pixel's signed distance from the outline,
 * Edge turns it into coverage, and MaskSprite stores that as alpha over white.
 */
#include "content/art/ContentAssets.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/game/GameNames.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace sawfly {

namespace {

std::vector<int> Numbers(const std::string& params, size_t count, const std::string& name) {
    std::vector<int> numbers;
    std::istringstream in(params);
    std::string part;
    // Reading ends at the first part that is not a number or does not fit an int, so 64,x,8 yields
    // one number and fails the count below.
    while (std::getline(in, part, ',')) {
        try {
            numbers.push_back(std::stoi(part));
        } catch (const std::exception&) {
            break;
        }
    }
    if (numbers.size() != count) {
        throw sf::AssetError("sprite '" + name + ":" + params + "' needs " + std::to_string(count) +
                             " numbers");
    }
    return numbers;
}

// A white sprite whose alpha is `coverage(x, y)` for pixel centres, 0..1.
template <class Coverage>
sf::AssetRef<sf::Sprite> MaskSprite(int width, int height, Coverage coverage) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 255u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float a = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Edge goes far outside 0..1 away from the outline, so the value is clamped before it
            // is rounded to a byte. The + 3 selects alpha; the colour bytes stay 255.
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u + 3u] =
                static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, a)) * 255.0f));
        }
    }
    auto texture = std::make_shared<sf::Texture>();
    texture->wrap = sf::Texture::Wrap::Clamp;
    texture->SetPixels(width, height, std::move(rgba));
    auto sprite = std::make_shared<sf::Sprite>();
    sprite->texture = texture;
    return sprite;
}

// Anti-aliased edge: 1 inside, 0 outside, over one pixel across `distance` = 0.
float Edge(float distance) {
    // The distance is in pixels and negative inside: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return 0.5f - distance;
}

sf::AssetRef<sf::Sprite> Rounded(int width, int height, int radius) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float r = static_cast<float>(radius);
    return MaskSprite(width, height, [=](float x, float y) {
        // Measures how far the pixel lies outside the rectangle inset by r. With r = 8, a border
        // pixel halfway down has dx = 7.5 and distance -0.5, full coverage; the corner pixel has
        // 10.6 - 8 = 2.6, none.
        const float dx = std::fmax(std::fmax(r - x, x - (w - r)), 0.0f);
        const float dy = std::fmax(std::fmax(r - y, y - (h - r)), 0.0f);
        return Edge(std::sqrt(dx * dx + dy * dy) - r);
    });
}

sf::AssetRef<sf::Sprite> Star(int size) {
    const float c = static_cast<float>(size) * 0.5f;
    const float outer = c * 0.96f;
    const float inner = outer * 0.45f;
    constexpr float kPi = 3.14159265f;
    return MaskSprite(size, size, [=](float x, float y) {
        const float px = x - c;
        const float py = y - c;
        // Angle from straight up, folded into one of the ten half-spikes.
        float angle = std::atan2(px, py);
        const float sector = 2.0f * kPi / 5.0f;
        // fabs mirrors one half of the star onto the other, and the fold leaves 0 to 36 degrees
        // from the nearest spike: 60 becomes 72 - 60 = 12.
        angle = std::fmod(std::fabs(angle), sector);
        if (angle > sector * 0.5f) {
            angle = sector - angle;
        }
        const float t = angle / (sector * 0.5f);
        // t is 0 at a spike, where the limit equals outer, and 1 in a notch, where the factor 1.15
        // pulls it a little inside inner, to about 0.416 of outer.
        const float limit = outer * inner / (inner + (outer - inner) * t * 1.15f);
        return Edge(std::sqrt(px * px + py * py) - std::fmin(outer, limit));
    });
}

const bool kRegistered = [] {
    const std::string round(names::sprite::kRound);
    sf::AssetRegistry::AddBuilder<sf::Sprite>(round, [round](const std::string& params) {
        const std::vector<int> n = Numbers(params, 3, round);
        // The radius may be at most half the shorter side, or the inset rectangle in Rounded would
        // turn inside out: 64,32,16 passes as a pill and 64,32,17 is refused.
        if (n[0] < 2 || n[1] < 2 || n[0] > 2048 || n[1] > 2048 || n[2] < 0 ||
            2 * n[2] > std::min(n[0], n[1])) {
            throw sf::AssetError("sprite '" + round + ":" + params + "': size or radius out of range");
        }
        return Rounded(n[0], n[1], n[2]);
    });
    sf::AssetRegistry::AddBuilder<sf::Sprite>(std::string(names::sprite::kCircle),
                                              [](const std::string&) { return Rounded(128, 128, 64); });
    sf::AssetRegistry::AddBuilder<sf::Sprite>(std::string(names::sprite::kStar),
                                              [](const std::string&) { return Star(128); });
    sf::AssetRegistry::AddBuilder<sf::Font>("font", [](const std::string& params) {
        // The path is checked and stored here; the font file itself is not opened.
        if (params.empty() || !sf::AssetRegistry::IsInsideRoot(params)) {
            throw sf::AssetError("font 'font:" + params + "': needs a file inside the asset folder");
        }
        auto font = std::make_shared<sf::Font>();
        font->file = params;
        return font;
    });
    return true;
}();

}  // namespace

}  // namespace sawfly
