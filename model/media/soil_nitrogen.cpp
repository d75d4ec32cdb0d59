// Nitrification and denitrification gases of one layer for one day.
//
// Called by: LayerNutrientCycling (lot, pack and stack layers), PastureDeposits
// (pasture soil).
// Calls: RainPulse, CurrentSideIsPack, SoilGasDiffusivity, ArctanRise,
// medium::IsManureMedium.
#include "model/media/soil_nitrogen.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/response_functions.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kNitrifiedN2oShare = 0.01f;          // share of the nitrified N emitted as N2O-N
constexpr float kN2oPerN = 1.571f;                   // kg N2O per kg N
constexpr float kNPerN2o = 0.6364f;                  // kg N per kg N2O
constexpr float kAreaPerConcentration = 0.1f;        // kg/ha = mg/kg x BD [g/cm3] x thickness [cm] x 0.1
constexpr float kN2oAreaPerConcentration = 0.1571f;  // the same for N2O from N2O-N
constexpr float kMinNitrate = 0.1f;                  // [mg/kg] below it nothing denitrifies
constexpr float kResidualNitrate = 0.05f;            // [mg/kg] left behind by denitrification
constexpr float kDryLotN2oDensity = 1.25f;  // bulk density of a dry lot's denitrification N2O [g/cm3]

// The power term of the diffusivity model: x^(0.5 x + 1.16).
constexpr float kPowerSlope = 0.5f;
constexpr float kPowerBase = 1.16f;

// Nitric oxide to nitrous oxide ratio of nitrification [kg NO-N per kg
// N2O]: an arctan rise in ten times the relative gas diffusivity, centred on
// 1.86, from 8 by a step of 18.
constexpr float kNoRatioDiffusivityScale = 10.0f;
constexpr float kNoRatioMidDiffusivity = 1.86f;
constexpr float kNoRatioMid = 8.0f;
constexpr float kNoRatioStep = 18.0f;
constexpr float kNoRatioSlope = 0.75f;

// The N2:N2O ratio's parameters from the diffusivity at field capacity Dfc:
// m = 0.145 - 1.25 min(Dfc, 0.113) and Kmax = max(38.4 - 350 Dfc, 1.5); K
// falls from Kmax as exp(-0.8 nitrate / CO2 carbon) to at least 0.16 Kmax.
constexpr float kWaterShiftBase = 0.145f;
constexpr float kWaterShiftSlope = 1.25f;
constexpr float kWaterShiftDiffusivityCap = 0.113f;
constexpr float kRatioMaxBase = 38.4f;
constexpr float kRatioMaxSlope = 350.0f;
constexpr float kRatioMaxFloor = 1.5f;
constexpr float kRatioFloorShare = 0.16f;
constexpr float kRatioNitrateDecay = 0.8f;  // per mg nitrate N per mg CO2 carbon

// Respiration of a wet medium: above a water-filled share of (250 Dfc + 43)
// / 100 the CO2 carbon grows by 0.019 - 0.1 Dfc per point of water-filled
// pore space; from Dfc 0.15 on above 0.8 by 0.004.
constexpr float kOpenDiffusivity = 0.15f;
constexpr float kWetThresholdSlope = 250.0f;
constexpr float kWetThresholdBase = 43.0f;  // [%]
constexpr float kWetSlopeBase = 0.019f;
constexpr float kWetSlopeDiffusivity = 0.1f;
constexpr float kOpenWetThreshold = 0.8f;
constexpr float kOpenWetSlope = 0.004f;

// Water factor of denitrification: atan(pi 0.6 (0.1 WFPS - x)) / pi + 0.45,
// x = max(0, 9 - m CO2 carbon).
constexpr float kWaterFactorCentre = 9.0f;
constexpr float kWaterFactorSlope = 0.6f;
constexpr float kWaterFactorWfpsScale = 0.1f;
constexpr float kWaterFactorBase = 0.45f;

// Carbon limit of denitrification, 0.1 C^1.3 - 0.1 [mg N/kg], C being the
// CO2 carbon [mg C/kg].
constexpr float kCarbonLimitScale = 0.1f;
constexpr float kCarbonLimitPower = 1.3f;
constexpr float kCarbonLimitOffset = 0.1f;

// Nitrate limit of denitrification [mg N/kg]: an arctan rise in the nitrate
// [mg N/kg], centred on 9.23, from 1.556 by a step of 76.91.
constexpr float kNitrateLimitMid = 9.23f;
constexpr float kNitrateLimitMidValue = 1.556f;
constexpr float kNitrateLimitStep = 76.91f;
constexpr float kNitrateLimitSlope = 0.00222f;

