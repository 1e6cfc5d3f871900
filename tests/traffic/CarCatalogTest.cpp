// The car catalogue read from its data asset: a row's fields land on its kind; a missing asset, row or
// field, or one of the wrong shape, keeps the defaults and says so.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "traffic/content/CarCatalog.h"

namespace {

using BriskoTools::VehicleTypeFlag;
using engine::LogLevel;

// Rows are stored without a slot for flag 0, so the flag with value 1 sits at index 0. Pass a real
// kind: 0 would wrap round to a huge index.
const CarCatalog::Entry& Row(const std::array<CarCatalog::Entry, CarCatalog::kKinds>& all, VehicleTypeFlag f) {
    return all[static_cast<size_t>(f) - 1];
}

TEST(CarCatalogAsset, ARowsFieldsLandOnItsKind) {
    const auto json = nlohmann::json::parse(
        R"({"cars": {"VTF_Bus": {"mass": 64, "length": 5.2, "visibleWheels": false, "paint": [0.1, 0.2, 0.3, 0.5]}}})");
    const auto all = CarCatalog::FromJson(&json);
    const CarCatalog::Entry& bus = Row(all, VehicleTypeFlag::VTF_Bus);
    EXPECT_EQ(bus.flag, VehicleTypeFlag::VTF_Bus);
    EXPECT_EQ(bus.templateName, "Car_Bus");
    EXPECT_FLOAT_EQ(bus.mass, 64.0f);
    EXPECT_FLOAT_EQ(bus.length, 5.2f);
    EXPECT_FALSE(bus.visibleWheels);
    // Exact comparison works because each decimal narrows to the same float as the literal beside
    // it.
    EXPECT_EQ(bus.paint, (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_FLOAT_EQ(bus.width, CarCatalog::Entry{}.width) << "an absent field keeps its default";
}

// Each case breaks the whole asset or the red car's row, so that one row is enough to look at
// afterwards. Paint is taken whole or not at all: [1, 0, "red", 1] has the right length and three
// good numbers, yet the default colour stays.
TEST(CarCatalogAsset, BrokenInputKeepsTheDefaultsAndSaysSo) {
    struct Case {
        std::optional<const char*> json;  // nullopt: no asset at all
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {std::nullopt, LogLevel::Error, "[CarCatalog] 'Traffic/CarCatalog' is missing or has no \"cars\""},
        {R"({"cars": 3})", LogLevel::Error, "is missing or has no \"cars\""},
        {R"({"cars": {}})", LogLevel::Warning, "[CarCatalog] No row for VTF_RedCar"},
        {R"({"cars": {"VTF_RedCar": 7}})", LogLevel::Warning, "[CarCatalog] No row for VTF_RedCar"},
        {R"({"cars": {"VTF_RedCar": {"paint": [1, 0, 0]}}})", LogLevel::Warning,
         "[CarCatalog] VTF_RedCar: paint is not [r, g, b, a]"},
        {R"({"cars": {"VTF_RedCar": {"paint": [1, 0, "red", 1]}}})", LogLevel::Warning,
         "[CarCatalog] VTF_RedCar: paint is not [r, g, b, a]"},
        {R"({"cars": {"VTF_RedCar": {"mass": "heavy"}}})", LogLevel::Warning,
         "[CarCatalog] VTF_RedCar: ignored the 'mass' field"},
    };
    const CarCatalog::Entry defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.value_or("(no asset)"));
        // A fresh capture per case, so a line logged by an earlier case cannot satisfy this one.
        engine::LogCapture log;
        const nlohmann::json json = c.json ? nlohmann::json::parse(*c.json) : nlohmann::json();
        // A missing asset is passed as a null pointer, which is a different input from a JSON
        // value that holds nothing.
        const auto all = CarCatalog::FromJson(c.json ? &json : nullptr);
        EXPECT_TRUE(log.contains(c.level, c.line));
        const CarCatalog::Entry& red = Row(all, VehicleTypeFlag::VTF_RedCar);
        // Flag and template name come from the kind and not from the asset, so they are right even
        // when nothing could be read.
        EXPECT_EQ(red.flag, VehicleTypeFlag::VTF_RedCar);
        EXPECT_EQ(red.templateName, "Car_RedCar");
        EXPECT_EQ(red.paint, defaults.paint);
        EXPECT_FLOAT_EQ(red.mass, defaults.mass);
    }
}

}  // namespace
