/*
 * Builds the finale in two stages that share ParetnContainer. At start the tubes are cloned into
 * it and the jelly spawn points are gathered into FallingJelliesTransformList. InitiateTheTube
 * then tweens the container, and the tween's completion callback is what starts the DropTheJellies
 * routine. That routine loops: check the game state, pick a point with NextSpawnPoint, drop one
 * clone with DropOneJelly, wait. Colours, spawn points, spins and fall times all draw from the
 * engine's shared random generator, so adding or removing a draw shifts the values that later
 * draws get.
 */
#include "finale/TubeContainerScript.h"

#include <stdexcept>
#include <string>

#include "core/GameController.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/Instantiate.h"
#include "platform/tween/Tween.h"

namespace sawfly {

SF_REGISTER(TubeContainerScript, type) {
    type.Field("GC", &TubeContainerScript::GC)
        .Field("TubeCount", &TubeContainerScript::TubeCount, sf::FieldRange{0, 1000})
        .Field("TubeTemplate", &TubeContainerScript::TubeTemplate)
        .Field("ParetnContainer", &TubeContainerScript::ParetnContainer)
        .Field("TubeHolderPlatform", &TubeContainerScript::TubeHolderPlatform)
        .Field("Trampoline", &TubeContainerScript::Trampoline)
        .Field("FallingJellyTemplate", &TubeContainerScript::FallingJellyTemplate)
        .Field("FallingJelliesContainer", &TubeContainerScript::FallingJelliesContainer)
        .Field("SpawnTime", &TubeContainerScript::SpawnTime)
        .Field("FallingJelliesTransformList", &TubeContainerScript::FallingJelliesTransformList)
        .Operation("CreateTubes", &TubeContainerScript::CreateTubes)
        .Operation("RemoveAllTubes", &TubeContainerScript::RemoveAllTubes)
        .Operation("InitiateTheTube", &TubeContainerScript::InitiateTheTube);
}

namespace {

// Only builds the exception; the caller throws it. The object's name is in the text so that the
// faulty scene object can be found.
std::runtime_error MissingField(const sf::Component& owner, const char* field) {
    return std::runtime_error("TubeContainerScript on '" + owner.sceneObject().name() + "': " + field +
                              " is not set");
}

}  // namespace

void TubeContainerScript::OnStart() {
    GC = GameController::Instance();
    CreateTubes();
    if (sf::Transform* container = FallingJelliesContainer.Get()) {
        for (size_t i = 0; i < container->childCount(); ++i)
            FallingJelliesTransformList.emplace_back(container->GetChild(i));
    }
}

void TubeContainerScript::CreateTubes() {
    // Returns before the field checks, so a container with no tubes to build needs neither a
    // template nor a parent.
    if (TubeCount <= 0)
        return;
    if (!TubeTemplate)
        throw MissingField(*this, "TubeTemplate");
    sf::Transform* container = ParetnContainer.Get();
    if (container == nullptr)
        throw MissingField(*this, "ParetnContainer");

    sf::Random& random = engine().random();
    for (int32_t i = 0; i < TubeCount; ++i) {
        sf::SceneObject& tube = sf::Instantiate(*TubeTemplate, &container->sceneObject());
        // Tube 0 stands at 0.25, tube 1 at 2.25, tube 3 at 6.25. Heights follow i and not the
        // children already present, so a second call puts its tubes at the same places as the
        // first.
        tube.transform().SetLocalPosition(
            glm::vec3(0.0f, kTubeSpacing * static_cast<float>(i) + kFirstTubeHeight, 0.0f));
        // Drawn before the renderer is looked up, so a tube without a renderer or material still
        // uses up its colour and the following tubes keep theirs.
        const sf::Color colour = random.ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f);
        if (sf::MeshRenderer* renderer = tube.GetComponent<sf::MeshRenderer>()) {
            if (sf::Material* material = renderer->material())
                material->SetColor(colour);
        }
    }
}

void TubeContainerScript::RemoveAllTubes() {
    sf::Transform* container = ParetnContainer.Get();
    if (container == nullptr)
        throw MissingField(*this, "ParetnContainer");
    // Runs downwards because destroying a child at once shifts the ones after it. With four
    // children, indices 3, 2 and 1 go and index 0 stays; with none or one, the test fails straight
    // away.
    for (size_t i = container->childCount(); i-- > 1;)
        sf::SceneObject::DestroyImmediate(container->GetChild(i).sceneObject());
}

