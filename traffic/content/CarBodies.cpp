/*
 * Builds the vehicles' meshes from simple solids and holds the materials they share. Build adds
 * the back tyres, if the entry shows wheels, then passes the same MeshBuilder to one shape
 * function picked by the vehicle flag. In these shapes x runs across the car, y up from the ground
 * and z along it, with the front at plus half the length. The builder keeps its colour, transform
 * and submesh between calls, so the order of drawing matters.
 */
#include "traffic/content/CarBodies.h"

#include "engine/render/MeshBuilder.h"

using BriskoTools::VehicleTypeFlag;
using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;
using Entry = CarCatalog::Entry;

namespace {

const Color kDark{0.16f, 0.16f, 0.18f, 1};
const Color kWhite{0.97f, 0.97f, 0.95f, 1};
const Color kBlack{0.07f, 0.07f, 0.07f, 1};
const Color kOrange{1.0f, 0.58f, 0.12f, 1};
const Color kBrown{0.45f, 0.28f, 0.15f, 1};
const Color kCrate{0.74f, 0.55f, 0.32f, 1};
const Color kVent{0.5f, 0.52f, 0.55f, 1};

// Places without turning and returns the builder, so a solid can be chained on. The colour is left
// as it was, so the caller sets it first.
MeshBuilder& at(MeshBuilder& b, const Vec3& p, const Vec3& scale = Vec3(1)) {
    return b.place(p, engine::Quat(1, 0, 0, 0), scale);
}

// The reset drops any placement left by an earlier solid, so centre is always in the car's own
// axes. The colour stays set afterwards.
void box(MeshBuilder& b, const Color& c, const Vec3& size, const Vec3& centre) {
    b.resetTransform().color(c).box(size, centre);
}

// A box whose top face runs from y0 to y1 of the given height band.
void slab(MeshBuilder& b, const Color& c, float w, float y0, float y1, float z0, float z1, float x = 0.0f) {
    // From y0 = 0.2 to y1 = 0.62 the box is 0.42 high and centred at 0.41.
    box(b, c, Vec3(w, y1 - y0, z1 - z0), Vec3(x, 0.5f * (y0 + y1), 0.5f * (z0 + z1)));
}

void lights(MeshBuilder& b, const Entry& s, float y) {
    const float hz = 0.5f * s.length;
    // The lamps are centred on the front face, so half their depth, 0.04, stands out. At width 1.6
    // they sit at x = -0.6 and 0.6.
    for (float x : {-1.0f, 1.0f})
        box(b, CarCatalog::kHeadlight, Vec3(0.24f, 0.09f, 0.08f), Vec3(x * (0.5f * s.width - 0.2f), y, hz));
}

// Chassis, glass cabin and roof: the shape every saloon shares.
void saloon(MeshBuilder& b, const Entry& s, float cabinShift = -0.05f) {
    const float w = s.width, l = s.length;
    slab(b, s.paint, w, 0.2f, 0.62f, -0.5f * l, 0.5f * l);
    // The bumpers reach 0.02 into the chassis and 0.06 beyond it, so no gap shows.
    slab(b, kDark, w * 0.97f, 0.22f, 0.4f, 0.5f * l - 0.02f, 0.5f * l + 0.06f);
    slab(b, kDark, w * 0.97f, 0.22f, 0.4f, -0.5f * l - 0.06f, -0.5f * l + 0.02f);
    // The shift is a share of the length: at length 4 the default moves the cabin 0.2 back, and
    // the glass runs from -1.12 to 0.72.
    const float cz = cabinShift * l, cl = 0.46f * l;
    // The glass starts 0.02 below the chassis top, which hides the seam.
    slab(b, CarCatalog::kGlass, w * 0.84f, 0.6f, 0.95f, cz - 0.5f * cl, cz + 0.5f * cl);
    slab(b, s.paint, w * 0.76f, 0.95f, 0.99f, cz - 0.32f * cl, cz + 0.3f * cl);
    lights(b, s, 0.5f);
}

void redCar(MeshBuilder& b, const Entry& s) {
    saloon(b, s);
    // A spoiler and a bonnet scoop set it apart from the blue car.
    slab(b, kBlack, s.width * 0.9f, 0.72f, 0.76f, -0.5f * s.length + 0.02f, -0.5f * s.length + 0.2f);
    // Two posts fill the height between the chassis top at 0.62 and the spoiler at 0.72.
    for (float x : {-0.5f, 0.5f})
        slab(b, kBlack, 0.06f, 0.62f, 0.72f, -0.5f * s.length + 0.06f, -0.5f * s.length + 0.16f, x * s.width * 0.7f);
    // The scoop begins at 0.22 of the length, just ahead of the glass, which ends at 0.18.
    slab(b, kBlack, 0.36f, 0.62f, 0.66f, 0.22f * s.length, 0.36f * s.length);
}

void blueCar(MeshBuilder& b, const Entry& s) {
    saloon(b, s, -0.02f);
    const float l = s.length;
    // Twin stripes in three pieces, for bonnet, roof and boot, broken where the glass is. They
    // stand 0.005 proud so that they don't flicker against the paint. Moving the cabin means
    // moving the breaks too.
    for (float x : {-0.12f, 0.12f}) {
        slab(b, s.trim, 0.09f, 0.62f, 0.625f, 0.24f * l, 0.5f * l, x);
        slab(b, s.trim, 0.09f, 0.99f, 0.995f, -0.16f * l, 0.13f * l, x);
        slab(b, s.trim, 0.09f, 0.62f, 0.625f, -0.5f * l, -0.25f * l, x);
    }
}

void taxi(MeshBuilder& b, const Entry& s) {
    saloon(b, s);
    const float w = s.width, l = s.length;
    // Checker bands along both sides of the bonnet line.
    const int squares = 10;
    for (int i = 0; i < squares; ++i) {
        const float z0 = -0.5f * l + l * static_cast<float>(i) / squares, z1 = z0 + l / squares;
        for (float side : {-1.0f, 1.0f}) {
            // Adding one on the positive side staggers the two bands: at i = 0 the square at
            // negative x is black and the one opposite is white.
            const bool dark = (i + (side > 0 ? 1 : 0)) % 2 == 0;
            slab(b, dark ? kBlack : kWhite, 0.09f, 0.62f, 0.63f, z0, z1, side * (0.5f * w - 0.05f));
        }
    }
    // Roof sign: white box, lit top with a dark band.
    const float cz = -0.05f * l;
    // The sign stands on the roof top at 0.99 and uses the same -0.05 shift as saloon's default,
    // so the two must change together.
    slab(b, kWhite, 0.56f, 0.99f, 1.15f, cz - 0.14f, cz + 0.14f);
    slab(b, CarCatalog::kHeadlight, 0.5f, 1.15f, 1.17f, cz - 0.12f, cz + 0.12f);
    slab(b, kBlack, 0.5f, 1.17f, 1.18f, cz - 0.04f, cz + 0.04f);
}

void truck(MeshBuilder& b, const Entry& s) {
    const float w = s.width, l = s.length, hz = 0.5f * l;
    slab(b, s.paint, w, 0.25f, 0.7f, -hz, hz);
    slab(b, kDark, w * 0.97f, 0.26f, 0.45f, hz - 0.02f, hz + 0.06f);
    // The cabin ends at -0.02 of the length, ahead of the load bed, which starts at -0.08.
    slab(b, CarCatalog::kGlass, w * 0.86f, 0.68f, 1.08f, -0.02f * l, 0.26f * l);
    slab(b, s.paint, w * 0.78f, 1.08f, 1.12f, 0.02f * l, 0.22f * l);
    lights(b, s, 0.58f);
    // Open load bed with two crates.
    const float bed0 = -hz, bed1 = -0.08f * l;
    slab(b, s.trim, w - 0.16f, 0.7f, 0.72f, bed0 + 0.08f, bed1);
    // Centring each wall half its thickness inside the edge keeps its outer face flush with the
    // body.
    for (float x : {-1.0f, 1.0f}) slab(b, s.paint, 0.08f, 0.7f, 0.98f, bed0, bed1, x * (0.5f * w - 0.04f));
    slab(b, s.paint, w, 0.7f, 0.98f, bed0, bed0 + 0.08f);
    slab(b, s.paint, w, 0.7f, 1.0f, bed1 - 0.08f, bed1);
    // Both crates rest on the bed floor at 0.72: here 0.91 less half of 0.38, below 0.87 less half
    // of 0.3.
    box(b, kCrate, Vec3(0.5f, 0.38f, 0.5f), Vec3(-0.22f, 0.91f, -0.22f * l));
    box(b, kCrate, Vec3(0.44f, 0.3f, 0.56f), Vec3(0.24f, 0.87f, -0.38f * l));
    // A strap on top of the first crate, so it shares that crate's x and z and starts at its top,
    // 1.1.
    slab(b, kBrown, 0.5f, 1.1f, 1.11f, -0.22f * l - 0.03f, -0.22f * l + 0.03f, -0.22f);
}

void bus(MeshBuilder& b, const Entry& s) {
    // Heights are measured down from the top: a height of 2.4 puts the body up to 1.9, the side
    // windows from there to 2.3 and the painted rim above. The roof fittings go higher than the
    // catalogue height.
    const float w = s.width, l = s.length, hz = 0.5f * l, top = s.height;
    slab(b, s.paint, w, 0.25f, top - 0.5f, -hz, hz);
    slab(b, CarCatalog::kGlass, w + 0.01f, top - 0.5f, top - 0.1f, -hz + 0.2f, hz - 0.05f);
    // The windscreen starts 0.3 lower than the side windows.
    slab(b, CarCatalog::kGlass, w * 0.9f, top - 0.8f, top - 0.1f, hz - 0.05f, hz + 0.02f);
    slab(b, s.paint, w, top - 0.1f, top, -hz, hz);
    // A cream roof inside a painted rim, with two vents and a cooler.
    slab(b, s.trim, w - 0.16f, top, top + 0.02f, -hz + 0.1f, hz - 0.1f);
    slab(b, s.paint, 0.22f, top + 0.02f, top + 0.03f, -hz + 0.1f, hz - 0.1f);
    // Half the height below the centre leaves the cooler and the vents standing on the cream roof
    // at top + 0.02.
    box(b, kVent, Vec3(0.8f, 0.16f, 0.9f), Vec3(0, top + 0.1f, -0.22f * l));
    for (float z : {0.1f, 0.3f}) box(b, kVent, Vec3(0.45f, 0.08f, 0.45f), Vec3(0, top + 0.06f, z * l));
    lights(b, s, 0.5f);
    slab(b, kDark, w * 0.97f, 0.26f, 0.45f, hz - 0.02f, hz + 0.06f);
}

void lorry(MeshBuilder& b, const Entry& s) {
    const float w = s.width, l = s.length, hz = 0.5f * l;
    // The cab is a fixed 1.6 long, so a longer lorry only gets a longer trailer.
    const float cab0 = hz - 1.6f;
    slab(b, s.paint, w, 0.25f, 1.55f, cab0, hz);
    slab(b, CarCatalog::kGlass, w * 0.9f, 0.95f, 1.45f, hz - 0.06f, hz + 0.02f);
    slab(b, s.trim, w * 0.92f, 1.55f, 1.8f, cab0, cab0 + 0.6f);
    slab(b, kDark, w * 0.97f, 0.26f, 0.5f, hz - 0.02f, hz + 0.07f);
    lights(b, s, 0.55f);
    // Hitch, then the trailer with its stripe.
    slab(b, kDark, 0.4f, 0.4f, 0.6f, cab0 - 0.3f, cab0);
    // This leaves a gap of 0.2 behind the cab; the hitch is 0.3 long and so reaches 0.1 into the
    // trailer.
    const float tr1 = cab0 - 0.2f;
    slab(b, Color{0.75f, 0.77f, 0.8f, 1}, w, 0.35f, s.height, -hz, tr1);
    slab(b, s.trim, 0.34f, s.height, s.height + 0.02f, -hz + 0.1f, tr1 - 0.1f);
    for (float x : {-1.0f, 1.0f})
        slab(b, Color{0.62f, 0.64f, 0.68f, 1}, 0.06f, s.height, s.height + 0.015f, -hz, tr1, x * (0.5f * w - 0.03f));
}

void monster(MeshBuilder& b, const Entry& s) {
    // The body is drawn smaller than the catalogue's footprint, at 86% of its width and 90% of its
    // length.
    const float w = s.width * 0.86f, l = s.length * 0.9f, hz = 0.5f * l;
    const float y0 = 0.8f, y1 = 1.25f;
    slab(b, kDark, 0.5f, 0.45f, y0, -0.4f * l, 0.4f * l);
    slab(b, s.paint, w, y0, y1, -hz, hz);
    slab(b, CarCatalog::kGlass, w * 0.84f, y1 - 0.02f, y1 + 0.34f, -0.2f * l, 0.14f * l);
    slab(b, s.paint, w * 0.76f, y1 + 0.34f, y1 + 0.38f, -0.16f * l, 0.1f * l);
    // Flames on the bonnet.
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 0.26f;
        b.resetTransform().color(s.trim);
        // The flames lie flat, 0.005 above the bonnet; the yellow inner one is 0.005 higher again
        // so that it shows on top.
        at(b, Vec3(x, y1 + 0.005f, 0.36f * l))
            .triangle(Vec3(-0.1f, 0, 0.18f), Vec3(0.1f, 0, 0.18f), Vec3(0, 0, -0.22f));
        b.resetTransform().color(Color{1.0f, 0.85f, 0.2f, 1});
        at(b, Vec3(x, y1 + 0.01f, 0.38f * l))
            .triangle(Vec3(-0.05f, 0, 0.12f), Vec3(0.05f, 0, 0.12f), Vec3(0, 0, -0.1f));
    }
    // Roll bar and exhaust stacks.
    slab(b, kBlack, w * 0.9f, y1 + 0.38f, y1 + 0.46f, -0.22f * l, -0.18f * l);
    for (float x : {-1.0f, 1.0f}) {
        b.resetTransform().color(Color{0.8f, 0.8f, 0.82f, 1});
        at(b, Vec3(x * 0.3f, y1 + 0.25f, -0.42f * l)).cylinder(0.07f, 0.5f, 8);
    }
    // lights reads its positions from an entry, so it gets a copy with the reduced sizes; with the
    // original the lamps would float off the body.
    Entry body = s;
    body.width = w;
    body.length = l;
    lights(b, body, y0 + 0.3f);
}

