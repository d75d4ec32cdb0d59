// Reading one line of the farm file (farm_file_line_reading.h).
#include "farmdata/farm_file_line_reading.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "farmdata/numio.h"

namespace farm_file_detail {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The largest number an 8-character field of the file holds. A number
// beyond it, an infinity or a NaN can only come from a damaged or
// hand-edited file, and the model's arithmetic would carry it into every
// result.
constexpr double kLargestFileNumber = 99999999.0;

// The largest number a float field holds within kLargestFileNumber: the
// float nearest 99999999 is 1e8, so a float field holds at most 99999992.
float LargestFileFloat() {
    const auto largest = static_cast<float>(kLargestFileNumber);
    return largest > kLargestFileNumber ? std::nextafter(largest, 0.0f) : largest;
}

// The range of a one-byte code: a larger number would be stored as another
// code (257 as 1).
constexpr long long kSmallestByte = -128;
constexpr long long kLargestByte = 127;

// A decimal number as a whole word, as Scan's %f reads it but without the
// hexadecimal forms (0x10, 0x1p4) that a farm file never holds and that the
// whole-number columns refuse as well.
bool ReadDecimalFloat(std::string_view text, float& value) {
    return text.find_first_of("xX") == std::string_view::npos && numio::ReadWholeFloat(text, value);
}

// The length of the number at the start of `text` as the real layouts print
// it (a minus, digits, a point and three decimals), or 0.
std::size_t WrittenRealLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digits || i >= text.size() || text[i] != '.') return 0;
    ++i;
    for (int d = 0; d < kWrittenDecimals; ++d, ++i) {
        if (i >= text.size() || !IsDigit(text[i])) return 0;
    }
    return i;
}

// Reads a line laid out as the writer lays it out. Column c takes
// ColumnWidth characters: blanks, then a number that ends with the column (a
// zero-padded real carries its zeros in the number). A number that fills its
// column has no blank before it and may be longer than the column, as
// printf widens a field: on a real line it is then a number as the writer
// prints it, whose three decimals tell where it ends; on an integer line
// each end is tried in turn, the column's own width first. After the twelfth
// column only white space may follow.
//
// Where the next number touches a number (no blank between them), the edge
// between the two is the writer's only when the number stands exactly as
// the writer prints it in its column. Otherwise the line is not the
// writer's: a value typed by hand with more places than its column, and a
// blank before it, moves every later value to the right, and cutting the
// line at the writer's edges would take the end of one number as the start
// of the next. Such a line is left to the reading by blanks, which refuses
// numbers that touch.
class ColumnReader {
public:
    ColumnReader(const DataLine& line, std::string_view text, LineValues& values)
        : line_(line), text_(text), values_(values) {}

    bool Read() {
        if (text_.size() > kLongestFarmFileLine) return false;
        tried_.assign(static_cast<std::size_t>(kColumnsPerLine) * (text_.size() + 1), false);
        return From(0, 0);
    }

private:
    // Reads columns c.. with column c starting at `at`.
    bool From(int c, std::size_t at) {
        if (c == kColumnsPerLine) return text_.find_first_not_of(kWhiteSpace, at) == std::string_view::npos;
        const std::size_t state = static_cast<std::size_t>(c) * (text_.size() + 1) + at;
        if (tried_[state]) return false;  // this column read from here leads nowhere
        tried_[state] = true;
        const auto width = static_cast<std::size_t>(ColumnWidth(line_.layout, c));
        std::size_t blanks = 0;
        while (at + blanks < text_.size() && text_[at + blanks] == ' ') ++blanks;
        if (blanks > 0) {
            return blanks < width && at + width <= text_.size() && Take(c, at + blanks, at + width) &&
                   EdgeIsWriters(c, at, at + width) && From(c + 1, at + width);
        }
        if (IsIntegerLayout(line_.layout)) {
            for (std::size_t end = at + width; end <= text_.size() && Take(c, at, end); ++end) {
                if (AsPrinted(c, at) && EdgeIsWriters(c, at, end) && From(c + 1, end)) return true;
            }
            return false;
        }
        const std::size_t written = WrittenRealLength(text_.substr(at));
        const std::size_t end = at + (written > width ? written : width);
        return end <= text_.size() && Take(c, at, end) && EdgeIsWriters(c, at, end) && From(c + 1, end);
    }

