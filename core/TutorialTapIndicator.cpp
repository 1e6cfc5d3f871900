/*
 * Builds a hidden bubble with a label inside it, then keeps it above a stored world point by
 * projecting that point to the screen every late frame. Show and Hide switch the object and its
 * tap indicator together. IsEnabled answers for the tap indicator, not for the object's active
 * state. Set the world position before Show, which places the bubble from it at once.
 */
#include "core/TutorialTapIndicator.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {
const engine::Color kPromptInk{1.0f, 0.86f, 0.2f, 1.0f};
const engine::Color kBubble{0.08f, 0.1f, 0.16f, 0.8f};
// Canvas units between the pointed-at point and the bubble's lower edge, so the car stays visible.
constexpr float kLift = 70.0f;
}  // namespace

TutorialTapIndicator& TutorialTapIndicator::Build(engine::World& world, engine::SceneObject& canvasRoot) {
    engine::SceneObject& o = world.create("TutorialTapIndicator", &canvasRoot);
    o.add<engine::ui::UiRect>().place(engine::Vec2(0.0f), engine::Vec2(0.0f), engine::Vec2(220.0f, 110.0f),
                                      engine::Vec2(0.5f, 0.0f));
    auto& bubble = o.add<engine::ui::UiImage>();
    bubble.setSprite("RoundedRect");
    bubble.setKind(engine::ui::UiImageKind::Sliced);
    bubble.setColor(kBubble);
    // The bubble and the label both let taps through, so the prompt never blocks the thing it
    // points at.
    bubble.setCatchesTaps(false);
    engine::SceneObject& text = world.create("Label", &o);
    text.add<engine::ui::UiRect>().fillParent();
    auto& label = text.add<engine::ui::UiText>();
    label.setText("<b>TAP</b>");
    label.setSize(72);
    label.setColor(kPromptInk);
    label.setAlignment(engine::ui::UiAlign::MiddleCenter);
    label.setCatchesTaps(false);
    auto& prompt = o.add<TutorialTapIndicator>();
    prompt.tapIndicator = engine::Handle<TapIndicator>(o.add<TapIndicator>());
    o.setActive(false);
    return prompt;
}

void TutorialTapIndicator::Show() {
    engine::Log::info("Show Indicator");
    object().setActive(true);
    // Placing it here as well avoids a first frame at the spot where it was last shown.
    onLateFrame();
    if (!tapIndicator) return;
    tapIndicator->Reset();
    tapIndicator->SetEnabled(true);
}

void TutorialTapIndicator::Hide() {
    engine::Log::info("Hide Indicator");
    if (tapIndicator) tapIndicator->SetEnabled(false);
    object().setActive(false);
}

bool TutorialTapIndicator::IsEnabled() const {
    return tapIndicator && tapIndicator->IsEnabled();
}

// Placed late, after the cars and the camera have moved this frame.
void TutorialTapIndicator::onLateFrame() {
    const engine::Camera* cam = engine::Camera::main();
    auto* rect = object().get<engine::ui::UiRect>();
    const engine::ui::UiCanvas* canvas = rect ? rect->rootCanvas() : nullptr;
    // Without a camera, rect or canvas the bubble keeps its last place; the scale test also keeps
    // the division below from dividing by zero.
    if (!cam || !rect || !canvas || canvas->scale() <= 0.0f) return;
    const engine::Vec3 screen = cam->worldToScreen(_worldPosition);
    // Screen pixels become canvas units: at scale 2, pixel (400, 300) gives (200, 150), and the
    // lift makes it (200, 220).
    rect->setAnchoredPos(engine::Vec2(screen.x, screen.y) / canvas->scale() + engine::Vec2(0.0f, kLift));
}
