/*
 * Exercises PoolingScript, which keeps a queue of waiting clones for each named definition.
 * ClearAll fills the queues, Pull takes the oldest waiting object or makes a clone, and
 * ReturnToPool switches an object off and queues it again. All pools share one running offset,
 * z_poisition, which grows by 3 with each placement and is added to the z of the pool's base. The
 * expected positions therefore depend on the order of the calls, across pools as well.
 */
#include <gtest/gtest.h>

#include "levels/PoolingScript.h"
#include "levels/construction/LayoutFixture.h"

namespace sawfly::test {
namespace {

class PoolingScriptTest : public LayoutTest {
protected:
    // What a test states about one pool: its name, how many clones a fill makes and where its base
    // object stands.
    struct Definition {
        std::string name;
        int32_t count;
        glm::vec3 base;
    };
    // A registered pool instance with the given definitions, each pooling a clone of "Coin" under a
    // base object of its own.
    PoolingScript& Pools(const std::vector<Definition>& definitions) {
        sf::TemplateRef coin = StoreTemplate("test/coin", Make("Coin"));
        sf::SceneObject& object = Make("Pools");
        // Kept inactive until the definitions are in, because activation is when the names are
        // registered and duplicates reported.
        object.SetActive(false);
        PoolingScript& pools = object.AddComponent<PoolingScript>();
        for (const Definition& d : definitions) {
            sf::SceneObject& base = Make("Base " + d.name);
            base.transform().SetPosition(d.base);
            PullableObjectClass definition;
            definition.PullableObject = coin;
            definition.PullableObject_SP = &base.transform();
            definition.PullableObjectCount = d.count;
            definition.PullableObjectTagOrName = d.name;
            pools.AllPoolableObjectDefinition.push_back(definition);
        }
        object.SetActive(true);
        return pools;
    }
    // The whole text is compared, line breaks included, with the queried name at the end of the
    // second line.
    static std::string MissingPoolMessage(const std::string& name) {
        return "Couldn't find the corresponding pool of objects!\nCurrent queried string: " + name +
               "\nReturning NULL!";
    }
};

TEST_F(PoolingScriptTest, FillPlacesEveryCloneOneGapFurtherAlongZPoolByPool) {
    PoolingScript& pools = Pools({{"a", 2, {1, 0, 0}}, {"b", 3, {0, 5, 10}}});
    pools.ClearAll();
    EXPECT_TRUE(pools.Initialized);
    // Five clones at a gap of 3 bring the offset to 15. Pool a uses 0 and 3, so pool b goes on
    // with 6, 9 and 12 on top of its base z of 10, which gives 16, 19 and 22.
    EXPECT_EQ(pools.z_poisition, 15.0f);
    const auto& a = pools.AllPoolableObjectDefinition[0].PullableObjectPool;
    const auto& b = pools.AllPoolableObjectDefinition[1].PullableObjectPool;
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[0]->transform().position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(a[1]->transform().position(), glm::vec3(1, 0, 3));
    EXPECT_EQ(b[0]->transform().position(), glm::vec3(0, 5, 16));
    EXPECT_EQ(b[1]->transform().position(), glm::vec3(0, 5, 19));
    EXPECT_EQ(b[2]->transform().position(), glm::vec3(0, 5, 22));
    EXPECT_EQ(a[0]->parent(), &pools.AllPoolableObjectDefinition[0].PullableObject_SP->sceneObject());
}

TEST_F(PoolingScriptTest, ClearAllTwiceLeavesTheFirstFillInTheSceneOutsideEveryQueue) {
    PoolingScript& pools = Pools({{"a", 2, {0, 0, 0}}});
    pools.ClearAll();
    sf::Ref<sf::SceneObject> first = pools.AllPoolableObjectDefinition[0].PullableObjectPool[0];
    // The second fill resets the queue and the offset but destroys nothing. The base ends up with
    // 2 + 2 children, and the new clones stand exactly where the old ones do.
    pools.ClearAll();
    const auto& queue = pools.AllPoolableObjectDefinition[0].PullableObjectPool;
    ASSERT_EQ(queue.size(), 2u);
    ASSERT_TRUE(first);
    EXPECT_NE(queue[0].Get(), first.Get());
    EXPECT_EQ(queue[0]->transform().position(), first->transform().position());
    EXPECT_EQ(pools.AllPoolableObjectDefinition[0].PullableObject_SP->childCount(), 4u);
}

TEST_F(PoolingScriptTest, PullFromAnEmptyPoolClonesAtTheRunningOffset) {
    PoolingScript& pools = Pools({{"a", 0, {2, 0, 1}}, {"b", 0, {0, 0, 0}}});
    sf::SceneObject* first = pools.Pull("a");
    sf::SceneObject* second = pools.Pull("b");
    sf::SceneObject* third = pools.Pull("a");
    // The three pulls use the offsets 0, 3 and 6, so the third lands at base z 1 + 6 = 7. A clone
    // made by a pull goes straight to the caller and does not enter the queue.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), glm::vec3(2, 0, 1));
    EXPECT_EQ(second->transform().position(), glm::vec3(0, 0, 3)) << "one offset for all pools";
    EXPECT_EQ(third->transform().position(), glm::vec3(2, 0, 7));
    EXPECT_NE(first, third);
    EXPECT_TRUE(pools.AllPoolableObjectDefinition[0].PullableObjectPool.empty());
}

TEST_F(PoolingScriptTest, ReturnedObjectsWaitInactiveAndComeBackOldestFirst) {
    PoolingScript& pools = Pools({{"a", 0, {0, 0, 0}}});
    sf::SceneObject* one = pools.Pull("a");
    sf::SceneObject* two = pools.Pull("a");
    pools.ReturnToPool("a", one);
    EXPECT_FALSE(one->activeSelf());
    // The two pulls used 0 and 3, so the returned object is moved to the next offset, 6, and not
    // back to its old place.
    EXPECT_EQ(one->transform().position(), glm::vec3(0, 0, 6));
    pools.ReturnToPool("a", two);
    EXPECT_EQ(pools.Pull("a"), one);
    // Whoever pulls a returned object has to activate it.
    EXPECT_FALSE(one->activeSelf()) << "pulling does not switch it on";
    EXPECT_EQ(pools.Pull("a"), two);
}

TEST_F(PoolingScriptTest, ADestroyedWaitingObjectIsSkipped) {
    PoolingScript& pools = Pools({{"a", 2, {0, 0, 0}}});
    pools.ClearAll();
    auto& queue = pools.AllPoolableObjectDefinition[0].PullableObjectPool;
    sf::SceneObject* second = queue[1].Get();
    // The queue entry stays but its reference is now null, so Pull has to drop it and go on to the
    // next one.
    sf::SceneObject::DestroyImmediate(*queue[0]);
    EXPECT_EQ(pools.Pull("a"), second);
    sf::SceneObject::DestroyImmediate(*second);
    // The queue is empty here, so the inner pull makes a clone, and returning it leaves one
    // waiting entry, which is then destroyed.
    pools.ReturnToPool("a", pools.Pull("a"));
    sf::SceneObject::DestroyImmediate(*queue[0]);
    sf::SceneObject* fresh = pools.Pull("a");
    ASSERT_NE(fresh, nullptr) << "nothing left waiting: a fresh clone";
    EXPECT_TRUE(queue.empty());
}

TEST_F(PoolingScriptTest, ReturningAWaitingObjectAgainIsIgnored) {
    PoolingScript& pools = Pools({{"a", 0, {0, 0, 0}}});
    sf::SceneObject* one = pools.Pull("a");
    pools.ReturnToPool("a", one);
    const float offset = pools.z_poisition;
    const glm::vec3 place = one->transform().position();
    // The object is already waiting. Queuing it twice would hand one object to two callers, so the
    // call must change neither queue, offset nor position.
    pools.ReturnToPool("a", one);
    EXPECT_EQ(pools.AllPoolableObjectDefinition[0].PullableObjectPool.size(), 1u);
    EXPECT_EQ(pools.z_poisition, offset);
    EXPECT_EQ(one->transform().position(), place);
    EXPECT_EQ(pools.Pull("a"), one);
    EXPECT_NE(pools.Pull("a"), one) << "handed out once only";
    EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(PoolingScriptTest, AnUnknownNameLogsTheErrorWithTheNameOnItsSecondLine) {
    PoolingScript& pools = Pools({{"a", 0, {0, 0, 0}}});
    sf::SceneObject& stray = Make("Stray");
    EXPECT_EQ(pools.Pull("nope"), nullptr);
    pools.ReturnToPool("gone", &stray);
    EXPECT_TRUE(stray.activeSelf()) << "left untouched";
    // One entry for each failed call; neither of them throws.
    ASSERT_EQ(log().entries().size(), 2u);
    EXPECT_EQ(log().entries()[0].level, sf::LogLevel::Error);
    EXPECT_EQ(log().entries()[0].message, MissingPoolMessage("nope"));
    EXPECT_EQ(log().entries()[1].message, MissingPoolMessage("gone"));
}

TEST_F(PoolingScriptTest, ANameGivenTwiceKeepsTheFirstDefinition) {
    // The duplicate is reported while the pools are activated, before any fill. The second
    // definition stays in the list but gets no clones, and the first keeps its count of 1.
    PoolingScript& pools = Pools({{"a", 1, {0, 0, 0}}, {"a", 2, {0, 9, 0}}});
    EXPECT_TRUE(log().Contains("pool name 'a' is given twice"));
    pools.ClearAll();
    EXPECT_EQ(pools.AllPoolableObjectDefinition[0].PullableObjectPool.size(), 1u);
    EXPECT_TRUE(pools.AllPoolableObjectDefinition[1].PullableObjectPool.empty());
}

}  // namespace
}  // namespace sawfly::test
