/*
 * Builds an end-of-level tube from templates and follows it through its sequence: tubes stacked at
 * start-up, the container sliding down to y = 0, the trampoline switched on, then jellies spawned
 * at intervals until the game is over. Tubes() assembles the object and ticks once, and
 * InitiateTheTube() then sets the slide and the rain going. The tests advance time in steps placed
 * just before and just after each change. Jellies() finds the spawned objects among the scene's
 * roots, so leftovers of an earlier container count too unless a test removes them.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FinaleTestSupport.h"
#include "core/GameController.h"
#include "finale/TubeContainerScript.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sawfly::test {
namespace {

class TubeTest : public FinaleTest {
protected:
    TubeTest() {
        sf::SceneObject& tube = Make("Tube");
        auto material = std::make_shared<sf::Material>();
        material->SetAssetName("tube-test-material");
        // Registered under its asset name before the tube is stored as a template, so the name can
        // be resolved when copies are made.
        sf::AssetRegistry::Add("tube-test-material", material);
        tube.AddComponent<sf::MeshRenderer>().SetSharedMaterial(material);
        tubeTemplate = StoreAsTemplate(tube);
        jellyTemplate = StoreAsTemplate(Make("Jelly"));
        // The rain depends on this state: changing it to GAMEOVER stops new jellies.
        GameController::Instance().currentGameState = GameState::PLAYING;
    }

    // A tube container waiting at local y `waitingY` with `points` jelly spawn points at x = 0, 1, ...
    TubeContainerScript& Tubes(int count, int points, float waitingY = 5.0f) {
        sf::SceneObject& owner = Make("EndGameTube");
        container = &Make("Container", &owner);
        container->transform().SetLocalPosition(glm::vec3(0.0f, waitingY, 0.0f));
        trampoline = &Make("Trampoline", &owner);
        // Starts switched off, so a test can see the moment the slide turns it on.
        trampoline->SetActive(false);
        sf::SceneObject& spawns = Make("Spawns", &owner);
        spawns.transform().SetPosition(glm::vec3(0.0f, 20.0f, 0.0f));
        for (int i = 0; i < points; ++i)
            Make("Point" + std::to_string(i), &spawns)
                .transform()
                .SetLocalPosition(glm::vec3(float(i), 0.0f, 0.0f));
        TubeContainerScript& tubes = owner.AddComponent<TubeContainerScript>();
        tubes.TubeCount = count;
        tubes.TubeTemplate = tubeTemplate;
        tubes.ParetnContainer = container->transform();
        tubes.Trampoline = *trampoline;
        tubes.FallingJellyTemplate = jellyTemplate;
        tubes.FallingJelliesContainer = spawns.transform();
        tubes.SpawnTime = 1.0f;
        // The first tick runs the start-up that stacks the tubes, so the fields must be filled in
        // before it.
        Tick();
        return tubes;
    }

    std::vector<sf::SceneObject*> Jellies() const {
        std::vector<sf::SceneObject*> found;
        for (const auto& root : engine_->scenes().activeScene().roots()) {
            // A jelly already marked for destruction may still be listed among the roots, so it is
            // left out.
            if (root->name() == "Jelly" && !root->destroyPending())
                found.push_back(root.get());
        }
        return found;
    }

    sf::TemplateRef tubeTemplate;
    sf::TemplateRef jellyTemplate;
    // Both pointers follow the latest Tubes() call; an earlier container is no longer reachable
    // through them.
    sf::SceneObject* container = nullptr;
    sf::SceneObject* trampoline = nullptr;
};

TEST_F(TubeTest, FourTubesStackTwoUnitsApartWithBrightRandomColours) {
    Tubes(4, 1);
    ASSERT_EQ(container->childCount(), 4u);
    std::set<float> hues;
    for (size_t i = 0; i < 4; ++i) {
        sf::SceneObject& tube = container->child(i);
        // The stack begins at 0.25 and rises by 2, so the four tubes sit at 0.25, 2.25, 4.25 and
        // 6.25.
        EXPECT_EQ(tube.transform().localPosition(), glm::vec3(0.0f, 2.0f * float(i) + 0.25f, 0.0f));
        const sf::Color colour = tube.GetComponent<sf::MeshRenderer>()->material()->color();
        float h = 0.0f, s = 0.0f, v = 0.0f;
        sf::Color::RGBToHSV(colour, h, s, v);
        EXPECT_NEAR(s, 1.0f, 1e-5f);
        EXPECT_GE(v, 0.5f - 1e-5f);
        EXPECT_LE(v, 1.0f + 1e-5f);
        EXPECT_EQ(colour.a, 1.0f);
        // A set drops duplicates, so tubes sharing one material would leave a single hue here.
        hues.insert(h);
    }
    EXPECT_EQ(hues.size(), 4u) << "each tube draws its own colour on its own material";
}

TEST_F(TubeTest, NoTubesForACountOfZeroOrLess) {
    for (int count : {0, -2}) {
        Tubes(count, 1);
        EXPECT_EQ(container->childCount(), 0u) << count;
    }
}

TEST_F(TubeTest, RemoveAllTubesKeepsTheFirst) {
    TubeContainerScript& tubes = Tubes(3, 1);
    tubes.RemoveAllTubes();
    ASSERT_EQ(container->childCount(), 1u);
    // The tube at 0.25 is the bottom one, so the survivor is the first of the stack and not just
    // any of the three.
    EXPECT_FLOAT_EQ(container->child(0).transform().localPosition().y, 0.25f);
}

TEST_F(TubeTest, SlideInThenTrampolineThenRain) {
    TubeContainerScript& tubes = Tubes(2, 2);
    tubes.InitiateTheTube();
    // The slide ends between 1.4 s and 1.6 s: the first check falls just before its end, the
    // second just after.
    TickSeconds(1.4f);
    EXPECT_GT(container->transform().localPosition().y, 0.0f);
    EXPECT_FALSE(trampoline->activeSelf());
    EXPECT_TRUE(Jellies().empty());
    TickSeconds(0.2f);
    EXPECT_FLOAT_EQ(container->transform().localPosition().y, 0.0f);
    EXPECT_TRUE(trampoline->activeSelf());
    EXPECT_EQ(Jellies().size(), 1u) << "the first jelly comes as the rain starts";
}

// k is drawn from [0, count - 1): of two or more points the last is never used.
TEST_F(TubeTest, JelliesNeverAppearAtTheLastSpawnPoint) {
    struct Case {
        int points;
        std::set<float> allowedX;
    };
    // With one point the range is empty and index 0 is used; with two it holds 0 alone; with three
    // it holds 0 and 1.
    for (const Case& c : {Case{1, {0.0f}}, Case{2, {0.0f}}, Case{3, {0.0f, 1.0f}}}) {
        TubeContainerScript& tubes = Tubes(0, c.points);
        // A short interval gives many draws within the 120 frames, enough for each allowed point
        // to turn up.
        tubes.SpawnTime = 0.05f;
        tubes.InitiateTheTube();
        TickSeconds(1.6f);
        std::set<float> seen;
        for (int frame = 0; frame < 120; ++frame) {
            for (sf::SceneObject* jelly : Jellies()) {
                // The fall moves y only; x is the spawn point's.
                seen.insert(jelly->transform().position().x);
            }
            Tick();
        }
        EXPECT_EQ(seen, c.allowedX) << c.points << " points";
        // Destroying the owner ends its rain before the next case. Jellies still falling from it
        // are at x = 0, which each later case allows.
        sf::SceneObject::DestroyImmediate(tubes.sceneObject());
    }
}

TEST_F(TubeTest, RainStopsAtGameOverAndEveryJellyFallsAway) {
    TubeContainerScript& tubes = Tubes(0, 2);
    tubes.InitiateTheTube();
    TickSeconds(3.6f);
    const size_t before = Jellies().size();
    // With a one-second interval the rain has had time for at least two jellies by 3.6 s.
    EXPECT_GE(before, 2u);
    GameController::Instance().currentGameState = GameState::GAMEOVER;
    TickSeconds(2.0f);
    // Not an exact count, since jellies may finish their fall during these two seconds.
    EXPECT_LE(Jellies().size(), before) << "no jelly after GAMEOVER";
    TickSeconds(TubeContainerScript::kLongestFall);
    EXPECT_TRUE(Jellies().empty()) << "every fall ends within 25 s and destroys its jelly";
}

TEST_F(TubeTest, TwoCrossingsRunTwoRainsSideBySide) {
    TubeContainerScript& one = Tubes(0, 2);
    one.InitiateTheTube();
    TickSeconds(1.55f);
    const size_t single = Jellies().size();
    // Cleared so that only the second container's jellies are counted below.
    for (sf::SceneObject* jelly : Jellies())
        sf::SceneObject::DestroyImmediate(*jelly);

    TubeContainerScript& two = Tubes(0, 2);
    sf::SceneObject::DestroyImmediate(one.sceneObject());
    two.InitiateTheTube();
    two.InitiateTheTube();
    TickSeconds(1.55f);
    EXPECT_EQ(single, 1u);
    // One jelly from each of the two rains; one interval later each has added another, which makes
    // four.
    EXPECT_EQ(Jellies().size(), 2u);
    TickSeconds(1.0f);
    EXPECT_EQ(Jellies().size(), 4u);
}

TEST_F(TubeTest, WithoutSpawnPointsTheRainEndsWithOneError) {
    TubeContainerScript& tubes = Tubes(1, 0);
    tubes.InitiateTheTube();
    TickSeconds(4.0f);
    EXPECT_TRUE(trampoline->activeSelf());
    EXPECT_TRUE(Jellies().empty());
    // Four seconds cover several spawn intervals, so a rain that kept trying would have logged
    // more than one error.
    EXPECT_EQ(log().errorCount(), 1u);
    EXPECT_TRUE(log().Contains("FallingJelliesContainer has no spawn points"));
}

TEST_F(TubeTest, MissingTemplateNamesTheField) {
    sf::SceneObject& owner = Make("EndGameTube");
    TubeContainerScript& tubes = owner.AddComponent<TubeContainerScript>();
    // A count above zero makes start-up reach for the template, which is left unset here. The
    // other fields are unset too, so the check looks for this one message and not for a total.
    tubes.TubeCount = 2;
    tubes.ParetnContainer = Make("Container", &owner).transform();
    Tick();
    EXPECT_TRUE(log().Contains("TubeContainerScript on 'EndGameTube': TubeTemplate is not set"));
}

}  // namespace
}  // namespace sawfly::test
