// The see-through walls and the glowing jellies of the shipped levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/game/GameNames.h"
#include "effects/ColorInfo.h"
#include "effects/CutoutObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/ShippedGame.h"

namespace sawfly::test {
namespace {

using VisualEffectsTest = ShippedGameTest;

// The material the wall's renderer draws with (its own copy once the camera has touched it).
sf::Material& WallMaterial(sf::SceneObject& wall) {
    return *wall.GetComponent<sf::Renderer>()->materials()[0];
}

// The hole is a pair of material values, a centre in viewport coordinates and a size, written
// while a wall stands in the way. Play is ticked until the first arch's size leaves zero, and the
// centre is then compared with where the camera sees the player at that moment.
TEST_F(VisualEffectsTest, AnArchBetweenTheCameraAndThePlayerOpensAHoleAroundThePlayer) {
    StartShippedGame(1);
    std::vector<sf::SceneObject*> beams;
    for (sf::Renderer* renderer : loader().currentLevelRoot()->GetComponentsInChildren<sf::Renderer>()) {
        if (renderer->sceneObject().name() == "Beam") {
            beams.push_back(&renderer->sceneObject());
        }
    }
    // Front and back must be two different arches, since one is expected to open while the other
    // stays shut at the same moment.
    ASSERT_GE(beams.size(), 2u) << "level 1 has arches across its track";
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    sf::Material& first = WallMaterial(*beams.front());
    ASSERT_TRUE(TickUntil([&] { return first.GetFloat("_CutoutSize") > 0.0f; }, 60 * 30))
        << "the rig flew under the first arch";
    const CutoutObject* cutout = engine().scenes().FindActiveComponent<CutoutObject>();
    ASSERT_NE(cutout, nullptr);
    const glm::vec3 seen = cutout->mainCamera->WorldToViewportPoint(player()->transform().position());
    const glm::vec4 hole = first.GetVector("_CutoutPos");
    EXPECT_NEAR(hole.x, seen.x, 0.02f);
    // The hole's y is scaled by the screen's shape: a player seen at y 0.5 on a screen of aspect 2
    // is expected at 0.25.
    EXPECT_NEAR(hole.y, seen.y / engine().screen().aspect(), 0.02f);
    EXPECT_FLOAT_EQ(first.GetFloat("_CutoutSize"), CutoutObject::kCutoutSize);
    EXPECT_FLOAT_EQ(first.GetFloat("_FalloffSize"), CutoutObject::kFalloffSize);
    // The arch still ahead is not between the camera and the player: no hole in it yet.
    EXPECT_EQ(WallMaterial(*beams.back()).GetFloat("_CutoutSize"), 0.0f);
}

TEST_F(VisualEffectsTest, TheEndGameJelliesGlowInColoursOfTheirOwn) {
    StartShippedGame(1);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    // Keyed by red, green and blue as text, so jellies of equal colour count once; std::to_string
    // keeps six decimals.
    std::set<std::string> rims;
    PlayUntilOver(120.0f);
    // The lookup comes after the run has ended, so it counts the jellies active at that point.
    for (ColorInfo* jelly : engine().scenes().FindActiveComponents<ColorInfo>()) {
        const sf::Color rim = jelly->color->material()->GetColor("_FresnelColor");
        rims.insert(std::to_string(rim.r) + " " + std::to_string(rim.g) + " " + std::to_string(rim.b));
    }
    EXPECT_GE(rims.size(), 3u) << "the rain's jellies each got a colour of their own";
}

}  // namespace
}  // namespace sawfly::test
