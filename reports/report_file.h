// The report file (output base name + ".RPT"): the annual tables of a run,
// one row per simulated year and the rows of the mean, standard deviation and
// coefficient of variation, for the tables `ReportTableChoice` selects.
//
// Called by: WriteSummary (end_of_run.cpp); EndFailedRunFiles discards the
// file of a failed run; the parameter file prints its header with FormatDate
// and FormatTimeOfDay.
// Calls: CStatTable, ComputeYearStats, platform::Now, the output-file helpers.
#pragma once

#include <string>

#include "records/records.h"
#include "reports/year_stats.h"

// The report file's name: the first 39 characters of the output base name
// and ".RPT", in the current folder.
std::string ReportFileName(const std::string& outputBase);

// With `ReportOutputEnabled` set: opens the report file (after the text of
// an earlier one when the Append entry of `ReportTableChoice` is 1, else afresh) and
// writes the header of the run (date, time, farm file, weather file, output
// title). Otherwise deletes an old report file. The file takes its name when
// it is closed complete. A file that cannot be opened ("Could not open Report
// Output file!") or an old one that cannot be deleted is shown with its name
// and ends the run with CUserException (output_file.h).
void OpenReportFile(const std::string& outputBase);

// Closes the report file if it is open and puts it in place; safe to call
// at any time, and never throws. False, after "Could not write Report Output
// file!" with its name, when a write to it or the close failed.
bool CloseReportFile();

// Closes the report file of a run that failed, if it is open, without
// putting it in place.
void DiscardReportFile();

// The clock's local date as "MM/DD/YYYY DAY" (weekday "SUN" .. "SAT") and
// time as "HH:MM:SS AM" (hours 0-11 as they are with AM, 12 with PM, 13-23
// less 12 with PM).
std::string FormatDate();
std::string FormatTimeOfDay();

// The tables, each written only while the report file is open. The unit
// system (1 metric, 2 English) only picks the unit words of the titles: the
// tables and statistics already hold the run's units.
//
// Feed use: `FDCOW.FeedUseRows` columns 1-16 and `FDCOW.FeedUseStats`; the
// dairy form (farm types below 3) shows column 16 times `FDCOW.MilkCorrectionFactor`.
void WriteFeedUseTable(const int& unitSystem, const int& numberOfYears, const FdcowRecord& fdcow);
// The manure production table of the reports, [column][year slot], built
// afresh by BuildManureProductionYears at the end of every run.
inline AnnualRows<ManureProductionRow> ManureProductionYears{};

// Builds the manure production table for years 1..numberOfYears (at most the
// 26 slots) from the manure chain's annual values, in the run's units:
// the rows of ManureProductionRow, masses in t, or short tons with unit
// system 2. Every other entry is 0.
void BuildManureProductionYears(int unitSystem, int numberOfYears, const ManureRecord& manure,
                                AnnualRows<ManureProductionRow>& manureProductionYears);

// Manure production: columns 1-8 of the manure production table.
void WriteManureProductionTable(const int& unitSystem, const int& numberOfYears,
                                const AnnualRows<ManureProductionRow>& manureProductionYears,
                                const RowStats<ManureProductionRow>& manureProductionStats);
// Nitrogen balance: rows 13, 1, 2, 3, 4, 5, 6, 15, 16, 18, 20, then the other nitrogen to the
// manure (rows 33 + 7 + 10) and the exported manure's (row 19).
void WriteNitrogenBalanceTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                               const RowStats<NitrogenRow>& nitrogenBalanceStats);
// Carbon balance: rows 1, 2, 5, 6, 7, 15 + 16, 14, 10, 11 and the net farm
// balance; report_file.cpp says why for columns 3, 6 and 10.
void WriteCarbonBalanceTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                             const RowStats<CarbonRow>& carbonBalanceStats);
// Emission tables: head rows 1-12 (maximum and mean daily emission of the six
// series) of the gas's daily emission record.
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
