#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

// Opens web addresses in the device's browser. Only absolute http:// and https:// addresses with a
// host and without spaces or control characters are passed on; anything else is refused and logged
// as an error. Accepted addresses are recorded; the window host hands them to the browser through
// `SetHandler`.
class UrlOpener {
public:
    // True when the address was accepted.
    bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);

    const std::vector<std::string>& opened() const { return opened_; }
    void SetHandler(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }

private:
    std::vector<std::string> opened_;
    std::function<void(const std::string&)> handler_;
};

}  // namespace sf
