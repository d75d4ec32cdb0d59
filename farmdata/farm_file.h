// The farm parameter file (*.frm): its reader and writer, class CNexulFarm.
//
// Called by: the main frame's farm-file commands (start-up, command line,
// input selection, save) and the headless tools and tests.
// Calls: numio::Format (the places and ranges of lines); the reader and the
// writer (farm_file_reader.cpp, farm_file_writer.cpp) say what they call.
//
// A farm file is a text file of 119 lines at fixed places: line 1 the file
// title, seven section titles (lines 2, 10, 28, 37, 47, 70, 111) and 111 data
// lines. Lines 3 and 4 hold the weather file name (followed by a colon) and
// the output base name; every other data line holds twelve numbers in one of
// four fixed-width layouts. One table of the 111 data lines (farm_file_lines.cpp)
// says, line by line and column by column, which FarmRecord member a value
// belongs to, how it is scaled and how the line is laid out; the reader and
// the writer both work from it. The reader takes a line by the writer's
// columns when it is laid out so (numbers that fill their columns may touch),
// else as numbers separated by white space. It reads only a regular file,
// and no line beyond the longest a farm file holds.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/farmrecord.h"
#include "farmdata/file_replacement.h"

// Line 1 of every farm file; the reader compares its first 8 characters.
inline constexpr std::string_view FarmFileTitle = "NEXUL FARM INPUT FILE";
// The seven sections of a farm file, in order: the line of each one's title
// and the title. The reader, the writer and the line table take both from here.
struct FarmFileSection {
    int titleLine;
    std::string_view title;
};
inline constexpr FarmFileSection kFarmFileSections[] = {
    {2, "SIMULATION INFORMATION"}, {10, "SOIL INFORMATION"}, {28, "PASTURE INFORMATION"},
    {37, "STORAGE INFORMATION"},   {47, "HERD INFORMATION"}, {70, "FEED INFORMATION"},
    {111, "MANURE INFORMATION"},
};

// The longest line a farm file holds [characters, without its line break]:
// twelve reals of 44 characters, the widest a float takes with three
// decimals. The reader reads no line further and refuses a longer one.
inline constexpr std::size_t kLongestFarmFileLine = 12 * 44;

// The name given to both user-defined supplements by every read that gets
// past line 107.
inline constexpr std::string_view UserDefinedFeedName = "User defined feed";

// The farms that use a value: its code list, or a range that holds only
// where the value is used. A crop farm has no herd and no manure handling;
// the second manure system is used only when it takes a share of the
// manure; the soil of the lots only where a side is kept on a dry lot or a
// bedded pack; a breed's column of a breed table only when the farm keeps
// that breed.
enum class FarmUse {
    EveryFarm,
    Herd,              // dairy and beef farms
    Dairy,             // dairy farms
    Beef,              // both kinds of beef farm
    SecondSystem,      // farms with a herd whose second manure system takes a share
    BeddedPack,        // farms with a herd that keep a side of it on a bedded pack
    Lot,               // farms with a herd that keep a side of it on a dry lot or a bedded pack
    ChosenDairyBreed,  // dairy farms, the column of their breed
    ChosenBeefBreed,   // beef farms, the column of their breed
};

// The codes a coded value may hold, first..last, on the farms of `use`;
// `what` names the value in a message ("soil type").
struct FarmFileCodes {
    FarmUse use = FarmUse::EveryFarm;
    const char* what = "";
    int first = 0;
    int last = 0;
};

// The numbers a value may hold, in the file's unit: from `low` (above it
// when `lowOpen`) up to `high` (none when absent). A range of every farm is
// refused by the reader as it reads the value; one that holds only on some
// farms (`use`) is checked at the start of a run, where `what` names it.
struct FarmFileRange {
    FarmUse use = FarmUse::EveryFarm;
    const char* what = "";
    double low = 0.0;
    bool lowOpen = false;
    std::optional<double> high;

    bool Holds(double value) const {
        if (!(lowOpen ? value > low : value >= low)) return false;  // false for a NaN
        return !high || value <= *high;
    }
    // "0 or more", "above 0", "0 to 100", "above 0 up to 100".
    std::string Text() const;
};

// A value of a number line that the reader stores in the farm record: its
// line (1 to 119) and column (1 to 12), whether the line holds whole numbers,
// the printf conversion the writer prints it with ("%4d", "%8.3f",
// "%08.3f"...), whether it fills a one-byte code (which holds -128 to 127:
// the reader refuses a whole number beyond), a 0 that stands for a default
// (given in the file's unit), the member it fills, the codes it may hold
// (a breed has one list on dairy and another on beef farms) or the range of
// numbers it may hold, and its value in a record, in the file's unit.
struct FarmFileField {
    int line = 0;
    int column = 0;
    bool integer = false;
    std::string format;
    bool lowByte = false;
    std::optional<float> zeroMeans;
    // The record holds `scale` times the number in the file (FeedAmounts
    // holds tenths of the file's tonnes: 10).
    float scale = 1.0f;
    std::string member;
    std::vector<FarmFileCodes> codes;
    std::optional<FarmFileRange> range;
    // The value the member holds in a record, in the file's unit, and the
    // member set to a value in the file's unit (as the reader stores it,
    // without the default of a 0).
    std::function<double(const FarmRecord&)> valueIn;
    std::function<void(FarmRecord&, double)> setIn;
};

