/*
 * Fills three rows of item models from the available costumes and lets the player move through
 * them by button, drag or random pick, while CostumeSetter puts the chosen trio on the conductor.
 * A move first sets a row's index; the models ease towards it, and _equippedHat, _equippedProp and
 * _equippedBody follow, either straight from the index or once models have reached their locators.
 * Those three pointers are the screen's own selection, and EquipCurrentSelection hands them to
 * ItemManagement. Show rebuilds the rows and Hidden destroys them, so the per-frame work in
 * onFrame runs only between the two. A pending costume unlock turns the next plain Show into a
 * timed reveal.
 */
#include "wardrobe/CostumeScreen.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "core/AnalyticsReporter.h"
#include "core/BuildOptions.h"
#include "core/ColourPalette.h"
#include "core/ConductorVO.h"
#include "core/EventManager.h"
#include "core/Extensions.h"
#include "core/LocMaster.h"
#include "core/NewAlert.h"
#include "core/Transitionable2DUI.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/PostEffects.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeCamera.h"
#include "wardrobe/CostumePhoto.h"
#include "wardrobe/CostumeScrollRect.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/CostumeSkillManager.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/WardrobeNames.h"

// Hide schedules Hidden by its name as a string and passes no function, so this registration, the
// string in Hide and the one cancelled in Show have to stay the same.
ENGINE_CALLABLE(CostumeScreen, Hidden);

using engine::Vec3;
using Ease = QvLib::QvTween::EaseType;
using P = ColourPalette::Palette;

namespace {

// The same item, also when a costume's list loaded it a second time.
bool Same(const EquippableItem* a, const EquippableItem* b) {
    if (a == b) return true;
    // An empty asset path matches nothing, so two distinct items without paths stay distinct. Two
    // null pointers already counted as the same on the line before.
    return a && b && !a->assetPath.empty() && a->assetPath == b->assetPath;
}

// Searches from the end because a row holds one entry for each costume that requires an item. In a
// row A, B, A the item A gives 2. The result is -1 when the item is absent, and callers test for
// that before they use it as an index.
int LastIndexOf(const std::vector<ItemRef>& row, const EquippableItem* item) {
    for (int i = static_cast<int>(row.size()) - 1; i >= 0; --i)
        if (Same(row[static_cast<size_t>(i)].get(), item)) return i;
    return -1;
}

// Turns any index, also a negative one or one past the end, into null instead of an invalid read,
// so an empty row with index 0 is fine. The pointer is borrowed from the row's entry.
const EquippableItem* At(const std::vector<ItemRef>& row, int index) {
    if (index < 0 || index >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(index)].get();
}

void Play(const std::shared_ptr<const QvLib::SFXGroup>& sfx) {
    if (sfx) sfx->Play();
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

// With no missionUnfinished hook set, or no costume, the mission counts as finished, so such an
// item takes the ordinary locked look.
bool MissionUnfinished(const Costume* costume) {
    return costume && ItemManagement::missionUnfinished && ItemManagement::missionUnfinished(costume->costumeFlag);
}

}  // namespace

CostumeScreen* CostumeScreen::Instance() { return engine::Singleton<CostumeScreen>::get(); }

void CostumeScreen::onCreated() { engine::Singleton<CostumeScreen>::claim(*this); }

void CostumeScreen::onFirstFrame() {
    // Starts the images fully transparent, so nothing of the screen's backdrop shows before Show
    // fades it in.
    for (auto& h : otherImages)
        if (engine::ui::UiImage* i = h.get()) i->setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (engine::ui::UiImage* bg = backgroundImage.get()) bg->setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (engine::Camera* cam = _costumeCamera.get())
        cam->setClearColor(WithAlpha(ColourPalette::GetColour(P::P_CORE_BACKGROUND_UI), 0.0f));
}

// ---- Rows ---------------------------------------------------------------------------------------------

CostumeScreen::Row CostumeScreen::RowOf(ItemType type) {
    // The Row holds pointers to this screen's members, so a write through it changes the screen
    // itself and a Row may be rebuilt at will. Types other than hat and prop land on the outfit
    // row, and the Row then reports IT_Outfit whatever was passed in.
    switch (type) {
        case ItemType::IT_Hat:
            return {&_hatItems, &_hatObjects, &_hatIndex, &_topScroll, &_newHatIcon, &_equippedHat, &_defaultHatItem,
                    type, "Resetting hat rental."};
        case ItemType::IT_Prop:
            return {&_propItems, &_propObjects, &_propIndex, &_botScroll, &_newPropIcon, &_equippedProp,
                    &_defaultPropItem, type, "Resetting prop rental."};
        default:
            return {&_bodyItems, &_bodyObjects, &_bodyIndex, &_midScroll, &_newOutfitIcon, &_equippedBody,
                    &_defaultBodyItem, ItemType::IT_Outfit, "Resetting body rental."};
    }
}

bool CostumeScreen::IsAvailable(const EquippableItem* item) {
    if (!item) return false;
    // A locked item also counts as available while it is the one worn in its slot. That is how a
    // lent item works: once EquipCurrentSelection has put it on, the locked count drops and the
    // play button can appear.
    return item->IsUnlocked() || Same(ItemManagement::WornInSlot(item->type), item);
}

// Counts row entries and not distinct items: an unlocked item required by two costumes adds two.
// TotalEntries counts the same way, so the two numbers fit together in the label.
int CostumeScreen::OwnedEntries() const {
    int owned = 0;
    for (const auto* row : {&_hatItems, &_propItems, &_bodyItems})
        for (const ItemRef& i : *row)
            if (i && i->IsUnlocked()) ++owned;
    return owned;
}

int CostumeScreen::TotalEntries() const {
    return static_cast<int>(_hatItems.size() + _propItems.size() + _bodyItems.size());
}

void CostumeScreen::SetLayerRecursively(engine::SceneObject& go, int layerNumber) {
    engine::Layers::setLayerRecursive(go, layerNumber);
}

// Appends to the row's object list without emptying it. The list must therefore be empty on entry,
// which Show ensures by calling DeleteItems before LoadItems; otherwise model i would no longer
// belong to item i.
void CostumeScreen::BuildModels(Row& row) {
    CostumeCamera* rig = _costumeCam.get();
    const int layer = engine::Layers::id("Costume");
    for (const ItemRef& item : *row.items) {
        // The holder is made even when the item has no model, so that objects and items keep the
        // same length and order. The other methods pair them by index alone.
        engine::SceneObject& holder =
            engine::World::current().create("Preview_" + (item ? item->uniqueID : std::string("none")),
                                            rig ? &rig->object() : nullptr);
        engine::SceneObject* templ = item ? engine::Scene::findTemplate(item->visualObject) : nullptr;
        if (templ) {
            engine::SceneObject& copy = engine::Scene::instantiate(*templ, &holder);
            copy.transform().setLocalPose(Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            // Every model is fitted to a unit box centred on its holder, so the row's scales compare.
            if (const auto* v = copy.get<engine::MeshVisual>()) {
                const engine::Bounds b = v->localBounds();
                const Vec3 size = b.size();
                // One factor for all axes keeps the proportions. A size of 2 x 4 x 1 gives 1/4, so
                // the model becomes 0.5 x 1 x 0.25. The floor of 0.01 prevents a division by zero
                // on empty bounds and limits the factor to 100.
                const float fit = 1.0f / std::max({size.x, size.y, size.z, 0.01f});
                copy.transform().setLocalScale(Vec3(fit));
                // The offset is applied after the scale, hence the extra factor. For bounds from
                // (0,0,0) to (2,4,1) and a fit of 0.25 it is (-0.25, -0.5, -0.125), which brings
                // the centre to the holder's origin. The scales animated later go on the holder,
                // so this fit stays untouched.
                copy.transform().setLocalPosition(-0.5f * (b.min + b.max) * fit);
            }
            const bool locked = !item->IsUnlocked();
            const bool unfinished = MissionUnfinished(ItemManagement::CostumeFromItem(item.get()));
            const std::shared_ptr<engine::Material>& base = unfinished ? _unavailableMaterial : _lockedMaterial;
            for (engine::MeshVisual* v : copy.findAllInChildren<engine::MeshVisual>(engine::Inactive::Include)) {
                v->setCastShadows(false);
                v->setReceiveShadows(false);
                if (!locked || !base) continue;
                engine::MeshVisual::MaterialList list = v->copyMaterials();
                // A visual without materials gets one empty slot, so the loop below still has
                // something to replace and the locked look appears there too.
                if (list.empty()) list.push_back(nullptr);
                for (auto& m : list) {
                    // Each slot needs its own copy, because the item's main texture is written
                    // into it. Writing it into the shared base would give every locked model the
                    // last texture set.
                    auto replacement = base->copy();
                    if (m) replacement->setMainTexture(m->mainTexture());
                    m = replacement;
                }
                v->setMaterials(std::move(list));
            }
        } else if (item) {
            engine::Log::warning("[ CostumeScreen ] " + item->displayName + " has no model to show.");
        }
        // Done after the model is attached, so that the recursion reaches the model's parts as
        // well as the holder.
        SetLayerRecursively(holder, layer);
        // Models start at size zero and reach their size through LerpItem or UpdateScrolling,
        // which both ease the holder's scale from its present value.
        holder.transform().setLocalScale(Vec3(0.0f));
        row.objects->emplace_back(holder);
        // If a row contains several default entries, the last one stays. ResetRental falls back on
        // it when a lent item is taken off.
        if (item && item->isDefaultItem()) *row.defaultItem = item;
    }
}

// The order matters: rows first, then a model for each entry, then the worn items, and last the
// index and scroll position that depend on all of these. An item required by several costumes is
// entered once for each of them.
void CostumeScreen::LoadItems() {
    _hatItems.clear();
    _propItems.clear();
    _bodyItems.clear();
    for (const CostumeRef& c : ItemManagement::AvailableCostumes()) {
        if (!c) continue;
        for (const ItemRef& item : c->requiredItems) {
            if (!item) continue;
            switch (item->type) {
                case ItemType::IT_Prop: _propItems.push_back(item); break;
                case ItemType::IT_Hat: _hatItems.push_back(item); break;
                case ItemType::IT_Outfit: _bodyItems.push_back(item); break;
                default: break;
            }
        }
    }
    for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit}) {
        Row row = RowOf(t);
        BuildModels(row);
    }
    if (onRowsLoaded)
        onRowsLoaded(static_cast<int>(_hatItems.size()), static_cast<int>(_bodyItems.size()),
                     static_cast<int>(_propItems.size()));
    _equippedHat = ItemManagement::currentHat();
    _equippedProp = ItemManagement::currentProp();
    _equippedBody = ItemManagement::currentOutfit();
    // An item touched earlier is kept; the outfit is only the starting choice. _lastItem decides
    // which costume the labels name and which row CostumeButton moves.
    if (!_lastItem) _lastItem = _equippedBody;
    for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit}) {
        Row row = RowOf(t);
        const int i = LastIndexOf(*row.items, *row.equipped);
        // When the worn item is not in the row, the index keeps its former value and the clamp
        // below fits it to the new length. An empty row ends at 0, which At answers with null.
        if (i >= 0) *row.index = i;
        *row.index = std::clamp(*row.index, 0, std::max(0, static_cast<int>(row.items->size()) - 1));
        // The row's own entry, so later comparisons are with the row's items.
        if (i >= 0) *row.equipped = At(*row.items, i);
        SetScrollPosition(row);
    }
    if (engine::ui::UiText* l = _costumeLabel.get()) l->setText(CostumeName(_lastItem));
    UpdateCostumeText();
    UpdateContext(false);
    if (CostumeSetter* s = _costumeSetter.get()) s->UpdateEyeVisuals(_equippedHat);
    if (const Costume* c = ItemManagement::CostumeFromItem(_equippedBody))
        if (CostumeCamera* cam = _costumeCam.get()) cam->UpdatePropRootPos(c->costumeFlag);
}

