/*
 * Walks a player through a row of trigger tubes and checks how much each entry adds to the
 * controller's SCORE_MULTIPLIER, then looks at one tube alone for its physics material and its
 * flash. The fixture builds the GlobalVariables object before a test body runs, so a test may
 * change the step there before it ticks. The crossing tests go through the physics triggers, while
 * the flash test calls ExecuteCollectable directly and so needs no movement.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FinaleTestSupport.h"
#include "actors/PlayerScript.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "finale/ScoreMultiplier.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sawfly::test {
namespace {

class ScoreMultiplierTest : public FinaleTest {
protected:
    ScoreMultiplierTest() : gc(GameController::Instance()) {
        sf::SceneObject& tuning = Make("GlobalVariables");
        // Inactive while the component is added and its borders are set, so both are in place when
        // the object is switched on.
        tuning.SetActive(false);
        tuning.AddComponent<GlobalVariables>().SetBorders(nullptr, nullptr, true);
        tuning.SetActive(true);
    }

    // Three tubes across the x axis at x = 1, 3 and 5.
    void ThreeTubes() {
        for (int i = 0; i < 3; ++i) {
            sf::SceneObject& tube =
                TriggerBox("Tube" + std::to_string(i), glm::vec3(1.0f + 2.0f * float(i), 0.0f, 0.0f));
            tube.AddComponent<ScoreMultiplier>();
        }
    }

    // The controller is a singleton, and the expected totals count from a multiplier of 0.
    GameController& gc;
};

TEST_F(ScoreMultiplierTest, EachTubeThePlayerEntersAddsItsStep) {
    ThreeTubes();
    sf::SceneObject& player = Mover("Player", glm::vec3(-1.0f, 0.0f, 0.0f));
    player.AddComponent<PlayerScript>();
    TickSeconds(1.6f);
    // Three tubes at the untouched step of 0.2 each make 0.6.
    EXPECT_FLOAT_EQ(gc.SCORE_MULTIPLIER, 0.6f);

    // Turned round, the player meets one tube again within 0.6 s, which takes the total from 0.6
    // to 0.8.
    player.GetComponent<Walker>()->step = glm::vec3(-0.1f, 0.0f, 0.0f);
    TickSeconds(0.6f);
    EXPECT_FLOAT_EQ(gc.SCORE_MULTIPLIER, 0.8f) << "a tube stays and counts again";
}

TEST_F(ScoreMultiplierTest, TheStepComesFromTheTuningValues) {
    GlobalVariables::Instance().ScoreBonusMultiplierPerTube = 0.25f;
    ThreeTubes();
    Mover("Player", glm::vec3(-1.0f, 0.0f, 0.0f)).AddComponent<PlayerScript>();
    TickSeconds(1.6f);
    // Three entries at 0.25 each.
    EXPECT_FLOAT_EQ(gc.SCORE_MULTIPLIER, 0.75f);
}

TEST_F(ScoreMultiplierTest, AnythingButThePlayerPassesWithoutEffect) {
    ThreeTubes();
    Mover("Enemy", glm::vec3(-1.0f, 0.0f, 0.0f)).AddComponent<StandInEnemy>();
    // The stranger carries no game component, so the tube must cope with an object that has
    // nothing to look up.
    Mover("Stranger", glm::vec3(-1.0f, 1.0f, 0.0f));
    TickSeconds(1.6f);
    EXPECT_EQ(gc.SCORE_MULTIPLIER, 0.0f);
    EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(ScoreMultiplierTest, OffersItsPhysicsMaterialFromStart) {
    sf::SceneObject& tube = TriggerBox("Tube", glm::vec3(0.0f));
    ScoreMultiplier& multiplier = tube.AddComponent<ScoreMultiplier>();
    multiplier.specialPhysicsMaterial = std::make_shared<sf::PhysicsMaterial>();
    // The material is assigned before this first tick, because the offer is checked from start-up
    // on.
    Tick();
    const IGetSpecialColliderMaterial* offer = tube.GetComponent<IGetSpecialColliderMaterial>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->SpecialPhysicsMaterial(), multiplier.specialPhysicsMaterial);
}

// Flown into, the ring flashes: brighter in its own colour at once, fading, and back to exactly its
// colour after flashSeconds; a second entry during the flash starts it again from the same colour.
TEST_F(ScoreMultiplierTest, EachEntryFlashesTheRingAndItEndsOnItsOwnColour) {
    sf::SceneObject& tube = TriggerBox("Tube", glm::vec3(0.0f));
    tube.AddComponent<sf::MeshRenderer>().sharedMaterials.push_back(std::make_shared<sf::Material>());
    ScoreMultiplier& ring = tube.AddComponent<ScoreMultiplier>();
    const sf::Color own(0.8f, 0.1f, 0.3f, 1.0f);
    sf::Material& material = *tube.GetComponent<sf::MeshRenderer>()->material();
    // Set before the first tick, so the ring starts up with this colour already on its material.
    material.SetColor(own);
    sf::SceneObject& player = Make("Player");
    player.AddComponent<PlayerScript>();
    Tick();
    const auto brightness = [&material] {
        return material.color().r + material.color().g + material.color().b;
    };

    ASSERT_TRUE(ring.ExecuteCollectable(player));
    EXPECT_EQ(ring.flashLevel(), 1.0f);
    const float brightest = brightness();
    // The ring's own channels add up to 1.2, so the flash must lift the sum above 2.0.
    EXPECT_GT(brightest, own.r + own.g + own.b + 0.8f);
    EXPECT_GT(material.color().r, material.color().b) << "in the ring's own hue";
    TickSeconds(ring.flashSeconds * 0.5f);
    EXPECT_GT(ring.flashLevel(), 0.0f);
    EXPECT_LT(brightness(), brightest);
    EXPECT_GT(brightness(), own.r + own.g + own.b);

    ASSERT_TRUE(ring.ExecuteCollectable(player));
    EXPECT_EQ(ring.flashLevel(), 1.0f);
    // Had the second flash built on the half-faded colour, the sum would come out above the first
    // peak.
    EXPECT_FLOAT_EQ(brightness(), brightest) << "from its own colour, not the flashed one";
    TickSeconds(ring.flashSeconds + 0.05f);
    EXPECT_EQ(ring.flashLevel(), 0.0f);
    // Compared exactly, so the fade has to put the stored colour back and not merely come close to
    // it.
    EXPECT_EQ(material.color(), own);

    // Nothing but the player sets it off.
    sf::SceneObject& stranger = Make("Stranger");
    EXPECT_FALSE(ring.ExecuteCollectable(stranger));
    EXPECT_EQ(ring.flashLevel(), 0.0f);
}

}  // namespace
}  // namespace sawfly::test
