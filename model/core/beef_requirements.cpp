// Requirements and predicted intake of one beef group.
#include "model/core/beef_requirements.h"

void BeefRequirements(const int& /*group*/, const int& /*month*/, const int& /*mode*/,
                      const float& /*pastureShare*/, const float& /*energyDensity*/, float& /*milk*/,
                      float& /*requirementOutput*/, const float& /*intake*/) {
    // not yet simulated
}
