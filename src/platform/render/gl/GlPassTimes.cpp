/*
 * Adds up wall time per pass between successive marks, so Begin must open each frame and the marks
 * must follow the order in which the passes are drawn.
 */
#include "platform/render/gl/GlPassTimes.h"

#include "platform/render/gl/Gl.h"

namespace sf {

void GlPassTimes::Begin() {
    if (!enabled)
        return;
    glFinish();
    last_ = Clock::now();
    ++frames_;
}

void GlPassTimes::Mark(Pass pass) {
    if (!enabled)
        return;
    glFinish();
    const Clock::time_point now = Clock::now();
    totals_[pass] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
}

void GlPassTimes::Reset() {
    totals_.fill(0.0);
    frames_ = 0;
}

const char* GlPassTimes::NameOf(Pass pass) {
    static const char* const kNames[kPassCount] = {"clear",   "opaque", "shadows", "transparent",
                                                   "effects", "ui",     "resolve"};
    // kPassCount and anything beyond would index past the table.
    return pass < kPassCount ? kNames[pass] : "?";
}

}  // namespace sf
