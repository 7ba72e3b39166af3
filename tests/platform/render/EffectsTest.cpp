/*
 * Exercises the moving effects: particles, clips played by Animation and Animator, clip events,
 * debug shapes and lines. Time passes through Simulate for particles and through engine ticks for
 * clips, after which the tests read the state left on the objects. Most clip tests share one clip
 * that slides its object 10 units along x, so the position tells how far the clip has played.
 */
#include <gtest/gtest.h>

#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class EffectsTest : public EngineTest {};

std::shared_ptr<AnimationClip> SlideClip(float length, AnimationClip::Wrap wrap) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetAssetName("Slide");
    clip->length = length;
    clip->wrap = wrap;
    // The empty path means the animated object itself. At time t the object stands at x = 10 * t /
    // length.
    clip->AddCurve("", AnimationClip::Property::LocalPosition, {{0.0f, {0, 0, 0}}, {length, {10, 0, 0}}});
    return clip;
}

TEST_F(EffectsTest, ParticlesAreEmittedAtTheRateAndDieAfterTheirLifetime) {
    SceneObject& object = Make("Sparks");
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.emissionRate = 30.0f;
    particles.startLifetime = 0.5f;
    particles.Play();
    // 30 a second for 0.3 s makes 9, and none has yet reached its lifetime of 0.5 s. The tolerance
    // of 1 absorbs rounding in the summed steps.
    for (int i = 0; i < 30; ++i)
        particles.Simulate(0.01f);  // 0.3 s
    EXPECT_NEAR(particles.particleCount(), 9, 1);
    for (const auto& p : particles.particles())
        EXPECT_GT(p.velocity.z, 0.0f);  // a cone around +z
    // A plain Stop ends emission but lets living particles finish, so the system still counts as
    // playing until 0.6 s more have outlasted them all.
    particles.Stop();
    EXPECT_TRUE(particles.IsPlaying());
    particles.Simulate(0.6f);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(EffectsTest, ParticlesNeverExceedTheirMaximum) {
    auto& particles = Make("Burst").AddComponent<ParticleSystem>();
    particles.maxParticles = 5;
    particles.Emit(50);
    EXPECT_EQ(particles.particleCount(), 5);
    // With true, Stop also removes the living particles at once.
    particles.Stop(true);
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST_F(EffectsTest, AnimationPlaysItsDefaultClipAndStopsAtTheEnd) {
    SceneObject& object = Make("Target");
    auto& animation = object.AddComponent<Animation>();
    // The clip has to be in place before the first tick, when the start hook looks for it.
    animation.clip = SlideClip(1.0f, AnimationClip::Wrap::Once);
    Tick();  // start hook plays it
    EXPECT_TRUE(animation.IsPlaying());
    TickSeconds(0.5f);
    // The clip covers 10 units a second, so a tolerance of 0.3 stands for 0.03 s of play.
    EXPECT_NEAR(object.transform().localPosition().x, 5.0f, 0.3f);
    TickSeconds(0.7f);
    EXPECT_FALSE(animation.IsPlaying());
    // A clip that plays once leaves the object on its last key.
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 10.0f);
}

TEST_F(EffectsTest, AnimationPlaysClipsByNameAndAnimatesChildrenByPath) {
    SceneObject& root = Make("Drone");
    SceneObject& model = Make("Model", &root);
    auto clip = std::make_shared<AnimationClip>();
    clip->SetAssetName("Spin");
    // The path names a child of the object that holds the Animation, so the curve turns the model
    // and not the root.
    clip->AddCurve("Model", AnimationClip::Property::LocalEulerAngles,
                   {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 90}}});
    auto& animation = root.AddComponent<Animation>();
    animation.playAutomatically = false;
    animation.clips.push_back(clip);
    // Clips are found by asset name, and an unknown name is reported by the return value.
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_TRUE(animation.Play("Spin"));
    TickSeconds(2.0f);
    EXPECT_NEAR(model.transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(EffectsTest, AnimatorRunsItsClipAtTheSpeedParameter) {
    SceneObject& slow = Make("Slow");
    SceneObject& fast = Make("Fast");
    for (SceneObject* o : {&slow, &fast}) {
        auto& animator = o->AddComponent<Animator>();
        animator.clip = SlideClip(10.0f, AnimationClip::Wrap::Loop);
        animator.speedParameter = "Multiplier";
    }
    fast.GetComponent<Animator>()->SetFloat("Multiplier", 2.0f);
    slow.GetComponent<Animator>()->SetFloat("Multiplier", 1.0f);
    EXPECT_EQ(fast.GetComponent<Animator>()->GetFloat("Multiplier"), 2.0f);
    EXPECT_EQ(fast.GetComponent<Animator>()->GetFloat("Unknown"), 0.0f);
    // After 1 s the slow object is near x = 1 and the fast one near 2. The 10 s clip is long
    // enough that neither loops, which would spoil the ratio.
    TickSeconds(1.0f);
    EXPECT_NEAR(fast.transform().localPosition().x, 2.0f * slow.transform().localPosition().x, 0.05f);
}

// Counts the calls made by a clip event and draws one small sphere, so it serves both the event
// test and the debug draw test.
class Recorder : public Component {
    SF_COMPONENT(Recorder, Component)
    int calls = 0;
    void Finished() { ++calls; }
    void OnDebugDraw(DebugDraw& draw) override {
        draw.color = Color::Yellow();
        draw.DrawSphere(transform().position(), 0.01f);
    }
};
// Clip events name their target by string; this ties the name "Finished" to the method.
SF_REGISTER(Recorder, type) {
    type.Operation("Finished", &Recorder::Finished);
}

TEST_F(EffectsTest, ClipEventsCallOperationsOnTheAnimatedObject) {
    SceneObject& object = Make("Drone");
    auto& recorder = object.AddComponent<Recorder>();
    auto clip = SlideClip(0.5f, AnimationClip::Wrap::Once);
    // The event sits exactly at the clip's end, where play also stops: it must still fire, and
    // once.
    clip->events.push_back({0.5f, "Finished"});
    object.AddComponent<Animation>().clip = clip;
    TickSeconds(1.0f);
    EXPECT_EQ(recorder.calls, 1);
}

TEST_F(EffectsTest, DebugDrawGathersShapesFromLiveComponents) {
    Make("A").AddComponent<Recorder>();
    SceneObject& hidden = Make("B");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    DebugDraw draw;
    draw.Gather(engine().scenes());
    // The inactive object's sphere is left out, so there is one shape and not two.
    ASSERT_EQ(draw.shapes().size(), 1u);
    EXPECT_EQ(draw.shapes()[0].kind, DebugDraw::Kind::Sphere);
    EXPECT_EQ(draw.shapes()[0].color, Color::Yellow());
    draw.Gather(engine().scenes());
    EXPECT_EQ(draw.shapes().size(), 1u);  // afresh each frame
}

TEST_F(EffectsTest, LineRendererPointsAndWidths) {
    auto& line = Make("Rope").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(2, {0, -1, 0});
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), glm::vec3(0, -1, 0));
    // Three positions have indices 0 to 2; index 3 throws and does not grow the line.
    EXPECT_THROW(line.SetPosition(3, {}), std::out_of_range);
    line.startWidth = 0.2f;
    line.endWidth = 0.0f;
    // The width runs evenly from 0.2 to 0, so it is 0.1 half way.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.1f);
}

}  // namespace
}  // namespace sf::test