// Wetness factor of the N2:N2O ratio, 0.015 WFPS - 0.32, and the floor of
// it and of the ratio.
constexpr float kWetnessSlope = 0.015f;
constexpr float kWetnessOffset = 0.32f;
constexpr float kRatioFloor = 0.1f;

// Ammonium pool of mode 2: starts at 0 and nothing fills it.
float privateAmmonium = 0.0f;

// Relative power term of the diffusivity model.
float PowerTerm(float x) {
    return std::pow(x, kPowerSlope * x + kPowerBase);
}

}  // namespace

void ResetSoilNitrogenState() {
    privateAmmonium = 0.0f;
}

float SoilGasDiffusivity(const float& fieldCapacity, const float& wfpsFraction, const float& porosity) {
    const float a = fieldCapacity;
    const float p = porosity;
    // Without aggregate pores or without pore space between the aggregates
    // there is no path for gas; the model's diffusivity tends to 0 there.
    if (a <= 0.0f || p <= a) return 0.0f;

    // Water content from the water-filled pore space.
    const float percentOfCapacity = 100.0f * wfpsFraction / (a / p);
    const float theta = percentOfCapacity < 100.0f
                            ? (percentOfCapacity / 100.0f) * a
                            : a + std::min(1.0f, (wfpsFraction * p - a) / (p - a)) * (p - a);

    // Water between and inside the aggregates.
    float between, inside;
    if (a > theta) {
        between = 0.0f;
        inside = theta;
    } else {
        between = theta - a;
        inside = a;
    }
    const float s1 = 1.0f - std::min(1.0f, theta / a);
    const float s2 = 1.0f - std::min(1.0f, between / (p - a));

    const float t2 = PowerTerm((a - inside) / (a + 1.0f - p));
    const float t3 = 1.0f - PowerTerm(p - a);
    const float t4 = p - a - between;
    const float t5 = t4 > 0.0f ? PowerTerm(t4) : 0.0f;
    const float t1 = s1 * s1;
    const float t6 = std::max(0.0f, t1 * t2 * t3 * (t4 - t5) / (1e-06f + t1 * t2 * t3 + t4 - t5));
    return std::max(0.0f, t6 + s2 * s2 * t5);
}

