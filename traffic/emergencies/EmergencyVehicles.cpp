/*
 * Builds the vehicles that emergencies bring in and registers them as car templates in a world. A
 * catalogue of entries, made once and shared, gives sizes, masses and colours; for each entry not
 * yet registered, a template is created, dressed with a body mesh and any moving parts or
 * behaviours, and then filled with the common car content. The template name ties an entry to its
 * dressing. Finally the ordinary chicken and ghost templates get their hop and bob, so those have
 * to be registered beforehand. In the meshes y is up, +z is the front and sizes come from the
 * entry where they can.
 */
#include "traffic/emergencies/EmergencyVehicles.h"

#include <cmath>
#include <string>

#include "core/qvlib/SFXGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/content/CarBodies.h"
#include "traffic/content/CarTemplateContent.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/emergencies/AnimalHopStopper.h"
#include "traffic/emergencies/BobPart.h"
#include "traffic/emergencies/ChickenBounce.h"
#include "traffic/emergencies/Footprint.h"
#include "traffic/emergencies/GhostBob.h"
#include "traffic/emergencies/GodzillaTrample.h"
#include "traffic/emergencies/StartStopper.h"
#include "traffic/emergencies/UFOBehaviour.h"
#include "traffic/emergencies/UFOBounce.h"
#include "traffic/emergencies/Zorvik_ErraticDriver.h"

using BriskoTools::VehicleTypeFlag;
using engine::Color;
using engine::MeshBuilder;
using engine::SceneObject;
using engine::Vec3;
using Entry = CarCatalog::Entry;
namespace math = engine::math;

