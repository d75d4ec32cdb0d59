// Dung and urine on pasture.
//
// Called by: ManureYear. Calls: nothing yet.
#include "model/manure/pasture_deposits.h"

void PastureDeposits() {
    // not yet simulated
}
