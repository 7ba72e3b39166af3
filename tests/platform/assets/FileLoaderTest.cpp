// Physics materials, images, fonts and animation clips read from files under the asset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

// The test writes its images with a private copy of the encoder.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/base/AssetRegistry.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace sf {
namespace {

// Gives each test a temporary folder as the asset root and an empty registry cache. The registry
// outlives the fixture, so without the clearing an asset loaded by one test could be handed to
// another.
class FileLoaderTest : public ::testing::Test {
protected:
    FileLoaderTest()
        : root_(std::filesystem::temp_directory_path() / ("sawfly-files-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_);
        AssetRegistry::SetRoot(root_);
        AssetRegistry::ClearCache();
    }
    // Undoes the constructor's work: cached assets go first, then the root, and the folder is
    // deleted once the registry no longer points at it.
    ~FileLoaderTest() override {
        AssetRegistry::ClearCache();
        AssetRegistry::SetRoot({});
        std::filesystem::remove_all(root_);
    }
    // Makes the parent folders first, because a stream does not create them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be loaded
    // straight away. Binary mode keeps the bytes as given.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    // Loads the asset and turns the error into text, so that a table can hold the results of
    // several asset types. T picks the loader, which lets one file be tried both as a Texture and
    // as a Sprite. Exceptions other than AssetError pass through and fail the test.
    template <class T>
    std::string ErrorOf(const std::string& name) {
        try {
            AssetRegistry::Get<T>(name);
        } catch (const AssetError& e) {
            return e.what();
        }
        // A file that loads by mistake gives this text, which lacks the words the table expects.
        return "(no error)";
    }
    std::filesystem::path root_;
};

TEST_F(FileLoaderTest, PhysicsMaterialReadsItsValues) {
    Write("physics/bouncy.json",
          R"({"format": "sawfly-physics-material", "version": 1, "friction": 0.1, "bounciness": 0.9})");
    const AssetRef<PhysicsMaterial> m = AssetRegistry::Get<PhysicsMaterial>("physics/bouncy.json");
    // Exact comparison works because 0.1 from the file ends up as the same float as the literal.
    EXPECT_EQ(m->friction, 0.1f);
    EXPECT_EQ(m->bounciness, 0.9f);
    // A second lookup gives the same object, not an equal copy.
    EXPECT_EQ(m, AssetRegistry::Get<PhysicsMaterial>("physics/bouncy.json"));
}

TEST_F(FileLoaderTest, AnimationClipReadsCurvesAndEvents) {
    Write("anim/spin.json", R"({"format": "sawfly-animation", "version": 1, "length": 2, "wrap": "Loop",
        "curves": [{"path": "Blade", "property": "LocalEulerAngles",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 360, 0]}]}],
        "events": [{"time": 1, "operation": "Chime"}]})");
    const AssetRef<AnimationClip> clip = AssetRegistry::Get<AnimationClip>("anim/spin.json");
    EXPECT_EQ(clip->length, 2.0f);
    EXPECT_EQ(clip->wrap, AnimationClip::Wrap::Loop);
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].path, "Blade");
    EXPECT_EQ(clip->curves[0].property, AnimationClip::Property::LocalEulerAngles);
    // Time 1 is halfway between the keys at 0 and 2, so y is halfway from 0 to 360. Angles are
    // blended as plain numbers: if 360 were first reduced to 0, the result would be 0 and the
    // blade would not turn.
    EXPECT_EQ(AnimationClip::Evaluate(clip->curves[0], 1.0f), glm::vec3(0, 180, 0));
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].operation, "Chime");
}

TEST_F(FileLoaderTest, PngBecomesTexturePixelsFromTheBottomRowAndASprite) {
    // 2 x 2: top row red, bottom row blue.
    const unsigned char rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The last argument is the row stride: 2 pixels of 4 bytes are 8. The writer returns 0 on
    // failure.
    ASSERT_NE(stbi_write_png((root_ / "tiny.png").string().c_str(), 2, 2, 4, rgba, 8), 0);
    const AssetRef<Texture> texture = AssetRegistry::Get<Texture>("tiny.png");
    ASSERT_EQ(texture->width, 2);
    ASSERT_EQ(texture->height, 2);
    ASSERT_EQ(texture->pixels.size(), 16u);
    // PNG rows run from the top, texture rows from the bottom, so the loader flips them. Byte 2 is
    // the blue channel of the first stored pixel; byte 8 is the red channel of the first pixel in
    // the second stored row.
    EXPECT_EQ(texture->pixels[2], 255);  // bottom-left is blue
    EXPECT_EQ(texture->pixels[8], 255);  // top-left is red
    const AssetRef<Sprite> sprite = AssetRegistry::Get<Sprite>("tiny.png");
    // The sprite refers to the texture already loaded under that name instead of decoding the file
    // again, and covers all of it.
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->uvRect, glm::vec4(0, 0, 1, 1));
}

