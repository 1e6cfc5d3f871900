/*
 * Builds a figure from simple solids placed on a named hierarchy of parts, all sharing one paint
 * material, with the colours set in the mesh builder. Build comes first and creates the parts,
 * body, eyes and mouth; AddItemVisuals needs the Built it returns, because every hat, sleeve or
 * prop hangs under one of those parts. The kParts table feeds both Build and PartPath, so the
 * paths agree with the real hierarchy. Item visuals start inactive, each tied to its item by a
 * CostumeReference.
 */
#include "wardrobe/ConductorFigure.h"

#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/World.h"
#include "wardrobe/Conductor_Eyes.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/ItemModels.h"

using engine::Color;
using engine::MeshBuilder;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float S = ConductorFigure::kScale;
// Converts model units to world units. Sizes and offsets must both go through D or a factor of S,
// or the figure would come apart when kScale changes.
Vec3 D(float x, float y, float z) { return Vec3(x, y, z) * S; }
Quat Euler(float x, float y, float z) { return engine::math::euler(Vec3(x, y, z)); }

const Color kDark{0.12f, 0.12f, 0.14f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Model units: hips at 1.0, head centre 0.36 above the head bone, shoulders 0.41 out.
constexpr float kHeadRadius = 0.36f;
// Kept in model units, so users multiply by S after adding their own offsets.
const Vec3 kHeadCentre(0.0f, 0.36f, 0.0f);
// Item hats are made for a head of radius 0.5 whose centre is 0.5 above their base.
constexpr float kHatScale = kHeadRadius / 0.5f;
constexpr float kPropScale = 0.5f;

// The offset is relative to the parent part and in model units; Build applies the scale.
struct PartSpec {
    const char* name;
    ConductorFigure::Part parent;  // PartCount: the model itself
    Vec3 at;
};

// Indexed by Part, so the rows must keep the enum's order. A parent must also stand before its
// children, because Build creates the parts in one pass. Offsets add up along a chain: a foot's
// pivot lies at 1.0 - 0.1 - 0.42 - 0.42 = 0.06 above the ground.
const PartSpec kParts[ConductorFigure::PartCount] = {
    {"Root", ConductorFigure::PartCount, {0.0f, 1.0f, 0.0f}},
    {"Body", ConductorFigure::Root, {0.0f, 0.1f, 0.0f}},
    {"Head", ConductorFigure::Body, {0.0f, 0.76f, 0.0f}},
    {"UpperRightArm", ConductorFigure::Body, {0.41f, 0.66f, 0.0f}},
    {"LowerRightArm", ConductorFigure::UpperRightArm, {0.0f, -0.42f, 0.0f}},
    {"UpperLeftArm", ConductorFigure::Body, {-0.41f, 0.66f, 0.0f}},
    {"LowerLeftArm", ConductorFigure::UpperLeftArm, {0.0f, -0.42f, 0.0f}},
    {"UpperRightLeg", ConductorFigure::Root, {0.15f, -0.1f, 0.0f}},
    {"LowerRightLeg", ConductorFigure::UpperRightLeg, {0.0f, -0.42f, 0.0f}},
    {"UpperLeftLeg", ConductorFigure::Root, {-0.15f, -0.1f, 0.0f}},
    {"LowerLeftLeg", ConductorFigure::UpperLeftLeg, {0.0f, -0.42f, 0.0f}},
    {"RightFoot", ConductorFigure::LowerRightLeg, {0.0f, -0.42f, 0.0f}},
    {"LeftFoot", ConductorFigure::LowerLeftLeg, {0.0f, -0.42f, 0.0f}},
    {"RightHand", ConductorFigure::LowerRightArm, {0.0f, -0.4f, 0.0f}},
    {"LeftHand", ConductorFigure::LowerLeftArm, {0.0f, -0.4f, 0.0f}},
};

engine::MeshVisual& Visual(SceneObject& o, const MeshBuilder& b, const std::string& name) {
    return o.add<engine::MeshVisual>(b.build(name), ConductorFigure::Paint());
}

SceneObject& Child(engine::World& world, SceneObject& parent, const char* name, const Vec3& at = Vec3(0.0f),
                   const Quat& rot = Quat(1, 0, 0, 0), const Vec3& scale = Vec3(1.0f)) {
    SceneObject& o = world.create(name, &parent);
    o.transform().setLocalPose(at, rot);
    o.transform().setLocalScale(scale);
    return o;
}

// Hangs a capsule down from the joint at the part's origin. A length of 0.46 puts its centre at
// -0.23 + 0.02 = -0.21, half way to the next joint at -0.42.
void LimbMesh(MeshBuilder& b, float radius, float length, const Color& c) {
    b.color(c).place(D(0.0f, -length * 0.5f + 0.02f, 0.0f)).capsule(radius * S, length * S, 10);
}

// Each mesh sits on the object of its own part, in that part's local space, so a clip or joint
// that turns the part carries the mesh along.
void BodyMeshes(const ConductorFigure::Built& f, const ConductorFigure::Look& look) {
    using P = ConductorFigure;
    {
        MeshBuilder b;
        b.color(look.trousers).place(D(0, 0, 0)).box(D(0.5f, 0.26f, 0.32f));
        Visual(*f.parts[P::Root], b, "ConductorHips");
    }
    {
        MeshBuilder b;
        b.color(look.shirt).place(D(0, 0.38f, 0)).box(D(0.64f, 0.72f, 0.38f));
        Visual(*f.parts[P::Body], b, "ConductorTorso");
    }
    {
        MeshBuilder b;
        b.color(look.skin).place(D(0, 0.03f, 0)).cylinder(0.1f * S, 0.12f * S, 8);
        b.color(look.skin).place(kHeadCentre * S).sphere(kHeadRadius * S, 14, 10);
        // The nose reaches z = 0.35 + 0.06 = 0.41, past the head's 0.36, and so shows which way
        // the figure faces.
        b.color(look.skin).place(D(0, 0.34f, 0.35f)).sphere(0.06f * S, 6, 4);
        // The hair's top is at 0.5 + 0.3 = 0.8 against the head's 0.72, and it sits slightly back
        // to leave the face free.
        if (look.hairOnTop) b.color(look.hair).place(D(0, 0.5f, -0.04f)).sphere(0.3f * S, 10, 6);
        Visual(*f.parts[P::Head], b, "ConductorHead");
    }
    for (P::Part arm : {P::UpperRightArm, P::UpperLeftArm}) {
        MeshBuilder b;
        LimbMesh(b, 0.1f, 0.46f, look.skin);
        Visual(*f.parts[arm], b, "ConductorUpperArm");
    }
    for (P::Part arm : {P::LowerRightArm, P::LowerLeftArm}) {
        MeshBuilder b;
        LimbMesh(b, 0.09f, 0.42f, look.skin);
        Visual(*f.parts[arm], b, "ConductorLowerArm");
    }
    for (P::Part hand : {P::RightHand, P::LeftHand}) {
        MeshBuilder b;
        b.color(look.skin).place(D(0, -0.04f, 0)).sphere(0.11f * S, 8, 6);
        Visual(*f.parts[hand], b, "ConductorHand");
    }
    for (P::Part leg : {P::UpperRightLeg, P::UpperLeftLeg}) {
        MeshBuilder b;
        LimbMesh(b, 0.12f, 0.46f, look.trousers);
        Visual(*f.parts[leg], b, "ConductorUpperLeg");
    }
    for (P::Part leg : {P::LowerRightLeg, P::LowerLeftLeg}) {
        MeshBuilder b;
        LimbMesh(b, 0.11f, 0.44f, look.trousers);
        Visual(*f.parts[leg], b, "ConductorLowerLeg");
    }
    for (P::Part foot : {P::RightFoot, P::LeftFoot}) {
        MeshBuilder b;
        // Shifted forward from the ankle so that the toes point along +z, the way the figure
        // faces.
        b.color(kDark).place(D(0, -0.03f, 0.07f)).box(D(0.2f, 0.12f, 0.32f));
        Visual(*f.parts[foot], b, "ConductorFoot");
    }
}

// One eye style: a renderer for both eyes, open or closed.
engine::Handle<engine::MeshVisual> EyePair(engine::World& world, SceneObject& eyes, const char* name,
                                           const std::function<void(MeshBuilder&, float side)>& eye) {
    // Both eyes go into one mesh, so a single renderer switches the pair.
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) eye(b, side);
    SceneObject& o = Child(world, eyes, name);
    auto& v = Visual(o, b, name);
    // All styles occupy the same place on the face, so each starts disabled and Conductor_Eyes
    // enables the one wanted.
    v.setEnabled(false);
    v.setCastShadows(false);
    return engine::Handle<engine::MeshVisual>(v);
}

