/*
 * Drives the game from OnFrame as a state machine: wait for Play, start, steer, then take the
 * reward and continue, or retry and skip. Events move it too: END_THE_LEVEL is what ends the
 * Playing step, and the cut and life events feed the counters that Report puts in the level's
 * line. Two scripted fingers carry the input, one for steering and one for taps. Taps and finger
 * moves run on unscaled time, while level durations and rescans use game time. OnCreate has to run
 * first, as it makes the fingers and connects the events.
 */
#include "content/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "actors/EnemyScript.h"
#include "actors/MovementScript.h"
#include "actors/PlayerScript.h"
#include "content/game/GameNames.h"
#include "core/GameController.h"
#include "cutting/CutterMethod.h"
#include "finale/BadCollectables.h"
#include "finale/ScoreMultiplier.h"
#include "levels/SceneLoadingController.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/ComponentCensus.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/hudManager.h"

namespace sawfly {

SF_REGISTER(AutoplayBot, type) {
    type.Field("firstLevel", &AutoplayBot::firstLevel)
        .Field("lastLevel", &AutoplayBot::lastLevel)
        .Field("levelTimeLimit", &AutoplayBot::levelTimeLimit);
}

namespace {

// Seconds between two looks for the enemies and hazards of the level (they only ever go away, or
// come from pools now and then).
constexpr double kRescanPeriod = 2.0;
// Seconds between two button taps: the screens need a frame or two to change.
constexpr double kTapPause = 0.3;
// How long a player watches the stars screen count its stars in before tapping on.
constexpr double kLookAtTheStars = 1.5;
// Height of the steering finger, as a fraction of the screen: below the in-game display's buttons.
constexpr float kSteeringHeight = 0.3f;

}  // namespace

void AutoplayBot::OnCreate() {
    level_ = firstLevel;
    // A run starts at its first level with nothing saved before it, as a player's first game does.
    engine().settings().SetInt("CurrentLevel", firstLevel);
    engine().settings().SetFloat("CurrentScore", 0.0f);
    steering_ = std::make_shared<sf::ScriptedFinger>(-300);
    tapper_ = std::make_shared<sf::ScriptedFinger>(-301);
    engine().input().AddSource(steering_);
    engine().input().AddSource(tapper_);
    onLevelEnd_ = GameController::END_THE_LEVEL.Connect(this, &AutoplayBot::OnLevelEnd);
    onObjectCut_ = CutterMethod::OBJECT_CUT.Connect(this, &AutoplayBot::OnObjectCut);
    onLivesChange_ = PlayerScript::LIVES_CHANGE.Connect(this, &AutoplayBot::OnLivesChange);
    results->skill = std::string(skill->name);
    results->seed = engine().randomSeed();
    if (!print)
        print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
}

void AutoplayBot::OnDestroy() {
    engine().input().RemoveSource(steering_);
    engine().input().RemoveSource(tapper_);
}

// Matches the name of the object the button sits on, not its label, and returns the first hit in
// the order the scene search gives.
sf::Button* AutoplayBot::FindButton(std::string_view objectName) const {
    for (sf::Button* button : engine().scenes().FindActiveComponents<sf::Button>()) {
        if (button->isActiveAndEnabled() && button->interactable &&
            button->sceneObject().name() == objectName)
            return button;
    }
    return nullptr;
}

// Queues the press and the release together, the release stamped `hold` seconds ahead, so true
// means the tap was queued, not that the click has already happened.
bool AutoplayBot::Tap(sf::Button& button, double hold) {
    const sf::RectTransform* rect = button.GetComponent<sf::RectTransform>();
    const sf::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr)
        return false;
    const glm::vec2 centre = rect->screenRect().center();
    // Asking the canvas which button is at the centre keeps a covered button from counting as
    // tapped.
    if (canvas->ButtonAt(centre) != &button)
        return false;
    const double now = engine().time().unscaledTime();
    tapper_->Press(now, centre).Release(now + hold);
    return true;
}

// A tap that fails does not start the pause, so callers may simply try again next frame.
bool AutoplayBot::TapAfterPause(sf::Button* button) {
    const double now = engine().time().unscaledTime();
    if (now < nextTapAt_)
        return false;
    if (button == nullptr || !Tap(*button))
        return false;
    nextTapAt_ = now + kTapPause;
    return true;
}

