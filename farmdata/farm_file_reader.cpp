// The farm file's reader: CNexulFarm::Read and its messages.
//
// Called by: CNexulFarm::Read's callers (the main frame's farm-file
// commands, tools and tests) and the writer, which reads back what it wrote.
// Calls: the line table (farm_file_lines.h), the reading of a line
// (farm_file_line_reading.h), OpenRegularFile, platform::ShowMessage,
// numio::Format, HoldsFolderSeparator, CopyText.
//
// The reader reads the file section by section, each after its title line,
// and stops with a message naming the line and column at the first value it
// cannot take. A line repeated or added in a section is told from a value
// typed wrong.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/farm_file_line_reading.h"
#include "farmdata/farm_file_lines.h"
#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "farmdata/regular_file.h"
#include "farmdata/run_settings.h"
#include "farmdata/text.h"

using namespace farm_file_detail;

namespace {

constexpr std::size_t kTitleCompareLength = 8;  // characters of line 1 that must match
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // UTF-8, as some editors start a file

// Codes of ReportFileError.
constexpr int kFileNotFound = 0;
constexpr int kNotValidFarmFile = 1;
constexpr int kNotCompatible = 2;

// Not through Cell::StoreFileValue: a 0 that stands for a default stores the
// default as the record holds it, and the integers go in as read.
void StoreNumberLine(const DataLine& line, const LineValues& values, FarmRecord& record) {
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
        const Cell& cell = line.cells[c];
        if (!cell.IsRead()) continue;
        switch (cell.kind) {
            case ValueKind::Int:
                cell.Of<std::int32_t>(record) = static_cast<std::int32_t>(values.integers[c]);
                break;
            case ValueKind::Byte:
                cell.Of<std::int8_t>(record) = static_cast<std::int8_t>(values.integers[c]);  // fits: checked
                break;
            case ValueKind::WholeFloat: {
                auto whole = static_cast<int>(values.integers[c]);
                if (whole == 0 && cell.hasZeroDefault) whole = static_cast<int>(cell.zeroDefault);
                cell.Of<float>(record) = static_cast<float>(whole);
                break;
            }
            case ValueKind::Float: {
                const float read = values.reals[c];
                cell.Of<float>(record) =
                    (read == 0.0f && cell.hasZeroDefault) ? cell.zeroDefault : read * cell.scale;
                break;
            }
            case ValueKind::None:
                break;
        }
    }
}

char (&NameField(Layout layout, FarmRecord& record))[kFileNameLength] {
    return layout == Layout::WeatherName ? record.WeatherFileName : record.OutputBaseName;
}

// Whether `text` is NaN or an infinity as typed ("nan", "-inf"), rather
// than a number too large for its field ("1e39").
bool NotFinite(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && !std::isfinite(value);
}

// Drops the carriage return before a line's break (or at the end of a last
// line without one): files written on Windows end their lines with both.
void DropCarriageReturn(std::string& line) {
    const bool hasBreak = !line.empty() && line.back() == '\n';
    const std::size_t end = hasBreak ? line.size() - 1 : line.size();
    if (end > 0 && line[end - 1] == '\r') line.erase(end - 1, 1);
}

std::string TrimTrailingWhiteSpace(std::string text) {
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// The text of a file shown in a message: its first 30 characters (and "..."
// when there are more), each control character shown as '?'.
std::string Excerpt(std::string_view text) {
    constexpr std::size_t kShown = 30;
    const bool cut = text.find_first_not_of(kWhiteSpace, kShown) != std::string_view::npos;
    std::string shown = TrimTrailingWhiteSpace(std::string(text.substr(0, kShown)));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return cut ? shown + "..." : shown;
}

// The number lines of a section read so far, with their texts.
class SectionLines {
public:
    void Add(const DataLine& line, std::string_view text) {
        lines_.push_back({&line, TrimTrailingWhiteSpace(std::string(text))});
    }

    // The file line of the last line read that is the same as the line
    // before it, or 0.
    int RepeatedLine() const {
        for (std::size_t k = lines_.size(); k-- > 1;) {
            if (lines_[k].text == lines_[k - 1].text &&
                lines_[k].line->number == lines_[k - 1].line->number + 1)
                return lines_[k].line->number;
        }
        return 0;
    }

    // Whether `text` is the last line read, but for blanks at its end.
    bool IsLastLine(std::string_view text) const {
        return !lines_.empty() && lines_.back().text == TrimTrailingWhiteSpace(std::string(text));
    }

    // Whether `text` reads without a problem as the last line read.
    bool ReadsAsLastLine(std::string_view text) const {
        if (lines_.empty()) return false;
        const DataLine& last = *lines_.back().line;
        LineValues values;
        const LineReading reading = ReadNumberLine(last, text, values);
        return reading.problem == LineProblem::None &&
               FirstUnusableColumn(last, values, reading.found).column < 0 &&
               FirstColumnOutOfRange(last, values, reading.found) < 0;
    }

private:
    struct Read {
        const DataLine* line;
        std::string text;
    };
    std::vector<Read> lines_;
};

}  // namespace

