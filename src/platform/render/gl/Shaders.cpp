/*
 * Assembles GLSL sources for two shader families, lit and flat, from one vertex and one fragment
 * body each. A variant is a set of feature bits: Source turns them into #define lines ahead of the
 * body, and Name turns them into a readable suffix. The vertex and fragment sources of a program
 * must be built with the same bits, because the defines decide which varyings pass between them.
 */
#include "platform/render/gl/Shaders.h"

#include <cstddef>
#include <string>

namespace sf::shaders {

namespace {

// Both fog and light are folded into a factor and an addend, because the texel is known only in
// the fragment shader: (texel * base * scale + offset) * keep + fog colour * fog. At fog 0.25,
// keep is 0.75 and scales both parts, while a quarter of the fog colour joins the addend. In
// Shade, uToLight must be a unit vector; the wrapped term is 1 facing the light, 0.1 side-on and 0
// facing away. The rim grows with the cube of `facing`, so 0.5 gives 0.125. Mode 3 has no branch
// and takes the standard path.
const char* const kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform int uMode;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uRimColor;
uniform vec3 uHighlightColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uFresnelColor;
uniform vec3 uInnerGlow;
#ifdef TEXTURED
out vec2 vUv;
// The fragment's colour is texel * vScale + vOffset (alpha: texel.a * vScale.a).
out vec4 vScale;
out vec3 vOffset;
#ifdef TWO_SIDED
out vec4 vBackScale;
out vec3 vBackOffset;
#endif
#else
out vec4 vColor;
#ifdef TWO_SIDED
out vec4 vBackColor;
#endif
#endif

// The light on a surface of normal `n` seen along `v` (towards the eye): `scale` multiplies the
// surface's colour, `offset` adds to it.
void Shade(vec3 n, vec3 v, out vec3 scale, out vec3 offset) {
    if (uMode == 1) {
        scale = vec3(1.0);
        offset = vec3(0.0);
        return;
    }
    float nl = dot(n, uToLight);
    float diffuse = max(nl, 0.0);
    // Half-wrapped so the shadow side keeps some form instead of going flat.
    float wrapped = diffuse * 0.8 + max(nl * 0.5 + 0.5, 0.0) * 0.2;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    scale = ambient + uLightColor * wrapped;
    float facing = 1.0 - max(dot(n, v), 0.0);
    offset = uRimColor * (facing * facing * facing) * (0.4 + 0.6 * diffuse);
    vec3 h = normalize(uToLight + v);
    offset += uHighlightColor * pow(max(dot(n, h), 0.0), 24.0);
    if (uMode == 2) {
        float f = facing * facing;
        scale *= 0.9;
        offset = offset * 0.9 + uFresnelColor * (f * 1.4) + uInnerGlow * (1.0 - f);
    }
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toEye = uCameraPosition - world.xyz;
    vec3 v = normalize(toEye);
    float fog = smoothstep(uFogRange.x, uFogRange.y, length(toEye));
    float keep = 1.0 - fog;
    vec4 base = uColor * aColor;
    vec3 scale;
    vec3 offset;
    Shade(n, v, scale, offset);
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vScale = vec4(base.rgb * scale * keep, base.a);
    vOffset = offset * keep + uFogColor * fog;
#ifdef TWO_SIDED
    Shade(-n, v, scale, offset);
    vBackScale = vec4(base.rgb * scale * keep, base.a);
    vBackOffset = offset * keep + uFogColor * fog;
#endif
#else
    vColor = vec4((base.rgb * scale + offset) * keep + uFogColor * fog, base.a);
#ifdef TWO_SIDED
    Shade(-n, v, scale, offset);
    vBackColor = vec4((base.rgb * scale + offset) * keep + uFogColor * fog, base.a);
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// The varyings mirror the vertex body's under the same #ifdefs. For the hole, pixel positions
// become fractions of the viewport's width: in a 1600x800 viewport the top edge is at y 0.5, not
// 1. This keeps the hole round, and uCutoutPos and both sizes have to be in the same units. Alpha
// is 0 within uCutoutSize and untouched beyond the falloff, whose minimum of 1e-4 keeps the
// smoothstep edges apart, as equal edges are undefined.
const char* const kLitFragmentBody = R"(
precision highp float;
#ifdef TEXTURED
in vec2 vUv;
in vec4 vScale;
in vec3 vOffset;
#ifdef TWO_SIDED
in vec4 vBackScale;
in vec3 vBackOffset;
#endif
uniform sampler2D uMainTex;
#else
in vec4 vColor;
#ifdef TWO_SIDED
in vec4 vBackColor;
#endif
#endif
#ifdef SEE_THROUGH
uniform vec2 uCutoutPos;
uniform float uCutoutSize;
uniform float uFalloffSize;
uniform vec2 uViewportSize;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 texel = texture(uMainTex, vUv);
#ifdef TWO_SIDED
    vec4 scale = gl_FrontFacing ? vScale : vBackScale;
    vec3 offset = gl_FrontFacing ? vOffset : vBackOffset;
#else
    vec4 scale = vScale;
    vec3 offset = vOffset;
#endif
    fragColor = vec4(texel.rgb * scale.rgb + offset, texel.a * scale.a);
#else
#ifdef TWO_SIDED
    fragColor = gl_FrontFacing ? vColor : vBackColor;
#else
    fragColor = vColor;
#endif
#endif
#ifdef SEE_THROUGH
    vec2 p = gl_FragCoord.xy / uViewportSize;
    p.y /= uViewportSize.x / uViewportSize.y;
    float d = length(p - uCutoutPos);
    fragColor.a *= smoothstep(uCutoutSize, uCutoutSize + max(uFalloffSize, 1e-4), d);
    if (fragColor.a < 0.004) discard;
#endif
}
)";

// Each feature's #define and the part of a program's name it adds.
struct Feature {
    // Tested with a bitwise and, so each row needs a bit of its own within its table.
    unsigned bit;
    const char* define;
    const char* name;
};

// The define strings must match the #ifdef names in the bodies. A new feature needs a row here as
// well as its enum bit, or it changes neither source nor name.
const Feature kLitFeatures[] = {{kLitTextured, "TEXTURED", "textured"},
                                {kLitSeeThrough, "SEE_THROUGH", "see-through"},
                                {kLitTwoSided, "TWO_SIDED", "two-sided"}};
const Feature kFlatFeatures[] = {{kFlatTextured, "TEXTURED", "textured"},
                                 {kFlatCoverage, "COVERAGE", "coverage"},
                                 {kFlatSoftDot, "SOFT_DOT", "soft-dot"},
                                 {kFlatFog, "FOG", "fog"}};

// The version line has to come first in GLSL ES 3.00, so the defines follow it and the body comes
// last. Lit features 5 (1 + 4) define TEXTURED and TWO_SIDED. Bits without a row in the table are
// ignored.
template <size_t N>
std::string Source(const char* body, unsigned features, const Feature (&table)[N]) {
    std::string source = "#version 300 es\n";
    for (const Feature& feature : table) {
        if (features & feature.bit)
            source += std::string("#define ") + feature.define + " 1\n";
    }
    return source + body;
}

// Suffixes follow table order: lit features 5 give "lit-textured-two-sided", and 0 gives the bare
// base name.
template <size_t N>
std::string Name(const char* base, unsigned features, const Feature (&table)[N]) {
    std::string name = base;
    for (const Feature& feature : table) {
        if (features & feature.bit)
            name += std::string("-") + feature.name;
    }
    return name;
}

}  // namespace