sf::Button* AutoplayBot::HudButton(sf::Button* (hudManager::*control)() const) const {
    const hudManager* hud = hudManager::Find();
    sf::Button* button = hud != nullptr ? (hud->*control)() : nullptr;
    return button != nullptr && button->isActiveAndEnabled() && button->interactable ? button : nullptr;
}

// Maps -range..range onto the screen's width: localX 1 with range 2 gives 0.75, or 810 on a screen
// 1080 wide. A range of zero or less gives the middle, which avoids the division.
float AutoplayBot::ScreenXFor(float localX, float range) const {
    const float viewport = range > 0.0f ? (localX / range + 1.0f) * 0.5f : 0.5f;
    return viewport * static_cast<float>(engine().screen().width());
}

void AutoplayBot::OnFrame() {
    if (step_ == Step::Finished)
        return;
    GameController* controller = GameController::Find();
    SceneLoadingController* loader = Loader();
    if (controller == nullptr || loader == nullptr)
        return;
    // Comparing with level_ keeps the bot from acting on another level that is still loaded.
    const bool levelReady = loader->currentLevelRoot() != nullptr && loader->currentActiveLevel() == level_;
    switch (step_) {
        case Step::WaitForPlay:
            if (levelReady && controller->currentGameState == GameState::PAUSE &&
                TapAfterPause(FindButton(names::hud::kPlayButton)))
                step_ = Step::Starting;
            break;
        case Step::Starting:
            if (controller->currentGameState == GameState::PLAYING) {
                BeginLevel();
            } else if (engine().time().unscaledTime() >= nextTapAt_) {
                // Play was tapped but the game did not start within the pause, so the bot goes
                // back to tap again.
                step_ = Step::WaitForPlay;
            }
            break;
        case Step::Playing:
            if (controller->currentGameState == GameState::PLAYING)
                Steer();
            // The tubes slide in at the finish line: looked for every frame from then on.
            if (controller->GamePhase == GamePhase::END_GAME)
                WatchActiveTubes();
            if (const PlayerScript* player = player_.Get()) {
                if (const sf::BoxCollider* body = player->GetComponent<sf::BoxCollider>())
                    tubes_.Sample(*body);
            }
            if (engine().time().time() - levelStart_ > static_cast<double>(levelTimeLimit)) {
                sf::DebugLog::Log("autoplay: level " + std::to_string(level_) + " ran past its time limit");
                // step_ is not changed here: the bot leaves Playing only when OnLevelEnd hears
                // that the level has ended.
                controller->GameOver();
            }
            break;
        case Step::TakeReward:
            if (TapAfterPause(HudButton(&hudManager::takeRewardButton)))
                step_ = Step::Continue;
            break;
        case Step::Continue:
            // Waits until the reward button can no longer be tapped, so that Continue is tapped
            // only after that screen has moved on.
            if (HudButton(&hudManager::takeRewardButton) == nullptr &&
                TapAfterPause(HudButton(&hudManager::continueButton)))
                NextLevel();
            break;
        case Step::Retry:
            if (TapAfterPause(FindButton(names::hud::kRetryButton))) {
                // At the last level there is nothing to skip to, so the run ends right after the
                // tap. Earlier levels wait in SkipFailed until the retried level shows its Play
                // button.
                if (level_ >= lastLevel)
                    NextLevel();
                else
                    step_ = Step::SkipFailed;
            }
            break;
        case Step::SkipFailed:
            // The retried level is back at its start; the run goes on with the level queued after it.
            if (levelReady && controller->currentGameState == GameState::PAUSE &&
                FindButton(names::hud::kPlayButton) != nullptr) {
                // The loaded level and level_ have to advance together, or levelReady would not
                // come true in WaitForPlay.
                controller->LoadNextLevel();
                NextLevel();
            }
            break;
        case Step::Finished:
            break;
    }
}

void AutoplayBot::BeginLevel() {
    step_ = Step::Playing;
    levelStart_ = engine().time().time();
    cut_ = 0;
    firstCutSeconds_ = -1.0;
    livesLost_ = 0;
    // Cleared so that the first Steer rescans at once: a missing player forces a scan whatever
    // nextScanAt_ says.
    player_ = nullptr;
    const PlayerScript* player = engine().scenes().FindActiveComponent<PlayerScript>();
    // With no player found the count is -1, and the first life event then only sets the baseline.
    lastLives_ = player != nullptr ? player->Lives() : -1;
    nextScanAt_ = 0.0;
    steeringDown_ = false;
    tubes_.Watch({});
    // Seeding from engine seed, skill and level keeps a level's draws independent of how earlier
    // levels went.
    hand_.Reset(*skill, HumanHand::LevelSeed(engine().randomSeed(), skill->index(), level_));
}

