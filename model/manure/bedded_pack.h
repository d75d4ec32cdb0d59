// Bedded pack barn: one hour of the pack surface, from the free urine on
// its wetted area and from the TAN of its upper layers, with the pack's daily
// evaporation, water and heat balance and nutrient cycling.
//
// Called by: HousingEmissions. Calls: PackEvaporation, PackWaterBalance,
// PackHeatBalance, LayerNutrientCycling.
#pragma once

// One row of the bedding properties, by bedding code 1-6.
struct BeddingProperties {
    float BulkDensity;      // [t/m3]
    float NitrogenContent;  // [kg N/kg DM]
    float CarbonNitrogen;   // C:N ratio
    float Sorption;         // sorption value
    float WaterHolding;     // [kg water/kg bedding]
};
const BeddingProperties& BeddingPropertyRow(int beddingCode);

// Share of the day's urine that the bedding absorbs: its water holding of
// the day `holding` [kg] over the urine [t] in kg, at most 0.5 (0.5 on a day
// without urine).
float PackAbsorbedShare(float holding, float urine);

// Area wetted by the free urine [m2]: the urine not absorbed spread at the
// load per m2 that the absorbed share allows, at most the whole floor.
float PackWettedArea(float absorbedShare, float urine, float area);

// One hour of a bedded pack. day 1-365; housingCode of the side (not read);
// hour 1-24; urineN: the day's urine nitrogen of the side's housed animals
// [kg N]; pool: the surface TAN pool [kg N], in and out; temperature: the
// hour's air temperature [degC]; wind: the day's wind [m/s]; area of the
// floor [m2]; urine: the day's urine of the side's housed animals [t]; out:
// wettedAmmonia from the wetted surface and packAmmonia from the rest of the
// pack surface [kg N in the hour]. The caller subtracts wettedAmmonia from
// the pool after each hour.
// Reads: Chain.Pack HousingSide, SideHeadCount, SideManureShare, the pack's
// state; MANURE bedding of the side's system, CollectedManureYear,
// YearBeddingDryMatter; FDCOW.HousedLiveWeight; Soil.MediumDayCount,
// Soil.Pools.LayerAmmonium(1, 2).
// Writes: on the first day the pack's dry matter, water, volume, depth,
// densities and Soil.ParticleDensity, Soil.Profile Saturation and LayerWater(1);
// every day Soil.LotLiquidInput, GENERAL.MediumArea(LotOrBedding), the bedding N and
// C:N, StackWetBulkDensity, LayerThickness 1-4, AmmoniumInput(1),
// PackFreezingFactor; hour 24 Chain.LotTanToStorage and MediumDayCount;
// LayerAmmonium 1 and 2 when the pack emits.
void BeddedPackAmmonia(const int& day, const int& housingCode, const int& hour, const float& urineN,
                       float& pool, const float& temperature, const float& wind, const float& area,
                       const float& urine, float& wettedAmmonia, float& packAmmonia);

// Clears the hour-to-hour state of the pack.
void ResetBeddedPackState();
