/*
 * Runs a coin's life on the road, from growing in and tumbling to paying out its value.
 * onFirstFrame saves the full scale and sets the spin, then onFrame grows the coin and holds it
 * inside the play area until its CollectableObject reports it collected. From then on the coin no
 * longer writes its own transform, and Collect pays the wallet.
 */
#include "round/CoinObject.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "wardrobe/CustomizationPanel.h"

using engine::Vec3;

void CoinObject::onFirstFrame() {
    _timer = 0.0f;
    _xBounds = kXBounds;
    _zBounds = kZBounds;
    // Has to be read before the scale is set to zero below, or the coin would grow toward nothing.
    _originalScale = transform().localScale();
    if (auto* body = object().get<engine::Body>()) {
        engine::RandomSource& rng = engine::Random::shared();
        const float x = static_cast<float>(rng.rangeI(-200, 200));
        const float y = static_cast<float>(rng.rangeI(-200, 200));
        const float z = static_cast<float>(rng.rangeI(-200, 200));
        body->addTorque(Vec3(x, y, z));
    }
    transform().setLocalScale(Vec3(0.0f));
}

void CoinObject::onFrame() {
    if (!_collectable) _collectable = object().get<CollectableObject>();
    const CollectableObject* collectable = _collectable.get();
    // A collected coin's flight owns its scale and position.
    if (collectable && collectable->_collected) return;
    // A scale write rebuilds the body's shape, so none once the coin has grown in.
    if (_timer < 1.0f) {
        _timer += engine::Time::delta() * scaleSpeed;
        // At a scaleSpeed of 1 the coin has a quarter of its size after 0.25 seconds. The clamp
        // keeps the last step, which may overshoot 1, from making it too large.
        transform().setLocalScale(_originalScale * engine::math::clamp01(_timer));
    }
    if (!containEnabled) return;
    Vec3 p = transform().position();
    // Height is left alone so the coin can still fall. A coin at x 8 is put back at 6.88.
    const Vec3 held(std::clamp(p.x, _xBounds.x, _xBounds.y), p.y, std::clamp(p.z, _zBounds.x, _zBounds.y));
    if (held != p) transform().setPosition(held);
}

void CoinObject::onContactBegin(const engine::Contact& contact) {
    static const int ground = engine::Layers::id("Ground");
    if (contact.otherLayer == ground && groundTinkSFX) groundTinkSFX->PlayAtPosition(transform().position());
}

void CoinObject::Collect() {
    if (additionalCollectionSFX) additionalCollectionSFX->PlayAtPosition(transform().position());
    // The value travels as an int32_t, and std::any gives it back only to a listener that asks for
    // exactly that type.
    EventManager::Raise(EventManager::CoinCollectEvent, std::any(static_cast<int32_t>(_value)));
    if (_fromBacklog) {
        CustomizationPanel::AddPrizeCoin(_value);
    } else {
        CustomizationPanel::AddCoin(_value);
    }
}

void CoinObject::Drop() {
    if (auto* body = object().get<engine::Body>())
        body->addForce(Vec3(0.0f, -1.0f, 0.0f) * engine::Random::shared().rangeF(5.0f, 10.0f),
                       engine::ForceMode::Impulse);
}

bool CoinObject::IsWithinBounds() const {
    const Vec3 p = transform().position();
    // The comparison is strict, so a coin held exactly on the edge counts as outside.
    return p.x > _xBounds.x && p.x < _xBounds.y && p.z > _zBounds.x && p.z < _zBounds.y;
}

bool CoinObject::IsWithinTapBound() const {
    const Vec3 p = transform().position();
    // Half the width but the full length: x between -3.75 and 3.44 with the default bounds.
    return p.x > 0.5f * _xBounds.x && p.x < 0.5f * _xBounds.y && p.z > _zBounds.x && p.z < _zBounds.y;
}
