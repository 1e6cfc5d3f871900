/*
 * Looks up the scene's instance for each sound request, picks one of its three groups and hands it
 * to QvAudio. LoadShippedGroups fills all three together, replacing whatever the scene had set.
 */
#include "core/UIFeedback.h"

#include "core/qvlib/QvAudio.h"
#include "engine/scene/Singleton.h"

UIFeedback* UIFeedback::Instance() {
    return engine::Singleton<UIFeedback>::get();
}

void UIFeedback::SFX(bool positive, bool errorSound) {
    const UIFeedback* fb = Instance();
    if (!fb) return;
    const auto& group = errorSound ? fb->ErrorSFX
                        : positive ? fb->PositiveFeedbackSFX
                                   : fb->NegativeFeedbackSFX;
    QvLib::QvAudio::PlayAtPosition(group.get(), engine::Vec3(0.0f), nullptr, -1.0f, false);
}

void UIFeedback::LoadShippedGroups() {
    PositiveFeedbackSFX = QvLib::SFXGroup::Load(kPositivePath);
    NegativeFeedbackSFX = QvLib::SFXGroup::Load(kNegativePath);
    ErrorSFX = QvLib::SFXGroup::Load(kErrorPath);
}