    // Whether the edge after column c, whose text is text_[from, to), can be
    // the writer's: the next column starts with a blank (or the line ends
    // there), or column c holds its number exactly as the writer prints it.
    bool EdgeIsWriters(int c, std::size_t from, std::size_t to) const {
        if (to >= text_.size() || kWhiteSpace.find(text_[to]) != std::string_view::npos) return true;
        const auto k = static_cast<std::size_t>(c);
        const std::string& format = ColumnFormat(line_.layout, c);
        const std::string printed = IsIntegerLayout(line_.layout)
                                        ? numio::Format(format, values_.integers[k])
                                        : numio::Format(format, static_cast<double>(values_.reals[k]));
        return text_.substr(from, to - from) == printed;
    }

    // Whether the whole number just taken into column c, starting at `at`,
    // is one printf prints where it fills its column: no leading zero, and
    // within what the reader takes, so that of the ways to split touching
    // digits only those the writer can have printed are tried.
    bool AsPrinted(int c, std::size_t at) const {
        const std::size_t digit = at + (text_[at] == '-' ? 1 : 0);
        const long long value = values_.integers[static_cast<std::size_t>(c)];
        return (text_[digit] != '0' || value == 0) && IsUsableFileNumber(static_cast<double>(value));
    }

    // Reads the number text_[from, to) into column c; false when it is not
    // one number.
    bool Take(int c, std::size_t from, std::size_t to) {
        const std::string_view number = text_.substr(from, to - from);
        const auto k = static_cast<std::size_t>(c);
        values_.texts[k] = number;
        return IsIntegerLayout(line_.layout) ? numio::ReadWholeInteger(number, values_.integers[k])
                                             : ReadDecimalFloat(number, values_.reals[k]);
    }

    const DataLine& line_;
    std::string_view text_;
    LineValues& values_;
    std::vector<bool> tried_;  // [column][start] already tried
};

// Reads a line as numbers separated by white space, each number a whole
// word of its own, twelve at most.
LineReading ReadByBlanks(const DataLine& line, std::string_view text, LineValues& values) {
    const bool integer = IsIntegerLayout(line.layout);
    LineReading reading;
    std::size_t at = text.find_first_not_of(kWhiteSpace);
    for (; at != std::string_view::npos; at = text.find_first_not_of(kWhiteSpace, at)) {
        const std::size_t end = std::min(text.find_first_of(kWhiteSpace, at), text.size());
        const std::string_view word = text.substr(at, end - at);
        if (reading.found == kColumnsPerLine) break;
        const auto k = static_cast<std::size_t>(reading.found);
        values.texts[k] = word;
        const bool number = integer ? numio::ReadWholeInteger(word, values.integers[k])
                                    : ReadDecimalFloat(word, values.reals[k]);
        if (!number) {
            // A word that is no number (abc, -, .) where a required value
            // belongs is named rather than counted as a missing value; after
            // the required values it is text after the line's values.
            const bool startsAsNumber = numio::StartsWithNumber(word, integer);
            if (!startsAsNumber && reading.found >= line.required) break;
            reading.problem = startsAsNumber ? LineProblem::NotOneNumber : LineProblem::NoNumber;
            reading.column = reading.found + 1;
            reading.text = word;
            return reading;
        }
        ++reading.found;
        at = end;
    }
    if (reading.found < line.required) {
        reading.problem = LineProblem::TooFewValues;
    } else if (at != std::string_view::npos) {
        reading.problem = LineProblem::TextAfterValues;
        reading.text = text.substr(at);
    }
    return reading;
}

}  // namespace

bool IsUsableFileNumber(double value) {
    return std::fabs(value) <= kLargestFileNumber;  // false for a NaN
}

LineReading ReadNumberLine(const DataLine& line, std::string_view text, LineValues& values) {
    const std::string_view body = text.substr(0, text.find('\n'));
    if (ColumnReader(line, body, values).Read()) return LineReading{LineProblem::None, kColumnsPerLine, 0, {}};
    return ReadByBlanks(line, body, values);
}

