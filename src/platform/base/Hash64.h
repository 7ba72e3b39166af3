#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sf {

// 64-bit FNV-1a over bytes: stable across platforms, builds and runs, for identifying content and
// comparing states (not for security). Numbers are hashed by their bytes in little-endian order, so
// a float is hashed bit for bit (0 and -0 differ, as they may in a simulation).
class Hash64 {
public:
    Hash64& Add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<uint8_t>(c);
            value_ *= 0x100000001b3ull;
        }
        return *this;
    }
    // The length first, so that ("ab", "c") and ("a", "bc") differ.
    Hash64& AddString(std::string_view text) {
        AddU64(text.size());
        return Add(text);
    }
    Hash64& AddU64(uint64_t v) {
        char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<char>((v >> (8 * i)) & 0xff);
        return Add(std::string_view(bytes, 8));
    }
    Hash64& AddI64(int64_t v) { return AddU64(static_cast<uint64_t>(v)); }
    Hash64& AddFloat(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return AddU64(bits);
    }

    uint64_t value() const { return value_; }
    // Sixteen lower-case hex digits.
    std::string Hex() const {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out(16, '0');
        for (int i = 0; i < 16; ++i)
            out[static_cast<size_t>(15 - i)] = kDigits[(value_ >> (4 * i)) & 0xf];
        return out;
    }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace sf
