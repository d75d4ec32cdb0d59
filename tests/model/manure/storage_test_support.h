// A year of housed manure handed to the storages, shared by the liquid
// storage, pit, digester and field application tests: a seasonal weather
// year, a herd housed all year and steady daily manure of system 1.
#pragma once

#include <cmath>

#include "manure_test_support.h"
#include "model/manure/manure_codes.h"

namespace storage_test {

// The carbon of the fixture's daily manure [kg C]: 0.4 of its dry matter.
inline constexpr float kDailyCarbon = 548.0f;

// A cool-temperate year: mean 10 degC +- 10 (warmest in mid-July), a 10 degC
// daily range, 3 m/s of wind, 15 MJ/m2 of sun and 2 mm of rain every day.
inline void SeasonalWeather() {
    WeatherYear& w = GENERAL.WeatherYear;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float mean = 10.0f - 10.0f * std::cos(2.0f * 3.14159265f * static_cast<float>(d - 15) / 365.0f);
        w.MeanTemperature(d) = mean;
        w.MaxTemperature(d) = mean + 5.0f;
        w.MinTemperature(d) = mean - 5.0f;
        w.Wind(d) = 3.0f;
        w.SolarRadiation(d) = 15.0f;
        w.Precipitation(d) = 2.0f;
    }
}

// 100 cows housed all year whose 500 t of manure dry matter (90 % water)
// all go to system 1: 1370 kg of dry matter holding 548 kg of carbon, 30 kg
// of organic N and 35 kg of TAN a day; slurry in a six-month top-loaded
// tank of 700 m2, 4 m deep.
inline void HousedSlurryYear() {
    SeasonalWeather();
    GENERAL.FarmType = FarmTypes::Dairy;
    FDCOW.NumberOfCows = 100;
    FDCOW.HousedLiveWeight = 1.0f;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.CollectedManureYear(1) = 500.0f;
    MANURE.CollectedWetManureYear(1) = 5000.0f;
    MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Slurry;
    MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Slurry;
    MANURE.IncorporationCode(ManureSystem::First) = IncorporationTime::None;
    MANURE.AcidificationFactor = 1.0f;
    MANURE.FlareEfficiency = 80.0f;
    MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, 1) = 25000.0f;
    ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    codes.CollectionMethod(ManureSystem::First) = CollectionCode::ScraperLoader;
    codes.ApplicationMethod(ManureSystem::First) = ApplicationCode::Broadcast;
    codes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::SixMonths;
    codes.StorageType(ManureSystem::First) = StorageTypeCode::TopLoadedTank;
    codes.StorageArea(ManureSystem::First) = 700.0f;
    codes.StorageVolume(ManureSystem::First) = 2800.0f;
    Chain.ManureMoisture = {{0.9f, 0.9f}};
    Chain.MixedManureMoisture = 0.9f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Chain.ConfinementFraction(d) = 1.0f;
        Chain.Daily.DryMatter(d, ManureSystem::First) = 1370.0f;
        Chain.Daily.OrganicN(d, ManureSystem::First) = 30.0f;
        Chain.Daily.AmmoniacalN(d, ManureSystem::First) = 35.0f;
        Chain.Daily.Carbon(d, ManureSystem::First) = kDailyCarbon;
    }
    ManureState& state = Chain.Manure;
    state.VolatileSolidsShare = 0.85f;
    state.DegradableVolatileSolids = 0.2f;
    state.TotalVolatileSolids = 0.48f;
    state.SulfideProductionBase = 0.5f;
    state.ManureOrganicNitrogen = 30.0f * 365.0f / 1000.0f;
    Chain.ManureVocConcentration = {{2.0f, 1.0f, 0.1f, 0.3f, 0.02f}};
}

// Sums over the year of a series of one gas [kg].
inline double SeriesSum(Gas gas, Source series) {
    double sum = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) sum += MANURE.Emissions(gas).Series(series, d);
    return sum;
}

inline double DailySum(const SystemDays& table, ManureSystem system) {
    double sum = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) sum += table(d, system);
    return sum;
}

// Every day's manure of system 1 holds `carbon` [kg C].
inline void SetDailyCarbon(float carbon) {
    for (int d = 1; d <= kDaysPerYear; ++d) Chain.Daily.Carbon(d, ManureSystem::First) = carbon;
}

// Every day of the year at `mean` degC.
inline void HotYear(float mean) {
    for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.MeanTemperature(d) = mean;
}

// The carbon the year's stores have given off as methane and carbon dioxide [kg C].
inline double CarbonGivenOff() {
    return MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, 1) +
           MANURE.CarbonBalanceRows(CarbonRow::ManureRespiration, 1) +
           MANURE.CarbonBalanceRows(CarbonRow::StorageCarbonDioxide, 1);
}

// Whether every daily series of every gas is finite.
inline bool AllSeriesFinite() {
    for (Gas gas : Each<Gas>())
        for (Source series : Each<Source>())
            for (int d = 1; d <= kDaysPerYear; ++d) {
                if (!std::isfinite(MANURE.Emissions(gas).Series(series, d))) return false;
            }
    return true;
}

// The ozone-weighted sum of the manure groups of VocGroupTotals.
inline double WeightedManureVoc() {
    return 0.27 * MANURE.VocGroupTotals(5) + 0.46 * MANURE.VocGroupTotals(6) +
           0.571 * MANURE.VocGroupTotals(7);
}

}  // namespace storage_test
