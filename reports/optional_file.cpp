// The optional output file.
//
// Called by: ManureYear. Calls: nothing yet.
#include "reports/optional_file.h"

void WriteVocGroupTable(const int& /*year*/, const Table<float, 10>& /*totals*/) {
    // not yet simulated
}
