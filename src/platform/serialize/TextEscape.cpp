/*
 * Makes text fit for a log message by copying printable ASCII and accepted UTF-8 sequences and
 * writing other bytes as hex, so a line feed becomes \x0A and cannot split the line.
 */
#include "platform/serialize/TextEscape.h"

#include <cstdio>

namespace sf {
namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, or 0.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    if (byte >= 0xC2 && byte <= 0xDF)
        length = 2;
    else if (byte >= 0xE0 && byte <= 0xEF)
        length = 3;
    else if (byte >= 0xF0 && byte <= 0xF4)
        length = 4;
    // The length test keeps a sequence cut off by the end of the text from being read past it.
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

}  // namespace

std::string EscapedForLog(std::string_view text, size_t limit) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        // Tested before each step, so `limit` is soft: with limit 4 and 3 bytes written, an escape
        // still brings the output to 7, and "..." follows if text remains.
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        if (const size_t length = Utf8SequenceLength(text, at); length != 0) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
        out += escaped;
        ++at;
    }
    return out;
}

}  // namespace sf
