// Stacked manure storage.
//
// Called by: ManureYear. Calls: StackLoading, StackContents,
// SetAmendmentCarbonShare, PackEvaporation, PackWaterBalance, StackAeration,
// PackHeatBalance, DayBefore, LayerNutrientCycling.
#include "model/manure/stacked_manure.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/manure/manure_codes.h"
#include "model/manure/pack_evaporation.h"
#include "model/manure/pack_heat_balance.h"
#include "model/manure/pack_water_balance.h"
#include "model/manure/stack_aeration.h"
#include "model/manure/stack_contents.h"
#include "model/manure/stack_loading.h"
#include "model/manure_state.h"
#include "model/media/nutrient_cycling.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// The number of compartments passed to `PackHeatBalance`.
constexpr int kCompartments = 3;
// In `StackGasState`, the free share of dissolved TAN is `ka / (kPhTerm + ka)`.
constexpr float kPhTerm = 1e-8f;  // 10^-pH of the pile's solution, pH 8

// First day, last day and length of each period, by period count.
struct PeriodRow {
    int First, Last, Length;
};
// Rows are indexed by period count and columns by period. The last period of each row runs over
// the year's end and takes its days from `kWrapTable`. For example, with two periods, period 2
// runs from day 271 to 365 and then from day 1 to 90, 185 days in all.
constexpr auto kStoragePeriodTable = FullTable<Table2<PeriodRow, 3, 3>>({
    {{1, 365, 365}, {0, 0, 0}, {0, 0, 0}},
    {{91, 270, 180}, {1, 365, 185}, {0, 0, 0}},
    {{91, 210, 120}, {211, 330, 120}, {1, 365, 125}},
});
// Of the period that runs over the year's end: the last day of its wrapped
// part and the first day of its wrapping part, by period count.
constexpr auto kWrapTable = FullTable<Table2<int, 3, 2>>({{90, 91}, {90, 271}, {90, 331}});
constexpr auto kMonthLength = FullTable<Table<int, 12>>({31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31});

// Kept across days. `ReleaseTurnedPileAir` reads these temperatures for the pore air released on a
// turning day. They are overwritten at the end of each day's ammonia.
Table<float, kStackLayers> previousTemperature{};  // the layers at the end of the previous day [degC]
StackYearTemperatures temperatures{};

// `Count` becomes the segment number just written, so segment 2 must be set after segment 1 for a
// two-segment range.
void SetRange(StackPeriodRange& range, int segment, int first, int last) {
    range.Count = segment;
    range.Days(segment, SegmentEnd::FirstDay) = first;
    range.Days(segment, SegmentEnd::LastDay) = last;
}

// Periods and their day ranges for the system's storage period code.
void SetPeriods(ManureSystem system) {
    PackState& pack = Chain.Pack;
    const int code = MANURE.ManureSystemCodes.StoragePeriod(system);
    // Any code other than four months or twelve months gives two periods.
    const int count = code == StoragePeriodCode::FourMonths     ? 3
                      : code == StoragePeriodCode::TwelveMonths ? 1
                                                                : 2;
    pack.StackPeriodCount = count;
    for (int p = 1; p <= kStackPeriods; ++p) pack.StackPeriodRanges(p) = {};
    for (int p = 1; p <= count; ++p) {
        const PeriodRow& row = kStoragePeriodTable(count, p);
        StackPeriodRange& range = pack.StackPeriodRanges(p);
        pack.StackPeriodLength(p) = row.Length;
        // A single-period compost pile starts on the first day of its start month; the option
        // value plus 1 is the month. For example, an option value of 2 gives month 3, so `first` =
        // 1 + 31 + 28 = 60, with ranges 60–365 and 1–59.
        if (count == 1 && system == ManureSystem::Second) {
            const int month = MANURE.StackOptions(StackOption::StartMonth) + 1;
            assert(month >= 1 && month <= 12 && "compost start month outside its list");
            int first = 1;
            for (int m = 1; m < month; ++m) first += kMonthLength(m);
            if (month > 1) {
                SetRange(range, 1, first, kDaysPerYear);
                SetRange(range, 2, 1, first - 1);
            } else {
                SetRange(range, 1, 1, kDaysPerYear);
            }
        } else if (p == count) {
            SetRange(range, 1, kWrapTable(count, 2), kDaysPerYear);
            SetRange(range, 2, 1, kWrapTable(count, 1));
        } else {
            SetRange(range, 1, row.First, row.Last);
        }
    }
}

float ShareOf(float num, float den) {
    return den > 0.0f ? num / den : 0.0f;
}

}  // namespace

