// Requirements and predicted intake of one dairy group for one feeding period.
//
// Called by: FormulateRation. Calls: ActivityEnergy and TissueEnergy
// (requirement_terms.h).
#pragma once

#include "model/herd_state.h"
#include "records/records.h"
#include "records/table.h"

// Lowest diet energy density the requirement model divides by [Mcal/kg DM];
// an energy density below it (a diet of feeds without energy) is taken as it.
inline constexpr float kLeastDietEnergyDensity = 0.01f;

// Fills column `group` of `rows` (DairyRequirementRow order: intake capacity,
// net energy, degradable and undegradable protein, intake) for `milk` kg per
// cow and day. intakeMode below 2 predicts the intake, 2 or more uses
// `intake`. Returns the fecal protein [kg/animal/day] and the intake level
// factor; sets IntakeAdjustmentRatio, DietTdnShare, MicrobialProtein,
// MaintenanceEnergy (MilkEnergy 0) and the group's phosphorus requirement in
// the herd state.
// Reads: GroupTraits' group slot of the group (body weight, milk fat, fibre
// capacity, weight change), OtherSupplementCode, MilkRequirementFactors,
// ProteinFeedingLevel, PhosphorusFeedingLevel, DietCrudeProteinTarget, the
// crude protein of feeds 11 and 12, MatureCowWeight, CalfBirthWeight,
// GroupDaysPregnant, CowHousing, HeiferHousing and the monthly mean and
// minimum temperatures.
void DairyRequirements(const AnimalGroup& group, const int& period, const int& intakeMode, const float& grazingShare,
                       const float& energyDensity, const float& milk, float& fecalProtein,
                       const float& intake, DairyRequirementTable& rows, float& levelFactor);
