/*
 * Registers BaddyTemplate; the placement itself is inherited from CollectableSpawner.
 */
#include "levels/DamagableGenerator.h"

namespace sawfly {

SF_REGISTER(DamagableGenerator, type) {
    type.Field("BaddyTemplate", &DamagableGenerator::BaddyTemplate);
}

}  // namespace sawfly