// ---- Messages ---------------------------------------------------------------------

void CNexulFarm::ReportFileError(const std::string& fileName, int code) {
    switch (code) {
        case kFileNotFound:
            platform::ShowMessage(numio::Format("Farm File: %s not found.", fileName));
            break;
        case kNotValidFarmFile:
            platform::ShowMessage(numio::Format("Farm File: %s not a valid farm file.", fileName));
            break;
        case kNotCompatible:
            platform::ShowMessage(numio::Format(
                "Farm File: %s is not compatible with the current version of Ostravin.", fileName));
            break;
        default:
            break;
    }
}

void CNexulFarm::ReportOpenFailure(int error) {
    if (error == ENOENT || error == 0) {
        ReportFileError(m_fileName, kFileNotFound);
        return;
    }
    platform::ShowMessage(numio::Format("Farm File: %s cannot be opened (%s).", m_fileName,
                                        std::generic_category().message(error)));
}

namespace {

// LinePlace at the start of a sentence.
std::string LinePlaceFirst(int titleLine, int lineInSection) {
    std::string place = CNexulFarm::LinePlace(titleLine, lineInSection);
    place.front() = 'L';
    return place;
}

// " Line 3 of MANURE INFORMATION (line 114 of the file) is the same as the
// line before it." for file line `repeatedLine` of the section titled on
// `titleLine`; empty when no line is known to be repeated (0).
std::string RepeatedLineText(int titleLine, int repeatedLine) {
    if (repeatedLine <= 0) return {};
    return numio::Format(" %s is the same as the line before it.",
                         LinePlaceFirst(titleLine, repeatedLine - titleLine));
}

}  // namespace

void CNexulFarm::ReportShortLine(int titleLine, int required, int found, int lineInSection) {
    platform::ShowMessage(numio::Format("Only %d of %d values found in %s ", found, required,
                                        LinePlace(titleLine, lineInSection)));
}

void CNexulFarm::ReportUnusableValue(int titleLine, int lineInSection, int column, std::string_view value,
                                     std::string_view lowest, std::string_view highest) {
    platform::ShowMessage(numio::Format("Value %s in column %d of %s is not a number within %s and %s.",
                                        Excerpt(value), column, LinePlace(titleLine, lineInSection), lowest,
                                        highest));
}

void CNexulFarm::ReportUnusableValue(int titleLine, int lineInSection, int column, std::string_view value,
                                     std::string_view range) {
    platform::ShowMessage(numio::Format("Value %s in column %d of %s is not a number within its range: %s.",
                                        Excerpt(value), column, LinePlace(titleLine, lineInSection), range));
}

void CNexulFarm::ReportValueOutOfRange(int titleLine, int lineInSection, int column, std::string_view value,
                                       std::string_view range) {
    platform::ShowMessage(numio::Format("Value %s in column %d of %s is outside its range: %s.", Excerpt(value),
                                        column, LinePlace(titleLine, lineInSection), range));
}

