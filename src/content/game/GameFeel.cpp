/*
 * Turns game events into sound, particles and camera shake. OnCreate builds two audio sources and
 * a particle emitter on the component's own object, then connects the handlers. Handlers go
 * through Play, Burst and Shake, while the looping buzz is not event driven: OnFrame polls the
 * game state for it. Shake only records a start time and an amplitude; OnLateFrame turns them into
 * a camera offset and removes that offset again a frame later.
 */
#include "content/game/GameFeel.h"

#include <cmath>

#include "actors/EnemyScript.h"
#include "actors/PlayerScript.h"
#include "content/game/FeelSounds.h"
#include "core/GameController.h"
#include "cutting/CutterMethod.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/hudManager.h"

namespace sawfly {

SF_REGISTER(GameFeel, type) {
    type.Field("cutShake", &GameFeel::cutShake)
        .Field("lifeShake", &GameFeel::lifeShake)
        .Field("shakeSeconds", &GameFeel::shakeSeconds)
        .Field("cutParticles", &GameFeel::cutParticles, sf::FieldRange{0, 10000})
        .Field("lifeParticles", &GameFeel::lifeParticles, sf::FieldRange{0, 10000});
}

namespace {

const glm::vec4 kCutColour(1.0f, 0.55f, 0.2f, 1.0f);
const glm::vec4 kLifeColour(0.35f, 0.35f, 0.4f, 1.0f);

}  // namespace

// Register has to come before the first Get, which looks the clip up by name. The events are
// connected last, so a handler finds the sources and the emitter already in place.
void GameFeel::OnCreate() {
    FeelSounds::Register();
    sf::AudioSource& buzz = sceneObject().AddComponent<sf::AudioSource>();
    buzz.clip = FeelSounds::Get("buzz");
    buzz.loop = true;
    buzz.volume = 0.35f;
    buzz_ = &buzz;
    // One-shots get a source of their own, so the buzz can be started, stopped and asked whether
    // it is playing without regard to them.
    effects_ = &sceneObject().AddComponent<sf::AudioSource>();
    sf::SceneObject& sparks = sf::SceneObject::Create("FeelParticles", &sceneObject());
    sf::ParticleSystem& particles = sparks.AddComponent<sf::ParticleSystem>();
    particles.playOnAwake = false;
    particles.looping = false;
    // With no emission rate, no looping and no play on awake, particles come only from the Emit
    // call in Burst.
    particles.emissionRate = 0.0f;
    particles.startLifetime = 0.6f;
    particles.startSpeed = 4.0f;
    particles.startSize = 0.18f;
    particles.coneAngle = 80.0f;
    particles.gravityModifier = 1.0f;
    particles.maxParticles = 300;
    // The burst sprays upwards: the cone is around the object's forward axis.
    sparks.transform().SetLocalEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
    particles_ = &particles;
    onObjectCut_ = CutterMethod::OBJECT_CUT.Connect(this, &GameFeel::OnObjectCut);
    onLevelEnd_ = GameController::END_THE_LEVEL.Connect(this, &GameFeel::OnLevelEnd);
    onLivesChange_ = PlayerScript::LIVES_CHANGE.Connect(this, &GameFeel::OnLivesChange);
    onMultiplierChange_ =
        GameController::SCORE_MULTIPLIER_CHANGE.Connect(this, &GameFeel::OnMultiplierChange);
    onButtonClicked_ = sf::Button::Clicked.Connect(this, &GameFeel::OnButtonClicked);
    onStarCounted_ = hudManager::STAR_COUNTED.Connect(this, &GameFeel::OnStarCounted);
}

bool GameFeel::Playing() {
    const GameController* controller = GameController::Find();
    return controller != nullptr && controller->currentGameState == GameState::PLAYING;
}

// The count goes up only when the source still exists, so timesPlayed reports sounds handed to it,
// not requests.
void GameFeel::Play(const char* sound, float volume) {
    if (sf::AudioSource* source = effects_.Get()) {
        source->PlayOneShot(FeelSounds::Get(sound), volume);
        ++played_[sound];
    }
}

int32_t GameFeel::timesPlayed(const std::string& sound) const {
    const auto it = played_.find(sound);
    return it != played_.end() ? it->second : 0;
}

void GameFeel::Burst(glm::vec3 where, int32_t count, glm::vec4 colour) {
    sf::ParticleSystem* particles = particles_.Get();
    if (particles == nullptr || count <= 0)
        return;
    particles->transform().SetPosition(where);
    particles->startColor = sf::Color(colour.x, colour.y, colour.z, colour.w);
    particles->Emit(count);
}

void GameFeel::Shake(float amplitude) {
    // A stronger shake replaces a weaker one still running; a weaker one does not cut it short.
    const double now = engine().time().unscaledTime();
    const double elapsed = now - shakeStart_;
    // What is left of the running shake falls linearly. With the defaults, a life shake of 0.35
    // has 0.35 * (1 - 0.1 / 0.25) = 0.21 left after 0.1 s, so a cut's 0.12 is ignored; after 0.2 s
    // only 0.07 is left and the cut takes over. A shakeSeconds of 0 takes the first branch and
    // never reaches the division.
    const float left = shakeStart_ < 0.0 || elapsed >= static_cast<double>(shakeSeconds)
                           ? 0.0f
                           : shakeAmplitude_ * (1.0f - static_cast<float>(elapsed) / shakeSeconds);
    if (amplitude < left)
        return;
    shakeStart_ = now;
    shakeAmplitude_ = amplitude;
    ++shakeSeed_;
}

void GameFeel::Cut(glm::vec3 where) {
    Play("cut");
    Burst(where, cutParticles, kCutColour);
    Shake(cutShake);
}

void GameFeel::LifeLost(glm::vec3 where) {
    Play("harmful");
    Play("propeller", 0.8f);
    Burst(where, lifeParticles, kLifeColour);
    Shake(lifeShake);
}

void GameFeel::OnObjectCut(sf::SceneObject& object) {
    // Collectables and other things the blade passes sound through their effect on the lives.
    if (object.GetComponent<EnemyScript>() != nullptr)
        Cut(object.transform().position());
}

void GameFeel::OnLevelEnd(int32_t, bool completed, int32_t) {
    Play(completed ? "complete" : "gameover");
}

// The first count heard is only stored, as there is nothing to compare it with. Later counts are
// stored even outside play, so a refill between levels is not mistaken for a gain once play
// resumes.
void GameFeel::OnLivesChange(PlayerScript& player) {
    const int32_t lives = player.Lives();
    if (lives_ >= 0 && Playing()) {
        if (lives < lives_)
            LifeLost(player.transform().position());
        else if (lives > lives_)
            Play("good");
    }
    lives_ = lives;
}

// A drop is silent but still stored: going from 3 to 1 and then to 2 sounds on the last step.
void GameFeel::OnMultiplierChange(float multiplier) {
    if (multiplier > multiplier_ && Playing())
        Play("tube");
    multiplier_ = multiplier;
}

void GameFeel::OnButtonClicked(sf::Button&) {
    Play("tap", 0.8f);
}

void GameFeel::OnStarCounted(int32_t index) {
    static const char* const kStars[] = {"star1", "star2", "star3"};
    // The index is clamped to 0..2, so a count beyond three repeats the highest star sound instead
    // of reading past the array.
    Play(kStars[index < 0 ? 0 : (index > 2 ? 2 : index)], 0.9f);
}

void GameFeel::OnFrame() {
    const bool playing = Playing();
    if (sf::AudioSource* buzz = buzz_.Get()) {
        if (playing && !buzz->isPlaying())
            buzz->Play();
        else if (!playing && buzz->isPlaying())
            buzz->Stop();
    }
}

// The old offset is taken back before any early return, so the camera comes to rest where it
// belongs when the shake ends. The transform that was moved is remembered because the main camera
// may be another one by the next frame.
void GameFeel::OnLateFrame() {
    // The follow camera only ever moves along its local z, so the offset of the previous frame can
    // be taken back before this frame's is put on.
    if (sf::Transform* camera = shaken_.Get())
        camera->SetLocalPosition(camera->localPosition() - offset_);
    offset_ = glm::vec3(0.0f);
    shaken_ = nullptr;
    const double elapsed = engine().time().unscaledTime() - shakeStart_;
    if (shakeStart_ < 0.0 || elapsed >= static_cast<double>(shakeSeconds))
        return;
    sf::Camera* camera = sf::Camera::main();
    if (camera == nullptr)
        return;
    const float fade = 1.0f - static_cast<float>(elapsed) / shakeSeconds;
    // The seed shifts the phase by 1.618 per shake, so successive shakes do not trace the same
    // path.
    const float t = static_cast<float>(elapsed) + static_cast<float>(shakeSeed_) * 1.618f;
    // Both sines stay within -1..1, so neither axis exceeds the amplitude. The squared fade eases
    // the motion out: halfway through, a quarter of the amplitude remains. Local z stays
    // untouched, as the follow camera uses it.
    offset_ =
        shakeAmplitude_ * fade * fade * glm::vec3(std::sin(t * 61.0f), std::sin(t * 47.0f + 1.3f), 0.0f);
    shaken_ = &camera->transform();
    camera->transform().SetLocalPosition(camera->transform().localPosition() + offset_);
}

}  // namespace sawfly
