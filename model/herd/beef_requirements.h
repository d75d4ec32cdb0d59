// Requirements and predicted intake of one beef group for one month.
//
// Called by: FormulateRation. Calls: ActivityEnergy and TissueEnergy
// (requirement_terms.h).
#pragma once

#include <algorithm>

#include "records/records.h"
#include "records/table.h"

// Body composition of beef cattle: empty body weight per kg of shrunk weight,
// and the body's fat share per unit of condition score.
inline constexpr float kEmptyBodyShare = 0.891f;
inline constexpr float kFatPerScore = 0.0377f;

// Net energy of a beef group's diet fed an ionophore, per unit of the same
// diet without one.
inline constexpr float kIonophoreEnergy = 1.12f;

// Net energy for gain [Mcal/kg DM] of a diet of net energy `energy` [Mcal/kg
// DM], taken `ionophore` times as well as without an ionophore: none or less
// on a diet of some 0.5 Mcal a kilogram or less, which keeps no energy in
// tissue.
constexpr float GrowthEnergyDensity(float energy, float ionophore = 1.0f) {
    return 0.9067f * energy / ionophore - 0.4578f;
}

// Milk fat and milk protein [% of milk] by beef breed 1-9.
inline constexpr auto BreedMilkFat =
    FullTable<Table<float, 9>>({3.5f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f});
inline constexpr auto BreedMilkProtein =
    FullTable<Table<float, 9>>({3.3f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f});

// Entry of the milk tables for a beef breed row: the breed tables of the farm
// hold ten breeds, the milk tables nine; breed 10 (a second user-defined
// breed) takes the values of breeds 2 to 9.
constexpr int BreedMilkEntry(int breed) {
    return std::clamp(breed, 1, BreedMilkFat.size());
}

// Writes the requirement tables (BeefTable::IntakeCapacity to
// PredictedIntake) and the phosphorus need of `group` at `month`, and the
// model values GroupDaysPregnant, DietTdnShare, MicrobialProtein,
// MaintenanceEnergy and MilkEnergy of the herd state. `energyDensity` is the diet's net energy [Mcal/kg DM]. mode 0
// is a first evaluation, 1 a re-evaluation after a gain-ratio change, 2 one
// with the given `intake` [kg DM/day]. Returns through `milk` the group's
// milk [kg/cow/day] (calves: the milk they drink). `pastureShare` and
// `requirementOutput` are not used.
// Reads: BeefGroupTables (weights, age, gains, capacity, grazing, milk),
//        HerdBreedRow, BeefBreedTable, FinalFinishWeight, BeefManagement,
//        ProteinFeedingLevel, PhosphorusFeedingLevel, DietCrudeProteinTarget,
//        CoolingLevel, FarmType, housing codes, monthly temperatures.
void BeefRequirements(const AnimalGroup& group, const int& month, const int& mode, const float& pastureShare,
                      const float& energyDensity, float& milk, float& requirementOutput, const float& intake);
