// The weather file: year count, one model year of daily records, file times.
//
// Called by: the run dialog, start-up and the input selection
// (CountWeatherYears), SimulateFarm (ReadWeatherYear); nothing in the program
// calls FormatFileTime. Calls: platform::ShowMessage, numio::Scan /
// numio::Format / numio::ReadWholeFloat, OpenRegularFile, AppendWarningLine.
#include "farmdata/weather_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "farmdata/regular_file.h"
#include "farmdata/warning_file.h"

namespace {

// CountWeatherYears reads its two lines in pieces of at most 46 characters,
// ReadWeatherYear in pieces of at most 52.
constexpr int kCountLineLength = 46;
constexpr int kReadLineLength = 52;
// A day's record is read in a piece of at most the first record's length
// plus this margin.
constexpr int kRecordMargin = 9;

// Characters of the header line before its five numbers.
constexpr int kHeaderSkip = 5;
constexpr int kHeaderValues = 5;

constexpr int kSouthern = 1;

// The values a header may hold. The model reads only the hemisphere flag
// (value 4) and the nitrogen in rain (value 5); latitude and elevation are
// kept in the farm record, the longitude is read and not used. A value no
// site can have is a damaged header, whatever the model does with it:
// - latitude -90 to 90 degrees (negative south of the equator);
// - longitude -360 to 360 degrees, which holds both the -180 to 180 and the
//   0 to 360 way of counting, east or west;
// - elevation -500 to 8849 m: from below the shore of the Dead Sea (about
//   -430 m, the lowest dry land, falling by about a metre a year) to the top
//   of Mount Everest;
// - the hemisphere flag: its whole part is 0 (northern) or 1 (southern);
// - nitrogen in rain 0 to 50 mg/L: yearly means of the inorganic nitrogen
//   in rain stay below about 10 mg/L even in the most polluted farming
//   regions. The model adds it to the nitrogen of every rainy day on dry
//   lots and stacks, so an absurd value would swamp their nitrogen.
struct HeaderLimits {
    int value;  // its place in the header, from 1
    const char* name;
    float lowest;
    float highest;
    const char* unit;
};
constexpr HeaderLimits kHeaderLimits[] = {
    {1, "latitude", -90.0f, 90.0f, "degrees"},
    {2, "longitude", -360.0f, 360.0f, "degrees"},
    {3, "elevation", -500.0f, 8849.0f, "m"},
    {5, "nitrogen in rain", 0.0f, 50.0f, "mg/L"},
};
// The hemisphere flag's value lies above -1 and below 2, so that its whole
// part is 0 or 1.
constexpr float kFlagBelow = -1.0f;
constexpr float kFlagAbove = 2.0f;

// The error texts of ReadWeatherYear.
constexpr const char* kOpenError = "Weather file reading problem: 00\nCould not open ";
constexpr const char* kRecordLengthError = "Weather file reading problem: 01\nRecord length";
constexpr const char* kShortValuesError = "Weather file reading problem: 02\nData values per record";
constexpr const char* kLongValuesError = "Weather file reading problem: 03\nData values per record";
constexpr const char* kMissingYearError = "Weather file reading problem: 04\nYear not in file";
constexpr const char* kValueError = "Weather file reading problem: 05\n";
constexpr const char* kDayError = "Weather file reading problem: 06\n";
constexpr const char* kDayRule = ": each year of the file holds its days 1 to 365 once, in order";

// The values a day's record may hold. Weather beyond the world's records is
// a damaged file, and the model would turn it into NaN or infinity (a power
// of a negative wind, the exponential of a mean temperature of 999.9 C):
// - temperatures from -89.2 C (Vostok, 21 July 1983) to 56.7 C (Death Valley,
//   10 July 1913), the records the World Meteorological Organization keeps;
// - precipitation from 0 to 1825 mm a day (Foc-Foc, La Reunion, 7-8 January
//   1966, the WMO's 24-hour record);
// - solar radiation from 0 to 48.3 MJ/m2 a day: what the top of the
//   atmosphere receives over a pole at midsummer (solar constant 1361 W/m2,
//   the sun 23.44 degrees high all day, the Earth 0.984 AU from the sun), more
//   than any day at the ground;
// - wind from 0 to 113.3 km/h, as the file holds it: the number of the
//   WMO's record gust in m/s (Barrow Island, 10 April 1996), so that the
//   value stays within the world's records also where the model takes it
//   as m/s; no farm's daily mean wind comes near it.
struct ValueLimits {
    const char* column;
    float lowest;
    float highest;
    const char* unit;
};
constexpr ValueLimits kRadiationLimits{"solar radiation", 0.0f, 48.3f, "MJ/m2"};
constexpr ValueLimits kMeanLimits{"mean temperature", -89.2f, 56.7f, "C"};
constexpr ValueLimits kMaxLimits{"maximum temperature", -89.2f, 56.7f, "C"};
constexpr ValueLimits kMinLimits{"minimum temperature", -89.2f, 56.7f, "C"};
constexpr ValueLimits kPrecipitationLimits{"precipitation", 0.0f, 1825.0f, "mm"};
constexpr ValueLimits kWindLimits{"wind", 0.0f, 113.3f, "km/h"};

// Date codes YYDDD: the day of the year is 1-365, and a southern model year
// starts with day 183.
constexpr int kLastDayOfYear = kDaysPerYear;
constexpr int kSouthernFirstDay = kSouthernShiftRecords + 1;
constexpr int kCodesPerYear = 1000;
constexpr int kYearsOfTwoDigits = 100;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads one line of at most `maxLength` characters into `buffer` (which holds
// maxLength + 1) and returns its length with the line break, or -1 at the end
// of the file. A NUL byte in the line is read as any other byte and counts:
// the buffer is filled with non-zero bytes first, so that the last NUL byte
// in it is the one fgets ends the piece with.
int ReadPiece(std::FILE* file, char* buffer, int maxLength) {
    std::memset(buffer, '\n', static_cast<std::size_t>(maxLength) + 1);
    if (std::fgets(buffer, maxLength + 1, file) == nullptr) return -1;
    int length = maxLength;
    while (length > 0 && buffer[length] != '\0') --length;
    return length;
}

// Reads one whole line, however long, keeping its first `keep` characters in
// `buffer` (which holds keep + 1); returns its length with the line break,
// or -1 at the end of the file.
long long ReadWholeLine(std::FILE* file, char* buffer, int keep) {
    long long length = ReadPiece(file, buffer, keep);
    if (length < keep || buffer[length - 1] == '\n') return length;
    char rest[kReadLineLength + 1];
    for (int piece; (piece = ReadPiece(file, rest, kReadLineLength)) > 0;) {
        length += piece;
        if (rest[piece - 1] == '\n') break;
    }
    return length;
}

// The blank-separated words of a record or header: where each starts and
// ends.
struct Word {
    std::size_t begin = 0;
    std::size_t end = 0;
};

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// The word of `text` that starts at or after `from`, if there is one.
bool NextWord(std::string_view text, std::size_t from, Word& word) {
    word.begin = text.find_first_not_of(kBlanks, from);
    if (word.begin == std::string_view::npos) return false;
    word.end = std::min(text.find_first_of(kBlanks, word.begin), text.size());
    return true;
}

std::vector<Word> WordsOf(std::string_view text) {
    std::vector<Word> words;
    for (Word word; NextWord(text, words.empty() ? 0 : words.back().end, word);) words.push_back(word);
    return words;
}

std::string_view TextOf(std::string_view text, const Word& word) {
    return text.substr(word.begin, word.end - word.begin);
}

// True when `text` is one decimal number and nothing else, read into
// `value`: digits with an optional sign, point and exponent, or an infinity
// or a NaN (which the limits then refuse by name). A hexadecimal number is
// no weather value, although the C library would read "0x10" as 16.
bool ReadDecimal(std::string_view text, float& value) {
    return text.find_first_of("xX") == std::string_view::npos && numio::ReadWholeFloat(text, value);
}

// A word of a file as a message quotes it: each control character as '?'.
std::string Quoted(std::string_view word) {
    std::string shown(word);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return "\"" + shown + "\"";
}

// The name of a day in the messages: its date code as the record gives it
// (five digits as a date code is written, or quoted when it is some other
// number) and its line in the file. A record whose first word is no number
// is named by its line alone; the message then quotes that word.
std::string DayName(std::string_view record, long long line) {
    const std::vector<Word> words = WordsOf(record);
    float code = 0.0f;
    if (words.empty() || !ReadDecimal(TextOf(record, words[0]), code))
        return numio::Format("The day on line %d", line);
    const std::string_view text = TextOf(record, words[0]);
    if (text.find_first_not_of("0123456789") == std::string_view::npos) {
        const std::size_t padding = text.size() < 5 ? 5 - text.size() : 0;
        return numio::Format("Day %s%s (line %d)", std::string(padding, '0'), text, line);
    }
    return numio::Format("Day %s (line %d)", Quoted(text), line);
}

// A value that is not finite, as a message shows it.
const char* NonFiniteText(float value) {
    return std::isnan(value) ? "nan" : (value < 0.0f ? "-inf" : "inf");
}

// Why a value of the day's record cannot be weather, or an empty text.
std::string ValueProblem(float value, const ValueLimits& limits, std::string_view record, long long line) {
    if (value >= limits.lowest && value <= limits.highest) return {};  // (false for NaN)
    const std::string day = DayName(record, line);
    if (!std::isfinite(value))
        return numio::Format("%s, %s: %s is not a finite number", day, limits.column, NonFiniteText(value));
    return numio::Format("%s, %s: %g lies outside %g to %g %s", day, limits.column, value, limits.lowest,
                         limits.highest, limits.unit);
}

// The columns of the two record layouts, in file order.
constexpr const char* kShortColumns[] = {"date code", "solar radiation", "maximum temperature",
                                         "minimum temperature", "precipitation"};
constexpr const char* kLongColumns[] = {"date code",
                                        "solar radiation",
                                        "mean temperature",
                                        "maximum temperature",
                                        "minimum temperature",
                                        "precipitation",
                                        "wind"};

template <std::size_t N>
constexpr int ColumnCount(const char* const (&)[N]) {
    return static_cast<int>(N);
}

// Reads the values of `record` into `values` when it holds exactly one
// decimal number for each of its `columnCount` columns, separated by
// blanks; false otherwise.
// (Read for every day of every year: the words are taken one after the
// other, without a list of them.)
bool ReadRecordValues(std::string_view record, int columnCount, float* values) {
    int column = 0;
    for (Word word; NextWord(record, word.end, word); ++column) {
        if (column == columnCount || !ReadDecimal(TextOf(record, word), values[column])) return false;
    }
    return column == columnCount;
}

// What is wrong with the column `name` of a record, given the `count` words
// it holds from `first` on; an empty text when it holds one number.
std::string ColumnFault(std::string_view record, const char* name, const Word* first, std::size_t count) {
    float value = 0.0f;
    if (count == 0) return numio::Format("%s: no value", name);
    const Word whole{first[0].begin, first[count - 1].end};
    if (count > 1) return numio::Format("%s: %s is not one number", name, Quoted(TextOf(record, whole)));
    if (!ReadDecimal(TextOf(record, whole), value))
        return numio::Format("%s: %s is not a number", name, Quoted(TextOf(record, whole)));
    return {};
}

// Where a record that holds more words than `edges` (the words of a record
// that reads, one to a column) has columns holds the words too many, and
// which they are; an empty text when no column's place holds more than
// one whole word and the words too many cannot be told apart. The values
// of a file stand right-aligned in their columns: the words that end where
// the layout's columns end, counted from the start of the record, and those
// that end where they end moved by the difference in length, counted from
// its end, stand in their columns. Of the words between the two, the
// columns between take theirs in order and the rest are too many.
std::string WordsTooMany(std::string_view record, const std::vector<Word>& words, std::string_view layout,
                         const std::vector<Word>& edges, const char* const* columns) {
    const std::size_t columnCount = edges.size();
    const std::size_t wordCount = words.size();
    const auto shift = static_cast<long long>(record.size()) - static_cast<long long>(layout.size());
    // In a record of the layout's length, a column whose place holds two
    // whole words or more holds them (as "2.4 9" in the place of the wind);
    // the caller names that column.
    if (shift == 0) {
        for (std::size_t column = 0; column < columnCount; ++column) {
            const std::size_t begin = column == 0 ? 0 : edges[column - 1].end;
            const std::size_t end = column + 1 == columnCount ? record.size() : edges[column].end;
            std::size_t inside = 0;
            for (const Word& word : words) inside += word.begin >= begin && word.end <= end ? 1 : 0;
            if (inside > 1) return {};
        }
    }
    std::size_t before = 0;  // the words in their columns from the start
    while (before < columnCount && words[before].end == edges[before].end) ++before;
    std::size_t after = 0;  // and from the end
    while (before + after < columnCount &&
           static_cast<long long>(words[wordCount - 1 - after].end) ==
               static_cast<long long>(edges[columnCount - 1 - after].end) + shift)
        ++after;
    // The columns between take the first words between; the others follow
    // the last of those columns.
    const std::size_t column = columnCount - after;  // the column the words too many stand before
    const Word& first = words[column];
    const Word& last = words[column + wordCount - columnCount - 1];
    std::string where;
    if (column == 0) {
        where = numio::Format("before the %s", columns[0]);
    } else if (column == columnCount) {
        where = numio::Format("after the %s", columns[column - 1]);
    } else {
        where = numio::Format("between the %s and the %s", columns[column - 1], columns[column]);
    }
    const Word extra{first.begin, last.end};
    const std::size_t count = wordCount - columnCount;
    return numio::Format("%s: %s (characters %d to %d) %s", where, Quoted(TextOf(record, extra)),
                         static_cast<int>(extra.begin + 1), static_cast<int>(extra.end),
                         count == 1 ? std::string("is a value too many")
                                    : numio::Format("are %d values too many", static_cast<int>(count)));
}

// The place of the first byte of `record` that is no text, a NUL byte or
// another control character than the blanks and the line break, or npos.
std::size_t ControlByte(std::string_view record) {
    for (std::size_t at = 0; at < record.size(); ++at) {
        const auto c = static_cast<unsigned char>(record[at]);
        if ((c < 0x20 && kBlanks.find(record[at]) == std::string_view::npos) || c == 0x7f) return at;
    }
    return std::string_view::npos;
}

// "byte 9 is a NUL byte" for the control byte `c` at place `at` (from 0).
std::string ControlByteName(char c, std::size_t at) {
    const int place = static_cast<int>(at) + 1;
    if (c == '\0') return numio::Format("byte %d is a NUL byte", place);
    constexpr const char* kHexDigits = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(c);
    const char hex[] = {kHexDigits[code >> 4], kHexDigits[code & 0xf], '\0'};
    return numio::Format("byte %d is the control character 0x%s", place, hex);
}

// The column at fault in a record that ReadRecordValues refuses, and why:
// one with no value, with text that is no number, with more than one value,
// or whose value runs on into the next column, or the place of values too
// many (WordsTooMany). Which column a word belongs to is told by `layout`,
// a record of the same file that reads (the day before, or the file's first
// record), whose words end where its columns end: a word belongs to the
// column in whose place it ends, so that a column left blank is named, not
// the last one. Without such a record the words are counted off one to a
// column.
std::string RecordFault(std::string_view record, const char* const* columns, int columnCount,
                        std::string_view layout) {
    const std::vector<Word> words = WordsOf(record);
    std::vector<float> values(static_cast<std::size_t>(columnCount));
    const bool layoutReads = ReadRecordValues(layout, columnCount, values.data());
    const std::vector<Word> edges = layoutReads ? WordsOf(layout) : std::vector<Word>();
    // The column in whose place character `at` stands; the last column's
    // place runs to the end of the record.
    auto columnAt = [&](std::size_t at) {
        int column = 0;
        while (column + 1 < columnCount && at >= edges[static_cast<std::size_t>(column)].end) ++column;
        return column;
    };
    // A byte that is no text (a NUL byte, a control character) is named by
    // its place: the message would otherwise quote it as '?' or, for a NUL
    // byte, not show it at all.
    const std::size_t control = ControlByte(record);
    if (control != std::string_view::npos) {
        const std::string byte = ControlByteName(record[control], control);
        return layoutReads ? numio::Format("%s: %s", columns[columnAt(control)], byte) : byte;
    }
    if (layoutReads) {
        if (words.size() > edges.size()) {
            const std::string tooMany = WordsTooMany(record, words, layout, edges, columns);
            if (!tooMany.empty()) return tooMany;
        }
        std::size_t next = 0;
        for (int column = 0; column < columnCount; ++column) {
            std::size_t count = 0;
            while (next + count < words.size() && columnAt(words[next + count].end - 1) == column) ++count;
            // A word that starts in this column's place and ends in a later
            // one: two values run together, or one value out of its place,
            // run into the next column; anything else is no number, wherever
            // it stands ("21.XX" followed by blanks).
            if (next + count < words.size() && columnAt(words[next + count].begin) == column) {
                const Word& word = words[next + count];
                const std::string_view text = TextOf(record, word);
                const std::size_t split = edges[static_cast<std::size_t>(column)].end - word.begin;
                float number = 0.0f;
                const bool outOfPlace =
                    ReadDecimal(text, number) ||
                    (ReadDecimal(text.substr(0, split), number) && ReadDecimal(text.substr(split), number));
                return numio::Format(
                    outOfPlace ? "%s: %s runs into the next column" : "%s: %s is not a number",
                    columns[column], Quoted(text));
            }
            const std::string fault = ColumnFault(record, columns[column], words.data() + next, count);
            if (!fault.empty()) return fault;
            next += count;
        }
    }
    for (int column = 0; column < columnCount; ++column) {
        const auto k = static_cast<std::size_t>(column);
        const bool last = column + 1 == columnCount;
        const std::size_t count = k >= words.size() ? 0 : last ? words.size() - k : 1;
        const std::string fault =
            ColumnFault(record, columns[column], words.data() + std::min(k, words.size()), count);
        if (!fault.empty()) return fault;
    }
    return {};
}

// Why a record of the wrong length cannot be read: a column that is no
// number (read as the file's first record lays its columns out), else the
// record's length. `whole` tells whether the piece read holds the record's
// line break (or the end of the file).
std::string LengthProblem(std::string_view record, bool whole, int firstLength, long long line,
                          std::string_view layout) {
    const std::string day = DayName(record, line);
    const bool longLayout = firstLength == kLongWeatherRecord;
    const std::string column = longLayout
                                   ? RecordFault(record, kLongColumns, ColumnCount(kLongColumns), layout)
                                   : RecordFault(record, kShortColumns, ColumnCount(kShortColumns), layout);
    if (!column.empty()) return day + ", " + column;
    const std::string length =
        whole ? numio::Format("is %d bytes long with its line break", static_cast<int>(record.size()))
              : numio::Format("is longer than %d bytes", static_cast<int>(record.size()));
    if (firstLength == kShortWeatherRecord || longLayout)
        return numio::Format("%s: the record %s, the first record %d", day, length, firstLength);
    return numio::Format("%s: the record %s, not %d or %d", day, length, kShortWeatherRecord,
                         kLongWeatherRecord);
}

// Why header value `index` cannot be the value of a site, or an empty text.
std::string HeaderValueProblem(int index, float value) {
    for (const HeaderLimits& limits : kHeaderLimits) {
        if (limits.value != index) continue;
        if (value >= limits.lowest && value <= limits.highest) return {};  // (false for NaN)
        if (!std::isfinite(value)) {
            return numio::Format("header value %d (%s) is %s, not a finite number", index, limits.name,
                                 NonFiniteText(value));
        }
        return numio::Format("header value %d (%s) is %g, outside %g to %g %s", index, limits.name, value,
                             limits.lowest, limits.highest, limits.unit);
    }
    if (value > kFlagBelow && value < kFlagAbove) return {};  // (false for NaN)
    if (!std::isfinite(value)) {
        return numio::Format("header value %d (hemisphere flag) is %s, not 0 (northern) or 1 (southern)",
                             index, NonFiniteText(value));
    }
    return numio::Format("header value %d (hemisphere flag) is %g, not 0 (northern) or 1 (southern)", index,
                         value);
}

// The name of header value `index` (from 1) in the messages.
const char* HeaderValueName(int index) {
    for (const HeaderLimits& limits : kHeaderLimits) {
        if (limits.value == index) return limits.name;
    }
    return "hemisphere flag";
}

// Reads the five header values from `text`, the header after its skipped
// characters, into value[1] to value[5]: each a decimal number, a word of
// its own. Returns why a value cannot be read ("header value 1 (latitude)
// is "43.6x", not a number"), or an empty text. A header in which no value
// reads is no weather header at all: `anyNumber` tells.
std::string UnreadHeaderValue(std::string_view text, float (&value)[kHeaderValues + 1], bool& anyNumber) {
    const std::vector<Word> words = WordsOf(text);
    anyNumber = false;
    for (std::size_t k = 0; k < words.size() && k < static_cast<std::size_t>(kHeaderValues); ++k) {
        float number = 0.0f;
        anyNumber = anyNumber || ReadDecimal(TextOf(text, words[k]), number);
    }
    for (int index = 1; index <= kHeaderValues; ++index) {
        const auto k = static_cast<std::size_t>(index - 1);
        if (k >= words.size())
            return numio::Format("header value %d (%s) is missing", index, HeaderValueName(index));
        if (!ReadDecimal(TextOf(text, words[k]), value[index])) {
            return numio::Format("header value %d (%s) is %s, not a number", index, HeaderValueName(index),
                                 Quoted(TextOf(text, words[k])));
        }
    }
    // A further value moves every record after the header.
    if (words.size() > static_cast<std::size_t>(kHeaderValues)) {
        return numio::Format("its header holds a value too many, %s after the %s",
                             Quoted(TextOf(text, words[static_cast<std::size_t>(kHeaderValues)])),
                             HeaderValueName(kHeaderValues));
    }
    return {};
}

// Why the station code, the header's first 5 characters, is not one of its
// own, or an empty text: a number that starts after a blank within the code
// and runs on past it is cut in two, and the values are read from the
// middle of it ("ABC 43.60" would be read as latitude 3.60). A code that
// runs straight on into a number ("PA00143.60") is read as it stands.
std::string StationCodeProblem(std::string_view header) {
    if (header.size() <= static_cast<std::size_t>(kHeaderSkip)) return {};
    const std::string_view code = header.substr(0, kHeaderSkip);
    const std::size_t blank = code.find_last_of(kBlanks);
    if (blank == std::string_view::npos || blank + 1 == code.size() ||
        kBlanks.find(header[kHeaderSkip]) != std::string_view::npos)
        return {};
    Word cut;
    NextWord(header, blank + 1, cut);
    float number = 0.0f;
    if (!ReadDecimal(TextOf(header, cut), number)) return {};
    return numio::Format("its station code %s (the header's first %d characters) cuts into %s", Quoted(code),
                         kHeaderSkip, Quoted(TextOf(header, cut)));
}

// Why the header is not 37 bytes long with its line break, or an empty text.
// `length` is what a read of at most `longest` characters gave.
std::string HeaderLengthProblem(const char* header, int length, int longest) {
    if (length == kWeatherHeaderLength) return {};
    if (length == longest && header[length - 1] != '\n') {
        return numio::Format("is longer than %d bytes; it must be %d bytes long with its line break", longest,
                             kWeatherHeaderLength);
    }
    return numio::Format("is %d bytes long with its line break; it must be %d", length, kWeatherHeaderLength);
}

// True when the header and the first record are each one byte short of
// their lengths and end in a bare line feed.
bool LinesLostTheirCarriageReturns(const char* header, int headerLength, const char* record,
                                   int recordLength) {
    auto bareLineFeed = [](const char* line, int length) {
        return length >= 2 && line[length - 1] == '\n' && line[length - 2] != '\r';
    };
    return headerLength == kWeatherHeaderLength - 1 && bareLineFeed(header, headerLength) &&
           (recordLength == kShortWeatherRecord - 1 || recordLength == kLongWeatherRecord - 1) &&
           bareLineFeed(record, recordLength);
}

// True when the header and the first record are each one byte longer than
// their lengths and end in CR LF: a file written with LF line ends whose
// line ends were converted to CR LF.
bool LinesGainedCarriageReturns(const char* header, int headerLength, const char* record, int recordLength) {
    auto carriageReturnLineFeed = [](const char* line, int length) {
        return length >= 2 && line[length - 1] == '\n' && line[length - 2] == '\r';
    };
    return headerLength == kWeatherHeaderLength + 1 && carriageReturnLineFeed(header, headerLength) &&
           (recordLength == kShortWeatherRecord + 1 || recordLength == kLongWeatherRecord + 1) &&
           carriageReturnLineFeed(record, recordLength);
}

// Splits a date code YYDDD into its year and day; false when it is no whole
// number or its day lies outside 1-365.
bool SplitDateCode(float dateCode, int& year, int& day) {
    if (!(dateCode >= 0.0f && dateCode < 1.0e7f) || dateCode != std::floor(dateCode)) return false;
    const int code = static_cast<int>(dateCode);
    year = code / kCodesPerYear;
    day = code % kCodesPerYear;
    return day >= 1 && day <= kLastDayOfYear;
}

// A day code that stands for "no day known".
constexpr float kNoDay = -1.0f;

// The date code of the record that starts at byte `offset`, or kNoDay when
// it cannot be read or is no valid date code.
float DateCodeAt(std::FILE* file, long long offset, int recordLength) {
    char record[kReadLineLength + kRecordMargin + 1];
    float dateCode = kNoDay;
    int year = 0;
    int day = 0;
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
        ReadPiece(file, record, std::min(recordLength, kReadLineLength)) != recordLength ||
        numio::Scan(std::string_view(record, static_cast<std::size_t>(recordLength)), "%f", &dateCode) != 1 ||
        !SplitDateCode(dateCode, year, day))
        return kNoDay;
    return dateCode;
}

// The date code of the day after the valid code `previous`: the next day,
// or day 1 of the next year after day 365 (two-digit years run from 99 on to
// 0).
int NextDay(float previous) {
    int year = 0;
    int day = 0;
    SplitDateCode(previous, year, day);
    if (day < kLastDayOfYear) return year * kCodesPerYear + day + 1;
    return ((year + 1) % kYearsOfTwoDigits) * kCodesPerYear + 1;
}

// True when `dateCode` is a valid code that follows `previous` (kNoDay: any
// day) and, when `firstDay` is above 0, is that day of its year. A file that
// counts its years on past 99 runs on as well.
bool RunsOn(float previous, float dateCode, int firstDay) {
    int year = 0;
    int day = 0;
    if (!SplitDateCode(dateCode, year, day)) return false;
    if (firstDay > 0 && day != firstDay) return false;
    if (previous == kNoDay) return true;
    int previousYear = 0;
    int previousDay = 0;
    SplitDateCode(previous, previousYear, previousDay);
    return static_cast<int>(dateCode) == NextDay(previous) ||
           (previousDay == kLastDayOfYear && day == 1 && year == previousYear + 1);
}

// The date code the day should hold, for the message: the day after
// `previous`, or when no day before is known (or the day follows it but the
// model year starts on another day) the model year's first day in the year
// of `dateCode`.
std::string ExpectedDay(float previous, float dateCode, int firstDay) {
    if (previous != kNoDay && dateCode != static_cast<float>(NextDay(previous)))
        return numio::Format("%05d", NextDay(previous));
    const int year = dateCode >= 0.0f && dateCode < 1.0e7f ? static_cast<int>(dateCode) / kCodesPerYear : 0;
    return numio::Format("%05d", year * kCodesPerYear + firstDay);
}

// What the records before a model year did to it: a run finds each year by
// its byte offset, so a record of another length in an earlier year moves
// every year after it, and a day missing or repeated there makes them start
// on another day, however sound the year's own records are.
struct RecordsBefore {
    // The records before end exactly where the year starts.
    bool inPlace = false;
    // The first record of another length than the first one, named as a
    // record of the year would be; empty when there is none.
    std::string lengthFault;
    // The first day that does not follow the day before it; empty when
    // every day follows.
    std::string orderFault;
};

// Reads the records from line 2 up to byte `offset` (the start of a model
// year) one by one, for their lengths and the order of their days. Only a
// run that has already met a fault reads them: a sound year costs nothing.
RecordsBefore CheckRecordsBefore(std::FILE* file, int recordLength, long long offset) {
    RecordsBefore result;
    if (std::fseek(file, kWeatherHeaderLength, SEEK_SET) != 0) return result;
    constexpr int kKeep = kReadLineLength + kRecordMargin;
    char line[kKeep + 1];
    std::string layout;  // the last record of the first one's length
    float previous = kNoDay;
    long long position = kWeatherHeaderLength;
    for (long long fileLine = 2; position < offset; ++fileLine) {
        const long long length = ReadWholeLine(file, line, kKeep);
        if (length < 0) break;
        position += length;
        const std::string_view record(line, static_cast<std::size_t>(std::min<long long>(length, kKeep)));
        if (length == recordLength) {
            layout.assign(record);
        } else if (result.lengthFault.empty()) {
            result.lengthFault = LengthProblem(record, length <= kKeep, recordLength, fileLine,
                                               layout.empty() ? record : layout);
        }
        if (result.orderFault.empty()) {
            float dateCode = kNoDay;
            numio::Scan(record, "%f", &dateCode);
            if (!RunsOn(previous, dateCode, 0)) {
                result.orderFault =
                    DayName(record, fileLine) + " should be day " + ExpectedDay(previous, dateCode, 1);
            }
            previous = dateCode;
        }
    }
    result.inPlace = position == offset;
    return result;
}

}  // namespace

