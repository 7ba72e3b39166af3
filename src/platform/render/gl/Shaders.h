#pragma once

#include <string>

namespace sf::shaders {

// GLSL ES 3.00 sources. Attribute locations match GlMeshCache::Attribute.

// Lit meshes, shaded per vertex (the art is low-poly: its faces carry the form) with the fog folded
// in, so a fragment costs a texel at most. uMode: 0 standard (directional light, hemisphere ambient,
// rim, highlight), 1 unlit, 2 fresnel glow ("_FresnelColor", "_InnerGlow"), 3 see-through wall (as
// standard; the hole is the see-through variant's). Features, as bits, pick a variant:
enum LitFeature : unsigned {
    // Multiplies by the main texture ("_MainTex"); without it no texel is read.
    kLitTextured = 1,
    // A soft screen-space hole at "_CutoutPos" that discards what it clears. Only this variant has a
    // discard: the others let the GPU test depth before shading (early depth).
    kLitSeeThrough = 2,
    // Back faces lit as seen from behind (the normal turned round): both sides are shaded per vertex
    // and the fragment picks one.
    kLitTwoSided = 4,
    kLitVariants = 8,
};
std::string LitVertex(unsigned features);
std::string LitFragment(unsigned features);

// Unlit coloured geometry: UI, text, ribbons, particles, blob shadows, debug lines. uShape: 0 plain,
// 1 soft round dot (particles), 2 radial shadow falloff; uAlphaTexture samples the red channel as
// coverage (font atlases).
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

}  // namespace sf::shaders
