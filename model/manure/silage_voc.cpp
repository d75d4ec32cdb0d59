// Silage VOC emissions.
//
// Called by: SetUpSilos. Calls: nothing yet.
#include "model/manure/silage_voc.h"

void SilageVoc(const int& /*silo*/) {
    // not yet simulated
}

void SilageVolatilization(const float& /*dryMatter*/, const int& /*compound*/, const float& /*density*/,
                          const float& /*temperature*/, float& /*frictionVelocity*/,
                          const float& /*molality*/, const int& /*layer*/, const float& /*halfThickness*/,
                          const int& /*stageKind*/, const int& /*siloType*/, float& /*transfer*/,
                          float& /*gasFraction*/, float& /*airPorosity*/) {
    // not yet simulated
}