// Side is -1 for the figure's left and 1 for its right. The point lies about 0.34 from the head's
// centre, just inside the radius of 0.36, so an eyeball placed there is partly sunk into the face.
Vec3 EyeAt(float side, float dy = 0.0f) { return (kHeadCentre + Vec3(side * 0.13f, 0.05f + dy, 0.31f)) * S; }

void ClosedEye(MeshBuilder& b, float side, const Color& c) {
    b.color(c).place(EyeAt(side) + D(0, 0, 0.03f)).box(D(0.13f, 0.03f, 0.04f));
}

// The component goes on the model while the renderers hang under the head, so the eyes follow the
// head's movement. Build later finds their parent by the name Eyes.
void BuildEyes(engine::World& world, SceneObject& model, SceneObject& head) {
    SceneObject& eyes = Child(world, head, "Eyes");
    auto& e = model.add<Conductor_Eyes>();
    const Color zombie{0.75f, 0.95f, 0.45f, 1.0f}, red{0.8f, 0.1f, 0.1f, 1.0f}, pink{0.95f, 0.45f, 0.6f, 1.0f};
    const Color lid{0.9f, 0.72f, 0.6f, 1.0f};
    e.eyesOpen = {EyePair(world, eyes, "Eyes_Open", [](MeshBuilder& b, float s) {
        b.color(kWhite).place(EyeAt(s)).sphere(0.07f * S, 8, 6);
        // The pupil reaches 0.05 + 0.04 = 0.09 forward, beyond the white's 0.07; without the
        // offset it would be buried inside.
        b.color(kDark).place(EyeAt(s) + D(0, 0, 0.05f)).sphere(0.04f * S, 6, 4);
    })};
    e.eyesClosed = {EyePair(world, eyes, "Eyes_Closed", [](MeshBuilder& b, float s) { ClosedEye(b, s, kDark); })};
    e.eyesZombieOpen = {EyePair(world, eyes, "Eyes_ZombieOpen", [&](MeshBuilder& b, float s) {
        // The sizes differ on purpose of the style: 0.09 on the right and 0.06 on the left.
        b.color(zombie).place(EyeAt(s)).sphere((s > 0 ? 0.09f : 0.06f) * S, 8, 6);
        b.color(red).place(EyeAt(s) + D(0, 0, 0.06f)).sphere(0.03f * S, 6, 4);
    })};
    e.eyesZombieClosed = {EyePair(world, eyes, "Eyes_ZombieClosed", [&](MeshBuilder& b, float s) { ClosedEye(b, s, red); })};
    e.eyesBigOpen = {EyePair(world, eyes, "Eyes_BigOpen", [](MeshBuilder& b, float s) {
        b.color(kWhite).place(EyeAt(s, 0.02f)).sphere(0.11f * S, 10, 6);
        b.color(kDark).place(EyeAt(s, 0.02f) + D(0, 0, 0.07f)).sphere(0.07f * S, 8, 6);
        // The glint's sideways shift is not multiplied by s, so it falls on the same side of both
        // eyes, as a reflection would.
        b.color(kWhite).place(EyeAt(s, 0.05f) + D(0.02f, 0, 0.12f)).sphere(0.02f * S, 4, 3);
    })};
    e.eyesBigClosed = {EyePair(world, eyes, "Eyes_BigClosed", [](MeshBuilder& b, float s) { ClosedEye(b, s, kDark); })};
    e.eyesSleepyOpen = {EyePair(world, eyes, "Eyes_SleepyOpen", [&](MeshBuilder& b, float s) {
        b.color(kWhite).place(EyeAt(s)).sphere(0.07f * S, 8, 6);
        b.color(kDark).place(EyeAt(s, -0.02f) + D(0, 0, 0.05f)).sphere(0.035f * S, 6, 4);
        // The lid covers the upper part of the white, and the pupil above is lowered by 0.02 to
        // stay in view below it.
        b.color(lid).place(EyeAt(s, 0.035f) + D(0, 0, 0.02f)).box(D(0.16f, 0.07f, 0.1f));
    })};
    e.eyesSleepyClosed = {EyePair(world, eyes, "Eyes_SleepyClosed", [&](MeshBuilder& b, float s) { ClosedEye(b, s, lid); })};
    e.eyesBeautyOpen = {EyePair(world, eyes, "Eyes_BeautyOpen", [&](MeshBuilder& b, float s) {
        b.color(kWhite).place(EyeAt(s)).sphere(0.075f * S, 8, 6);
        b.color(Color{0.2f, 0.45f, 0.8f, 1.0f}).place(EyeAt(s) + D(0, 0, 0.05f)).sphere(0.04f * S, 6, 4);
        // Multiplying the shift and the roll by s mirrors the lash line, so the outer end rises on
        // both eyes.
        b.color(kDark).place(EyeAt(s, 0.07f) + D(s * 0.02f, 0, 0.02f), Euler(0, 0, s * 15.0f)).box(D(0.16f, 0.025f, 0.05f));
        b.color(pink).place(EyeAt(s, 0.09f), Euler(0, 0, s * 10.0f)).box(D(0.12f, 0.02f, 0.06f));
    })};
    e.eyesBeautyClosed = {EyePair(world, eyes, "Eyes_BeautyClosed", [&](MeshBuilder& b, float s) { ClosedEye(b, s, pink); })};
}

