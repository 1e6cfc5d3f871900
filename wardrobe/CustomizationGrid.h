// A grid of selectable cells (colour swatches or pictures) made from a cell template under a grid
// layout. The first fill creates the cells; a later, larger fill grows the grid to fit.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"
#include "wardrobe/CustomizationGridItem.h"

namespace engine {
class SceneObject;
}

class CustomizationGrid : public engine::Component {
  public:
    // The template of one cell, carrying a CustomizationGridItem.
    engine::Handle<engine::SceneObject> itemPrefab;
    // Parent of the cells (a grid layout).
    engine::Handle<engine::SceneObject> _grid;
    std::vector<engine::Handle<CustomizationGridItem>> _items;
    int numFakeCells = 5;

    const std::vector<engine::Handle<CustomizationGridItem>>& SetColors(
        const std::vector<engine::Color>& colors, const CustomizationGridItem::OnClickDelegate& callback);
    // The last fakeCellCount cells are locked dummies without a listener.
    const std::vector<engine::Handle<CustomizationGridItem>>& SetImages(
        const std::vector<engine::ui::Sprite>& sprites, const CustomizationGridItem::OnClickDelegate& callback,
        int fakeCellCount);
    void Show();
    void Hide();

  private:
    // The cell at i, made from the template when its slot is empty; none without a template.
    CustomizationGridItem* Cell(size_t i);
    void Fit(size_t count);
};
