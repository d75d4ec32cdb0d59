// Oxygen transport, decomposition, carbon dioxide and methane of a manure stack.
//
// Called by: LayerNutrientCycling.
// Calls: TemperatureResponse, MethaneOxidationResponse.
#include "model/media/stack_gas.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/response_functions.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// Oxygen in the pore air: the mole fraction of fresh air, the
// half-saturation of the decomposers' oxygen factor x / (x + 0.02) x (0.21 +
// 0.02) / 0.21, moles of O2 in a kilogram, and the decomposers' respiratory
// quotient [mol CO2 per mol O2].
constexpr float kAmbientOxygen = 0.21f;
constexpr float kOxygenHalfSaturation = 0.02f;
constexpr float kOxygenFactorTop = 0.23f;  // 0.21 + 0.02
constexpr float kOxygenMolesPerKg = 31.25f;
constexpr float kRespiratoryQuotient = 1.25f;

// Moisture factor of decomposition: 5 x the moisture fraction less 1,
// within 0 and 1.
constexpr float kMoistureSlope = 5.0f;
constexpr float kMoistureOffset = 1.0f;

// Composting rate [1/day]: 0.00237 (1.066^(T - 10) - 1.21^(T - 50)), never
// below 0 (a pack layer's rate in nutrient_cycling.cpp looks alike but has
// its own offsets and scale and no floor: each keeps its own); after a turning it is boosted toward the rate
// at 60 degC, from the second day on, the boost decaying by 0.1 a day; none at 60 degC and above.
constexpr float kDecayConstant = 0.00237f;  // [1/day]
constexpr float kRateBase = 1.066f;
constexpr float kRateBaseOffset = 10.0f;  // [degC]
constexpr float kRateDecline = 1.21f;
constexpr float kRateDeclineOffset = 50.0f;        // [degC]
constexpr float kReferenceMaxTemperature = 60.0f;  // [degC]
constexpr float kBoostDelay = 2.0f;                // [days] after turning
constexpr float kBoostDecay = 0.1f;                // [1/day]

// The decomposers: thermophilic from 40 degC (and below it in a turned pile
// that has been hot), with their C:N ratio [kg C per kg N] and the share of
// the decomposed carbon they respire; mesophilic otherwise.
constexpr float kHotTemperature = 40.0f;  // [degC]
constexpr float kHotDecomposerCarbonPerN = 50.0f;
constexpr float kHotRespiredShare = 0.88f;
constexpr float kCoolDecomposerCarbonPerN = 25.0f;
constexpr float kCoolRespiredShare = 0.76f;
// Decomposers that find no nitrate compare their carbon with at least this
// much of it [kg N/ha].
constexpr float kLeastNitrate = 1e-10f;

// Water formed by respiration [mol H2O per mol C respired].
constexpr float kWaterMolesPerCarbon = 0.9f;

// What a layer's respiration takes from the stack's mass besides the respired
// carbon [kg], by the decomposers' temperature range: a by-product
// P = R / 12 / Y / Za x Ya and methane M = R / 12 / Y / Zb x Yb x 16, R the
// respired carbon [kg C] and Y the respired share.
struct RespirationLossFactors {
    float byproductYield, methaneYield;      // Ya, Yb
    float byproductDivisor, methaneDivisor;  // Za, Zb
};
constexpr RespirationLossFactors kCoolRespirationLoss{0.65f, 0.76f, 0.79f, 2.75f};  // below 40 degC
constexpr RespirationLossFactors kHotRespirationLoss{0.78f, 0.86f, 0.79f, 2.75f};

