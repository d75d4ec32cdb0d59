// Bedded pack barn.
//
// Called by: HousingEmissions. Calls: nothing yet.
#include "model/manure/bedded_pack.h"

void BeddedPackAmmonia(const int& /*day*/, const int& /*housingCode*/, const int& /*hour*/,
                       const float& /*urineN*/, float& /*pool*/, const float& /*temperature*/,
                       const float& /*wind*/, const float& /*area*/, const float& /*urine*/,
                       float& /*wettedAmmonia*/, float& /*packAmmonia*/) {
    // not yet simulated
}
