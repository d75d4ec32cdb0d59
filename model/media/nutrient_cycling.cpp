// Daily carbon and nitrogen cycling of dry lots, bedded packs and manure stacks.
//
// Called by: DryLotAmmonia, BeddedPackAmmonia, HousingEmissions, ManureStack.
// Calls: ArctanResponse, WfpsResponse, TraceGasModifier, TemperatureResponse,
// HerdSizeFactor, NitrateLeaching, BeddedPackGases, StackGasTransport, SoilN2O.
#include "model/media/nutrient_cycling.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/nitrate_movement.h"
#include "model/media/response_functions.h"
#include "model/media/soil_nitrogen.h"
#include "model/media/stack_gas.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kLotStartingNitrate = 150.0f;       // [kg N/ha] in each layer group of a dry lot
constexpr float kMicrobialCarbonPerN = 23.809525f;  // decomposed C per unit of microbial N demand (1 / 0.042)
constexpr float kMicrobialDemand = 0.042f;          // N per unit of decomposed carbon
constexpr float kLotDecay = 0.052f;                 // daily carbon decay of lot manure at full rate
constexpr float kLotNitrification = 0.4f;           // daily share of the ammonium nitrified
constexpr float kFreeStallLotFactor = 0.7f;         // flows of a free-stall housing with a dry lot
constexpr float kStackCo2Carbon = 7.0f;             // [mg C/kg] of a stack layer without CO2

// Mineral N a pack starts with: 20 kg N/ha at a lot load of 200 kg N/ha or
// more, in proportion below.
constexpr float kFullStartingMineralN = 20.0f;  // [kg N/ha]
constexpr float kFullStartingLotN = 200.0f;     // [kg N/ha]
// Organic matter of the soil under a dry lot: its mean organic matter [%]
// times 1000 x the bulk density x 30 / 0.6.
constexpr float kLotOrganicMatterScale = 1000.0f;
constexpr float kLotOrganicMatterDepth = 30.0f;
constexpr float kLotOrganicMatterDivisor = 0.6f;

// The temperature factor: the mean of the last five days' mean temperatures
// (the sum of their maxima and minima over 10), folded back at 30 degC, in an
// Arrhenius curve A exp(-E / (R (T + 273))). The liquid store's methane
// (liquid_storage.cpp) takes another form, exp(lnA - E / (R (T + 273.15)))
// in joules and kelvin: the two round differently and stay apart.
constexpr int kTemperatureDays = 5;
constexpr float kTemperatureDivisor = 10.0f;
constexpr float kFoldTemperature = 30.0f;  // [degC]
constexpr float kArrheniusScale = 1.68e9f;
constexpr float kActivationEnergy = 13.0f;  // [kcal/mol]
constexpr float kGasConstant = 0.00199f;    // [kcal/(mol K)]
constexpr float kArrheniusKelvin = 273.0f;  // 0 degC [K] as the curve writes it

// Mineralisation returned by the soil under a lot: the share of the manure's
// mineralised N that returns to its organic matter (the rest is ammonium),
// and the soil's mineralisation rate per unit of its site value [1/day].
constexpr float kLotOrganicReturn = 0.2f;
constexpr float kLotAmmoniumReturn = 0.8f;
constexpr float kSoilMineralisationScale = 1e-06f;

// Composting of a pack layer: fc = (1.066^(T + 20) - 1.21^(T - 20)) x
// 0.0013461539 a day; the bedding's carbon decays at 4.9 / 18.5 of the
// manure's rate. The stack's composting rate (stack_gas.cpp) has the same
// bases but its own offsets and scale and no floor at 0: one routine for
// both would move the results, so each keeps its own.
constexpr float kCompostingBase = 1.066f;
constexpr float kCompostingDecline = 1.21f;
constexpr float kCompostingOffset = 20.0f;  // [degC]
constexpr float kCompostingScale = 0.0013461539f;
constexpr float kBeddingDecay = 4.9f;
constexpr float kManureDecay = 18.5f;

// Nitrification: the pH factor at pH 7.5; a stack's daily rate 0.4 / 1.5 of
// the ammonium and a pack's 0.4 / 1500; a stack nitrifies nothing above 60
// degC or, after its first day, in a layer short of oxygen.
constexpr float kNitrificationPh = 7.5f;
constexpr float kStackNitrification = 0.4f / 1.5f;
constexpr float kPackNitrification = 0.4f / 1500.0f;
constexpr float kStackCoolNitrification = 28.0f;    // [degC] below it the curve ending at 71 degC
constexpr float kStackNitrificationEnd = 60.0f;     // [degC]
constexpr float kStackNitrificationOxygen = 0.05f;  // oxygen mole fraction
// The temperature responses of nitrification (optimum, end [degC] and the
// two shape values): a stack's curve ends at 71 degC while it is cool and at
// 59.8 degC once warmer; a pack's.
constexpr float kStackNitrificationOptimum = 32.6f;
constexpr float kCoolStackNitrificationEnd = 71.0f;
constexpr float kWarmStackNitrificationEnd = 59.8f;
constexpr float kStackNitrificationShapeA = 20.1f;
constexpr float kStackNitrificationShapeB = 0.326f;
constexpr float kPackNitrificationOptimum = 35.0f;
constexpr float kPackNitrificationEnd = -25.0f;
constexpr float kPackNitrificationShapeA = 1.5f;
constexpr float kPackNitrificationShapeB = 18.0f;
// The pH response of nitrification, an arctan curve: its mid pH, its value
// there, its step and its slope.
constexpr float kNitrificationPhMid = 5.0f;
constexpr float kNitrificationPhMidValue = 0.56f;
constexpr float kNitrificationPhStep = 1.0f;
constexpr float kNitrificationPhSlope = 0.45f;

