#pragma once
// The one place the engine includes coroutine support, so the browser build can map it.

#if __has_include(<coroutine>)
#include <coroutine>
namespace sf::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace sf::co
#else
#include <experimental/coroutine>
namespace sf::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sf::co
#endif
