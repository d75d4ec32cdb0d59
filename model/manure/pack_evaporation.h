// Surface evaporation of a bedded pack or a manure stack, the day's air
// humidity, and for the stack the water that the air flowing through the
// pile picks up or drops in its upper and lower part.
//
// Called by: BeddedPackAmmonia (mode 1), ManureStack (mode 2).
// Calls: nothing outside this unit.
#pragma once

#include "records/records.h"

// Evaporation modes: the pack's single surface point, the stack's air path.
namespace EvaporationMode {
enum : int { Pack = 1, Stack = 2 };
}

// One day's evaporation from the surface of the medium `medium` (7 pack,
// 8 stack) in `mode`; `evaporation` [kg/m2/day, i.e. mm/day] may be negative
// (condensation on the surface).
// Reads: GENERAL.WeatherYear of `day`, SimulationYear; Soil.MediumDayCount;
//        pack: Soil.Profile LayerWater(1) and Saturation; stack:
//        Chain.Pack StackNodeTemperature (Layer1, Layer5), StackAirFlow,
//        StackAreas(UpperSide), MANURE.StackOptions(StackOption::Cover) (the
//        stack cover).
// Writes: Soil.Profile.DaysSinceRain; Chain.Pack EvaporatedWater,
//         CondensedWater (cleared; the stack fills StackUpper and
//         StackLower), AirHumidityRatio, DryAirDensity (the pack: the
//         Ambient point only).
void PackEvaporation(const int& day, Medium medium, const int& mode, float& evaporation);

// The day's ambient relative humidity [%] from the weather regression, at
// most 100.
float AmbientRelativeHumidity(float mean, float maximum, float minimum, float rain, float wind,
                              float radiation, float daysSinceRain);
