#include "platform/render/gl/Shaders.h"

#include <string>

namespace sf::shaders {

const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

namespace {

// The lit fragment shader after its #version line; the see-through path is compiled in only where
// SEE_THROUGH is defined.
const char* const kLitFragmentBody = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uHasNormals;
uniform int uMode;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uRim;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uFresnelColor;
uniform vec4 uInnerGlow;
uniform vec2 uCutoutPos;
uniform float uCutoutSize;
uniform float uFalloffSize;
uniform vec2 uViewportSize;
out vec4 fragColor;
void main() {
    vec3 n;
    if (uHasNormals == 1) {
        n = normalize(vNormal);
    } else {
        // Faceted: the triangle's own normal (left-handed world, so the cross product is negated).
        n = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    }
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorld);
    vec4 base = uColor * vColor * texture(uMainTex, vUv);
    vec3 color;
    if (uMode == 1) {
        color = base.rgb;
    } else {
        vec3 l = -uLightDirection;
        float diffuse = max(dot(n, l), 0.0);
        // Half-wrapped so the shadow side keeps some form instead of going flat.
        float wrapped = diffuse * 0.8 + max(dot(n, l) * 0.5 + 0.5, 0.0) * 0.2;
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uLightColor * wrapped);
        float facing = 1.0 - max(dot(n, v), 0.0);
        color += uRim * pow(facing, 3.0) * mix(vec3(1.0), uSkyAmbient, 0.3) * (0.4 + 0.6 * diffuse);
        vec3 h = normalize(l + v);
        color += uLightColor * 0.12 * pow(max(dot(n, h), 0.0), 24.0);
        if (uMode == 2) {
            float f = pow(facing, 2.0);
            // The inner colour may be far below zero (a dark core): it only ever adds light.
            vec3 glow = uFresnelColor.rgb * f * 1.4 + max(uInnerGlow.rgb, 0.0) * (1.0 - f);
            color = color * 0.9 + glow;
        }
    }
    float alpha = base.a;
#ifdef SEE_THROUGH
    if (uMode == 3) {
        vec2 p = gl_FragCoord.xy / uViewportSize;
        p.y /= uViewportSize.x / uViewportSize.y;
        float d = length(p - uCutoutPos);
        alpha *= smoothstep(uCutoutSize, uCutoutSize + max(uFalloffSize, 1e-4), d);
        if (alpha < 0.004) discard;
    }
#endif
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, vWorld));
    color = mix(color, uFogColor, fog);
    fragColor = vec4(color, alpha);
}
)";

}  // namespace

std::string LitFragment(bool seeThrough) {
    return std::string("#version 300 es\n") + (seeThrough ? "#define SEE_THROUGH 1\n" : "") +
           kLitFragmentBody;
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
