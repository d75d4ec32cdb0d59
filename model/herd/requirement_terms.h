// Terms of the energy requirements that the dairy and the beef requirements
// share: the energy of a day's activity, of body tissue and of milk.
//
// Included by: dairy_requirements.cpp, beef_requirements.cpp,
// dairy_feeding.cpp.
#pragma once

#include "records/physical_constants.h"

// A day's activity: hours standing, position changes, and the distances
// walked on the flat and on slopes [km].
struct DailyActivity {
    float standingHours;
    float positionChanges;
    float flatKm;
    float slopedKm;
};

// Net energy of each unit of activity for 1000 kg of body weight [Mcal]: an
// hour standing, a position change, a kilometre walked on the flat and one
// walked on slopes.
inline constexpr float kStandingEnergy = 0.1f;
inline constexpr float kPositionChangeEnergy = 0.062f;
inline constexpr float kFlatWalkEnergy = 0.621f;
inline constexpr float kSlopedWalkEnergy = 6.69f;

// Net energy of the day's activity `day` of an animal of `weight` [kg]
// [Mcal/day].
inline float ActivityEnergy(const DailyActivity& day, float weight) {
    return (day.standingHours * kStandingEnergy + day.positionChanges * kPositionChangeEnergy +
            day.flatKm * kFlatWalkEnergy + day.slopedKm * kSlopedWalkEnergy) *
           weight / kKilocaloriesPerMegacalorie;
}

// Energy of a kilogram of empty body tissue gained or lost at body condition
// score `score` [Mcal/kg]: 3.2855 + 0.5381 x the score.
inline constexpr float kTissueEnergyBase = 3.2855f;
inline constexpr float kTissueEnergyPerScore = 0.5381f;
inline float TissueEnergy(float score) {
    return kTissueEnergyBase + kTissueEnergyPerScore * score;
}

// Net energy of a kilogram of milk of a fat % F: kMilkEnergyBase +
// kMilkEnergyPerFat x F [Mcal/kg]; and the net energy of lactation a unit of
// metabolisable energy gives [Mcal NE per Mcal ME], by which the milk's
// energy and a ration's net energy are taken back to metabolisable energy.
inline constexpr float kMilkEnergyBase = 0.3512f;
inline constexpr float kMilkEnergyPerFat = 0.0962f;
inline constexpr float kLactationEnergyEfficiency = 0.644f;
