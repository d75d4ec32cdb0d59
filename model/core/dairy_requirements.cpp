// Requirements and predicted intake of one dairy group.
#include "model/core/dairy_requirements.h"

void DairyRequirements(const int& /*group*/, const int& /*period*/, const int& /*intakeMode*/,
                       const float& /*grazingShare*/, const float& /*energyDensity*/, const float& /*milk*/,
                       float& /*fecalProtein*/, const float& /*intake*/, Table2<float, 5, 6>& /*rows*/,
                       float& /*levelFactor*/) {
    // not yet simulated
}