// ---- Item visuals -------------------------------------------------------------------------------

SceneObject& Reference(engine::World& world, SceneObject& parent, const ItemRef& item, const std::string& name,
                       bool setOnly = false, bool offhand = false) {
    SceneObject& o = world.create(name, &parent);
    o.add<CostumeReference>(item, setOnly, offhand);
    // Inactive from the start, so the visuals of all items can hang on the figure together without
    // showing.
    o.setActive(false);
    return o;
}

// Accepts only an array of exactly three numbers and makes the colour opaque: [1, 0.5, 0] is used,
// while a fourth entry or a string gives the fallback. The contains test must precede m[key],
// since looking up a missing key in a const json object is undefined.
Color ModelColor(const EquippableItem& item, const char* key, const Color& fallback) {
    const auto& m = item.model;
    if (!m.is_object() || !m.contains(key) || !m[key].is_array() || m[key].size() != 3) return fallback;
    for (const auto& v : m[key])
        if (!v.is_number()) return fallback;
    return Color{m[key][0].get<float>(), m[key][1].get<float>(), m[key][2].get<float>(), 1.0f};
}

// A missing or non-string shape matches none of the names the callers compare with, so the item
// takes its plain form.
std::string Shape(const EquippableItem& item) {
    const auto& m = item.model;
    return m.is_object() && m.contains("shape") && m["shape"].is_string() ? m["shape"].get<std::string>() : "";
}

