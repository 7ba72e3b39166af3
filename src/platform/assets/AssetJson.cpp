#include "platform/assets/AssetJson.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/base/FileIo.h"

namespace sf {

namespace {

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
    static NoObjects context;
    return context;
}

Json ReadAssetJson(const std::filesystem::path& file, const std::string& format,
                   std::initializer_list<const char*> keys) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text)
        throw std::runtime_error("cannot open the file");
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("bad JSON: ") + e.what());
    }
    if (!json.is_object() || json.value("format", "") != format)
        throw std::runtime_error("\"format\" must be \"" + format + "\"");
    if (!json.contains("version") || json["version"] != 1)
        throw std::runtime_error("\"version\" must be 1");
    for (const auto& member : json.items()) {
        if (member.key() == "format" || member.key() == "version")
            continue;
        if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return member.key() == key; }))
            throw std::runtime_error("unknown key \"" + member.key() + "\"");
    }
    return json;
}

}  // namespace sf