// Methane made from the respired carbon by a turned and a static pile [kg C
// per kg C], times its temperature factor T exp((T - 30) / 50) / 30 + 0.1 up
// to 30 degC, 30 exp((30 - T) / 50) / T + 0.1 above, at most 1.
constexpr float kTurnedPileMethane = 0.037f;
constexpr float kStaticPileMethane = 0.075f;
constexpr float kMethaneOptimumTemperature = 30.0f;  // [degC]
constexpr float kMethaneTemperatureScale = 50.0f;    // [degC]
constexpr float kMethaneBaseFactor = 0.1f;
// Methane oxidation on the way up: its temperature response (optimum 28
// degC, zero at -25 degC, shape 4 and 10), and the share of the air flow
// that bypasses the layers, 0.0003 exp(16.365 v) at the surface's air
// velocity v [m/h], at most 1.
constexpr float kOxidationOptimumTemperature = 28.0f;  // [degC]
constexpr float kOxidationZeroTemperature = -25.0f;    // [degC]
constexpr float kOxidationShapeA = 4.0f;
constexpr float kOxidationShapeB = 10.0f;
constexpr float kBypassScale = 0.0003f;
constexpr float kBypassPerVelocity = 16.365f;  // [h/m]

// ---------------------------------------------------------------------------
// State kept for the run
// ---------------------------------------------------------------------------
struct StackGasState {
    int DaysSinceTurning;
    // Of the last sub-step of the day, by layer.
    Table<float, kStackLayers> Respired;  // R [kg C]
    Table<float, kStackLayers> ByproductMass;       // P [kg]
    Table<float, kStackLayers> MethanePathwayMass;  // M [kg]
    float LastTemperature;                // of the last layer handled [degC]
    int MostSteps;                        // the most sub-steps of a day since the reset
};
StackGasState state{};

// The pore air of the day: each layer's share of the stack's air-filled
// volume and its water volume [m3], and the sub-daily steps the oxygen moves
// down in: their count, and what each step divides the stack's oxygen by (the
// count before it is cut to whole steps).
struct PoreAir {
    Table<float, kStackLayers> volume;
    Table<float, kStackLayers> water;
    float stepDivisor;
    int steps;
};

// The decomposers of a layer: their C:N ratio and the share they respire.
struct Decomposers {
    float carbonPerN;
    float respiredShare;
};

// Oxygen mole fraction of `oxygen` kg in `moles` of gas, at most ambient. Without
// gas any oxygen holds the fraction at ambient; without oxygen it is 0.
float MoleFraction(float oxygen, float moles) {
    if (moles > 0.0f) return std::min(kAmbientOxygen, oxygen * kOxygenMolesPerKg / moles);
    return oxygen > 0.0f ? kAmbientOxygen : 0.0f;
}

float OxygenFactor(float x) {
    return (x / (x + kOxygenHalfSaturation)) * (kOxygenFactorTop / kAmbientOxygen);
}

// Methane temperature factor, never below 0.
float MethaneTemperatureFactor(float t) {
    constexpr float optimum = kMethaneOptimumTemperature;
    const float f =
        t <= optimum ? t * std::exp((t - optimum) / kMethaneTemperatureScale) / optimum + kMethaneBaseFactor
                     : optimum * std::exp((optimum - t) / kMethaneTemperatureScale) / t + kMethaneBaseFactor;
    return std::max(0.0f, std::min(1.0f, f));
}

// Oxygen moved with the kilograms of respired carbon `respired` [kg O2].
float OxygenRespired(float respired) {
    return respired * kOxygenPerCarbon / kRespiratoryQuotient;
}