int CountWeatherYears(const std::string& fileName, float& latitude, float& elevation,
                      float& rainNitrogen) {
    std::string problem;
    return CountWeatherYears(fileName, latitude, elevation, rainNitrogen, problem);
}

int CountWeatherYears(const std::string& fileName, float& latitude, float& elevation,
                      float& rainNitrogen, std::string& problem) {
    // Reads the header and first record; writes the latitude, the elevation,
    // the nitrogen in rain and SouthernHemisphere.
    const std::string theFile = "The weather file " + fileName;
    const std::string selectAnother = "; please select another weather file.";
    problem.clear();

    // Open in binary mode, so that a line's length counts its line break.
    // Only a regular file: a FIFO would block here for ever.
    bool notRegular = false;
    FileHandle file(OpenRegularFile(fileName, "rb", notRegular));
    if (notRegular || (!file && errno == ENOENT)) {
        problem = theFile + (notRegular ? " is not a regular file" : " was not found") + selectAnother;
        return 0;
    }
    if (!file) {
        problem =
            theFile + " cannot be opened (" + std::generic_category().message(errno) + ")" + selectAnother;
        return 0;
    }

    // The header: five numbers from its sixth character.
    char header[kCountLineLength + 1];
    const int headerLength = ReadPiece(file.get(), header, kCountLineLength);
    float value[kHeaderValues + 1] = {};
    bool anyNumber = false;
    const std::string unreadValue =
        headerLength > kHeaderSkip
            ? UnreadHeaderValue(std::string_view(header + kHeaderSkip,
                                                 static_cast<std::size_t>(headerLength - kHeaderSkip)),
                                value, anyNumber)
            : std::string();

    // The first record gives the record length.
    char record[kCountLineLength + 1];
    const int recordLength = ReadPiece(file.get(), record, kCountLineLength);

    // Its size in bytes, while it is open.
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());

    // Close.
    file.reset();

    // A file without a whole header, five header numbers that a site can
    // have and a first record of a known length is no weather file: it
    // holds no years, and the hemisphere and the header values stay as they
    // were.
    const std::string noYear = theFile + " holds no whole year" + selectAnother;
    const bool lostCarriageReturns =
        LinesLostTheirCarriageReturns(header, headerLength, record, recordLength);
    if (lostCarriageReturns || LinesGainedCarriageReturns(header, headerLength, record, recordLength)) {
        problem = theFile + " holds no whole year: its " + (lostCarriageReturns ? "CR LF" : "LF") +
                  " line ends were converted to " + (lostCarriageReturns ? "LF" : "CR LF") +
                  ", which moves every record. Please restore the file as it was written (weather files are "
                  "binary) or select another one.";
        return 0;
    }
    if ((size >= 0 && size < kWeatherHeaderLength) || headerLength <= kHeaderSkip ||
        (!unreadValue.empty() && !anyNumber)) {
        problem = noYear;
        return 0;
    }
    // A damaged header: the code cut into a value, a value that cannot be
    // read or is one too many, a value no site can have, or a header of
    // another length (every record is found from byte 37 on).
    const std::string fixHeader = "; please correct its header or select another weather file.";
    const std::string codeProblem =
        StationCodeProblem(std::string_view(header, static_cast<std::size_t>(headerLength)));
    if (!codeProblem.empty()) {
        problem = theFile + ": " + codeProblem + fixHeader;
        return 0;
    }
    if (!unreadValue.empty()) {
        problem = theFile + ": " + unreadValue + fixHeader;
        return 0;
    }
    for (int index = 1; index <= kHeaderValues; ++index) {
        const std::string valueProblem = HeaderValueProblem(index, value[index]);
        if (!valueProblem.empty()) {
            problem = theFile + ": " + valueProblem + fixHeader;
            return 0;
        }
    }
    const std::string lengthProblem = HeaderLengthProblem(header, headerLength, kCountLineLength);
    if (!lengthProblem.empty()) {
        problem = theFile + ": its header (line 1) " + lengthProblem + fixHeader;
        return 0;
    }
    // The first record gives every record's length: one of another length
    // is named with its line and its length.
    if (recordLength != kShortWeatherRecord && recordLength != kLongWeatherRecord) {
        if (recordLength <= 0) {
            problem = noYear;
        } else {
            const std::string length =
                recordLength == kCountLineLength && record[recordLength - 1] != '\n'
                    ? numio::Format("is longer than %d bytes", kCountLineLength)
                    : numio::Format("is %d bytes long with its line break", recordLength);
            problem = numio::Format("%s holds no whole year: its first record (line 2) %s, not %d or %d%s",
                                    theFile, length, kShortWeatherRecord, kLongWeatherRecord, selectAnother);
        }
        return 0;
    }

    latitude = value[1];
    elevation = value[3];
    rainNitrogen = value[5];

    // The whole part of header value 4 is the hemisphere flag.
    SouthernHemisphere = static_cast<int>(value[4]);

    // Whole years of 365 records.
    int years = 0;
    if (size >= 0)
        years = static_cast<int>((size - kWeatherHeaderLength) /
                                 (recordLength * static_cast<long>(kDaysPerYear)));

    // The last year of a southern file lacks its second half.
    if (SouthernHemisphere == kSouthern && years > 0) years -= 1;

    // A file without one whole year has no year to run.
    if (years == 0) problem = noYear;
    return years;
}

