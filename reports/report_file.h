// The report file (output base name + ".RPT"): the annual tables of a run,
// one row per simulated year and the rows of the mean, standard deviation and
// coefficient of variation, for the tables `ReportTableChoice` selects.
//
// Called by: WriteSummary (end_of_run.cpp); the run dialog closes the file
// after a failed run.
// Calls: CStatTable.
#pragma once

#include <string>

#include "model/records.h"
#include "reports/year_stats.h"

// Opens the report file and writes its header, or deletes an old report file
// when the full report is switched off.
void OpenReportFile(const std::string& outputBase);

// Closes the report file if it is open.
void CloseReportFile();

// The tables, each written only while the report file is open.
void WriteFeedUseTable(const int& unitSystem, const int& numberOfYears, const FdcowRecord& fdcow);
void WriteManureProductionTable(const int& unitSystem, const int& numberOfYears,
                                const AnnualTable<24>& manureProductionYears,
                                const YearStats<24>& manureProductionStats);
void WriteNitrogenBalanceTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                               const YearStats<30>& nitrogenBalanceStats);
void WriteCarbonBalanceTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                             const YearStats<15>& carbonBalanceStats);
void WriteAmmoniaTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                       const YearStats<12>& ammoniaStats);
void WriteHydrogenSulfideTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                               const YearStats<12>& hydrogenSulfideStats);
void WriteVocTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                   const YearStats<12>& vocStats);
void WriteMethaneTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                       const YearStats<12>& methaneStats);
void WriteNitrousOxideTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                            const YearStats<12>& nitrousOxideStats);
void WriteBiogenicCo2Table(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                           const YearStats<12>& biogenicCo2Stats);
