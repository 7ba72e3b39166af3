#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sf {

// `text` made safe to put into a log line or an error message: printable ASCII and well-formed UTF-8
// stay as they are; control characters, stray bytes and broken UTF-8 sequences become \xNN. Text
// longer than `limit` bytes is cut there and ends with "...".
std::string EscapedForLog(std::string_view text, size_t limit = 200);

}  // namespace sf
