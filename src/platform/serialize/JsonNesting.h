#pragma once

#include <string_view>

namespace sf {

// Readers, writers and messages recurse along a JSON value; text nested deeper than any file of the
// game needs is refused before it is parsed, so that it cannot exhaust the stack.
inline constexpr int kMaxJsonNesting = 64;

// The deepest nesting of arrays and objects in `text` (0 for a bare value), counting only brackets
// outside strings. Malformed text gives a number too; the parser reports it.
int JsonNestingDepth(std::string_view text);

}  // namespace sf
