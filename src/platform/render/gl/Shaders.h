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
// The variant's name for messages ("lit-textured") and its sources.
std::string LitName(unsigned features);
std::string LitVertex(unsigned features);
std::string LitFragment(unsigned features);

// Unlit geometry in its vertex colours: UI, text, ribbons, particles, blob shadows, debug shapes.
// Features, as bits, pick a variant:
enum FlatFeature : unsigned {
    // Multiplies by the texture ("uTexture").
    kFlatTextured = 1,
    // Takes the texture's red channel as coverage (font atlases).
    kFlatCoverage = 2,
    // A soft round dot over the quad's texture coordinates (particles), discarding its empty corners.
    kFlatSoftDot = 4,
    // Fades into the fog colour with the distance from the camera, per vertex.
    kFlatFog = 8,
    kFlatVariants = 16,
};
std::string FlatName(unsigned features);
std::string FlatVertex(unsigned features);
std::string FlatFragment(unsigned features);

}  // namespace sf::shaders
