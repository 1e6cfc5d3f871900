/*
 * Builds the menu canvas and the in-round overlay and switches between them as the round moves
 * through idle, starting, playing and ending. The OnSet handlers do the switching, mostly by
 * forwarding to MenuButtons, RoundDisplay and Logo3D through handles that are tested before use.
 * The title and subtitle work differently: a call gives them a place and a target, and
 * OnUpdateState then moves them while they are active. The notice, the pause button and the menu
 * each have small show and dismiss helpers, and the order in which a handler calls these matters.
 */
#include "progression/UI.h"

#include <functional>
#include <string>

#include "core/BuildOptions.h"
#include "core/CentralUILocators.h"
#include "core/PersistentData.h"
#include "core/TutorialTapIndicator.h"
#include "engine/input/Input.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "core/Transitionable2DUI.h"
#include "core/TransitionableUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/MenuBanners.h"
#include "progression/Job_UI.h"
#include "progression/Logo3D.h"
#include "progression/MenuButtons.h"
#include "progression/OnboardingManager.h"
#include "progression/RoundControl.h"
#include "progression/RoundDisplay.h"
#include "progression/ScreenWidgets.h"
#include "progression/SettingsMenu.h"
#include "wardrobe/CustomizationPanel.h"

using BriskoTools::GameState;
using engine::Vec2;

namespace {

constexpr int kMenuSortOrder = 20;
constexpr const char* kCoinSprite = "<sprite=15>";

// A sound group that is not set is skipped, so callers need no check of their own.
void Play(const UI::SoundGroup& group) {
    if (group) group->Play();
}

bool FirstMenuOfLaunch() { return OnboardingManager::IsPreFirstGame(); }

// This and FirstMenuOfLaunch together decide whether the idle screen brings in the menu: either
// one being true holds the menu buttons and the coin counter back.
bool ForcedCoins() { return OnboardingManager::CurrentState() == OnboardingState::OS_0_ForcedCoins; }

using Anchor = CentralUILocators::MainUILocator;

// The headline rests a third of the way up; the side anchors lie beyond the screen's edges.
constexpr float kHeadlineY = 380.0f;
// A headline label is 1000 wide, so one centred 1200 to the side has its near edge 700 from the
// middle.
constexpr float kHeadlineAway = 1200.0f;
constexpr float kSubtitleDrop = 130.0f;

CentralUILocators& BuildLocators(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& root = world.create("HeadlineLocators", &parent);
    root.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(0.0f));
    auto& locators = root.add<CentralUILocators>();
    auto node = [&](const char* name, Vec2 at) {
        engine::SceneObject& n = world.create(name, &root);
        n.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.5f), at, Vec2(0.0f));
        return engine::Handle<engine::SceneObject>(n);
    };
    // All five anchors are taken from the resting height of 380, so Up lies at 1580 and Down at
    // -820.
    locators.centerLocator = node("Center", Vec2(0.0f, kHeadlineY));
    locators.leftLocator = node("Left", Vec2(-kHeadlineAway, kHeadlineY));
    locators.rightLocator = node("Right", Vec2(kHeadlineAway, kHeadlineY));
    locators.upLocator = node("Up", Vec2(0.0f, kHeadlineY + kHeadlineAway));
    locators.downLocator = node("Down", Vec2(0.0f, kHeadlineY - kHeadlineAway));
    // The list is made when the component is created, before the anchors were set.
    locators.onCreated();
    return locators;
}

// The label hangs below its gliding object, so the title and subtitle can share the centre anchor.
TransitionableUI& HeadlineLabel(engine::World& world, engine::SceneObject& parent, CentralUILocators& locators,
                                const char* name, float drop, int fontSize) {
    engine::SceneObject& glider = world.create(name, &parent);
    glider.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.5f), Vec2(0.0f, kHeadlineY), Vec2(1000.0f, 200.0f));
    // Both gliders rest at 380. The title's drop of 0 shows its text there, and the subtitle's
    // drop of 130 shows its text at 250.
    auto& label = ScreenWidgets::Label(world, glider, "Text", Vec2(0.5f, 0.5f), Vec2(0.0f, -drop),
                                       Vec2(1000.0f, 200.0f), fontSize, {}, true);
    auto& glide = glider.add<TransitionableUI>();
    glide._locators = locators;
    glide.text = label;
    glide.SetActive(false);
    return glide;
}

