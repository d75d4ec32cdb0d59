// The farm parameter file: where each column of the 111 data lines goes, the
// reader's messages and partial fills, the writer's layouts, the round trip,
// and saving without ever damaging the farm file.
#include "farmdata/farm_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "farmdata/numio.h"
#include "farmdata/text.h"
#include "test_support.h"
#include "tools/random_farms.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FolderEntries;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// ---- A farm file whose every value says where it stands --------------------------
//
// On integer lines column c of line L holds L * 100 + c; on real lines it
// holds L.cc (line 57, column 3 holds 57.03). A member read from the wrong
// line or column therefore shows it.

const std::set<int> kIntegerLines = {5, 6, 7, 30, 31, 38, 48, 49, 59, 60, 61, 112, 113, 114, 115};

const std::map<int, std::string> kTitles = {{1, "NEXUL FARM INPUT FILE"}, {2, "SIMULATION INFORMATION"},
                                            {10, "SOIL INFORMATION"},     {28, "PASTURE INFORMATION"},
                                            {37, "STORAGE INFORMATION"},  {47, "HERD INFORMATION"},
                                            {70, "FEED INFORMATION"},     {111, "MANURE INFORMATION"}};

// The lower end of the range that the reader holds column `column` of line
// `line` to (0 for most), when it has an upper end.
double RangeLow(int line, int column) {
    // Built once, on the first call, from the reader's own field table. It keeps only ranges
    // marked EveryFarm that also have an upper end. A column whose range has only a low end is
    // therefore absent here, and keeps its positional code L * 100 + c or L.cc.
    static const std::map<std::pair<int, int>, double> lows = [] {
        std::map<std::pair<int, int>, double> found;
        for (const FarmFileField& field : FarmFileReadFields()) {
            // The same filter appears in RangeEnd, so the two maps always hold the same (line,
            // column) keys. If a field is listed twice for one column, the later entry wins.
            if (field.range && field.range->use == FarmUse::EveryFarm && field.range->high)
                found[{field.line, field.column}] = field.range->low;
        }
        return found;
    }();
    // The 0.0 fallback is reached only for columns that RangeEnd also lacks. WithinRange is called
    // only after RangeEnd has found an end, so a real low end is always found there.
    const auto low = lows.find({line, column});
    return low == lows.end() ? 0.0 : low->second;
}

// The upper end of the range that the reader holds column `column` of line
// `line` to, when the column's code L * 100 + c or L.cc lies above it.
std::optional<double> RangeEnd(int line, int column) {
    // The filter matches RangeLow's, which keeps the low and high ends of one column paired.
    static const std::map<std::pair<int, int>, double> ends = [] {
        std::map<std::pair<int, int>, double> found;
        for (const FarmFileField& field : FarmFileReadFields()) {
            if (field.range && field.range->use == FarmUse::EveryFarm && field.range->high)
                found[{field.line, field.column}] = *field.range->high;
        }
        return found;
    }();
    const auto end = ends.find({line, column});
    if (end == ends.end()) return std::nullopt;
    return end->second;
}

// A column with a range (a share of 0 to 100 %, a fraction) holds a number
// within it, (c + 12 * (L mod 8)) thousandths of the way from its low end to
// its high end, to the three decimals the file holds (a whole number: that
// sum modulo the end and one), which still differs from one column to the
// next.
double WithinRange(int line, int column, double end) {
    const double low = RangeLow(line, column);
    // The round runs before the division by 1000, so the offset has at most three decimals, the
    // precision that RealText prints with "%.3f".
    return low + std::round((end - low) * (column + 12 * (line % 8))) / 1000.0;
}

int I(int line, int column) {
    const std::optional<double> end = RangeEnd(line, column);
    // static_cast<int> truncates a fractional end, so an end of 2.8 gives the values 0 to 2. The
    // modulus keeps the code between 0 and the end.
    if (end) return (column + 12 * (line % 8)) % (static_cast<int>(*end) + 1);
    return line * 100 + column;
}

// A one-byte code holds -128 to 127: its column holds L * 100 + c modulo
// 128, which still differs from one byte column to the next.
std::int8_t B(int line, int column) {
    return static_cast<std::int8_t>(I(line, column) % 128);
}

// The reader's table marks one-byte members with lowByte. NumberLine writes B for these columns on
// any line, whether that line holds whole numbers or reals.
bool IsByteColumn(int line, int column) {
    static const std::set<std::pair<int, int>> columns = [] {
        std::set<std::pair<int, int>> bytes;
        for (const FarmFileField& field : FarmFileReadFields())
            if (field.lowByte) bytes.insert({field.line, field.column});
        return bytes;
    }();
    // Lookup in the set built above: true only for a (line, column) pair that the reader's table
    // marks lowByte.
    return columns.count({line, column}) > 0;
}

// F gives a real column's value as a double, e.g. F(57, 3) = 57.03. The reader stores floats, so
// the tests compare against F with a relative tolerance or cast it to float.
double F(int line, int column) {
    const std::optional<double> end = RangeEnd(line, column);
    if (end) return WithinRange(line, column, *end);
    return line + column / 100.0;
}

// The text is built from integers, so an unranged value never passes through float formatting.
// Column 3 gives "57.03", with a zero added for columns below 10. Ranged columns go through
// numio::Format with three decimals.
std::string RealText(int line, int column) {
    // Ranged real columns print F through numio::Format with three decimals, the precision
    // WithinRange already rounded to.
    if (RangeEnd(line, column)) return numio::Format("%.3f", F(line, column));
    // Unranged real columns print "L.cc" straight from the integers, so the text reads back as
    // exactly L + c / 100 to within float precision.
    return std::to_string(line) + "." + (column < 10 ? "0" : "") + std::to_string(column);
}

// NumberLine writes `count` values separated by single blanks, the layout of a line spaced by hand
// rather than the writer's fixed columns. A count below 12 builds the short lines that the "values
// found" messages are tested with.
std::string NumberLine(int line, int count = 12) {
    std::string text;
    // Columns run from 1, as the codes do, so column c of the text holds the code for c.
    for (int c = 1; c <= count; ++c) {
        if (c > 1) text += ' ';
        // A byte column takes B before the line's kind is checked, so a byte column on a
        // whole-number line such as 48 holds 69, not 4805.
        if (IsByteColumn(line, c)) {
            text += std::to_string(B(line, c));
        } else {
            // The line's kind, taken from kIntegerLines, decides between whole-number codes and
            // real text.
            text += kIntegerLines.count(line) ? std::to_string(I(line, c)) : RealText(line, c);
        }
    }
    return text;
}

// Lines 1-119 of the encoded farm, without line ends; index 0 is line 1.
std::vector<std::string> EncodedLines() {
    std::vector<std::string> lines;
    // Lines run from 1 to 119, the last line the reader takes; titles, the two names and the
    // 12-value number lines follow kTitles and the branches below.
    for (int line = 1; line <= 119; ++line) {
        if (kTitles.count(line)) {
            lines.push_back(kTitles.at(line));
        } else if (line == 3) {
            // The weather file name ends at a colon; TakesTheNamesAsTheirLinesGiveThem shows that
            // the reader stops the name there.
            lines.push_back("site.wth:");
        } else if (line == 4) {
            // The output name is padded with blanks to 40 characters, as the writer pads it; the
            // reader drops the blanks.
            lines.push_back("base                                    ");
        } else {
            lines.push_back(NumberLine(line));
        }
    }
    return lines;
}

// The end is appended after every line, the last included, so the text always ends with a line
// break. Passing "\r\n" gives the same lines with Windows line ends.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// ---- Records ---------------------------------------------------------------------

constexpr unsigned char kSentinelByte = 0x41;

// A record whose every byte is the sentinel, so that untouched members show.
FarmRecord SentinelRecord() {
    // All sizeof bytes of the record are set to 0x41, including any bytes between members. A
    // member the reader leaves alone therefore still holds only that byte, which Untouched and
    // FirstDifference detect.
    FarmRecord record;
    std::memset(&record, kSentinelByte, sizeof record);
    return record;
}

template <typename T>
bool Untouched(const T& member) {
    // The check looks at the member's raw bytes, so it works for a float, an int, a Table or a
    // name array alike. A value comparison would not do, because 0x41 repeated is a legal number
    // of each type.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&member);
    for (std::size_t i = 0; i < sizeof member; ++i) {
        if (bytes[i] != kSentinelByte) return false;
    }
    return true;
}

// Offset of the first byte in which two records differ, or -1.
long FirstDifference(const FarmRecord& a, const FarmRecord& b) {
    // Comparing bytes also separates 0.0 from -0.0, and it treats two NaNs with the same bits as
    // equal, where == would not. The offset returned points a failing test at the first member
    // that differs.
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < sizeof(FarmRecord); ++i) {
        if (x[i] != y[i]) return static_cast<long>(i);
    }
    return -1;
}

// ok is what Read returned; record starts as the sentinel; messages are those issued during the
// read, in order.
struct ReadResult {
    bool ok;
    FarmRecord record;
    std::vector<std::string> messages;
};

ReadResult ReadInto(const fs::path& path) {
    // The recorder is made before the farm object and the read, so it captures every message that
    // Read issues, and only those.
    MessageRecorder recorder;
    CNexulFarm farm;
    // The record starts as the sentinel, so a test can tell which members Read set and which it
    // left.
    ReadResult result{false, SentinelRecord(), {}};
    // Read fills the record through the pointer and returns whether the whole file was taken.
    result.ok = farm.Read(path.string(), &result.record);
    result.messages = recorder.messages();
    return result;
}

// Every call in one folder writes the same "farm.frm", overwriting the last one. That is the path
// the "%s" in the failure messages is replaced by.
ReadResult ReadText(const ScratchFolder& folder, const std::string& text) {
    const fs::path path = folder.file("farm.frm");
    // The text goes to disk before the read, so the reader works on a real file, as it would for a
    // user.
    WriteFile(path, text);
    return ReadInto(path);
}

// A failing write is recorded with EXPECT rather than ASSERT. The file is then read all the same,
// and it may hold an earlier call's text from the same folder.
std::string WriteToText(const ScratchFolder& folder, const FarmRecord& record,
                        std::vector<std::string>* messages) {
    MessageRecorder recorder;
    CNexulFarm farm;
    const fs::path path = folder.file("written.frm");
    // Write takes the record by pointer and must succeed for the returned text to be the record's.
    EXPECT_TRUE(farm.Write(path.string(), &record));
    if (messages) *messages = recorder.messages();
    // The text returned is what the writer left on disk, byte for byte.
    return ReadFile(path);
}

// The text is split at '\n' only, so a '\r' stays at the end of its line. A final line break gives
// no empty last entry, text without one keeps its last piece, empty text gives no lines, and
// "a\n\nb" gives {"a", "", "b"}.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        // When no '\n' remains, the rest of the text is taken as the last line and the loop ends.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Repeat appends `count` copies of the piece; a count of 0 or less gives empty text.
std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// ---- Reading: every column into its member ------------------------------------------

// A member as read and the value its line and column stand for.
struct ColumnCase {
    // Both the member and the expected value are taken as double. One EXPECT_NEAR then serves
    // int8, int32 and float members, and a one-byte code prints as a number rather than as a
    // character.
    template <typename A, typename E>
    ColumnCase(const char* name, A actualValue, E expectedValue)
        : member(name),
          actual(static_cast<double>(actualValue)),
          expected(static_cast<double>(expectedValue)) {}
    const char* member;
    double actual;
    double expected;
};

