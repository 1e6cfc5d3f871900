#include "wardrobe/GiftExplodeSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiButton.h"
#include "wardrobe/EquippableItem.h"

using engine::Vec3;

namespace {

constexpr int kPictureSize = 512;
// The reward's largest side in the view, by slot: outfits are shown a little larger.
float FitSize(ItemType type) {
    switch (type) {
        case ItemType::IT_Outfit: return 2.4f;
        case ItemType::IT_Coin: return 1.6f;
        default: return 2.0f;
    }
}

std::shared_ptr<engine::Mesh> BoxMesh() {
    static const auto mesh = engine::MeshBuilder()
                                 .color(engine::Color{0.95f, 0.3f, 0.35f, 1.0f})
                                 .box(Vec3(1.4f, 1.2f, 1.4f), Vec3(0.0f, 0.6f, 0.0f))
                                 .color(engine::Color{1.0f, 0.85f, 0.2f, 1.0f})
                                 .box(Vec3(1.45f, 1.25f, 0.3f), Vec3(0.0f, 0.6f, 0.0f))
                                 .box(Vec3(0.3f, 1.25f, 1.45f), Vec3(0.0f, 0.6f, 0.0f))
                                 .place(Vec3(0.0f, 1.35f, 0.0f))
                                 .sphere(0.25f, 8, 5)
                                 .build("GiftBox");
    return mesh;
}

}  // namespace

GiftExplodeSystem& GiftExplodeSystem::Build(engine::World& world, engine::SceneObject& parent) {
    const int layer = engine::Layers::id("GiftExplode");
    engine::SceneObject& root = world.create("GiftExplode", &parent);
    root.transform().setPosition(Vec3(kStageOffset, 0.0f, kStageOffset));
    auto& gift = root.add<GiftExplodeSystem>();
    engine::SceneObject& base = world.create("BaseLocator", &root);
    base.transform().setLocalPosition(Vec3(0.0f, 0.93f, 0.0f));
    gift.baseLocator = base;
    engine::SceneObject& box = world.create("GiftBox", &base);
    box.transform().setLocalPosition(Vec3(0.0f, -0.7f, 0.0f));
    box.add<engine::MeshVisual>(BoxMesh(), engine::Material::create("GiftBox"));
    box.setActive(false);
    gift.explodeObject = box;
    engine::SceneObject& camObj = world.create("GiftCamera", &root);
    // Looking along +z, a little down, at the turntable.
    camObj.transform().setLocalPose(Vec3(0.0f, 2.2f, -6.0f), engine::math::euler(Vec3(12.0f, 0.0f, 0.0f)));
    auto& cam = camObj.add<engine::Camera>();
    cam.setOrthographic(false);
    cam.setFieldOfView(35.0f);
    cam.setCullingMask(1u << layer);
    cam.setClearColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    gift.picture = engine::RenderTarget::create(kPictureSize, kPictureSize);
    cam.setTarget(gift.picture);
    cam.setEnabled(false);
    gift.giftCamera = cam;
    engine::Layers::setLayerRecursive(root, layer);
    return gift;
}

void GiftExplodeSystem::Reset() {
    _delayAfterOpening = kDelayAfterOpening;
    _exploded = false;
    _isCollected = false;
    _burstIn = -1.0f;
    _coinDoubled = 5.0f;
    _currentRewardType = ItemType::IT_None;
    if (engine::SceneObject* box = explodeObject.get()) box->setActive(false);
    if (engine::SceneObject* old = rewardObject.get()) engine::destroy(*old);
    rewardObject.reset();
}

void GiftExplodeSystem::ShowItemGift(const EquippableItem& item, RewardSource source) {
    Reset();
    _showing = true;
    _currentRewardType = item.type;
    if (engine::Camera* cam = giftCamera.get()) cam->setEnabled(true);
    engine::SceneObject* base = baseLocator.get();
    engine::SceneObject* templ = engine::Scene::findTemplate(item.visualObject);
    if (base && templ) {
        engine::SceneObject& copy = engine::Scene::instantiate(*templ, base);
        copy.transform().setLocalPose(Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        float largest = 1.0f;
        Vec3 centre(0.0f);
        if (const auto* visual = copy.get<engine::MeshVisual>()) {
            const engine::Bounds b = visual->localBounds();
            const Vec3 size = b.size();
            largest = std::max({size.x, size.y, size.z, 0.01f});
            centre = 0.5f * (b.min + b.max);
        }
        const float scale = FitSize(item.type) / largest;
        copy.transform().setLocalScale(Vec3(scale));
        // Centred on the turntable, which is what turns.
        copy.transform().setLocalPosition(-centre * scale);
        engine::Layers::setLayerRecursive(copy, object().layer());
        copy.setActive(false);
        rewardObject = copy;
    } else {
        engine::Log::warning("[ GiftExplodeSystem ] " + item.displayName + " has no model to show.");
    }
    const bool box = source == RewardSource::GIFT_BOX;
    if (engine::SceneObject* b = explodeObject.get()) b->setActive(box);
    // An item without a model never bursts.
    if (rewardObject) _burstIn = box ? kGiftBoxOpenDelay : 0.0f;
}

void GiftExplodeSystem::ShowCoinGift(const EquippableItem& item, const CoinRewardInfo& info) {
    ShowItemGift(item, RewardSource::NONE);
    engine::SceneObject* reward = rewardObject.get();
    if (reward && item.type == ItemType::IT_Coin && info.source == CoinRewardInfo::CoinRewardSource::CRS_JOB)
        reward->transform().setLocalScale(reward->transform().localScale() * 1.25f);
}

void GiftExplodeSystem::HideGift() {
    _showing = false;
    Reset();
    if (engine::Camera* cam = giftCamera.get()) cam->setEnabled(false);
}

void GiftExplodeSystem::Burst() {
    _exploded = true;
    _coinDoubled = 10.0f;
    if (engine::SceneObject* b = explodeObject.get()) b->setActive(false);
    if (engine::SceneObject* r = rewardObject.get()) r->setActive(true);
    if (GiftExplodedDelegate.hasListeners()) GiftExplodedDelegate.raise();
}

bool GiftExplodeSystem::PressOnButton() const {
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
    if (_burstIn >= 0.0f) {
        _burstIn -= dt;
        if (_burstIn <= 0.0f) {
            _burstIn = -1.0f;
            Burst();
        }
        return;
    }
    if (!_exploded) return;
    engine::SceneObject* base = baseLocator.get();
    if (rewardObject && base) {
        _coinDoubled += (1.0f - _coinDoubled) * std::clamp(2.0f * dt, 0.0f, 1.0f);
        const engine::Quat spin = engine::math::euler(Vec3(0.0f, 100.0f * _coinDoubled * dt, 0.0f));
        base->transform().setLocalRotation(base->transform().localRotation() * spin);
    }
    _delayAfterOpening -= dt;
    if (_delayAfterOpening > 0.0f || !engine::Input::pointerPressed() || PressOnButton()) return;
    if (_isCollected) {
        engine::Log::info("Duplicate prize attempt nulled");
        return;
    }
    _isCollected = true;
    _coinDoubled = 20.0f;
    if (GiftCollectedDelegate.hasListeners()) GiftCollectedDelegate.raise();
}
