/*
 * Checks how Health changes lives through a component on its own object that implements
 * IHealthToolKit. Health stores the new count with SetLives, then calls the owner's LoseLife or
 * RecoverLife and returns what that gives back. LivesOwner writes down the count it sees in those
 * calls, which proves the order. The owner is found in the start hook, so most tests tick once
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Capabilities.h"
#include "core/CharacterBehavior.h"
#include "core/GameController.h"
#include "core/Health.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

// An owner of lives that notes what its reactions see and caps at `cap` like the player does.
class LivesOwner : public sf::Component, public IHealthToolKit, public IKillable {
    SF_COMPONENT(LivesOwner, sf::Component)
    int32_t lives = 1;
    // Applied only in RecoverLife; SetLives takes any value, so the count can stand above the cap
    // for a moment.
    int32_t cap = 6;
    std::string label = "first";
    std::vector<std::string> seen;

    int32_t Lives() const override { return lives; }
    void SetLives(int32_t value) override { lives = value; }
    int32_t LoseLife() override {
        seen.push_back(label + " lost, sees " + std::to_string(lives));
        return lives;
    }
    int32_t RecoverLife() override {
        // Noted before the cap is applied, so the entry shows the raw count.
        seen.push_back(label + " regained, sees " + std::to_string(lives));
        if (lives > cap)
            lives = cap;
        return lives;
    }
    // The killing methods do nothing here; they exist so that the component can be looked up as an
    // IKillable.
    float KillingPoints() const override { return 0.0f; }
    void SetKillingPoints(float) override {}
    void AttemptAKill() override {}
    void DeathAnimationCallback() override {}
};

SF_REGISTER(LivesOwner, type) {}

// Exposes the inherited GC reference so that a test can see when it is filled.
class Character : public CharacterBehavior {
    SF_COMPONENT(Character, CharacterBehavior)
    GameController* controller() const { return GC.Get(); }
};

SF_REGISTER(Character, type) {}

using HealthTest = GameTest;

TEST_F(HealthTest, LosingTheLastLifeSetsZeroBeforeTheOwnerReacts) {
    sf::SceneObject& player = Make("Player");
    LivesOwner& owner = player.AddComponent<LivesOwner>();
    Health& health = player.AddComponent<Health>();
    Tick();
    EXPECT_EQ(health.LoseLife(), 0);
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"first lost, sees 0"}));
}

TEST_F(HealthTest, RecoveringAtTheCapGoesOverFirstAndTheOwnerBringsItBack) {
    sf::SceneObject& player = Make("Player");
    LivesOwner& owner = player.AddComponent<LivesOwner>();
    owner.lives = 6;
    Health& health = player.AddComponent<Health>();
    Tick();
    // Health raises 6 to 7, the owner sees 7 and cuts it back, and the returned value is 6.
    EXPECT_EQ(health.RecoverLife(), 6);
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"first regained, sees 7"}));
}

TEST_F(HealthTest, DoesNothingBeforeItsStartHookOrWithoutAnOwner) {
    sf::SceneObject& player = Make("Player");
    LivesOwner& owner = player.AddComponent<LivesOwner>();
    owner.lives = 3;
    Health& early = player.AddComponent<Health>();
    // Without a tick the start hook has not run and no owner is known. The result 0 is also what
    // losing the last life gives, so the owner's count is checked separately.
    EXPECT_EQ(early.LoseLife(), 0);
    EXPECT_EQ(owner.lives, 3);

    sf::SceneObject& bare = Make("Bare");
    Health& lonely = bare.AddComponent<Health>();
    Tick();
    EXPECT_EQ(lonely.LoseLife(), 0);
    EXPECT_EQ(lonely.RecoverLife(), 0);
    EXPECT_EQ(owner.lives, 3);
}

TEST_F(HealthTest, TheFirstOfTwoOwnersInComponentOrderIsUsed) {
    sf::SceneObject& player = Make("Player");
    LivesOwner& first = player.AddComponent<LivesOwner>();
    LivesOwner& second = player.AddComponent<LivesOwner>();
    second.label = "second";
    Health& health = player.AddComponent<Health>();
    Tick();
    health.LoseLife();
    // Only the first owner goes from 1 to 0; the second keeps its life.
    EXPECT_EQ(first.lives, 0);
    EXPECT_EQ(second.lives, 1);
    // The cast picks the IKillable part of the object, whose address may differ from that of the
    // component itself.
    EXPECT_EQ(player.GetComponent<IKillable>(), static_cast<IKillable*>(&first));
}

TEST_F(HealthTest, CapabilityLookupSearchesOnlyTheObjectAsked) {
    sf::SceneObject& parent = Make("Enemy");
    parent.AddComponent<LivesOwner>();
    sf::SceneObject& collider = Make("Collider", &parent);
    // The lookup does not climb to the parent, which does have both interfaces.
    EXPECT_EQ(collider.GetComponent<IKillable>(), nullptr);
    EXPECT_EQ(collider.GetComponent<IHealthToolKit>(), nullptr);
    EXPECT_NE(parent.GetComponent<IKillable>(), nullptr);
    EXPECT_EQ(parent.GetComponent<IContainCrystal>(), nullptr);
}

TEST_F(HealthTest, CharacterBehaviorTakesTheControllerInItsStartHook) {
    Character& character = Make("Character").AddComponent<Character>();
    // Null until the start hook runs in the tick below.
    EXPECT_EQ(character.controller(), nullptr);
    Tick();
    EXPECT_EQ(character.controller(), &GameController::Instance());
}

}  // namespace
}  // namespace sawfly::test
