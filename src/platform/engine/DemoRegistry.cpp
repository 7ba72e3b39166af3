/*
 * Keeps demos in one map ordered by name, so All lists them in that order and adding a name twice
 * keeps the later demo.
 */
#include "platform/engine/DemoRegistry.h"

#include <map>

namespace sf {
namespace {

std::map<std::string, DemoInfo>& Demos() {
    // Built on the first call, so registrars may run during static initialisation in any order.
    static std::map<std::string, DemoInfo> demos;
    return demos;
}

}  // namespace

void DemoRegistry::Add(DemoInfo demo) {
    std::string name = demo.name;
    Demos()[name] = std::move(demo);
}

const DemoInfo* DemoRegistry::Find(const std::string& name) {
    auto it = Demos().find(name);
    return it == Demos().end() ? nullptr : &it->second;
}

std::vector<const DemoInfo*> DemoRegistry::All() {
    std::vector<const DemoInfo*> all;
    for (const auto& [name, demo] : Demos())
        all.push_back(&demo);
    return all;
}

}  // namespace sf
