// Dry lot ammonia: one hour of an open lot for one housing side, from the
// free urine on its wetted area and from the ammoniacal N of the lot's soil.
// Hour 1 of each day also runs the lot soil's water balance and nutrient
// cycling.
//
// Called by: HousingEmissions. Calls: SoilWaterBalance, SurfaceUrineLoad,
// LayerNutrientCycling, BookNitrogenBesideExcreta.
#include "model/manure/dry_lot.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/manure/manure_codes.h"
#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/nutrient_cycling.h"
#include "model/media/soil_water.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------
constexpr float kManureBulkDensity = 0.8f;      // of the lot surface [g/cm3]
constexpr float kSoilBulkDensity = 1.7f;        // reference soil [g/cm3]
constexpr float kUrinePh = 8.0f;                // free urine on the wetted area
constexpr float kLotSoilPh = 7.5f;              // lot soil solution
constexpr float kMaxWettedShare = 0.95f;        // of the lot area
constexpr float kSoilSorption = 0.59999996f;    // sorption ratio per (g/cm3) / water content
// The manure half of the lot's surface mixture.
constexpr float kManureFines = 0.38f;
constexpr float kManureClay = 6.0f;            // [%]
constexpr float kManureOrganicMatter = 38.0f;  // [%]
constexpr float kOrganicMatterPerCarbon = 1.72f;
// Curve number of the lot surface by its dryness x: a + b x + c x^2.
constexpr float kCurveWet = 96.895f;
constexpr float kCurveSlope = -89.571f;
constexpr float kCurveSquare = 36.486f;
constexpr float kDrynessPerWater = 5.0f;
// Soil temperature: cover share of the radiation heating and the night drop.
constexpr float kCoverShare = 0.13f;
constexpr float kNightDrop = 1.82f;  // [degC]
// Freezing: below a ten-day soil temperature of 10 degC, 0.4232 exp(0.0901 T)
// of the day's urine N enters the pools.
constexpr float kFreezingThreshold = 10.0f;
constexpr float kFreezingBase = 0.4232f;
constexpr float kFreezingRate = 0.0901f;
constexpr int kTemperatureDays = 10;

// ---------------------------------------------------------------------------
// State kept between calls
// ---------------------------------------------------------------------------
struct DryLotState {
    float Infiltrated;         // the day's TAN infiltrated into the lot soil [kg N]
    float PreviousPool;        // P0: the surface pool at the start of the day [kg N]
    float FrozenN;             // F: urine N held back by freezing the day before [kg N]
    float InfiltratedShare;    // i of the day
    float WettedArea;          // Aw [m2]
    float Precipitation;       // R [mm]
    float SurfaceTan;          // Cs [kg N/m3]
    float SoilTan;             // Cp [kg N/m3]
    float SorptionRatio;       // rs
    float WaterFilledPores;    // P [%]
    float SoilWetConductance;  // Kt of the day's wetness [m/s]
    float Friction;            // u* of the day's wind [m/s]
    float SurfaceHigh;         // the day's maximum and minimum lot surface temperatures [degC]
    float SurfaceLow;
    // Texture of the half-soil, half-manure surface: set on the run's first lot day.
    bool TextureSet;
    float SurfaceConductance;  // Ks [m/s]
    float SoilConductance;     // K at the mixed bulk density [m/s], before the moisture factor
    float MoistureExponent;    // 2 / lambda + 3
};
DryLotState state{};

// Hydrogen ion activities of the free urine and the lot soil solution.
const float kUrineHydrogen = std::pow(10.0f, -kUrinePh);
const float kSoilHydrogen = std::pow(10.0f, -kLotSoilPh);

// Saturated conductivity [m/s] of the surface mixture at bulk density `bulk`,
// from the reference conductivity at the soil's bulk density (Kozeny-Carman).
float Conductivity(float reference, float bulk, float particleDensity) {
    const float n = 1.0f - bulk / particleDensity;
    const float n0 = 1.0f - kSoilBulkDensity / particleDensity;
    return reference * n * n * n / ((1.0f - n) * (1.0f - n)) * (1.0f - n0) * (1.0f - n0) / (n0 * n0 * n0);
}

