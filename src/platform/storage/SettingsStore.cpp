/*
 * Keeps typed settings in memory and saves them as a whole to a JSON file. The constructor loads
 * the file; setters and deletions change entries_ and mark it dirty, and Flush writes only when
 * something is dirty. Saving goes through a temporary file that is renamed over the real one, so a
 * failed save leaves the previous file in place. An unreadable file is moved aside and the store
 * starts empty. The Get methods fall back silently, while the Read methods also report a wrong
 * kind or range once per key.
 */
#include "platform/storage/SettingsStore.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/base/DebugLog.h"
#include "platform/base/FileIo.h"
#include "platform/serialize/TextEscape.h"
#include "platform/storage/SettingsFileReader.h"

namespace sf {
namespace {

constexpr const char* kFormat = "sawfly-settings";
constexpr int kVersion = 1;

// Turns a write error into false, so Flush can treat it just like a failed rename.
bool WriteAllAndSync(const std::filesystem::path& path, const std::string& text) {
    try {
        WriteFileSynced(path, text);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// memcpy rather than std::bit_cast, which the browser toolchain's library lacks.
uint32_t BitsOfFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), rename_([](const std::filesystem::path& from, const std::filesystem::path& to) {
          // The error_code overload makes a failed rename return false instead of throwing out of
          // Flush.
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
    // A crash between writing and renaming leaves the temporary behind; the file itself is intact.
    std::filesystem::path stale = file_;
    // += extends the file name rather than adding a path component: "a.json" becomes "a.json.tmp".
    stale += ".tmp";
    // exists() follows links and returns false for a dangling one, so links are tested separately.
    if (std::filesystem::is_symlink(stale, error) || std::filesystem::exists(stale, error)) {
        std::filesystem::remove(stale, error);
    }
    // No file is the normal first start: the store stays empty and nothing is logged.
    if (!std::filesystem::is_symlink(file_, error) && !std::filesystem::exists(file_, error)) {
        return;
    }
    std::string problem;
    try {
        entries_ = SettingsFileReader::Read(file_);
        return;
    } catch (const std::exception& e) {
        // Parser messages quote the file's bytes.
        problem = EscapedForLog(e.what(), 1024);
    }
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    // Renaming onto an existing file would replace it, so a free name is searched for:
    // ".unreadable", then ".unreadable.2", ".unreadable.3" and so on. Files kept from earlier
    // failures survive.
    for (int n = 2; std::filesystem::is_symlink(aside, error) || std::filesystem::exists(aside, error); ++n) {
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

namespace {

template <class T>
const char* KindOf() {
    if constexpr (std::is_same_v<T, int32_t>)
        return "an int";
    else if constexpr (std::is_same_v<T, float>)
        return "a float";
    else
        return "a string";
}

const char* KindOf(const SettingsStore::Value& value) {
    return std::visit([](const auto& held) { return KindOf<std::decay_t<decltype(held)>>(); }, value);
}

// Streams the value with the default six significant digits. std::to_string would print 1e-7 as
// 0.000000, which would make a range message misleading.
template <class T>
std::string Shown(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

// Logs at most one problem per key until SetValue stores to that key again, so code that reads a
// bad entry repeatedly does not flood the log.
void SettingsStore::ReportOnce(std::string_view key, const std::string& problem) const {
    if (reported_.find(key) != reported_.end()) {
        return;
    }
    reported_.emplace(key);
    DebugLog::LogError("settings entry '" + EscapedForLog(key) + "' " + problem);
}

// Returns null both for a missing key and for one holding another kind; only the second can be
// reported. The pointer refers into entries_, so it must not be kept across a change to the entry.
template <class T>
const T* SettingsStore::Find(std::string_view key, bool reportOtherKind) const {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return nullptr;
    const T* held = std::get_if<T>(&it->second);
    if (held == nullptr && reportOtherKind) {
        ReportOnce(key, std::string("holds ") + KindOf(it->second) + ", not " + KindOf<T>() +
                            "; its value is not used");
    }
    return held;
}

// Kinds are not converted: if the key holds the float 3.0, GetInt returns the fallback.
int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    const int32_t* v = Find<int32_t>(key, false);
    return v != nullptr ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const float* v = Find<float>(key, false);
    return v != nullptr ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = Find<std::string>(key, false);
    return v != nullptr ? *v : std::string(fallback);
}

// Both bounds are inclusive. With 0..10, a stored 10 is returned, while 11 is reported and gives
// nullopt, the same result as a missing key.
std::optional<int32_t> SettingsStore::ReadInt(std::string_view key, int32_t min, int32_t max) const {
    const int32_t* v = Find<int32_t>(key, true);
    if (v == nullptr)
        return std::nullopt;
    if (*v < min || *v > max) {
        ReportOnce(key, "holds " + std::to_string(*v) + ", outside " + std::to_string(min) + ".." +
                            std::to_string(max) + "; its value is not used");
        return std::nullopt;
    }
    return *v;
}

std::optional<float> SettingsStore::ReadFloat(std::string_view key, float min, float max) const {
    const float* v = Find<float>(key, true);
    if (v == nullptr)
        return std::nullopt;
    // Written as a negated "inside" test because every comparison with NaN is false; testing for
    // "outside" would let NaN through.
    if (!(*v >= min && *v <= max)) {
        ReportOnce(key, "holds " + Shown(*v) + ", outside " + Shown(min) + ".." + Shown(max) +
                            "; its value is not used");
        return std::nullopt;
    }
    return *v;
}

void SettingsStore::SetValue(std::string_view key, Value value) {
    // A newly set value deserves its own report, so the earlier one is forgotten even if the value
    // turns out to be unchanged.
    if (auto reported = reported_.find(key); reported != reported_.end()) {
        reported_.erase(reported);
    }
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Values of different kinds are never equal, so replacing the int 1 with the float 1.0
        // counts as a change. Storing an equal value returns early and causes no write to disk.
        if (it->second == value) {
            // Bit-level equality matters for floats (-0 vs 0): compare the representation too.
            const float* a = std::get_if<float>(&it->second);
            // Not null whenever the other pointer is set, because equal variants hold the same
            // kind.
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
    // Deleting a missing key leaves dirty_ alone, so it does not trigger a save.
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

// Returns true when nothing is left to save and false when saving failed. After a failure dirty_
// stays set, so the next call tries again with the entries as they are then.
bool SettingsStore::Flush() {
    if (!dirty_) {
        return true;
    }
    // A store without a file has nowhere to save, so the change counts as done and onSaved_ is not
    // called.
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
    // The temporary is written and synced before the rename, and a failed write skips the rename.
    // The real name therefore never points to a half-written file.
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
    // The rename is recorded in the folder, so the folder is synced as well to make it last
    // through a power loss.
    SyncFolder(file_.parent_path());
    if (flushFailing_) {
        DebugLog::Log("settings saved to " + file_.string() + " again");
    }
    flushFailing_ = false;
    // Cleared before the callback runs, so a setting changed inside onSaved_ marks the store dirty
    // again and is not lost.
    dirty_ = false;
    if (onSaved_)
        onSaved_();
    return true;
}

void SettingsStore::SetRenameForTesting(
    std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> rename) {
    rename_ = std::move(rename);
}

// Picks the first non-empty source in this order: flag, SAWFLY_DATA_DIR, platform default,
// XDG_DATA_HOME, HOME, temporary folder. The first three are used as given, while the others get a
// subfolder: XDG_DATA_HOME=/data gives /data/sawfly. An empty flag or variable counts as unset.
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
    // A failure to create the folder is ignored here and the path is returned all the same.
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace sf
