/*
 * Checks the table of which layers collide: an edit holds for both orders of a pair and raises the
 * revision, and layers outside 0..31 throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/physics/world/CollisionMatrix.h"

namespace sf::test {
namespace {

TEST(CollisionMatrix, EditsAreSymmetricAndBumpTheRevision) {
    CollisionMatrix m;
    EXPECT_TRUE(m.LayersCollide(0, 31));
    const uint64_t before = m.revision();
    m.SetLayersCollide(7, 2, false);
    EXPECT_FALSE(m.LayersCollide(7, 2));
    EXPECT_FALSE(m.LayersCollide(2, 7));
    EXPECT_TRUE(m.LayersCollide(7, 7));
    // Only bit 2 of layer 7's mask is cleared; the other 31 stay set.
    EXPECT_EQ(m.mask(7), ~(1u << 2));
    EXPECT_GT(m.revision(), before);
    m.SetAll(false);
    m.SetLayersCollide(31, 31, true);
    // A layer paired with itself is a single bit, here the topmost.
    EXPECT_EQ(m.mask(31), 1u << 31);
    EXPECT_EQ(m.mask(0), 0u);
}

TEST(CollisionMatrix, LayersOutsideTheRangeAreRejected) {
    CollisionMatrix m;
    EXPECT_THROW(m.SetLayersCollide(-1, 0, true), std::out_of_range);
    EXPECT_THROW(m.SetLayersCollide(0, 32, true), std::out_of_range);
    EXPECT_THROW((void)m.LayersCollide(3, 32), std::out_of_range);
    EXPECT_THROW((void)m.mask(32), std::out_of_range);
}

}  // namespace
}  // namespace sf::test
