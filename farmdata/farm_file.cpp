// Farm parameter file reader and writer (CNexulFarm).
//
// Called by: the main frame's farm-file commands, tools and tests.
// Calls: numio::ScanInto / numio::FormatArgs, platform::ShowMessage, CopyText / FieldText.
//
// The table of the 111 data lines (FarmFileLines) drives both directions: for
// each line its write layout, its scan pattern, the number of values the
// reader needs, and for each of its twelve columns the FarmRecord member the
// value belongs to, its scaling and the value a 0 in the file stands for.
#include "farmdata/farm_file.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/text.h"

namespace {

constexpr int kColumnsPerLine = 12;
constexpr int kFileLines = 119;
constexpr int kDataLines = 111;
constexpr int kSectionTitleLines[] = {2, 10, 28, 37, 47, 70, 111};
constexpr std::size_t kTitleCompareLength = 8;  // characters of line 1 that must match

// Codes of ReportFileError.
constexpr int kFileNotFound = 0;
constexpr int kNotValidFarmFile = 1;
constexpr int kNotCompatible = 2;

// Farm types from which on the herd has stocker and finishing cattle.
constexpr int kFirstBeefFarmType = 3;

// Values the reader stores when the file holds 0.
constexpr float kDefaultAdjustmentFactor = 1.0f;
constexpr float kDefaultDigesterValue2 = 0.32f;
constexpr float kDefaultDigesterValue3 = 0.9f;
constexpr float kDefaultDigesterValue10 = 20.0f;
constexpr int kDefaultFlareEfficiency = 80;  // [%]

// ---- Line layouts and scan patterns ------------------------------------------

// How a data line is written.
enum class Layout {
    WeatherName,     // line 3
    OutputName,      // line 4
    Integer,         // twelve integers, the first in 4 places, the others in 8
    HerdInteger,     // line 48: widths 5 and 7 for the first two
    Real,            // twelve reals "%8.3f"
    ZeroPaddedReal,  // twelve reals "%08.3f": the numbers touch
};

const char* FormatOf(Layout layout) {
    switch (layout) {
        case Layout::WeatherName:
            return "%s:\n";
        case Layout::OutputName:
            return "%-40s\n";
        case Layout::Integer:
            return "%4d%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d\n";
        case Layout::HerdInteger:
            return "%5d%7d%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d\n";
        case Layout::Real:
            return "%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f\n";
        case Layout::ZeroPaddedReal:
            return "%08.3f%08.3f%08.3f%08.3f%08.3f%08.3f%08.3f%08.3f%08.3f%08.3f%08.3f%08.3f\n";
    }
    return "";
}

bool IsNameLayout(Layout layout) {
    return layout == Layout::WeatherName || layout == Layout::OutputName;
}

bool IsIntegerLayout(Layout layout) {
    return layout == Layout::Integer || layout == Layout::HerdInteger;
}

// How a number line is scanned. Numbers separated by white space only run
// together when one fills its whole field; the 8-character patterns take a
// number of up to 8 characters even when nothing separates it from the next.
enum class Pattern {
    None,                     // the name lines
    Integers,                 // the integer lines
    Reals,                    // reals separated by white space
    FourReals,                // line 27
    RealFields,               // 8-character fields, lines 29 and 118
    RealFieldsTrailingBlank,  // the same, line 71
    TouchingRealFields,       // 8-character fields, lines 57, 58 and 62-69
};

const char* PatternText(Pattern pattern) {
    switch (pattern) {
        case Pattern::None:
            return "";
        case Pattern::Integers:
            return "%d %d %d %d %d %d %d %d %d %d %d %d";
        case Pattern::Reals:
            return "%f %f %f %f %f %f %f %f %f %f %f %f";
        case Pattern::FourReals:
            return "%f %f %f %f";
        case Pattern::RealFields:
            return "%8f %8f %8f %8f %8f %8f %8f %8f %8f %8f %8f %8f";
        case Pattern::RealFieldsTrailingBlank:
            return "%8f %8f %8f %8f %8f %8f %8f %8f %8f %8f %8f %8f ";
        case Pattern::TouchingRealFields:
            return "%8f%8f%8f%8f%8f%8f%8f%8f%8f%8f%8f%8f";
    }
    return "";
}

int ValuesScanned(Pattern pattern) {
    return pattern == Pattern::FourReals ? 4 : kColumnsPerLine;
}

// ---- Columns ---------------------------------------------------------------

// What a column of a number line holds.
enum class ValueKind {
    None,        // no member: written as 0 or 0.000, ignored on reading
    Int,         // int32 member
    Byte,        // int8 member: widened on writing, low byte stored on reading
    Float,       // float member on a real line
    WholeFloat,  // float member on an integer line: truncated on writing
};

struct Cell {
    ValueKind kind = ValueKind::None;
    const char* member = nullptr;                      // member name, for messages
    void* (*locate)(FarmRecord&, int, int) = nullptr;  // the member's value in a record
    int rank = 0;                                      // 0 scalar, 1 or 2 table indices
    int index1 = 0;
    int index2 = 0;
    float scale = 1.0f;           // the record holds scale x the file value
    bool hasZeroDefault = false;  // a 0 read is stored as zeroDefault
    float zeroDefault = 0.0f;
    bool writtenOnly = false;  // written, never read back

