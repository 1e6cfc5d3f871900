/*
 * Rolls one figure's look: gender first, then a colour for each part, then the painting of the
 * chosen head and body. The order matters because Pick reads the gender to choose its second pool.
 */
#include "traffic/scenery/CivilianRandomizer.h"

#include <vector>

#include "core/Extensions.h"
#include "engine//core/Random.h"

namespace {
void show(engine::SceneObject* root, engine::MeshVisual* head, engine::MeshVisual* body, bool on) {
    if (root) root->setActive(on);
    if (head) head->setEnabled(on);
    if (body) body->setEnabled(on);
}
}  // namespace

// Base and gender colours share one list with equal weight: three base colours and one gender
// colour give the latter a 1 in 4 chance. A colour listed twice counts twice. Without candidates
// the answer is white and no random number is drawn.
engine::Color CivilianRandomizer::Pick(NPC_Part part) const {
    std::vector<engine::Color> candidates;
    if (base_colourPool) candidates = base_colourPool->GetColorPaletteForPart(part);
    const auto& genderPool = _gender == NPC_Gender::Male ? male_colourPool : female_colourPool;
    if (genderPool) {
        const auto more = genderPool->GetColorPaletteForPart(part);
        candidates.insert(candidates.end(), more.begin(), more.end());
    }
    if (candidates.empty()) return engine::Color{1, 1, 1, 1};
    return candidates[static_cast<size_t>(Extensions::rng().below(static_cast<int>(candidates.size())))];
}

void CivilianRandomizer::Paint(engine::MeshVisual* renderer, int slot, engine::PropertyBlock& block,
                               const engine::Color& c) {
    if (!renderer) return;
    // Starts from the slot's current block so that its other properties survive the change. The
    // old content of the passed block is overwritten, which lets the skin block serve head and
    // body in turn.
    block = renderer->getBlock(slot);
    block.setColor(engine::prop::kColor, c);
    renderer->setBlock(slot, block);
}

void CivilianRandomizer::Setup() {
    // genderChance is the chance of a male: at 0.3, a draw of 0.2 gives a male and 0.6 a female.
    _gender = Extensions::rng().value01() > genderChance ? NPC_Gender::Female : NPC_Gender::Male;
    const bool male = _gender == NPC_Gender::Male;
    show(male_rootTransform.get(), male_headRenderer.get(), male_bodyRenderer.get(), male);
    show(female_rootTransform.get(), female_headRenderer.get(), female_bodyRenderer.get(), !male);
    _headRenderer = male ? male_headRenderer : female_headRenderer;
    _bodyRenderer = male ? male_bodyRenderer : female_bodyRenderer;

    // Skin is drawn once for both renderers, or head and body could differ.
    const engine::Color hair = Pick(NPC_Part::Hair), skin = Pick(NPC_Part::Skin), top = Pick(NPC_Part::Top),
                        bottom = Pick(NPC_Part::Bottom), shoes = Pick(NPC_Part::Shoes);
    engine::MeshVisual* head = _headRenderer.get();
    engine::MeshVisual* body = _bodyRenderer.get();
    Paint(head, male ? male_headIdx_hair : female_headIdx_hair, _hair_propertyBlock, hair);
    Paint(head, male ? male_headIdx_skin : female_headIdx_skin, _skin_propertyBlock, skin);
    Paint(body, male ? male_bodyIdx_skin : female_bodyIdx_skin, _skin_propertyBlock, skin);
    Paint(body, male ? male_bodyIdx_top : female_bodyIdx_top, _top_propertyBlock, top);
    Paint(body, male ? male_bodyIdx_bottom : female_bodyIdx_bottom, _bottom_propertyBlock, bottom);
    Paint(body, male ? male_bodyIdx_shoes : female_bodyIdx_shoes, _shoes_propertyBlock, shoes);
}
