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
    if (frame_ == kStripeTapFrame) {
        for (MusicalCollider* note : engine::Scene::findAll<MusicalCollider>())
            if (note->GetIdx() == kStripe) Tap(note->transform().position());
    }
    if (frame_ == kCarTapFrame) {
        for (BriskoTools::BriskoCar_Root* car : engine::Scene::findAll<BriskoTools::BriskoCar_Root>()) {
            Tap(car->transform().position());
            break;
        }
    }
}

void ConductorCheckScene::BuildWardrobe(engine::World& world) {
    engine::Camera& cam = ZorvikScene::BuildView(world);
    (void)cam;
    const auto options = engine::Resources::loadAsset<BuildOptions>("Options/BuildOptions");
    const auto costumes = options ? ConductorContent::Costumes(*options->currentVersion) : std::vector<CostumeRef>{};
    const int rows = (static_cast<int>(costumes.size()) + kColumns - 1) / kColumns;
    for (size_t i = 0; i < costumes.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        engine::SceneObject& model = world.create("Costume_" + std::to_string(i));
        model.transform().setPose(
            engine::Vec3((static_cast<float>(col) - (kColumns - 1) * 0.5f) * kSpacingX, 0.0f,
                         ((rows - 1) * 0.5f - static_cast<float>(row)) * kSpacingZ),
            engine::math::euler(engine::Vec3(0.0f, 180.0f, 0.0f)));
        const ConductorFigure::Built f = ConductorFigure::Build(world, model, ConductorFigure::Look{});
        ConductorFigure::AddItemVisuals(world, model, f, {costumes[i]});
        std::vector<const EquippableItem*> items;
        for (const ItemRef& item : costumes[i]->requiredItems) items.push_back(item.get());
        model.get<CostumeSetter>()->SetEquipped(items, false);
    }
}

void ConductorCheckScene::Register() {
    engine::World::registerScene(kName, Build);
    engine::World::registerScene(kWardrobeName, BuildWardrobe);
}
