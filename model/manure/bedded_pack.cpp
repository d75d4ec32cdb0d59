// Bedded pack barn.
//
// Called by: HousingEmissions. Calls: PackEvaporation, PackWaterBalance,
// PackSaturation, PackConductivity, PackHeatBalance, DayBefore,
// SurfaceUrineLoad, LayerNutrientCycling.
#include "model/manure/bedded_pack.h"

#include <algorithm>
#include <cmath>

#include "model/manure/housing_layout.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pack_evaporation.h"
#include "model/manure/pack_heat_balance.h"
#include "model/manure/pack_water_balance.h"
#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/nutrient_cycling.h"
#include "model/media/soil_water.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// Bedding properties by bedding code 1 (none) to 6 (chopped straw).
constexpr auto kBeddingPropertyTable = FullTable<Table<BeddingProperties, 6>>({
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},         // none
    {0.15f, 0.033f, 12.0f, 16.0f, 4.22f},   // manure solids
    {0.9f, 0.0f, 1000000.0f, 0.3f, 0.27f},  // sand
    {0.21f, 0.0011f, 500.0f, 3.8f, 2.63f},  // sawdust
    {0.13f, 0.004f, 105.0f, 9.7f, 2.85f},   // straw
    {0.15f, 0.004f, 105.0f, 9.7f, 2.85f},   // chopped straw
});

constexpr int kPackCompartments = 2;
constexpr int kPackIndex = 1;

constexpr float kFillingDays = 91.25f;          // manure and bedding of a new pack [day]
constexpr float kManureDensity = 800.0f;        // [kg/m3]
constexpr float kInitialMoisture = 1.8571427f;  // kg water per kg DM (65 % wet basis)
constexpr float kPackParticleDensity = 1.04f;   // [g/cm3]
constexpr float kLayer1Thickness = 7.0f;        // [cm]
constexpr float kLayer2Thickness = 8.0f;        // [cm]
constexpr float kLeastThickness = 1e-5f;        // [cm]
constexpr float kMostAbsorbedShare = 0.5f;
constexpr float kWettedMoisture = 0.85f;        // of the wetted surface
constexpr float kUrinePhTerm = 1e-8f;           // 10^-pH of the free urine, pH 8.0
constexpr float kPackPhTerm = 3.1622776e-8f;    // 10^-pH of the pack solution, pH 7.5
constexpr float kCold = 10.0f;  // a pack surface below this holds back urine N [degC]

// State kept from hour to hour and day to day of a side's pass.
struct PackHourState {
    float Absorbed;           // TAN the pack has absorbed today [kg N]
    float YesterdayAbsorbed;  // yesterday's [kg N]
    float PreviousPool;       // P0, the surface pool at the day's start [kg N]
    float Frozen;             // urine N held back from yesterday [kg N]
    float FreezingFactor;     // share of today's urine N let in
    float WettedArea;         // [m2]
    float AbsorbedShare;
    float SurfaceConcentration;  // Cs [kg N/m3]
    float PackConcentration;     // Cp [kg N/m3]
    float SolidsSorption;        // rs
    float BeddingRatio;          // rb
    float BeddingSorption;       // sb
    bool UrineToday;             // the day has urine on the floor
};
PackHourState state{};

float ShareOf(float num, float den) {
    return den > 0.0f ? num / den : 0.0f;
}

// Two-film gas side of the pack surface [m/s].
float GasSideCoefficient(float kelvin, float wind) {
    const float diffusivity = 1.139e-9f * std::pow(kelvin, 1.75f);
    const float viscosity = 3.768e-7f * std::pow(kelvin, 0.683f);
    const float density = 353.0f / kelvin;
    const float schmidt = viscosity / density / diffusivity;
    const float friction = 0.02f * std::pow(barn_climate::kBarnWindShare * wind, 1.5f);
    return 0.001f + 0.0462f * friction * std::pow(schmidt, -0.67f);
}

