// Daily water balance of the pasture soil and the dry-lot surface.
//
// Called by: PastureSoil, HousingEmissions, DryLotAmmonia (SoilWaterBalance);
// PackWaterBalance (CurveNumberRunoff).
// Calls: CurveNumberRunoff, SoilEvaporation, BeddingEvaporation,
// medium::IsManureMedium.
#include "model/media/soil_water.h"

#include <algorithm>
#include <cmath>

#include "model/media/medium_constants.h"
#include "records/records.h"

namespace {

constexpr float kOrganicFraction = 0.0172f;  // organic matter [%] to the fraction used here
constexpr float kUpperSoilLayers = 35.2f;    // [cm] layers 1-4 of the soil profile
constexpr float kUpperLotLayers = 15.2f;     // [cm] layers 1-3 of the lot profile
constexpr float kMaxProfileDepth = 100.0f;   // [cm]
constexpr float kMinLayerThickness = 1.0f;   // [cm] a shallow soil's last layer at least
constexpr float kDrainThreshold = 0.003f;    // water above field capacity that does not drain
constexpr float kMmPerCm = 10.0f;

// Thickness [cm] of layers 1-5 of the soil and the lot profile, by layer
// number: a profile's layers are counted from the surface, and a shallow
// soil uses fewer of them.
constexpr auto kSoilLayers = FullTable<Table<float, kMaxLayers>>({3.0f, 4.6f, 7.6f, 20.0f, 100.0f});
constexpr auto kLotLayers = FullTable<Table<float, kMaxLayers>>({3.0f, 4.6f, 7.6f, 100.0f, 0.0f});

// State kept between calls.
struct WaterState {
    float DryCurveNumber;         // CN1
    float AverageCurveNumber;     // CN2
    float WetCurveNumber;         // CN3
    float LowerLimitFactor;       // of the top layer's wilting point
    float InitialAvailableWater;  // [mm] on the start day
    float Stage2Time;             // [days]
    SoilWaterDay Day;
};
WaterState state{};

float ProfileSoil(SoilRow row) {
    return MANURE.SoilTypeTable(row, Soil.Profile.PropertySoilType);
}

// Water above the wilting point of layers first..last [mm], not below 0.
float AvailableWater(int first, int last) {
    const SoilProfile& p = Soil.Profile;
    float sum = 0.0f;
    for (int i = first; i <= last; ++i) sum += (p.LayerWater(i) - p.WiltingPoint) * p.LayerThickness(i);
    return kMmPerCm * std::max(0.0f, sum);
}

float ThicknessSum(int first, int last) {
    float sum = 0.0f;
    for (int i = first; i <= last; ++i) sum += Soil.Profile.LayerThickness(i);
    return sum;
}

// Potential evapotranspiration [mm] of the day under the given albedo.
float PotentialEvapotranspiration(int day, float albedo) {
    const WeatherYear& weather = GENERAL.WeatherYear;
    const float tmax = weather.MaxTemperature(day);
    const float td = 0.6f * tmax + 0.4f * weather.MinTemperature(day);
    const float eeq = weather.SolarRadiation(day) * (0.00488f - 0.00437f * albedo) * (td + 29.0f);
    float pet = 1.1f * eeq;
    if (tmax > 35.0f) pet = eeq * (1.1f + 0.05f * (tmax - 35.0f));
    if (tmax < 5.0f) pet = 0.01f * eeq * std::exp(0.18f * (tmax + 20.0f));
    return pet;
}

// The three cases of the two-stage evaporation: the day's evaporation [mm]
// from the potential `eos`, the stage-1 limit `u` and the cumulative stage
// sums. Case C (stage 1) is scaled by `stage1Share`.
float StagedEvaporation(float u, float eos, float stage1Share, float& sum1, float& sum2,
                        float& infiltration) {
    float& time = state.Stage2Time;
    float es;
    if (sum1 >= u && infiltration >= sum2) {
        // Case A: rain returns the surface to stage 1.
        infiltration -= sum2;
        sum1 = infiltration > u ? 0.0f : u - infiltration;
        time = 0.0f;
        sum1 += eos;
        es = sum1 <= u ? eos : eos - 0.4f * (sum1 - u);
    } else if (sum1 >= u) {
        // Case B: stage 2.
        time += 1.0f;
        es = 3.5f * std::sqrt(time) - sum2;
        if (infiltration > 0.0f) {
            float e = 0.8f * infiltration;
            if (es >= e) e = es + infiltration;
            es = std::min(eos, e);
        } else {
            es = std::min(es, eos);
        }
        sum2 = sum2 + es - infiltration;
        time = (sum2 / 3.5f) * (sum2 / 3.5f);
    } else {
        // Case C: stage 1.
        es = eos;
        sum1 = sum1 <= infiltration ? eos : sum1 - infiltration + eos;
        if (sum1 > u) es = eos - 0.4f * (sum1 - u);
        es = stage1Share * es;
    }
    return es;
}

// Steps shared by both surfaces: the evaporation limited by the top layer's
// water, taken from it down to the lower limit.
void TakeTopLayerEvaporation(float es, float lowerLimitFactor) {
    SoilProfile& p = Soil.Profile;
    const float t1 = p.LayerThickness(1);
    es = std::min(es, kMmPerCm * t1 *
                          (0.3f * (p.FieldCapacity - p.WiltingPoint) +
                           std::max(0.0f, p.LayerWater(1) - p.FieldCapacity)));
    const float before = p.LayerWater(1);
    const float floor = lowerLimitFactor * p.WiltingPoint;
    float after = before - es / (kMmPerCm * t1);
    if (after < floor) {
        es = std::max(0.0f, es - (floor - after) * kMmPerCm * t1);
        // What is left is taken; a layer already below the limit keeps its water.
        after = before - es / (kMmPerCm * t1);
    }
    p.LayerWater(1) = after;
    p.SoilEvaporationToday = es;
}

// Set-up of the profile on its start day.
void SetUpProfile(int startDay, Medium medium) {
    SoilProfile& p = Soil.Profile;
    const bool lot = medium::IsManureMedium(medium);

    // Layers and the soil type whose properties apply.
    p.LayerThickness = lot ? kLotLayers : kSoilLayers;
    p.LayerCount = lot ? 4 : 5;
    p.PropertySoilType = lot ? medium::kLotSoilType : GENERAL.SoilType;

    // Hydraulic properties.
    if (!lot) {
        const float sand = ProfileSoil(SoilRow::Sand);
        const float clay = ProfileSoil(SoilRow::Clay);
        Soil.ParticleDensity = medium::kSoilParticleDensity;
        // A soil without clay has no clay term (its logarithm is not defined).
        const float clayTerm = clay > 0.0f ? 0.1276f * std::log10(clay) : 0.0f;
        p.Saturation = 0.332f - 0.0007251f * sand + clayTerm;
        const float a =
            std::exp(-4.396f - 0.0715f * clay - 0.000488f * sand * sand - 4.285e-05f * sand * sand * clay);
        const float b = -3.14f - 0.00222f * clay * clay - 3.484e-05f * sand * sand * clay;
        p.FieldCapacity = std::pow(0.3333f / a, 1.0f / b);
        p.WiltingPoint = std::pow(15.0f / a, 1.0f / b);
    } else {
        const float organic =
            (ProfileSoil(SoilRow::OrganicMatter) + medium::kLotOrganicBase) / 2.0f * kOrganicFraction;
        Soil.ParticleDensity = medium::kLotParticleDensity;
        const float porosity = 1.0f - medium::kLotBulkDensity / medium::kLotParticleDensity;
        p.WiltingPoint = 0.0f;
        p.Saturation = porosity + 0.4f * organic;
        p.FieldCapacity = 0.5f * p.Saturation;
    }

    // Depth of the profile.
    if (!lot) {
        const float range = p.FieldCapacity - p.WiltingPoint;
        p.ProfileDepth =
            range > 0.0f ? std::min(kMaxProfileDepth, ProfileSoil(SoilRow::AvailableWater) / range / kMmPerCm)
                         : kMaxProfileDepth;
        p.LayerThickness(5) = p.ProfileDepth - kUpperSoilLayers;
        if (p.LayerThickness(5) <= 0.0f) {
            // Too shallow for five layers: the last keeps a minimum thickness.
            p.LayerThickness(5) = kMinLayerThickness;
            p.ProfileDepth = kUpperSoilLayers + kMinLayerThickness;
        }
    } else {
        p.ProfileDepth = kMaxProfileDepth;
        p.LayerThickness(4) = kMaxProfileDepth - kUpperLotLayers;
    }

    // Available-water capacities.
    const float range = p.FieldCapacity - p.WiltingPoint;
    p.TopAvailableCapacity = kMmPerCm * range * ThicknessSum(1, 3);
    p.LowerAvailableCapacity = kMmPerCm * range * ThicknessSum(4, p.LayerCount);

    // Starting water from the autumn rain of the weather year.
    float autumnRain = 0.0f;
    for (int d = 276; d <= kDaysPerYear; ++d) autumnRain += GENERAL.WeatherYear.Precipitation(d);
    float fill = std::min(1.0f, 0.75f * autumnRain / (p.TopAvailableCapacity + p.LowerAvailableCapacity));
    if (startDay > 150) fill = 0.3f;
    for (int i = 1; i <= p.LayerCount; ++i) p.LayerWater(i) = p.WiltingPoint + fill * range;
    p.TopAvailableWater = AvailableWater(1, 3);
    p.LowerAvailableWater = AvailableWater(4, p.LayerCount);
    // The first day's transpiration limit reads the set-up's own water.
    p.TotalAvailableWater = p.TopAvailableWater + p.LowerAvailableWater;
    state.InitialAvailableWater = kMmPerCm * fill * range * p.ProfileDepth;

    // Evaporation limits.
    const float t1 = p.LayerThickness(1);
    state.LowerLimitFactor = 0.9f - 0.00038f * (t1 - 30.0f) * (t1 - 30.0f);
    p.Stage1Evaporation = 0.0f;
    p.Stage2Evaporation = 0.0f;

    // Curve numbers of the soil. The average one is a curve number too, 0 to
    // 100: below a soil curve number of 46 the line gives less than 0 (a
    // negative retention, runoff below none) and above 99.15 more than 100
    // (runoff beyond the rain).
    const float cn2 = std::clamp(1.882f * ProfileSoil(SoilRow::CurveNumber) - 86.6f, 0.0f, 100.0f);
    float cn1 = cn2 - 20.0f * (100.0f - cn2) / (100.0f - cn2 + std::exp(2.533f - 0.0636f * (100.0f - cn2)));
    cn1 = std::max(cn1, 0.4f * cn2);
    state.AverageCurveNumber = cn2;
    state.DryCurveNumber = cn1;
    state.WetCurveNumber = cn2 * std::exp(0.006729f * (100.0f - cn2));

    Soil.LotLiquidInput = 0.0f;
}

}  // namespace

