/*
 * Checks that editing a renderer's material leaves the shared material and other renderers alone,
 * and how a Material keeps its properties. Calling material() or materials() swaps a renderer's
 * shared entries for instances of its own, while sharedMaterial() reads the list without making
 * any. The renderer tests therefore set the shared list first, then edit through the instances,
 * then look for leaks.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, InstancesAreIndependentPerRenderer) {
    auto wall = std::make_shared<Material>("Cutout");
    wall->SetAssetName("Wall");
    wall->SetFloat("_CutoutSize", 0.5f);
    MeshRenderer& a = Make("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = Make("B").AddComponent<MeshRenderer>();
    MeshRenderer& untouched = Make("C").AddComponent<MeshRenderer>();
    for (MeshRenderer* r : {&a, &b, &untouched})
        r->sharedMaterials = {wall, wall};

    // Asking for the list is what makes the instances, one per slot, even though both slots hold
    // the same wall.
    for (const auto& m : a.materials())
        m->SetVector("_CutoutPos", {0.25f, 0.75f, 0, 0});
    b.material()->SetFloat("_CutoutSize", 0.1f);

    EXPECT_EQ(a.materials()[0]->GetVector("_CutoutPos"), glm::vec4(0.25f, 0.75f, 0, 0));
    EXPECT_EQ(a.materials()[1]->GetVector("_CutoutPos"), glm::vec4(0.25f, 0.75f, 0, 0));
    // An instance starts with the shared material's values, so the 0.5 set on the wall is still
    // there.
    EXPECT_EQ(a.materials()[0]->GetFloat("_CutoutSize"), 0.5f);
    EXPECT_FALSE(b.material()->HasProperty("_CutoutPos"));
    EXPECT_EQ(b.material()->GetFloat("_CutoutSize"), 0.1f);
    EXPECT_FALSE(wall->HasProperty("_CutoutPos"));
    EXPECT_EQ(wall->GetFloat("_CutoutSize"), 0.5f);
    // Nobody asked this renderer for its own material, so it still points at the wall itself.
    EXPECT_EQ(untouched.sharedMaterial(), wall.get());
    EXPECT_NE(a.materials()[0], a.materials()[1]);
    // Repeated calls return the instance already made; a fresh copy each time would lose earlier
    // edits.
    EXPECT_EQ(a.material(), a.materials()[0].get());
    EXPECT_TRUE(a.OwnsInstance(0));
    EXPECT_FALSE(untouched.OwnsInstance(0));
    EXPECT_EQ(a.material()->assetName(), "Wall (Instance)");
    EXPECT_EQ(a.material()->shader, "Cutout");
}

TEST_F(MaterialTest, ACopiedMaterialListGetsItsOwnInstances) {
    MeshRenderer& original = Make("Original").AddComponent<MeshRenderer>();
    original.SetSharedMaterial(std::make_shared<Material>());
    original.material()->SetColor("_InnerGlow", Color::Red());
    MeshRenderer& copy = Make("Copy").AddComponent<MeshRenderer>();
    // The copied list now holds the original's instance, not a shared material. The copy must see
    // that this instance is not its own and make another, or the blue below would land on the
    // original.
    copy.sharedMaterials = original.sharedMaterials;  // as a clone of the object copies the field

    copy.material()->SetColor("_InnerGlow", Color::Blue());
    EXPECT_EQ(original.material()->GetColor("_InnerGlow"), Color::Red());
    EXPECT_EQ(copy.material()->GetColor("_InnerGlow"), Color::Blue());
}

TEST_F(MaterialTest, EmptyListHasNoMaterial) {
    MeshRenderer& r = Make("R").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    EXPECT_TRUE(r.materials().empty());
}

TEST(MaterialProperties, TextureOffsetRoundTripsPerTextureProperty) {
    Material chain;
    EXPECT_EQ(chain.GetTextureOffset("_MainTex"), glm::vec2(0.0f));
    EXPECT_EQ(chain.GetTextureScale("_MainTex"), glm::vec2(1.0f));
    // Offsets are kept exactly as given, neither wrapped into 0..1 nor clamped, even when large or
    // negative.
    const float offsets[] = {0.0f, 1.0f, 123.456f, 500.01f, -3.5f};
    for (float x : offsets) {
        chain.SetTextureOffset("_MainTex", {x, 0.0f});
        EXPECT_EQ(chain.GetTextureOffset("_MainTex"), glm::vec2(x, 0.0f));
        EXPECT_EQ(chain.mainTextureOffset(), glm::vec2(x, 0.0f));
    }
    chain.SetTextureOffset("_DetailTex", {0.0f, 2.0f});
    // The last offset of the loop, untouched by the edit to the other texture.
    EXPECT_EQ(chain.GetTextureOffset("_MainTex"), glm::vec2(-3.5f, 0.0f));
    EXPECT_EQ(chain.GetTextureOffset("_DetailTex"), glm::vec2(0.0f, 2.0f));
}

TEST(MaterialProperties, UnsetPropertiesReadAsDefaultsAndEditsBumpTheRevision) {
    Material m;
    EXPECT_EQ(m.GetColor("_FresnelColor"), Color::White());
    EXPECT_EQ(m.GetFloat("_FalloffSize"), 0.0f);
    EXPECT_EQ(m.GetVector("_CutoutPos"), glm::vec4(0.0f));
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    // Compared as greater and not as one more, so a single edit may raise the revision by any
    // amount.
    const uint64_t before = m.revision();
    m.SetColor("_FresnelColor", Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_GT(m.revision(), before);
    // Colours are stored as given: the glow colours may be negative.
    m.SetColor("_InnerGlow", Color(-1.0f, -0.5f, 0.0f, 1.0f));
    EXPECT_EQ(m.GetColor("_InnerGlow"), Color(-1.0f, -0.5f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace sf::test
