// The farm file's writer: CNexulFarm::Write, the text it writes
// (FarmFileText) and the values it would not give back (FarmFileProblems).
//
// Called by: the main frame's save, the run sequence (FarmFileProblems),
// tools and tests.
// Calls: the line table (farm_file_lines.h), the reading of a line
// (farm_file_line_reading.h), numio::Format / FormatArgs / Scan,
// FileReplacement, BeginSavingOver, FinishSavingOver, the reader (to read back
// what it wrote), platform::ShowMessage / SetMessageHandler, FieldText.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/farm_file_line_reading.h"
#include "farmdata/farm_file_lines.h"
#include "farmdata/file_replacement.h"
#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "farmdata/text.h"

using namespace farm_file_detail;

namespace {

// A float truncated towards zero, kept within the int range.
int TruncateToWhole(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

// An integer line holds integer members and whole-number floats; a real
// line float members. Any other cell is written as 0.
long long IntegerToWrite(const Cell& cell, const FarmRecord& record) {
    if (cell.kind == ValueKind::Float) return 0;
    const double value = cell.FileValue(record);
    if (cell.kind == ValueKind::WholeFloat) return TruncateToWhole(static_cast<float>(value));
    return static_cast<long long>(value);
}

float RealToWrite(const Cell& cell, const FarmRecord& record) {
    if (cell.kind != ValueKind::Float) return 0.0f;
    return static_cast<float>(cell.FileValue(record));
}

std::string_view NameText(Layout layout, const FarmRecord& record) {
    return FieldText(layout == Layout::WeatherName ? record.WeatherFileName : record.OutputBaseName);
}

// ---- Writing a line and checking that it reads back ---------------------------------

std::string FormatDataLine(const DataLine& line, const FarmRecord& record) {
    if (IsNameLayout(line.layout)) {
        return numio::Format(LineFormat(line.layout), UpToLineBreak(NameText(line.layout, record)));
    }
    std::vector<numio::FormatArg> args;
    for (const Cell& cell : line.cells) {
        if (IsIntegerLayout(line.layout)) {
            args.emplace_back(IntegerToWrite(cell, record));
        } else {
            args.emplace_back(static_cast<double>(RealToWrite(cell, record)));
        }
    }
    return numio::FormatArgs(LineFormat(line.layout), args);
}

// The value a column printed with three decimals stands for.
float PrintedValue(float value) {
    float printed = 0.0f;
    numio::Scan(numio::Format("%.3f", static_cast<double>(value)), "%f", &printed);
    return printed;
}

bool SameReal(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The text with its first letter in upper case, to start a sentence.
std::string Capitalized(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// The title line of the section that holds data line `number`.
int TitleLineOf(int number) {
    int title = kSectionTitleLines[0];
    for (int candidate : kSectionTitleLines)
        if (candidate < number) title = candidate;
    return title;
}

// "column 3 of line 6 of FEED INFORMATION (line 76 of the file)".
std::string ColumnPlace(int number, std::size_t c) {
    const int title = TitleLineOf(number);
    return numio::Format("column %d of %s", static_cast<int>(c) + 1,
                         CNexulFarm::LinePlace(title, number - title));
}

// The value a column of a written line holds, as a message quotes it: a
// whole number, or a real with the three decimals the file keeps (without
// the zeros that pad it on the lines whose numbers touch).
std::string WrittenValueText(const DataLine& line, std::size_t c, const FarmRecord& record) {
    const Cell& cell = line.cells[c];
    if (IsIntegerLayout(line.layout)) return numio::Format("%lld", IntegerToWrite(cell, record));
    return numio::Format("%.3f", static_cast<double>(RealToWrite(cell, record)));
}

// Adds to `unreadable` each member of the written line `text` that the
// reader would not get back as written, in words: a number it refuses
// (beyond +/-kLargestFileNumber, not a number, outside the range of its
// meaning), a value that reads back as another or not at all, or a name
// cut short by a colon or a blank.
void FindUnreadableFields(const DataLine& line, std::string_view text, const FarmRecord& record,
                          std::vector<FarmFileProblem>& unreadable) {
    if (IsNameLayout(line.layout)) {
        const std::string_view written = UpToLineBreak(NameText(line.layout, record));
        const std::string_view back = NameInLine(text, NameSeparator(line.layout));
        if (back != written) {
            const char* what = line.layout == Layout::WeatherName ? "weather file name" : "output name";
            unreadable.push_back({numio::Format("the %s %s on line %d would read back as \"%s\"", what,
                                                written, line.number, back),
                                  false});
        }
        return;
    }
    LineValues back;
    const bool lineReads = ReadNumberLine(line, text, back).problem == LineProblem::None;
    const bool integer = IsIntegerLayout(line.layout);
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
        const Cell& cell = line.cells[c];
        if (!cell.IsRead()) continue;
        const std::string value = WrittenValueText(line, c, record);
        const std::string place = ColumnPlace(line.number, c);
        const double written = integer ? static_cast<double>(IntegerToWrite(cell, record))
                                       : static_cast<double>(PrintedValue(RealToWrite(cell, record)));
        if (!IsUsableFileNumber(written)) {
            unreadable.push_back(
                {numio::Format("the value %s in %s does not fit its column", value, place), true});
            continue;
        }
        // A value outside the range the reader holds it to makes the reader
        // refuse the file; a 0 that stands for the default reads as the default.
        const bool zeroDefault = cell.hasZeroDefault && written == 0.0;
        if (cell.range && cell.range->use == FarmUse::EveryFarm && !zeroDefault &&
            !cell.range->Holds(written)) {
            unreadable.push_back({numio::Format("the value %s in %s is outside its range: %s", value, place,
                                                cell.range->Text()),
                                  true});
            continue;
        }
        if (!lineReads) {
            unreadable.push_back(
                {numio::Format("the value %s in %s would not read back", value, place), false});
            continue;
        }
        const double read =
            integer ? static_cast<double>(back.integers[c]) : static_cast<double>(back.reals[c]);
        const bool same = integer ? back.integers[c] == IntegerToWrite(cell, record)
                                  : SameReal(back.reals[c], static_cast<float>(written));
        if (!same) {
            unreadable.push_back({numio::Format("the value %s in %s would read back as %s", value, place,
                                                numio::Format(integer ? "%.0f" : "%.3f", read)),
                                  false});
        }
    }
}

}  // namespace

std::vector<FarmFileProblem> FarmFileProblems(const FarmRecord& record) {
    std::vector<FarmFileProblem> problems;
    for (const DataLine& line : FarmFileLines())
        FindUnreadableFields(line, FormatDataLine(line, record), record, problems);
    return problems;
}

// ---- Writer -----------------------------------------------------------------------

std::string FarmFileText(const FarmRecord& record) {
    std::string text = std::string(CNexulFarm::SectionName(1)) + "\n";
    for (int title : kSectionTitleLines) {
        text += std::string(CNexulFarm::SectionName(title)) + "\n";
        for (const DataLine& line : LinesOfSection(title)) text += FormatDataLine(line, record);
    }
    return text;
}

bool CNexulFarm::Write(const std::string& fileName, const FarmRecord* record) {
    m_record = record;
    m_fileName = fileName;
    m_unreadableFields.clear();
    // What failed, with the reason when the system gave one ("...: No space
    // left on device"), as the run's output files tell theirs: the file
    // could not be opened, or it was opened and writing it failed.
    auto withReason = [this](std::string text, int error) {
        if (error != 0) text += "\n" + m_fileName + ": " + std::strerror(error);
        return text;
    };
    if (!OpenForWriting()) {
        platform::ShowMessage(
            withReason(numio::Format("%s could not be opened for writing!", m_fileName), errno));
        return false;
    }
    WriteSectionHeader(1);
    WriteSimulation();
    WriteSoil();
    WritePasture();
    WriteStorage();
    WriteHerd();
    WriteFeed();
    WriteManure();
    // The file takes the target's name only once it reads back as written:
    // a farm the reader would refuse never replaces one it reads.
    std::string refusal;
    if (m_unreadableFields.empty()) {
        // A flush that fails (a full disk, a file size limit) empties the
        // buffer: its reason is kept for the message, since the close finds
        // nothing left to fail on.
        errno = 0;
        if (std::fflush(m_file.get()) == 0)
            refusal = ReadBackRefusal();
        else
            FileReplacement::NoteFailedWrite(m_file.get(), errno);
    }
    if (!m_unreadableFields.empty() || !refusal.empty()) {
        m_file.reset();
        m_replacement.Abandon();
        std::string message = numio::Format(
            "Farm File: %s was not saved: the farm would not read back from it as it is. Nothing was "
            "written; the file is as it was.",
            m_fileName);
        // Appended piece by piece: "\n" + a string trips a false overlap
        // warning of GCC 12 at -O3.
        for (const FarmFileProblem& problem : m_unreadableFields) {
            message += '\n';
            message += Capitalized(problem.text);
            message += '.';
        }
        if (!refusal.empty()) {
            message += '\n';
            message += refusal;
        }
        platform::ShowMessage(message);
        return false;
    }
    if (!CommitWrite()) {
        platform::ShowMessage(withReason(
            numio::Format("Farm File: %s was not saved: writing it failed; nothing was changed.", m_fileName),
            errno));
        return false;
    }
    return true;
}

// Reads the temporary file of the replacement under way as a farm file,
// the reader's messages kept rather than shown: the reader's message when
// it refuses the file, else empty.
std::string CNexulFarm::ReadBackRefusal() const {
    std::string refusal;
    const platform::MessageHandler previous =
        platform::SetMessageHandler([&refusal](const std::string& text) {
            if (refusal.empty()) refusal = text;
        });
    CNexulFarm reader;
    auto back = std::make_unique<FarmRecord>();
    const bool reads = reader.Read(m_replacement.TemporaryName(), back.get());
    platform::SetMessageHandler(previous);
    if (reads) return {};
    return refusal.empty() ? std::string("The farm file cannot be read back.") : refusal;
}

// Starts the replacement that the farm is written to (BeginSavingOver: a
// link to the farm file stays a link, and a target that cannot be written
// is refused with its reason in errno).
bool CNexulFarm::OpenForWriting() {
    m_file.reset(BeginSavingOver(m_fileName, m_replacement));
    return static_cast<bool>(m_file);
}

// Renames the temporary file over the target (FinishSavingOver); on any
// failure the target is left as it was and errno tells why.
bool CNexulFarm::CommitWrite() {
    return FinishSavingOver(m_file.release(), m_replacement);
}

void CNexulFarm::WriteText(std::string_view text) {
    // A write that fails (a full disk) is told when the file is closed.
    if (m_file && std::fwrite(text.data(), 1, text.size(), m_file.get()) != text.size())
        FileReplacement::NoteFailedWrite(m_file.get(), errno);
}

void CNexulFarm::WriteSectionHeader(int titleLine) {
    WriteText(std::string(SectionName(titleLine)) + "\n");
}

// Writes the title and the data lines of the section titled on `titleLine`.
// Reads: every member the section's lines hold.
void CNexulFarm::WriteSection(int titleLine) {
    WriteSectionHeader(titleLine);
    for (const DataLine& line : LinesOfSection(titleLine)) {
        const std::string text = FormatDataLine(line, *m_record);
        FindUnreadableFields(line, text, *m_record, m_unreadableFields);
        WriteText(text);
    }
}

void CNexulFarm::WriteSimulation() {
    WriteSection(2);
}

void CNexulFarm::WriteSoil() {
    WriteSection(10);
}

void CNexulFarm::WritePasture() {
    WriteSection(28);
}

void CNexulFarm::WriteStorage() {
    WriteSection(37);
}

void CNexulFarm::WriteHerd() {
    WriteSection(47);
}

void CNexulFarm::WriteFeed() {
    WriteSection(70);
}

void CNexulFarm::WriteManure() {
    WriteSection(111);
}
