/*
 * Builds a road sign from simple meshes and animates it between two looks. Build creates the
 * object tree, and onCreated finds the parts, sets the starting colour and switches the sign off.
 * SetWarningIcon picks an arrow and may restart the sign from scale zero; Dismiss shrinks it
 * again. These calls mostly set a target colour and scale, and onFrame eases the sign towards
 * them.
 */
#include "traffic/emergencies/RoadWarningUI.h"

#include <cmath>
#include <memory>

#include "core/BuildOptions.h"
#include "core/VersionOptions.h"
#include "core/qvlib/AssetFields.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

using engine::Color;
using engine::Vec3;
namespace math = engine::math;

namespace {

constexpr float kEase = 12.0f;
constexpr float kAlternateScale = 1.1f;
constexpr float kBoardRadius = 1.3f;
const Color kArrow{0.08f, 0.08f, 0.09f, 1.0f};
const Color kRim{0.1f, 0.1f, 0.1f, 1.0f};

// A flat board ({"type": "Material", "color": [r, g, b, a], "unlit": true}); missing, the plain look.
std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
    // One slot, shared by all signs: the same path gives the same material object, and another
    // path replaces it. The plain fallback is kept as well, so a missing file is not looked up and
    // logged again for each sign.
    static std::shared_ptr<engine::Material> cached;
    static std::string cachedPath;
    if (cached && cachedPath == path) return cached;
    auto material = engine::Material::create(path.empty() ? "Warning" : path);
    material->setUnlit(true);
    if (const auto json = path.empty() ? nullptr : engine::Resources::loadJson(path)) {
        const QvLib::AssetFields f(*json, "Material", path);
        material->setUnlit(f.flag("unlit", true));
    } else {
        engine::Log::warning("[RoadWarningUI] Warning material '" + path + "' not found; the plain board is used.");
    }
    cached = material;
    cachedPath = path;
    return material;
}

std::string WarningMaterialPath() {
    const BuildOptions* options = BuildOptions::Active();
    // An empty path makes LoadMaterial fall back to the plain look.
    if (!options || !options->currentVersion) return {};
    return options->currentVersion->asset_warningMaterial;
}

std::shared_ptr<engine::Mesh> BoardMesh() {
    // Turning square boxes by 45 degrees makes the diamonds; sizes of 1.95 and 1.69 leave the rim
    // showing around the white.
    engine::MeshBuilder b;
    // A dark rim under a white diamond, so it reads on asphalt and grass alike.
    b.color(kRim).place(Vec3(0, -0.02f, 0), math::euler(Vec3(0, 45, 0))).box(Vec3(kBoardRadius * 1.5f, 0.04f, kBoardRadius * 1.5f));
    b.color(Color{1, 1, 1, 1}).place(Vec3(0, 0, 0), math::euler(Vec3(0, 45, 0))).box(Vec3(kBoardRadius * 1.3f, 0.05f, kBoardRadius * 1.3f));
    return b.build("RoadWarning_Board");
}

// An arrow along +z whose head bends by turn (-1 left, 0 straight, 1 right).
std::shared_ptr<engine::Mesh> ArrowMesh(int turn) {
    engine::MeshBuilder b;
    b.color(kArrow);
    // Lifts the arrow above the board, which would otherwise hide it.
    const float y = 0.06f;
    if (turn == 0) {
        b.box(Vec3(0.22f, 0.02f, 0.8f), Vec3(0, y, -0.25f));
        b.triangle(Vec3(-0.4f, y, 0.15f), Vec3(0, y, 0.7f), Vec3(0.4f, y, 0.15f));
    } else {
        // Mirrors the shaft and crossbar in x: for a right turn the shaft sits at x -0.25 and for
        // a left turn at 0.25, opposite the head.
        const float s = static_cast<float>(turn);
        b.box(Vec3(0.22f, 0.02f, 0.7f), Vec3(-0.25f * s, y, -0.3f));
        b.box(Vec3(0.5f, 0.02f, 0.22f), Vec3(-0.1f * s, y, 0.16f));
        if (s > 0) {
            b.triangle(Vec3(0.15f, y, 0.55f), Vec3(0.6f, y, 0.16f), Vec3(0.15f, y, -0.23f));
        } else {
            // Mirroring a triangle flips its winding, so the corners are listed in reverse to keep
            // the head facing up like the right one.
            b.triangle(Vec3(-0.15f, y, -0.23f), Vec3(-0.6f, y, 0.16f), Vec3(-0.15f, y, 0.55f));
        }
    }
    return b.build(turn == 0 ? "RoadWarning_Straight" : turn < 0 ? "RoadWarning_Left" : "RoadWarning_Right");
}

// Created at the first call and shared by the arrows of all signs, and by each board until its
// first frame gives it the warning material.
std::shared_ptr<engine::Material> Plain() {
    static const auto material = [] {
        auto m = engine::Material::create("RoadWarning_Arrow");
        m->setUnlit(true);
        return m;
    }();
    return material;
}

}  // namespace

// Board and arrows hang under ScalePoint, so one scale resizes the whole sign. The finished sign
// is switched off, so the caller has to enable it.
RoadWarningUI& RoadWarningUI::Build(engine::World& world, const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject& root = world.create(name, parent);
    engine::SceneObject& look = world.create("Visual", &root);
    engine::SceneObject& scale = world.create("ScalePoint", &look);
    engine::SceneObject& board = world.create("Board", &scale);
    board.add<engine::MeshVisual>(BoardMesh(), Plain()).setCastShadows(false);
    auto arrow = [&](const char* n, int turn) {
        world.create(n, &scale).add<engine::MeshVisual>(ArrowMesh(turn), Plain()).setCastShadows(false);
    };
    arrow("Arrow_Straight", 0);
    arrow("Arrow_Left", -1);
    arrow("Arrow_Right", 1);
    // The component finds its parts by name when it is created.
    return root.add<RoadWarningUI>();
}

