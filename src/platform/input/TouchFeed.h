#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sf {

// Raw contact events from a source (SDL touch, the mouse, a scripted finger), queued until the next
// Input::Update. Positions are pixels with the origin at the bottom-left (hosts flip SDL's top-left
// y). `contact` identifies the finger within its source; sources must not share contact numbers
// (MouseFinger and ScriptedFinger use negative ones, SDL finger ids are non-negative).
class TouchFeed {
public:
    enum class Kind { Down, Move, Up, Cancel };
    struct Event {
        Kind kind = Kind::Down;
        int64_t contact = 0;
        glm::vec2 position{0.0f};
    };

    void Down(int64_t contact, glm::vec2 position) { events_.push_back({Kind::Down, contact, position}); }
    void Move(int64_t contact, glm::vec2 position) { events_.push_back({Kind::Move, contact, position}); }
    void Up(int64_t contact, glm::vec2 position) { events_.push_back({Kind::Up, contact, position}); }
    void Cancel(int64_t contact) { events_.push_back({Kind::Cancel, contact, {}}); }
    // An event as it was observed before (a replay).
    void Push(const Event& event) { events_.push_back(event); }

    // Pixels with the origin bottom-left from a position given as fractions of the window with the
    // origin top-left (what SDL's touch events carry).
    static glm::vec2 FromTopLeftFraction(glm::vec2 fraction, int width, int height) {
        return glm::vec2(fraction.x * static_cast<float>(width),
                         (1.0f - fraction.y) * static_cast<float>(height));
    }
    // Pixels with the origin bottom-left from window pixels with the origin top-left (mouse events).
    static glm::vec2 FromTopLeftPixels(glm::vec2 pixels, int height) {
        return glm::vec2(pixels.x, static_cast<float>(height) - pixels.y);
    }

    // Hands the queued events over, oldest first.
    std::vector<Event> Take() {
        std::vector<Event> taken;
        taken.swap(events_);
        return taken;
    }
    bool empty() const { return events_.empty(); }

private:
    std::vector<Event> events_;
};

}  // namespace sf
