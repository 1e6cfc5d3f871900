/*
 * Turns the car asset's JSON into a fixed array with one entry per vehicle kind and looks entries
 * up by flag. FromJson first gives each slot its flag and template name, then lays the JSON's
 * fields over the defaults, so the array is complete even without an asset. All parses once and
 * keeps the result. Find indexes straight into it, which works because slot i holds flag i + 1.
 */
#include "traffic/content/CarCatalog.h"

#include <string>

#include "core/qvlib/AssetFields.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

using BriskoTools::VehicleTypeFlag;

namespace {

constexpr const char* kTag = "CarCatalog";

CarCatalog::Entry Read(const QvLib::AssetFields& f, CarCatalog::Entry e) {
    e.width = f.number("width", e.width);
    e.length = f.number("length", e.length);
    e.height = f.number("height", e.height);
    e.mass = f.number("mass", e.mass);
    e.wheelRadius = f.number("wheelRadius", e.wheelRadius);
    e.wheelWidth = f.number("wheelWidth", e.wheelWidth);
    e.frontAxle = f.number("frontAxle", e.frontAxle);
    e.backAxle = f.number("backAxle", e.backAxle);
    e.track = f.number("track", e.track);
    e.visibleWheels = f.flag("visibleWheels", e.visibleWheels);
    e.paint = f.color("paint", e.paint);
    e.trim = f.color("trim", e.trim);
    return e;
}

}  // namespace

std::array<CarCatalog::Entry, CarCatalog::kKinds> CarCatalog::FromJson(const nlohmann::json* json) {
    std::array<CarCatalog::Entry, CarCatalog::kKinds> all;
    for (int i = 0; i < CarCatalog::kKinds; ++i) {
        CarCatalog::Entry& e = all[static_cast<size_t>(i)];
        e.flag = static_cast<VehicleTypeFlag>(i + 1);
        // Drops the four characters of "VTF_", so "VTF_Taxi" gives "Car_Taxi"; templates are
        // registered and found under this name.
        e.templateName = "Car_" + std::string(BriskoTools::ToString(e.flag).substr(4));
    }
    const nlohmann::json* cars = json && json->is_object() && json->contains("cars") ? &json->at("cars") : nullptr;
    if (!cars || !cars->is_object()) {
        engine::Log::error(std::string("[CarCatalog] '") + CarCatalog::kAssetPath +
                           "' is missing or has no \"cars\"; every car keeps the default size and white paint.");
        return all;
    }
    for (CarCatalog::Entry& e : all) {
        // Rows are keyed by the full flag name, prefix included, unlike the template name.
        const std::string kind(BriskoTools::ToString(e.flag));
        if (!cars->contains(kind) || !cars->at(kind).is_object()) {
            engine::Log::warning("[CarCatalog] No row for " + kind + "; it keeps the default size and white paint.");
            continue;
        }
        // The entry goes in as its own fallback, so absent fields keep their defaults, and flag
        // and templateName, which Read leaves alone, survive the assignment.
        e = Read(QvLib::AssetFields(cars->at(kind), kTag, kind), e);
    }
    return all;
}

const std::array<CarCatalog::Entry, CarCatalog::kKinds>& CarCatalog::All() {
    static const auto all = FromJson(engine::Resources::loadJson(kAssetPath).get());
    return all;
}

const CarCatalog::Entry* CarCatalog::Find(VehicleTypeFlag flag) {
    // Flag value 1 maps to slot 0; value 0 gives -1 and is refused by the range check.
    const int i = static_cast<int>(flag) - 1;
    if (i < 0 || i >= kKinds) return nullptr;
    return &All()[static_cast<size_t>(i)];
}
