// Shared set-up of the layered-medium tests: a cleared model, a small soil
// table, generated weather years and a finiteness check of whole blocks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/media/nutrient_cycling.h"
#include "model/media/pasture_soil.h"
#include "model/media/response_functions.h"
#include "model/media/soil_nitrogen.h"
#include "model/media/soil_water.h"
#include "model/media/stack_gas.h"
#include "model/soil_state.h"
#include "records/records.h"
#include "tools/weather_generator.h"

namespace soil_test {

// The site soil of the tests (a loam) and the lot soil (type 12).
inline constexpr int kSiteSoil = 3;

struct SoilColumn {
    float AvailableWater, TranspirationLimit, Albedo, Stage1Limit, BulkDensity, OrganicMatter, Silt, Clay,
        Sand, CurveNumber, Drainage;
};

inline void SetSoilColumn(int type, const SoilColumn& c) {
    SoilTypeTable& t = MANURE.SoilTypeTable;
    t(SoilRow::AvailableWater, type) = c.AvailableWater;
    t(SoilRow::TranspirationLimit, type) = c.TranspirationLimit;
    t(SoilRow::Albedo, type) = c.Albedo;
    t(SoilRow::Stage1Limit, type) = c.Stage1Limit;
    t(SoilRow::BulkDensity, type) = c.BulkDensity;
    t(SoilRow::OrganicMatter, type) = c.OrganicMatter;
    t(SoilRow::Silt, type) = c.Silt;
    t(SoilRow::Clay, type) = c.Clay;
    t(SoilRow::Sand, type) = c.Sand;
    t(SoilRow::CurveNumber, type) = c.CurveNumber;
    t(SoilRow::Drainage, type) = c.Drainage;
}

inline constexpr SoilColumn kLoam{150.0f, 0.5f, 0.13f, 6.0f, 1.4f, 2.5f, 40.0f, 20.0f, 40.0f, 75.0f, 0.5f};
inline constexpr SoilColumn kLoamySand{60.0f, 0.5f, 0.2f, 8.0f, 1.5f, 1.5f, 12.0f, 8.0f, 80.0f, 70.0f, 0.6f};

// Weather of a year: a generated year of one of the bundled sites, or the
// dairy region's year pushed to an extreme.
enum class Climate { DairyRegion, SouthernPasture, NoRain, DailyDownpour, FrozenWinter, Hot };

inline const char* ClimateName(Climate c) {
    switch (c) {
        case Climate::DairyRegion:
            return "DairyRegion";
        case Climate::SouthernPasture:
            return "SouthernPasture";
        case Climate::NoRain:
            return "NoRain";
        case Climate::DailyDownpour:
            return "DailyDownpour";
        case Climate::FrozenWinter:
            return "FrozenWinter";
        case Climate::Hot:
            return "Hot";
    }
    return "";
}

inline void GenerateWeather(Climate climate) {
    const weather_generator::SiteClimate* site = weather_generator::FindSite(
        climate == Climate::SouthernPasture ? "southern_pasture" : "dairy_region");
    weather_generator::Generator generator(*site);
    WeatherYear& w = GENERAL.WeatherYear;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const weather_generator::Day day = generator.Next(2001, d);
        w.DateCode(d) = static_cast<float>(day.dateCode);
        w.SolarRadiation(d) = static_cast<float>(day.solarRadiation);
        w.MeanTemperature(d) = static_cast<float>(day.meanTemperature);
        w.MaxTemperature(d) = static_cast<float>(day.maxTemperature);
        w.MinTemperature(d) = static_cast<float>(day.minTemperature);
        w.Precipitation(d) = static_cast<float>(day.precipitation);
        w.Wind(d) = static_cast<float>(day.wind);

        // The extremes.
        float shift = 0.0f;
        if (climate == Climate::FrozenWinter && (d <= 90 || d >= 305)) shift = -25.0f;  // about -30 degC
        if (climate == Climate::Hot) shift = 15.0f;  // summer maxima above 40 degC
        w.MeanTemperature(d) += shift;
        w.MaxTemperature(d) += shift;
        w.MinTemperature(d) += shift;
        if (climate == Climate::NoRain) w.Precipitation(d) = 0.0f;
        if (climate == Climate::DailyDownpour) w.Precipitation(d) = 80.0f;
    }
}