namespace {

const Color kBlack{0.07f, 0.07f, 0.08f, 1};
const Color kDark{0.16f, 0.16f, 0.18f, 1};
const Color kWhite{0.96f, 0.96f, 0.94f, 1};
const Color kSteel{0.72f, 0.74f, 0.78f, 1};
const Color kRed{0.9f, 0.1f, 0.1f, 1};
const Color kBlue{0.1f, 0.3f, 0.95f, 1};
const Color kYellow{1.0f, 0.82f, 0.15f, 1};

// Derives axles and track from the size, so a 2.8 long, 1.35 wide car gets axles at +0.924 and
// -0.924 and a track of 0.567. Fields not set here, such as the wheel size, keep the defaults of
// Entry.
Entry Kind(VehicleTypeFlag flag, const char* name, float w, float l, float h, float mass, Color paint, Color trim) {
    Entry s;
    s.flag = flag;
    s.templateName = name;
    s.width = w;
    s.length = l;
    s.height = h;
    s.mass = mass;
    s.frontAxle = 0.33f * l;
    s.backAxle = -0.33f * l;
    s.track = 0.42f * w;
    s.paint = paint;
    s.trim = trim;
    return s;
}

// Flags repeat (the police car and the drifter share VTF_BlueCar), so the template name is what
// tells the entries apart, and Dress compares against it. push_back stores a copy, so adjustments
// to an entry must come before it is pushed.
std::vector<Entry> BuildKinds() {
    std::vector<Entry> all;
    Entry rig = Kind(VehicleTypeFlag::VTF_Lorry, "Car_BigRig", 1.7f, 7.2f, 2.0f, 80.0f, {0.85f, 0.16f, 0.12f, 1}, kSteel);
    rig.wheelRadius = 0.42f;
    rig.wheelWidth = 0.32f;
    // Replaces the derived axles at +2.376 and -2.376, moving both pairs nearer the ends.
    rig.frontAxle = 2.8f;
    rig.backAxle = -2.6f;
    all.push_back(rig);
    all.push_back(Kind(VehicleTypeFlag::VTF_BlueCar, "Car_Police", 1.35f, 2.8f, 1.1f, 45.0f, kWhite, kBlack));
    all.push_back(Kind(VehicleTypeFlag::VTF_RedCar, "Car_Robber", 1.35f, 2.7f, 1.0f, 45.0f, {0.22f, 0.22f, 0.25f, 1}, kYellow));
    Entry racer = Kind(VehicleTypeFlag::VTF_RedCar, "Car_Racer", 1.45f, 2.9f, 0.8f, 42.0f, {1.0f, 0.45f, 0.05f, 1}, kBlack);
    all.push_back(racer);
    Entry drifter = Kind(VehicleTypeFlag::VTF_BlueCar, "Car_Drifter", 1.45f, 2.8f, 0.8f, 42.0f, {0.45f, 0.95f, 0.2f, 1}, {0.6f, 0.1f, 0.9f, 1});
    all.push_back(drifter);
    Entry bull = Kind(VehicleTypeFlag::VTF_None, "Car_Bull", 1.2f, 2.4f, 1.5f, 50.0f, {0.42f, 0.25f, 0.14f, 1}, {0.93f, 0.9f, 0.8f, 1});
    bull.visibleWheels = false;
    all.push_back(bull);
    Entry farmer = Kind(VehicleTypeFlag::VTF_Truck, "Car_Farmer", 1.5f, 2.8f, 1.7f, 52.0f, {0.2f, 0.6f, 0.22f, 1}, kYellow);
    farmer.wheelRadius = 0.5f;
    farmer.wheelWidth = 0.36f;
    all.push_back(farmer);
    Entry kaiju = Kind(VehicleTypeFlag::VTF_Monster, "Car_Kaiju", 2.6f, 4.4f, 3.8f, 90.0f, {0.25f, 0.55f, 0.3f, 1}, {0.95f, 0.85f, 0.3f, 1});
    kaiju.visibleWheels = false;
    all.push_back(kaiju);
    Entry saucer = Kind(VehicleTypeFlag::VTF_None, "Car_Saucer", 2.6f, 2.6f, 1.4f, 45.0f, {0.7f, 0.74f, 0.8f, 1}, {0.3f, 1.0f, 0.55f, 1});
    saucer.visibleWheels = false;
    all.push_back(saucer);
    Entry burger = Kind(VehicleTypeFlag::VTF_None, "Car_Burger", 1.8f, 2.2f, 1.8f, 45.0f, {0.85f, 0.55f, 0.2f, 1}, {0.45f, 0.22f, 0.1f, 1});
    all.push_back(burger);
    Entry hotdog = Kind(VehicleTypeFlag::VTF_None, "Car_Hotdog", 1.3f, 3.2f, 1.2f, 45.0f, {0.9f, 0.68f, 0.35f, 1}, {0.8f, 0.25f, 0.15f, 1});
    all.push_back(hotdog);
    return all;
}

// Resets the transform first, so a box sits at its centre in body space whatever was placed before
// it.
MeshBuilder& Box(MeshBuilder& b, const Color& c, const Vec3& size, const Vec3& centre) {
    return b.resetTransform().color(c).box(size, centre);
}

// Places without turning. Unlike Box it does not reset the transform, so callers reset before
// their first At and after a rotated part.
MeshBuilder& At(MeshBuilder& b, const Color& c, const Vec3& p, const Vec3& scale = Vec3(1)) {
    return b.color(c).place(p, engine::Quat(1, 0, 0, 0), scale);
}

// Sets one lamp on each side, 0.2 in from the edge and on the front face: for a width of 1.35 and
// a length of 2.8, x is 0.475 either way and z is 1.4.
void Headlights(MeshBuilder& b, const Entry& s, float y) {
    for (float x : {-1.0f, 1.0f})
        Box(b, CarCatalog::kHeadlight, Vec3(0.24f, 0.09f, 0.08f), Vec3(x * (0.5f * s.width - 0.2f), y, 0.5f * s.length));
}

// Base shape for the police and robber cars. The heights are fixed and do not follow the entry's
// height: the hull spans 0.20 to 0.62, the glass 0.615 to 0.945 and the roof ends at 0.995.
// Anything stacked on top, such as the light bar, relies on these numbers.
void Saloon(MeshBuilder& b, const Entry& s, const Color& roof) {
    const float w = s.width, l = s.length;
    Box(b, s.paint, Vec3(w, 0.42f, l), Vec3(0, 0.41f, 0));
    Box(b, CarCatalog::kGlass, Vec3(w * 0.84f, 0.33f, 0.46f * l), Vec3(0, 0.78f, -0.05f * l));
    Box(b, roof, Vec3(w * 0.76f, 0.05f, 0.3f * l), Vec3(0, 0.97f, -0.05f * l));
    Headlights(b, s, 0.5f);
}

void BigRig(MeshBuilder& b, const Entry& s) {
    const float hz = 0.5f * s.length, w = s.width;
    // Cab at the front, a long silver box trailer behind with two red bands.
    Box(b, kDark, Vec3(0.6f, 0.3f, s.length - 0.2f), Vec3(0, 0.45f, 0));
    Box(b, s.paint, Vec3(w, 1.3f, 1.6f), Vec3(0, 1.05f, hz - 0.8f));
    Box(b, CarCatalog::kGlass, Vec3(w * 0.9f, 0.45f, 0.1f), Vec3(0, 1.35f, hz));
    Box(b, s.paint, Vec3(w * 0.9f, 0.12f, 1.2f), Vec3(0, 1.76f, hz - 0.8f));
    for (float x : {-1.0f, 1.0f}) {
        b.resetTransform().color(s.trim).place(Vec3(x * 0.55f, 1.9f, hz - 1.55f)).cylinder(0.08f, 0.7f, 8);
    }
    // With a length of 7.2 the cab fills z 2.0 to 3.6 and the trailer -3.6 to 1.85, which leaves a
    // gap of 0.15 between them.
    const float t0 = -hz, t1 = hz - 1.75f;
    Box(b, s.trim, Vec3(w, 1.55f, t1 - t0), Vec3(0, 1.2f, 0.5f * (t0 + t1)));
    // The bands stand at 30 and 70 percent of the trailer's length. They are slightly wider and
    // taller than the trailer, since faces in the same plane would flicker.
    for (float z : {0.3f, 0.7f}) Box(b, s.paint, Vec3(w + 0.02f, 1.56f, 0.25f), Vec3(0, 1.2f, t0 + z * (t1 - t0)));
    Headlights(b, s, 0.7f);
}

void Police(MeshBuilder& b, const Entry& s) {
    Saloon(b, s, kWhite);
    // Black doors and a light bar across the roof.
    for (float x : {-1.0f, 1.0f}) Box(b, s.trim, Vec3(0.04f, 0.3f, 0.35f * s.length), Vec3(x * 0.5f * s.width, 0.42f, 0));
    Box(b, s.trim, Vec3(s.width, 0.05f, 0.3f * s.length), Vec3(0, 0.63f, 0.3f * s.length));
    // The lamps span 0.99 to 1.11 in height, so they sink just below the roof's top at 0.995 and
    // show no gap.
    Box(b, kRed, Vec3(0.3f, 0.12f, 0.2f), Vec3(-0.2f, 1.05f, -0.05f * s.length));
    Box(b, kBlue, Vec3(0.3f, 0.12f, 0.2f), Vec3(0.2f, 1.05f, -0.05f * s.length));
}

void Robber(MeshBuilder& b, const Entry& s) {
    Saloon(b, s, s.paint);
    // A sack of loot on the roof with a yellow dollar band.
    b.resetTransform();
    // Squashed to 0.8, the sphere reaches 0.256 below its centre, to about 0.96, and so rests
    // slightly sunk in the roof.
    At(b, Color{0.78f, 0.66f, 0.42f, 1}, Vec3(0, 1.22f, -0.1f * s.length), Vec3(1.0f, 0.8f, 1.0f)).sphere(0.32f, 10, 7);
    Box(b, s.trim, Vec3(0.5f, 0.06f, 0.08f), Vec3(0, 1.3f, -0.1f * s.length + 0.3f));
    Box(b, s.trim, Vec3(0.08f, 0.12f, 0.35f), Vec3(0, 1.45f, -0.1f * s.length));
}

// Draws both the racer and the drifter; the difference lies in the entry's length and colours.
void Racer(MeshBuilder& b, const Entry& s) {
    const float w = s.width, l = s.length;
    Box(b, s.paint, Vec3(w, 0.32f, l), Vec3(0, 0.36f, 0));
    Box(b, s.paint, Vec3(w * 0.8f, 0.14f, 0.4f * l), Vec3(0, 0.56f, 0.22f * l));
    Box(b, CarCatalog::kGlass, Vec3(w * 0.7f, 0.24f, 0.3f * l), Vec3(0, 0.64f, -0.1f * l));
    // Racing stripes, a tall wing and side pipes.
    for (float x : {-0.14f, 0.14f}) Box(b, s.trim, Vec3(0.12f, 0.02f, l * 0.98f), Vec3(x, 0.77f, 0));
    Box(b, s.trim, Vec3(w, 0.05f, 0.3f), Vec3(0, 0.9f, -0.45f * l));
    for (float x : {-0.4f, 0.4f}) Box(b, s.trim, Vec3(0.06f, 0.35f, 0.12f), Vec3(x * w, 0.72f, -0.45f * l));
    Headlights(b, s, 0.4f);
}

void Bull(MeshBuilder& b, const Entry& s) {
    const float l = s.length;
    b.resetTransform();
    At(b, s.paint, Vec3(0, 0.95f, -0.05f * l), Vec3(1.0f, 0.85f, 1.9f)).sphere(0.55f, 12, 8);
    At(b, s.paint, Vec3(0, 1.15f, 0.4f * l), Vec3(0.9f, 0.8f, 1.0f)).sphere(0.36f, 10, 7);
    At(b, Color{0.85f, 0.65f, 0.6f, 1}, Vec3(0, 1.05f, 0.52f * l), Vec3(1.0f, 0.7f, 0.6f)).sphere(0.2f, 8, 5);
    // Horns out to the sides, white tips.
    for (float x : {-1.0f, 1.0f}) {
        // The sign of x mirrors the tilt: the horn at +x turns by -70 degrees about z and the one
        // at -x by +70, so both lean outwards.
        b.resetTransform().color(s.trim).place(Vec3(x * 0.38f, 1.42f, 0.4f * l), math::euler(Vec3(0, 0, x * -70.0f)))
            .cone(0.07f, 0.42f, 6);
    }
    b.resetTransform();
    // Each leg is 0.6 tall and centred at 0.3, so the feet stand at height 0.
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.3f, 0.25f}) At(b, kDark, Vec3(x, 0.3f, z * l)).cylinder(0.1f, 0.6f, 6);
    At(b, kDark, Vec3(0, 1.1f, -0.5f * l), Vec3(0.3f, 0.3f, 1.0f)).sphere(0.12f, 6, 4);
}

