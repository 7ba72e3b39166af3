// How soon and how often a player cuts on the shipped levels, and whether the saw reads on a phone:
// the autoplay bot plays each level from the title screen through the real menu, loader, physics
// and finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/EnemyScript.h"
#include "content/autoplay/AutoplayBot.h"
#include "content/game/GameNames.h"
#include "core/GameController.h"
#include "cutting/CutterMethod.h"
#include "platform/base/EventConnection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/ShippedGame.h"

namespace sawfly::test {
namespace {

// What one level run looked like, in seconds of game time since Play.
struct Pace {
    bool completed = false;
    double firstCut = -1.0;
    int cuts = 0;
    // When the rig crossed the finish line, and when the level ended.
    double finish = -1.0;
    double end = -1.0;
};

class PacingTest : public ShippedGameTest {
protected:
    PacingTest() {
        onStart_ = GameController::START_THE_GAME.Connect([this] { playedFrom_ = engine().time().time(); });
        onCut_ = CutterMethod::OBJECT_CUT.Connect([this](sf::SceneObject& object) {
            if (object.GetComponent<EnemyScript>() == nullptr || playedFrom_ < 0.0) {
                return;
            }
            if (pace.cuts++ == 0) {
                pace.firstCut = Since();
            }
        });
        onEnd_ = GameController::END_THE_LEVEL.Connect([this](int32_t, bool completed, int32_t) {
            pace.completed = completed;
            pace.end = Since();
        });
    }

    // Hands the controls to the bot for `level` alone (as --autoplay does), boots the shipped build
    // and ticks until the bot has reported the level. Then pace holds what happened.
    void PlayWithTheBot(int level) {
        sf::SceneObject& object = sf::SceneObject::Create("Autoplay");
        object.SetActive(false);
        engine().scenes().MakePersistent(object);
        AutoplayBot& bot = object.AddComponent<AutoplayBot>();
        bot.firstLevel = level;
        bot.lastLevel = level;
        bot.print = [](const std::string&) {};
        object.SetActive(true);
        results_ = bot.results;
        engine().scenes().SetBuildList(sf::LoadBuildList());
        engine().scenes().LoadSceneAsync(0);
        constexpr int kFrameLimit = 60 * 150;
        for (int frame = 0; frame < kFrameLimit && !results_->finished; ++frame) {
            Tick();
            const GameController* game = GameController::Find();
            if (pace.finish < 0.0 && game != nullptr && game->GamePhase == GamePhase::END_GAME) {
                pace.finish = Since();
            }
        }
        ASSERT_TRUE(results_->finished) << "level " << level << " was not played to its end";
    }

    double Since() { return engine().time().time() - playedFrom_; }

    Pace pace;

private:
    double playedFrom_ = -1.0;
    std::shared_ptr<AutoplayBot::Results> results_;
    sf::EventConnection onStart_;
    sf::EventConnection onCut_;
    sf::EventConnection onEnd_;
};

class EveryShippedLevel : public PacingTest, public ::testing::WithParamInterface<int> {};

// A player cuts a jelly within 3 s of Play and then every 2 s or so on the way to the finish line
// (at most 2.5 s a cut on average there, 3 s over the whole level with its finale), and a level
// lasts 30 to 60 s.
TEST_P(EveryShippedLevel, CutsComeAtOnceAndKeepComing) {
    const int level = GetParam();
    PlayWithTheBot(level);
    ASSERT_TRUE(pace.completed) << "level " << level;
    ASSERT_GT(pace.cuts, 0) << "level " << level;
    ASSERT_GT(pace.finish, 0.0) << "level " << level << " never reached its finish line";
    EXPECT_LE(pace.firstCut, 3.0) << "level " << level;
    EXPECT_LE(pace.finish / pace.cuts, 2.5)
        << "level " << level << ": " << pace.cuts << " cuts in " << pace.finish << " s to the finish line";
    EXPECT_LE(pace.end / pace.cuts, 3.0)
        << "level " << level << ": " << pace.cuts << " cuts in " << pace.end << " s";
    EXPECT_GE(pace.end, 30.0) << "level " << level;
    EXPECT_LE(pace.end, 60.0) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryShippedLevel, ::testing::Range(1, 13));

// Fraction of the screen's height that a world-space vertical segment of `height` centred on `centre`
// covers in the main camera's view.
float ScreenHeightOf(const glm::vec3& centre, float height) {
    const sf::Camera* camera = sf::Camera::main();
    if (camera == nullptr) {
        return 0.0f;
    }
    const glm::vec3 top = camera->WorldToViewportPoint(centre + glm::vec3(0.0f, 0.5f * height, 0.0f));
    const glm::vec3 bottom = camera->WorldToViewportPoint(centre - glm::vec3(0.0f, 0.5f * height, 0.0f));
    return top.y - bottom.y;
}

// Three seconds into level 1 the saw hangs in the lower half of the view, at least 8% of the
// screen's height across, and a jelly on the road 8 units ahead of it stands at least 4% of it
// (5.5% and 3% with the farther camera, smaller blade and smaller jellies of earlier builds).
TEST_F(PacingTest, TheSawAndTheJelliesReadOnAPhone) {
    StartShippedGame(1);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    TickSeconds(3.0f);
    const sf::SceneObject* disc = nullptr;
    for (const sf::MeshRenderer* drawn :
         loader().currentLevelRoot()->GetComponentsInChildren<sf::MeshRenderer>(true)) {
        if (drawn->sceneObject().name() == "Disc") {
            disc = &drawn->sceneObject();
        }
    }
    ASSERT_NE(disc, nullptr) << "the saw's disc in level 1";
    const sf::Camera* camera = sf::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 saw = disc->transform().position();
    const glm::vec3 onScreen = camera->WorldToViewportPoint(saw);
    EXPECT_GT(onScreen.z, 0.0f);
    EXPECT_GT(onScreen.y, 0.1f);
    EXPECT_LT(onScreen.y, 0.5f) << "the saw hangs in the lower half, with the road ahead above it";
    const float sawDiameter = disc->transform().lossyScale().y;
    EXPECT_GE(ScreenHeightOf(saw, sawDiameter), 0.08f);

    const EnemyScript* jelly = engine().scenes().FindActiveComponent<EnemyScript>();
    ASSERT_NE(jelly, nullptr) << "level 1 has jellies left 3 s into play";
    const sf::BoxCollider* body = jelly->GetComponent<sf::BoxCollider>();
    ASSERT_NE(body, nullptr);
    const float jellyHeight = body->size.y * jelly->transform().lossyScale().y;
    const glm::vec3 ahead(saw.x, 0.5f * jellyHeight, saw.z + 8.0f);
    EXPECT_GT(camera->WorldToViewportPoint(ahead).y, onScreen.y) << "the road ahead shows above the saw";
    EXPECT_GE(ScreenHeightOf(ahead, jellyHeight), 0.04f);
}

}  // namespace
}  // namespace sawfly::test
