// One day inside a manure stack of five layers: oxygen moving down through the
// pore air in sub-daily steps, aerobic decomposition of each layer's carbon
// with the decomposers' nitrogen uptake, the carbon dioxide produced, and the
// methane produced in each layer and oxidised on its way to the surface.
//
// Called by: LayerNutrientCycling (Medium::Stack).
// Calls: TemperatureResponse.
#pragma once

// Upper limit of the sub-daily oxygen steps of a day.
inline constexpr int kMaxStackSubSteps = 1440;

// One day of the stack. `startDay` is accepted and not used.
// Reads: Chain.Pack (aeration, temperatures, moisture, flags, period),
// GENERAL.MediumArea(Stack), Soil.Profile.LayerThickness.
// Writes: Soil.Pools layer pools, Soil.LayerDayRecord and LayerDayTotals of
// medium 8, Chain.Pack (oxygen, LayerOxygenFraction, LayerOxygenFactor,
// LayerWaterGain, the period tables, StackPeriodMass), the methane series
// Storage, HousingAndStorage and WholeFarm and CarbonBalanceRows ManureMethane.
void StackGasTransport(const int& day, const int& startDay);

// The most sub-daily steps any day has taken since the last reset.
int MostStackSubSteps();

// Clears the days since turning and the last step's respired carbon, its
// by-product and methane masses, the temperature and the most sub-steps.
void ResetStackGasState();
