/*
 * Fetches the shared controller at start, so deriving characters can use GC afterwards.
 */
#include "core/CharacterBehavior.h"

#include "core/GameController.h"

namespace sawfly {

SF_REGISTER(CharacterBehavior, type) {}

void CharacterBehavior::OnStart() {
    GC = &GameController::Instance();
}

}  // namespace sawfly
