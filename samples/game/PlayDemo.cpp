// The shipped game with the autoplay bot at the controls: it presses PLAY, steers the rig at the
// enemies and around the hazards, and takes the reward and continues on each stars screen.
#include "content/autoplay/AutoplayBot.h"
#include "content/game/GameStartup.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_DEMO(PlayDemo, "play", "the shipped levels from the menu, with the autoplay bot at the controls") {
    StartGame(context.scene, {"--autoplay"});
    // The bot's level lines go where the demo's progress goes.
    for (AutoplayBot* bot : context.scene.manager().FindActiveComponents<AutoplayBot>())
        bot->print = context.report;
    // A switched-off camera: the demo stage then adds no camera or stand-in bodies of its own, and
    // the level's main camera draws.
    context.scene.CreateObject("StageCameraOff").AddComponent<sf::Camera>().SetEnabled(false);
}

}  // namespace sawfly
