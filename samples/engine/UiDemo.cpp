// Sandbox scene of the UI pass: panels, filled images, a slider, buttons with labels and their
// pressed look, a badge scaled through its Transform, and every text alignment, over a small lit
// scene.
#include <cmath>
#include <string>

#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "samples/kit/DemoKit.h"
#include "samples/kit/DemoShapes.h"

namespace sf {

namespace {

// Animates the demo's widgets: the energy bar drains and refills, the slider swings, the click
// counter shows the button's clicks, the second button is held down and let go in turn (so its
// pressed look shows without a finger) and the badge pulses in size.
class UiDemoAnimator : public Component {
    SF_COMPONENT(UiDemoAnimator, Component)
    Ref<Image> bar;
    Ref<Slider> slider;
    Ref<Text> counter;
    Ref<Button> held;
    Ref<Image> badge;
    int clicks = 0;

    void Clicked() { ++clicks; }
    void OnFrame() override {
        const float t = static_cast<float>(engine().time().time());
        if (bar)
            bar->fillAmount = 0.5f + 0.5f * std::cos(t * 0.8f);
        if (slider)
            slider->SetValue(0.5f + 0.45f * std::sin(t * 1.3f));
        if (counter)
            counter->text = "Taps: " + std::to_string(clicks);
        if (held)
            held->SetPressed(std::fmod(t, 1.6f) < 0.7f);
        if (badge) {
            const float size = 1.0f + 0.25f * std::sin(t * 3.0f);
            badge->transform().SetLocalScale(glm::vec3(size, size, 1.0f));
        }
    }
};

SF_REGISTER(UiDemoAnimator, type) {
    type.Field("bar", &UiDemoAnimator::bar)
        .Field("slider", &UiDemoAnimator::slider)
        .Field("counter", &UiDemoAnimator::counter)
        .Field("held", &UiDemoAnimator::held)
        .Field("badge", &UiDemoAnimator::badge)
        .Operation("Clicked", &UiDemoAnimator::Clicked);
}

RectTransform& Place(SceneObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return rect;
}

Image& Panel(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, Color color,
             glm::vec2 offset = {0, 0}) {
    SceneObject& object = SceneObject::Create(name, &parent);
    Place(object, anchor, size, offset);
    Image& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int size, Color color,
            Text::Alignment alignment = Text::Alignment::MiddleCenter) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.AddComponent<RectTransform>().StretchToParent();
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    return label;
}

}  // namespace

