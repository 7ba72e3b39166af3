/*
 * Registers the spawn point as scene data and looks up the shared controller at start.
 */
#include "levels/LevelMaster.h"

#include "core/GameController.h"

namespace sawfly {

SF_REGISTER(LevelMaster, type) {
    type.Field("PlayerDefaultSpawnPoint", &LevelMaster::PlayerDefaultSpawnPoint);
}

void LevelMaster::OnStart() {
    GC = &GameController::Instance();
}

}  // namespace sawfly
