#pragma once
// The engine's one way to read and write whole files. Writes reach the disk before they count:
// a file written with WriteFileAtomically holds either its previous or its new text after a crash.

#include <filesystem>
#include <optional>
#include <string>

namespace sf {

// Writes `text` to `path` (created or truncated) and syncs it to disk. Throws std::system_error
// naming the file on any failure; a half-written file may remain.
void WriteFileSynced(const std::filesystem::path& path, const std::string& text);

// Writes `text` next to `path` as "<path>.tmp", syncs it, renames it over `path` and syncs the
// folder. Throws std::system_error naming the file; the old file is then untouched and the
// temporary removed.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

// Syncs a folder's entries (a rename inside it) to disk; best effort, where the platform allows.
void SyncFolder(const std::filesystem::path& folder);

// The whole file as bytes, or nothing when it cannot be opened or read (the caller names the file
// in its own error).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace sf
