/*
 * Reads each field of the asset through AssetFields, passing the value a new Sound already holds
 * as the fallback, so those defaults stay in one place, the member initialisers.
 */
#include "core/Sound.h"

#include "core/qvlib/AssetFields.h"

Sound Sound::fromJson(const nlohmann::json& json, std::string_view name) {
    const QvLib::AssetFields f(json, typeTag, std::string(name));
    Sound s;
    s.clip = f.clip("clip");
    s.identifier = f.text("identifier", s.identifier);
    s.volume = f.number("volume", s.volume);
    s.pitch = f.number("pitch", s.pitch);
    s.looping = f.flag("looping", s.looping);
    s.spatialBlend = f.number("spatialBlend", s.spatialBlend);
    s.minDistance = f.number("minDistance", s.minDistance);
    s.maxDistance = f.number("maxDistance", s.maxDistance);
    return s;
}
