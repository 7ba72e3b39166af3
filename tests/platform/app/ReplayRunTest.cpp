// Record and replay through the program's own entry point, on the shipped game: the real menu,
// loader, physics and the autoplay bot's fingers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/autoplay/AutoplayOptions.h"
#include "content/game/GameBuild.h"
#include "content/game/GameStartup.h"
#include "platform/app/App.h"
#include "platform/app/HostOptions.h"
#include "platform/base/ScratchFolder.h"
#include "platform/engine/RecordingFile.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// An absolute path built from the source folder, so the test does not depend on the working
// directory.
const fs::path kStoredReplay = fs::path(SAWFLY_SOURCE_DIR) / "tests/data/replays/level-01-autoplay.json";
// Appended to failures of the stored replay, since an intended change of content or rules breaks
// it as well and then calls for a new recording.
constexpr const char* kReRecord =
    "If the shipped content or the game's rules changed on purpose (for rules, raise kGameRulesVersion "
    "in src/content/game/GameBuild.h), record the stored replay again with scripts/record-test-replay.sh "
    "and commit it.";

struct RunResult {
    int code = 0;
    std::string out;
    std::string err;
};

// `sawfly --headless FLAGS` as apps/sawfly builds it.
RunResult Sawfly(std::vector<std::string> flags) {
    std::vector<std::string> args{"sawfly", "--headless"};
    args.insert(args.end(), flags.begin(), flags.end());
    // These pointers lead into the strings of args, which must therefore not grow or change until
    // Main returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    App::Game game;
    game.content = &sawfly::StartGame;
    game.buildId = &sawfly::GameBuildId;
    // Autoplay runs count as scratch runs, which keeps the bot's progress out of the player's
    // save.
    game.usesScratchData = [](const HostOptions& options) {
        return sawfly::AutoplayOptions::Requested(options.gameArgs);
    };
    // Both streams are captured around Main alone and fetched right after it, because a stream can
    // have only one capture at a time and the tests call this function repeatedly.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunResult result;
    result.code = App::Main(static_cast<int>(argv.size()), argv.data(), game);
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    return result;
}

// The hash of a line "<word>: N steps, state hash H".
std::string HashOf(const std::string& out, const std::string& word) {
    // Exactly 16 lowercase hex digits are expected. Without such a line the result is empty, so
    // callers must not take two equal results as proof unless one is known to be filled.
    std::smatch match;
    const std::regex line(word + ": [0-9]+ steps, state hash ([0-9a-f]{16})");
    return std::regex_search(out, match, line) ? match[1].str() : std::string();
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReplayRun, TheStoredReplayEndsInItsRecordedState) {
    const Recording stored = RecordingFile::Read(kStoredReplay);
    // Checked first because a replay from another build is refused before it plays; stopping here
    // gives the advice on recording again and not a puzzling hash mismatch.
    ASSERT_EQ(stored.buildId, sawfly::GameBuildId())
        << "the stored replay was recorded by another build. " << kReRecord;
    // The hash is optional in a recording and is dereferenced below.
    ASSERT_TRUE(stored.finalStateHash.has_value());
    const RunResult run = Sawfly({"--replay", kStoredReplay.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(HashOf(run.out, "replay"), *stored.finalStateHash)
        << "the stored replay no longer ends where it was recorded: the game plays differently from the "
           "same input. "
        << kReRecord << "\n"
        << run.out << run.err;
}

// Three hashes must agree: the one printed while recording, the one stored in the file and the one
// printed by the replay.
TEST(ReplayRun, ARecordedRunReplaysToTheHashItEndedIn) {
    const ScratchFolder folder("sawfly-replay-run");
    const std::string file = (folder.path() / "level-01.json").string();
    const RunResult recorded = Sawfly({"--autoplay", "--levels", "1-1", "--seed", "3", "--record", file,
                                       "--data-dir", folder.path().string()});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const std::string hash = HashOf(recorded.out, "record");
    // Two missing lines would give equal empty strings, so the comparisons below mean something
    // only after this.
    ASSERT_FALSE(hash.empty()) << recorded.out;
    EXPECT_EQ(RecordingFile::Read(file).finalStateHash, hash);

    // No level or seed is passed again: the recording alone has to bring the run to the same end.
    const RunResult replayed = Sawfly({"--replay", file});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(HashOf(replayed.out, "replay"), hash) << replayed.out << replayed.err;
    // The bot's own report is not replayed: no bot plays.
    EXPECT_EQ(replayed.out.find("level  1"), std::string::npos);
}

TEST(ReplayRun, ReplaysItCannotPlayAreRefusedWithTheReason) {
    const ScratchFolder folder("sawfly-replay-run");
    const std::string text = Read(kStoredReplay);
    // The id is read from the recording itself, so the replacement below works for whatever build
    // recorded it.
    const std::string build = RecordingFile::Parse(text, "stored").buildId;
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    std::string otherBuild = text;
    // Only the id changes and the text stays valid JSON, so the refusal must come from comparing
    // builds and not from parsing.
    otherBuild.replace(otherBuild.find(build), build.size(), "r0-0000000000000000");
    const std::vector<Case> cases = {
        {"another build's", otherBuild,
         "recorded by build r0-0000000000000000, this is build " + sawfly::GameBuildId()},
        {"cut short", text.substr(0, text.size() / 2), "bad JSON (a damaged or cut file)"},
        {"empty", "", "bad JSON"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder.path() / "replay.json";
        // Every case reuses one file name, so the old text is truncated. The temporary stream
        // closes at the end of the statement, before the program reads the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const RunResult run = Sawfly({"--replay", file.string()});
        EXPECT_NE(run.code, 0) << c.what;
        EXPECT_NE(run.err.find("replay " + file.string() + ": " + c.message), std::string::npos)
            << c.what << ": " << run.err;
        // The summary line with steps and hash must be absent, which shows that nothing was
        // played.
        EXPECT_EQ(run.out.find("replay:"), std::string::npos) << c.what;
    }
}

// A replay brings its own input and seed, so a bot, another seed or a new recording beside it is
// refused. The exact code is checked here, while an unreadable replay above need only give a
// nonzero one.
TEST(ReplayRun, FlagsThatContradictAReplayAreRefused) {
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{"--replay", kStoredReplay.string(), "--autoplay"},
          std::vector<std::string>{"--replay", kStoredReplay.string(), "--seed", "7"},
          std::vector<std::string>{"--replay", kStoredReplay.string(), "--record", "x.json"}}) {
        const RunResult run = Sawfly(flags);
        EXPECT_EQ(run.code, 64) << flags.back();
    }
}

// The roulette's shuffles took their seeds from the clock: the same seed now gives the same run.
TEST(ReplayRun, TwoSeededRunsOfTheRouletteLevelEndAlike) {
    // Each run gets its own data folder, so the second cannot start from what the first saved.
    const ScratchFolder one("sawfly-replay-run"), two("sawfly-replay-run");
    const RunResult first =
        Sawfly({"--autoplay", "--levels", "12-12", "--seed", "7", "--data-dir", one.path().string()});
    const RunResult second =
        Sawfly({"--autoplay", "--levels", "12-12", "--seed", "7", "--data-dir", two.path().string()});
    ASSERT_EQ(first.code, 0) << first.err;
    std::smatch line;
    // Makes sure the level was really reported; otherwise two runs that printed nothing would
    // count as alike.
    ASSERT_TRUE(std::regex_search(first.out, line, std::regex("level 12 .*"))) << first.out;
    // The whole output is compared, so any difference in what the bot reports fails the test, not
    // only a different final hash.
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
}  // namespace sf
