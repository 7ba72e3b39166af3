/*
 * Checks that JSON files become Material assets and that faulty ones raise an AssetError naming
 * the file and the value. The fixture makes a temporary folder and sets it as the asset root; a
 * test writes files into its materials subfolder and then loads them by relative name through
 * AssetRegistry::Get. The root is shared by the whole process, so the destructor resets it before
 * deleting the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/base/AssetRegistry.h"
#include "platform/render/Material.h"

namespace sf {
namespace {

// The registry's cache is not cleared between tests here, so each test uses file names of its own.
class MaterialLoaderTest : public ::testing::Test {
protected:
    MaterialLoaderTest()
        : root_(std::filesystem::temp_directory_path() / ("sawfly-mat-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "materials");
        AssetRegistry::SetRoot(root_);
    }
    ~MaterialLoaderTest() override {
        AssetRegistry::SetRoot({});
        std::filesystem::remove_all(root_);
    }
    // Creates no folders: names must lie under materials, which the constructor has made.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    std::filesystem::path root_;
};

TEST_F(MaterialLoaderTest, ReadsShaderAndProperties) {
    Write("materials/red.json",
          R"({"format": "sawfly-material", "version": 1, "shader": "Unlit", "transparent": true,
        "colors": {"_Color": [1, 0, 0, 0.5]}, "floats": {"_Glow": 2.5}, "textureOffsets": {"_MainTex": [0.25, 0]}})");
    AssetRef<Material> red = AssetRegistry::Get<Material>("materials/red.json");
    EXPECT_EQ(red->shader, "Unlit");
    EXPECT_TRUE(red->transparent);
    // color() reads the "_Color" entry, and mainTextureOffset() below the "_MainTex" entry of the
    // offsets.
    EXPECT_EQ(red->color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(red->GetFloat("_Glow"), 2.5f);
    EXPECT_EQ(red->mainTextureOffset(), glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(red->assetName(), "materials/red.json");
}

TEST_F(MaterialLoaderTest, BadFilesAreErrorsNamingTheMaterialAndTheValue) {
    // Two numbers are too few for a colour.
    Write("materials/bad.json",
          R"({"format": "sawfly-material", "version": 1, "colors": {"_Color": [1, 0]}})");
    Write("materials/odd.json", R"({"format": "sawfly-material", "version": 1, "shine": 1})");
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"materials/bad.json", "material 'materials/bad.json'"},
        {"materials/bad.json", "colors._Color: expected a colour"},
        {"materials/odd.json", "unknown key \"shine\""},
        {"materials/none.json", "unknown material 'materials/none.json'"},
    };
    // bad.json is loaded twice, once for each part of its message, so a failed load has to fail
    // again.
    for (const Case& c : cases) {
        try {
            AssetRegistry::Get<Material>(c.name);
            ADD_FAILURE() << c.name;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace sf
