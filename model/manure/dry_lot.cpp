// Dry lot ammonia.
//
// Called by: HousingEmissions. Calls: nothing yet.
#include "model/manure/dry_lot.h"

void DryLotAmmonia(const int& /*day*/, const int& /*surfaceTemperatureMode*/, const int& /*hour*/,
                   const float& /*urineN*/, float& /*pool*/, float& /*temperature*/, const float& /*wind*/,
                   const float& /*area*/, const float& /*urine*/, float& /*wettedAmmonia*/,
                   float& /*lotAmmonia*/) {
    // not yet simulated
}
