// A storage year of one manure system (three passes over the year, about
// 17,500 hourly sulfide and VOC flux calls), a year of the pit under a
// slatted floor, a year of the digester and a year of field application, on
// steady slurry of 100 cows.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/manure/digester.h"
#include "model/manure/field_application.h"
#include "model/manure/liquid_storage.h"
#include "model/manure/manure_codes.h"
#include "model/manure/slatted_pit.h"
#include "model/manure_state.h"
#include "records/records.h"

namespace {

// Carbon enough for the field methane of the benchmark's manure [kg C].
constexpr float kAmpleCarbon = 1.0e9f;

// This clears the records and the liquid-storage and pit state, then fills a year of steady slurry
// from 100 cows for the storage type given. Every benchmark below calls it with timing paused.
void SlurryYear(int storageType) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Chain = {};
    ResetLiquidStorageState();
    ResetSlattedFloorPitState();
    GENERAL.RunControl.SimulationYear = 1;
    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.CowHousing = HousingCode::SlattedFloorPit;
    FDCOW.NumberOfCows = 100;
    FDCOW.HousedLiveWeight = 1.0f;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.CollectedManureYear(1) = 500.0f;
    // Five group values are set, with no meaning assigned here.
    MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Slurry;
    MANURE.AcidificationFactor = 1.0f;
    MANURE.FlareEfficiency = 80.0f;
    MANURE.DigesterParameters = {{2.0f, 0.32f, 0.9f, 40.0f, 60.0f, 32.0f, 0.0f, 90.0f, 15.0f, 20.0f}};
    ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    codes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::SixMonths;
    codes.StorageType(ManureSystem::First) = storageType;
    codes.StorageArea(ManureSystem::First) = 700.0f;
    codes.StorageVolume(ManureSystem::First) = 2800.0f;
    // Both manure systems get 0.9 moisture, although only the first has a share.
    Chain.ManureMoisture = {{0.9f, 0.9f}};
    Chain.MixedManureMoisture = 0.9f;
    Chain.Manure.VolatileSolidsShare = 0.85f;
    Chain.Manure.DegradableVolatileSolids = 0.2f;
    Chain.Manure.TotalVolatileSolids = 0.48f;
    Chain.Manure.SulfideProductionBase = 0.5f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // The mean runs from 0 °C on day 15 (cos 0 = 1) to 20 °C half a year later, with maximum
        // and minimum 5 °C either side.
        const float mean = 10.0f - 10.0f * std::cos(6.2831853f * static_cast<float>(d - 15) / 365.0f);
        GENERAL.WeatherYear.MeanTemperature(d) = mean;
        GENERAL.WeatherYear.MaxTemperature(d) = mean + 5.0f;
        GENERAL.WeatherYear.MinTemperature(d) = mean - 5.0f;
        GENERAL.WeatherYear.Wind(d) = 3.0f;
        Chain.ConfinementFraction(d) = 1.0f;
        Chain.Daily.DryMatter(d, ManureSystem::First) = 1370.0f;
        Chain.Daily.OrganicN(d, ManureSystem::First) = 30.0f;
        Chain.Daily.AmmoniacalN(d, ManureSystem::First) = 35.0f;
        Chain.Daily.Carbon(d, ManureSystem::First) = 548.0f;  // 0.4 of the dry matter
    }
}

// Setup runs with timing paused, so only LiquidStorage is measured.
void BM_LiquidStorageYear(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SlurryYear(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        LiquidStorage(ManureSystem::First);
        // Day 200's storage methane keeps the result observable.
        benchmark::DoNotOptimize(MANURE.Emissions(Gas::Methane).Series(Source::Storage, 200));
    }
}
// These are a bottom-loaded pit and an enclosed tank with a flare, whose 80 % efficiency was set
// in SlurryYear.
BENCHMARK(BM_LiquidStorageYear)
    ->Arg(StorageTypeCode::BottomLoadedPit)
    ->Arg(StorageTypeCode::EnclosedTankFlare)
    ->Unit(benchmark::kMicrosecond);

void BM_SlattedFloorPitYear(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SlurryYear(StorageTypeCode::BottomLoadedPit);
        state.ResumeTiming();
        SlattedFloorPit();
        benchmark::DoNotOptimize(MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, 200));
    }
}
BENCHMARK(BM_SlattedFloorPitYear)->Unit(benchmark::kMicrosecond);

void BM_DigesterYear(benchmark::State& state) {
    // The digester's daily feed is built once, outside the loop, with the same 1370 as the daily
    // dry matter.
    DailySeries feed{};
    for (int d = 1; d <= kDaysPerYear; ++d) feed(d) = 1370.0f;
    for (auto _ : state) {
        state.PauseTiming();
        SlurryYear(StorageTypeCode::BottomLoadedPit);
        // The dry matter is passed to Digester by reference and read back afterwards, so it is
        // reset to 500 before every call.
        float manureDm = 500.0f;
        state.ResumeTiming();
        Digester(feed, manureDm);
        benchmark::DoNotOptimize(manureDm);
    }
}
BENCHMARK(BM_DigesterYear)->Unit(benchmark::kMicrosecond);

// Field application of a year: daily hauling without incorporation is the
// costliest case (177 surface steps for every day's batch, ammonia and VOC).
void BM_FieldApplicationYear(benchmark::State& state) {
    // No imported nitrogen is added to the field's manure.
    const float importedN = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        SlurryYear(StorageTypeCode::BottomLoadedPit);
        // These values overwrite what SlurryYear set. The storage period comes from the first
        // argument and incorporation from the second, and the TAN recorded at mid-emptying and at
        // year end feeds the application.
        MANURE.CollectedWetManureYear(1) = 5000.0f;
        MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = static_cast<int>(state.range(0));
        MANURE.ManureSystemCodes.ApplicationMethod(ManureSystem::First) = ApplicationCode::Broadcast;
        MANURE.IncorporationCode(ManureSystem::First) = static_cast<int>(state.range(1));
        Chain.Manure.TanAtMidEmptying(ManureSystem::First) = 4000.0f;
        Chain.Manure.TanAtYearEnd(ManureSystem::First) = 5000.0f;
        Chain.Manure.TanRecorded(ManureSystem::First) = 1;
        Chain.ManureVocConcentration = {{2.0f, 1.0f, 0.1f, 0.3f, 0.02f}};
        for (int d = 1; d <= kDaysPerYear; ++d) {
            GENERAL.WeatherYear.SolarRadiation(d) = 15.0f;
            GENERAL.WeatherYear.Precipitation(d) = 2.0f;
        }
        state.ResumeTiming();
        // kAmpleCarbon keeps the field methane from running short of carbon.
        FieldApplication(importedN, ManureSystem::First, kAmpleCarbon);
        benchmark::DoNotOptimize(MANURE.Emissions(Gas::Ammonia).Series(Source::Field, 200));
    }
}
// These three pairs compare daily hauling left on the surface, daily hauling incorporated the same
// day, and six-month storage left on the surface.
BENCHMARK(BM_FieldApplicationYear)
    ->Args({StoragePeriodCode::None, IncorporationTime::None})
    ->Args({StoragePeriodCode::None, IncorporationTime::SameDay})
    ->Args({StoragePeriodCode::SixMonths, IncorporationTime::None})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