// The texture terms of the lot surface: soil type 12 mixed half and half with
// manure, through the texture-based moisture equations.
void SetTexture() {
    const float silt = MANURE.SoilTypeTable(SoilRow::Silt, medium::kLotSoilType);
    const float clay = MANURE.SoilTypeTable(SoilRow::Clay, medium::kLotSoilType);
    const float carbon = MANURE.SoilTypeTable(SoilRow::OrganicMatter, medium::kLotSoilType);
    const float fines = ((silt + clay) / 100.0f + kManureFines) / 2.0f;  // Fs
    const float sa = 1.0f - fines;
    const float cl = (clay + kManureClay) / 2.0f / 100.0f;
    const float om = (kOrganicMatterPerCarbon * carbon + kManureOrganicMatter) / 2.0f;
    const float t1500 = -0.024f * sa + 0.487f * cl + 0.006f * om + 0.005f * sa * om - 0.013f * cl * om +
                        0.068f * sa * cl + 0.031f;
    const float theta1500 = t1500 + (0.14f * t1500 - 0.02f);
    const float t33 = -0.251f * sa + 0.195f * cl + 0.011f * om + 0.006f * sa * om - 0.027f * cl * om +
                      0.452f * sa * cl + 0.299f;
    const float theta33 = t33 + (1.283f * t33 * t33 - 0.374f * t33 - 0.015f);
    const float b = (std::log(1500.0f) - std::log(33.0f)) / (std::log(theta33) - std::log(theta1500));
    const float lambda = 1.0f / b;

    const float reference = 0.101176f * std::pow(fines, -1.62f) / kSecondsPerDay;  // K0
    const float particleDensity = Soil.ParticleDensity;
    const float mixed = (kManureBulkDensity + kSoilBulkDensity) / 2.0f;
    state.SurfaceConductance = Conductivity(reference, kManureBulkDensity, particleDensity);
    state.SoilConductance = Conductivity(reference, mixed, particleDensity);
    state.MoistureExponent = 2.0f / lambda + 3.0f;
    state.TextureSet = true;
}

// The day's maximum and minimum lot surface temperatures [degC]: the air's
// maximum raised by the radiation heating and the air's minimum less the
// night drop.
void SurfaceTemperatureRange(int day, float& high, float& low) {
    const WeatherYear& weather = GENERAL.WeatherYear;
    const float tmax = weather.MaxTemperature(day);
    high = tmax + (1.0f - kCoverShare) *
                      (24.07f * (1.0f - std::exp(-0.038f * weather.SolarRadiation(day))) + 0.35f * tmax);
    low = weather.MinTemperature(day) - kNightDrop;
}

// The surface temperature of `hour` between the day's extremes: the profile
// value f runs from tanh(1) in hour 1 down to its minimum in the afternoon.
float SurfaceTemperatureOfHour(int hour, float high, float low) {
    const float h = static_cast<float>(hour);
    float f;
    if (hour <= 4) {
        f = std::tanh((h - 16.5f + 19.0f) / 3.5f);
    } else if (hour <= 14) {
        f = -std::tanh((h - 4.5f - 5.0f) / 2.5f);
    } else {
        f = std::tanh((h - 16.5f - 5.0f) / 3.5f);
    }
    return (high + low) / 2.0f - f * (high - low) / 2.0f;
}

// Mean of the daily maximum (or minimum) temperatures of the ten days before
// `day`; days before day 1 wrap to the end of the same weather year.
float TenDayMean(const DailySeries& temperature, int day) {
    float sum = 0.0f;
    for (int k = day - kTemperatureDays; k < day; ++k) sum += temperature(k >= 1 ? k : k + kDaysPerYear);
    return sum / static_cast<float>(kTemperatureDays);
}

