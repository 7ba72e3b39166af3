/*
 * Stages writes as temporary files and swaps them in by renaming. staged_ lists the temporaries
 * still owed a rename: Add appends to it, Commit empties it, and RemoveTemporaries deletes
 * whatever is left, also from the destructor.
 */
#include "content/authoring/StagedFiles.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/base/FileIo.h"

namespace sawfly {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int cause) {
    throw std::runtime_error("could not " + what + " '" + path.string() + "': " + std::strerror(cause));
}

}  // namespace

StagedFiles::~StagedFiles() {
    RemoveTemporaries();
}

// Deletion errors are dropped because this also runs in the destructor and while another failure
// is being reported.
void StagedFiles::RemoveTemporaries() {
    std::error_code ignored;
    for (const Staged& file : staged_) {
        std::filesystem::remove(file.temporary, ignored);
    }
    staged_.clear();
}

void StagedFiles::Add(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Recorded before it is opened, so that a temporary that failed half-way is removed too.
    staged_.push_back({path, temporary});
    try {
        sf::WriteFileSynced(temporary, text);
    } catch (...) {
        // One failed write discards the files staged earlier as well.
        RemoveTemporaries();
        throw;
    }
}

void StagedFiles::Commit() {
    for (size_t i = 0; i < staged_.size(); ++i) {
        std::error_code error;
        std::filesystem::rename(staged_[i].temporary, staged_[i].target, error);
        if (error) {
            // The files renamed so far are complete; the rest keep their previous versions.
            staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
            // After the erase the front entry is the one that failed: at i = 2 the first two are
            // dropped. The path is copied because RemoveTemporaries clears the list.
            const std::filesystem::path target = staged_.front().target;
            RemoveTemporaries();
            Fail("replace", target, error.value());
        }
    }
    staged_.clear();
}

}  // namespace sawfly
