// The conductor's low-poly body, in the cars' style: parts under a transform hierarchy (hips, body,
// head, two-part arms and legs, hands and feet), eyes of every style and a mouth, and, when asked,
// every item visual of the edition's costumes as hidden children with a CostumeSetter to dress them.
// The standing conductor, his ragdoll, the costume screen's model and the thrown drivers are all
// built here, so clips and ragdoll joints find the same part names.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "wardrobe/Costume.h"

class ConductorFigure {
  public:
    // World units per model unit: seen from straight above he must read beside cars 2.6 long.
    static constexpr float kScale = 1.0f;

    // The thirteen ragdoll parts, in the ragdoll's order, then the two hands.
    enum Part {
        Root, Body, Head, UpperRightArm, LowerRightArm, UpperLeftArm, LowerLeftArm,
        UpperRightLeg, LowerRightLeg, UpperLeftLeg, LowerLeftLeg, RightFoot, LeftFoot,
        RightHand, LeftHand, PartCount
    };
    static constexpr int kRagdollParts = 13;
    // Path of a part below the model's object.
    static const char* PartPath(Part p);

    struct Look {
        engine::Color skin{0.98f, 0.82f, 0.68f, 1.0f};
        engine::Color shirt{0.95f, 0.95f, 0.95f, 1.0f};
        engine::Color trousers{0.25f, 0.27f, 0.33f, 1.0f};
        engine::Color hair{0.3f, 0.2f, 0.12f, 1.0f};
        bool hairOnTop = false;
    };

    struct Built {
        std::array<engine::SceneObject*, PartCount> parts{};
        // Where held props hang, one per hand; their scale is the prop's.
        engine::SceneObject* rightProps = nullptr;
        engine::SceneObject* leftProps = nullptr;
        engine::SceneObject* mouth = nullptr;
        engine::SceneObject* eyes = nullptr;
        // The loose bits that come off when the figure is flung (the driver's cap, a costume's hat).
        std::vector<engine::SceneObject*> accessories;
    };

    // The bare figure under model, standing on y = 0 and facing +z.
    static Built Build(engine::World& world, engine::SceneObject& model, const Look& look);
    // Every item visual of the costumes, hidden, plus a CostumeSetter and the model's Conductor_Eyes.
    static void AddItemVisuals(engine::World& world, engine::SceneObject& model, const Built& built,
                               const std::vector<CostumeRef>& costumes);

    static std::shared_ptr<engine::Material> Paint();
    static std::shared_ptr<engine::Material> Silhouette();
};
