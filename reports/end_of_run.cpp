// The end of a run: WriteSummary and the warning file.
// Called by: SimulateFarm, ReissueSummary, the run dialog.
// Calls: unit_conversion, year_stats, report_file, summary_file, chart_data_file, the output-file
// helpers (output_file.h), WriteHeldWarnings.
#include "reports/end_of_run.h"

#include <cerrno>
#include <cstdio>

#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "farmdata/warning_file.h"
#include "reports/chart_data_file.h"
#include "reports/output_file.h"
#include "reports/report_file.h"
#include "reports/summary_file.h"
#include "reports/unit_conversion.h"
#include "reports/year_stats.h"

namespace {

// The temporary file that the warning file is written to.
FileReplacement WarningReplacement;

// Converts the records back to metric once: after the summary file, or while a writer's
// exception unwinds, so the records never stay in English units.
class BackToMetric {
public:
    BackToMetric(int unitSystem, int numberOfYears, GeneralRecord& general, FdcowRecord& fdcow,
                 ManureRecord& manure)
        : m_units(unitSystem), m_years(numberOfYears), m_general(general), m_fdcow(fdcow), m_manure(manure) {}
    BackToMetric(const BackToMetric&) = delete;
    BackToMetric& operator=(const BackToMetric&) = delete;
    ~BackToMetric() { Convert(); }

    void Convert() {
        if (m_done) return;
        m_done = true;
        ConvertGeneralToMetric(m_units, m_years, m_general);
        ConvertFdcowToMetric(m_units, m_years, m_fdcow);
        ConvertManureToMetric(m_units, m_years, m_manure);
    }

private:
    int m_units;
    int m_years;
    GeneralRecord& m_general;
    FdcowRecord& m_fdcow;
    ManureRecord& m_manure;
    bool m_done = false;
};

bool Chosen(ReportChoice entry) {
    return ReportTableChoice(entry) == 1;
}

void WriteReportTables(int units, int years, FdcowRecord& fdcow, ManureRecord& manure) {
    if (Chosen(ReportChoice::FeedUse)) WriteFeedUseTable(units, years, fdcow);
    if (Chosen(ReportChoice::ManureProduction))
        WriteManureProductionTable(units, years, ManureProductionYears, ManureProductionStats);
    if (Chosen(ReportChoice::Balances)) {
        ComputeCarbonBalanceStats(years, manure);
        WriteNitrogenBalanceTable(units, years, manure, NitrogenBalanceStats);
        WriteCarbonBalanceTable(units, years, manure, CarbonBalanceStats);
    }
    if (Chosen(ReportChoice::Ammonia)) WriteAmmoniaTable(units, years, manure, AmmoniaStats);
    if (Chosen(ReportChoice::HydrogenSulfide))
        WriteHydrogenSulfideTable(units, years, manure, HydrogenSulfideStats);
    if (Chosen(ReportChoice::Voc)) WriteVocTable(units, years, manure, VocStats);
    if (Chosen(ReportChoice::Greenhouse)) {
        WriteMethaneTable(units, years, manure, MethaneStats);
        WriteNitrousOxideTable(units, years, manure, NitrousOxideStats);
        WriteBiogenicCo2Table(units, years, manure, BiogenicCo2Stats);
    }
    // ReportChoice::CarbonDioxide selects nothing; the greenhouse gas entry writes its table.
}

}  // namespace

void WriteSummary(const std::string& outputBase, const int& unitSystem, const int& numberOfYears,
                  GeneralRecord& general, FdcowRecord& fdcow, ManureRecord& manure) {
    // Reads: the annual tables of the three records, ReportOutputEnabled,
    // ReportTableChoice, OutputTitle. Writes: the statistics arrays,
    // ManureProductionYears, ResultsAvailable, ResultsUnits; the records only in between.
    const int units = unitSystem;
    const int years = numberOfYears;

    // The run's units, and the manure production table of the reports.
    BackToMetric backToMetric(units, years, general, fdcow, manure);
    ConvertGeneralToEnglish(units, years, general);
    ConvertFdcowToEnglish(units, years, fdcow);
    BuildManureProductionYears(units, years, manure, ManureProductionYears);
    ConvertManureToEnglish(units, years, manure);

    // Statistics over the simulated years.
    ComputeSummaryStats(years, general, fdcow, manure, ManureProductionYears);

    // The report file.
    OpenReportFile(outputBase);
    if (ReportOutputEnabled) WriteReportTables(units, years, fdcow, manure);
    if (!CloseReportFile()) throw CUserException();

    // The summary file.
    WriteSummaryFile(general, fdcow, manure, outputBase);

    // Back to metric.
    backToMetric.Convert();

    // The statistics now hold this run's units.
    ResultsAvailable = 1;
    ResultsUnits = units;

    // The daily chart data file; a failure leaves no file, so no plot
    // shows an earlier run's series as this run's, and ends the run.
    if (!WriteChartDataFile(kChartDataFileName, OutputTitle, manure))
        FailOutputFile(kChartDataFileName, kChartDataKind, errno);
}

void OpenWarningFile() {
    CloseWarningFile();
    WarningFileState = 0;  // nothing of an earlier run carries over
    RemoveOldOutputFile(kWarningFileName, kWarningKind);
    WarningFile = OpenOutputFile(kWarningFileName, false, kWarningKind, WarningReplacement);
    WarningFileState = kWarningFileOpened;
}

bool CloseWarningFile() {
    // The warnings still held for the year go in first, also after a failed
    // run.
    WriteHeldWarnings();
    return CloseOutputFile(WarningFile, WarningReplacement, kWarningFileName, kWarningKind);
}
