/*
 * Defines the recorders' shared journal pointer and label, the endless once-a-tick routine, and
 * the registrations that set the early and late execution orders.
 */
#include "LifecycleRecorder.h"

namespace sf::test {

std::vector<std::string>* LifecycleRecorder::journal = nullptr;
std::string LifecycleRecorder::nextLabel = "r";

Routine LifecycleRecorder::Pulse() {
    for (;;) {
        Note("routine");
        co_await NextFrame();
    }
}

SF_REGISTER(LifecycleRecorder, type) {}
SF_REGISTER(EarlyRecorder, type) {
    type.Order(-10);
}
SF_REGISTER(LateRecorder, type) {
    type.Order(10);
}

}  // namespace sf::test