void Farmer(MeshBuilder& b, const Entry& s) {
    const float w = s.width, l = s.length;
    // A tractor: long green bonnet, open cab with a yellow roof, big back wheels.
    Box(b, s.paint, Vec3(w * 0.6f, 0.6f, 0.55f * l), Vec3(0, 0.8f, 0.2f * l));
    Box(b, s.paint, Vec3(w, 0.4f, 0.45f * l), Vec3(0, 0.7f, -0.25f * l));
    for (float x : {-1.0f, 1.0f})
        for (float z : {-0.45f, -0.05f}) Box(b, kDark, Vec3(0.06f, 0.7f, 0.06f), Vec3(x * 0.4f * w, 1.25f, z * l));
    Box(b, s.trim, Vec3(w * 0.9f, 0.06f, 0.45f * l), Vec3(0, 1.62f, -0.25f * l));
    b.resetTransform().color(kBlack).place(Vec3(0.2f, 1.25f, 0.35f * l)).cylinder(0.06f, 0.5f, 6);
    // The quarter turn about z lays the cylinder's upright axis across the tractor. Radius and
    // centre height are both 0.55, so the wheel just touches the ground; change them together.
    for (float x : {-1.0f, 1.0f})
        b.resetTransform().color(CarCatalog::kTyre).place(Vec3(x * 0.55f * w, 0.55f, -0.3f * l), math::euler(Vec3(0, 0, 90)))
            .cylinder(0.55f, 0.36f, 12);
    Headlights(b, s, 0.9f);
}

