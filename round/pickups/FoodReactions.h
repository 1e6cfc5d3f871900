// The kinds' reactions to a tap on an egg, a parcel or food: their job events and, by chance, coins
// from where they lay.
#pragma once
#include "engine/scene/Component.h"
#include "round/CollectableObject.h"

class EggCollection : public engine::Component, public CollectableReaction {
  public:
    float coinChance = 1.0f;
    void OnCollection() override;
};

class ParcelCollection : public engine::Component, public CollectableReaction {
  public:
    float coinChance = 0.34f;
    void OnCollection() override;
};

class FoodCollection : public engine::Component, public CollectableReaction {
  public:
    float coinChance = 0.34f;
    void OnCollection() override;
};