void TubeContainerScript::InitiateTheTube() {
    sf::Transform* container = ParetnContainer.Get();
    if (container == nullptr)
        throw MissingField(*this, "ParetnContainer");
    // The callback runs after the slide, when this component may already be destroyed. It
    // therefore holds a Ref and resolves it on arrival instead of capturing a raw this.
    const sf::Ref<TubeContainerScript> self(this);
    sf::Tween::LocalMoveY(*container, 0.0f, kSlideSeconds).SetSnapping(false).OnComplete([self] {
        TubeContainerScript* live = self.Get();
        if (live == nullptr)
            return;
        // The trampoline is optional: without one the rain still starts, whereas a missing
        // container throws above.
        if (sf::SceneObject* trampoline = live->Trampoline.Get())
            trampoline->SetActive(true);
        live->StartRoutine(live->DropTheJellies());
    });
}

// Null means either an empty list or a drawn entry whose transform no longer exists. The caller
// handles both, so the result must be tested before use.
sf::Transform* TubeContainerScript::NextSpawnPoint() {
    const int count = static_cast<int>(FallingJelliesTransformList.size());
    if (count == 0)
        return nullptr;
    // The upper bound count - 1 is exclusive, so the last of two or more points is never drawn; an
    // empty range gives 0.
    const int k = engine().random().Range(0, count - 1);
    return FallingJelliesTransformList[static_cast<size_t>(k)].Get();
}

void TubeContainerScript::DropOneJelly(const sf::Transform& spawnPoint) {
    if (!FallingJellyTemplate)
        throw MissingField(*this, "FallingJellyTemplate");
    sf::SceneObject& jelly = sf::Instantiate(*FallingJellyTemplate);
    sf::Transform& place = jelly.transform();
    place.SetPosition(spawnPoint.position());

    sf::Random& random = engine().random();
    // Separate statements fix the order of the three draws; C++ leaves the evaluation order open
    // when they are written as arguments of one call.
    const float r1 = random.Value();
    const float r2 = random.Value();
    const float r3 = random.Value();
    sf::Tween::Rotate(place, glm::vec3(360.0f * r1, 360.0f * r2, 360.0f * r3), kSpinSeconds,
                      sf::RotateMode::Shortest);

    // The draw scales the duration, not the speed: 0.2 gives a fall of 5 seconds, and a draw near
    // 0 drops the jelly almost at once.
    const float fallSeconds = kLongestFall * random.Value();
    const sf::Ref<sf::SceneObject> fallen(jelly);
    // Destroying the jelly on arrival keeps fallen clones from piling up. The Ref covers a jelly
    // that was removed by something else during its fall.
    sf::Tween::MoveY(place, kFallTargetY, fallSeconds).SetSnapping(false).OnComplete([fallen] {
        if (sf::SceneObject* live = fallen.Get())
            sf::SceneObject::Destroy(*live);
    });
}

sf::Routine TubeContainerScript::DropTheJellies() {
    for (;;) {
        // Tested once per round, before the drop. A GAMEOVER during the wait is noticed when the
        // wait ends, and jellies already falling finish their tweens.
        if (GC.Get() == nullptr || GC->currentGameState == GameState::GAMEOVER)
            co_return;
        if (FallingJelliesTransformList.empty()) {
            // Nothing to place a jelly at: waiting would spin for the rest of the level.
            sf::DebugLog::LogError("TubeContainerScript on '" + sceneObject().name() +
                                   "': FallingJelliesContainer has no spawn points; no jellies fall");
            co_return;
        }
        sf::Transform* spawnPoint = NextSpawnPoint();
        if (spawnPoint != nullptr)
            DropOneJelly(*spawnPoint);
        // Also reached when the drawn point was null, so a lost point costs one turn instead of
        // making the loop spin. With SpawnTime at 1 and falls of at most 25 seconds, about 25
        // jellies of one rain exist at a time.
        co_await sf::Wait(SpawnTime);
    }
}

}  // namespace sawfly
