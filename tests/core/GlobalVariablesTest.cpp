/*
 * Checks how GlobalVariables settles the world width. Its creation work runs when the holder is
 * activated, so the tests fill in borders and stored width on an inactive object first and read
 * the result right after activation.
 */
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

using GlobalVariablesTest = GameTest;

struct WidthCase {
    glm::vec3 left;
    glm::vec3 right;
    // When true, the stored width is kept and the borders are not measured.
    bool hardcoded;
    float stored;
    float expected;
};

TEST_F(GlobalVariablesTest, WorldWidthIsTheStraightLineDistanceUnlessHardcoded) {
    // From (0, 0, 0) to (3, 4, 0) the distance is 5, so height counts too. The second row replaces
    // a stored 9 with the measured 4, and the third keeps 7.5.
    const WidthCase cases[] = {
        {{0, 0, 0}, {3, 4, 0}, false, 0.0f, 5.0f},
        {{-2, 0, 0}, {2, 0, 0}, false, 9.0f, 4.0f},
        {{0, 0, 0}, {3, 4, 0}, true, 7.5f, 7.5f},
    };
    for (const WidthCase& c : cases) {
        sf::SceneObject& left = Make("Left");
        left.transform().SetPosition(c.left);
        sf::SceneObject& right = Make("Right");
        right.transform().SetPosition(c.right);
        sf::SceneObject& holder = Make("GlobalVariables");
        holder.SetActive(false);
        GlobalVariables& globals = holder.AddComponent<GlobalVariables>();
        globals.SetBorders(&left.transform(), &right.transform(), c.hardcoded);
        globals.WorldWidthInUnits = c.stored;
        holder.SetActive(true);
        EXPECT_EQ(globals.WorldWidthInUnits, c.expected) << c.right.x;
        // Otherwise the holder of the next case would be a second instance of a singleton.
        sf::SceneObject::DestroyImmediate(holder);
    }
}

TEST_F(GlobalVariablesTest, MissingBorderKeepsTheStoredWidthAndNamesTheObject) {
    sf::SceneObject& holder = Make("Tuning");
    holder.SetActive(false);
    GlobalVariables& globals = holder.AddComponent<GlobalVariables>();
    globals.WorldWidthInUnits = 3.0f;
    holder.SetActive(true);
    EXPECT_EQ(globals.WorldWidthInUnits, 3.0f);
    // The message names the object, here Tuning, so the one lacking borders can be found in a
    // scene.
    EXPECT_TRUE(log().Contains("GlobalVariables on 'Tuning'"));
}

}  // namespace
}  // namespace sawfly::test