// Empties items and objects together, so that no index can pair an entry of one list with a
// leftover of the other. A handle whose object is already gone gives null and is skipped.
void CostumeScreen::DeleteItems() {
    _hatItems.clear();
    _propItems.clear();
    _bodyItems.clear();
    for (auto* objects : {&_hatObjects, &_propObjects, &_bodyObjects}) {
        for (auto& h : *objects)
            if (engine::SceneObject* o = h.get()) engine::destroy(*o);
        objects->clear();
    }
}

void CostumeScreen::SetScrollPosition(Row& row) {
    CostumeScrollRect* s = row.scroll->get();
    const int n = static_cast<int>(row.items->size());
    if (!s || n == 0) return;
    // Any speed left from a swipe is removed first, since it could carry the view away from the
    // position set next.
    s->setVelocity(engine::Vec2(0.0f));
    // Divides by the count and not by the count minus one, to match ScrollIndex, which multiplies
    // by the count. Index 2 of 5 gives 0.4, and 0.4 * 5 leads back to 2.
    s->setHorizontalPosition(static_cast<float>(*row.index) / static_cast<float>(n));
}

void CostumeScreen::SetAllScrollPositions() {
    for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit}) {
        Row row = RowOf(t);
        SetScrollPosition(row);
    }
}

std::string CostumeScreen::CostumeName(const EquippableItem* item) const {
    const Costume* c = ItemManagement::CostumeFromItem(item);
    return c ? LocMaster::GetText(c->displayName) : std::string();
}

// ---- Buttons ------------------------------------------------------------------------------------------

void CostumeScreen::TopButton(int direction, bool sfx, bool forceCarousel) {
    MoveRow(ItemType::IT_Hat, direction, sfx, forceCarousel);
}
void CostumeScreen::MidButton(int direction, bool sfx, bool forceCarousel) {
    MoveRow(ItemType::IT_Outfit, direction, sfx, forceCarousel);
}
void CostumeScreen::BotButton(int direction, bool sfx, bool forceCarousel) {
    MoveRow(ItemType::IT_Prop, direction, sfx, forceCarousel);
}

// Moves one row and stops at its ends without wrapping. The scroll view is moved along with the
// index, since a later drag reads the index back from the view and would undo the step if the view
// lagged behind. The selection is updated at once, without waiting for the models.
void CostumeScreen::MoveRow(ItemType type, int direction, bool sfx, bool forceCarousel) {
    if (Frozen() || (stage.inputBlocked && stage.inputBlocked())) return;
    Row row = RowOf(type);
    const int n = static_cast<int>(row.items->size());
    if (n == 0) return;
    *row.index = std::clamp(*row.index + direction, 0, n - 1);
    SetScrollPosition(row);
    UpdateCostumeText();
    UpdateContext(false);
    StartGlide(0.5f, 1.0f, forceCarousel);
    UpdateEquippedItems(sfx);
}

void CostumeScreen::ClearNewItemAlert() {
    _alertItem = false;
    if (NewAlert* a = newItemAlert.get()) a->ShowAlertNotification(false);
}

