// The optional output file.
//
// Called by: SimulateFarm, ManureYear. Calls: nothing yet.
#include "reports/optional_file.h"

void OpenOptionalFile(const std::string& /*outputBase*/) {
    // not yet simulated
}

void CloseOptionalFile() {
    // not yet simulated
}

void WriteVocGroupTable(const int& /*year*/, const Table<float, 10>& /*totals*/) {
    // not yet simulated
}