// Nitrogen in rain [kg N/ha per mg/L and mm].
constexpr float kRainNitrogenScale = 0.01f;

// Mode of the nitrate movement.
constexpr int kTransportLot = 1;
constexpr int kTransportLayers = 2;

struct CyclingState {
    int TransportMode;       // 1 dry lot, 2 pack or stack
    float BulkDensity;       // [g/cm3]
    float OrganicInputTotal;             // organic N added by the callers since the set-up [kg N/ha]
    float AreaFactor;                    // F of the daily flows and the layer gases
    Table<float, kMaxLayers> Nitrified;  // [kg N/ha] today; a dry lot's in entry 1
    float Leached;       // L: moved from a dry lot's upper to its lower layers today [kg N/ha]
    float Denitrified1;  // D1: a dry lot's upper group, previous call [kg N/ha]
    float Denitrified2;  // D2: its lower layer
    float WaterFactor;   // W of a dry lot
    float LotSoilNitrified;  // of a dry lot's nitrified N today, the lot soil's own [kg N/ha]
    // Daily flows of the whole medium [kg N/day], added into the annual rows
    // at the medium's year end.
    DailySeries DailyGaseous;
    DailySeries DailyRain;
};
CyclingState state{};

bool BeefFarm() {
    return GENERAL.FarmType == FarmTypes::Beef || GENERAL.FarmType == FarmTypes::BeefBackgrounding;
}

int CurrentLotKind() {
    const int side = Chain.Pack.HousingSide;
    return side >= HousingSideCode::Cows && side <= HousingSideCode::Pasture ? Chain.Pack.SideLotKind(side)
                                                                             : LotKind::None;
}

// Stores a housing nitrogen fraction of the side being simulated (never for
// the stack or pasture side).
void SetHousingFraction(int day, int kind, float value) {
    const int side = Chain.Pack.HousingSide;
    if (side == HousingSideCode::Cows || side == HousingSideCode::Heifers)
        Soil.HousingNitrogenFractions(day, side, kind) = value;
}

// num / den, or 0 when there is nothing to divide.
float ShareOf(float num, float den) {
    return den > 0.0f ? num / den : 0.0f;
}

// The lot soil's share of a dry lot's pool: its own part `own` of the pool.
float LotSoilShare(float own, float pool) {
    return pool > 0.0f ? std::clamp(own / pool, 0.0f, 1.0f) : 0.0f;
}

float Sum(const Table<float, kMaxLayers>& t, int n) {
    float s = 0.0f;
    for (int i = 1; i <= n; ++i) s += t(i);
    return s;
}

// Whether this call closes the medium's year.
bool MediumYearEnds(int day, Medium medium) {
    if (medium == Medium::LotOrBedding) return day == kDaysPerYear;
    const PackState& pack = Chain.Pack;
    if (medium != Medium::Stack || pack.StackPeriod != pack.StackPeriodCount) return false;
    if (pack.StackPeriod < 1 || pack.StackPeriod > kStackPeriods) return false;
    const StackPeriodRange& range = pack.StackPeriodRanges(pack.StackPeriod);
    if (range.Count < 1 || range.Count > 2) return false;
    return day == range.Days(range.Count, SegmentEnd::LastDay);
}

// Set-up of a lot or pack on its first day.
void SetUpLotOrPack(bool dryLot, int& out) {
    LayerPools& pools = Soil.Pools;
    const int year = GENERAL.RunControl.SimulationYear;
    const float area = GENERAL.MediumArea(Medium::LotOrBedding);
    const float lotN =
        GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding);  // Ln [kg N/ha]
    const float tanShare = MANURE.ManureTanFraction;

    MANURE.NitrogenBalanceRows(NitrogenRow::LotOrganic, year) += (1.0f - tanShare) * lotN * area;
    MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, year) += tanShare * lotN * area;
    pools.ManureOrganicN = (1.0f - tanShare) * 0.5f * lotN;
    pools.ManureOrganicC = medium::kManureCarbonNitrogen * pools.ManureOrganicN;
    const float startingMineralN = kFullStartingMineralN * std::min(1.0f, lotN / kFullStartingLotN);  // N0

    const float nitrate = dryLot ? kLotStartingNitrate : 0.5f * startingMineralN;
    pools.NitrateUpper = nitrate;
    pools.NitrateLower = nitrate;
    pools.Ammonium = 0.0f;
    // A dry lot's starting nitrate is its soil's, not the manure's.
    pools.LotSoilNitrateUpper = dryLot ? nitrate : 0.0f;
    pools.LotSoilNitrateLower = dryLot ? nitrate : 0.0f;
    pools.LotSoilAmmonium = 0.0f;
    if (dryLot)
        Chain.Manure.LotSoilNitrogenHeld += (pools.LotSoilNitrateUpper + pools.LotSoilNitrateLower) * area;
    pools.SoilOrganicMatter = dryLot ? ((MANURE.SoilTypeTable(SoilRow::OrganicMatter, medium::kLotSoilType) +
                                         medium::kLotOrganicBase) /
                                        2.0f) *
                                           kLotOrganicMatterScale * state.BulkDensity *
                                           kLotOrganicMatterDepth / kLotOrganicMatterDivisor
                                     : 0.0f;
    if (!dryLot) {
        for (int i = 1; i <= kPackLayers; ++i) {
            pools.LayerAmmonium(i) = 0.0f;
            pools.LayerNitrate(i) = 0.0f;
        }
        pools.NitrateLower = 0.0f;
    }
    for (int x = 1; x <= 6; ++x) {
        pools.NitrateInput(x) = 0.0f;
        pools.AmmoniumInput(x) = 0.0f;
        pools.OrganicNInput(x) = 0.0f;
    }
    pools.ManureMineralizedTotal = 0.0f;
    state.OrganicInputTotal = 0.0f;
    state.Denitrified1 = 0.0f;
    state.Denitrified2 = 0.0f;
    pools.DayGaseousN = 0.0f;
    Soil.AmmoniumNitricOxideN = 0.0f;
    out = 0;
}

