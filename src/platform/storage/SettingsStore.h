#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace sf {

// Typed key-value settings (int, float, string) kept in a JSON file. Changes stay in memory until
// Flush(), which the engine calls at the end of a frame when something changed, on pause and on
// quit. The file is written to a temporary sibling, synced and renamed over the old one, so a crash
// never leaves a half-written file; a temporary left by a crash is removed when the store opens. Only
// a regular file of at most kMaxFileBytes is read. A file that cannot be read, or holds an entry
// whose value does not fit its kind (an int beyond 32 bits, a float beyond the float range), is
// moved aside (its name gets ".unreadable" and, if needed, a number), reported as an error entry
// naming the entry, and the store starts empty. Floats are kept as 32-bit values and read back
// bit-identical.
class SettingsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // An empty path keeps the store in memory only.
    explicit SettingsStore(std::filesystem::path file = {});

    bool HasKey(std::string_view key) const;
    // The stored value, or `fallback` when the key is absent or holds another kind.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // The stored value when it is of the kind asked for and lies in [min, max] (NaN never does);
    // nothing when the key is absent. A value of another kind or out of range gives nothing and is
    // reported as an error entry naming the key, once per key.
    std::optional<int32_t> ReadInt(std::string_view key, int32_t min, int32_t max) const;
    std::optional<float> ReadFloat(std::string_view key, float min, float max) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool dirty() const { return dirty_; }
    // Writes the file if anything changed since the last write. Returns false (keeping the change
    // pending) when the file could not be written; the previous file stays intact. The first failure
    // of a run of failures is logged as an error.
    bool Flush();
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }

    // Called after each successful write of the file, e.g. to copy the data folder to storage that
    // outlives the process (the browser's IndexedDB). Not called when nothing was written.
    void SetOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

    // Test seam: replaces the final rename (old, new) -> success.
    void SetRenameForTesting(
        std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> rename);

    // --data-dir, else $SAWFLY_DATA_DIR, else `platformDefault` (the window host passes SDL's
    // preference path), else $XDG_DATA_HOME/sawfly or ~/.local/share/sawfly. Created if missing.
    static std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flag,
                                                   const std::filesystem::path& platformDefault = {});

private:
    void Load();
    void SetValue(std::string_view key, Value value);
    // The entry under `key` when it holds a `T`; a value of another kind is reported once if asked.
    template <class T>
    const T* Find(std::string_view key, bool reportOtherKind) const;
    void ReportOnce(std::string_view key, const std::string& problem) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
    bool flushFailing_ = false;
    mutable std::set<std::string, std::less<>> reported_;
    std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> rename_;
    std::function<void()> onSaved_;
};

}  // namespace sf
