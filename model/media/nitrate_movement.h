// Nitrate movement with the water draining through a layered medium, and the
// daily carbon dioxide production of the four layers of a bedded pack.
//
// Called by: LayerNutrientCycling.
// Calls: TraceGasModifier.
#pragma once

#include "records/records.h"

// Moves nitrate with the day's water. Mode 1 (dry lot): `leached` receives the
// nitrate [kg N/ha] leaving the upper layer group (Soil.Pools.NitrateUpper),
// which the caller takes from it. Mode 2 (pack or stack of `layerCount`
// layers): Soil.Pools.LayerNitrate moves in place with Soil.LayerWaterFlux and
// `leached` is not written. The bottom and spread removals belong to a subsoil
// profile that nothing reads; they are accepted and not used.
void NitrateLeaching(const int& day, const int& startDay, const int& mode, const int& layerCount,
                     const float& bulkDensity, float& leached, const float& bottomRemoval,
                     const float& spreadRemoval, Medium medium);

// Carbon dioxide production [kg CO2/ha] of the bedded pack's layers 1-4 on
// `day`, written into Soil.LayerDayRecord(layer, day, LotOrBedding).
void BeddedPackGases(const int& day);
