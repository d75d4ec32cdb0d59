// CStatTable: writes one annual table of the report file: its title lines,
// column headers, one row per simulated year and the rows of the mean,
// standard deviation and coefficient of variation, each block closed by a
// separator line.
//
// Every number keeps a blank before it: a column whose widest number, in a
// year row or a statistic row, needs more places than the column's width is
// widened by the places it lacks, with its headers and the separators
// (TextTable). While every number fits, the table has the widths it is given.
//
// Called by: the report file's table writers.
// Calls: TextTable, report_format (the C runtime's printf).
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "reports/text_table.h"

class CStatTable {
public:
    static constexpr int kMaxTitles = 5;
    static constexpr int kMaxHeaders = 5;
    static constexpr int kMaxColumns = 20;

    // Every text empty, every width and column index -1, counts and stride 0,
    // no table, statistics or file.
    CStatTable();

    // Title and header lines 0..4, printed as they stand (each carries its own
    // line end); an empty line is skipped. The separator follows each block.
    void SetTitle(int line, std::string text);
    void SetHeader(int line, std::string text);
    void SetSeparator(std::string text);

    // The open report file; not owned.
    void SetFile(std::FILE* file);

    // Number of year rows and of printed columns (1..20).
    void SetSize(int rowCount, int columnCount);

    // Distance between two columns of the table; 0 means 26.
    void SetStride(int stride);

    // The annual table, float[column][stride], and its statistics array,
    // float[column][3] (mean, standard deviation, coefficient of variation).
    // Both are read only and stay the caller's.
    void SetData(const float* table, const float* statistics);

    // Printed columns are counted from 0. A column format is a printf format
    // taking one double, as "%8.1f "; the column's width is the number after
    // its first character. The second form builds "%<width>.<precision>f ".
    // The statistic format serves the SD and CV rows and leaves the width.
    void SetColumnFormat(int column, const std::string& format);
    void SetColumnFormat(int column, int width, int precision);
    void SetStatFormat(int column, const std::string& format);
    void SetStatFormat(int column, int width, int precision);

    // Printed column `column` shows table column `tableColumn` (counted from 0).
    void SetColumnIndex(int column, int tableColumn);

    // Writes the table and flushes the file. Nothing happens without a file.
    void Write();

private:
    void AppendCell(TextTable& text, int column, const std::string& format, float value) const;
    void WriteStatRow(TextTable& text, const char* label, int entry) const;

    std::array<std::string, kMaxTitles> m_titles;
    std::array<std::string, kMaxHeaders> m_headers;
    std::string m_separator;
    std::FILE* m_file = nullptr;
    std::array<std::string, kMaxColumns> m_columnFormats;
    std::array<std::string, kMaxColumns> m_statFormats;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_stride = 0;
    const float* m_table = nullptr;
    const float* m_statistics = nullptr;
    std::array<int, kMaxColumns> m_widths;
    std::array<int, kMaxColumns> m_columnIndex;
};