// Visits the title and then the subtitle, passing over one whose object is gone.
void EachHeadline(const UI& ui, const std::function<void(TransitionableUI&)>& fn) {
    if (TransitionableUI* t = ui.titleUI.get()) fn(*t);
    if (TransitionableUI* s = ui.subtitleUI.get()) fn(*s);
}

bool IntroPlayed() {
    const Managers::PersistentData* p = Managers::PersistentData::Instance();
    return p && p->IntroPlayed();
}

}  // namespace

UI* UI::Instance() { return engine::Singleton<UI>::get(); }

UI& UI::Build(engine::World& world, engine::SceneObject& managers, RoundDisplay& inGame,
              engine::SceneObject& inGameRoot) {
    // The component is created before the handles below are filled, so onCreated must not rely on
    // them; it just claims the singleton.
    auto& ui = managers.add<UI>();
    ui.inGameUI = inGame;
    ui.gameplayCanvas = inGameRoot;
    engine::SceneObject& canvas = ScreenWidgets::Canvas(world, "MenuUI", kMenuSortOrder);
    engine::SceneObject& safe = ScreenWidgets::SafeArea(world, canvas);
    ui.menuBanners = MenuBanners::Build(world, safe);
    ui.titleLogo = Logo3D::Build(world, safe);
    ui.menuButtons = MenuButtons::Build(world, safe);
    auto& notice = ScreenWidgets::Label(world, safe, "Notice", Vec2(0.5f, 0.0f), Vec2(0.0f, 60.0f),
                                        Vec2(1000.0f, 70.0f), 34, "MENU_NOTICE");
    notice.setColor(engine::Color{1.0f, 1.0f, 1.0f, 0.8f});
    notice.object().setActive(false);
    ui.copyrightElement = notice.object();

    // The headline and the pause button hang under the in-round root, so ToggleGameplayCanvas
    // hides and shows them with it. The menu has its own canvas and is not affected.
    engine::SceneObject& inRoundSafe = ScreenWidgets::SafeArea(world, inGameRoot);
    CentralUILocators& locators = BuildLocators(world, inRoundSafe);
    ui.titleUI = HeadlineLabel(world, inRoundSafe, locators, "Title", 0.0f, 96);
    ui.subtitleUI = HeadlineLabel(world, inRoundSafe, locators, "Subtitle", kSubtitleDrop, 52);
    // The button keeps a handle instead of a reference, so a press after this component is gone
    // does nothing.
    const engine::Handle<UI> self(ui);
    auto& pause = ScreenWidgets::Button(world, inRoundSafe, "Pause", Vec2(0.0f, 1.0f), Vec2(110.0f, -110.0f),
                                        Vec2(130.0f, 130.0f), engine::Color{0.1f, 0.12f, 0.2f, 0.55f},
                                        [self] { if (UI* u = self.get()) u->OnPausePressed(); }, true);
    ScreenWidgets::Icon(world, pause.object(), "Icon", "emoji:23F8", 30.0f);
    // Stays hidden until OnSetPlaying calls ShowGameItems.
    pause.object().setActive(false);
    ui.pauseUIButton = pause.object();

    ui.crossroadScoreSfx = QvLib::SFXGroup::LoadNamed("ScoreDing");
    ui.uiInitialSwipeSfx = QvLib::SFXGroup::LoadNamed("UI_Tab");
    ui.uiSwipeInstantSfx = QvLib::SFXGroup::LoadNamed("UI_Tab");
    return ui;
}

MenuBanners* UI::GetMenuBanner() const { return menuBanners.get(); }

void UI::onCreated() { engine::Singleton<UI>::claim(*this); }

// Paired with the removal in onDisabled, so a disabled UI shows no coin pop-ups.
void UI::onEnabled() { CustomizationPanel::onCoinCollectDelegate.add(this, &UI::OnAddCoin); }

void UI::onDisabled() { CustomizationPanel::onCoinCollectDelegate.remove(this, &UI::OnAddCoin); }