void Kaiju(MeshBuilder& b, const Entry& s) {
    const float l = s.length;
    const Color belly{0.6f, 0.75f, 0.45f, 1};
    b.resetTransform();
    // Seen from above: a broad back with yellow spines, a snouted head, arms and a long tail.
    At(b, s.paint, Vec3(0, 2.0f, -0.05f * l), Vec3(1.0f, 1.35f, 1.15f)).sphere(1.1f, 14, 9);
    At(b, belly, Vec3(0, 1.9f, 0.12f * l), Vec3(0.8f, 1.2f, 0.7f)).sphere(0.9f, 12, 8);
    At(b, s.paint, Vec3(0, 3.1f, 0.28f * l), Vec3(0.9f, 0.8f, 1.3f)).sphere(0.55f, 12, 8);
    At(b, s.paint, Vec3(0, 2.95f, 0.42f * l), Vec3(0.7f, 0.55f, 1.0f)).sphere(0.4f, 10, 7);
    for (float x : {-0.25f, 0.25f}) At(b, kRed, Vec3(x, 3.35f, 0.36f * l)).sphere(0.1f, 6, 4);
    for (float x : {-1.0f, 1.0f}) {
        At(b, s.paint, Vec3(x * 1.05f, 2.2f, 0.18f * l), Vec3(0.4f, 0.4f, 1.1f)).sphere(0.4f, 8, 6);
        At(b, s.paint, Vec3(x * 0.7f, 0.6f, 0.0f), Vec3(0.8f, 1.4f, 1.0f)).sphere(0.5f, 8, 6);
        At(b, s.trim, Vec3(x * 1.1f, 2.1f, 0.32f * l), Vec3(0.8f, 0.5f, 1.0f)).sphere(0.12f, 6, 4);
    }
    // The tail is four shrinking spheres: radii 0.55, 0.45, 0.35 and 0.25, set 0.3 apart along z
    // while sinking from 1.0 to 0.55. The spacing stays below the sum of neighbouring radii, so no
    // gaps open.
    for (int i = 0; i < 4; ++i) {
        const float z = -0.35f * l - 0.3f * static_cast<float>(i);
        const float r = 0.55f - 0.1f * static_cast<float>(i);
        At(b, s.paint, Vec3(0, 1.0f - 0.15f * static_cast<float>(i), z)).sphere(r, 8, 6);
    }
    for (int i = 0; i < 5; ++i) {
        const float z = 0.3f * l - 0.35f * static_cast<float>(i);
        b.resetTransform().color(s.trim).place(Vec3(0, 3.0f - 0.35f * static_cast<float>(i), z)).cone(0.22f, 0.6f, 6);
    }
}

