#include "wardrobe/OpportunityBanner_CostumeShowOff.h"

#include <cstring>

#include "core/AnalyticsReporter.h"
#include "core/LocMaster.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace {

engine::PixelImage ToPixels(const engine::Image& shot) {
    engine::PixelImage p = engine::PixelImage::blank(shot.width(), shot.height(), 3);
    const std::size_t rowBytes = static_cast<std::size_t>(shot.width()) * 3;
    for (int y = 0; y < shot.height(); ++y)
        std::memcpy(p.bytes.data() + static_cast<std::size_t>(y) * rowBytes, shot.row(y), rowBytes);
    return p;
}

}  // namespace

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
    co_await engine::wait::endOfFrame{};
    const engine::Image shot = engine::Screen::capture();
    const engine::Handle<OpportunityBanner_CostumeShowOff> self(this);
    engine::Share::share(
        ToPixels(shot), kFileName, "image/jpeg",
        [self](engine::ShareResult result, const std::string& target) {
            if (OpportunityBanner_CostumeShowOff* b = self.get()) b->OnShareResult(result, target);
        },
        engine::Handle<engine::Component>(this));
}

void OpportunityBanner_CostumeShowOff::OnShareResult(engine::ShareResult, const std::string&) {
    if (freezeScreen) freezeScreen(false);
    ShowPictureOnly(false);
    engine::Time::setScale(1.0f);
}