int StackPileManagement(ManureSystem system) {
    // Only the second system has pile management. `StackDayBalances` treats 1 as turned and any
    // other value as static.
    if (system != ManureSystem::Second) return 0;
    return MANURE.StackOptions(StackOption::Turned);
}

// For each layer, dissolved TAN is the TAN per area times the area, divided by the water volume.
// The free part comes from the dissociation constant at the layer's temperature and the fixed pH.
// Index `kStackLayers + 1` gets no free ammonia and the Henry value at the air temperature.
StackLayerGas StackGasState(const Table<float, kStackLayers>& tan, const Table<float, kStackLayers>& water,
                            const Table<float, kStackLayers>& temperature, float area, float airTemperature) {
    StackLayerGas gas{};
    const auto henry = [](float kelvin) {
        return 1.0f / ((0.2138f / kelvin) * std::pow(10.0f, 6.123f - 1825.0f / kelvin));
    };
    for (int layer = 1; layer <= kStackLayers; ++layer) {
        const float kelvin = temperature(layer) + kCelsiusToKelvin;
        const float ka = std::pow(10.0f, 0.05f - 2788.0f / kelvin) * 0.74f;
        // A layer without water gets no dissolved ammonia instead of a division by zero.
        const float dissolved =
            water(layer) > 0.0f ? area * tan(layer) / (water(layer) / kWaterDensity) : 0.0f;
        gas.FreeAmmonia(layer) = dissolved * ka / (kPhTerm + ka);
        gas.Henry(layer) = henry(kelvin);
    }
    gas.FreeAmmonia(kStackLayers + 1) = 0.0f;
    gas.Henry(kStackLayers + 1) = henry(airTemperature + kCelsiusToKelvin);
    return gas;
}

void StackAmmoniaHour(const StackLayerGas& gas, const Table<float, kStackLayers>& airFlow, float area,
                      Table<float, kStackLayers>& tan, Table<float, kStackLayers>& flux) {
    // Runs from the last layer to the first. The air flow through a layer is the day's flow of
    // that layer and every later layer, divided by the hours of a day.
    for (int layer = kStackLayers; layer >= 1; --layer) {
        const float available = std::max(0.0f, tan(layer) * area - flux(layer));
        float flow = 0.0f;
        for (int below = layer; below <= kStackLayers; ++below) flow += airFlow(below);
        flow /= kHoursPerDayF;
        // The gradient is the free ammonia over Henry of a layer minus that of layer `+ 1`,
        // floored at zero.
        const float gradient = std::max(0.0f, gas.FreeAmmonia(layer) / gas.Henry(layer) -
                                                  gas.FreeAmmonia(layer + 1) / gas.Henry(layer + 1));
        // `flux` already holds any turned-pile release, so that amount is subtracted from the TAN
        // still available before this hour's flux is added.
        flux(layer) += std::min(available, flow * gradient);
    }
    for (int layer = 1; layer <= kStackLayers; ++layer) {
        // TAN per area loses the flux spread over the area, floored at zero. A zero area leaves
        // TAN unchanged.
        tan(layer) = area > 0.0f ? std::max(0.0f, tan(layer) - flux(layer) / area) : tan(layer);
    }
}

const StackYearTemperatures& LastStackTemperatures() {
    return temperatures;
}

// Clears the temperatures that the file keeps between days and years.
void ResetManureStackState() {
    previousTemperature = {};
    temperatures = {};
}

