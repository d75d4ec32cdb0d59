// CDailyEmissionSet: the chart data file read into the plots' series.
#include "ui/charts/daily_emission_set.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "records/records.h"

namespace {

// Titles indexed by series number; series 8, 9 and 14 to 16 have titles of spaces only.
const char* const kSeriesTitles[kChartSeriesCount] = {
    "Daily methane emission from animal housing and manure storage",
    "Daily methane emission from production system",
    "Daily smog forming VOC emission from silos",
    "Daily smog forming VOC emission from production system",
    "Daily carbon dioxide emission from animal housing and manure storage",
    "Daily net carbon dioxide emission from production system",
    "Daily greenhouse gas emission (CO2e) from animal housing and manure storage",
    "Daily net greenhouse gas emission (CO2e) from production system",
    "      ",
    "      ",
    "Daily ammonia emission from animal housing and manure storage",
    "Daily ammonia emission from production system",
    "Daily hydrogen sulfide emission from animal housing and manure storage",
    "Daily hydrogen sulfide emission from production system",
    "      ",
    "      ",
    "      ",
};

}  // namespace

// ---- CDailyEmissionSet ----------------------------------------------------------

CDailyEmissionSet::CDailyEmissionSet() {
    // Until Load runs, the titles carry no unit suffix.
    for (int s = 0; s < kChartSeriesCount; ++s) m_seriesTitles[s] = QString::fromLatin1(kSeriesTitles[s]);
}

bool CDailyEmissionSet::Load(const QString& path, int units) {
    const bool english = units == UnitSystemCode::English;
    // English values are multiplied by kChartPoundsPerKilogram; with 2.2046, a value of 1.5
    // becomes about 3.307.
    const double factor = english ? kChartPoundsPerKilogram : 1.0;
    const QString suffix = english ? QStringLiteral(" (lb)") : QStringLiteral(" (kg)");
    for (int s = 0; s < kChartSeriesCount; ++s) {
        m_values[s].fill(0);
        // Series 0 to 13 get kind 1 as daily series, and 14 to 16 kind 2 as annual ones.
        m_kind[s] = s < kDailySeriesCount ? 1 : 2;
        // Each title is rebuilt from the table, so loading again replaces the suffix rather than
        // adding a second one.
        m_seriesTitles[s] = QString::fromLatin1(kSeriesTitles[s]) + suffix;
    }
    m_problem.clear();

    // Read the whole file first: nothing is stored unless all of it reads.
    std::vector<ChartSeries> read(kChartSeriesCount);
    std::string title;
    CChartDataFile file(path.toStdString());
    const QString name = path;
    if (!file.OpenWithTitle(title)) {
        m_problem = QStringLiteral("No daily emission data in %1: run the simulation first.").arg(name);
        return false;
    }
    // strncpy leaves no terminator when the title is kChartTitleLength characters or longer, so
    // the next line sets one; a longer title is cut short.
    std::strncpy(m_title, title.c_str(), kChartTitleLength);
    m_title[kChartTitleLength] = '\0';
    for (int s = 0; s < kChartSeriesCount; ++s) {
        // A failure clears the title and leaves every series at the zeros set above, so a partly
        // read file stores nothing.
        if (!file.ReadSeries(read[s])) {
            m_problem =
                QStringLiteral("%1 is malformed: series %2 is incomplete or holds more than its numbers.")
                    .arg(name)
                    .arg(s + 1);
            m_title[0] = '\0';
            return false;
        }
    }
    file.Close();

    // The file's values in the farm's units, fractions kept; a value that is
    // not finite or lies beyond the range of an int makes the file malformed.
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    for (int s = 0; s < kChartSeriesCount; ++s) {
        // Annual series hold kAnnualValues values; only that many are checked and stored, and the
        // rest of each array stays 0.
        const int count = s < kDailySeriesCount ? kChartSeriesValues : kAnnualValues;
        for (int i = 0; i < count; ++i) {
            // The factor is applied before the range test, so a value that fits as kilograms can
            // still fail as pounds.
            const double value = static_cast<double>(read[s][i]) * factor;
            if (!std::isfinite(value) || value < kLowest || value > kHighest) {
                // Series stored before the bad value are zeroed again, so a failure always leaves
                // every series at 0.
                for (auto& series : m_values) series.fill(0);
                m_title[0] = '\0';
                m_problem = QStringLiteral(
                                "%1 is malformed: value %2 of series %3 is not a number the plot can hold.")
                                .arg(name)
                                .arg(i + 1)
                                .arg(s + 1);
                return false;
            }
            // The value is stored with its fraction, so 0.35 stays 0.35 rather than becoming 0.
            m_values[s][i] = value;
        }
    }
    return true;
}