const SoilWaterDay& LastSoilWaterDay() {
    return state.Day;
}

void ResetSoilWaterState() {
    state = {};
}

void CurveNumberRunoff(Medium medium, const float& dryCurveNumber, const float& averageCurveNumber,
                       const float& wetCurveNumber, const float& fixedCurveNumber, const int& layerCount,
                       const Table<float, kMaxLayers>& layerThickness,
                       const Table<float, kMaxLayers>& layerWater, const float& saturation,
                       const float& fieldCapacity, const float& wiltingPoint, const float& input,
                       float& runoff) {
    if (input <= 0.0f) {
        runoff = 0.0f;
        return;
    }

    float cn;
    if (medium == Medium::LotOrBedding || medium == Medium::Stack) {
        cn = fixedCurveNumber;
    } else {
        // Depth-weighted wetness of the layers.
        float depth = 0.0f;
        float above = 0.0f;
        float wet = 0.0f;
        float dry = 0.0f;
        for (int i = 1; i <= layerCount; ++i) {
            depth += layerThickness(i);
            const float cumulative = 1.016f * (1.0f - std::exp(-4.16f * depth / 45.0f));
            const float weight = cumulative - above;
            above = cumulative;
            wet += weight * (layerWater(i) - fieldCapacity) / (saturation - fieldCapacity);
            dry += weight * (layerWater(i) - wiltingPoint) / (fieldCapacity - wiltingPoint);
        }
        cn = dry < 1.0f ? dryCurveNumber + (averageCurveNumber - dryCurveNumber) * dry
                        : averageCurveNumber + (wetCurveNumber - averageCurveNumber) * wet;
    }
    if (cn == 0.0f) cn = 0.99f;

    const float retention = (100.0f / cn - 1.0f) * 254.0f;
    const float excess = input - 0.2f * retention;
    runoff = excess <= 0.0f ? 0.0f : excess * excess / (input + 0.8f * retention);
}

