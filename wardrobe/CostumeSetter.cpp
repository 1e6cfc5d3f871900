/*
 * Dresses a conductor model by switching on the CostumeReference children that show the given
 * items and hiding the rest. The references and the eyes are looked up on first need and kept as
 * handles, so the loops test each handle before using it. SetEquipped decides what is visible and
 * what is grey, while UpdateSilhouette and ForceSilhouette swap materials and keep the eyes in
 * step with the hat. Ownership, worn items and mission state are read from ItemManagement and the
 * items, not stored here.
 */
#include "wardrobe/CostumeSetter.h"

#include "engine/render/PropertyBlock.h"
#include "engine/scene/SceneObject.h"
#include "wardrobe/Conductor_Eyes.h"
#include "wardrobe/Costume.h"
#include "wardrobe/ItemManagement.h"

namespace {

bool IsWorn(const EquippableItem* item) {
    // Two item objects with the same asset path count as the same item. The empty-path test stops
    // two items without a path from matching each other.
    for (const EquippableItem* w :
         {ItemManagement::currentHat(), ItemManagement::currentOutfit(), ItemManagement::currentProp()})
        if (w && item && (w == item || (!w->assetPath.empty() && w->assetPath == item->assetPath)))
            return true;
    return false;
}

bool MissionPending(const EquippableItem* item) {
    const Costume* costume = ItemManagement::CostumeFromItem(item);
    // An item outside any costume, or an unset missionUnfinished hook, counts as having no mission
    // pending.
    if (!costume || !ItemManagement::missionUnfinished) return false;
    return ItemManagement::missionUnfinished(costume->costumeFlag);
}

}  // namespace

void CostumeSetter::onCreated() {
    FindMissingCostumeReferences();
    FindEyes();
}

void CostumeSetter::FindMissingCostumeReferences() {
    // The search runs only while the list is empty, so references added under the model after it
    // has been filled are not picked up. Inactive children are included because SetEquipped
    // switches references off.
    if (!costumeReferences.empty()) return;
    for (CostumeReference* r : object().findAllInChildren<CostumeReference>(engine::Inactive::Include)) {
        r->SetUp();
        costumeReferences.emplace_back(*r);
    }
}

void CostumeSetter::FindEyes() {
    if (_conductorEyes) return;
    if (Conductor_Eyes* e = object().findInChildren<Conductor_Eyes>(engine::Inactive::Include)) _conductorEyes = *e;
}

void CostumeSetter::SetDesaturation(CostumeReference& ref, float value) {
    for (engine::MeshVisual* v : ref.object().findAllInChildren<engine::MeshVisual>())
        for (int slot = 0; slot < v->materialCount(); ++slot) {
            // The slot's current block is read first so that its other properties survive the
            // write.
            engine::PropertyBlock block = v->getBlock(slot);
            block.setFloat(engine::prop::kDesaturation, value);
            v->setBlock(slot, block);
        }
}

void CostumeSetter::SetEquipped(const std::vector<const EquippableItem*>& equipped, bool costumeScreen) {
    FindMissingCostumeReferences();
    FindEyes();
    // Everything is hidden first, so a part of the previous outfit that matches none of the new
    // items stays off.
    for (auto& h : costumeReferences)
        if (CostumeReference* r = h.get()) r->object().setActive(false);
    // This comes from ItemManagement's current costume, not from the equipped list passed in;
    // set-only references appear only when it is not NONE.
    const bool fullCostume = ItemManagement::GetCurrentCostumeFlag() != CostumeFlag::NONE;
    bool mainShown = false, offShown = false;
    for (const EquippableItem* item : equipped) {
        if (!item) continue;
        for (auto& h : costumeReferences) {
            CostumeReference* r = h.get();
            if (!r || !r->Shows(item)) continue;
            bool shown = r->setOnly() ? fullCostume : true;
            if (shown && item->type == ItemType::IT_Prop) {
                // One prop reference is shown per hand, the first in list order. If two main-hand
                // references match, the second is hidden, while an off-hand one can still appear.
                // A set-only reference that was already ruled out does not take the hand.
                bool& handTaken = r->propOffhand() ? offShown : mainShown;
                shown = !handTaken;
                handTaken = true;
            }
            r->object().setActive(shown);
            if (!shown) continue;
            // A locked item that is being worn, such as a lent one, keeps its colour. Writing 0 in
            // the other cases clears grey left from an earlier call.
            const bool grey = costumeScreen && !IsWorn(item) && !item->IsUnlocked();
            SetDesaturation(*r, grey ? 1.0f : 0.0f);
        }
    }
}

