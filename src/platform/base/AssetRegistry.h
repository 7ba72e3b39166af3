#pragma once
// Assets by name. Each asset type (Mesh, Material, Sprite, Font, AnimationClip, PhysicsMaterial,
// Template, ...) registers a kind name and any number of builders and file loaders:
//
//   SF_ASSET_KIND(Mesh, "mesh")                       // in the type's .cpp or a loader's .cpp
//   AssetRegistry::AddBuilder<Mesh>("box", [](const std::string& params) { ... });
//   AssetRegistry::AddFileLoader<Mesh>(".obj", [](const std::filesystem::path& file) { ... });
//
// A name resolves, in this order, to: an asset added under that exact name; a builder called by the
// name's part before ':' with the rest as its parameters ("icosphere:3", "box"); a file of that
// name under the asset root, read by the loader of its extension ("meshes/rock.obj"). The first
// resolution is kept, so every use of a name shares one asset. File names are relative to the asset
// root and may not leave it. Thread-safe: scene files resolve assets on their loading thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "platform/base/Asset.h"

namespace sf {

// An asset that does not exist or could not be built or read; the message names it.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetRegistry {
public:
    using AnyBuilder = std::function<std::shared_ptr<Asset>(const std::string& params)>;
    using AnyLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

    template <class T>
    static void AddKind(std::string kindName) {
        AddKindOf(typeid(T), std::move(kindName));
    }
    template <class T>
    static void AddBuilder(std::string name, std::function<AssetRef<T>(const std::string& params)> build) {
        AddBuilderOf(typeid(T), std::move(name), [build = std::move(build)](const std::string& params) {
            return std::static_pointer_cast<Asset>(build(params));
        });
    }
    // `extension` with its dot, lower case (".obj").
    template <class T>
    static void AddFileLoader(std::string extension,
                              std::function<AssetRef<T>(const std::filesystem::path& file)> load) {
        AddLoaderOf(typeid(T), std::move(extension),
                    [load = std::move(load)](const std::filesystem::path& file) {
                        return std::static_pointer_cast<Asset>(load(file));
                    });
    }
    // Makes `asset` the one called `name` (its assetName is set to it).
    template <class T>
    static void Add(const std::string& name, AssetRef<T> asset) {
        AddAssetOf(typeid(T), name, std::static_pointer_cast<Asset>(std::move(asset)));
    }
    // Throws AssetError for a name that does not resolve.
    template <class T>
    static AssetRef<T> Get(const std::string& name) {
        return std::static_pointer_cast<T>(GetOf(typeid(T), name));
    }
    template <class T>
    static std::string KindName() {
        return KindNameOf(typeid(T));
    }

    // Root folder of file assets; defaults to $SAWFLY_ASSETS_DIR, else the source tree's assets/.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path root();
    // A relative name without '..' steps: a file inside the asset folder.
    static bool IsInsideRoot(const std::filesystem::path& name);
    // Forgets every resolved asset (builders and loaders stay).
    static void ClearCache();

    static void AddKindOf(std::type_index type, std::string kindName);
    static void AddBuilderOf(std::type_index type, std::string name, AnyBuilder build);
    static void AddLoaderOf(std::type_index type, std::string extension, AnyLoader load);
    static void AddAssetOf(std::type_index type, const std::string& name, std::shared_ptr<Asset> asset);
    static std::shared_ptr<Asset> GetOf(std::type_index type, const std::string& name);
    static std::string KindNameOf(std::type_index type);
};

struct AssetKindRegistrar {
    AssetKindRegistrar(std::type_index type, const char* kindName) {
        AssetRegistry::AddKindOf(type, kindName);
    }
};

}  // namespace sf

// At namespace scope of a .cpp: names the asset type in messages ("unknown mesh 'bx'").
#define SF_ASSET_KIND(Type, kindName) \
    static const ::sf::AssetKindRegistrar SfAssetKind_##Type(typeid(Type), kindName);
