#pragma once
// Test helper for acceptance tests on the shipped game: the stored build list (assets/scenes, the
// real menu scene, loader, HUD and physics), played the way a player does. Buttons are tapped with a
// scripted finger on their screen rectangle, so the canvas's own hit test and click path run; the
// player is steered with a second scripted finger held on the screen. Nothing calls a game hook.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/MovementScript.h"
#include "actors/PlayerScript.h"
#include "content/autoplay/SteeringPlanner.h"
#include "core/GameController.h"
#include "finale/BadCollectables.h"
#include "levels/SceneLoadingController.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace sawfly::test {

class ShippedGameTest : public GameTest {
protected:
    ShippedGameTest()
        : tapper_(std::make_shared<sf::ScriptedFinger>(-200)),
          steering_(std::make_shared<sf::ScriptedFinger>(-201)) {
        engine().input().AddSource(tapper_);
        engine().input().AddSource(steering_);
    }
    ~ShippedGameTest() override {
        engine().input().RemoveSource(tapper_);
        engine().input().RemoveSource(steering_);
    }

    GameController& controller() { return GameController::Instance(); }
    SceneLoadingController& loader() { return SceneLoadingController::Instance(); }

    // Saved progress as a previous run left it, then the shipped menu scene, ticked until the saved
    // level is current and shows its title screen.
    void StartShippedGame(int savedLevel = 1, float savedScore = 0.0f) {
        SeedSave(savedScore, savedLevel);
        engine().scenes().SetBuildList(sf::LoadBuildList());
        engine().scenes().LoadSceneAsync(0);
        for (int i = 0; i < 60 && !LevelReady(savedLevel); ++i) {
            Tick();
        }
        Tick();
        ASSERT_TRUE(LevelReady(savedLevel)) << "level " << savedLevel << " never became current";
    }

    // The current level is `level` and has registered its root.
    bool LevelReady(int level) {
        return loader().currentLevelRoot() != nullptr && loader().currentActiveLevel() == level;
    }

