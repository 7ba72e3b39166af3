#include <gtest/gtest.h>

#include <string>

#include "cutting/CutShapes.h"
#include "support/MeshChecks.h"

namespace sawfly {
namespace {

using sf::test::SignedVolume;
using sf::test::UnmatchedEdges;

// The solids the slicing demo cuts close their caps outward only if they are wound outward too.
TEST(CutShapesTest, SolidsAreClosedAndWoundOutward) {
    constexpr double kPi = 3.14159265358979;
    struct Case {
        std::string name;
        std::shared_ptr<sf::Mesh> mesh;
        double volume;  // of the solid; the faceted spheres lie inside theirs
        double shortfall;
    } cases[] = {{"cube", CutShapes::Cube(), 1.0, 1e-6},
                 {"cube of 2", CutShapes::Cube(2.0f, glm::vec3(3.0f, 0.0f, 0.0f)), 8.0, 1e-5},
                 {"sphere", CutShapes::Icosphere(6), 4.0 / 3.0 * kPi, 0.03},
                 {"faceted sphere", CutShapes::Icosphere(3, false, 0.6f), 4.0 / 3.0 * kPi * 0.216, 0.07},
                 {"demo sphere", CutShapes::Icosphere(6, true, 0.6f), 4.0 / 3.0 * kPi * 0.216, 0.03}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnmatchedEdges(*c.mesh), 0);
        const double volume = SignedVolume(*c.mesh);
        EXPECT_LE(volume, c.volume * (1.0 + 1e-6));
        EXPECT_GE(volume, c.volume * (1.0 - c.shortfall));
    }
}

}  // namespace
}  // namespace sawfly
