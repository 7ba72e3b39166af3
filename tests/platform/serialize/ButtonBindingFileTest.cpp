// Button bindings in scene files: targets that are scene objects ("SetActive", "Destroy") and
// components, with their arguments, come back from a file and still run.
#include "SerializeTestSupport.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Runs on EngineTest alone, since the test builds its scene in code and needs neither files nor an
// asset root.
class ButtonBindingFileTest : public EngineTest {};

// Builds a menu in code, sends it through text and checks the loaded copy by its text, its binding
// targets and the effect of one click.
TEST_F(ButtonBindingFileTest, ObjectAndComponentTargetsRoundTripAndRun) {
    Scene& scene = engine().scenes().CreateScene("menu");
    SceneObject& canvas = scene.CreateObject("Canvas");
    SceneObject& panel = SceneObject::Create("Panel", &canvas);
    SceneObject& other = SceneObject::Create("Other", &canvas);
    // Other starts inactive and Panel active, so each SetActive binding has a visible change to
    // make.
    other.SetActive(false);
    SceneObject& play = SceneObject::Create("Play", &canvas);
    play.AddComponent<RectTransform>();
    Button& button = play.AddComponent<Button>();
    SceneObject& sound = SceneObject::Create("Sound", &canvas);
    sound.AddComponent<RectTransform>();
    Button& soundButton = sound.AddComponent<Button>();
    // The order matters, as the checks below pick bindings by index: 0 is Panel, 1 is Other, 2 is
    // the button on Sound.
    button.AddBinding(panel, "SetActive", false);
    button.AddBinding(other, "SetActive", true);
    button.AddBinding(soundButton, "Click");

    const std::string first = SceneWriter::WriteScene(scene);
    Scene& loaded = LoadText(engine(), first);
    EXPECT_EQ(SceneWriter::WriteScene(loaded), first);

    SceneObject* loadedCanvas = loaded.Find("Canvas");
    ASSERT_NE(loadedCanvas, nullptr);
    SceneObject* loadedPanel = loadedCanvas->FindChild("Panel");
    SceneObject* loadedOther = loadedCanvas->FindChild("Other");
    SceneObject* loadedPlay = loadedCanvas->FindChild("Play");
    SceneObject* loadedSound = loadedCanvas->FindChild("Sound");
    // The pointers are dereferenced from here on, so a missing child must end the test now.
    ASSERT_TRUE(loadedPanel && loadedOther && loadedPlay && loadedSound);
    Button* loadedButton = loadedPlay->GetComponent<Button>();
    Button* loadedSoundButton = loadedSound->GetComponent<Button>();
    ASSERT_TRUE(loadedButton && loadedSoundButton);
    ASSERT_EQ(loadedButton->onClick.size(), 3u);
    // Targets must be the loaded objects, not those of the source scene. Binding 1 is proved by
    // its effect on Other instead.
    EXPECT_EQ(loadedButton->onClick[0].target.Get(), loadedPanel);
    EXPECT_EQ(loadedButton->onClick[2].target.Get(), loadedSoundButton);
    loadedButton->Click();
    EXPECT_FALSE(loadedPanel->activeSelf());
    EXPECT_TRUE(loadedOther->activeSelf());
    // The third binding clicks Sound's button in turn. That button has no bindings of its own, so
    // the chain ends with a count of 1.
    EXPECT_EQ(loadedSoundButton->clickCount(), 1);
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sf::test
