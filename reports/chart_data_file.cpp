// The daily chart data file: CChartDataFile and the run's series.
// Called by: WriteSummary, the daily emission chart window.
// Calls: report_format, the C runtime's file and number-conversion functions.
#include "reports/chart_data_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "reports/report_format.h"

namespace {

// Lines of one series: four full lines and a last one of 46 values.
constexpr int kLinesPerSeries = 5;

int ValuesOnLine(int line) {
    const int first = line * kChartValuesPerLine;
    const int left = kChartSeriesValues - first;
    return left < kChartValuesPerLine ? left : kChartValuesPerLine;
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// How a daily value [kg/day] is stored in the file. Every value is kg/day x
// 100, so the plots show every day at its true size. (Files of earlier
// versions stored the carbon dioxide days of 99999 kg and more as kg/day / 10,
// unmarked; they still read, with those days 1000 times too small.)
enum class ChartScale {
    Hundredfold,   // kg/day x 100
    PositiveOnly,  // kg/day x 100 when above 0, else 0
};

struct ChartSource {
    Gas gas;
    Source source;
    ChartScale scale;
};

// Series 0-13; 14-16 are all 0.
constexpr ChartSource kChartSources[] = {
    {Gas::Methane, Source::HousingAndStorage, ChartScale::Hundredfold},
    {Gas::Methane, Source::WholeFarm, ChartScale::Hundredfold},
    {Gas::Voc, VocSource::Silo, ChartScale::Hundredfold},
    {Gas::Voc, VocSource::WholeFarm, ChartScale::Hundredfold},
    {Gas::CarbonDioxide, Source::HousingAndStorage, ChartScale::Hundredfold},
    {Gas::CarbonDioxide, Source::WholeFarm, ChartScale::PositiveOnly},
    {Gas::Co2Equivalent, Source::HousingAndStorage, ChartScale::Hundredfold},
    {Gas::Co2Equivalent, Source::WholeFarm, ChartScale::Hundredfold},
    {Gas::CarbonDioxide, Source::HousingAndStorage, ChartScale::Hundredfold},
    {Gas::CarbonDioxide, Source::WholeFarm, ChartScale::PositiveOnly},
    {Gas::Ammonia, Source::HousingAndStorage, ChartScale::Hundredfold},
    {Gas::Ammonia, Source::WholeFarm, ChartScale::Hundredfold},
    {Gas::HydrogenSulfide, Source::HousingAndStorage, ChartScale::Hundredfold},
    {Gas::HydrogenSulfide, Source::WholeFarm, ChartScale::Hundredfold},
};
constexpr int kDailySeriesCount = sizeof kChartSources / sizeof kChartSources[0];

constexpr float kHundredfold = 100.0f;

float StoredValue(float kg, ChartScale scale) {
    switch (scale) {
        case ChartScale::Hundredfold:
            return kg * kHundredfold;
        case ChartScale::PositiveOnly:
            return kg > 0.0f ? kg * kHundredfold : 0.0f;
    }
    return 0.0f;
}

}  // namespace

CChartDataFile::CChartDataFile(std::string path) : m_path(std::move(path)) {}

CChartDataFile::~CChartDataFile() {
    // A file still being written is discarded with its temporary file.
    if (m_file != nullptr) std::fclose(m_file);
}

bool CChartDataFile::CreateWithTitle(std::string_view title) {
    if (m_file != nullptr) return false;
    m_file = m_replacement.Begin(m_path);
    if (m_file == nullptr) return false;
    return PutText(m_file, title.substr(0, kChartTitleLength)) && PutText(m_file, "\n");
}

bool CChartDataFile::OpenWithTitle(std::string& title) {
    if (m_file != nullptr) return false;
    m_file = std::fopen(m_path.c_str(), "r");
    if (m_file == nullptr) return false;
    std::string line;
    if (!ReadLine(line)) {
        Close();
        return false;
    }
    title = line.substr(0, kChartTitleLength);
    return true;
}

bool CChartDataFile::WriteSeries(const ChartSeries& values) {
    if (m_file == nullptr) return false;
    std::string line;
    for (int k = 0; k < kLinesPerSeries; ++k) {
        line.clear();
        const int first = k * kChartValuesPerLine;
        const int count = ValuesOnLine(k);
        for (int i = 0; i < count; ++i) {
            if (i > 0) line += ' ';
            AppendText(line, "%10.2f", static_cast<double>(values[first + i]));
        }
        line += '\n';
        if (!PutText(m_file, line)) return false;
    }
    return true;
}

bool CChartDataFile::ReadLine(std::string& line) {
    line.clear();
    int c;
    while ((c = std::getc(m_file)) != EOF) {
        if (c == '\n') return true;
        line += static_cast<char>(c);
    }
    return !line.empty();
}

bool CChartDataFile::ReadSeries(ChartSeries& values) {
    values.fill(0.0f);
    if (m_file == nullptr) return false;
    std::string line;
    for (int k = 0; k < kLinesPerSeries; ++k) {
        if (!ReadLine(line)) {
            values.fill(0.0f);
            return false;
        }
        // Exactly the line's count of numbers, blank-separated, nothing else.
        const char* p = line.c_str();
        const int first = k * kChartValuesPerLine;
        const int count = ValuesOnLine(k);
        for (int i = 0; i < count; ++i) {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            if (end == p || (*end != '\0' && !IsBlank(*end))) {
                values.fill(0.0f);
                return false;
            }
            values[first + i] = v;
            p = end;
        }
        while (*p != '\0' && IsBlank(*p)) ++p;
        if (*p != '\0') {
            values.fill(0.0f);
            return false;
        }
    }
    return true;
}

bool CChartDataFile::Close() {
    if (m_file == nullptr) return false;
    return m_replacement.CloseAndCommit(std::exchange(m_file, nullptr));
}

void FillChartSeries(int series, const ManureRecord& manure, ChartSeries& values) {
    // Reads: the daily series of MANURE.Emissions (the last simulated year).
    values.fill(0.0f);
    if (series < 0 || series >= kDailySeriesCount) return;
    const ChartSource& from = kChartSources[series];
    const DailyEmissionRecord& record = manure.Emissions(from.gas);
    for (int day = 1; day <= kDaysPerYear; ++day)
        values[day - 1] = StoredValue(record.Series(from.source, day), from.scale);
}

bool WriteChartDataFile(const std::string& path, std::string_view title, const ManureRecord& manure) {
    CChartDataFile file(path);
    // What was written is gone with its temporary file; an earlier file of
    // the path goes too, so that no plot shows it as this run's. Leaves
    // errno as the failure set it.
    auto fail = [&path](int error) {
        std::remove(path.c_str());
        errno = error;
        return false;
    };
    errno = 0;
    if (!file.CreateWithTitle(title)) {
        const int error = errno;
        file.Close();
        return fail(error);
    }
    ChartSeries values;
    for (int series = 0; series < kChartSeriesCount; ++series) {
        FillChartSeries(series, manure, values);
        if (!file.WriteSeries(values)) {
            const int error = errno;
            file.Close();
            return fail(error);
        }
    }
    errno = 0;
    if (!file.Close()) return fail(errno);
    return true;
}
