/*
 * Plays one clip for a scene object as a small state machine: Idle, Waiting for a start time, then
 * Sounding. The play position is worked out from Audio::clock() and an anchor, a pair of clock
 * time and clip position, and never asked of the device, so timing holds even without a voice.
 * Audio tracks the active players; collectDue reports the starts and ends that have come due and
 * runDue carries them out. pushToDevice sends the current gain, pitch and direction to the voice.
 */
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.01f;
const Vec3 kAhead(0.0f, 0.0f, 1.0f);

}  // namespace

// Copies the settings alone. Phase, voice and anchor are left out, so the copy does not take over
// the voice its source is playing on.
SoundPlayer::SoundPlayer(const SoundPlayer& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      rollOff_(other.rollOff_),
      curve_(other.curve_) {}

// A world torn down without quitting frees its objects without the disable and destroy calls.
SoundPlayer::~SoundPlayer() {
    if (phase_ == Phase::Idle && voice_ == 0) return;
    // Not live: publish then uses the stored position and gain instead of reading the transform
    // during teardown.
    if (phase_ == Phase::Sounding) publish(AudioEvent::Stop, Audio::clock(), false);
    if (Audio* a = audio()) {
        a->untrack(id());
        if (voice_) a->backend().releaseVoice(voice_);
    }
}

Audio* SoundPlayer::audio() const {
    return World::exists() ? World::current().findSystem<Audio>() : nullptr;
}

void SoundPlayer::setClip(std::shared_ptr<const SoundClip> clip) {
    if (clip == clip_) return;
    // Stops before the swap, so that the Stop record carries the old clip's name.
    stop();
    clip_ = std::move(clip);
}

void SoundPlayer::setVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void SoundPlayer::setPitch(float p) {
    // Keeps zero out of endTime, which divides by the pitch.
    if (!std::isfinite(p) || p <= 0) p = kMinPitch;
    if (p == pitch_) return;
    // Must run before the new pitch is stored, because the time played so far is measured at the
    // old one.
    reanchor();
    pitch_ = p;
}

void SoundPlayer::setLoop(bool on) {
    if (on == loop_) return;
    reanchor();
    loop_ = on;
}

void SoundPlayer::setSpatialBlend(float b) {
    spatialBlend_ = std::isfinite(b) ? std::clamp(b, 0.0f, 1.0f) : 0.0f;
}

bool SoundPlayer::playable() const {
    return alive() && enabled() && object().activeInScene();
}

void SoundPlayer::play() {
    playDelayed(0);
}

void SoundPlayer::playDelayed(float seconds) {
    if (!playable()) {
        Log::warning("[Audio] Cannot play a sound on '" + object().name() +
                     "': the player is disabled or inactive.");
        return;
    }
    if (!clip_ || !World::exists()) return;
    const double now = Audio::clock();
    const double delay = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    // The phase is read after catchUp, so a clip that call has already ended is not reported as
    // stopped as well.
    World::current().system<Audio>().catchUp(now);
    // A play that is still Waiting leaves no record; restart simply overwrites its start time.
    if (phase_ == Phase::Sounding) finish(AudioEvent::Stop, now);
    restart(now + delay);
    if (delay == 0) begin(now);
}

void SoundPlayer::restart(double startAt) {
    phase_ = Phase::Waiting;
    anchorTime_ = startAt;
    anchorPos_ = 0;
    World::current().system<Audio>().track(*this);
}

void SoundPlayer::begin(double now) {
    Audio* a = audio();
    if (!a) return;
    phase_ = Phase::Sounding;
    // A result of 0 means the device has no voice to give. The player still becomes Sounding, is
    // recorded and ends on time, only unheard.
    if (voice_ == 0) voice_ = a->backend().acquireVoice();
    // A start noticed late skips ahead to stay on the clock: due at 5.00 and run at 5.02 with
    // pitch 1, it begins 0.02 seconds into the clip, while the record keeps 5.00.
    if (voice_) a->backend().start(voice_, clip_, positionAt(now), params());
    publish(AudioEvent::Start, anchorTime_);
}

void SoundPlayer::finish(AudioEvent event, double at) {
    // Noted before the phase changes, since a delayed play cancelled while Waiting never sounded
    // and gets no record.
    const bool sounded = phase_ == Phase::Sounding;
    phase_ = Phase::Idle;
    if (sounded) publish(event, at);
    releaseVoice();
    if (Audio* a = audio()) a->untrack(id());
}

void SoundPlayer::releaseVoice() {
    if (voice_ == 0) return;
    if (Audio* a = audio()) {
        a->backend().stop(voice_);
        a->backend().releaseVoice(voice_);
    }
    voice_ = 0;
}

void SoundPlayer::stop() {
    if (phase_ == Phase::Idle) return;
    const double now = Audio::clock();
    if (Audio* a = audio()) a->catchUp(now);
    if (phase_ != Phase::Idle) finish(AudioEvent::Stop, now);
}

double SoundPlayer::endTime() const {
    const double length = clip_ ? clip_->length() : 0.0;
    // Clip seconds divided by pitch give clock seconds: anchored at 12 with 2 of 6 seconds played
    // and pitch 2, the clip ends at 14. Looping is not considered here, so callers test loop_
    // first.
    return anchorTime_ + std::max(0.0, length - anchorPos_) / pitch_;
}

bool SoundPlayer::isPlaying() const {
    if (phase_ == Phase::Idle) return false;
    // A play still waiting out its delay counts as playing too.
    return loop_ || Audio::clock() < endTime();
}

double SoundPlayer::positionAt(double now) const {
    if (phase_ == Phase::Idle || now <= anchorTime_) return phase_ == Phase::Idle ? 0.0 : anchorPos_;
    const double length = clip_ ? clip_->length() : 0.0;
    double pos = anchorPos_ + (now - anchorTime_) * pitch_;
    if (loop_ && length > 0) pos = std::fmod(pos, length);
    // Holds the position at the end of the clip between the moment it runs out and the moment its
    // End is run.
    return std::min(pos, length);
}

double SoundPlayer::time() const {
    return phase_ == Phase::Sounding ? positionAt(Audio::clock()) : 0.0;
}

// Pitch and looping change how the rest of the clip maps onto the clock, so the clock is re-pinned
// at the current position first.
void SoundPlayer::reanchor() {
    if (phase_ != Phase::Sounding) return;
    const double now = Audio::clock();
    if (Audio* a = audio()) a->catchUp(now);
    // Checked again because catchUp may have ended the clip. With no time elapsed, the old anchor
    // still holds.
    if (phase_ != Phase::Sounding || now <= anchorTime_) return;
    // positionAt still sees the old pitch and loop flag. A 3-second loop 7 seconds in is pinned at
    // 1, so turning looping off leaves 2 seconds to play at pitch 1.
    anchorPos_ = positionAt(now);
    anchorTime_ = now;
}

float SoundPlayer::distanceGain(float d) const {
    const float lo = std::max(minDistance_, 0.0f);
    const float hi = std::max(maxDistance_, lo);
    // Distances outside the range act as its nearest end, and one that is not finite counts as the
    // farthest.
    d = std::clamp(std::isfinite(d) ? d : hi, lo, hi);
    switch (rollOff_) {
        case RollOff::Linear:
            // With a range of 2 to 10, a distance of 4 gives 6/8 = 0.75, and 10 or more gives
            // silence.
            return hi > lo ? (hi - d) / (hi - lo) : 1.0f;
        case RollOff::Custom: {
            if (!curve_) return 1.0f;
            try {
                const float g = curve_(hi > 0 ? d / hi : 0.0f);
                return std::isfinite(g) ? std::clamp(g, 0.0f, 1.0f) : 0.0f;
            } catch (const std::exception& e) {
                // The curve is called again on later updates, so the flag keeps a failing one from
                // filling the log.
                if (!curveFailed_)
                    Log::error("[Audio] Roll-off curve on '" + object().name() + "' failed: " + e.what());
                curveFailed_ = true;
                return 1.0f;
            }
        }
        default:
            // Inverse distance: with the same 2 to 10 range, 4 gives 0.5. Beyond 10 the gain stays
            // at 0.2 and does not fade to silence.
            return d > 0 ? lo / d : 1.0f;
    }
}

float SoundPlayer::localGain() const {
    if (mute_) return 0.0f;
    float g = 1.0f;
    if (spatialBlend_ > 0) {
        const Audio* a = audio();
        const Vec3 listener = a ? a->listenerPosition() : Vec3(0.0f);
        g = distanceGain(glm::length(transform().position() - listener));
    }
    // The blend moves from no roll-off to full roll-off: volume 0.8, distance gain 0.5 and blend
    // 0.5 give 0.8 * 0.75 = 0.6.
    return volume_ * (1.0f + (g - 1.0f) * spatialBlend_);
}

float SoundPlayer::gain() const {
    return localGain() * Audio::masterVolume();
}

VoiceParams SoundPlayer::params(float localGain) const {
    VoiceParams p;
    p.gain = localGain;
    p.pitch = pitch_;
    p.loop = loop_;
    if (spatialBlend_ > 0) {
        const Audio* a = audio();
        const Vec3 from = a ? a->listenerPosition() : Vec3(0.0f);
        const Quat facing = a ? a->listenerRotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
        // Undoes the listener's rotation, so +z is ahead of the listener whichever way it faces.
        const Vec3 rel = glm::inverse(facing) * (transform().position() - from);
        const float len = glm::length(rel);
        // A part-3-D sound leans from straight ahead toward its true direction.
        if (len > 1e-5f) {
            const Vec3 lean = kAhead + (rel / len - kAhead) * spatialBlend_;
            const float leanLen = glm::length(lean);
            // At blend 0.5, a source along +x leans to (0.5, 0, 0.5), then is scaled to length 1.
            // A source straight behind cancels to zero there, so its true direction is used.
            p.direction = leanLen > 1e-5f ? lean / leanLen : rel / len;
        }
    }
    return p;
}

void SoundPlayer::publish(AudioEvent event, double at, bool live) {
    if (live) {
        lastPosition_ = transform().position();
        lastGain_ = gain();
    }
    AudioRecord r;
    r.time = at;
    r.event = event;
    r.clip = clip_ ? clip_->name() : std::string();
    r.volume = volume_;
    r.pitch = pitch_;
    r.position = lastPosition_;
    r.spatialBlend = spatialBlend_;
    r.gain = lastGain_;
    r.loop = loop_;
    r.player = id();
    AudioRecorder::publish(r);
}

void SoundPlayer::collectDue(double now, std::vector<Audio::Due>& out) const {
    if (phase_ == Phase::Idle) return;
    Handle<SoundPlayer> self(const_cast<SoundPlayer*>(this));
    // A short clip can come due twice in one call: started at 5.0 and 0.1 seconds long, at 5.2 it
    // reports both its Start and its End at 5.1.
    if (phase_ == Phase::Waiting && anchorTime_ <= now) out.push_back({anchorTime_, AudioEvent::Start, self});
    if (!loop_ && endTime() <= now) out.push_back({endTime(), AudioEvent::End, self});
}

void SoundPlayer::runDue(AudioEvent event, double at, double now) {
    // The phase is tested again because an event run earlier may have stopped or restarted this
    // player since the list was made.
    if (event == AudioEvent::Start && phase_ == Phase::Waiting)
        begin(now);
    else if (event == AudioEvent::End && phase_ != Phase::Idle)
        finish(AudioEvent::End, at);
}

void SoundPlayer::pushToDevice() {
    if (phase_ != Phase::Sounding || voice_ == 0) return;
    lastPosition_ = transform().position();
    // The distance roll-off is worked out once for both.
    const float local = localGain();
    // The stored gain includes the master volume, as in gain(); the value passed to the device
    // leaves it out.
    lastGain_ = local * Audio::masterVolume();
    if (Audio* a = audio()) a->backend().update(voice_, params(local));
}

void SoundPlayer::detachFromAudio() {
    // Forgets the voice without releasing it or publishing a Stop. The destructor then finds
    // nothing to undo.
    phase_ = Phase::Idle;
    voice_ = 0;
}

void SoundPlayer::onDisabled() {
    stop();
}

void SoundPlayer::onDestroyed() {
    stop();
    releaseVoice();
}

}  // namespace engine
