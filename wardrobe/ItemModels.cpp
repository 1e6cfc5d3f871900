/*
 * Builds item models from coloured primitives and registers them as templates in a world.
 * BuildMesh reads a shape word and two colours from an item's JSON model and passes them to Hat,
 * Outfit or Prop by item type; these add their parts to one MeshBuilder. Register ties the
 * finished mesh to the item's visualObject name, and RegisterAll does so for the items of an
 * edition's costumes and for two fixed items. Missing or malformed shape and colour entries lead
 * to default forms and greys.
 */
#include "wardrobe/ItemModels.h"

#include <cmath>
#include <string>

#include "core/VersionOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "wardrobe/Costume.h"

using engine::Color;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;

namespace {

// Accepts an array of exactly three numbers, integers included: [1, 0.5, 0] becomes an opaque
// orange, while a fourth entry or a string in the array gives the fallback. Values are not
// clamped. find on JSON that is not an object returns end(), so a missing model needs no check of
// its own.
Color ColorField(const nlohmann::json& model, const char* key, Color fallback) {
    const auto it = model.find(key);
    if (it == model.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), 1.0f};
}

Quat Tilt(float xDeg, float zDeg = 0.0f) { return engine::math::euler(Vec3(xDeg, 0.0f, zDeg)); }

const Color kSkin{0.98f, 0.82f, 0.68f, 1.0f};
const Color kDark{0.15f, 0.15f, 0.17f, 1.0f};