    bool IsRead() const { return kind != ValueKind::None && !writtenOnly; }

    template <typename T>
    T& Of(FarmRecord& record) const {
        return *static_cast<T*>(locate(record, index1, index2));
    }
    template <typename T>
    const T& Of(const FarmRecord& record) const {
        // Only reads through the located address.
        return *static_cast<const T*>(locate(const_cast<FarmRecord&>(record), index1, index2));
    }

    std::string Describe() const {
        if (rank == 0) return member;
        if (rank == 1) return numio::Format("%s(%d)", member, index1);
        return numio::Format("%s(%d,%d)", member, index1, index2);
    }
};

// A run of consecutive columns of a line.
struct Columns {
    std::vector<Cell> cells;

    Columns operator+(const Columns& more) const {
        Columns sum = *this;
        sum.cells.insert(sum.cells.end(), more.cells.begin(), more.cells.end());
        return sum;
    }
    // The record holds `factor` times the number in the file.
    Columns Times(float factor) const {
        Columns scaled = *this;
        for (Cell& cell : scaled.cells) cell.scale = factor;
        return scaled;
    }
    // A 0 in the file is stored as `value`.
    Columns ZeroMeans(float value) const {
        Columns withDefault = *this;
        for (Cell& cell : withDefault.cells) {
            cell.hasZeroDefault = true;
            cell.zeroDefault = value;
        }
        return withDefault;
    }
    // A float member kept as a whole number on an integer line.
    Columns WholeNumber() const {
        Columns whole = *this;
        for (Cell& cell : whole.cells) cell.kind = ValueKind::WholeFloat;
        return whole;
    }
    Columns WrittenOnly() const {
        Columns written = *this;
        for (Cell& cell : written.cells) cell.writtenOnly = true;
        return written;
    }
};

// Columns that hold no member.
Columns Gap(int count) {
    return Columns{std::vector<Cell>(static_cast<std::size_t>(count))};
}

template <typename T>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return ValueKind::Int;
    } else if constexpr (std::is_same_v<T, std::int8_t>) {
        return ValueKind::Byte;
    } else {
        static_assert(std::is_same_v<T, float>, "farm file columns hold int32, int8 or float members");
        return ValueKind::Float;
    }
}

template <auto Member>
using MemberType = std::remove_cvref_t<decltype(std::declval<FarmRecord&>().*Member)>;

template <auto Member>
void* LocateValue(FarmRecord& record, int, int) {
    return &(record.*Member);
}

template <auto Member>
void* LocateElement(FarmRecord& record, int i, int) {
    return &(record.*Member)(i);
}

template <auto Member>
void* LocateElement2(FarmRecord& record, int i, int j) {
    return &(record.*Member)(i, j);
}

// One scalar member.
template <auto Member>
Columns Value(const char* name) {
    Cell cell;
    cell.kind = KindOf<MemberType<Member>>();
    cell.member = name;
    cell.locate = &LocateValue<Member>;
    return Columns{{cell}};
}

// Elements first .. first + count - 1 of a one-dimensional table.
template <auto Member>
Columns Run(const char* name, int first, int count) {
    using Element = std::remove_cvref_t<decltype((std::declval<FarmRecord&>().*Member)(1))>;
    Columns run;
    for (int i = first; i < first + count; ++i) {
        Cell cell;
        cell.kind = KindOf<Element>();
        cell.member = name;
        cell.locate = &LocateElement<Member>;
        cell.rank = 1;
        cell.index1 = i;
        run.cells.push_back(cell);
    }
    return run;
}

// Elements (row, first) .. (row, first + count - 1) of a two-dimensional
// table, or with `alongRows` elements (first, column) .. of one column.
template <auto Member>
Columns Run2(const char* name, int fixed, int first, int count, bool alongRows) {
    using Element = std::remove_cvref_t<decltype((std::declval<FarmRecord&>().*Member)(1, 1))>;
    Columns run;
    for (int k = first; k < first + count; ++k) {
        Cell cell;
        cell.kind = KindOf<Element>();
        cell.member = name;
        cell.locate = &LocateElement2<Member>;
        cell.rank = 2;
        cell.index1 = alongRows ? k : fixed;
        cell.index2 = alongRows ? fixed : k;
        run.cells.push_back(cell);
    }
    return run;
}

#define VALUE(member) Value<&FarmRecord::member>(#member)
#define RUN(member, first, count) Run<&FarmRecord::member>(#member, first, count)
#define ROW(member, row, first, count) Run2<&FarmRecord::member>(#member, row, first, count, false)
#define COLUMN(member, column, first, count) Run2<&FarmRecord::member>(#member, column, first, count, true)