// Reads: GENERAL (SoilType, MediumArea, RunControl.SimulationYear), MANURE
// (SoilTypeTable, StackOptions(StackOption::Cover)), Soil.Profile (FieldCapacity, Saturation),
// Soil.Pools (Ammonium, LayerAmmonium), Chain.Pack (HousingSide, SideLotKind,
// StackDryBulkDensity, LayerOxygenFactor, StackSystem, StackPeriod).
// Writes: state 2 and 3, the ammonium pool, Soil.SoilNitrousOxideN,
// SoilGasNitrogen, SoilGasNitrogenTotal, AmmoniumNitricOxideN, the N2O series, the nitric oxide
// and dinitrogen rows of NitrogenBalanceRows, Chain.Pack.StackPeriodMass.
void SoilN2O(Medium medium, const int& day, const float& areaFactor, Table<float, 5>& state, const int& mode,
             const int& index) {
    using namespace LayerGasState;
    PackState& pack = Chain.Pack;
    LayerPools& pools = Soil.Pools;
    const bool soil = !medium::IsManureMedium(medium);
    const bool packSide = CurrentSideIsPack();
    const int side = pack.HousingSide;
    const bool dryLotSide = !soil && side >= HousingSideCode::Cows && side <= HousingSideCode::Pasture && pack.SideLotKind(side) == LotKind::DryLot;

    // Bulk density of the medium.
    float bd;
    if (soil) {
        bd = MANURE.SoilTypeTable(SoilRow::BulkDensity, GENERAL.SoilType);
    } else if (dryLotSide) {
        bd = MANURE.SoilTypeTable(SoilRow::BulkDensity, medium::kLotSoilType);
    } else {
        bd = pack.StackDryBulkDensity / kKgPerCubicMetrePerGramPerCm3;
    }
    const float t = state(Thickness);
    const float massPerConcentration = t * bd * kAreaPerConcentration;    // kg N/ha per mg N/kg
    const float n2oPerConcentration = t * bd * kN2oAreaPerConcentration;  // kg N2O/ha per mg N/kg
    if (!(massPerConcentration > 0.0f)) {
        // A layer without thickness or solids holds nothing to transform.
        Soil.SoilGasNitrogen = 0.0f;
        Soil.SoilGasNitrogenTotal = 0.0f;
        Soil.SoilNitrousOxideN = 0.0f;
        Soil.AmmoniumNitricOxideN = 0.0f;
        return;
    }

    // Ammonium pool.
    const bool layerPool = packSide && (medium == Medium::LotOrBedding || medium == Medium::Stack);
    float ammonium;
    if (mode == 1) {
        ammonium = layerPool ? pools.LayerAmmonium(index) : pools.Ammonium;
    } else {
        ammonium = privateAmmonium;
    }

    // Nitrous oxide of nitrification, taken from the nitrate.
    const float nitrificationN2o = kNitrifiedN2oShare * kN2oPerN * state(Nitrified);
    state(Nitrate) = std::max(0.0f, state(Nitrate) - nitrificationN2o / n2oPerConcentration);

    // Gas diffusivity.
    const float porosity = soil ? 1.0f - bd / medium::kSoilParticleDensity : Soil.Profile.Saturation;
    const float fieldCapacity = Soil.Profile.FieldCapacity;
    const float diffusivity = SoilGasDiffusivity(fieldCapacity, state(Wfps) / 100.0f, porosity);

    // Nitric oxide to nitrous oxide ratio of nitrification.
    const float noRatio = state(Nitrified) > 0.0f
                              ? ArctanRise(kNoRatioDiffusivityScale * diffusivity, kNoRatioMidDiffusivity,
                                           kNoRatioMid, kNoRatioStep, kNoRatioSlope, kPi)
                              : 0.0f;

    // Rain pulse; none under a pack's roof or on a covered stack of system 2.
    float rainPulse;
    RainPulse(day, rainPulse);
    if (medium == Medium::LotOrBedding && packSide) rainPulse = 1.0f;
    if (medium == Medium::Stack && pack.StackSystem == ManureSystem::Second &&
        MANURE.StackOptions(StackOption::Cover) > 0)
        rainPulse = 1.0f;

    // Nitric oxide of nitrification, from the nitrate and then the ammonium.
    float q = noRatio * nitrificationN2o / n2oPerConcentration * rainPulse;
    float fromAmmonium = 0.0f;
    if (state(Nitrate) >= q) {
        state(Nitrate) -= q;
    } else {
        const float available = ammonium / massPerConcentration;
        fromAmmonium = std::min(available, q - state(Nitrate));
        q = state(Nitrate) + fromAmmonium;
        ammonium = (available - fromAmmonium) * massPerConcentration;
        state(Nitrate) = 0.0f;
    }
    const float nitrificationNo = q * massPerConcentration;
    Soil.AmmoniumNitricOxideN = fromAmmonium * massPerConcentration;

    // Diffusivity at field capacity and the N2:N2O ratio's parameters.
    const float diffusivityFc = SoilGasDiffusivity(fieldCapacity, fieldCapacity / porosity, porosity);
    const float m = kWaterShiftBase - kWaterShiftSlope * std::min(diffusivityFc, kWaterShiftDiffusivityCap);
    const float kMax = std::max(kRatioMaxBase - kRatioMaxSlope * diffusivityFc, kRatioMaxFloor);
    // Nitrate to carbon ratio: without carbon dioxide it is infinite when
    // nitrate is present (K takes its floor) and 0 when nothing is present.
    float k;
    if (state(Co2Carbon) > 0.0f) {
        k = std::max(kRatioFloorShare * kMax,
                     kMax * std::exp(-kRatioNitrateDecay * (state(Nitrate) / state(Co2Carbon))));
    } else if (state(Nitrate) > 0.0f) {
        k = kRatioFloorShare * kMax;
    } else {
        k = kMax;
    }

    // Respiration of a wet medium.
    float wetThreshold, wetSlope;
    if (diffusivityFc < kOpenDiffusivity) {
        wetThreshold = (kWetThresholdSlope * diffusivityFc + kWetThresholdBase) / kPercent;
        wetSlope = kWetSlopeBase - kWetSlopeDiffusivity * diffusivityFc;
    } else {
        wetThreshold = kOpenWetThreshold;
        wetSlope = kOpenWetSlope;
    }
    if (state(Wfps) / kPercent > wetThreshold) {
        state(Co2Carbon) = state(Co2Carbon) * (1.0f + wetSlope * (state(Wfps) - kPercent * wetThreshold));
    }

    // Water factor; a stack layer's from its oxygen. An arctan rise to look
    // at, but it divides the arctan by pi where ArctanRise multiplies by
    // 1 / pi, which rounds differently: it stays written out.
    const float x = std::max(0.0f, kWaterFactorCentre - m * state(Co2Carbon));
    float waterFactor =
        std::max(0.0f, std::atan(kPi * kWaterFactorSlope * (kWaterFactorWfpsScale * state(Wfps) - x)) / kPi +
                           kWaterFactorBase);
    if (medium == Medium::Stack) waterFactor = 1.0f - pack.LayerOxygenFactor(index);

    // Carbon- and nitrate-limited denitrification.
    const float carbonLimit = std::max(
        0.0f, kCarbonLimitScale * std::pow(state(Co2Carbon), kCarbonLimitPower) - kCarbonLimitOffset);
    const float nitrateLimit =
        state(Nitrate) < kMinNitrate
            ? 0.0f
            : std::max(0.0f, ArctanRise(state(Nitrate), kNitrateLimitMid, kNitrateLimitMidValue,
                                        kNitrateLimitStep, kNitrateLimitSlope, kPi));

    // N2:N2O ratio.
    if (medium == Medium::Stack && state(Co2Carbon) == 0.0f) k = kRatioFloorShare * kMax;
    const float wetness = std::max(kRatioFloor, kWetnessSlope * state(Wfps) - kWetnessOffset);
    const float n2Ratio = std::max(kRatioFloor, k * wetness);

    // Denitrified nitrate and its N2O-N [mg N/kg].
    float denitrified = medium == Medium::Stack ? waterFactor * nitrateLimit
                                                : waterFactor * std::min(nitrateLimit, carbonLimit);
    if (state(Nitrate) - denitrified <= kResidualNitrate) {
        denitrified = std::max(0.0f, state(Nitrate) - kResidualNitrate);
    }
    float denitrificationN = denitrified / (n2Ratio + 1.0f);

    // Denitrification N2O [kg N2O/ha].
    const float n2oFactor = (medium == Medium::LotOrBedding && dryLotSide)
                                ? t * kDryLotN2oDensity * kN2oAreaPerConcentration
                                : n2oPerConcentration;
    float denitrificationN2o = denitrificationN * n2oFactor;

    // Nitric oxide of denitrification, from the ammonium and then the N2O.
    const float q2 = noRatio * denitrificationN2o / n2oPerConcentration * rainPulse;
    float available = ammonium / massPerConcentration;
    float nitricOxide;
    float shortShare = 0.0f;
    if (available >= q2) {
        nitricOxide = q2;
        available -= q2;
    } else {
        shortShare = 1.0f - available / q2;
        const float shortfall = q2 - available;
        if (denitrificationN >= shortfall) {
            nitricOxide = available + shortfall;
            denitrificationN -= shortfall;
        } else {
            nitricOxide = available + denitrificationN;
            denitrificationN = 0.0f;
        }
        available = 0.0f;
    }
    ammonium = available * massPerConcentration;
    const float denitrificationNo = nitricOxide * massPerConcentration;
    Soil.AmmoniumNitricOxideN += (1.0f - shortShare) * denitrificationNo;

    // N2O of the remaining denitrification N.
    denitrificationN2o = denitrificationN * n2oFactor;

    // Ammonium back to its pool.
    if (mode == 1) {
        pools.Ammonium = ammonium;
        if (layerPool) pools.LayerAmmonium(index) = ammonium;
    } else {
        privateAmmonium = ammonium;
    }

    // Totals per hectare.
    const float n2o = denitrificationN2o + nitrificationN2o;   // [kg N2O]
    const float n2 = n2Ratio * kNPerN2o * denitrificationN2o;  // [kg N]
    const float no = nitrificationNo + denitrificationNo;      // [kg N]
    Soil.SoilNitrousOxideN = kNPerN2o * n2o;
    Soil.SoilGasNitrogen = Soil.SoilNitrousOxideN + no;
    Soil.SoilGasNitrogenTotal = Soil.SoilGasNitrogen + n2;

    // Farm totals.
    const float farm = areaFactor * GENERAL.MediumArea(medium);
    Source series;
    NitrogenRow noRow, n2Row;
    if (soil) {
        series = Source::Field;
        noRow = NitrogenRow::SoilNitricOxide;
        n2Row = NitrogenRow::SoilDinitrogen;
    } else if (medium == Medium::LotOrBedding) {
        series = Source::Housing;
        noRow = NitrogenRow::HousingNitricOxide;
        n2Row = NitrogenRow::HousingDinitrogen;
    } else {
        series = Source::Storage;
        noRow = NitrogenRow::StorageNitricOxide;
        n2Row = NitrogenRow::StorageDinitrogen;
    }
    const int year = GENERAL.RunControl.SimulationYear;
    MANURE.Emissions(Gas::NitrousOxide).AddToFarm(series, day, n2o * farm);
    MANURE.NitrogenBalanceRows(noRow, year) += no * farm;
    MANURE.NitrogenBalanceRows(n2Row, year) += n2 * farm;

    // The stack loses the N of its nitrous oxide.
    if (medium == Medium::Stack) {
        float& mass = pack.StackPeriodMass(pack.StackPeriod, index < 5 ? StackPart::Upper : StackPart::Lower);
        mass = std::max(0.0f, mass - n2o * farm * kDinitrogenMolarMass / kNitrousOxideMolarMass);
    }
}