// The day's manure (and bedding) on a lot or pack replaces yesterday's pools.
void LoadDayManure(bool dryLot) {
    LayerPools& pools = Soil.Pools;
    PackState& pack = Chain.Pack;
    const float area = GENERAL.MediumArea(Medium::LotOrBedding);
    const float m = pack.LotFecalNitrogen;
    if (dryLot) {
        const float n = (m * medium::kManurePerFecalN / 12.0f) / area;
        pools.ManureOrganicN = n;
        pools.ManureOrganicC = medium::kManureCarbonNitrogen * n;
        return;
    }

    // Bedded pack: the manure factor grows with organic bedding.
    const int side = pack.HousingSide;
    const bool beef = BeefFarm();
    float factor = beef ? medium::kBeefPackManureFactor : medium::kDairyPackManureFactor;
    if ((side == HousingSideCode::Cows || side == HousingSideCode::Heifers) &&
        MANURE.BeddingType(kFirstGroup, BeddingSystemOfSide(side)) > BeddingCode::Sand) {
        factor = 1.0f + (beef ? medium::kBeefPackBeddingFactor : medium::kDairyPackBeddingFactor) *
                            MANURE.BeddingAmount(BeddingSystemOfSide(side));
    }
    const float manureN = m * medium::kManurePerFecalN * factor / 12.0f;
    const float beddingN = pack.PackBeddingDryMatter * pack.BeddingNitrogenContent;
    const float n = (manureN + beddingN) / area;
    const float carbon =
        (medium::kManureCarbonNitrogen * manureN + beddingN * pack.BeddingCarbonNitrogenRatio) / area;
    pack.PackManureCarbonShare =
        ShareOf(medium::kManureCarbonNitrogen * manureN,
                medium::kManureCarbonNitrogen * manureN + beddingN * pack.BeddingCarbonNitrogenRatio);
    for (int i = 1; i <= kPackLayers; ++i) {
        const float share = ShareOf(Soil.Profile.LayerThickness(i), pack.PackDepth);
        pools.LayerOrganicN(i) = n * share;
        pools.LayerManureN(i) = n * share;
        pools.LayerCarbon(i) = carbon * share;
    }
    pools.ManureOrganicN = n;
    pools.ManureOrganicC = carbon;
}

// A stack's layers from the period tables, at a segment start or a re-mix.
void ReloadStack() {
    LayerPools& pools = Soil.Pools;
    const PackState& pack = Chain.Pack;
    const SoilProfile& profile = Soil.Profile;
    const float area = GENERAL.MediumArea(Medium::Stack);
    const int p = pack.StackPeriod;
    const float upperThickness = Sum(profile.LayerThickness, 4);
    auto load = [&](Table<float, kMaxLayers>& layers, const StackPeriodTable& table) {
        for (int i = 1; i <= 4; ++i) {
            layers(i) =
                area > 0.0f
                    ? ShareOf(table(p, StackPart::Upper) * profile.LayerThickness(i), upperThickness) / area
                    : 0.0f;
        }
        layers(5) = ShareOf(table(p, StackPart::Lower), area);
    };
    load(pools.LayerOrganicN, pack.StackOrganicN);
    load(pools.LayerAmmonium, pack.StackTan);
    load(pools.LayerNitrate, pack.StackNitrateN);
    load(pools.LayerCarbon, pack.StackCarbon1);
    pools.Ammonium = Sum(pools.LayerAmmonium, kStackLayers);
    pools.NitrateUpper = Sum(pools.LayerNitrate, kStackLayers);
    pools.ManureOrganicC = Sum(pools.LayerCarbon, kStackLayers);

    // The decomposers are mixed through the stack, or start afresh on its first day.
    const float thickness = Sum(profile.LayerThickness, kStackLayers);
    const float microbialN = Sum(pools.LayerMicrobialN, kStackLayers);
    const float microbialC = Sum(pools.LayerMicrobialC, kStackLayers);
    for (int i = 1; i <= kStackLayers; ++i) {
        const float share = ShareOf(profile.LayerThickness(i), thickness);
        pools.LayerMicrobialN(i) = Soil.MediumDayCount == 1 ? 0.0f : microbialN * share;
        pools.LayerMicrobialC(i) = Soil.MediumDayCount == 1 ? 0.0f : microbialC * share;
    }
}

// What one call simulates: the day, the medium and its area.
struct MediumDay {
    int day;
    int startDay;
    Medium code;  // the lot or pack, or the stack
    bool stack;   // the stack
    bool dryLot;  // the lot of a dry lot; otherwise a pack or a stack, in layers
    float area;   // A of the medium [ha]
    int layers;   // 4 pack, 5 stack; 0 for a dry lot, cycled as an upper group and a lower layer
};

// Water-filled pore space of a dry lot's upper layer group and its lower
// layer [%]; 0 for a pack or stack.
struct LotWfps {
    float upper;
    float lower;
};

