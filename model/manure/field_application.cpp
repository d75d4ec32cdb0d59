// Field application.
//
// Called by: ManureYear. Calls: nothing yet.
#include "model/manure/field_application.h"

void FieldApplication(const float& /*importedN*/, const int& /*system*/) {
    // not yet simulated
}
