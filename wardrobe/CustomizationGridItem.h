// One cell of a customisation grid: a colour swatch or a picture with lock, selection and alert marks.
#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class UiButton;
class UiImage;
}  // namespace engine::ui
class CustomizationGrid;

class CustomizationGridItem : public engine::Component {
  public:
    // Spelled as the grid's data has always spelled it.
    enum class CustomizatinoGridItemType { Color = 0, Image = 1 };
    using OnClickDelegate = std::function<void(int)>;

    bool _unlocked = true;
    bool _selected = false;
    engine::Handle<engine::ui::UiButton> _button;
    engine::Handle<engine::ui::UiImage> _image;
    engine::Handle<engine::ui::UiImage> _lockedImage, _selectedImage, _alertImage;
    int _index = 0;
    engine::Handle<CustomizationGrid> _parentGrid;

    void SetColor(const engine::Color& c);
    engine::Color color() const;
    void SetImage(const engine::ui::Sprite& sprite, const engine::Color& tint);
    void setUnlocked(bool on);
    bool unlocked() const { return _unlocked; }
    void setAlert(bool on);
    void setSelected(bool on);
    bool selected() const { return _selected; }
    engine::ui::UiButton* button() const;
    engine::ui::UiImage* image() const;
    // Listeners accumulate: a second call adds another.
    void SetOnClick(int index, OnClickDelegate callback, CustomizationGrid* parentGrid);
};