// ---- Steps particular to one line --------------------------------------------

using AfterRead = void (*)(FarmRecord&, int line);

// Line 59: only beef farms keep stocker and finishing cattle.
void ClearBeefCountsUnlessBeefFarm(FarmRecord& record, int) {
    if (record.FarmType < kFirstBeefFarmType) {
        record.Stockers = 0;
        record.FinishingCattle = 0;
    }
}

constexpr int kFirstCrudeProteinLine = 87;  // choice 0
constexpr int kFirstUndegradableLine = 95;  // choice 0
constexpr int kLastUndegradableLine = 107;  // choice 12

// Lines 87-94 and 95-107: property 0 of each supplement choice is not in the file.
void ClearCrudeProteinProperty0(FarmRecord& record, int line) {
    record.CrudeProteinSupplements(0, line - kFirstCrudeProteinLine) = 0.0f;
}

void ClearUndegradableProperty0(FarmRecord& record, int line) {
    record.UndegradableSupplements(0, line - kFirstUndegradableLine) = 0.0f;
}

// Line 107 ends the supplement tables: the user-defined supplements take
// their default names.
void FinishSupplementTables(FarmRecord& record, int line) {
    ClearUndegradableProperty0(record, line);
    CopyText(record.UserCrudeProteinName, UserDefinedFeedName);
    CopyText(record.UserUndegradableName, UserDefinedFeedName);
}

// ---- The line table ----------------------------------------------------------

struct DataLine {
    int number = 0;
    Layout layout = Layout::Integer;
    Pattern pattern = Pattern::None;
    int required = kColumnsPerLine;  // values the reader needs
    std::vector<Cell> cells;         // twelve on a number line, none on a name line
    AfterRead afterRead = nullptr;
};

class LineTable {
public:
    void Name(int number, Layout layout) {
        lines_.push_back(DataLine{number, layout, Pattern::None, 0, {}, nullptr});
    }

    void Numbers(int number, Layout layout, Pattern pattern, const Columns& columns,
                 int required = kColumnsPerLine, AfterRead afterRead = nullptr) {
        lines_.push_back(DataLine{number, layout, pattern, required, columns.cells, afterRead});
    }

    // Checks what the compiler cannot: twelve columns on every number line,
    // integer members on integer lines only, the 111 data lines in order.
    std::vector<DataLine> Finish() {
        if (lines_.size() != kDataLines) throw std::logic_error("farm file table: wrong number of lines");
        int previous = 0;
        for (const DataLine& line : lines_) {
            if (line.number <= previous) throw std::logic_error("farm file table: lines out of order");
            previous = line.number;
            if (IsNameLayout(line.layout)) continue;
            if (line.cells.size() != kColumnsPerLine) {
                throw std::logic_error(numio::Format("farm file table: line %d has %d columns", line.number,
                                                     static_cast<int>(line.cells.size())));
            }
            for (const Cell& cell : line.cells) {
                const bool integerValue = cell.kind == ValueKind::Int || cell.kind == ValueKind::Byte ||
                                          cell.kind == ValueKind::WholeFloat;
                if (cell.kind != ValueKind::None && integerValue != IsIntegerLayout(line.layout)) {
                    throw std::logic_error(
                        numio::Format("farm file table: line %d mixes integers and reals", line.number));
                }
            }
        }
        return std::move(lines_);
    }

private:
    std::vector<DataLine> lines_;
};

