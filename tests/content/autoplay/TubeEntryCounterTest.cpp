#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "content/autoplay/TubeEntryCounter.h"
#include "finale/ScoreMultiplier.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

using TubeEntryCounterTest = sf::test::EngineTest;

TEST(TubeEntryCounter, SegmentsAgainstABox) {
    struct Case {
        glm::vec3 from, to;
        bool touches;
    };
    const glm::vec3 min(-1.0f, -1.0f, -0.3f), max(1.0f, 1.0f, 0.3f);
    const std::vector<Case> cases = {
        {{0, 0, -5}, {0, 0, 5}, true},     // straight through a thin box in one step
        {{0, 0, -5}, {0, 0, -1}, false},   // stops short
        {{0, 0, 0}, {0, 0, 0}, true},      // a point inside
        {{2, 0, -5}, {2, 0, 5}, false},    // passes beside it
        {{-3, 0, -3}, {3, 0, 3}, true},    // diagonal through the middle
        {{0, 1.5f, -5}, {0, 0, 5}, true},  // dips in from above
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TubeEntryCounter::SegmentTouchesBox(c.from, c.to, min, max), c.touches)
            << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x << "," << c.to.y << ","
            << c.to.z;
    }
}

TEST_F(TubeEntryCounterTest, EachFlightIntoATubeCountsOnce) {
    sf::SceneObject& ring = Make("Tube");
    ring.transform().SetPosition({0.0f, 0.0f, 10.0f});
    sf::BoxCollider& box = ring.AddComponent<sf::BoxCollider>();
    box.size = {6.0f, 3.0f, 0.6f};
    box.isTrigger = true;
    ScoreMultiplier& tube = ring.AddComponent<ScoreMultiplier>();
    TubeEntryCounter counter;
    counter.Watch({&tube});
    // Forward through the ring in big steps, lingering inside for none of them.
    for (float z = 0.0f; z <= 20.0f; z += 1.5f) {
        counter.Sample({0.0f, 0.0f, z});
    }
    EXPECT_EQ(counter.entries(), 1);
    // Back and through again, slowly enough to sit inside for several samples.
    for (float z = 20.0f; z >= 0.0f; z -= 0.1f) {
        counter.Sample({0.0f, 0.0f, z});
    }
    EXPECT_EQ(counter.entries(), 2);
    // Beside the ring: no entry.
    for (float z = 0.0f; z <= 20.0f; z += 1.0f) {
        counter.Sample({5.0f, 0.0f, z});
    }
    EXPECT_EQ(counter.entries(), 2);
    counter.WatchAlso({&tube});
    counter.Watch({&tube});
    EXPECT_EQ(counter.entries(), 0);
}

TEST_F(TubeEntryCounterTest, ABodyThatGrazesTheRingEntersIt) {
    sf::SceneObject& ring = Make("Tube");
    sf::BoxCollider& box = ring.AddComponent<sf::BoxCollider>();
    box.size = {6.0f, 3.0f, 0.6f};
    box.isTrigger = true;
    ScoreMultiplier& tube = ring.AddComponent<ScoreMultiplier>();
    // The player's body: 1.2 wide, so it reaches 0.6 past its centre on either side.
    const std::array<glm::vec3, 3> body = {glm::vec3(0.6f, 0, 0), glm::vec3(0, 0.3f, 0),
                                           glm::vec3(0, 0, 0.6f)};
    const struct {
        float x;
        int entries;
    } cases[] = {{0.0f, 1}, {3.5f, 1}, {3.7f, 0}};
    for (const auto& c : cases) {
        TubeEntryCounter counter;
        counter.Watch({&tube});
        for (float z = -5.0f; z <= 5.0f; z += 0.5f) {
            counter.Sample({c.x, 0.0f, z}, body);
        }
        EXPECT_EQ(counter.entries(), c.entries) << "x " << c.x;
    }
}

}  // namespace
}  // namespace sawfly
