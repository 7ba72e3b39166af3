#include "levels/LevelGenerator.h"

namespace sawfly {

SF_REGISTER(LevelGenerator, type) {
    type.Field("SceneId", &LevelGenerator::SceneId).Field("ThisLevelInfo", &LevelGenerator::ThisLevelInfo);
}

}  // namespace sawfly
