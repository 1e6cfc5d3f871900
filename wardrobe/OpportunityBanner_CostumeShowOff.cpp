/*
 * Takes the share picture as one routine: OnClick starts Snapshot, which freezes the screen, poses
 * the conductor, shows the picture-only pieces, captures the screen and hands the image to
 * SharedScreenshot. Both ways out, a refused share and the sheet's answer, meet in OnShareResult,
 * which undoes the freeze and hides the pieces again.
 */
#include "wardrobe/OpportunityBanner_CostumeShowOff.h"

#include "core/AnalyticsReporter.h"
#include "core/LocMaster.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "wardrobe/SharedScreenshot.h"

void OpportunityBanner_CostumeShowOff::onFrame() {
    OpportunityBanner::onFrame();
    if (engine::ui::UiText* t = _label.get()) t->setText(LocMaster::GetText("BANNER_SHARE"));
}

void OpportunityBanner_CostumeShowOff::ShowPictureOnly(bool on) {
    for (const auto& h : _showUI)
        if (engine::SceneObject* o = h.get()) o->setActive(on);
    if (engine::ui::UiImage* qr = _qrCode.get()) qr->object().setActive(on);
}

void OpportunityBanner_CostumeShowOff::OnClick() {
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_Share);
    startRoutine("Snapshot", Snapshot());
}

engine::Routine OpportunityBanner_CostumeShowOff::Snapshot() {
    if (_cameraSFX) _cameraSFX->Play();
    if (freezeScreen) freezeScreen(true);
    if (pose) pose();
    ShowPictureOnly(true);
    // The pose and the extra pieces reach the screen only once this frame is drawn, so the capture
    // waits for its end.
    co_await engine::wait::endOfFrame{};
    const engine::Image shot = engine::Screen::capture();
    // The answer can come after the banner is gone; the handle then yields null and the answer is
    // dropped.
    const engine::Handle<OpportunityBanner_CostumeShowOff> self(this);
    // Through the shared picture, so the toast tells where it went; a capture with nothing in it gives
    // the screen back at once.
    const bool shared = SharedScreenshot::Share(
        shot,
        [self](engine::ShareResult result, const std::string& target) {
            if (OpportunityBanner_CostumeShowOff* b = self.get()) b->OnShareResult(result, target);
        },
        engine::Handle<engine::Component>(this));
    if (!shared) OnShareResult(engine::ShareResult::Failed, {});
}

void OpportunityBanner_CostumeShowOff::OnShareResult(engine::ShareResult, const std::string&) {
    if (freezeScreen) freezeScreen(false);
    ShowPictureOnly(false);
    engine::Time::setScale(1.0f);
}
