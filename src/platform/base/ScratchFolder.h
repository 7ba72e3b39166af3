#pragma once

#include <filesystem>
#include <string_view>

namespace sf {

// A fresh, empty folder of its own under the system's temporary folder, removed with everything in
// it when the ScratchFolder is destroyed. For runs that must leave no trace (an autoplay run is
// not the player's progress).
class ScratchFolder {
public:
    // Creates "<temp>/<prefix>-XXXXXX" with a unique suffix. Throws std::system_error naming the
    // path when the folder cannot be made.
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&& other) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    void Remove() noexcept;

    std::filesystem::path path_;
};

}  // namespace sf
