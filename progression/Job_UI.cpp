/*
 * Builds and runs the job screen, which doubles as the pause screen. Build creates the widgets
 * once and keeps handles to them; ShowUI fills and slides them in, locks input and clears away the
 * menu or stops time, depending on the state. HideUI slides out and starts the Return routine,
 * which puts those things back after a short wait, while HideOnlyLocalUI leaves without it when a
 * prize takes over. Job data is read from JobManager at each refresh, and scores arrive through
 * callbacks.
 */
#include "progression/Job_UI.h"

#include <algorithm>
#include <string>

#include "core/BuildOptions.h"
#include "core/ColourPalette.h"
#include "core/FontManager.h"
#include "core/LocMaster.h"
#include "core/Transitionable2DUI.h"
#include "core/UIFeedback.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "progression/BannerServices.h"
#include "progression/BannerWidgets.h"
#include "progression/GameCenterManager.h"
#include "progression/Job.h"
#include "progression/JobManager.h"
#include "progression/RoundControl.h"
#include "progression/ScreenWidgets.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"
#include "progression/MenuBanners.h"
#include "progression/OpportunityBanner_Rival.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::GameState;
using engine::Color;
using engine::Vec2;
using Ease = QvLib::QvTween::EaseType;
using namespace ScreenWidgets;

