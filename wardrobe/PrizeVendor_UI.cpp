/*
 * Builds the prize vendor screen in code and runs its opening, button presses and closing. Build
 * makes the object tree once, keeps handles to the parts that change and leaves the screen
 * inactive; Show switches it on, locks input, slides the bars in and lets UpdateActiveButtons
 * decide what can be pressed. Closing takes two steps: Hide starts the animations and DelayedHide
 * switches things off half a second later. _showing covers that whole span, while _isMidPurchase
 * tells Hide whether a purchase is taking over. The round and the menu are reached through
 * optional hooks on the flow's stage, so each is tested before it is called.
 */
#include "wardrobe/PrizeVendor_UI.h"

#include <cmath>
#include <utility>

#include "core/AnalyticsReporter.h"
#include "core/LOCTextAsset.h"
#include "core/LocFieldInstance.h"
#include "core/LocMaster.h"
#include "core/NotchOffsetY.h"
#include "core/Transitionable2DUI.h"
#include "core/UIFeedback.h"
#include "core/VersionOptions.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PlayableGiftSystem.h"
#include "wardrobe/PrizeFlow.h"

using engine::Color;
using engine::Vec2;
using engine::ui::UiImage;
using engine::ui::UiText;
using Ease = QvLib::QvTween::EaseType;
using CRS = CoinRewardInfo::CoinRewardSource;

// callLater is given these methods as strings, so the names here must stay in step with those
// passed in OnPurchasePress and Hide.
ENGINE_CALLABLE(PrizeVendor_UI, Hide);
ENGINE_CALLABLE(PrizeVendor_UI, DelayedHide);

namespace {

const Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBar{0.0f, 0.0f, 0.0f, 0.22f};
const Color kBack{0.85f, 0.3f, 0.3f, 1.0f};

// The helpers below that place an element at a point go through here, so their objects already own
// a UiRect when Build asks for one.
engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                          Vec2 size, Vec2 pivot = Vec2(0.5f)) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size, pivot);
    return o;
}

UiText& Text(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
             int fontSize, const char* key = nullptr) {
    engine::SceneObject& o = Node(world, parent, name, anchor, pos, size);
    auto& t = o.add<UiText>();
    t.setSize(fontSize);
    t.setColor(kInk);
    t.setAlignment(engine::ui::UiAlign::MiddleCenter);
    // Rich text has to be on for the wallet label, whose text carries a sprite tag. Taps are off
    // so that a label lying over a button does not take the button's press.
    t.setWrapping(true);
    t.setRich(true);
    t.setCatchesTaps(false);
    o.add<LOCTextAsset>().textType = FontManager::TextAssetType::TEXT_2D_OUTLINED;
    // Without a key the label gets no localised field, which leaves its text to be set from code,
    // as the price, ad and wallet labels need.
    if (key) o.add<LocFieldInstance>()._LOC_ID = key;
    return t;
}

UiImage& Picture(engine::World& world, engine::SceneObject& parent, const char* name, const char* sprite, Vec2 anchor,
                 Vec2 pos, Vec2 size, const Color& colour = kInk) {
    engine::SceneObject& o = Node(world, parent, name, anchor, pos, size);
    auto& img = o.add<UiImage>();
    img.setSprite(sprite);
    img.setPreserveAspect(true);
    img.setColor(colour);
    img.setCatchesTaps(false);
    return img;
}

engine::ui::UiButton& Button(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 pos, Vec2 size,
                             std::function<void()> onClick, bool round = false, Vec2 anchor = Vec2(0.5f)) {
    engine::SceneObject& o = Node(world, parent, name, anchor, pos, size);
    auto& image = o.add<UiImage>();
    image.setSprite(round ? "Circle" : "RoundedRect");
    // Only the rounded rectangle is sliced, so its corners keep their shape when the button is
    // stretched; the circle is drawn whole.
    if (!round) image.setKind(engine::ui::UiImageKind::Sliced);
    auto& button = o.add<engine::ui::UiButton>();
    button.click().add(std::move(onClick));
    return button;
}

