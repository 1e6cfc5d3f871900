/*
 * Assembles the conductor in code: a physics root at his post, a dressed figure below it, and the
 * components that animate him, turn his head and handle the officer bonus. Build makes the figure
 * first, since the later components take handles to its hands, head and props. It also registers
 * the templates for the tap effect, the costume screen model and the ragdoll. Missing animation
 * sets or a missing song bank are logged and the build goes on without them. The caller loads the
 * costume list once with Costumes and passes it in, so the figure and the templates dress from the
 * same items.
 */
#include "round/conductor/ConductorContent.h"

#include <string>

#include "core/VersionOptions.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Resources.h"
#include "engine/render/Particles.h"
#include "engine/scene/SceneObject.h"
#include "round/Conductor_Static.h"
#include "round/conductor/LookAtNearbyCars.h"
#include "round/conductor/SetBonus_Officer.h"
#include "round/conductor/SongAchievementBank.h"
#include "round/conductor/Zorvik_Conductor.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "traffic/content/RagdollTemplates.h"
#include "wardrobe/ConductorFigure.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/CostumeSetter.h"

using engine::Vec3;

namespace {

// The model stands on the ground while the conductor's own post is a little below it.
const Vec3 kModelOffset(0.0f, 0.25f, 0.0f);
constexpr float kColliderRadius = 0.5f;
constexpr float kColliderHeight = 2.4f;
// Gravity is off for him, so drag is what slows him after a knock.
constexpr float kKnockDrag = 4.0f;

std::shared_ptr<const QvLib::SFXGroup> Sound(const char* name) { return QvLib::SFXGroup::LoadNamed(name); }

void RegisterTapEffect(engine::World& world) {
    // Templates are found by name, so a second Build in the same world keeps the one already
    // registered.
    if (world.findTemplate(ConductorContent::kTapEffect)) return;
    world.registerTemplate(ConductorContent::kTapEffect, [](engine::SceneObject& root) {
        auto& p = root.add<engine::Particles>();
        auto& s = p.settings();
        s.loop = false;
        s.duration = 0.1f;
        s.burst = 12;
        // With looping off and a rate of 0, the whole effect is this one burst of 12 particles,
        // which fade out as endColor has no alpha.
        s.ratePerSecond = 0.0f;
        s.startLifetimeMin = 0.25f;
        s.startLifetimeMax = 0.45f;
        s.startSpeedMin = 2.5f;
        s.startSpeedMax = 4.5f;
        s.startSizeMin = 0.15f;
        s.startSizeMax = 0.3f;
        s.startColor = engine::Color{1.0f, 0.95f, 0.6f, 1.0f};
        s.endColor = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
        s.shapeRadius = 0.1f;
        s.playOnCreate = true;
    });
}

// Finds the visual of the officer costume's main-hand prop: the first prop under the model, not in
// the off hand, that shows one of the costume's required items. Returns nullptr when no officer
// costume is in the list or none of its props match.
engine::SceneObject* OfficerWhistle(engine::SceneObject& model, const std::vector<CostumeRef>& costumes) {
    for (const CostumeRef& c : costumes) {
        if (!c || c->costumeFlag != CostumeFlag::OFFICER) continue;
        // Inactive visuals are searched too, so the whistle is found even while he is not wearing
        // it.
        for (CostumeReference* r : model.findAllInChildren<CostumeReference>(engine::Inactive::Include))
            if (const EquippableItem* item = r->equippableItem();
                item && item->type == ItemType::IT_Prop && !r->propOffhand())
                for (const ItemRef& mine : c->requiredItems)
                    if (mine && r->Shows(mine.get())) return &r->object();
    }
    return nullptr;
}

void RegisterCostumeScreenModel(engine::World& world, const std::vector<CostumeRef>& costumes) {
    if (world.findTemplate(ConductorContent::kCostumeScreenModel)) return;
    world.registerTemplate(ConductorContent::kCostumeScreenModel, [&](engine::SceneObject& root) {
        // Built with the same default look and costume items as the figure in the round, so an
        // item visual added there appears here as well.
        const ConductorFigure::Built f = ConductorFigure::Build(world, root, ConductorFigure::Look{});
        ConductorFigure::AddItemVisuals(world, root, f, costumes);
        root.add<engine::Animator>().setController(ConductorContent::LoadController(ConductorContent::kDefaultSet));
    });
}

}  // namespace

std::vector<CostumeRef> ConductorContent::Costumes(const VersionOptions& edition) {
    std::vector<CostumeRef> out;
    for (const std::string& path : edition.costumes)
        if (auto c = engine::Resources::loadAsset<Costume>(path)) out.push_back(c);
    return out;
}