void ghost(MeshBuilder& b, const Entry& s) {
    const float l = s.length;
    // 1.3 is the diameter of the sphere below, so the scale makes it exactly s.width wide and 0.8
    // of the length long.
    const Vec3 scale(s.width / 1.3f, 1.0f, l * 0.8f / 1.3f);
    b.resetTransform().color(s.paint);
    at(b, Vec3(0, 0.8f, 0.05f), scale).sphere(0.65f, 14, 8);
    at(b, Vec3(0, 0.5f, 0.05f), scale).cylinder(0.62f, 0.6f, 14);
    // The ragged hem trailing behind.
    for (int i = -2; i <= 2; ++i)
        at(b, Vec3(static_cast<float>(i) * 0.24f, 0.3f, -0.36f * l - 0.05f * static_cast<float>(2 - std::abs(i))))
            .sphere(0.2f, 8, 5);
    b.resetTransform().color(s.trim);
    // Flattened in height and stretched along z, so the eyes stand out from the round front.
    for (float x : {-0.22f, 0.22f}) at(b, Vec3(x, 1.2f, 0.32f), Vec3(1.0f, 0.6f, 1.4f)).sphere(0.12f, 8, 5);
    at(b, Vec3(0, 1.02f, 0.52f), Vec3(1.6f, 0.6f, 0.8f)).sphere(0.09f, 8, 5);
}

