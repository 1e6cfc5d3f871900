// The three interface sounds every screen plays on a button press: positive, negative (a refused
// action) and error (an impossible one). One per scene, found on first use.
#pragma once
#include <memory>

#include "core/qvlib/SFXGroup.h"
#include "engine/scene/Component.h"

class UIFeedback : public engine::Component {
  public:
    static constexpr const char* kPositivePath = "Audio/Groups/UI_Positive";
    static constexpr const char* kNegativePath = "Audio/Groups/UI_Negative";
    static constexpr const char* kErrorPath = "Audio/Groups/UI_Error";

    // Set by the scene; an unset one stays silent.
    std::shared_ptr<const QvLib::SFXGroup> PositiveFeedbackSFX;
    std::shared_ptr<const QvLib::SFXGroup> NegativeFeedbackSFX;
    std::shared_ptr<const QvLib::SFXGroup> ErrorSFX;

    // The cached instance, else the scene's first (inactive ones included); nullptr when there is none.
    static UIFeedback* Instance();
    // errorSound wins over positive. Plays at the world origin; without an instance nothing plays.
    static void SFX(bool positive, bool errorSound = false);

    // The groups shipped in assets/Audio/Groups.
    void LoadShippedGroups();
};
