// The stand-alone preview models of the wardrobe's items, low-poly like the cars: one template per
// item, named by its visualObject and built from its "model" field (a shape and two colours).
#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/World.h"
#include "wardrobe/EquippableItem.h"

class VersionOptions;

class ItemModels {
  public:
    // Every item of the edition's costumes, plus the coin and badge items of the prize screen.
    static void RegisterAll(engine::World& world, const VersionOptions& edition);
    // Nothing when the item names no template or its template is already registered.
    static void Register(engine::World& world, const EquippableItem& item);
    // The item's mesh, centred on its base; an unknown shape gives a plain box.
    static std::shared_ptr<engine::Mesh> BuildMesh(const EquippableItem& item);

    static constexpr const char* kCoinItem = "Wardrobe/Items/Coin_Coin";
    static constexpr const char* kBadgeItem = "Wardrobe/Items/Coin_Badge";
};