void CostumeSetter::UpdateEyeVisuals(const EquippableItem* item) {
    FindEyes();
    Conductor_Eyes* eyes = _conductorEyes.get();
    // Hats alone carry the eye variation, so outfits, props and null leave the eyes as they are.
    if (!item || item->type != ItemType::IT_Hat || !eyes) return;
    FindMissingCostumeReferences();
    for (auto& h : costumeReferences) {
        CostumeReference* r = h.get();
        if (!r || !r->Shows(item)) continue;
        // A hat drawn as a silhouette gets EV_NONE in place of its own eyes.
        const bool silhouette = r->isSetUp() && r->isOverriding();
        eyes->UpdateEyesTarget(silhouette ? EyeVariation::EV_NONE : item->eyeVariation, -1.0f);
    }
}

void CostumeSetter::UpdateEyeVisuals(EyeVariation variation) {
    FindEyes();
    if (Conductor_Eyes* eyes = _conductorEyes.get()) eyes->UpdateEyesTarget(variation, -1.0f);
}

void CostumeSetter::UpdateSilhouette(const std::vector<const EquippableItem*>& equipped) {
    FindMissingCostumeReferences();
    if (costumeReferences.empty()) return;
    for (const EquippableItem* item : equipped) {
        if (!item) continue;
        for (auto& h : costumeReferences) {
            CostumeReference* r = h.get();
            if (!r || !r->Shows(item)) continue;
            // One of the three is enough for the normal look. A locked hat with its mission
            // pending is a silhouette, but turns normal once it is worn; a locked item with no
            // pending mission is never a silhouette here.
            const bool normal = !MissionPending(item) || item->IsUnlocked() || IsWorn(item);
            if (normal) {
                // The reset goes before the eye update, which reads isOverriding from the same
                // reference.
                r->ResetSilhouette();
                if (item->type == ItemType::IT_Hat) UpdateEyeVisuals(item);
            } else {
                r->ShowSilhouette(overrideMaterial);
                if (item->type == ItemType::IT_Hat) UpdateEyeVisuals(EyeVariation::EV_NONE);
            }
        }
    }
}

// Applies the silhouette whatever the item's ownership or mission state. It lasts until something
// resets the reference, as UpdateSilhouette does for an item that qualifies for the normal look.
void CostumeSetter::ForceSilhouette(const std::vector<const EquippableItem*>& items) {
    FindMissingCostumeReferences();
    for (const EquippableItem* item : items) {
        if (!item) continue;
        for (auto& h : costumeReferences) {
            CostumeReference* r = h.get();
            if (!r || !r->Shows(item)) continue;
            r->ShowSilhouette(overrideMaterial);
            if (item->type == ItemType::IT_Hat) UpdateEyeVisuals(EyeVariation::EV_NONE);
        }
    }
}

// Returns the first match in list order, or null if there is none; an item may have several
// references, which FindAllReferences returns together.
CostumeReference* CostumeSetter::FindReference(const EquippableItem* item) {
    FindMissingCostumeReferences();
    for (auto& h : costumeReferences)
        if (CostumeReference* r = h.get(); r && r->Shows(item)) return r;
    return nullptr;
}

std::vector<CostumeReference*> CostumeSetter::FindAllReferences(const EquippableItem* item) {
    FindMissingCostumeReferences();
    std::vector<CostumeReference*> out;
    for (auto& h : costumeReferences)
        if (CostumeReference* r = h.get(); r && r->Shows(item)) out.push_back(r);
    return out;
}

std::vector<engine::Transform*> CostumeSetter::GetActiveProps() {
    FindMissingCostumeReferences();
    std::vector<engine::Transform*> out;
    for (auto& h : costumeReferences) {
        CostumeReference* r = h.get();
        // References without an item are skipped, and the result depends on what the last
        // SetEquipped left active. The pointers belong to the scene objects, so they should not be
        // kept beyond them.
        if (r && r->equippableItem() && r->equippableItem()->type == ItemType::IT_Prop && r->object().activeInScene())
            out.push_back(&r->object().transform());
    }
    return out;
}
