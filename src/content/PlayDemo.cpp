// The shipped game with a pilot at the controls: it presses PLAY, sweeps a finger from side to side
// while the level runs, and takes the reward and continues on each stars screen.
#include <cmath>
#include <cstdio>

#include "content/game/GameStartup.h"
#include "core/GameController.h"
#include "platform/render/Camera.h"
#include "platform/runtime/DemoRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace sawfly {

namespace {

class DemoPilot : public sf::Component {
    SF_COMPONENT(DemoPilot, sf::Component)

public:
    std::function<void(const std::string&)> report;

    void OnFrame() override {
        const GameController& gc = GameController::Instance();
        clock_ += engine().time().deltaTime();
        if (gc.currentGameState == GameState::PLAYING) {
            Steer();
            lastPress_ = clock_;
            return;
        }
        Lift();
        // A short pause on each screen, as a player would read it.
        if (clock_ - lastPress_ < 1.5f) {
            return;
        }
        for (const char* name : {"PlayButton", "TakeRewardButton", "ContinueButton", "RetryButton"}) {
            if (Press(name)) {
                lastPress_ = clock_;
                if (report) {
                    char line[96];
                    std::snprintf(line, sizeof line, "%6.2f s: pressed %s (score %.0f, x%.2f)", clock_, name,
                                  GameController::Instance().GAME_SCORE,
                                  GameController::Instance().SCORE_MULTIPLIER);
                    report(line);
                }
                return;
            }
        }
    }

private:
    bool Press(const std::string& name) {
        for (sf::Button* button : engine().scenes().FindActiveComponents<sf::Button>()) {
            if (button->sceneObject().name() == name && button->interactable) {
                button->Click();
                return true;
            }
        }
        return false;
    }

    void Steer() {
        const glm::vec2 size(static_cast<float>(engine().screen().width()),
                             static_cast<float>(engine().screen().height()));
        const glm::vec2 at(size.x * (0.5f + 0.3f * std::sin(clock_ * 1.3f)), size.y * 0.3f);
        if (!down_) {
            engine().input().feed().Down(kFinger, at);
            down_ = true;
        } else {
            engine().input().feed().Move(kFinger, at);
        }
    }
    void Lift() {
        if (down_) {
            engine().input().feed().Up(kFinger, glm::vec2(0.0f));
            down_ = false;
        }
    }

    static constexpr int64_t kFinger = 1;
    float clock_ = 0.0f;
    float lastPress_ = 0.0f;
    bool down_ = false;
};

SF_REGISTER(DemoPilot, type) {
    (void)type;
}

}  // namespace

SF_DEMO(PlayDemo, "play",
        "the shipped levels from the menu, with a pilot steering and pressing the buttons") {
    StartGame(context.scene);
    sf::SceneObject& pilot = context.scene.CreateObject("DemoPilot");
    pilot.AddComponent<DemoPilot>().report = context.report;
    // A switched-off camera: the demo stage then adds no camera or stand-in bodies of its own, and
    // the level's main camera draws.
    pilot.AddComponent<sf::Camera>().SetEnabled(false);
}

}  // namespace sawfly