// Drawn at a unit size, then grown to the catalogue's footprint.
void chicken(MeshBuilder& b, const Entry& s) {
    // The numbers below suit a length of 1.3; a length of 2.6 doubles them. The entry's width
    // plays no part.
    const float k = s.length / 1.3f;
    // Both the offset and the scale grow by k, so the radii can stay at their unit values.
    auto put = [&](const Vec3& p, const Vec3& scale = Vec3(1)) -> MeshBuilder& { return at(b, p * k, scale * k); };
    b.resetTransform().color(s.paint);
    put(Vec3(0, 0.68f, -0.05f), Vec3(0.8f, 0.75f, 1.05f)).sphere(0.5f, 12, 8);
    b.color(Color{0.9f, 0.89f, 0.85f, 1});
    for (float x : {-0.36f, 0.36f}) put(Vec3(x, 0.72f, -0.08f), Vec3(0.35f, 0.5f, 0.9f)).sphere(0.45f, 10, 6);
    b.color(s.paint);
    put(Vec3(0, 0.98f, -0.5f), Vec3(0.5f, 1.0f, 0.7f)).sphere(0.3f, 8, 6);
    put(Vec3(0, 1.12f, 0.42f)).sphere(0.24f, 10, 7);
    b.color(s.trim);
    // The middle bump of the comb is 0.03 higher than its neighbours.
    for (int i = 0; i < 3; ++i)
        put(Vec3(0, i == 1 ? 1.38f : 1.35f, 0.34f + 0.08f * static_cast<float>(i))).sphere(0.08f, 6, 4);
    put(Vec3(0, 0.96f, 0.6f), Vec3(0.6f, 1.0f, 0.6f)).sphere(0.08f, 6, 4);
    b.color(kOrange);
    // The beak needs a turn to lie along z, which put can't give, so k is applied by hand.
    b.place(Vec3(0, 1.1f, 0.7f) * k, engine::math::euler(Vec3(90, 0, 0)), Vec3(k)).cone(0.08f, 0.22f, 6);
    b.resetTransform().color(kBlack);
    for (float x : {-0.16f, 0.16f}) put(Vec3(x, 1.2f, 0.56f)).sphere(0.04f, 6, 4);
}

