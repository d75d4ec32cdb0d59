// Natural aeration of a manure stack: the air that the warm pile draws in
// through the sides of its upper and lower part (a Darcy flow through a
// Kozeny-Carman permeability), the pore air of each layer and the day's
// oxygen.
//
// Called by: ManureStack. Calls: nothing.
#pragma once

// Air-filled porosity of a part of dry bulk density `dryDensity` [kg/m3]
// holding `waterRatio` kg of water per kg of dry matter, with solids of
// `particleDensity` [g/cm3]; at least 0.01.
float StackPorosity(float dryDensity, float waterRatio, float particleDensity);

// One day of the pile's aeration. `firstDay` (the range's first day) is not used.
// Reads: Chain.Pack PackMoistureFraction, StackLowerMoistureFraction,
//        PackWaterRatio, StackLowerWaterRatio, StackDryBulkDensity,
//        StackVolume, StackAreas, StackPartTemperature, StackNodeTemperature,
//        PileFormed; Soil.ParticleDensity, Soil.Profile.LayerThickness;
//        GENERAL.WeatherYear mean temperature of `day`.
// Writes: Chain.Pack StackAirPorosity, StackPartAirFlow, StackSectionFactor,
//         StackPoreVolume, StackAirMoles, StackOxygenSupply,
//         LayerOxygenFraction (fresh on forming or turning days), StackAirFlow.
void StackAeration(const int& day, const int& firstDay);