void CNexulFarm::ReportNotOneNumber(int titleLine, int lineInSection, int column, std::string_view value,
                                    bool integer) {
    const std::string_view digits = value.substr(value.starts_with('-') || value.starts_with('+') ? 1 : 0);
    const bool hexadecimal = digits.starts_with("0x") || digits.starts_with("0X");
    const char* format =
        "Value %s in column %d of %s is not a number: the decimal sign is a point, "
        "and a number must not run into the next one.";
    if (integer) {
        format = "Value %s in column %d of %s is not a whole number.";
    } else if (hexadecimal) {
        format = "Value %s in column %d of %s is not a number: numbers are written in decimal.";
    }
    platform::ShowMessage(numio::Format(format, Excerpt(value), column, LinePlace(titleLine, lineInSection)));
}

void CNexulFarm::ReportBlankInColumn(int titleLine, int lineInSection, int column, std::string_view written,
                                     std::string_view asWriter, int width) {
    const std::string place = LinePlace(titleLine, lineInSection);
    if (asWriter.empty()) {
        platform::ShowMessage(
            numio::Format("Column %d of %s is blank, but the numbers of this line touch, each filled with "
                          "zeros to %d places.",
                          column, place, width));
        return;
    }
    platform::ShowMessage(numio::Format(
        "Value \"%s\" in column %d of %s is padded with blanks, but the numbers of this line touch, each "
        "filled with zeros to %d places: write %s.",
        written, column, place, width, asWriter));
}

void CNexulFarm::ReportNoNumber(int titleLine, int lineInSection, int column, std::string_view value,
                                bool integer) {
    platform::ShowMessage(numio::Format("Value %s in column %d of %s is not %s.", Excerpt(value), column,
                                        LinePlace(titleLine, lineInSection),
                                        integer ? "a whole number" : "a number"));
}

void CNexulFarm::ReportTextAfterValues(int titleLine, int lineInSection, int values, std::string_view text) {
    platform::ShowMessage(numio::Format("%s holds text after its %d values: %s",
                                        LinePlaceFirst(titleLine, lineInSection), values, Excerpt(text)));
}

void CNexulFarm::ReportLineAfterEnd(int fileLine, std::string_view text, int repeatedLine) {
    const int lastTitle = kSectionTitleLines[std::size(kSectionTitleLines) - 1];
    platform::ShowMessage(numio::Format(
        "%s comes after the last line of the farm file, %s: a line repeated or added in the section moves "
        "every line after it down.%s The line holds: %s",
        LinePlaceFirst(lastTitle, fileLine - lastTitle), LinePlace(lastTitle, kFileLines - lastTitle),
        RepeatedLineText(lastTitle, repeatedLine), Excerpt(text)));
}

void CNexulFarm::ReportShiftedLine(int titleLine, int lineInSection, int repeatedLine,
                                   std::string_view text) {
    platform::ShowMessage(numio::Format(
        "%s cannot be read: it holds what the line before it holds, as a line repeated or added in %s moves "
        "every line after it down.%s The line holds: %s",
        LinePlaceFirst(titleLine, lineInSection), SectionName(titleLine),
        RepeatedLineText(titleLine, repeatedLine), Excerpt(text)));
}

// ---- Reader -----------------------------------------------------------------------