std::vector<DataLine> BuildFarmFileLines() {
    using enum Layout;
    using enum Pattern;
    LineTable t;

    // ---- Simulation information (title line 2) ----
    t.Name(3, WeatherName);
    t.Name(4, OutputName);
    t.Numbers(5, Integer, Integers,
              VALUE(RequestedYears) + VALUE(FirstWeatherYear) + VALUE(WeatherFileYears) + Gap(2) +
                  VALUE(UnitSystem) + VALUE(SpareSimulationCode) + VALUE(FarmType) + VALUE(SoilType) +
                  Gap(3));
    t.Numbers(6, Integer, Integers, RUN(OptionalTables, 1, 7) + Gap(5));
    t.Numbers(7, Integer, Integers, Gap(12));
    t.Numbers(
        8, Real, Reals,
        VALUE(SolarPanels) + VALUE(ElectricalEfficiencyAdjustment) + VALUE(NitrificationAdjustment) + Gap(9));
    t.Numbers(9, Real, Reals, Gap(12));

    // ---- Soil information (title line 10) ----
    for (int row = 1; row <= 16; ++row) t.Numbers(10 + row, Real, Reals, ROW(SoilTable, row, 1, 12));
    t.Numbers(27, Real, FourReals, RUN(SoilSiteValues, 1, 4) + Gap(8), 4);

    // ---- Pasture information (title line 28) ----
    t.Numbers(29, ZeroPaddedReal, RealFields,
              (VALUE(PastureAvailable) + VALUE(CarbonSequestration)).Times(10.0f) + VALUE(PastureIrrigation) +
                  Gap(9));
    t.Numbers(30, Integer, Integers,
              VALUE(PastureGrowingSeason) + VALUE(GrazingAnimals) + VALUE(TimeOnPasture) + Gap(9));
    t.Numbers(31, Integer, Integers, RUN(SparePastureCodes, 1, 12));
    for (int season = 1; season <= 5; ++season) {
        t.Numbers(31 + season, Real, Reals, ROW(PastureQuality, season, 1, 11) + Gap(1));
    }

    // ---- Storage information (title line 37) ----
    t.Numbers(38, Integer, Integers, RUN(ForageStoreType, 1, 8) + Gap(4));
    for (int store = 1; store <= 8; ++store) {
        t.Numbers(38 + store, Real, Reals, ROW(ForageStoreData, store, 1, 7) + Gap(5));
    }

    // ---- Herd information (title line 47) ----
    t.Numbers(48, HerdInteger, Integers,
              VALUE(Cows) + VALUE(OlderHeifers) + VALUE(YoungHeifers) + VALUE(Breed) +
                  VALUE(LactationGroupCount) + VALUE(SilageHerdCode) + VALUE(SpareHerdCode) +
                  VALUE(ForageUse) + Gap(1) + VALUE(CowHousing) + VALUE(HeiferHousing) + Gap(1));
    t.Numbers(49, Integer, Integers,
              VALUE(CrudeProteinSupplement) + VALUE(UndegradableSupplement) + VALUE(OtherSupplement) +
                  VALUE(CalvingStrategy) + VALUE(HerdOption) + VALUE(CoolingLevel) + Gap(6));
    t.Numbers(50, Real, Reals,
              RUN(LactationGroupShares, 1, 4) + VALUE(FirstLactationPercent) + VALUE(TargetMilk) +
                  RUN(DietCrudeProteinTarget, 1, 6));
    t.Numbers(51, Real, Reals,
              VALUE(HerdPercent1) + VALUE(HerdPercent2) + VALUE(ProteinFeedingLevel) + VALUE(HerdPercent4) +
                  RUN(GroupHerdFactors, 1, 6) + VALUE(FinishingFibreFactor) +
                  VALUE(FeedDigestibilityAdjustment).ZeroMeans(kDefaultAdjustmentFactor));
    for (int row = 1; row <= 2; ++row) {
        t.Numbers(51 + row, Real, Reals, ROW(HeiferTraits, row, 1, 6) + Gap(6));
    }
    for (int row = 1; row <= 3; ++row) {
        t.Numbers(53 + row, Real, Reals, ROW(DairyBreedTable, row, 1, 7) + Gap(5));
    }
    t.Numbers(57, ZeroPaddedReal, TouchingRealFields,
              VALUE(SpareHerdValue) + RUN(SpareHerdAmounts, 1, 5).Times(1000.0f) +
                  RUN(SpareHerdFactors, 1, 3) +
                  (VALUE(FeedEfficiencyAdjustment) + VALUE(ConfinedMethaneAdjustment) +
                   VALUE(GrazingMethaneAdjustment))
                      .ZeroMeans(kDefaultAdjustmentFactor));
    t.Numbers(58, Real, TouchingRealFields, RUN(SpareHerdFactors, 4, 5) + Gap(7));
    t.Numbers(59, Integer, Integers,
              VALUE(Stockers) + VALUE(FinishingCattle) + VALUE(CalvingMonth) + VALUE(WeaningAge) +
                  VALUE(StockerPeriod) + Gap(1) + ROW(BeefManagement, 1, 1, 6),
              kColumnsPerLine, &ClearBeefCountsUnlessBeefFarm);
    t.Numbers(60, Integer, Integers, ROW(BeefManagement, 2, 1, 6) + ROW(BeefManagement, 3, 1, 6));
    t.Numbers(61, Integer, Integers, ROW(BeefManagement, 4, 1, 6) + ROW(BeefManagement, 5, 1, 6));
    for (int row = 1; row <= 6; ++row) {
        t.Numbers(61 + row, Real, TouchingRealFields, ROW(BeefBreedTable, row, 1, 10) + Gap(2));
    }
    t.Numbers(68, Real, TouchingRealFields,
              VALUE(InitialFinishWeight) + VALUE(FinalFinishWeight) + VALUE(ExtraHeiferRate) +
                  VALUE(MiscElectricityUse) + VALUE(BackgroundingPeriod) + VALUE(WeaningWeight) +
                  VALUE(BetaAgonist) + VALUE(BetaAgonistValue) + VALUE(BarnMethaneCapture) +
                  VALUE(CattleMortalityFactor).ZeroMeans(kDefaultAdjustmentFactor) + VALUE(FinishingPeriod) +
                  Gap(1));
    t.Numbers(69, Real, TouchingRealFields,
              ROW(BeefAssignedDiet, 1, 1, 5) + ROW(BeefAssignedDiet, 2, 1, 5) +
                  VALUE(FinishingPeriod).WrittenOnly() + Gap(1));

    // ---- Feed information (title line 70) ----
    t.Numbers(71, ZeroPaddedReal, RealFieldsTrailingBlank, RUN(FeedAmounts, 1, 12).Times(10.0f));
    for (int feed = 1; feed <= 10; ++feed) {
        t.Numbers(71 + feed, Real, Reals, ROW(FeedProperties, feed, 1, 12));
    }
    for (int row = 1; row <= 5; ++row) {
        t.Numbers(81 + row, Real, Reals, ROW(GrainCropProperties, row, 1, 12));
    }
    for (int choice = 0; choice <= 7; ++choice) {
        t.Numbers(kFirstCrudeProteinLine + choice, Real, Reals,
                  COLUMN(CrudeProteinSupplements, choice, 1, 12), kColumnsPerLine,
                  &ClearCrudeProteinProperty0);
    }
    for (int choice = 0; choice <= 12; ++choice) {
        const int line = kFirstUndegradableLine + choice;
        t.Numbers(line, Real, Reals, COLUMN(UndegradableSupplements, choice, 1, 12), 11,
                  line == kLastUndegradableLine ? &FinishSupplementTables : &ClearUndegradableProperty0);
    }
    for (int row = 1; row <= 3; ++row) {
        t.Numbers(107 + row, Real, Reals, ROW(PurchasedFeedFootprints, row, 1, 12), 11);
    }

    // ---- Manure information (title line 111) ----
    t.Numbers(112, Integer, Integers,
              VALUE(CollectionMethod) + VALUE(ApplicationMethod) + VALUE(ManureType) + VALUE(StoragePeriod) +
                  VALUE(StorageType) + VALUE(Incorporation) + VALUE(ExportForm) + VALUE(ImportType) +
                  VALUE(Digester) + VALUE(SoilAcidity) + VALUE(ManureOption) + VALUE(CollectionMethod2));
    t.Numbers(113, Integer, Integers, RUN(BeddingType, 1, 6) + RUN(BeddingType2, 1, 6));
    t.Numbers(114, Integer, Integers,
              VALUE(ApplicationMethod2) + VALUE(ManureType2) + VALUE(StoragePeriod2) + VALUE(StorageType2) +
                  VALUE(Incorporation2) + Gap(1) + VALUE(TurningTemperatureMax) +
                  VALUE(TurningTemperatureMin) + Gap(2) + VALUE(StackCover) + VALUE(CompostStartMonth));
    t.Numbers(
        115, Integer, Integers,
        VALUE(PileTurned) + VALUE(TargetMoisture) + VALUE(TargetCarbonNitrogen) + VALUE(AddedMaterial) +
            VALUE(ManureAcidification) +
            VALUE(FlareEfficiency).WholeNumber().ZeroMeans(static_cast<float>(kDefaultFlareEfficiency)) +
            VALUE(SolidsRemoved).WholeNumber() + Gap(5));
    t.Numbers(116, Real, Reals,
              VALUE(StorageDiameter) + VALUE(StorageDepth) + VALUE(ImportedManure) +
                  VALUE(ImportedDryMatter) + VALUE(ImportedNitrogen) + VALUE(ImportedOrganicNitrogen) +
                  VALUE(ImportedPhosphorus) + VALUE(ImportedPotassium) + VALUE(ExportedManure) +
                  RUN(ImportExportExtra, 1, 3));
    t.Numbers(117, Real, Reals,
              VALUE(BeddingAmount) + RUN(ManureFactors, 1, 3) + RUN(ManureGroupValues, 1, 5) +
                  RUN(DigesterParameters, 1, 1) +
                  RUN(DigesterParameters, 2, 1).ZeroMeans(kDefaultDigesterValue2) +
                  RUN(DigesterParameters, 3, 1).ZeroMeans(kDefaultDigesterValue3));
    t.Numbers(118, ZeroPaddedReal, RealFields,
              RUN(DigesterParameters, 4, 6) +
                  RUN(DigesterParameters, 10, 1).ZeroMeans(kDefaultDigesterValue10) +
                  VALUE(StorageDiameter2) + VALUE(StorageDepth2) + VALUE(BeddingAmount2) +
                  VALUE(SecondSystemShare) + VALUE(AddedMaterialNitrogen));
    t.Numbers(119, Real, Reals,
              VALUE(AddedMaterialCarbonNitrogen) + VALUE(AddedMaterialMoisture) +
                  VALUE(AddedMaterialDensity) + Gap(9));
    return t.Finish();
}

