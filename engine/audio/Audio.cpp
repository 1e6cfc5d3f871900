/*
 * Picks an output device when a world's audio is built, then drives the playing sounds from a
 * Present hook. Each update runs the starts and ends that are due, lets the live players push
 * their state to the backend, and closes the backend's frame. Players are held by handle and not
 * owned, so those that have gone are skipped or swept out. The static settings are shared by every
 * world in the process.
 */
#include "engine/audio/Audio.h"

#include <cstdlib>
#include <fstream>

#include <algorithm>

#include "engine/audio/ClipBank.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Settings {
    bool forceNull = false;
    float master = 1;
    Audio::DeviceOpener opener;
    // Lasts until the static reset, so further worlds without a device add no more warnings.
    bool warnedNoDevice = false;
};

Settings& settings() {
    static Settings s;
    return s;
}

ENGINE_STATIC_RESET([] { settings() = Settings{}; });

// With no sound card in the kernel (and no remote sound server), asking OpenAL only fills the console
// with the sound library's own complaints.
bool kernelReportsNoSoundCard() {
    if (std::getenv("PULSE_SERVER")) return false;
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string line;
    // Only the first line is looked at. If there is none, the answer is false and OpenAL is still
    // tried.
    return std::getline(cards, line) && line.find("no soundcards") != std::string::npos;
}

std::unique_ptr<AudioBackend> openDefaultDevice(std::string& why) {
    if (kernelReportsNoSoundCard()) {
        why = "no output device";
        return nullptr;
    }
    return OpenAlBackend::open(why);
}

// Never returns null, so backend_ is used elsewhere without a check. A forced null device comes
// first: the opener is not called and nothing is logged.
std::unique_ptr<AudioBackend> openDevice() {
    Settings& s = settings();
    if (s.forceNull) return std::make_unique<NullAudioBackend>();
    std::string why;
    std::unique_ptr<AudioBackend> device = s.opener ? s.opener(why) : openDefaultDevice(why);
    if (device) return device;
    if (!s.warnedNoDevice)
        Log::warning("[Audio] " + (why.empty() ? std::string("no output device") : why) +
                     "; sounds play silently.");
    s.warnedNoDevice = true;
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

Audio::Audio(World& world) : world_(world), backend_(openDevice()) {
    hook_ = world_.addHook(FramePhase::Present, [this] { update(); });
}

Audio::~Audio() {
    // The hook captures this, so it is removed before the members go.
    world_.removeHook(hook_);
    ClipBank::stopPreparing();
    for (auto& h : playing_)
        if (SoundPlayer* p = h.get()) p->detachFromAudio();
}

void Audio::forceNullDevice(bool on) {
    settings().forceNull = on;
}
bool Audio::nullDeviceForced() {
    return settings().forceNull;
}
void Audio::setMasterVolume(float v) {
    // Out-of-range values are clamped, so 2.5 gives 1 and -1 gives 0; NaN and infinities give 1.
    settings().master = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
float Audio::masterVolume() {
    return settings().master;
}
void Audio::setDeviceOpener(DeviceOpener opener) {
    settings().opener = std::move(opener);
}
double Audio::clock() {
    return Time::realPrecise();
}

NullAudioBackend* Audio::nullDevice() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void Audio::setListenerPose(const Vec3& position, const Quat& rotation) {
    listenerPos_ = position;
    listenerRot_ = rotation;
}

Vec3 Audio::listenerPosition() const {
    if (SceneObject* o = listener_.get()) return o->transform().position();
    return listenerPos_;
}

Quat Audio::listenerRotation() const {
    if (SceneObject* o = listener_.get()) return o->transform().rotation();
    return listenerRot_;
}

void Audio::track(SoundPlayer& p) {
    Handle<SoundPlayer> h(p);
    if (std::find(playing_.begin(), playing_.end(), h) == playing_.end()) playing_.push_back(h);
}

void Audio::untrack(int32_t playerId) {
    std::erase_if(playing_, [playerId](const Handle<SoundPlayer>& h) { return h.id() == playerId; });
}

void Audio::catchUp(double now) {
    // The loop below dereferences each handle unchecked, so dead ones must go first.
    std::erase_if(playing_, [](const Handle<SoundPlayer>& h) { return !h; });
    // Gathered from all players before anything runs. If A starts at 1.0 and ends at 1.5 while B
    // starts at 1.2, the order is A's start, B's start, A's end.
    std::vector<Due> due;
    for (auto& h : playing_) h->collectDue(now, due);
    // Starts and ends of different players interleave by time; one player's start precedes its end.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
    // Each player is looked up afresh, as an earlier event may have removed it.
    for (auto& d : due)
        if (SoundPlayer* p = d.player.get()) p->runDue(d.event, d.time, now);
}

void Audio::update() {
    const double now = clock();
    catchUp(now);
    backend_->setListenerGain(masterVolume());
    // A custom roll-off curve is game code; whatever it does, this walk stays valid.
    const auto players = playing_;
    for (auto& h : players)
        if (SoundPlayer* p = h.get()) p->pushToDevice();
    backend_->endFrame();
    // Off the start-up path, and never on the null device, where unheard clips are never made.
    if (!preparing_ && !backend_->isNull()) {
        // Set once per Audio, so a worker that was stopped is not asked for again by later frames.
        preparing_ = true;
        ClipBank::prepareAllInBackground();
    }
}

}  // namespace engine
