#include <string>

#include <gtest/gtest.h>

#include "FinaleTestSupport.h"
#include "actors/EnemyScript.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "cutting/CutShapes.h"
#include "cutting/CutterMethod.h"
#include "cutting/Sliceable.h"
#include "finale/BadCollectables.h"
#include "finale/GoodCollectables.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace sawfly::test {
namespace {

enum class Kind { Good, Bad };
enum class Toucher { Player, Enemy };

// One row of the touch table. The collider, visual and log values are compared 0.2 s after the
// start, while the touch is still going on; goneAfterASecond is compared a full second later.
struct TouchCase {
    const char* name;
    Kind kind;
    // Read for Kind::Bad; a good collectable is created without it.
    bool destroyObject;
    Toucher toucher;
    int livesChange;
    bool colliderStillOn;
    bool visualStillActive;
    bool goneAfterASecond;
    bool errorLogged;
};

class CollectableTouch : public FinaleTest, public ::testing::WithParamInterface<TouchCase> {};

// A 1 x 1 x 1 trigger at the origin; the toucher (a 0.5 box) walks in from x = -1.2 at 5 units/s and
// first overlaps it after about 0.1 s.
TEST_P(CollectableTouch, EffectAndStateAfterTheFirstEntry) {
    const TouchCase& c = GetParam();
    sf::SceneObject& item = TriggerBox("Collectable", glm::vec3(0.0f));
    sf::SceneObject& visual = Make("Visual", &item);
    sf::SceneObject& burst = Make("Burst");
    // Parked far from the item, so finding it near x = -0.75 later proves that the collectable
    // moved it there.
    burst.transform().SetPosition(glm::vec3(10.0f));
    sf::ParticleSystem& particles = burst.AddComponent<sf::ParticleSystem>();
    // With this off, IsPlaying can be true only if something started the effect.
    particles.playOnAwake = false;
    if (c.kind == Kind::Good) {
        item.AddComponent<GoodCollectables>();
    } else {
        BadCollectables& bad = item.AddComponent<BadCollectables>();
        bad.DestroyObject = c.destroyObject;
        bad.VisualRepresentation = visual;
        bad.effect = particles;
    }
    sf::SceneObject& toucher = Mover("Toucher", glm::vec3(-1.2f, 0.0f, 0.0f));
    int* lives = nullptr;
    if (c.toucher == Toucher::Player)
        lives = &toucher.AddComponent<StandInPlayer>().lives;
    else
        lives = &toucher.AddComponent<StandInEnemy>().lives;
    const sf::Ref<sf::SceneObject> itemRef(item);
    const sf::Ref<sf::Collider> collider(item.GetComponent<sf::Collider>());

    TickSeconds(0.2f);
    EXPECT_EQ(*lives, 3 + c.livesChange);
    // The touch began about 0.1 s before this point, so a harmful collectable that destroyed
    // itself without its delay would already be gone.
    ASSERT_TRUE(itemRef) << "destroyed before its delay";
    EXPECT_EQ(collider->enabled(), c.colliderStillOn);
    EXPECT_EQ(visual.activeSelf(), c.visualStillActive);
    EXPECT_EQ(log().Contains("The method or operation is not implemented."), c.errorLogged);
    // A switched-off collider marks a hit that ran to its end. For an enemy the error cuts the
    // handler short, so the effect must not have started either.
    if (c.kind == Kind::Bad && !c.colliderStillOn) {
        EXPECT_TRUE(particles.IsPlaying());
        // The boxes first meet when the toucher's centre is at -(0.5 + 0.25) = -0.75. Movement
        // comes in steps of 0.1, so the overlap is noticed at about -0.7, and the tolerance covers
        // one such step.
        EXPECT_NEAR(burst.transform().position().x, -0.75f, 0.11f);
        EXPECT_FLOAT_EQ(burst.transform().position().y, 0.0f);
    } else {
        EXPECT_FALSE(particles.IsPlaying());
    }

    // Brings the total to 1.2 s, which is past both the toucher's exit and the removal delay.
    TickSeconds(1.0f);
    EXPECT_EQ(!itemRef, c.goneAfterASecond);
    EXPECT_EQ(*lives, 3 + c.livesChange) << "one entry, one effect";
}

// The enemy row expects a lost life together with an armed collectable, because StandInEnemy takes
// the life before it throws.
INSTANTIATE_TEST_SUITE_P(Cases, CollectableTouch,
                         ::testing::Values(TouchCase{"good_by_enemy_stays", Kind::Good, true, Toucher::Enemy,
                                                     0, true, true, false, false},
                                           TouchCase{"bad_by_player", Kind::Bad, true, Toucher::Player, -1,
                                                     false, false, true, false},
                                           TouchCase{"bad_kept_when_not_destroyed", Kind::Bad, false,
                                                     Toucher::Player, -1, false, true, false, false},
                                           TouchCase{"bad_by_enemy_stays_armed", Kind::Bad, true,
                                                     Toucher::Enemy, -1, true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinaleTest, GoodCollectableTouchedByThePlayerIsGoneAfterThatFrame) {
    sf::SceneObject& item = TriggerBox("Collectable", glm::vec3(0.0f));
    item.AddComponent<GoodCollectables>();
    StandInPlayer& player = Mover("Player", glm::vec3(-1.2f, 0.0f, 0.0f)).AddComponent<StandInPlayer>();
    const sf::Ref<sf::SceneObject> itemRef(item);
    TickSeconds(0.2f);
    EXPECT_FALSE(itemRef);
    EXPECT_EQ(player.recoveries, 1);
    EXPECT_EQ(player.lives, 4);
}

// Measures the delay in frames. The player starts at x = -0.8, one step short of contact, so the
// hit comes almost at once and leaves most of the 1.5 s limit for the removal.
TEST_F(FinaleTest, HarmfulCollectableGoesHalfASecondAfterTheHit) {
    sf::SceneObject& item = TriggerBox("Collectable", glm::vec3(0.0f));
    item.AddComponent<BadCollectables>();
    StandInPlayer& player = Mover("Player", glm::vec3(-0.8f, 0.0f, 0.0f)).AddComponent<StandInPlayer>();
    const sf::Ref<sf::SceneObject> itemRef(item);
    // Below zero means not seen yet; zero would not do, since t starts there and the hit may fall
    // in the first frame.
    float hitAt = -1.0f;
    float goneAt = -1.0f;
    for (float t = 0.0f; t < 1.5f && goneAt < 0.0f; t += sf::Engine::kHeadlessFrameTime) {
        Tick();
        if (hitAt < 0.0f && player.hits > 0)
            hitAt = t;
        if (!itemRef)
            goneAt = t;
    }
    ASSERT_GE(hitAt, 0.0f);
    ASSERT_GE(goneAt, 0.0f);
    // Both times are sampled once per frame, hence the tolerance.
    EXPECT_NEAR(goneAt - hitAt, BadCollectables::kKillDelay, 0.04f);
}

TEST_F(FinaleTest, EnemyLeavesAHarmfulCollectableArmedForThePlayer) {
    sf::SceneObject& item = TriggerBox("Collectable", glm::vec3(0.0f));
    item.AddComponent<BadCollectables>();
    Mover("Enemy", glm::vec3(-1.2f, 0.0f, 0.0f)).AddComponent<StandInEnemy>();
    // In 0.6 s the enemy covers 3 units and stands at x = 1.8, clear of the trigger, before the
    // player sets out from the same starting point.
    TickSeconds(0.6f);
    StandInPlayer& player = Mover("Player", glm::vec3(-1.2f, 0.0f, 0.0f)).AddComponent<StandInPlayer>();
    TickSeconds(0.2f);
    EXPECT_EQ(player.hits, 1);
}

// The enemy's own AttemptAKill: Health takes the life, then the enemy's LoseLife reports the
// not-implemented error, which ends the collectable's handler before the hit.
TEST_F(FinaleTest, RealEnemyLosesALifeAndTheHarmfulCollectableStaysArmed) {
    sf::SceneObject& tuning = Make("GlobalVariables");
    // Inactive while it is being set up, so the borders are in place before the component becomes
    // active.
    tuning.SetActive(false);
    tuning.AddComponent<GlobalVariables>().SetBorders(nullptr, nullptr, true);
    tuning.SetActive(true);
    sf::SceneObject& item = TriggerBox("Spike", glm::vec3(0.0f));
    item.AddComponent<BadCollectables>().VisualRepresentation = Make("Visual", &item);
    sf::SceneObject& enemy = Mover("Enemy", glm::vec3(-1.2f, 0.0f, 0.0f));
    EnemyScript& script = enemy.AddComponent<EnemyScript>();
    enemy.AddComponent<Health>();
    Tick();
    // Taken before contact and compared as a difference, so the test does not depend on how many
    // lives an enemy starts with.
    const int before = script.Lives();
    TickSeconds(0.4f);
    EXPECT_EQ(script.Lives(), before - 1);
    EXPECT_TRUE(item.GetComponent<sf::Collider>()->enabled());
    EXPECT_TRUE(item.FindChild("Visual")->activeSelf());
    // The text stops before the closing parenthesis, so whatever the log adds after the type name
    // does not matter.
    EXPECT_TRUE(log().Contains(
        "The method or operation is not implemented. (in overlap-begin hook of BadCollectables"));
    TickSeconds(1.0f);
    EXPECT_FALSE(item.destroyPending());
}

// The blade calls ExecuteCollectable with its own object when it leaves a collectable.
TEST_F(FinaleTest, BladeLeavingAHarmfulCollectableCostsALife) {
    sf::SceneObject& player = Make("Player");
    StandInPlayer& state = player.AddComponent<StandInPlayer>();
    sf::SceneObject& tip = Make("Tip", &player);
    sf::SceneObject& base = Make("Base", &player);
    CutterMethod& cutter = player.AddComponent<CutterMethod>();
    cutter._tip = tip;
    cutter._base = base;
    sf::SceneObject& item = Make("Spike");
    item.AddComponent<sf::MeshFilter>().mesh = CutShapes::Cube();
    item.AddComponent<sf::MeshRenderer>();
    sf::BoxCollider& collider = item.AddComponent<sf::BoxCollider>();
    item.AddComponent<Sliceable>();
    item.AddComponent<BadCollectables>();
    Tick();

    // The blade is a vertical segment 0.4 long, left of the cube. Only the tip is moved before the
    // exit call, and its two positions and the base span the plane z = 0 through the cube's
    // middle.
    tip.transform().SetPosition(glm::vec3(-1.0f, 0.2f, 0.0f));
    base.transform().SetPosition(glm::vec3(-1.0f, -0.2f, 0.0f));
    // The hooks are called directly, entry before exit, with the blade placed for each beforehand;
    // no physics movement is involved.
    cutter.OnOverlapBegin(collider);
    tip.transform().SetPosition(glm::vec3(1.0f, 0.2f, 0.0f));
    cutter.OnOverlapEnd(collider);
    // One pass of the blade must count once: 3 lives become 2.
    EXPECT_EQ(state.hits, 1);
    EXPECT_EQ(state.lives, 2);
}

}  // namespace
}  // namespace sawfly::test
