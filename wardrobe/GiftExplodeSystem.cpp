/*
 * Builds the gift stage and runs a prize through it: Build assembles the objects, ShowItemGift or
 * ShowCoinGift resets the stage and starts the opening routine, and that routine calls Burst. From
 * then on onFrame spins the reward and waits for the collecting press, until HideGift clears up.
 * The _exploded flag splits onFrame into the box's phase and the reward's. Both box looks keep a
 * list of bodies and a list of start poses matched by index, which is how the pieces return to
 * their places for the next gift. Two static events tell the rest of the game about the burst and
 * the collection.
 */
#include "wardrobe/GiftExplodeSystem.h"

#include <algorithm>
#include <cmath>

#include "core/ColourPalette.h"
#include "core/TapIndicator.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "wardrobe/EquippableItem.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kPictureSize = 512;
const Vec3 kUp{0.0f, 1.0f, 0.0f};
const engine::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// One look of the box: its colours, and the pieces it breaks into.
struct BoxLook {
    Color body, ribbon;
};
const BoxLook kDefaultLook{{0.95f, 0.3f, 0.35f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}};
const BoxLook kClothingLook{{0.2f, 0.72f, 0.78f, 1.0f}, {1.0f, 0.45f, 0.7f, 1.0f}};

// The box is 1.4 wide and 1.3 tall, standing on its base; a ribbon runs over every side but the bottom.
struct PieceShape {
    const char* name;
    Vec3 centre, size;
    // The ribbon band's axis on this piece: 0 none, 1 runs along y (walls), 2 a cross (lid).
    int ribbon;
};
// The walls' centres lie 0.64 out, so with half of 0.12 added their outer faces are at 0.70, half
// the box's 1.4 width. Left and right are only 1.16 deep (1.4 - 2 * 0.12) to fit between front and
// back without overlapping.
constexpr float kWall = 0.12f;
// Heights stack without gaps: bottom 0 to 0.12, walls to 1.08, lid to 1.28, bow above. Change one
// piece and its neighbours' centres must follow.
const PieceShape kPieces[] = {
    {"Bottom", {0.0f, 0.06f, 0.0f}, {1.4f, 0.12f, 1.4f}, 0},
    {"Front", {0.0f, 0.6f, -0.64f}, {1.4f, 0.96f, kWall}, 1},
    {"Back", {0.0f, 0.6f, 0.64f}, {1.4f, 0.96f, kWall}, 1},
    {"Left", {-0.64f, 0.6f, 0.0f}, {kWall, 0.96f, 1.16f}, 1},
    {"Right", {0.64f, 0.6f, 0.0f}, {kWall, 0.96f, 1.16f}, 1},
    {"Lid", {0.0f, 1.18f, 0.0f}, {1.52f, 0.2f, 1.52f}, 2},
    {"Bow", {0.0f, 1.42f, 0.0f}, {0.5f, 0.28f, 0.3f}, 0},
};

// The mesh is built around its own origin, because BuildLook puts the piece's object at p.centre;
// adding the centre here would shift it twice. The bow ignores p.size, which only shapes its
// collider.
std::shared_ptr<engine::Mesh> PieceMesh(const PieceShape& p, const BoxLook& look) {
    engine::MeshBuilder b;
    if (std::string_view(p.name) == "Bow") {
        b.color(look.ribbon).place(Vec3(-0.14f, 0.0f, 0.0f)).sphere(0.15f, 8, 5);
        b.color(look.ribbon).place(Vec3(0.14f, 0.0f, 0.0f)).sphere(0.15f, 8, 5);
        b.color(look.body).place(Vec3(0.0f)).sphere(0.08f, 6, 4);
        return b.build("GiftBow");
    }
    b.color(look.body).box(p.size);
    const float band = 0.3f;
    if (p.ribbon == 1) {
        // Proud of the wall on its outer side, across whichever horizontal axis the wall spans.
        const bool alongX = p.size.x > p.size.z;
        // For the front wall this gives 0.3 x 0.97 x 0.14 against a wall 0.12 thick, so the band
        // stands out 0.01 on each face. With equal sizes the two surfaces would coincide and
        // flicker.
        const Vec3 size = alongX ? Vec3(band, p.size.y + 0.01f, p.size.z + 0.02f)
                                 : Vec3(p.size.x + 0.02f, p.size.y + 0.01f, band);
        b.color(look.ribbon).box(size);
    } else if (p.ribbon == 2) {
        // Two crossing bands, each 0.02 taller than the lid and 0.01 longer, so they show on its
        // top and at its edges.
        b.color(look.ribbon).box(Vec3(band, p.size.y + 0.02f, p.size.z + 0.01f));
        b.color(look.ribbon).box(Vec3(p.size.x + 0.01f, p.size.y + 0.02f, band));
    }
    return b.build(std::string("Gift") + p.name);
}

}  // namespace

