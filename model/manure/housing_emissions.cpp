// Housing emissions of one year.
//
// Called by: ManureYear. Calls: nothing yet.
#include "model/manure/housing_emissions.h"

void HousingEmissions() {
    // not yet simulated
}