// A cleared model with the soil table, a dairy herd and the year's weather.
inline void ResetSoilModel(Climate climate = Climate::DairyRegion) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Soil = {};
    Chain = {};
    Herd = {};
    ResetResponseFunctionState();
    ResetSoilWaterState();
    ResetSoilNitrogenState();
    ResetPastureSoilState();
    ResetNutrientCyclingState();
    ResetStackGasState();

    SetSoilColumn(kSiteSoil, kLoam);
    SetSoilColumn(12, kLoamySand);
    GENERAL.SoilType = kSiteSoil;
    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.RunControl.SimulationYear = 1;
    GENERAL.RunControl.NumberOfYears = 1;
    FDCOW.NumberOfCows = 100;
    FDCOW.NumberOfOlderHeifers = 40;
    FDCOW.NumberOfYoungHeifers = 45;
    Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal) = 12.0f * 20.0f;  // the year's sum of the monthly fecal N [kg N/day]
    MANURE.RainNitrogen = 1.0f;
    MANURE.SoilSiteValues(SoilSite::MineralisationRate) = 1.0f;
    MANURE.ManureTanFraction = 0.5f;
    for (int d = 1; d <= kDaysPerYear; ++d) Chain.ConfinementFraction(d) = 1.0f;
    GenerateWeather(climate);
}

// A bedded pack of four layers on housing side `side` (straw bedding, 40 cm
// deep, 0.2 ha), with the manure chain's values for the day.
inline void PlaceBeddedPack(int side) {
    PackState& pack = Chain.Pack;
    pack.HousingSide = side;
    pack.SideLotKind(side) = 2;
    (side == 1 ? GENERAL.CowHousing : GENERAL.HeiferHousing) = 2;
    GENERAL.MediumArea(Medium::LotOrBedding) = 0.2f;
    pack.PackDepth = 40.0f;
    pack.StackDryBulkDensity = 250.0f;
    pack.LotFecalNitrogen = 10.0f;
    pack.PackBeddingDryMatter = 50.0f;
    pack.BeddingNitrogenContent = 0.004f;
    pack.BeddingCarbonNitrogenRatio = 105.0f;
    MANURE.BeddingType(DairyGroup::EarlyLactation, BeddingSystemOfSide(side)) = 5;  // straw
    MANURE.BeddingAmount(BeddingSystemOfSide(side)) = 3.0f;
    Soil.Profile.LayerThickness = Table<float, kMaxLayers>{{7.0f, 8.0f, 12.5f, 12.5f, 0.0f}};
}

// A stack of five layers (66.8 cm) in the only storage period of the year.
inline void PlaceStack(float area) {
    PackState& pack = Chain.Pack;
    pack.StackPeriod = 1;
    pack.StackPeriodCount = 1;
    pack.StackPeriodRanges(1).Count = 1;
    pack.StackPeriodRanges(1).Days(1, SegmentEnd::FirstDay) = 1;
    pack.StackPeriodRanges(1).Days(1, SegmentEnd::LastDay) = kDaysPerYear;
    pack.StackDryBulkDensity = 400.0f;
    GENERAL.MediumArea(Medium::Stack) = area;
    Soil.Profile.LayerThickness = Table<float, kMaxLayers>{{3.0f, 4.6f, 7.6f, 18.2f, 33.4f}};
    Soil.Profile.Saturation = 0.6f;
    Soil.Profile.FieldCapacity = 0.3f;
}

// Offsets (in 4-byte words) of the values of a block that are not finite.
// The blocks checked hold floats and small non-negative integer codes, which
// read as finite values.
template <typename Block>
std::string NonFiniteWords(const Block& block) {
    static_assert(sizeof(Block) % sizeof(float) == 0);
    std::string found;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
    for (std::size_t i = 0; i < sizeof(Block) / sizeof(float); ++i) {
        float v;
        std::memcpy(&v, bytes + i * sizeof(float), sizeof v);
        if (!std::isfinite(v) && found.size() < 200) found += std::to_string(i) + " ";
    }
    return found;
}

// Water held by the profile [mm].
inline float ProfileWater() {
    float mm = 0.0f;
    for (int i = 1; i <= Soil.Profile.LayerCount; ++i) {
        mm += Soil.Profile.LayerWater(i) * Soil.Profile.LayerThickness(i) * 10.0f;
    }
    return mm;
}

}  // namespace soil_test