// Reads: GENERAL.WeatherYear, MANURE.SoilTypeTable rows 2-4, Soil.Profile.
// Writes: Soil.Profile layer water, stage sums and SoilEvaporationToday.
void SoilEvaporation(const int& day, [[maybe_unused]] Medium medium, const float& leafAreaIndex,
                     float& potentialEvapotranspiration, const float& lowerLimitFactor, float& infiltration) {
    SoilProfile& p = Soil.Profile;
    const float lai = leafAreaIndex;

    // Potential evapotranspiration under the canopy's albedo.
    const float albedo = 0.23f - (0.23f - ProfileSoil(SoilRow::Albedo)) * std::exp(-0.75f * lai);
    const float pet = PotentialEvapotranspiration(day, albedo);
    potentialEvapotranspiration = pet;

    // Stage of the surface from the top layer's water.
    const float eos = pet * std::exp(-4.5f * lai);
    const float u = ProfileSoil(SoilRow::Stage1Limit);
    const float range = p.FieldCapacity - p.WiltingPoint;
    const float relative = std::max(0.0f, (p.LayerWater(1) - p.WiltingPoint) / range);
    if (relative >= 1.0f) {
        p.Stage1Evaporation = 0.0f;
        p.Stage2Evaporation = 0.0f;
        state.Stage2Time = 0.0f;
    } else if (relative >= 0.9f) {
        p.Stage1Evaporation = 100.0f - 100.0f * relative;
        p.Stage2Evaporation = 0.0f;
        state.Stage2Time = 0.0f;
    } else {
        p.Stage1Evaporation = u;
        p.Stage2Evaporation = std::max(0.0f, 25.0f - 27.8f * relative);
        state.Stage2Time = (p.Stage2Evaporation / 3.5f) * (p.Stage2Evaporation / 3.5f);
    }

    // Soil evaporation, halved in stage 1 under the canopy.
    const float es = StagedEvaporation(u, eos, 0.5f, p.Stage1Evaporation, p.Stage2Evaporation, infiltration);
    TakeTopLayerEvaporation(es, lowerLimitFactor);

    // Transpiration, limited by yesterday's available water.
    float ep = std::min(pet, pet * (0.7f * std::max(std::sqrt(lai), 0.3f) - 0.2100001f));
    const float limitWater =
        ProfileSoil(SoilRow::TranspirationLimit) * (p.TopAvailableCapacity + p.LowerAvailableCapacity);
    if (limitWater > 0.0f) ep = std::min(ep, pet * p.TotalAvailableWater / limitWater);
    if (ep + p.SoilEvaporationToday > pet) ep = pet - p.SoilEvaporationToday;
    ep = std::max(ep, 0.01f) * (1.24f - 0.237f * lai / (lai + 0.378f));

    // Root uptake from layers 2-5, each limited to its water above the wilting point;
    // layers 2-4 take their share of the transpiration (entries 1-3), layer 5 the rest.
    constexpr auto kUptakeShare = FullTable<Table<float, 3>>({0.15f, 0.25f, 0.35f});
    float taken = 0.0f;
    for (int i = 2; i <= p.LayerCount; ++i) {
        const float t = p.LayerThickness(i);
        const float available = std::max(0.0f, kMmPerCm * (p.LayerWater(i) - p.WiltingPoint) * t);
        const float demand = i <= 4 ? kUptakeShare(i - 1) * ep : ep - taken;
        const float take = std::min(demand, available);
        p.LayerWater(i) -= take / kMmPerCm / t;
        taken += take;
    }
    state.Day.Uptake = taken;
}

