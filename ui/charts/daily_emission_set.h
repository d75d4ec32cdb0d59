// CDailyEmissionSet: the daily emission series a chart window shows, read
// once from the chart data file in the units of the farm. The values stay
// hundredths of a kilogram (or pound) per day as the file holds them, with
// their fractions: a day of 0.0035 kg is 0.35, not 0.
//
// Called by: CProbPlot (the left pane holds the set), CChartView (draws the
// chosen series). Calls: CChartDataFile.
#pragma once

#include <QString>
#include <array>

#include "records/english_units.h"
#include "reports/chart_data_file.h"

inline constexpr int kDailySeriesCount = 14;  // series 0-13; 14-16 are annual
inline constexpr int kAnnualValues = 26;      // values of an annual series

class CDailyEmissionSet {
public:
    CDailyEmissionSet();

    // Reads the chart data file at `path` for a farm of unit system `units`
    // (2 English: values x 2.2046 and " (lb)"; else " (kg)"). False when the
    // file is missing or malformed (a line missing or not holding its
    // numbers, a value not finite or beyond the range of an int); the series
    // are then all 0 and m_problem says why.
    bool Load(const QString& path, int units);

    // Hundredths of a kilogram (or pound) per day.
    std::array<std::array<double, kChartSeriesValues>, kChartSeriesCount> m_values{};
    char m_title[kChartTitleLength + 1] = {};
    std::array<int, kChartSeriesCount> m_kind{};
    std::array<QString, kChartSeriesCount> m_seriesTitles;
    // Why nothing can be plotted; empty once a file has loaded.
    QString m_problem;
};