bool IsTouchingNumbers(std::string_view word) {
    int numbers = 0;
    while (!word.empty()) {
        const std::size_t length = WrittenRealLength(word);
        if (length == 0) return false;
        word.remove_prefix(length);
        ++numbers;
    }
    return numbers >= 2;
}

std::optional<BlankInColumn> FirstColumnWithBlank(const DataLine& line, std::string_view text) {
    auto isBlank = [](char c) { return kWhiteSpace.find(c) != std::string_view::npos; };
    std::size_t at = 0;
    for (int c = 0; c < kColumnsPerLine && at < text.size(); ++c) {
        const auto width = static_cast<std::size_t>(ColumnWidth(line.layout, c));
        const std::size_t written = WrittenRealLength(text.substr(at));
        if (written >= width) {
            at += written;
            continue;
        }
        if (std::ranges::none_of(text.substr(at, width), isBlank)) return std::nullopt;
        BlankInColumn found;
        found.column = c;
        std::size_t end = at;
        while (end < text.size() && end - at < width && isBlank(text[end])) ++end;
        if (end - at == width) return found;
        const std::string_view rest = text.substr(end);
        const std::size_t number = WrittenRealLength(rest) > 0
                                       ? WrittenRealLength(rest)
                                       : std::min(rest.find_first_of(kWhiteSpace), rest.size());
        float value = 0.0f;
        if (ReadDecimalFloat(rest.substr(0, number), value))
            found.asWriter = numio::Format(ColumnFormat(line.layout, c), static_cast<double>(value));
        end += number;
        while (end < text.size() && isBlank(text[end])) ++end;
        found.text = std::string(text.substr(at, end - at));
        for (char& shown : found.text) {
            if (static_cast<unsigned char>(shown) < 0x20) shown = '?';
        }
        return found;
    }
    return std::nullopt;
}

UnusableValue FirstUnusableColumn(const DataLine& line, const LineValues& values, int found) {
    const bool integer = IsIntegerLayout(line.layout);
    for (int c = 0; c < found && c < static_cast<int>(line.cells.size()); ++c) {
        const auto k = static_cast<std::size_t>(c);
        const Cell& cell = line.cells[k];
        if (!cell.IsRead()) continue;
        double highest = integer ? kLargestFileNumber : static_cast<double>(LargestFileFloat());
        double lowest = -highest;
        if (cell.kind == ValueKind::Byte) {
            lowest = static_cast<double>(kSmallestByte);
            highest = static_cast<double>(kLargestByte);
        }
        const double value = integer ? static_cast<double>(values.integers[k]) : values.reals[k];
        if (value >= lowest && value <= highest) continue;  // false for a NaN
        return {c, std::string(values.texts[k]), numio::Format("%.0f", lowest),
                numio::Format("%.0f", highest)};
    }
    return {};
}

int FirstColumnOutOfRange(const DataLine& line, const LineValues& values, int found) {
    const bool integer = IsIntegerLayout(line.layout);
    for (int c = 0; c < found && c < static_cast<int>(line.cells.size()); ++c) {
        const auto k = static_cast<std::size_t>(c);
        const Cell& cell = line.cells[k];
        if (!cell.IsRead() || !cell.range || cell.range->use != FarmUse::EveryFarm) continue;
        const double value = integer ? static_cast<double>(values.integers[k]) : values.reals[k];
        // A 0 that stands for the value's default is the default, whatever the range.
        if (cell.hasZeroDefault && value == 0.0) continue;
        if (!cell.range->Holds(value)) return c;
    }
    return -1;
}

// ---- The name lines ------------------------------------------------------------

char NameSeparator(Layout layout) {
    return layout == Layout::WeatherName ? ':' : ' ';
}

std::string_view UpToLineBreak(std::string_view name) {
    return name.substr(0, name.find_first_of("\r\n"));
}

std::string_view NameInLine(std::string_view line, char separator) {
    const std::size_t start = line.find_first_not_of(separator);
    if (start == std::string_view::npos) return {};
    const std::size_t end = line.find(separator, start);
    return UpToLineBreak(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace farm_file_detail
