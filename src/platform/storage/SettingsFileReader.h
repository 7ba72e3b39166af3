#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/storage/SettingsStore.h"

namespace sf {

// The read side of the settings file. Only a regular file of at most kMaxFileBytes is read: a FIFO
// would block the start, a device or a huge file would be read until memory runs out. Every entry's
// value must fit its kind: an int within 32 bits, a float within the float range (or its bit pattern
// for NaN and infinities), a string. Anything else throws std::runtime_error saying what and, for an
// entry, naming its key (escaped).
class SettingsFileReader {
public:
    static constexpr size_t kMaxFileBytes = SettingsStore::kMaxFileBytes;
    using Entries = std::map<std::string, SettingsStore::Value, std::less<>>;

    static Entries Read(const std::filesystem::path& file);
};

}  // namespace sf