namespace {

constexpr float kPanelWidth = 960.0f;
constexpr float kPanelHeight = 1500.0f;
constexpr float kRowWidth = 880.0f;
constexpr float kRowHeight = 220.0f;
// Rows stand at -290, -528 and -766; with a height of 220 the step of 238 leaves a gap of 18
// between them.
constexpr float kRowTop = -290.0f;
constexpr float kRowStep = 238.0f;
// The rival's strip under the three jobs, its title above it.
constexpr float kRivalTitleY = -925.0f;
constexpr float kRivalY = -1058.0f;
constexpr float kRivalWidth = 920.0f;
const Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

// The search resumes behind the inserted text, so a replacement that contains the placeholder
// cannot loop forever.
void Replace(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void SetLocked(bool locked) {
    if (RoundControl* r = RoundControl::Current()) r->SetInputLocked(locked);
}

// Without a round the state is GS_NONE, which Return treats as neither idle nor ending.
GameState State() {
    const RoundControl* r = RoundControl::Current();
    return r ? r->GetGameState() : GameState::GS_NONE;
}

int CollectedRewards() {
    const JobManager* jobs = JobManager::Instance();
    return jobs ? std::clamp(jobs->GetPlayerLevel(), 0, JobManager::kMaxLevel) : 0;
}

// The rival banner, standing in place on the panel rather than sliding in with the menu's rows.
void BuildRivalRow(engine::World& world, engine::SceneObject& panel, Job_UI& screen) {
    auto& title = Label(world, panel, "RivalTitle", Vec2(0.5f, 1.0f), Vec2(0.0f, kRivalTitleY),
                        Vec2(kRowWidth, 60.0f), 40, "JOBS_RIVAL_TITLE");
    title.setColor(kDarkInk);
    // Title and strip both start hidden; UpdateJobsVisible decides whether they show.
    title.object().setActive(false);
    screen.rivalTitleLabel = title;
    engine::SceneObject& place = Node(world, panel, "RivalRow", Vec2(0.5f, 1.0f), Vec2(0.0f, kRivalY),
                                      Vec2(kRivalWidth, BannerWidgets::kHeight));
    engine::SceneObject& root = BannerWidgets::Root(world, place, "Rival", 0.0f);
    auto& rival = root.add<OpportunityBanner_Rival>();
    // Set before the faces are built, as the strip has a fixed place here.
    rival.startOffscreen = false;
    rival.opportunityType = OpportunityType::OT_ThingToDo;
    rival.image = engine::Handle<engine::ui::UiImage>(root.get<engine::ui::UiImage>());
    rival.BuildFaces(world);
    root.setActive(false);
    screen.rivalSlot1 = rival;
}

// "#" and the rank with the score, or "#N/A" and 0 without an entry.
void FillScore(const engine::Handle<engine::ui::UiText>& score, const engine::Handle<engine::ui::UiText>& rank,
               const char* key, const std::optional<engine::LeaderboardEntry>& own) {
    // A negative rank counts as no entry, so its score is shown as 0 too.
    const bool ranked = own && own->rank >= 0;
    if (engine::ui::UiText* r = rank.get()) r->setText(ranked ? "#" + std::to_string(own->rank) : "#N/A");
    if (engine::ui::UiText* s = score.get()) {
        std::string text = LocMaster::GetText(key);
        Replace(text, "<n>", std::to_string(ranked ? own->value : 0));
        s->setText(text);
    }
}

}  // namespace

Job_UI* Job_UI::Instance() { return engine::Singleton<Job_UI>::get(); }

// Builds the whole screen, hidden, and returns it. The widgets are created once here; later calls
// change their contents through the stored handles.
Job_UI& Job_UI::Build(engine::World& world) {
    engine::SceneObject& canvas = Canvas(world, "JobScreen", kSortOrder);
    auto& screen = canvas.add<Job_UI>();
    // The button callbacks hold this handle instead of a reference, so a press after the screen is
    // gone finds null and does nothing.
    const engine::Handle<Job_UI> self(screen);

    const PanelScreen frame = Panel(world, canvas, Vec2(kPanelWidth, kPanelHeight));
    screen.rootPanel = frame.background;
    engine::SceneObject& panel = frame.panel;
    screen.content = frame.slide;

    engine::SceneObject& badge = Node(world, panel, "Level", Vec2(0.0f, 1.0f), Vec2(110.0f, -100.0f), Vec2(130.0f, 130.0f));
    auto& badgeImg = badge.add<engine::ui::UiImage>();
    badgeImg.setSprite("Star");
    badgeImg.setColor(kGold);
    badgeImg.setCatchesTaps(false);
    auto& level = Label(world, badge, "Text", Vec2(0.5f), Vec2(0.0f, -4.0f), Vec2(110.0f, 60.0f), 44, {}, true);
    level.setColor(kDarkInk);
    screen.levelLabel = level;
    auto& header = Label(world, panel, "Header", Vec2(0.5f, 1.0f), Vec2(60.0f, -100.0f), Vec2(640.0f, 130.0f), 46, {}, true);
    header.setColor(kDarkInk);
    screen.jobTitleLabel = header;
    auto& close = Button(world, panel, "Close", Vec2(1.0f, 1.0f), Vec2(-80.0f, -80.0f), Vec2(100.0f, 100.0f),
                         Color{0.85f, 0.3f, 0.3f, 1.0f}, [self] { if (Job_UI* j = self.get()) j->HideUI(); }, true);
    Icon(world, close.object(), "Icon", "Cross", 26.0f);

    // The row number is also the slot number in JobManager: the collect button captures it by
    // value and passes it back in OnCollectPressed.
    for (int i = 0; i < 3; ++i) {
        JobRow& row = screen._jobSlots[static_cast<size_t>(i)];
        engine::SceneObject& r = Node(world, panel, "Job", Vec2(0.5f, 1.0f),
                                      Vec2(0.0f, kRowTop - kRowStep * static_cast<float>(i)), Vec2(kRowWidth, kRowHeight));
        auto& rbg = r.add<engine::ui::UiImage>();
        rbg.setSprite("RoundedRect");
        rbg.setKind(engine::ui::UiImageKind::Sliced);
        rbg.setColor(kRow);
        rbg.setCatchesTaps(false);
        row.root = r;
        auto& text = Label(world, r, "Text", Vec2(0.0f, 1.0f), Vec2(320.0f, -70.0f), Vec2(600.0f, 120.0f), 42);
        text.setColor(kDarkInk);
        text.setAlignment(engine::ui::UiAlign::MiddleLeft);
        row.text = text;
        engine::SceneObject& barBg = Node(world, r, "Bar", Vec2(0.0f, 0.0f), Vec2(320.0f, 50.0f), Vec2(600.0f, 36.0f));
        auto& barBack = barBg.add<engine::ui::UiImage>();
        barBack.setSprite("RoundedRect");
        barBack.setKind(engine::ui::UiImageKind::Sliced);
        barBack.setColor(Color{0.75f, 0.77f, 0.82f, 1.0f});
        barBack.setCatchesTaps(false);
        auto& fill = Icon(world, barBg, "Fill", "RoundedRect");
        fill.setSprite(engine::ui::Sprite());
        fill.setPreserveAspect(false);
        // The bar's length comes from the fill amount that UpdateJobsVisible sets, so its
        // rectangle keeps its size.
        fill.setKind(engine::ui::UiImageKind::Filled);
        fill.setFillMethod(engine::ui::UiFillMethod::Horizontal);
        fill.setColor(kGreen);
        row.progress = fill;
        auto& collect = Button(world, r, "Collect", Vec2(1.0f, 0.5f), Vec2(-130.0f, 0.0f), Vec2(220.0f, 150.0f), kGreen,
                               [self, i] { if (Job_UI* j = self.get()) j->OnCollectPressed(i); });
        row.collect = collect;
        auto& reward = Label(world, collect.object(), "Reward", Vec2(0.5f), Vec2(0.0f), Vec2(200.0f, 120.0f), 46);
        reward.setRich(true);
        row.reward = reward;
    }

    // One builder for both score lines. It writes the new labels into the handles passed by
    // reference, which FillScore uses later.
    auto scores = [&](const char* name, float y, engine::Handle<engine::ui::UiText>& score,
                      engine::Handle<engine::ui::UiText>& rank) {
        engine::SceneObject& s = Node(world, panel, name, Vec2(0.5f, 0.0f), Vec2(0.0f, y), Vec2(kRowWidth, 90.0f));
        auto& sc = Label(world, s, "Score", Vec2(0.0f, 0.5f), Vec2(330.0f, 0.0f), Vec2(640.0f, 80.0f), 40);
        sc.setColor(kDarkInk);
        sc.setAlignment(engine::ui::UiAlign::MiddleLeft);
        score = sc;
        auto& rk = Label(world, s, "Rank", Vec2(1.0f, 0.5f), Vec2(-110.0f, 0.0f), Vec2(200.0f, 80.0f), 40, {}, true);
        rk.setColor(kDarkInk);
        rk.setAlignment(engine::ui::UiAlign::MiddleRight);
        rank = rk;
    };
    BuildRivalRow(world, panel, screen);
    scores("Today", 300.0f, screen.todayScoreLabel, screen.todayMaxRankLabel);
    scores("AllTime", 200.0f, screen.allTimeScoreLabel, screen.allTimeMaxRankLabel);
    auto& settings = Button(world, panel, "Settings", Vec2(0.5f, 0.0f), Vec2(0.0f, 90.0f), Vec2(110.0f, 110.0f), kBlue,
                            [self] { if (Job_UI* j = self.get()) j->ShowSettings(); }, true);
    Icon(world, settings.object(), "Icon", "emoji:2699", 22.0f);
    panel.setActive(false);
    screen._BGMSFX = QvLib::SFXGroup::LoadNamed("TimeOutMusic");
    return screen;
}

void Job_UI::onCreated() { engine::Singleton<Job_UI>::claim(*this, engine::SingletonPolicy::DestroyComponent); }

// Registered while enabled and removed in onDisabled, so a disabled screen gets no language
// events.
void Job_UI::onEnabled() { FontManager::onLanguageChangeDelegate.add(this, &Job_UI::OnLanguageChange); }

void Job_UI::onDisabled() { FontManager::onLanguageChangeDelegate.remove(this, &Job_UI::OnLanguageChange); }

// The score lines are written when an answer arrives, so new scores are requested to get their
// text in the new language.
void Job_UI::OnLanguageChange() {
    UpdateJobsVisible();
    AskForScores();
}

void Job_UI::ShowJobUI() { ShowUI(JobUIState::Job); }

void Job_UI::ShowPauseUI() { ShowUI(JobUIState::Pause); }

void Job_UI::ShowUI(JobUIState state) {
    // A screen already open ignores the call, so Job and Pause cannot stack; the first one stays.
    if (IsShowing()) return;
    MenuBanners::DismissJobAlerts();
    // A return still waiting would bring time and the round's items back under this opening.
    if (_return.running()) stopRoutine(_return);
    UIFeedback::SFX(true);
    _state = state;
    UpdateJobsVisible();
    if (Transitionable2DUI* c = content.get()) c->TransitionIn(0.0f, false);
    if (engine::ui::UiImage* bg = rootPanel.get()) {
        // A fade-out from a recent close may still be running and would fight the fade-in over the
        // same colour.
        QvLib::QvTween::StopTweens(bg->object());
        bg->setColor(kClear);
        bg->setCatchesTaps(true);
        QvLib::QvTween::TweenColor(*bg, Ease::Linear, 0.25f, ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BACKGROUND_UI));
    }
    // Held while the screen is open; HideUI releases it.
    SetLocked(true);
    AskForScores();
    UI* ui = UI::Instance();
    if (state == JobUIState::Job && ui) {
        // The menu's own pieces make room here, and Return brings them back for the idle and
        // ending states.
        ui->DismissMenuItems(true);
        MenuBanners::HideBanners();
        ui->SlideCoinCounterOut();
        ui->SlideGameOverCard(false);
    }
    if (state == JobUIState::Pause) {
        if (ui) ui->DismissGameItems();
        // Time stands still while paused, which is why Return waits in real seconds. Its last
        // steps set the scale back to 1.
        engine::Time::setScale(0.0f);
    }
    if (ui) ui->ToggleGameplayCanvas(false);
    // Music that is already playing is kept, so a second copy does not start over it.
    if (!_BGMInstance && _BGMSFX) _BGMInstance = _BGMSFX->Play();
    SetHeaderActivity();
}

