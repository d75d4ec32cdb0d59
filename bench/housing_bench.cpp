// A year of housing emissions of a 100-cow dairy farm in free stalls, on
// bedded packs or on dry lots: two hourly ammonia passes (a lot's with its
// soil's daily water and nitrogen, a pack's with its daily evaporation,
// water, heat and nutrient cycling), then the barn methane, carbon dioxide,
// hydrogen sulfide and VOC; and a grazing season of the same herd's dung and
// urine on pasture.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/herd_state.h"
#include "model/manure/bedded_pack.h"
#include "model/manure/dry_lot.h"
#include "model/manure/housing_emissions.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pasture_deposits.h"
#include "model/manure_state.h"
#include "model/media/nutrient_cycling.h"
#include "model/media/pasture_soil.h"
#include "model/media/response_functions.h"
#include "model/media/soil_nitrogen.h"
#include "model/media/soil_water.h"
#include "model/soil_state.h"
#include "records/records.h"

namespace {

void FreeStallDairyYear(int cowCode, int heiferCode) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Herd = {};
    Chain = {};
    Soil = {};
    ResetHousingEmissionsState();
    ResetBeddedPackState();
    ResetDryLotState();
    ResetSoilWaterState();
    ResetNutrientCyclingState();
    GENERAL.RunControl.SimulationYear = 1;
    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.CowHousing = cowCode;
    GENERAL.HeiferHousing = heiferCode;
    FDCOW.NumberOfCows = 100;
    FDCOW.NumberOfOlderHeifers = 40;
    FDCOW.NumberOfYoungHeifers = 45;
    FDCOW.HousedLiveWeight = 1.0f;
    FDCOW.ConfinedMethaneAdjustment = 1.0f;
    FDCOW.BarnMethaneFactor = 1.0f;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = CollectionCode::Flush;
    MANURE.CollectedManureYear(1) = 900.0f;
    Chain.Manure.ManureSulfurContent = 0.9f;
    // The lot soil: a loamy sand.
    const float loamySand[] = {60.0f, 0.5f, 0.2f, 8.0f, 1.5f, 1.5f, 0.0f, 12.0f, 8.0f, 80.0f, 70.0f, 0.6f};
    for (int row = 1; row <= 12; ++row) MANURE.SoilTypeTable(AxisAt<SoilRow>(row), 12) = loamySand[row - 1];
    GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding) = 300.0f;
    for (int month = 1; month <= 12; ++month) {
        Herd.MonthlyUrine(month) = 100.0f;
        Herd.MonthlyExcretedN(month, ExcretedNitrogen::Fecal) = 27.5f;
        Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) = 62.0f;
        for (AnimalGroup g : Each<AnimalGroup>()) {
            Herd.GroupMonthTables(MonthTable::Animals, g, month) = 30.0f;
            Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, g, month) = 1.4f;
            Herd.GroupMonthTables(MonthTable::EnergyIntake, g, month) = 200.0f;
            Herd.GroupMonthTables(MonthTable::Intake, g, month) = 18.0f;
            Herd.GroupMonthTables(MonthTable::BodyWeight, g, month) = 600.0f;
        }
    }
    Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, DairyGroup::EarlyLactation, 1) = 1.0f;
    // Packs bedded with sawdust in both systems.
    for (ManureSystem system : Each<ManureSystem>()) {
        for (AnimalGroup g : Each<AnimalGroup>()) MANURE.BeddingType(g, system) = BeddingCode::Sawdust;
        MANURE.BeddingAmount(system) = 20.0f;
    }
    MANURE.YearBeddingDryMatter() = 700.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Chain.ConfinementFraction(d) = 1.0f;
        GENERAL.WeatherYear.MeanTemperature(d) = 8.0f + 0.05f * static_cast<float>(d % 180);
        GENERAL.WeatherYear.MaxTemperature(d) = 13.0f + 0.05f * static_cast<float>(d % 180);
        GENERAL.WeatherYear.MinTemperature(d) = 3.0f + 0.05f * static_cast<float>(d % 180);
        GENERAL.WeatherYear.Wind(d) = 3.0f;
        GENERAL.WeatherYear.SolarRadiation(d) = 15.0f;
        GENERAL.WeatherYear.Precipitation(d) = d % 5 == 0 ? 8.0f : 0.0f;
    }
}

void BM_HousingEmissionsYear(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreeStallDairyYear(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        state.ResumeTiming();
        HousingEmissions();
        benchmark::DoNotOptimize(MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1));
    }
}
// Free stalls on both sides; tie stalls beside low-emission floors, whose air
// moves with the temperature.
BENCHMARK(BM_HousingEmissionsYear)->Args({HousingCode::FreeStallNatural, HousingCode::FreeStallNatural});
BENCHMARK(BM_HousingEmissionsYear)->Args({HousingCode::TieStall, HousingCode::LowEmissionFloor});
// Composting bedded packs on both sides: each side's pack runs its daily
// evaporation, water, heat and nutrient cycling beside the hourly ammonia.
BENCHMARK(BM_HousingEmissionsYear)->Args({HousingCode::BeddedPack, HousingCode::BeddedPack});
// Dry lots on both sides.
BENCHMARK(BM_HousingEmissionsYear)->Args({HousingCode::DryLot, HousingCode::DryLot});

// The herd out half of every day from day 100 to day 300 on a loam.
void BM_PastureDepositsYear(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreeStallDairyYear(HousingCode::TieStall, HousingCode::TieStall);
        ResetSoilNitrogenState();
        ResetPastureSoilState();
        ResetResponseFunctionState();
        GENERAL.SoilType = 3;
        FDCOW.GrazingMethaneAdjustment = 1.0f;
        MANURE.PastureManureYear(1) = 300.0f;
        const float loam[] = {150.0f, 0.5f, 0.13f, 6.0f, 1.4f, 2.5f, 0.0f, 40.0f, 20.0f, 40.0f, 75.0f, 0.5f};
        for (int row = 1; row <= 12; ++row) MANURE.SoilTypeTable(AxisAt<SoilRow>(row), 3) = loam[row - 1];
        Herd.YearStartFlag = 1;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            Chain.ConfinementFraction(d) = d >= 100 && d <= 300 ? 0.5f : 1.0f;
            const float season = 12.0f * std::sin(6.2831853f * static_cast<float>(d - 110) / 365.0f);
            GENERAL.WeatherYear.MeanTemperature(d) = 8.0f + season;
            GENERAL.WeatherYear.MaxTemperature(d) = 13.0f + season;
            GENERAL.WeatherYear.MinTemperature(d) = 3.0f + season;
        }
        state.ResumeTiming();
        PastureDeposits();
        benchmark::DoNotOptimize(MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 1));
    }
}
BENCHMARK(BM_PastureDepositsYear);

}  // namespace
