/*
 * Loads a settings file in stages: read the bytes under a size limit, check the nesting depth,
 * parse the JSON, check the outer shape, then convert each entry to a typed value. Each stage
 * throws on failure, and Read returns only when all entries have passed, so a caller never
 * receives part of a file.
 */
#include "platform/storage/SettingsFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/serialize/JsonNesting.h"
#include "platform/serialize/TextEscape.h"

namespace sf {
namespace {

// Must equal the format name SettingsStore.cpp writes, otherwise every saved file would be refused
// at the next load.
constexpr const char* kFormat = "sawfly-settings";

float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Only a regular file is read, and only up to kMaxFileBytes: a FIFO would block the start and a
// device or a huge file would be read until memory runs out. Opening without blocking lets a FIFO be
// recognised instead of waited on.
std::string ReadSettingsText(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot open it: ") + std::strerror(errno));
    }
    struct stat info {};
    // The check uses the open descriptor, not the path, so it describes the very file that is read
    // below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::runtime_error(S_ISDIR(info.st_mode) ? "it is a directory, not a file"
                                                       : "it is not a regular file");
    }
    if (info.st_size > static_cast<off_t>(SettingsFileReader::kMaxFileBytes)) {
        ::close(fd);
        throw std::runtime_error("it holds " + std::to_string(info.st_size) + " bytes, more than the " +
                                 std::to_string(SettingsFileReader::kMaxFileBytes) +
                                 " a settings file may hold");
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved before close, which may change errno.
            const int cause = errno;
            ::close(fd);
            throw std::runtime_error(std::string("cannot read it: ") + std::strerror(cause));
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
        // The size checked above can be outdated if another process is appending, so the limit is
        // enforced again on the bytes actually received.
        if (text.size() > SettingsFileReader::kMaxFileBytes) {
            ::close(fd);
            throw std::runtime_error("it grew past the " + std::to_string(SettingsFileReader::kMaxFileBytes) +
                                     " bytes a settings file may hold while it was read");
        }
    }
    ::close(fd);
    return text;
}

// One entry, {kind: value}, with its value checked against the kind: an int that does not fit 32
// bits or a float beyond the float range is refused rather than wrapped or turned infinite.
SettingsStore::Value ReadEntry(const std::string& key, const nlohmann::json& entry) {
    const std::string where = "entry '" + EscapedForLog(key) + "'";
    // Exactly one member is required, so the kind is never ambiguous: {"int": 3} passes, while {}
    // and {"int": 3, "float": 3} are refused.
    if (!entry.is_object() || entry.size() != 1) {
        throw std::runtime_error(where + " is not {kind: value}");
    }
    const auto member = entry.begin();
    const std::string& kind = member.key();
    const nlohmann::json& value = member.value();
    // Dumped as pure ASCII with invalid UTF-8 replaced, so quoting a bad value in an error message
    // cannot itself throw.
    const std::string shown = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    if (kind == "int") {
        if (!value.is_number_integer()) {
            throw std::runtime_error(where + ": an int must be a whole number, not " + shown);
        }
        // The parser stores non-negative integers as unsigned, and these are compared as such
        // because a value above INT64_MAX would turn negative if read as int64_t. So 2147483648 is
        // refused, while -2147483648 still fits.
        if (value.is_number_unsigned()
                ? value.get<uint64_t>() > uint64_t(INT32_MAX)
                : (value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)) {
            throw std::runtime_error(where + ": " + shown + " does not fit a 32-bit int");
        }
        return static_cast<int32_t>(value.get<int64_t>());
    }
    if (kind == "float") {
        if (!value.is_number()) {
            throw std::runtime_error(where + ": a float must be a number, not " + shown);
        }
        const double number = value.get<double>();
        // Tested before narrowing: 1e39 is a valid double but larger than any finite float. The
        // negated form would refuse a NaN as well.
        if (!(std::fabs(number) <= double(std::numeric_limits<float>::max()))) {
            throw std::runtime_error(where + ": " + shown + " is beyond the float range");
        }
        return static_cast<float>(number);
    }
    if (kind == "floatBits") {
        // Negative and fractional numbers are not stored as unsigned and fail here. As an example
        // of a valid pattern, 2139095040 is 0x7F800000, which becomes positive infinity.
        if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) {
            throw std::runtime_error(where + ": float bits must be a 32-bit unsigned number, not " + shown);
        }
        return FloatFromBits(value.get<uint32_t>());
    }
    if (kind == "string") {
        if (!value.is_string()) {
            throw std::runtime_error(where + ": a string must be text, not " + shown);
        }
        return value.get<std::string>();
    }
    throw std::runtime_error(where + " has no int, float or string value");
}

}  // namespace

SettingsFileReader::Entries SettingsFileReader::Read(const std::filesystem::path& file) {
    const std::string text = ReadSettingsText(file);
    // Counted on the raw text, so excessive nesting is refused before a document tree is built
    // from it.
    if (JsonNestingDepth(text) > kMaxJsonNesting) {
        throw std::runtime_error("values are nested deeper than " + std::to_string(kMaxJsonNesting) +
                                 " levels");
    }
    const nlohmann::json doc = nlohmann::json::parse(text);
    // The order matters: value() throws on anything but an object, and indexing a const document
    // requires that the key exists.
    if (!doc.is_object() || doc.value("format", "") != kFormat || !doc.contains("entries") ||
        !doc["entries"].is_object()) {
        throw std::runtime_error("not a settings file");
    }
    Entries entries;
    for (const auto& [key, entry] : doc["entries"].items()) {
        // One bad entry throws out of the loop and rejects the whole file.
        entries[key] = ReadEntry(key, entry);
    }
    return entries;
}

}  // namespace sf
