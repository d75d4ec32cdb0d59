// Statistics over the simulated years: the mean, standard deviation and
// coefficient of variation of every column of the annual result tables, and
// the statistics arrays that hold them for the reports, the bar graph and the
// footprint window.
//
// Called by: WriteSummary (end_of_run.cpp).
// Calls: nothing outside this unit.
#pragma once

#include "records/records.h"

// A statistics array: [column][entry], entry 1 the mean, 2 the standard
// deviation, 3 the coefficient of variation [%]. Columns follow the annual
// table they summarise, and a table's statistics take its row names and
// keep a column for every one of them, so that no row of the table lies past
// its statistics; values hold the run's units (metric or English).
template <int Columns, typename Row = int>
    requires(!Axis<Row> || Columns == kAxisCount<Row>)
using YearStats = Table2<float, Columns, 3, 1, Row>;

// The statistics array of every row of the axis Row.
template <Axis Row>
using RowStats = YearStats<kAxisCount<Row>, Row>;

// Columns of the manure production table of the reports (ManureProductionYears,
// report_file.h), masses in the run's units.
enum class ManureProductionRow : int {
    HousingDm = 1,        // manure DM collected in housing [t or ton]
    HousingWetMass = 2,   // [t or ton]
    PastureDm = 3,        // manure DM deposited on pasture [t or ton]
    TotalDm = 4,          // [t or ton]
    Nitrogen = 5,         // [% of DM]
    Phosphate = 6,        // P2O5 [% of DM]
    Potash = 7,           // K2O [% of DM]
    DmShare = 8,          // DM [% of wet mass]
    kCount = 24,          // rows 9 to 24 stay 0
};

namespace StatEntry {
enum : int { Mean = 1, StandardDeviation = 2, CoefficientOfVariation = 3 };
}

// Statistics of `columnCount` columns of `table` (column c, counted from 0,
// has its year y at c * stride + y - 1) over years 1..numberOfYears, written
// to `stats` (column c's entries at c * 3 .. c * 3 + 2). Each year counts
// equally; the standard deviation divides by the number of years. The
// coefficient of variation is 0 when the mean is exactly 0. With no years
// every statistic is 0; years beyond the stride are never read.
void ComputeYearStats(int columnCount, const float* table, int numberOfYears, float* stats,
                      int stride = kYearSlots);

// The same over the first `Columns` rows of an annual table (every row of a
// table of named rows).
template <int Columns, int Rows, int Slots, typename Row>
void ComputeYearStats(const Table2<float, Rows, Slots, 1, Row>& table, int numberOfYears,
                      YearStats<Columns, Row>& stats) {
    static_assert(Columns <= Rows, "more statistics columns than table rows");
    ComputeYearStats(Columns, table.data(), numberOfYears, stats.data(), Slots);
}

// The statistics arrays of the last summary. The forage production and feed
// use statistics are members of the records (GENERAL.ForageYearStats,
// FDCOW.FeedUseStats). Gas arrays: column 2k-1 the annual maximum daily
// emission of series k, column 2k its annual mean [kg/day or lb/day].
inline RowStats<ManureProductionRow> ManureProductionStats{};
inline RowStats<NitrogenRow> NitrogenBalanceStats{};
inline YearStats<12> AmmoniaStats{};
inline YearStats<12> HydrogenSulfideStats{};
inline YearStats<12> MethaneStats{};
inline YearStats<12> NitrousOxideStats{};
inline YearStats<12> BiogenicCo2Stats{};
inline YearStats<12> VocStats{};
inline RowStats<GhgRow> GhgFootprintStats{};
inline RowStats<WaterUseRow> WaterUseStats{};
inline RowStats<FossilEnergyRow> FossilEnergyStats{};
inline RowStats<ResourceRow> ResourceGhgStats{};
inline RowStats<ResourceRow> ResourceEnergyStats{};
// Computed only when the report's balance tables are written.
inline RowStats<CarbonRow> CarbonBalanceStats{};

// Set by ComputeSummaryStats; cleared when a run opens its optional file, so
// that the optional file's resource-input table only ever prints statistics
// computed by the run that wrote it, never an earlier run's.
inline bool SummaryStatsOfThisRun = false;

// Computes the statistics of every annual result table, in the summary's
// order: forage production, manure production, feed use, nitrogen balance,
// the six gases (ammonia, hydrogen sulfide, methane, nitrous oxide, biogenic
// carbon dioxide, VOC), greenhouse-gas footprint, water use, fossil energy,
// resource greenhouse gases and resource energy. Writes GENERAL.ForageYearStats,
// FDCOW.FeedUseStats and the arrays above except `CarbonBalanceStats`, and sets
// `SummaryStatsOfThisRun`.
void ComputeSummaryStats(int numberOfYears, GeneralRecord& general, FdcowRecord& fdcow,
                         const ManureRecord& manure, const AnnualRows<ManureProductionRow>& manureProductionYears);

// Statistics of the carbon balance rows into `CarbonBalanceStats`.
void ComputeCarbonBalanceStats(int numberOfYears, const ManureRecord& manure);
