// `sawfly --demo stub-game`: the stored menu scene with the shared instances and its HUD, and the
// first two levels of the build, loaded and queued by the level loader; a scripted stand-in for the
// player takes them down the HUD's road: Play, a completed level, the multiplied score taken, the
// next level, Play again and a game over.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "levels/SceneLoadingController.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/SceneFile.h"
#include "ui/NumberText.h"
#include "ui/hudManager.h"

namespace sawfly {

namespace {

// Plays the HUD's part of a player, reporting each step.
class StubGameDriver : public sf::Component {
    SF_COMPONENT(StubGameDriver, sf::Component)

    std::function<void(const std::string&)> report;

    void OnStart() override { StartRoutine(Drive()); }

private:
    void Say(const std::string& line) {
        if (report)
            report(line);
    }
    void SayState() {
        const GameController& gc = GameController::Instance();
        const SceneLoadingController& loader = SceneLoadingController::Instance();
        Say("level " + std::to_string(loader.currentActiveLevel()) + ", " +
            std::to_string(loader.Levels.size()) + " queued; score " + FloatToText(gc.GAME_SCORE) + " x" +
            FloatToText(gc.SCORE_MULTIPLIER) + ", total " + FloatToText(gc.TOTAL_SCORE));
    }
    sf::Routine Drive() {
        co_await sf::Wait(0.5f);
        SayState();
        hudManager& hud = hudManager::Instance();
        GameController& gc = GameController::Instance();
        Say("Play");
        hud.Play();
        co_await sf::Wait(0.5f);
        gc.UpdateScore(40.0f);
        gc.UpdateScoreMultiplier(0.2f);
        gc.UpdateScoreMultiplier(0.2f);
        Say("level complete");
        gc.LevelComplete();
        co_await sf::Wait(0.5f);
        hud.ApplyGameMultiplier();
        SayState();
        Say("next level");
        hud.LoadNextLevel();
        co_await sf::Wait(0.5f);
        SayState();
        Say("Play");
        hud.Play();
        co_await sf::Wait(0.5f);
        Say("game over");
        gc.GameOver();
        co_await sf::Wait(0.5f);
        Say("next level with an empty queue");
        hud.LoadNextLevel();
        SayState();
    }
};

SF_REGISTER(StubGameDriver, type) {}

}  // namespace

SF_DEMO(StubGame, "stub-game",
        "menu scene, HUD and the first two levels: play, complete, next level, game over") {
    sf::Engine& engine = sf::Engine::Current();
    std::vector<sf::BuildEntry> build = sf::LoadBuildList();
    // The menu scene and the first two levels.
    build.resize(std::min<size_t>(build.size(), 3));
    engine.scenes().SetBuildList(std::move(build));
    engine.scenes().LoadSceneAsync(0);
    context.scene.CreateObject("StubGameDriver").AddComponent<StubGameDriver>().report = context.report;
}

}  // namespace sawfly
