// The car's lamps on real templates: what each indicator state shows, the blink period and side, the
// siren's colour swap, brake lights on and off, lights at death, and the shared lamp material left alone.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshVisual.h"
#include "tests/traffic/CarFixture.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/content/CarLamps.h"

using namespace BriskoTools;
using engine::Color;
using engine::MeshVisual;
using engine::Vec3;

namespace {

// A power of two, so adding it up in floating point is exact and the timers can be compared with
// exact values.
constexpr float kDt = 1.0f / 64.0f;
// The first step whose timer passes 0.75 s (48 steps reach it exactly, which is not past).
constexpr int kBlinkSteps = 49;

// Compares without tolerance, since the lamps are expected to show the named colours themselves
// and not mixtures.
bool sameColour(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class CarLights : public test::CarFixture {
  protected:
    CarLights() { world->start(); }

    static BriskoCar_LightIndicators& lights(BriskoCar_Root& car) { return *car.lightIndicators; }
    static MeshVisual& right(BriskoCar_Root& car) { return *car.lightIndicators->rightRenderer; }
    static MeshVisual& left(BriskoCar_Root& car) { return *car.lightIndicators->leftRenderer; }
    // The colour the lamp really shows, which can differ from that of its material: all the lamps
    // share one material, and it stays white.
    static Color colour(const MeshVisual& lamp) { return lamp.effectiveColor(0); }

    // Steps the lights alone, without running the world, so a test can stop at any point within a
    // blink.
    static void tick(BriskoCar_Root& car, int n) {
        for (int i = 0; i < n; ++i) car.lightIndicators->UpdateFunction(kDt);
    }
};

TEST_F(CarLights, EachStateShowsItsLampsMeshesAndColours) {
    // Red and Blue are siren lamps, drawn with the sphere mesh; Turn is the turn signal, drawn
    // with the quad.
    enum Shown { Off, Turn, Red, Blue };
    struct Case {
        // The state asked for and the state kept are listed apart, because the switches can
        // override the request.
        bool siren;
        bool frontLights;
        IndicatorState given;
        IndicatorState stored;
        Shown right, left;
    };
    using S = IndicatorState;
    // A siren turns any request into the police state, even a request for no indicator. Front
    // lights switched off win over both: the last row has a siren and a police request and still
    // ends with none.
    const Case cases[] = {
        {false, true, S::IS_RightIndicator, S::IS_RightIndicator, Turn, Off},
        {false, true, S::IS_LeftIndicator, S::IS_LeftIndicator, Off, Turn},
        {false, true, S::IS_NoIndicator, S::IS_NoIndicator, Off, Off},
        {false, true, S::IS_PoliceIndicator, S::IS_PoliceIndicator, Red, Blue},
        {true, true, S::IS_LeftIndicator, S::IS_PoliceIndicator, Red, Blue},
        {true, true, S::IS_NoIndicator, S::IS_PoliceIndicator, Red, Blue},
        {false, false, S::IS_RightIndicator, S::IS_NoIndicator, Off, Off},
        {true, false, S::IS_PoliceIndicator, S::IS_NoIndicator, Off, Off},
    };
    BriskoCar_Root& car = spawn();
    BriskoCar_LightIndicators& l = lights(car);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "siren " << c.siren << ", front " << c.frontLights << ", given "
                                          << static_cast<int>(c.given));
        l.useSirenLights = c.siren;
        l.enableFrontLights = c.frontLights;
        // Clears what the row before left behind, so its lamps cannot pass for this row's.
        l.SetState(IndicatorState::IS_NoIndicator);
        l.SetState(c.given);
        EXPECT_EQ(l.GetState(), c.stored);
        // The police state does not count as an indicator being on; the left and right turn states
        // do.
        EXPECT_EQ(l.IndicatorEnabled(), c.stored == S::IS_RightIndicator || c.stored == S::IS_LeftIndicator);
        for (auto [lamp, shown] : {std::pair{&right(car), c.right}, std::pair{&left(car), c.left}}) {
            EXPECT_EQ(lamp->enabled(), shown != Off);
            // A dark lamp's mesh and colour do not matter.
            if (shown == Off) continue;
            EXPECT_EQ(lamp->mesh(), shown == Turn ? l._quadMesh : l._sphereMesh);
            const Color want = shown == Turn ? l.turnColour : shown == Red ? l.policeRed : l.policeBlue;
            EXPECT_TRUE(sameColour(colour(*lamp), want));
        }
    }
    // The last row leaves the siren on and the front lights off. Both have to be put back, or the
    // request for the right indicator would not be kept.
    l.useSirenLights = false;
    l.enableFrontLights = true;
    l.SetState(IndicatorState::IS_RightIndicator);
    l.DisableIndicators();
    EXPECT_EQ(l.GetState(), IndicatorState::IS_NoIndicator);
    EXPECT_FALSE(right(car).enabled());
}