// A layer handed to the nitrous oxide of SoilN2O.
struct GasLayer {
    float Thickness;  // [cm]
    float Nitrified;  // [kg N/ha]
    float Nitrate;    // [kg N/ha]
    float Wfps;       // [%]
    float Co2;        // [kg CO2/ha]
};

// The medium of the call: its bulk density, nitrate transport and layers.
// A stack is treated as a bedded pack on side 3 (HousingSideCode::Pasture).
MediumDay SelectMedium(int day, int startDay, Medium medium) {
    PackState& pack = Chain.Pack;
    MediumDay m{day, startDay, medium, medium == Medium::Stack, false, 0.0f, 0};
    if (m.stack) {
        state.BulkDensity = pack.StackDryBulkDensity / kKgPerCubicMetrePerGramPerCm3;
        state.TransportMode = kTransportLayers;
        m.layers = kStackLayers;
        pack.HousingSide = HousingSideCode::Pasture;
        pack.SideLotKind(HousingSideCode::Pasture) = LotKind::BeddedPack;
    } else if (CurrentLotKind() == LotKind::DryLot) {
        m.dryLot = true;
        state.BulkDensity = medium::kLotBulkDensity;
        Soil.ParticleDensity = medium::kLotParticleDensity;
        state.TransportMode = kTransportLot;
    } else {
        state.BulkDensity = pack.StackDryBulkDensity / kKgPerCubicMetrePerGramPerCm3;
        state.TransportMode = kTransportLayers;
        m.layers = kPackLayers;
    }
    Soil.Profile.PropertySoilType = medium::kLotSoilType;
    m.area = GENERAL.MediumArea(medium);
    return m;
}

// Set-up on the medium's first day: a lot or pack starts its pools; a stack
// only clears its day's gases.
void SetUpMedium(const MediumDay& m, int& out) {
    if (m.day != m.startDay) return;
    if (!m.stack) {
        SetUpLotOrPack(m.dryLot, out);
        return;
    }
    Soil.Pools.DayGaseousN = 0.0f;
    state.Denitrified1 = 0.0f;
    state.Denitrified2 = 0.0f;
}

// The caller's additions of entry `inputIndex`: a pack's or stack's
// ammonium goes to its top layer.
void AddCallerInput(int inputIndex, bool dryLot) {
    if (inputIndex <= 0) return;
    LayerPools& pools = Soil.Pools;
    if (!dryLot) {
        pools.LayerAmmonium(1) += pools.AmmoniumInput(inputIndex);
        return;
    }
    pools.NitrateUpper += pools.NitrateInput(inputIndex);
    pools.Ammonium += pools.AmmoniumInput(inputIndex);
    pools.ManureOrganicN += pools.OrganicNInput(inputIndex);
    pools.ManureOrganicC += medium::kManureCarbonNitrogen * pools.OrganicNInput(inputIndex);
    state.OrganicInputTotal += pools.OrganicNInput(inputIndex);
}

// The day's manure on a lot or pack; a stack's layers from its period
// tables at a segment start or a re-mix.
void LoadMedium(const MediumDay& m) {
    if (!m.stack && GENERAL.MediumArea(Medium::LotOrBedding) > 0.0f) LoadDayManure(m.dryLot);
    if (m.stack && (m.day == m.startDay || Chain.Pack.PileFormed > 0)) ReloadStack();
}

// Temperature factor of decomposition and mineralisation from the last five
// days, folded at 30 degC; keeps the five-day sum in the pools.
float ArrheniusFactor(int day) {
    LayerPools& pools = Soil.Pools;
    const WeatherYear& weather = GENERAL.WeatherYear;
    pools.FiveDayTemperature = 0.0f;
    for (int k = std::max(1, day - (kTemperatureDays - 1)); k <= day; ++k) {
        pools.FiveDayTemperature +=
            (weather.MaxTemperature(k) + weather.MinTemperature(k)) / kTemperatureDivisor;
    }
    const float te = pools.FiveDayTemperature > kFoldTemperature
                         ? 2.0f * kFoldTemperature - pools.FiveDayTemperature
                         : pools.FiveDayTemperature;
    return kArrheniusScale * std::exp(-kActivationEnergy / (kGasConstant * (te + kArrheniusKelvin)));
}

// Water-filled pore space of a dry lot's upper group (layers 1-3) and lower
// layer, and its water factor, kept for the day.
LotWfps LotWaterFilledPores(bool dryLot, float saturation) {
    if (!dryLot) return {0.0f, 0.0f};
    const SoilProfile& profile = Soil.Profile;
    const float d1 = profile.LayerThickness(1), d2 = profile.LayerThickness(2),
                d3 = profile.LayerThickness(3);
    LotWfps wfps;
    wfps.upper =
        ShareOf((profile.LayerWater(1) * d1 + profile.LayerWater(2) * d2 + profile.LayerWater(3) * d3) *
                    100.0f / (d1 + d2 + d3),
                saturation);
    wfps.lower = ShareOf(profile.LayerWater(4) * 100.0f, saturation);
    state.WaterFactor = WfpsResponse(Medium::LotOrBedding, wfps.upper);
    return wfps;
}

// A dry lot's manure decomposes; the decomposers keep the N their carbon
// needs and mineralise the rest, no more than the lot's mineral N allows.
void DecomposeLotManure(int day, float arrhenius) {
    LayerPools& pools = Soil.Pools;
    const float carbon = pools.ManureOrganicC;
    const float perCarbon =
        carbon > 0.0f ? std::max(0.0f, 1.0f / (carbon / pools.ManureOrganicN) - kMicrobialDemand) : 0.0f;
    const float decomposed = std::min(carbon, kLotDecay * carbon * arrhenius * state.WaterFactor);
    pools.ManureMineralization =
        std::min(pools.ManureOrganicN, std::min(pools.NitrateUpper + pools.Ammonium, decomposed * perCarbon));
    pools.ManureOrganicC -= decomposed;
    pools.ManureOrganicN -= pools.ManureMineralization;
    SetHousingFraction(
        day, 1,
        std::min(1.0f, pools.ManureMineralization / (pools.ManureOrganicN + pools.ManureMineralization)));
}

