/*
 * Registers the template field by name; placing is left to CollectableSpawner.
 */
#include "levels/YummiesGenerator.h"

namespace sawfly {

SF_REGISTER(YummiesGenerator, type) {
    type.Field("GoodiesTemplate", &YummiesGenerator::GoodiesTemplate);
}

}  // namespace sawfly
