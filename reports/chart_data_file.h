// The daily chart data file "ChartData.cdt": the daily emission series of
// the last simulated year, carried from the end of a run to the plot windows.
//
// Layout: line 1 the title (at most 80 characters, possibly empty); then 17
// series of 366 values, each on five lines of 80, 80, 80, 80 and 46 values.
// Every value is printed "%10.2f" (C runtime, current locale), values are
// separated by one blank, each line ends with a newline: 86 lines in all.
//
// Called by: WriteSummary (writer), the daily emission chart window (reader).
// Calls: report_format (the C runtime's printf), the C runtime's file and
// number-conversion functions.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "farmdata/file_replacement.h"
#include "records/records.h"

inline constexpr const char* kChartDataFileName = "ChartData.cdt";
inline constexpr int kChartSeriesCount = 17;
inline constexpr int kChartSeriesValues = 366;
inline constexpr int kChartValuesPerLine = 80;
inline constexpr int kChartTitleLength = 80;

using ChartSeries = std::array<float, kChartSeriesValues>;

// Reader and writer of the file, one series at a time. One object makes one
// pass: construct with the path, create or open, the title and 17 series in
// order, close.
class CChartDataFile {
public:
    explicit CChartDataFile(std::string path);
    ~CChartDataFile();  // closes a file still open
    CChartDataFile(const CChartDataFile&) = delete;
    CChartDataFile& operator=(const CChartDataFile&) = delete;

    // Creates a temporary file beside the path, which Close renames over it
    // (an old file, or a link, of the path is replaced, never written
    // through), and writes the first 80 characters of `title` as line 1.
    // False when the file cannot be created or written.
    bool CreateWithTitle(std::string_view title);

    // Opens the path for reading and reads line 1 into `title` (without its
    // newline, at most 80 characters). False when the file cannot be opened
    // or has no first line.
    bool OpenWithTitle(std::string& title);

    // Appends one series as its five lines. False when the write fails.
    bool WriteSeries(const ChartSeries& values);

    // Reads the next series. False when a line is missing or does not hold
    // exactly its 80 (or, on the fifth line, 46) numbers; `values` is then
    // all 0, so a caller never plots what it could not read.
    bool ReadSeries(ChartSeries& values);

    // Closes the file; a file written through CreateWithTitle takes its
    // name now. False when it was not open, a write or the close reported an
    // error, or the rename failed (errno tells why); a file that failed is
    // removed.
    bool Close();

private:
    bool ReadLine(std::string& line);

    std::FILE* m_file = nullptr;
    std::string m_path;
    FileReplacement m_replacement;  // while writing
};

// Series `series` (0..16) of the chart file, from the last simulated year's
// daily emission records, always metric: values 1-365 are days 1-365 and
// value 366 is 0; kg/day x 100 on every day (a value too wide for its ten
// characters widens its field), except that the net carbon dioxide series 5
// and 9 store 0 for a day not above 0.
// Series 14-16 (annual series the run does not fill) are all 0.
void FillChartSeries(int series, const ManureRecord& manure, ChartSeries& values);

// Writes the whole chart data file at `path` with `title`. False when it
// could not be written (errno then tells why); no partial file is left
// behind.
bool WriteChartDataFile(const std::string& path, std::string_view title, const ManureRecord& manure);