void Job_UI::UpdateJobsVisible() {
    if (engine::ui::UiText* l = levelLabel.get()) l->setText(std::to_string(CollectedRewards()));
    const JobManager* jobs = JobManager::Instance();
    for (int i = 0; i < 3; ++i) {
        JobRow& row = _jobSlots[static_cast<size_t>(i)];
        const Job* job = jobs ? jobs->GetJob(i) : nullptr;
        // With fewer than three jobs drawn, or no manager at all, the spare rows are hidden.
        if (engine::SceneObject* r = row.root.get()) r->setActive(job != nullptr);
        if (!job) continue;
        if (engine::ui::UiText* t = row.text.get()) t->setText(job->GetProgressString());
        // Progress 3 of 12 fills a quarter, and progress beyond the target is capped at full. A
        // target of 0 or less shows a full bar and avoids the division.
        if (engine::ui::UiImage* p = row.progress.get())
            p->setFillAmount(job->GetTarget() > 0 ? std::clamp(static_cast<float>(job->GetCurrentProgress()) /
                                                                    static_cast<float>(job->GetTarget()), 0.0f, 1.0f)
                                                  : 1.0f);
        // A reward of 30 reads as +30 with an icon until it is collected; after that an icon alone
        // stands there.
        if (engine::ui::UiText* r = row.reward.get())
            r->setText(job->HasRewarded() ? "<sprite=3>" : "+" + std::to_string(job->GetReward()) + " <sprite=15>");
        // The same two conditions CollectReward tests. That call also refuses during play, so an
        // enabled button can still be turned down.
        if (engine::ui::UiButton* c = row.collect.get()) c->setInteractable(job->IsComplete() && !job->HasRewarded());
    }
    if (engine::ui::UiText* h = jobTitleLabel.get()) h->setText(HeaderText());
    // The rival needs the game service; a development run may stand one in.
    OpportunityBanner_Rival* rival = rivalSlot1.get();
    const bool service = GameCenterManager::Instance() || BannerServices::currentRival;
    if (rival && service) {
        rival->LoadDataFromRival(BannerServices::CurrentRival());
    } else if (rival) {
        rival->object().setActive(false);
    }
    // Read after the strip has been loaded or hidden, so the title follows the strip's final
    // state.
    if (engine::ui::UiText* t = rivalTitleLabel.get()) t->object().setActive(rival && rival->object().activeOwn());
}