// Hour 1: the lot soil's day, the surface's curve number, wetted area and
// freezing, and the day's concentrations.
void StartDay(int day, float urineN, float& pool, float area, float urine, float wind) {
    const WeatherYear& weather = GENERAL.WeatherYear;
    const SoilProfile& profile = Soil.Profile;

    // The urine on the lot, yesterday's infiltrated TAN, and the lot soil's day.
    Soil.LotLiquidInput = kKgPerTonne * urine / area;
    GENERAL.MediumArea(Medium::LotOrBedding) = area / kSquareMetresPerHectare;
    Soil.Pools.AmmoniumInput(1) = kSquareMetresPerHectare * state.Infiltrated / area;
    float profileWater = 0.0f;
    float topWater = 0.0f;
    float evapotranspiration = 0.0f;
    SoilWaterBalance(day, 1, Medium::LotOrBedding, profileWater, topWater, 0.0f, evapotranspiration);
    int out = 0;
    LayerNutrientCycling(day, 1, 1, Medium::LotOrBedding, out);
    if (!state.TextureSet) SetTexture();

    // Wetness and sorption of the top layer.
    const float water = profile.LayerWater(1);
    state.WaterFilledPores = std::min(100.0f, 100.0f * water / profile.Saturation);
    state.Precipitation = weather.Precipitation(day);
    const float mixed = (kManureBulkDensity + kSoilBulkDensity) / 2.0f;
    state.SorptionRatio = water > 0.0f ? kSoilSorption * mixed / water : 0.0f;

    // Curve number and infiltration of the surface.
    const float dryness = kDrynessPerWater * std::max(0.0f, profile.FieldCapacity - water);
    const float curveNumber = LotCurveNumber(dryness);
    Soil.LotCurveNumber = curveNumber;
    state.InfiltratedShare = 1.0f - curveNumber / 100.0f;
    const float load = SurfaceUrineLoad(curveNumber);

    // Free urine, wetted area and the liquid on it.
    if (day == 1) state.FrozenN = 0.0f;
    const float freeUrine = (1.0f - state.InfiltratedShare) * kKgPerTonne * urine;  // [kg]
    state.WettedArea = LotWettedArea(area, freeUrine, load);
    const float liquid = urine + state.Precipitation * state.WettedArea / kMillimetresPerMetre;  // [t]

    // Ten-day soil temperature and the share of the urine N not frozen.
    const float tx = TenDayMean(weather.MaxTemperature, day);
    const float tn = TenDayMean(weather.MinTemperature, day);
    const float soilMax = tx + (1.0f - kCoverShare) * 25.4f / (1.0f + 18.0f * std::exp(-0.2f * tx));
    const float soilMin = tn - kNightDrop;
    Chain.Pack.PackFreezingFactor = UrineFreezingFactor((soilMax + soilMin) / 2.0f);

    // Concentrations. A day without liquid on the lot has no surface solution.
    const float ff = Chain.Pack.PackFreezingFactor;
    state.SurfaceTan = liquid > 0.0f ? (pool + urineN * ff) / liquid : 0.0f;
    const float soilWater = profile.TopAvailableWater;  // [mm]
    state.SoilTan = soilWater > 0.0f
                        ? (Soil.Pools.Ammonium + state.FrozenN / GENERAL.MediumArea(Medium::LotOrBedding)) /
                              soilWater / 10.0f
                        : 0.0f;

    // Terms of the hourly steps that hold for the whole day: the soil's
    // conductance at its wetness, the friction velocity of the day's wind and
    // the range of the surface temperature.
    state.SoilWetConductance =
        state.SoilConductance * std::pow(state.WaterFilledPores / 100.0f, state.MoistureExponent);
    state.Friction = 0.02f * std::pow(wind, 1.5f);
    SurfaceTemperatureRange(day, state.SurfaceHigh, state.SurfaceLow);

    // The day's pools start.
    state.Infiltrated = 0.0f;
    state.PreviousPool = pool;
    pool = 0.0f;
    state.FrozenN = urineN * (1.0f - ff);
}

}  // namespace

float LotCurveNumber(float dryness) {
    return kCurveWet + kCurveSlope * dryness + kCurveSquare * dryness * dryness;
}

float LotWettedArea(float area, float freeUrine, float load) {
    return std::min(kMaxWettedShare * area, freeUrine / load);
}

float UrineFreezingFactor(float soilTemperature) {
    if (soilTemperature >= kFreezingThreshold) return 1.0f;
    return std::min(1.0f, kFreezingBase * std::exp(kFreezingRate * soilTemperature));
}

float LotSurfaceTemperature(int day, int hour) {
    float high, low;
    SurfaceTemperatureRange(day, high, low);
    return SurfaceTemperatureOfHour(hour, high, low);
}

void ResetDryLotState() {
    state = {};
}

