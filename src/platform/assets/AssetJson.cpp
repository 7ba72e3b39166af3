/*
 * Gives asset loaders a strict check of top-level keys and a read context for files without
 * objects.
 */
#include "platform/assets/AssetJson.h"

#include <algorithm>
#include <stdexcept>

#include "platform/serialize/JsonFile.h"

namespace sf {

namespace {

// Answers that no id exists, drops deferred work, and throws if an object is asked for anyway.
class NoObjects final : public ReadContext {
public:
    bool checkOnly() const override { return false; }
    bool HasObject(int64_t) const override { return false; }
    int ComponentCount(int64_t) const override { return 0; }
    void Defer(std::function<void()>) override {}
    SceneObject& ObjectById(int64_t) override { throw std::logic_error("asset files hold no objects"); }
};

}  // namespace

ReadContext& NoObjectContext() {
    // The context has no state, so one instance serves every caller.
    static NoObjects context;
    return context;
}

Json ReadAssetJson(const std::filesystem::path& file, const std::string& format,
                   std::initializer_list<const char*> keys) {
    Json json = ReadJsonFile(file, format);
    for (const auto& member : json.items()) {
        if (member.key() == "format" || member.key() == "version")
            continue;
        // Refusing unknown keys exposes misspellings: "lenght" in a clip throws instead of
        // silently leaving the default length.
        if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return member.key() == key; }))
            throw std::runtime_error("unknown key \"" + member.key() + "\"");
    }
    return json;
}

}  // namespace sf