// Picks one of three texts: the onboarding line, which wins over the others, the next costume
// level when its turn has come, or the time to the next refresh.
std::string Job_UI::HeaderText() const {
    const JobManager* jobs = JobManager::Instance();
    if (!jobs || jobs->IsProgressingOnboardingJobs()) return LocMaster::GetText("JOBS_JOB_SUBHEADER");
    if (_enableAlternateHeader && _useAlternateHeader) {
        std::string text = LocMaster::GetText("JOBS_HEADER_03");
        Replace(text, "<n1>", std::to_string(_nextCostumeLevel));
        return text;
    }
    int hours = 0, mins = 0;
    // The return value is not needed: hours and minutes are filled in whether or not all rewards
    // are collected.
    jobs->WaitingForNextRefresh(hours, mins);
    std::string text = LocMaster::GetText("JOBS_HEADER_01");
    Replace(text, "<n1>", std::to_string(std::max(0, hours)));
    Replace(text, "<n2>", std::to_string(std::max(0, mins)));
    return text;
}

// Finds the lowest costume requirement above the player's level. At level 7 with costumes at 5, 10
// and 20, the first is passed over, 10 is taken and 20 does not beat it. 0 means no costume is
// ahead, which turns the alternate header off.
void Job_UI::SetHeaderActivity() {
    const int level = CollectedRewards();
    int next = 0;
    for (const auto& c : ItemManagement::AvailableCostumes())
        if (c && c->levelRequired > level && (next == 0 || c->levelRequired < next)) next = c->levelRequired;
    _nextCostumeLevel = next;
    _enableAlternateHeader = next > 0;
    // Each opening starts with the ordinary header and a full interval before the first swap.
    _useAlternateHeader = false;
    _alternateHeaderTimer = 0.0f;
}