// The layers' pore air and water, and the day's sub-steps from the pore air
// against its gas. Without gas in the pores the ratio has no finite value:
// pore volume alone gives the most steps, nothing at all a single step. The
// steps are capped; the day's oxygen is then spread over the capped steps.
PoreAir DayPoreAir() {
    const PackState& pack = Chain.Pack;
    const SoilProfile& profile = Soil.Profile;
    float thickness = 0.0f;
    float poreVolume = 0.0f;
    float gas = 0.0f;
    for (int j = 1; j <= kStackLayers; ++j) {
        thickness += profile.LayerThickness(j);
        poreVolume += pack.StackPoreVolume(j);
        gas += pack.StackAirMoles(j);
    }
    PoreAir air;
    float volumeSum = 0.0f;
    for (int k = 1; k <= kStackLayers; ++k) {
        air.volume(k) = thickness > 0.0f ? poreVolume * profile.LayerThickness(k) / thickness : 0.0f;
        air.water(k) = pack.StackLayerWater(k) / kWaterDensity;
        volumeSum += air.volume(k);
    }
    if (gas > 0.0f) {
        air.stepDivisor = std::max(1.0f, volumeSum * kOxygenMolesPerKg / gas);
    } else {
        air.stepDivisor = volumeSum > 0.0f ? static_cast<float>(kMaxStackSubSteps) : 1.0f;
    }
    air.stepDivisor = std::min(air.stepDivisor, static_cast<float>(kMaxStackSubSteps));
    air.steps = static_cast<int>(air.stepDivisor);
    return air;
}

// Counts the days since the last turning: 0 on the day of a turning.
float CountDaysSinceTurning() {
    state.DaysSinceTurning += 1;
    if (Chain.Pack.PileFormed == 1) state.DaysSinceTurning = 0;
    return static_cast<float>(state.DaysSinceTurning);
}

// The oxygen mole fraction of layer k's pore air when `oxygen` [kg] enters
// the layers from k down: ambient at the surface, else the share of it in
// the pore air below.
float EnteringOxygenFraction(int k, float oxygen, const PoreAir& air) {
    if (k == 1) return kAmbientOxygen;
    float gasBelow = 0.0f, volumeBelow = 0.0f, waterBelow = 0.0f;
    for (int j = k; j <= kStackLayers; ++j) {
        gasBelow += Chain.Pack.StackAirMoles(j);
        volumeBelow += air.volume(j);
        waterBelow += air.water(j);
    }
    const float inAir =
        volumeBelow + waterBelow > 0.0f ? (oxygen / (volumeBelow + waterBelow)) * volumeBelow : 0.0f;
    return MoleFraction(inAir, gasBelow);
}

// Composting rate at temperature t [1/day].
float CompostingRate(float t) {
    return std::max(0.0f, kDecayConstant * (std::pow(kRateBase, t - kRateBaseOffset) -
                                            std::pow(kRateDecline, t - kRateDeclineOffset)));
}

// The layer's decomposition rate at temperature t, with the boost toward
// `maxRate` after a turning [1/day].
float DecompositionRate(float t, float daysSinceTurning, float maxRate) {
    const float kT = CompostingRate(t);
    const float kMax = t >= kReferenceMaxTemperature ? 0.0f : maxRate;
    return daysSinceTurning >= kBoostDelay
               ? kT + std::max(0.0f, kMax - kT) * std::exp(-kBoostDecay * (daysSinceTurning - kBoostDelay))
               : kT;
}

Decomposers DecomposersAt(float t) {
    const PackState& pack = Chain.Pack;
    if (t < kHotTemperature && (pack.PileManagement == 0 || pack.StackHeatedFlag == 0)) {
        return {kCoolDecomposerCarbonPerN, kCoolRespiredShare};
    }
    return {kHotDecomposerCarbonPerN, kHotRespiredShare};
}

