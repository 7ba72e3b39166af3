#pragma once

namespace sf {

// Size of the drawable area in pixels. Headless runs keep the portrait default of 1080 x 1920; the
// window host sets the window's drawable size. Owned by the engine (Engine::screen()).
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    int width() const { return width_; }
    int height() const { return height_; }
    // width / height as a real number.
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // Sizes below 1 pixel are raised to 1.
    void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace sf