void timeMachine(MeshBuilder& b, const Entry& s) {
    const float w = s.width, l = s.length, hz = 0.5f * l;
    slab(b, s.paint, w, 0.2f, 0.56f, -hz, hz);
    slab(b, kDark, w * 0.97f, 0.22f, 0.36f, hz - 0.02f, hz + 0.05f);
    slab(b, CarCatalog::kGlass, w * 0.78f, 0.54f, 0.86f, -0.2f * l, 0.16f * l);
    slab(b, s.paint, w * 0.7f, 0.86f, 0.9f, -0.14f * l, 0.06f * l);
    // Engine deck: vents and coils.
    for (int i = 0; i < 4; ++i)
        slab(b, kDark, w * 0.7f, 0.56f, 0.6f, -hz + 0.12f + 0.14f * static_cast<float>(i),
             -hz + 0.2f + 0.14f * static_cast<float>(i));
    for (float x : {-0.3f, 0.3f}) {
        b.resetTransform().color(kVent);
        // A quarter turn about x lays the coils along the car.
        b.place(Vec3(x, 0.62f, -0.24f * l), engine::math::euler(Vec3(90, 0, 0))).cylinder(0.08f, 0.5f, 8);
    }
    lights(b, s, 0.45f);
    // Glow strips on their own slot.
    b.resetTransform().nextSubmesh();
    // Anything drawn from here on lands in the second submesh, so ordinary parts, the lights
    // included, have to come before it.
    for (float x : {-1.0f, 1.0f}) slab(b, s.trim, 0.07f, 0.56f, 0.58f, -0.4f * l, 0.42f * l, x * (0.5f * w - 0.07f));
    slab(b, s.trim, w * 0.8f, 0.56f, 0.58f, -hz + 0.02f, -hz + 0.08f);
    slab(b, s.trim, 0.1f, 0.9f, 0.91f, -0.12f * l, 0.04f * l);
}

