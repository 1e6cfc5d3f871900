/*
 * Builds the menu's two rows of buttons in code and routes their taps. Build creates both rows
 * inactive, hangs the buttons under the bottom one and keeps handles to the parts; TransitionIn
 * and TransitionOut then move both rows together and switch tap handling with them. A press is
 * passed on to the round, the settings menu, the job button or the wardrobe opener. Parts are
 * reached through handles that are tested first, so one that is gone makes its step do nothing.
 */
#include "progression/MenuButtons.h"

#include "core/BuildOptions.h"
#include "core/qvlib/QvTween.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/JobManager.h"
#include "progression/MenuBanners.h"
#include "progression/RoundControl.h"
#include "progression/ScreenWidgets.h"
#include "progression/SettingsMenu.h"
#include "wardrobe/CustomizationButton.h"

using engine::Vec2;
using namespace ScreenWidgets;

namespace {

const engine::Color kBadge{0.95f, 0.35f, 0.3f, 1.0f};
const engine::Color kLevel{1.0f, 0.8f, 0.2f, 1.0f};

// A row across the parent's width, resting with its pivot on the top or bottom edge.
Transitionable2DUI& Row(engine::World& world, engine::SceneObject& parent, const char* name, bool atTop, float height) {
    engine::SceneObject& o = world.create(name, &parent);
    auto& rect = o.add<engine::ui::UiRect>();
    const float edge = atTop ? 1.0f : 0.0f;
    rect.setAnchors(Vec2(0.0f, edge), Vec2(1.0f, edge));
    rect.setPivot(Vec2(0.5f, edge));
    // Both anchors share one y, so the offsets alone give the height: the top row of 560 spans
    // -560 to 0 below its edge, the bottom row of 520 spans 0 to 520 above it.
    rect.setOffsets(Vec2(0.0f, atTop ? -height : 0.0f), Vec2(0.0f, atTop ? 0.0f : height));
    auto& slide = o.add<Transitionable2DUI>();
    slide.top = true;
    // top is true for both rows; the bottom one differs through invert alone.
    slide.invert = !atTop;
    slide.duration = 0.45f;
    o.setActive(false);
    return slide;
}

}  // namespace

MenuButtons& MenuButtons::Build(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& obj = world.create("MenuButtons", &parent);
    obj.add<engine::ui::UiRect>().fillParent();
    auto& menu = obj.add<MenuButtons>();
    // The button callbacks copy this handle and look the menu up at each press, so a press after
    // the menu is gone finds null instead of a dangling reference.
    const engine::Handle<MenuButtons> self(menu);

    auto& top = Row(world, obj, "TopRow", true, 560.0f);
    menu.transitionTop = top;

    auto& bottom = Row(world, obj, "BottomRow", false, 520.0f);
    engine::SceneObject& row = bottom.object();
    // Positions are offsets from the middle of the row's bottom edge: x of -390, 0 and 390 puts
    // jobs, Play and settings side by side at the same height of 300.
    auto& play = Button(world, row, "Play", Vec2(0.5f, 0.0f), Vec2(0.0f, 300.0f), Vec2(520.0f, 200.0f), kGreen,
                        [self] { if (MenuButtons* m = self.get()) m->OnPlayPressed(); });
    Label(world, play.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(480.0f, 170.0f), 92, "MENU_PLAY", true);
    menu.playButton = play;

    auto& jobs = Button(world, row, "Jobs", Vec2(0.5f, 0.0f), Vec2(-390.0f, 300.0f), Vec2(170.0f, 170.0f), kBlue,
                        [self] {
                            if (MenuButtons* m = self.get())
                                if (JobMenuButton* j = m->jobMenuButton.get()) j->OnButtonPress();
                        },
                        true);
    Icon(world, jobs.object(), "Icon", "emoji:1F4CB", 34.0f);
    // Sits on the button's own object. Its level text and alert dot are filled in below, before
    // the menu gets its handle.
    auto& job = jobs.object().add<JobMenuButton>();
    engine::SceneObject& badge = Node(world, jobs.object(), "Level", Vec2(0.5f, 0.0f), Vec2(0.0f, -12.0f),
                                      Vec2(110.0f, 64.0f));
    auto& badgeBg = badge.add<engine::ui::UiImage>();
    badgeBg.setSprite("RoundedRect");
    badgeBg.setKind(engine::ui::UiImageKind::Sliced);
    badgeBg.setColor(kLevel);
    // The badge lies over the button, so it must let taps through or a press on the number would
    // miss the jobs button. The alert dot does the same.
    badgeBg.setCatchesTaps(false);
    auto& level = Label(world, badge, "Text", Vec2(0.5f), Vec2(0.0f), Vec2(100.0f, 60.0f), 44);
    level.setColor(kDarkInk);
    job.levelText = level;
    engine::SceneObject& alert = Node(world, jobs.object(), "Alert", Vec2(1.0f, 1.0f), Vec2(-18.0f, -18.0f),
                                      Vec2(54.0f, 54.0f));
    auto& dot = alert.add<engine::ui::UiImage>();
    dot.setSprite("Circle");
    dot.setColor(kBadge);
    dot.setCatchesTaps(false);
    // Hidden from the start; SetJobAlertVisible passes later changes to the job button.
    alert.setActive(false);
    job.alertNotification = alert;
    menu.jobMenuButton = job;

    auto& settings = Button(world, row, "Settings", Vec2(0.5f, 0.0f), Vec2(390.0f, 300.0f), Vec2(170.0f, 170.0f),
                            kBlue, [self] { if (MenuButtons* m = self.get()) m->OnSettingsPressed(); }, true);
    Icon(world, settings.object(), "Icon", "emoji:2699", 34.0f);
    menu.settingsButton = settings;

    auto& wardrobe = Button(world, row, "Wardrobe", Vec2(0.5f, 0.0f), Vec2(-390.0f, 470.0f), Vec2(150.0f, 150.0f),
                            kBlue, [self] { if (MenuButtons* m = self.get()) m->OnWardrobePressed(); }, true);
    Icon(world, wardrobe.object(), "Icon", "emoji:1F3A9", 30.0f);
    auto& opener = wardrobe.object().add<CustomizationButton>();
    // Captures nothing, so it stays valid whatever happens to this menu.
    opener.hideMenuBanners = [] { MenuBanners::TransitionOut(false); };
    menu.wardrobeButton = wardrobe;
    menu.customizationButton = opener;
    menu.transition = bottom;
    return menu;
}

