#include "actors/Chain.h"

#include "platform/engine/Engine.h"

namespace sawfly {

SF_REGISTER(Chain, type) {
    type.Field("on", &Chain::on).Field("chain", &Chain::chain).Field("scrollSpeed", &Chain::scrollSpeed);
}

namespace {

// Past this the offset returns to 0, before float precision makes the scroll stutter.
constexpr float kOffsetWrap = 500.0f;

}  // namespace

void Chain::OnFrame() {
    sf::Material* material = chain.get();
    if (!on || material == nullptr) {
        return;
    }
    offset = offset + engine().time().deltaTime() * scrollSpeed;
    material->SetTextureOffset(sf::Material::kMainTex, glm::vec2(offset, 0.0f));
    if (material->GetTextureOffset(sf::Material::kMainTex).x > kOffsetWrap) {
        offset = 0.0f;
        material->SetTextureOffset(sf::Material::kMainTex, glm::vec2(0.0f));
    }
}

}  // namespace sawfly