void SaucerBody(MeshBuilder& b, const Entry& s) {
    b.resetTransform();
    At(b, s.paint, Vec3(0, 0.9f, 0), Vec3(1.0f, 0.28f, 1.0f)).sphere(0.5f * s.width, 18, 8);
    At(b, Color{0.55f, 0.9f, 0.95f, 0.95f}, Vec3(0, 1.15f, 0), Vec3(1.0f, 0.8f, 1.0f)).sphere(0.55f, 12, 8);
    At(b, Color{0.4f, 0.9f, 0.4f, 1}, Vec3(0, 1.25f, 0)).sphere(0.22f, 8, 6);
    for (float x : {-0.08f, 0.08f}) At(b, kBlack, Vec3(x, 1.32f, 0.18f)).sphere(0.05f, 6, 4);
}

// Eight lights 45 degrees apart (0.785398 radians), in two alternating colours. They get a mesh of
// their own so the ring can spin apart from the hull, and they lie at y 0 because Dress places the
// part at hull height.
std::shared_ptr<engine::Mesh> SaucerRim(const Entry& s) {
    MeshBuilder b;
    for (int i = 0; i < 8; ++i) {
        const float a = 0.785398f * static_cast<float>(i);
        At(b, i % 2 ? s.trim : kYellow, Vec3(0.42f * s.width * std::cos(a), 0.0f, 0.42f * s.width * std::sin(a)))
            .sphere(0.12f, 6, 4);
    }
    return b.build("Car_Saucer_Rim");
}

void Burger(MeshBuilder& b, const Entry& s) {
    b.resetTransform();
    At(b, s.paint, Vec3(0, 0.45f, 0), Vec3(1.0f, 0.35f, 1.0f)).sphere(0.5f * s.width, 14, 7);
    At(b, s.trim, Vec3(0, 0.7f, 0), Vec3(1.0f, 0.22f, 1.0f)).sphere(0.52f * s.width, 14, 7);
    At(b, Color{0.35f, 0.8f, 0.25f, 1}, Vec3(0, 0.85f, 0), Vec3(1.0f, 0.08f, 1.0f)).sphere(0.56f * s.width, 14, 5);
    Box(b, kYellow, Vec3(1.4f, 0.05f, 1.4f), Vec3(0, 0.9f, 0));
    Headlights(b, s, 0.5f);
}