// Hats sit on a head of radius 0.5 whose top is at y = 1.
void Hat(MeshBuilder& b, const std::string& shape, const Color& p, const Color& s) {
    // p is the main colour and s the trim. Words are compared exactly, so an unknown or empty
    // shape falls through to the plain box at the end.
    if (shape == "cap") {
        b.color(p).place(Vec3(0.0f, 0.9f, 0.0f)).sphere(0.5f, 12, 6);
        b.color(s).place(Vec3(0.0f, 0.88f, 0.45f)).box(Vec3(0.7f, 0.05f, 0.45f));
        b.color(s).place(Vec3(0.0f, 1.15f, 0.42f)).box(Vec3(0.22f, 0.18f, 0.05f));
    } else if (shape == "visor") {
        b.color(p).place(Vec3(0.0f, 0.92f, 0.0f)).cylinder(0.52f, 0.14f);
        b.color(s).place(Vec3(0.0f, 0.88f, 0.5f)).box(Vec3(0.8f, 0.04f, 0.5f));
    } else if (shape == "tophat") {
        b.color(p).place(Vec3(0.0f, 0.9f, 0.0f)).cylinder(0.75f, 0.06f);
        b.color(p).place(Vec3(0.0f, 1.35f, 0.0f)).cylinder(0.45f, 0.85f);
        // Trim is made slightly larger than the part it wraps, here radius 0.46 around a crown of
        // 0.45, because surfaces at the same depth would flicker. Keep such gaps when resizing
        // parts.
        b.color(s).place(Vec3(0.0f, 1.05f, 0.0f)).cylinder(0.46f, 0.15f);
    } else if (shape == "cone") {
        b.color(s).place(Vec3(0.0f, 0.9f, 0.0f)).cylinder(0.55f, 0.16f);
        b.color(p).place(Vec3(0.0f, 1.45f, -0.05f), Tilt(-15.0f)).cone(0.5f, 1.0f);
        b.color(s).place(Vec3(0.0f, 1.95f, -0.2f)).sphere(0.14f);
    } else if (shape == "dome" || shape == "helmet") {
        b.color(p).place(Vec3(0.0f, 0.85f, 0.0f)).sphere(0.58f, 12, 8);
        if (shape == "helmet") {
            b.color(s).place(Vec3(0.0f, 0.8f, 0.5f)).box(Vec3(0.7f, 0.18f, 0.12f));
            b.color(s).place(Vec3(0.0f, 1.45f, 0.0f)).box(Vec3(0.08f, 0.25f, 0.6f));
        } else {
            b.color(s).place(Vec3(0.0f, 1.45f, 0.0f)).sphere(0.16f);
        }
    } else if (shape == "band") {
        b.color(p).place(Vec3(0.0f, 0.9f, 0.0f)).cylinder(0.54f, 0.16f, 16);
        b.color(s).place(Vec3(0.0f, 1.1f, 0.45f)).cone(0.12f, 0.3f, 6);
    } else if (shape == "hair" || shape == "quiff" || shape == "curlers" || shape == "petals") {
        // An even count lets the i % 2 colours alternate all the way round; with an odd one the
        // last ball and the first would match.
        const int n = shape == "petals" ? 10 : 8;
        for (int i = 0; i < n; ++i) {
            // Steps evenly round a full turn, 36 degrees for ten balls and 45 for eight. Eight
            // centres at radius 0.42 lie about 0.32 apart, less than two ball radii of 0.2, so the
            // ring closes; ten at 0.7 lie about 0.43 apart against 0.48.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            const Color& c = i % 2 ? s : p;
            const float r = shape == "petals" ? 0.7f : 0.42f;
            b.color(c).place(Vec3(std::cos(a) * r, 0.95f, std::sin(a) * r)).sphere(shape == "petals" ? 0.24f : 0.2f, 8, 5);
        }
        b.color(shape == "petals" ? s : p).place(Vec3(0.0f, 1.0f, 0.0f)).sphere(0.42f, 10, 6);
        if (shape == "quiff") b.color(p).place(Vec3(0.0f, 1.3f, 0.45f), Tilt(-50.0f)).capsule(0.2f, 0.7f);
    } else if (shape == "beret") {
        b.color(p).place(Vec3(0.05f, 1.0f, 0.0f), Tilt(0.0f, 12.0f), Vec3(1.2f, 0.35f, 1.2f)).sphere(0.5f, 12, 6);
        b.color(s).place(Vec3(0.05f, 1.2f, 0.0f)).cylinder(0.04f, 0.12f);
    } else if (shape == "head") {
        b.color(p).place(Vec3(0.0f, 1.0f, 0.0f)).sphere(0.62f, 12, 8);
        b.color(s).place(Vec3(0.0f, 1.6f, 0.0f)).box(Vec3(0.12f, 0.3f, 0.5f));
        // This cone has a fixed colour that the item's model cannot change.
        b.color(Color{1.0f, 0.7f, 0.1f, 1.0f}).place(Vec3(0.0f, 1.0f, 0.65f), Tilt(90.0f)).cone(0.15f, 0.3f, 6);
    } else if (shape == "turban") {
        b.color(p).place(Vec3(0.0f, 1.0f, 0.0f), Quat(1, 0, 0, 0), Vec3(1.0f, 0.8f, 1.0f)).sphere(0.62f, 12, 8);
        b.color(s).place(Vec3(0.0f, 1.45f, 0.2f)).sphere(0.22f);
    } else if (shape == "chef") {
        b.color(p).place(Vec3(0.0f, 1.05f, 0.0f)).cylinder(0.48f, 0.35f);
        b.color(p).place(Vec3(0.0f, 1.5f, 0.0f), Quat(1, 0, 0, 0), Vec3(1.0f, 0.75f, 1.0f)).sphere(0.62f, 12, 8);
    } else if (shape == "wide") {
        b.color(p).place(Vec3(0.0f, 0.92f, 0.0f)).cylinder(1.0f, 0.05f, 18);
        b.color(p).place(Vec3(0.0f, 1.1f, 0.0f)).cylinder(0.45f, 0.35f);
        b.color(s).place(Vec3(0.0f, 1.0f, 0.0f)).cylinder(0.46f, 0.1f);
    } else {
        b.color(p).place(Vec3(0.0f, 1.0f, 0.0f)).box(Vec3(0.8f, 0.4f, 0.8f));
    }
}

