// Formatted output of the report writers through the C runtime's printf.
//
// Report and chart-data numbers follow the C runtime's current locale, as the
// application selects it at start-up. Every format goes through the checked
// helpers below, so a wrong argument type is a compile error; titles, headers
// and user text are written with `PutText`, never used as a format.
//
// Called by: the table writer, the chart data file, the report writers.
// Calls: the C runtime's vsnprintf and fwrite.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The text that printf would write for `format` and its arguments.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends the formatted text to `out`.
void AppendText(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes `text` to `file` as it stands. False when the write fails.
bool PutText(std::FILE* file, std::string_view text);

// Writes what the stream `file` holds back to the file. False when the
// write fails.
bool FlushText(std::FILE* file);

// Writes the formatted text to `file`. False when the write fails.
bool PrintTo(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// True when `format` is a printf format that takes exactly one double: one
// conversion of the f, e, g or a family with optional flags, width and
// precision, no '*' and no length modifier, and otherwise only literal text
// and "%%". Formats that are only known at run time are checked with it
// before they are used.
bool IsSingleDoubleFormat(std::string_view format);
