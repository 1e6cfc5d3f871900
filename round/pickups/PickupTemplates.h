// The pick-up templates of the crossroad, low-poly in the cars' style: coin, gem, candy, egg, food,
// parcel and the two gift boxes, each with its spawn, tink, collect and burst sounds and particles;
// and the pick-up emitters some car templates carry.
#pragma once
#include "engine/scene/World.h"

class CollectableObject;

class PickupTemplates {
  public:
    static constexpr const char* kCoin = "Pickup_Coin";
    static constexpr const char* kGem = "Pickup_Gem";
    static constexpr const char* kCandy = "Pickup_Candy";
    static constexpr const char* kEgg = "Pickup_Egg";
    static constexpr const char* kFood = "Pickup_Food";
    static constexpr const char* kParcel = "Pickup_Parcel";
    static constexpr const char* kGiftBox = "Pickup_GiftBox";
    static constexpr const char* kCostumeBox = "Templates/CostumeBox";
    static constexpr int kGemValue = 5;

    // Registers the templates not yet in this world.
    static void RegisterAll(engine::World& world);
    // The template's pick-up; nullptr when it is not registered.
    static CollectableObject* Find(engine::World& world, const char* name);
    // Chickens lay eggs as they cross, trucks drop food (now and then a parcel), taxis may drop a coin
    // (now and then a gem) when first sent on.
    static void AttachEmitters(engine::World& world);
};
