// Physics material files (".json" under the asset folder):
//   { "format": "sawfly-physics-material", "version": 1, "friction": 0.6, "bounciness": 0.0 }
// Left-out values keep their defaults.
#include <stdexcept>

#include "platform/assets/AssetJson.h"
#include "platform/base/AssetRegistry.h"
#include "platform/physics/PhysicsMaterial.h"

namespace sf {

SF_ASSET_KIND(PhysicsMaterial, "physics material")

namespace {

// The range checks run after both fields are read, so they apply to the values the material ends
// up with, whether from the file or by default.
std::shared_ptr<PhysicsMaterial> ReadPhysicsMaterial(const std::filesystem::path& file) {
    const Json json = ReadAssetJson(file, "sawfly-physics-material", {"friction", "bounciness"});
    auto material = std::make_shared<PhysicsMaterial>();
    ReadAssetField(json, "friction", material->friction);
    ReadAssetField(json, "bounciness", material->bounciness);
    // Negating the comparison makes NaN fail as well; there is no upper limit.
    if (!(material->friction >= 0.0f))
        throw std::runtime_error("friction: must be 0 or more");
    // Both ends are allowed, and NaN fails here too.
    if (!(material->bounciness >= 0.0f && material->bounciness <= 1.0f))
        throw std::runtime_error("bounciness: must be between 0 and 1");
    return material;
}

// Initializing this constant runs the lambda, which registers the loader during static
// initialization.
const bool kRegistered = [] {
    AssetRegistry::AddFileLoader<PhysicsMaterial>(".json", &ReadPhysicsMaterial);
    return true;
}();

}  // namespace
}  // namespace sf