// Sends one request per time scope. Each callback carries its scope, so the answers may come in
// either order, and a handle, so an answer for a destroyed screen is dropped.
void Job_UI::AskForScores() {
    const engine::Handle<Job_UI> self(this);
    for (const engine::LeaderboardTimeScope scope : {engine::LeaderboardTimeScope::Today, engine::LeaderboardTimeScope::AllTime})
        GameCenterManager::GetPlayerScore(
            scope, [self, scope](const engine::LeaderboardPage&, const std::optional<engine::LeaderboardEntry>& own) {
                if (Job_UI* j = self.get()) j->OnScoreAnswer(scope, own);
            });
}

void Job_UI::OnScoreAnswer(engine::LeaderboardTimeScope scope, const std::optional<engine::LeaderboardEntry>& own) {
    if (scope == engine::LeaderboardTimeScope::Today)
        FillScore(todayScoreLabel, todayMaxRankLabel, "JOBS_LB_SCORE_TODAY", own);
    else
        FillScore(allTimeScoreLabel, allTimeMaxRankLabel, "JOBS_LB_SCORE_ALLTIME", own);
}

void Job_UI::onFrame() {
    // Without a higher costume level there is no second text to alternate with.
    if (!IsShowing() || !_enableAlternateHeader) return;
    _alternateHeaderTimer += engine::Time::delta();
    if (_alternateHeaderTimer > kHeaderSwap) {
        _alternateHeaderTimer = 0.0f;
        _useAlternateHeader = !_useAlternateHeader;
    }
    // Rewritten each frame, not just at a swap, so the countdown text follows the clock while the
    // two headers alternate.
    if (engine::ui::UiText* h = jobTitleLabel.get()) h->setText(HeaderText());
}