// ---------------------------------------------------------------------------
// Reads: GENERAL.WeatherYear; MANURE.SoilTypeTable (soil type 12);
//        Soil.Profile (layer 1 water, saturation, field capacity, top layers'
//        water), Soil.ParticleDensity, Soil.Pools.Ammonium;
//        Chain.Pack.HousingSide.
// Writes: Soil.LotLiquidInput, GENERAL.MediumArea(LotOrBedding),
//         Soil.Pools.AmmoniumInput(1), Soil.LotCurveNumber, Chain.Pack.PackFreezingFactor (hour 1);
//         Soil.Pools.Ammonium (every hour); Chain.LotTanToStorage (hour 24);
//         and what the lot soil's water balance and cycling write.
// ---------------------------------------------------------------------------
void DryLotAmmonia(const int& day, const int& surfaceTemperatureMode, const int& hour, const float& urineN,
                   float& pool, float& temperature, const float& wind, const float& area, const float& urine,
                   float& wettedAmmonia, float& lotAmmonia) {
    wettedAmmonia = 0.0f;
    lotAmmonia = 0.0f;
    // A side without lot area has no lot to simulate.
    if (!(area > 0.0f)) return;

    // Hour 1: the lot soil and the day's surface.
    if (hour == 1) StartDay(day, urineN, pool, area, urine, wind);

    // The hour's share of the day's TAN: onto the surface pool or into the soil.
    const float dayTan = state.PreviousPool + urineN * Chain.Pack.PackFreezingFactor;
    pool += dayTan * (1.0f - state.InfiltratedShare) / kHoursPerDayF;
    state.Infiltrated += dayTan * state.InfiltratedShare / kHoursPerDayF;

    // Lot surface temperature.
    if (surfaceTemperatureMode == 1)
        temperature = SurfaceTemperatureOfHour(hour, state.SurfaceHigh, state.SurfaceLow);

    // Dissociation and Henry's law constants.
    const float tk = temperature + kCelsiusToKelvin;
    const float ka = 0.74f * std::pow(10.0f, 0.05f - 2788.0f / tk);
    const float henry = 1.0f / ((0.2138f / tk) * std::pow(10.0f, 6.123f - 1825.0f / tk));

    // Liquid-side conductances: the wetted surface at the manure's bulk
    // density, the soil at the mixed one, scaled by its wetness.
    const float ks = state.SurfaceConductance;
    const float kt = state.SoilWetConductance;

    // Free ammonia of the surface solution and of the sorbing soil solution.
    const float surfaceFree = state.SurfaceTan * ka / (kUrineHydrogen + ka);
    const float soilFree =
        state.SoilTan * ka / (kSoilHydrogen + ka + 10.0f * kSoilHydrogen * state.SorptionRatio);

    // Gas-side coefficient.
    const float diffusivity = 1.139e-9f * std::pow(tk, 1.75f);
    const float viscosity = 3.768e-7f * std::pow(tk, 0.683f);
    const float density = 353.0f / tk;
    const float schmidt = viscosity / density / diffusivity;
    const float kg = 0.001f + 0.0462f * state.Friction * std::pow(schmidt, -0.67f);

    // The wetted surface.
    const float wetted = state.WettedArea;
    wettedAmmonia = std::min(pool, kSecondsPerHour * wetted * surfaceFree /
                                       (henry / kg + 1.0f / medium::kSurfaceTransferConductance + 1.0f / ks));

    // The rest of the lot emits from the soil's TAN. The soil's TAN came in
    // as the lot's nitrogen booked in balance rows 11 and 12 and as the TAN
    // infiltrated from the surface, so its ammonia is the lot soil's own
    // account, not a loss of the surface pool handed on to storage.
    const float dry = area - wetted;
    float& lotTan = Soil.Pools.Ammonium;  // [kg N/ha]
    lotAmmonia = std::min(lotTan * dry / kSquareMetresPerHectare,
                          kSecondsPerHour * dry * soilFree /
                              (henry / kg + 1.0f / medium::kSurfaceTransferConductance + 1.0f / kt));
    const float tanBefore = lotTan;
    lotTan =
        std::max(0.0f, lotTan * dry / kSquareMetresPerHectare - lotAmmonia) * kSquareMetresPerHectare / dry;
    // Of that ammonia, the lot soil's own nitrogen at its share of the TAN.
    if (tanBefore > 0.0f) {
        float& soilTan = Soil.Pools.LotSoilAmmonium;
        const float soilShare = std::clamp(soilTan / tanBefore, 0.0f, 1.0f);
        BookNitrogenBesideExcreta(NitrogenRow::LotSoil, soilShare * lotAmmonia);
        soilTan = soilShare * lotTan;
    }

    // End of the day: the share i of what is left on the surface after the
    // hour's emission infiltrates; the rest carries over to the next day.
    if (hour == kHoursPerDay) {
        const float infiltrating = state.InfiltratedShare * (pool - wettedAmmonia);
        state.Infiltrated += infiltrating;
        pool -= infiltrating;
        const int side = Chain.Pack.HousingSide;
        assert(side >= HousingSideCode::Cows && side <= HousingSideCode::Pasture && "DryLotAmmonia: housing side out of range");
        Chain.LotTanToStorage(day, side) = state.Infiltrated;
    }
}
