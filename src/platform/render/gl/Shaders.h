#pragma once

#include <string>

namespace sf::shaders {

// GLSL ES 3.00 sources. Attribute locations match GlMeshCache::Attribute.

// Lit meshes. uMode: 0 standard (directional light, hemisphere ambient, rim), 1 unlit, 2 fresnel
// glow ("_FresnelColor", "_InnerGlow"), 3 see-through wall (soft screen-space hole at "_CutoutPos").
extern const char* const kLitVertex;
// With `seeThrough` off the program has no discard: the GPU may then test depth before shading
// (early depth), which a discard in the program rules out for every draw with it.
std::string LitFragment(bool seeThrough);

// Unlit coloured geometry: UI, text, ribbons, particles, blob shadows, debug lines. uShape: 0 plain,
// 1 soft round dot (particles), 2 radial shadow falloff; uAlphaTexture samples the red channel as
// coverage (font atlases).
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

}  // namespace sf::shaders
