#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sawfly {

// Files replaced together or not at all. Add() writes each one to "<path>.tmp" at once and syncs it;
// Commit() renames them over their targets in the order they were added, so a file that names the
// others (a build list) goes last and never names a file that is not there yet. A failure throws
// std::runtime_error naming the file and the cause (the system's error text) and removes every
// temporary; so does destruction without Commit().
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    void Add(const std::filesystem::path& path, const std::string& text);
    void Commit();

private:
    void RemoveTemporaries();

    struct Staged {
        std::filesystem::path target;
        std::filesystem::path temporary;
    };
    std::vector<Staged> staged_;
};

}  // namespace sawfly
