// Liquid manure storage.
//
// Called by: ManureYear. Calls: nothing yet.
#include "model/manure/liquid_storage.h"

void LiquidStorage(const int& /*system*/) {
    // not yet simulated
}