TEST_F(CarLights, TheTurnLampGrowsFromAThirdToFullEachPeriodOnItsSideOnly) {
    for (IndicatorState side : {IndicatorState::IS_RightIndicator, IndicatorState::IS_LeftIndicator}) {
        SCOPED_TRACE(static_cast<int>(side));
        BriskoCar_Root& car = spawn();
        const bool isRight = side == IndicatorState::IS_RightIndicator;
        MeshVisual& lit = isRight ? right(car) : left(car);
        MeshVisual& dark = isRight ? left(car) : right(car);
        // Read before the indicator starts, because blinking changes the lamp's own scale.
        const Vec3 full = lit.transform().localScale();
        lights(car).SetState(side);
        // 24 steps are 0.375 s, half a period, so the scale is halfway from 0.33 to 1, which is
        // 0.665 of full size.
        tick(car, 24);
        EXPECT_NEAR(lit.transform().localScale().x, engine::math::lerp(0.33f, 1.0f, 0.5f) * full.x, 1e-5f);
        tick(car, 24);
        EXPECT_NEAR(lit.transform().localScale().z, full.z, 1e-5f) << "full size at 0.75 s";
        // The 49th step passes 0.75 s. The timer goes back to exactly zero and drops the remainder
        // of 1/64 s, which is why each period takes 49 steps and not 48.
        tick(car, 1);
        EXPECT_NEAR(lit.transform().localScale().x, 0.33f * full.x, 1e-5f) << "the next blink starts small";
        EXPECT_EQ(lights(car)._timer, 0.0f);
        tick(car, kBlinkSteps);
        EXPECT_EQ(lights(car)._timer, 0.0f) << "one period is 49 steps of 1/64 s";
        EXPECT_TRUE(lit.enabled());
        EXPECT_FALSE(dark.enabled());
        EXPECT_EQ(dark.transform().localScale(), full) << "the other side never pulses";
    }
}

TEST_F(CarLights, TheSirenSwapsColoursEachPeriodStartingWithTheRightLampBlue) {
    BriskoCar_Root& car = spawn();
    BriskoCar_LightIndicators& l = lights(car);
    l.useSirenLights = true;
    // With the siren on, this request is kept as the police state, which starts with red on the
    // right.
    l.SetState(IndicatorState::IS_RightIndicator);
    const Vec3 scale = right(car).transform().localScale();
    EXPECT_TRUE(sameColour(colour(right(car)), l.policeRed));
    // 48 steps reach 0.75 s exactly, and the swap needs the timer to be past it. The first row
    // below adds the one step that is missing.
    tick(car, kBlinkSteps - 1);
    EXPECT_TRUE(sameColour(colour(right(car)), l.policeRed)) << "not yet past the period";
    const struct {
        int steps;
        Color right;
    } blinks[] = {{1, l.policeBlue}, {kBlinkSteps, l.policeRed}, {kBlinkSteps, l.policeBlue}};
    for (const auto& [n, want] : blinks) {
        tick(car, n);
        EXPECT_TRUE(sameColour(colour(right(car)), want));
        // The left lamp has to show whichever of the two colours the right one does not.
        EXPECT_TRUE(
            sameColour(colour(left(car)), sameColour(want, l.policeBlue) ? l.policeRed : l.policeBlue));
        EXPECT_TRUE(right(car).enabled() && left(car).enabled());
    }
    EXPECT_EQ(right(car).transform().localScale(), scale) << "siren lamps keep their size";
}

TEST_F(CarLights, DeathPutsTheLightsOutAndADeadSirenStaysLitAndStill) {
    BriskoCar_Root& car = spawn();
    // Set 5 units to the side, clear of the first car.
    BriskoCar_Root& cop = spawn(VehicleTypeFlag::VTF_BlueCar, Vec3(5.0f, 0.0f, 0.0f));
    lights(car).SetState(IndicatorState::IS_LeftIndicator);
    car.brakeLights->ToggleBrakeLights(true);
    lights(cop).useSirenLights = true;
    lights(cop).SetState(IndicatorState::IS_NoIndicator);
    // Neither death ends a round, so the effects are due on the next frame and the two steps below
    // are enough.
    for (BriskoCar_Root* c : {&car, &cop}) c->OnCarDeath(nullptr, false);
    steps(2);
    EXPECT_FALSE(car.IsAlive());
    EXPECT_EQ(lights(car).GetState(), IndicatorState::IS_NoIndicator);
    EXPECT_FALSE(left(car).enabled());
    EXPECT_FALSE(car.brakeLights->leftBrakeLight->enabled());
    EXPECT_FALSE(car.brakeLights->rightBrakeLight->enabled());

    // Read once both cars are dead, so any later change would come from lights that still run.
    const Color before = colour(right(cop));
    const float timer = lights(car)._timer;
    // Three periods, an odd number: a siren still swapping would end on the other colour, whereas
    // after an even number it would be back where it began and pass unnoticed.
    steps(3 * kBlinkSteps);
    EXPECT_EQ(lights(cop).GetState(), IndicatorState::IS_PoliceIndicator);
    EXPECT_TRUE(right(cop).enabled() && left(cop).enabled());
    EXPECT_TRUE(sameColour(colour(right(cop)), before)) << "no more swapping";
    EXPECT_EQ(lights(car)._timer, timer) << "dead lights do not count time";
}