// Every column's code tells its source, so a member read from a neighbouring line or column fails
// with the wrong code. The cases take the first and last entries of each table, and several middle
// ones.
TEST(FarmFileReader, PutsEveryColumnIntoItsMember) {
    ScratchFolder folder;
    const ReadResult read = ReadText(folder, Join(EncodedLines()));
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.messages.empty());
    // A reference to the record the read filled; every case below compares one of its members.
    const FarmRecord& r = read.record;

    const ColumnCase cases[] = {
        {"RequestedYears", r.RequestedYears, I(5, 1)},
        {"FirstWeatherYear", r.FirstWeatherYear, I(5, 2)},
        {"WeatherFileYears", r.WeatherFileYears, I(5, 3)},
        {"UnitSystem", r.UnitSystem, B(5, 6)},
        {"SpareSimulationCode", r.SpareSimulationCode, B(5, 7)},
        {"FarmType", r.FarmType, I(5, 8)},
        {"SoilType", r.SoilType, B(5, 9)},
        {"OptionalTables(1)", r.OptionalTables(1), I(6, 1)},
        {"OptionalTables(7)", r.OptionalTables(7), I(6, 7)},
        {"SolarPanels", r.SolarPanels, F(8, 1)},
        {"ElectricalEfficiencyAdjustment", r.ElectricalEfficiencyAdjustment, F(8, 2)},
        {"NitrificationAdjustment", r.NitrificationAdjustment, F(8, 3)},
        {"SoilTable(1,1)", r.SoilTable(1, 1), F(11, 1)},
        {"SoilTable(3,5)", r.SoilTable(3, 5), F(13, 5)},
        {"SoilTable(16,12)", r.SoilTable(16, 12), F(26, 12)},
        {"SoilSiteValues(1)", r.SoilSiteValues(1), F(27, 1)},
        {"SoilSiteValues(4)", r.SoilSiteValues(4), F(27, 4)},
        {"PastureAvailable", r.PastureAvailable, 10 * F(29, 1)},
        {"CarbonSequestration", r.CarbonSequestration, 10 * F(29, 2)},
        {"PastureIrrigation", r.PastureIrrigation, F(29, 3)},
        {"PastureGrowingSeason", r.PastureGrowingSeason, I(30, 1)},
        {"GrazingAnimals", r.GrazingAnimals, I(30, 2)},
        {"TimeOnPasture", r.TimeOnPasture, I(30, 3)},
        {"SparePastureCodes(1)", r.SparePastureCodes(1), I(31, 1)},
        {"SparePastureCodes(12)", r.SparePastureCodes(12), I(31, 12)},
        {"PastureQuality(1,1)", r.PastureQuality(1, 1), F(32, 1)},
        {"PastureQuality(5,11)", r.PastureQuality(5, 11), F(36, 11)},
        {"ForageStoreType(1)", r.ForageStoreType(1), I(38, 1)},
        {"ForageStoreType(8)", r.ForageStoreType(8), I(38, 8)},
        {"ForageStoreData(1,1)", r.ForageStoreData(1, 1), F(39, 1)},
        {"ForageStoreData(8,7)", r.ForageStoreData(8, 7), F(46, 7)},
        {"Cows", r.Cows, I(48, 1)},
        {"OlderHeifers", r.OlderHeifers, I(48, 2)},
        {"YoungHeifers", r.YoungHeifers, I(48, 3)},
        {"Breed", r.Breed, I(48, 4)},
        {"LactationGroupCount", r.LactationGroupCount, B(48, 5)},
        {"SilageHerdCode", r.SilageHerdCode, B(48, 6)},
        {"SpareHerdCode", r.SpareHerdCode, B(48, 7)},
        {"ForageUse", r.ForageUse, B(48, 8)},
        {"CowHousing", r.CowHousing, B(48, 10)},
        {"HeiferHousing", r.HeiferHousing, B(48, 11)},
        {"CrudeProteinSupplement", r.CrudeProteinSupplement, I(49, 1)},
        {"UndegradableSupplement", r.UndegradableSupplement, I(49, 2)},
        {"OtherSupplement", r.OtherSupplement, I(49, 3)},
        {"CalvingStrategy", r.CalvingStrategy, I(49, 4)},
        {"HerdOption", r.HerdOption, I(49, 5)},
        {"CoolingLevel", r.CoolingLevel, I(49, 6)},
        {"LactationGroupShares(1)", r.LactationGroupShares(1), F(50, 1)},
        {"LactationGroupShares(4)", r.LactationGroupShares(4), F(50, 4)},
        {"FirstLactationPercent", r.FirstLactationPercent, F(50, 5)},
        {"TargetMilk", r.TargetMilk, F(50, 6)},
        {"DietCrudeProteinTarget(1)", r.DietCrudeProteinTarget(1), F(50, 7)},
        {"DietCrudeProteinTarget(6)", r.DietCrudeProteinTarget(6), F(50, 12)},
        {"HerdPercent1", r.HerdPercent1, F(51, 1)},
        {"HerdPercent2", r.HerdPercent2, F(51, 2)},
        {"ProteinFeedingLevel", r.ProteinFeedingLevel, F(51, 3)},
        {"HerdPercent4", r.HerdPercent4, F(51, 4)},
        {"GroupHerdFactors(1)", r.GroupHerdFactors(1), F(51, 5)},
        {"GroupHerdFactors(6)", r.GroupHerdFactors(6), F(51, 10)},
        {"FinishingFibreFactor", r.FinishingFibreFactor, F(51, 11)},
        {"FeedDigestibilityAdjustment", r.FeedDigestibilityAdjustment, F(51, 12)},
        {"HeiferTraits(1,1)", r.HeiferTraits(1, 1), F(52, 1)},
        {"HeiferTraits(2,6)", r.HeiferTraits(2, 6), F(53, 6)},
        {"DairyBreedTable(1,1)", r.DairyBreedTable(DairyBreedRow::MatureWeight, 1), F(54, 1)},
        {"DairyBreedTable(3,7)", r.DairyBreedTable(DairyBreedRow::IntakeCapacity, 7), F(56, 7)},
        {"SpareHerdValue", r.SpareHerdValue, F(57, 1)},
        {"SpareHerdAmounts(1)", r.SpareHerdAmounts(1), 1000 * F(57, 2)},
        {"SpareHerdAmounts(5)", r.SpareHerdAmounts(5), 1000 * F(57, 6)},
        {"SpareHerdFactors(1)", r.SpareHerdFactors(1), F(57, 7)},
        {"SpareHerdFactors(3)", r.SpareHerdFactors(3), F(57, 9)},
        {"FeedEfficiencyAdjustment", r.FeedEfficiencyAdjustment, F(57, 10)},
        {"ConfinedMethaneAdjustment", r.ConfinedMethaneAdjustment, F(57, 11)},
        {"GrazingMethaneAdjustment", r.GrazingMethaneAdjustment, F(57, 12)},
        {"SpareHerdFactors(4)", r.SpareHerdFactors(4), F(58, 1)},
        {"SpareHerdFactors(8)", r.SpareHerdFactors(8), F(58, 5)},
        {"Stockers", r.Stockers, I(59, 1)},
        {"FinishingCattle", r.FinishingCattle, I(59, 2)},
        {"CalvingMonth", r.CalvingMonth, I(59, 3)},
        {"WeaningAge", r.WeaningAge, I(59, 4)},
        {"StockerPeriod", r.StockerPeriod, I(59, 5)},
        {"BeefManagement(1,1)", r.BeefManagement(1, 1), I(59, 7)},
        {"BeefManagement(1,6)", r.BeefManagement(1, 6), I(59, 12)},
        {"BeefManagement(2,1)", r.BeefManagement(2, 1), I(60, 1)},
        {"BeefManagement(3,6)", r.BeefManagement(3, 6), I(60, 12)},
        {"BeefManagement(4,1)", r.BeefManagement(4, 1), I(61, 1)},
        {"BeefManagement(5,6)", r.BeefManagement(5, 6), I(61, 12)},
        {"BeefBreedTable(1,1)", r.BeefBreedTable(BeefBreedRow::MatureWeight, 1), F(62, 1)},
        {"BeefBreedTable(6,10)", r.BeefBreedTable(BeefBreedRow::Leanness, 10), F(67, 10)},
        {"InitialFinishWeight", r.InitialFinishWeight, F(68, 1)},
        {"FinalFinishWeight", r.FinalFinishWeight, F(68, 2)},
        {"ExtraHeiferRate", r.ExtraHeiferRate, F(68, 3)},
        {"MiscElectricityUse", r.MiscElectricityUse, F(68, 4)},
        {"BackgroundingPeriod", r.BackgroundingPeriod, F(68, 5)},
        {"WeaningWeight", r.WeaningWeight, F(68, 6)},
        {"BetaAgonist", r.BetaAgonist, F(68, 7)},
        {"BetaAgonistValue", r.BetaAgonistValue, F(68, 8)},
        {"BarnMethaneCapture", r.BarnMethaneCapture, F(68, 9)},
        {"CattleMortalityFactor", r.CattleMortalityFactor, F(68, 10)},
        {"FinishingPeriod", r.FinishingPeriod, F(68, 11)},  // not from line 69
        {"BeefAssignedDiet(1,1)", r.BeefAssignedDiet(1, 1), F(69, 1)},
        {"BeefAssignedDiet(2,5)", r.BeefAssignedDiet(2, 5), F(69, 10)},
        {"FeedAmounts(1)", r.FeedAmounts(1), 10 * F(71, 1)},
        {"FeedAmounts(12)", r.FeedAmounts(12), 10 * F(71, 12)},
        {"FeedProperties(1,1)", r.FeedProperties(1, 1), F(72, 1)},
        {"FeedProperties(10,12)", r.FeedProperties(10, 12), F(81, 12)},
        {"GrainCropProperties(1,1)", r.GrainCropProperties(1, 1), F(82, 1)},
        {"GrainCropProperties(5,12)", r.GrainCropProperties(5, 12), F(86, 12)},
        {"CrudeProteinSupplements(1,0)", r.CrudeProteinSupplements(1, 0), F(87, 1)},
        {"CrudeProteinSupplements(5,3)", r.CrudeProteinSupplements(5, 3), F(90, 5)},
        {"CrudeProteinSupplements(12,7)", r.CrudeProteinSupplements(12, 7), F(94, 12)},
        {"UndegradableSupplements(1,0)", r.UndegradableSupplements(1, 0), F(95, 1)},
        {"UndegradableSupplements(7,4)", r.UndegradableSupplements(7, 4), F(99, 7)},
        {"UndegradableSupplements(12,12)", r.UndegradableSupplements(12, 12), F(107, 12)},
        {"PurchasedFeedFootprints(1,1)", r.PurchasedFeedFootprints(1, 1), F(108, 1)},
        {"PurchasedFeedFootprints(3,12)", r.PurchasedFeedFootprints(3, 12), F(110, 12)},
        {"CollectionMethod", r.CollectionMethod, B(112, 1)},
        {"ApplicationMethod", r.ApplicationMethod, B(112, 2)},
        {"ManureType", r.ManureType, B(112, 3)},
        {"StoragePeriod", r.StoragePeriod, B(112, 4)},
        {"StorageType", r.StorageType, I(112, 5)},
        {"Incorporation", r.Incorporation, I(112, 6)},
        {"ExportForm", r.ExportForm, I(112, 7)},
        {"ImportType", r.ImportType, I(112, 8)},
        {"Digester", r.Digester, I(112, 9)},
        {"SoilAcidity", r.SoilAcidity, I(112, 10)},
        {"ManureOption", r.ManureOption, I(112, 11)},
        {"CollectionMethod2", r.CollectionMethod2, B(112, 12)},
        {"BeddingType(1)", r.BeddingType(1), B(113, 1)},
        {"BeddingType(6)", r.BeddingType(6), B(113, 6)},
        {"BeddingType2(1)", r.BeddingType2(1), B(113, 7)},
        {"BeddingType2(6)", r.BeddingType2(6), B(113, 12)},
        {"ApplicationMethod2", r.ApplicationMethod2, B(114, 1)},
        {"ManureType2", r.ManureType2, B(114, 2)},
        {"StoragePeriod2", r.StoragePeriod2, B(114, 3)},
        {"StorageType2", r.StorageType2, I(114, 4)},
        {"Incorporation2", r.Incorporation2, I(114, 5)},
        {"TurningTemperatureMax", r.TurningTemperatureMax, I(114, 7)},
        {"TurningTemperatureMin", r.TurningTemperatureMin, I(114, 8)},
        {"StackCover", r.StackCover, I(114, 11)},
        {"CompostStartMonth", r.CompostStartMonth, I(114, 12)},
        {"PileTurned", r.PileTurned, I(115, 1)},
        {"TargetMoisture", r.TargetMoisture, I(115, 2)},
        {"TargetCarbonNitrogen", r.TargetCarbonNitrogen, I(115, 3)},
        {"AddedMaterial", r.AddedMaterial, I(115, 4)},
        {"ManureAcidification", r.ManureAcidification, B(115, 5)},
        {"FlareEfficiency", r.FlareEfficiency, I(115, 6)},
        {"SolidsRemoved", r.SolidsRemoved, I(115, 7)},
        {"StorageDiameter", r.StorageDiameter, F(116, 1)},
        {"StorageDepth", r.StorageDepth, F(116, 2)},
        {"ImportedManure", r.ImportedManure, F(116, 3)},
        {"ImportedDryMatter", r.ImportedDryMatter, F(116, 4)},
        {"ImportedNitrogen", r.ImportedNitrogen, F(116, 5)},
        {"ImportedOrganicNitrogen", r.ImportedOrganicNitrogen, F(116, 6)},
        {"ImportedPhosphorus", r.ImportedPhosphorus, F(116, 7)},
        {"ImportedPotassium", r.ImportedPotassium, F(116, 8)},
        {"ExportedManure", r.ExportedManure, F(116, 9)},
        {"ImportExportExtra(1)", r.ImportExportExtra(1), F(116, 10)},
        {"ImportExportExtra(3)", r.ImportExportExtra(3), F(116, 12)},
        {"BeddingAmount", r.BeddingAmount, F(117, 1)},
        {"ManureFactors(1)", r.ManureFactors(1), F(117, 2)},
        {"ManureFactors(3)", r.ManureFactors(3), F(117, 4)},
        {"ManureGroupValues(1)", r.ManureGroupValues(1), F(117, 5)},
        {"ManureGroupValues(5)", r.ManureGroupValues(5), F(117, 9)},
        {"DigesterParameters(1)", r.DigesterParameters(1), F(117, 10)},
        {"DigesterParameters(2)", r.DigesterParameters(2), F(117, 11)},
        {"DigesterParameters(3)", r.DigesterParameters(3), F(117, 12)},
        {"DigesterParameters(4)", r.DigesterParameters(4), F(118, 1)},
        {"DigesterParameters(10)", r.DigesterParameters(10), F(118, 7)},
        {"StorageDiameter2", r.StorageDiameter2, F(118, 8)},
        {"StorageDepth2", r.StorageDepth2, F(118, 9)},
        {"BeddingAmount2", r.BeddingAmount2, F(118, 10)},
        {"SecondSystemShare", r.SecondSystemShare, F(118, 11)},
        {"AddedMaterialNitrogen", r.AddedMaterialNitrogen, F(118, 12)},
        {"AddedMaterialCarbonNitrogen", r.AddedMaterialCarbonNitrogen, F(119, 1)},
        {"AddedMaterialMoisture", r.AddedMaterialMoisture, F(119, 2)},
        {"AddedMaterialDensity", r.AddedMaterialDensity, F(119, 3)},
    };
    // For an expected value of 0, the relative tolerance is 0 and the comparison is exact.
    for (const ColumnCase& c : cases) {
        // Reals are single precision: a relative 1e-6 tells 57.01 from 57.02.
        EXPECT_NEAR(c.actual, c.expected, 1e-6 * std::fabs(c.expected)) << c.member;
    }

    EXPECT_EQ(FieldText(r.WeatherFileName), "site.wth");
    EXPECT_EQ(FieldText(r.OutputBaseName), "base");
    // Row 0 of each supplement table started as sentinel bytes and comes back as 0.0f. The reader
    // therefore writes those zeros itself; they are not taken from the file.
    for (int choice = 0; choice <= 7; ++choice) EXPECT_EQ(r.CrudeProteinSupplements(0, choice), 0.0f);
    for (int choice = 0; choice <= 12; ++choice) EXPECT_EQ(r.UndegradableSupplements(0, choice), 0.0f);
    // Both user feed names are set by the reader whatever the file holds, since the encoded file
    // has no such text.
    EXPECT_EQ(FieldText(r.UserCrudeProteinName), "User defined feed");
    EXPECT_EQ(FieldText(r.UserUndegradableName), "User defined feed");

    // Members that are not in the file keep what the record held.
    EXPECT_TRUE(Untouched(r.NumberOfYears));
    // The weather values and ProducedFeedKind have no column in the file; they must keep their
    // sentinel bytes, like NumberOfYears.
    EXPECT_TRUE(Untouched(r.WeatherLatitude));
    EXPECT_TRUE(Untouched(r.WeatherElevation));
    EXPECT_TRUE(Untouched(r.RainNitrogen));
    EXPECT_TRUE(Untouched(r.ProducedFeedKind));
    EXPECT_TRUE(Untouched(r.PastureQuality(1, 12)));
    EXPECT_TRUE(Untouched(r.PastureQuality(6, 1)));
    EXPECT_TRUE(Untouched(r.DairyBreedTable(DairyBreedRow::MatureWeight, 8)));
}

