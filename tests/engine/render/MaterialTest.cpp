// Materials as shared assets, their copies, and per-slot property blocks on mesh visuals.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Texture.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshVisual;
using engine::PropertyBlock;

// Components are exactly 0 or 1, so the colours can be compared with plain equality throughout.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
// Transparent black is what a colour read gives when nothing holds the name.
const Color kNone{0, 0, 0, 0};

TEST(Material, CopyIsIndependentButKeepsItsTextures) {
    auto original = Material::create("Car", kRed);
    original->setMainTexture(engine::Texture::create(4, 4, "Stripes"));
    original->setFloat("_Desaturation", 0.25f);
    auto copy = original->copy();

    EXPECT_EQ(copy->name(), "Car (Instance)");
    EXPECT_EQ(copy->color(), kRed);
    EXPECT_EQ(copy->getFloat("_Desaturation"), 0.25f);
    EXPECT_EQ(copy->mainTexture(), original->mainTexture()) << "the same texture object";

    // The copy is changed in every way the test knows, then the original is read back. A value
    // shared between the two would show up in the checks below.
    copy->setColor(kBlue);
    copy->setColor("_Tint", kRed);
    copy->setFloat("_Desaturation", 1.0f);
    // Both materials point at one texture object, but each has its own pointer to it: clearing the
    // copy's leaves the original's set.
    copy->setMainTexture(nullptr);
    EXPECT_EQ(original->color(), kRed);
    EXPECT_EQ(original->color("_Tint"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(original->getFloat("_Desaturation"), 0.25f);
    EXPECT_NE(original->mainTexture(), nullptr);
    EXPECT_NE(copy->serial(), original->serial());
}

// Two names are the exception to the zero: _Color, read by color() without a name, and _Tint both
// start out opaque white, and hasColor() already answers true for _Tint.
TEST(Material, UnsetNamesReadZero) {
    Material m("Plain");
    EXPECT_EQ(m.color(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(m.hasColor("_Tint"));
    EXPECT_FALSE(m.hasColor("_Emission"));
    // The value alone cannot tell an unset colour from one set to (0,0,0,0); hasColor() is what
    // separates the two.
    EXPECT_EQ(m.color("_Emission"), kNone);
    EXPECT_EQ(m.getFloat("_Glow"), 0.0f);
}

class MeshVisualTest : public test::WorldFixture {
protected:
    // Each call creates another object, so a test calls this once and keeps the reference. Slot 0
    // holds red and slot 1 holds blue, and the slot numbers in the tests rely on that order.
    MeshVisual& visual() {
        auto& v = world->create("Car").add<MeshVisual>(engine::Mesh::box());
        v.setMaterials({red, blue});
        return v;
    }
    // The fixture keeps its own pointers, so tests can compare slots by identity and see whether a
    // shared material was changed through a visual.
    std::shared_ptr<Material> red = Material::create("Red", kRed);
    std::shared_ptr<Material> blue = Material::create("Blue", kBlue);
};

TEST_F(MeshVisualTest, EffectiveColourIsTheBlocksWhenSetElseTheMaterials) {
    MeshVisual& v = visual();
    // Each block sets one name and leaves the other out, which shows that the choice between block
    // and material is made per name and not per slot.
    PropertyBlock tintOnly;
    tintOnly.setColor("_Tint", kBlue);
    PropertyBlock colour;
    colour.setColor("_Color", Color{0, 1, 0, 0.5f});
    v.setBlock(0, tintOnly);
    v.setBlock(1, colour);
    struct Case {
        int slot;
        const char* name;
        Color effective;
    } cases[] = {
        {0, "_Color", kRed},                // block without _Color: the material's
        {0, "_Tint", kBlue},                // the block's
        {1, "_Color", Color{0, 1, 0, 0.5f}},  // the block's, alpha included
        {1, "_Tint", Color{1, 1, 1, 1}},    // the material's default tint
        {1, "_Emission", kNone},            // neither has it
        {5, "_Color", kNone},               // no material, no block
    };
    for (const Case& c : cases) EXPECT_EQ(v.effectiveColor(c.slot, c.name), c.effective) << c.slot << " " << c.name;

    // Reading the block itself has no fallback to the material: slot 0 gives zero here, while
    // effectiveColor(0, "_Color") gave red above.
    EXPECT_EQ(v.getBlock(0).color("_Color"), kNone) << "an unset colour in a block reads (0,0,0,0)";
    // A slot without a block answers with an empty one, even past the two materials.
    EXPECT_TRUE(v.getBlock(3).empty());
    EXPECT_EQ(red->color(), kRed) << "blocks leave the shared material alone";
}

TEST_F(MeshVisualTest, GetBlockReturnsACopy) {
    MeshVisual& v = visual();
    // Slot 0 has no block yet, so this copy starts empty; changing it has no effect until
    // setBlock() stores it.
    PropertyBlock b = v.getBlock(0);
    b.setColor("_Color", kBlue);
    EXPECT_EQ(v.effectiveColor(0), kRed) << "until set back";
    v.setBlock(0, b);
    EXPECT_EQ(v.effectiveColor(0), kBlue);
    v.clearBlocks();
    // Removing the blocks uncovers the material's own colour, which was never overwritten.
    EXPECT_EQ(v.effectiveColor(0), kRed);
    EXPECT_EQ(v.effectiveFloat(0, "_Desaturation"), 0.0f);
}

TEST_F(MeshVisualTest, SlotsCanBeReplacedOneOrAllAndRestored) {
    MeshVisual& v = visual();
    // The list is copied but the materials in it are shared, so handing it back later restores the
    // very same objects.
    const MeshVisual::MaterialList recorded = v.copyMaterials();
    auto ghost = Material::create("Ghost", Color{1, 1, 1, 0.3f});

    v.setMaterial(1, ghost);
    EXPECT_EQ(v.material(0), red);
    EXPECT_EQ(v.material(1), ghost);
    EXPECT_EQ(recorded[1], blue) << "the copied list does not follow";

    // The list is built with materialCount() entries, two here, so every slot gets ghost.
    v.setMaterials(MeshVisual::MaterialList(v.materialCount(), ghost));
    EXPECT_EQ(v.material(0), ghost);
    v.setMaterials(recorded);
    EXPECT_EQ(v.materials(), recorded);

    // Writing past the end grows the list: slot 3 on two materials makes four slots, and the
    // skipped slot 2 is null.
    v.setMaterial(3, ghost);
    EXPECT_EQ(v.materialCount(), 4);
    EXPECT_EQ(v.material(2), nullptr);
    EXPECT_EQ(v.material(-1), nullptr);
    // A negative slot reads as null, but writing to it is refused with a warning.
    v.setMaterial(-1, ghost);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "slot -1 refused"));
}

TEST_F(MeshVisualTest, WorldBoundsFollowTheObject) {
    auto& o = world->create("Slab");
    auto& v = o.add<MeshVisual>(engine::Mesh::box(engine::Vec3(4, 1, 2)));
    o.transform().setPosition(engine::Vec3(10, 0, 0));
    // A quarter turn about y swaps the extents in x and z: the 4 x 1 x 2 box measures 2 along
    // world x and 4 along world z. Local bounds ignore the transform and compare exactly; the
    // turned ones need a tolerance for rounding.
    o.transform().setRotation(engine::math::euler(engine::Vec3(0, 90, 0)));
    EXPECT_EQ(v.localBounds(), (engine::Bounds{{-2, -0.5f, -1}, {2, 0.5f, 1}}));
    const engine::Bounds w = v.worldBounds();
    EXPECT_NEAR(w.size().x, 2.0f, 1e-5f) << "turned a quarter";
    EXPECT_NEAR(w.size().z, 4.0f, 1e-5f);
    EXPECT_NEAR(w.center().x, 10.0f, 1e-5f);
    EXPECT_EQ(o.add<MeshVisual>().localBounds(), engine::Bounds{}) << "no mesh";
}

}  // namespace