void reindeer(MeshBuilder& b, const Entry& s) {
    const float w = s.width, l = s.length, hz = 0.5f * l;
    // Sleigh at the back: runners, body, gold rim, seat, sack and a present.
    const float s0 = -hz, s1 = -hz + 1.9f;
    for (float x : {-1.0f, 1.0f}) {
        slab(b, s.trim, 0.07f, 0.05f, 0.12f, s0, s1 + 0.3f, x * 0.55f);
        // Short uprights at the front ends make the runners look turned up.
        slab(b, s.trim, 0.07f, 0.12f, 0.35f, s1 + 0.22f, s1 + 0.3f, x * 0.55f);
    }
    slab(b, s.paint, w, 0.25f, 0.75f, s0 + 0.1f, s1);
    for (float x : {-1.0f, 1.0f}) slab(b, s.trim, 0.07f, 0.75f, 0.8f, s0 + 0.1f, s1, x * (0.5f * w - 0.035f));
    slab(b, s.trim, w, 0.75f, 0.8f, s1 - 0.07f, s1);
    slab(b, s.paint, w, 0.75f, 1.15f, s0 + 0.1f, s0 + 0.35f);
    slab(b, Color{0.3f, 0.15f, 0.08f, 1}, w - 0.14f, 0.75f, 0.77f, s0 + 0.35f, s1 - 0.07f);
    b.resetTransform().color(Color{0.6f, 0.45f, 0.25f, 1});
    at(b, Vec3(-0.2f, 0.95f, s0 + 0.65f)).sphere(0.3f, 8, 6);
    box(b, Color{0.15f, 0.62f, 0.28f, 1}, Vec3(0.32f, 0.3f, 0.32f), Vec3(0.26f, 0.92f, s0 + 0.7f));
    // The ribbon lies on the present's top at 1.07, which is 0.92 plus half of 0.3.
    slab(b, s.paint, 0.34f, 1.07f, 1.08f, s0 + 0.67f, s0 + 0.73f, 0.26f);
    // Reins from the sleigh to the deer.
    for (float x : {-0.28f, 0.28f}) slab(b, s.trim, 0.04f, 0.85f, 0.87f, s1, s1 + 0.9f, x);
    // The reindeer.
    const Color fur{0.55f, 0.35f, 0.2f, 1};
    // The deer is placed from the front end and the sleigh from the back, so a longer entry widens
    // the space between them. The reins are a fixed 0.9 long and reach the deer's body only up to
    // a length of about 4.3.
    const float dz = hz - 0.95f;
    b.resetTransform().color(fur);
    at(b, Vec3(0, 0.85f, dz), Vec3(0.55f, 0.55f, 1.1f)).sphere(0.5f, 10, 6);
    at(b, Vec3(0, 1.2f, dz + 0.62f), Vec3(0.8f, 0.9f, 1.2f)).sphere(0.22f, 8, 6);
    b.color(Color{0.35f, 0.2f, 0.1f, 1});
    for (float x : {-0.16f, 0.16f})
        for (float z : {-0.35f, 0.35f}) at(b, Vec3(x, 0.35f, dz + z)).cylinder(0.06f, 0.7f, 6);
    b.color(Color{0.9f, 0.1f, 0.1f, 1});
    at(b, Vec3(0, 1.18f, dz + 0.88f)).sphere(0.08f, 6, 4);
    b.color(Color{0.86f, 0.78f, 0.6f, 1});
    // Each antler is a crossbar with two tines, mirrored by the sign of x.
    for (float x : {-1.0f, 1.0f}) {
        slab(b, Color{0.86f, 0.78f, 0.6f, 1}, 0.38f, 1.4f, 1.44f, dz + 0.52f, dz + 0.57f, x * 0.2f);
        slab(b, Color{0.86f, 0.78f, 0.6f, 1}, 0.05f, 1.4f, 1.45f, dz + 0.4f, dz + 0.62f, x * 0.3f);
        slab(b, Color{0.86f, 0.78f, 0.6f, 1}, 0.05f, 1.4f, 1.45f, dz + 0.47f, dz + 0.7f, x * 0.16f);
    }
}

}  // namespace

