#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace sf {

// What the browser build asks of the page around its canvas (web/index.html). Only the browser
// build has these; desktop builds never call them.
class BrowserPage {
public:
    struct CanvasSize {
        glm::ivec2 css;       // CSS pixels: the coordinates SDL reports pointer events in
        glm::ivec2 drawable;  // canvas pixels
    };
    // Sizes the canvas's drawing buffer to its CSS size times the device pixel ratio, the ratio
    // capped at `maxPixelRatio`; called every frame, so resizes and rotations follow at once.
    static CanvasSize FitCanvas(float maxPixelRatio);
    // Called with true when the page is hidden (tab switched or closed, phone locked) and false when
    // it shows again, at once: a hidden page gets no more animation frames.
    static void OnVisibilityChange(std::function<void(bool hidden)> handler);
    // Copies the data folder to IndexedDB; a copy requested while one runs follows it.
    static void SyncDataFolder();
    static void Vibrate(int milliseconds);
    // Opens an already vetted http(s) address in a new tab.
    static void OpenUrl(const std::string& url);
    // Frame figures for the page (the smoke test reads them): milliseconds spent in the game's
    // tick and in drawing, and since the previous frame.
    static void ReportFrame(double tickMs, double drawMs, double intervalMs);
    // The run is over: the page learns the exit code.
    static void ReportExit(int code);
};

}  // namespace sf
