/*
 * Draws canvases and the debug line as quads in pixel coordinates with the origin at the bottom
 * left. Begin sets the GL state and projection, the drawing methods queue quads in the shared
 * stream buffer, and End sends the rest. Batch must be called before quads are added: it draws
 * what is queued whenever the program or texture changes, so neighbouring quads that share both go
 * out in one call and the painting order is kept. Nothing is depth tested, so later quads cover
 * earlier ones.
 */
#include "platform/render/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/Shaders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sf {

namespace {

GlVertex V(glm::vec2 p, glm::vec2 uv, const glm::vec4& color) {
    GlVertex v;
    v.position = glm::vec3(p, 0.0f);
    v.uv = uv;
    v.color = color;
    return v;
}

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// One laid-out glyph on the line whose pen starts at `origin` (x at the line's left, y its baseline).
void AddGlyph(GlStreamBuffer& s, const FontAtlas::Quad& q, glm::vec2 origin, const glm::vec4& c) {
    // Glyph boxes measure y downwards from the baseline while the screen's y goes up, so max.y
    // gives the bottom edge. With the baseline at 100, min.y = -12 and max.y = 3, the glyph spans
    // 97 to 112.
    const glm::vec2 a(origin.x + q.min.x, origin.y - q.max.y);
    const glm::vec2 b(origin.x + q.max.x, origin.y - q.min.y);
    s.AddQuad(V(a, {q.uvMin.x, q.uvMax.y}, c), V({a.x, b.y}, {q.uvMin.x, q.uvMin.y}, c),
              V(b, {q.uvMax.x, q.uvMin.y}, c), V({b.x, a.y}, {q.uvMax.x, q.uvMax.y}, c));
}

}  // namespace

void GlUiRenderer::Begin(int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    projection_ = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    // Other passes use the same programs with their own matrices, and the frame size may have
    // changed, so nothing is assumed to be still set.
    programsSetUp_ = 0;
    program_ = nullptr;
    gl_.stream.Clear();
}

void GlUiRenderer::Batch(unsigned features, unsigned texture) {
    if (features == features_ && texture == texture_)
        return;
    // Runs before the new values are stored, because the queued quads belong to the old ones.
    Flush();
    features_ = features;
    texture_ = texture;
}

void GlUiRenderer::Flush() {
    GlStreamBuffer& s = gl_.stream;
    if (s.indices.empty())
        return;
    ShaderProgram& program = gl_.Flat(features_);
    if (&program != program_) {
        program.Use();
        program_ = &program;
        // One bit per feature set records which programs already have this frame's projection;
        // features 2 is tracked by bit value 4. Switching back to such a program skips the
        // uniforms.
        if ((programsSetUp_ & (1u << features_)) == 0) {
            program.Set("uViewProjection", projection_);
            program.Set("uTexture", 0);
            programsSetUp_ |= 1u << features_;
        }
    }
    if (features_ & (shaders::kFlatTextured | shaders::kFlatCoverage))
        glBindTexture(GL_TEXTURE_2D, texture_);
    s.Draw();
    s.Clear();
}

void GlUiRenderer::End() {
    Flush();
    // Undoes the mask set in Begin, without which the next frame's depth clear would have no
    // effect.
    glDepthMask(GL_TRUE);
}

void GlUiRenderer::Draw(Engine& engine, int width, int height) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.scenes().FindActiveComponents<Canvas>()) {
        if (canvas->isActiveAndEnabled())
            canvases.push_back(canvas);
    }
    if (canvases.empty())
        return;
    // A stable sort keeps canvases of equal sortingOrder in the order they were found, so their
    // overlap does not flicker between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    Begin(width, height);
    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFactor();
        for (Graphic* graphic : canvas->sceneObject().GetComponentsInChildren<Graphic>(false)) {
            if (!graphic->isActiveAndEnabled())
                continue;
            if (const Image* image = dynamic_cast<const Image*>(graphic))
                DrawImage(*image);
            if (const Text* text = dynamic_cast<const Text*>(graphic))
                DrawText(*text, scale);
        }
    }
    End();
}

