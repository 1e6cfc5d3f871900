/*
 * Plays the logo as a single routine, started on the first frame, that takes one of three ways.
 * With transitionIn set, it brings the logo in, plays the sound and loads the game scene.
 * Otherwise it skips everything if the intro has already played, or shows the logo for a moment
 * and fades it out together with the backdrop. Only these last two call onHandOver.
 */
#include "core/PindleIntro.h"

#include "core/BuildOptions.h"
#include "core/ColourPalette.h"
#include "core/PersistentData.h"
#include "core/qvlib/QvAudio.h"
#include "core/qvlib/QvTween.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"

using QvLib::QvTween;

namespace {
void setActive(engine::ui::UiImage* image, bool on) {
    if (image) image->object().setActive(on);
}
engine::Color withAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

void PindleIntro::onCreated() {
    // Both logos stay hidden until Sequence knows which one belongs to the build.
    setActive(Background.get(), true);
    setActive(LogoCN.get(), false);
    setActive(LogoWW.get(), false);
}

void PindleIntro::onFirstFrame() { startRoutine(Sequence()); }

// The logo sound is a bare clip that ignores the volume of the game's sounds, except when they are off.
void PindleIntro::PlayLogoSound() {
    if (!pindleSFX || QvLib::QvAudio::AUDIO_MULTIPLIER <= 0.0f) return;
    QvLib::QvAudio::PlayEffect(pindleSFX, engine::Vec3(0.0f), 1.0f, 1.0f, 1.25f, false);
}

engine::Routine PindleIntro::Sequence() {
    const auto* persistent = Managers::PersistentData::Instance();
    // Without a PersistentData instance the intro counts as not yet played, so the logo is shown.
    if (!transitionIn && persistent && persistent->IntroPlayed()) {
        if (onHandOver) onHandOver();
        object().setActive(false);
        co_return;
    }
    // Alpha is forced to 1 so the backdrop fully covers what lies behind it, whatever alpha the
    // palette colour has.
    originalBackgroundColor = withAlpha(ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BACKGROUND_UI), 1.0f);
    if (engine::ui::UiImage* bg = Background.get()) bg->setColor(originalBackgroundColor);
    // Options set on this component win over the active ones; with neither, the LogoWW picture is
    // used.
    const BuildOptions* options = buildOptions ? buildOptions.get() : BuildOptions::Active();
    Logo = options && options->CN_VERSION() ? LogoCN : LogoWW;
    const engine::Color secondary = ColourPalette::GetColour(ColourPalette::Palette::P_CORE_SECONDARY_UI);
    engine::ui::UiImage* logo = Logo.get();
    if (logo) logo->setColor(secondary);

    if (transitionIn) {
        co_await engine::wait::seconds(0.5f);
        if (logo) {
            // The logo starts clear and at zero size, so nothing shows before the delayed tweens
            // begin. They end 0.75 + 0.25 = 1 second from here, which leaves 2.5 of the 3.5
            // seconds below for the finished logo.
            logo->setColor(withAlpha(secondary, 0.0f));
            logo->rect().setScale(0.0f);
            QvTween::TweenColor(*logo, QvTween::EaseType::EaseIn, 0.25f, withAlpha(secondary, 1.0f),
                                {.setActive = true, .delay = 0.75f});
            QvTween::TweenScale(logo->rect(), QvTween::EaseType::EaseIn, 0.25f, kLogoScale, {.delay = 0.75f});
        }
        PlayLogoSound();
        co_await engine::wait::seconds(3.5f);
        engine::World::current().loadScene(gameSceneName);
        co_return;
    }
    if (logo) {
        logo->object().setActive(true);
        logo->rect().setScale(kLogoScale);
    }
    co_await engine::wait::seconds(0.5f);
    if (logo) {
        logo->setColor(withAlpha(secondary, 1.0f));
        QvTween::TweenColor(*logo, QvTween::EaseType::EaseOut, FadeOutTime, withAlpha(secondary, 0.0f),
                            {.setActive = false});
    }
    if (engine::ui::UiImage* bg = Background.get()) {
        bg->setColor(originalBackgroundColor);
        QvTween::TweenColor(*bg, QvTween::EaseType::EaseOut, FadeOutTime, withAlpha(originalBackgroundColor, 0.0f),
                            {.setActive = false});
    }
    if (onHandOver) onHandOver();
}