SceneLoadingController* AutoplayBot::Loader() {
    SceneLoadingController* cached = loader_.Get();
    if (cached != nullptr && cached->sceneObject().activeInHierarchy())
        return cached;
    loader_ = SceneLoadingController::Find();
    return loader_.Get();
}

// tubeCandidates_ keeps inactive tubes too, so one switched on later is picked up by the active
// check below without another walk through the scenes.
void AutoplayBot::WatchActiveTubes() {
    const uint64_t census = sf::ComponentCensus::revision<ScoreMultiplier>();
    if (census != tubesGatheredAt_) {
        tubeCandidates_.clear();
        for (sf::Scene* scene : engine().scenes().AllScenes()) {
            for (const auto& root : scene->roots()) {
                for (ScoreMultiplier* tube : root->GetComponentsInChildren<ScoreMultiplier>(true))
                    tubeCandidates_.emplace_back(tube);
            }
        }
        tubesGatheredAt_ = census;
    }
    std::vector<ScoreMultiplier*> active;
    for (const sf::Ref<ScoreMultiplier>& candidate : tubeCandidates_) {
        if (ScoreMultiplier* tube = candidate.Get();
            tube != nullptr && tube->sceneObject().activeInHierarchy())
            active.push_back(tube);
    }
    tubes_.WatchAlso(active);
}

// A failed level counts as played too. With lastLevel 12, the call after level 12 makes level_ 13,
// prints the total and asks to quit; OnFrame then returns at its first check.
void AutoplayBot::NextLevel() {
    ++level_;
    if (level_ <= lastLevel) {
        step_ = Step::WaitForPlay;
        return;
    }
    step_ = Step::Finished;
    results->finished = true;
    print(LevelReport::Total(results->levels, engine().settings().GetFloat("CurrentScore")));
    engine().RequestQuit();
}

// Keeps a player that is still there but rebuilds both lists, so objects that appeared since the
// last scan join and stale ones drop out.
void AutoplayBot::Rescan() {
    sf::SceneManager& scenes = engine().scenes();
    if (!player_)
        player_ = scenes.FindActiveComponent<PlayerScript>();
    enemies_.clear();
    for (EnemyScript* enemy : scenes.FindActiveComponents<EnemyScript>())
        enemies_.emplace_back(enemy);
    hazards_.clear();
    for (BadCollectables* hazard : scenes.FindActiveComponents<BadCollectables>())
        hazards_.emplace_back(hazard);
}

