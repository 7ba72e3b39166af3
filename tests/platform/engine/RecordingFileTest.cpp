/*
 * Checks that a recording survives being written to text and parsed back. Sample fills the fields
 * with awkward values, and the main test compares both the rewritten text and single fields, using
 * raw bits where a float must be exact. The second test covers the optional final hash.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/engine/Recording.h"
#include "platform/engine/RecordingFile.h"

namespace sf {
namespace {

uint32_t Bits(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

Recording Sample() {
    Recording r;
    r.buildId = "r1-0123456789abcdef";
    r.randomSeed = 4294967295u;
    r.gameArgs = {"--autoplay", "--levels", "1-1"};
    r.startSettings = {{"CurrentLevel", int32_t{-3}}, {"CurrentScore", 0.1f}};
    r.frames = {{3, 1.0f / 60.0f}, {1, 0.033333335f}, {2, 0.0f}};
    r.screens = {{1, 1080, 1920}, {4, 540, 960}};
    r.pauses = {{2, true}, {3, false}};
    r.clockSeeds = {{0, 1}, {5, 4000000000u}};
    TouchFeed::Event down{TouchFeed::Kind::Down, -300, {540.0f, 0.1f}};
    TouchFeed::Event move{TouchFeed::Kind::Move, 7, {-1.5e-7f, std::numeric_limits<float>::quiet_NaN()}};
    TouchFeed::Event up{TouchFeed::Kind::Up, -300, {1.0f / 3.0f, 2.0f}};
    TouchFeed::Event cancel{TouchFeed::Kind::Cancel, 7, {0.0f, 0.0f}};
    r.touches = {{1, down}, {1, move}, {4, up}, {6, cancel}};
    r.finalStateHash = "fedcba9876543210";
    return r;
}

TEST(RecordingFile, ReadsBackWhatItWroteBitForBit) {
    const Recording original = Sample();
    const std::string text = RecordingFile::Write(original);
    const Recording read = RecordingFile::Parse(text, "run.json");
    // Comparing text also covers the fields not checked below, and it works despite the NaN, which
    // never equals itself.
    EXPECT_EQ(RecordingFile::Write(read), text);
    EXPECT_EQ(read.buildId, original.buildId);
    EXPECT_EQ(read.randomSeed, original.randomSeed);
    EXPECT_EQ(read.gameArgs, original.gameArgs);
    EXPECT_EQ(read.startSettings, original.startSettings);
    // Frames are stored as runs of count and seconds: 3 + 1 + 2 steps.
    EXPECT_EQ(read.steps(), 6u);
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(Bits(read.frames[0].seconds), Bits(1.0f / 60.0f));
    ASSERT_EQ(read.touches.size(), 4u);
    EXPECT_EQ(read.touches[1].event.kind, TouchFeed::Kind::Move);
    EXPECT_EQ(read.touches[1].event.contact, 7);
    EXPECT_EQ(Bits(read.touches[1].event.position.x), Bits(-1.5e-7f));
    EXPECT_TRUE(std::isnan(read.touches[1].event.position.y));
    EXPECT_EQ(Bits(read.touches[2].event.position.x), Bits(1.0f / 3.0f));
    EXPECT_EQ(read.clockSeeds[1].seed, 4000000000u);
    EXPECT_EQ(read.pauses[0].paused, true);
    EXPECT_EQ(read.screens[1].width, 540);
    EXPECT_EQ(read.finalStateHash, original.finalStateHash);
}

TEST(RecordingFile, ARunThatDidNotEndHasNoFinalHash) {
    Recording unfinished = Sample();
    unfinished.finalStateHash.reset();
    const Recording read = RecordingFile::Parse(RecordingFile::Write(unfinished), "run.json");
    EXPECT_FALSE(read.finalStateHash.has_value());
}

}  // namespace
}  // namespace sf