// The pack's daily processes at hour 1.
void PackDay(int day, int side, float urineN, float& pool, float area, float urine) {
    PackState& pack = Chain.Pack;
    SoilProfile& profile = Soil.Profile;
    LayerPools& pools = Soil.Pools;
    const bool firstDay = Soil.MediumDayCount == 1;

    // Urine on the floor, the medium's area and the side's bedding.
    Soil.LotLiquidInput = ShareOf(kKgPerTonne * urine, area);
    GENERAL.MediumArea(Medium::LotOrBedding) = area / kSquareMetresPerHectare;
    const ManureSystem beddingSystem = BeddingSystemOfSide(side);
    const BeddingProperties& bedding = BeddingPropertyRow(MANURE.BeddingType(kFirstGroup, beddingSystem));
    pack.BeddingNitrogenContent = bedding.NitrogenContent;
    pack.BeddingCarbonNitrogenRatio = bedding.CarbonNitrogen;
    const float beddingAmount = MANURE.BeddingAmount(beddingSystem) * pack.SideHeadCount(side);  // [kg/day]
    const float holding = bedding.WaterHolding * beddingAmount;

    // A new pack from 91.25 days of manure and bedding: the herd's own housed
    // dry matter, the collected manure less the housed share of the year's
    // bedding it holds (the barn's gases take less than this on a herd that
    // spends days out: see CollectedManureWithoutBedding).
    if (firstDay) {
        const int year = GENERAL.RunControl.SimulationYear;
        const float manure =
            (MANURE.CollectedManureYear(year) - FDCOW.HousedLiveWeight * MANURE.YearBeddingDryMatter()) *
            kKgPerTonne / kDaysPerYearF * kFillingDays * pack.SideManureShare(side);
        const float beddingMass = beddingAmount * kFillingDays;
        pack.PackManureDryMatter = manure;
        pack.PackBeddingDryMatter = beddingMass;
        pack.StackDryMatter(kPackIndex, StackPart::Upper) = manure + beddingMass;
        pack.StackWater(kPackIndex, StackPart::Upper) = kInitialMoisture * (manure + beddingMass);
        const float volume =
            manure / kManureDensity +
            (bedding.BulkDensity > 0.0f ? beddingMass / (kKgPerCubicMetrePerGramPerCm3 * bedding.BulkDensity)
                                        : 0.0f);
        pack.StackVolume = volume;
        pack.PackDepth = ShareOf(100.0f * volume, area);
        pack.StackDryBulkDensity = ShareOf(manure + beddingMass, volume);
        Soil.ParticleDensity = kPackParticleDensity;
    }

    // Wet bulk density.
    pack.StackWetBulkDensity = ShareOf(
        pack.StackDryMatter(kPackIndex, StackPart::Upper) + pack.StackWater(kPackIndex, StackPart::Upper),
        pack.StackVolume);

    // Absorbed share and wetted area.
    state.AbsorbedShare = PackAbsorbedShare(holding, urine);
    state.WettedArea = PackWettedArea(state.AbsorbedShare, urine, area);

    // Layers: two fixed, the rest of the depth in two.
    profile.LayerThickness(1) = kLayer1Thickness;
    profile.LayerThickness(2) = kLayer2Thickness;
    const float lower =
        std::max(kLeastThickness, (pack.PackDepth - kLayer1Thickness - kLayer2Thickness) / 2.0f);
    profile.LayerThickness(3) = lower;
    profile.LayerThickness(4) = lower;
    profile.LayerCount = kPackLayers;

    // First day: pore space and the top layer's water.
    if (firstDay) {
        profile.Saturation = PackSaturation(pack.StackDryBulkDensity, kPackParticleDensity);
        float depth = 0.0f;
        for (int k = 1; k <= kPackLayers; ++k) depth += profile.LayerThickness(k);
        pack.StackLayerWater(1) = pack.StackWater(kPackIndex, StackPart::Upper) * kLayer1Thickness / depth;
        profile.LayerWater(1) = ShareOf(pack.StackLayerWater(1) / 10.0f, area * kLayer1Thickness);
    }

    // Evaporation and the layers' water.
    float evaporation = 0.0f;
    const Medium medium = Medium::LotOrBedding;
    const int mode = EvaporationMode::Pack;
    PackEvaporation(day, medium, mode, evaporation);
    const int index = kPackIndex;
    const int layers = kPackLayers;
    PackWaterBalance(day, urine, evaporation, area, medium, index, layers);

    // Sorption by the manure solids and the bedding.
    const float f = pack.PackMoistureFraction;
    const float packWater =
        f < 1.0f ? (pack.PackManureDryMatter + pack.PackBeddingDryMatter) * f / (1.0f - f) : 0.0f;
    state.SolidsSorption = ShareOf(0.8f * pack.PackManureDryMatter, packWater);
    state.BeddingRatio = ShareOf(pack.PackBeddingDryMatter, packWater);
    state.BeddingSorption = bedding.Sorption * 0.14f / 14.0f;

    // Heat of the day before.
    const int before = DayBefore(day);
    const int compartments = kPackCompartments;
    PackHeatBalance(before, medium, index, compartments);

    // Yesterday's absorbed TAN enters the layers' cycling.
    pools.AmmoniumInput(1) = ShareOf(kSquareMetresPerHectare * state.YesterdayAbsorbed, area);
    const int start = 1;
    const int input = 1;
    int out = 0;
    LayerNutrientCycling(day, start, input, medium, out);

    // Frozen urine N is held back on a cold pack surface.
    if (firstDay) state.Frozen = 0.0f;
    const float surface = pack.StackNodeTemperature(StackNode::Surface);
    state.FreezingFactor = surface < kCold ? std::min(1.0f, 0.4232f * std::exp(0.0901f * surface)) : 1.0f;
    pack.PackFreezingFactor = state.FreezingFactor;

    // Concentrations of the surface urine and the pack solution [kg N/m3].
    state.UrineToday = urine > 0.0f;
    state.SurfaceConcentration = state.UrineToday ? (pool + urineN * state.FreezingFactor) / urine : 0.0f;
    const float topWater = (pack.StackLayerWater(1) + pack.StackLayerWater(2)) / kWaterDensity;
    state.PackConcentration =
        topWater > 0.0f
            ? ((pools.LayerAmmonium(1) + pools.LayerAmmonium(2)) * GENERAL.MediumArea(Medium::LotOrBedding) +
               state.Frozen) /
                  topWater
            : 0.0f;

    // The day's pools; a day without urine keeps its surface pool.
    state.Absorbed = 0.0f;
    if (state.UrineToday) {
        state.PreviousPool = pool;
        pool = 0.0f;
    } else {
        state.PreviousPool = 0.0f;
    }
    state.Frozen = urineN * (1.0f - state.FreezingFactor);
}

}  // namespace

