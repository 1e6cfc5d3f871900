/*
 * Draws the game's own ad screen while the ads service reports its overlay as visible. Build
 * creates the widgets once and leaves them hidden; onFrame then compares the overlay with _showing
 * and opens, closes or updates the panel. The panel does not end an ad itself: the close button
 * asks the service to skip, and the panel hides when the overlay is gone. Each opening shows the
 * next costumes of a rotating table.
 */
#include "progression/AdPanel.h"

#include <cmath>

#include "core/LocMaster.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/ScreenWidgets.h"

using engine::Color;
using engine::Vec2;
using namespace ScreenWidgets;

namespace {

// One row of the rotation: a costume and the sprite name handed to setSprite for it. The order of
// the rows is the order in which the ads show them.
struct CostumeArt {
    CostumeFlag flag;
    const char* picture;
};

// One picture each, in the edition's order.
constexpr CostumeArt kArt[] = {
    {CostumeFlag::OFFICER, "emoji:1F46E"},   {CostumeFlag::DESKJOB, "emoji:1F4BC"},
    {CostumeFlag::MAESTRO, "emoji:1F3BC"},   {CostumeFlag::UNDIES, "emoji:1FA72"},
    {CostumeFlag::BALLERINA, "emoji:1FA70"}, {CostumeFlag::CHICKEN, "emoji:1F414"},
    {CostumeFlag::ARTIST, "emoji:1F3A8"},    {CostumeFlag::BABY, "emoji:1F476"},
    {CostumeFlag::BEAUTY, "emoji:1F484"},    {CostumeFlag::FITNESS, "emoji:1F4AA"},
    {CostumeFlag::SHOWER, "emoji:1F6BF"},    {CostumeFlag::SLEEPY, "emoji:1F634"},
    {CostumeFlag::SPORTS_FAN, "emoji:1F4E3"}, {CostumeFlag::QUEST, "emoji:1F3F9"},
    {CostumeFlag::ZOMBIE, "emoji:1F9DF"},    {CostumeFlag::DELIVERY, "emoji:1F4E6"},
    {CostumeFlag::BALLER, "emoji:1F3C0"},    {CostumeFlag::CYBORG, "emoji:1F916"},
    {CostumeFlag::QUIFFSTER, "emoji:1F3B8"}, {CostumeFlag::SUNFLOWER, "emoji:1F33B"},
    {CostumeFlag::CHEF, "emoji:1F373"},      {CostumeFlag::CATWALK, "emoji:1F460"},
    {CostumeFlag::SANTA, "emoji:1F385"},     {CostumeFlag::GRINCH, "emoji:1F384"},
    {CostumeFlag::SNOW, "emoji:26C4"},
};
// Taken from the array, so a new row extends the rotation by itself; a new costume also needs a
// case in Name.
constexpr int kArtCount = static_cast<int>(std::size(kArt));

const Color kBackdrop{0.09f, 0.14f, 0.3f, 1.0f};
const Color kCard{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
const Color kCloseRed{0.85f, 0.3f, 0.3f, 1.0f};
constexpr float kCardWidth = 300.0f, kCardHeight = 400.0f, kCardGap = 40.0f;

// Declared here because CostumeNameKey uses it before its definition at the end. Both unnamed
// namespaces are the same one, so this is a single function.
const char* Name(CostumeFlag flag);

}  // namespace

// A costume without a row gets Star, the picture Build also puts on the cards at first.
std::string AdPanel::CostumePicture(CostumeFlag flag) {
    for (const CostumeArt& a : kArt)
        if (a.flag == flag) return a.picture;
    return "Star";
}

// SANTA gives COSTUME_NAME_SANTA; the localised text is looked up under exactly this spelling.
std::string AdPanel::CostumeNameKey(CostumeFlag flag) {
    return std::string("COSTUME_NAME_") + Name(flag);
}

// The component sits on the canvas and the widgets under a child root, so _Close can switch off
// the root without deactivating the object that polls the overlay.
AdPanel& AdPanel::Build(engine::World& world) {
    engine::SceneObject& canvas = Canvas(world, "AdPanel", kSortOrder);
    auto& panel = canvas.add<AdPanel>();
    const engine::Handle<AdPanel> self(panel);

    engine::SceneObject& root = world.create("Ad", &canvas);
    root.add<engine::ui::UiRect>().fillParent();
    auto& backdrop = root.add<engine::ui::UiImage>();
    backdrop.setColor(kBackdrop);
    panel._root = root;
    engine::SceneObject& safe = SafeArea(world, root);

    engine::SceneObject& tag = Node(world, safe, "Tag", Vec2(0.0f, 1.0f), Vec2(110.0f, -80.0f), Vec2(150.0f, 80.0f));
    auto& tagBg = tag.add<engine::ui::UiImage>();
    tagBg.setSprite("RoundedRect");
    tagBg.setKind(engine::ui::UiImageKind::Sliced);
    tagBg.setColor(kGold);
    tagBg.setCatchesTaps(false);
    Label(world, tag, "Text", Vec2(0.5f), Vec2(0.0f), Vec2(140.0f, 70.0f), 40, "AD_PANEL_TAG").setColor(kDarkInk);

    // The handler holds a handle rather than a reference, so a tap after the panel is gone does
    // nothing.
    auto& close = Button(world, safe, "Close", Vec2(1.0f, 1.0f), Vec2(-90.0f, -80.0f), Vec2(110.0f, 110.0f),
                         kCloseRed, [self] { if (AdPanel* p = self.get()) p->OnClosePressed(); }, true);
    Icon(world, close.object(), "Icon", "Cross", 28.0f);
    auto& countdown = Label(world, safe, "Countdown", Vec2(1.0f, 1.0f), Vec2(-380.0f, -80.0f), Vec2(420.0f, 80.0f), 40);
    countdown.setAlignment(engine::ui::UiAlign::MiddleRight);
    panel._countdown = countdown;

    Label(world, safe, "Title", Vec2(0.5f, 0.5f), Vec2(0.0f, 520.0f), Vec2(960.0f, 260.0f), 84, "AD_PANEL_TITLE", true);
    for (std::size_t i = 0; i < kCards; ++i) {
        // Subtracting 1 centres a row of three: cards 0, 1 and 2 land at x -340, 0 and 340, from a
        // width of 300 and a gap of 40.
        const float x = (static_cast<float>(i) - 1.0f) * (kCardWidth + kCardGap);
        engine::SceneObject& card =
            Node(world, safe, "Costume", Vec2(0.5f), Vec2(x, 40.0f), Vec2(kCardWidth, kCardHeight));
        auto& bg = card.add<engine::ui::UiImage>();
        bg.setSprite("RoundedRect");
        bg.setKind(engine::ui::UiImageKind::Sliced);
        bg.setColor(kCard);
        bg.setCatchesTaps(false);
        engine::SceneObject& pic = Node(world, card, "Picture", Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(220.0f));
        auto& picture = Icon(world, pic, "Icon", "Star");
        // _Open reaches the picture and the name through these handles to put the current costume
        // on the card.
        panel._cardPictures[i] = picture;
        auto& name = Label(world, card, "Name", Vec2(0.5f, 0.0f), Vec2(0.0f, 70.0f), Vec2(280.0f, 110.0f), 40);
        name.setColor(kDarkInk);
        panel._cardNames[i] = name;
    }
    Label(world, safe, "Offer", Vec2(0.5f, 0.5f), Vec2(0.0f, -380.0f), Vec2(900.0f, 220.0f), 56, "AD_PANEL_OFFER", true);
    engine::SceneObject& box = Node(world, safe, "Box", Vec2(0.5f, 0.0f), Vec2(0.0f, 260.0f), Vec2(240.0f));
    Icon(world, box, "Icon", "emoji:1F381");
    root.setActive(false);
    return panel;
}

AdPanel* AdPanel::Instance() {
    return engine::Singleton<AdPanel>::get();
}

void AdPanel::onCreated() {
    engine::Singleton<AdPanel>::claim(*this);
}

// _showing remembers the last state seen, so _Open and _Close each run once per change. Opening
// comes before the countdown, which is therefore already written in the first frame the panel
// shows.
void AdPanel::onFrame() {
    const engine::AdOverlay& overlay = engine::Ads::service().overlay();
    if (overlay.visible && !_showing) _Open();
    if (!overlay.visible && _showing) _Close();
    if (_showing) _WriteCountdown(overlay.secondsLeft);
}

// Leaves _showing alone: onFrame closes the panel once the overlay is no longer visible. Presses
// while the panel is hidden are ignored.
void AdPanel::OnClosePressed() {
    if (!_showing) return;
    engine::Log::info("[ Ads ] The ad was closed early.");
    engine::Ads::service().skip();
}

void AdPanel::_Open() {
    _showing = true;
    for (std::size_t i = 0; i < kCards; ++i) {
        // The index wraps at the end of the table: with its 25 rows, a start at 24 takes rows 24,
        // 0 and 1 for the first three cards.
        const CostumeFlag flag = kArt[(_nextCostume + static_cast<int>(i)) % kArtCount].flag;
        _costumes[i] = flag;
        if (engine::ui::UiImage* p = _cardPictures[i].get()) p->setSprite(CostumePicture(flag));
        if (engine::ui::UiText* t = _cardNames[i].get()) t->setText(LocMaster::GetText(CostumeNameKey(flag)));
    }
    // Moves on by a full set, so the next ad starts with the costume after the last one shown.
    _nextCostume = (_nextCostume + static_cast<int>(kCards)) % kArtCount;
    // Activated last, when the cards already carry the new costumes.
    if (engine::SceneObject* r = _root.get()) r->setActive(true);
}

void AdPanel::_Close() {
    _showing = false;
    if (engine::SceneObject* r = _root.get()) r->setActive(false);
}

void AdPanel::_WriteCountdown(float secondsLeft) {
    engine::ui::UiText* t = _countdown.get();
    if (!t) return;
    std::string text = LocMaster::GetText("AD_PANEL_COUNTDOWN");
    // Rounds up, so 4.2 seconds read as 5 and 0 appears only when the time is out; a negative rest
    // is held at 0.
    const std::string n = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft))));
    // Works on a freshly fetched text, so the placeholder is there to replace on each call. Only
    // its first occurrence is replaced, 3 being its length, and a text without it is shown
    // unchanged.
    if (const auto at = text.find("<n>"); at != std::string::npos) text.replace(at, 3, n);
    t->setText(text);
}

