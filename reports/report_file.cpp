// The report file (.RPT).
// Called by: WriteSummary, the run dialog. Calls: CStatTable.
#include "reports/report_file.h"

void OpenReportFile(const std::string& /*outputBase*/) {
    // not yet simulated
}

void CloseReportFile() {
    // not yet simulated
}

void WriteFeedUseTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                       const FdcowRecord& /*fdcow*/) {
    // not yet simulated
}

void WriteManureProductionTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                                const AnnualTable<24>& /*manureProductionYears*/,
                                const YearStats<24>& /*manureProductionStats*/) {
    // not yet simulated
}

void WriteNitrogenBalanceTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                               const ManureRecord& /*manure*/,
                               const YearStats<30>& /*nitrogenBalanceStats*/) {
    // not yet simulated
}

void WriteCarbonBalanceTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                             const ManureRecord& /*manure*/, const YearStats<15>& /*carbonBalanceStats*/) {
    // not yet simulated
}

void WriteAmmoniaTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                       const ManureRecord& /*manure*/, const YearStats<12>& /*ammoniaStats*/) {
    // not yet simulated
}

void WriteHydrogenSulfideTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                               const ManureRecord& /*manure*/,
                               const YearStats<12>& /*hydrogenSulfideStats*/) {
    // not yet simulated
}

void WriteVocTable(const int& /*unitSystem*/, const int& /*numberOfYears*/, const ManureRecord& /*manure*/,
                   const YearStats<12>& /*vocStats*/) {
    // not yet simulated
}

void WriteMethaneTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                       const ManureRecord& /*manure*/, const YearStats<12>& /*methaneStats*/) {
    // not yet simulated
}

void WriteNitrousOxideTable(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                            const ManureRecord& /*manure*/, const YearStats<12>& /*nitrousOxideStats*/) {
    // not yet simulated
}

void WriteBiogenicCo2Table(const int& /*unitSystem*/, const int& /*numberOfYears*/,
                           const ManureRecord& /*manure*/, const YearStats<12>& /*biogenicCo2Stats*/) {
    // not yet simulated
}