const BeddingProperties& BeddingPropertyRow(int beddingCode) {
    const int code = std::clamp(beddingCode, 1, 6);
    return kBeddingPropertyTable(code);
}

float PackAbsorbedShare(float holding, float urine) {
    if (!(urine > 0.0f)) return kMostAbsorbedShare;
    return std::min(kMostAbsorbedShare, holding / (kKgPerTonne * urine));
}

float PackWettedArea(float absorbedShare, float urine, float area) {
    const float freeUrine = (1.0f - absorbedShare) * kKgPerTonne * urine;              // [kg]
    const float load = SurfaceUrineLoad(100.0f - 100.0f * absorbedShare);              // [kg/m2]
    return std::min(area, freeUrine / load);
}

void ResetBeddedPackState() {
    state = {};
}

void BeddedPackAmmonia(const int& day, const int& /*housingCode*/, const int& hour, const float& urineN,
                       float& pool, const float& temperature, const float& wind, const float& area,
                       const float& urine, float& wettedAmmonia, float& packAmmonia) {
    PackState& pack = Chain.Pack;
    LayerPools& pools = Soil.Pools;
    const int side = pack.HousingSide;
    wettedAmmonia = 0.0f;
    packAmmonia = 0.0f;
    if (!(area > 0.0f) || side < 1 || side > 2) return;

    if (hour == 1) {
        if (Soil.MediumDayCount == 1) state.YesterdayAbsorbed = 0.0f;
        PackDay(day, side, urineN, pool, area, urine);
    }

    // The day's urine TAN reaches the surface and the pack hour by hour.
    const float arriving = (state.PreviousPool + urineN * state.FreezingFactor) / kHoursPerDayF;
    if (state.UrineToday) {
        pool += arriving * (1.0f - state.AbsorbedShare);
        state.Absorbed += arriving * state.AbsorbedShare;
    }

    // Equilibrium and transfer coefficients of the hour.
    const float kelvin = temperature + kCelsiusToKelvin;
    const float ka = 0.74f * std::pow(10.0f, 0.05f - 2788.0f / kelvin);
    const float henry = 1.0f / ((0.2138f / kelvin) * std::pow(10.0f, 6.123f - 1825.0f / kelvin));
    const float surfaceLiquid = PackConductivity(kWettedMoisture);
    const float packLiquid = PackConductivity(pack.PackMoistureFraction * pack.StackWetBulkDensity /
                                              kKgPerCubicMetrePerGramPerCm3);
    const float surfaceFree = state.SurfaceConcentration * ka / (kUrinePhTerm + ka);
    const float packFree = state.PackConcentration * ka /
                           (kPackPhTerm + ka + 10.0f * kPackPhTerm * state.SolidsSorption +
                            kPackPhTerm * state.BeddingSorption * state.BeddingRatio);
    const float gasSide = GasSideCoefficient(kelvin, wind);

    // The wetted surface.
    if (state.UrineToday) {
        const float k =
            1.0f / (henry / gasSide + 1.0f / medium::kSurfaceTransferConductance + 1.0f / surfaceLiquid);
        wettedAmmonia = std::min(pool, kSecondsPerHour * k * surfaceFree * state.WettedArea);
    }

    // The rest of the pack surface, from layer 1 and then layer 2.
    if (area > state.WettedArea) {
        const float dry = area - state.WettedArea;
        const float k =
            1.0f / (henry / gasSide + 1.0f / medium::kSurfaceTransferConductance + 1.0f / packLiquid);
        const float available =
            (pools.LayerAmmonium(1) + pools.LayerAmmonium(2)) * dry / kSquareMetresPerHectare;
        packAmmonia = std::max(0.0f, std::min(available, kSecondsPerHour * k * packFree * dry));
        const float top = pools.LayerAmmonium(1) * dry / kSquareMetresPerHectare;
        if (packAmmonia <= top) {
            pools.LayerAmmonium(1) = std::max(0.0f, top - packAmmonia) * kSquareMetresPerHectare / dry;
        } else {
            pools.LayerAmmonium(1) = 0.0f;
            pools.LayerAmmonium(2) =
                std::max(0.0f, pools.LayerAmmonium(2) * dry / kSquareMetresPerHectare - (packAmmonia - top)) *
                kSquareMetresPerHectare / dry;
        }
    }

    // The last hour: what is left on the surface soaks in.
    if (hour == kHoursPerDay) {
        if (state.UrineToday) {
            state.Absorbed += pool - wettedAmmonia;
            pool = wettedAmmonia;
        }
        if (Soil.MediumDayCount == 1) Soil.MediumDayCount = 2;
        Chain.LotTanToStorage(day, side) = state.Absorbed;
        state.YesterdayAbsorbed = state.Absorbed;
    }
}
