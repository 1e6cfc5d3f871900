/*
 * Drives the images and the button of one cell. Each image handle may be empty, in which case that
 * part of the change is skipped while the stored state is still updated.
 */
#include "wardrobe/CustomizationGridItem.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "wardrobe/CustomizationGrid.h"

void CustomizationGridItem::SetColor(const engine::Color& c) {
    if (engine::ui::UiImage* i = _image.get()) i->setColor(c);
}

engine::Color CustomizationGridItem::color() const {
    const engine::ui::UiImage* i = _image.get();
    return i ? i->color() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void CustomizationGridItem::SetImage(const engine::ui::Sprite& sprite, const engine::Color& tint) {
    engine::ui::UiImage* i = _image.get();
    if (!i) return;
    i->setSprite(sprite);
    // The tint replaces any colour an earlier SetColor left on the same image.
    i->setColor(tint);
}

void CustomizationGridItem::setUnlocked(bool on) {
    _unlocked = on;
    // The picture and the lock swap places; the button is not touched, so locking removes no
    // listener.
    if (engine::ui::UiImage* i = _image.get()) i->setEnabled(on);
    if (engine::ui::UiImage* l = _lockedImage.get()) l->setEnabled(!on);
}

void CustomizationGridItem::setAlert(bool on) {
    if (engine::ui::UiImage* a = _alertImage.get()) a->setEnabled(on);
}

void CustomizationGridItem::setSelected(bool on) {
    _selected = on;
    if (engine::ui::UiImage* s = _selectedImage.get()) s->object().setActive(on);
    // Selecting a cell clears its alert, and deselecting it does not bring the alert back.
    if (on) setAlert(false);
}

engine::ui::UiButton* CustomizationGridItem::button() const { return _button.get(); }

engine::ui::UiImage* CustomizationGridItem::image() const { return _image.get(); }

void CustomizationGridItem::SetOnClick(int index, OnClickDelegate callback, CustomizationGrid* parentGrid) {
    _index = index;
    _parentGrid = engine::Handle<CustomizationGrid>(parentGrid);
    engine::ui::UiButton* b = _button.get();
    if (!b || !callback) return;
    // The index is captured by value, so this listener keeps reporting it even if _index changes
    // later.
    b->click().add([index, cb = std::move(callback)] { cb(index); });
}
