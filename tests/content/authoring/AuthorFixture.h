/*
 * Gives a test its own folder under the system's temp directory, where recipes can be edited and
 * content built. The constructor leaves an empty levels folder, CopyRecipes fills it from the
 * source tree, and Read and Write take paths relative to the root. The destructor deletes the
 * folder and points the asset registry back at the shipped assets.
 */
#pragma once
// A private asset folder holding copies of shipped level recipes, for building and checking content
// without touching the shipped assets.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/AssetRegistry.h"

namespace sawfly::test {

class AuthorFolder {
public:
    // Construct it only while a test runs, as current_test_info() is null otherwise. The counter
    // keeps folders of one process apart.
    AuthorFolder()
        : root_(std::filesystem::temp_directory_path() /
                ("sawfly-author-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(counter_++) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "levels");
    }
    ~AuthorFolder() {
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        sf::AssetRegistry::SetRoot(Shipped());
        sf::AssetRegistry::ClearCache();
    }

    static std::filesystem::path Shipped() { return std::filesystem::path(SAWFLY_SOURCE_DIR) / "assets"; }

    // Copies shipped recipes level_01 .. level_`count`.
    void CopyRecipes(int count) const {
        for (int level = 1; level <= count; ++level) {
            char name[32];
            std::snprintf(name, sizeof name, "level_%02d.json", level);
            std::filesystem::copy_file(Shipped() / "levels" / name, root_ / "levels" / name);
        }
    }

    const std::filesystem::path& root() const { return root_; }

    std::string Read(const std::string& relative) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(root_ / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << text;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace sawfly::test