// Single lines changed in the encoded farm, and what the reader makes of them.
TEST(FarmFileReader, AppliesTheRulesOfSingleColumns) {
    // A case replaces whole file lines, keyed by file line number, and then checks the members
    // those lines concern.
    struct Case {
        const char* what;
        std::map<int, std::string> lines;  // replaced lines
        std::function<void(const FarmRecord&)> check;
    };
    // Twelve zeros, used for lines whose zeros the reader replaces with defaults.
    const std::string zeroLine = "0 0 0 0 0 0 0 0 0 0 0 0";
    // Every case below must read without a message; each shows a rule that applies to one or a few
    // columns.
    const std::vector<Case> cases = {
        {"a one-byte code keeps -128 to 127 as they stand",
         {{5, "3 1 3 0 0 127 0 2 -128 0 0 0"}, {48, "100 40 40 2 -1 0 0 0 0 5 4 0"}},
         [](const FarmRecord& r) {
             // 127 and -128 are the ends of a one-byte code, and -1 shows that these columns take
             // a negative code.
             EXPECT_EQ(r.UnitSystem, 127);
             EXPECT_EQ(r.SoilType, -128);
             EXPECT_EQ(r.LactationGroupCount, -1);
             EXPECT_EQ(r.CowHousing, 5);
         }},
        {"a byte-order mark before the title, as some editors save a file",
         {{1, "\xEF\xBB\xBFNEXUL FARM INPUT FILE"}},
         [](const FarmRecord& r) { EXPECT_EQ(r.AddedMaterialDensity, static_cast<float>(F(119, 3))); }},
        {"a byte-order mark before a title line that runs on",
         {{1, "\xEF\xBB\xBFNEXUL FARM INPUT FILE" + std::string(kLongestFarmFileLine - 24, ' ')}},
         [](const FarmRecord& r) { EXPECT_EQ(r.Cows, I(48, 1)); }},
        {"a dairy farm has no stocker or finishing cattle",
         {{5, "3 1 3 0 0 1 0 2 4 0 0 0"}, {59, "30 40 5 7 6 0 0 0 0 0 0 0"}},
         [](const FarmRecord& r) {
             EXPECT_EQ(r.Stockers, 0);
             EXPECT_EQ(r.FinishingCattle, 0);
             EXPECT_EQ(r.CalvingMonth, 5);
         }},
        {"a beef farm keeps them",
         {{5, "3 1 3 0 0 1 0 3 4 0 0 0"}, {59, "30 40 5 7 6 0 0 0 0 0 0 0"}},
         [](const FarmRecord& r) {
             EXPECT_EQ(r.Stockers, 30);
             EXPECT_EQ(r.FinishingCattle, 40);
         }},
        {"zeros that stand for defaults",
         {{51, zeroLine}, {57, zeroLine}, {68, zeroLine}, {115, zeroLine}, {117, zeroLine}, {118, zeroLine}},
         [](const FarmRecord& r) {
             // Each zero here comes back as the reader's default, compared exactly as a float
             // literal. A default that changed would have to change here as well.
             EXPECT_EQ(r.FeedDigestibilityAdjustment, 1.0f);
             EXPECT_EQ(r.FeedEfficiencyAdjustment, 1.0f);
             EXPECT_EQ(r.ConfinedMethaneAdjustment, 1.0f);
             EXPECT_EQ(r.GrazingMethaneAdjustment, 1.0f);
             EXPECT_EQ(r.CattleMortalityFactor, 1.0f);
             EXPECT_EQ(r.DigesterParameters(2), 0.32f);
             EXPECT_EQ(r.DigesterParameters(3), 0.9f);
             EXPECT_EQ(r.DigesterParameters(10), 20.0f);
             EXPECT_EQ(r.FlareEfficiency, 80.0f);
             // Zeros without a default stay zeros.
             EXPECT_EQ(r.HerdPercent1, 0.0f);
             EXPECT_EQ(r.SpareHerdValue, 0.0f);
             EXPECT_EQ(r.FinishingPeriod, 0.0f);
             EXPECT_EQ(r.SolidsRemoved, 0.0f);
             EXPECT_EQ(r.DigesterParameters(1), 0.0f);
             EXPECT_EQ(r.DigesterParameters(4), 0.0f);
         }},
        {"zero-padded numbers that touch are read field by field",
         {{29, "0012.000-002.1250012.500" + Repeat("0000.000", 9)},
          {71, "0001.2000003.500" + Repeat("0000.000", 10)}},
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.PastureAvailable, 120.0f);
             EXPECT_FLOAT_EQ(r.CarbonSequestration, -21.25f);
             EXPECT_FLOAT_EQ(r.PastureIrrigation, 12.5f);
             EXPECT_FLOAT_EQ(r.FeedAmounts(1), 12.0f);
             EXPECT_FLOAT_EQ(r.FeedAmounts(2), 35.0f);
         }},
        {"line 27 needs only its four values",
         {{27, "1.5 2.5 3.5 4.5"}},
         [](const FarmRecord& r) { EXPECT_EQ(r.SoilSiteValues(4), 4.5f); }},
        {"line 27 may carry the eight zeros the writer adds",
         {{27, "1.5 2.5 3.5 4.5" + Repeat(" 0", 8)}},
         [](const FarmRecord& r) { EXPECT_EQ(r.SoilSiteValues(4), 4.5f); }},
        {"a first line that starts like the title passes",
         {{1, "NEXUL FAxyz"}},
         [](const FarmRecord& r) { EXPECT_EQ(r.Cows, I(48, 1)); }},
        {"a title followed by blanks and a tab passes",
         {{10, "SOIL INFORMATION   \t"}, {47, "HERD INFORMATION" + std::string(300, ' ')}},
         [](const FarmRecord& r) { EXPECT_EQ(r.Cows, I(48, 1)); }},
        {"a number line as long as a farm file's lines may be is read whole",
         {{50, "1" + std::string(60, ' ') + "2" + std::string(60, ' ') + "3" + std::string(60, ' ') + "4" +
                   std::string(kLongestFarmFileLine - 202, ' ') + "5 6 0 0 0 0 1 0.12"}},
         [](const FarmRecord& r) { EXPECT_EQ(r.DietCrudeProteinTarget(6), 0.12f); }},
    };
    // Each case starts from a fresh copy of the encoded lines and a fresh folder, so no case sees
    // another's changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = EncodedLines();
        // The map's key is the file line, so the vector index is line - 1.
        for (const auto& [line, text] : c.lines) lines[static_cast<std::size_t>(line - 1)] = text;
        ScratchFolder folder;
        const ReadResult read = ReadText(folder, Join(lines) + "\n   \n\t\r\n");  // blank lines may follow 119
        ASSERT_TRUE(read.ok);
        EXPECT_TRUE(read.messages.empty());
        // With the read accepted and silent, the case's own check looks at the members its lines
        // concern.
        c.check(read.record);
    }
}

// A column of a farm line given as text, in place of what it held.
struct Field {
    // line and column are counted from 1, as in the reader's messages. text replaces the whole
    // span of the column, padding included.
    int line;
    int column;
    std::string text;
};

// A Field as plain values, for the case tables: a std::string member there
// has GCC's optimised builds warn that the table's temporaries may be used
// uninitialised.
struct PlainField {
    int line;
    int column;
    const char* text;

    // AsField copies the C string into a std::string Field for WithFields.
    Field AsField() const { return {line, column, text}; }
};

// The lines of `farm` with the columns of `fields` replaced, later columns
// first, so that a wider value does not move the place of the next one.
std::vector<std::string> WithFields(const std::string& farm, const std::vector<Field>& fields) {
    // random_farms::FieldStarts finds where each column of that line begins. A column runs up to
    // the next column's start, or to the end of the line for the last column.
    std::vector<std::string> lines = SplitLines(farm);
    // The walk goes in reverse of the order given, so callers list their fields by line and
    // column. A wider or narrower replacement then moves only columns already replaced.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        std::string& line = lines[static_cast<std::size_t>(field->line - 1)];
        const std::vector<std::size_t> starts = random_farms::FieldStarts(field->line, line);
        const auto k = static_cast<std::size_t>(field->column - 1);
        // The last column has no next start, so it runs to the end of the line.
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : line.size();
        // The blanks before the old value belong to the span, so the new text must carry its own
        // padding, as " -100" does.
        line = line.substr(0, starts[k]) + field->text + line.substr(end);
    }
    return lines;
}

