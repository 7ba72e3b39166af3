// A lost propeller is seen to go: a copy of its model flies off the drone and removes itself.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RigFixture.h"
#include "actors/PropellerDebris.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneManager.h"

namespace sawfly::test {
namespace {

class PropellerDebrisTest : public RigTest {
protected:
    // The rig with a model (mesh) on every propeller, each one unit out from the drone's centre
    // along x and spread in z.
    PlayerRig ModelledRig() {
        PlayerRig rig = MakePlayerRig();
        for (size_t i = 0; i < rig.propellers.size(); ++i) {
            sf::SceneObject& blade = rig.propellers[i]->sceneObject();
            blade.AddComponent<sf::MeshFilter>().mesh = std::make_shared<sf::Mesh>();
            blade.transform().SetLocalPosition(glm::vec3(1.0f, 0.1f, 0.3f * static_cast<float>(i)));
        }
        return rig;
    }
    std::vector<PropellerDebris*> Flying() {
        return engine().scenes().FindActiveComponents<PropellerDebris>();
    }
};

TEST_F(PropellerDebrisTest, TheLostPropellersModelFliesUpAndAwayAndIsGoneAfterItsLifetime) {
    Controller();
    PlayerRig rig = ModelledRig();
    rig.script->SetLives(2);
    rig.drone->DeathAnimation();
    const Propeller& lost = *rig.propellers[2];
    EXPECT_FALSE(lost.MyRenderer->enabled());
    std::vector<PropellerDebris*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    const sf::Transform& debris = flying[0]->transform();
    const glm::vec3 from = lost.transform().position();
    EXPECT_EQ(debris.position(), from);
    EXPECT_EQ(flying[0]->GetComponent<sf::MeshFilter>()->mesh, lost.GetComponent<sf::MeshFilter>()->mesh);
    EXPECT_EQ(debris.sceneObject().parent(), nullptr) << "left behind by the drone as it flies on";

    const sf::Ref<sf::SceneObject> alive(debris.sceneObject());
    TickSeconds(0.3f);
    EXPECT_GT(debris.position().y, from.y + 0.4f) << "thrown up";
    EXPECT_GT(debris.position().x, from.x + 0.5f) << "away from the drone's centre";
    EXPECT_EQ(debris.localScale(), glm::vec3(1.0f)) << "full size until it shrinks away";
    TickSeconds(PropellerDebris::kLifetime - 0.3f - PropellerDebris::kShrinkSeconds * 0.5f);
    ASSERT_TRUE(alive);
    EXPECT_LT(debris.localScale().x, 0.75f);
    EXPECT_LT(debris.position().y, from.y) << "and falls";
    TickSeconds(PropellerDebris::kShrinkSeconds);
    EXPECT_FALSE(alive);
}

TEST_F(PropellerDebrisTest, OnlyAShowingModelIsThrownAndAPausedGameHoldsItStill) {
    Controller();
    PlayerRig rig = ModelledRig();
    rig.script->SetLives(4);
    rig.drone->DeathAnimation();
    rig.drone->DeathAnimation();  // the same life again: its model is already gone
    ASSERT_EQ(Flying().size(), 1u);

    const sf::Transform& debris = Flying()[0]->transform();
    engine().time().SetTimeScale(0.0f);
    const glm::vec3 held = debris.position();
    TickSeconds(PropellerDebris::kLifetime * 2.0f);
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(debris.position(), held);
    engine().time().SetTimeScale(1.0f);
    TickSeconds(PropellerDebris::kLifetime + 0.1f);
    EXPECT_TRUE(Flying().empty());

    // Regained, it is back on the drone; lost again, it flies off again.
    rig.script->SetLives(5);
    rig.drone->HealthRecoverAnimation();
    EXPECT_TRUE(rig.propellers[4]->MyRenderer->enabled());
    rig.script->SetLives(4);
    rig.drone->DeathAnimation();
    EXPECT_EQ(Flying().size(), 1u);
}

}  // namespace
}  // namespace sawfly::test