// BuildMesh also sends item types other than hat and outfit here, so the final box serves them too
// when no shape word matches.
void Prop(MeshBuilder& b, const std::string& shape, const Color& p, const Color& s) {
    if (shape == "whistle") {
        b.color(p).place(Vec3(0.0f, 0.5f, 0.0f), Tilt(90.0f)).cylinder(0.28f, 0.5f);
        b.color(p).place(Vec3(0.0f, 0.5f, 0.35f)).box(Vec3(0.2f, 0.2f, 0.4f));
        b.color(s).place(Vec3(0.0f, 0.8f, 0.0f)).cylinder(0.05f, 0.3f);
    } else if (shape == "donut") {
        for (int i = 0; i < 12; ++i) {
            // Twelve balls 30 degrees apart have centres about 0.23 from each other and a radius
            // of 0.22, so they merge into a ring. i % 3 is 0 for 0, 3, 6 and 9, which gives four
            // balls the trim colour.
            const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
            b.color(i % 3 ? p : s).place(Vec3(std::cos(a) * 0.45f, 0.4f, std::sin(a) * 0.45f)).sphere(0.22f, 8, 5);
        }
    } else if (shape == "roll") {
        b.color(p).place(Vec3(0.0f, 0.45f, 0.0f)).cylinder(0.42f, 0.9f, 14);
        // The core is 0.92 long inside a roll of 0.9 and sits 0.005 higher, so it spans -0.005 to
        // 0.915 against 0 to 0.9 and shows at both ends.
        b.color(s).place(Vec3(0.0f, 0.455f, 0.0f)).cylinder(0.14f, 0.92f);
    } else if (shape == "ball" || shape == "coin") {
        if (shape == "coin") {
            b.color(p).place(Vec3(0.0f, 0.6f, 0.0f), Tilt(90.0f)).cylinder(0.6f, 0.14f, 18);
            b.color(s).place(Vec3(0.0f, 0.6f, 0.08f)).box(Vec3(0.12f, 0.6f, 0.04f));
        } else {
            b.color(p).place(Vec3(0.0f, 0.55f, 0.0f)).sphere(0.55f, 14, 10);
            b.color(s).place(Vec3(0.0f, 0.55f, 0.0f)).cylinder(0.56f, 0.04f, 14);
            b.color(s).place(Vec3(0.0f, 0.55f, 0.0f), Tilt(90.0f)).cylinder(0.56f, 0.04f, 14);
        }
    } else if (shape == "badge") {
        b.color(p).place(Vec3(0.0f, 0.6f, 0.0f), Tilt(90.0f)).cylinder(0.6f, 0.14f, 8);
        b.color(s).place(Vec3(0.0f, 0.6f, 0.08f), Tilt(90.0f)).cylinder(0.35f, 0.04f, 5);
    } else if (shape == "box" || shape == "bag" || shape == "sack") {
        b.color(p).place(Vec3(0.0f, 0.4f, 0.0f)).box(Vec3(0.8f, 0.8f, 0.8f));
        b.color(s).place(Vec3(0.0f, 0.4f, 0.0f)).box(Vec3(0.82f, 0.82f, 0.16f));
        b.color(s).place(Vec3(0.0f, 0.9f, 0.0f)).sphere(0.16f, 8, 5);
    } else if (shape == "dumbbell") {
        b.color(s).place(Vec3(0.0f, 0.4f, 0.0f), Tilt(0.0f, 90.0f)).cylinder(0.08f, 1.1f);
        // Weights 0.2 thick and centred at 0.5 reach out to 0.6, past the bar's end at 0.55, so
        // the bar does not poke through.
        b.color(p).place(Vec3(-0.5f, 0.4f, 0.0f), Tilt(0.0f, 90.0f)).cylinder(0.3f, 0.2f);
        b.color(p).place(Vec3(0.5f, 0.4f, 0.0f), Tilt(0.0f, 90.0f)).cylinder(0.3f, 0.2f);
    } else if (shape == "duck") {
        b.color(p).place(Vec3(0.0f, 0.35f, 0.0f), Quat(1, 0, 0, 0), Vec3(1.0f, 0.8f, 1.3f)).sphere(0.4f);
        b.color(p).place(Vec3(0.0f, 0.8f, 0.25f)).sphere(0.24f);
        b.color(s).place(Vec3(0.0f, 0.78f, 0.5f), Tilt(90.0f)).cone(0.08f, 0.18f, 6);
    } else if (shape == "bear") {
        b.color(p).place(Vec3(0.0f, 0.35f, 0.0f)).sphere(0.38f);
        b.color(p).place(Vec3(0.0f, 0.85f, 0.0f)).sphere(0.28f);
        b.color(s).place(Vec3(0.0f, 0.8f, 0.24f)).sphere(0.11f);
        b.color(p).place(Vec3(-0.22f, 1.08f, 0.0f)).sphere(0.1f);
        b.color(p).place(Vec3(0.22f, 1.08f, 0.0f)).sphere(0.1f);
    } else if (shape == "mirror" || shape == "rattle" || shape == "finger" || shape == "glove") {
        b.color(s).place(Vec3(0.0f, 0.3f, 0.0f)).cylinder(0.07f, 0.6f);
        // The handle above is common to the four shapes and the tests here add the head. Finger
        // and glove come out the same.
        if (shape == "mirror") b.color(p).place(Vec3(0.0f, 0.85f, 0.0f), Tilt(90.0f)).cylinder(0.32f, 0.06f, 14);
        if (shape == "rattle") b.color(p).place(Vec3(0.0f, 0.8f, 0.0f)).sphere(0.26f);
        if (shape == "finger" || shape == "glove") {
            b.color(p).place(Vec3(0.0f, 0.75f, 0.0f)).box(Vec3(0.5f, 0.45f, 0.25f));
            b.color(p).place(Vec3(0.12f, 1.2f, 0.0f)).box(Vec3(0.14f, 0.5f, 0.14f));
        }
    } else if (shape == "drumstick" || shape == "bone") {
        b.color(s).place(Vec3(0.0f, 0.35f, 0.0f)).cylinder(0.07f, 0.7f);
        b.color(p).place(Vec3(0.0f, 0.85f, 0.0f), Quat(1, 0, 0, 0), Vec3(1.0f, 1.3f, 1.0f)).sphere(0.24f);
        if (shape == "bone") b.color(p).place(Vec3(0.0f, 0.0f, 0.0f)).sphere(0.14f);
    } else if (shape == "sword" || shape == "comb" || shape == "stick") {
        b.color(s).place(Vec3(0.0f, 0.2f, 0.0f)).cylinder(0.06f, 0.4f);
        // One blade serves three shapes: 0.3 wide for the comb, 0.1 for sword and stick. The sword
        // alone gets a crosspiece.
        b.color(p).place(Vec3(0.0f, 0.85f, 0.0f)).box(Vec3(shape == "comb" ? 0.3f : 0.1f, 0.9f, 0.05f));
        if (shape == "sword") b.color(s).place(Vec3(0.0f, 0.4f, 0.0f)).box(Vec3(0.4f, 0.06f, 0.08f));
    } else if (shape == "can") {
        b.color(p).place(Vec3(0.0f, 0.4f, 0.0f)).cylinder(0.35f, 0.6f);
        b.color(s).place(Vec3(0.0f, 0.7f, 0.45f), Tilt(50.0f)).cylinder(0.06f, 0.6f);
    } else {
        b.color(p).place(Vec3(0.0f, 0.4f, 0.0f)).box(Vec3(0.6f, 0.8f, 0.6f));
    }
}