void CostumeScreen::CostumeButton(int direction) {
    if (Frozen()) return;
    ClearNewItemAlert();
    // The indices are kept from before the move, so that a press which changed none of the three
    // rows can be told apart below.
    const int before[3] = {_hatIndex, _bodyIndex, _propIndex};
    if (direction == -1 && (_hatIndex == 0 || _propIndex == 0)) {
        ForceCarouselToIndex(-1 + std::min({_hatIndex, _bodyIndex, _propIndex}), false);
        UpdateCostumeText();
        UpdateContext(false);
        return;
    }
    if (!_lastItem) return;
    // Taken before the step, because UpdateEquippedItems overwrites _lastItem while the row moves.
    // The button moves the row of the item touched last, and the other two rows then follow to the
    // same costume.
    const ItemType moved = _lastItem->type;
    switch (moved) {
        case ItemType::IT_Prop: BotButton(direction, false, true); break;
        case ItemType::IT_Outfit: MidButton(direction, false, true); break;
        case ItemType::IT_Hat: TopButton(direction, false, true); break;
        default: return;
    }
    Row movedRow = RowOf(moved);
    const Costume* costume = ItemManagement::CostumeFromItem(At(*movedRow.items, *movedRow.index));
    if (costume) {
        // Moves another row to an entry that belongs to the costume now selected. Where a row
        // lists the item at 1 and 4, the hat row takes 1 because it stops at the first match,
        // while the other rows take 4. A row with no match keeps its index.
        auto follow = [&](ItemType t, bool first) {
            if (moved == t) return;
            Row row = RowOf(t);
            const int n = static_cast<int>(row.items->size());
            int found = -1;
            for (int i = 0; i < n; ++i)
                if (costume->ItemInCostume(At(*row.items, i))) {
                    found = i;
                    if (first) break;
                }
            if (found < 0) return;
            *row.index = found;
            SetScrollPosition(row);
        };
        follow(ItemType::IT_Hat, true);
        follow(ItemType::IT_Outfit, false);
        follow(ItemType::IT_Prop, false);
    }
    if (before[0] == _hatIndex && before[1] == _bodyIndex && before[2] == _propIndex) {
        Play(_negativeSFX);
    } else {
        // Restarting the timer puts the camera icon back at the start of its alternation in
        // UpdateCameraButtonVisual.
        _setTimer = 0.0f;
    }
    ClearNewItemAlert();
    // The moved row was already equipped, silently, by its own button call. This second pass picks
    // up the rows that followed, and those give the tick.
    UpdateEquippedItems(true);
}

void CostumeScreen::ForceCarouselToIndex(int i, bool sfx) {
    if (i < 0) return;
    // Each row is limited to its own length: an index of 5 with six hats and four props gives 5
    // and 3. Negative values were turned away above and change nothing. The equipped items are not
    // touched here; the glide started below updates them when the models arrive.
    _hatIndex = std::clamp(i, 0, std::max(0, static_cast<int>(_hatItems.size()) - 1));
    _propIndex = std::clamp(i, 0, std::max(0, static_cast<int>(_propItems.size()) - 1));
    _bodyIndex = std::clamp(i, 0, std::max(0, static_cast<int>(_bodyItems.size()) - 1));
    if (const Costume* c = ItemManagement::CostumeFromItem(At(_bodyItems, _bodyIndex)))
        if (CostumeCamera* cam = _costumeCam.get()) cam->UpdatePropRootPos(c->costumeFlag);
    SetAllScrollPositions();
    StartGlide(1.0f, 0.8f, true);
    if (sfx) PlayCarouselSounds();
}

void CostumeScreen::RandomizeCarousel() {
    std::vector<ItemType> rows{ItemType::IT_Hat, ItemType::IT_Outfit, ItemType::IT_Prop};
    std::vector<std::vector<int>> candidates(3);
    auto slot = [](ItemType t) { return t == ItemType::IT_Hat ? 0 : t == ItemType::IT_Outfit ? 1 : 2; };
    for (ItemType t : rows) {
        Row row = RowOf(t);
        auto& c = candidates[static_cast<size_t>(slot(t))];
        // Only unlocked items can be drawn. If a row has none the method returns before any index
        // has changed, so the three rows change together or not at all.
        for (int i = 0; i < static_cast<int>(row.items->size()); ++i)
            if (const EquippableItem* item = At(*row.items, i); item && item->IsUnlocked()) c.push_back(i);
        if (c.empty()) return;
    }
    // The random order decides which row gives up its current entry below. Without it the hat row
    // would be asked first each time.
    Extensions::Shuffle(rows);
    for (ItemType t : rows) {
        auto& c = candidates[static_cast<size_t>(slot(t))];
        const int current = *RowOf(t).index;
        const auto it = std::find(c.begin(), c.end(), current);
        // Removing the current entry from one row makes sure that the draw changes something. Hat
        // candidates 0, 2, 5 with index 2 become 0, 5. One row is enough, so the loop stops there
        // and the other two may draw what they already have. A row with a single candidate keeps
        // it, since the draw below needs a non-empty list.
        if (c.size() > 1 && it != c.end()) {
            c.erase(it);
            break;
        }
    }
    for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Outfit, ItemType::IT_Prop}) {
        const auto& c = candidates[static_cast<size_t>(slot(t))];
        *RowOf(t).index = c[static_cast<size_t>(engine::Random::shared().below(static_cast<int>(c.size())))];
    }
    if (const Costume* c = ItemManagement::CostumeFromItem(At(_bodyItems, _bodyIndex)))
        if (CostumeCamera* cam = _costumeCam.get()) cam->UpdatePropRootPos(c->costumeFlag);
    SetAllScrollPositions();
    StartGlide(0.8f, 0.63f, true);
    PlayCarouselSounds();
}

void CostumeScreen::PlayCarouselSounds() {
    for (auto* source : {&carouselLoopSource, &carouselEndSource}) {
        // Sources from an earlier spin are stopped first, so quick repeated presses don't pile the
        // loop and end sounds on top of each other.
        if (engine::SoundPlayer* s = source->get()) s->stop();
        source->reset();
    }
    if (carouselLoopSFX) carouselLoopSource = carouselLoopSFX->Play();
    if (carouselEndSFX) carouselEndSource = carouselEndSFX->Play();
}

// ---- Wearing the selection ----------------------------------------------------------------------------

void CostumeScreen::ResetRental(Row& row, const EquippableItem* old) {
    // Acts only on a lent item: one that is locked and yet worn in its slot. It gives the slot the
    // row's default, or ItemManagement's default when the row has none. Callers run this before
    // they overwrite *row.equipped, because the old item is needed here.
    if (!old || old->IsUnlocked() || !Same(old, ItemManagement::WornInSlot(row.type))) return;
    ItemManagement::EquipItem(row.defaultItem->get() ? row.defaultItem->get() : ItemManagement::DefaultInSlot(row.type),
                              false, false);
    engine::Log::info(row.rentalLog);
}