// Uses the same piece table as the breakable box, but here every centre goes into the vertices,
// since one mesh has no child objects to place its parts.
std::shared_ptr<engine::Mesh> GiftExplodeSystem::WholeBoxMesh(bool clothing) {
    const BoxLook& look = clothing ? kClothingLook : kDefaultLook;
    engine::MeshBuilder b;
    for (const PieceShape& p : kPieces) {
        if (std::string_view(p.name) == "Bow") {
            b.color(look.ribbon).place(p.centre + Vec3(-0.14f, 0.0f, 0.0f)).sphere(0.15f, 8, 5);
            b.color(look.ribbon).place(p.centre + Vec3(0.14f, 0.0f, 0.0f)).sphere(0.15f, 8, 5);
            continue;
        }
        b.resetTransform().color(look.body).box(p.size, p.centre);
    }
    // Two hoops take the place of the per-piece bands. They are 1.54 long against the lid's 1.52
    // and reach up to 1.30 (0.64 + 0.66) against its top at 1.28, so they stay visible over the
    // widest part. The transform is reset first because the bow, last in the table, has moved it.
    b.resetTransform().color(look.ribbon).box(Vec3(0.3f, 1.32f, 1.54f), Vec3(0.0f, 0.64f, 0.0f));
    b.color(look.ribbon).box(Vec3(1.54f, 1.32f, 0.3f), Vec3(0.0f, 0.64f, 0.0f));
    return b.build(clothing ? "GiftBoxClothing" : "GiftBox");
}

namespace {

// Each piece gets its own mesh, collider and body so that it can fly off alone. Handles are
// appended in table order, and onCreated later records the start poses in that same order.
engine::SceneObject& BuildLook(engine::World& world, engine::SceneObject& box, const char* name, const BoxLook& look,
                               std::vector<engine::Handle<engine::Body>>& parts) {
    engine::SceneObject& root = world.create(name, &box);
    const auto material = engine::Material::create(name);
    for (const PieceShape& p : kPieces) {
        engine::SceneObject& piece = world.create(p.name, &root);
        piece.transform().setLocalPosition(p.centre);
        piece.add<engine::MeshVisual>(PieceMesh(p, look), material);
        piece.add<engine::Collider>().setBox(Vec3(0.0f), p.size);
        auto& body = piece.add<engine::Body>();
        body.setMass(0.5f);
        // Kinematic until the burst; otherwise gravity and contacts between touching pieces would
        // pull the closed box apart.
        body.setKinematic(true);
        parts.emplace_back(body);
    }
    return root;
}

TapIndicator& BuildTapHint(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& o = world.create("TapHint", &parent);
    // A pointer cone, tip down, that blinks between white and gold.
    const auto mesh = engine::MeshBuilder()
                          .color(Color{1.0f, 1.0f, 1.0f, 1.0f})
                          .place(Vec3(0.0f), engine::math::euler(Vec3(180.0f, 0.0f, 0.0f)))
                          .cone(0.16f, 0.4f, 10)
                          .build("TapHint");
    auto plain = engine::Material::create("TapHint", Color{1.0f, 1.0f, 1.0f, 1.0f});
    auto gold = engine::Material::create("TapHintAlt", Color{1.0f, 0.85f, 0.25f, 1.0f});
    auto& visual = o.add<engine::MeshVisual>(mesh, plain);
    auto& tap = o.add<TapIndicator>();
    tap.my_mesh_renderer = visual;
    tap.default_material = plain;
    tap.alternate_material = gold;
    tap.should_alternate_materials = true;
    tap.max_timer = 0.35f;
    return tap;
}

}  // namespace