// Reads: GENERAL.WeatherYear, MANURE.SoilTypeTable row 3, Soil.Profile.
// Writes: Soil.Profile layer 1 water, stage sums and SoilEvaporationToday.
void BeddingEvaporation(const int& day, [[maybe_unused]] Medium medium, float& potentialEvapotranspiration,
                        const float& lowerLimitFactor, float& infiltration) {
    SoilProfile& p = Soil.Profile;
    const float pet = PotentialEvapotranspiration(day, ProfileSoil(SoilRow::Albedo));
    potentialEvapotranspiration = pet;

    // Stage of the surface from the water-filled pore space of the top layer.
    const float eos = pet;
    const float theta = p.LayerWater(1);
    const float t1 = p.LayerThickness(1);
    const float wfp = 100.0f * theta / p.Saturation;
    const float relative = theta / p.FieldCapacity;
    float u;
    if (wfp <= 30.0f) {
        u = kMmPerCm * theta * t1;
        p.Stage1Evaporation = u;
        p.Stage2Evaporation = std::max(0.0f, 25.0f - 27.8f * relative);
        state.Stage2Time = (p.Stage2Evaporation / 3.5f) * (p.Stage2Evaporation / 3.5f);
    } else {
        u = kMmPerCm * t1 * (wfp - 30.0f) * p.Saturation / 100.0f;
        p.Stage1Evaporation = 100.0f - 100.0f * relative;
        p.Stage2Evaporation = 0.0f;
        state.Stage2Time = 0.0f;
    }

    // A bare surface evaporates its full potential in stage 1.
    const float es = StagedEvaporation(u, eos, 1.0f, p.Stage1Evaporation, p.Stage2Evaporation, infiltration);
    TakeTopLayerEvaporation(es, lowerLimitFactor);
    state.Day.Uptake = 0.0f;
}

