/*
 * Builds the town once, as a tree under one root: Build lays out four mirrored corners, shifts
 * them past kept-out ground and fills each with buildings, gardens, lampposts and figures. Painter
 * turns a corner's u and v into crossroad positions, so a model is written once and serves all
 * four corners. Those positions go into the mesh vertices, and the objects holding the meshes keep
 * their default transforms. A corner's variants stand on the same ground and reach
 * Crossroad_Visual as groups to choose from. Shadow flags and batching come last, once every
 * visual exists.
 */
#include "traffic/content/SceneryContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Extensions.h"
#include "engine//core/Random.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Transform.h"
#include "traffic/scenery/CivilianRandomizer.h"
#include "traffic/scenery/Crossroad_Visual.h"
#include "traffic/scenery/LampLights.h"
#include "traffic/scenery/SceneryBatches.h"

namespace SceneryContent {

namespace {

// The light's turns about the vertical, in degrees, and how far out its targets stand.
constexpr float kLightYaws[] = {0.0f, -30.0f, 30.0f};
constexpr float kLightTargetDistance = 50.0f;

using engine::Color;
using engine::MeshBuilder;
using engine::SceneObject;
using engine::Vec3;

const Color kLawn{0.42f, 0.7f, 0.36f, 1};
const Color kPaving{0.7f, 0.68f, 0.64f, 1};
const Color kRoofGrey{0.55f, 0.56f, 0.6f, 1};
const Color kVent{0.78f, 0.8f, 0.82f, 1};
const Color kTrunk{0.45f, 0.3f, 0.18f, 1};
const Color kLeaves[] = {{0.2f, 0.5f, 0.22f, 1}, {0.28f, 0.58f, 0.2f, 1}, {0.16f, 0.44f, 0.3f, 1}};
const Color kWater{0.3f, 0.6f, 0.85f, 1};
const Color kLampPole{0.25f, 0.27f, 0.3f, 1};
const Color kLampHead{1.0f, 0.93f, 0.7f, 1};

// A corner of the town: u runs away from the north-south road, v away from the east-west one, both from
// where the pavement ends; sx and sz say which way that is in crossroad space. shift moves the corner's
// buildings and gardens on along v, past ground they must leave free.
struct Corner {
    // With edge 5, at(2, 0, 3) on NorthWest (sx -1, sz 1) is (-7, 0, 8); a shift of 4 moves it to
    // (-7, 0, 12).
    const char* name;
    float sx, sz;
    float edge;
    float shift = 0.0f;
    Vec3 at(float u, float y, float v) const { return Vec3(sx * (edge + u), y, sz * (edge + v + shift)); }
    Corner unshifted() const { return Corner{name, sx, sz, edge}; }
};

// Where a corner's buildings and gardens reach, in its u and v, before any shift.
constexpr float kModelsU[] = {0.0f, 3.9f};
// A model that grows past these ranges needs them widened, as ShiftFor tests nothing else. A park
// tree reaches farthest in u, 3.1 plus a crown of 0.75 making 3.85; the lawns fill the 11 in v.
constexpr float kModelsV[] = {0.0f, 11.0f};
// Grass left between kept-out ground and the first building past it.
constexpr float kClearance = 0.4f;

// How far along v the corner's models must move to leave every kept-out box free.
float ShiftFor(const Corner& c, const std::vector<engine::Bounds>& keepOut) {
    // With edge 5, a box over x 6 to 8 and z 5 to 9 lies at u 1 to 3 and v 0 to 4 of the NorthEast
    // corner, so the shift becomes 4 + 0.4 = 4.4.
    float shift = 0.0f;
    for (const engine::Bounds& k : keepOut) {
        const float u0 = c.sx * k.min.x - c.edge, u1 = c.sx * k.max.x - c.edge;
        const float v0 = c.sz * k.min.z - c.edge, v1 = c.sz * k.max.z - c.edge;
        // Where sx or sz is -1 the box's min and max change places: with edge 5, x from -8 to -6
        // gives u0 = 3 and u1 = 1.
        const float uLo = std::min(u0, u1), uHi = std::max(u0, u1), vLo = std::min(v0, v1), vHi = std::max(v0, v1);
        if (uHi <= kModelsU[0] || uLo >= kModelsU[1] || vHi <= kModelsV[0] + shift || vLo >= kModelsV[1] + shift)
            continue;
        shift = std::max(shift, vHi + kClearance);
    }
    return shift;
}

// Chains shapes in corner coordinates, all added to the one mesh in b. It holds the corner by
// reference, so the corner must outlive it.
struct Painter {
    MeshBuilder b;
    const Corner& c;
    explicit Painter(const Corner& corner) : c(corner) {}
    Painter& box(const Color& col, Vec3 size, float u, float y, float v) {
        // The builder keeps its transform between shapes, so each helper resets it first;
        // otherwise a box would inherit the place or tilt of the shape before it.
        b.resetTransform().color(col).box(size, c.at(u, y, v));
        return *this;
    }
    // A box standing on the ground: y is its height, centred at (u, v).
    Painter& block(const Color& col, float w, float h, float d, float u, float v, float base = 0.0f) {
        // Stacking works through base: the shop's vents start at 1.68, the 1.6 wall plus the 0.08
        // roof slab, and are centred at 1.68 + 0.175 = 1.855.
        return box(col, Vec3(w, h, d), u, base + 0.5f * h, v);
    }
    Painter& cylinder(const Color& col, float r, float h, float u, float v, float base = 0.0f, int seg = 10) {
        b.resetTransform().color(col).place(c.at(u, base + 0.5f * h, v)).cylinder(r, h, seg);
        return *this;
    }
    Painter& sphere(const Color& col, float r, float u, float y, float v) {
        b.resetTransform().color(col).place(c.at(u, y, v)).sphere(r, 8, 5);
        return *this;
    }
    Painter& cone(const Color& col, float r, float h, float u, float v, float base) {
        b.resetTransform().color(col).place(c.at(u, base + 0.5f * h, v)).cone(r, h, 8);
        return *this;
    }
    Painter& tree(float u, float v, int kind) {
        cylinder(kTrunk, 0.12f, 0.9f, u, v);
        // The remainder by 3 picks the colour and the parity picks the shape, so 0 is a ball and 3
        // a cone in the same green. A negative kind would index outside kLeaves.
        const Color leaves = kLeaves[kind % 3];
        if (kind % 2 == 0) return sphere(leaves, 0.75f, u, 1.3f, v);
        return cone(leaves, 0.7f, 1.6f, u, v, 0.7f);
    }
};

// Windows in a row along the road-facing side, seen when the view tilts.
void windows(Painter& p, float u0, float v0, float v1, float h, int floors, const Color& glass) {
    // The flats (v 0.2 to 6.6) get six panes a floor, from 0.7 to 5.7, as 6.7 is past the 6.3
    // limit. u0 must be the wall's face: a pane then stands 0.05 out of it and sinks 0.01 in.
    for (int f = 0; f < floors; ++f)
        for (float v = v0 + 0.5f; v < v1 - 0.3f; v += 1.0f)
            p.box(glass, Vec3(0.06f, 0.35f, 0.5f), u0 - 0.02f, 0.6f + f * h, v);
}

void shop(Painter& p, const Color& wall) {
    p.block(wall, 3.6f, 1.6f, 5.0f, 1.9f, 2.6f).block(kRoofGrey, 3.3f, 0.08f, 4.7f, 1.9f, 2.6f, 1.6f);
    p.block(kVent, 0.6f, 0.35f, 0.6f, 2.6f, 1.4f, 1.68f).block(kVent, 0.6f, 0.35f, 0.6f, 2.6f, 3.6f, 1.68f);
    // Six strips 0.8 wide, side by side, make a striped awning from v 0.1 to 4.9. It hangs 0.3 out
    // over the pavement, beyond the corner's u of 0.
    for (int i = 0; i < 6; ++i)
        p.box(i % 2 ? Color{0.95f, 0.95f, 0.92f, 1} : Color{0.85f, 0.2f, 0.22f, 1}, Vec3(0.5f, 0.08f, 0.8f), -0.05f, 1.25f,
              0.5f + 0.8f * static_cast<float>(i));
    windows(p, 0.1f, 0.2f, 5.0f, 1.0f, 1, {0.35f, 0.5f, 0.6f, 1});
    p.block({0.8f, 0.7f, 0.55f, 1}, 3.6f, 2.4f, 3.5f, 1.9f, 7.2f).block(kRoofGrey, 3.3f, 0.08f, 3.2f, 1.9f, 7.2f, 2.4f);
}

void flats(Painter& p, const Color& wall) {
    p.block(wall, 3.6f, 4.5f, 6.6f, 1.9f, 3.4f).block(kRoofGrey, 3.4f, 0.06f, 6.4f, 1.9f, 3.4f, 4.5f);
    for (float v : {0.15f, 6.65f}) p.block(wall, 3.6f, 0.25f, 0.14f, 1.9f, v, 4.5f);
    // The low walls and all that stands on this roof start at 4.5, the height of the main block;
    // change that height and every 4.5 base in this function must follow.
    for (float u : {0.17f, 3.63f}) p.block(wall, 0.14f, 0.25f, 6.6f, u, 3.4f, 4.5f);
    p.cylinder({0.6f, 0.45f, 0.35f, 1}, 0.5f, 0.8f, 2.6f, 5.3f, 4.5f).block({0.7f, 0.7f, 0.72f, 1}, 1.0f, 0.6f, 1.2f, 1.2f, 1.5f, 4.5f);
    windows(p, 0.1f, 0.2f, 6.6f, 1.1f, 4, {0.3f, 0.45f, 0.6f, 1});
    p.block({0.85f, 0.82f, 0.75f, 1}, 3.6f, 1.2f, 3.2f, 1.9f, 8.6f);
}

void house(Painter& p, const Color& wall, const Color& roof, float v) {
    p.block(wall, 3.0f, 1.2f, 2.6f, 1.8f, v);
    for (float side : {-1.0f, 1.0f}) {
        // Drawn on the builder directly, since Painter::box would reset the tilt. at() mirrors
        // positions only, so the angle takes sx as well; without it the slopes on the western
        // corners would not meet in a ridge.
        p.b.resetTransform().color(roof).place(p.c.at(1.8f + side * 0.75f, 1.55f, v),
                                                engine::math::euler(Vec3(0, 0, side * p.c.sx * -28.0f)));
        // At 28 degrees half the slab's 1.75 covers about 0.77 across, just over the 0.75 its
        // centre stands off, so the two slabs meet above the middle of the house.
        p.b.box(Vec3(1.75f, 0.12f, 2.8f));
    }
    p.block({0.55f, 0.35f, 0.3f, 1}, 0.3f, 0.7f, 0.3f, 2.5f, v + 0.6f, 1.3f);
}

void houses(Painter& p, const Color& wall) {
    house(p, wall, {0.72f, 0.32f, 0.25f, 1}, 1.7f);
    house(p, {0.93f, 0.9f, 0.82f, 1}, {0.4f, 0.42f, 0.5f, 1}, 5.0f);
    p.block(kLawn, 3.4f, 0.04f, 2.6f, 1.8f, 8.4f).tree(1.0f, 8.0f, 0).tree(2.6f, 9.0f, 1);
}

void tower(Painter& p, const Color& wall) {
    p.block(wall, 3.4f, 6.0f, 4.6f, 1.9f, 2.8f).block(wall, 2.6f, 1.4f, 3.4f, 1.9f, 2.8f, 6.0f);
    // 6.0 + 1.4 gives the 7.4 this slab lies on, and its 0.05 thickness the 7.45 of the disc.
    p.block(kRoofGrey, 2.4f, 0.05f, 3.2f, 1.9f, 2.8f, 7.4f).cylinder({0.95f, 0.8f, 0.2f, 1}, 0.9f, 0.03f, 1.9f, 2.8f, 7.45f, 12);
    windows(p, 0.2f, 0.6f, 5.0f, 1.2f, 5, {0.25f, 0.4f, 0.55f, 1});
    p.block(kPaving, 3.6f, 0.05f, 4.0f, 1.9f, 7.6f).tree(1.0f, 7.2f, 2).tree(2.8f, 8.4f, 0);
}

void cafe(Painter& p, const Color& wall) {
    p.block(wall, 3.6f, 1.3f, 3.6f, 1.9f, 5.8f).block({0.45f, 0.3f, 0.25f, 1}, 3.4f, 0.08f, 3.4f, 1.9f, 5.8f, 1.3f);
    p.block(kPaving, 3.6f, 0.04f, 3.6f, 1.9f, 2.0f);
    const Color parasols[] = {{0.9f, 0.3f, 0.3f, 1}, {0.98f, 0.85f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}};
    for (int i = 0; i < 3; ++i) {
        // The tables zigzag, u 0.9, 1.9, 2.9 with v 1.2, 2.0, 1.2: neighbours are about 1.28
        // apart, enough for parasols of radius 0.6, which a straight row 1.0 apart would not be.
        const float u = 0.9f + 1.0f * static_cast<float>(i), v = 1.2f + 0.8f * static_cast<float>(i % 2);
        p.cylinder({0.85f, 0.85f, 0.85f, 1}, 0.04f, 1.1f, u, v).cone(parasols[i], 0.6f, 0.3f, u, v, 1.0f);
        p.cylinder({0.6f, 0.45f, 0.3f, 1}, 0.28f, 0.45f, u, v);
    }
    p.block({0.95f, 0.92f, 0.85f, 1}, 3.6f, 2.0f, 2.6f, 1.9f, 9.2f);
}

void park(Painter& p) {
    p.block(kLawn, 3.8f, 0.05f, 11.0f, 1.9f, 5.5f);
    // The path is 0.01 higher than the lawn it crosses, so that its top shows instead of sharing
    // the lawn's plane.
    p.block(kPaving, 0.8f, 0.06f, 11.0f, 2.0f, 5.5f);
    for (int i = 0; i < 5; ++i) p.tree(i % 2 ? 0.8f : 3.1f, 1.0f + 2.1f * static_cast<float>(i), i);
    p.block({0.55f, 0.38f, 0.25f, 1}, 0.35f, 0.35f, 1.1f, 1.2f, 4.2f);
}

void playground(Painter& p) {
    p.block(kLawn, 3.8f, 0.05f, 11.0f, 1.9f, 5.5f).block({0.9f, 0.8f, 0.55f, 1}, 2.6f, 0.07f, 2.6f, 1.9f, 2.4f);
    p.block({0.9f, 0.3f, 0.25f, 1}, 0.4f, 1.0f, 1.4f, 1.3f, 2.4f).block({0.25f, 0.5f, 0.9f, 1}, 1.0f, 0.12f, 0.4f, 2.4f, 2.0f, 0.5f);
    p.block({0.3f, 0.45f, 0.2f, 1}, 3.4f, 0.7f, 0.6f, 1.9f, 6.0f);
    p.tree(1.0f, 8.2f, 1).tree(2.8f, 9.6f, 2).tree(2.9f, 7.4f, 0);
}

void pond(Painter& p) {
    // The water is 0.02 higher than the lawn for the same reason as the park's path; at the lawn's
    // height or below it would not show clearly.
    p.block(kLawn, 3.8f, 0.05f, 11.0f, 1.9f, 5.5f).cylinder(kWater, 1.4f, 0.07f, 1.9f, 4.0f, 0.0f, 14);
    const Color flowers[] = {{0.95f, 0.5f, 0.7f, 1}, {0.98f, 0.85f, 0.3f, 1}, {0.7f, 0.5f, 0.95f, 1}};
    for (int i = 0; i < 6; ++i) p.block(flowers[i % 3], 0.5f, 0.12f, 0.5f, 0.5f + 0.55f * static_cast<float>(i), 6.6f);
    p.tree(0.8f, 1.2f, 0).tree(3.0f, 8.5f, 1).tree(1.2f, 9.8f, 2);
}

struct Model {
    const char* name;
    void (*build)(Painter&, const Color&);
};
// Build loops over this table with a literal 5 and takes the wall colour modulo 5, so the table,
// kWalls and that loop must change together.
const Model kBuildings[] = {{"Shop", shop}, {"Flats", flats}, {"Houses", houses}, {"Tower", tower}, {"Cafe", cafe}};
const Color kWalls[] = {{0.93f, 0.78f, 0.6f, 1}, {0.75f, 0.55f, 0.5f, 1}, {0.85f, 0.85f, 0.8f, 1},
                        {0.6f, 0.68f, 0.78f, 1}, {0.95f, 0.88f, 0.7f, 1}};
struct Garden {
    const char* name;
    void (*build)(Painter&);
};
const Garden kGardens[] = {{"Park", park}, {"Playground", playground}, {"Pond", pond}};

std::shared_ptr<engine::Material> Lit(const char* name) { return engine::Material::create(name); }

// The new object's transform is left alone because the position is already in the vertices of b.
SceneObject& Visual(engine::World& world, const char* name, SceneObject& parent, MeshBuilder& b,
                    const std::shared_ptr<engine::Material>& m) {
    auto& o = world.create(name, &parent);
    o.add<engine::MeshVisual>(b.build(name), m);
    return o;
}

// Shared meshes of the figures: body slots top, skin, bottom, shoes (the female body has shoes before
// bottom); head slots skin, hair.
struct FigureMeshes {
    std::shared_ptr<engine::Mesh> maleBody, femaleBody, maleHead, femaleHead;
};
FigureMeshes MakeFigures() {
    FigureMeshes f;
    const Color white{1, 1, 1, 1};
    MeshBuilder mb;
    // The feet are at y 0: shoes reach 0.08, legs 0.5 and the top 0.9. Each nextSubmesh opens the
    // next material slot, so the order of these calls is the slot order.
    mb.color(white).box(Vec3(0.42f, 0.4f, 0.24f), Vec3(0, 0.7f, 0)).nextSubmesh();
    mb.box(Vec3(0.1f, 0.36f, 0.12f), Vec3(-0.26f, 0.68f, 0)).box(Vec3(0.1f, 0.36f, 0.12f), Vec3(0.26f, 0.68f, 0)).nextSubmesh();
    mb.box(Vec3(0.36f, 0.42f, 0.2f), Vec3(0, 0.29f, 0)).nextSubmesh();
    mb.box(Vec3(0.4f, 0.08f, 0.28f), Vec3(0, 0.04f, 0.03f));
    f.maleBody = mb.build("CivilianBodyMale");
    MeshBuilder fb;
    fb.color(white).box(Vec3(0.36f, 0.36f, 0.22f), Vec3(0, 0.72f, 0)).nextSubmesh();
    fb.box(Vec3(0.09f, 0.34f, 0.1f), Vec3(-0.23f, 0.7f, 0)).box(Vec3(0.09f, 0.34f, 0.1f), Vec3(0.23f, 0.7f, 0)).nextSubmesh();
    fb.box(Vec3(0.34f, 0.08f, 0.26f), Vec3(0, 0.04f, 0.03f)).nextSubmesh();
    fb.place(Vec3(0, 0.33f, 0)).cone(0.27f, 0.5f, 8);
    f.femaleBody = fb.build("CivilianBodyFemale");
    MeshBuilder mh;
    mh.color(white).sphere(0.16f, 8, 5).nextSubmesh().box(Vec3(0.3f, 0.08f, 0.3f), Vec3(0, 0.13f, -0.01f));
    f.maleHead = mh.build("CivilianHeadMale");
    MeshBuilder fh;
    fh.color(white).sphere(0.15f, 8, 5).nextSubmesh().sphere(0.17f, 8, 5);
    f.femaleHead = fh.build("CivilianHeadFemale");
    return f;
}

// What all 32 figures share, so that meshes, materials and pools are made or loaded once. slots
// holds the materials in the order top, skin, bottom, shoes.
struct FigureKit {
    FigureMeshes meshes;
    std::vector<std::shared_ptr<engine::Material>> slots;
    std::shared_ptr<const NPC_ColourPool> base, male, female;
};

void Civilian(engine::World& world, SceneObject& parent, const FigureKit& kit, const Vec3& at) {
    auto& root = world.create("Civilian", &parent);
    // The root stays inactive until the handles and colour pools below are filled in, so that
    // nothing run on activation finds CivilianRandomizer half set up.
    root.setActive(false);
    root.transform().setLocalPose(at, engine::math::euler(Vec3(0, Extensions::rng().rangeF(0, 360), 0)));
    auto& r = root.add<CivilianRandomizer>();
    auto variant = [&](const char* name, const std::shared_ptr<engine::Mesh>& body,
                       const std::shared_ptr<engine::Mesh>& head, engine::Handle<SceneObject>& rootOut,
                       engine::Handle<engine::MeshVisual>& bodyOut, engine::Handle<engine::MeshVisual>& headOut) {
        auto& v = world.create(name, &root);
        auto& b = v.add<engine::MeshVisual>(body);
        b.setMaterials({kit.slots.begin(), kit.slots.end()});
        auto& h = world.create("Head", &v);
        h.transform().setLocalPosition(Vec3(0, 1.05f, 0));
        auto& hv = h.add<engine::MeshVisual>(head);
        // The head has two submeshes against the body's four, so it takes only the first two
        // materials.
        hv.setMaterials({kit.slots.begin(), kit.slots.begin() + 2});
        rootOut = v;
        bodyOut = b;
        headOut = hv;
    };
    variant("Male", kit.meshes.maleBody, kit.meshes.maleHead, r.male_rootTransform, r.male_bodyRenderer,
            r.male_headRenderer);
    variant("Female", kit.meshes.femaleBody, kit.meshes.femaleHead, r.female_rootTransform, r.female_bodyRenderer,
            r.female_headRenderer);
    r.base_colourPool = kit.base;
    r.male_colourPool = kit.male;
    r.female_colourPool = kit.female;
    root.setActive(true);
}

void Lamps(engine::World& world, SceneObject& config, const Corner& c, bool alongNorthSouth,
           const std::shared_ptr<engine::Material>& lit, const std::shared_ptr<engine::Material>& glow) {
    for (float along : {1.6f, 7.4f}) {
        // -0.3 puts the post on the pavement, just before the corner's own ground. The head is
        // centred 0.35 nearer the road and is 0.7 long, so it spans -1.0 to -0.3, and the pool of
        // light lies under its far end at -1.0.
        const float u = alongNorthSouth ? -0.3f : along, v = alongNorthSouth ? along : -0.3f;
        Painter p(c);
        p.cylinder(kLampPole, 0.07f, 2.4f, u, v, 0.0f, 6);
        const float du = alongNorthSouth ? -0.35f : 0.0f, dv = alongNorthSouth ? 0.0f : -0.35f;
        p.box(kLampHead, alongNorthSouth ? Vec3(0.7f, 0.12f, 0.24f) : Vec3(0.24f, 0.12f, 0.7f), u + du, 2.4f, v + dv);
        auto& lamp = Visual(world, "Lamppost", config, p.b, lit);
        lamp.get<engine::MeshVisual>()->setReceiveShadows(false);
        MeshBuilder pool;
        pool.color({1, 1, 1, 1}).place(c.at(u + 2 * du, 0.02f, v + 2 * dv)).cylinder(1.5f, 0.02f, 16);
        // This strip spans y 2.31 to 2.35 while the head's underside is at 2.34, so 0.03 of it
        // shows below.
        pool.place(c.at(u + du, 2.33f, v + dv)).box(alongNorthSouth ? Vec3(0.6f, 0.04f, 0.18f) : Vec3(0.18f, 0.04f, 0.6f));
        auto& light = Visual(world, "LampGlow", config, pool, glow);
        light.get<engine::MeshVisual>()->setCastShadows(false);
        light.get<engine::MeshVisual>()->setReceiveShadows(false);
    }
}

}  // namespace

Crossroad_Visual& Build(engine::World& world, const CrossroadLayout& layout, float groundHeight,
                        const std::vector<engine::Bounds>& keepOut) {
    auto& root = world.create("Scenery");
    root.transform().setLocalPosition(Vec3(0, groundHeight, 0));
    auto& visual = root.add<Crossroad_Visual>();
    auto& lamps = root.add<LampLights>();
    lamps.glow = engine::Material::create("LampGlow", lamps.glowColour);
    lamps.glow->setUnlit(true);
    lamps.glow->setTransparent(true);

    const float edge = layout.centreHalfSize() + 0.15f;
    // North is +z and east +x. Index i also picks from buildingRoots and gardenRoots, so all three
    // lists must name the corners in the same order.
    Corner corners[] = {{"NorthWest", -1, 1, edge}, {"NorthEast", 1, 1, edge},
                        {"SouthWest", -1, -1, edge}, {"SouthEast", 1, -1, edge}};
    for (Corner& c : corners) c.shift = ShiftFor(c, keepOut);
    Crossroad_Visual::Node* buildingRoots[] = {&visual.northWestBuildingRoot, &visual.northEastBuildingRoot,
                                               &visual.southWestBuildingRoot, &visual.southEastBuildingRoot};
    Crossroad_Visual::Node* gardenRoots[] = {&visual.northWestGardenRoot, &visual.northEastGardenRoot,
                                             &visual.southWestGardenRoot, &visual.southEastGardenRoot};
    const auto building = Lit("Building");
    FigureKit kit{MakeFigures(), {Lit("Top"), Lit("Skin"), Lit("Bottom"), Lit("Shoes")},
                  engine::Resources::loadAsset<NPC_ColourPool>(kBasePool),
                  engine::Resources::loadAsset<NPC_ColourPool>(kMalePool),
                  engine::Resources::loadAsset<NPC_ColourPool>(kFemalePool)};
    auto& people = world.create("Civilians", &root);
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        auto& bRoot = world.create(std::string("Buildings_") + c.name, &root);
        auto& gRoot = world.create(std::string("Gardens_") + c.name, &root);
        *buildingRoots[i] = bRoot;
        *gardenRoots[i] = gRoot;
        for (int m = 0; m < 5; ++m) {
            Painter p(c);
            // Adding i turns the colours by one per corner: the Shop gets wall 0 at NorthWest and
            // wall 3 at SouthEast, and within a corner each building has a different entry.
            kBuildings[m].build(p, kWalls[(m + i) % 5]);
            Visual(world, kBuildings[m].name, bRoot, p.b, building);
        }
        for (const Garden& g : kGardens) {
            Painter p(c);
            g.build(p);
            auto& garden = Visual(world, g.name, gRoot, p.b, building);
            // As children of the garden the figures show and hide with it. Its transform is
            // untouched, so c.at() holds as a local position; 0.05 is the height of the lawn.
            for (float v : {2.8f, 6.4f}) Civilian(world, garden, kit, c.at(2.0f, 0.05f, v));
        }
        // People on the pavements stand where they always do, whatever moved the buildings behind them.
        const Corner kerb = c.unshifted();
        Civilian(world, people, kit, kerb.at(-0.35f, 0.0f, 4.2f + static_cast<float>(i)));
        Civilian(world, people, kit, kerb.at(0.6f + 0.4f * static_cast<float>(i), 0.0f, -0.35f));
    }
    for (bool northSouth : {true, false}) {
        auto& config = world.create(northSouth ? "Lampposts_NorthSouth" : "Lampposts_EastWest", &root);
        // Lampposts stand on the pavement, so they ignore the shift as the people there do. All of
        // them share lamps.glow, and a change to that one material reaches every lamp.
        for (const Corner& c : corners) Lamps(world, config, c.unshifted(), northSouth, building, lamps.glow);
        visual.lampostConfigs.emplace_back(config);
    }
    // Level with the light's pivot at the centre, so the light only turns about the vertical: the day's
    // arc keeps its height and the shadows fall to another side.
    for (float yaw : kLightYaws) {
        auto& target = world.create("LightTarget", &root);
        const float a = glm::radians(yaw);
        // -groundHeight cancels the root's own height, which leaves the target at y 0. Yaw 0 gives
        // x 0 and z 50, yaw 30 gives x 25 and z about 43.3.
        target.transform().setLocalPosition(Vec3(std::sin(a) * kLightTargetDistance, -groundHeight,
                                                 std::cos(a) * kLightTargetDistance));
        visual.lightingTransform.emplace_back(target);
    }
    // From straight above the town's shadows add little and cost much: it neither casts nor receives them,
    // so its pixels skip the shadow lookups and the shadow map covers only the road the traffic is on.
    for (engine::MeshVisual* m : root.findAllInChildren<engine::MeshVisual>(engine::Inactive::Include)) {
        // This loop must stay after the last visual is created, or later ones would keep their own
        // shadow flags; inactive objects are included for the same reason.
        m->setCastShadows(false);
        m->setReceiveShadows(false);
    }
    root.add<SceneryBatches>();
    return visual;
}

}  // namespace SceneryContent