namespace {

// The set-up of the year's stack of `system`: the period tables cleared,
// the amendment and the periods set, the loading of each period.
void SetUpStackYear(ManureSystem system) {
    PackState& pack = Chain.Pack;
    Soil.ParticleDensity = medium::kStackParticleDensity;
    // Only these five period tables are cleared here. `StackLoading` then writes every pool for
    // every period.
    for (StackPeriodTable* table :
         {&pack.StackOrganicN, &pack.StackTan, &pack.StackNitrateN, &pack.StackCarbon1, &pack.StackCarbon2}) {
        *table = {};
    }
    pack.StackPeriodEndTan = {};
    pack.DailyStackAmmonia = {};
    pack.StackPeriodNitrogen = {};
    pack.StackNitrogenForms = {};
    pack.StackSystem = system;
    SetAmendmentCarbonShare(system);
    // Must come before `StackLoading`, which reads the period count, the ranges and `StackSystem`.
    SetPeriods(system);
    // Peaks start at -100 so that the first day's node temperatures replace them.
    temperatures = {-100.0f, -100.0f};
    StackLoading();
}

// The start of period p: its pile management; the day accumulators start
// afresh.
void StartStackPeriod(ManureSystem system, int p) {
    PackState& pack = Chain.Pack;
    pack.StackPeriod = p;
    pack.PileManagement = StackPileManagement(system);
    pack.EvaporatedWater = {};
    pack.CondensedWater = {};
    pack.StackAirFlow = {};
    pack.StackPartAirFlow = {};
    pack.TurningCounters = {};

    // The pile is formed as a new pile, whatever medium ran before.
    Soil.MediumDayCount = 1;
    const int form = StackContentsMode::Form;
    const int none = 0;
    StackContents(form, p, none);
    // Set again after forming so that the period's first day sees 1. `StackDayBalances` reads this
    // to start the pile's temperatures, and `StackDayAmmonia` raises it to 2 after that day's last
    // hour.
    Soil.MediumDayCount = 1;
}

// A turned pile's first hour: the pore air of the turned pile leaves with
// its ammonia, flux [kg N] of each layer, and the pile's water is spread
// again over its layers by their thickness.
void ReleaseTurnedPileAir(int p, int d, float area, const Table<float, kStackLayers>& tan,
                          Table<float, kStackLayers>& water, Table<float, kStackLayers>& flux) {
    PackState& pack = Chain.Pack;
    SoilProfile& profile = Soil.Profile;
    const WeatherYear& weather = GENERAL.WeatherYear;
    // Gas is released at the previous day's layer temperatures and water. The flux is capped at
    // the layer's whole TAN.
    for (int layer = 1; layer <= kStackLayers; ++layer) water(layer) = pack.StackLayerWater(layer);
    const StackLayerGas released =
        StackGasState(tan, water, previousTemperature, area, weather.MeanTemperature(d));
    for (int layer = 1; layer <= kStackLayers; ++layer) {
        flux(layer) = std::min(tan(layer) * area, pack.StackPoreVolume(layer) * released.FreeAmmonia(layer) /
                                                      released.Henry(layer));
    }
    float depth = 0.0f;
    for (int layer = 1; layer <= kStackLayers; ++layer) depth += profile.LayerThickness(layer);
    const float pileWater = pack.StackWater(p, StackPart::Upper) + pack.StackWater(p, StackPart::Lower);
    // Worked example: the pile's water goes to each layer in proportion to its thickness, so a
    // layer that is a quarter of the depth gets a quarter of the water.
    for (int layer = 1; layer <= kStackLayers; ++layer) {
        pack.StackLayerWater(layer) = pileWater * ShareOf(profile.LayerThickness(layer), depth);
        profile.LayerWater(layer) = ShareOf(pack.StackLayerWater(layer) / 10.0f,
                                            pack.StackAreas(StackFace::Top) * profile.LayerThickness(layer));
    }
}

// Day d of period p: a new pile's temperature, the pile's update,
// evaporation, water, aeration, heat and the layers' cycling.
void StackDayBalances(int p, int d, int first) {
    PackState& pack = Chain.Pack;
    const WeatherYear& weather = GENERAL.WeatherYear;
    // A new pile starts at the air temperature plus 1.
    if (Soil.MediumDayCount == 1) {
        for (StackNode node : Each<StackNode>())
            pack.StackNodeTemperature(node) = weather.MeanTemperature(d) + 1.0f;
        pack.StackPartTemperature = {{weather.MeanTemperature(d) + 1.0f, weather.MeanTemperature(d) + 1.0f}};
    }
    // The pile's daily update; a turned compost pile may be turned.
    if (d != first) {
        const int mode = pack.PileManagement == 1 ? StackContentsMode::Turned : StackContentsMode::Static;
        StackContents(mode, p, d);
    }
    // Evaporation, water, aeration, heat and the layers' cycling.
    float evaporation = 0.0f;
    const Medium medium = Medium::Stack;
    const int mode = EvaporationMode::Stack;
    PackEvaporation(d, medium, mode, evaporation);
    const float noInput = 0.0f;
    const int layers = kStackLayers;
    PackWaterBalance(d, noInput, evaporation, pack.StackAreas(StackFace::Top), medium, p, layers);
    StackAeration(d, first);
    const int before = DayBefore(d);
    const int compartments = kCompartments;
    PackHeatBalance(before, medium, p, compartments);
    const int noAddition = 0;
    int out = 0;
    LayerNutrientCycling(d, first, noAddition, medium, out);
    // The peaks run over every day of every period of the year.
    temperatures.PeakUpper = std::max(temperatures.PeakUpper, pack.StackNodeTemperature(StackNode::Layer1));
    temperatures.PeakLower = std::max(temperatures.PeakLower, pack.StackNodeTemperature(StackNode::Layer5));
    // A static pile is never turned.
    if (pack.PileManagement == 0) pack.PileFormed = 0;
}

// The day's ammonia of period p, hour by hour, and its booking.
void StackDayAmmonia(int p, int d, int first) {
    PackState& pack = Chain.Pack;
    LayerPools& pools = Soil.Pools;
    const WeatherYear& weather = GENERAL.WeatherYear;
    const int year = GENERAL.RunControl.SimulationYear;
    DailyEmissionRecord& ammonia = MANURE.Emissions(Gas::Ammonia);
    const float area = GENERAL.MediumArea(Medium::Stack);
    Table<float, kStackLayers> tan;
    Table<float, kStackLayers> water;
    Table<float, kStackLayers> temperature;
    for (int layer = 1; layer <= kStackLayers; ++layer) {
        tan(layer) = pools.LayerAmmonium(layer);
        temperature(layer) = pack.StackNodeTemperature(NodeOfLayer(layer));
    }
    Table<float, kStackLayers> dayFlux{};
    StackLayerGas gas{};
    // The gas state is computed in hour 1 and held for the whole day, while TAN falls with each
    // hour's flux.
    for (int h = 1; h <= kHoursPerDay; ++h) {
        Table<float, kStackLayers> flux{};
        if (h == 1) {
            // Pore air is released on a day when the pile was turned, except on a segment's first
            // day.
            if (pack.PileFormed > 0 && d != first) {
                ReleaseTurnedPileAir(p, d, area, tan, water, flux);
            }
            // Water is read after the release because `ReleaseTurnedPileAir` spreads the pile's
            // water over the layers again.
            for (int layer = 1; layer <= kStackLayers; ++layer) water(layer) = pack.StackLayerWater(layer);
            gas = StackGasState(tan, water, temperature, area, weather.MeanTemperature(d));
        }
        StackAmmoniaHour(gas, pack.StackAirFlow, area, tan, flux);
        for (int layer = 1; layer <= kStackLayers; ++layer) dayFlux(layer) += flux(layer);
        if (h == kHoursPerDay && Soil.MediumDayCount == 1) Soil.MediumDayCount = 2;
    }
    for (int layer = 1; layer <= kStackLayers; ++layer) {
        pools.LayerAmmonium(layer) = tan(layer);
        previousTemperature(layer) = pack.StackNodeTemperature(NodeOfLayer(layer));
    }
    // Layers 1 to 4 form the upper part and layer 5 the lower part. TAN per area times area gives
    // kg.
    pack.StackTan(p, StackPart::Upper) = area * (tan(1) + tan(2) + tan(3) + tan(4));
    pack.StackTan(p, StackPart::Lower) = area * tan(5);

    // The day's results.
    const float upperFlux = dayFlux(1) + dayFlux(2) + dayFlux(3) + dayFlux(4);
    const float dayAmmonia = upperFlux + dayFlux(5);
    pack.DailyStackAmmonia(d) = dayAmmonia;
    const float nh3 = kAmmoniaPerNitrogen * dayAmmonia;
    ammonia.AddToHousingAndStorage(Source::Storage, d, nh3);
    MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, year) += dayAmmonia;
    // Each part's dry matter loses that part's emitted nitrogen, floored at zero.
    pack.StackDryMatter(p, StackPart::Upper) =
        std::max(0.0f, pack.StackDryMatter(p, StackPart::Upper) - upperFlux);
    pack.StackDryMatter(p, StackPart::Lower) =
        std::max(0.0f, pack.StackDryMatter(p, StackPart::Lower) - dayFlux(5));
}