// Shows the new total, not the amount gained. The display is also told whether the round is
// ending; with no current round that counts as false.
void UI::OnAddCoin(int total, int) {
    const RoundControl* round = RoundControl::Current();
    const bool ending = round && round->GetGameState() == GameState::GS_ENDING;
    if (RoundDisplay* d = inGameUI.get()) d->ShowPopUp(kCoinSprite + std::to_string(total), ending);
}

// Shows the wallet without a coin having been collected, and passes true where OnAddCoin passes
// its ending flag.
void UI::ShowWalletCoins() {
    if (RoundDisplay* d = inGameUI.get()) d->ShowPopUp(kCoinSprite + std::to_string(CustomizationPanel::localPlayerData()), true);
}

void UI::SetNotice(bool on) {
    if (engine::SceneObject* n = copyrightElement.get()) n->setActive(on);
}

// Parks both headlines hidden at the right with the centre as target. They do not drift in from
// there, since OnUpdateState passes over inactive ones.
void UI::OnStart() {
    SetNotice(false);
    EachHeadline(*this, [](TransitionableUI& t) {
        t.SetActive(false);
        t.SetPosition(Anchor::Right);
        t.SetTarget(Anchor::Center);
    });
    if (RoundDisplay* d = inGameUI.get()) {
        d->ShowScore(false);
        d->DismissGameOverUI();
    }
}

void UI::OnPreFirstUpdate() {
    if (!ForcedCoins() && !FirstMenuOfLaunch()) ShowMenuItems(true);
    DismissGameItems();
}

// Onboarding's start-up sequence has brought the menu in.
void UI::OnDelayedPreFirstUpdate() { Play(uiInitialSwipeSfx); }

// Clears what the last round left behind, then picks the menu for the current onboarding state.
// The notice must be switched on after the menu branch, because DismissMenuItems switches it off
// again.
void UI::OnSetIdle() {
    SetNotice(false);
    HideHeadline();
    if (RoundDisplay* d = inGameUI.get()) {
        d->SetScoreText("");
        d->ShowScore(false);
    }
    if (TutorialTapIndicator* tap = TapIndicator(); tap && tap->IsEnabled()) tap->Hide();
    if (ForcedCoins() || FirstMenuOfLaunch()) {
        DismissMenuItems(true);
    } else {
        ShowMenuItems(true);
        SlideCoinCounterIn();
    }
    DismissGameItems();
    if (FirstMenuOfLaunch()) SetNotice(true);
    // The swipe sound is left out until the intro has been played.
    if (IntroPlayed()) Play(uiInitialSwipeSfx);
    if (RoundDisplay* d = inGameUI.get()) {
        d->ResetPopUps();
        d->ResetGameOverMeters();
    }
}

// Takes the menu away before play begins. On the first menu with forced coins the notice is put
// back after DismissMenuItems has cleared it, and stays until OnSetPlaying; on the first menu
// without forced coins the logo leaves instead.
void UI::OnSetStarting() {
    if (RoundDisplay* d = inGameUI.get()) d->ResetScoreColour(true, false);
    DismissMenuItems(true);
    if (ForcedCoins() && FirstMenuOfLaunch()) SetNotice(true);
    if (FirstMenuOfLaunch() && !ForcedCoins()) {
        TransitionTitleLogo(false);
        Play(uiSwipeInstantSfx);
        // DismissMenuItems returns before clearing the notice when there are no menu buttons, so
        // it is cleared here as well.
        SetNotice(false);
    }
    if (RoundDisplay* d = inGameUI.get()) {
        d->SetScoreText("");
        d->DismissGameOverUI();
    }
}

// Brings in the score, the coin counter and the pause button. The headline is just aimed away
// here; the updates that follow carry it off the screen.
void UI::OnSetPlaying() {
    engine::Log::info("SetPlaying");
    Play(uiSwipeInstantSfx);
    AimHeadlineAway();
    if (RoundDisplay* d = inGameUI.get()) {
        d->SetScoreText("");
        d->ShowScore(true);
    }
    SlideCoinCounterIn();
    if (TutorialTapIndicator* tap = TapIndicator(); tap && tap->IsEnabled()) tap->Hide();
    DismissMenuItems(true);
    ShowGameItems();
    SetNotice(false);
}

