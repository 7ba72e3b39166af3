// Sandbox: the end game and the last level's roulette side by side. Four coloured tubes wait above
// their platform and slide in after a second, the trampoline comes on and jellies rain; beside them
// a deck of five blocks turns one place every half second until it freezes at four seconds.
// Headless it prints the slide, the rain and every turn of the deck.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "cutting/Sliceable.h"
#include "finale/FinalBlock.h"
#include "finale/LastLevelController.h"
#include "finale/ScoreMultiplier.h"
#include "finale/TubeContainerScript.h"
#include "platform/base/AssetRegistry.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneWriter.h"

namespace sawfly {
namespace {

// The material carries the same name it is registered under, so its asset name leads back to it in
// the registry.
std::shared_ptr<sf::Material> NamedMaterial(const std::string& name, const sf::Color& colour) {
    auto material = std::make_shared<sf::Material>("Standard");
    material->SetColor(colour);
    material->SetAssetName(name);
    sf::AssetRegistry::Add(name, material);
    return material;
}

// Each shape gets a material of its own, called after the object, so two shapes need different
// names to keep their colours apart. The position is left at the parent's origin for the caller to
// change.
sf::SceneObject& Shape(const std::string& name, const std::string& mesh, const sf::Color& colour,
                       sf::SceneObject* parent) {
    sf::SceneObject& object = sf::SceneObject::Create(name, parent);
    object.AddComponent<sf::MeshFilter>().mesh = sf::AssetRegistry::Get<sf::Mesh>(mesh);
    object.AddComponent<sf::MeshRenderer>().SetSharedMaterial(NamedMaterial("demo/" + name, colour));
    return object;
}

// Stores `root` as a template and removes it.
sf::TemplateRef Stored(sf::SceneObject& root) {
    // Both the content and the name are read from root here, before the next line destroys it. The
    // template is not put in the registry; callers keep the value returned.
    auto document = sf::SceneDocument::Parse(sf::SceneWriter::WriteTemplate(root), "demo/" + root.name(),
                                             sf::SceneFileKind::Template);
    sf::SceneObject::DestroyImmediate(root);
    return std::make_shared<sf::Template>(document);
}

// Drives the scene by the clock and reports what changes. One flag for each event makes it happen
// once, while the deck and the jellies are watched on every frame.
class DemoFinaleDirector : public sf::Component {
    SF_COMPONENT(DemoFinaleDirector, sf::Component)
    std::function<void(const std::string&)> report;
    // Both references must be set before the component starts, as OnStart and OnFrame use them
    // without a test.
    sf::Ref<TubeContainerScript> tubes;
    sf::Ref<LastLevelController> roulette;
    float slideAt = 1.0f;
    float freezeAt = 4.0f;

    void OnStart() override {
        GameController::Instance().currentGameState = GameState::PLAYING;
        // Set before the routine is started, so that it runs with the half-second pace from the
        // beginning.
        roulette->AccelarationTime = 0.5f;
        // The handle goes into the controller's own field, so the controller and not this class
        // holds the running routine.
        roulette->DeckRoulette = roulette->StartRoutine(roulette->StartTheRoulette());
        // Remembers the starting order, so that the first frame does not report it as a turn.
        lastDeck_ = DeckLine();
    }

    void OnFrame() override {
        const double now = engine().time().time();
        if (!slid_ && now >= slideAt) {
            slid_ = true;
            tubes->InitiateTheTube();
            Say(now, "tubes slide in");
        }
        // An exact comparison, so it is met once the slide has put the container at precisely
        // zero. The container begins at a height of 12, which keeps the test false until then.
        if (!inPlace_ && tubes->ParetnContainer->localPosition().y == 0.0f) {
            inPlace_ = true;
            Say(now,
                "tubes in place, trampoline " + std::string(tubes->Trampoline->activeSelf() ? "on" : "off"));
        }
        if (!frozen_ && now >= freezeAt) {
            frozen_ = true;
            roulette->DisableTheDeckRotation();
            Say(now, "deck frozen");
        }
        // Compares the deck as text. A block that moves too little to change its rounded position
        // does not count as a turn.
        const std::string deck = DeckLine();
        if (deck != lastDeck_) {
            lastDeck_ = deck;
            Say(now, "deck " + deck);
        }
        // The next count is planned from the last planned time, one second on, so late frames do
        // not add up. The first count comes at time zero.
        if (now >= nextCount_) {
            nextCount_ += 1.0;
            size_t jellies = 0;
            // Counts by name among the scene's top objects, so a jelly placed under a parent would
            // not be included.
            for (const auto& root : sceneObject().scene().roots())
                jellies += root->name() == "Jelly" ? 1 : 0;
            Say(now, std::to_string(jellies) + " jellies falling");
        }
    }

private:
    // Lists the x position of each block in deck order, rounded to whole units. The starting
    // positions 2, 3.5, 5, 6.5 and 8 come out as 2, 4, 5, 6 and 8, because halves round to the
    // even number. The five stay distinct, so blocks that trade places change the line.
    std::string DeckLine() const {
        std::string line;
        char buffer[16];
        for (const auto& block : roulette->Deck) {
            std::snprintf(buffer, sizeof buffer, " %.0f", block->position().x);
            line += buffer;
        }
        return line;
    }
    // Without a report callback the director still runs the show, but silently.
    void Say(double now, const std::string& what) const {
        if (!report)
            return;
        char stamp[24];
        std::snprintf(stamp, sizeof stamp, "t=%.2f ", now);
        report(stamp + what);
    }

