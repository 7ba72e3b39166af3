/*
 * Turns a TrueType font into glyph textures and text into positioned quads. The constructor keeps
 * the whole file in memory, because glyphs are rasterised later, when a pixel height is first
 * asked for. At bakes one atlas per height and caches it; Texture and LayOut both go through it,
 * so quads and texture match when the same height is passed. Baking makes GL calls, so a GL
 * context must be current whenever a new height is used.
 */
#include "platform/render/gl/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/render/gl/Gl.h"

namespace sf {

namespace {

// A run of consecutive code points: {32, 95} covers 32 to 126.
struct Range {
    int first;
    int count;
};
// ASCII, Latin-1, and marks games print: en/em dash, quotes, ellipsis, multiplication sign.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 2},
                             {0x201C, 2}, {0x2026, 1}, {0x2605, 2}};

// Next code point of UTF-8 `text` from `i`; malformed bytes read as '?'.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
    // Needs i < text.size(). At least one byte is consumed per call, which keeps LayOut's loop
    // moving.
    unsigned char c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80)
        return c;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can only continue a sequence, so it
    // is malformed here.
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0)
        return '?';
    // Keeps the lead byte's payload bits. For 0xE2 0x80 0x93 the value runs 0x2, 0x80, 0x2013, an
    // en dash.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a valid character after a cut sequence is still
        // read.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

struct FontAtlas::Baked {
    unsigned texture = 0;
    int size = 0;
    int side = 0;  // atlas width and height in pixels
    float scale = 0.0f;
    std::vector<std::vector<stbtt_packedchar>> chars;  // per range
    // Needs the GL context that owns the texture to be current still.
    ~Baked() {
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }
};

FontAtlas::FontAtlas(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read font '" + file.string() + "'");
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The empty check comes first, as stb_truetype reads the header without knowing the buffer's
    // length.
    if (data_.empty() ||
        stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) == 0) {
        throw std::runtime_error("'" + file.string() + "' is not a TrueType font");
    }
}

FontAtlas::~FontAtlas() = default;

FontAtlas::Baked& FontAtlas::At(int pixelHeight) {
    // Clamped before the lookup, so 512 and 600 share one cache entry.
    pixelHeight = std::clamp(pixelHeight, 1, 512);
    auto found = baked_.find(pixelHeight);
    if (found != baked_.end())
        return *found->second;

    auto baked = std::make_unique<Baked>();
    baked->size = pixelHeight;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    baked->scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));

    // Grow the square until every glyph fits.
    std::vector<unsigned char> pixels;
    int side = 128;
    while (true) {
        pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pack;
        stbtt_PackBegin(&pack, pixels.data(), side, side, 0, 1, nullptr);
        // Below 40 pixels, glyphs are rasterised at double horizontal resolution for smoother
        // fractional positions.
        stbtt_PackSetOversampling(&pack, pixelHeight < 40 ? 2 : 1, 1);
        baked->chars.assign(std::size(kRanges), {});
        std::vector<stbtt_pack_range> ranges;
        for (size_t r = 0; r < std::size(kRanges); ++r) {
            baked->chars[r].resize(static_cast<size_t>(kRanges[r].count));
            stbtt_pack_range range{};
            range.font_size = static_cast<float>(pixelHeight);
            range.first_unicode_codepoint_in_range = kRanges[r].first;
            range.num_chars = kRanges[r].count;
            // Packing writes through this pointer, so the vector must not be resized until
            // PackFontRanges is done.
            range.chardata_for_range = baked->chars[r].data();
            ranges.push_back(range);
        }
        int ok = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pack);
        if (ok != 0 || side >= 4096)
            break;
        side *= 2;
    }
    glGenTextures(1, &baked->texture);
    // Baking leaves this texture bound and the unpack alignment at 1.
    glBindTexture(GL_TEXTURE_2D, baked->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    baked->side = side;
    // Taken before the move; the heap object itself stays where it is, so the reference remains
    // valid.
    Baked& result = *baked;
    baked_.emplace(pixelHeight, std::move(baked));
    return result;
}

unsigned FontAtlas::Texture(int pixelHeight) {
    return At(pixelHeight).texture;
}

FontAtlas::Layout FontAtlas::LayOut(std::string_view text, int pixelHeight) {
    Baked& baked = At(pixelHeight);
    const int side = baked.side;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    Layout layout;
    layout.ascent = static_cast<float>(ascent) * baked.scale;
    // stb gives descent as a negative number for depth below the baseline, so subtracting adds it:
    // 800 - (-200) + 0 = 1000 font units.
    layout.lineHeight = static_cast<float>(ascent - descent + gap) * baked.scale;
    float x = 0.0f;
    int line = 0;
    size_t i = 0;
    while (i < text.size()) {
        uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            layout.lineWidths.push_back(x);
            x = 0.0f;
            ++line;
            continue;
        }
        const stbtt_packedchar* chars = nullptr;
        int index = 0;
        for (size_t r = 0; r < std::size(kRanges); ++r) {
            if (cp >= static_cast<uint32_t>(kRanges[r].first) &&
                cp < static_cast<uint32_t>(kRanges[r].first + kRanges[r].count)) {
                chars = baked.chars[r].data();
                index = static_cast<int>(cp) - kRanges[r].first;
            }
        }
        if (chars == nullptr) {
            chars = baked.chars[0].data();
            // Code points outside kRanges show as '?', entry 63 - 32 = 31 of the first range.
            index = '?' - 32;
        }
        // Quads are relative to their own line's baseline; the renderer places the lines.
        float baseline = 0.0f;
        stbtt_aligned_quad q;
        // Moves x on by the glyph's advance; the final 0 keeps positions unrounded.
        stbtt_GetPackedQuad(chars, side, side, index, &x, &baseline, &q, 0);
        // A space moves the pen but has no area, so it adds no quad.
        if (q.x1 > q.x0)
            layout.quads.push_back({{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}, line});
    }
    // The last line has no newline to close it; empty text still yields one width of 0.
    layout.lineWidths.push_back(x);
    return layout;
}

}  // namespace sf
