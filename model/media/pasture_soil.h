// The grazed pasture's soil: the yearly water balance of the pasture profile
// and the daily carbon dioxide production of the soil.
//
// Called by: PastureDeposits of the manure chain.
// Calls: SoilWaterBalance, TraceGasModifier.
#pragma once

#include "records/records.h"

// One day of the pasture soil. The first call after the year's start sets the
// pasture area (MediumArea(PastureSoil)) and runs the water balance for all 365
// days into Soil.PastureSoilDaily; every call writes the day's carbon dioxide
// production into the pasture soil's column of Soil.LayerDayTotals. `medium` is not read:
// the pasture is always Medium::PastureSoil.
void PastureSoil(const int& day, const int& startDay, Medium medium);

// Clears the curve mode, call count and base value of the year.
void ResetPastureSoilState();
