// Nitrification and denitrification gases of one layer of a soil, lot
// surface, bedded pack or manure stack for one day: nitrous oxide, nitric
// oxide and dinitrogen, booked in the emission records and the nitrogen
// balance.
//
// Called by: LayerNutrientCycling; PastureDeposits of the manure chain.
// Calls: RainPulse, SoilGasDiffusivity.
#pragma once

#include "records/records.h"
#include "records/table.h"

// The five values describing a layer for SoilN2O.
namespace LayerGasState {
enum : int {
    Nitrified = 1,  // nitrified N of the day [kg N/ha]
    Nitrate = 2,    // nitrate N [mg N/kg of medium], updated
    Co2Carbon = 3,  // carbon dioxide C produced that day [mg C/kg], may be raised
    Wfps = 4,       // water-filled pore space [%]
    Thickness = 5,  // [cm]
};
}

// One day of the layer described by `state` in `medium` (the pasture soil,
// the lot or pack, or the stack). `areaFactor` times MediumArea(medium)
// turns per-hectare amounts into the farm's. Mode 1 shares the ammonium pool
// of the layered cycling, mode 2 uses a private pool; `index` is the layer
// (1-5) of a pack or stack.
// Writes: Soil.SoilNitrousOxideN, SoilGasNitrogen, SoilGasNitrogenTotal, AmmoniumNitricOxideN,
// the ammonium pool, the N2O emission series, NitrogenBalanceRows
// HousingNitricOxide to SoilDinitrogen and, for a stack, Chain.Pack.StackPeriodMass.
void SoilN2O(Medium medium, const int& day, const float& areaFactor, Table<float, 5>& state, const int& mode,
             const int& index);

// Relative gas diffusivity (0 or above) of a medium of aggregates with field
// capacity `fieldCapacity`, water-filled pore fraction `wfpsFraction` and
// `porosity`, all by volume.
float SoilGasDiffusivity(const float& fieldCapacity, const float& wfpsFraction, const float& porosity);

// Clears the private ammonium pool of mode 2.
void ResetSoilNitrogenState();
