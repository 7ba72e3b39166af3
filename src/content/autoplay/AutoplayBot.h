#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/autoplay/AutoplayReport.h"
#include "content/autoplay/HumanHand.h"
#include "content/autoplay/LevelReport.h"
#include "content/autoplay/SkillProfile.h"
#include "content/autoplay/SteeringPlanner.h"
#include "content/autoplay/TubeEntryCounter.h"
#include "platform/base/EventConnection.h"
#include "platform/scene/Component.h"
#include "platform/scene/LocalFrame.h"
#include "platform/scene/Ref.h"

namespace sf {
class Button;
class ScriptedFinger;
class SceneObject;
}  // namespace sf

namespace sawfly {

class BadCollectables;
class EnemyScript;
class PlayerScript;
class SceneLoadingController;
class ScoreMultiplier;
class hudManager;

// Plays the game the way a player does: it taps the HUD's real buttons (a synthesised touch that
// goes down and up on the button's screen rectangle, so the canvas's own click path runs) and,
// while a level plays, holds one scripted finger on the screen and slides it so that the player
// object heads for the nearest enemy ahead and around harmful collectables (SteeringPlanner),
// within the limits of a person of its `skill` (HumanHand: reaction, aim, finger speed, late
// dodges). Its draws come from a generator of its own, seeded by the engine's seed, the skill and
// the level, so a seed repeats a run; the expert adds nothing to the planner.
//
// Levels firstLevel..lastLevel are played in build order: Play; on completion Take Reward, then
// Continue; on failure Retry, which shows the level's start again, and then a switch to the next
// queued level (the HUD has no skip control). Its creation hook writes saved progress so the run
// starts at firstLevel with a total of 0: create it before the menu scene loads. Each level's line
// gives its multiplier and how often the player flew into a tube; when the last level has been
// reported the bot prints the total the game saved and asks the engine to quit.
class AutoplayBot : public sf::Component {
    SF_COMPONENT(AutoplayBot, sf::Component)

    // Build indexes, 1 <= firstLevel <= lastLevel.
    int32_t firstLevel = 1;
    int32_t lastLevel = 12;
    // Game seconds a level may play before the bot reports it failed and moves on.
    float levelTimeLimit = 240.0f;
    SteeringPlanner planner;
    const SkillProfile* skill = &SkillProfile::Expert();

    // Shared with whoever outlives the engine (the host's exit code): the reports and whether the
    // whole range was played; the skill and seed are filled in at creation.
    using Results = AutoplayReport;
    std::shared_ptr<Results> results = std::make_shared<Results>();
    // Where the lines go (default: standard output).
    std::function<void(const std::string&)> print;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // A tap on `button`: down at its rectangle's centre now, up `hold` seconds later. False when the
    // button is not the topmost interactable one at that point (hidden, covered or disabled).
    bool Tap(sf::Button& button, double hold = 0.05);
    // The active, interactable button on an object of that name, or nullptr.
    sf::Button* FindButton(std::string_view objectName) const;
    // Where the steering finger goes for a player target `localX` in -range..range.
    float ScreenXFor(float localX, float range) const;

private:
    sf::EventConnection onLevelEnd_;
    sf::EventConnection onObjectCut_;
    sf::EventConnection onLivesChange_;
    enum class Step { WaitForPlay, Starting, Playing, TakeReward, Continue, Retry, SkipFailed, Finished };

    void OnLevelEnd(int32_t level, bool completed, int32_t score);
    void OnObjectCut(sf::SceneObject& object);
    void OnLivesChange(PlayerScript& player);
    // The level has started playing: counters and the hand start afresh.
    void BeginLevel();
    void Steer();
    void Rescan();
    void Report(bool completed, int32_t score);
    void NextLevel();
    // The loader, looked up again only when the one found last is gone or inactive.
    SceneLoadingController* Loader();
    // Hands the counter the tubes active now. The loaded scenes' tubes, active or not, are gathered
    // again only when a tube came or went since the last look: activation alone needs no search.
    void WatchActiveTubes();
    // Tap() on `button` (nullptr: none to tap) unless the last tap is too recent.
    bool TapAfterPause(sf::Button* button);
    // The HUD's `control` when it can be tapped, or nullptr.
    sf::Button* HudButton(sf::Button* (hudManager::*control)() const) const;

    Step step_ = Step::WaitForPlay;
    int32_t level_ = 1;
    double levelStart_ = 0.0;
    double nextTapAt_ = 0.0;
    double nextScanAt_ = 0.0;
    int32_t cut_ = 0;
    double firstCutSeconds_ = -1.0;
    int32_t livesLost_ = 0;
    int32_t lastLives_ = -1;  // -1: not seen yet
    HumanHand hand_;
    std::shared_ptr<sf::ScriptedFinger> steering_;
    std::shared_ptr<sf::ScriptedFinger> tapper_;
    bool steeringDown_ = false;
    float lastScreenX_ = -1.0f;
    sf::Ref<PlayerScript> player_;
    std::vector<sf::Ref<EnemyScript>> enemies_;
    std::vector<sf::Ref<BadCollectables>> hazards_;
    sf::LocalFrame rigFrame_;  // the player's rig, taken again each steering frame
    TubeEntryCounter tubes_;
    sf::Ref<SceneLoadingController> loader_;
    std::vector<sf::Ref<ScoreMultiplier>> tubeCandidates_;
    uint64_t tubesGatheredAt_ = 0;  // the census's ScoreMultiplier revision then
};

}  // namespace sawfly