// A value that no farm can have is refused as it is read, naming where it
// stands, the value as typed and its range; a value at the end of its range
// reads.
TEST(FarmFileReader, RefusesAValueOutsideTheRangeOfItsMeaning) {
    // An empty message means the value must read without any message.
    struct Case {
        const char* farm;
        PlainField field;
        std::string message;  // "" when the value reads
    };
    // A refusal message names the column, the line within its section, the file line, the value as
    // typed (leading blanks dropped, zeros kept, as in "0150.000"), and the range as "0 or more"
    // or "a to b". Values exactly at the high end read, and so does a 0 that stands for a default.
    const Case cases[] = {
        {"dairy_confined.frm", {48, 1, " -100"},
         "Value -100 in column 1 of line 1 of HERD INFORMATION (line 48 of the file) is outside its range: 0 or "
         "more."},
        {"beef_cow_calf.frm", {48, 1, " -100"},
         "Value -100 in column 1 of line 1 of HERD INFORMATION (line 48 of the file) is outside its range: 0 or "
         "more."},
        {"crop_farm.frm", {48, 2, "     -1"},
         "Value -1 in column 2 of line 1 of HERD INFORMATION (line 48 of the file) is outside its range: 0 or "
         "more."},
        {"beef_backgrounding.frm", {59, 1, "-400"},
         "Value -400 in column 1 of line 12 of HERD INFORMATION (line 59 of the file) is outside its range: 0 "
         "or more."},
        // Stockers are refused on a dairy farm too, though the reader then clears them.
        {"dairy_confined.frm", {59, 1, "  -1"},
         "Value -1 in column 1 of line 12 of HERD INFORMATION (line 59 of the file) is outside its range: 0 or "
         "more."},
        {"dairy_confined.frm", {118, 11, "0150.000"},
         "Value 0150.000 in column 11 of line 7 of MANURE INFORMATION (line 118 of the file) is outside its "
         "range: 0 to 100."},
        {"dairy_confined.frm", {118, 11, "-010.000"},
         "Value -010.000 in column 11 of line 7 of MANURE INFORMATION (line 118 of the file) is outside its "
         "range: 0 to 100."},
        {"dairy_confined.frm", {118, 11, "0100.000"}, ""},
        {"dairy_slatted_digester.frm", {117, 11, " -12345.678"},
         "Value -12345.678 in column 11 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its "
         "range: 0 to 1."},
        // A digester's methane and carbon dioxide per kg of the solids it
        // converts: at most the carbon of fat, the richest solids.
        {"dairy_slatted_digester.frm", {117, 11, "   1.001"},
         "Value 1.001 in column 11 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its range: "
         "0 to 1."},
        {"dairy_slatted_digester.frm", {117, 11, "   1.000"}, ""},
        {"dairy_slatted_digester.frm", {117, 12, "   2.801"},
         "Value 2.801 in column 12 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its range: "
         "0 to 2.8."},
        {"dairy_slatted_digester.frm", {117, 12, "   2.800"}, ""},
        {"dairy_slatted_digester.frm", {118, 7, "-999.000"},
         "Value -999.000 in column 7 of line 7 of MANURE INFORMATION (line 118 of the file) is outside its "
         "range: 0 to 100."},
        {"dairy_grazing.frm", {117, 1, "-12345.678"},
         "Value -12345.678 in column 1 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its "
         "range: 0 or more."},
        {"beef_cow_calf.frm", {33, 2, "  10.500"},
         "Value 10.500 in column 2 of line 5 of PASTURE INFORMATION (line 33 of the file) is outside its range: 0 "
         "to 10."},
        // A beef breed's peak milk: the highest-yielding dairy cows peak at
        // some 100 kg a day.
        {"beef_cow_calf.frm", {63, 7, "99999.000"},
         "Value 99999.000 in column 7 of line 16 of HERD INFORMATION (line 63 of the file) is outside its range: "
         "0 to 100."},
        {"dairy_confined.frm", {63, 1, " 100.000"}, ""},
        {"dairy_confined.frm", {50, 5, " 100.001"},
         "Value 100.001 in column 5 of line 3 of HERD INFORMATION (line 50 of the file) is outside its range: 0 "
         "to 100."},
        {"dairy_confined.frm", {50, 7, "   1.500"},
         "Value 1.500 in column 7 of line 3 of HERD INFORMATION (line 50 of the file) is outside its range: 0 to "
         "1."},
        {"dairy_confined.frm", {13, 3, "   1.100"},
         "Value 1.100 in column 3 of line 3 of SOIL INFORMATION (line 13 of the file) is outside its range: 0 to "
         "1."},
        {"dairy_confined.frm", {115, 7, "     101"},
         "Value 101 in column 7 of line 4 of MANURE INFORMATION (line 115 of the file) is outside its range: 0 to "
         "100."},
        {"dairy_confined.frm", {71, 2, "-001.000"},
         "Value -001.000 in column 2 of line 1 of FEED INFORMATION (line 71 of the file) is outside its range: 0 "
         "or more."},
        // A pasture's quality is bounded as a feed's: its shares within 100 %.
        {"beef_cow_calf.frm", {34, 5, "3491.106"},
         "Value 3491.106 in column 5 of line 6 of PASTURE INFORMATION (line 34 of the file) is outside its range: "
         "0 to 100."},
        {"beef_cow_calf.frm", {34, 4, " 225.001"},
         "Value 225.001 in column 4 of line 6 of PASTURE INFORMATION (line 34 of the file) is outside its range: "
         "0 to 225."},
        {"beef_cow_calf.frm", {34, 6, " 100.000"}, ""},
        // The finishing cattle's adjustment: a switch, the nitrogen a kilogram
        // of their body holds (a body is at most a quarter protein) and their
        // weight.
        {"beef_cow_calf.frm", {117, 2, "   1.001"},
         "Value 1.001 in column 2 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its range: "
         "0 to 1."},
        {"beef_cow_calf.frm", {117, 3, "  40.001"},
         "Value 40.001 in column 3 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its range: "
         "0 to 40."},
        {"beef_cow_calf.frm", {117, 4, "1500.001"},
         "Value 1500.001 in column 4 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its "
         "range: 0 to 1500."},
        {"beef_backgrounding.frm", {117, 4, "-100.000"},
         "Value -100.000 in column 4 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its "
         "range: 0 to 1500."},
        {"beef_cow_calf.frm", {117, 2, "   1.000"}, ""},
        {"beef_cow_calf.frm", {117, 3, "  40.000"}, ""},
        {"beef_cow_calf.frm", {117, 4, "1500.000"}, ""},
        // A feed of an assigned beef diet: at most 30 kg DM a head and day.
        {"beef_backgrounding.frm", {69, 5, "  30.001"},
         "Value 30.001 in column 5 of line 22 of HERD INFORMATION (line 69 of the file) is outside its range: 0 to "
         "30."},
        {"beef_backgrounding.frm", {69, 5, "  30.000"}, ""},
        // Counts, amounts, rates and factors have no upper bound: real farms
        // come in every size (a dairy of 12,000 cows raises 5040 young
        // heifers), and a factor scales what the model takes as it stands.
        {"dairy_confined.frm", {71, 9, "9999.001"}, ""},
        {"dairy_confined.frm", {71, 12, "12345.678"}, ""},
        {"dairy_confined.frm", {71, 8, "99999.000"}, ""},
        {"dairy_confined.frm", {48, 3, "    5040"}, ""},
        {"beef_cow_calf.frm", {48, 3, "   99999"}, ""},
        // The digestibility adjustment scales the feeds' digestibility by at
        // most a quarter either way; 0 stands for 1.
        {"dairy_confined.frm", {51, 12, "   0.022"},
         "Value 0.022 in column 12 of line 4 of HERD INFORMATION (line 51 of the file) is outside its range: "
         "0.75 to 1.25."},
        {"dairy_confined.frm", {51, 12, "   1.251"},
         "Value 1.251 in column 12 of line 4 of HERD INFORMATION (line 51 of the file) is outside its range: "
         "0.75 to 1.25."},
        {"dairy_confined.frm", {51, 12, "   0.000"}, ""},
        {"dairy_confined.frm", {51, 12, "   0.750"}, ""},
        {"dairy_confined.frm", {51, 12, "   1.250"}, ""},
        {"beef_cow_calf.frm", {57, 11, "0010.001"}, ""},
        {"dairy_confined.frm", {109, 9, " 100.001"}, ""},
        {"dairy_confined.frm", {110, 9, " 1000.01"}, ""},
        {"dairy_confined.frm", {116, 3, " 9999.50"}, ""},
        {"dairy_grazing.frm", {117, 1, "12345.678"}, ""},
        // A mortality factor of 10 loses every calf within the year.
        {"beef_cow_calf.frm", {68, 10, "  10.001"},
         "Value 10.001 in column 10 of line 21 of HERD INFORMATION (line 68 of the file) is outside its range: 0 "
         "to 10."},
        // A feed-efficiency adjustment scales the net energy of every feed:
        // no herd gets more than twice the tables' values from its feed.
        {"dairy_grazing.frm", {57, 10, "0010.000"},
         "Value 0010.000 in column 10 of line 10 of HERD INFORMATION (line 57 of the file) is outside its range: "
         "0 to 2."},
        {"dairy_grazing.frm", {57, 10, "0002.001"},
         "Value 0002.001 in column 10 of line 10 of HERD INFORMATION (line 57 of the file) is outside its range: "
         "0 to 2."},
        {"dairy_grazing.frm", {57, 10, "0002.000"}, ""},
        {"beef_cow_calf.frm", {68, 10, "  10.000"}, ""},
        // Protein fed at three times the recommendation is a diet about half
        // crude protein; from a thousand or so no ration meets it.
        {"dairy_confined.frm", {51, 3, " 300.001"},
         "Value 300.001 in column 3 of line 4 of HERD INFORMATION (line 51 of the file) is outside its range: 0 "
         "to 300."},
        {"beef_cow_calf.frm", {51, 3, " 300.000"}, ""},
        // A cow's target milk [hundreds of litres]: the highest yields on
        // record are some 35,000 litres.
        {"dairy_confined.frm", {50, 6, "1056.000"},
         "Value 1056.000 in column 6 of line 3 of HERD INFORMATION (line 50 of the file) is outside its range: 0 "
         "to 350."},
        {"dairy_grazing.frm", {50, 6, " 350.000"}, ""},
        // A feed's net energy: more than half again the richest grain's for
        // every feed but fat; fat's is 0 or more.
        {"dairy_confined.frm", {76, 2, "   5.800"},
         "Value 5.800 in column 2 of line 6 of FEED INFORMATION (line 76 of the file) is outside its range: 0 "
         "to 3.5."},
        {"dairy_confined.frm", {104, 2, "   3.501"},
         "Value 3.501 in column 2 of line 34 of FEED INFORMATION (line 104 of the file) is outside its range: 0 "
         "to 3.5."},
        {"dairy_confined.frm", {79, 2, "   3.500"}, ""},
        {"beef_backgrounding.frm", {81, 2, "  11.000"}, ""},
        // Crude protein and TDN of a feed: all its dry matter nitrogen, or
        // all digestible fat.
        {"dairy_confined.frm", {72, 1, " 625.001"},
         "Value 625.001 in column 1 of line 2 of FEED INFORMATION (line 72 of the file) is outside its range: 0 "
         "to 625."},
        {"dairy_confined.frm", {95, 1, " 625.000"}, ""},
        {"dairy_confined.frm", {72, 4, " 225.001"},
         "Value 225.001 in column 4 of line 2 of FEED INFORMATION (line 72 of the file) is outside its range: 0 "
         "to 225."},
        {"dairy_grazing.frm", {35, 9, " 225.010"},
         "Value 225.010 in column 9 of line 7 of PASTURE INFORMATION (line 35 of the file) is outside its range: "
         "0 to 225."},
        {"dairy_grazing.frm", {35, 9, " 225.000"}, ""},
        {"dairy_confined.frm", {117, 8, "   1.001"},
         "Value 1.001 in column 8 of line 6 of MANURE INFORMATION (line 117 of the file) is outside its range: 0 "
         "to 1."},
        {"dairy_confined.frm", {117, 9, "   1.000"}, ""},
        // A soil's runoff curve number: 100 sheds all rain.
        {"dairy_grazing.frm", {21, 4, " 100.001"},
         "Value 100.001 in column 4 of line 11 of SOIL INFORMATION (line 21 of the file) is outside its range: 0 "
         "to 100."},
        {"dairy_grazing.frm", {21, 4, " 100.000"}, ""},
        // The lot soil's mineralisation rate [millionths a day]: at most all
        // its organic matter within a year.
        {"beef_backgrounding.frm", {27, 3, " -50.000"},
         "Value -50.000 in column 3 of line 17 of SOIL INFORMATION (line 27 of the file) is outside its range: 0 "
         "to 2739."},
        {"beef_cow_calf.frm", {27, 3, "9999.000"},
         "Value 9999.000 in column 3 of line 17 of SOIL INFORMATION (line 27 of the file) is outside its range: "
         "0 to 2739."},
        {"beef_cow_calf.frm", {27, 3, "2739.000"}, ""},
        {"beef_cow_calf.frm", {27, 3, "2739.001"},
         "Value 2739.001 in column 3 of line 17 of SOIL INFORMATION (line 27 of the file) is outside its range: "
         "0 to 2739."},
        {"beef_cow_calf.frm", {27, 3, "   0.000"}, ""},
        // A 0 that stands for a default lies within the range.
        {"dairy_confined.frm", {115, 6, "       0"}, ""},
        {"dairy_confined.frm", {51, 12, "   0.000"}, ""},
        // Values a Part gives no bounds keep theirs: carbon sequestration may be a loss.
        {"dairy_confined.frm", {29, 2, "-012.000"}, ""},
    };
    // The trace names the example farm and the changed column, so a failing case in this long
    // table can be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.farm) + " line " + std::to_string(c.field.line) + " column " +
                     std::to_string(c.field.column) + " \"" + c.field.text + "\"");
        ScratchFolder folder;
        // FARM_EXAMPLES_DIR names the folder of example farms; each case loads its farm afresh.
        const std::string farm = ReadFile(fs::path(FARM_EXAMPLES_DIR) / c.farm);
        // Only the one column changes; every other column keeps the example farm's own layout.
        const ReadResult read = ReadText(folder, Join(WithFields(farm, {c.field.AsField()})));
        // A refusal gives exactly one message and a failed read; an accepted value gives neither.
        EXPECT_EQ(read.ok, c.message.empty());
        // The expected message vector is empty or holds just the case's text, so any extra message
        // fails the case.
        EXPECT_EQ(read.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

// Values put into their columns of an example farm as 8 characters or more,
// so that they touch the number before them: each reads as it stands on
// every layout of line, and no other member moves.
TEST(FarmFileReader, TakesAValueThatFillsItsColumnAsItStands) {
    // expect applies the case's values to a copy of the base record, which the read must then
    // match byte for byte.
    struct Case {
        const char* what;
        std::vector<Field> fields;
        std::function<void(FarmRecord&)> expect;  // sets what the fields say
    };
    // Each value takes 8 or more characters, so it runs into the value before it or widens its
    // column. "123456.0" fills 8 with one decimal, and "100000.000" takes ten.
    const std::vector<Case> cases = {
        {"a beef mature weight", {{62, 7, "2500.000"}}, [](FarmRecord& r) { r.BeefBreedTable(BeefBreedRow::MatureWeight, 7) = 2500.0f; }},
        {"a calf birth weight", {{64, 7, "2500.000"}}, [](FarmRecord& r) { r.BeefBreedTable(BeefBreedRow::CalfBirthWeight, 7) = 2500.0f; }},
        {"a birth weight with one decimal", {{64, 7, "123456.0"}},
         [](FarmRecord& r) { r.BeefBreedTable(BeefBreedRow::CalfBirthWeight, 7) = 123456.0f; }},
        {"a dairy body weight", {{54, 2, "1000.000"}}, [](FarmRecord& r) { r.DairyBreedTable(DairyBreedRow::MatureWeight, 2) = 1000.0f; }},
        {"an electricity use", {{68, 4, "1500.000"}}, [](FarmRecord& r) { r.MiscElectricityUse = 1500.0f; }},
        {"a negative soil value", {{17, 2, "-100.000"}}, [](FarmRecord& r) { r.SoilTable(7, 2) = -100.0f; }},
        {"a number wider than its column", {{116, 10, "100000.000"}, {116, 11, "1000.000"}},
         [](FarmRecord& r) {
             // Both columns are wider than 8. WithFields puts in column 11 before column 10, so
             // column 10's start is not moved first.
             r.ImportExportExtra(1) = 100000.0f;
             r.ImportExportExtra(2) = 1000.0f;
         }},
        {"a zero-padded number wider than its column", {{57, 2, "12345.678"}, {29, 3, "99999.000"}},
         [](FarmRecord& r) {
             // SpareHerdAmounts is scaled by 1000 on reading, so the expected value is formed as
             // that float product. FirstDifference then needs it to match the stored bits exactly.
             r.SpareHerdAmounts(1) = 12345.678f * 1000.0f;
             r.PastureIrrigation = 99999.0f;
         }},
        {"negative zero-padded numbers", {{57, 1, "-999.999"}, {118, 4, "-001.500"}},
         [](FarmRecord& r) {
             r.SpareHerdValue = -999.999f;
             r.DigesterParameters(7) = -1.5f;
         }},
        {"whole numbers that fill or widen their columns",
         {{5, 1, "12345"}, {5, 2, "-10000000"}, {5, 3, "12345678"}, {48, 1, "99999"}, {48, 2, "1234567"},
          {59, 1, "12345"}, {59, 2, "12345678"}},
         [](FarmRecord& r) {
             // -10000000 and 12345678 take nine and eight characters; all of these lie within the
             // ±99999999 the reader takes for whole numbers.
             r.RequestedYears = 12345;
             r.FirstWeatherYear = -10000000;
             r.WeatherFileYears = 12345678;
             r.Cows = 99999;
             r.OlderHeifers = 1234567;
             r.Stockers = 12345;
             r.FinishingCattle = 12345678;
         }},
    };
    // One folder serves all cases, since each read rewrites the same farm.frm.
    ScratchFolder folder;
    const std::string farm = ReadFile(fs::path(FARM_EXAMPLES_DIR) / "beef_cow_calf.frm");
    // The example farm as it stands must read; its record is the base each case changes.
    const ReadResult base = ReadText(folder, farm);
    ASSERT_TRUE(base.ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult read = ReadText(folder, Join(WithFields(farm, c.fields)));
        ASSERT_TRUE(read.ok) << read.messages.front();
        // Starting from the base, only the case's members change, so any other member the wide
        // value moved shows as a byte difference.
        FarmRecord expected = base.record;
        c.expect(expected);
        EXPECT_EQ(FirstDifference(read.record, expected), -1) << "first differing byte of the record";
    }
}

// A value typed by hand with more places than its column and a blank before
// it moves every later value of its line to the right. Where the next value
// touches it, blanks cannot tell the values apart and the writer's column
// edges would cut through its digits: the line is refused, naming it and the
// run of numbers. Where a blank follows it, the line is read by blanks and
// takes the value as typed.
TEST(FarmFileReader, RefusesALineWhoseColumnsHaveShifted) {
    // expect is used only when message is empty; it sets what the read must change in the base
    // record.
    struct Case {
        const char* what;
        PlainField field;
        std::string message;  // empty: the line reads, with the value as typed
        std::function<void(FarmRecord&)> expect;
    };
    // Shared tail for a value that runs into its neighbour; every such message ends with it.
    const std::string notANumber =
        " is not a number: the decimal sign is a point, and a number must not run into the next one.";
    // Shared tail for a blank-padded value on a zero-padded line; it ends with the value as a save
    // would write it.
    const std::string paddedWith8 =
        " is padded with blanks, but the numbers of this line touch, each filled with zeros to 8 places: "
        "write "
        "1234.567.";
    const std::vector<Case> cases = {
        {"zero-padded feed amounts",
         {71, 2, " 1234.567"},
         "Value \" 1234.567\" in column 2 of line 1 of FEED INFORMATION (line 71 of the file)" + paddedWith8,
         {}},
        {"zero-padded digester values",
         {118, 2, " 1234.567"},
         "Value \" 1234.567\" in column 2 of line 7 of MANURE INFORMATION (line 118 of the file)" +
             paddedWith8,
         {}},
        {"a zero-padded last value",
         {118, 12, " 1234.567"},
         "Value \" 1234.567\" in column 12 of line 7 of MANURE INFORMATION (line 118 of the file)" +
             paddedWith8,
         {}},
        {"a beef weight before one that fills its column",
         {62, 2, " 12345.678"},
         "Value 12345.6781000.000 in column 2 of line 15 of HERD INFORMATION (line 62 of the file)" +
             notANumber,
         {}},
        {"a negative zero-padded pasture value",
         {29, 1, " -12345.678"},
         "Value \" -12345.678\" in column 1 of line 1 of PASTURE INFORMATION (line 29 of the file) is padded "
         "with blanks, but the numbers of this line touch, each filled with zeros to 8 places: write "
         "-12345.678.",
         {}},
        {"a wide value with a blank after it reads as typed",
         {54, 2, " 12345.678"},
         "",
         [](FarmRecord& r) { r.DairyBreedTable(DairyBreedRow::MatureWeight, 2) = 12345.678f; }},
        {"a wide last value reads as typed",
         {67, 10, " 123456.75"},
         "",
         [](FarmRecord& r) { r.BeefBreedTable(BeefBreedRow::Leanness, 10) = 123456.75f; }},
        {"a wide value on a line whose other values touch: blanks cannot part those",
         {62, 12, " 123456.75"},
         "Value 640.0001000.000 in column 2 of line 15 of HERD INFORMATION (line 62 of the file)" +
             notANumber,
         {}},
    };
    ScratchFolder folder;
    std::string farm = ReadFile(fs::path(FARM_EXAMPLES_DIR) / "dairy_confined.frm");
    // A beef weight that fills its column, as a save writes 1000 kg.
    farm = Join(WithFields(farm, {{62, 3, "1000.000"}}));
    // The changed farm must still read, and its record is the base for the cases that read.
    const ReadResult base = ReadText(folder, farm);
    ASSERT_TRUE(base.ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult read = ReadText(folder, Join(WithFields(farm, {c.field.AsField()})));
        // An empty message marks a case that must read, changing only the member its setter names.
        if (c.message.empty()) {
            ASSERT_TRUE(read.ok) << read.messages.front();
            FarmRecord expected = base.record;
            c.expect(expected);
            EXPECT_EQ(FirstDifference(read.record, expected), -1) << "first differing byte of the record";
        } else {
            EXPECT_FALSE(read.ok);
            EXPECT_EQ(read.messages, std::vector<std::string>{c.message});
        }
    }
}

TEST(FarmFileReader, TakesTheNamesAsTheirLinesGiveThem) {
    // line3 and line4 are the name lines as typed; eol is the line end used for the whole file;
    // weather and base are the names expected after reading.
    struct Case {
        std::string line3;
        std::string line4;
        std::string eol;
        std::string weather;
        std::string base;
    };
    // The weather name ends at the first colon after any leading colons, and at the line end when
    // there is none. The output name drops the blanks around it. 39 characters is the longest
    // either name may be; the failure table shows 40 refused.
    const Case cases[] = {
        {"site.wth:", "base   ", "\n", "site.wth", "base"},
        {"C:\\site.wth:", "   base   ", "\n", "C", "base"},  // blanks before and after the name
        {"::site.wth:tail", "base", "\n", "site.wth", "base"},  // no blank: the name ends with the line
        {"site.wth", "base", "\r\n", "site.wth", "base"},       // no colon; CR LF counts as one break
        {"", "        ", "\n", "", ""},                         // what the writer saves for empty names
        {std::string(39, 'w') + ":", std::string(39, 'b') + " ", "\n", std::string(39, 'w'),
         std::string(39, 'b')},
        {std::string(39, 'w'), std::string(39, 'b'), "\r\n", std::string(39, 'w'), std::string(39, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line3 + " / " + c.line4);
        std::vector<std::string> lines = EncodedLines();
        lines[2] = c.line3;
        lines[3] = c.line4;
        ScratchFolder folder;
        // The whole file takes the case's line end, so "\r\n" also applies to the title and number
        // lines.
        const ReadResult read = ReadText(folder, Join(lines, c.eol));
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(FieldText(read.record.WeatherFileName), c.weather);
        EXPECT_EQ(FieldText(read.record.OutputBaseName), c.base);
    }
}

// The same lines are read twice, once with each kind of line end; the two records must match byte
// for byte.
TEST(FarmFileReader, ReadsWindowsLineEndsLikeUnixOnes) {
    ScratchFolder folder;
    const ReadResult unix = ReadText(folder, Join(EncodedLines(), "\n"));
    const ReadResult windows = ReadText(folder, Join(EncodedLines(), "\r\n"));
    ASSERT_TRUE(unix.ok);
    ASSERT_TRUE(windows.ok);
    // Both reads started from the same sentinel, so even the untouched bytes agree and any
    // difference comes from the line ends.
    EXPECT_EQ(FirstDifference(unix.record, windows.record), -1);
}

// ---- Reading: failures and what the record keeps ----------------------------------------

// On a line whose numbers touch, a number typed with blanks in its column
// (as on the lines padded with blanks) is refused naming that column and
// what stands in it, with the number as a save writes it; the numbers
// around the blank are not blamed for running together. A line spaced by
// hand is still blamed for the value it holds.
TEST(FarmFileReader, NamesTheColumnThatHoldsABlankOnALineWhoseNumbersTouch) {
    struct Case {
        const char* what;
        PlainField field;
        const char* message;
    };
    // Blanks before or after a value, or a column left all blank, are blamed on that one column.
    // The message gives the 8-character form, with zeros, that a save writes: "25.000" becomes
    // "0025.000" and "20" becomes "0020.000".
    const std::vector<Case> cases = {
        {"blanks before a feed amount",
         {71, 3, "  25.000"},
         "Value \"  25.000\" in column 3 of line 1 of FEED INFORMATION (line 71 of the file) is padded with "
         "blanks, but the numbers of this line touch, each filled with zeros to 8 places: write 0025.000."},
        {"blanks after a feed amount",
         {71, 3, "25.000  "},
         "Value \"25.000  \" in column 3 of line 1 of FEED INFORMATION (line 71 of the file) is padded with "
         "blanks, but the numbers of this line touch, each filled with zeros to 8 places: write 0025.000."},
        {"a whole number with blanks in the first column",
         {71, 1, "    20  "},
         "Value \"    20  \" in column 1 of line 1 of FEED INFORMATION (line 71 of the file) is padded with "
         "blanks, but the numbers of this line touch, each filled with zeros to 8 places: write 0020.000."},
        {"a negative digester value",
         {118, 4, "  -1.500"},
         "Value \"  -1.500\" in column 4 of line 7 of MANURE INFORMATION (line 118 of the file) is padded "
         "with "
         "blanks, but the numbers of this line touch, each filled with zeros to 8 places: write -001.500."},
        {"a column left blank",
         {71, 3, "        "},
         "Column 3 of line 1 of FEED INFORMATION (line 71 of the file) is blank, but the numbers of this "
         "line "
         "touch, each filled with zeros to 8 places."},
    };
    // One folder and one copy of the example farm serve all the cases.
    ScratchFolder folder;
    const std::string farm = ReadFile(fs::path(FARM_EXAMPLES_DIR) / "dairy_confined.frm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the one column changes, so the message can only be about that column.
        const ReadResult read = ReadText(folder, Join(WithFields(farm, {c.field.AsField()})));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.messages, std::vector<std::string>{c.message});
    }

    std::vector<std::string> lines = SplitLines(farm);
    // Once a blank separates each of the first three values, the line is read by blanks, and the
    // comma is blamed as a value that is not a number.
    lines[70] = "0000.000 0020.000 0006,000 " + lines[70].substr(24);
    // The hand-spaced line stands in the same folder's farm.frm as the cases above.
    const ReadResult spaced = ReadText(folder, Join(lines));
    EXPECT_FALSE(spaced.ok);
    EXPECT_EQ(
        spaced.messages,
        std::vector<std::string>{"Value 0006,000 in column 3 of line 1 of FEED INFORMATION (line 71 of the "
                                 "file) is not a number: the decimal sign is a point, and a number must not "
                                 "run into the next one."});
}

TEST(FarmFileReader, ReportsTheFirstProblemAndKeepsWhatWasReadBefore) {
    // spoil changes the encoded lines; check looks at what the record kept from the lines read
    // before the failure.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> spoil;
        std::string message;  // "%s" stands for the file's path
        std::function<void(const FarmRecord&)> check;
    };
    // replace returns a spoiler that puts `text` on file line `line`.
    auto replace = [](int line, std::string text) {
        return [line, text](std::vector<std::string>& lines) {
            lines[static_cast<std::size_t>(line - 1)] = text;
        };
    };
    // endAfter keeps the first `line` lines, so the file ends just after that line.
    auto endAfter = [](int line) {
        return [line](std::vector<std::string>& lines) { lines.resize(static_cast<std::size_t>(line)); };
    };
    // The message is the first problem only. Members from lines before it are filled, and those
    // from its own line and after keep their sentinel bytes. A file refused at its first line
    // leaves the whole record untouched. The "Only ... values found" messages end with a blank,
    // which the comparison keeps.
    const std::vector<Case> cases = {
        {"an empty file", [](std::vector<std::string>& lines) { lines.clear(); }, "Farm File: %s not found.",
         [](const FarmRecord& r) { EXPECT_EQ(FirstDifference(r, SentinelRecord()), -1); }},
        {"a title line in small letters", replace(1, "nexul farm input file"),
         "Farm File: %s is not compatible with the current version of Ostravin.",
         [](const FarmRecord& r) { EXPECT_EQ(FirstDifference(r, SentinelRecord()), -1); }},
        {"a misspelt section title", replace(28, "PASTURE INFORMATON"),
         "Problem in PASTURE INFORMATION data section of farm file: line 28 of the file should hold the title "
         "PASTURE INFORMATION but holds \"PASTURE INFORMATON\".",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.SoilSiteValues(4), static_cast<float>(F(27, 4)));
             EXPECT_TRUE(Untouched(r.PastureAvailable));
             EXPECT_TRUE(Untouched(r.Cows));
         }},
        {"a missing section title", [](std::vector<std::string>& lines) { lines.erase(lines.begin() + 46); },
         "Problem in HERD INFORMATION data section of farm file: line 47 of the file should hold the title HERD "
         "INFORMATION but holds \"4801 4802 4803 4804 69 70 71 7...\".",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.ForageStoreData(8, 7), static_cast<float>(F(46, 7)));
             EXPECT_TRUE(Untouched(r.Cows));
         }},
        {"a section title with a leading blank", replace(70, " FEED INFORMATION"),
         "Problem in FEED INFORMATION data section of farm file: line 70 of the file should hold the title FEED "
         "INFORMATION but holds \" FEED INFORMATION\".",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.BeefAssignedDiet(2, 5), static_cast<float>(F(69, 10)));
             EXPECT_TRUE(Untouched(r.FeedAmounts));
         }},
        {"a file that ends before a section title", endAfter(46),
         "Problem in HERD INFORMATION data section of farm file: the file ends after line 46, before the "
         "section's title on line 47.",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.ForageStoreData(8, 7), static_cast<float>(F(46, 7)));
             EXPECT_TRUE(Untouched(r.Cows));
         }},
        {"a file that ends after line 100", endAfter(100),
         "Only 0 of 12 values found in line 31 of FEED INFORMATION (line 101 of the file) ",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.UndegradableSupplements(12, 5), static_cast<float>(F(100, 12)));
             EXPECT_TRUE(Untouched(r.UndegradableSupplements(1, 6)));
             EXPECT_TRUE(Untouched(r.UserCrudeProteinName));
             EXPECT_TRUE(Untouched(r.CollectionMethod));
         }},
        {"a file that ends after line 108: the supplement names are set", endAfter(108),
         "Only 0 of 12 values found in line 39 of FEED INFORMATION (line 109 of the file) ",
         [](const FarmRecord& r) {
             EXPECT_EQ(FieldText(r.UserCrudeProteinName), "User defined feed");
             EXPECT_EQ(FieldText(r.UserUndegradableName), "User defined feed");
             EXPECT_FLOAT_EQ(r.PurchasedFeedFootprints(1, 12), static_cast<float>(F(108, 12)));
             EXPECT_TRUE(Untouched(r.PurchasedFeedFootprints(2, 1)));
         }},
        {"a line one value short", replace(50, NumberLine(50, 11)),
         "Only 11 of 12 values found in line 3 of HERD INFORMATION (line 50 of the file) ",
         [](const FarmRecord& r) {
             EXPECT_EQ(r.CoolingLevel, I(49, 6));
             EXPECT_TRUE(Untouched(r.LactationGroupShares));
         }},
        {"lines 95-110 need their twelfth value: none is taken from the line before",
         replace(96, NumberLine(96, 11)),
         "Only 11 of 12 values found in line 26 of FEED INFORMATION (line 96 of the file) ",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.UndegradableSupplements(12, 0), static_cast<float>(F(95, 12)));
             EXPECT_TRUE(Untouched(r.UndegradableSupplements(1, 1)));
         }},
        {"the last line of the purchased feeds one value short", replace(110, NumberLine(110, 11)),
         "Only 11 of 12 values found in line 40 of FEED INFORMATION (line 110 of the file) ",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.PurchasedFeedFootprints(3, 1))); }},
        {"a decimal comma in the last column", replace(116, NumberLine(116, 11) + " 0,900"),
         "Value 0,900 in column 12 of line 5 of MANURE INFORMATION (line 116 of the file) is not a number: "
         "the decimal sign is a "
         "point, and a number must not run into the next one.",
         [](const FarmRecord& r) {
             EXPECT_EQ(r.SolidsRemoved, static_cast<float>(I(115, 7)));
             EXPECT_TRUE(Untouched(r.StorageDiameter));
         }},
        {"letters after a number", replace(8, "65.0abc 1 1 0 0 0 0 0 0 0 0 0"),
         "Value 65.0abc in column 1 of line 6 of SIMULATION INFORMATION (line 8 of the file) is not a "
         "number: the decimal sign is "
         "a point, and a number must not run into the next one.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SolarPanels)); }},
        {"two numbers run together on a line spaced by hand",
         replace(12, "1.0001000.000 2 3 4 5 6 7 8 9 10 11 12"),
         "Value 1.0001000.000 in column 1 of line 2 of SOIL INFORMATION (line 12 of the file) is not a "
         "number: the decimal sign is "
         "a point, and a number must not run into the next one.",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.SoilTable(1, 12), static_cast<float>(F(11, 12)));
             EXPECT_TRUE(Untouched(r.SoilTable(2, 1)));
         }},
        {"a fraction on a line of whole numbers", replace(49, "1.5 2 3 4 5 6 0 0 0 0 0 0"),
         "Value 1.5 in column 1 of line 2 of HERD INFORMATION (line 49 of the file) is not a whole number.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.CrudeProteinSupplement)); }},
        {"a whole number beyond the int range", replace(48, "4294967297 40 40 2 3 0 0 0 0 5 4 0"),
         "Value 4294967297 in column 1 of line 1 of HERD INFORMATION (line 48 of the file) is not a number "
         "within -99999999 and "
         "99999999.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.Cows)); }},
        {"a thirteenth number", replace(50, NumberLine(50) + " 13"),
         "Line 3 of HERD INFORMATION (line 50 of the file) holds text after its 12 values: 13",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.LactationGroupShares)); }},
        {"a line of 100 KB", replace(50, NumberLine(50) + Repeat(" 1.25", 20000)),
         "Farm File: %s not a valid farm file: line 50 is longer than 528 characters, the longest line a "
         "farm "
         "file holds.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.LactationGroupShares)); }},
        {"a line one character longer than any a farm file holds",
         replace(50, NumberLine(50) + std::string(kLongestFarmFileLine + 1 - NumberLine(50).size(), ' ')),
         "Farm File: %s not a valid farm file: line 50 is longer than 528 characters, the longest line a "
         "farm "
         "file holds.",
         [](const FarmRecord& r) { EXPECT_EQ(r.CoolingLevel, I(49, 6)); }},
        {"a title line that runs on", replace(47, "HERD INFORMATION" + std::string(600, ' ')),
         "Farm File: %s not a valid farm file: line 47 is longer than 528 characters, the longest line a "
         "farm "
         "file holds.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.Cows)); }},
        {"a first line that runs on", replace(1, "NEXUL FARM INPUT FILE" + std::string(1000000, 'x')),
         "Farm File: %s not a valid farm file: line 1 is longer than 528 characters, the longest line a farm "
         "file holds.",
         [](const FarmRecord& r) { EXPECT_EQ(FirstDifference(r, SentinelRecord()), -1); }},
        {"a file of 1 MB without a line break",
         [](std::vector<std::string>& lines) { lines.assign(1, std::string(1000000, '\x7f')); },
         "Farm File: %s is not compatible with the current version of Ostravin.",
         [](const FarmRecord& r) { EXPECT_EQ(FirstDifference(r, SentinelRecord()), -1); }},
        {"text that runs on after line 119",
         [](std::vector<std::string>& lines) { lines.push_back(std::string(2000, ' ') + "x"); },
         "Farm File: %s not a valid farm file: line 120 is longer than 528 characters, the longest line a "
         "farm "
         "file holds.",
         [](const FarmRecord&) {}},
        {"text after the four values of line 27", replace(27, "1.5 2.5 3.5 4.5 x"),
         "Line 17 of SOIL INFORMATION (line 27 of the file) holds text after its 4 values: x",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SoilSiteValues)); }},
        {"a repeated manure line",
         [](std::vector<std::string>& lines) { lines.insert(lines.begin() + 115, lines[114]); },
         "Line 5 of MANURE INFORMATION (line 116 of the file) cannot be read: it holds what the line before it "
         "holds, as a line repeated or added in MANURE INFORMATION moves every line after it down. Line 5 of "
         "MANURE INFORMATION (line 116 of the file) is the same as the line before it. The line holds: 11501 "
         "11502 11503 11504 113 42...",
         [](const FarmRecord& r) { EXPECT_EQ(r.PileTurned, I(115, 1)); }},
        {"text after blank lines after line 119",
         [](std::vector<std::string>& lines) {
             lines.insert(lines.end(), {"", "  ", "end"});
         },
         "Line 11 of MANURE INFORMATION (line 122 of the file) comes after the last line of the farm file, "
         "line 8 of MANURE INFORMATION (line 119 of the file): a line repeated or added in the section moves "
         "every line after it down. The line holds: end",
         [](const FarmRecord&) {}},
        {"a NUL in the output name", replace(4, std::string("ba\0se", 5)),
         "Farm File: %s not a valid farm file: the output name on line 4 holds a NUL character.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.OutputBaseName)); }},
        {"a NUL in the weather file name", replace(3, std::string("site\0.wth:", 10)),
         "Farm File: %s not a valid farm file: the weather file name on line 3 holds a NUL character.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.WeatherFileName)); }},
        {"line 27 with three values", replace(27, "1.0 2.0 3.0"),
         "Only 3 of 4 values found in line 17 of SOIL INFORMATION (line 27 of the file) ",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.SoilTable(16, 12), static_cast<float>(F(26, 12)));
             EXPECT_TRUE(Untouched(r.SoilSiteValues));
         }},
        {"a line that starts with text", replace(5, "three 1 3 0 0 1 0 2 4 0 0 0"),
         "Value three in column 1 of line 3 of SIMULATION INFORMATION (line 5 of the file) is not a whole "
         "number.",
         [](const FarmRecord& r) {
             EXPECT_EQ(FieldText(r.OutputBaseName), "base");
             EXPECT_TRUE(Untouched(r.RequestedYears));
         }},
        {"a NaN among the feed properties", replace(72, "10 nan 65 52 60 6 0 0 0.2 1.9 0 130"),
         "Value nan in column 2 of line 2 of FEED INFORMATION (line 72 of the file) is not a number within "
         "its range: 0 to 3.5.",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.FeedAmounts(12), 10.0f * static_cast<float>(F(71, 12)));
             EXPECT_TRUE(Untouched(r.FeedProperties));
         }},
        {"an infinity in the soil table", replace(11, "1 2 -inf 4 5 6 7 8 9 10 11 12"),
         "Value -inf in column 3 of line 1 of SOIL INFORMATION (line 11 of the file) is not a number within "
         "its range: 0 or more.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SoilTable)); }},
        {"a number beyond the float range", replace(8, "1 1e39 1 0 0 0 0 0 0 0 0 0"),
         "Value 1e39 in column 2 of line 6 of SIMULATION INFORMATION (line 8 of the file) is not a number "
         "within -99999992 and "
         "99999992.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SolarPanels)); }},
        {"a huge real", replace(50, "16 23 46 15 30 1e30 0 0 0 0 0 0"),
         "Value 1e30 in column 6 of line 3 of HERD INFORMATION (line 50 of the file) is not a number within "
         "-99999992 and "
         "99999992.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.TargetMilk)); }},
        // The float nearest 99999999 is 1e8: a real field holds 99999992 at most.
        {"a real of eight nines", replace(8, "1 1 99999999 0 0 0 0 0 0 0 0 0"),
         "Value 99999999 in column 3 of line 6 of SIMULATION INFORMATION (line 8 of the file) is not a "
         "number within -99999992 "
         "and 99999992.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SolarPanels)); }},
        {"a real beyond the float bound as a save writes it",
         replace(8, "   1.000   1.000-99999999.000" + Repeat("   0.000", 9)),
         "Value -99999999.000 in column 3 of line 6 of SIMULATION INFORMATION (line 8 of the file) is not a "
         "number within "
         "-99999992 and 99999992.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SolarPanels)); }},
        // A one-byte code would keep only the low byte: 257 would be 1.
        {"a unit system of 257", replace(5, "3 1 3 0 0 257 0 2 4 0 0 0"),
         "Value 257 in column 6 of line 3 of SIMULATION INFORMATION (line 5 of the file) is not a number "
         "within -128 and 127.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.UnitSystem)); }},
        {"a soil type of 260 where a save puts it",
         replace(
             5,
             "   3       1       3       0       0       1       0       2     260       0       0       0"),
         "Value 260 in column 9 of line 3 of SIMULATION INFORMATION (line 5 of the file) is not a number "
         "within -128 and 127.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SoilType)); }},
        {"a cow housing of 261",
         replace(
             48,
             "  100     40      40       2       3       0       0       0       0     261       4       0"),
         "Value 261 in column 10 of line 1 of HERD INFORMATION (line 48 of the file) is not a number within "
         "-128 and 127.",
         [](const FarmRecord& r) {
             EXPECT_FLOAT_EQ(r.ForageStoreData(8, 7), static_cast<float>(F(46, 7)));
             EXPECT_TRUE(Untouched(r.Cows));
         }},
        {"a bedding type of 257", replace(113, "257 1 1 1 1 1 1 1 1 1 1 1"),
         "Value 257 in column 1 of line 2 of MANURE INFORMATION (line 113 of the file) is not a number "
         "within -128 and 127.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.BeddingType)); }},
        {"an acidification switch of -129", replace(115, "0 0 0 0 -129 0 0 0 0 0 0 0"),
         "Value -129 in column 5 of line 4 of MANURE INFORMATION (line 115 of the file) is not a number "
         "within -128 and 127.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.ManureAcidification)); }},
        // Hexadecimal, which the whole-number columns and the weather file refuse too.
        {"a hexadecimal number", replace(8, "1 0x10 1 0 0 0 0 0 0 0 0 0"),
         "Value 0x10 in column 2 of line 6 of SIMULATION INFORMATION (line 8 of the file) is not a number: "
         "numbers are written in "
         "decimal.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SolarPanels)); }},
        {"a hexadecimal number with an exponent", replace(11, "0x1p4 2 3 4 5 6 7 8 9 10 11 12"),
         "Value 0x1p4 in column 1 of line 1 of SOIL INFORMATION (line 11 of the file) is not a number: "
         "numbers are written in "
         "decimal.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.SoilTable)); }},
        {"a hexadecimal fraction", replace(116, "1 2 -0X1.8p1 4 5 6 7 8 9 10 11 12"),
         "Value -0X1.8p1 in column 3 of line 5 of MANURE INFORMATION (line 116 of the file) is not a number: "
         "numbers are written in "
         "decimal.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.ImportedManure)); }},
        {"a head count of nine digits", replace(48, "100000000 40 40 2 3 0 0 0 0 5 4 0"),
         "Value 100000000 in column 1 of line 1 of HERD INFORMATION (line 48 of the file) is not a number "
         "within -99999999 and "
         "99999999.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.Cows)); }},
        {"a weather file name of 40 characters", replace(3, std::string(40, 'w') + ":"),
         "Farm File: %s not a valid farm file: the weather file name on line 3 has 40 characters; a name has "
         "at most 39.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.WeatherFileName)); }},
        {"an output base name of 40 characters", replace(4, std::string(40, 'b')),
         "Farm File: %s not a valid farm file: the output name on line 4 has 40 characters; a name has at "
         "most 39.",
         [](const FarmRecord& r) {
             EXPECT_EQ(FieldText(r.WeatherFileName), "site.wth");
             EXPECT_TRUE(Untouched(r.OutputBaseName));
         }},
        {"an output base name into the folder above", replace(4, "../out"),
         "Farm File: %s not a valid farm file: the output name ../out on line 4 holds a folder separator; "
         "the output files are written in the data folder.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.OutputBaseName)); }},
        // Read up to its blank, the name would name the files otherwise.
        {"an output base name with a blank", replace(4, "my farm  "),
         "Farm File: %s not a valid farm file: the output name \"my farm\" on line 4 holds a blank; an "
         "output name names the output files and holds none.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.OutputBaseName)); }},
        {"an output base name with a backslash", replace(4, "runs\\dairy    "),
         "Farm File: %s not a valid farm file: the output name runs\\dairy on line 4 holds a folder "
         "separator; the output files are written in the data folder.",
         [](const FarmRecord& r) { EXPECT_TRUE(Untouched(r.OutputBaseName)); }},
    };
    // Each case gets fresh encoded lines and a fresh folder, so the path in the message is that
    // folder's farm.frm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = EncodedLines();
        c.spoil(lines);
        ScratchFolder folder;
        const ReadResult read = ReadText(folder, Join(lines));
        EXPECT_FALSE(read.ok);
        std::string expected = c.message;
        // Only the first "%s" is replaced, which is all that any message here holds.
        if (const std::size_t at = expected.find("%s"); at != std::string::npos) {
            expected.replace(at, 2, folder.file("farm.frm").string());
        }
        EXPECT_EQ(read.messages, std::vector<std::string>{expected});
        // The check runs even after a mismatch in the message, so both are reported.
        c.check(read.record);
    }
}

// A word that is no number where a value belongs is quoted, not counted as
// a missing value; a line written twice moves the lines after it down, and
// the line that then cannot be read is said to hold the line before it,
// naming the repeated line. Every message names the line of the file.
TEST(FarmFileReader, NamesAWordThatIsNoNumberAndALineWrittenTwice) {
    // The example farm's lines, with their fixed 8-character columns, which the column helper
    // relies on.
    const std::vector<std::string> example =
        SplitLines(ReadFile(fs::path(FARM_EXAMPLES_DIR) / "dairy_acidified_slurry.frm"));
    // Column c starts at offset 8 * (c - 1), so column 5 is characters 32 to 39. The word must be
    // 8 characters long to keep the line's width.
    auto column = [](int line, int c, const std::string& word) {
        return [line, c, word](std::vector<std::string>& lines) {
            lines[static_cast<std::size_t>(line - 1)].replace(static_cast<std::size_t>(8 * (c - 1)), 8, word);
        };
    };
    // The copy of line `line` goes right after it, so every later line moves down by one.
    auto repeat = [](int line) {
        return [line](std::vector<std::string>& lines) {
            lines.insert(lines.begin() + line, lines[static_cast<std::size_t>(line - 1)]);
        };
    };
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> spoil;
        std::string message;
    } cases[] = {
        {"letters", column(50, 5, "     abc"),
         "Value abc in column 5 of line 3 of HERD INFORMATION (line 50 of the file) is not a number."},
        {"two minus signs", column(51, 2, "      --"),
         "Value -- in column 2 of line 4 of HERD INFORMATION (line 51 of the file) is not a number."},
        {"a minus sign alone", column(33, 12, "       -"),
         "Value - in column 12 of line 5 of PASTURE INFORMATION (line 33 of the file) is not a number."},
        {"a point alone", column(5, 2, "       ."),
         "Value . in column 2 of line 3 of SIMULATION INFORMATION (line 5 of the file) is not a whole "
         "number."},
        {"a manure line written twice", repeat(113),
         "Line 6 of MANURE INFORMATION (line 117 of the file) cannot be read: it holds what the line before "
         "it holds, as a line repeated or added in MANURE INFORMATION moves every line after it down. Line 3 "
         "of MANURE INFORMATION (line 114 of the file) is the same as the line before it. The line holds:   "
         "40.000   4.000   0.000  10.0..."},
        {"a herd line written twice", repeat(50),
         "Line 8 of HERD INFORMATION (line 55 of the file) cannot be read: it holds what the line before it "
         "holds, as a line repeated or added in HERD INFORMATION moves every line after it down. Line 4 of "
         "HERD INFORMATION (line 51 of the file) is the same as the line before it. The line holds:  750.000 "
         "680.000 600.000 660.0..."},
        {"the last line written twice", repeat(119),
         "Line 9 of MANURE INFORMATION (line 120 of the file) comes after the last line of the farm file, "
         "line "
         "8 of MANURE INFORMATION (line 119 of the file): a line repeated or added in the section moves "
         "every "
         "line after it down. The line holds:  105.000  10.000   0.135   0.0..."},
    };
    // Each case starts from the example's lines and uses its own folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = example;
        c.spoil(lines);
        ScratchFolder folder;
        const ReadResult read = ReadText(folder, Join(lines));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.messages, std::vector<std::string>{c.message});
    }
}

TEST(FarmFileReader, ReportsAMissingFileAndLeavesTheRecord) {
    ScratchFolder folder;
    // absent.frm is never created, so the open fails with the file missing.
    const ReadResult read = ReadInto(folder.file("absent.frm"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.messages,
              std::vector<std::string>{"Farm File: " + folder.file("absent.frm").string() + " not found."});
    // A missing file leaves every byte of the record as it was.
    EXPECT_EQ(FirstDifference(read.record, SentinelRecord()), -1);
}

// A farm file that is there but cannot be opened says why, as the weather
// file does; only one that is not there is "not found".
TEST(FarmFileReader, SaysWhyAFileCannotBeOpened) {
    // Each errno value gives its own message: only ENOENT is "not found", and the others add the
    // system's text for the error in brackets.
    const struct {
        int error;
        std::string message;
    } cases[] = {
        {ENOENT, "Farm File: dairy.frm not found."},
        {EACCES, "Farm File: dairy.frm cannot be opened (Permission denied)."},
        {EIO, "Farm File: dairy.frm cannot be opened (Input/output error)."},
    };
    for (const auto& c : cases) {
        MessageRecorder recorder;
        // ReportOpenFailure is called directly with the error number, so no file with that error
        // needs to exist.
        CNexulFarm("dairy.frm").ReportOpenFailure(c.error);
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{c.message});
    }
}

// The same from a real file without read permission. Root reads any file,
// so as root the read runs in a child process that gives up root first.
TEST(FarmFileReader, ReportsAFileItMayNotRead) {
    // The file holds a readable farm, so only its permissions can make the read fail.
    ScratchFolder folder;
    const fs::path path = folder.file("locked.frm");
    WriteFile(path, Join(EncodedLines()));
    // fs::perms::none leaves no one any permission on the file.
    fs::permissions(path, fs::perms::none);
    // The folder itself stays open to all, so that only the file refuses.
    fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // The read runs in a child process, so giving up root there does not affect the rest of the
    // tests. The 10 is the limit given to TextFromChild.
    const std::optional<std::string> seen = testing_support::TextFromChild(
        [&path] {
            // The user id the child turns to, named kNobody in the code.
            constexpr uid_t kNobody = 65534;
            // setgid comes before setuid, since once root is given up the group could not be
            // changed. The text "root" tells the parent that the child could not give it up.
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                return std::string("root");
            const ReadResult read = ReadInto(path);
            std::string text = read.ok ? "read" : "refused";
            for (const std::string& message : read.messages) text += "\n" + message;
            return text;
        },
        10);
    ASSERT_TRUE(seen.has_value());
    // A child that kept root could read the file, so the test is skipped rather than failed.
    if (*seen == "root") GTEST_SKIP() << "cannot give up root";
    EXPECT_EQ(*seen, "refused\nFarm File: " + path.string() + " cannot be opened (Permission denied).");
}

// A farm file that is no regular file is refused at once, unread: opening a
// FIFO waits for a writer that may never come, and /dev/zero never ends. Each
// is read in a child process that an alarm ends after a second, its address
// space held to 1 GB (but under the address sanitizer, which reserves far
// more than that from the start).
TEST(FarmFileReader, RefusesAFileThatIsNoRegularFileAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer, the memory limit is left off.
    constexpr bool kLimitMemory = false;
#else
    constexpr bool kLimitMemory = true;
#endif
    ScratchFolder folder;
    const std::string fifo = folder.file("pipe.frm").string();
    // A FIFO with no writer: opening it for reading would block.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The FIFO and /dev/zero are each read in their own child process.
    for (const std::string& name : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> seen = testing_support::TextFromChild(
            [&name, kLimitMemory] {
                // 1 << 30 is 1073741824 bytes. A reader that took in /dev/zero without end would
                // reach this and fail, rather than fill the machine's memory.
                constexpr rlim_t kOneGigabyte = rlim_t{1} << 30;
                const rlimit memory{kOneGigabyte, kOneGigabyte};
                // If the limit cannot be set, the child answers "no limit", and the expectation
                // below then fails with that text.
                if (kLimitMemory && ::setrlimit(RLIMIT_AS, &memory) != 0) return std::string("no limit");
                const ReadResult read = ReadInto(name);
                std::string text = read.ok ? "read" : "refused";
                for (const std::string& message : read.messages) text += "\n" + message;
                return text;
            },
            1);
        // nullopt means the child gave no answer within the 1 given to TextFromChild.
        ASSERT_TRUE(seen.has_value()) << "not refused within a second";
        EXPECT_EQ(*seen, "refused\nFarm File: " + name + " is not a regular file.");
    }
}

TEST(FarmFileReader, CanReadAgainAfterAFailure) {
    ScratchFolder folder;
    // The same encoded lines give the good file, and then, cut to 60 lines, the short one.
    std::vector<std::string> lines = EncodedLines();
    WriteFile(folder.file("good.frm"), Join(lines));
    lines.resize(60);
    WriteFile(folder.file("short.frm"), Join(lines));

    // One recorder and one farm object serve both reads, so the count below covers both.
    MessageRecorder recorder;
    CNexulFarm farm;
    // The record the failed read partly filled is passed to the second read unchanged.
    FarmRecord record = SentinelRecord();
    // The short file fails part way through herd information.
    EXPECT_FALSE(farm.Read(folder.file("short.frm").string(), &record));
    EXPECT_TRUE(farm.Read(folder.file("good.frm").string(), &record));
    EXPECT_FLOAT_EQ(record.AddedMaterialDensity, static_cast<float>(F(119, 3)));
    // The file is closed after the failure and after the read: it can go.
    EXPECT_TRUE(fs::remove(folder.file("short.frm")));
    // Only the failure gave a message; the good read gave none.
    EXPECT_EQ(recorder.messages().size(), 1u);
}

// ---- Writing ---------------------------------------------------------------------------

TEST(FarmFileWriter, WritesTheFourLayoutsColumnByColumn) {
    // Value-initialised, so every member starts at zero; only the members set below differ from
    // the zeros of the expected lines.
    FarmRecord record{};
    CopyText(record.WeatherFileName, "site.wth");
    CopyText(record.OutputBaseName, "farm");
    // -56 goes into a one-byte column and is written as "     -56".
    record.UnitSystem = -56;
    record.FarmType = 2;
    record.OptionalTables(7) = 1;
    record.SoilTable(1, 2) = 1000.0f;
    record.SoilSiteValues(4) = 2.25f;
    record.PastureAvailable = 120.0f;
    record.CarbonSequestration = 0.5f;
    record.PastureIrrigation = 12.5f;
    record.ForageStoreType(8) = 5;
    record.Cows = 100;
    record.OlderHeifers = 40;
    record.HeiferHousing = 4;
    record.SpareHerdAmounts(1) = 2500.0f;
    record.FinishingPeriod = 7.5f;
    record.FeedAmounts(1) = 12.0f;
    record.FeedAmounts(2) = -125.0f;
    record.UndegradableSupplements(12, 12) = 3.25f;
    // 79.9 and -3.7 go into whole-number columns and come out as 79 and -3, truncated toward zero.
    record.FlareEfficiency = 79.9f;
    record.SolidsRemoved = -3.7f;

    // The text a save writes (a save refuses these negative values).
    const std::string text = FarmFileText(record);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 119u);
    for (const auto& [line, title] : kTitles) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], title);

    // i0 is an 8-wide whole-number column, f0 an 8-wide real padded with blanks, and z0 an 8-wide
    // real padded with zeros. Whole-number lines start with a 4-wide first column ("   0").
    const std::string i0 = "       0";
    const std::string f0 = "   0.000";
    const std::string z0 = "0000.000";
    const std::map<int, std::string> expected = {
        {3, "site.wth:"},
        {4, "farm" + std::string(36, ' ')},
        {5, "   0" + Repeat(i0, 4) + "     -56" + i0 + "       2" + Repeat(i0, 4)},
        {6, "   0" + Repeat(i0, 5) + "       1" + Repeat(i0, 5)},
        {7, "   0" + Repeat(i0, 11)},
        {9, Repeat(f0, 12)},
        {11, f0 + "1000.000" + Repeat(f0, 10)},
        {27, Repeat(f0, 3) + "   2.250" + Repeat(f0, 8)},
        {29, "0012.0000000.0500012.500" + Repeat(z0, 9)},
        {38, "   0" + Repeat(i0, 6) + "       5" + Repeat(i0, 4)},
        {48, "  100     40" + Repeat(i0, 8) + "       4" + i0},
        {57, z0 + "0002.500" + Repeat(z0, 10)},
        {68, Repeat(f0, 10) + "   7.500" + f0},
        {69, Repeat(f0, 10) + "   7.500" + f0},
        {71, "0001.200-012.500" + Repeat(z0, 10)},
        {107, Repeat(f0, 11) + "   3.250"},
        {115, "   0" + Repeat(i0, 4) + "      79      -3" + Repeat(i0, 5)},
        {118, Repeat(z0, 12)},
    };
    // Only the lines listed are checked; the title lines were checked above.
    for (const auto& [line, want] : expected) {
        EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], want) << "line " << line;
    }
}

TEST(FarmFileWriter, WritesNamesUpToALineBreak) {
    struct Case {
        const char* weather;
        const char* base;
        std::string line3;
        std::string line4;
    };
    // Each name is cut at its first line break ("\r\n" included). The weather name always gets its
    // colon, even when empty, and the output name is padded with blanks to 40 characters.
    const Case cases[] = {
        {"", "abcd", ":", "abcd" + std::string(36, ' ')},
        {"site.wth\n", "base\r\n", "site.wth:", "base" + std::string(36, ' ')},
        {"a\nb", "\n", "a:", std::string(40, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        FarmRecord record{};
        CopyText(record.WeatherFileName, c.weather);
        CopyText(record.OutputBaseName, c.base);
        ScratchFolder folder;
        std::vector<std::string> messages;
        // The names were written through Write, not FarmFileText, so the messages of a save are
        // checked too.
        const std::vector<std::string> lines = SplitLines(WriteToText(folder, record, &messages));
        ASSERT_EQ(lines.size(), 119u);
        EXPECT_EQ(lines[2], c.line3);
        EXPECT_EQ(lines[3], c.line4);
        // The names cut at a line break are written without a message.
        EXPECT_TRUE(messages.empty());
    }
}

// ---- The round trip ------------------------------------------------------------------------

// Fills members with varied values that the file keeps exactly: reals are
// multiples of 1/8 between -89.5 and 899.875 (three decimals, no field
// overflow), integers up to five digits, some negative; no value is 0, so
// no default replaces one. A wide filler takes its reals and integers in
// turn from numbers that fill their columns or need more characters.
class Filler {
public:
    // Filler holds one counter for every type, so each value depends on all the fills before it,
    // and FilledRecord's order of calls fixes the values.
    explicit Filler(bool wide = false) : wide_(wide) {}

    // A worked case: n = 1 gives 37 % 900 + 2 / 8 = 37.25, and n = 6 gives -(6 % 90) - 0.5 = -6.5.
    // Eighths are exact in float, and below 900 they print exactly with three decimals.
    float Real() {
        ++n_;
        if (wide_) {
            static constexpr float kWide[] = {1000.0f,  -100.0f, 12345.5f, -999.875f, 2500.125f,
                                              99999.25f, 0.125f,  -12345.75f, 1234567.0f};
            // A wide filler walks through kWide by the shared counter, so neighbouring members get
            // values that fill or overrun their columns.
            return kWide[n_ % std::size(kWide)];
        }
        if (n_ % 6 == 0) return -static_cast<float>(n_ % 90) - 0.5f;
        return static_cast<float>((n_ * 37) % 900) + static_cast<float>(n_ % 7 + 1) / 8.0f;
    }
    // A float member is set to the next value from Real.
    void operator()(float& value) { value = Real(); }
    // n = 1 gives 7919 % 99999 + 1 = 7920, and n = 5 gives -(65 % 9999) = -65. Neither is ever 0.
    void operator()(std::int32_t& value) {
        ++n_;
        if (wide_) {
            // 12345678 and -10000000 take eight and nine characters, the widest the reader takes
            // as whole numbers.
            static constexpr std::int32_t kWide[] = {12345678, -10000000, 99999, -9999999, 1234, 10000};
            value = kWide[n_ % std::size(kWide)];
            return;
        }
        // A multiple of 5 gives a negative value; every other n gives a positive one of up to five
        // digits.
        value = n_ % 5 == 0 ? -(n_ * 13 % 9999) : n_ * 7919 % 99999 + 1;
    }
    void operator()(std::int8_t& value) {
        ++n_;
        // n * 37 % 255 - 127 lies from -127 to 127. n = 1 gives -90, and the value is 0 only when
        // n * 37 % 255 is 127.
        value = static_cast<std::int8_t>(n_ * 37 % 255 - 127);
    }
    template <typename T, int N, int Base>
    void operator()(Table<T, N, Base>& table) {
        // Every value of a one-row Table takes its own next value.
        for (T& value : table) (*this)(value);
    }
    template <typename T, int R, int C, int Base, typename Row, typename Column>
    void operator()(Table2<T, R, C, Base, Row, Column>& table) {
        // Table2 is walked through data() over all R * C entries, so the row and column order of
        // its storage decides which entry gets which value.
        for (int k = 0; k < R * C; ++k) (*this)(table.data()[k]);
    }

private:
    bool wide_;
    int n_ = 0;
};

// Each value of `r` outside the range the reader holds it to on every farm
// brought within: a negative one turned positive, one above the range's end
// taken as a share of that end.
void KeepWithinRanges(FarmRecord& r) {
    // Only ranges marked EveryFarm are applied, and valueIn and setIn move each value through a
    // double.
    for (const FarmFileField& field : FarmFileReadFields()) {
        if (!field.range || field.range->use != FarmUse::EveryFarm) continue;
        double value = field.valueIn(r);
        // A value at or below the low end becomes low + |value| + 1, so -6.5 on a 0-based range
        // becomes 7.5, and a value at the low end itself (a 0 that might stand for a default) is
        // moved up too.
        if (value <= field.range->low) value = field.range->low + std::fabs(value) + 1.0;
        // The first step can carry a value above the high end, so this check comes after it.
        if (field.range->high && value > *field.range->high) {
            const double low = field.range->low;
            value = low + (*field.range->high - low) * (field.line % 8 + field.column) / 20.0;
        }
        field.setIn(r, value);
    }
}

// Every member of the record, by name, with a value of its own, within the
// range that the reader holds it to.
FarmRecord FilledRecord(bool wide = false) {
    // Starting from the sentinel, any member the file holds but this function does not fill stays
    // 0x41. The reader then overwrites it, and the round trip's byte comparison shows the
    // difference.
    FarmRecord r = SentinelRecord();
    Filler fill(wide);
    CopyText(r.WeatherFileName, "weather/site-07.wth");
    CopyText(r.OutputBaseName, "Dairy_2024-run");
    fill(r.RequestedYears);
    fill(r.NumberOfYears);
    fill(r.FirstWeatherYear);
    fill(r.WeatherFileYears);
    fill(r.UnitSystem);
    fill(r.SpareSimulationCode);
    fill(r.WeatherLatitude);
    fill(r.WeatherElevation);
    fill(r.RainNitrogen);
    r.FarmType = 4;  // a beef farm keeps its stocker and finishing counts
    fill(r.SoilType);
    fill(r.OptionalTables);
    fill(r.SolarPanels);
    fill(r.ElectricalEfficiencyAdjustment);
    fill(r.NitrificationAdjustment);

    // The reader scales this column by ten, so the file holds Real() itself, and the stored value
    // is ten times an exact eighth.
    r.PastureAvailable = 10 * fill.Real();
    fill(r.PastureGrowingSeason);
    fill(r.GrazingAnimals);
    fill(r.PastureQuality);
    fill(r.TimeOnPasture);
    fill(r.SparePastureCodes);
    r.CarbonSequestration = 10 * fill.Real();
    fill(r.PastureIrrigation);

    fill(r.ForageStoreType);
    fill(r.ForageStoreData);

    fill(r.Cows);
    fill(r.OlderHeifers);
    fill(r.YoungHeifers);
    fill(r.LactationGroupCount);
    fill(r.SilageHerdCode);
    fill(r.SpareHerdCode);
    fill(r.CowHousing);
    fill(r.HeiferHousing);
    fill(r.ForageUse);
    fill(r.LactationGroupShares);
    fill(r.FirstLactationPercent);
    fill(r.TargetMilk);
    fill(r.Breed);
    fill(r.CalvingStrategy);
    fill(r.HerdOption);
    fill(r.OtherSupplement);
    fill(r.CoolingLevel);
    fill(r.GroupHerdFactors);
    fill(r.HeiferTraits);
    fill(r.DairyBreedTable);
    fill(r.SpareHerdValue);
    // Scaled by a thousand on reading; an eighth times 1000 is a whole number, so the file's three
    // decimals hold it exactly.
    for (float& amount : r.SpareHerdAmounts) amount = 1000 * fill.Real();
    fill(r.SpareHerdFactors);
    fill(r.CrudeProteinSupplement);
    fill(r.UndegradableSupplement);
    fill(r.HerdPercent1);
    fill(r.HerdPercent2);
    fill(r.ProteinFeedingLevel);
    fill(r.HerdPercent4);
    fill(r.FinishingFibreFactor);
    fill(r.DietCrudeProteinTarget);
    fill(r.FeedDigestibilityAdjustment);
    fill(r.FeedEfficiencyAdjustment);
    fill(r.BarnMethaneCapture);
    fill(r.ConfinedMethaneAdjustment);
    fill(r.GrazingMethaneAdjustment);
    fill(r.BetaAgonist);
    fill(r.BetaAgonistValue);
    fill(r.Stockers);
    fill(r.FinishingCattle);
    fill(r.CalvingMonth);
    fill(r.WeaningAge);
    fill(r.StockerPeriod);
    fill(r.FinishingPeriod);
    fill(r.BackgroundingPeriod);
    fill(r.BeefManagement);
    fill(r.BeefBreedTable);
    fill(r.InitialFinishWeight);
    fill(r.FinalFinishWeight);
    fill(r.ExtraHeiferRate);
    fill(r.MiscElectricityUse);
    fill(r.WeaningWeight);
    fill(r.BeefAssignedDiet);
    fill(r.CattleMortalityFactor);

    fill(r.CrudeProteinSupplements);
    fill(r.UndegradableSupplements);
    // Row 0 of each supplement table is set to 0 here, because the reader writes zeros there
    // whatever the file holds.
    for (int choice = 0; choice <= 7; ++choice) r.CrudeProteinSupplements(0, choice) = 0.0f;
    for (int choice = 0; choice <= 12; ++choice) r.UndegradableSupplements(0, choice) = 0.0f;
    fill(r.GrainCropProperties);
    // FeedAmounts are scaled by ten, as PastureAvailable is.
    for (float& amount : r.FeedAmounts) amount = 10 * fill.Real();
    fill(r.FeedProperties);
    // The user feed names are set to the text the reader puts there.
    CopyText(r.UserCrudeProteinName, "User defined feed");
    CopyText(r.UserUndegradableName, "User defined feed");
    fill(r.PurchasedFeedFootprints);
    fill(r.ProducedFeedKind);

    fill(r.CollectionMethod);
    fill(r.ApplicationMethod);
    fill(r.ManureType);
    fill(r.StoragePeriod);
    fill(r.StorageType);
    fill(r.Incorporation);
    fill(r.ExportForm);
    fill(r.ImportType);
    fill(r.ManureOption);
    fill(r.Digester);
    fill(r.BeddingType);
    fill(r.StorageDiameter);
    fill(r.StorageDepth);
    fill(r.ImportedManure);
    fill(r.ImportedDryMatter);
    fill(r.ImportedNitrogen);
    fill(r.ImportedOrganicNitrogen);
    fill(r.ImportedPhosphorus);
    fill(r.ImportedPotassium);
    fill(r.ExportedManure);
    fill(r.ImportExportExtra);
    fill(r.BeddingAmount);
    fill(r.ManureFactors);
    fill(r.ManureGroupValues);
    fill(r.DigesterParameters);
    fill(r.SoilAcidity);
    fill(r.CollectionMethod2);
    fill(r.ApplicationMethod2);
    fill(r.ManureType2);
    fill(r.StoragePeriod2);
    fill(r.StorageType2);
    fill(r.Incorporation2);
    fill(r.BeddingType2);
    fill(r.StorageDiameter2);
    fill(r.StorageDepth2);
    fill(r.BeddingAmount2);
    fill(r.SecondSystemShare);
    fill(r.TurningTemperatureMax);
    fill(r.TurningTemperatureMin);
    fill(r.StackCover);
    fill(r.CompostStartMonth);
    fill(r.PileTurned);
    fill(r.TargetMoisture);
    fill(r.TargetCarbonNitrogen);
    fill(r.AddedMaterial);
    fill(r.AddedMaterialNitrogen);
    fill(r.AddedMaterialCarbonNitrogen);
    fill(r.AddedMaterialMoisture);
    fill(r.AddedMaterialDensity);
    fill(r.ManureAcidification);
    // These columns are written as whole numbers. SolidsRemoved's -12 lies below its range of 0 to
    // 100, so KeepWithinRanges turns it into 0 + 12 + 1 = 13.
    r.FlareEfficiency = 75.0f;  // whole numbers in the file
    r.SolidsRemoved = -12.0f;

    // The soil values are filled last; only their counter positions depend on that.
    fill(r.SoilTable);
    fill(r.SoilSiteValues);
    // Ranges are applied after every fill, so no value that the reader would refuse is left.
    KeepWithinRanges(r);
    return r;
}

// Copies the members that the file does not hold.
void CopyMembersNotInTheFile(const FarmRecord& from, FarmRecord& to) {
    // These members have no column in the file. A record read back keeps sentinel bytes in them,
    // so they are copied before the byte comparison.
    to.NumberOfYears = from.NumberOfYears;
    to.WeatherLatitude = from.WeatherLatitude;
    to.WeatherElevation = from.WeatherElevation;
    to.RainNitrogen = from.RainNitrogen;
    to.ProducedFeedKind = from.ProducedFeedKind;
    for (int season = 1; season <= 15; ++season) {
        for (int property = 1; property <= 31; ++property) {
            if (season > 5 || property > 11)
                to.PastureQuality(season, property) = from.PastureQuality(season, property);
        }
    }
    for (DairyBreedRow row : Each<DairyBreedRow>()) {
        to.DairyBreedTable(row, 8) = from.DairyBreedTable(row, 8);
        to.DairyBreedTable(row, 9) = from.DairyBreedTable(row, 9);
    }
}

TEST(FarmFileRoundTrip, AWrittenFarmReadsBackMemberForMember) {
    // Every member has a value other than 0 and within its range, so no default and no refusal can
    // alter it.
    const FarmRecord original = FilledRecord();
    ScratchFolder folder;
    std::vector<std::string> messages;
    const std::string first = WriteToText(folder, original, &messages);
    EXPECT_TRUE(messages.empty());

    // The read starts from the sentinel, so a member the file does not restore still differs after
    // the copy above.
    ReadResult back = ReadInto(folder.file("written.frm"));
    ASSERT_TRUE(back.ok);
    // Only the members the file does not hold are copied; every other byte must come from the
    // file.
    CopyMembersNotInTheFile(original, back.record);
    // A difference points to the first member that the write and the read do not carry the same
    // way.
    EXPECT_EQ(FirstDifference(original, back.record), -1) << "first differing byte of the record";

    // Written again, the record gives the same file.
    EXPECT_EQ(WriteToText(folder, back.record, nullptr), first);
}

// Numbers that fill their columns touch the number before them, and numbers
// longer than their columns widen them: on every line each reads back as
// the writer printed it, and the save writes the same file again.
TEST(FarmFileRoundTrip, NumbersThatFillOrWidenTheirColumnsReadBack) {
    // The wide filler gives values that touch or widen their columns on every kind of line.
    const FarmRecord original = FilledRecord(true);
    ScratchFolder folder;
    std::vector<std::string> messages;
    const std::string first = WriteToText(folder, original, &messages);
    EXPECT_TRUE(messages.empty()) << messages.front();
    // Numbers that touch and widen their columns, reals and whole numbers.
    ASSERT_NE(first.find("1000.000-100.00012345.500"), std::string::npos);
    // 10000, 12345678 and -10000000 follow one another in kWide's cycle and print without a blank
    // between them.
    ASSERT_NE(first.find("1000012345678-10000000"), std::string::npos);

    ReadResult back = ReadInto(folder.file("written.frm"));
    // front() shows the first message when the read fails.
    ASSERT_TRUE(back.ok) << back.messages.front();
    CopyMembersNotInTheFile(original, back.record);
    EXPECT_EQ(FirstDifference(original, back.record), -1) << "first differing byte of the record";
    // The record read back is written again, and must give the first text character for character.
    EXPECT_EQ(WriteToText(folder, back.record, nullptr), first);
}

// The model names a value it refuses by the line the reader takes it from:
// a single value, an entry of a table whose rows are lines, and a name the
// reader stores nothing in.
TEST(FarmFileFields, FindTheLineOfTheValueInAMember) {
    // member is the name as the model gives it, with its indexes; line is the file line the reader
    // takes it from, or 0 for a name the reader stores nothing in.
    const struct {
        const char* member;
        int line;
    } cases[] = {
        {"FarmType", 5},
        {"FirstLactationPercent", 50},
        {"BeefBreedTable(1,1)", 62},
        {"BeefBreedTable(3,1)", 64},
        {"BeefBreedTable(3,10)", 64},
        {"SoilTable(6,1)", 16},
        {"SoilTable(12,7)", 22},
        {"InitialFinishWeight", 68},
        {"ExtraHeiferRate", 68},
        {"BeefBreedTable(1,11)", 0},  // a gap of the line, not a value
        {"NoSuchMember", 0},
    };
    // Each name must map to its file line, so a member with no place in the file maps to 0.
    for (const auto& c : cases) EXPECT_EQ(FarmFileLineOf(c.member), c.line) << c.member;
}

// The text compared to tell an edited farm from the one read or saved is
// what a save writes, under a decimal-comma locale too.
TEST(FarmFileWriter, FarmFileTextIsWhatASaveWrites) {
    // The filled record has a value in every member, so the comparison covers every line the
    // writer lays out.
    const FarmRecord record = FilledRecord();
    ScratchFolder folder;
    // The first comparison runs before the locale changes.
    EXPECT_EQ(FarmFileText(record), WriteToText(folder, record, nullptr));
    // The locale is changed only within this scope; without de_DE.utf8 installed, the rest is
    // skipped.
    testing_support::ScopedLocale locale("de_DE.utf8");
    if (!locale.available()) GTEST_SKIP() << "no de_DE.utf8 locale";
    // Under the decimal-comma locale, both texts must still come out the same.
    EXPECT_EQ(FarmFileText(record), WriteToText(folder, record, nullptr));
}

TEST(FarmFileRoundTrip, WholeNumberColumnsLoseTheirFractions) {
    FarmRecord record = FilledRecord();
    // A fractional value in a whole-number column: the file keeps only its whole part.
    record.FlareEfficiency = 79.9f;
    record.SolidsRemoved = 3.7f;
    ScratchFolder folder;
    WriteToText(folder, record, nullptr);
    const ReadResult back = ReadInto(folder.file("written.frm"));
    ASSERT_TRUE(back.ok);
    // 79.9 comes back as 79 and 3.7 as 3; the fraction is cut off, not rounded.
    EXPECT_EQ(back.record.FlareEfficiency, 79.0f);
    EXPECT_EQ(back.record.SolidsRemoved, 3.0f);
}

TEST(FarmFileRoundTrip, IsTheSameUnderADecimalCommaLocale) {
    // Under a locale whose decimal sign is a comma, writing and reading must still agree.
    testing_support::ScopedLocale locale("de_DE.utf8");
    if (!locale.available()) GTEST_SKIP() << "no de_DE.utf8 locale";
    const FarmRecord original = FilledRecord();
    ScratchFolder folder;
    const std::string text = WriteToText(folder, original, nullptr);
    // Not a single comma appears in the text: numbers are written with a point whatever the
    // locale.
    EXPECT_EQ(text.find(','), std::string::npos);
    ReadResult back = ReadInto(folder.file("written.frm"));
    ASSERT_TRUE(back.ok);
    CopyMembersNotInTheFile(original, back.record);
    // After the copy, the record read back matches the original byte for byte.
    EXPECT_EQ(FirstDifference(original, back.record), -1);
}

// ---- Values that do not fit their fields -----------------------------------------------------

// A farm that would not read back as written is not saved: one message
// names each such value in words, before anything is written, and a file
// already there stays as it was. The same values are the run's refusals
// where the reader would refuse the file.
TEST(FarmFileWriter, RefusesBeforeWritingAFarmThatWillNotReadBack) {
    // A zeroed record with farm type 2, into which each kind of value that will not read back is
    // put once.
    FarmRecord record{};
    record.FarmType = 2;
    CopyText(record.WeatherFileName, "C:\\site.wth");  // read back as "C"
    CopyText(record.OutputBaseName, "my farm");        // read back as "my"
    record.SoilTable(1, 2) = 1e9f;                     // refused: beyond 99999999
    record.MiscElectricityUse = std::nanf("");         // refused: not a number
    // 123456 and 1234567 print as "1234561234567", which 12345 and
    // 61234567 print as too: the reader takes each column's own width.
    record.Cows = 123456;
    record.OlderHeifers = 1234567;
    // Refused: outside the range of their meaning.
    record.ImportedDryMatter = 120.0f;
    record.SecondSystemShare = -5.0f;
    // These fill or widen their columns and read back.
    record.SoilTable(1, 3) = 1000.0f;
    // Stored scaled by ten, so the column holds 10000.000, nine characters.
    record.PastureAvailable = 100000.0f;  // 10000.000: nine characters on a zero-padded line
    record.CarbonSequestration = 21.25f;
    record.InitialFinishWeight = 1500.0f;

    // The file already holds known text, so any write to it would show.
    ScratchFolder folder;
    const fs::path path = folder.file("written.frm");
    WriteFile(path, "the farm file as it was\n");
    std::vector<std::string> messages;
    {
        MessageRecorder recorder;
        CNexulFarm farm;
        // Write refuses the farm as a whole and returns false.
        EXPECT_FALSE(farm.Write(path.string(), &record));
        messages = recorder.messages();
    }
    // One message, with a line for each problem in the order the writer found them. Each value is
    // shown as it would be written: 1e9 as 1000000000.000, and the NaN as nan.
    const std::vector<std::string> expected = {
        "Farm File: " + path.string() +
        " was not saved: the farm would not read back from it as it is. Nothing was written; the file is as "
        "it was.\n"
        "The weather file name C:\\site.wth on line 3 would read back as \"C\".\n"
        "The output name my farm on line 4 would read back as \"my\".\n"
        "The value 1000000000.000 in column 2 of line 1 of SOIL INFORMATION (line 11 of the file) does not "
        "fit its column.\n"
        "The value 123456 in column 1 of line 1 of HERD INFORMATION (line 48 of the file) would read back as "
        "12345.\n"
        "The value 1234567 in column 2 of line 1 of HERD INFORMATION (line 48 of the file) would read back "
        "as 61234567.\n"
        "The value nan in column 4 of line 21 of HERD INFORMATION (line 68 of the file) does not fit its "
        "column.\n"
        "The value 120.000 in column 4 of line 5 of MANURE INFORMATION (line 116 of the file) is outside its "
        "range: 0 to 100.\n"
        "The value -5.000 in column 11 of line 7 of MANURE INFORMATION (line 118 of the file) is outside its "
        "range: 0 to 100."};
    EXPECT_EQ(messages, expected);
    // The old text is still there, and no other file was made in the folder.
    EXPECT_EQ(ReadFile(path), "the farm file as it was\n");
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"written.frm"}));

    // The reader's refusals among them.
    std::vector<std::string> refused;
    // FarmFileProblems lists the same problems without writing; refused marks those the reader
    // would turn down when reading.
    for (const FarmFileProblem& problem : FarmFileProblems(record))
        if (problem.refused) refused.push_back(problem.text);
    // Four of the problems carry the refused mark.
    EXPECT_EQ(refused.size(), 4u);

    // The values that fill or widen their columns are written as they are.
    const std::vector<std::string> lines = SplitLines(FarmFileText(record));
    ASSERT_EQ(lines.size(), 119u);
    EXPECT_EQ(lines[28].substr(0, 17), "10000.0000002.125");
    EXPECT_EQ(lines[47].substr(0, 13), "1234561234567");
}

// ---- Saving never damages the farm file --------------------------------------------------------

TEST(FarmFileWriter, ReplacesAnExistingFileAndKeepsItsPermissions) {
    // The old farm's permissions allow owner read and write and group read, which must survive the
    // save.
    ScratchFolder folder;
    const fs::path target = folder.file("farm.frm");
    WriteFile(target, "old farm\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A file of that name is already there and must not be overwritten or removed by the save.
    WriteFile(folder.file("farm.frm.saving"), "a file of the user's\n");

    MessageRecorder recorder;
    CNexulFarm farm;
    FarmRecord record{};
    record.Cows = 120;
    // Even with farm.frm.saving present, the save succeeds without a message.
    ASSERT_TRUE(farm.Write(target.string(), &record));
    EXPECT_TRUE(recorder.messages().empty());
    // The new farm has its full 119 lines.
    EXPECT_EQ(SplitLines(ReadFile(target)).size(), 119u);
    // The replaced farm keeps the permissions the old file had.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReadFile(folder.file("farm.frm.saving")), "a file of the user's\n");
    // Only the two files are left in the folder; no temporary file remains.
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"farm.frm", "farm.frm.saving"}));
}

// A farm file reached through links is saved into the file they lead to:
// each link stays a link, the file gets the new farm and keeps its
// permissions, and no temporary file is left in either folder.
TEST(FarmFileWriter, SavesThroughALinkIntoTheFileItLeadsTo) {
    // farm.frm is a relative link to farms/farm.frm, and shortcut.frm links to farm.frm by its
    // full path.
    ScratchFolder folder;
    fs::create_directory(folder.file("farms"));
    const fs::path real = folder.file("farms/farm.frm");
    WriteFile(real, "old farm\n");
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    // The real file gets permissions that a save must keep.
    fs::permissions(real, permissions);
    fs::create_symlink("farms/farm.frm", folder.file("farm.frm"));
    fs::create_symlink(folder.file("farm.frm"), folder.file("shortcut.frm"));

    // Each save writes one more cow, so the real file shows which save reached it.
    int cows = 100;
    for (const char* name : {"farm.frm", "shortcut.frm"}) {
        SCOPED_TRACE(name);
        MessageRecorder recorder;
        CNexulFarm farm;
        FarmRecord record{};
        record.Cows = ++cows;
        // The names are relative, so Write resolves them from the current directory.
        ASSERT_TRUE(farm.Write(name, &record));
        EXPECT_TRUE(recorder.messages().empty());
        // The new text lands in the file the chain ends at.
        EXPECT_EQ(ReadFile(real), FarmFileText(record));
        // farm.frm must still be a link, still holding its relative target.
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(folder.file("farm.frm"))));
        EXPECT_EQ(fs::read_symlink(folder.file("farm.frm")), "farms/farm.frm");
        // shortcut.frm must still be a link to farm.frm.
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(folder.file("shortcut.frm"))));
        EXPECT_EQ(fs::read_symlink(folder.file("shortcut.frm")), folder.file("farm.frm"));
    }
    // After both saves, the real file still has its permissions.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, permissions);
    // No temporary file is left in either folder.
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"farm.frm", "farms", "shortcut.frm"}));
    EXPECT_EQ(FolderEntries(folder.file("farms")), std::vector<std::string>{"farm.frm"});
}

