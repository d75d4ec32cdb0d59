// A housed dairy herd for the barn tests: head counts, the year's excreta by
// month, the monthly group tables, the year's manure and the weather.
#pragma once

#include "manure_test_support.h"
#include "model/manure/dry_lot.h"
#include "model/manure/housing_emissions.h"
#include "model/manure/manure_codes.h"
#include "tests/model/media/soil_fixture.h"

namespace housing_test {

inline constexpr float kCows = 100.0f;
inline constexpr float kOlderHeifers = 40.0f;
inline constexpr float kYoungHeifers = 45.0f;
inline constexpr float kFecalN = 27.5f;            // [kg N/day] each month
inline constexpr float kTotalN = 62.0f;            // [kg N/day]
inline constexpr float kMonthlyUrine = 100.0f;     // [m3/month]
inline constexpr float kCollectedManure = 900.0f;  // [t DM/year]

// The day's excreted TAN of the whole herd at confinement `cf` [kg N].
inline float DayTan(float cf) {
    const float urineN = kTotalN - kFecalN;
    return (0.09f * kFecalN + 0.01f * urineN + 0.7f * urineN) * cf;
}

// Every day of the year with the same weather.
inline void ConstantWeather(float mean, float range, float wind) {
    WeatherYear& w = GENERAL.WeatherYear;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        w.MeanTemperature(d) = mean;
        w.MaxTemperature(d) = mean + range / 2.0f;
        w.MinTemperature(d) = mean - range / 2.0f;
        w.Wind(d) = wind;
        w.SolarRadiation(d) = 15.0f;
    }
}

// Animals, intake [kg DM/day], body weight [kg], diet ratio and energy
// intake [MJ/day] of the six dairy groups, the same in every month.
struct GroupRow {
    float Animals, Intake, BodyWeight, DietRatio, EnergyIntake;
};
inline constexpr GroupRow kDairyGroups[6] = {{40, 24.5f, 620, 1.375f, 280}, {35, 22.0f, 650, 1.375f, 250},
                                             {15, 19.0f, 670, 1.375f, 215}, {10, 13.0f, 700, 1.5f, 140},
                                             {45, 6.5f, 280, 1.6f, 70},     {40, 10.0f, 500, 1.6f, 105}};

inline void SetGroup(AnimalGroup g, const GroupRow& row) {
    for (int month = 1; month <= 12; ++month) {
        Herd.GroupMonthTables(MonthTable::Animals, g, month) = row.Animals;
        Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, g, month) = row.DietRatio;
        Herd.GroupMonthTables(MonthTable::EnergyIntake, g, month) = row.EnergyIntake;
        Herd.GroupMonthTables(MonthTable::Intake, g, month) = row.Intake;
        Herd.GroupMonthTables(MonthTable::BodyWeight, g, month) = row.BodyWeight;
    }
    Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, DairyGroup::EarlyLactation, 1) =
        1.0f;  // the tables hold monthly values
}

// A confined 100-cow dairy farm housed on codes `cowCode` and `heiferCode`,
// scraped into one liquid system, in the generated weather of the dairy
// region; the lot soil is a loamy sand.
inline void HousedDairyFarm(int cowCode, int heiferCode) {
    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.CowHousing = cowCode;
    GENERAL.HeiferHousing = heiferCode;
    FDCOW.NumberOfCows = static_cast<int>(kCows);
    FDCOW.NumberOfOlderHeifers = static_cast<int>(kOlderHeifers);
    FDCOW.NumberOfYoungHeifers = static_cast<int>(kYoungHeifers);
    FDCOW.HousedLiveWeight = 1.0f;
    FDCOW.ConfinedMethaneAdjustment = 1.0f;
    FDCOW.BarnMethaneFactor = 1.0f;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = CollectionCode::ScraperSlurryPump;
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Slurry;
    MANURE.BeddingType(DairyGroup::EarlyLactation, ManureSystem::First) = BeddingCode::Sand;
    MANURE.CollectedManureYear(1) = kCollectedManure;
    MANURE.YearBeddingDryMatter() = 60.0f;
    Chain.Manure.ManureSulfurContent = 0.9f;
    for (int month = 1; month <= 12; ++month) {
        Herd.MonthlyUrine(month) = kMonthlyUrine;
        Herd.MonthlyExcretedN(month, ExcretedNitrogen::Fecal) = kFecalN;
        Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) = kTotalN;
    }
    Herd.MonthlyUrine(kYearSumMonth) = 12.0f * kMonthlyUrine;
    for (AnimalGroup g : Each<AnimalGroup>()) SetGroup(g, kDairyGroups[Position(g) - 1]);
    for (int d = 1; d <= kDaysPerYear; ++d) Chain.ConfinementFraction(d) = 1.0f;
    soil_test::SetSoilColumn(12, soil_test::kLoamySand);
    GENERAL.SoilType = 12;
    soil_test::GenerateWeather(soil_test::Climate::DairyRegion);
}

// Sum of one series of a daily emission record over the year.
inline double YearSum(Gas gas, Source series) {
    double sum = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) sum += MANURE.Emissions(gas).Series(series, d);
    return sum;
}

// The manure-chain fixture with the housing's and the layered media's kept
// state cleared as well.
class HousingTest : public ManureChainTest {
protected:
    void SetUp() override {
        ManureChainTest::SetUp();
        ResetHousingEmissionsState();
        ResetDryLotState();
        ResetSoilWaterState();
        ResetNutrientCyclingState();
        ResetSoilNitrogenState();
        ResetResponseFunctionState();
    }
};

}  // namespace housing_test
