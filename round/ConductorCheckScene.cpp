/*
 * Register puts two builders under their scene names. Build takes the normal round and adds a
 * component whose onFrame counts frames and sends two taps through Tap into
 * Conductor_Static::TriggerPoint. BuildWardrobe needs no component: it dresses and places its
 * figures once, while the scene is built.
 */
#include "round/ConductorCheckScene.h"

#include <string>

#include "core/BuildOptions.h"
#include "core/VersionOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "round/ZorvikScene.h"
#include "round/conductor/ConductorContent.h"
#include "round/conductor/MusicalCollider.h"
#include "traffic/VehicleManager.h"
#include "traffic/car/BriskoCar_Root.h"
#include "wardrobe/ConductorFigure.h"
#include "wardrobe/CostumeSetter.h"

namespace {

constexpr int kColumns = 5;
constexpr float kSpacingX = 3.2f;
constexpr float kSpacingZ = 5.2f;
constexpr float kViewMargin = 40.0f;  // pixels

// TriggerPoint casts its ray from the screen point, so the world position is projected first.
// Passing true makes it count as player input; with false he would point but neither whistle nor
// throw.
void Tap(const engine::Vec3& at) {
    Conductor_Static* c = GameMode_Zorvik::Conductor();
    const engine::Camera* cam = engine::Camera::main();
    if (!c || !cam) return;
    const engine::Vec3 s = cam->worldToScreen(at);
    engine::Log::info("[ConductorCheck] Tap at (" + std::to_string(at.x) + ", " + std::to_string(at.z) + "), screen (" +
                      std::to_string(s.x) + ", " + std::to_string(s.y) + ")");
    c->TriggerPoint(at, engine::Vec2(s.x, s.y), true);
}

}  // namespace

void ConductorCheckScene::Build(engine::World& world) {
    ZorvikScene::Build(world);
    world.create("ConductorCheck").add<ConductorCheckScene>();
}

void ConductorCheckScene::onFrame() {
    ++frame_;
    // frame_ is raised before the test, so the first frame is 1 and each equality holds for a
    // single frame.
    if (frame_ == kStripeTapFrame) {
        for (MusicalCollider* note : engine::Scene::findAll<MusicalCollider>())
            if (note->GetIdx() == kStripe) Tap(note->transform().position());
    }
    if (frame_ == kCarTapFrame) {
        // The car nearest the middle of the view, so the picture shows him pointing at it: the first
        // spawned one may still be off the screen.
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        const engine::Vec2 middle(cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f);
        BriskoTools::BriskoCar_Root* best = nullptr;
        float bestDistance = 0.0f;
        for (BriskoTools::BriskoCar_Root* car : engine::Scene::findAll<BriskoTools::BriskoCar_Root>()) {
            const engine::Vec3 s = cam->worldToScreen(car->transform().position());
            const engine::Vec2 p(s.x, s.y);
            // In a 1280 by 720 view this accepts x from 40 to 1240 and y from 40 to 680, which
            // keeps cars at the very edge out.
            if (p.x < kViewMargin || p.y < kViewMargin || p.x > middle.x * 2.0f - kViewMargin ||
                p.y > middle.y * 2.0f - kViewMargin)
                continue;
            const float d = glm::length(p - middle);
            if (!best || d < bestDistance) {
                best = car;
                bestDistance = d;
            }
        }
        // With no car inside the margins the tap is left out; it is not tried again on a later
        // frame.
        if (best) Tap(best->transform().position());
    }
}

void ConductorCheckScene::BuildWardrobe(engine::World& world) {
    engine::Camera& cam = ZorvikScene::BuildView(world);
    (void)cam;
    const auto options = engine::Resources::loadAsset<BuildOptions>("Options/BuildOptions");
    const auto costumes = options ? ConductorContent::Costumes(*options->currentVersion) : std::vector<CostumeRef>{};
    // Division rounded up: 12 costumes give (12 + 4) / 5 = 3 rows, and none give 0, so the loop
    // below does not run.
    const int rows = (static_cast<int>(costumes.size()) + kColumns - 1) / kColumns;
    for (size_t i = 0; i < costumes.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        engine::SceneObject& model = world.create("Costume_" + std::to_string(i));
        // The grid is centred on the origin: the five columns stand at x = -6.4, -3.2, 0, 3.2 and
        // 6.4, and three rows at z = 5.2, 0 and -5.2. A last row that is not full fills from
        // column 0.
        model.transform().setPose(
            engine::Vec3((static_cast<float>(col) - (kColumns - 1) * 0.5f) * kSpacingX, 0.0f,
                         ((rows - 1) * 0.5f - static_cast<float>(row)) * kSpacingZ),
            engine::math::euler(engine::Vec3(0.0f, 180.0f, 0.0f)));
        const ConductorFigure::Built f = ConductorFigure::Build(world, model, ConductorFigure::Look{});
        ConductorFigure::AddItemVisuals(world, model, f, {costumes[i]});
        std::vector<const EquippableItem*> items;
        for (const ItemRef& item : costumes[i]->requiredItems) items.push_back(item.get());
        // Relies on the calls above having left a CostumeSetter on the model, since the result of
        // get is used without a test. The item pointers are borrowed from the costume.
        model.get<CostumeSetter>()->SetEquipped(items, false);
    }
}

void ConductorCheckScene::Register() {
    engine::World::registerScene(kName, Build);
    engine::World::registerScene(kWardrobeName, BuildWardrobe);
}