// Parsing can throw, so both a missing file and a broken one end as a logged error and nullptr,
// and one bad asset does not stop the scene from building.
std::shared_ptr<const engine::AnimatorController> ConductorContent::LoadController(std::string_view path) {
    const auto json = engine::Resources::loadJson(path);
    if (!json) {
        engine::Log::error("[ Conductor ] Animation set '" + std::string(path) + "' not found; he stands still.");
        return nullptr;
    }
    try {
        return std::make_shared<const engine::AnimatorController>(engine::AnimatorController::fromJson(
            *json, engine::Resources::assetName(path), [](std::string_view clip) {
                auto c = engine::Resources::loadAsset<engine::AnimationClip>(clip);
                // A missing clip is logged here under its own name, and the null goes back to the
                // parser.
                if (!c) engine::Log::error("[ Conductor ] Clip '" + std::string(clip) + "' not found.");
                return c;
            }));
    } catch (const std::exception& e) {
        engine::Log::error("[ Conductor ] Animation set '" + std::string(path) + "' is broken: " + e.what());
        return nullptr;
    }
}

Conductor_Static& ConductorContent::Build(engine::World& world, const std::vector<CostumeRef>& costumes) {
    engine::SceneObject& root = world.create("Conductor");
    root.transform().setPose(Conductor_Static::kPost, engine::math::euler(Vec3(0.0f, Conductor_Static::kPostYaw, 0.0f)));
    auto& body = root.add<engine::Body>();
    body.setUseGravity(false);
    body.setDrag(kKnockDrag);
    // With height and all rotation frozen, a knock can only slide him along x and z; he neither
    // falls over nor sinks.
    body.setFreeze(engine::FreezePositionY | engine::FreezeRotationX | engine::FreezeRotationY | engine::FreezeRotationZ);
    auto& collider = root.add<engine::Collider>();
    // The capsule's centre sits half its height above the model's feet: 0.25 + 1.2 = 1.45 above
    // the root.
    collider.setCapsule(kModelOffset + Vec3(0.0f, kColliderHeight * 0.5f, 0.0f), kColliderRadius, kColliderHeight);
    root.setLayer(engine::Layers::id("Conductor"));

    // The figure hangs on its own child node, so its ground offset and any movement of the model
    // leave the physics root alone.
    engine::SceneObject& model = world.create("Visual", &root);
    model.transform().setLocalPosition(kModelOffset);
    const ConductorFigure::Built figure = ConductorFigure::Build(world, model, ConductorFigure::Look{});
    // Visuals for every costume in the list are added up front; OfficerWhistle below searches
    // these same objects.
    ConductorFigure::AddItemVisuals(world, model, figure, costumes);
    auto& animator = model.add<engine::Animator>();
    animator.setController(LoadController(kDefaultSet));

    auto& c = root.add<Conductor_Static>();
    c.visualComponents = model;
    c.animator = animator;
    c.anim_musicOverrideController = LoadController(kMusicSet);
    // Dereferenced directly, so the figure calls above must already have put a CostumeSetter on
    // the model.
    c.costumeSetter = *model.get<CostumeSetter>();
    // The right hand's props come first, then the left's; code that indexes this list depends on
    // that order.
    c.propScaleRoots = {figure.rightProps, figure.leftProps};
    c.looRollSpawnPos = figure.parts[ConductorFigure::RightHand];
    // The mask limits the whistle's ray to these two layers, so cars and the conductor himself are
    // not hit unless they are on one of them.
    c.whistleRayMask = engine::Layers::mask({"Ground", "MusicalRoad"});
    c.burpSFX = Sound("Burp");
    c._cyborgLoopSFX = Sound("CyborgLoop");
    c._cyborgWindDownSFX = Sound("CyborgWindDown");
    c.songCompleteJingle_High = Sound("SongJingleHigh");
    c.songCompleteJingle_Med = Sound("SongJingleMed");
    c.songCompleteJingle_Low = Sound("SongJingleLow");
    c.songAchievementBank = engine::Resources::loadAsset<SongAchievementBank>(SongAchievementBank::kPath);
    if (!c.songAchievementBank)
        engine::Log::error(std::string("[ Conductor ] Song bank '") + SongAchievementBank::kPath + "' not found; no songs.");
    // Must come before the findTemplate call below, which looks the effect up by name.
    RegisterTapEffect(world);
    RegisterCostumeScreenModel(world, costumes);
    c.tapParticles = world.findTemplate(kTapEffect);
    // The ragdoll gets the same look and costume list as the standing figure, so the two can match
    // when one replaces the other.
    c.ragdollPrefab = RagdollTemplates::Register(world, RagdollTemplates::kConductor, ConductorFigure::Look{}, &costumes).object();

    auto& look = root.add<LookAtNearbyCars>();
    // The look-at needs the figure's head part, and Parent is the root, not the model.
    look.head = figure.parts[ConductorFigure::Head];
    look.Parent = root;
    c.lookAtIK = look;

    // The earlier mover rides on the figure as the scene has long carried it; it only walks the model or
    // raises an arm when told to, which nothing in the round does.
    auto& mover = root.add<Zorvik_Conductor>();
    // Both handles point at the model, so a move made through them would shift the figure and
    // leave the body and collider at the post.
    mover.positionTransform = model;
    mover.rotationTransform = model;

    auto& officer = root.add<SetBonus_Officer>();
    officer._conductor = c;
    // Without an officer costume in the edition the handle stays unset, though the bonus component
    // is still added.
    if (engine::SceneObject* whistle = OfficerWhistle(model, costumes)) officer.whistleTransform = *whistle;
    return c;
}