std::string PartYearWarning(const std::string& fileName, const std::string& shownName, int firstYear,
                            int lastYear) {
    if (firstYear < 1 || lastYear < firstYear) return {};
    bool notRegular = false;
    FileHandle file(OpenRegularFile(fileName, "rb", notRegular));
    if (!file) return {};

    // The record length, from the first record, and the file's size.
    char line[kCountLineLength + 1];
    if (ReadPiece(file.get(), line, kCountLineLength) != kWeatherHeaderLength) return {};
    const int recordLength = ReadPiece(file.get(), line, kCountLineLength);
    if (recordLength != kShortWeatherRecord && recordLength != kLongWeatherRecord) return {};
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return {};
    const long long size = std::ftell(file.get());
    const long long yearBytes = static_cast<long long>(recordLength) * kDaysPerYear;
    if (size < kWeatherHeaderLength + yearBytes) return {};

    // The bytes after the last whole year of the file. The whole years end
    // at a line break, unless a record of another length before moved them.
    const long long wholeYears = (size - kWeatherHeaderLength) / yearBytes;
    const long long partBytes = (size - kWeatherHeaderLength) % yearBytes;
    if (partBytes == 0) return {};
    const long long partStart = kWeatherHeaderLength + wholeYears * yearBytes;
    if (std::fseek(file.get(), static_cast<long>(partStart - 1), SEEK_SET) != 0 ||
        std::fgetc(file.get()) != '\n')
        return {};

    // The bytes after the last whole year: the days of a part year, a last
    // line too short for a record, and blank lines at the end of the file
    // (only white space in each), which hold no day.
    std::string tail(static_cast<std::size_t>(partBytes), '\0');
    if (std::fseek(file.get(), static_cast<long>(partStart), SEEK_SET) != 0 ||
        std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size())
        return {};
    constexpr std::string_view kBlank = " \t\r\n\v\f";
    const std::size_t lastPrinted = tail.find_last_not_of(kBlank);
    const std::size_t daysEnd =
        lastPrinted == std::string::npos ? 0 : std::min(tail.find('\n', lastPrinted), tail.size() - 1) + 1;
    const std::string_view blank = std::string_view(tail).substr(daysEnd);
    const auto blankLines = static_cast<long long>(std::ranges::count(blank, '\n') +
                                                   (!blank.empty() && blank.back() != '\n' ? 1 : 0));
    const long long days = static_cast<long long>(daysEnd) / recordLength;
    const long long cutBytes = static_cast<long long>(daysEnd) % recordLength;
    const long long firstPartLine = 2 + wholeYears * kDaysPerYear;
    auto lines = [](long long first, long long count) {
        return count == 1 ? numio::Format("line %d", first)
                          : numio::Format("lines %d to %d", first, first + count - 1);
    };
    const long long firstBlankLine = firstPartLine + days + (cutBytes > 0 ? 1 : 0);
    const std::string blankText =
        (blankLines == 1 ? std::string("a blank line") : numio::Format("%d blank lines", blankLines)) + " (" +
        lines(firstBlankLine, blankLines) + ")";
    std::string part;
    if (daysEnd == 0) {
        // The file holds whole years and blank lines after them: the run
        // takes the file's last years all the same.
        part = numio::Format(
            "The weather file %s ends with %s after its last whole year, which the run leaves out", shownName,
            blankText);
    } else {
        part = numio::Format("The weather file %s ends within a year", shownName);
        if (days > 0) part += numio::Format(", after %d of its days (%s)", days, lines(firstPartLine, days));
        if (cutBytes > 0) {
            part += numio::Format(" %s a last line cut short: line %d holds %d %s, not %d",
                                  days > 0 ? "and" : "with", firstPartLine + days, cutBytes,
                                  cutBytes == 1 ? "byte" : "bytes", recordLength);
        }
        if (blankLines > 0) part += ", then " + blankText;
    }

    // The years the run takes, by their place and by the calendar years of
    // their first days' date codes (a two-digit year below 50 is of the
    // 2000s, as the weather summary tells it).
    const bool southern = SouthernHemisphere == kSouthern;
    auto calendarYear = [&](int modelYear) {
        long long offset = kWeatherHeaderLength + yearBytes * (modelYear - 1);
        if (southern) offset += static_cast<long long>(kSouthernShiftRecords) * recordLength;
        int year = 0;
        int day = 0;
        if (!SplitDateCode(DateCodeAt(file.get(), offset, recordLength), year, day)) return 0;
        year += 1900;
        return year < 1950 ? year + 100 : year;
    };
    const int firstCalendar = calendarYear(firstYear);
    const int lastCalendar = calendarYear(lastYear);
    std::string taken;
    std::string calendar;
    if (firstYear == lastYear) {
        taken = numio::Format("year %d", firstYear);
        calendar = numio::Format("%d", firstCalendar);
    } else {
        const char* joint = lastYear == firstYear + 1 ? "and" : "to";
        taken = numio::Format("years %d %s %d", firstYear, joint, lastYear);
        calendar = numio::Format("%d %s %d", firstCalendar, joint, lastCalendar);
    }
    if (southern) calendar = numio::Format("July %d to June %d", firstCalendar, lastCalendar + 1);
    const bool named = firstCalendar > 0 && lastCalendar > 0;
    return numio::Format(daysEnd == 0 ? "%s: it simulates %s of the file%s."
                                      : "%s. The run takes whole years only: it simulates %s of the file%s.",
                         part, taken, named ? " (" + calendar + ")" : std::string());
}