// The order matters: all pieces and handles must exist before the root is activated, and the layer
// is set recursively only after the last child has been made, or a later child would be missed by
// the camera's mask.
GiftExplodeSystem& GiftExplodeSystem::Build(engine::World& world, engine::SceneObject& parent) {
    const int layer = engine::Layers::id("GiftExplode");
    engine::SceneObject& root = world.create("GiftExplode", &parent);
    // Inactive while it is put together, so the component's set-up sees every piece.
    root.setActive(false);
    root.transform().setPosition(Vec3(kStageOffset, 0.0f, kStageOffset));
    auto& gift = root.add<GiftExplodeSystem>();
    engine::SceneObject& box = world.create("GiftBox", &root);
    gift.explodeObject = box;
    gift.default_visualRoot = BuildLook(world, box, "DefaultLook", kDefaultLook, gift.explodeParts);
    gift.variant_visualRoot = BuildLook(world, box, "ClothingLook", kClothingLook, gift.variant_explodeParts);
    engine::SceneObject& base = world.create("BaseLocator", &root);
    // Half the walls' height range (0.12 to 1.08): the point the burst spreads from, and the
    // height at which a reward's middle is placed.
    base.transform().setLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    gift.baseLocator = base;
    gift._TapUI = BuildTapHint(world, root);
    gift._tapIndicatorPosition_PreExplosion = Vec3(0.55f, 2.05f, -0.4f);
    gift._tapIndicatorPosition_PostExplosion = Vec3(0.0f, -0.55f, -0.6f);
    engine::SceneObject& camObj = world.create("GiftCamera", &root);
    // Looking along +z, a little down, at the box.
    camObj.transform().setLocalPose(Vec3(0.0f, 2.2f, -6.0f), engine::math::euler(Vec3(12.0f, 0.0f, 0.0f)));
    auto& cam = camObj.add<engine::Camera>();
    cam.setOrthographic(false);
    cam.setFieldOfView(35.0f);
    // One bit for one layer, so layer 5 would give mask 32: this camera draws nothing but the
    // gift's own objects.
    cam.setCullingMask(1u << layer);
    // Zero alpha leaves the picture transparent around the gift, so what lies behind it on the
    // prize screen can show through.
    cam.setClearColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    gift.picture = engine::RenderTarget::create(kPictureSize, kPictureSize);
    cam.setTarget(gift.picture);
    // Off until ShowItemGift turns it on, which saves drawing the picture while no prize is shown.
    cam.setEnabled(false);
    gift.giftCamera = cam;
    gift._unboxSFX = QvLib::SFXGroup::LoadNamed("GiftOpen");
    gift._unboxSFX2 = QvLib::SFXGroup::LoadNamed("Pop");
    engine::Layers::setLayerRecursive(root, layer);
    root.setActive(true);
    return gift;
}

// These are upper limits, not a target shape: FitScale keeps the model's proportions and obeys the
// tighter of the two. On a 1080 x 1920 screen a hat may take 486 x 384 pixels.
engine::Vec2 GiftExplodeSystem::GetTargetScreenSize(ItemType type) {
    switch (type) {
        case ItemType::IT_Prop:
        case ItemType::IT_Hat: return {0.45f, 0.20f};
        case ItemType::IT_Outfit: return {0.5f, 0.25f};
        default: return {0.4f, 0.11f};
    }
}

void GiftExplodeSystem::onCreated() {
    _currentRewardType = ItemType::IT_None;
    // A spring takes only masses above 1, so this one keeps its default.
    _spring = FloatSpring(_springMass, _springiness, _springDamping);
    if (engine::SceneObject* box = explodeObject.get()) {
        box->transform().setLocalRotation(kNoRotation);
        // Read after the rotation is cleared, so it is the upright direction that onFrame tilts
        // away from.
        _startUp = box->transform().up();
    }
    auto capture = [](std::vector<engine::Handle<engine::Body>>& parts, std::vector<PiecePose>& poses) {
        poses.clear();
        for (auto& h : parts) {
            engine::Body* body = h.get();
            if (!body) {
                // An empty pose stands in for a missing body; skipping it would shift every later
                // pose onto the wrong piece.
                poses.emplace_back();
                continue;
            }
            body->setKinematic(true);
            poses.push_back({body->transform().localPosition(), body->transform().localRotation()});
        }
    };
    capture(explodeParts, _localPartPose);
    capture(variant_explodeParts, _localVariantPartPose);
}

// Reads the look's own flag, set by ShowItemGift, so the answer holds even while the box above it
// is hidden.
bool GiftExplodeSystem::ClothingLookShown() const {
    const engine::SceneObject* v = variant_visualRoot.get();
    return v && v->activeOwn();
}

