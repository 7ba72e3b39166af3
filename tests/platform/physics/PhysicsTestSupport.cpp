/*
 * Registers the two test components and exposes StepMover's delta as a field.
 */
#include "PhysicsTestSupport.h"

namespace sf::test {

SF_REGISTER(OverlapJournal, type) {}
SF_REGISTER(StepMover, type) {
    type.Field("delta", &StepMover::delta);
}

}  // namespace sf::test