// Each pack layer composts its manure carbon and the bedding's at a slower
// rate; the gross N mineralised of each layer goes to `mineralised`, its
// net of the decomposers' demand to the layer's ammonium.
void DecomposePackManure(int day, Table<float, kMaxLayers>& mineralised) {
    LayerPools& pools = Soil.Pools;
    const PackState& pack = Chain.Pack;
    const float manureShare = pack.PackManureCarbonShare;
    float gross = 0.0f;
    for (int i = 1; i <= kPackLayers; ++i) {
        const float ti = pack.StackNodeTemperature(NodeOfLayer(i));
        const float composting = std::max(0.0f, (std::pow(kCompostingBase, ti + kCompostingOffset) -
                                                 std::pow(kCompostingDecline, ti - kCompostingOffset)) *
                                                    kCompostingScale);
        const float g = TraceGasModifier(day, 2, Soil.Profile.LayerWater(i), Medium::LotOrBedding);
        const float ci = pools.LayerCarbon(i);
        const float decomposed =
            std::min(ci, ci * composting * g * manureShare +
                             ci * (composting * kBeddingDecay / kManureDecay) * g * (1.0f - manureShare));
        mineralised(i) = std::min(pools.LayerManureN(i), std::min(ci, ci * composting * g * manureShare) /
                                                             medium::kManureCarbonNitrogen);
        const float net = std::max(0.0f, mineralised(i) - decomposed / kMicrobialCarbonPerN);
        pools.LayerAmmonium(i) += net;
        pools.LayerCarbon(i) -= decomposed;
        pools.LayerManureN(i) -= mineralised(i);
        gross += mineralised(i);
    }
    pools.ManureMineralization = gross;
    SetHousingFraction(day, 1, std::min(1.0f, ShareOf(gross, Sum(pools.LayerManureN, kPackLayers) + gross)));
}

// Decomposition and mineralisation of a lot's or pack's manure, while the
// callers' organic input is not used up, and of the soil under a lot; the
// mineralised N returns as ammonium (and on a lot partly to the soil).
void MineraliseManure(int day, bool dryLot, float arrhenius) {
    LayerPools& pools = Soil.Pools;
    Table<float, kMaxLayers> mineralised{};  // gross N of each pack layer [kg N/ha]
    const bool inputLeft =
        state.OrganicInputTotal == 0.0f || pools.ManureMineralizedTotal < state.OrganicInputTotal;
    if (pools.ManureOrganicN > 0.0f && inputLeft) {
        if (dryLot) {
            DecomposeLotManure(day, arrhenius);
        } else {
            DecomposePackManure(day, mineralised);
        }
        pools.ManureMineralizedTotal += pools.ManureMineralization;
    } else {
        pools.ManureMineralization = 0.0f;
    }
    // The soil's organic matter gives no more nitrogen than it holds.
    pools.SoilMineralization =
        std::min(pools.SoilOrganicMatter, MANURE.SoilSiteValues(SoilSite::MineralisationRate) *
                                              kSoilMineralisationScale * pools.SoilOrganicMatter * arrhenius *
                                              state.WaterFactor);

    if (dryLot) {
        pools.LotSoilAmmonium += pools.SoilMineralization;
        Chain.Manure.LotSoilNitrogenHeld +=
            pools.SoilMineralization * GENERAL.MediumArea(Medium::LotOrBedding);
        pools.SoilOrganicMatter = std::max(0.0f, pools.SoilOrganicMatter - pools.SoilMineralization +
                                                     kLotOrganicReturn * pools.ManureMineralization);
        pools.Ammonium = std::max(0.0f, pools.Ammonium + pools.SoilMineralization +
                                            kLotAmmoniumReturn * pools.ManureMineralization);
    } else {
        for (int i = 1; i <= kPackLayers; ++i) {
            pools.LayerAmmonium(i) = std::max(0.0f, pools.LayerAmmonium(i) + mineralised(i));
        }
        pools.Ammonium = Sum(pools.LayerAmmonium, kPackLayers);
    }
}

// A dry lot nitrifies a share of its ammonium with the water of its upper
// layers.
void NitrifyLot(int day, float wfps, float ph) {
    LayerPools& pools = Soil.Pools;
    const float nitrified = std::min(
        pools.Ammonium, kLotNitrification * pools.Ammonium * WfpsResponse(Medium::LotOrBedding, wfps) * ph);
    state.LotSoilNitrified = LotSoilShare(pools.LotSoilAmmonium, pools.Ammonium) * nitrified;
    pools.LotSoilAmmonium -= state.LotSoilNitrified;
    pools.Ammonium = std::max(0.0f, pools.Ammonium - nitrified);
    state.Nitrified(1) = nitrified;
    SetHousingFraction(
        day, 2,
        nitrified + pools.Ammonium <= 0.0f ? 1.0f : std::min(1.0f, nitrified / (nitrified + pools.Ammonium)));
}

