/*
 * Converts colours between float RGB, 8-bit RGBA and HSV. HSVToRGB handles black and grey itself
 * and leaves the rest to FromSector; RGBToHSV goes the other way, finding the hue from whichever
 * channel is largest. Alpha plays no part in HSV, and HSVToRGB returns it as 1.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

uint8_t ToByte(float v) {
    // Clamping first keeps the cast in range, since hdr colours may exceed 1. lround rounds to
    // nearest, so 0.5 gives 127.5 and then 128.
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

// The six-sector HSV formula, for s != 0.
Color FromSector(float h, float s, float v) {
    Color result;
    const float scaled = h * 6.0f;
    const int sector = static_cast<int>(std::floor(scaled));
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // The double modulo brings negative sectors into 0 to 5 as well: h = -0.1 gives sector -1,
    // which becomes 5, and h = 1 gives 6, which becomes 0, the same as h = 0.
    switch (((sector % 6) + 6) % 6) {
        case 0:
            result = Color(v, t, p);
            break;
        case 1:
            result = Color(q, v, p);
            break;
        case 2:
            result = Color(p, v, t);
            break;
        case 3:
            result = Color(p, q, v);
            break;
        case 4:
            result = Color(t, p, v);
            break;
        default:
            result = Color(v, p, q);
            break;
    }
    return result;
}

}  // namespace

Color32 Color::ToColor32() const {
    return Color32(ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result(v, v, v, 1.0f);
    if (v == 0.0f) {
        return Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    if (s != 0.0f) {
        result = FromSector(h, s, v);
    }
    if (!hdr) {
        result.r = std::clamp(result.r, 0.0f, 1.0f);
        result.g = std::clamp(result.g, 0.0f, 1.0f);
        result.b = std::clamp(result.b, 0.0f, 1.0f);
    }
    return result;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float maxC = std::max({rgb.r, rgb.g, rgb.b});
    const float minC = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    if (maxC == rgb.r) {
        hue = (rgb.g - rgb.b) / delta;
    } else if (maxC == rgb.g) {
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    }
    hue /= 6.0f;
    // Only the red branch can go negative, when blue exceeds green: (1, 0, 0.5) gives -0.5 / 6,
    // about -0.083, which wraps to 0.917.
    if (hue < 0.0f) {
        hue += 1.0f;
    }
    h = hue;
}

}  // namespace sf
