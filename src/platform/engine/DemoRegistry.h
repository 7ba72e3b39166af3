#pragma once
// Sandbox scenes, one per engine feature, selectable with `sawfly --demo NAME`.
//
//   // In samples/, e.g. samples/engine/TweenDemo.cpp:
//   SF_DEMO(TweenGallery, "tweens", "every kind of tween, side by side") {
//       // build the scene into `scene` (the active scene); `report` prints headless progress
//   }

#include <functional>
#include <string>
#include <vector>

namespace sf {

class Scene;

struct DemoContext {
    Scene& scene;
    // Headless runs print what the demo shows; called by the demo's own components as they like.
    std::function<void(const std::string&)> report;
};

struct DemoInfo {
    std::string name;
    std::string description;
    std::function<void(DemoContext&)> build;
    // Seconds a headless run lasts by default.
    float headlessSeconds = 5.0f;
};

class DemoRegistry {
public:
    static void Add(DemoInfo demo);
    static const DemoInfo* Find(const std::string& name);
    static std::vector<const DemoInfo*> All();
};

struct DemoRegistrar {
    explicit DemoRegistrar(DemoInfo demo) { DemoRegistry::Add(std::move(demo)); }
};

}  // namespace sf

#define SF_DEMO(id, name, description)                                                        \
    static void SfDemo_##id(::sf::DemoContext& context);                                      \
    static const ::sf::DemoRegistrar SfDemoRegistrar_##id({name, description, &SfDemo_##id}); \
    static void SfDemo_##id([[maybe_unused]] ::sf::DemoContext& context)