// Positions in the rig's frame go to the planner, its target goes through Aim and Decide, and what
// Goal lets out goes through Slide to the finger.
void AutoplayBot::Steer() {
    const double now = engine().time().unscaledTime();
    if (engine().time().time() >= nextScanAt_ || !player_) {
        Rescan();
        nextScanAt_ = engine().time().time() + kRescanPeriod;
    }
    PlayerScript* player = player_.Get();
    if (player == nullptr)
        return;
    const sf::Transform* rig = player->transform().parent();
    const MovementScript* movement = player->GetComponent<MovementScript>();
    if (rig == nullptr || movement == nullptr)
        return;
    rigFrame_.Capture(*rig);
    auto local = [this](const sf::Transform& t) {
        const glm::vec3 p = rigFrame_.InverseTransformPoint(t.position());
        return glm::vec2(p.x, p.z);
    };
    std::vector<glm::vec2> enemies;
    for (const sf::Ref<EnemyScript>& enemy : enemies_) {
        if (const EnemyScript* e = enemy.Get(); e != nullptr && e->sceneObject().activeInHierarchy())
            enemies.push_back(local(e->transform()));
    }
    const glm::vec3 at = player->transform().localPosition();
    const glm::vec2 here(at.x, at.z);
    // Spiked balls in reach are seen only once the hand has noticed them.
    std::vector<glm::vec2> hazards;
    std::vector<uint64_t> inReach;
    std::vector<glm::vec2> inReachAt;
    for (const sf::Ref<BadCollectables>& hazard : hazards_) {
        const BadCollectables* h = hazard.Get();
        if (h == nullptr || !h->sceneObject().activeInHierarchy())
            continue;
        const glm::vec2 where = local(h->transform());
        if (planner.InHazardReach(here, where)) {
            // inReach and inReachAt grow in step, so index i of `noticed` belongs to the same
            // hazard in both. Hazards out of reach go straight to the planner.
            inReach.push_back(h->sceneObject().id().key());
            inReachAt.push_back(where);
        } else {
            hazards.push_back(where);
        }
    }
    const std::vector<bool> noticed = hand_.Notice(inReach, now);
    for (size_t i = 0; i < inReachAt.size(); ++i) {
        if (noticed[i])
            hazards.push_back(inReachAt[i]);
    }
    const float range = movement->HorizontalDragRange;
    const float width = static_cast<float>(engine().screen().width());
    const float target = hand_.Aim(planner.TargetX(here, enemies, hazards, range), range, now);
    hand_.Decide(now, ScreenXFor(target, range));
    const std::optional<float> goal = hand_.Goal(now);
    // Without a goal the finger is left where it is.
    if (!goal)
        return;
    const glm::vec2 finger(hand_.Slide(*goal, now, width),
                           kSteeringHeight * static_cast<float>(engine().screen().height()));
    // The first goal of a level only puts the finger down; sliding starts from that point on a
    // later frame.
    if (!steeringDown_) {
        steering_->Press(now, finger);
        steeringDown_ = true;
        lastScreenX_ = finger.x;
        return;
    }
    // An unlimited finger leaves out moves under a pixel; a limited one sends every step, or a
    // step left out would be added to the next frame's slide.
    const bool limited = skill->fingerWidthsPerSecond > 0.0f;
    // lastScreenX_ is the last position sent, so small unlimited steps add up: from 400, a move to
    // 400.6 is held back and one to 401 is sent.
    if (limited ? finger.x != lastScreenX_ : std::abs(finger.x - lastScreenX_) >= 1.0f) {
        steering_->MoveTo(now, finger);
        lastScreenX_ = finger.x;
    }
}

void AutoplayBot::OnObjectCut(sf::SceneObject& object) {
    if (step_ != Step::Playing || object.GetComponent<EnemyScript>() == nullptr)
        return;
    // Tested before the increment, so only the level's first enemy cut sets the time; it stays -1
    // if none is cut.
    if (cut_ == 0)
        firstCutSeconds_ = engine().time().time() - levelStart_;
    ++cut_;
}

// Only drops are counted: 3 to 1 adds 2, while a gained life adds nothing. The baseline follows
// gains as well, so losing a regained life counts again.
void AutoplayBot::OnLivesChange(PlayerScript& player) {
    const int32_t lives = player.Lives();
    if (step_ == Step::Playing && lastLives_ >= 0 && lives < lastLives_)
        livesLost_ += lastLives_ - lives;
    lastLives_ = lives;
}

// The step check makes a second end signal for the same level do nothing, so a level is reported
// once.
void AutoplayBot::OnLevelEnd(int32_t, bool completed, int32_t score) {
    if (step_ != Step::Playing)
        return;
    Report(completed, score);
    if (steeringDown_) {
        steering_->Release(engine().time().unscaledTime());
        steeringDown_ = false;
    }
    // The later of the two times wins, so a pause already running is not cut short.
    if (completed)
        nextTapAt_ = std::max(nextTapAt_, engine().time().unscaledTime() + kLookAtTheStars);
    step_ = completed ? Step::TakeReward : Step::Retry;
}

// Reads the counters before BeginLevel clears them for the next level. Without a controller or
// player the matching fields keep LevelReport's defaults.
void AutoplayBot::Report(bool completed, int32_t score) {
    LevelReport report;
    report.level = level_;
    report.completed = completed;
    report.score = score;
    if (const GameController* controller = GameController::Find()) {
        report.multiplier = controller->SCORE_MULTIPLIER;
        report.stars = static_cast<int32_t>(controller->STAR_COUNT);
    }
    if (const PlayerScript* player = player_.Get())
        report.livesLeft = player->Lives();
    report.livesLost = livesLost_;
    report.firstCutSeconds = firstCutSeconds_;
    report.enemiesCut = cut_;
    report.tubesEntered = tubes_.entries();
    report.seconds = engine().time().time() - levelStart_;
    results->levels.push_back(report);
    print(report.Line());
}

}  // namespace sawfly
