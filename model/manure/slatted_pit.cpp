// Slatted floor with pit.
//
// Called by: ManureYear. Calls: nothing yet.
#include "model/manure/slatted_pit.h"

void SlattedFloorPit() {
    // not yet simulated
}
