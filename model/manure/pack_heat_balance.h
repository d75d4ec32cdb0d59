// Daily heat balance of a bedded pack (two compartments: the top centimetre
// and the rest) or a manure stack (three: the top centimetre, the rest of
// the upper part, the lower part): microbial heat of the carbon dioxide the
// layers released, evaporation, loss to the barn air by convection (pack) or
// to the air flowing through the pile (stack), and conduction between the
// stack's parts.
//
// Called by: BeddedPackAmmonia, ManureStack. Calls: nothing.
#pragma once

#include "records/records.h"
#include "records/table.h"

// The day before `day`: day 365 before day 1.
constexpr int DayBefore(int day) {
    return day > 1 ? day - 1 : kDaysPerYear;
}

// Barn air temperature over a pack at outdoor air `air` [degC]: above 20
// degC pulled a seventh of the way towards 16, below 6 lifted four sevenths
// of the way towards 6.
float BarnAirTemperature(float air);

// Wind at the pack surface [m/s] from the day's wind `wind` and air `air`
// [degC]; the barn lets in 0.3 of the wind on freezing days.
float PackSurfaceWind(float wind, float air);

// Most steps of the temperature search (1 degC each above the restart value).
inline constexpr int kMostHeatSearchSteps = 150;

// The last call's heat terms, for checks of the balance [MJ, degC].
struct PackHeatDay {
    float StartHeat;    // sum of H T of the pack or upper part before the day's terms
    float Microbial;    // microbial heat of compartments 1 and 2
    float Evaporation;  // evaporation heat taken from them
    float Loss;         // loss to the surroundings (X1)
    float StoredHeat;   // S after the losses, the target of the search
    float FoundHeat;    // H1 T1 + H2 T2 of the found temperatures
    float StepHeat;     // H2: the heat of one search step
    float Restart;      // the restart temperature of the search
    float RestartHeat;  // H1 T1 + H2 T2 at the restart temperature
    int Steps;          // steps the search took
};
const PackHeatDay& LastPackHeatDay();

// One day of the medium `medium` (the pack or the stack); `day` is the day
// before the current one (see DayBefore); index 1 for the pack, the storage
// period for a stack; compartments 2 (pack) or 3 (stack). The top centimetre
// is the Surface node, the rest of the pack or upper part the nodes of
// layers 1-4, the stack's lower part the node of layer 5.
// Reads: GENERAL.WeatherYear of `day`, GENERAL.MediumArea; Soil.MediumDayCount;
//        Soil.LayerDayRecord of `day`; Chain.Pack (StackNodeTemperature,
//        PackDepth, StackLayerWater, StackDryMatter, StackWater,
//        EvaporatedWater; stack: StackAirFlow, AirHumidityRatio, DryAirDensity,
//        PackWaterRatio, StackLowerWaterRatio, StackDryBulkDensity,
//        StackAreas(LowerSide), PileFormed, StackHeatedFlag);
//        Soil.Profile.LayerThickness(1).
// Writes: Chain.Pack StackNodeTemperature, StackPartTemperature, StackHeatedFlag.
void PackHeatBalance(const int& day, Medium medium, const int& index, const int& compartments);
