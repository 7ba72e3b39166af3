#pragma once

#include <cstdint>
#include <vector>

namespace sf {

// The framebuffer a frame is drawn into: colour + depth, multisampled where the context offers it
// (up to 4 samples), resolved into a plain colour buffer that is read back or blitted to the window.
// Without multisampling the frame is drawn into that plain buffer itself.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changed; `maxSamples` 0 or 1 turns
    // multisampling off.
    void Resize(int width, int height, int maxSamples = 4);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

    // Binds the framebuffer to draw into, viewport set.
    void BindForDrawing();
    // Resolves the multisampled buffer into the readable one; nothing to do when single-sampled.
    void Resolve();
    // Blits the resolved image to the window's framebuffer of `width` x `height`.
    void BlitToWindow(int width, int height);
    // RGBA rows top row first (image order) from the resolved buffer.
    std::vector<uint8_t> ReadPixels();
    // One RGBA pixel of the resolved buffer, origin bottom-left.
    void ReadPixel(int x, int y, uint8_t rgba[4]);

private:
    void Release();
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    int maxSamples_ = -1;
    unsigned drawFbo_ = 0;
    unsigned colorRb_ = 0;
    unsigned depthRb_ = 0;
    unsigned resolveFbo_ = 0;
    unsigned resolveRb_ = 0;
};

}  // namespace sf
