/*
 * Checks that an autoplay report survives a trip through a file and that a malformed one is
 * refused with a useful message. The first test fills a report, writes it to a scratch folder,
 * reads it back and compares the two as JSON. The second feeds hand-written text to the same
 * reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/autoplay/AutoplayReport.h"
#include "platform/base/FileIo.h"
#include "platform/base/ScratchFolder.h"

namespace sawfly {
namespace {

TEST(AutoplayReport, WhatIsWrittenIsReadBack) {
    sf::ScratchFolder folder("sawfly-report");
    AutoplayReport report;
    report.skill = "casual";
    report.seed = 4100007;
    report.finished = true;
    LevelReport level;
    level.level = 4;
    level.completed = true;
    level.score = 1250;
    level.multiplier = 1.2f;
    level.tubesEntered = 6;
    level.stars = 2;
    level.enemiesCut = 10;
    level.livesLeft = 3;
    level.livesLost = 4;
    level.seconds = 44.5;
    level.firstCutSeconds = 2.75;
    report.levels = {level};
    report.Write(folder.path() / "run.json");
    const AutoplayReport read = AutoplayReport::Read(folder.path() / "run.json");
    EXPECT_EQ(read.ToJson(), report.ToJson());
    // The JSON comparison would still match if a field were missing from both sides, so two fields
    // are also checked by value.
    EXPECT_EQ(read.levels.at(0).livesLost, 4);
    EXPECT_EQ(read.levels.at(0).firstCutSeconds, 2.75);
}

TEST(AutoplayReport, ABadReportIsRefusedNamingTheFileAndField) {
    sf::ScratchFolder folder("sawfly-report");
    const std::filesystem::path file = folder.path() / "run.json";
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text gets further than the one before: a wrong format name, then a good header with no
    // levels, then a level whose number is a string.
    const Case cases[] = {
        {"{\"format\": \"sawfly-build\", \"version\": 1}", "\"format\""},
        {"{\"format\": \"sawfly-autoplay-report\", \"version\": 1, \"skill\": \"novice\", \"seed\": 1, "
         "\"finished\": true}",
         "report.levels: missing"},
        {"{\"format\": \"sawfly-autoplay-report\", \"version\": 1, \"skill\": \"novice\", \"seed\": 1, "
         "\"finished\": true, \"levels\": [{\"level\": \"two\"}]}",
         "levels[0].level: has the wrong type"},
    };
    for (const Case& c : cases) {
        sf::WriteFileSynced(file, c.text);
        try {
            AutoplayReport::Read(file);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can only match at the start, so a result of 0
            // means that the message begins with the file's path.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace sawfly