// Brings the selection in line with the three indices. It can be called at any time, since rows
// whose entry is already equipped are skipped; the labels are refreshed only after a change, while
// CostumeSetter gets the current trio on each call.
void CostumeScreen::UpdateEquippedItems(bool sfx) {
    UpdateArrowVisuals();
    bool changed = false;
    for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit}) {
        Row row = RowOf(t);
        const EquippableItem* item = At(*row.items, *row.index);
        if (!item || item == *row.equipped) continue;
        ResetRental(row, *row.equipped);
        if (sfx) {
            Play(_tickSFX);
            if (t == ItemType::IT_Prop) Play(item->onSelectSFX);
        }
        *row.equipped = item;
        if (engine::SceneObject* icon = row.newIcon->get()) icon->setActive(false);
        if (engine::ui::UiText* l = _costumeLabel.get()) l->setText(CostumeName(item));
        // When several rows change in one call, the last in the order hat, prop, outfit remains.
        // If hat and outfit both change, the outfit names the costume label and is the row
        // CostumeButton moves next.
        _lastItem = item;
        if (t == ItemType::IT_Hat) {
            if (CostumeSetter* s = _costumeSetter.get()) s->UpdateEyeVisuals(item);
        } else if (t == ItemType::IT_Outfit) {
            if (const Costume* c = ItemManagement::CostumeFromItem(item))
                if (CostumeCamera* cam = _costumeCam.get()) cam->UpdatePropRootPos(c->costumeFlag);
        }
        changed = true;
    }
    if (changed) {
        UpdateCostumeText();
        UpdateContext(false);
    }
    if (CostumeSetter* s = _costumeSetter.get()) s->SetEquipped(Equipped(), true);
}

// Gives the locator's local position, which suits the models' local targets.
// UpdateEquippedItemsForcedButton compares world positions and so reads the locators itself.
// Without a camera rig or locator the result is the origin.
engine::Vec3 CostumeScreen::LocatorPosition(ItemType type) const {
    const CostumeCamera* cam = _costumeCam.get();
    if (!cam) return Vec3(0.0f);
    const engine::Handle<engine::SceneObject>& h =
        type == ItemType::IT_Hat ? cam->idleHeadLocator : type == ItemType::IT_Prop ? cam->idlePropLocator
                                                                                    : cam->idleBodyLocator;
    const engine::SceneObject* o = h.get();
    return o ? o->transform().localPosition() : Vec3(0.0f);
}

// Chooses by where the models are and not by the indices, so during a glide the worn items change
// as the models arrive.
void CostumeScreen::UpdateEquippedItemsForcedButton() {
    UpdateArrowVisuals();
    const CostumeCamera* cam = _costumeCam.get();
    if (!cam) return;
    const EquippableItem* chosen[3] = {nullptr, nullptr, nullptr};
    const ItemType types[3] = {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit};
    for (int r = 0; r < 3; ++r) {
        Row row = RowOf(types[r]);
        const engine::Handle<engine::SceneObject>& locH =
            r == 0 ? cam->idleHeadLocator : r == 1 ? cam->idlePropLocator : cam->idleBodyLocator;
        const engine::SceneObject* loc = locH.get();
        if (!loc) return;
        const float lx = loc->transform().position().x;
        for (size_t i = 0; i < row.objects->size(); ++i) {
            const engine::SceneObject* m = (*row.objects)[i].get();
            if (m && std::abs(m->transform().position().x - lx) <= kInFrontDistance)
                chosen[r] = At(*row.items, static_cast<int>(i));
        }
        // Until each of the three rows has a model at its locator nothing is changed, so the trio
        // switches in one step. If several models of a row are close enough, the one with the
        // highest index is taken.
        if (!chosen[r]) return;
    }
    bool changed = false;
    for (int r = 0; r < 3; ++r) {
        Row row = RowOf(types[r]);
        if (chosen[r] == *row.equipped) continue;
        ResetRental(row, *row.equipped);
        *row.equipped = chosen[r];
        if (engine::SceneObject* icon = row.newIcon->get()) icon->setActive(false);
        _lastItem = chosen[r];
        if (types[r] == ItemType::IT_Hat)
            if (CostumeSetter* s = _costumeSetter.get()) s->UpdateEyeVisuals(chosen[r]);
        changed = true;
    }
    // Called on each frame of such a glide, so the sound, the labels and the conductor are left
    // alone unless something really changed.
    if (!changed) return;
    if (engine::ui::UiText* l = _costumeLabel.get()) l->setText(CostumeName(_lastItem));
    Play(_tickSFX);
    if (CostumeSetter* s = _costumeSetter.get()) s->SetEquipped(Equipped(), true);
    UpdateCostumeText();
    UpdateContext(false);
}

// ---- The glide and the models -------------------------------------------------------------------------

void CostumeScreen::StartGlide(float timer, float speed, bool update) {
    if (Frozen()) return;
    // A new glide replaces a running one: the time starts again from zero and the new length,
    // speed and update choice apply. For the length of the glide UpdateForcedButton moves the
    // models on each frame.
    _forceButton = true;
    _forceButtonTimer = 0.0f;
    _forceButtonMaxTimer = timer;
    _forceButtonSpeed = speed;
    _forceUpdateEquippedItem = update;
}

void CostumeScreen::TriggerForceButton(float timer, float speed, bool forceUpdateEquipped) {
    StartGlide(timer, speed, forceUpdateEquipped);
}

void CostumeScreen::UpdateForcedButton() {
    if (!_forceButton) return;
    const float dt = engine::Time::delta();
    _forceButtonTimer += dt;
    // Runs before this frame's LerpItems, so it judges the positions the models had reached at the
    // end of the previous step.
    if (_forceUpdateEquippedItem) UpdateEquippedItemsForcedButton();
    if (_forceButtonTimer > _forceButtonMaxTimer) {
        _forceButton = false;
        _forceButtonTimer = 0.0f;
        _forceUpdateEquippedItem = false;
        // During a reveal RevealSequence writes the labels itself; refreshing them here would show
        // the costume's name too early.
        if (!_costumeSetUnlocker.isUnlocking) {
            UpdateCostumeText();
            UpdateContext(false);
        }
    }
    // Speed scales the time step that LerpItem sees. At 1/60 s, speed 1 closes about a sixth of
    // the remaining distance per frame, while the speed of 25 used by Show exceeds the limit and
    // places the models at once.
    LerpItems(dt * _forceButtonSpeed);
}

float CostumeScreen::TargetScale(ItemType type, bool selected) const {
    if (selected) return normalItemScale;
    switch (type) {
        case ItemType::IT_Hat: return inactiveItemScale * inactiveHatScaleMultiplier;
        case ItemType::IT_Prop: return inactiveItemScale * inactivePropScaleMultiplier;
        default: return inactiveItemScale * inactiveOutfitScaleMultiplier;
    }
}

// The selected item goes to its locator. The others line up around x = 0 at the locator's height,
// one X_OFFSET per step: index 5 with 3 selected stands at 2 * X_OFFSET. The yaw is returned
// through the reference parameter.
engine::Vec3 CostumeScreen::GetPreviewPosition(ItemType type, int index, int selectedIndex, float& yaw) const {
    const Vec3 loc = LocatorPosition(type);
    if (index == selectedIndex) {
        yaw = kSelectedYaw;
        return loc;
    }
    yaw = kInactiveYaw;
    return Vec3(X_OFFSET * static_cast<float>(index - selectedIndex), loc.y, 0.0f);
}

engine::Vec3 CostumeScreen::GetPreviewPosition(ItemType type, float index, float selectedIndex, float& yaw) const {
    const Vec3 loc = LocatorPosition(type);
    const float diff = index - selectedIndex;
    // The selected pose needs an exact zero, thus a drag resting precisely on an item. At 2.5
    // units item 3 has a difference of 0.5 and stands half an X_OFFSET away with the inactive yaw.
    yaw = diff == 0.0f ? kSelectedYaw : kInactiveYaw;
    return Vec3(X_OFFSET * diff + (diff == 0.0f ? loc.x : 0.0f), loc.y, diff == 0.0f ? loc.z : 0.0f);
}

