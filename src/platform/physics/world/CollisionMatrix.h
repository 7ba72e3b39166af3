#pragma once

#include <array>
#include <cstdint>

namespace sf {

// Which of the 32 layers collide (and overlap) with which. Symmetric; every pair collides by default.
class CollisionMatrix {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // Throws std::out_of_range for a layer outside 0..31.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Bit i set: `layer` collides with layer i.
    uint32_t mask(int layer) const;
    void SetAll(bool collide);
    // Changes with every edit, so the world knows when to refilter.
    uint64_t revision() const { return revision_; }

private:
    std::array<uint32_t, kLayerCount> rows_ = Filled();
    uint64_t revision_ = 0;

    static std::array<uint32_t, kLayerCount> Filled() {
        std::array<uint32_t, kLayerCount> rows{};
        rows.fill(kAllLayers);
        return rows;
    }
};

}  // namespace sf