// Ammonium nitrified today in stack layer i [kg N/ha]: none above 60 degC,
// none short of oxygen after the stack's first day.
float StackLayerNitrification(int i, float ammonium, float ph) {
    const PackState& pack = Chain.Pack;
    const float ti = pack.StackNodeTemperature(NodeOfLayer(i));
    float temperatureFactor = 0.0f;
    if (ti <= kStackCoolNitrification) {
        temperatureFactor = TemperatureResponse(ti, kStackNitrificationOptimum, kCoolStackNitrificationEnd,
                                                kStackNitrificationShapeA, kStackNitrificationShapeB);
    } else if (ti <= kStackNitrificationEnd) {
        temperatureFactor = TemperatureResponse(ti, kStackNitrificationOptimum, kWarmStackNitrificationEnd,
                                                kStackNitrificationShapeA, kStackNitrificationShapeB);
    }
    float moisture = 100.0f * pack.LayerMoistureFraction(i);
    float nitrified = std::min(ammonium, kStackNitrification * ammonium *
                                             WfpsResponse(Medium::Stack, moisture) * temperatureFactor * ph);
    if (Soil.MediumDayCount > 1 && pack.LayerOxygenFraction(i) < kStackNitrificationOxygen) nitrified = 0.0f;
    return nitrified;
}

// Ammonium nitrified today in pack layer i [kg N/ha].
float PackLayerNitrification(int i, float ammonium, float ph, float saturation) {
    const float ti = Chain.Pack.StackNodeTemperature(NodeOfLayer(i));
    const float temperatureFactor = TemperatureResponse(ti, kPackNitrificationOptimum, kPackNitrificationEnd,
                                                        kPackNitrificationShapeA, kPackNitrificationShapeB);
    float layerWfps = ShareOf(100.0f * Soil.Profile.LayerWater(i), saturation);
    return std::min(ammonium, kPackNitrification * ammonium * temperatureFactor *
                                  WfpsResponse(Medium::LotOrBedding, layerWfps) * ph);
}

// The layers of a pack or stack nitrify their ammonium.
void NitrifyLayers(int day, bool stack, int n, float ph, float saturation) {
    LayerPools& pools = Soil.Pools;
    for (int i = 1; i <= n; ++i) {
        const float ammonium = pools.LayerAmmonium(i);
        state.Nitrified(i) = stack ? StackLayerNitrification(i, ammonium, ph)
                                   : PackLayerNitrification(i, ammonium, ph, saturation);
    }
    for (int i = 1; i <= n; ++i) {
        pools.LayerAmmonium(i) = std::max(0.0f, pools.LayerAmmonium(i) - state.Nitrified(i));
    }
    pools.Ammonium = Sum(pools.LayerAmmonium, n);
    if (!stack) {
        const float nitrified = Sum(state.Nitrified, kPackLayers);
        SetHousingFraction(
            day, 2, std::min(1.0f, ShareOf(nitrified, nitrified + Sum(pools.LayerAmmonium, kPackLayers))));
    }
}

// Nitrate moves with the water: a dry lot's from its upper group to its
// lower layer (into state.Leached), a pack's or stack's between its layers.
void MoveNitrate(const MediumDay& m) {
    float bottomRemoval = 0.0f;
    NitrateLeaching(m.day, m.startDay, state.TransportMode, m.layers, state.BulkDensity, state.Leached,
                    bottomRemoval, state.Denitrified2, m.code);
}

// Nitrogen in the day's rain [kg N/ha]; none under a pack's roof or on a
// covered stack of system 2.
float RainNitrogen(const MediumDay& m) {
    float rainN = MANURE.RainNitrogen * kRainNitrogenScale * GENERAL.WeatherYear.Precipitation(m.day);
    if (!m.dryLot && !m.stack) rainN = 0.0f;
    if (m.stack && Chain.Pack.StackSystem == ManureSystem::Second &&
        MANURE.StackOptions(StackOption::Cover) > 0)
        rainN = 0.0f;
    return rainN;
}

// The nitrate pools after nitrification, movement, yesterday's
// denitrification and rain.
void UpdateNitratePools(bool dryLot, int n, float rainN) {
    LayerPools& pools = Soil.Pools;
    if (dryLot) {
        // The lot soil's nitrate moves and is denitrified at its share of
        // each pool; the gases took their share of it when they were booked.
        const float upperShare = LotSoilShare(pools.LotSoilNitrateUpper, pools.NitrateUpper);
        const float lowerShare = LotSoilShare(pools.LotSoilNitrateLower, pools.NitrateLower);
        pools.LotSoilNitrateUpper += state.LotSoilNitrified - upperShare * (state.Denitrified1 + state.Leached);
        pools.LotSoilNitrateLower += upperShare * state.Leached - lowerShare * state.Denitrified2;
        pools.NitrateUpper = std::max(
            0.0f, pools.NitrateUpper + state.Nitrified(1) - state.Denitrified1 - state.Leached + rainN);
        pools.NitrateLower = std::max(0.0f, pools.NitrateLower + state.Leached - state.Denitrified2);
        pools.LotSoilNitrateUpper = std::clamp(pools.LotSoilNitrateUpper, 0.0f, pools.NitrateUpper);
        pools.LotSoilNitrateLower = std::clamp(pools.LotSoilNitrateLower, 0.0f, pools.NitrateLower);
        return;
    }
    for (int i = 1; i <= n; ++i) {
        pools.LayerNitrate(i) =
            std::max(0.0f, pools.LayerNitrate(i) + state.Nitrified(i) - pools.LayerDenitrified(i));
    }
    pools.NitrateUpper = Sum(pools.LayerNitrate, n);
    pools.NitrateLower = 0.0f;
}

