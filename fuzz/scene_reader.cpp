/*
 * libFuzzer target for the scene reader: parse, instantiate, write, parse again.
 *
 * Build and run (clang; the engine library is instrumented too, so coverage reaches the reader):
 *   cmake -B build/fuzz -G Ninja -DSAWFLY_FUZZ=ON -DSAWFLY_BUILD_TESTS=OFF -DSAWFLY_BUILD_BENCH=OFF \
 *         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
 *         -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
 *   cmake --build build/fuzz --target fuzz_scene_reader
 *   mkdir -p build/fuzz/corpus && build/fuzz/fuzz_scene_reader build/fuzz/corpus fuzz/corpus/scene_reader \
 *         -dict=fuzz/scene.dict -max_total_time=600 -rss_limit_mb=2048
 * Inputs that the reader rejects must fail with a SceneFileError and leave no object behind; inputs
 * it accepts must write back to a file that reads again and writes identically.
 */

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/reflect/RecordTable.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneWriter.h"
#include "platform/serialize/Template.h"

namespace fuzzing {

enum class Mode { Off, On = 3, Auto };
SF_ENUM(Mode, Off, On, Auto)

struct Entry {
    glm::vec2 at{0.0f};
    Mode mode = Mode::Off;
    sf::Ref<sf::SceneObject> who;
    std::vector<Entry> more;
};
SF_RECORD(Entry, r) {
    r.Field("at", &Entry::at)
        .Field("mode", &Entry::mode)
        .Field("who", &Entry::who)
        .Field("more", &Entry::more);
}

class Probe {
public:
    virtual ~Probe() = default;
};

class Widget : public sf::Component, public Probe {
    SF_COMPONENT(Widget, sf::Component)
    bool flag = false;
    int32_t count = 0;
    uint8_t small = 0;
    int64_t big = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 weights{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    sf::Color glow;
    sf::Color32 tint;
    Mode mode = Mode::Off;
    std::array<float, 2> pair{};
    std::vector<bool> bits;
    std::vector<std::vector<int32_t>> grid;
    Entry entry;
    sf::Ref<sf::SceneObject> other;
    sf::Ref<sf::Transform> anchor;
    sf::Ref<Widget> widget;
    sf::Ref<Probe> probe;
    sf::AssetRef<sf::Mesh> mesh;
    sf::TemplateRef spawn;
};

SF_REGISTER(Widget, type) {
    type.Field("flag", &Widget::flag)
        .Field("count", &Widget::count)
        .Field("small", &Widget::small)
        .Field("big", &Widget::big)
        .Field("speed", &Widget::speed)
        .Field("precise", &Widget::precise)
        .Field("label", &Widget::label)
        .Field("offset", &Widget::offset)
        .Field("weights", &Widget::weights)
        .Field("turn", &Widget::turn)
        .Field("glow", &Widget::glow)
        .Field("tint", &Widget::tint)
        .Field("mode", &Widget::mode)
        .Field("pair", &Widget::pair)
        .Field("bits", &Widget::bits)
        .Field("grid", &Widget::grid)
        .Field("entry", &Widget::entry)
        .Field("other", &Widget::other)
        .Field("anchor", &Widget::anchor)
        .Field("widget", &Widget::widget)
        .Field("probe", &Widget::probe)
        .Field("mesh", &Widget::mesh)
        .Field("spawn", &Widget::spawn);
}

sf::Engine* gEngine = nullptr;

}  // namespace fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sf::DebugLog::ClearSinks();
    fuzzing::gEngine = new sf::Engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sf::SceneManager& scenes = fuzzing::gEngine->scenes();
    std::shared_ptr<const sf::SceneDocument> document;
    try {
        document = sf::SceneDocument::Parse(text, "fuzz.json", sf::SceneFileKind::Scene);
    } catch (const sf::SceneFileError&) {
        return 0;
    }
    sf::Scene& scene = scenes.CreateScene("fuzz");
    scenes.lifecycle().BeginBatch();
    try {
        document->Instantiate(scene);
    } catch (const sf::SceneFileError&) {
        scenes.lifecycle().AbandonBatch();
        if (scene.rootCount() != 0)
            std::abort();
        scenes.UnloadSceneAsync(scene);
        fuzzing::gEngine->TickFrames(1);
        return 0;
    }
    scenes.lifecycle().EndBatch();
    std::string first;
    try {
        first = sf::SceneWriter::WriteScene(scene);
    } catch (const sf::SceneFileError&) {
        // Values read but not writable (an enum value without a name cannot come from a file).
        std::abort();
    }
    scenes.UnloadSceneAsync(scene);
    fuzzing::gEngine->TickFrames(1);

    auto again = sf::SceneDocument::Parse(first, "fuzz-again.json", sf::SceneFileKind::Scene);
    sf::Scene& copy = scenes.CreateScene("fuzz-again");
    scenes.lifecycle().BeginBatch();
    again->Instantiate(copy);
    scenes.lifecycle().EndBatch();
    const std::string second = sf::SceneWriter::WriteScene(copy);
    if (first != second) {
        std::fprintf(stderr, "round trip differs:\n%s\n----\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }
    scenes.UnloadSceneAsync(copy);
    fuzzing::gEngine->TickFrames(1);
    return 0;
}
