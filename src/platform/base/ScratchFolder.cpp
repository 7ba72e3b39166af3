/*
 * Makes a uniquely named temporary folder and deletes it with its owner; an empty path_ means
 * nothing is owned.
 */
#include "platform/base/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace sf {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / std::string(prefix)).string() + "-XXXXXX";
    // mkdtemp writes the suffix into its argument, so it needs a writable, null-terminated copy;
    // `pattern` stays intact for the error text.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make a scratch folder " + pattern);
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    Remove();
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
    if (this != &other) {
        // The folder held so far goes first, or it would stay on disk with no owner.
        Remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void ScratchFolder::Remove() noexcept {
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

}  // namespace sf
