// Daily water balance of a layered medium: the pasture soil (Medium::PastureSoil,
// five layers) or the surface of a dry lot (Medium::LotOrBedding, four layers), with
// curve-number runoff, top-down filling and drainage, two-stage evaporation,
// transpiration and diffusive redistribution between the layers.
//
// Called by: PastureSoil; HousingEmissions and DryLotAmmonia of the manure
// chain; PackWaterBalance calls CurveNumberRunoff.
// Calls: nothing outside this unit.
#pragma once

#include "model/soil_state.h"

// One day of the balance of `medium`; on day == startDay the profile is
// first set up from the soil's texture. Outputs: the profile's available water
// (volumetric water above the wilting point averaged over the profile), the
// same for layers 1-3, and the day's potential evapotranspiration [mm].
// Reads and writes Soil.Profile, Soil.ParticleDensity and Soil.LotLiquidInput.
void SoilWaterBalance(const int& day, const int& startDay, Medium medium, float& profileAvailableWater,
                      float& topAvailableWater, const float& leafAreaIndex,
                      float& potentialEvapotranspiration);

// SCS curve-number runoff [mm] of the water input [mm]. Codes 7 and 8 use the
// fixed curve number; other codes weigh the dry, average and wet curve numbers
// by the depth-weighted wetness of the layers.
void CurveNumberRunoff(Medium medium, const float& dryCurveNumber, const float& averageCurveNumber,
                       const float& wetCurveNumber, const float& fixedCurveNumber, const int& layerCount,
                       const Table<float, kMaxLayers>& layerThickness,
                       const Table<float, kMaxLayers>& layerWater, const float& saturation,
                       const float& fieldCapacity, const float& wiltingPoint, const float& input,
                       float& runoff);

// Infiltration capacity of a surface of curve number `curveNumber`:
// 16.48 - 0.1458 CN [mm].
constexpr float InfiltrationCapacity(float curveNumber) {
    return 16.48f - 0.1458f * curveNumber;
}

// Urine a square metre of a lot or pack surface holds before the urine
// spreads further: 0.8 of the infiltration capacity [kg/m2].
constexpr float SurfaceUrineLoad(float curveNumber) {
    return 0.8f * InfiltrationCapacity(curveNumber);
}

// Two-stage soil evaporation, transpiration and root uptake of the pasture
// soil. `infiltration` [mm] may be lowered in place.
void SoilEvaporation(const int& day, Medium medium, const float& leafAreaIndex,
                     float& potentialEvapotranspiration, const float& lowerLimitFactor, float& infiltration);

// Two-stage evaporation of a surface without plant cover (the lot).
void BeddingEvaporation(const int& day, Medium medium, float& potentialEvapotranspiration,
                        const float& lowerLimitFactor, float& infiltration);

// The water terms of the last daily step [mm]: water input, runoff,
// infiltration and root uptake. With the profile's drainage and evaporation
// they close the day's balance.
struct SoilWaterDay {
    float Input;
    float Runoff;
    float Infiltration;
    float Uptake;
};
const SoilWaterDay& LastSoilWaterDay();

// Clears the curve numbers, lower-limit factor, starting water and the day's
// terms the balance keeps between calls.
void ResetSoilWaterState();