// The label keeps its last text after closing, so _showing decides whether that text still counts.
std::string AdPanel::CountdownText() const {
    const engine::ui::UiText* t = _countdown.get();
    return _showing && t ? t->text() : std::string();
}

namespace {

const char* Name(CostumeFlag flag) {
    // There is no default label, so a compiler with switch warnings can point out a costume
    // without a case. NONE and values outside the enum reach the return below.
    switch (flag) {
        case CostumeFlag::OFFICER: return "OFFICER";
        case CostumeFlag::DESKJOB: return "DESKJOB";
        case CostumeFlag::MAESTRO: return "MAESTRO";
        case CostumeFlag::UNDIES: return "UNDIES";
        case CostumeFlag::BALLERINA: return "BALLERINA";
        case CostumeFlag::CHICKEN: return "CHICKEN";
        case CostumeFlag::ARTIST: return "ARTIST";
        case CostumeFlag::BABY: return "BABY";
        case CostumeFlag::BEAUTY: return "BEAUTY";
        case CostumeFlag::FITNESS: return "FITNESS";
        case CostumeFlag::SHOWER: return "SHOWER";
        case CostumeFlag::SLEEPY: return "SLEEPY";
        case CostumeFlag::SPORTS_FAN: return "SPORTS_FAN";
        case CostumeFlag::QUEST: return "QUEST";
        case CostumeFlag::ZOMBIE: return "ZOMBIE";
        case CostumeFlag::DELIVERY: return "DELIVERY";
        case CostumeFlag::BALLER: return "BALLER";
        case CostumeFlag::CYBORG: return "CYBORG";
        case CostumeFlag::QUIFFSTER: return "QUIFFSTER";
        case CostumeFlag::SUNFLOWER: return "SUNFLOWER";
        case CostumeFlag::CHEF: return "CHEF";
        case CostumeFlag::CATWALK: return "CATWALK";
        case CostumeFlag::SANTA: return "SANTA";
        case CostumeFlag::GRINCH: return "GRINCH";
        case CostumeFlag::SNOW: return "SNOW";
        case CostumeFlag::NONE: break;
    }
    return "NONE";
}

}  // namespace
