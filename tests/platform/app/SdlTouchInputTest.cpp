/*
 * Feeds hand-made SDL events to SdlTouchInput and checks the contacts that arrive in the
 * TouchFeed. Positions come in two units, fractions for fingers and window units for the mouse,
 * both measured from the top left, and must leave as drawable pixels measured from the bottom
 * left. Take is called after the last event, so each test sees the whole sequence in order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/SdlTouchInput.h"

namespace sf {
namespace {

SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL keeps motion and button data in different members of one union, so the position must go into
// the member that belongs to the type.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(SdlTouchInput, FingersBecomeBottomLeftPixelContactsReusedAfterRelease) {
    TouchFeed feed;
    SdlTouchInput input(feed);
    const glm::ivec2 size(540, 960);
    // x is 0.5 * 540 = 270, and y is flipped: (1 - 0.25) * 960 = 720.
    input.Handle(Finger(SDL_FINGERDOWN, 7, 1001, 0.5f, 0.25f), size, size);
    input.Handle(Finger(SDL_FINGERDOWN, 7, 1002, 0.1f, 0.9f), size, size);
    input.Handle(Finger(SDL_FINGERUP, 7, 1001, 0.5f, 0.25f), size, size);
    // The same finger id on another device is a new finger. It gets contact 0, freed by the
    // release above, while contact 1 is still held.
    input.Handle(Finger(SDL_FINGERDOWN, 8, 1001, 1.0f, 0.0f), size, size);
    const auto events = feed.Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, TouchFeed::Kind::Down);
    EXPECT_EQ(events[0].contact, 0);
    EXPECT_FLOAT_EQ(events[0].position.x, 270.0f);
    EXPECT_FLOAT_EQ(events[0].position.y, 720.0f);
    EXPECT_EQ(events[1].contact, 1);
    EXPECT_EQ(events[2].kind, TouchFeed::Kind::Up);
    EXPECT_EQ(events[2].contact, 0);
    EXPECT_EQ(events[3].contact, 0) << "a released contact number is reused";
    EXPECT_FLOAT_EQ(events[3].position.y, 960.0f);
}

TEST(SdlTouchInput, MouseIsOneFingerScaledToTheDrawableAndItsTouchCopiesAreSkipped) {
    TouchFeed feed;
    SdlTouchInput input(feed);
    // A high-DPI window: 270 x 480 window units, 540 x 960 pixels.
    const glm::ivec2 window(270, 480), drawable(540, 960);
    // The drawable is twice the window, so x is 100 * 2 = 200 and y is 960 - 80 * 2 = 800.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 80), window, drawable);
    // SDL marks touches it makes up from the mouse with this device id. Taking them would count
    // the same press twice.
    input.Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.3f, 0.3f), window, drawable);
    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 90), window, drawable);
    // The button is still down, so the held contact must end with a Cancel and not stay pressed.
    input.CancelAll();
    const auto events = feed.Take();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].kind, TouchFeed::Kind::Down);
    EXPECT_FLOAT_EQ(events[0].position.x, 200.0f);
    EXPECT_FLOAT_EQ(events[0].position.y, 800.0f);
    EXPECT_EQ(events[1].kind, TouchFeed::Kind::Move);
    EXPECT_EQ(events.back().kind, TouchFeed::Kind::Cancel);
    for (const auto& e : events)
        EXPECT_EQ(e.contact, events[0].contact) << "only the mouse's finger";
}

}  // namespace
}  // namespace sf
