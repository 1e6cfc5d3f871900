/*
 * Keeps a list of options with one chosen index, mirrors the choice into a caption text, and
 * builds its popup from scratch each time it opens. Opening creates two objects: a blocker under
 * the root canvas that closes the popup when tapped, and the list under the dropdown itself.
 * Choosing a row sets the value, which notifies listeners if it changed, then closes both. The
 * index is -1 while there are no options and otherwise a valid position.
 */
#include "engine/ui/UiDropdown.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine::ui {
namespace {

const Color kListColor{0.97f, 0.97f, 0.98f, 1.0f};
const Color kRowColor{1.0f, 1.0f, 1.0f, 0.0f};
const Color kChosenRowColor{0.84f, 0.91f, 1.0f, 1.0f};
const Color kTextColor{0.12f, 0.12f, 0.16f, 1.0f};
constexpr float kListPadding = 6.0f;

}  // namespace

// Raises no change event, although the value drops to -1.
void UiDropdown::clearOptions() {
    options_.clear();
    value_ = -1;
    refreshCaption();
}

void UiDropdown::addOption(std::string option) {
    options_.push_back(std::move(option));
    // The first option added becomes the choice, without a change event.
    if (value_ < 0) value_ = 0;
    refreshCaption();
}

void UiDropdown::addOptions(const std::vector<std::string>& options) {
    for (const auto& o : options) addOption(o);
}

// With three options, 7 becomes 2 and -4 becomes 0.
int UiDropdown::clamped(int v) const {
    if (options_.empty()) return -1;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void UiDropdown::setValue(int v) {
    // Compared after clamping, so asking for 9 when the last of three options is already chosen
    // notifies nobody.
    const int next = clamped(v);
    if (next == value_) return;
    setValueWithoutNotify(next);
    valueChanged_.raise(value_);
}

void UiDropdown::setValueWithoutNotify(int v) {
    value_ = clamped(v);
    refreshCaption();
}

void UiDropdown::setCaption(UiText* t) {
    caption_ = Handle<UiText>(t);
    refreshCaption();
}

void UiDropdown::refreshCaption() {
    if (UiText* t = caption_.get())
        t->setText(value_ >= 0 ? options_[static_cast<size_t>(value_)] : std::string());
}

void UiDropdown::onPointerClick(const UiPointer&) {
    if (!isInteractable()) return;
    if (expanded())
        hide();
    else
        show();
}

void UiDropdown::onDisabled() {
    UiSelectable::onDisabled();
    // The blocker hangs from the root canvas, not from this object, so it has to be removed
    // explicitly or it would go on catching taps.
    hide();
}

std::vector<SceneObject*> UiDropdown::items() const {
    SceneObject* list = list_.get();
    return list ? list->children() : std::vector<SceneObject*>{};
}

SceneObject* UiDropdown::buildRow(SceneObject& list, int index, float rowHeight, float pad) {
    World& world = World::current();
    SceneObject& row = world.create("Item " + std::to_string(index), &list);
    auto& rect = row.add<UiRect>();
    // Offsets run down from the list's top edge: with padding 6 and rows of 110, row 2 spans -226
    // to -336.
    const float top = -pad - static_cast<float>(index) * rowHeight;
    rect.setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    rect.setOffsets(Vec2(pad, top - rowHeight), Vec2(-pad, top));
    auto& bg = row.add<UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(UiImageKind::Sliced);
    bg.setBorderScale(0.5f);
    bg.setColor(index == value_ ? kChosenRowColor : kRowColor);
    auto& button = row.add<UiButton>();
    // Captures a handle instead of a raw pointer, so a click that arrives after the dropdown has
    // gone does nothing.
    Handle<UiDropdown> self(this);
    button.click().add([self, index] {
        if (UiDropdown* d = self.get()) {
            d->setValue(index);
            d->hide();
        }
    });
    SceneObject& label = world.create("Label", &row);
    auto& lr = label.add<UiRect>();
    lr.fillParent();
    lr.setOffsets(Vec2(rowHeight * 0.3f, 0.0f), Vec2(-rowHeight * 0.3f, 0.0f));
    auto& text = label.add<UiText>();
    text.setText(options_[static_cast<size_t>(index)]);
    text.setRich(false);
    text.setAlignment(UiAlign::MiddleLeft);
    text.setCatchesTaps(false);
    const UiText* cap = caption_.get();
    // Rows copy the caption's size, font and colour so they match the closed control; without a
    // caption the size is half the row height, 55 for a row of 110.
    text.setSize(cap ? cap->size() : math::checkedCast<int>(rowHeight * 0.5f, 1));
    if (cap && cap->font()) text.setFont(cap->font());
    text.setColor(cap ? cap->color() : kTextColor);
    return &row;
}

void UiDropdown::show() {
    if (expanded() || options_.empty()) return;
    UiRect* own = object().get<UiRect>();
    UiCanvas* canvas = own ? own->rootCanvas() : nullptr;
    if (!own || !canvas) return;
    World& world = World::current();
    const int sort = canvas->sortOrder() + kListSortOffset;

    SceneObject& blocker = world.create("Dropdown Blocker", &canvas->object());
    blocker.add<UiRect>().fillParent();
    // One step below the list and above the canvas by the rest of the offset: taps on rows reach
    // the list, while taps elsewhere hit the blocker.
    blocker.add<UiCanvas>().setSortOrder(sort - 1);
    blocker.add<UiImage>().setColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    Handle<UiDropdown> self(this);
    blocker.add<UiButton>().click().add([self] {
        if (UiDropdown* d = self.get()) d->hide();
    });
    blocker_ = Handle<SceneObject>(blocker);

    // Without a positive item height, rows are as tall as the dropdown itself.
    const float rowHeight = itemHeight_ > 0.0f ? itemHeight_ : own->size().y;
    SceneObject& list = world.create("Dropdown List", &object());
    auto& lr = list.add<UiRect>();
    // Anchored to the dropdown's bottom edge at full width, so the list opens downwards. Four rows
    // of 110 plus two paddings of 6 make it 452 high.
    lr.setAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    lr.setPivot(Vec2(0.5f, 1.0f));
    const float height = rowHeight * static_cast<float>(options_.size()) + 2.0f * kListPadding;
    lr.setOffsets(Vec2(0.0f, -height), Vec2(0.0f, 0.0f));
    list.add<UiCanvas>().setSortOrder(sort);
    auto& bg = list.add<UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(UiImageKind::Sliced);
    bg.setBorderScale(0.5f);
    bg.setColor(kListColor);
    // Stored before the rows are built; items() reads the rows back as this object's children.
    list_ = Handle<SceneObject>(list);
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) buildRow(list, i, rowHeight, kListPadding);
}

// May be called when nothing is open, as happens on disabling, because empty handles are skipped.
// The world check covers a call made once no world exists.
void UiDropdown::hide() {
    if (!World::exists()) return;
    if (SceneObject* l = list_.get()) World::current().destroy(*l);
    if (SceneObject* b = blocker_.get()) World::current().destroy(*b);
    list_.reset();
    blocker_.reset();
}

}  // namespace engine::ui
