/*
 * Builds the prize screen's widget tree in code and then shows, fills and animates it through the
 * handles kept in the view. Build runs first and leaves the root hidden; Open resets the screen to
 * backdrop and picture, PopIn brings in the texts and stripes, PopOut shrinks them again, and
 * Close hides the root with everything under it. Offers are switched on separately after Open,
 * since Open and PopOut both turn them off. The methods test the handles they use, so a widget
 * that is gone is skipped.
 */
#include "wardrobe/PrizeScreenView.h"

#include <utility>

#include "core/LocMaster.h"
#include "core/qvlib/QvTween.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "wardrobe/GiftExplodeSystem.h"

using engine::Color;
using engine::Vec2;
using engine::ui::UiAlign;
using engine::ui::UiText;
using Ease = QvLib::QvTween::EaseType;

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kButton{0.16f, 0.62f, 0.95f, 1.0f};
const Color kReroll{0.55f, 0.35f, 0.9f, 1.0f};

// Every object made here carries a UiRect, which Build relies on when it dereferences
// get<UiRect>() for the picture and the title group.
engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor,
                          Vec2 pos, Vec2 size) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size);
    return o;
}

UiText& Label(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 pos, Vec2 size,
              int fontSize) {
    engine::SceneObject& o = Node(world, parent, name, Vec2(0.5f), pos, size);
    auto& t = o.add<UiText>();
    t.setSize(fontSize);
    t.setColor(kWhite);
    t.setAlignment(UiAlign::MiddleCenter);
    t.setWrapping(true);
    t.setRich(true);
    // Otherwise a label lying over its offer button could take the taps meant for the button.
    t.setCatchesTaps(false);
    return t;
}

// Anchored to the bottom centre of the parent, so y counts up from the screen's lower edge. The
// label handle is filled through the reference, letting RefreshTexts set the wording later. The
// button keeps onClick, so whatever it captures must stay valid as long as the button can be
// tapped.
engine::ui::UiButton& Offer(engine::World& world, engine::SceneObject& parent, const char* name, float y,
                            const Color& colour, engine::Handle<UiText>& label, std::function<void()> onClick) {
    engine::SceneObject& o = Node(world, parent, name, Vec2(0.5f, 0.0f), Vec2(0.0f, y), Vec2(760.0f, 150.0f));
    auto& image = o.add<engine::ui::UiImage>();
    image.setColor(colour);
    auto& button = o.add<engine::ui::UiButton>();
    button.click().add(std::move(onClick));
    label = Label(world, o, "Label", Vec2(0.0f), Vec2(720.0f, 130.0f), 58);
    o.setActive(false);
    return button;
}

}  // namespace

PrizeScreenView& PrizeScreenView::Build(engine::World& world, GiftExplodeSystem& gift, std::function<void()> onDouble,
                                        std::function<void()> onReroll) {
    engine::SceneObject& canvasObj = world.create("PrizeScreen");
    auto& canvas = canvasObj.add<engine::ui::UiCanvas>();
    // Positions and sizes below are in units of this 1080 by 1920 layout: a 1000-wide title leaves
    // 80 units of width free.
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    canvas.setSortOrder(kSortOrder);
    auto& view = canvasObj.add<PrizeScreenView>();

    engine::SceneObject& r = world.create("Screen", &canvasObj);
    auto& rect = r.add<engine::ui::UiRect>();
    // Stretched over the whole canvas. The backdrop image sits on this same object, so hiding the
    // root hides the backdrop too.
    rect.setAnchors(Vec2(0.0f), Vec2(1.0f));
    auto& bg = r.add<engine::ui::UiImage>();
    bg.setColor(Color{0.05f, 0.07f, 0.16f, 0.88f});
    view.root = r;
    view.background = bg;

    engine::SceneObject& stripesObj = Node(world, r, "Stripes", Vec2(0.5f), Vec2(0.0f, 80.0f), Vec2(1000.0f, 1000.0f));
    auto& stripes = stripesObj.add<engine::ui::UiImage>();
    stripes.setSprite("Ring");
    stripes.setColor(Color{1.0f, 0.85f, 0.3f, 0.35f});
    stripes.setCatchesTaps(false);
    view.stripes = stripes;

    engine::SceneObject& pic = Node(world, r, "Prize", Vec2(0.5f), Vec2(0.0f, 80.0f), Vec2(900.0f, 900.0f));
    auto& raw = pic.add<engine::ui::UiRawImage>();
    // The lambda shares ownership of the render target and asks for its texture on each call,
    // giving 0 when there is none. The pointer is copied here, so gift.picture must be set before
    // Build; a target assigned later would not reach this widget.
    std::shared_ptr<engine::RenderTarget> target = gift.picture;
    raw.setTextureSource([target] { return target ? target->colorTexture() : 0u; });
    raw.setCatchesTaps(false);
    view.picture = raw;
    gift.pictureRect = *pic.get<engine::ui::UiRect>();

    // Title and subtitle hang under one group so that a single scale tween moves both; the prize
    // line and hint belong to the root and are handled separately.
    engine::SceneObject& titleObj = Node(world, r, "Title", Vec2(0.5f, 1.0f), Vec2(0.0f, -300.0f), Vec2(1000.0f, 300.0f));
    view.titleGroup = *titleObj.get<engine::ui::UiRect>();
    view.title = Label(world, titleObj, "TitleText", Vec2(0.0f, 40.0f), Vec2(1000.0f, 160.0f), 96);
    view.subtitle = Label(world, titleObj, "Subtitle", Vec2(0.0f, -90.0f), Vec2(1000.0f, 100.0f), 56);
    view.prizeText = Label(world, r, "PrizeLine", Vec2(0.0f, -480.0f), Vec2(1000.0f, 160.0f), 100);
    view.hint = Label(world, r, "Hint", Vec2(0.0f, -620.0f), Vec2(1000.0f, 90.0f), 48);
    view.hint->setColor(Color{1.0f, 1.0f, 1.0f, 0.7f});

    // Both offers take the same place, 160 units above the bottom, so showing them together would
    // make them overlap.
    view.doubleButton = Offer(world, r, "DoubleOffer", 160.0f, kButton, view.doubleLabel, std::move(onDouble));
    view.rerollButton = Offer(world, r, "RerollOffer", 160.0f, kReroll, view.rerollLabel, std::move(onReroll));
    r.setActive(false);
    return view;
}