// Outfits: a torso from y = 0 to 1.2 with arms, the trim colour as belt and collar.
void Outfit(MeshBuilder& b, const std::string& shape, const Color& p, const Color& s) {
    // There is no fallback box for outfits: any word other than dress and fluffy gives the torso
    // with dark legs.
    const bool dress = shape == "dress";
    const bool fluffy = shape == "fluffy";
    b.color(p).place(Vec3(0.0f, 0.75f, 0.0f)).box(Vec3(0.9f, 0.9f, 0.5f));
    b.color(p).place(Vec3(-0.6f, 0.8f, 0.0f), Tilt(0.0f, -15.0f)).capsule(0.15f, 0.8f);
    b.color(p).place(Vec3(0.6f, 0.8f, 0.0f), Tilt(0.0f, 15.0f)).capsule(0.15f, 0.8f);
    b.color(s).place(Vec3(0.0f, 1.2f, 0.0f)).box(Vec3(0.5f, 0.1f, 0.52f));
    if (dress) {
        b.color(p).place(Vec3(0.0f, 0.15f, 0.0f)).cone(0.75f, 0.6f, 14);
        b.color(s).place(Vec3(0.0f, 0.32f, 0.0f)).cylinder(0.5f, 0.06f, 14);
    } else {
        b.color(s).place(Vec3(0.0f, 0.33f, 0.0f)).box(Vec3(0.92f, 0.1f, 0.52f));
        b.color(fluffy ? p : kDark).place(Vec3(-0.22f, 0.05f, 0.0f)).box(Vec3(0.36f, 0.5f, 0.4f));
        b.color(fluffy ? p : kDark).place(Vec3(0.22f, 0.05f, 0.0f)).box(Vec3(0.36f, 0.5f, 0.4f));
    }
    if (fluffy) b.color(s).place(Vec3(0.0f, 0.75f, 0.27f)).sphere(0.2f, 8, 5);
    // The hands sit where the tilted arms end. Half the arm's 0.8 length at 15 degrees goes about
    // 0.10 outwards and 0.39 down from (0.6, 0.8), to about (0.70, 0.41), which a ball of radius
    // 0.13 at (0.7, 0.35) covers. Moving or turning an arm means moving its hand too.
    b.color(kSkin).place(Vec3(-0.7f, 0.35f, 0.0f)).sphere(0.13f);
    b.color(kSkin).place(Vec3(0.7f, 0.35f, 0.0f)).sphere(0.13f);
}

}  // namespace