Color Darker(const Color& c, float f) { return Color{c.r * f, c.g * f, c.b * f, 1.0f}; }

void AddHat(engine::World& world, const ConductorFigure::Built& f, const ItemRef& hat) {
    SceneObject& ref = Reference(world, *f.parts[ConductorFigure::Head], hat, "Hat_" + hat->uniqueID);
    // The scale is 0.36 / 0.5 = 0.72, so the hat's own centre lies 0.5 * 0.72 = 0.36 above its
    // base. Lowering the base by that much from the head's centre makes the two centres coincide.
    ref.transform().setLocalPosition((kHeadCentre - Vec3(0.0f, 0.5f * kHatScale, 0.0f)) * S);
    ref.transform().setLocalScale(Vec3(kHatScale * S));
    ref.add<engine::MeshVisual>(ItemModels::BuildMesh(*hat), ConductorFigure::Paint());
}

// Splits the outfit over the parts it covers, with one reference for each, so every piece follows
// its own joint. All the pieces name the same item.
void AddOutfit(engine::World& world, const ConductorFigure::Built& f, const ItemRef& outfit, const Color& trim) {
    using P = ConductorFigure;
    const std::string shape = Shape(*outfit);
    const Color p = ModelColor(*outfit, "primary", kWhite);
    const Color s = ModelColor(*outfit, "secondary", kDark);
    const bool fluffy = shape == "fluffy", dress = shape == "dress";
    const std::string id = outfit->uniqueID;
    {
        MeshBuilder b;
        // Slightly larger than the bare torso in every direction, so the shirt underneath does not
        // show through.
        b.color(p).place(D(0, 0.38f, 0)).box(D(0.68f, 0.74f, 0.42f));
        b.color(s).place(D(0, 0.74f, 0)).box(D(0.4f, 0.08f, 0.44f));
        b.color(s).place(D(0, 0.06f, 0)).box(D(0.7f, 0.1f, 0.44f));
        if (fluffy) {
            b.color(kWhite).place(D(0, 0.45f, 0.21f)).sphere(0.12f * S, 8, 5);
            b.color(kWhite).place(D(0, 0.2f, 0.21f)).sphere(0.12f * S, 8, 5);
        }
        Visual(Reference(world, *f.parts[P::Body], outfit, "Outfit_" + id), b, "OutfitTorso");
    }
    {
        MeshBuilder b;
        // A skirt takes the place of the hip box, and the trouser legs further down are left out
        // as well.
        if (dress) {
            b.color(p).place(D(0, -0.3f, 0)).cone(0.52f * S, 0.55f * S, 14);
            b.color(s).place(D(0, -0.1f, 0)).cylinder(0.36f * S, 0.05f * S, 14);
        } else {
            b.color(fluffy ? p : Darker(s, 0.6f)).place(D(0, 0, 0)).box(D(0.54f, 0.28f, 0.36f));
        }
        Visual(Reference(world, *f.parts[P::Root], outfit, "Outfit_" + id + "_Hips"), b, "OutfitHips");
    }
    for (P::Part arm : {P::UpperRightArm, P::UpperLeftArm}) {
        MeshBuilder b;
        LimbMesh(b, 0.12f, 0.4f, p);
        Visual(Reference(world, *f.parts[arm], outfit, "Outfit_" + id + "_Sleeve"), b, "OutfitSleeve");
    }
    if (!dress)
        for (P::Part leg : {P::UpperRightLeg, P::UpperLeftLeg, P::LowerRightLeg, P::LowerLeftLeg}) {
            MeshBuilder b;
            // The radius of 0.135 covers the upper leg's 0.12 and the lower leg's 0.11, so one
            // size serves both.
            LimbMesh(b, 0.135f, 0.44f, fluffy ? p : Darker(s, 0.6f));
            Visual(Reference(world, *f.parts[leg], outfit, "Outfit_" + id + "_Leg"), b, "OutfitLeg");
        }
    // Epaulettes in the hat's colour: they show only once the whole costume is worn.
    for (P::Part arm : {P::UpperRightArm, P::UpperLeftArm}) {
        MeshBuilder b;
        // Flattened to 0.17 * 0.45 = 0.0765 in height, so that it lies on the shoulder like a pad.
        b.color(trim).place(D(0, 0.05f, 0), Quat(1, 0, 0, 0), Vec3(1.0f, 0.45f, 1.0f)).sphere(0.17f * S, 10, 6);
        Visual(Reference(world, *f.parts[arm], outfit, "Outfit_" + id + "_Set", true), b, "OutfitSet");
    }
}

