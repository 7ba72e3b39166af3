#include "content/authoring/StagedFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace sawfly {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int cause) {
    throw std::runtime_error("could not " + what + " '" + path.string() + "': " + std::strerror(cause));
}

}  // namespace

StagedFiles::~StagedFiles() {
    RemoveTemporaries();
}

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
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int cause = errno;
        RemoveTemporaries();
        Fail("create", temporary, cause);
    }
    size_t written = 0;
    int cause = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            cause = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (cause == 0 && ::fsync(fd) != 0 && errno != EINVAL) {
        cause = errno;
    }
    if (::close(fd) != 0 && cause == 0) {
        cause = errno;
    }
    if (cause != 0) {
        RemoveTemporaries();
        Fail("write", temporary, cause);
    }
}

void StagedFiles::Commit() {
    for (size_t i = 0; i < staged_.size(); ++i) {
        std::error_code error;
        std::filesystem::rename(staged_[i].temporary, staged_[i].target, error);
        if (error) {
            // The files renamed so far are complete; the rest keep their previous versions.
            staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
            const std::filesystem::path target = staged_.front().target;
            RemoveTemporaries();
            Fail("replace", target, error.value());
        }
    }
    staged_.clear();
}

void StagedFiles::WriteOne(const std::filesystem::path& path, const std::string& text) {
    StagedFiles file;
    file.Add(path, text);
    file.Commit();
}

}  // namespace sawfly