// Uses AimHeadlineAway and not SendHeadlineAway, so the headline leaves without the swipe sound.
// The coin counter is not sent out here.
void UI::OnSetEnding() {
    AimHeadlineAway();
    if (RoundDisplay* d = inGameUI.get()) {
        d->SetScoreText("");
        d->ResetPopUps();
        d->HideRoadDangerIcons();
    }
    if (TutorialTapIndicator* tap = TapIndicator()) tap->Hide();
    DismissGameItems();
}

// Places the title on the left and the subtitle on the right, both aimed at the centre but hidden.
// Neither appears until something such as ShowHeadline activates it.
void UI::OnShowTutorialTap() {
    if (TransitionableUI* t = titleUI.get()) {
        t->SetActive(false);
        t->SetPosition(Anchor::Left);
        t->SetTarget(Anchor::Center);
    }
    if (TransitionableUI* st = subtitleUI.get()) {
        st->SetActive(false);
        st->SetPosition(Anchor::Right);
        st->SetTarget(Anchor::Center);
    }
    Play(uiSwipeInstantSfx);
}

void UI::OnUpdateState(RoundControl&) {
    // A hidden headline stays where it is: it is only shown again through a call that places it first.
    EachHeadline(*this, [](TransitionableUI& t) {
        if (t.object().activeOwn()) t.OnUpdate();
    });
}

// ShowHeadline brings the title in from the left and the subtitle from the right, so these targets
// let each carry on in the direction it came from.
void UI::AimHeadlineAway() {
    if (TransitionableUI* t = titleUI.get()) t->SetTarget(Anchor::Right);
    if (TransitionableUI* st = subtitleUI.get()) st->SetTarget(Anchor::Left);
}

void UI::HideHeadline() {
    EachHeadline(*this, [](TransitionableUI& t) { t.SetActive(false); });
}

// Text, place and target are set before the object is activated, so it does not appear with its
// old words or in its old spot. An empty subtitle stays hidden, while the title is shown whatever
// its text.
void UI::ShowHeadline(const std::string& title, const std::string& subtitle) {
    if (TransitionableUI* t = titleUI.get()) {
        t->SetText(title);
        t->SetPosition(Anchor::Left);
        t->SetTarget(Anchor::Center);
        t->SetActive(true);
    }
    if (TransitionableUI* st = subtitleUI.get()) {
        st->SetText(subtitle);
        st->SetPosition(Anchor::Right);
        st->SetTarget(Anchor::Center);
        st->SetActive(!subtitle.empty());
    }
}

void UI::SendHeadlineAway() {
    AimHeadlineAway();
    Play(uiSwipeInstantSfx);
}

// Gives an empty string for a hidden title, even if its label still holds the words from last
// time.
std::string UI::HeadlineTitle() const {
    const TransitionableUI* t = titleUI.get();
    if (!t || !t->object().activeOwn() || !t->text) return {};
    return t->text->text();
}

// Updates the display, then marks the point. The conductor's reaction and the ding do not depend
// on the display being there.
void UI::OnScoreChange(int score) {
    RoundDisplay* d = inGameUI.get();
    if (d) {
        d->OnScoreChange(score);
        d->SetScore(score);
    }
    // Scores such as 10 and 20 get the stronger pulse, 21 the plain one. A score of 0 also passes
    // this test.
    if (score % 10 == 0) {
        if (d) d->PulseScore(kTenthPointColour, kTenthPointScale);
        if (RoundControl* round = RoundControl::Current()) round->PlayConductorMood(true);
    } else if (d) {
        d->PulseScore(engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, kPointScale);
    }
    Play(crossroadScoreSfx);
}

void UI::TransitionTitleLogo(bool transitionIn) {
    if (Logo3D* logo = titleLogo.get()) logo->Transition(transitionIn);
}

bool UI::TitleLogoShown() const {
    const Logo3D* logo = titleLogo.get();
    return logo && logo->object().activeOwn();
}

// Test mode keeps the counter from sliding in. SlideCoinCounterOut has no such check, so a counter
// already in view can still be sent away.
void UI::SlideCoinCounterIn() {
    if (BuildOptions::ActiveIsTestMode()) return;
    if (RoundDisplay* d = inGameUI.get()) d->SlideCoinCounter(true);
}

