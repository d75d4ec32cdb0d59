// Stacked manure storage.
//
// Called by: ManureYear. Calls: nothing yet.
#include "model/manure/stacked_manure.h"

void ManureStack(const int& /*system*/) {
    // not yet simulated
}
