// The summary file (.SMR).
// Called by: WriteSummary. Calls: nothing outside the reports.
#include "reports/summary_file.h"

void WriteSummaryFile(const GeneralRecord& /*general*/, const FdcowRecord& /*fdcow*/,
                      const ManureRecord& /*manure*/, const std::string& /*outputBase*/) {
    // not yet simulated
}