#undef VALUE
#undef RUN
#undef ROW
#undef COLUMN

const std::vector<DataLine>& FarmFileLines() {
    static const std::vector<DataLine> lines = BuildFarmFileLines();
    return lines;
}

// The data lines between a title line and the next title (or the file's end).
std::span<const DataLine> LinesOfSection(int titleLine) {
    const std::vector<DataLine>& lines = FarmFileLines();
    int nextTitle = kFileLines + 1;
    for (int title : kSectionTitleLines) {
        if (title > titleLine) {
            nextTitle = title;
            break;
        }
    }
    auto first = lines.begin();
    while (first != lines.end() && first->number < titleLine) ++first;
    auto last = first;
    while (last != lines.end() && last->number < nextTitle) ++last;
    return {first, last};
}

// ---- Values of a number line ---------------------------------------------------

// The values scanned from a line. A section keeps one of these from line to
// line, so a value that a line does not give keeps the previous line's.
struct LineValues {
    std::array<int, kColumnsPerLine> integers{};
    std::array<float, kColumnsPerLine> reals{};
};

// Scans a number line with its pattern; the number of values found (0 when
// the line gives none).
int ScanNumberLine(const DataLine& line, std::string_view text, LineValues& values) {
    std::vector<numio::ScanTarget> targets;
    const int count = ValuesScanned(line.pattern);
    for (int c = 0; c < count; ++c) {
        if (IsIntegerLayout(line.layout)) {
            targets.emplace_back(&values.integers[static_cast<std::size_t>(c)]);
        } else {
            targets.emplace_back(&values.reals[static_cast<std::size_t>(c)]);
        }
    }
    const int found = numio::ScanInto(text, PatternText(line.pattern), targets);
    return found < 0 ? 0 : found;
}

