#include "platform/services/UrlOpener.h"

#include <cctype>

#include "platform/base/DebugLog.h"
#include "platform/base/Errors.h"

namespace sf {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// Printable, without quotes or spaces: what a browser receives must not be able to carry a second
// argument or a control sequence to whatever launches it.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (url.size() > 200)
        out += "...";
    return out;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    }
    // A host must follow the scheme: not empty, not starting a path, query or fragment.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#' &&
           url[rest] != '@' && url[rest] != ':';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        DebugLog::LogError("refused to open '" + Printable(url) +
                           "': only http and https addresses are opened");
        return false;
    }
    opened_.emplace_back(url);
    if (handler_) {
        const std::string& accepted = opened_.back();
        CallGuarded("URL opener", [&] { handler_(accepted); });
    }
    return true;
}

}  // namespace sf