// A bar that hangs from the top or stands on the bottom and slides off by its own side.
Transitionable2DUI& Bar(engine::World& world, engine::SceneObject& parent, const char* name, bool top, float height) {
    // Both anchors and the pivot sit on the same edge, so the bar spans the parent's width and its
    // height grows inward from that edge. With a width delta of 0, a top bar of height 430 covers
    // the upper 430 units.
    const float edge = top ? 1.0f : 0.0f;
    engine::SceneObject& o = world.create(name, &parent);
    auto& rect = o.add<engine::ui::UiRect>();
    rect.setAnchors(Vec2(0.0f, edge), Vec2(1.0f, edge));
    rect.setPivot(Vec2(0.5f, edge));
    rect.setSizeDelta(Vec2(0.0f, height));
    rect.setAnchoredPos(Vec2(0.0f));
    auto& bg = o.add<UiImage>();
    bg.setColor(kBar);
    bg.setCatchesTaps(false);
    auto& slide = o.add<Transitionable2DUI>();
    // Both bars set top, and invert alone turns the direction round for the bottom one.
    slide.top = true;
    slide.invert = !top;
    slide.duration = 0.4f;
    return slide;
}

// Scatters five copies of one sprite around the centre. Spread scales the positions but not the
// sizes: at 0.9 the first spot moves from (-380, 420) to (-342, 378).
engine::SceneObject& Decorate(engine::World& world, engine::SceneObject& parent, const char* name, const char* sprite,
                              const Color& colour, float spread) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().fillParent();
    const Vec2 spots[] = {{-380.0f, 420.0f}, {400.0f, 330.0f}, {-420.0f, -300.0f}, {360.0f, -420.0f}, {0.0f, 560.0f}};
    int i = 0;
    for (const Vec2& p : spots) {
        // The remainder cycles the sizes, giving 70, 100, 130, 70 and 100 for the five spots.
        const float size = 70.0f + 30.0f * static_cast<float>(i++ % 3);
        Picture(world, o, "Spark", sprite, Vec2(0.5f), p * spread, Vec2(size), colour);
    }
    return o;
}

