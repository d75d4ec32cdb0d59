// The grazed pasture's soil: the yearly water balance of the pasture profile
// and the daily carbon dioxide production of the soil.
//
// Called by: PastureDeposits of the manure chain.
// Calls: SoilWaterBalance, TraceGasModifier.
#pragma once

// One day of the pasture soil. The first call after the year's start sets the
// pasture area (MediumArea 6) and runs the water balance for all 365
// days into Soil.PastureSoilDaily; every call writes the day's carbon dioxide
// production into column 6 of Soil.LayerDayTotals. `mediumCode` is not read:
// the pasture is always MediumCode 6.
void PastureSoil(const int& day, const int& startDay, const int& mediumCode);

// Clears the curve mode, call count and base value of the year.
void ResetPastureSoilState();