namespace {

// There is no model matrix, so positions must already be in the space uViewProjection expects;
// with FOG that is the space of uCameraPosition as well. Location 1, the normal, is left out as
// nothing here is lit.
const char* const kFlatVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
#if defined(TEXTURED) || defined(COVERAGE) || defined(SOFT_DOT)
out vec2 vUv;
#endif
#ifdef FOG
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out float vFog;
#endif
void main() {
    vColor = aColor;
#if defined(TEXTURED) || defined(COVERAGE) || defined(SOFT_DOT)
    vUv = aUv;
#endif
#ifdef FOG
    vFog = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, aPosition));
#endif
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The steps run in order on one colour, so fog comes last and tints the brightened dot too,
// leaving alpha alone. For the dot, r is 0 at the quad's centre, 1 at the middle of an edge and
// about 1.41 in a corner. Alpha is full up to r 0.35 and gone at 1, and the centre is brightened
// by up to 0.35, fading out by r 0.45.
const char* const kFlatFragmentBody = R"(
precision highp float;
in vec4 vColor;
#if defined(TEXTURED) || defined(COVERAGE) || defined(SOFT_DOT)
in vec2 vUv;
#endif
#if defined(TEXTURED) || defined(COVERAGE)
uniform sampler2D uTexture;
#endif
#ifdef FOG
uniform vec3 uFogColor;
in float vFog;
#endif
out vec4 fragColor;
void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifdef COVERAGE
    color.a *= texture(uTexture, vUv).r;
#endif
#ifdef SOFT_DOT
    float r = length(vUv * 2.0 - 1.0);
    color.a *= 1.0 - smoothstep(0.35, 1.0, r);
    color.rgb += (1.0 - smoothstep(0.0, 0.45, r)) * 0.35;
    if (color.a < 0.002) discard;
#endif
#ifdef FOG
    color.rgb = mix(color.rgb, uFogColor, vFog);
#endif
    fragColor = color;
}
)";

}  // namespace

std::string LitName(unsigned features) {
    return Name("lit", features, kLitFeatures);
}
std::string LitVertex(unsigned features) {
    return Source(kLitVertexBody, features, kLitFeatures);
}
std::string LitFragment(unsigned features) {
    return Source(kLitFragmentBody, features, kLitFeatures);
}

std::string FlatName(unsigned features) {
    return Name("flat", features, kFlatFeatures);
}
std::string FlatVertex(unsigned features) {
    return Source(kFlatVertexBody, features, kFlatFeatures);
}
std::string FlatFragment(unsigned features) {
    return Source(kFlatFragmentBody, features, kFlatFeatures);
}

}  // namespace sf::shaders