void RoadWarningUI::onCreated() {
    // The search goes down level by level, as each step needs the part found before it. Board and
    // arrows assigned beforehand are kept.
    if (!visual) {
        // Built by Build: the parts are found by name.
        for (engine::SceneObject* child : object().children())
            if (child->name() == "Visual") visual = child;
    }
    if (engine::SceneObject* look = visual.get()) {
        for (engine::SceneObject* part : look->children())
            if (part->name() == "ScalePoint") scalePoint = part;
    }
    if (engine::SceneObject* scale = scalePoint.get()) {
        for (engine::SceneObject* part : scale->children()) {
            if (part->name() == "Board" && !backgroundRenderer) backgroundRenderer = part->get<engine::MeshVisual>();
            if (part->name() == "Arrow_Straight" && !straightArrow) straightArrow = part;
            if (part->name() == "Arrow_Left" && !leftArrow) leftArrow = part;
            if (part->name() == "Arrow_Right" && !rightArrow) rightArrow = part;
        }
    }
    // The order fixes the numbers SetWarningIcon compares with: 0 straight, 1 left, 2 right.
    arrowObjects = {straightArrow, leftArrow, rightArrow};
    _bgPropertyBlock = engine::PropertyBlock();
    // Target and current colour start out equal, so the sign does not fade in from another tint.
    targetCol = defaultBackgroundTint;
    SetBackgroundColour(targetCol);
    SetWarningIcon(static_cast<int>(WarningDirection::Right), false);
    SetEnabled(false);
}

void RoadWarningUI::onFirstFrame() {
    if (engine::MeshVisual* bg = backgroundRenderer.get()) bg->setMaterials({LoadMaterial(WarningMaterialPath())});
    if (engine::SceneObject* offset = iconRootOffset.get()) {
        Vec3 p = offset->transform().localPosition();
        p.z = 0.0f;
        offset->transform().setLocalPosition(p);
    }
}

void RoadWarningUI::onFrame() {
    const engine::SceneObject* look = visual.get();
    if (!look || !look->activeOwn()) return;
    const float dt = engine::Time::delta();
    _timer += dt;
    // Starts again from zero rather than carrying over the excess, so each look lasts slightly
    // longer than the delay.
    if (_timer > delayBetweenChanges) {
        _timer = 0.0f;
        _showingAlternate = !_showingAlternate;
        ToggleVisual(_showingAlternate);
    }
    // The share of the remaining way covered in this frame. At 0.02 seconds it is 0.24, so a scale
    // growing from 0 to 1 reaches 0.24, then about 0.42. Frames longer than a twelfth of a second
    // go straight to the target.
    const float k = math::clamp01(kEase * dt);
    // The property block holds the only record of the fade's progress, so the colour is read back
    // from it.
    const Color c = CurrentColour();
    SetBackgroundColour(Color{c.r + (targetCol.r - c.r) * k, c.g + (targetCol.g - c.g) * k,
                              c.b + (targetCol.b - c.b) * k, c.a + (targetCol.a - c.a) * k});
    if (engine::SceneObject* scale = scalePoint.get()) {
        const Vec3 s = scale->transform().localScale();
        scale->transform().setLocalScale(s + (targetScale - s) * k);
    }
}

// A number that matches no arrow hides all three. Without reset the arrow changes while scale and
// blinking carry on.
void RoadWarningUI::SetWarningIcon(int dir, bool reset) {
    for (size_t i = 0; i < arrowObjects.size(); ++i)
        if (engine::SceneObject* arrow = arrowObjects[i].get()) arrow->setActive(static_cast<int>(i) == dir);
    if (reset) Reset();
}

void RoadWarningUI::Reset() {
    // Must come before ToggleVisual, whose new target scale would be ignored after a Dismiss. The
    // target is then 1 while the actual scale is 0, so the sign grows into view; the colour is not
    // set back at once but eases.
    canChangeScale = true;
    if (engine::SceneObject* scale = scalePoint.get()) scale->transform().setLocalScale(Vec3(0.0f));
    _timer = 0.0f;
    _showingAlternate = false;
    ToggleVisual(false);
}

void RoadWarningUI::Dismiss() {
    // The target has to be set before the lock, which would block it too. The lock keeps the
    // blinking in onFrame from growing the sign again, and holds until Reset. The object itself
    // stays active.
    SetTargetScale(0.0f);
    canChangeScale = false;
}

void RoadWarningUI::SetEnabled(bool on) {
    // Switches the whole sign, not just its visual part, and does nothing if no visual was found.
    if (visual) object().setActive(on);
}

void RoadWarningUI::SetTargetScale(float s) {
    if (canChangeScale) targetScale = Vec3(s);
}

void RoadWarningUI::SetBackgroundColour(const Color& colour) {
    // The tint goes into this sign's own block, so the material shared with other signs stays as
    // it is.
    _bgPropertyBlock.setColor(engine::prop::kColor, colour);
    if (engine::MeshVisual* bg = backgroundRenderer.get()) bg->setBlock(_bgPropertyBlock);
}

void RoadWarningUI::ToggleVisual(bool alt) {
    // Sets targets without touching the sign itself; after a Dismiss the colour still alternates
    // but the scale does not.
    targetCol = alt ? alternateBackgroundTint : defaultBackgroundTint;
    SetTargetScale(alt ? kAlternateScale : 1.0f);
}

Color RoadWarningUI::CurrentColour() const {
    const Color* c = _bgPropertyBlock.findColor(engine::prop::kColor);
    return c ? *c : defaultBackgroundTint;
}