namespace {

void tyre(MeshBuilder& b, const Entry& s, const Vec3& at) {
    // The quarter turn about z lays the cylinder's axis across the car, so its height becomes the
    // tyre's width. The parameter hides the at helper here, hence the direct call to place.
    b.color(CarCatalog::kTyre).place(at, engine::math::euler(Vec3(0, 0, 90))).cylinder(s.wheelRadius, s.wheelWidth, 10);
    // A tread block shows the spin.
    b.color(kDark).resetTransform().box(Vec3(s.wheelWidth + 0.01f, 0.08f, 0.1f),
                                        at + Vec3(0, s.wheelRadius - 0.03f, 0));
}

}  // namespace

CarBodies::Body CarBodies::Build(const Entry& s) {
    MeshBuilder b;
    Body out;
    // The back wheels neither steer nor show their spin from above: they are part of the body.
    if (s.visibleWheels)
        for (float side : {-1.0f, 1.0f}) tyre(b, s, Vec3(side * s.track, s.wheelRadius, s.backAxle));
    // A flag without a case of its own falls to the red car, so a new vehicle still gets a body
    // until it has a shape.
    switch (s.flag) {
        case VehicleTypeFlag::VTF_BlueCar:
            blueCar(b, s);
            break;
        case VehicleTypeFlag::VTF_Taxi:
            taxi(b, s);
            break;
        case VehicleTypeFlag::VTF_Truck:
            truck(b, s);
            break;
        case VehicleTypeFlag::VTF_Bus:
            bus(b, s);
            break;
        case VehicleTypeFlag::VTF_Lorry:
            lorry(b, s);
            break;
        case VehicleTypeFlag::VTF_Monster:
            monster(b, s);
            break;
        case VehicleTypeFlag::VTF_Ghost:
            ghost(b, s);
            // Build only reports this; it doesn't attach a material itself.
            out.seeThrough = true;
            break;
        case VehicleTypeFlag::VTF_Chicken:
            chicken(b, s);
            break;
        case VehicleTypeFlag::VTF_TimeMachine:
            timeMachine(b, s);
            // Goes with the second submesh that timeMachine opens for its strips.
            out.glows = true;
            break;
        case VehicleTypeFlag::VTF_Reindeer:
            reindeer(b, s);
            break;
        default:
            redCar(b, s);
            break;
    }
    out.mesh = b.build(std::string(s.templateName) + "_Body");
    return out;
}