void Job_UI::SlideOut() {
    if (Transitionable2DUI* c = content.get()) c->TransitionOut(0.0f, false);
    if (engine::ui::UiImage* bg = rootPanel.get()) {
        QvLib::QvTween::StopTweens(bg->object());
        QvLib::QvTween::TweenColor(*bg, Ease::Linear, 0.3f, kClear, {.setActive = true, .delay = 0.1f});
        // Taps pass through at once, without waiting for the fade to end.
        bg->setCatchesTaps(false);
    }
}

// Destroys the player's object as well as stopping the sound. Clearing the handle lets the next
// ShowUI start the music again.
void Job_UI::StopMusic() {
    if (engine::SoundPlayer* m = _BGMInstance.get()) {
        m->stop();
        engine::destroy(m->object());
    }
    _BGMInstance.reset();
}

void Job_UI::HideUI() {
    if (!IsShowing()) return;
    SetLocked(false);
    SlideOut();
    UIFeedback::SFX(false);
    // Kept aside because _state is cleared below, while Return still has to know which kind of
    // screen was closed.
    const JobUIState from = _state;
    const Transitionable2DUI* c = content.get();
    // Return starts once about two thirds of the slide is over: a duration of 0.4 s gives a wait
    // of 0.26 s. Without content the factor is 0 and there is no slide to wait for.
    _return = startRoutine(Return(from, 0.65f * (c ? c->duration : 0.0f)));
    // From here the screen counts as closed, so ShowUI may open it again; it then stops the
    // waiting routine.
    _state = JobUIState::None;
    StopMusic();
}

// The way out after a collected reward. Menu items and banners are not brought back, as those
// steps belong to Return.
void Job_UI::HideOnlyLocalUI() {
    SlideOut();
    _state = JobUIState::None;
    // No return step follows: the round's canvas (the score, the coin counter the prize's coins fly to)
    // would stay off for good.
    if (UI* ui = UI::Instance()) ui->ToggleGameplayCanvas(true);
    // The prize screen takes over with its own sound: the jobs music ends here.
    StopMusic();
}

engine::Routine Job_UI::Return(JobUIState from, float wait) {
    // Real time, because the scale is 0 after a pause and a wait in game time would not end.
    co_await engine::wait::realSeconds(wait);
    UI* ui = UI::Instance();
    // Read after the wait, since the round may have changed state meanwhile. A job screen closed
    // in a state other than idle or ending gets just the gameplay canvas back.
    const GameState state = State();
    const bool ending = state == GameState::GS_ENDING;
    if (from == JobUIState::Job && (state == GameState::GS_IDLE || ending)) {
        if (ui) {
            ui->ShowMenuItems(true);
            ui->SlideCoinCounterIn();
            if (ending) ui->SlideGameOverCard(true);
        }
        MenuBanners::ShowBanners();
    }
    if (from == JobUIState::Pause) {
        if (ui) {
            ui->ShowGameItems();
            ui->SlideCoinCounterIn();
            if (ending) ui->SlideGameOverCard(true);
        }
        // The game's items get a moment to slide in before play resumes.
        co_await engine::wait::realSeconds(0.75f);
        engine::Time::setScale(1.0f);
    }
    // Runs for both kinds of screen, undoing the switch-off in ShowUI.
    if (ui) ui->ToggleGameplayCanvas(true);
}

void Job_UI::ShowSettings() { SettingsMenu::ShowFromJobScreen(); }

void Job_UI::OnCollectPressed(int slot) {
    JobManager* jobs = JobManager::Instance();
    // A refusal, such as an unfinished job, an already paid one or a round in play, gives the
    // feedback sound and leaves the screen open.
    if (!jobs || !jobs->CollectReward(slot)) {
        UIFeedback::SFX(false, true);
        return;
    }
    HideOnlyLocalUI();
}
