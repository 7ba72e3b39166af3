#include "platform/storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/runtime/DebugLog.h"

namespace sf {
namespace {

constexpr const char* kFormat = "sawfly-settings";
constexpr int kVersion = 1;

bool WriteAllAndSync(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// memcpy rather than std::bit_cast, which the browser toolchain's library lacks.
uint32_t BitsOfFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), rename_([](const std::filesystem::path& from, const std::filesystem::path& to) {
          std::error_code error;
          std::filesystem::rename(from, to, error);
          return !error;
      }) {
    if (!file_.empty()) {
        Load();
    }
}

void SettingsStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    std::string problem;
    try {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        if (!doc.is_object() || doc.value("format", "") != kFormat || !doc.contains("entries") ||
            !doc["entries"].is_object()) {
            throw std::runtime_error("not a settings file");
        }
        std::map<std::string, Value, std::less<>> loaded;
        for (const auto& [key, entry] : doc["entries"].items()) {
            if (!entry.is_object() || entry.size() != 1) {
                throw std::runtime_error("entry '" + key + "' is not {kind: value}");
            }
            if (entry.contains("int") && entry["int"].is_number_integer()) {
                loaded[key] = entry["int"].get<int32_t>();
            } else if (entry.contains("float") && entry["float"].is_number()) {
                loaded[key] = static_cast<float>(entry["float"].get<double>());
            } else if (entry.contains("floatBits") && entry["floatBits"].is_number_unsigned() &&
                       entry["floatBits"].get<uint64_t>() <= UINT32_MAX) {
                loaded[key] = FloatFromBits(entry["floatBits"].get<uint32_t>());
            } else if (entry.contains("string") && entry["string"].is_string()) {
                loaded[key] = entry["string"].get<std::string>();
            } else {
                throw std::runtime_error("entry '" + key + "' has no int, float or string value");
            }
        }
        entries_ = std::move(loaded);
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = file_;
        aside += ".unreadable." + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, error);
    if (error) {
        // The next flush will replace the unreadable file; say so rather than claim it was kept.
        DebugLog::LogError("settings file " + file_.string() + " could not be read (" + problem +
                           ") nor moved aside (" + error.message() + "); starting with empty settings");
    } else {
        DebugLog::LogError("settings file " + file_.string() + " could not be read (" + problem +
                           "); kept as " + aside.string() + ", starting with empty settings");
    }
    entries_.clear();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v != nullptr ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(fallback);
}

void SettingsStore::SetValue(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second == value) {
            // Bit-level equality matters for floats (-0 vs 0): compare the representation too.
            const float* a = std::get_if<float>(&it->second);
            const float* b = std::get_if<float>(&value);
            if (a == nullptr || std::signbit(*a) == std::signbit(*b)) {
                return;
            }
        }
        it->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    SetValue(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    SetValue(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string value) {
    SetValue(key, std::move(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        entries_.erase(it);
        dirty_ = true;
    }
}

void SettingsStore::DeleteAll() {
    if (!entries_.empty()) {
        entries_.clear();
        dirty_ = true;
    }
}

bool SettingsStore::Flush() {
    if (!dirty_) {
        return true;
    }
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : entries_) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            entries[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // A float widened to double is exact; the double's shortest form reads back to the same float.
            // JSON has no NaN or infinity (they would be written as null and spoil the whole file), so
            // those keep their bit pattern instead.
            if (std::isfinite(*f)) {
                entries[key] = {{"float", static_cast<double>(*f)}};
            } else {
                entries[key] = {{"floatBits", BitsOfFloat(*f)}};
            }
        } else {
            entries[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    const nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"entries", entries}};
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temp = file_;
    temp += ".tmp";
    if (!WriteAllAndSync(temp, doc.dump(2) + "\n") || !rename_(temp, file_)) {
        std::filesystem::remove(temp, error);
        // The engine retries every frame while the change is pending: report the first failure only.
        if (!flushFailing_) {
            DebugLog::LogError("settings could not be saved to " + file_.string() +
                               "; the previous file is kept and saving is retried");
        }
        flushFailing_ = true;
        return false;
    }
    SyncFolder(file_.parent_path());
    if (flushFailing_) {
        DebugLog::Log("settings saved to " + file_.string() + " again");
    }
    flushFailing_ = false;
    dirty_ = false;
    if (onSaved_)
        onSaved_();
    return true;
}

void SettingsStore::SetRenameForTesting(
    std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> rename) {
    rename_ = std::move(rename);
}

std::filesystem::path SettingsStore::ResolveDataFolder(const std::optional<std::string>& flag,
                                                       const std::filesystem::path& platformDefault) {
    std::filesystem::path folder;
    if (flag && !flag->empty()) {
        folder = *flag;
    } else if (const char* env = std::getenv("SAWFLY_DATA_DIR"); env != nullptr && *env != '\0') {
        folder = env;
    } else if (!platformDefault.empty()) {
        folder = platformDefault;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        folder = std::filesystem::path(xdg) / "sawfly";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".local" / "share" / "sawfly";
    } else {
        folder = std::filesystem::temp_directory_path() / "sawfly";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace sf
