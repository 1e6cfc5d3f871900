/*
 * Fills a grid with colours or pictures, reusing the cells it already has and creating the others
 * from the template. Both fills run in the same order: Fit makes the slots, Cell supplies each
 * cell, and the layout is applied once at the end. The returned list is the grid's own, so it can
 * be longer than the input and can hold empty handles.
 */
#include "wardrobe/CustomizationGrid.h"

#include "core/UIFeedback.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGrid.h"

// The first fill fixes how many slots exist; a later fill with more entries would index past them, so
// the slots grow to fit it (a fill with fewer entries leaves the extra cells as they were).
void CustomizationGrid::Fit(size_t count) {
    // Only ever grows, so existing cells keep their index.
    if (_items.size() < count) _items.resize(count);
}

CustomizationGridItem* CustomizationGrid::Cell(size_t i) {
    // Needs i below the size of _items, which Fit ensures before the loops.
    if (CustomizationGridItem* c = _items[i].get()) return c;
    engine::SceneObject* templ = itemPrefab.get();
    if (!templ) {
        engine::Log::warning("[ CustomizationGrid ] No cell template; the grid stays empty.");
        return nullptr;
    }
    // Without a _grid the cells go directly under this component's object.
    engine::SceneObject& cell = engine::Scene::instantiate(*templ, _grid ? _grid.get() : &object());
    CustomizationGridItem* item = cell.get<CustomizationGridItem>();
    // A template without a CustomizationGridItem leaves the slot empty, and the fill skips that
    // index.
    if (item) _items[i] = engine::Handle<CustomizationGridItem>(item);
    return item;
}

const std::vector<engine::Handle<CustomizationGridItem>>& CustomizationGrid::SetColors(
    const std::vector<engine::Color>& colors, const CustomizationGridItem::OnClickDelegate& callback) {
    Fit(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        CustomizationGridItem* cell = Cell(i);
        if (!cell) continue;
        cell->SetColor(colors[i]);
        cell->SetOnClick(static_cast<int>(i), callback, this);
    }
    if (engine::ui::UiGrid* g = _grid ? _grid->get<engine::ui::UiGrid>() : nullptr) g->apply();
    return _items;
}

const std::vector<engine::Handle<CustomizationGridItem>>& CustomizationGrid::SetImages(
    const std::vector<engine::ui::Sprite>& sprites, const CustomizationGridItem::OnClickDelegate& callback,
    int fakeCellCount) {
    Fit(sprites.size());
    const int n = static_cast<int>(sprites.size());
    for (int i = 0; i < n; ++i) {
        CustomizationGridItem* cell = Cell(static_cast<size_t>(i));
        if (!cell) continue;
        cell->SetImage(sprites[static_cast<size_t>(i)], engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        // With 12 sprites and 5 fake cells, indices 0 to 6 get the callback and 7 to 11 are
        // locked. If fakeCellCount reaches the sprite count, every cell of this fill is a dummy.
        if (i < n - fakeCellCount) {
            cell->SetOnClick(i, callback, this);
        } else {
            cell->setUnlocked(false);
            cell->setAlert(false);
            cell->setSelected(false);
        }
    }
    if (engine::ui::UiGrid* g = _grid ? _grid->get<engine::ui::UiGrid>() : nullptr) g->apply();
    return _items;
}

void CustomizationGrid::Show() {
    object().setActive(true);
    UIFeedback::SFX(true, false);
}

void CustomizationGrid::Hide() {
    object().setActive(false);
    UIFeedback::SFX(false, false);
}
