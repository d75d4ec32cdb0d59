// Anaerobic digester.
//
// Called by: ManureYear. Calls: nothing.
#include "model/manure/digester.h"

void Digester(const DailySeries& /*feed*/, float& /*manureDm*/) {
    // not yet simulated
}