    // Ticks until `ready` holds or `frames` frames have passed; returns whether it held.
    template <typename Condition>
    bool TickUntil(Condition ready, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (ready()) {
                return true;
            }
            Tick();
        }
        return ready();
    }

    // The active, interactable button on an object of that name, or nullptr.
    sf::Button* FindButton(std::string_view objectName) {
        for (sf::Button* button : engine().scenes().FindActiveComponents<sf::Button>()) {
            if (button->isActiveAndEnabled() && button->interactable &&
                button->sceneObject().name() == objectName) {
                return button;
            }
        }
        return nullptr;
    }

    // A finger tap on the centre of the named button, played to its release. Fails the test (and
    // returns false) when the button is missing, or not the topmost interactable one at that point.
    bool Tap(std::string_view objectName) {
        sf::Button* button = FindButton(objectName);
        if (button == nullptr) {
            ADD_FAILURE() << "no active, interactable button " << objectName;
            return false;
        }
        const sf::RectTransform* rect = button->GetComponent<sf::RectTransform>();
        const sf::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
        if (canvas == nullptr) {
            ADD_FAILURE() << objectName << " is not on a canvas";
            return false;
        }
        const glm::vec2 centre = rect->screenRect().center();
        if (canvas->ButtonAt(centre) != button) {
            ADD_FAILURE() << objectName << " is covered at its centre";
            return false;
        }
        const double now = engine().time().unscaledTime();
        tapper_->Press(now, centre).Release(now + 0.05);
        TickUntil([this] { return tapper_->finished(); }, 30);
        Tick();
        return true;
    }

    // A swipe with the tapping finger from `from` to `to` (screen pixels) over `seconds`, played to
    // its release.
    void Swipe(glm::vec2 from, glm::vec2 to, double seconds = 0.15) {
        const double now = engine().time().unscaledTime();
        tapper_->Press(now, from).MoveTo(now + seconds, to).Release(now + seconds + 0.02);
        TickUntil([this] { return tapper_->finished(); }, 120);
        Tick();
    }

    // Puts the steering finger down (or slides it) to the screen x that steers the player to
    // `localX` on its rig, -HorizontalDragRange..HorizontalDragRange; it stays down until Lift.
    void SteerTo(float localX, double glideSeconds = 0.1) {
        const float range = movement() != nullptr ? movement()->HorizontalDragRange : 1.0f;
        const float viewport = range > 0.0f ? (localX / range + 1.0f) * 0.5f : 0.5f;
        const glm::vec2 finger(viewport * static_cast<float>(engine().screen().width()),
                               0.3f * static_cast<float>(engine().screen().height()));
        // Keys go in time order: a new one never lands before the glide still under way.
        const double now = engine().time().unscaledTime();
        if (!steeringDown_) {
            steeringKeyTime_ = std::max(now, steeringKeyTime_ + 1e-3);
            steering_->Press(steeringKeyTime_, finger);
            steeringDown_ = true;
        } else {
            steeringKeyTime_ = std::max(now + glideSeconds, steeringKeyTime_ + 1e-3);
            steering_->MoveTo(steeringKeyTime_, finger);
        }
    }
    // Takes the steering finger off the screen (once its last glide has ended).
    void Lift() {
        if (steeringDown_) {
            steeringKeyTime_ = std::max(engine().time().unscaledTime(), steeringKeyTime_);
            steering_->Release(steeringKeyTime_);
            steeringDown_ = false;
        }
    }

    // Slides the steering finger so that the player keeps clear of the spiked balls ahead, the way the
    // autoplay bot does, and otherwise holds its line: for playing a level to its end whatever its
    // hazards, without going for the jellies.
    void SteerClearOfHazards() {
        const PlayerScript* p = player();
        const MovementScript* steering = movement();
        const sf::Transform* rig = p != nullptr ? p->transform().parent() : nullptr;
        if (steering == nullptr || rig == nullptr) {
            return;
        }
        std::vector<glm::vec2> hazards;
        for (const BadCollectables* hazard : engine().scenes().FindActiveComponents<BadCollectables>()) {
            const glm::vec3 local = rig->InverseTransformPoint(hazard->transform().position());
            hazards.emplace_back(local.x, local.z);
        }
        const glm::vec3 at = p->transform().localPosition();
        SteerTo(SteeringPlanner{}.TargetX({at.x, at.z}, {}, hazards, steering->HorizontalDragRange), 0.05);
    }

    PlayerScript* player() { return engine().scenes().FindActiveComponent<PlayerScript>(); }
    // A world point in the player's rig (x across the track, z along it).
    glm::vec3 RigLocal(const glm::vec3& world) {
        return player()->transform().parent()->InverseTransformPoint(world);
    }
    // The nearest harmful collectable less than `reach` ahead of the player (or just passing it).
    const BadCollectables* NearestHazardAhead(float reach) {
        const BadCollectables* nearest = nullptr;
        float nearestZ = reach;
        const float playerZ = player()->transform().localPosition().z;
        for (const BadCollectables* hazard : engine().scenes().FindActiveComponents<BadCollectables>()) {
            const float ahead = RigLocal(hazard->transform().position()).z - playerZ;
            if (ahead > -0.5f && ahead < nearestZ) {
                nearestZ = ahead;
                nearest = hazard;
            }
        }
        return nearest;
    }
    MovementScript* movement() {
        PlayerScript* p = player();
        return p != nullptr ? p->GetComponent<MovementScript>() : nullptr;
    }

    // Ticks until the state is GAMEOVER or `seconds` of play have passed; returns the seconds played.
    float PlayUntilOver(float seconds) {
        float played = 0.0f;
        while (played < seconds && controller().currentGameState != GameState::GAMEOVER) {
            Tick();
            played += sf::Engine::kHeadlessFrameTime;
        }
        return played;
    }

    // The first object of that name in any loaded scene, active or not; nullptr when there is none.
    sf::SceneObject* ObjectNamed(std::string_view name) {
        for (sf::Scene* scene : engine().scenes().AllScenes()) {
            for (sf::SceneObject* root : scene->rootObjects()) {
                for (sf::Transform* t : root->GetComponentsInChildren<sf::Transform>(true)) {
                    if (t->sceneObject().name() == name) {
                        return &t->sceneObject();
                    }
                }
            }
        }
        return nullptr;
    }

    // Loaded scenes of build index `index`.
    int LoadedCopiesOf(int index) {
        int copies = 0;
        for (sf::Scene* scene : engine().scenes().AllScenes()) {
            copies += scene->buildIndex() == index ? 1 : 0;
        }
        return copies;
    }

    std::shared_ptr<sf::ScriptedFinger> tapper_;
    std::shared_ptr<sf::ScriptedFinger> steering_;
    bool steeringDown_ = false;
    double steeringKeyTime_ = 0.0;
};

}  // namespace sawfly::test