void CostumeScreen::LerpItem(int index, int selectedIndex, engine::SceneObject& t, const EquippableItem& item,
                             float deltaTime) {
    float yaw = 0.0f;
    const Vec3 target = GetPreviewPosition(item.type, index, selectedIndex, yaw);
    const float scale = TargetScale(item.type, index == selectedIndex);
    // The share of the remaining way covered in this step: 0.16 for 0.016 s. The upper limit
    // prevents overshooting on a long frame and lets LerpItems(100.0f) serve as a jump straight to
    // the target.
    const float k = std::clamp(10.0f * deltaTime, 0.0f, 1.0f);
    engine::Transform& tr = t.transform();
    tr.setLocalScale(tr.localScale() + (Vec3(scale) - tr.localScale()) * k);
    tr.setLocalPosition(tr.localPosition() + (target - tr.localPosition()) * k);
    tr.setLocalRotation(glm::slerp(tr.localRotation(), engine::math::euler(Vec3(0.0f, yaw, 0.0f)), k));
}

void CostumeScreen::LerpItems(float deltaTime) {
    for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit}) {
        Row row = RowOf(t);
        for (size_t i = 0; i < row.objects->size(); ++i) {
            engine::SceneObject* m = (*row.objects)[i].get();
            const EquippableItem* item = At(*row.items, static_cast<int>(i));
            if (m && item) LerpItem(static_cast<int>(i), *row.index, *m, *item, deltaTime);
        }
        // The selected model is hidden, since the conductor shows that item through CostumeSetter.
        // Its transform still moves in the loop above, which UpdateEquippedItemsForcedButton
        // relies on to see it arrive.
        for (size_t i = 0; i < row.objects->size(); ++i)
            if (engine::SceneObject* m = (*row.objects)[i].get()) m->setActive(static_cast<int>(i) != *row.index);
    }
}

void CostumeScreen::ToggleItemVisibility(bool visible) {
    for (auto* objects : {&_hatObjects, &_propObjects, &_bodyObjects})
        for (auto& h : *objects)
            if (engine::SceneObject* o = h.get()) o->setActive(visible);
}

void CostumeScreen::UpdateArrowVisuals() {
    const engine::Color core = WithAlpha(ColourPalette::GetColour(P::P_CORE_BUTTON_UI), 0.9f);
    const engine::Color off = WithAlpha(ColourPalette::GetColour(P::P_UNAVAILABLE_BUTTON_UI), 0.9f);
    engine::Color left = core, right = core;
    // The left arrow is greyed only when all three rows stand at their first entry; a single row
    // at its start is not enough. The right arrow follows the same rule for the last entries.
    if (_hatIndex == 0 && _propIndex == 0 && _bodyIndex == 0) {
        left = off;
    } else if (_hatIndex == static_cast<int>(_hatItems.size()) - 1 &&
               _propIndex == static_cast<int>(_propItems.size()) - 1 &&
               _bodyIndex == static_cast<int>(_bodyItems.size()) - 1) {
        right = off;
    }
    if (engine::ui::UiImage* l = leftArrowVisual.get()) l->setColor(left);
    if (engine::ui::UiImage* r = rightArrowVisual.get()) r->setColor(right);
}

// ---- Dragging -----------------------------------------------------------------------------------------

void CostumeScreen::UpdateScroll(bool force) {
    // Without force this runs only between OnScrollBegin and OnScrollRelease. Otherwise the views
    // would be read back while buttons and glides are setting the indices.
    if (!force && !(_allowChange && !Frozen())) return;
    const float dt = _forceButton ? _forceButtonSpeed : engine::Time::delta();
    for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Outfit, ItemType::IT_Prop}) {
        Row row = RowOf(t);
        if (CostumeScrollRect* s = row.scroll->get()) OnScrollChanged(t, s->normalizedPosition().x, dt);
    }
}

void CostumeScreen::OnScrollBegin() { _allowChange = true; }

void CostumeScreen::OnScrollRelease() {
    // Reading the views stops first, then they snap from where the finger left them to the exact
    // place of each index. The glide needs no equipment update, because OnScrollChanged already
    // equipped the items during the drag.
    _allowChange = false;
    SetAllScrollPositions();
    if (!Frozen()) StartGlide(0.5f, 1.0f, false);
}

int CostumeScreen::ScrollIndex(float scrollValue, int count, float* unitsOut) {
    // Leaves unitsOut unwritten for an empty row, so the caller has to give that variable a value
    // beforehand.
    if (count <= 0) return 0;
    // A view not laid out yet reads no number at all: the row's start.
    if (!std::isfinite(scrollValue)) scrollValue = 0.0f;
    const float n = static_cast<float>(count);
    // The last item lies at (n - 1) / n, which is 0.8 for five items, and ELASTIC_LEEWAY allows a
    // pull slightly past it. A value of 0.55 gives 2.75 units and index 3. The units stay
    // unrounded so the models can follow between two items, while the index is rounded and kept
    // inside the row.
    const float u = std::clamp(scrollValue, 0.0f, (n - 1.0f) / n + ELASTIC_LEEWAY) * n;
    if (unitsOut) *unitsOut = u;
    return std::clamp(static_cast<int>(std::nearbyint(u)), 0, count - 1);
}

void CostumeScreen::OnScrollTopChanged(float v, float dt) { OnScrollChanged(ItemType::IT_Hat, v, dt); }
void CostumeScreen::OnScrollMidChanged(float v, float dt) { OnScrollChanged(ItemType::IT_Outfit, v, dt); }
void CostumeScreen::OnScrollBotChanged(float v, float dt) { OnScrollChanged(ItemType::IT_Prop, v, dt); }

void CostumeScreen::OnScrollChanged(ItemType type, float value, float deltaTime) {
    Row row = RowOf(type);
    const int n = static_cast<int>(row.objects->size());
    if (n == 0) return;
    float u = 0.0f;
    const int index = ScrollIndex(value, n, &u);
    // The index is set before UpdateScrolling, which takes the enlarged item from it. The alert is
    // cleared only on a real change of item, whereas the models move on each call.
    if (index != *row.index) {
        *row.index = index;
        OnItemScrolled();
    }
    UpdateScrolling(type, u, deltaTime);
    UpdateEquippedItems(true);
}

void CostumeScreen::UpdateScrolling(ItemType type, float units, float deltaTime) {
    Row row = RowOf(type);
    const float frame = engine::Time::delta();
    // Scale and rotation ease by the frame's own time and the position by the time handed in, so a
    // caller can set the pace of the sideways movement separately.
    const float ks = std::clamp(10.0f * frame, 0.0f, 1.0f);
    const float kp = std::clamp(10.0f * deltaTime, 0.0f, 1.0f);
    const float lx = LocatorPosition(type).x;
    for (size_t i = 0; i < row.objects->size(); ++i) {
        engine::SceneObject* m = (*row.objects)[i].get();
        if (!m) continue;
        float yaw = 0.0f;
        const Vec3 target = GetPreviewPosition(type, static_cast<float>(i), units, yaw);
        const float scale = TargetScale(type, static_cast<int>(i) == *row.index);
        engine::Transform& tr = m->transform();
        tr.setLocalScale(tr.localScale() + (Vec3(scale) - tr.localScale()) * ks);
        tr.setLocalPosition(tr.localPosition() + (target - tr.localPosition()) * kp);
        tr.setLocalRotation(glm::slerp(tr.localRotation(), engine::math::euler(Vec3(0.0f, yaw, 0.0f)), ks));
        // During a drag a model is hidden by its distance from the locator and not by its index,
        // so it reappears as soon as it has moved far enough to the side.
        m->setActive(std::abs(tr.localPosition().x - lx) > kInFrontDistance);
    }
}

