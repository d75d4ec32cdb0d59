// The farm's yearly water use, fossil energy use and its carbon, fossil-energy and water footprints.
//
// Called by: FarmBalanceYear (farm_balance.cpp), once at the close of every simulated year.
// Calls: FarmFootprints calls FarmWaterUse, then FarmEnergyUse; nothing outside this unit.
//
// The routines keep no state between calls: everything they work out lives in the year's slot of the
// water, energy and footprint tables of the model records and in `FDCOW.MilkCorrectionFactor`.
#pragma once

// Water of the year [t]: irrigation of the home-grown feeds, parlour and equipment cleaning (dairy),
// animal cooling (dairy, beef with backgrounding cattle) and the irrigation water leaving in sold
// feed. Works on the slot `GENERAL.RunControl.SimulationYear`.
void FarmWaterUse();

// Fossil energy of the year: diesel, other fuel and electricity of feed production, feeding, manure
// handling, milking and housing [MJ], the farm's diesel [L], other fuel [L] and the electricity it buys
// [kWh], net of solar and digester generation. Works on the slot `GENERAL.RunControl.SimulationYear`.
// Run it after FarmWaterUse: the irrigation diesel follows the year's irrigation water.
void FarmEnergyUse();

// The year's footprints: the resource-input tables, the carbon (`GhgFootprintRows`), fossil-energy
// (`FossilEnergyRows`) and water (`WaterUseRows`) footprints with their shares, and
// `FDCOW.MilkCorrectionFactor`. Returns in `milkShare` the part of the farm's burden that falls on milk
// (0 to 1; 1 on farms other than dairy farms with cows). Reads the carbon balance rows in kilograms of
// carbon, so it runs before the year balance turns them into tonnes.
void FarmFootprints(const int& year, float& milkShare);