// The key's text with "<n>" replaced by the number.
std::string WithNumber(const char* key, int n) {
    std::string text = LocMaster::GetText(key);
    const std::string value = std::to_string(n);
    // The search resumes behind the inserted digits, so a text that holds the marker several times
    // gets the number at each place.
    for (size_t at = text.find("<n>"); at != std::string::npos; at = text.find("<n>", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

PrizeVendor_UI* PrizeVendor_UI::Instance() { return engine::Singleton<PrizeVendor_UI>::get(); }

PrizeVendor_UI& PrizeVendor_UI::Build(engine::World& world, PrizeFlow& flow) {
    engine::SceneObject& canvasObj = world.create("PrizeVendor");
    auto& canvas = canvasObj.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    // A match of 0.5 weighs width and height equally when the 1080 by 1920 layout is scaled to
    // another screen shape.
    canvas.setMatch(0.5f);
    canvas.setSortOrder(kSortOrder);
    auto& vendor = canvasObj.add<PrizeVendor_UI>();
    vendor.prizeFlow = flow;
    // The button callbacks capture this handle instead of a reference, so a press that arrives
    // after the screen is destroyed finds null and does nothing.
    const engine::Handle<PrizeVendor_UI> self(vendor);

    engine::SceneObject& root = world.create("Screen", &canvasObj);
    root.add<engine::ui::UiRect>().fillParent();
    auto& bg = root.add<UiImage>();
    // The whole screen takes the press, so no click reaches the round underneath.
    bg.setColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    vendor.rootTransform = root;
    vendor.backgroundImage = bg;

    engine::SceneObject& decor = world.create("Decorations", &root);
    decor.add<engine::ui::UiRect>().fillParent();
    vendor.visual_china = Decorate(world, decor, "StarLook", "Star", Color{1.0f, 0.85f, 0.3f, 0.35f}, 1.0f);
    vendor.visual_worldwide = Decorate(world, decor, "LanternLook", "Circle", Color{1.0f, 0.4f, 0.4f, 0.3f}, 0.9f);

    engine::SceneObject& safe = world.create("SafeArea", &root);
    safe.add<engine::ui::UiRect>().fillParent();
    safe.add<NotchOffsetY>().onlyIncludeTopNotchBoundary = false;

    // The gift is given the canvas object, not the Screen object, and has its own Show and Hide,
    // which this class must call beside switching the root.
    PlayableGiftSystem& gift = PlayableGiftSystem::Build(world, canvasObj);
    vendor.playableGiftSystem = gift;
    engine::SceneObject& pic = Node(world, safe, "Gift", Vec2(0.5f), Vec2(0.0f, 60.0f), Vec2(980.0f, 980.0f));
    auto& raw = pic.add<engine::ui::UiRawImage>();
    // The callback holds its own shared pointer, which keeps the render target alive as long as
    // the image may ask for it. The texture is looked up at each call, and 0 stands in when there
    // is no target.
    std::shared_ptr<engine::RenderTarget> target = gift.picture;
    raw.setTextureSource([target] { return target ? target->colorTexture() : 0u; });
    raw.setCatchesTaps(false);

    Transitionable2DUI& top = Bar(world, safe, "TopBar", true, 430.0f);
    vendor.topTransition = top;
    engine::SceneObject& topObj = top.object();
    Text(world, topObj, "Title", Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(760.0f, 150.0f), 104, "VENDOR_TITLE");
    Text(world, topObj, "Subtitle", Vec2(0.5f, 1.0f), Vec2(0.0f, -265.0f), Vec2(1000.0f, 80.0f), 44, "VENDOR_SUBTITLE");
    vendor.walletLabel = Text(world, topObj, "Wallet", Vec2(0.5f, 1.0f), Vec2(0.0f, -375.0f), Vec2(600.0f, 90.0f), 64);
    // Anchored to the top right corner, the 120-unit button has its centre 90 units in from both
    // edges, which leaves a 30-unit margin.
    auto& back = Button(world, topObj, "Back", Vec2(-90.0f, -90.0f), Vec2(120.0f, 120.0f),
                        [self] { if (PrizeVendor_UI* v = self.get()) v->OnBackButtonPress(); }, true, Vec2(1.0f, 1.0f));
    back.object().get<UiImage>()->setColor(kBack);
    Picture(world, back.object(), "Icon", "Cross", Vec2(0.5f), Vec2(0.0f), Vec2(64.0f));

    Transitionable2DUI& bottom = Bar(world, safe, "BottomBar", false, 520.0f);
    vendor.bottomTransition = bottom;
    engine::SceneObject& bottomObj = bottom.object();
    // Buy and ad stand side by side about the bar's middle: buy covers x from -480 to 80 and ad
    // from 110 to 490, a gap of 30. UpdateActiveButtons centres buy when the ad button is not
    // offered.
    auto& buy = Button(world, bottomObj, "Buy", Vec2(-200.0f, 250.0f), Vec2(560.0f, 190.0f),
                       [self] { if (PrizeVendor_UI* v = self.get()) v->OnPurchasePress(); }, false, Vec2(0.5f, 0.0f));
    vendor.purchaseButtonRect = *buy.object().get<engine::ui::UiRect>();
    vendor.purchaseButtonBGImage = *buy.object().get<UiImage>();
    vendor.priceLabel = Text(world, buy.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(520.0f, 170.0f), 64);
    auto& ad = Button(world, bottomObj, "Ad", Vec2(300.0f, 250.0f), Vec2(380.0f, 190.0f),
                      [self] { if (PrizeVendor_UI* v = self.get()) v->OnAdButtonPress(); }, false, Vec2(0.5f, 0.0f));
    vendor.adButtonRect = *ad.object().get<engine::ui::UiRect>();
    vendor.adButtonBGImage = *ad.object().get<UiImage>();
    vendor.adLabel = Text(world, ad.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(350.0f, 170.0f), 52);
    // The hand points up at the buy button from under it.
    vendor.tapHandTransform = Picture(world, buy.object(), "TapHand", "emoji:1F446", Vec2(0.5f, 0.0f),
                                      Vec2(150.0f, -60.0f), Vec2(130.0f)).object();

    vendor.backgroundSFX = QvLib::SFXGroup::LoadNamed("PrizeVendorLoop");
    vendor.swipeSFX = gift.swipeSFX;
    // The screen is switched off only after the whole tree is built, and stays so until Show.
    root.setActive(false);
    return vendor;
}

// Claims the singleton that Instance returns and resets the visible state. The handles are tested
// because Build fills them after it has added the component, and Show looks for the item
// management again if it is not found here.
void PrizeVendor_UI::onCreated() {
    engine::Singleton<PrizeVendor_UI>::claim(*this);
    _showing = false;
    if (UiImage* bg = backgroundImage.get()) bg->setColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (engine::SceneObject* root = rootTransform.get()) root->setActive(false);
    if (ItemManagement* items = ItemManagement::_Instance()) _itemManagement = *items;
}

// ---- Opening -----------------------------------------------------------------------------------------

void PrizeVendor_UI::ShowFromButton() {
    // The round's own UI is dismissed before the vendor opens over it.
    if (PrizeFlow* flow = prizeFlow.get())
        if (flow->stage.dismissRoundUI) flow->stage.dismissRoundUI();
    Show();
}

void PrizeVendor_UI::Show() {
    // _showing stays true until DelayedHide runs, so a call made while the screen is still sliding
    // out is ignored as well.
    if (_showing) return;
    if (!_itemManagement)
        if (ItemManagement* items = ItemManagement::_Instance()) _itemManagement = *items;
    // Opened before the wallet's first load, the buy button would judge a total of 0.
    if (CustomizationPanel* wallet = CustomizationPanel::_Instance(); wallet && !wallet->_loaded) wallet->_Load();
    // The two decorations exclude each other and follow the same test as the ad button:
    // visual_worldwide shows when that button is offered, visual_china when it is not.
    const bool regional = _CanShowAdButton();
    if (engine::SceneObject* v = visual_china.get()) v->setActive(!regional);
    if (engine::SceneObject* v = visual_worldwide.get()) v->setActive(regional);
    // Clears what the last purchase left set; otherwise the buttons would stay dead and Hide would
    // take the purchase path.
    _isMidPurchase = false;
    if (PrizeFlow* flow = prizeFlow.get())
        if (flow->stage.lockInput) flow->stage.lockInput(true);
    UIFeedback::SFX(true, false);
    if (engine::SceneObject* root = rootTransform.get()) root->setActive(true);
    if (Transitionable2DUI* t = topTransition.get()) t->TransitionIn(0.0f, false);
    if (Transitionable2DUI* t = bottomTransition.get()) t->TransitionIn(0.0f, false);
    if (UiImage* bg = backgroundImage.get()) {
        // The fade starts from the palette colour with alpha 0, so only the opacity changes on the
        // way in. Tweens still on the object are removed first, or an unfinished one would pull
        // the colour elsewhere.
        Color c = ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BACKGROUND_UI);
        const Color full = c;
        c.a = 0.0f;
        bg->setColor(c);
        QvLib::QvTween::DestroyTweens(bg->object());
        QvLib::QvTween::TweenColor(*bg, Ease::Linear, kFadeSeconds, full);
    }
    _showing = true;
    UpdateActiveButtons();
    if (PlayableGiftSystem* gift = playableGiftSystem.get()) gift->Show();
    _TryPlayBGM();
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Button_MysteryBox);
}

// The price is inclusive, so a wallet holding exactly the price can buy. With no locked item left
// the answer is false however many coins there are.
bool PrizeVendor_UI::_CanPurchaseUsingCoins() const {
    ItemManagement* items = _itemManagement.get();
    return CustomizationPanel::localPlayerData() >= PrizeFlow::kBoxPrice && items && items->GetLockedItem();
}

// Tells whether this edition offers the ad button at all; whether an ad can play right now is
// CanShowAd's question. The singleton is the fallback while the handle is empty, and missing data
// counts as no.
bool PrizeVendor_UI::_CanShowAdButton() const {
    const ItemManagement* items = _itemManagement ? _itemManagement.get() : ItemManagement::_Instance();
    return items && items->edition && items->edition->feature_chineseFlagEnabled;
}

// A missing flow or hook counts as no ad ready.
bool PrizeVendor_UI::CanShowAd() const {
    const PrizeFlow* flow = prizeFlow.get();
    return flow && flow->stage.rewardedAdReady && flow->stage.rewardedAdReady();
}

// Puts the button in its resting colour and, if asked, starts an endless pulse towards the banner
// colour. The old tween is destroyed in either case, because a looping one would never end by
// itself and would keep a button pulsing after it became unusable.
void PrizeVendor_UI::ColourButton(UiImage* image, bool usable, bool pulse) {
    if (!image) return;
    image->setColor(ColourPalette::GetColour(usable ? availableButtonPalette : unavailableButtonPalette));
    QvLib::QvTween::DestroyTweens(image->object());
    if (pulse)
        QvLib::QvTween::TweenColor(*image, Ease::Linear, kPulseSeconds,
                                   ColourPalette::GetColour(ColourPalette::Palette::P_AD_BANNER_UI),
                                   {.looping = true});
}

// Refreshes the buttons and caches whether buying is possible. OnPurchasePress trusts that cached
// flag, so this must run again if the wallet or the locked items change while the screen is open.
void PrizeVendor_UI::UpdateActiveButtons() {
    _canUsePurchaseButton = _CanPurchaseUsingCoins();
    if (engine::ui::UiRect* r = purchaseButtonRect.get()) r->object().setActive(true);
    ColourButton(purchaseButtonBGImage.get(), _canUsePurchaseButton, _canUsePurchaseButton);
    if (UiText* t = priceLabel.get()) t->setText(WithNumber("VENDOR_BUY", PrizeFlow::kBoxPrice));
    if (UiText* t = adLabel.get()) t->setText(WithNumber("VENDOR_AD", kAdCoins));
    if (engine::SceneObject* hand = tapHandTransform.get()) hand->setActive(_canUsePurchaseButton);
    if (engine::ui::UiRect* r = adButtonRect.get()) r->object().setActive(false);
    _canUseStoreButton = false;
    if (_CanShowAdButton()) {
        const bool ad = CanShowAd();
        if (engine::ui::UiRect* r = adButtonRect.get()) r->object().setActive(true);
        // The ad button pulses only when buying is impossible, so at most one button calls for
        // attention. With enough coins and a locked item, buy pulses and a ready ad stays still;
        // with too few coins, the ready ad pulses instead.
        ColourButton(adButtonBGImage.get(), ad, ad && !_canUsePurchaseButton);
    } else if (engine::ui::UiRect* r = purchaseButtonRect.get()) {
        Vec2 p = r->anchoredPos();
        p.x = 0.0f;
        r->setAnchoredPos(p);
    }
}

// ---- Buttons -----------------------------------------------------------------------------------------

void PrizeVendor_UI::OnPurchasePress() {
    // Blocks a second purchase during the 0.65 seconds before the screen begins to close.
    if (_isMidPurchase) return;
    UIFeedback::SFX(_canUsePurchaseButton, false);
    if (!_canUsePurchaseButton) return;
    PrizeFlow* flow = prizeFlow.get();
    CustomizationPanel* panel = CustomizationPanel::_Instance();
    if (!flow || !panel) return;
    // The gift's current turn is passed on before the buy, so it is in place by the time the flow
    // drops the box.
    if (PlayableGiftSystem* gift = playableGiftSystem.get()) flow->SetNextDropRotation(gift->GetGiftYRotation());
    // A refused purchase leaves the screen open with _isMidPurchase still false, so the player can
    // press again.
    if (!panel->ForceBuyItemUnlock()) return;
    if (PlayableGiftSystem* gift = playableGiftSystem.get()) gift->ForceTouch();
    // Must be set before Hide fires, since Hide reads it to choose the gift's exit and to leave
    // input locked. Closing starts after 0.65 seconds and DelayedHide follows 0.5 later, about
    // 1.15 seconds after the press.
    _isMidPurchase = true;
    callLater("Hide", kHideAfterPurchase);
}

void PrizeVendor_UI::OnAdButtonPress() {
    if (_isMidPurchase) return;
    // Readiness is asked again at the press, because it may have changed since the button was
    // coloured.
    const bool ok = CanShowAd();
    UIFeedback::SFX(ok, false);
    if (!ok) return;
    // The screen closes before the ad starts. As no purchase is running, this also releases the
    // input lock.
    Hide();
    engine::Log::info("Trigger Ad.");
    PrizeFlow* flow = prizeFlow.get();
    // The ad can end long after this call, so both callbacks reach the screen through a handle.
    const engine::Handle<PrizeVendor_UI> self(this);
    auto reward = [self] {
        if (PrizeVendor_UI* v = self.get()) v->AdCompleted();
    };
    // No reward (a failed show, or none offered after all) would leave the screen gone with the menu
    // still away: the menu comes back as from the back button.
    auto noReward = [self] {
        engine::Log::info("[ PrizeVendor ] The ad brought no reward; back to the menu.");
        if (PrizeVendor_UI* v = self.get()) v->BringMenuBack();
    };
    // Without a hook to play the ad, the no-reward path runs directly, so the menu still returns.
    if (flow && flow->stage.playRewardedAd) {
        flow->stage.playRewardedAd(reward, noReward);
    } else {
        noReward();
    }
}

// Hands the coins to the customization panel as a reward. The menu is not brought back here,
// unlike on the no-reward path.
void PrizeVendor_UI::AdCompleted() {
    if (CustomizationPanel* panel = CustomizationPanel::_Instance())
        panel->ForceShowCoinUnlock(CoinRewardInfo(CRS::CRS_AD, kAdCoins, true, 1));
}

void PrizeVendor_UI::OnBackButtonPress() {
    if (!_isMidPurchase) HideFromButton();
}

// ---- Closing -----------------------------------------------------------------------------------------

void PrizeVendor_UI::HideFromButton() {
    Hide();
    BringMenuBack();
}

// Menu items return first; the game-over panel follows only if the stage reports that the round is
// ending.
void PrizeVendor_UI::BringMenuBack() {
    const PrizeFlow* flow = prizeFlow.get();
    if (!flow) return;
    if (flow->stage.showMenuItems) flow->stage.showMenuItems();
    if (flow->stage.roundEnding && flow->stage.roundEnding() && flow->stage.showGameOverPanel)
        flow->stage.showGameOverPanel();
}

// Starts the closing animations but leaves _showing true, so the wallet and hand keep updating
// while the bars slide out.
void PrizeVendor_UI::Hide() {
    if (!_showing) return;
    // After a purchase the input lock is kept, because the prize flow takes over from here.
    if (!_isMidPurchase)
        if (PrizeFlow* flow = prizeFlow.get())
            if (flow->stage.lockInput) flow->stage.lockInput(false);
    UIFeedback::SFX(false, false);
    if (Transitionable2DUI* t = topTransition.get()) t->TransitionOut(0.0f, false);
    if (Transitionable2DUI* t = bottomTransition.get()) t->TransitionOut(0.0f, false);
    if (UiImage* bg = backgroundImage.get()) {
        QvLib::QvTween::DestroyTweens(bg->object());
        // The fade begins at the colour reached so far, so closing during the opening fade does
        // not jump to full opacity.
        Color c = bg->color();
        c.a = 0.0f;
        QvLib::QvTween::TweenColor(*bg, Ease::Linear, kFadeSeconds, c);
    }
    if (PlayableGiftSystem* gift = playableGiftSystem.get()) {
        if (_isMidPurchase) {
            gift->ExitTranslation();
        } else {
            gift->ExitScale();
        }
    }
    // The 0.5-second wait outlasts both the 0.4-second bar slide and the 0.3-second fade; a longer
    // animation would be cut off unless this delay grew too.
    callLater("DelayedHide", kDelayedHideSeconds);
    _TryStopBGM();
}

// Ends the closing. From here Show is accepted again and onFrame goes idle.
void PrizeVendor_UI::DelayedHide() {
    _showing = false;
    if (PlayableGiftSystem* gift = playableGiftSystem.get()) gift->Hide();
    if (engine::SceneObject* root = rootTransform.get()) root->setActive(false);
}

void PrizeVendor_UI::_TryPlayBGM() {
    // A loop that is already playing is kept, so two never sound at once.
    if (_backgroundSFXInstance || !backgroundSFX) return;
    _backgroundSFXInstance = backgroundSFX->PlayLooping();
}

void PrizeVendor_UI::_TryStopBGM() {
    if (engine::SoundPlayer* s = _backgroundSFXInstance.get()) {
        s->stop();
        engine::destroy(s->object());
    }
    // The handle has to be empty again, or the next _TryPlayBGM would take the loop for a running
    // one and stay silent.
    _backgroundSFXInstance.reset();
}

void PrizeVendor_UI::onFrame() {
    if (!_showing) return;
    // Written every frame, so the total follows coins that arrive while the screen is open.
    if (UiText* t = walletLabel.get()) t->setText("<sprite=15> " + std::to_string(CustomizationPanel::localPlayerData()));
    // The hand bobs toward the button.
    if (engine::SceneObject* hand = tapHandTransform.get(); hand && hand->activeOwn())
        if (auto* r = hand->get<engine::ui::UiRect>())
            r->setAnchoredPos(Vec2(150.0f, -60.0f + 14.0f * std::sin(6.0f * engine::Time::unscaledNow())));
}