// Reads one line with its line break; a carriage return before the break
// is dropped. Reads no further than the longest line a farm file holds:
// TooLong for a longer one (a file that is no farm file, or a line that
// runs on). End at the end of the file or on a read error (the line then
// counts as missing).
CNexulFarm::LineRead CNexulFarm::ReadLine(std::string& line) {
    std::FILE* file = m_file.get();
    if (file == nullptr) return LineRead::End;
    // The line, a carriage return and the line break.
    constexpr std::size_t kMostRead = kLongestFarmFileLine + 2;
    std::string text;
    int c = 0;
    while (text.size() < kMostRead && (c = std::getc(file)) != EOF) {
        text.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    if (std::ferror(file) || text.empty()) return LineRead::End;
    DropCarriageReturn(text);
    const std::size_t length = text.back() == '\n' ? text.size() - 1 : text.size();
    if (length > kLongestFarmFileLine) return LineRead::TooLong;
    line = std::move(text);
    return LineRead::Line;
}

// ReadLine of line `fileLine` (from the top of the file): a line too long
// for a farm file closes the file and is refused, naming it.
CNexulFarm::LineRead CNexulFarm::ReadFileLine(std::string& line, int fileLine) {
    const LineRead read = ReadLine(line);
    if (read == LineRead::TooLong) {
        Close();
        ReportLongLine(fileLine);
    }
    return read;
}

void CNexulFarm::ReportLongLine(int fileLine) {
    platform::ShowMessage(numio::Format(
        "Farm File: %s not a valid farm file: line %d is longer than %d characters, the longest line a farm "
        "file holds.",
        m_fileName, fileLine, static_cast<int>(kLongestFarmFileLine)));
}

bool CNexulFarm::Read(const std::string& fileName, FarmRecord* record) {
    m_fileName = fileName;
    m_record = record;
    m_target = record;
    const bool complete = CheckHeader() && ReadSimulation() && ReadSoil() && ReadPasture() && ReadStorage() &&
                          ReadHerd() && ReadFeed() && ReadManure();
    Close();
    m_target = nullptr;
    return complete;
}

bool CNexulFarm::CheckHeader() {
    // Only a regular file: a FIFO would block the read for ever, and a
    // device such as /dev/zero never ends.
    bool notRegular = false;
    errno = 0;
    m_file.reset(OpenRegularFile(m_fileName, "rb", notRegular));
    const int openError = errno;
    if (notRegular) {
        platform::ShowMessage(numio::Format("Farm File: %s is not a regular file.", m_fileName));
        return false;
    }
    if (!m_file) {
        ReportOpenFailure(openError);
        return false;
    }
    std::string first;
    const LineRead read = ReadLine(first);
    if (read == LineRead::End) {
        Close();
        ReportFileError(m_fileName, kFileNotFound);
        return false;
    }
    // (A first line too long for a farm file is kept to its first characters.)
    if (read == LineRead::TooLong) {
        std::rewind(m_file.get());
        first.assign(kByteOrderMark.size() + kTitleCompareLength, '\0');
        first.resize(std::fread(first.data(), 1, first.size(), m_file.get()));
    }
    // Some editors save a UTF-8 file with a byte-order mark before its text.
    if (first.starts_with(kByteOrderMark)) first.erase(0, kByteOrderMark.size());
    if (std::string_view(first).substr(0, kTitleCompareLength) !=
        FarmFileTitle.substr(0, kTitleCompareLength)) {
        Close();
        ReportFileError(m_fileName, kNotCompatible);
        return false;
    }
    if (read == LineRead::TooLong) {
        Close();
        ReportLongLine(1);
        return false;
    }
    return true;
}

bool CNexulFarm::SeekSection(int titleLine) {
    std::rewind(m_file.get());
    // The title line, or the last line there is when the file ends before it.
    std::string candidate;
    std::string line;
    int lines = 0;
    for (int n = 1; n <= titleLine; ++n) {
        const LineRead read = ReadFileLine(line, n);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) return false;
        candidate = line;
        lines = n;
    }
    const std::string found = TrimTrailingWhiteSpace(std::move(candidate));
    if (lines == titleLine && found == SectionName(titleLine)) return true;
    Close();
    ReportBadSectionTitle(titleLine, lines, found);
    return false;
}

void CNexulFarm::ReportBadSectionTitle(int titleLine, int lastLine, std::string_view found) {
    const std::string_view title = SectionName(titleLine);
    if (lastLine < titleLine) {
        platform::ShowMessage(numio::Format(
            "Problem in %s data section of farm file: the file ends after line %d, before the section's "
            "title on line %d.",
            title, lastLine, titleLine));
        return;
    }
    platform::ShowMessage(numio::Format(
        "Problem in %s data section of farm file: line %d of the file should hold the title %s but holds "
        "\"%s\".",
        title, titleLine, title, Excerpt(found)));
}

bool CNexulFarm::ReadSimulation() {
    return ReadSection(2);
}

bool CNexulFarm::ReadSoil() {
    return ReadSection(10);
}

bool CNexulFarm::ReadPasture() {
    return ReadSection(28);
}

bool CNexulFarm::ReadStorage() {
    return ReadSection(37);
}

bool CNexulFarm::ReadHerd() {
    return ReadSection(47);
}

bool CNexulFarm::ReadFeed() {
    return ReadSection(70);
}

bool CNexulFarm::ReadManure() {
    return ReadSection(111);
}