// Every value the reader stores, line by line and column by column.
std::vector<FarmFileField> FarmFileReadFields();

// The values of FarmFileReadFields that the start of a run checks: those
// with codes, or with a range that holds only on some farms.
std::vector<FarmFileField> FarmFileCheckedFields();

// Where the reader takes the value it stores in `member` from, the member
// named as FarmFileField names it ("FarmType", "SoilTable(6,1)"): its line
// and column, both 0 when the reader stores no value in it. The model and
// the run set-up name a value they refuse by this place.
struct FarmFilePlace {
    int line = 0;
    int column = 0;
};
FarmFilePlace FarmFilePlaceOf(std::string_view member);
// The line of FarmFilePlaceOf(member).
int FarmFileLineOf(std::string_view member);

// A member of a table as FarmFileField names it: "GroupHerdFactors(3)",
// "FeedProperties(5,3)" (indices by their numbers from 1).
std::string FarmMember(std::string_view table, int index);
std::string FarmMember(std::string_view table, int row, int column);

// The field of FarmFileReadFields that fills `member` (named as
// FarmFileField names it), or none when the reader stores no value in it.
// The sheets and dialogs bound what they store in a member by its range.
std::optional<FarmFileField> FarmFileFieldOf(std::string_view member);

// A value of a record that a farm file written from it would not give back:
// its place in words ("the value 150.000 in column 3 of line 6 of FEED
// INFORMATION (line 76 of the file) is outside its range: 0 to 100"), and
// whether the reader refuses the file for it (a value outside its range or
// beyond what its column holds) or would read another value or name.
struct FarmFileProblem {
    std::string text;
    bool refused = false;
};

// Every value of `record` that the farm file FarmFileText(record) would not
// give back as written, line by line; empty when the file reads back. The
// save refuses a record with any; the run refuses one with a refused value.
std::vector<FarmFileProblem> FarmFileProblems(const FarmRecord& record);

// The text that CNexulFarm::Write puts into a farm file for `record`, byte
// for byte, without writing anything: two records that give the same text
// save the same file.
std::string FarmFileText(const FarmRecord& record);

class CNexulFarm {
public:
    CNexulFarm();
    // Keeps the name for the messages; opens nothing. Nothing calls it.
    explicit CNexulFarm(std::string fileName);
    virtual ~CNexulFarm();
    CNexulFarm(const CNexulFarm&) = delete;
    CNexulFarm& operator=(const CNexulFarm&) = delete;

    // Reads the farm file into `record`, section by section. Shows a message
    // and returns false at the first problem; the record then keeps every
    // line stored before the failing one.
    bool Read(const std::string& fileName, FarmRecord* record);

    // Writes `record` as a farm file. The file is first written beside the
    // target under a temporary name and then renamed over it, so a failed
    // save never leaves a damaged or half-written farm file behind. A name
    // that is a link is kept: the file it points to is replaced. Returns
    // false after one message, which ends with a line giving the system's
    // reason ("%s: Is a directory", "%s: File too large"): "%s could not be
    // opened for writing!" when the target is read-only or cannot be
    // created, "Farm File: %s was not saved: writing it failed; nothing was
    // changed." when writing it failed (a full disk). A farm that would not
    // read back as written (FarmFileProblems), or that the reader refuses
    // when it reads the temporary file back, is not saved: one message names
    // every such value in words, the temporary file is removed and the
    // target stays as it was; Write returns false.
    bool Write(const std::string& fileName, const FarmRecord* record);

    void Close();

    // The title that stands on a title line: FarmFileTitle for 1, a
    // section's title on its line (kFarmFileSections), else empty.
    static std::string_view SectionName(int line);