// Built around its own origin, as Dress positions it and lets it bob. Seven steps of 0.9 radians
// make 6.3, about a full circle, so the seeds are spread evenly. At 0.45 from the centre the bun's
// surface is about 0.39 high, so seeds at 0.38 sit on it.
std::shared_ptr<engine::Mesh> BurgerTop(const Entry& s) {
    MeshBuilder b;
    At(b, s.paint, Vec3(0), Vec3(1.0f, 0.5f, 1.0f)).sphere(0.5f * s.width, 14, 8);
    for (int i = 0; i < 7; ++i) {
        const float a = 0.9f * static_cast<float>(i);
        At(b, kWhite, Vec3(0.45f * std::cos(a), 0.38f, 0.45f * std::sin(a)), Vec3(1.0f, 0.5f, 1.6f)).sphere(0.06f, 5, 3);
    }
    return b.build("Car_Burger_Top");
}

void Hotdog(MeshBuilder& b, const Entry& s) {
    const float l = s.length;
    b.resetTransform();
    // For a length of 3.2 the radius is 0.72, which the 0.45 scale narrows to 0.324. With centres
    // 0.32 off the middle, the two halves just meet.
    for (float x : {-0.32f, 0.32f}) At(b, s.paint, Vec3(x, 0.55f, 0), Vec3(0.45f, 0.45f, 1.0f)).sphere(0.5f * l * 0.9f / 1.0f * 0.5f, 12, 7);
    Headlights(b, s, 0.45f);
}

// Kept apart from the bun's mesh so that the sausage can bob by itself.
std::shared_ptr<engine::Mesh> HotdogSausage(const Entry& s) {
    MeshBuilder b;
    const float l = s.length;
    At(b, s.trim, Vec3(0), Vec3(0.32f, 0.32f, 1.0f)).sphere(0.52f * l, 12, 7);
    // A mustard zigzag along the top.
    for (int i = 0; i < 7; ++i) {
        const float z = -0.38f * l + 0.126f * l * static_cast<float>(i);
        b.resetTransform().color(kYellow).place(Vec3(i % 2 ? 0.1f : -0.1f, 0.16f, z), math::euler(Vec3(0, i % 2 ? 45.0f : -45.0f, 0)))
            .box(Vec3(0.06f, 0.04f, 0.35f));
    }
    return b.build("Car_Hotdog_Sausage");
}

// The spheres are flattened to 2 percent of their height to lie like a decal. The toes are at +z,
// so the print points forwards.
std::shared_ptr<engine::Mesh> FootprintMesh() {
    MeshBuilder b;
    const Color print{0.12f, 0.13f, 0.12f, 0.85f};
    At(b, print, Vec3(0), Vec3(1.0f, 0.02f, 1.4f)).sphere(0.45f, 10, 3);
    for (float x : {-0.25f, 0.0f, 0.25f}) At(b, print, Vec3(x, 0, 0.62f), Vec3(1.0f, 0.02f, 1.0f)).sphere(0.13f, 6, 3);
    return b.build("Fx_Footprint");
}

// Swaps the mesh on the template's Body child. If the child or its visual is missing, the template
// silently keeps the look it had.
void Look(SceneObject& templ, std::shared_ptr<engine::Mesh> mesh) {
    if (SceneObject* body = templ.find("Body"))
        if (auto* visual = body->get<engine::MeshVisual>()) visual->setMesh(std::move(mesh));
}

// Takes a plain function pointer, so a builder must have exactly this signature; Saloon, with its
// extra roof colour, is called from inside other builders instead.
std::shared_ptr<engine::Mesh> Mesh(const Entry& s, void (*build)(MeshBuilder&, const Entry&)) {
    MeshBuilder b;
    build(b, s);
    return b.build(std::string(s.templateName) + "_Body");
}