    std::string lastDeck_;
    double nextCount_ = 0.0;
    bool slid_ = false;
    bool inPlace_ = false;
    bool frozen_ = false;
};

// Only the two times are registered. The callback and the references are filled in by the demo
// code below.
SF_REGISTER(DemoFinaleDirector, type) {
    type.Field("slideAt", &DemoFinaleDirector::slideAt).Field("freezeAt", &DemoFinaleDirector::freezeAt);
}

}  // namespace

SF_DEMO(FinaleSandbox, "finale",
        "end-game tubes sliding in under a jelly rain, and a turning roulette deck") {
    sf::Scene& scene = context.scene;
    sf::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(glm::vec3(2.0f, 6.0f, -16.0f));
    camera.transform().LookAt(glm::vec3(2.0f, 3.0f, 0.0f));
    camera.AddComponent<sf::Camera>();
    sf::SceneObject& light = scene.CreateObject("Light");
    light.transform().SetEulerAngles(glm::vec3(50.0f, -30.0f, 0.0f));
    light.AddComponent<sf::Light>();

    sf::SceneObject& tuning = scene.CreateObject("GlobalVariables");
    // Inactive until SetBorders has been called, so the component does not become active half set
    // up.
    tuning.SetActive(false);
    tuning.AddComponent<GlobalVariables>().SetBorders(nullptr, nullptr, true);
    tuning.SetActive(true);

    // The tube and the jelly are built as ordinary objects with no parent, just to be turned into
    // templates. Stored destroys them further down, after which these references are no longer
    // valid.
    sf::SceneObject& tube = Shape("Tube", "cylinder", sf::Color::White(), nullptr);
    tube.AddComponent<sf::BoxCollider>().isTrigger = true;
    tube.AddComponent<ScoreMultiplier>();
    sf::SceneObject& jelly = Shape("Jelly", "icosphere:1", sf::Color(0.9f, 0.3f, 0.6f), nullptr);
    // The scale is part of what gets stored, so it has to be set before the jelly becomes a
    // template.
    jelly.transform().SetLocalScale(glm::vec3(0.4f));

    sf::SceneObject& end = scene.CreateObject("EndGameTube");
    end.transform().SetPosition(glm::vec3(-3.0f, 0.0f, 0.0f));
    Shape("TubeHolderPlatform", "box:3,0.2,3", sf::Color(0.5f, 0.5f, 0.55f), &end);
    sf::SceneObject& container = sf::SceneObject::Create("Container", &end);
    // Starts 12 above the platform, the height from which the director waits for it to come down
    // to zero.
    container.transform().SetLocalPosition(glm::vec3(0.0f, 12.0f, 0.0f));
    sf::SceneObject& trampoline = Shape("Trampoline", "box:3,0.3,3", sf::Color(0.2f, 0.8f, 0.3f), &end);
    trampoline.transform().SetLocalPosition(glm::vec3(0.0f, -0.4f, -3.0f));
    // Starts switched off; the director reports whether it is on when the tubes arrive.
    trampoline.SetActive(false);
    sf::SceneObject& spawns = sf::SceneObject::Create("Spawns", &end);
    spawns.transform().SetLocalPosition(glm::vec3(0.0f, 12.0f, 0.0f));
    // Three spawn points at x = -2, 0 and 2, all 12 above the end-game object.
    for (int i = 0; i < 3; ++i) {
        sf::SceneObject::Create("Spawn" + std::to_string(i), &spawns)
            .transform()
            .SetLocalPosition(glm::vec3(-2.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f));
    }
    TubeContainerScript& tubes = end.AddComponent<TubeContainerScript>();
    tubes.TubeCount = 4;
    // From here on the tube object is gone and the template stands in for it. The same holds for
    // the jelly three lines below.
    tubes.TubeTemplate = Stored(tube);
    tubes.ParetnContainer = container.transform();
    tubes.Trampoline = trampoline;
    tubes.FallingJellyTemplate = Stored(jelly);
    tubes.FallingJelliesContainer = spawns.transform();
    tubes.SpawnTime = 0.3f;

    sf::SceneObject& deck = scene.CreateObject("Roulette");
    LastLevelController& roulette = deck.AddComponent<LastLevelController>();
    for (int i = 0; i < 5; ++i) {
        // Divides the colour circle evenly into 0, 0.2, 0.4, 0.6 and 0.8. Dividing by the number
        // of blocks stops short of 1, which would be the same red as 0.
        const float hue = static_cast<float>(i) / 5.0f;
        sf::SceneObject& block =
            Shape("Block" + std::to_string(i), "box:1.2", sf::Color::HSVToRGB(hue, 0.8f, 0.9f), &deck);
        // World positions from x = 2 to 8 in steps of 1.5, so the row stands to the right of the
        // tubes, whose centre is at x = -3.
        block.transform().SetPosition(glm::vec3(2.0f + 1.5f * static_cast<float>(i), 0.6f, 0.0f));
        block.AddComponent<sf::BoxCollider>();
        block.AddComponent<Sliceable>();
        // The link runs both ways: the block knows its controller, and the controller lists the
        // block, from left to right, in Deck.
        block.AddComponent<FinalBlock>().ParentScript = roulette;
        roulette.Deck.emplace_back(block.transform());
    }

    // Created last, when the tubes and the deck it refers to are complete.
    DemoFinaleDirector& director = scene.CreateObject("Director").AddComponent<DemoFinaleDirector>();
    director.report = context.report;
    director.tubes = tubes;
    director.roulette = roulette;
}

}  // namespace sawfly