// The decomposers of layer k take the nitrogen their carbon needs, from
// released organic N, nitrate and ammonium; where too little is left they
// decompose only what it allows (`decomposed` [kg C] falls). Returns their
// uptake [kg N/ha].
float TakeDecomposersNitrogen(int k, float area, float carbonPerN, float& decomposed) {
    LayerPools& pools = Soil.Pools;
    float& organic = pools.LayerOrganicN(k);
    float& ammonium = pools.LayerAmmonium(k);
    float& nitrate = pools.LayerNitrate(k);
    const float cd = decomposed / area;
    const float demand = cd / carbonPerN;
    float uptake;
    if (organic > 0.0f && nitrate + ammonium > 0.0f) {
        const float released = std::min(organic, decomposed / medium::kManureCarbonNitrogen / area);
        organic = std::max(0.0f, organic - released);
        const float unmet = std::max(0.0f, demand - nitrate);
        const float nitrateBefore = nitrate;
        nitrate = std::max(0.0f, nitrate - demand);
        if (released >= unmet) {
            ammonium += released - unmet;
            uptake = demand;
        } else {
            // demand + released - unmet, which is the nitrate and the
            // released N the decomposers could take, without the
            // cancellation of the large demand.
            uptake = nitrateBefore + released;
            decomposed = std::max(0.0f, decomposed - (cd - carbonPerN * uptake) * area);
        }
    } else if (organic > 0.0f) {
        const float q = std::min(organic, decomposed / medium::kManureCarbonNitrogen / area);
        // The decomposers' N comes out of the organic N in both branches, so
        // the stack's nitrogen is conserved.
        organic = std::max(0.0f, organic - q);
        if (cd / q <= carbonPerN) {
            ammonium += std::max(0.0f, q - demand);
            uptake = demand;
        } else {
            uptake = q;
        }
    } else {
        if (cd / std::max(kLeastNitrate, nitrate) > carbonPerN) {
            const float fromAmmonium = std::min(ammonium, demand - nitrate);
            ammonium = std::max(0.0f, ammonium - fromAmmonium);
            if (ammonium > 0.0f) {
                uptake = demand;
            } else {
                uptake = nitrate + fromAmmonium;
                decomposed = std::max(0.0f, decomposed - (cd - carbonPerN * uptake) * area);
            }
        } else {
            uptake = demand;
        }
        nitrate = std::max(0.0f, nitrate - uptake);
    }
    return uptake;
}

// The carbon layer k decomposed [kg C]: its carbon goes, the respired part as
// the day's carbon dioxide, the rest and the N `uptake` to the decomposers.
// Returns the respired carbon [kg C].
float RespireCarbon(int k, int day, float area, float respiredShare, float decomposed, float uptake) {
    LayerPools& pools = Soil.Pools;
    float& carbon = pools.LayerCarbon(k);
    carbon = std::max(0.0f, carbon - decomposed / area);
    const float respired = decomposed * respiredShare;
    const float co2 = respired / area * kCo2PerCarbon;
    Soil.LayerDayRecord(k, day, Medium::Stack) += co2;
    Soil.LayerDayTotals(day, Medium::Stack) += co2;
    pools.LayerMicrobialN(k) += uptake;
    pools.LayerMicrobialC(k) += (decomposed - respired) / area;
    return respired;
}

// The oxygen layer k holds [kg] of `oxygen` left for the layers below, at
// most the ambient fraction of its pore air. Returns its mole fraction.
float HoldLayerOxygen(int k, float oxygen, const PoreAir& air) {
    PackState& pack = Chain.Pack;
    float& held = pack.StackOxygenSupply(k);
    const float space = air.water(k) + air.volume(k);
    held = space > 0.0f ? (oxygen / space) * air.water(k) : 0.0f;
    const float x = MoleFraction(held, pack.StackAirMoles(k));
    if (x >= kAmbientOxygen) held = kAmbientOxygen * pack.StackAirMoles(k) / kOxygenMolesPerKg;
    return x;
}

// The water respiration forms in layer k and the by-product and methane
// masses of its respired carbon.
void RecordRespiration(int k, float t, float respired, float respiredShare) {
    Chain.Pack.LayerWaterGain(k) += (respired / kCarbonMolarMass) * kWaterMolesPerCarbon * kWaterMolarMass;
    const RespirationLossFactors& f = t < kHotTemperature ? kCoolRespirationLoss : kHotRespirationLoss;
    state.Respired(k) = respired;
    state.ByproductMass(k) =
        respired / kCarbonMolarMass / respiredShare / f.byproductDivisor * f.byproductYield;
    state.MethanePathwayMass(k) =
        respired / kCarbonMolarMass / respiredShare / f.methaneDivisor * f.methaneYield * kMethaneMolarMass;
}