// Whether the section titled on `titleLine` holds a line more than its own,
// as a line repeated or added in it makes it: the next section's title
// stands one line below its place, or, after the last section, text follows
// line 119. Reads on from the line after `fileLine`, the last line read; a
// read ends after it.
bool CNexulFarm::HoldsLineTooMany(int titleLine, int fileLine) {
    const int* next =
        std::upper_bound(std::begin(kSectionTitleLines), std::end(kSectionTitleLines), titleLine);
    std::string text;
    for (int n = fileLine + 1;; ++n) {
        if (ReadLine(text) != LineRead::Line) return false;
        if (next == std::end(kSectionTitleLines)) {
            if (n > kFileLines && text.find_first_not_of(kWhiteSpace) != std::string::npos) return true;
            continue;
        }
        const bool title = TrimTrailingWhiteSpace(text) == SectionName(*next);
        if (n == *next) {
            if (title) return false;
        } else if (n == *next + 1) {
            return title;
        }
    }
}

// Reads the data lines of the section titled on `titleLine` into m_target;
// after the last section, nothing but blank lines may follow.
// Writes: every member the section's lines hold.
bool CNexulFarm::ReadSection(int titleLine) {
    if (!SeekSection(titleLine)) return false;
    // The name lines do not empty the buffer: one that cannot be read keeps
    // what the buffer held.
    std::string buffer;
    // The section's number lines read so far, to tell a line repeated or
    // added in the section from a value typed wrong.
    SectionLines sectionLines;
    for (const DataLine& line : LinesOfSection(titleLine)) {
        if (IsNameLayout(line.layout)) {
            if (ReadFileLine(buffer, line.number) == LineRead::TooLong) return false;
            const std::string_view name = NameInLine(buffer, NameSeparator(line.layout));
            // A name too long for its field is not cut: the shorter name
            // could name another file. Nor is one that holds a NUL, which
            // would end it early.
            if (name.size() >= static_cast<std::size_t>(kFileNameLength)) {
                Close();
                platform::ShowMessage(numio::Format(
                    "Farm File: %s not a valid farm file: the %s on line %d has %d characters; a name has at "
                    "most %d.",
                    m_fileName, line.layout == Layout::OutputName ? "output name" : "weather file name",
                    line.number, static_cast<int>(name.size()), kFileNameLength - 1));
                return false;
            }
            if (name.find('\0') != std::string_view::npos) {
                Close();
                platform::ShowMessage(numio::Format(
                    "Farm File: %s not a valid farm file: the %s on line %d holds a NUL character.", m_fileName,
                    line.layout == Layout::OutputName ? "output name" : "weather file name", line.number));
                return false;
            }
            // The output files are written in the data folder, never elsewhere.
            if (line.layout == Layout::OutputName && HoldsFolderSeparator(name)) {
                Close();
                platform::ShowMessage(numio::Format(
                    "Farm File: %s not a valid farm file: the output name %s on line %d holds a folder "
                    "separator; the output files are written in the data folder.",
                    m_fileName, name, line.number));
                return false;
            }
            // An output name names the files whole: text after a blank would
            // be left out of them ("my farm" naming my.RPT), and no run
            // dialog writes a name with a blank.
            if (line.layout == Layout::OutputName && !name.empty()) {
                const std::size_t nameEnd = static_cast<std::size_t>(name.data() - buffer.data()) + name.size();
                const std::string rest = TrimTrailingWhiteSpace(std::string(UpToLineBreak(buffer.substr(nameEnd))));
                if (rest.find_first_not_of(' ') != std::string::npos) {
                    Close();
                    platform::ShowMessage(numio::Format(
                        "Farm File: %s not a valid farm file: the output name \"%s\" on line %d holds a blank; "
                        "an output name names the output files and holds none.",
                        m_fileName, Excerpt(std::string(name) + rest), line.number));
                    return false;
                }
            }
            CopyText(NameField(line.layout, *m_target), name);
            continue;
        }
        buffer.clear();
        if (ReadFileLine(buffer, line.number) == LineRead::TooLong) return false;
        const int lineInSection = line.number - titleLine;
        LineValues values;
        const LineReading reading = ReadNumberLine(line, buffer, values);
        const UnusableValue unusable = reading.problem == LineProblem::None
                                           ? FirstUnusableColumn(line, values, reading.found)
                                           : UnusableValue{};
        const int outOfRange = reading.problem == LineProblem::None && unusable.column < 0
                                   ? FirstColumnOutOfRange(line, values, reading.found)
                                   : -1;
        if (reading.problem != LineProblem::None || unusable.column >= 0 || outOfRange >= 0) {
            // A line repeated or added above this one has moved the lines
            // down: the line holds what the line before it should hold. A
            // line that is the same as the one before it is the repeated
            // line itself. An earlier pair of lines alike is blamed only
            // when the section holds a line more than its own: two rows of
            // a table may well be alike (two soil rows, two rows of beef
            // options), and a line that fails below them then fails for
            // what it holds.
            const bool sameAsLast = sectionLines.IsLastLine(buffer);
            const int repeated = sameAsLast ? line.number : sectionLines.RepeatedLine();
            if (repeated > 0 && sectionLines.ReadsAsLastLine(buffer) &&
                (sameAsLast || HoldsLineTooMany(titleLine, line.number))) {
                Close();
                ReportShiftedLine(titleLine, lineInSection, repeated, buffer);
                return false;
            }
        }
        if (reading.problem != LineProblem::None) {
            Close();
            if (reading.problem == LineProblem::TooFewValues) {
                ReportShortLine(titleLine, line.required, reading.found, lineInSection);
            } else if (reading.problem == LineProblem::NotOneNumber) {
                const std::optional<BlankInColumn> blank =
                    line.layout == Layout::ZeroPaddedReal && IsTouchingNumbers(reading.text)
                        ? FirstColumnWithBlank(line, std::string_view(buffer).substr(0, buffer.find('\n')))
                        : std::nullopt;
                if (blank) {
                    ReportBlankInColumn(titleLine, lineInSection, blank->column + 1, blank->text,
                                        blank->asWriter, ColumnWidth(line.layout, blank->column));
                    return false;
                }
                ReportNotOneNumber(titleLine, lineInSection, reading.column, reading.text,
                                   IsIntegerLayout(line.layout));
            } else if (reading.problem == LineProblem::NoNumber) {
                ReportNoNumber(titleLine, lineInSection, reading.column, reading.text,
                               IsIntegerLayout(line.layout));
            } else {
                ReportTextAfterValues(titleLine, lineInSection, reading.found, reading.text);
            }
            return false;
        }
        if (unusable.column >= 0) {
            Close();
            // NaN or infinity in a value with a range of its own is named
            // with that range, the one a value typed there must keep; a
            // number too large for its field with what the field holds.
            const auto k = static_cast<std::size_t>(unusable.column);
            const Cell* cell = k < line.cells.size() ? &line.cells[k] : nullptr;
            if (cell != nullptr && cell->IsRead() && cell->range && NotFinite(unusable.text)) {
                ReportUnusableValue(titleLine, lineInSection, unusable.column + 1, unusable.text,
                                    cell->range->Text());
            } else {
                ReportUnusableValue(titleLine, lineInSection, unusable.column + 1, unusable.text, unusable.lowest,
                                    unusable.highest);
            }
            return false;
        }
        if (outOfRange >= 0) {
            Close();
            const auto k = static_cast<std::size_t>(outOfRange);
            ReportValueOutOfRange(titleLine, lineInSection, outOfRange + 1, values.texts[k],
                                  line.cells[k].range->Text());
            return false;
        }
        StoreNumberLine(line, values, *m_target);
        if (line.afterRead != nullptr) line.afterRead(*m_target, line.number);
        sectionLines.Add(line, buffer);
    }
    // A line repeated or added in the last section would move its later
    // values down a line unseen: the file ends with line 119.
    if (titleLine == kSectionTitleLines[std::size(kSectionTitleLines) - 1]) {
        for (int fileLine = kFileLines + 1;; ++fileLine) {
            const LineRead read = ReadFileLine(buffer, fileLine);
            if (read == LineRead::End) break;
            if (read == LineRead::TooLong) return false;
            if (buffer.find_first_not_of(kWhiteSpace) == std::string::npos) continue;
            Close();
            ReportLineAfterEnd(fileLine, buffer, sectionLines.RepeatedLine());
            return false;
        }
    }
    return true;
}