// Built around the origin, so turning the mesh spins it about its own axle.
std::shared_ptr<engine::Mesh> CarBodies::Tyre(const Entry& s) {
    MeshBuilder b;
    tyre(b, s, Vec3(0));
    return b.build(std::string(s.templateName) + "_Tyre");
}

// Stands in a wheel's place, with the origin at the hub. The flipped leg is turned half round
// about x, so the two point opposite ways.
std::shared_ptr<engine::Mesh> CarBodies::Leg(const Entry& s, bool flipped) {
    MeshBuilder b;
    const float r = s.wheelRadius;
    const engine::Quat turn = engine::math::euler(Vec3(flipped ? 180.0f : 0.0f, 0, 0));
    b.place(Vec3(0), turn).color(kOrange);
    // The shin runs from 0.2 above the hub down to -r: with r = 0.3 it is 0.5 high and centred at
    // -0.05. The sole's underside is at -r too, level with a tyre's lowest point.
    b.box(Vec3(0.05f, r + 0.2f, 0.05f), Vec3(0, -0.5f * (r + 0.2f) + 0.2f, 0));
    b.box(Vec3(0.16f, 0.04f, 0.24f), Vec3(0, -r + 0.02f, 0.06f));
    return b.build(flipped ? "Chicken_LegB" : "Chicken_LegA");
}

std::shared_ptr<engine::Mesh> CarBodies::BrakeLight() {
    // Made on the first call and shared by later ones, so a change to this mesh shows on every car
    // that uses it.
    static const auto mesh = engine::Mesh::box(Vec3(0.26f, 0.1f, 0.12f), CarCatalog::kBrakeLight);
    return mesh;
}

std::shared_ptr<engine::Mesh> CarBodies::Shadow(const Entry& s) {
    MeshBuilder b;
    b.color(CarCatalog::kShadow);
    // The cylinder has a diameter of 1, so the scale is directly the size: a width of 1.4 gives a
    // shadow 1.6 across.
    if (!s.visibleWheels) {
        // Round under bodies without tyres.
        b.place(Vec3(0, 0.01f, 0), engine::Quat(1, 0, 0, 0), Vec3(s.width + 0.2f, 0.01f, s.length + 0.1f))
            .cylinder(0.5f, 1.0f, 16);
        return b.build(std::string(s.templateName) + "_Shadow");
    }
    // The margin of 0.25 lets the shadow show around the body from above.
    b.plane(s.width + 0.25f, s.length + 0.25f);
    return b.build(std::string(s.templateName) + "_Shadow");
}

// One shared material is enough, because the colours are given to the mesh builder and not set
// here.
std::shared_ptr<engine::Material> CarBodies::Paint() {
    static const auto m = engine::Material::create("CarPaint");
    return m;
}

std::shared_ptr<engine::Material> CarBodies::SeeThrough() {
    // The lambda runs once, on the first call, so the material is already transparent when a
    // caller first gets it.
    static const auto m = [] {
        auto mat = engine::Material::create("CarSeeThrough");
        mat->setTransparent(true);
        return mat;
    }();
    return m;
}

std::shared_ptr<engine::Material> CarBodies::Glow() {
    static const auto m = [] {
        auto mat = engine::Material::create("CarGlow");
        // Unlit, so the strips keep their full colour whatever the scene's lighting.
        mat->setUnlit(true);
        return mat;
    }();
    return m;
}