// Area factor F of the daily flows and the layer gases: a lot shared by cows
// or young stock in free stalls with a dry lot counts 0.7 for each.
float AreaFactor(bool stack) {
    float factor = 1.0f;
    if (stack) return factor;
    if (GENERAL.CowHousing == HousingCode::FreeStallAndLot && FDCOW.NumberOfCows > 0)
        factor *= kFreeStallLotFactor;
    if (GENERAL.HeiferHousing == HousingCode::FreeStallAndLot &&
        FDCOW.NumberOfOlderHeifers + FDCOW.NumberOfYoungHeifers + FDCOW.NumberOfStockers +
                FDCOW.NumberOfFinishing >
            0) {
        factor *= kFreeStallLotFactor;
    }
    return factor;
}

// The day's flows of the whole medium [kg N/day]; the day's gases start
// afresh.
void RecordDailyFlows(const MediumDay& m, float rainN) {
    LayerPools& pools = Soil.Pools;
    const float factor = AreaFactor(m.stack);
    state.AreaFactor = factor;
    state.DailyGaseous(m.day) = factor * m.area * pools.DayGaseousN;
    state.DailyRain(m.day) = factor * m.area * rainN;
    pools.DayGaseousN = 0.0f;
}

// The layers whose nitrous oxide and dinitrogen the day gives: a dry lot's
// upper group and lower layer, or a pack's or stack's layers after their
// carbon dioxide of the day. Returns their count.
int GasLayers(const MediumDay& m, int n, float saturation, LotWfps wfps,
              Table<GasLayer, kMaxLayers>& layers) {
    const SoilProfile& profile = Soil.Profile;
    const LayerPools& pools = Soil.Pools;
    if (m.dryLot) {
        // The lower layer's carbon dioxide is worked out from what the upper
        // group's call leaves behind: the two calls stay in this order.
        float upperCo2, lowerCo2;
        HerdSizeFactor(Medium::LotOrBedding, m.day, profile.LayerWater(1), 1, upperCo2);
        HerdSizeFactor(Medium::LotOrBedding, m.day, profile.LayerWater(4), 2, lowerCo2);
        layers(1) = {profile.LayerThickness(1) + profile.LayerThickness(2) + profile.LayerThickness(3),
                     state.Nitrified(1), pools.NitrateUpper, wfps.upper, upperCo2};
        layers(2) = {profile.LayerThickness(4), 0.0f, pools.NitrateLower, wfps.lower, lowerCo2};
        return 2;
    }
    if (m.stack) {
        StackGasTransport(m.day, m.startDay);
    } else {
        BeddedPackGases(m.day);
    }
    for (int i = 1; i <= n; ++i) {
        layers(i) = {profile.LayerThickness(i), state.Nitrified(i), pools.LayerNitrate(i),
                     ShareOf(100.0f * profile.LayerWater(i), saturation),
                     Soil.LayerDayRecord(i, m.day, m.code)};
    }
    return n;
}

// Nitrous oxide and dinitrogen of each layer through SoilN2O; the nitrate
// each layer lost is denitrified tomorrow, the gases join the day's.
void BookLayerGases(const MediumDay& m, int count, float bd, const Table<GasLayer, kMaxLayers>& layers) {
    LayerPools& pools = Soil.Pools;
    for (int k = 1; k <= count; ++k) {
        const GasLayer& layer = layers(k);
        // Concentrations [mg/kg] from the amounts per hectare; a layer without
        // thickness or solids holds none.
        const bool massive = layer.Thickness > 0.0f && bd > 0.0f;
        Table<float, 5> gasState;
        gasState(LayerGasState::Nitrified) = layer.Nitrified;
        gasState(LayerGasState::Nitrate) = massive ? layer.Nitrate * 10.0f / layer.Thickness / bd : 0.0f;
        gasState(LayerGasState::Co2Carbon) =
            massive ? layer.Co2 * medium::kCo2ToCarbon / layer.Thickness / bd : 0.0f;
        if (m.stack && layer.Co2 <= 0.0f) gasState(LayerGasState::Co2Carbon) = kStackCo2Carbon;
        gasState(LayerGasState::Wfps) = std::min(100.0f, layer.Wfps);
        gasState(LayerGasState::Thickness) = layer.Thickness;
        const float ammoniumBefore = pools.Ammonium;
        SoilN2O(m.code, m.day, state.AreaFactor, gasState, 1, k);

        const float gases = Soil.SoilGasNitrogenTotal;
        const float lost = std::max(0.0f, gases - Soil.AmmoniumNitricOxideN);
        if (m.dryLot) {
            (k == 1 ? state.Denitrified1 : state.Denitrified2) = lost;
            // The lot soil's share of the gases: of the nitric oxide taken
            // from the ammonium at its share of the ammonium, of the rest at
            // its share of the layer group's nitrate.
            const float ammoniumShare = LotSoilShare(pools.LotSoilAmmonium, ammoniumBefore);
            const float nitrateShare =
                k == 1 ? LotSoilShare(pools.LotSoilNitrateUpper, pools.NitrateUpper)
                       : LotSoilShare(pools.LotSoilNitrateLower, pools.NitrateLower);
            pools.LotSoilAmmonium = ammoniumShare * pools.Ammonium;
            const float soilGases = ammoniumShare * (gases - lost) + nitrateShare * lost;
            BookNitrogenBesideExcreta(NitrogenRow::LotSoil, state.AreaFactor * m.area * soilGases);
        } else {
            pools.LayerDenitrified(k) = lost;
        }
        pools.DayGaseousN += gases;
    }
}

