/*
 * Registers the components, naming Ping and Fail so Invoke finds them.
 */
#include "RuntimeComponents.h"

namespace sf::test {

SF_REGISTER(Probe, type) {
    type.Operation("Ping", &Probe::Ping).Operation("Fail", &Probe::Fail);
}
SF_REGISTER(Thrower, type) {}
SF_REGISTER(Witness, type) {}

}  // namespace sf::test