SF_DEMO(UiWidgets, "ui",
        "every UI widget: images, filled bars, slider, buttons and their pressed look, texts") {
    using namespace demo_kit;
    Scene& scene = context.scene;
    AddCamera(scene, {0.0f, 4.0f, -7.0f}, {0.0f, 1.0f, 0.0f}, {0.98f, 0.72f, 0.45f});
    AddSun(scene);
    AddGround(scene);
    AddShape(scene, "Gem", demo_shapes::Sphere(0, false), Paint({0.35f, 0.55f, 1.0f}), {0.0f, 1.2f, 0.0f},
             glm::vec3(1.6f));

    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    UiDemoAnimator& animator = canvasObject.AddComponent<UiDemoAnimator>();

    // Top bar: level title and an energy bar filled from the left.
    Image& top = Panel(canvasObject, "Top Bar", {0.5f, 1.0f}, {1080.0f, 260.0f}, {0.1f, 0.12f, 0.25f, 0.55f},
                       {0.0f, -130.0f});
    Label(top.sceneObject(), "Title", "LEVEL 7", 84, Color::White())
        .GetComponent<RectTransform>()
        ->anchoredPosition = {0.0f, 45.0f};
    Image& barBack = Panel(top.sceneObject(), "Energy Back", {0.5f, 0.0f}, {800.0f, 56.0f},
                           {0.05f, 0.05f, 0.12f, 0.8f}, {0.0f, 70.0f});
    Image& bar =
        Panel(barBack.sceneObject(), "Energy", {0.5f, 0.5f}, {788.0f, 44.0f}, {0.35f, 1.0f, 0.45f, 1.0f});
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    animator.bar = Ref<Image>(&bar);

    // A vertical gauge filled from the bottom.
    Image& gaugeBack =
        Panel(canvasObject, "Gauge Back", {0.92f, 0.55f}, {70.0f, 420.0f}, {0.05f, 0.05f, 0.12f, 0.6f});
    Image& gauge =
        Panel(gaugeBack.sceneObject(), "Gauge", {0.5f, 0.5f}, {56.0f, 406.0f}, {1.0f, 0.8f, 0.2f, 1.0f});
    gauge.type = Image::Type::Filled;
    gauge.fillMethod = Image::FillMethod::Vertical;
    gauge.fillAmount = 0.65f;

    // Slider: its fill spans the track up to the value.
    Image& track =
        Panel(canvasObject, "Volume Track", {0.5f, 0.3f}, {700.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.45f});
    Image& fill =
        Panel(track.sceneObject(), "Volume Fill", {0.0f, 0.5f}, {0.0f, 40.0f}, {1.0f, 0.42f, 0.55f, 1.0f});
    fill.GetComponent<RectTransform>()->anchorMin = {0.0f, 0.0f};
    fill.GetComponent<RectTransform>()->anchorMax = {0.5f, 1.0f};
    fill.GetComponent<RectTransform>()->sizeDelta = {0.0f, 0.0f};
    Slider& slider = track.sceneObject().AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    animator.slider = Ref<Slider>(&slider);
    Text& volume =
        Label(track.sceneObject(), "Volume Label", "Volume", 44, Color::White(), Text::Alignment::UpperLeft);
    volume.GetComponent<RectTransform>()->anchoredPosition = {0.0f, 60.0f};

    // Buttons with labels; the first counts taps, the second shows its pressed look by itself.
    const char* names[] = {"PLAY", "RETRY"};
    const Color colors[] = {{0.2f, 0.75f, 0.4f, 1.0f}, {0.95f, 0.45f, 0.25f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        Image& face = Panel(canvasObject, std::string(names[i]) + " Button", {0.5f, 0.15f}, {420.0f, 150.0f},
                            colors[i], {i == 0 ? -230.0f : 230.0f, 0.0f});
        Button& button = face.sceneObject().AddComponent<Button>();
        button.AddBinding(animator, "Clicked");
        Label(face.sceneObject(), "Label", names[i], 64, Color::White());
        if (i == 1)
            animator.held = Ref<Button>(&button);
    }
    // A badge and its label grow and shrink about its centre with its Transform's scale.
    Image& badge = Panel(canvasObject, "Badge", {0.85f, 0.3f}, {150.0f, 150.0f}, {1.0f, 0.82f, 0.18f, 1.0f},
                         {0.0f, 160.0f});
    Label(badge.sceneObject(), "Badge Label", "x2", 56, {0.3f, 0.15f, 0.05f, 1.0f});
    animator.badge = Ref<Image>(&badge);
    Text& counter = Label(canvasObject, "Counter", "Taps: 0", 48, {1.0f, 1.0f, 1.0f, 0.9f});
    RectTransform& counterRect = *counter.GetComponent<RectTransform>();
    counterRect.anchorMin = counterRect.anchorMax = {0.5f, 0.05f};
    counterRect.sizeDelta = {800.0f, 80.0f};
    animator.counter = Ref<Text>(&counter);

    // Every alignment inside one frame.
    Image& frame =
        Panel(canvasObject, "Alignments", {0.5f, 0.6f}, {760.0f, 300.0f}, {1.0f, 1.0f, 1.0f, 0.25f});
    const char* alignNames[] = {"UL", "UC", "UR", "ML", "Middle Center", "MR", "LL", "LC", "LR"};
    for (int a = 0; a < 9; ++a) {
        Label(frame.sceneObject(), alignNames[a], alignNames[a], 40, {0.1f, 0.1f, 0.2f, 1.0f},
              static_cast<Text::Alignment>(a));
    }
    context.report(
        "ui: canvas with bar, gauge, slider, two buttons (one held pressed in turn), a pulsing badge "
        "and nine aligned texts");
}

}  // namespace sf