    // Message boxes. File-error codes: 0 not found, 1 not a valid farm file,
    // 2 not compatible with this version.
    void ReportFileError(const std::string& fileName, int code);
    // A farm file that could not be opened, `error` being the errno of the
    // open: "Farm File: %s not found." when it is not there, else "Farm
    // File: %s cannot be opened (%s)." with the reason ("Permission
    // denied").
    void ReportOpenFailure(int error);
    // How every message of the reader names a line of a section: "line 3 of
    // HERD INFORMATION (line 50 of the file)", the line within the section
    // and the line of the file as an editor numbers it.
    static std::string LinePlace(int titleLine, int lineInSection);
    // "Only %d of %d values found in %s " with found, required and the
    // line's LinePlace.
    void ReportShortLine(int titleLine, int required, int found, int lineInSection);
    // "Value %s in column %d of %s is not a number within %s and %s." (%s
    // after the column: the line's LinePlace) for a NaN, an infinity or a number its field cannot hold: the
    // value as typed, then the bounds of the field (-99999999 and 99999999
    // on a line of whole numbers, -99999992 and 99999992 on a line of reals,
    // -128 and 127 for a one-byte code); the reader stops there.
    void ReportUnusableValue(int titleLine, int lineInSection, int column, std::string_view value,
                             std::string_view lowest, std::string_view highest);
    // "Value %s in column %d of %s is not a number within its range: %s."
    // for such a value in a field with a range of its own: the value as
    // typed and the range as FarmFileRange::Text gives it.
    void ReportUnusableValue(int titleLine, int lineInSection, int column, std::string_view value,
                             std::string_view range);
    // "Value %s in column %d of %s is outside its range: %s." for a value
    // that no farm can have (a count of animals below 0, a share above
    // 100 %): the value as typed and the range as FarmFileRange::Text gives
    // it; the reader stops there.
    void ReportValueOutOfRange(int titleLine, int lineInSection, int column, std::string_view value,
                               std::string_view range);
    // "Value %s in column %d of %s is not a whole number." (an integer
    // line), or "... is not a number: ..." for a value that runs on into
    // other text (a decimal comma, letters, the next number) or is written
    // in hexadecimal.
    void ReportNotOneNumber(int titleLine, int lineInSection, int column, std::string_view value,
                            bool integer);
    // A column of a line whose numbers touch, each filled with zeros to
    // `width` places, that holds a blank: "Value "%s" in column %d of %s is
    // padded with blanks, but the numbers of this line touch, each filled
    // with zeros to %d places: write %s." with what stands in the column
    // and its number as a save writes it (`asWriter`), or, when no number
    // stands there (`asWriter` empty), "Column %d of %s is blank, but ...".
    void ReportBlankInColumn(int titleLine, int lineInSection, int column, std::string_view written,
                             std::string_view asWriter, int width);
    // "Value %s in column %d of %s is not a number." (or "a whole number")
    // for a word that does not start with a number (abc, -, .) where a
    // value belongs.
    void ReportNoNumber(int titleLine, int lineInSection, int column, std::string_view value, bool integer);
    // "Line %d of %s (line %d of the file) holds text after its %d values: %s".
    void ReportTextAfterValues(int titleLine, int lineInSection, int values, std::string_view text);
    // A line with text after line 119, the last of the file (`fileLine`
    // counts from the top of the file); `repeatedLine`, when not 0, is a
    // line of the last section that is the same as the line before it.
    void ReportLineAfterEnd(int fileLine, std::string_view text, int repeatedLine = 0);
    // A line that cannot be read but reads as the line before it, after
    // line `repeatedLine` (of the file) that is the same as the line before
    // it: a line repeated or added in the section has moved it down.
    void ReportShiftedLine(int titleLine, int lineInSection, int repeatedLine, std::string_view text);
    // A section title line that does not hold its title: "Problem in %s
    // data section of farm file: line %d of the file should hold the title
    // %s but holds "%s"." with what it holds (its first 30 characters,
    // blanks at its end left out), or, for a file that ends before the
    // title line (`lastLine` the file's last line), "...: the file ends
    // after line %d, before the section's title on line %d."
    void ReportBadSectionTitle(int titleLine, int lastLine, std::string_view found);
    // "Farm File: %s not a valid farm file: line %d is longer than %d
    // characters, the longest line a farm file holds." (`fileLine` counts
    // from the top of the file).
    void ReportLongLine(int fileLine);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // Reader
    bool CheckHeader();
    bool SeekSection(int titleLine);
    bool ReadSimulation();
    bool ReadSoil();
    bool ReadPasture();
    bool ReadStorage();
    bool ReadHerd();
    bool ReadFeed();
    bool ReadManure();
    bool ReadSection(int titleLine);
    enum class LineRead { Line, End, TooLong };
    LineRead ReadLine(std::string& line);
    LineRead ReadFileLine(std::string& line, int fileLine);
    bool HoldsLineTooMany(int titleLine, int fileLine);

    // Writer
    bool OpenForWriting();
    bool CommitWrite();
    std::string ReadBackRefusal() const;
    void WriteSectionHeader(int titleLine);
    void WriteSimulation();
    void WriteSoil();
    void WritePasture();
    void WriteStorage();
    void WriteHerd();
    void WriteFeed();
    void WriteManure();
    void WriteSection(int titleLine);
    void WriteText(std::string_view text);

    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::string m_fileName;
    // The record given to the last Read or Write (not owned).
    const FarmRecord* m_record = nullptr;
    // The record the current Read fills; null outside Read.
    FarmRecord* m_target = nullptr;
    // While writing: the temporary file that replaces the farm file, and
    // the values found so far that will not read back as written.
    FileReplacement m_replacement;
    std::vector<FarmFileProblem> m_unreadableFields;
};
