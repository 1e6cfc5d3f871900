// The conductor's eyes: one style of five (or none) drawn at a time, blinking while the style has
// distinct open and closed sets. A style change while the model is inactive waits for it to be active.
#pragma once
#include <vector>

#include "engine/render/MeshVisual.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Routine.h"
#include "wardrobe/EyeVariation.h"

class Conductor_Eyes : public engine::Component {
  public:
    using RendererSet = std::vector<engine::Handle<engine::MeshVisual>>;

    static constexpr float kFirstBlinkWait = 0.4f;
    static constexpr float kBlinkMin = 1.2f;
    static constexpr float kBlinkMax = 3.0f;
    static constexpr float kClosedTime = 0.2f;

    RendererSet eyesClosed, eyesOpen;
    RendererSet eyesZombieOpen, eyesZombieClosed;
    RendererSet eyesBigOpen, eyesBigClosed;
    RendererSet eyesSleepyOpen, eyesSleepyClosed;
    RendererSet eyesBeautyOpen, eyesBeautyClosed;

    void onCreated() override;
    void onFrame() override;

    void UpdateEyesTarget(EyeVariation newVariation, float speedMultiplier);
    void UpdateVisual(bool open);

    EyeVariation variation() const { return _eyeVariation; }
    bool queued() const { return _queuedUpdateEyes; }
    float speedMultiplier() const { return _speedMultiplier; }
    bool blinking() const { return _blink.running(); }

  private:
    engine::Routine Blink();
    static void Show(const RendererSet& set, bool on);

    RendererSet _allEyeRenderers;
    const RendererSet* _targetOpen = nullptr;
    const RendererSet* _targetClosed = nullptr;
    EyeVariation _eyeVariation = EyeVariation::EV_DEFAULT;
    bool _queuedUpdateEyes = false;
    float _speedMultiplier = 1.0f;
    engine::RoutineHandle _blink;
};
