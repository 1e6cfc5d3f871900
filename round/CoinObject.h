// A coin or gem pick-up, beside its CollectableObject: grows in over a second, tumbles as it lands,
// stays inside the play area while containment is on, and on collection puts its value in the wallet.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "round/CollectableObject.h"

class CoinObject : public engine::Component, public CollectableReaction {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    static inline const engine::Vec2 kXBounds{-7.5f, 6.88f};
    static inline const engine::Vec2 kZBounds{-10.3f, 10.6f};

    engine::Vec3 _originalScale{1.0f};
    float _timer = 0.0f;
    float scaleSpeed = 1.0f;
    SoundGroup groundTinkSFX, additionalCollectionSFX;
    engine::Vec2 _xBounds = kXBounds;
    engine::Vec2 _zBounds = kZBounds;
    bool containEnabled = true;
    // Its object's CollectableObject, found on the first frame that asks.
    engine::Handle<CollectableObject> _collectable;
    int _value = 1;
    // A coin of a prize the pending-coin backlog holds: collecting it also lowers the backlog.
    bool _fromBacklog = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;

    void OnCollection() override { Collect(); }
    void Collect();
    void Drop();
    bool IsWithinBounds() const;
    bool IsWithinTapBound() const;
    void SetValue(int v) { _value = v; }
    void ContainCoin(bool enabled) { containEnabled = enabled; }
};
