#include "platform/render/gl/Shaders.h"

#include <string>

namespace sf::shaders {

namespace {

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

std::string Defines(unsigned features) {
    std::string defines = "#version 300 es\n";
    if (features & kLitTextured)
        defines += "#define TEXTURED 1\n";
    if (features & kLitSeeThrough)
        defines += "#define SEE_THROUGH 1\n";
    if (features & kLitTwoSided)
        defines += "#define TWO_SIDED 1\n";
    return defines;
}

}  // namespace

std::string LitVertex(unsigned features) {
    return Defines(features) + kLitVertexBody;
}

std::string LitFragment(unsigned features) {
    return Defines(features) + kLitFragmentBody;
}

const char* const kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFlatFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
uniform int uShape;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 color = uColor * vColor;
    vec4 texel = texture(uTexture, vUv);
    if (uAlphaTexture == 1) {
        color.a *= texel.r;
    } else {
        color *= texel;
    }
    if (uShape == 1) {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.35, 1.0, r);
        color.rgb += (1.0 - smoothstep(0.0, 0.45, r)) * 0.35;
    } else if (uShape == 2) {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= pow(1.0 - smoothstep(0.0, 1.0, r), 1.5);
    }
    if (uFogRange.y > 0.0) {
        float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, vWorld));
        color.rgb = mix(color.rgb, uFogColor, fog);
    }
    if (color.a < 0.002) discard;
    fragColor = color;
}
)";

}  // namespace sf::shaders
