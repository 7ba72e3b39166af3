#pragma once

#include <stdexcept>
#include <string>

namespace sf {

// A capability member that a class does not support.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

// An operation refused for the object it was asked of.
class UnsupportedOperationError : public std::logic_error {
public:
    explicit UnsupportedOperationError(const std::string& message) : std::logic_error(message) {}
};

// Runs `call`; an exception escaping it is logged as an error entry naming `where`, and swallowed.
// The engine wraps every hook, routine step, delayed call and callback in this.
template <class F>
void CallGuarded(const char* where, F&& call);

}  // namespace sf

#include "platform/base/DebugLog.h"

namespace sf {
template <class F>
void CallGuarded(const char* where, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string(e.what()) + " (in " + where + ")");
    } catch (...) {
        DebugLog::LogError(std::string("unknown exception (in ") + where + ")");
    }
}
}  // namespace sf