// Period end: the pile's TAN and the shares of its nitrogen.
void EndStackPeriod(int p) {
    PackState& pack = Chain.Pack;
    LayerPools& pools = Soil.Pools;
    const float area = GENERAL.MediumArea(Medium::Stack);
    pack.StackPeriodEndTan(p) = pack.StackTan(p, StackPart::Upper) + pack.StackTan(p, StackPart::Lower);
    float residueN = 0.0f;
    for (int layer = 1; layer <= kStackLayers; ++layer) residueN += pools.LayerMicrobialN(layer);
    const float nitrate = pack.StackNitrateN(p, StackPart::Upper) + pack.StackNitrateN(p, StackPart::Lower);
    const float organic = pack.StackOrganicN(p, StackPart::Upper) + pack.StackOrganicN(p, StackPart::Lower);
    // Microbial N per area is multiplied by the area. Worked example: with a total of 100, nitrate
    // 10, TAN 20 and organic 60, the Other share is 0.1.
    const float total = organic + pack.StackPeriodEndTan(p) + nitrate + area * residueN;
    pack.StackPeriodNitrogen(p) = total;
    pack.StackNitrogenForms(p, NitrogenForm::Nitrate) = ShareOf(nitrate, total);
    pack.StackNitrogenForms(p, NitrogenForm::Tan) = ShareOf(pack.StackPeriodEndTan(p), total);
    pack.StackNitrogenForms(p, NitrogenForm::Organic) = ShareOf(organic, total);
    pack.StackNitrogenForms(p, NitrogenForm::Other) =
        1.0f - pack.StackNitrogenForms(p, NitrogenForm::Nitrate) -
        pack.StackNitrogenForms(p, NitrogenForm::Tan) - pack.StackNitrogenForms(p, NitrogenForm::Organic);
}

