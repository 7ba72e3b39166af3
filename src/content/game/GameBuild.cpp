/*
 * Derives the build id from the rules version and "templates".
 */
#include "content/game/GameBuild.h"

#include "platform/engine/BuildId.h"

namespace sawfly {

std::string GameBuildId() {
    return sf::BuildIdOf(kGameRulesVersion, {"templates"});
}

}  // namespace sawfly