void CostumeScreen::OnItemScrolled() {
    ClearNewItemAlert();
    for (auto* s : {&_topScroll, &_midScroll, &_botScroll})
        if (CostumeScrollRect* r = s->get()) r->OnItemChange();
}

// ---- Every frame --------------------------------------------------------------------------------------

bool CostumeScreen::IsScreenshotting() const {
    const CostumePhoto* p = _photo.get();
    return p && p->IsScreenshotting();
}

void CostumeScreen::onFrame() {
    // While a photo is taken or forceStopChange is set the whole screen stands still: labels,
    // glide, drag and timer. A glide resumes afterwards with the time it had left.
    if (!_showing || forceStopChange || IsScreenshotting()) return;
    _setTimer += engine::Time::delta();
    // A text set straight on a label (the new item's line) stays until the screen's own text changes.
    if (_setText != _shownSetText)
        if (engine::ui::UiText* l = _setLabel.get()) l->setText(_shownSetText = _setText);
    if (_costumeAchievementText != _shownAchievementText)
        if (engine::ui::UiText* l = _costumeAchievementLabel.get())
            l->setText(_shownAchievementText = _costumeAchievementText);
    const std::string owned =
        "<sprite=13 tint=1> " + std::to_string(OwnedEntries()) + "/" + std::to_string(TotalEntries());
    // The text is compared first, so the labels are written only when the counts differ from what
    // they show.
    for (auto* h : {&_timerLabel, &_collectedLabel})
        if (engine::ui::UiText* l = h->get(); l && l->text() != owned) l->setText(owned);
    UpdateForcedButton();
    UpdateScroll(false);
    UpdateCameraButtonVisual();
}

void CostumeScreen::UpdateCameraButtonVisual() {
    engine::ui::UiImage* icon = cameraIconImage.get();
    if (!icon) return;
    // Whole odd seconds show the first sprite and even ones the second: 1.4 is odd, 2.1 is even.
    // When no picture can be taken, the first sprite stays.
    const bool odd = static_cast<long>(std::floor(_setTimer)) % 2 == 1;
    icon->setSprite(odd || !_canScreenshot ? cameraSprite1 : cameraSprite2);
}

// ---- Opening and closing ------------------------------------------------------------------------------

void CostumeScreen::Fade(engine::ui::UiImage& image, const engine::Color& to, float seconds, bool hideAtEnd) {
    // An earlier fade on the same image is stopped first, or the two would both write its colour.
    QvLib::QvTween::StopTweens(image);
    image.object().setActive(true);
    QvLib::QvTween::TweenColor(image, Ease::Linear, seconds, to);
    if (!hideAtEnd) return;
    // The delayed call keeps a handle and not the image, so an object destroyed before the fade
    // has ended is simply skipped.
    const engine::Handle<engine::SceneObject> h(image.object());
    callLater("_HideBackground", seconds, [h] {
        if (engine::SceneObject* o = h.get()) o->setActive(false);
    });
}

void CostumeScreen::Show(const EquippableItem* unlockedItem) {
    // Must come first. If the screen is reopened while it is still sliding out, the pending Hidden
    // would switch it off and destroy the new models, and the pending background call would hide
    // the backdrop.
    cancelCalls("Hidden");
    cancelCalls("_HideBackground");
    SetPostEffects(true);
    _showing = true;
    _allowChange = false;
    DeleteItems();
    LoadItems();
    engine::Log::info("HatIDX Before: " + std::to_string(_hatIndex));
    // A waiting reveal brings the rows to its costume, unless the screen was opened for one
    // particular item. In that case the reveal stays pending for a later Show without an item.
    if (_costumeSetUnlocker.isPending && !unlockedItem) {
        if (const Costume* c = ItemManagement::CostumeFromFlag(_costumeSetUnlocker.unlockedCostume)) {
            for (const ItemRef& item : c->requiredItems) {
                if (!item) continue;
                Row row = RowOf(item->type);
                if (const int i = LastIndexOf(*row.items, item.get()); i >= 0) *row.index = i;
            }
        }
        engine::Log::info(std::string("Forcing Carousel To Costume : ") +
                          WardrobeNames::Name(_costumeSetUnlocker.unlockedCostume));
    }
    // Puts the models in place without a visible journey. The step of 100 is far beyond the limit
    // in LerpItem, so each model lands on its target.
    LerpItems(100.0f);
    StartGlide(0.25f, 25.0f, false);
    _setTimer = 0.0f;
    if (engine::SceneObject* root = _screenRoot.get()) root->setActive(true);
    if (engine::Camera* cam = _costumeCamera.get()) cam->setEnabled(true);
    if (CostumeCamera* rig = _costumeCam.get()) rig->object().setActive(true);
    for (auto* icon : {&_newHatIcon, &_newPropIcon, &_newOutfitIcon})
        if (engine::SceneObject* o = icon->get()) o->setActive(false);
    if (unlockedItem) {
        Row row = RowOf(unlockedItem->type);
        if (const int i = LastIndexOf(*row.items, unlockedItem); i >= 0) *row.index = i;
    }
    SetAllScrollPositions();
    // Equips what the indices now say without sounds, since opening the screen is not a choice by
    // the player.
    UpdateEquippedItems(false);
    if (unlockedItem)
        if (engine::ui::UiText* l = _setLabel.get()) {
            l->setText(LocMaster::GetText("COSTUME_SUB_INFO_NEW"));
            _shownSetText = _setText;
        }
    // Recorded after the rows have settled, so PlayButton compares with the selection the screen
    // opened with and not with what was worn before.
    prevHat = _equippedHat;
    prevBody = _equippedBody;
    prevProp = _equippedProp;
    if (Transitionable2DUI* t = _transitionUI.get()) t->TransitionIn();
    if (CostumeCamera* rig = _costumeCam.get()) rig->TransitionIn(0.5f, 0.1f);
    const engine::Color bg = ColourPalette::GetColour(P::P_CORE_BACKGROUND_UI);
    if (engine::ui::UiImage* b = backgroundImage.get()) {
        b->setColor(WithAlpha(bg, 0.0f));
        Fade(*b, bg, 0.3f, false);
    }
    for (auto& h : otherImages)
        if (engine::ui::UiImage* i = h.get()) Fade(*i, bg, 0.3f, false);
    _TryPlayCostumeBGM();
    engine::Log::info("HatIDX After Showing: " + std::to_string(_hatIndex));
    if (!_costumeSetUnlocker.isPending) {
        // Without an unlocked item this becomes null, and UpdateCostumeText then falls back on the
        // equipped outfit.
        _lastItem = unlockedItem;
        UpdateContext(false);
        UpdateCostumeText();
    } else if (!unlockedItem) {
        TriggerCostumeSetUnlock();
    }
}

void CostumeScreen::Hide() {
    SetPostEffects(false);
    const float slide = _transitionUI ? _transitionUI->duration : 0.5f;
    if (Transitionable2DUI* t = _transitionUI.get()) t->TransitionOut();
    // The camera gets 0.8 of the slide: 0.4 s when the slide lasts 0.5 s. It is therefore done
    // before Hidden switches it off at the end.
    if (CostumeCamera* rig = _costumeCam.get()) rig->TransitionOut(0.8f * slide, 0.0f);
    if (engine::ui::UiImage* b = backgroundImage.get()) Fade(*b, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, 0.3f, true);
    for (auto& h : otherImages)
        if (engine::ui::UiImage* i = h.get()) i->setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    callLater("Hidden", slide);
    stopRoutine("TryReward");
    _TryStopCostumeBGM();
}

