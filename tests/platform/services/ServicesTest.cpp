/*
 * Exercises the service layer through its public calls and checks what each leaves behind: a JSON
 * line in the journal file, a line in an in-memory journal, a recorded pulse, a list of opened
 * URLs or a stored volume. The journal tests share a fixture that gives them a private folder, and
 * they read the file back with a stream of their own rather than through the journal. The
 * remaining tests build one object each and need no folder; several use a table of cases, and
 * those with a device or handler compare what it received with what the object recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/DebugLog.h"
#include "platform/services/JournalSocialSdk.h"
#include "platform/services/Services.h"

namespace sf::test {
namespace {

// The folder name joins the run's random seed and the test's name, so tests running in parallel do
// not share a journal. It is emptied on both sides of a test, because the journal appends and
// leftover lines would upset the line counts.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("sawfly-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    ~ServicesTest() override { std::filesystem::remove_all(folder_); }

    // A missing file gives an empty vector, so a journal that was never written shows up as a
    // wrong count and not as an exception.
    std::vector<std::string> FileLines() const {
        std::ifstream in(folder_ / EventJournal::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder_;
    ScopedLogCapture log_;
};

const std::string kKey = "QLZ7KD3RW0CXGE5TNB8HAY2UMP6JF9SV";

TEST_F(ServicesTest, EachSdkCallIsOneValidJsonLineWithTheKeyMasked) {
    {
        // The inner block ends the life of the services before the file is read a second time, so
        // the count of nine is checked both with the journal open and after it has closed.
        Services services(folder_);
        AttributionInstance& tenjin = services.attribution().GetInstance(kKey);
        // Asking again with the same key returns the same object and logs nothing: ten calls are
        // made in this block but nine lines are expected.
        EXPECT_EQ(&tenjin, &services.attribution().GetInstance(kKey));
        tenjin.OptInParams({"ip_address", "advertising_id"});
        tenjin.Connect();
        tenjin.SendEvent("Level_3_STARTED");
        services.analytics().Initialize();
        services.analytics().NewProgressionEvent(ProgressionStatus::Fail, "Level_2", 57);
        services.analytics().NewProgressionEvent(ProgressionStatus::Start, "Level_3");
        services.social().Init(nullptr, nullptr);
        services.social().ActivateApp();
        // Written and flushed per line: readable while the journal is still open.
        EXPECT_EQ(FileLines().size(), 9u);
    }
    const std::vector<std::string> lines = FileLines();
    // Stops the test here on a wrong count, since the code below indexes lines up to 6.
    ASSERT_EQ(lines.size(), 9u);
    std::vector<std::string> calls;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        // Masking may show four characters of the key, so a five-character prefix is the shortest
        // one that must not appear.
        EXPECT_EQ(line.find(kKey.substr(0, 5)), std::string::npos) << line;
        const nlohmann::json entry = nlohmann::json::parse(line);  // throws on invalid JSON
        EXPECT_TRUE(entry["time"].is_string());
        EXPECT_TRUE(entry["args"].is_object());
        calls.push_back(entry["service"].get<std::string>() + "." + entry["call"].get<std::string>());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "attribution.GetInstance", "attribution.OptInParams", "attribution.Connect",
                         "attribution.SendEvent", "analytics.Initialize", "analytics.NewProgressionEvent",
                         "analytics.NewProgressionEvent", "social.Init", "social.ActivateApp"}));
    const nlohmann::json send = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(send["args"]["event"], "Level_3_STARTED");
    EXPECT_EQ(send["args"]["appKey"].get<std::string>().substr(0, 4), "QLZ7");
    const nlohmann::json fail = nlohmann::json::parse(lines[5]);
    EXPECT_EQ(fail["args"]["status"], "Fail");
    EXPECT_EQ(fail["args"]["progression"], "Level_2");
    EXPECT_EQ(fail["args"]["score"], 57);
    // A progression event sent without a score leaves the field out altogether; it is not written
    // as zero or null.
    EXPECT_FALSE(nlohmann::json::parse(lines[6])["args"].contains("score"));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["args"]["params"],
              nlohmann::json({"ip_address", "advertising_id"}));
    EXPECT_FALSE(log_->Contains(kKey.substr(0, 5)));
}

TEST_F(ServicesTest, JournalAppendsToAnExistingFile) {
    { Services(folder_).analytics().Initialize(); }
    { Services(folder_).analytics().Initialize(); }
    // Each temporary above is destroyed at the end of its statement, so the second one opens a
    // file that already holds a line. Truncating on open would give 1 here.
    EXPECT_EQ(FileLines().size(), 2u);
}

TEST(SecretMask, ShowsAtMostFourCharactersAndNeverHalfOrMore) {
    struct Case {
        std::string secret;
        std::string shown;
    };
    // The shown length fits the smaller of four and half the secret's length, rounded down: 32
    // characters show 4, 6 show 3, 4 show 2, and 1 shows none.
    const Case cases[] = {{kKey, "QLZ7"}, {"ABCDEFGH", "ABCD"}, {"ABCDEF", "ABC"}, {"ABCD", "AB"}, {"A", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        // The ellipsis is added even for an empty secret.
        EXPECT_EQ(EventJournal::Mask(c.secret), c.shown + "\u2026") << c.secret;
    }
}

TEST(SocialSdkDefault, InitRunsTheCallbackAndHideReachesTheGame) {
    EventJournal journal;
    JournalSocialSdk social(journal);
    EXPECT_FALSE(social.IsInitialized());
    bool initialisedInCallback = false;
    std::vector<bool> shown;
    // The callback runs inside Init, as its result is checked on the next line, and the
    // initialised state must already be set when it runs.
    social.Init([&] { initialisedInCallback = social.IsInitialized(); }, [&](bool s) { shown.push_back(s); });
    EXPECT_TRUE(initialisedInCallback);
    social.SetGameShown(false);
    social.SetGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(journal.lines().size(), 3u);
}

TEST(HapticsService, RecordsPulsesOnlyWhileEnabled) {
    Haptics haptics;
    std::vector<HapticImpact> device;
    haptics.SetDevice([&](HapticImpact i) { device.push_back(i); });
    // Haptics start disabled. This pulse is dropped and not kept for later: after enabling, the
    // expected list holds a single Heavy.
    haptics.HeavyImpact();
    EXPECT_TRUE(haptics.recorded().empty());
    haptics.SetEnabled(true);
    haptics.LightImpact();
    haptics.MediumImpact();
    haptics.HeavyImpact();
    const std::vector<HapticImpact> expected = {HapticImpact::Light, HapticImpact::Medium,
                                                HapticImpact::Heavy};
    EXPECT_EQ(haptics.recorded(), expected);
    EXPECT_EQ(device, expected);
}

TEST(UrlOpenerService, OnlyHttpAndHttpsArePassedOn) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"ftp://example.com", false},
        {"", false},
    };
    ScopedLogCapture log;
    UrlOpener urls;
    std::vector<std::string> handed;
    urls.SetHandler([&](const std::string& u) { handed.push_back(u); });
    std::vector<std::string> accepted;
    for (const Case& c : cases) {
        EXPECT_EQ(urls.Open(c.url), c.allowed) << c.url;
        if (c.allowed)
            accepted.push_back(c.url);
    }
    EXPECT_EQ(urls.opened(), accepted);
    // The handler gets the URL as it was given, so the upper-case scheme and host of the third
    // case must come through unchanged.
    EXPECT_EQ(handed, accepted);
    // One error for each refusal: 13 cases less 3 accepted leaves 10.
    EXPECT_EQ(log->errorCount(), std::size(cases) - accepted.size());
    EXPECT_TRUE(log->Contains("refused to open 'file:///etc/passwd'"));
}

TEST(AudioVolumeService, ClampsToZeroToOne) {
    AudioVolume audio;
    EXPECT_EQ(audio.volume(), 1.0f);
    // NaN needs its own case because every ordering comparison with it is false, so a plain clamp
    // would let it through; it must end as 0.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [in, out] : cases) {
        audio.SetVolume(in);
        EXPECT_EQ(audio.volume(), out);
    }
}

}  // namespace
}  // namespace sf::test