void ReadWeatherYear(const std::string& fileName, GeneralRecord& general, int simulationYear,
                     int firstWeatherYear) {
    // Reads SouthernHemisphere; writes the
    // seven daily series of general.WeatherYear (wind only from 43-byte
    // records).
    FileHandle file;
    auto fail = [&file](const std::string& text) {
        platform::ShowMessage(text);
        file.reset();
        throw CUserException();
    };

    // Open in binary mode. A file that is gone by now is an error like any
    // other: there is no weather to simulate with. Only a regular file: a
    // FIFO would block the run for ever.
    bool notRegular = false;
    file.reset(OpenRegularFile(fileName, "rb", notRegular));
    if (notRegular) fail(kOpenError + fileName + " (not a regular file)");
    if (!file) fail(kOpenError + fileName);

    // Header and first record; the first record gives the record length.
    // Every year is found from byte 37 on: a header of another length
    // would move every record.
    char line[kReadLineLength + kRecordMargin + 1];
    const int headerLength = ReadPiece(file.get(), line, kReadLineLength);
    if (headerLength > 0) {
        const std::string headerProblem = HeaderLengthProblem(line, headerLength, kReadLineLength);
        if (!headerProblem.empty())
            fail(std::string(kRecordLengthError) + "\nThe header (line 1) " + headerProblem);
    }
    int recordLength = ReadPiece(file.get(), line, kReadLineLength);
    if (recordLength < 0) recordLength = 0;
    const int firstLength = recordLength;
    // How the file lays its columns out, for the messages: the first record
    // at first, then the day before.
    std::string layout(line, static_cast<std::size_t>(recordLength));

    // Simulated year y reads file year f + y - 1; a southern model year
    // starts 182 records into its file year.
    const long long fileYearIndex = static_cast<long long>(simulationYear - 1) + (firstWeatherYear - 1);
    if (fileYearIndex < 0) fail(kMissingYearError);
    long long offset =
        kWeatherHeaderLength + static_cast<long long>(recordLength) * kDaysPerYear * fileYearIndex;
    if (SouthernHemisphere == kSouthern)
        offset += static_cast<long long>(kSouthernShiftRecords) * recordLength;

    // Position the file. The date code of the record before the model
    // year, when there is one, tells which day the year must start with.
    const float dayBefore = recordLength > 0 && offset > kWeatherHeaderLength
                                ? DateCodeAt(file.get(), offset - recordLength, recordLength)
                                : kNoDay;
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) fail(kMissingYearError);

    // A fault met in the year may come from the records before it, which
    // moved the year or made it start on another day: the first such record
    // is named instead, where it lies. A day out of order is blamed on them
    // only when it is the year's first day.
    auto failInYear = [&](const std::string& text, bool firstDayOutOfOrder = false) {
        if ((firstLength == kShortWeatherRecord || firstLength == kLongWeatherRecord) &&
            offset > kWeatherHeaderLength) {
            const RecordsBefore before = CheckRecordsBefore(file.get(), firstLength, offset);
            if (!before.inPlace && !before.lengthFault.empty()) {
                fail(std::string(kRecordLengthError) + "\n" + before.lengthFault +
                     "; every record after it is out of place");
            }
            if (firstDayOutOfOrder && !before.orderFault.empty())
                fail(kDayError + before.orderFault + kDayRule);
        }
        fail(text);
    };

    // The 365 days. A record that cannot be read means the file ends
    // before the year asked for. Each day must hold weather and follow
    // the day before it; messages name the day by its date code and its
    // line in the file, and the column at fault.
    ::WeatherYear& weather = general.WeatherYear;
    const long long firstLine = recordLength > 0 ? 2 + (offset - kWeatherHeaderLength) / recordLength : 2;
    const int firstDay = SouthernHemisphere == kSouthern ? kSouthernFirstDay : 1;
    // Every day's record has the length of the first one: a record of the
    // other layout in their midst is damaged (and would move the days
    // after it).
    const int pieceLength = std::min(firstLength, kReadLineLength) + kRecordMargin;
    // The days whose mean or minimum temperature lies above their maximum,
    // and the first of them, named.
    int invertedDays = 0;
    std::string firstInverted;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const long long fileLine = firstLine + d - 1;
        recordLength = ReadPiece(file.get(), line, pieceLength);
        if (recordLength < 0) {
            failInYear(numio::Format("%s\nThe file ends before line %d, day %d of simulated year %d",
                                     kMissingYearError, fileLine, d, simulationYear));
        }
        const std::string_view record(line, static_cast<std::size_t>(recordLength));
        // The layout for a message about this record: the first record of
        // the file has none before it, so the record after it shows it.
        auto layoutFor = [&]() {
            if (layout != record) return layout;
            char next[kReadLineLength + kRecordMargin + 1];
            const int nextLength = ReadPiece(file.get(), next, pieceLength);
            return nextLength > 0 ? std::string(next, static_cast<std::size_t>(nextLength)) : layout;
        };
        const bool longRecord = recordLength == kLongWeatherRecord;
        if (recordLength != firstLength || (recordLength != kShortWeatherRecord && !longRecord)) {
            const bool whole = recordLength < pieceLength || record.back() == '\n';
            failInYear(std::string(kRecordLengthError) + "\n" +
                       LengthProblem(record, whole, firstLength, fileLine, layoutFor()));
        }
        // One number in each column, and nothing else.
        const char* const* columns = longRecord ? kLongColumns : kShortColumns;
        const int columnCount = longRecord ? ColumnCount(kLongColumns) : ColumnCount(kShortColumns);
        float read[ColumnCount(kLongColumns)] = {};
        if (!ReadRecordValues(record, columnCount, read)) {
            failInYear(std::string(longRecord ? kLongValuesError : kShortValuesError) + "\n" +
                       DayName(record, fileLine) + ", " +
                       RecordFault(record, columns, columnCount, layoutFor()));
        }
        weather.DateCode(d) = read[0];
        weather.SolarRadiation(d) = read[1];
        if (longRecord) {
            weather.MeanTemperature(d) = read[2];
            weather.MaxTemperature(d) = read[3];
            weather.MinTemperature(d) = read[4];
            weather.Precipitation(d) = read[5];
            weather.Wind(d) = read[6];
        } else {
            weather.MaxTemperature(d) = read[2];
            weather.MinTemperature(d) = read[3];
            weather.Precipitation(d) = read[4];
            weather.MeanTemperature(d) = (weather.MaxTemperature(d) + weather.MinTemperature(d)) / 2.0f;
        }
        const float dateCode = weather.DateCode(d);
        // The values of the record (a 31-byte record holds no mean and no wind).
        const std::pair<float, const ValueLimits*> values[] = {
            {weather.SolarRadiation(d), &kRadiationLimits},
            {weather.MeanTemperature(d), longRecord ? &kMeanLimits : nullptr},
            {weather.MaxTemperature(d), &kMaxLimits},
            {weather.MinTemperature(d), &kMinLimits},
            {weather.Precipitation(d), &kPrecipitationLimits},
            {weather.Wind(d), longRecord ? &kWindLimits : nullptr}};
        for (const auto& [value, limits] : values) {
            if (limits == nullptr) continue;
            const std::string problem = ValueProblem(value, *limits, record, fileLine);
            if (!problem.empty()) failInYear(kValueError + problem);
        }
        const float previous = d > 1 ? weather.DateCode(d - 1) : dayBefore;
        if (!RunsOn(previous, dateCode, d == 1 ? firstDay : 0)) {
            failInYear(kDayError + DayName(record, fileLine) + " should be day " +
                           ExpectedDay(previous, dateCode, firstDay) + kDayRule,
                       d == 1);
        }
        // A mean or minimum temperature above the day's maximum is no
        // weather either, but real stations record such days now and then:
        // the year is read, and the first such day and their count are
        // said once after it.
        if (weather.MeanTemperature(d) > weather.MaxTemperature(d) ||
            weather.MinTemperature(d) > weather.MaxTemperature(d)) {
            if (invertedDays == 0) {
                const bool minimum = weather.MinTemperature(d) > weather.MaxTemperature(d);
                firstInverted = numio::Format(
                    "%s of the weather file %s: its %s temperature %g C lies above its maximum %g C",
                    DayName(record, fileLine), fileName, minimum ? "minimum" : "mean",
                    minimum ? weather.MinTemperature(d) : weather.MeanTemperature(d),
                    weather.MaxTemperature(d));
            }
            ++invertedDays;
        }
        layout.assign(record);
    }

    // Close.
    file.reset();

    if (invertedDays > 1) {
        firstInverted += numio::Format(
            "; %d days of this year have a mean or minimum temperature above their maximum", invertedDays);
    }
    if (invertedDays > 0) AppendWarningLine(simulationYear, firstInverted);
}

void FormatFileTime(const std::string& fileName, std::string& text) {
    // The file's status.
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(fileName, error);
    // A blank when the time cannot be told (assigned as one character:
    // GCC 12 takes the assignment of a literal here for an overlapping copy
    // in optimised builds and warns).
    if (error) {
        text.assign(1, ' ');
        return;
    }

    // Local calendar time of the last modification.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(modified));
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr) {
        text.assign(1, ' ');
        return;
    }
    text = numio::Format("%02d/%02d/%04d %02d:%02d:%02d", local->tm_mon + 1, local->tm_mday,
                         local->tm_year + 1900, local->tm_hour, local->tm_min, local->tm_sec);
}
