/*
 * Keeps two static flags, blocking and spinner, and mirrors them onto a full-screen interface
 * layer. SetEnabled writes the flags and refreshes the panel if one exists, while onCreated
 * applies flags set earlier. The queries read the flags alone, so they answer the same with or
 * without a panel.
 */
#include "progression/InputProtectionPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "progression/ScreenWidgets.h"

namespace {

struct Flags {
    bool enabled = false;
    bool showVisual = false;
};

Flags& flags() {
    static Flags f;
    return f;
}

// The flags outlive any panel, so a static reset has to clear them or a block could carry over.
ENGINE_STATIC_RESET([] { flags() = Flags{}; });

constexpr float kSpinnerSize = 180.0f;

}  // namespace

InputProtectionPanel& InputProtectionPanel::Build(engine::World& world) {
    engine::SceneObject& canvas = ScreenWidgets::Canvas(world, "InputProtection", kSortOrder);
    auto& panel = canvas.add<InputProtectionPanel>();
    engine::SceneObject& bg = world.create("Background", &canvas);
    bg.add<engine::ui::UiRect>().fillParent();
    auto& image = bg.add<engine::ui::UiImage>();
    image.setColor(ScreenWidgets::kClear);
    panel._backgroundImage = image;
    // The spinner is a child of the background, so switching the background off hides both.
    engine::SceneObject& spinner =
        ScreenWidgets::Node(world, bg, "Spinner", engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(kSpinnerSize));
    auto& ring = spinner.add<engine::ui::UiImage>();
    ring.setSprite("Ring");
    ring.setKind(engine::ui::UiImageKind::Filled);
    ring.setFillMethod(engine::ui::UiFillMethod::Radial360);
    // 0.7 of the circle draws an arc of 252 degrees; a closed ring would look the same at every
    // angle.
    ring.setFillAmount(0.7f);
    ring.setColor(ScreenWidgets::kInk);
    // The background does the blocking; the ring is only a picture.
    ring.setCatchesTaps(false);
    panel._loadingImage = *spinner.get<engine::ui::UiRect>();
    return panel;
}

InputProtectionPanel* InputProtectionPanel::Instance() {
    return engine::Singleton<InputProtectionPanel>::get();
}

void InputProtectionPanel::SetEnabled(bool enabled, bool showVisual) {
    engine::Log::info(std::string("Input Protection Screen ") + (enabled ? "enabled" : "disabled"));
    flags() = Flags{enabled, showVisual};
    if (InputProtectionPanel* p = Instance()) p->_Refresh();
}

bool InputProtectionPanel::IsEnabled() {
    return flags().enabled;
}

bool InputProtectionPanel::ShowsVisual() {
    return flags().enabled && flags().showVisual;
}

void InputProtectionPanel::onCreated() {
    engine::Singleton<InputProtectionPanel>::claim(*this);
    _Refresh();
}

// Each handle is tested on its own, so a refresh before Build has filled them in does nothing.
void InputProtectionPanel::_Refresh() {
    const Flags f = flags();
    if (engine::ui::UiImage* bg = _backgroundImage.get()) {
        bg->object().setActive(f.enabled);
        bg->setColor(ScreenWidgets::kClear);
        bg->setCatchesTaps(f.enabled);
    }
    if (engine::ui::UiRect* spinner = _loadingImage.get()) spinner->object().setActive(f.enabled && f.showVisual);
}

void InputProtectionPanel::onFrame() {
    if (!ShowsVisual()) return;
    engine::ui::UiRect* spinner = _loadingImage.get();
    if (!spinner) return;
    // fmod keeps the sign, so the angle stays between -360 and 0: a step of 0.02 s adds -5.4, and
    // -358 becomes -363.4, then -3.4.
    _angle = std::fmod(_angle + kSpinSpeed * engine::Time::unscaledDelta(), 360.0f);
    spinner->setRotationZ(_angle);
}