// One sub-step of layer k: it decomposes at its rate with the oxygen reaching
// it and the nitrogen it holds, which uses up `oxygen`; a layer without
// nitrogen, decomposition or pore air keeps its oxygen and respires nothing.
void StepLayer(int k, int day, float area, float daysSinceTurning, float maxRate, float& oxygen,
               const PoreAir& air) {
    PackState& pack = Chain.Pack;
    LayerPools& pools = Soil.Pools;
    float x = EnteringOxygenFraction(k, oxygen, air);
    const float fO2 = OxygenFactor(x);
    const float fMoisture =
        std::max(0.0f, std::min(1.0f, kMoistureSlope * pack.LayerMoistureFraction(k) - kMoistureOffset));
    const float t = pack.StackNodeTemperature(NodeOfLayer(k));
    const float rate = DecompositionRate(t, daysSinceTurning, maxRate);
    const Decomposers decomposers = DecomposersAt(t);

    // Decomposed carbon, limited by the step's oxygen.
    float decomposed = pools.LayerCarbon(k) * area * fMoisture * rate * fO2;  // D [kg C]
    const float potential = decomposed * decomposers.respiredShare;
    const float limit = potential == 0.0f ? 1.0f : std::min(1.0f, oxygen / OxygenRespired(potential));
    decomposed *= limit;

    const float nitrogen = pools.LayerNitrate(k) + pools.LayerOrganicN(k) + pools.LayerAmmonium(k);
    if (nitrogen > 0.0f && decomposed > 0.0f && air.volume(k) > 0.0f) {
        const float uptake = TakeDecomposersNitrogen(k, area, decomposers.carbonPerN, decomposed);
        const float respired = RespireCarbon(k, day, area, decomposers.respiredShare, decomposed, uptake);
        oxygen = std::max(0.0f, oxygen - OxygenRespired(respired));
        x = HoldLayerOxygen(k, oxygen, air);
        RecordRespiration(k, t, respired, decomposers.respiredShare);
    } else {
        state.Respired(k) = 0.0f;
        state.ByproductMass(k) = 0.0f;
        state.MethanePathwayMass(k) = 0.0f;
    }
    pack.LayerOxygenFraction(k) = x;
    state.LastTemperature = t;
}

// The period tables of the stack [kg for the whole stack]: the body (layers
// 1-4) and the top layer of each pool.
void SavePeriodTables(float area) {
    PackState& pack = Chain.Pack;
    const LayerPools& pools = Soil.Pools;
    const int period = pack.StackPeriod;
    auto save = [&](StackPeriodTable& table, const Table<float, kMaxLayers>& layers) {
        table(period, StackPart::Upper) = (layers(1) + layers(2) + layers(3) + layers(4)) * area;
        table(period, StackPart::Lower) = layers(5) * area;
    };
    save(pack.StackTan, pools.LayerAmmonium);
    save(pack.StackNitrateN, pools.LayerNitrate);
    save(pack.StackOrganicN, pools.LayerOrganicN);
    save(pack.StackCarbon1, pools.LayerCarbon);
}

// Share of the methane that the air flow through the surface carries past
// the layers' oxidation.
float MethaneBypass(float area) {
    const PackState& pack = Chain.Pack;
    const float flow = pack.StackPartAirFlow(StackPart::Upper) + pack.StackPartAirFlow(StackPart::Lower);
    const float section = area * kSquareMetresPerHectare * pack.StackSectionFactor;
    if (flow == 0.0f) return 0.0f;
    if (!(section > 0.0f)) return 1.0f;  // flow through no section: the velocity's limit lets everything pass
    const float velocity = flow / section * kSecondsPerHour;
    return std::min(1.0f, kBypassScale * std::exp(kBypassPerVelocity * velocity));
}

