// The conductor as the game scene has him: the dressed figure at his post with its animation sets,
// head look-at, the officer's whistle bonus, his ragdoll template, the tap effect, his sounds and the
// song bank.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/World.h"
#include "wardrobe/Costume.h"

class Conductor_Static;
class VersionOptions;

class ConductorContent {
  public:
    static constexpr const char* kDefaultSet = "Curves/Conductor/Conductor_Default";
    static constexpr const char* kMusicSet = "Curves/Conductor/Conductor_Music";
    static constexpr const char* kTapEffect = "Conductor_TapFx";
    // The costume screen's model: the figure with every item visual, its animation and its own dressing.
    static constexpr const char* kCostumeScreenModel = "ConductorModel_CostumeScreen";

    // The edition's costumes, in its order; a path that loads nothing is left out.
    static std::vector<CostumeRef> Costumes(const VersionOptions& edition);
    static Conductor_Static& Build(engine::World& world, const std::vector<CostumeRef>& costumes);
    // An animation set from its asset, its clips loaded by path; nullptr (with a log line) when broken.
    static std::shared_ptr<const engine::AnimatorController> LoadController(std::string_view path);
};
