// Animation clip files (".json" under the asset folder):
//   { "format": "sawfly-animation", "version": 1, "length": 1.5, "wrap": "Loop",
//     "curves": [ { "path": "Blade", "property": "LocalEulerAngles",
//                   "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 360, 0]} ] } ],
//     "events": [ {"time": 0.75, "operation": "Chime"} ] }
// "wrap" is Once, Loop, PingPong or ClampForever; "property" is LocalPosition, LocalEulerAngles or
// LocalScale; "path" may be left out (the animated object itself).
#include <stdexcept>
#include <string>

#include "platform/assets/AssetJson.h"
#include "platform/base/AssetRegistry.h"
#include "platform/render/AnimationClip.h"

namespace sf {

SF_ENUM(AnimationClip::Wrap, Once, Loop, PingPong, ClampForever)
SF_ENUM(AnimationClip::Property, LocalPosition, LocalEulerAngles, LocalScale)

namespace {

const Json& ArrayAt(const Json& json, const char* key) {
    static const Json kEmpty = Json::array();
    const auto it = json.find(key);
    if (it == json.end())
        return kEmpty;
    if (!it->is_array())
        throw std::runtime_error(std::string("\"") + key + "\" must be an array");
    return *it;
}

// Runs `read` on each element of `json[key]`, adding "key[i]." to the message of what it throws.
template <class Read>
void ForEachEntry(const Json& json, const char* key, Read read) {
    const Json& entries = ArrayAt(json, key);
    for (size_t i = 0; i < entries.size(); ++i) {
        try {
            if (!entries[i].is_object())
                throw std::runtime_error("must be an object");
            read(entries[i]);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(key) + "[" + std::to_string(i) + "]." + e.what());
        }
    }
}

std::shared_ptr<AnimationClip> ReadAnimationClip(const std::filesystem::path& file) {
    const Json json = ReadAssetJson(file, "sawfly-animation", {"length", "wrap", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>();
    ReadAssetField(json, "length", clip->length);
    ReadAssetField(json, "wrap", clip->wrap);
    if (!(clip->length > 0.0f))
        throw std::runtime_error("length: must be above 0 seconds");
    ForEachEntry(json, "curves", [&](const Json& entry) {
        std::string path;
        AnimationClip::Property property = AnimationClip::Property::LocalPosition;
        std::vector<AnimationClip::Key> keys;
        ReadAssetField(entry, "path", path);
        ReadAssetField(entry, "property", property);
        ForEachEntry(entry, "keys", [&](const Json& key) {
            AnimationClip::Key k;
            ReadAssetField(key, "time", k.time);
            ReadAssetField(key, "value", k.value);
            keys.push_back(k);
        });
        if (keys.empty())
            throw std::runtime_error("keys: a curve needs at least one key");
        try {
            clip->AddCurve(std::move(path), property, std::move(keys));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(std::string("keys: ") + e.what());
        }
    });
    ForEachEntry(json, "events", [&](const Json& entry) {
        AnimationClip::Event event;
        ReadAssetField(entry, "time", event.time);
        ReadAssetField(entry, "operation", event.operation);
        if (event.operation.empty())
            throw std::runtime_error("operation: an event needs an operation name");
        clip->events.push_back(std::move(event));
    });
    return clip;
}

const bool kRegistered = [] {
    AssetRegistry::AddFileLoader<AnimationClip>(".json", &ReadAnimationClip);
    return true;
}();

}  // namespace
}  // namespace sf
