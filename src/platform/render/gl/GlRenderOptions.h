#pragma once

namespace sf {

// Frame-wide look settings of the GL renderer.
struct GlRenderOptions {
    // Distance from the camera (world units) where the horizon fog starts and where it is complete;
    // the fog takes the camera's background colour so far geometry melts into the sky.
    float fogStart = 28.0f;
    float fogEnd = 75.0f;
    // Height of the ground plane that blob shadows lie on.
    float groundHeight = 0.0f;
    // Strength of the rim light on lit surfaces (0..1).
    float rim = 0.35f;
    // Multisampling: samples per pixel at most (where the context offers them); 0 or 1 for none;
    // kAutomaticSamples lets the renderer choose for the GPU it runs on (GlRenderer::DefaultSamples).
    static constexpr int kAutomaticSamples = -1;
    int maxSamples = kAutomaticSamples;
    // Skip meshes wholly outside the camera's view; off only to compare against (the image is the
    // same either way).
    bool cullOutOfView = true;
    // Draw the shapes of components' debug-draw hooks over the scene.
    bool gizmos = false;
};

}  // namespace sf