// ---- Showing -----------------------------------------------------------------------------------------

void GiftExplodeSystem::ResetPieces(std::vector<engine::Handle<engine::Body>>& parts,
                                    const std::vector<PiecePose>& poses) {
    for (size_t i = 0; i < parts.size() && i < poses.size(); ++i) {
        engine::Body* body = parts[i].get();
        if (!body) continue;
        // Physics has to let go of the piece before it is put back, or the simulation could go on
        // moving it.
        body->setKinematic(true);
        body->transform().setLocalPose(poses[i].position, poses[i].rotation);
    }
}

// Returns the stage to a closed, hidden box, before each new gift and when one is hidden. It
// leaves _showing and the camera to its callers.
void GiftExplodeSystem::Reset() {
    // A routine still waiting from the previous gift would otherwise burst the next one too early.
    if (_opening.running()) stopRoutine(_opening);
    _delayAfterOpening = kDelayAfterOpening;
    _exploded = false;
    _explosionDelta = 0.0f;
    for (auto* h : {&explodeObject, &default_visualRoot, &variant_visualRoot})
        if (engine::SceneObject* o = h->get()) o->setActive(false);
    _currentRewardType = ItemType::IT_None;
    _spring.setEnergy(Vec2(0.0f));
    _spring.setKinematic(false);
    ResetPieces(explodeParts, _localPartPose);
    ResetPieces(variant_explodeParts, _localVariantPartPose);
    // The reward is a fresh copy for each gift, so the old one is destroyed rather than kept for
    // reuse.
    if (engine::SceneObject* old = rewardObject.get()) engine::destroy(*old);
    rewardObject.reset();
    _timesPressed = 0;
    _isCollected = false;
    ResetActivityTimer();
    _slowingDown = false;
    _postRotationSpeed = 5.0f;
    _coinDoubled = 5.0f;
}

// Reset has to come first, as it hides both looks and clears the reward type that are set below.
void GiftExplodeSystem::ShowItemGift(const EquippableItem& item, RewardSource rewardSource) {
    Reset();
    _showing = true;
    if (engine::Camera* cam = giftCamera.get()) cam->setEnabled(true);
    engine::SceneObject* box = explodeObject.get();
    if (box) {
        // Starts at nothing; onFrame then eases it up to _targetScale, which makes the box grow
        // in.
        box->transform().setLocalScale(Vec3(0.0f));
        box->setActive(true);
    }
    const bool clothing = item.type == ItemType::IT_Prop || item.type == ItemType::IT_Hat || item.type == ItemType::IT_Outfit;
    if (engine::SceneObject* v = variant_visualRoot.get()) v->setActive(clothing);
    if (engine::SceneObject* d = default_visualRoot.get()) d->setActive(!clothing);
    MoveTapHint(_tapIndicatorPosition_PreExplosion);
    _allowRotation = true;
    _currentRewardType = item.type;
    PlaceReward(item);
    // The box bursts whether or not there is a model to show, so the prize can always be taken.
    _opening = startRoutine(OpeningSequence(rewardSource));
    // Only a free gift shows its box. The look flags set above stay as they are, so Burst still
    // picks the right set of pieces under the hidden box.
    if (box && rewardSource != RewardSource::GIFT_BOX) box->setActive(false);
}

