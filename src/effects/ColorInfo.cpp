/*
 * Picks one random colour at start, derives a second one from it and writes the pair to the
 * materials of one or two renderers. The pair is computed once, so both renderers match; h, s and
 * v keep the numbers behind the second colour.
 */
#include "effects/ColorInfo.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(ColorInfo, type) {
    type.Field("color", &ColorInfo::color)
        .Field("color_2", &ColorInfo::color_2)
        .Field("h", &ColorInfo::h)
        .Field("s", &ColorInfo::s)
        .Field("v", &ColorInfo::v);
}

namespace {

void Paint(sf::Renderer& renderer, const sf::Color& fresnel, const sf::Color& innerGlow) {
    sf::Material* material = renderer.material();
    if (material == nullptr)
        return;
    material->SetColor("_FresnelColor", fresnel);
    material->SetColor("_InnerGlow", innerGlow);
}

}  // namespace

void ColorInfo::OnStart() {
    sf::Renderer* first = color.Get();
    if (first == nullptr)
        throw std::runtime_error("ColorInfo on '" + sceneObject().name() + "': color is not set");
    const sf::Color chosen = engine().random().ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f);
    sf::Color::RGBToHSV(chosen, h, s, v);
    // The split into h, s and v has to come before the shift: a value of 0.75 becomes -79.25, and
    // the conversion back reads that.
    v -= kInnerGlowValueShift;
    const sf::Color innerGlow = sf::Color::HSVToRGB(h, s, v, true);
    Paint(*first, chosen, innerGlow);
    if (sf::Renderer* second = color_2.Get())
        Paint(*second, chosen, innerGlow);
}

}  // namespace sawfly