// The position is relative to the parent, so a part under Body moves with it. The layer is copied
// from the parent explicitly, which keeps the part on the same layer as its vehicle.
SceneObject& Part(engine::World& world, SceneObject& parent, const char* name, const Vec3& at,
                  std::shared_ptr<engine::Mesh> mesh) {
    SceneObject& o = world.create(name, &parent);
    o.transform().setLocalPosition(at);
    o.add<engine::MeshVisual>(std::move(mesh), CarBodies::Paint());
    engine::Layers::setLayerRecursive(o, parent.layer());
    return o;
}

// Returns the existing template if there is one, so asking again in the same world does not
// register it twice.
SceneObject& RegisterFootprint(engine::World& world) {
    if (SceneObject* existing = world.findTemplate(EmergencyVehicles::kFootprintTemplate)) return *existing;
    return world.registerTemplate(EmergencyVehicles::kFootprintTemplate, [](SceneObject& root) {
        root.add<engine::MeshVisual>(FootprintMesh(), CarBodies::SeeThrough()).setCastShadows(false);
        root.add<Footprint>().lifetime = EmergencyVehicles::kFootprintSeconds;
    });
}

// ---- Actors on their templates ---------------------------------------------------------------------

void Hopping(SceneObject& body, AnimalHopStopper* stopper, const char* sound, bool twist) {
    // The hop goes on the body object, while a stopper, if given, sits on the template root.
    // Passing null, as the bull does, leaves animalBehaviour unset.
    auto& hop = body.add<ChickenBounce>();
    hop.hopSFX = QvLib::SFXGroup::LoadNamed(sound);
    hop.twistEnabled = twist;
    if (stopper) hop.animalBehaviour = stopper;
}

// Needs the Body child, so it runs after the template is registered; without a Body nothing is
// dressed. A name with no branch here keeps its existing look, so renaming an entry in BuildKinds
// means renaming it here too.
void Dress(engine::World& world, SceneObject& templ, const Entry& s) {
    SceneObject* body = templ.find("Body");
    if (!body) return;
    const std::string name = s.templateName;
    if (name == "Car_BigRig") {
        Look(templ, Mesh(s, BigRig));
    } else if (name == "Car_Police") {
        Look(templ, Mesh(s, Police));
    } else if (name == "Car_Robber") {
        Look(templ, Mesh(s, Robber));
        auto& swerve = templ.add<Zorvik_ErraticDriver>();
        swerve.min = 0.6f;
        swerve.max = 1.2f;
    } else if (name == "Car_Racer") {
        Look(templ, Mesh(s, Racer));
    } else if (name == "Car_Drifter") {
        Look(templ, Mesh(s, Racer));
        auto& swerve = templ.add<Zorvik_ErraticDriver>();
        swerve.min = 0.5f;
        swerve.max = 1.0f;
        swerve.beepChance = 0.8f;
    } else if (name == "Car_Bull") {
        Look(templ, Mesh(s, Bull));
        Hopping(*body, nullptr, "MonsterStep", false);
    } else if (name == "Car_Farmer") {
        Look(templ, Mesh(s, Farmer));
    } else if (name == "Car_Kaiju") {
        Look(templ, Mesh(s, Kaiju));
        // Added before the trample component, which takes a reference to it below.
        auto& stopper = templ.add<AnimalHopStopper>();
        stopper.enableStopsMovementAfterSeconds = true;
        stopper.stopsMovementAfterSeconds = 1.2f;
        stopper.stopsMovementForSeconds = 0.6f;
        auto& stomp = body->add<GodzillaTrample>();
        stomp.hopSFX = QvLib::SFXGroup::LoadNamed("MonsterStep");
        stomp.hopBehaviour = stopper;
        stomp.hopSpeed = 4.0f;
        stomp.hopHeight = 0.35f;
        stomp.footOffset = 0.8f;
        stomp.footprint = RegisterFootprint(world);
    } else if (name == "Car_Saucer") {
        Look(templ, Mesh(s, SaucerBody));
        // The rim is a child of the body at 0.9, the hull's centre height, so it follows the
        // body's swivel while spinning on its own.
        SceneObject& rim = Part(world, *body, "Rim", Vec3(0, 0.9f, 0), SaucerRim(s));
        auto& hover = body->add<UFOBounce>();
        hover.hopSFX = QvLib::SFXGroup::LoadNamed("SaucerHop");
        hover.objectToSpinLocally = rim;
        hover.objectToSwivel = body;
        SceneObject& point = world.create("AbductionPoint", body);
        point.transform().setLocalPosition(Vec3(0, 1.0f, 0));
        // It flies alone, so it may stutter across without anything running into it.
        templ.add<StartStopper>().setEnabled(false);
        // The beam hangs from the template root, not from Body, so the body's swivel does not tilt
        // the trigger.
        SceneObject& beam = world.create("Beam", &templ);
        beam.setLayer(templ.layer());
        auto& trigger = beam.add<engine::Collider>();
        // With a length of 2.6 the nose is at z 1.3 and the box is centred at 2.3, so it reaches
        // out ahead of the saucer.
        trigger.setBox(Vec3(0, 0.8f, 0.5f * s.length + 1.0f), Vec3(2.4f, 1.6f, 2.4f));
        trigger.setTrigger(true);
        auto& ufo = beam.add<UFOBehaviour>();
        ufo.abductionPoint = point;
        ufo.abductionSFX = QvLib::SFXGroup::LoadNamed("SaucerAbduction");
    } else if (name == "Car_Burger") {
        Look(templ, Mesh(s, Burger));
        Part(world, *body, "TopBun", Vec3(0, 1.05f, 0), BurgerTop(s)).add<BobPart>().totalOffset = Vec3(0, 0.4f, 0);
    } else if (name == "Car_Hotdog") {
        Look(templ, Mesh(s, Hotdog));
        auto& bob = Part(world, *body, "Sausage", Vec3(0, 0.75f, 0), HotdogSausage(s)).add<BobPart>();
        bob.totalOffset = Vec3(0, 0.3f, 0);
        bob.bobSpeed = 5.0f;
    }
}