// The largest number an 8-character field of the file holds. A number
// beyond it, an infinity or a NaN can only come from a damaged or
// hand-edited file, and the model's arithmetic would carry it into every
// result.
constexpr double kLargestFileNumber = 99999999.0;

// The first column of a scanned line whose value the reader stores and that
// is not a number within +/-kLargestFileNumber: its index (or -1), with the
// value as text.
int FirstUnusableColumn(const DataLine& line, const LineValues& values, int found, std::string& text) {
    for (int c = 0; c < found && c < static_cast<int>(line.cells.size()); ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (!line.cells[k].IsRead()) continue;
        const bool integer = IsIntegerLayout(line.layout);
        const double value = integer ? values.integers[k] : static_cast<double>(values.reals[k]);
        if (std::fabs(value) <= kLargestFileNumber) continue;
        text = integer ? std::to_string(values.integers[k]) : numio::Format("%g", value);
        return c;
    }
    return -1;
}

void StoreNumberLine(const DataLine& line, const LineValues& values, FarmRecord& record) {
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
        const Cell& cell = line.cells[c];
        if (!cell.IsRead()) continue;
        switch (cell.kind) {
            case ValueKind::Int:
                cell.Of<std::int32_t>(record) = values.integers[c];
                break;
            case ValueKind::Byte:
                cell.Of<std::int8_t>(record) = static_cast<std::int8_t>(values.integers[c]);  // low byte
                break;
            case ValueKind::WholeFloat: {
                int whole = values.integers[c];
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

// A float truncated towards zero, kept within the int range.
int TruncateToWhole(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

long long IntegerToWrite(const Cell& cell, const FarmRecord& record) {
    switch (cell.kind) {
        case ValueKind::Int:
            return cell.Of<std::int32_t>(record);
        case ValueKind::Byte:
            return cell.Of<std::int8_t>(record);
        case ValueKind::WholeFloat:
            return TruncateToWhole(cell.Of<float>(record));
        case ValueKind::Float:
        case ValueKind::None:
            break;
    }
    return 0;
}

float RealToWrite(const Cell& cell, const FarmRecord& record) {
    if (cell.kind != ValueKind::Float) return 0.0f;
    return cell.Of<float>(record) / cell.scale;
}

// ---- The name lines ------------------------------------------------------------

char (&NameField(Layout layout, FarmRecord& record))[kFileNameLength] {
    return layout == Layout::WeatherName ? record.WeatherFileName : record.OutputBaseName;
}

std::string_view NameText(Layout layout, const FarmRecord& record) {
    return FieldText(layout == Layout::WeatherName ? record.WeatherFileName : record.OutputBaseName);
}

// Line 3 ends the weather file name at a colon, line 4 the base name at a blank.
char NameSeparator(Layout layout) {
    return layout == Layout::WeatherName ? ':' : ' ';
}

// A name is written and read only up to a line break it may hold, so that
// every later line keeps its place and no file name ends in a line break.
std::string_view UpToLineBreak(std::string_view name) {
    return name.substr(0, name.find_first_of("\r\n"));
}

// The name a name line gives: after any leading separators, the text up to
// the next separator or the end of the line, without the line break.
std::string_view NameInLine(std::string_view line, char separator) {
    const std::size_t start = line.find_first_not_of(separator);
    if (start == std::string_view::npos) return {};
    const std::size_t end = line.find(separator, start);
    return UpToLineBreak(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// ---- Writing a line and checking that it reads back ---------------------------------

std::string FormatDataLine(const DataLine& line, const FarmRecord& record) {
    if (IsNameLayout(line.layout)) {
        return numio::Format(FormatOf(line.layout), UpToLineBreak(NameText(line.layout, record)));
    }
    std::vector<numio::FormatArg> args;
    for (const Cell& cell : line.cells) {
        if (IsIntegerLayout(line.layout)) {
            args.emplace_back(IntegerToWrite(cell, record));
        } else {
            args.emplace_back(static_cast<double>(RealToWrite(cell, record)));
        }
    }
    return numio::FormatArgs(FormatOf(line.layout), args);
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

// Adds to `unreadable` each member of the written line `text` that the
// reader would not get back as written: a number that runs into its
// neighbour, or a name cut short by a colon or a blank.
void FindUnreadableFields(const DataLine& line, std::string_view text, const FarmRecord& record,
                          std::vector<std::string>& unreadable) {
    if (IsNameLayout(line.layout)) {
        const std::string_view written = UpToLineBreak(NameText(line.layout, record));
        if (NameInLine(text, NameSeparator(line.layout)) != written) {
            const char* member = line.layout == Layout::WeatherName ? "WeatherFileName" : "OutputBaseName";
            unreadable.push_back(numio::Format("line %d (%s)", line.number, member));
        }
        return;
    }
    LineValues back;
    const int found = ScanNumberLine(line, text, back);
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
        const Cell& cell = line.cells[c];
        if (!cell.IsRead()) continue;
        bool readsBack = static_cast<int>(c) < found;
        if (readsBack && IsIntegerLayout(line.layout)) {
            readsBack = back.integers[c] == IntegerToWrite(cell, record);
        } else if (readsBack) {
            readsBack = SameReal(back.reals[c], PrintedValue(RealToWrite(cell, record)));
        }
        if (!readsBack) {
            unreadable.push_back(numio::Format("line %d, column %d (%s)", line.number,
                                               static_cast<int>(c) + 1, cell.Describe()));
        }
    }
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

}  // namespace

// ---- Construction -----------------------------------------------------------------

CNexulFarm::CNexulFarm() = default;

CNexulFarm::CNexulFarm(std::string fileName) : m_fileName(std::move(fileName)) {}

CNexulFarm::~CNexulFarm() = default;

void CNexulFarm::Close() {
    m_file.reset();
}

std::string_view CNexulFarm::SectionName(int line) {
    switch (line) {
        case 1:
            return FarmFileTitle;
        case 2:
            return SimulationSectionTitle;
        case 10:
            return SoilSectionTitle;
        case 28:
            return PastureSectionTitle;
        case 37:
            return StorageSectionTitle;
        case 47:
            return HerdSectionTitle;
        case 70:
            return FeedSectionTitle;
        case 111:
            return ManureSectionTitle;
        default:
            return {};
    }
}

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

void CNexulFarm::ReportShortLine(int titleLine, int required, int found, int lineInSection) {
    platform::ShowMessage(numio::Format("Only %d of %d values found in line %d of %s ", found, required,
                                        lineInSection, SectionName(titleLine)));
}

void CNexulFarm::ReportUnusableValue(int titleLine, int lineInSection, int column, std::string_view value) {
    platform::ShowMessage(
        numio::Format("Value %s in column %d of line %d of %s is not a number within %d and %d.", value,
                      column, lineInSection, SectionName(titleLine), -static_cast<int>(kLargestFileNumber),
                      static_cast<int>(kLargestFileNumber)));
}

void CNexulFarm::ReportFieldCount(int titleLine, int required, int found, int lineInSection) {
    platform::ShowMessage(numio::Format("Only %d of %d fields found in %s at line %d", found, required,
                                        SectionName(titleLine), lineInSection));
}

void CNexulFarm::ReportBadTitle(int titleLine) {
    platform::ShowMessage(numio::Format("%s : Title not valid!", SectionName(titleLine)));
}

std::vector<FarmFileField> FarmFileReadFields() {
    std::vector<FarmFileField> fields;
    for (const DataLine& line : FarmFileLines()) {
        const bool fixedWidth = line.pattern == Pattern::RealFields ||
                                line.pattern == Pattern::RealFieldsTrailingBlank ||
                                line.pattern == Pattern::TouchingRealFields;
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const Cell& cell = line.cells[c];
            if (!cell.IsRead()) continue;
            fields.push_back(FarmFileField{line.number, static_cast<int>(c) + 1, IsIntegerLayout(line.layout),
                                           fixedWidth, cell.Describe()});
        }
    }
    return fields;
}

// ---- Reader -----------------------------------------------------------------------

// Reads one whole line, whatever its length, with its line break; a
// carriage return before the break is dropped. False at the end of the file
// or on a read error (the line then counts as missing).
bool CNexulFarm::ReadLine(std::string& line) {
    std::FILE* file = m_file.get();
    if (file == nullptr) return false;
    std::string text;
    int c = 0;
    while ((c = std::getc(file)) != EOF) {
        text.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    if (std::ferror(file) || text.empty()) return false;
    DropCarriageReturn(text);
    line = std::move(text);
    return true;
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
    m_file.reset(std::fopen(m_fileName.c_str(), "rb"));
    std::string first;
    if (!m_file || !ReadLine(first)) {
        Close();
        ReportFileError(m_fileName, kFileNotFound);
        return false;
    }
    if (std::string_view(first).substr(0, kTitleCompareLength) !=
        FarmFileTitle.substr(0, kTitleCompareLength)) {
        Close();
        ReportFileError(m_fileName, kNotCompatible);
        return false;
    }
    return true;
}

bool CNexulFarm::SeekSection(int titleLine) {
    std::rewind(m_file.get());
    // The title line, or the last line there is when the file ends before it.
    std::string candidate;
    std::string line;
    for (int n = 1; n <= titleLine && ReadLine(line); ++n) candidate = line;
    if (TrimTrailingWhiteSpace(std::move(candidate)) == SectionName(titleLine)) return true;
    Close();
    platform::ShowMessage(numio::Format("Problem in %s data section of farm file", SectionName(titleLine)));
    return false;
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

// Reads the data lines of the section titled on `titleLine` into m_target.
// Writes: every member the section's lines hold.
bool CNexulFarm::ReadSection(int titleLine) {
    if (!SeekSection(titleLine)) return false;
    // The name lines do not empty the buffer: one that cannot be read keeps
    // what the buffer held.
    std::string buffer;
    LineValues values;
    for (const DataLine& line : LinesOfSection(titleLine)) {
        if (IsNameLayout(line.layout)) {
            ReadLine(buffer);
            const std::string_view name = NameInLine(buffer, NameSeparator(line.layout));
            // A name too long for its field is not cut: the shorter name
            // could name another file.
            if (name.size() >= static_cast<std::size_t>(kFileNameLength)) {
                Close();
                ReportFileError(m_fileName, kNotValidFarmFile);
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
            CopyText(NameField(line.layout, *m_target), name);
            continue;
        }
        buffer.clear();
        ReadLine(buffer);
        const int found = ScanNumberLine(line, buffer, values);
        if (found < line.required) {
            Close();
            ReportShortLine(titleLine, line.required, found, line.number - titleLine);
            return false;
        }
        std::string value;
        const int column = FirstUnusableColumn(line, values, found, value);
        if (column >= 0) {
            Close();
            ReportUnusableValue(titleLine, line.number - titleLine, column + 1, value);
            return false;
        }
        StoreNumberLine(line, values, *m_target);
        if (line.afterRead != nullptr) line.afterRead(*m_target, line.number);
    }
    return true;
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
    const std::string failed = numio::Format("%s could not be opened for writing!", m_fileName);
    if (!OpenForWriting()) {
        platform::ShowMessage(failed);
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
    if (!CommitWrite()) {
        platform::ShowMessage(failed);
        return false;
    }
    if (!m_unreadableFields.empty()) {
        std::string message = numio::Format(
            "Farm File: %s was written, but these values do not fit their fields and will not read back as "
            "written:",
            m_fileName);
        for (const std::string& field : m_unreadableFields) message += "\n" + field;
        platform::ShowMessage(message);
    }
    return true;
}

// Refuses a target that exists but is read-only or cannot be opened for
// writing, then creates the temporary file beside it that the farm is
// written to.
bool CNexulFarm::OpenForWriting() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status target = fs::status(m_fileName, error);
    if (fs::exists(target)) {
        // Without a write permission the file is read-only for everyone;
        // the rename would replace it regardless, so it is checked here.
        constexpr fs::perms anyWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if (!fs::is_regular_file(target) || (target.permissions() & anyWrite) == fs::perms::none)
            return false;
        // Opening for update creates and changes nothing.
        std::unique_ptr<std::FILE, FileCloser> probe(std::fopen(m_fileName.c_str(), "r+b"));
        if (!probe) return false;
    }
    constexpr int kTemporaryNameAttempts = 100;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string name = m_fileName + ".saving" + (attempt > 0 ? std::to_string(attempt) : std::string());
        errno = 0;
        m_file.reset(std::fopen(name.c_str(), "wbx"));  // only a file of our own
        if (m_file) {
            m_temporaryName = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Closes the temporary file and renames it over the target, which takes the
// target's permissions. On any failure the temporary file is removed and the
// target is left as it was.
bool CNexulFarm::CommitWrite() {
    namespace fs = std::filesystem;
    std::FILE* file = m_file.release();
    bool written = std::fflush(file) == 0 && !std::ferror(file);
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written) {
        const fs::file_status target = fs::status(m_fileName, error);
        if (fs::exists(target)) fs::permissions(m_temporaryName, target.permissions(), error);
        fs::rename(m_temporaryName, m_fileName, error);
        written = !error;
    }
    if (!written) fs::remove(m_temporaryName, error);
    m_temporaryName.clear();
    return written;
}

void CNexulFarm::WriteText(std::string_view text) {
    if (m_file) std::fwrite(text.data(), 1, text.size(), m_file.get());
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
