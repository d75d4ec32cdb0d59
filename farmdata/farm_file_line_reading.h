// Reading one line of the farm file: the numbers of a number line, by the
// writer's columns or by blanks, the checks of what each field holds, and
// the name a name line gives.
//
// A number line is read by the writer's columns when it is laid out as the
// writer lays it out, so that every number the writer prints reads back as
// printed, also where numbers that fill their columns touch. A line laid out
// otherwise (edited by hand) is read as numbers separated by white space;
// there a number that runs into other text, text after the line's last value
// and a missing value are refused with a message naming the line.
//
// Internal to farmdata/. Called by: the farm file's reader, and its writer,
// which checks that every line it writes reads back.
// Calls: the line table (farm_file_lines.h), numio::ReadWholeFloat /
// ReadWholeInteger / StartsWithNumber / Format.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "farmdata/farm_file_lines.h"

namespace farm_file_detail {

// The values read from a number line. Whole numbers are kept as long long,
// so that one beyond the record's int is seen and refused rather than cut.
// Each value's text, as typed, is kept for the messages.
struct LineValues {
    std::array<long long, kColumnsPerLine> integers{};
    std::array<float, kColumnsPerLine> reals{};
    std::array<std::string_view, kColumnsPerLine> texts{};
};

// Why a number line cannot be read.
enum class LineProblem {
    None,
    TooFewValues,     // the line ends, or its text stops being numbers, before its required values
    NotOneNumber,     // a value runs on into other text: a decimal comma, letters, the next number
    NoNumber,         // a word that does not start with a number stands where a value belongs
    TextAfterValues,  // text follows the line's last value
};

struct LineReading {
    LineProblem problem = LineProblem::None;
    int found = 0;     // values read
    int column = 0;    // the column (from 1) of a value that is not (one) number
    std::string text;  // that value, or the text after the last value
};

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// Whether `value` is a number a field of the file holds: within
// +/-kLargestFileNumber (99999999), not an infinity, not a NaN.
bool IsUsableFileNumber(double value);

// Reads a number line (its line break, if any, included): by the writer's
// columns when it is laid out so, else by white space.
LineReading ReadNumberLine(const DataLine& line, std::string_view text, LineValues& values);

// Whether `word` is two or more numbers that touch, each as the writer
// prints it (a minus, digits, a point and three decimals).
bool IsTouchingNumbers(std::string_view word);

// A column of a line whose numbers touch that holds a blank.
struct BlankInColumn {
    int column = 0;        // from 0
    std::string text;      // what stands there: its blanks, its number and the blanks after it
    std::string asWriter;  // that number as the writer writes it; both empty when the column is blank
};

// On a line whose numbers touch, each filled with zeros to its column's
// width, a number typed with a blank before or after it stops the reading
// by columns, and the reading by blanks then finds the numbers on either
// side of the blank run together. The first column, cut at the writer's
// edges, that holds a blank, when every column before it holds a number as
// the writer writes it; nothing otherwise.
std::optional<BlankInColumn> FirstColumnWithBlank(const DataLine& line, std::string_view text);

// A value of a read line that its field cannot hold: its column (from 0, or
// -1 when every value fits), the value as typed, and the bounds of what the
// field holds, as text.
struct UnusableValue {
    int column = -1;
    std::string text;
    std::string lowest;
    std::string highest;
};

// The first column of a read line whose value the reader stores and that
// its field cannot hold: a number beyond +/-kLargestFileNumber (beyond the
// largest float within it on a line of reals), NaN or infinity, or a whole
// number beyond a one-byte code's -128 to 127, which would be stored as
// another code.
UnusableValue FirstUnusableColumn(const DataLine& line, const LineValues& values, int found);

// The first column of a read line whose value lies outside the range that
// its meaning allows on every farm (a count of animals below 0, a share
// above 100 %), or -1. The value is taken as typed, before any scaling or
// default: the range is given in the file's unit, and a 0 that stands for a
// default lies within it.
int FirstColumnOutOfRange(const DataLine& line, const LineValues& values, int found);

// ---- The name lines ------------------------------------------------------------

// Line 3 ends the weather file name at a colon, line 4 the base name at a blank.
char NameSeparator(Layout layout);

// A name is written and read only up to a line break it may hold, so that
// every later line keeps its place and no file name ends in a line break.
std::string_view UpToLineBreak(std::string_view name);

// The name a name line gives: after any leading separators, the text up to
// the next separator or the end of the line, without the line break.
std::string_view NameInLine(std::string_view line, char separator);

}  // namespace farm_file_detail