// The chicken and the ghost of the ordinary catalogue hop and bob in their emergencies.
void DressCatalogueAnimals(engine::World& world) {
    // A world without a chicken or ghost template is skipped without a message.
    if (auto* chicken = CarTemplates::Find(world, VehicleTypeFlag::VTF_Chicken)) {
        SceneObject& templ = chicken->object();
        SceneObject* body = templ.find("Body");
        // The presence of the hop component marks a template as already dressed. Without this test
        // a second RegisterAll on the same world would add the components again.
        if (body && !body->get<ChickenBounce>()) {
            // A flock runs in rows: a chicken pausing in the centre would be run into by the next row.
            auto& stopper = templ.add<AnimalHopStopper>();
            stopper.enableStopsMovementAfterSeconds = false;
            Hopping(*body, &stopper, "HopCluck", true);
            // Set after Hopping, which adds the component and does not return it.
            body->get<ChickenBounce>()->hopSpeed = 9.0f;
            body->get<ChickenBounce>()->hopHeight = 0.35f;
        }
    }
    if (auto* ghost = CarTemplates::Find(world, VehicleTypeFlag::VTF_Ghost)) {
        SceneObject* body = ghost->object().find("Body");
        if (body && !body->get<GhostBob>()) {
            auto& bob = body->add<GhostBob>();
            bob.hopSFX = QvLib::SFXGroup::LoadNamed("GhostHop");
            bob.hopHeight = 0.5f;
            bob.hopSpeed = 3.0f;
        }
    }
}

}  // namespace

// Built on the first call and kept for the program's lifetime, so the reference stays valid and
// worlds share the same entries.
const std::vector<Entry>& EmergencyVehicles::All() {
    static const std::vector<Entry> all = BuildKinds();
    return all;
}

void EmergencyVehicles::RegisterAll(engine::World& world) {
    for (const Entry& s : All()) {
        // Skips the dressing along with the registration, because Dress adds components without
        // checking for existing ones. This makes repeated calls for one world harmless to these
        // templates.
        if (world.findTemplate(s.templateName)) continue;
        SceneObject& templ = CarTemplates::Register(world, s);
        Dress(world, templ, s);
        CarTemplateContent::Fill(world, templ, s);
    }
    DressCatalogueAnimals(world);
}
