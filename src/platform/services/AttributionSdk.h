#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sf {

// One install-attribution connection, bound to an app key.
class AttributionInstance {
public:
    virtual ~AttributionInstance() = default;
    // Names of the device parameters the game opts in to sending.
    virtual void OptInParams(const std::vector<std::string>& parameterNames) = 0;
    virtual void Connect() = 0;
    virtual void SendEvent(std::string_view eventName) = 0;
};

// An install-attribution SDK. The app key is a secret: implementations never log or store it in
// full.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    // The instance for `appKey`, the same one for the same key; valid as long as the SDK.
    virtual AttributionInstance& GetInstance(std::string_view appKey) = 0;
};

}  // namespace sf
