// Hot kernels of the layered media: a year of the pasture soil's water
// balance, a year of a dry lot's cycling, and one stack day with many
// sub-daily oxygen steps.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/media/nutrient_cycling.h"
#include "model/media/pasture_soil.h"
#include "model/media/soil_water.h"
#include "model/media/stack_gas.h"
#include "model/soil_state.h"
#include "records/records.h"

namespace {

void SetUpSite() {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Soil = {};
    Chain = {};
    Herd = {};
    // Soil types 3 and 12 get identical rows, and GENERAL.SoilType selects 3. Rows not set here
    // keep whatever ClearModelRecords left.
    for (int type : {3, 12}) {
        SoilTypeTable& t = MANURE.SoilTypeTable;
        t(SoilRow::AvailableWater, type) = 150.0f;
        t(SoilRow::TranspirationLimit, type) = 0.5f;
        t(SoilRow::Albedo, type) = 0.15f;
        t(SoilRow::Stage1Limit, type) = 6.0f;
        t(SoilRow::BulkDensity, type) = 1.4f;
        t(SoilRow::OrganicMatter, type) = 2.5f;
        t(SoilRow::Clay, type) = 20.0f;
        t(SoilRow::Sand, type) = 40.0f;
        t(SoilRow::CurveNumber, type) = 75.0f;
        t(SoilRow::Drainage, type) = 0.5f;
    }
    GENERAL.SoilType = 3;
    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.RunControl.SimulationYear = 1;
    FDCOW.NumberOfCows = 100;
    // Only the year-sum month carries fecal nitrogen, 240, for the 100 cows.
    Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal) = 240.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // The season peaks about 91 days after day 110 and bottoms out a half year later. Maximum
        // temperature therefore swings from 4 to 28 °C, minimum from −8 to 16 °C, and radiation
        // from 4 to 24. Rain of 8 falls on every fourth day, which gives 91 wet days.
        const float season = std::sin(2.0f * 3.1415927f * (static_cast<float>(d) - 110.0f) / 365.0f);
        GENERAL.WeatherYear.MaxTemperature(d) = 16.0f + 12.0f * season;
        GENERAL.WeatherYear.MinTemperature(d) = 4.0f + 12.0f * season;
        GENERAL.WeatherYear.SolarRadiation(d) = 14.0f + 10.0f * season;
        GENERAL.WeatherYear.Precipitation(d) = d % 4 == 0 ? 8.0f : 0.0f;
        Chain.ConfinementFraction(d) = 1.0f;
    }
}

void BM_PastureSoilYear(benchmark::State& state) {
    SetUpSite();
    for (auto _ : state) {
        // The year-start flag is raised before every call so each iteration's PastureSoil begins a
        // fresh year.
        Herd.YearStartFlag = 1;
        PastureSoil(1, 1, Medium::PastureSoil);
        // The last day's water-filled pore space is read to keep the year's results observable.
        benchmark::DoNotOptimize(Soil.PastureSoilDaily(PastureSoilSeries::Wfps, 365));
    }
}
BENCHMARK(BM_PastureSoilYear);

void BM_DryLotYear(benchmark::State& state) {
    SetUpSite();
    // Housing side 1 is marked as a lot of kind 1, with a 0.5 lot area and a curve number of 85
    // for its runoff.
    Chain.Pack.HousingSide = 1;
    Chain.Pack.SideLotKind(1) = 1;
    GENERAL.MediumArea(Medium::LotOrBedding) = 0.5f;
    Chain.Pack.LotFecalNitrogen = 20.0f;
    Soil.LotCurveNumber = 85.0f;
    for (auto _ : state) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            float profileWater, topWater, pet;
            SoilWaterBalance(d, 1, Medium::LotOrBedding, profileWater, topWater, 0.0f, pet);
            // Ammonium input is reset to 10 every day before the layer cycling runs.
            Soil.Pools.AmmoniumInput(1) = 10.0f;
            int out;
            LayerNutrientCycling(d, 1, 1, Medium::LotOrBedding, out);
        }
        benchmark::DoNotOptimize(MANURE.ManureFlowRows(ManureFlowRow::Gaseous, 1));
    }
}
BENCHMARK(BM_DryLotYear);

// A stack day at the cap of its sub-daily steps.
void BM_StackDayAtTheStepCap(benchmark::State& state) {
    SetUpSite();
    PackState& pack = Chain.Pack;
    GENERAL.MediumArea(Medium::Stack) = 0.003f;
    pack.StackPeriod = 1;
    // Five layer thicknesses match the five layers refilled on each iteration below.
    Soil.Profile.LayerThickness = Table<float, kMaxLayers>{{3.0f, 4.6f, 7.6f, 18.2f, 33.4f}};
    for (StackNode node : Each<StackNode>()) pack.StackNodeTemperature(node) = 45.0f;
    for (auto _ : state) {
        // Pools, water and air are restored every iteration so each timed stack day starts from
        // the same state.
        for (int k = 1; k <= 5; ++k) {
            pack.StackPoreVolume(k) = 0.2f;
            pack.StackAirMoles(k) = 0.0001f;
            pack.StackLayerWater(k) = 100.0f;
            pack.StackOxygenSupply(k) = 1.0f;
            pack.LayerMoistureFraction(k) = 0.6f;
            Soil.Pools.LayerCarbon(k) = 4000.0f;
            Soil.Pools.LayerOrganicN(k) = 200.0f;
            Soil.Pools.LayerAmmonium(k) = 50.0f;
        }
        // This is day 100 of stack period 1, with warm 45 °C nodes and ample carbon, which drives
        // the sub-daily oxygen steps to their cap.
        StackGasTransport(100, 1);
        benchmark::DoNotOptimize(Soil.LayerDayRecord(1, 100, Medium::Stack));
    }
}
BENCHMARK(BM_StackDayAtTheStepCap);

}  // namespace
