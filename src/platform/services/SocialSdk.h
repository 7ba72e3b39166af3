#pragma once

#include <functional>

namespace sf {

// A social-platform SDK. Its app identity and settings come from its own configuration.
// Callbacks run on the main thread.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitialized` runs when initialisation finished (successfully or not); `onHide` runs with
    // false when the SDK's own screens cover the game and with true when they give it back.
    virtual void Init(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHide) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace sf
