/*
 * Turns asset names into shared objects, keeping for each C++ type a table of builders, file
 * readers and already resolved assets. GetOf() looks in the resolved assets first, then lets
 * Resolve() try a builder and after that a file, and stores the result under the full name. The
 * tables and the root folder live in one state behind one mutex, which each function that touches
 * them holds until it returns. Kinds, builders and loaders may be registered in any order, since
 * each of those calls creates the type's entry on demand.
 */
#include "platform/base/AssetRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

namespace sf {
namespace {

struct Kind {
    std::string name = "asset";
    std::map<std::string, AssetRegistry::AnyBuilder, std::less<>> builders;
    std::map<std::string, AssetRegistry::AnyLoader, std::less<>> loaders;
    // Keyed by the whole name, so "icosphere:2" and "icosphere:3" are separate assets. The strong
    // references keep them alive until ClearCache() or a replacement.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
};

struct State {
    // Recursive: a loader may resolve the assets its file names.
    std::recursive_mutex mutex;
    // Map nodes do not move, so the Kind reference held during a load stays valid when a nested
    // lookup inserts another type.
    std::map<std::type_index, Kind> kinds;
    std::filesystem::path root;
};

State& TheState() {
    // Built on first use, because registrars at namespace scope in other .cpp files may run before
    // this file's own statics would be ready.
    static State state;
    return state;
}

std::filesystem::path DefaultRoot() {
    if (const char* env = std::getenv("SAWFLY_ASSETS_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return std::filesystem::path(SAWFLY_SOURCE_DIR) / "assets";
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::shared_ptr<Asset> Resolve(Kind& kind, const std::string& name, const std::filesystem::path& root) {
    const size_t colon = name.find(':');
    // Only the first colon splits: "icosphere:3" gives "icosphere" and "3". Without a colon the
    // position is npos, so "box" is taken whole and its parameters are empty.
    const std::string builderName = name.substr(0, colon);
    if (auto it = kind.builders.find(builderName); it != kind.builders.end()) {
        const std::string params = colon == std::string::npos ? std::string() : name.substr(colon + 1);
        try {
            return it->second(params);
        } catch (const AssetError&) {
            // Passed on unchanged so that an error from a nested lookup keeps naming the asset
            // that failed; other exceptions get this asset's name added.
            throw;
        } catch (const std::exception& e) {
            throw AssetError(kind.name + " '" + name + "': " + e.what());
        }
    }
    const std::filesystem::path relative(name);
    if (!AssetRegistry::IsInsideRoot(relative)) {
        throw AssetError("unknown " + kind.name + " '" + name +
                         "' (file names are relative to the asset folder)");
    }
    // AddLoaderOf() lowers its keys the same way, so "rock.OBJ" finds the ".obj" reader.
    const std::string extension = Lower(relative.extension().string());
    auto loader = kind.loaders.find(extension);
    if (loader == kind.loaders.end()) {
        throw AssetError("unknown " + kind.name + " '" + name +
                         "' (no builder of that name and no reader for '" + extension + "' files)");
    }
    const std::filesystem::path file = root / relative;
    // With an error code, a path that cannot be examined counts as no file instead of throwing a
    // filesystem error that callers do not expect.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw AssetError("unknown " + kind.name + " '" + name + "' (no file " + file.string() + ")");
    }
    try {
        return loader->second(file);
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& e) {
        throw AssetError(kind.name + " '" + name + "' (" + file.string() + "): " + e.what());
    }
}

}  // namespace

bool AssetRegistry::IsInsideRoot(const std::filesystem::path& name) {
    // Being relative is not enough on Windows, where "C:rock.obj" and "/rock.obj" are not
    // absolute, yet joining either to the root could discard the root.
    if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory()) {
        return false;
    }
    // Compares whole path steps: "a..b" passes, while "a/../b" is refused even though it would end
    // up inside.
    return std::none_of(name.begin(), name.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

void AssetRegistry::SetRoot(std::filesystem::path root) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.root = std::move(root);
}

std::filesystem::path AssetRegistry::root() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // An empty root stands for the default, so setting an empty path brings the default back at
    // the next use.
    if (state.root.empty()) {
        state.root = DefaultRoot();
    }
    return state.root;
}

void AssetRegistry::ClearCache() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    for (auto& [type, kind] : state.kinds) {
        // Drops only the registry's references: assets in use elsewhere live on, and the next
        // lookup of their name makes a new object.
        kind.assets.clear();
    }
}

void AssetRegistry::AddKindOf(std::type_index type, std::string kindName) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.kinds[type].name = std::move(kindName);
}

void AssetRegistry::AddBuilderOf(std::type_index type, std::string name, AnyBuilder build) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.kinds[type].builders[std::move(name)] = std::move(build);
}

void AssetRegistry::AddLoaderOf(std::type_index type, std::string extension, AnyLoader load) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.kinds[type].loaders[Lower(std::move(extension))] = std::move(load);
}

void AssetRegistry::AddAssetOf(std::type_index type, const std::string& name, std::shared_ptr<Asset> asset) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (asset) {
        asset->SetAssetName(name);
    }
    state.kinds[type].assets[name] = std::move(asset);
}

std::shared_ptr<Asset> AssetRegistry::GetOf(std::type_index type, const std::string& name) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    Kind& kind = state.kinds[type];
    if (auto it = kind.assets.find(name); it != kind.assets.end()) {
        return it->second;
    }
    if (state.root.empty()) {
        state.root = DefaultRoot();
    }
    // A failure throws before anything is stored, so the same name is tried again at the next
    // call.
    std::shared_ptr<Asset> asset = Resolve(kind, name, state.root);
    if (!asset) {
        throw AssetError(kind.name + " '" + name + "' could not be made");
    }
    asset->SetAssetName(name);
    kind.assets[name] = asset;
    return asset;
}

std::string AssetRegistry::KindNameOf(std::type_index type) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Uses find rather than indexing so that asking for a name does not create an entry.
    auto it = state.kinds.find(type);
    return it == state.kinds.end() ? std::string("asset") : it->second.name;
}

}  // namespace sf