// Searches both rows anew on each call, so buttons added under them later are covered too.
// Inactive ones are included because the rows themselves start inactive and would otherwise keep
// an outdated setting. A row without a live handle is skipped.
void MenuButtons::SetInteractable(bool on) {
    for (engine::SceneObject* row : {transition ? &transition->object() : nullptr,
                                     transitionTop ? &transitionTop->object() : nullptr})
        if (row)
            for (engine::ui::UiButton* b : row->findAllInChildren<engine::ui::UiButton>(engine::Inactive::Include))
                b->setInteractable(on);
}

// Undoes the SetInteractable(false) left by TransitionOut before the rows move. Play is switched
// on explicitly, so it returns even if its object was turned off in between. Outside test mode the
// badge is refreshed as well, with level 0 when there is no JobManager.
void MenuButtons::TransitionIn() {
    SetInteractable(true);
    if (Transitionable2DUI* t = transition.get()) t->TransitionIn(0.0f, false);
    if (Transitionable2DUI* t = transitionTop.get()) t->TransitionIn(0.0f, false);
    if (engine::ui::UiButton* p = playButton.get()) p->object().setActive(true);
    if (!BuildOptions::ActiveIsTestMode())
        if (JobMenuButton* j = jobMenuButton.get()) {
            const JobManager* jobs = JobManager::Instance();
            j->UpdateLevel(jobs ? jobs->GetPlayerLevel() : 0);
        }
}

void MenuButtons::TransitionOut() {
    // Sliding away, the buttons already let taps through to the road.
    SetInteractable(false);
    // The banners leave with the rows, but TransitionIn does not bring them back.
    MenuBanners::TransitionOut(false);
    if (Transitionable2DUI* t = transition.get()) t->TransitionOut(0.0f, false);
    if (Transitionable2DUI* t = transitionTop.get()) t->TransitionOut(0.0f, false);
}

// Reads the bottom row only, which can answer for both because they are always moved together
// here. Before Build has set the handle the answer is false.
bool MenuButtons::Shown() const {
    const Transitionable2DUI* t = transition.get();
    return t && t->_uiVisible;
}

void MenuButtons::OnPlayPressed() {
    if (RoundControl* round = RoundControl::Current()) round->PlayWasPressed();
}

void MenuButtons::OnSettingsPressed() { SettingsMenu::ShowFromJobScreen(); }

void MenuButtons::OnWardrobePressed() {
    if (CustomizationButton* b = customizationButton.get()) b->ShowCustomizationPanel();
}

void MenuButtons::SetJobAlertVisible(bool on) {
    if (JobMenuButton* j = jobMenuButton.get()) j->SetAlertVisible(on);
}