void CostumeScreen::SetPostEffects(bool open) {
    if (engine::PostEffects* post = _postProcessVolume.get()) {
        post->setAmbientOcclusion(open);
        post->setColorGrading(!open);
    }
}

void CostumeScreen::Hidden() {
    // Cleared first, so onFrame does no more work on rows that are emptied below.
    _showing = false;
    LerpItems(100.0f);
    if (engine::Camera* cam = _costumeCamera.get()) cam->setEnabled(false);
    if (CostumeCamera* rig = _costumeCam.get()) rig->object().setActive(false);
    if (engine::SceneObject* root = _screenRoot.get()) root->setActive(false);
    DeleteItems();
}

void CostumeScreen::_TryPlayCostumeBGM() {
    // The handle doubles as the sign that music is running, so repeated calls don't start a second
    // copy. _TryStopCostumeBGM resets it, which allows the next start.
    if (_costumeBGMInstance || !_costumeBGMSFX) return;
    _costumeBGMInstance = _costumeBGMSFX->Play();
}

void CostumeScreen::_TryStopCostumeBGM() {
    if (engine::SoundPlayer* s = _costumeBGMInstance.get()) {
        s->stop();
        engine::destroy(s->object());
    }
    _costumeBGMInstance.reset();
}

// ---- Play, try --------------------------------------------------------------------------------------

int CostumeScreen::GetLockedItemCount_CostumeScreen() const {
    int n = 0;
    // An empty slot counts as locked too, because IsAvailable answers false for null. Play and the
    // camera thus need all three slots filled with available items.
    for (const EquippableItem* item : {_equippedHat, _equippedProp, _equippedBody})
        if (!IsAvailable(item)) ++n;
    return n;
}

void CostumeScreen::PlayButton() {
    if (GetLockedItemCount_CostumeScreen() > 0) {
        Play(_negativeSFX);
        return;
    }
    // The voice line is spoken only if the selection differs from the one noted in Show.
    if (_equippedHat != prevHat || _equippedBody != prevBody || _equippedProp != prevProp)
        ConductorVO::Play(ConductorVO::Line::dressed);
    EquipCurrentSelection();
    // Raised after the items are equipped, so a listener that asks ItemManagement finds the new
    // outfit.
    EventManager::ChangeOutfitEvent.raise(std::any{});
    if (CustomizationPanel* panel = CustomizationPanel::_Instance()) {
        panel->HideCostumeScreen(true);
    } else {
        Hide();
    }
}

void CostumeScreen::LockedButton() { Play(_negativeSFX); }

void CostumeScreen::EquipCurrentSelection() {
    if (stage.resetRagdoll) stage.resetRagdoll();
    ItemManagement::EquipItem(_equippedHat, false, false);
    ItemManagement::EquipItem(_equippedProp, false, false);
    ItemManagement::EquipItem(_equippedBody, false, false);
    if (CostumeSetter* s = _costumeSetter.get()) s->UpdateEyeVisuals(_equippedHat);
}

void CostumeScreen::TryCurrent() {
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Button_CostumeTry);
    if (!stage.playRewardedAd) {
        engine::Log::warning("[ CostumeScreen ] No rewarded ad to show; nothing is lent.");
        return;
    }
    // The ad ends at some later time, when this screen may be gone. The handle then gives null and
    // nothing is done.
    const engine::Handle<CostumeScreen> self(this);
    stage.playRewardedAd([self] {
        if (CostumeScreen* s = self.get()) s->TryAdCallback();
    });
}

void CostumeScreen::TryAdCallback() {
    // Equipping comes first: the lent items count as available only once they are worn, and
    // UpdateContext below relies on that to show the play button.
    EquipCurrentSelection();
    ShownFromTryAd(true, 0.15f);
    if (CostumeSetter* s = _costumeSetter.get()) s->SetEquipped(Equipped(), true);
    UpdateContext(false);
    UpdateCostumeText();
    Play(_costumeTrySFX);
}

void CostumeScreen::ShownFromTryAd(bool overrideDelay, float overrideDelayTime) {
    const float d = overrideDelay ? overrideDelayTime : (_transitionUI ? _transitionUI->duration : 0.5f);
    // A sequence still waiting is dropped, so two quick rewards don't play their sounds and waves
    // side by side.
    stopRoutine("TryReward");
    startRoutine("TryReward", TryRewardSequence(d));
}

engine::Routine CostumeScreen::TryRewardSequence(float delay) {
    // The delay is split in two halves: with 0.15 s the sound comes after 0.075 s and the wave
    // after 0.15 s.
    co_await engine::wait::seconds(delay * 0.5f);
    Play(_rewardSFX);
    co_await engine::wait::seconds(delay * 0.5f);
    Wave();
}

void CostumeScreen::Wave() {
    if (engine::Animator* a = _costumeConductorAnimator.get()) a->SetBool(waveAnimationString, true);
}

void CostumeScreen::SetNotifyItem(bool) { ClearNewItemAlert(); }

void CostumeScreen::ShowSettings() {
    if (stage.showSettings) stage.showSettings();
}

void CostumeScreen::ShowPhoto() {
    // One picture at a time: none while a photo runs or the show-off banner holds the screen.
    if (Frozen()) return;
    if (stage.takePhoto) {
        // The photo refuses a locked selection with its own sound.
        stage.takePhoto();
        return;
    }
    if (!_canScreenshot) Play(_negativeSFX);
}

// ---- Labels -------------------------------------------------------------------------------------------

const EquippableItem* CostumeScreen::MissionItem() const {
    // The order sets the priority, as the first locked item with an unfinished mission is
    // returned: the item touched last, then hat, outfit and prop. Null entries may be in the list
    // and are passed over by isLocked.
    std::vector<const EquippableItem*> list{_lastItem, _equippedHat, _equippedBody, _equippedProp};
    auto isLocked = [](const EquippableItem* i) { return i && !i->IsUnlocked(); };
    if (isLocked(_lastItem) && _lastItem != _equippedHat && _lastItem != _equippedBody && _lastItem != _equippedProp)
        list.push_back(_lastItem);
    for (const EquippableItem* i : {_equippedHat, _equippedBody, _equippedProp})
        if (isLocked(i) && !Same(ItemManagement::WornInSlot(i->type), i)) list.push_back(i);
    for (const EquippableItem* i : list)
        if (isLocked(i) && MissionUnfinished(ItemManagement::CostumeFromItem(i))) return i;
    return nullptr;
}

void CostumeScreen::SetSkillLine(engine::ui::UiText* line, const std::string& text, bool shown) {
    if (!line) return;
    // Judged before the text is replaced, so the line pops only when it gets new words and not on
    // each refresh.
    const bool popped = text != line->text() && !text.empty();
    QvLib::QvTween::StopTweens(*line);
    // A tween stopped halfway would leave the line at an in-between size, so the full size is
    // restored before anything else.
    line->object().transform().setLocalScale(Vec3(1.0f));
    line->setText(text);
    line->object().setActive(shown);
    if (!popped || !shown) return;
    line->object().transform().setLocalScale(Vec3(0.9f, 0.9f, 1.0f));
    if (auto* rect = line->object().get<engine::ui::UiRect>())
        QvLib::QvTween::TweenScale(*rect, Ease::EaseInBack, 0.2f, 1.0f);
}

