/*
 * Logs a fixed word on each overlap start, whichever collider it was.
 */
#include "effects/testTrigger.h"

#include "platform/base/DebugLog.h"

namespace sawfly {

SF_REGISTER(testTrigger, type) {}

void testTrigger::OnOverlapBegin(sf::Collider& /*other*/) {
    sf::DebugLog::Log("Kaboom");
}

}  // namespace sawfly
