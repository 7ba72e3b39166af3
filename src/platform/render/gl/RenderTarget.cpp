/*
 * Keeps up to two framebuffers for a frame: a multisampled one that is drawn into and a
 * single-sampled one that is read from. Resize must come first, since it creates both; then
 * BindForDrawing, the draws, and Resolve, before a blit or a read sees the picture. With no
 * multisampling both names refer to one framebuffer, so drawn pixels are readable at once.
 * Resolve, the blit and the reads leave framebuffer 0 bound, so drawing into the target again
 * needs another BindForDrawing.
 */
#include "platform/render/gl/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/render/gl/Gl.h"

namespace sf {

RenderTarget::~RenderTarget() {
    Release();
}

// When single-sampled, both framebuffer names are equal and only the second delete runs. Clearing
// the names lets this run repeatedly and makes the next Resize build anew.
void RenderTarget::Release() {
    if (drawFbo_ != 0 && drawFbo_ != resolveFbo_)
        glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_ != 0)
        glDeleteFramebuffers(1, &resolveFbo_);
    // GL skips zero names here, so an absent multisampled colour buffer needs no test.
    GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    glDeleteRenderbuffers(3, rbs);
    drawFbo_ = resolveFbo_ = colorRb_ = depthRb_ = resolveRb_ = 0;
}

void RenderTarget::Resize(int width, int height, int maxSamples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compares the requested sample count, not samples_: a request the context lowered would
    // otherwise rebuild the buffers on each call.
    if (width == width_ && height == height_ && maxSamples == maxSamples_ && drawFbo_ != 0)
        return;
    Release();
    width_ = width;
    height_ = height;
    maxSamples_ = maxSamples;
    GLint offered = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &offered);
    // With 8 requested and 4 offered this gives 4; a request of 0 or 1 gives 0, the single-sampled
    // path.
    samples_ = maxSamples > 1 ? std::min(maxSamples, static_cast<int>(offered)) : 0;

    glGenRenderbuffers(1, &resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    if (samples_ > 0) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
        // Single-sampled frames are drawn straight into the readable buffer: nothing to resolve.
        drawFbo_ = resolveFbo_;
    }
    // Depth goes to whichever framebuffer is still bound: the multisampled one just made, or the
    // readable one. Its sample count has to equal the colour buffer's for completeness.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("render target " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindForDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() {
    if (drawFbo_ == resolveFbo_)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisampled source can't be scaled, so both rectangles are the same size.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BlitToWindow(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The sizes may differ here, hence the linear filter.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> RenderTarget::ReadPixels() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // Rows are packed without padding, as the size computed above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first; images start at the top.
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inward; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

void RenderTarget::ReadPixel(int x, int y, uint8_t rgba[4]) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace sf