// Leaves rewardObject empty when the template is missing; the other methods check for that, so the
// burst and the collection still run.
void GiftExplodeSystem::PlaceReward(const EquippableItem& item) {
    engine::SceneObject* templ = item.visualObject.empty() ? nullptr : engine::Scene::findTemplate(item.visualObject);
    if (!templ) {
        engine::Log::error("[ GiftExplodeSystem ] " + item.displayName + " has no model (\"" + item.visualObject +
                           "\"): the gift opens with nothing to show.");
        return;
    }
    engine::SceneObject* box = explodeObject.get();
    const Vec3 at = box ? box->transform().localPosition() : Vec3(0.0f);
    // The model spins about the pivot's up axis, so the pivot sits where the box stands and the copy
    // is moved under it until its middle is on that axis.
    engine::SceneObject& pivot = engine::Scene::create("Reward", &object());
    // The pivot hangs from the gift's root, not from the box, so the box's growing scale, its
    // wobble and its hiding do not affect the reward.
    pivot.transform().setLocalPose(at, kNoRotation);
    engine::SceneObject& copy = engine::Scene::instantiate(*templ, &pivot, false);
    copy.transform().setLocalPose(Vec3(0.0f), kNoRotation);
    // The copy comes with its template's layers, which the gift camera's mask would leave out.
    engine::Layers::setLayerRecursive(pivot, object().layer());
    copy.setActive(true);
    // Scaled before the bounds are measured below, since the centring has to use the final size.
    copy.transform().setLocalScale(copy.transform().localScale() * FitScale(copy, item.type));
    engine::Bounds bounds;
    bool any = false;
    for (const engine::MeshVisual* v : copy.findAllInChildren<engine::MeshVisual>()) {
        const engine::Bounds b = v->worldBounds();
        if (!any) {
            bounds = b;
            any = true;
        } else {
            bounds.encapsulate(b);
        }
    }
    if (any) {
        // Centred on the pivot across, and raised so its middle is at the box's middle.
        const Vec3 centre = pivot.transform().toLocalPoint(0.5f * (bounds.min + bounds.max));
        const engine::SceneObject* base = baseLocator.get();
        const float middle = base ? base->transform().localPosition().y - at.y : 0.0f;
        // If the model's middle is at (0.2, 0.5, 0) under the pivot and the box's middle at 0.6,
        // the copy moves to (-0.2, 0.1, 0), which puts its middle at (0, 0.6, 0) on the spin axis.
        copy.transform().setLocalPosition(Vec3(-centre.x, middle - centre.y, -centre.z));
    }
    // Hidden until the first frame after the burst, when onFrame switches it on.
    pivot.setActive(false);
    rewardObject = pivot;
}

// Projects two opposite corners of the model's bounds through the gift camera, converts the
// distance to screen pixels and returns the factor that fits it into its share. With no camera or
// no meshes there is nothing to measure, and the scale stays as it is.
float GiftExplodeSystem::FitScale(engine::SceneObject& model, ItemType type) const {
    const engine::Camera* cam = giftCamera.get();
    engine::Bounds u;
    bool any = false;
    for (const engine::MeshVisual* v : model.findAllInChildren<engine::MeshVisual>()) {
        const engine::Bounds b = v->worldBounds();
        if (!any) {
            u = b;
            any = true;
        } else {
            u.encapsulate(b);
        }
    }
    if (!cam || !any) return 1.0f;
    // Both corners use the middle depth; at different depths perspective would distort the
    // measured span.
    const float depth = 0.5f * (u.min.z + u.max.z);
    const Vec3 lo = cam->worldToScreen(Vec3(u.min.x, u.min.y, depth));
    const Vec3 hi = cam->worldToScreen(Vec3(u.max.x, u.max.y, depth));
    // The picture's pixels as the screen shows them.
    float toScreen = 1.0f;
    float screenW = static_cast<float>(cam->pixelWidth());
    float screenH = static_cast<float>(cam->pixelHeight());
    if (engine::ui::UiRect* rect = pictureRect.get(); rect && cam->pixelHeight() > 0) {
        const auto c = rect->worldCorners();
        // Corners 0 and 2 are diagonal, so their y difference is the picture's shown height. A 512
        // pixel picture shown 1024 high gives 2: each of its pixels covers two on the screen.
        toScreen = std::fabs(c[2].y - c[0].y) / static_cast<float>(cam->pixelHeight());
        screenW = static_cast<float>(engine::Screen::width());
        screenH = static_cast<float>(engine::Screen::height());
    }
    // The floor keeps a model with no width or height in view from causing a division by zero
    // below.
    const float spanX = std::max(std::fabs(hi.x - lo.x) * toScreen, 1e-3f);
    const float spanY = std::max(std::fabs(hi.y - lo.y) * toScreen, 1e-3f);
    const Vec2 share = GetTargetScreenSize(type);
    // A hat spanning 300 x 400 pixels on a 1080 x 1920 screen gives 486 / 300 = 1.62 and 384 / 400
    // = 0.96; the smaller, 0.96, keeps it within both limits.
    return std::min(share.x * screenW / spanX, share.y * screenH / spanY);
}