// Methane made in each layer from its respired carbon of the last step and
// oxidised on its way up, at the temperature of the last layer handled; what
// leaves the stack joins the storage series and the carbon balance, the
// oxygen its oxidation takes leaves the layers.
void StackMethane(int day, float area) {
    PackState& pack = Chain.Pack;
    const float bypass = MethaneBypass(area);
    const float t = state.LastTemperature;
    const float fT = MethaneTemperatureFactor(t);
    const float oxidationTemperature = TemperatureResponse(
        t, kOxidationOptimumTemperature, kOxidationZeroTemperature, kOxidationShapeA, kOxidationShapeB);
    const float production = pack.PileManagement == 1 ? kTurnedPileMethane : kStaticPileMethane;
    float methaneCarbon = 0.0f;
    for (int k = kStackLayers; k >= 1; --k) {
        const float made = state.Respired(k) * production * fT;
        const float x = pack.LayerOxygenFraction(k);
        const float fo = std::max(0.0f, OxygenFactor(x));
        pack.LayerOxygenFactor(k) = fo;
        float wfps = 100.0f * pack.LayerMoistureFraction(k);
        const float oxidised =
            methaneCarbon * fo * MethaneOxidationResponse(wfps) * oxidationTemperature * (1.0f - bypass);
        pack.StackOxygenSupply(k) =
            std::max(0.0f, pack.StackOxygenSupply(k) -
                               oxidised / kCarbonMolarMass * kOxygenMolesPerMethane * kOxygenMolarMass);
        methaneCarbon = std::max(0.0f, methaneCarbon - oxidised) + made;
    }
    const float methane = methaneCarbon * kMethaneMolarMass / kCarbonMolarMass;
    MANURE.Emissions(Gas::Methane).AddToHousingAndStorage(Source::Storage, day, methane);
    MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, GENERAL.RunControl.SimulationYear) += methaneCarbon;
}

// The mass the stack loses to respiration, its by-product and its methane in the last step,
// from its body (layers 1-4) and its top layer.
void RemoveRespiredMass() {
    PackState& pack = Chain.Pack;
    const int period = pack.StackPeriod;
    float body = 0.0f;
    for (int k = 1; k <= 4; ++k)
        body += state.Respired(k) + state.ByproductMass(k) + state.MethanePathwayMass(k);
    const float top = state.Respired(5) + state.ByproductMass(5) + state.MethanePathwayMass(5);
    pack.StackPeriodMass(period, StackPart::Upper) =
        std::max(0.0f, pack.StackPeriodMass(period, StackPart::Upper) - body);
    pack.StackPeriodMass(period, StackPart::Lower) =
        std::max(0.0f, pack.StackPeriodMass(period, StackPart::Lower) - top);
}

}  // namespace

void ResetStackGasState() {
    state = {};
}

int MostStackSubSteps() {
    return state.MostSteps;
}

void StackGasTransport(const int& day, [[maybe_unused]] const int& startDay) {
    PackState& pack = Chain.Pack;
    const float area = GENERAL.MediumArea(Medium::Stack);  // A8 [ha]
    const PoreAir air = DayPoreAir();
    state.MostSteps = std::max(state.MostSteps, air.steps);
    const float daysSinceTurning = CountDaysSinceTurning();
    for (int k = 1; k <= kStackLayers; ++k) pack.LayerWaterGain(k) = 0.0f;

    // The oxygen moves down in sub-daily steps, each with its share of the
    // stack's oxygen, decomposing layer after layer from the top.
    const float maxRate = CompostingRate(kReferenceMaxTemperature);
    for (int step = 1; step <= air.steps; ++step) {
        float oxygenSum = 0.0f;
        for (int j = 1; j <= kStackLayers; ++j) oxygenSum += pack.StackOxygenSupply(j);
        float oxygen = oxygenSum / air.stepDivisor;  // Os [kg]
        for (int k = 1; k <= kStackLayers; ++k)
            StepLayer(k, day, area, daysSinceTurning, maxRate, oxygen, air);
    }

    SavePeriodTables(area);
    StackMethane(day, area);
    RemoveRespiredMass();
}
