// Silo set-up.
//
// Called by: SimulateFarm. Calls: nothing yet.
#include "model/manure/silos.h"

#include "model/records.h"

// ---------------------------------------------------------------------------
// Writes: MANURE.VocGroupTotals (all ten entries to 0).
// ---------------------------------------------------------------------------
void SetUpSilos() {
    // Every simulated year starts its VOC group totals here, before the silos
    // and the manure year add to them.
    MANURE.VocGroupTotals = {};

    // The silos of the forage stores and their silage emissions: not yet simulated.
}
