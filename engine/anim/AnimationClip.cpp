/*
 * Turns clip JSON into a list of tracks, each a child path, a property and a curve, and settles
 * the clip's length. Errors are thrown rather than logged, so a bad track rejects the whole clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

ClipProperty PropertyFrom(const std::string& text) {
    static const std::pair<const char*, ClipProperty> kNames[] = {
        {"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
        {"position.z", ClipProperty::PositionZ}, {"rotation.x", ClipProperty::RotationX},
        {"rotation.y", ClipProperty::RotationY}, {"rotation.z", ClipProperty::RotationZ},
        {"scale", ClipProperty::Scale},
    };
    for (const auto& [n, p] : kNames)
        if (text == n) return p;
    throw std::runtime_error("unknown clip property \"" + text + "\"");
}

}  // namespace

AnimationClip AnimationClip::fromJson(const nlohmann::json& json, std::string_view name) {
    AnimationClip clip;
    clip.name = std::string(name);
    clip.loop = json.value("loop", false);
    const auto& tracks = json.at("tracks");
    if (!tracks.is_array()) throw std::runtime_error("\"tracks\" must be a list");
    float lastKey = 0.0f;
    for (const auto& t : tracks) {
        ClipTrack track;
        track.path = t.at("path").get<std::string>();
        track.property = PropertyFrom(t.at("property").get<std::string>());
        // The curve reads "keys" from the track object itself, beside "path" and "property".
        track.curve = Curve::fromJson(t);
        lastKey = std::max(lastKey, track.curve.endTime());
        clip.tracks.push_back(std::move(track));
    }
    clip.length = json.value("length", 0.0f);
    // Written as a negated test so that NaN also falls back, along with zero and negative lengths.
    // Tracks ending at 0.5 and 1.2 then give 1.2; a clip without tracks stays at 0.
    if (!(clip.length > 0.0f)) clip.length = lastKey;
    return clip;
}

}  // namespace engine
