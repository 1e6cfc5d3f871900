/*
 * Builds the settings widgets once, hidden, and afterwards changes them in place. Build walks the
 * Row enum in order, so a row's index picks its slot in the rows array, its starting height and
 * the value its button hands to onRow. The setters reach a row through At and test the handle
 * first, because some rows lack a value and an icon. Value and icon share the right end of a row,
 * so filling one hides the other.
 */
#include "progression/SettingsScreenView.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "progression/ScreenWidgets.h"

using engine::Vec2;
using namespace ScreenWidgets;

namespace {

constexpr float kPanelWidth = 960.0f;
constexpr float kPanelHeight = 1660.0f;
constexpr float kRowWidth = 880.0f;
constexpr float kRowHeight = 94.0f;
// A step of 102 leaves 8 units between rows 94 high. With all 13 rows shown the last is placed at
// -200 - 12 * 102 = -1424, still above the close button, which sits 100 from the bottom of the
// 1660 panel, at -1560. Another row or a larger step needs a taller panel.
constexpr float kRowStep = 102.0f;
constexpr float kFirstRowY = -200.0f;
constexpr float kValueWidth = 300.0f;

// These rows carry name and state in one centred label. Their value and icon handles stay empty,
// so SetValue and SetIcon do nothing for them.
bool WholeRowText(SettingsScreenView::Row r) {
    return r == SettingsScreenView::Row::Patience || r == SettingsScreenView::Row::StopCars;
}

}  // namespace

SettingsScreenView& SettingsScreenView::Build(engine::World& world, std::function<void(Row)> onRow,
                                              std::function<void()> onClose) {
    engine::SceneObject& canvas = Canvas(world, "SettingsScreen", kSortOrder);
    auto& view = canvas.add<SettingsScreenView>();

    const PanelScreen frame = Panel(world, canvas, Vec2(kPanelWidth, kPanelHeight));
    view.background = frame.background;
    engine::SceneObject& panel = frame.panel;
    view.content = frame.slide;

    auto& header = Label(world, panel, "Header", Vec2(0.5f, 1.0f), Vec2(0.0f, -95.0f), Vec2(kRowWidth, 120.0f), 76,
                         {}, true);
    header.setColor(kDarkInk);
    view.header = header;

    for (std::size_t i = 0; i < kRows; ++i) {
        const Row r = static_cast<Row>(i);
        RowWidgets& w = view.rows[i];
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        auto& button = Button(world, panel, "Row", Vec2(0.5f, 1.0f), Vec2(0.0f, y), Vec2(kRowWidth, kRowHeight), kRow,
                              [onRow, r] { onRow(r); });
        w.button = button;
        // An ordinary label gets 880 - 300 - 60 = 520 units and runs from 30 to 550, where the
        // value column begins; a whole-row label gets 820.
        const float labelWidth = WholeRowText(r) ? kRowWidth - 60.0f : kRowWidth - kValueWidth - 60.0f;
        auto& label = Label(world, button.object(), "Label", Vec2(0.0f, 0.5f), Vec2(30.0f + labelWidth / 2.0f, 0.0f),
                            Vec2(labelWidth, kRowHeight - 8.0f), 44);
        label.setColor(kDarkInk);
        label.setAlignment(WholeRowText(r) ? engine::ui::UiAlign::MiddleCenter : engine::ui::UiAlign::MiddleLeft);
        w.label = label;
        if (WholeRowText(r)) continue;
        auto& value = Label(world, button.object(), "Value", Vec2(1.0f, 0.5f), Vec2(-30.0f - kValueWidth / 2.0f, 0.0f),
                            Vec2(kValueWidth, kRowHeight - 8.0f), 40);
        value.setColor(kDarkInk);
        value.setAlignment(engine::ui::UiAlign::MiddleRight);
        w.value = value;
        engine::SceneObject& iconObj = Node(world, button.object(), "Icon", Vec2(1.0f, 0.5f), Vec2(-70.0f, 0.0f),
                                            Vec2(74.0f, 74.0f));
        auto& icon = iconObj.add<engine::ui::UiImage>();
        icon.setPreserveAspect(true);
        // The icon lies on top of the button, so it must let taps through for the row to react
        // there.
        icon.setCatchesTaps(false);
        iconObj.setActive(false);
        w.icon = icon;
    }

    auto& close = Button(world, panel, "Close", Vec2(0.5f, 0.0f), Vec2(0.0f, 100.0f), Vec2(560.0f, 130.0f), kGreen,
                         std::move(onClose));
    view.closeButton = close;
    view.closeLabel = Label(world, close.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(520.0f, 120.0f), 60, {}, true);
    panel.setActive(false);
    return view;
}

// Changes one row's visibility, then places the visible rows again from the top. With everything
// else shown, hiding Notifications moves Battery from -608 up to -506.
void SettingsScreenView::ShowRow(Row r, bool on) {
    if (engine::ui::UiButton* b = At(r).button.get()) b->object().setActive(on);
    // The rows shown stand one under the other, with no gap for a hidden one.
    float y = kFirstRowY;
    for (RowWidgets& w : rows) {
        engine::ui::UiButton* b = w.button.get();
        // Tests the row's own flag, so the stacking also works while the panel above it is
        // switched off.
        if (!b || !b->object().activeOwn()) continue;
        if (auto* rect = b->object().get<engine::ui::UiRect>()) rect->setAnchoredPos(Vec2(0.0f, y));
        y -= kRowStep;
    }
}

void SettingsScreenView::SetLabel(Row r, const std::string& text) {
    if (engine::ui::UiText* t = At(r).label.get()) t->setText(text);
}

// Empty text hides the value and leaves the icon as it is; other text takes the icon's place.
void SettingsScreenView::SetValue(Row r, const std::string& text) {
    if (engine::ui::UiText* t = At(r).value.get()) {
        t->setText(text);
        t->object().setActive(!text.empty());
    }
    if (engine::ui::UiImage* i = At(r).icon.get(); i && !text.empty()) i->object().setActive(false);
}

void SettingsScreenView::SetIcon(Row r, const std::string& sprite, const engine::Color& colour) {
    engine::ui::UiImage* i = At(r).icon.get();
    if (!i) return;
    i->setSprite(sprite);
    i->setColor(colour);
    i->object().setActive(true);
    if (engine::ui::UiText* t = At(r).value.get()) t->object().setActive(false);
}