// Share of a lot's or pack's nitrate denitrified today; none for a stack.
void StoreDenitrifiedShare(const MediumDay& m) {
    const LayerPools& pools = Soil.Pools;
    if (m.dryLot) {
        SetHousingFraction(m.day, 3, std::min(1.0f, ShareOf(state.Denitrified1, pools.NitrateUpper)));
    } else if (!m.stack) {
        SetHousingFraction(m.day, 3,
                           std::min(1.0f, ShareOf(Sum(pools.LayerDenitrified, kPackLayers),
                                                  Sum(pools.LayerNitrate, kPackLayers))));
    }
}

// The medium's year end: its daily flows into the annual rows.
void AddDailyFlowsToYear() {
    const int year = GENERAL.RunControl.SimulationYear;
    for (int k = 1; k <= kDaysPerYear; ++k) {
        MANURE.ManureFlowRows(ManureFlowRow::Gaseous, year) += state.DailyGaseous(k);
        MANURE.NitrogenBalanceRows(NitrogenRow::Rain, year) += state.DailyRain(k);
    }
}

}  // namespace

namespace {
// The routine the nitrogen beside the excreta is booked through: the
// model's own, or a stand-in a test installs.
BesideExcretaBooking besideExcretaBooking = nullptr;
}  // namespace

void BookNitrogenBesideExcreta(NitrogenRow row, float kg) {
    if (besideExcretaBooking != nullptr) {
        besideExcretaBooking(row, kg);
        return;
    }
    MANURE.NitrogenBalanceRows(row, GENERAL.RunControl.SimulationYear) += kg;
}

BesideExcretaBooking SetBesideExcretaBooking(BesideExcretaBooking routine) {
    const BesideExcretaBooking previous = besideExcretaBooking;
    besideExcretaBooking = routine;
    return previous;
}

void ResetNutrientCyclingState() {
    state = {};
}

// Reads: GENERAL (WeatherYear, SimulationYear, FarmType, housing codes,
// MediumArea of the lot and the stack, MediumNutrientTable(Nitrogen, LotOrBedding)), MANURE
// (ManureTanFraction, BeddingType, BeddingAmount, RainNitrogen, SoilSiteValues(MineralisationRate),
// StackOptions(StackOption::Cover), SoilTypeTable), FDCOW head counts, Soil.Profile, Soil.MediumDayCount,
// Chain.Pack (side, lot kind, pack and stack values, period tables).
// Writes: Soil.Pools, Soil.HousingNitrogenFractions, Soil.ParticleDensity,
// Soil.Profile.PropertySoilType, NitrogenBalanceRows Rain, LotOrganic, LotMineral,
// LotSoil (BookNitrogenBesideExcreta) and (through SoilN2O) HousingNitricOxide to
// StorageDinitrogen, Chain.Manure LotSoilNitrogenHeld and LotSoilNitrogenLeft, ManureFlowRows
// Gaseous, Chain.Pack (HousingSide and
// SideLotKind(HousingSideCode::Pasture) for a stack, PackManureCarbonShare).
void LayerNutrientCycling(const int& day, const int& startDay, const int& inputIndex, Medium medium,
                          int& out) {
    const MediumDay m = SelectMedium(day, startDay, medium);
    const int n = m.layers;
    const float bd = state.BulkDensity;
    SetUpMedium(m, out);
    AddCallerInput(inputIndex, m.dryLot);
    LoadMedium(m);

    const float arrhenius = ArrheniusFactor(day);
    const float saturation = Soil.Profile.Saturation;
    const LotWfps wfps = LotWaterFilledPores(m.dryLot, saturation);
    if (!m.stack) MineraliseManure(day, m.dryLot, arrhenius);

    const float ph = ArctanResponse(kNitrificationPh, kNitrificationPhMid, kNitrificationPhMidValue,
                                    kNitrificationPhStep, kNitrificationPhSlope);
    if (m.dryLot) {
        NitrifyLot(day, wfps.upper, ph);
    } else {
        NitrifyLayers(day, m.stack, n, ph, saturation);
    }
    MoveNitrate(m);
    // The stack's layer-mass removal is nothing in every run: no nitrogen leaves
    // the medium that way, and its flow row (7) is never added to.
    const float rainN = RainNitrogen(m);
    UpdateNitratePools(m.dryLot, n, rainN);

    // The year's mineral N above the starting level N0 stays in the pools: the
    // manure that carries it on (to the stack, the field and the crops) is
    // counted without any loss of it, so booking it as gas as well would count
    // each kilogram twice. Nothing leaches below a lot, a pack or a stack
    // either, so the flow row of N leached (5) gets nothing.
    const bool yearEnds = MediumYearEnds(day, medium);
    RecordDailyFlows(m, rainN);

    Table<GasLayer, kMaxLayers> layers{};
    const int count = GasLayers(m, n, saturation, wfps, layers);
    BookLayerGases(m, count, bd, layers);
    StoreDenitrifiedShare(m);
    // What the lot soil still holds of its own nitrogen at the year's end:
    // its pools less its share of the day's denitrified nitrate, booked
    // today and taken off the nitrate pools on the next day.
    if (yearEnds && m.dryLot) {
        const LayerPools& p = Soil.Pools;
        const float pending = LotSoilShare(p.LotSoilNitrateUpper, p.NitrateUpper) * state.Denitrified1 +
                              LotSoilShare(p.LotSoilNitrateLower, p.NitrateLower) * state.Denitrified2;
        Chain.Manure.LotSoilNitrogenLeft +=
            (p.LotSoilAmmonium + p.LotSoilNitrateUpper + p.LotSoilNitrateLower - pending) * m.area;
    }
    if (yearEnds) AddDailyFlowsToYear();
}
