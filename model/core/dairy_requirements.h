// Requirements and predicted intake of one dairy group for one feeding period.
//
// Called by: FormulateRation. Calls: nothing.
#pragma once

#include "model/table.h"

// Fills column `group` of `rows` (DairyRequirementRow order: intake capacity,
// net energy, degradable and undegradable protein, intake) for `milk` kg per
// cow and day. intakeMode below 2 predicts the intake, 2 or more uses
// `intake`. Returns the fecal protein [kg/animal/day] and the intake level
// factor; sets IntakeAdjustmentRatio, DietTdnShare, MicrobialProtein and the
// group's phosphorus requirement in the herd state.
void DairyRequirements(const int& group, const int& period, const int& intakeMode, const float& grazingShare,
                       const float& energyDensity, const float& milk, float& fecalProtein,
                       const float& intake, Table2<float, 5, 6>& rows, float& levelFactor);