TEST_F(FileLoaderTest, FontKeepsItsPathInsideTheAssetFolder) {
    std::filesystem::create_directories(root_ / "fonts");
    // A real font is copied in because the loader looks at the content, as the fake one in the
    // next test shows.
    std::filesystem::copy_file(std::filesystem::path(SAWFLY_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf",
                               root_ / "fonts/DejaVuSans.ttf");
    // The stored path is the asset name, without the temporary root in front.
    EXPECT_EQ(AssetRegistry::Get<Font>("fonts/DejaVuSans.ttf")->file, "fonts/DejaVuSans.ttf");
}

TEST_F(FileLoaderTest, BadFilesAreErrorsNamingTheAssetAndTheFault) {
    Write("physics/slippery.json", R"({"format": "sawfly-physics-material", "version": 1, "friction": -1})");
    // Unknown keys are refused, so a misspelt setting cannot quietly leave the default in force.
    Write("physics/typo.json", R"({"format": "sawfly-physics-material", "version": 1, "frction": 1})");
    Write("physics/text.json",
          R"({"format": "sawfly-physics-material", "version": 1, "bounciness": "high"})");
    // The key times run backwards, from 1 to 0; the error has to point at the curve by its index.
    Write("anim/back.json", R"({"format": "sawfly-animation", "version": 1,
        "curves": [{"keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0, "value": [1, 1, 1]}]}]})");
    Write("anim/wrap.json", R"({"format": "sawfly-animation", "version": 1, "wrap": "Sometimes"})");
    // A well-formed header of another asset kind: the format must match the type asked for, not
    // just be a known one.
    Write("anim/material.json", R"({"format": "sawfly-material", "version": 1})");
    Write("broken.png", "not an image");
    Write("fonts/fake.ttf", "hello");
    // The errors are collected while the table is being built, so the files above must be written
    // before it. Both expected texts must occur in the message: in general one names the asset and
    // the other the fault.
    struct Case {
        std::string error;
        const char* expected[2];
    } cases[] = {
        {ErrorOf<PhysicsMaterial>("physics/slippery.json"),
         {"physics material 'physics/slippery.json'", "friction"}},
        {ErrorOf<PhysicsMaterial>("physics/typo.json"), {"physics/typo.json", "unknown key \"frction\""}},
        {ErrorOf<PhysicsMaterial>("physics/text.json"), {"physics/text.json", "bounciness"}},
        {ErrorOf<PhysicsMaterial>("physics/none.json"), {"unknown physics material 'physics/none.json'", ""}},
        {ErrorOf<AnimationClip>("anim/back.json"), {"animation clip 'anim/back.json'", "curves[0].keys"}},
        {ErrorOf<AnimationClip>("anim/wrap.json"), {"anim/wrap.json", "Sometimes"}},
        {ErrorOf<AnimationClip>("anim/material.json"), {"anim/material.json", "sawfly-animation"}},
        {ErrorOf<Texture>("broken.png"), {"texture 'broken.png'", "not a readable PNG"}},
        {ErrorOf<Sprite>("broken.png"), {"broken.png", "not a readable PNG"}},
        {ErrorOf<Texture>("missing.png"), {"unknown texture 'missing.png'", "no file"}},
        {ErrorOf<Font>("fonts/fake.ttf"), {"font 'fonts/fake.ttf'", "not a TrueType font"}},
    };
    for (const Case& c : cases) {
        for (const char* expected : c.expected)
            EXPECT_NE(c.error.find(expected), std::string::npos) << c.error << "\n  lacks: " << expected;
    }
}

}  // namespace
}  // namespace sf
