/*
 * Reads and writes whole files. The atomic write builds on the synced one: the text reaches the
 * disk under a temporary name first, then a rename puts it in place, and then the folder is synced
 * so that the rename itself lasts. Write failures are thrown, while a folder that cannot be opened
 * or synced is passed over in silence.
 */
#include "platform/base/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace sf {
namespace {

// Takes the error code as an argument because later calls, such as close, may overwrite errno.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int cause) {
    throw std::system_error(cause, std::generic_category(),
                            std::string("could not ") + what + " '" + path.string() + "'");
}

}  // namespace

void WriteFileSynced(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("create", path, errno);
    }
    size_t written = 0;
    int cause = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in for it.
            cause = n < 0 ? errno : EIO;
            break;
        }
        // A short write is legal: if 4 of 10 bytes go out, the next round offers the other 6.
        written += static_cast<size_t>(n);
    }
    // EINVAL: the file system does not sync (some virtual ones); the data is as safe as it gets.
    if (cause == 0 && ::fsync(fd) != 0 && errno != EINVAL) {
        cause = errno;
    }
    if (::close(fd) != 0 && cause == 0) {
        cause = errno;
    }
    if (cause != 0) {
        Fail("write", path, cause);
    }
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code ignored;
    try {
        WriteFileSynced(temporary, text);
    } catch (...) {
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        Fail("replace", path, error.value());
    }
    SyncFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets failbit on `text` only, so it yields an empty string, not nullopt.
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace sf
