#pragma once

#include <memory>
#include <string>

namespace sf {

// Base of every named, shareable resource (meshes, materials, sprites, fonts, animation clips,
// physics materials). Scene files refer to assets by name; the AssetRegistry resolves names.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetName() const { return assetName_; }
    void SetAssetName(std::string name) { assetName_ = std::move(name); }

private:
    std::string assetName_;
};

// A reference to an asset of kind T, shared by everything that uses it.
template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace sf
