// Silo set-up.
//
// Called by: SimulateFarm. Calls: nothing yet.
#include "model/manure/silos.h"

void SetUpSilos() {
    // not yet simulated
}
