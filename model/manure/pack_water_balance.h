// Daily water balance of the layers of a bedded pack (four layers) or a
// manure stack (five layers: 1-4 the upper part, 5 the lower part): surface
// input and evaporation, rain on the stack, drainage above field capacity and
// redistribution between neighbouring layers along their moisture difference.
//
// Called by: BeddedPackAmmonia, ManureStack. Calls: CurveNumberRunoff.
#pragma once

#include "records/records.h"

// Liquid conductivity of manure and bedding at wet-basis moisture `moisture`
// [m/s].
float PackConductivity(float moisture);

// The smallest saturated water content of a pack or stack: solids denser
// than their particles leave this much pore space.
inline constexpr float kLeastPackSaturation = 0.01f;

// Saturated water content of a medium of bulk density `bulkDensity` [kg/m3]
// whose solids have `particleDensity` [g/cm3], at least kLeastPackSaturation.
float PackSaturation(float bulkDensity, float particleDensity);

// One day of the layers of `medium` (the pack or the stack). input: the pack's
// water input of the day [t] (urine); evaporation [mm/day] of the pack (the
// stack's comes through Chain.Pack.EvaporatedWater StackUpper and StackLower,
// which the balance cuts to the water the layers hold); area of the surface
// [m2]; index 1 for the pack, the storage period for a stack; layers 4 or 5.
// Reads: Soil.Profile.LayerThickness, Soil.MediumDayCount, Soil.ParticleDensity,
//        GENERAL.WeatherYear precipitation, GENERAL.MediumArea(Stack),
//        Chain.Pack (StackDryMatter, StackWater on the first day, densities,
//        EvaporatedWater, CondensedWater, LayerWaterGain, StackLayerWater,
//        StackSystem, StackPeriod), MANURE.StackOptions(StackOption::Cover), Soil.Pools
//        microbial pools of layer 5.
// Writes: Chain.Pack StackLayerWater, StackWater, EvaporatedWater,
//         PackMoistureFraction, LayerMoistureFraction, PackWaterFilledFraction,
//         PackWaterOverflow and for the stack StackLowerMoistureFraction,
//         PackWaterRatio, StackLowerWaterRatio; Soil.Profile LayerWater,
//         Saturation, FieldCapacity, WiltingPoint, Layer3Drainage,
//         BottomDrainage; Soil.LayerWaterFlux.
void PackWaterBalance(const int& day, const float& input, const float& evaporation, const float& area,
                      Medium medium, const int& index, const int& layers);