std::shared_ptr<engine::Mesh> ItemModels::BuildMesh(const EquippableItem& item) {
    const nlohmann::json& m = item.model;
    // The order of the tests matters: operator[] on a const object must not be given an absent
    // key, and get<std::string> throws for another type. A failed test gives the empty string,
    // which matches none of the shape words.
    const std::string shape = m.is_object() && m.contains("shape") && m["shape"].is_string()
                                  ? m["shape"].get<std::string>()
                                  : std::string();
    const Color p = ColorField(m, "primary", Color{0.8f, 0.8f, 0.8f, 1.0f});
    const Color s = ColorField(m, "secondary", Color{0.4f, 0.4f, 0.4f, 1.0f});
    MeshBuilder b;
    switch (item.type) {
        case ItemType::IT_Hat: Hat(b, shape, p, s); break;
        case ItemType::IT_Outfit: Outfit(b, shape, p, s); break;
        default: Prop(b, shape, p, s); break;
    }
    return b.build("Item_" + item.GetSerializationString());
}

void ItemModels::Register(engine::World& world, const EquippableItem& item) {
    // An empty visualObject gives no name to register under. A name already taken is left alone,
    // so the first item to use it supplies the model, and no second mesh is built when two
    // costumes share an item.
    if (item.visualObject.empty() || world.findTemplate(item.visualObject)) return;
    auto mesh = BuildMesh(item);
    // The lambda holds the mesh by shared pointer, so it lives as long as the template and is
    // reused for each object made from it.
    world.registerTemplate(item.visualObject, [mesh](engine::SceneObject& root) {
        // Created when the first template runs and then shared by items of all kinds, as the
        // static belongs to this one lambda.
        static const auto material = engine::Material::create("ItemModel");
        root.add<engine::MeshVisual>(mesh, material);
    });
}

void ItemModels::RegisterAll(engine::World& world, const VersionOptions& edition) {
    for (const std::string& path : edition.costumes)
        if (auto c = engine::Resources::loadAsset<Costume>(path))
            for (const ItemRef& item : c->requiredItems) Register(world, *item);
    // These two are loaded by their own paths, apart from the costume lists. As with the costumes
    // above, one that does not load is passed over here without stopping the rest.
    for (const char* path : {kCoinItem, kBadgeItem})
        if (auto item = engine::Resources::loadAsset<EquippableItem>(path)) Register(world, *item);
}
