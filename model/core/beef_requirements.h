// Requirements and predicted intake of one beef group for one month.
//
// Called by: FormulateRation. Calls: nothing.
#pragma once

#include "model/table.h"

// Milk fat [% of milk] by beef breed 1-9.
inline constexpr Table<float, 9> BreedMilkFat{{3.5f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f}};

// Writes the requirement tables (BeefTable::IntakeCapacity to
// PredictedIntake) and the phosphorus need of `group` at `month`. mode 0 is a
// first evaluation, 1 a re-evaluation after a gain-ratio change, 2 one with
// the given `intake`. Returns the group's milk [kg/cow/day] (calves: the milk
// they drink). `pastureShare` and `requirementOutput` are not used.
void BeefRequirements(const int& group, const int& month, const int& mode, const float& pastureShare,
                      const float& energyDensity, float& milk, float& requirementOutput, const float& intake);
