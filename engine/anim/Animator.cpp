/*
 * Runs a small state machine over clips and writes the resulting pose to the bound child objects.
 * SetBool or the end of a one-shot clip leads to enter, which snapshots the current pose; advance
 * then moves time on, and pose blends from that snapshot to the rest pose plus the clip's offsets.
 * Bones are bound by path once and stay in bones_ across states and controllers, so the rest pose
 * is not taken again from an animated one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
const std::string kNoState;
}

// Bound bones point into the original's tree; the copy binds its own on first use.
Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), bools_(other.bools_) {
    // state_ points into the controller's state list, which the shared controller_ keeps alive.
    // The copy begins at the entry state with time 0 and an empty write log, though it inherits
    // the parameters.
    if (controller_) state_ = controller_->find(controller_->entry);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    // Every bone the set moves is posed every frame, so others may add to the pose after it.
    if (controller_)
        for (const auto& st : controller_->states)
            if (st.clip)
                for (const auto& t : st.clip->tracks) bone(t.path);
    // state_ may still point into the controller just released, so it has to be replaced here
    // before anything reads it.
    enter(controller_ ? controller_->find(controller_->entry) : nullptr);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (static_cast<int>(writes_.size()) >= kMaxWrites) writes_.erase(writes_.begin());
    writes_.push_back(Write{std::string(parameter), value});
    // Stored before enter runs, because enter clears the parameter of the state it starts. A true
    // value that no state claims stays true.
    bools_[std::string(parameter)] = value;
    if (!value || !controller_) return;
    // Setting the parameter again while its state is running restarts that state from time 0.
    if (const auto* s = controller_->forParameter(parameter)) enter(s);
}

bool Animator::GetBool(std::string_view parameter) const {
    const auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
}

const std::string& Animator::currentState() const { return state_ ? state_->name : kNoState; }

void Animator::enter(const AnimatorController::State* state) {
    // Snapshotting what the bones show now, even in the middle of a blend, lets the next state
    // start without a jump.
    for (auto& [path, b] : bones_) {
        if (SceneObject* o = b.object.get()) {
            b.fromPosition = o->transform().localPosition();
            b.fromRotation = o->transform().localRotation();
            b.fromScale = o->transform().localScale();
        }
    }
    state_ = state;
    // Forces pose to rebuild trackBones_, as a clip of another controller could occupy the same
    // address as the old one.
    posedClip_ = nullptr;
    stateTime_ = 0.0f;
    if (state_ && !state_->boolParameter.empty()) bools_[state_->boolParameter] = false;
    if (state_ && state_->clip)
        for (const auto& t : state_->clip->tracks) bone(t.path);
}

Animator::Bone* Animator::bone(const std::string& path) {
    auto it = bones_.find(path);
    if (it != bones_.end()) return it->second.object ? &it->second : nullptr;
    SceneObject* o = object().find(path);
    Bone b;
    if (o) {
        b.object = o;
        b.restPosition = b.fromPosition = o->transform().localPosition();
        b.restRotation = b.fromRotation = o->transform().localRotation();
        b.restScale = b.fromScale = o->transform().localScale();
    }
    // A path that matches no child is stored too, with an empty handle, so the tree is searched
    // once per path. Map nodes do not move on insertion, which keeps the pointers in trackBones_
    // valid.
    auto& stored = bones_.emplace(path, b).first->second;
    return o ? &stored : nullptr;
}

void Animator::advance(float dt) {
    if (!state_) return;
    stateTime_ += std::max(0.0f, dt);
    const AnimationClip* clip = state_->clip.get();
    if (clip && !clip->loop && stateTime_ >= clip->length) {
        // Time past the end is dropped: with length 1, going from 0.98 by 0.05 starts the entry
        // state at 0, not 0.03.
        enter(controller_->find(controller_->entry));
        clip = state_ ? state_->clip.get() : nullptr;
    }
    pose();
}

void Animator::pose() {
    const AnimationClip* clip = state_ ? state_->clip.get() : nullptr;
    float t = stateTime_;
    // Only the sampling time wraps, 2.25 becoming 0.25 for a length of 1. stateTime_ keeps
    // growing, so the blend below does not start again on each loop. The length test avoids fmod
    // by zero, which gives NaN.
    if (clip && clip->loop && clip->length > 0.0f) t = std::fmod(t, clip->length);
    // Bones the current clip does not move must lose the previous clip's offsets to return to
    // rest.
    for (auto& [path, b] : bones_) b.offsets = Offsets{};
    if (clip) {
        if (posedClip_ != clip) {
            trackBones_.clear();
            for (const auto& track : clip->tracks) {
                const auto it = bones_.find(track.path);
                trackBones_.push_back(it != bones_.end() ? &it->second : nullptr);
            }
            posedClip_ = clip;
        }
        for (size_t i = 0; i < clip->tracks.size(); ++i) {
            if (!trackBones_[i]) continue;
            const auto& track = clip->tracks[i];
            Offsets& o = trackBones_[i]->offsets;
            const float v = track.curve.evaluate(t);
            switch (track.property) {
                case ClipProperty::PositionX: o.position.x = v; break;
                case ClipProperty::PositionY: o.position.y = v; break;
                case ClipProperty::PositionZ: o.position.z = v; break;
                case ClipProperty::RotationX: o.euler.x = v; break;
                case ClipProperty::RotationY: o.euler.y = v; break;
                case ClipProperty::RotationZ: o.euler.z = v; break;
                case ClipProperty::Scale: o.scale = v; break;
            }
        }
    }
    // Blend weight, for example 0.03 / 0.12 = 0.25; from 0.12 seconds on the target pose applies
    // in full.
    const float w = std::clamp(stateTime_ / kBlend, 0.0f, 1.0f);
    for (auto& [path, b] : bones_) {
        SceneObject* o = b.object.get();
        if (!o) continue;
        const Offsets& off = b.offsets;
        // Targets are built from the rest pose, not the current one, so offsets do not pile up
        // from frame to frame.
        const Vec3 p = b.restPosition + off.position;
        const Quat r = b.restRotation * math::euler(off.euler);
        const Vec3 s = b.restScale * off.scale;
        Transform& tr = o->transform();
        tr.setLocalPose(glm::mix(b.fromPosition, p, w), glm::slerp(b.fromRotation, r, w));
        tr.setLocalScale(glm::mix(b.fromScale, s, w));
    }
}

void Animator::onLateFrame() { advance(Time::delta()); }

}  // namespace engine