void CostumeScreen::UpdateCostumeText() {
    if (!_lastItem) _lastItem = _equippedBody;
    const Costume* costume = ItemManagement::CostumeFromItem(_lastItem);
    int k = 0;
    // Counts the worn pieces that belong to the costume of the item touched last. With its hat and
    // prop but another costume's outfit the label reads 2/3. A piece that is locked and not lent
    // doesn't count.
    for (const EquippableItem* i : {_equippedHat, _equippedProp, _equippedBody})
        if (costume && i && costume->ItemInCostume(i) && IsAvailable(i)) ++k;
    const EquippableItem* missionItem = MissionItem();
    const Costume* missionCostume = ItemManagement::CostumeFromItem(missionItem);
    std::optional<std::string> progress;
    if (missionCostume && stage.missionProgress) progress = stage.missionProgress(missionCostume->costumeFlag);
    if (engine::ui::UiText* l = _costumeLabel.get())
        l->setText(missionItem ? std::string("???") : CostumeName(_lastItem));
    // An unfinished mission replaces the count by its progress, or by question marks if no
    // progress is known. Only the string is set here; onFrame writes it to the label when it has
    // changed.
    _setText = missionItem ? progress.value_or("???") : std::to_string(k) + "/3";
    _costumeAchievementText.clear();
    if (_alertItem) _setText.clear();
    const CostumeSkillManager* skills = CostumeSkillManager::Instance();
    const std::vector<CostumeSkill> list =
        skills ? skills->GetSkillsFromEquipment({_equippedHat, _equippedBody, _equippedProp}) : std::vector<CostumeSkill>{};
    const bool testMode = BuildOptions::ActiveIsTestMode();
    engine::ui::UiText* lines[3] = {skillText1.get(), skillText2.get(), skillText3.get()};
    for (size_t i = 0; i < 3; ++i) {
        const bool has = list.size() > i;
        // In test mode the line stays active but empty, so it is the presence of the skill and not
        // its text that decides on visibility.
        SetSkillLine(lines[i], has && !testMode ? list[i].GetLocalizedString() : std::string(), has);
    }
    engine::Log::info("Updating Context: " + (_equippedHat ? _equippedHat->displayName : std::string("none")));
    if (CostumeCamera* cam = _costumeCam.get()) cam->SetVisible(true);
}

void CostumeScreen::UpdateContext(bool) {
    // One number drives the whole state: at 0 the play button and the lit camera button appear, at
    // 1 to 3 the locked button and the greyed camera. Call this after any change to the selection
    // or to what is worn, or the buttons show the old state.
    const int n = GetLockedItemCount_CostumeScreen();
    auto name = [](const EquippableItem* i) { return i ? i->displayName : std::string("none"); };
    engine::Log::info(std::to_string(n) + " | " + name(_equippedHat) + " | " + name(_equippedProp) + " | " +
                      name(_equippedBody));
    if (engine::SceneObject* p = _playButton.get()) p->setActive(n == 0);
    if (engine::SceneObject* l = _lockedButton.get()) l->setActive(n > 0);
    for (auto* b : {&_randomButton, &_screenshotButton})
        if (engine::SceneObject* o = b->get()) o->setActive(true);
    if (engine::ui::UiImage* c = cameraBackgroundImage.get())
        c->setColor(ColourPalette::GetColour(n == 0 ? P::P_CORE_BUTTON_UI : P::P_UNAVAILABLE_BUTTON_UI));
    _canScreenshot = n == 0;
    if (CostumeSetter* s = _costumeSetter.get()) s->UpdateSilhouette(Equipped());
    engine::Log::info("Updating Context: " + name(_equippedHat));
}

// ---- The reveal ---------------------------------------------------------------------------------------

void CostumeScreen::OnNewCostumeUnlock(CostumeFlag newFlag) {
    // Only takes note of the costume; the reveal itself starts in a later Show. Passing NONE
    // withdraws a pending one.
    _costumeSetUnlocker.unlockedCostume = newFlag;
    _costumeSetUnlocker.isPending = newFlag != CostumeFlag::NONE;
    engine::Log::info(std::string("Setting pending achievement unlock flag.. ") + WardrobeNames::Name(newFlag));
}

void CostumeScreen::TriggerCostumeSetUnlock() {
    stopRoutine("Reveal");
    startRoutine("Reveal", RevealSequence());
}

engine::Routine CostumeScreen::RevealSequence() {
    if (stage.dismissCostumeAlerts) stage.dismissCostumeAlerts();
    // The drag state is put aside and given back at the end, so that drags are ignored while the
    // reveal runs.
    const bool allowChange = _allowChange;
    _allowChange = false;
    // Keeps UpdateForcedButton from rewriting the labels when the glide started by Show runs out
    // during the first second.
    _costumeSetUnlocker.isUnlocking = true;
    const Costume* costume = ItemManagement::CostumeFromFlag(_costumeSetUnlocker.unlockedCostume);
    std::vector<const EquippableItem*> items;
    if (costume)
        for (const ItemRef& i : costume->requiredItems) items.push_back(i.get());
    const std::optional<std::string> progress =
        costume && stage.missionProgress ? stage.missionProgress(costume->costumeFlag) : std::nullopt;
    // Blocks input for the three waits of 1.0, 0.8 and 0.5 s, about 2.3 s together. It is released
    // near the end of this routine, so a new way out of the sequence has to release it as well.
    if (stage.setInputBlocker) stage.setInputBlocker(true);
    // The costume's own items are hidden as silhouettes and the name as question marks, until the
    // second stage below uncovers both.
    if (CostumeSetter* s = _costumeSetter.get()) s->ForceSilhouette(items);
    _setText = progress.value_or("???");
    if (engine::ui::UiText* l = _costumeLabel.get()) l->setText("???");
    _costumeAchievementText.clear();
    co_await engine::wait::seconds(1.0f);

    _TryStopCostumeBGM();
    if (CostumeCamera* cam = _costumeCam.get()) {
        // Passes the address of a curve that belongs to this screen, not a temporary one, as the
        // movement goes on after this call.
        cam->SetTargetScale(&unlockingScaleCurve, 1.0f);
        cam->SetTargetRotation(&unlockingRotationCurve, 20.0f, 1.0f);
    }
    Play(unlockInitialSFX);
    Play(unlockPopSFX);
    co_await engine::wait::seconds(0.8f);

    // Counts the unlocked items of the revealed costume, whatever is equipped. One unlocked item
    // gives 1/3 and the reveal line; with three the line stays empty.
    int k = 0;
    for (const EquippableItem* i : items)
        if (i && i->IsUnlocked()) ++k;
    _setText = std::to_string(k) + "/3";
    if (engine::ui::UiText* l = _costumeLabel.get())
        l->setText(costume ? LocMaster::GetText(costume->displayName) : std::string());
    _costumeAchievementText = k > 2 ? std::string() : LocMaster::GetText("COSTUME_REVEAL");
    if (CostumeSetter* s = _costumeSetter.get()) s->UpdateSilhouette(items);
    Wave();
    if (auto vo = ConductorVO::Group(ConductorVO::Line::unboxed_get)) vo->PlayWithDelay(0.2f);
    co_await engine::wait::seconds(0.5f);

    _TryPlayCostumeBGM();
    if (stage.setInputBlocker) stage.setInputBlocker(false);
    // Cleared only when the reveal has run to its end. From here on labels refresh normally, and
    // the next Show opens without a reveal.
    _costumeSetUnlocker.isPending = false;
    _costumeSetUnlocker.isUnlocking = false;
    _allowChange = allowChange;
}