// Passing NONE skips the closed box, so the coins appear about a frame later. The job's
// enlargement goes on the pivot, on top of the fitted copy, and so deliberately exceeds the usual
// share: 0.4 of the width can become 0.5.
void GiftExplodeSystem::ShowCoinGift(const EquippableItem& item, const CoinRewardInfo& info) {
    ShowItemGift(item, RewardSource::NONE);
    engine::SceneObject* reward = rewardObject.get();
    if (reward && item.type == ItemType::IT_Coin && info.source == CoinRewardInfo::CoinRewardSource::CRS_JOB)
        reward->transform().setLocalScale(reward->transform().localScale() * kJobCoinScale);
    if (engine::SceneObject* box = explodeObject.get()) box->setActive(false);
}

// With _showing off, onFrame returns at once; Reset also stops an opening that is still waiting,
// so no burst can follow.
void GiftExplodeSystem::HideGift() {
    _showing = false;
    Reset();
    if (engine::Camera* cam = giftCamera.get()) cam->setEnabled(false);
}

// Even without a box it waits a frame, so ShowItemGift has returned and ShowCoinGift has finished
// its scaling before the exploded event is raised.
engine::Routine GiftExplodeSystem::OpeningSequence(RewardSource source) {
    if (source == RewardSource::GIFT_BOX) {
        co_await engine::wait::seconds(kGiftBoxOpenDelay);
    } else {
        co_await engine::wait::nextFrame();
    }
    _timesPressed = FORCE_UNLOCK_PRESS_THRESHOLD;
    Burst();
}

// ---- The burst ---------------------------------------------------------------------------------------

void GiftExplodeSystem::Burst() {
    const bool clothing =
        _currentRewardType == ItemType::IT_Prop || _currentRewardType == ItemType::IT_Hat || _currentRewardType == ItemType::IT_Outfit;
    if (clothing && _unboxSFX) _unboxSFX->Play();
    if (_unboxSFX2) _unboxSFX2->Play();
    // Set before the event so that a listener asking Exploded() gets true; it also moves onFrame
    // on to the reward's phase.
    _exploded = true;
    // The reward comes out spinning at ten times its resting speed, and onFrame slows it down.
    _coinDoubled = 10.0f;
    MoveTapHint(_tapIndicatorPosition_PostExplosion);
    if (GiftExplodedDelegate.hasListeners()) GiftExplodedDelegate.raise();
    const engine::SceneObject* d = default_visualRoot.get();
    // Exactly one look was activated by ShowItemGift, so if the default one is off, the clothing
    // pieces are those to throw.
    ExplodePieces(d && d->activeOwn() ? explodeParts : variant_explodeParts);
}

void GiftExplodeSystem::ExplodePieces(std::vector<engine::Handle<engine::Body>>& parts) {
    const engine::SceneObject* base = baseLocator.get();
    const Vec3 centre = base ? base->transform().position() : transform().position();
    engine::RandomSource& rng = engine::Random::shared();
    for (auto& h : parts) {
        engine::Body* body = h.get();
        if (!body) continue;
        // Kinematic bodies ignore forces, so this has to precede the explosion and the torque.
        body->setKinematic(false);
        const float force = rng.rangeF(explosionForceMin, explosionForceMax);
        const float x = rng.rangeF(-1.0f, 1.0f);
        const float y = rng.rangeF(0.0f, 1.0f);
        const float z = rng.rangeF(-1.0f, 1.0f);
        // Each piece has its own randomly shifted burst point, never below the base, so the box
        // does not break up symmetrically.
        body->addExplosion(force, centre + Vec3(x, y, z), kExplosionRadius);
        body->addTorque(rng.insideSphere() * kPieceTorque);
    }
}

void GiftExplodeSystem::Touch(const Vec3& touchPos) {
    const engine::SceneObject* base = baseLocator.get();
    const Vec3 b = base ? base->transform().position() : transform().position();
    // The force grows with the horizontal distance from the base; world z becomes the spring's y.
    // A touch 0.4 to the right and 0.2 nearer at scale 1 gives (0.2, -0.1).
    _spring.ApplyForce(Vec2((touchPos.x - b.x) * _targetScale * 0.5f, (touchPos.z - b.z) * _targetScale * 0.5f));
}

// ---- Every frame -------------------------------------------------------------------------------------

bool GiftExplodeSystem::PressOverButton() const {
    // Climbs from each hit through its parents, because a press often lands on a label or image
    // inside the button. One button anywhere in the chain is enough.
    for (const engine::ui::UiHit& hit : engine::ui::Ui::hitsAt(engine::Input::pointerPosition()))
        for (engine::SceneObject* o = hit.object.get(); o; o = o->parent())
            if (o->get<engine::ui::UiButton>()) {
                engine::Log::info("Clicked on item : " + o->name());
                return true;
            }
    return false;
}

