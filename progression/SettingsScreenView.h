// The settings screen's widgets on their own canvas: a backdrop that darkens behind the sliding
// panel, the header, one row per setting (its label and its state as a picture or a text) and the
// close button. The settings menu fills and drives it.
#pragma once
#include <array>
#include <functional>

#include "core/Transitionable2DUI.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class SettingsScreenView : public engine::Component {
  public:
    static constexpr int kSortOrder = 50;

    enum class Row {
        Audio,
        Language,
        Tilt,
        Notifications,
        Battery,
        Ads,
        Ragdolls,
        Patience,
        StopCars,
        Support,
        Privacy,
        UserAgreement,
        Pindle,
        Count
    };
    static constexpr std::size_t kRows = static_cast<std::size_t>(Row::Count);

    struct RowWidgets {
        engine::Handle<engine::ui::UiButton> button;
        engine::Handle<engine::ui::UiText> label, value;
        engine::Handle<engine::ui::UiImage> icon;
    };

    engine::Handle<engine::ui::UiImage> background;
    engine::Handle<Transitionable2DUI> content;
    engine::Handle<engine::ui::UiText> header, closeLabel;
    engine::Handle<engine::ui::UiButton> closeButton;
    std::array<RowWidgets, kRows> rows;

    // Hidden; a row's click calls onRow with the row, the close button calls onClose.
    static SettingsScreenView& Build(engine::World& world, std::function<void(Row)> onRow,
                                     std::function<void()> onClose);

    RowWidgets& At(Row r) { return rows[static_cast<std::size_t>(r)]; }
    void ShowRow(Row r, bool on);
    void SetLabel(Row r, const std::string& text);
    void SetValue(Row r, const std::string& text);
    void SetIcon(Row r, const std::string& sprite, const engine::Color& colour);
};
