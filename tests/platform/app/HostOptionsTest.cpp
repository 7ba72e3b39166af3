/*
 * Checks how command-line words become HostOptions and how HeadlessHost acts on them. Parsing has
 * three outcomes: a known flag fills its field, a bad value throws an error naming the flag, and
 * an unknown long flag is passed on to the game. The host tests skip parsing, set the fields
 * directly and run the fixture's engine, then look at its clock, the printed text or the written
 * image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/HeadlessHost.h"
#include "platform/app/HostOptions.h"
#include "platform/render/gl/GlTestContext.h"
#include "samples/kit/DemoKit.h"
#include "samples/kit/DemoShapes.h"
#include "support/EngineFixture.h"

namespace sf {
namespace {

TEST(HostOptions, ParsesEveryFlag) {
    // clang-format off
    const HostOptions o = HostOptions::Parse(
        {"--headless", "--frames", "12",      "--seconds", "2.5",          "--seed", "7",
         "--data-dir", "/tmp/x",   "--demo",  "lighting",  "--screenshot", "a.png",  "--at",
         "1.5",        "--size",   "540x960", "--gizmos",  "--fps",        "30",     "--no-vsync",
         "--max-pixel-ratio", "2", "--msaa", "2", "--stats", "--record", "run.json"});
    // clang-format on
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_FLOAT_EQ(o.seconds, 2.5f);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.demo, "lighting");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_FLOAT_EQ(o.at, 1.5f);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_TRUE(o.gizmos);
    EXPECT_EQ(o.targetFrameRate, 30);
    // This flag switches something off, so its field turns false where the other switches turn
    // true.
    EXPECT_FALSE(o.vsync);
    EXPECT_FLOAT_EQ(o.maxPixelRatio, 2.0f);
    EXPECT_EQ(o.msaa, 2);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.record, "run.json");
    EXPECT_EQ(HostOptions::Parse({"--replay", "run.json"}).replay, "run.json");
    // Left unset, msaa holds no value at all, which keeps "not asked for" apart from a chosen
    // number.
    EXPECT_FALSE(HostOptions::Parse({}).msaa.has_value());
}

// The list covers missing values, non-numbers, trailing characters ("1.0s") and numbers out of
// range: the seed is larger than 32 bits can hold, and "nan" would pass a plain float conversion.
// A bare word or a single-dash word is refused too, unlike an unknown flag with two dashes.
TEST(HostOptions, RejectsBadInputNamingTheFlag) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--seconds", "nan"},
        {"--size", "540"},
        {"--size", "0x10"},
        {"--size", "10x"},
        {"--seed", "99999999999"},
        {"--at", "1.0s"},
        {"whatever"},
        {"--fps", "0"},
        {"-x"},
        {"--max-pixel-ratio", "0"},
        {"--max-pixel-ratio", "two"},
        {"--msaa", "17"},
        {"--msaa", "four"},
        {"--record"},
        {"--replay"},
    };
    for (const auto& args : bad) {
        try {
            HostOptions::Parse(args);
            // Reached only when Parse did not throw. It records the failure and lets the loop go
            // on to the remaining cases.
            ADD_FAILURE() << "accepted " << args[0] << (args.size() > 1 ? " " + args[1] : "");
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
        }
    }
}

// A word after an unknown flag goes along as its value, even "-3", which starts with a dash. The
// host's own --headless is taken out from between them, and the order of the rest is kept.
TEST(HostOptions, HandsUnknownFlagsAndTheirValuesToTheGame) {
    const HostOptions o =
        HostOptions::Parse({"--autoplay", "--headless", "--levels", "1-12", "--offset", "-3", "--last"});
    EXPECT_TRUE(o.headless);
    const std::vector<std::string> expected = {"--autoplay", "--levels", "1-12", "--offset", "-3", "--last"};
    EXPECT_EQ(o.gameArgs, expected);
}

class HeadlessHostTest : public test::EngineTest {};

TEST_F(HeadlessHostTest, RunsTheFramesAskedFor) {
    HostOptions options;
    options.frames = 30;
    EXPECT_EQ(HeadlessHost::Run(engine(), options, 10.0f, "test"), 0);
    // Headless time advances by a fixed step and not by the wall clock: 30 frames at 1/60 s make
    // 0.5 s.
    EXPECT_NEAR(engine().time().time(), 0.5, 1e-6);
}

TEST_F(HeadlessHostTest, StatsPrintASummaryOfEveryFrameAtExit) {
    HostOptions options;
    options.frames = 30;
    options.stats = true;
    // Capturing has to start before the run and end before the checks, or the summary would go to
    // the console.
    testing::internal::CaptureStdout();
    EXPECT_EQ(HeadlessHost::Run(engine(), options, 10.0f, "test"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("sawfly: stats: 30 frames: frame p50 "), std::string::npos) << out;
    EXPECT_NE(out.find("| game 100% | 0 draws"), std::string::npos) << out;
}

TEST_F(HeadlessHostTest, WritesTheScreenshotPng) {
    std::string error;
    // Drawing needs a real context, so a machine without one skips the test and does not fail it.
    if (test::SharedGlContext(&error) == nullptr)
        GTEST_SKIP() << "no GL ES 3 context: " << error;
    Scene& scene = engine().scenes().activeScene();
    demo_kit::AddCamera(scene, {0, 2, -5}, {0, 0, 0});
    demo_kit::AddShape(scene, "Cube", demo_shapes::Cube(), demo_kit::Paint(Color::White()), {0, 0, 0});
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "sawfly-host-test" / "shot.png";
    // A picture left by an earlier run would otherwise pass the check below.
    std::filesystem::remove(file);
    HostOptions options;
    options.headless = true;
    options.screenshot = file.string();
    options.at = 0.5f;
    options.width = 90;
    options.height = 160;
    EXPECT_EQ(HeadlessHost::Run(engine(), options, 1.0f, "test"), 0);
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with one byte followed by these three letters. If the file is missing, the
    // buffer stays zero and the comparison fails.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
}  // namespace sf