void UI::SlideCoinCounterOut() {
    if (RoundDisplay* d = inGameUI.get()) d->SlideCoinCounter(false);
}

void UI::ShowMenuItems(bool subButtons) {
    if (!subButtons) return;
    if (MenuButtons* m = menuButtons.get()) m->TransitionIn();
}

// With false, or without menu buttons, nothing happens and the notice is left alone. Otherwise the
// notice goes with the buttons, so a caller that wants it must switch it on afterwards.
void UI::DismissMenuItems(bool subButtons) {
    if (!subButtons) return;
    MenuButtons* m = menuButtons.get();
    if (!m) return;
    m->TransitionOut();
    SetNotice(false);
}

void UI::ShowGameItems() {
    if (engine::SceneObject* p = pauseUIButton.get()) p->setActive(true);
}

void UI::DismissGameItems() {
    if (engine::SceneObject* p = pauseUIButton.get()) p->setActive(false);
}

// Switches the root that holds the in-round overlay. The pause button and the headline keep their
// own flags, so PauseButtonShown can be true while this root is off.
void UI::ToggleGameplayCanvas(bool enabled) {
    if (engine::SceneObject* c = gameplayCanvas.get()) c->setActive(enabled);
}

void UI::DismissGameOverUI() {
    if (RoundDisplay* d = inGameUI.get()) d->DismissGameOverUI();
}

void UI::SlideGameOverCard(bool in) {
    if (RoundDisplay* d = inGameUI.get()) d->SlideGameOverCard(in);
}

void UI::SetJobNotification(bool on) {
    if (MenuButtons* m = menuButtons.get()) m->SetJobAlertVisible(on);
}

// False when the menu or its job button is missing, the same answer as for an alert that is not
// visible.
bool UI::JobNotification() const {
    const MenuButtons* m = menuButtons.get();
    const JobMenuButton* j = m ? m->jobMenuButton.get() : nullptr;
    return j && j->AlertVisible();
}

void UI::ShowGameOverUI(int score, std::int64_t best, bool newBest) {
    if (RoundDisplay* d = inGameUI.get()) d->ShowGameOverUI(score, best, newBest);
}

bool UI::MenuItemsShown() const {
    const MenuButtons* m = menuButtons.get();
    return m && m->Shown();
}

// Gives the middle of the play button once the menu has settled, and nothing while the button is
// missing, hidden or still moving. Callers must expect the empty result during the slide.
std::optional<Vec2> UI::PlayButtonPoint() const {
    const MenuButtons* m = menuButtons.get();
    const engine::ui::UiButton* play = m ? m->playButton.get() : nullptr;
    const Transitionable2DUI* row = m ? m->transition.get() : nullptr;
    // activeInScene also covers the objects above the button, so a play button under a hidden
    // parent gives no point.
    if (!play || !row || !m->Shown() || !play->object().activeInScene()) return std::nullopt;
    // The tween is looked for on the row and not on the button, because the row is what slides and
    // takes the button with it.
    if (QvLib::QvTween::HasActiveTweens(row->object())) return std::nullopt;
    auto* rect = play->object().get<engine::ui::UiRect>();
    if (!rect) return std::nullopt;
    const auto c = rect->worldCorners();
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    return Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y));
}

bool UI::NoticeShown() const {
    const engine::SceneObject* n = copyrightElement.get();
    return n && n->activeOwn();
}

bool UI::PauseButtonShown() const {
    const engine::SceneObject* p = pauseUIButton.get();
    return p && p->activeOwn();
}

// Null when the round display or its indicator is gone, so callers test the result before using
// it.
TutorialTapIndicator* UI::TapIndicator() const {
    const RoundDisplay* ui = inGameUI.get();
    return ui ? ui->tapIndicator.get() : nullptr;
}

// The press just asks Job_UI for the pause screen, and without a Job_UI it has no effect. The
// button itself stays as it is; OnSetEnding, OnSetIdle and OnPreFirstUpdate are what hide it.
void UI::OnPausePressed() {
    if (Job_UI* screen = Job_UI::Instance()) screen->ShowPauseUI();
}
