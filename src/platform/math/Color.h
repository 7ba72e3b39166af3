#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace sf {

struct Color32;

// Linear float colour, components nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    Color32 ToColor32() const;

    // HSV in [0, 1] to RGB. With hdr (the engine's default for random colours) values above 1 are not
    // clamped, as the game's colour helpers expect.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // RGB to hue, saturation and value, each in [0, 1].
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    friend bool operator==(const Color&, const Color&) = default;
};

// 8-bit-per-channel RGBA colour, as stored in scene files.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    uint32_t ToRGBA() const { return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a; }
    static Color32 FromRGBA(uint32_t rgba) {
        return Color32(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
    }

    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace sf