void GlUiRenderer::DrawImage(const Image& image) {
    const RectTransform* rt = image.GetComponent<RectTransform>();
    if (rt == nullptr)
        return;
    glm::vec4 part;
    // The image decides how much of its rectangle is drawn, and part receives the matching
    // fractions of the sprite as left, bottom, right and top.
    const ScreenRect r = image.DrawnRect(rt->screenRect(), &part);
    if (r.size().x <= 0.0f || r.size().y <= 0.0f)
        return;
    glm::vec4 uvRect(0.0f, 0.0f, 1.0f, 1.0f);
    const Texture* texture = nullptr;
    if (image.sprite) {
        uvRect = image.sprite->uvRect;
        texture = image.sprite->texture.get();
    }
    // Maps a fraction of the sprite into its area of the texture, where uvRect holds an offset and
    // a size. With offset 0.5 and width 0.5, the fraction 0.5 lands on 0.75.
    auto uv = [&](float fx, float fy) {
        return glm::vec2(uvRect.x + fx * uvRect.z, uvRect.y + fy * uvRect.w);
    };
    const glm::vec4 c = Vec(image.drawColor());
    if (texture != nullptr) {
        Batch(shaders::kFlatTextured, gl_.textures.Get(texture));
    } else {
        Batch(0, 0);
    }
    gl_.stream.AddQuad(V(r.min, uv(part.x, part.y), c), V({r.min.x, r.max.y}, uv(part.x, part.w), c),
                       V(r.max, uv(part.z, part.w), c), V({r.max.x, r.min.y}, uv(part.z, part.y), c));
}

void GlUiRenderer::DrawText(const Text& text, float scale) {
    const RectTransform* rt = text.GetComponent<RectTransform>();
    if (rt == nullptr || text.text.empty())
        return;
    const ScreenRect r = rt->screenRect();
    // Font size in screen pixels: 20 at a canvas scale of 1.5 and a draw scale of 1 gives 30. The
    // absolute value keeps mirrored text at a usable size.
    const float size = static_cast<float>(text.fontSize) * scale * std::fabs(rt->drawScale().y);
    if (size < 0.5f)
        return;
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    FontAtlas& font = gl_.Font(text.font ? text.font->file : std::string());
    const FontAtlas::Layout layout = font.LayOut(text.text, pixels);

    // The alignment counts row by row through a 3 x 3 grid: 5 is column 2 and row 1, so right and
    // middle.
    const int align = static_cast<int>(text.alignment);
    const int column = align % 3;  // left, centre, right
    const int row = align / 3;     // upper, middle, lower
    const float blockHeight = layout.lineHeight * static_cast<float>(layout.lineWidths.size());
    // The upper rows start at the rectangle's top; the other two place the whole block of lines by
    // its height.
    float top = r.max.y;
    if (row == 1)
        top = r.center().y + blockHeight * 0.5f;
    if (row == 2)
        top = r.min.y + blockHeight;
    // Whole pixels keep the 1:1 atlas texels sharp.
    const float baseline = std::round(top - layout.ascent - (layout.lineHeight - layout.ascent) * 0.1f);

    const glm::vec4 c = Vec(text.drawColor());
    Batch(shaders::kFlatCoverage, font.Texture(pixels));
    GlStreamBuffer& s = gl_.stream;
    for (const FontAtlas::Quad& q : layout.quads) {
        // Each line is aligned by its own width, so centred lines of different lengths share a
        // middle. The start is then rounded, as centring can land on half a pixel.
        const float lineWidth = layout.lineWidths[static_cast<size_t>(q.line)];
        float x0 = r.min.x;
        if (column == 1)
            x0 = r.center().x - lineWidth * 0.5f;
        if (column == 2)
            x0 = r.max.x - lineWidth;
        x0 = std::round(x0);
        AddGlyph(s, q, {x0, baseline - layout.lineHeight * static_cast<float>(q.line)}, c);
    }
}

// Has its own Begin and End, so it works whether or not any canvas was drawn before it.
void GlUiRenderer::DrawOverlay(std::string_view line, int width, int height) {
    if (line.empty())
        return;
    Begin(width, height);
    // Readable on a phone held at arm's length: about a 60th of the frame's height.
    const int pixels = std::max(10, height / 60);
    FontAtlas& font = gl_.Font(std::string());
    const FontAtlas::Layout layout = font.LayOut(line, pixels);
    const float margin = std::round(static_cast<float>(pixels) * 0.4f);
    const float top = static_cast<float>(height);
    const float bottom = top - layout.lineHeight - 2.0f * margin;
    // The band fits the first line plus a margin on both sides, but never reaches past the frame's
    // right edge.
    const float right = std::min(static_cast<float>(width),
                                 (layout.lineWidths.empty() ? 0.0f : layout.lineWidths[0]) + 2.0f * margin);
    GlStreamBuffer& s = gl_.stream;
    Batch(0, 0);
    const glm::vec4 band(0.0f, 0.0f, 0.0f, 0.6f);
    s.AddQuad(V({0.0f, bottom}, {0, 0}, band), V({0.0f, top}, {0, 1}, band), V({right, top}, {1, 1}, band),
              V({right, bottom}, {1, 0}, band));
    // Changing to the font's texture draws the band first, so the text blends on top of it.
    Batch(shaders::kFlatCoverage, font.Texture(pixels));
    const glm::vec4 white(1.0f);
    const float baseline = std::round(top - margin - layout.ascent);
    for (const FontAtlas::Quad& q : layout.quads)
        AddGlyph(s, q, {margin, baseline}, white);
    End();
}

}  // namespace sf
