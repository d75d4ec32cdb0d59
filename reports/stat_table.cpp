// CStatTable: the year-by-column table writer of the report file.
// Called by: the report file's table writers. Calls: TextTable, report_format.
#include "reports/stat_table.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "records/table.h"
#include "reports/report_format.h"
#include "reports/text_table.h"

namespace {

void CheckIndex(int index, int limit, const char* routine) {
    if (index < 0 || index >= limit) throw std::out_of_range(std::string(routine) + ": index out of range");
}

void CheckFormat(const std::string& format, const char* routine) {
    if (!IsSingleDoubleFormat(format))
        throw std::invalid_argument(std::string(routine) + ": not a format of one number: " + format);
}

std::string BuiltFormat(int width, int precision, const char* routine) {
    if (width < 1 || precision < 0)
        throw std::invalid_argument(std::string(routine) + ": bad width or precision");
    return FormatText("%%%d.%df ", width, precision);
}

}  // namespace

CStatTable::CStatTable() {
    m_widths.fill(-1);
    m_columnIndex.fill(-1);
}

void CStatTable::SetTitle(int line, std::string text) {
    CheckIndex(line, kMaxTitles, "CStatTable::SetTitle");
    m_titles[line] = std::move(text);
}

void CStatTable::SetHeader(int line, std::string text) {
    CheckIndex(line, kMaxHeaders, "CStatTable::SetHeader");
    m_headers[line] = std::move(text);
}

void CStatTable::SetSeparator(std::string text) {
    m_separator = std::move(text);
}

void CStatTable::SetFile(std::FILE* file) {
    m_file = file;
}

void CStatTable::SetSize(int rowCount, int columnCount) {
    if (columnCount < 1 || columnCount > kMaxColumns)
        throw std::out_of_range("CStatTable::SetSize: column count out of range");
    m_rowCount = rowCount;
    m_columnCount = columnCount;
}

void CStatTable::SetStride(int stride) {
    m_stride = stride;
}

void CStatTable::SetData(const float* table, const float* statistics) {
    m_table = table;
    m_statistics = statistics;
}

void CStatTable::SetColumnFormat(int column, const std::string& format) {
    CheckIndex(column, kMaxColumns, "CStatTable::SetColumnFormat");
    CheckFormat(format, "CStatTable::SetColumnFormat");
    // The width is the number right after the format's first character.
    const int width = std::atoi(format.c_str() + 1);
    if (width < 1) throw std::invalid_argument("CStatTable::SetColumnFormat: no positive width in " + format);
    m_columnFormats[column] = format;
    m_widths[column] = width;
}

void CStatTable::SetColumnFormat(int column, int width, int precision) {
    CheckIndex(column, kMaxColumns, "CStatTable::SetColumnFormat");
    m_columnFormats[column] = BuiltFormat(width, precision, "CStatTable::SetColumnFormat");
    m_widths[column] = width;
}

void CStatTable::SetStatFormat(int column, const std::string& format) {
    CheckIndex(column, kMaxColumns, "CStatTable::SetStatFormat");
    CheckFormat(format, "CStatTable::SetStatFormat");
    m_statFormats[column] = format;
}

void CStatTable::SetStatFormat(int column, int width, int precision) {
    CheckIndex(column, kMaxColumns, "CStatTable::SetStatFormat");
    m_statFormats[column] = BuiltFormat(width, precision, "CStatTable::SetStatFormat");
}

void CStatTable::SetColumnIndex(int column, int tableColumn) {
    CheckIndex(column, kMaxColumns, "CStatTable::SetColumnIndex");
    m_columnIndex[column] = tableColumn;
}

// A cell shows its value's number, as the format prints it without the
// blanks around it, right-aligned in the column's width and followed by one
// blank; the table widens a column whose number needs more places. A value
// that rounds to zero is printed as zero, never as "-0" or "-0.0".
void CStatTable::AppendCell(TextTable& text, int column, const std::string& format, float value) const {
    std::string number = FormatText(format.c_str(), static_cast<double>(value));
    if (std::signbit(value) && number == FormatText(format.c_str(), -0.0))
        number = FormatText(format.c_str(), 0.0);
    const std::size_t first = number.find_first_not_of(' ');
    const std::size_t last = number.find_last_not_of(' ');
    text.Cell(m_widths[column], first == std::string::npos ? "" : number.substr(first, last - first + 1));
    text.Text(" ");
}

void CStatTable::WriteStatRow(TextTable& text, const char* label, int entry) const {
    text.Text(FormatText("\t%4s ", label));
    for (int i = 0; i < m_columnCount; ++i) {
        const std::string& format = entry == 1 ? m_columnFormats[i] : m_statFormats[i];
        AppendCell(text, i, format, m_statistics[3L * m_columnIndex[i] + (entry - 1)]);
    }
    text.Text("\n");
}

void CStatTable::Write() {
    if (m_file == nullptr) return;

    // Default stride and column map.
    if (m_stride == 0) m_stride = kYearSlots;
    if (m_columnIndex[0] == -1) {
        for (int i = 0; i < kMaxColumns; ++i) m_columnIndex[i] = i;
    }
    for (int i = 0; i < m_columnCount; ++i) {
        if (m_columnIndex[i] < 0) m_columnIndex[i] = i;  // an unset index shows its own column
        if (m_columnFormats[i].empty() || m_statFormats[i].empty())
            throw std::logic_error("CStatTable::Write: a column has no format");
    }
    if (m_columnCount > 0 && (m_table == nullptr || m_statistics == nullptr))
        throw std::logic_error("CStatTable::Write: no table or statistics");
    // A table holds at most one row per year slot.
    const int rows = m_rowCount < 0 ? 0 : (m_rowCount > m_stride ? m_stride : m_rowCount);

    // Titles and headers, as they stand while every number fits.
    TextTable text;
    for (const std::string& title : m_titles)
        if (!title.empty()) text.Fixed(title);
    text.Text(m_separator);
    for (const std::string& header : m_headers)
        if (!header.empty()) text.Text(header);
    text.Text(m_separator);

    // One row per year; cell i starts at 6 + the widths and blanks before it.
    for (int year = 1; year <= rows; ++year) {
        text.Text(FormatText("\t%4d ", year));
        for (int i = 0; i < m_columnCount; ++i)
            AppendCell(text, i, m_columnFormats[i],
                       m_table[static_cast<long>(m_columnIndex[i]) * m_stride + year - 1]);
        text.Text("\n");
    }
    text.Text(m_separator);

    // Mean, standard deviation and coefficient of variation.
    WriteStatRow(text, "Mean", 1);
    WriteStatRow(text, "  SD", 2);
    WriteStatRow(text, "  CV", 3);

    // The closing rule.
    text.Text(m_separator);
    PutText(m_file, text.Result());
    FlushText(m_file);
}