// A save that runs out of room (a limit on the size of the files this
// process writes, as a full disk) says why, wherever in the file the room
// ends: in a write of the buffer or in the last flush. The farm file of
// that name stays as it was and no temporary file is left.
TEST(FarmFileWriter, ASaveThatRunsOutOfRoomSaysWhy) {
    // The record comes from an example farm, so its text has the ordinary size of a saved farm.
    FarmRecord record{};
    {
        MessageRecorder quiet;
        CNexulFarm reader;
        // The quiet recorder keeps the read's messages out of the ones counted below.
        ASSERT_TRUE(reader.Read((fs::path(FARM_EXAMPLES_DIR) / "dairy_confined.frm").string(), &record));
    }
    // The limits must lie below this size for the write to run out of room.
    const std::size_t size = FarmFileText(record).size();
    // The limits take the room away at different points of the write; size - 1 leaves out only the
    // last byte, which the final flush must catch.
    for (const std::size_t limit : {std::size_t{512}, std::size_t{4096}, std::size_t{8192}, size - 1}) {
        // A limit at or above the file's size would not stop the write, so it is skipped.
        if (limit >= size) continue;
        SCOPED_TRACE(limit);
        ScratchFolder folder;
        const std::string target = folder.file("farm.frm").string();
        // Known text in the target, which must survive the failed save.
        WriteFile(target, "the user's farm\n");
        MessageRecorder recorder;
        CNexulFarm farm;
        {
            // The limit holds only in this scope, so the checks below can read and list the folder
            // as usual.
            testing_support::FileSizeLimit room(static_cast<rlim_t>(limit));
            EXPECT_FALSE(farm.Write(target, &record));
        }
        // The message names the target and adds the system's text, "File too large".
        EXPECT_EQ(recorder.messages(),
                  std::vector<std::string>{"Farm File: " + target +
                                           " was not saved: writing it failed; nothing was changed.\n" +
                                           target + ": File too large"});
        // The target keeps its old text, whichever write ran out of room.
        EXPECT_EQ(ReadFile(target), "the user's farm\n");
        // No temporary file is left behind.
        EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"farm.frm"});
    }
}