// Year end: the year's mean nitrogen shares, weighted by each period's
// nitrogen.
void StackYearNitrogenShares() {
    PackState& pack = Chain.Pack;
    float nitrogen = 0.0f;
    for (int p = 1; p <= pack.StackPeriodCount; ++p) nitrogen += pack.StackPeriodNitrogen(p);
    float shares = 0.0f;
    // Weighted by each period's nitrogen, with Other as the remainder. When no period holds
    // nitrogen, both shares are 0 and Other is 1.
    for (NitrogenForm f : Each(NitrogenForm::Nitrate, NitrogenForm::Organic)) {
        float weighted = 0.0f;
        for (int p = 1; p <= pack.StackPeriodCount; ++p) {
            weighted += pack.StackNitrogenForms(p, f) * pack.StackPeriodNitrogen(p);
        }
        pack.StackMeanNitrogenForms(f) = ShareOf(weighted, nitrogen);
        shares += pack.StackMeanNitrogenForms(f);
    }
    pack.StackMeanNitrogenForms(NitrogenForm::Other) = 1.0f - shares;
}

// The TAN of the emptyings of `system` that field application spreads.
void RecordStackTan(ManureSystem system) {
    const PackState& pack = Chain.Pack;
    ManureState& manure = Chain.Manure;
    const Table<float, kStackPeriods>& end = pack.StackPeriodEndTan;
    // With three periods, each emptying takes its own period's TAN plus half of period 2's.
    switch (pack.StackPeriodCount) {
        case 1:
            manure.TanAtYearEnd(system) = end(1);
            break;
        case 2:
            manure.TanAtMidEmptying(system) = end(1);
            manure.TanAtYearEnd(system) = end(2);
            break;
        default:
            manure.TanAtMidEmptying(system) = end(1) + 0.5f * end(2);
            manure.TanAtYearEnd(system) = end(3) + 0.5f * end(2);
            break;
    }
    if (MANURE.ManureExportForm != ExportFormCode::NoExport) {
        // Worked example: a 25 % export keeps 0.75 of both emptyings.
        const float kept = 1.0f - MANURE.ImportExportValues(ImportExport::ExportPercent) / 100.0f;
        manure.TanAtMidEmptying(system) *= kept;
        manure.TanAtYearEnd(system) *= kept;
    }
    // Field application spreads what the stack recorded.
    manure.TanRecorded(system) = 1;
}

}  // namespace

void ManureStack(ManureSystem system) {
    PackState& pack = Chain.Pack;
    SetUpStackYear(system);
    // A period is formed even when it is then skipped. A skipped period keeps
    // `StackPeriodNitrogen` at its set-up zero, so it adds nothing to the year's shares.
    for (int p = 1; p <= pack.StackPeriodCount; ++p) {
        StartStackPeriod(system, p);
        // A pile without solids stores nothing and emits nothing.
        const float solids = pack.StackSolids(StackSolid::Volatile, p) +
                             pack.StackSolids(StackSolid::Mineral, p) +
                             pack.StackSolids(StackSolid::Added, p);
        // The negated tests also skip a period whose solids or area are NaN.
        if (!(solids > 0.0f) || !(GENERAL.MediumArea(Medium::Stack) > 0.0f)) continue;

        const StackPeriodRange& range = pack.StackPeriodRanges(p);
        for (int r = 1; r <= range.Count; ++r) {
            const int first = range.Days(r, SegmentEnd::FirstDay);
            for (int d = first; d <= range.Days(r, SegmentEnd::LastDay); ++d) {
                // The balances run first because the ammonia step reads the day's temperatures,
                // air flow and layer TAN that the balances leave.
                StackDayBalances(p, d, first);
                StackDayAmmonia(p, d, first);
            }
        }
        EndStackPeriod(p);
    }
    // The year's nitrogen shares and the emptying amounts.
    StackYearNitrogenShares();
    RecordStackTan(system);
}