// Reads the root's own flag, so it stays true while PopOut's tweens run and turns false with
// Close.
bool PrizeScreenView::Shown() const {
    const engine::SceneObject* r = root.get();
    return r && r->activeOwn();
}

// Open calls this, so a language changed while the screen was hidden is picked up. Title, subtitle
// and prize line are left to the caller.
void PrizeScreenView::RefreshTexts() {
    if (UiText* t = doubleLabel.get()) t->setText(LocMaster::GetText("BANNER_DOUBLE"));
    if (UiText* t = rerollLabel.get()) t->setText(LocMaster::GetText("BANNER_REROLL"));
    if (UiText* t = hint.get()) t->setText(LocMaster::GetText("UNBOX_TUTORIAL"));
}

void PrizeScreenView::Open(bool fadeBackground, const Color& backgroundColour) {
    engine::SceneObject* r = root.get();
    if (!r) return;
    // A scale tween still running on the root would overwrite the full scale set next.
    QvLib::QvTween::StopTweens(*r);
    r->transform().setLocalScale(engine::Vec3(1.0f));
    if (engine::ui::UiImage* bg = background.get()) {
        if (fadeBackground) {
            bg->setColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
            QvLib::QvTween::TweenColor(*bg, Ease::EaseIn, 0.25f, backgroundColour);
        } else {
            bg->setColor(backgroundColour);
        }
    }
    r->setActive(true);
    RefreshTexts();
    // The picture is not in this list and shows along with the backdrop. PopIn does not switch the
    // subtitle back on, so a prize that has one needs it activated separately.
    for (engine::SceneObject* o :
         {prizeText ? &prizeText->object() : nullptr, titleGroup ? &titleGroup->object() : nullptr,
          subtitle ? &subtitle->object() : nullptr, stripes ? &stripes->object() : nullptr,
          hint ? &hint->object() : nullptr})
        if (o) o->setActive(false);
    ShowDoubleOffer(false);
    ShowRerollOffer(false);
}

void PrizeScreenView::Close() {
    if (engine::SceneObject* r = root.get()) r->setActive(false);
}

void PrizeScreenView::PopIn() {
    auto pop = [](engine::SceneObject& o, float to) {
        o.setActive(true);
        auto* rect = o.get<engine::ui::UiRect>();
        if (!rect) return;
        // PopIn may follow a PopOut whose shrink is unfinished; left running, that tween would
        // pull the widget back towards 0.
        QvLib::QvTween::StopTweens(o);
        // The tween needs a start at zero to grow from: the title goes from 0 to 0.9 in 0.25 s,
        // the stripes from 0 to 1.
        o.transform().setLocalScale(engine::Vec3(0.0f, 0.0f, 1.0f));
        QvLib::QvTween::TweenScale(*rect, Ease::EaseInTightBack, 0.25f, to);
    };
    if (prizeText) pop(prizeText->object(), 0.9f);
    if (titleGroup) pop(titleGroup->object(), 0.9f);
    if (stripes) pop(stripes->object(), 1.0f);
    if (hint) hint->object().setActive(true);
}

void PrizeScreenView::PopOut() {
    auto shrink = [](engine::SceneObject& o) {
        auto* rect = o.get<engine::ui::UiRect>();
        // Widgets that are already hidden are not animated.
        if (!rect || !o.activeOwn()) return;
        QvLib::QvTween::StopTweens(o);
        // Takes the same 0.25 s as PrizeFlow::kScreenOutSeconds; closing the root sooner would cut
        // the shrink short. The widget ends active at scale 0, which PopIn resets.
        QvLib::QvTween::TweenScale(*rect, Ease::EaseOutBack, 0.25f, 0.0f);
    };
    if (prizeText) shrink(prizeText->object());
    if (titleGroup) shrink(titleGroup->object());
    if (stripes) shrink(stripes->object());
    if (hint) hint->object().setActive(false);
    ShowDoubleOffer(false);
    ShowRerollOffer(false);
}

void PrizeScreenView::ShowDoubleOffer(bool on) {
    if (doubleButton) doubleButton->object().setActive(on);
}

void PrizeScreenView::ShowRerollOffer(bool on) {
    if (rerollButton) rerollButton->object().setActive(on);
}

// Reports the button's own flag: Close alone leaves it unchanged, while Open and PopOut clear it.
bool PrizeScreenView::DoubleOfferShown() const { return doubleButton && doubleButton->object().activeOwn(); }

bool PrizeScreenView::RerollOfferShown() const { return rerollButton && rerollButton->object().activeOwn(); }