TEST(FarmFileWriter, RefusesATargetItCannotWriteAndLeavesItAlone) {
    // One folder holds a target of each kind that cannot be written.
    ScratchFolder folder;
    const fs::path readOnly = folder.file("locked.frm");
    WriteFile(readOnly, "the user's farm\n");
    // Read-only for all, so writing it is refused.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A folder whose name ends in .frm: a target that cannot be written as a file.
    fs::create_directory(folder.file("a folder.frm"));
    // A link to the read-only file, refused for the same reason as the file itself.
    fs::create_symlink("locked.frm", folder.file("link to locked.frm"));
    // A link that points to itself, so following it fails.
    fs::create_symlink("loop.frm", folder.file("loop.frm"));

    // The system's reason follows the name: the one a system call gave, or
    // the one the system gives for a target refused as it stands.
    const struct {
        std::string target;
        const char* reason;
    } cases[] = {
        {readOnly.string(), "Permission denied"},
        {folder.file("missing/farm.frm").string(), "No such file or directory"},
        {folder.file("a folder.frm").string(), "Is a directory"},
        {folder.file("link to locked.frm").string(), "Permission denied"},
        {folder.file("loop.frm").string(), "Too many levels of symbolic links"},
    };
    // Each target must be refused with its own reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        MessageRecorder recorder;
        CNexulFarm farm;
        FarmRecord record{};
        EXPECT_FALSE(farm.Write(c.target, &record));
        // The message names the target and then, on a second line, the reason.
        const std::string message =
            c.target + " could not be opened for writing!\n" + c.target + ": " + c.reason;
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{message});
    }
    // The read-only farm still holds its text.
    EXPECT_EQ(ReadFile(readOnly), "the user's farm\n");
    // The folder holds only what was made above; no save left a file.
    EXPECT_EQ(FolderEntries(folder.path()),
              (std::vector<std::string>{"a folder.frm", "link to locked.frm", "locked.frm", "loop.frm"}));
    // The link is still a link, and the folder named .frm is still empty.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.file("link to locked.frm"))));
    EXPECT_TRUE(fs::is_empty(folder.file("a folder.frm")));
}

}  // namespace