ItemRef Recoloured(const ItemRef& prop) {
    // The item is shared, so the colours are swapped on a copy. An item without both colours comes
    // back looking the same.
    auto copy = std::make_shared<EquippableItem>(*prop);
    auto& m = copy->model;
    if (m.is_object() && m.contains("primary") && m.contains("secondary")) std::swap(m["primary"], m["secondary"]);
    return copy;
}

void AddProp(engine::World& world, const ConductorFigure::Built& f, const ItemRef& prop) {
    const std::string shape = Shape(*prop);
    // A dumbbell gets one visual in each hand, a stick gets two in the right hand with swapped
    // colours, and any other shape gets one in the right hand.
    const bool pair = shape == "dumbbell" || shape == "glove";
    const bool variant = shape == "stick" || shape == "box";
    auto place = [&](SceneObject& hand, bool offhand, const EquippableItem& look, const char* suffix) {
        // The reference keeps scale 1 so a costume's bonus can pump it; the look carries the size.
        SceneObject& ref = Reference(world, hand, prop, "Prop_" + prop->uniqueID + suffix, false, offhand);
        // The quarter turn about x tips the model's up axis forward to +z, so a prop points away
        // from the hand.
        SceneObject& lookObj = Child(world, ref, "Look", Vec3(0.0f), Euler(90.0f, 0.0f, 0.0f), Vec3(kPropScale * S));
        lookObj.add<engine::MeshVisual>(ItemModels::BuildMesh(look), ConductorFigure::Paint());
    };
    place(*f.rightProps, false, *prop, "");
    // Only the mesh uses the recoloured copy; the reference still names the original prop, so both
    // variants belong to the same item.
    if (variant) place(*f.rightProps, false, *Recoloured(prop), "_B");
    if (pair) place(*f.leftProps, true, *prop, "_Off");
}

}  // namespace

