/*
 * libFuzzer target for the settings file: the input is written as settings.json and opened the way
 * the game opens it at start-up. Build and run as described in scene_reader.cpp, with
 *   build/fuzz/fuzz_settings_reader build/fuzz/corpus-settings fuzz/corpus/settings_reader \
 *         -dict=fuzz/settings.dict -max_total_time=600 -rss_limit_mb=2048
 * A file the store reads must write back to a file that reads the same entries, bit for bit; a file
 * it cannot read is moved aside, never left in place; the typed and range-checked reads of every
 * entry answer without failing.
 */

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <variant>

#include "platform/base/DebugLog.h"
#include "platform/storage/SettingsStore.h"

namespace fuzzing {

std::filesystem::path gFolder;

bool SameEntries(const sf::SettingsStore& a, const sf::SettingsStore& b) {
    if (a.entries().size() != b.entries().size())
        return false;
    for (const auto& [key, value] : a.entries()) {
        auto other = b.entries().find(key);
        if (other == b.entries().end() || other->second.index() != value.index())
            return false;
        if (const float* f = std::get_if<float>(&value)) {
            if (std::memcmp(f, &std::get<float>(other->second), sizeof(float)) != 0)
                return false;
        } else if (value != other->second) {
            return false;
        }
    }
    return true;
}

}  // namespace fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sf::DebugLog::ClearSinks();
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    fuzzing::gFolder = base / ("sawfly-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(fuzzing::gFolder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(fuzzing::gFolder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzzing::gFolder / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        sf::SettingsStore store(file);
        std::error_code error;
        const bool setAside = std::filesystem::exists(file.string() + ".unreadable", error);
        if (setAside == std::filesystem::exists(file, error) || (setAside && !store.entries().empty())) {
            std::abort();  // a file is either read or moved aside, never both or neither
        }
        for (const auto& entry : store.entries()) {
            const std::string& key = entry.first;
            (void)store.GetInt(key);
            (void)store.GetFloat(key);
            (void)store.GetString(key);
            (void)store.ReadInt(key, 0, std::numeric_limits<int32_t>::max());
            (void)store.ReadFloat(key, 0.0f, std::numeric_limits<float>::max());
        }
        if (!setAside) {
            // Forces a write of what was read, then reads it back.
            store.SetInt("\x01fuzz", 1);
            store.DeleteKey("\x01fuzz");
            if (!store.Flush())
                std::abort();
            const sf::SettingsStore again(file);
            if (!fuzzing::SameEntries(store, again))
                std::abort();
        }
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(fuzzing::gFolder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    return 0;
}