TEST_F(CarLights, BrakeLightsSwitchOnOnlyWithLampsButAlwaysOff) {
    struct Case {
        bool has;
        bool on;
        bool lit;
    };
    // The third row is the telling one: asking for light without having lamps changes nothing, so
    // lamps lit earlier stay lit.
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, true},
                   Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "has " << c.has << ", on " << c.on);
        BriskoCar_Root& car = spawn();
        BriskoCar_BrakeLights& brakes = *car.brakeLights;
        EXPECT_FALSE(brakes.AreOn()) << "off after set-up";
        // Lit while the car still has its lamps, so that the next call starts from the lit state.
        brakes.ToggleBrakeLights(true);
        brakes.hasBrakeLights = c.has;
        brakes.ToggleBrakeLights(c.on);
        EXPECT_EQ(brakes.AreOn(), c.lit) << "the lamps were on before";
        // Switching off works whatever hasBrakeLights says. From dark, the repeated request lights
        // up just where the car has lamps.
        brakes.ToggleBrakeLights(false);
        brakes.ToggleBrakeLights(c.on);
        EXPECT_EQ(brakes.AreOn(), c.on && c.has);
        EXPECT_TRUE(sameColour(colour(*brakes.leftBrakeLight), CarLamps::kBrakeRed));
    }
    BriskoCar_Root& oneLamp = spawn();
    // With one lamp object gone the switch must still work the other, and one lit lamp is enough
    // for AreOn.
    engine::destroy(oneLamp.brakeLights->leftBrakeLight->object());
    oneLamp.brakeLights->ToggleBrakeLights(true);
    EXPECT_TRUE(oneLamp.brakeLights->AreOn());
}

TEST_F(CarLights, EveryKindWithLampsShowsThemAboveItsBodyAndTheSharedMaterialStaysWhite) {
    for (const CarCatalog::Entry& entry : CarCatalog::All()) {
        SCOPED_TRACE(entry.templateName);
        BriskoCar_Root& car = spawn(entry.flag, Vec3(0.0f, 0.0f, 40.0f));
        BriskoCar_LightIndicators& l = lights(car);
        // Kinds without lamps refuse both requests: the indicator state stays at none and the
        // brake lights stay off.
        if (!CarLamps::HasLamps(entry.flag)) {
            l.SetState(IndicatorState::IS_RightIndicator);
            car.brakeLights->ToggleBrakeLights(true);
            EXPECT_EQ(l.GetState(), IndicatorState::IS_NoIndicator);
            EXPECT_FALSE(car.brakeLights->AreOn());
            // Removed before the next kind is spawned at the same spot.
            engine::destroy(car.object());
            continue;
        }
        const MeshVisual* body = car.object().find("Body")->get<MeshVisual>();
        const float top = body->worldBounds().max.y;
        for (MeshVisual* lamp :
             {l.rightRenderer.get(), l.leftRenderer.get(), car.brakeLights->rightBrakeLight.get(),
              car.brakeLights->leftBrakeLight.get()}) {
            ASSERT_NE(lamp, nullptr);
            // The lowest point of a lamp may sink at most 0.02 below the top of the body, or the
            // body would hide it from above.
            EXPECT_GT(lamp->worldBounds().min.y, top - 0.02f) << lamp->object().name() << " shows from above";
            EXPECT_FALSE(lamp->castShadows());
            EXPECT_EQ(lamp->material(), CarLamps::LampMaterial());
        }
        // Measured in the car's own axes, where +x is right and +z is forward, so the place where
        // the car stands does not matter.
        const Vec3 r = car.transform().toLocalPoint(l.rightRenderer->transform().position());
        EXPECT_GT(r.x, 0.0f) << "the right lamp on the right";
        EXPECT_GT(r.z, 0.0f) << "at the front";
        EXPECT_LT(car.transform().toLocalPoint(car.brakeLights->leftBrakeLight->transform().position()).z,
                  0.0f);
        // Puts siren colours, one swap and the brake lights through the lamps. If any of them
        // wrote to the shared material, the check for white after the loop would catch it.
        l.SetState(IndicatorState::IS_PoliceIndicator);
        tick(car, kBlinkSteps);
        car.brakeLights->ToggleBrakeLights(true);
        engine::destroy(car.object());
    }
    EXPECT_TRUE(sameColour(CarLamps::LampMaterial()->color(), Color{1, 1, 1, 1}));
    EXPECT_TRUE(CarLamps::LampMaterial()->unlit());
}

}  // namespace