void GiftExplodeSystem::onFrame() {
    if (!_showing) return;
    const float dt = engine::Time::delta();
    if (!_exploded) {
        if (engine::SceneObject* box = explodeObject.get()) {
            // The share of the remaining distance covered this frame: about 0.067 at 60 frames a
            // second. The clamp to 1 keeps a long frame from overshooting the target.
            float k = std::clamp(4.0f * dt, 0.0f, 1.0f);
            if (_targetScale > 1.0f) {
                k = std::clamp(10.0f * dt, 0.0f, 1.0f);
                _targetScale += (1.0f - _targetScale) * std::clamp(3.0f * dt, 0.0f, 1.0f);
            }
            const Vec3 s = box->transform().localScale();
            box->transform().setLocalScale(s + (Vec3(_targetScale) - s) * k);
            _spring.Update(dt);
            if (_explosionDelta > 0.0f) _explosionDelta = std::max(0.0f, _explosionDelta - DELTA_DECAY * dt);
            const Vec2 e = _spring.energy();
            // The spring's energy leans the up vector sideways: (0.2, 0) tilts an upright box
            // about 11 degrees toward +x. It is normalised below because the rotation is worked
            // out between unit directions.
            const Vec3 up = _startUp + Vec3(e.x, 0.0f, e.y);
            box->transform().setRotation(engine::math::fromTo(kUp, glm::normalize(up)));
        }
    } else {
        if (engine::SceneObject* reward = rewardObject.get()) {
            // Eases the spin factor toward 1, the resting 100 degrees a second. At 60 frames a
            // second a 10 drops to 9.7 in the first frame.
            _coinDoubled += (1.0f - _coinDoubled) * std::clamp(2.0f * dt, 0.0f, 1.0f);
            reward->setActive(true);
            const engine::Quat spin = engine::math::euler(Vec3(0.0f, 100.0f * _coinDoubled * dt, 0.0f));
            reward->transform().setLocalRotation(reward->transform().localRotation() * spin);
        }
        _delayAfterOpening -= dt;
        // Presses in the first two seconds after the burst are ignored, so a hasty tap cannot take
        // the prize before it has been seen. Presses on buttons are left to the buttons.
        if (_delayAfterOpening <= 0.0f && engine::Input::pointerPressed() && !PressOverButton()) {
            if (_isCollected) {
                engine::Log::info("Duplicate prize attempt nulled");
            } else {
                // All of this state is set before the event: a listener may hide the gift or show
                // the next one, whose Reset must not be overwritten afterwards.
                _isCollected = true;
                _allowRotation = true;
                _coinDoubled = 20.0f;
                ResetActivityTimer();
                if (GiftCollectedDelegate.hasListeners()) GiftCollectedDelegate.raise();
            }
        }
    }
    // Idle time is counted in both phases, but not while the hint is already up; after two quiet
    // seconds the hint appears and stays until activity or a reset hides it.
    if (!_showingTapUI) {
        _timeSinceLastActivity += dt;
        if (_timeSinceLastActivity > NO_ACTIVITY_DETECTED_THRESHOLD) {
            _timeSinceLastActivity = 0.0f;
            ShowTapHint(true);
        }
    }
}

// ---- The tap hint ------------------------------------------------------------------------------------

void GiftExplodeSystem::OnActivityDetected() {
    _allowRotation = true;
    ResetActivityTimer();
}

void GiftExplodeSystem::ResetActivityTimer() {
    _timeSinceLastActivity = 0.0f;
    ShowTapHint(false);
}

void GiftExplodeSystem::ShowTapHint(bool on) {
    // Recorded even when there is no indicator, so the idle timer stops counting either way.
    _showingTapUI = on;
    if (TapIndicator* tap = _TapUI.get()) {
        if (on) tap->Reset();
        tap->SetEnabled(on);
    }
}

void GiftExplodeSystem::MoveTapHint(const Vec3& localPos) {
    // The position is relative to the gift's root, the hint's parent, so the hint does not grow or
    // wobble with the box.
    if (TapIndicator* tap = _TapUI.get()) tap->transform().setLocalPosition(localPos);
}
