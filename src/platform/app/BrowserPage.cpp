/*
 * Links the running game to the web page around it, and leaves nothing to compile outside
 * Emscripten. Calls towards the page go through small JavaScript functions that look for optional
 * hooks on the Module object, so a page that sets none of them still runs the game. The canvas is
 * measured and resized through Emscripten's HTML5 calls. The one path back is the browser's
 * visibility event, which reaches a single stored handler.
 */
#include "platform/app/BrowserPage.h"

#ifdef __EMSCRIPTEN__

#include <algorithm>
#include <cmath>
#include <utility>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace sf {

namespace {

constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(void, SyncDataFolderJs, (), {
    const state = Module.dataSync || (Module.dataSync = {running: false, again: false});
    if (state.running) {
        // One flag is enough for many requests: three calls during a running copy lead to one more
        // copy, which starts after them and so includes their changes. Module.onDataSaved waits
        // until no such copy is due.
        state.again = true;
        return;
    }
    const run = () => {
        state.running = true;
        state.again = false;
        FS.syncfs(false, (error) => {
            state.running = false;
            if (error)
                console.error("sawfly: saving the data folder to IndexedDB failed: " + error);
            if (state.again)
                run();
            else if (Module.onDataSaved)
                Module.onDataSaved();
        });
    };
    run();
});

EM_JS(void, VibrateJs, (int ms), {
    if (typeof navigator !== "undefined" && navigator.vibrate)
        navigator.vibrate(ms);
});

EM_JS(void, OpenUrlJs, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// Module.frameStats holds running totals, not the last frame: ticks of 4 and 6 ms leave frames 2
// and tickMs 10. Single frames are kept only if the page has set up Module.frameSamples itself.
EM_JS(void, ReportFrameJs, (double tickMs, double drawMs, double intervalMs), {
    const s = Module.frameStats || (Module.frameStats = {frames: 0, tickMs: 0, drawMs: 0, intervalMs: 0});
    s.frames++;
    s.tickMs += tickMs;
    s.drawMs += drawMs;
    s.intervalMs += intervalMs;
    if (Module.frameSamples)
        Module.frameSamples.push([tickMs, drawMs, intervalMs]);
    if (Module.onFrame)
        Module.onFrame(s);
});

EM_JS(void, ReportExitJs, (int code), {
    if (Module.onGameExit)
        Module.onGameExit(code);
});
// clang-format on

std::function<void(bool)>& VisibilityHandler() {
    // One handler serves the whole page, so a later registration replaces the earlier one.
    static std::function<void(bool)> handler;
    return handler;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (VisibilityHandler())
        VisibilityHandler()(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

BrowserPage::CanvasSize BrowserPage::FitCanvas(float maxPixelRatio) {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), static_cast<double>(maxPixelRatio));
    CanvasSize size;
    // A canvas that is not laid out measures 0, hence the floor of 1 pixel. With 540x960 CSS
    // pixels, a device ratio of 2 and a cap of 1.5, css stays 540x960 and drawable becomes
    // 810x1440.
    size.css = {std::max(1, static_cast<int>(std::lround(cssWidth))),
                std::max(1, static_cast<int>(std::lround(cssHeight)))};
    size.drawable = {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                     std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    // Setting a canvas's size clears it even when the numbers are the same, so it is set only on a
    // change.
    if (width != size.drawable.x || height != size.drawable.y)
        emscripten_set_canvas_element_size(kCanvas, size.drawable.x, size.drawable.y);
    return size;
}

void BrowserPage::OnVisibilityChange(std::function<void(bool hidden)> handler) {
    VisibilityHandler() = std::move(handler);
    // An empty handler passes a null callback, which takes the listener off again.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE,
                                             VisibilityHandler() ? &OnVisibility : nullptr);
}

void BrowserPage::SyncDataFolder() {
    SyncDataFolderJs();
}

void BrowserPage::Vibrate(int milliseconds) {
    VibrateJs(milliseconds);
}

void BrowserPage::OpenUrl(const std::string& url) {
    OpenUrlJs(url.c_str());
}

void BrowserPage::ReportFrame(double tickMs, double drawMs, double intervalMs) {
    ReportFrameJs(tickMs, drawMs, intervalMs);
}

void BrowserPage::ReportExit(int code) {
    ReportExitJs(code);
}

}  // namespace sf

#endif