const char* ConductorFigure::PartPath(Part p) {
    // Built once and kept for the life of the program, so the returned pointers stay valid.
    // PartCount itself has no entry and must not be passed.
    static std::array<std::string, PartCount> paths = [] {
        std::array<std::string, PartCount> out;
        for (int i = 0; i < PartCount; ++i) {
            std::string path = kParts[i].name;
            // Climbs to the model and puts each parent in front: LeftHand becomes
            // Root/Body/UpperLeftArm/LowerLeftArm/LeftHand.
            for (Part up = kParts[i].parent; up != PartCount; up = kParts[up].parent)
                path = std::string(kParts[up].name) + "/" + path;
            out[static_cast<size_t>(i)] = path;
        }
        return out;
    }();
    return paths[static_cast<size_t>(p)].c_str();
}

ConductorFigure::Built ConductorFigure::Build(engine::World& world, SceneObject& model, const Look& look) {
    Built f;
    for (int i = 0; i < PartCount; ++i) {
        const PartSpec& spec = kParts[i];
        // The parent's pointer is already set here because of the order of kParts.
        SceneObject& parent = spec.parent == PartCount ? model : *f.parts[spec.parent];
        f.parts[static_cast<size_t>(i)] = &Child(world, parent, spec.name, spec.at * S);
    }
    // These anchors are separate from the hand parts, so scaling a prop leaves the hand's own size
    // alone.
    f.rightProps = &Child(world, *f.parts[RightHand], "PropScale", D(0, -0.06f, 0.02f));
    f.leftProps = &Child(world, *f.parts[LeftHand], "PropScale", D(0, -0.06f, 0.02f));
    BodyMeshes(f, look);
    BuildEyes(world, model, *f.parts[Head]);
    // The centre lies about 0.36 from the head's centre, right on its surface, so half of the ball
    // shows once the mouth is activated.
    SceneObject& mouth = Child(world, *f.parts[Head], "Mouth", (kHeadCentre + Vec3(0.0f, -0.15f, 0.33f)) * S);
    MeshBuilder b;
    b.color(Color{0.45f, 0.08f, 0.1f, 1.0f}).sphere(0.07f * S, 8, 5);
    Visual(mouth, b, "ConductorMouth");
    mouth.setActive(false);
    f.mouth = &mouth;
    f.eyes = f.parts[Head]->find("Eyes");
    return f;
}

// Null costumes and null items are skipped, and item types other than hat, outfit and prop get no
// visual. The setter is added even when the list is empty.
void ConductorFigure::AddItemVisuals(engine::World& world, SceneObject& model, const Built& built,
                                     const std::vector<CostumeRef>& costumes) {
    for (const CostumeRef& c : costumes) {
        if (!c) continue;
        Color trim = kWhite;
        // Runs ahead of the building pass because the outfit needs the hat's colour and may be
        // listed before it. Without a hat the trim stays white; with several, the last one counts.
        for (const ItemRef& item : c->requiredItems)
            if (item && item->type == ItemType::IT_Hat) trim = ModelColor(*item, "primary", kWhite);
        for (const ItemRef& item : c->requiredItems) {
            if (!item) continue;
            switch (item->type) {
                case ItemType::IT_Hat: AddHat(world, built, item); break;
                case ItemType::IT_Outfit: AddOutfit(world, built, item, trim); break;
                case ItemType::IT_Prop: AddProp(world, built, item); break;
                default: break;
            }
        }
    }
    // Added last, when all the references it is to dress already exist under the model.
    auto& setter = model.add<CostumeSetter>();
    setter.overrideMaterial = Silhouette();
}

std::shared_ptr<engine::Material> ConductorFigure::Paint() {
    // Created on the first call and shared by all figures, so a change to this material would show
    // on every one of them.
    static const auto material = engine::Material::create("ConductorPaint");
    return material;
}

std::shared_ptr<engine::Material> ConductorFigure::Silhouette() {
    static const auto material = [] {
        auto m = engine::Material::create("ConductorSilhouette", Color{0.08f, 0.08f, 0.12f, 1.0f});
        // Unlit, so the shape stays one flat dark colour whatever the light.
        m->setUnlit(true);
        return m;
    }();
    return material;
}
