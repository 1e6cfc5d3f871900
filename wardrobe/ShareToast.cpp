/*
 * Shows one reusable message panel and hides it again after a fixed time. Get builds the canvas,
 * panel and label on the first call and registers the toast as the singleton, so later calls reuse
 * it. Show sets the text, switches the panel on and restarts the HideLater routine, which switches
 * it off.
 */
#include "wardrobe/ShareToast.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

using engine::Color;
using engine::Vec2;

ShareToast& ShareToast::Get() {
    if (ShareToast* t = engine::Singleton<ShareToast>::get()) return *t;
    engine::World& world = engine::World::current();
    engine::SceneObject& canvasObj = world.create("ShareToast");
    auto& canvas = canvasObj.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    canvas.setSortOrder(kSortOrder);
    auto& toast = canvasObj.add<ShareToast>();
    engine::Singleton<ShareToast>::set(&toast);

    engine::SceneObject& p = world.create("Panel", &canvasObj);
    p.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.0f), Vec2(0.0f, 260.0f), Vec2(940.0f, 190.0f));
    auto& bg = p.add<engine::ui::UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(engine::ui::UiImageKind::Sliced);
    bg.setColor(Color{0.08f, 0.09f, 0.14f, 0.88f});
    // Neither the panel nor its text catches taps, so the screen underneath stays usable while a
    // message shows.
    bg.setCatchesTaps(false);

    engine::SceneObject& t = world.create("Text", &p);
    t.add<engine::ui::UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(880.0f, 160.0f));
    auto& text = t.add<engine::ui::UiText>();
    text.setSize(44);
    text.setColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    text.setAlignment(engine::ui::UiAlign::MiddleCenter);
    text.setWrapping(true);
    // Rich text is off, so markup characters in a message appear as they are.
    text.setRich(false);
    text.setCatchesTaps(false);

    toast.panel = p;
    toast.label = text;
    p.setActive(false);
    return toast;
}

void ShareToast::Show(const std::string& text) {
    ShareToast& toast = Get();
    engine::SceneObject* p = toast.panel.get();
    if (!p) return;
    if (engine::ui::UiText* l = toast.label.get()) l->setText(text);
    p->setActive(true);
    // The old wait is dropped so each message gets its full time: with a second one 2 seconds
    // after the first, the panel goes at 4.5 seconds, not at 2.5. The routine belongs to the toast
    // on the canvas object, while only the panel below it is switched off.
    toast.stopRoutine("HideLater");
    toast.startRoutine("HideLater", toast.HideLater());
}

bool ShareToast::Showing() const {
    const engine::SceneObject* p = panel.get();
    return p && p->activeOwn();
}

std::string ShareToast::Text() const {
    const engine::ui::UiText* l = label.get();
    return l ? l->text() : std::string();
}

engine::Routine ShareToast::HideLater() {
    co_await engine::wait::realSeconds(kShowSeconds);
    if (engine::SceneObject* p = panel.get()) p->setActive(false);
}