// Reads: GENERAL.SoilType, GENERAL.WeatherYear, MANURE.SoilTypeTable,
// Soil.LotCurveNumber, Soil.LotLiquidInput.
// Writes: Soil.Profile, Soil.ParticleDensity, Soil.LotLiquidInput (set-up).
void SoilWaterBalance(const int& day, const int& startDay, Medium medium, float& profileAvailableWater,
                      float& topAvailableWater, const float& leafAreaIndex,
                      float& potentialEvapotranspiration) {
    SoilProfile& p = Soil.Profile;
    const bool lot = medium::IsManureMedium(medium);
    if (day == startDay) SetUpProfile(startDay, medium);

    // Water input and runoff.
    const float input = GENERAL.WeatherYear.Precipitation(day) + Soil.LotLiquidInput;
    float runoff = 0.0f;
    CurveNumberRunoff(medium, state.DryCurveNumber, state.AverageCurveNumber, state.WetCurveNumber,
                      Soil.LotCurveNumber, p.LayerCount, p.LayerThickness, p.LayerWater, p.Saturation,
                      p.FieldCapacity, p.WiltingPoint, input, runoff);
    if (lot && day == startDay) runoff = 0.0f;
    float infiltration = std::max(0.0f, input - runoff);
    state.Day.Input = input;
    state.Day.Runoff = runoff;
    state.Day.Infiltration = infiltration;

    // Filling from the top and drainage of each layer above field capacity.
    // The water passed on out of a layer is its drainage; what leaves the
    // last layer leaves the profile.
    const float drainShare = ProfileSoil(SoilRow::Drainage);
    float passing = 0.1f * infiltration;  // [cm]
    for (int i = 1; i <= p.LayerCount; ++i) {
        const float t = p.LayerThickness(i);
        float theta = p.LayerWater(i);
        const float room = (p.Saturation - theta) * t;
        if (passing == 0.0f || passing <= room) {
            theta += passing / t;
            float drained = 0.0f;
            if (theta > p.FieldCapacity + kDrainThreshold) {
                drained = (theta - p.FieldCapacity) * drainShare * t;
                theta -= drained / t;
            }
            passing = drained;
        } else {
            const float drained = (p.Saturation - p.FieldCapacity) * drainShare * t;
            theta = p.Saturation - drained / t;
            passing = passing - room + drained;
        }
        p.LayerWater(i) = theta;
        if (i == 3) p.Layer3Drainage = kMmPerCm * passing;
        if (i == p.LayerCount) p.BottomDrainage = kMmPerCm * passing;
    }

    // Evaporation (and transpiration of the soil's plants).
    if (lot) {
        BeddingEvaporation(day, medium, potentialEvapotranspiration, state.LowerLimitFactor, infiltration);
    } else {
        SoilEvaporation(day, medium, leafAreaIndex, potentialEvapotranspiration, state.LowerLimitFactor,
                        infiltration);
    }

    // Redistribution between neighbours; at most half the difference moves.
    for (int i = 1; i < p.LayerCount; ++i) {
        const int j = i + 1;
        const float ti = p.LayerThickness(i);
        const float tj = p.LayerThickness(j);
        float& thetaI = p.LayerWater(i);
        float& thetaJ = p.LayerWater(j);
        const float a = std::max(0.0f, thetaI - p.WiltingPoint);
        const float b = std::max(0.0f, thetaJ - p.WiltingPoint);
        const float k = std::min(100.0f, 0.88f * std::exp(35.4f * (a * ti + b * tj) / (ti + tj)));
        float flux = k * (b - a) / (0.5f * (ti + tj));  // upward when positive
        if (flux >= 0.0f) {
            flux = std::min(flux, 0.5f * (thetaJ - thetaI) * tj);
        } else {
            flux = std::max(flux, 0.5f * (thetaJ - thetaI) * ti);
        }
        thetaI += flux / ti;
        thetaJ -= flux / tj;
    }

    // Available-water sums and outputs.
    p.TopAvailableWater = AvailableWater(1, 3);
    p.LowerAvailableWater = AvailableWater(4, p.LayerCount);
    topAvailableWater = p.TopAvailableWater / ThicknessSum(1, 3) / kMmPerCm;
    profileAvailableWater = (p.TopAvailableWater + p.LowerAvailableWater) / p.ProfileDepth / kMmPerCm;
    p.TotalAvailableWater = p.TopAvailableWater + p.LowerAvailableWater;
    p.AvailableWaterGain = std::max(0.0f, p.TotalAvailableWater - state.InitialAvailableWater);
}
