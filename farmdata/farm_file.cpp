// Farm parameter file reader and writer (CNexulFarm).
//
// Called by: the main frame's farm-file commands, tools and tests.
// Calls: numio::ReadWholeFloat / ReadWholeInteger / FormatArgs,
// platform::ShowMessage, CopyText / FieldText.
//
// The table of the 111 data lines (FarmFileLines) drives both directions: for
// each line its layout, the number of values the reader needs, and for each
// of its twelve columns the FarmRecord member the value belongs to, its
// scaling and the value a 0 in the file stands for.
//
// A number line is read by the writer's columns when it is laid out as the
// writer lays it out, so that every number the writer prints reads back as
// printed, also where numbers that fill their columns touch. A line laid out
// otherwise (edited by hand) is read as numbers separated by white space;
// there a number that runs into other text, text after the line's last value
// and a missing value are refused with a message naming the line.
#include "farmdata/farm_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <span>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>

#include "farmdata/file_replacement.h"
#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "farmdata/regular_file.h"
#include "farmdata/run_settings.h"
#include "farmdata/text.h"

namespace {

constexpr int kColumnsPerLine = 12;
constexpr int kFileLines = 119;
constexpr int kDataLines = 111;
constexpr int kSectionTitleLines[] = {2, 10, 28, 37, 47, 70, 111};
constexpr std::size_t kTitleCompareLength = 8;  // characters of line 1 that must match
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // UTF-8, as some editors start a file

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

// ---- Line layouts -------------------------------------------------------------

// How a data line is written.
enum class Layout {
    WeatherName,     // line 3
    OutputName,      // line 4
    Integer,         // twelve integers, the first in 4 places, the others in 8
    HerdInteger,     // line 48: widths 5 and 7 for the first two
    Real,            // twelve reals "%8.3f"
    ZeroPaddedReal,  // twelve reals "%08.3f": the numbers touch
};

bool IsNameLayout(Layout layout) {
    return layout == Layout::WeatherName || layout == Layout::OutputName;
}

bool IsIntegerLayout(Layout layout) {
    return layout == Layout::Integer || layout == Layout::HerdInteger;
}

// Characters of column `c` (from 0) of a number line: the first integer in
// 4 places (on the herd line the first two in 5 and 7), every other number
// in 8. A number that needs more characters widens its column.
int ColumnWidth(Layout layout, int c) {
    constexpr int kFieldWidth = 8;
    if (layout == Layout::Integer && c == 0) return 4;
    if (layout == Layout::HerdInteger && c == 0) return 5;
    if (layout == Layout::HerdInteger && c == 1) return 7;
    return kFieldWidth;
}

// Decimals of every real the writer prints.
constexpr int kWrittenDecimals = 3;

// The printf conversion of column `c` (from 0) of a number line: right-aligned
// integers, reals with three decimals padded with blanks, or with zeros on
// the lines whose numbers touch.
// The conversions are made once: the reader, the writer and the field list
// ask for them column by column.
const std::string& ColumnFormat(Layout layout, int c) {
    static constexpr Layout kNumberLayouts[] = {Layout::Integer, Layout::HerdInteger, Layout::Real, Layout::ZeroPaddedReal};
    constexpr int kLayouts = static_cast<int>(Layout::ZeroPaddedReal) + 1;
    static const auto formats = [] {
        std::array<std::array<std::string, kColumnsPerLine>, kLayouts> made;
        for (Layout number : kNumberLayouts) {
            for (int column = 0; column < kColumnsPerLine; ++column) {
                const int width = ColumnWidth(number, column);
                made[static_cast<int>(number)][column] =
                    IsIntegerLayout(number)
                        ? numio::Format("%%%dd", width)
                        : numio::Format(number == Layout::ZeroPaddedReal ? "%%0%d.%df" : "%%%d.%df", width,
                                        kWrittenDecimals);
            }
        }
        return made;
    }();
    assert(!IsNameLayout(layout) && "a name line has no number columns");
    return formats[static_cast<int>(layout)][c];
}

// The format of a whole data line.
std::string LineFormat(Layout layout) {
    if (layout == Layout::WeatherName) return "%s:\n";
    if (layout == Layout::OutputName) return "%-40s\n";
    std::string format;
    for (int c = 0; c < kColumnsPerLine; ++c) format += ColumnFormat(layout, c);
    return format + "\n";
}

// ---- Columns ---------------------------------------------------------------

// What a column of a number line holds.
enum class ValueKind {
    None,        // no member: written as 0 or 0.000, ignored on reading
    Int,         // int32 member
    Byte,        // int8 member: widened on writing; on reading -128 to 127, a number beyond refused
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
    std::vector<FarmFileCodes> codes;    // the codes a coded value may hold
    std::optional<FarmFileRange> range;  // the numbers a value may hold, in the file's unit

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

    // "FarmType", "SoilTable(6)", "SoilTable(6,1)". Built by hand rather
    // than formatted: lookups by name describe every cell of the table.
    std::string Describe() const {
        std::string name = member;
        if (rank == 0) return name;
        name += '(' + std::to_string(index1);
        if (rank == 2) name += ',' + std::to_string(index2);
        return name + ')';
    }
};

// A run of consecutive columns of a line.
struct Columns {
    std::vector<Cell> cells;

    Columns operator+(const Columns& more) const {
        Columns sum;
        sum.cells.reserve(cells.size() + more.cells.size());
        sum.cells.insert(sum.cells.end(), cells.begin(), cells.end());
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
    // Each value a code of first..last on the farms of `use`.
    Columns Codes(FarmUse use, const char* what, int first, int last) const {
        Columns coded = *this;
        for (Cell& cell : coded.cells) cell.codes.push_back(FarmFileCodes{use, what, first, last});
        return coded;
    }
    // Each value a number within `range`.
    Columns In(const FarmFileRange& range) const {
        Columns ranged = *this;
        for (Cell& cell : ranged.cells) cell.range = range;
        return ranged;
    }
};

// ---- Ranges -----------------------------------------------------------------
//
// What a number can be by its meaning, on every real farm. A count, an
// amount, a length, a rate or a factor is 0 or more, with no upper bound but
// the largest number its column holds: herds, stocks and stores come in
// every size. An upper bound stands only where the meaning sets one: a share
// of a whole (0 to 100 %, or a fraction 0 to 1), the pH scale, what a
// kilogram of dry matter can hold (all of it nitrogen, digestible fat or
// energy), months within the year the beef herd is simulated over, and the
// mortality at which every calf dies. Where a value is a percentage of a
// feed's or a soil's make-up, only its sign is bounded, as a sum of parts,
// not one part, is what a real composition keeps within 100.

// A count, an amount, a length, a rate or a factor: 0 or more.
FarmFileRange FromZero() {
    return FarmFileRange{};
}

// A quantity the model divides by or takes a root of: above 0.
FarmFileRange AboveZero() {
    FarmFileRange range;
    range.lowOpen = true;
    return range;
}

// `low` or more.
FarmFileRange AtLeast(double low) {
    FarmFileRange range;
    range.low = low;
    return range;
}

// A share of a whole, in percent.
FarmFileRange Percent() {
    FarmFileRange range;
    range.high = 100.0;
    return range;
}

// A share of a whole, as a fraction.
FarmFileRange Fraction() {
    FarmFileRange range;
    range.high = 1.0;
    return range;
}

// `range` on the farms of `use`, checked at the start of a run, where `what`
// names the value.
FarmFileRange OnFarms(FarmUse use, const char* what, FarmFileRange range) {
    range.use = use;
    range.what = what;
    return range;
}

// The lightest mature cow and the lightest calf at birth of any breed [kg]:
// the herd models take roots and ratios of these weights.
constexpr double kLightestMatureCow = 100.0;
constexpr double kLightestCalf = 5.0;
// Crude protein is 6.25 times the nitrogen [% DM]: a dry matter all
// nitrogen would hold 625 %. (Urea, the richest feed, has some 290 %.)
constexpr double kMostCrudeProtein = 625.0;
// Total digestible nutrients count digestible fat 2.25 times [% DM]: a dry
// matter all digestible fat would hold 225 %.
constexpr double kMostDigestibleNutrients = 225.0;
// The net energy a kilogram of dry matter can hold [Mcal]: fat, the richest
// matter a feed holds, has some 9.4 Mcal of gross energy a kilogram.
constexpr double kMostNetEnergy = 10.0;
// The net energy a kilogram of a feed's dry matter holds when the feed is
// not fat [Mcal]: such dry matter is carbohydrate (some 4.2 Mcal of gross
// energy a kilogram) and protein (some 5.7), of which cattle net well under
// half, the richest grains some 2.2 Mcal. The model counts the carbon of
// such a feed at 0.4 of its dry matter: a ration of a feed with more net
// energy than this would feed the milk and growth with less carbon than
// leaves in them and in the herd's breath (a corn silage of 5.8 Mcal left
// the confined dairy's excreta with less carbon than none).
constexpr double kMostFeedNetEnergy = 5.0;
// A cow's milk at the peak of her lactation [kg/day]: the highest-yielding
// dairy cows peak at some 100 kg a day, beef cows at 5 to 15. Beef cows give
// their milk whatever their ration, and their calves drink it: from some
// 200 kg a day their milk took more nitrogen than their feed held.
constexpr double kMostPeakMilk = 100.0;
// The pH scale.
constexpr double kHighestPh = 14.0;
// A runoff curve number runs from 0 (a soil that takes all rain in) to 100
// (a surface that sheds it all). Beyond 100 a urine patch's infiltration
// capacity, 16.48 - 0.1458 CN mm, passes below none from 113 on, and the
// pasture's ammonia with it.
constexpr double kHighestCurveNumber = 100.0;
// The cattle mortality factor scales the herd's yearly loss rates, the
// highest of which is a tenth (dairy calves): at 10 every calf dies within
// the year, and a larger factor would lose more animals than there are.
constexpr double kHighestMortalityFactor = 10.0;
// The most the feed-efficiency adjustment scales the net energy of every
// feed by: twice the feed tables' values, a herd that needs half the feed for
// its milk and growth, well beyond the best converting herds. At several
// times them a ration holds less nitrogen than the milk and growth it feeds.
constexpr double kHighestFeedEfficiencyAdjustment = 2.0;
// A group's milk requirement factor scales the energy and protein each
// kilogram of its milk takes: twice the standard need is the energy of milk
// of some 11 % fat, beyond any cow's. Thousands of times it (a hand-edited
// file) took the needs past any intake, the intake adjustment below 0 and
// the rations with it.
constexpr double kHighestMilkRequirementFactor = 2.0;
// The protein feeding level scales the protein the rations are formulated
// to [% of the recommendation]: three times a lactating cow's recommendation
// (some 16 % of her diet's dry matter) is a diet about half crude protein,
// beyond any ration of feeds. From a thousand or so no ration meets the
// protein rows, and the ration kept then fed the herd next to nothing while
// it still gave its milk.
constexpr double kHighestProteinFeedingLevel = 300.0;
// The herd's target milk [hundreds of litres per cow and year]: the highest
// yearly yields on record are some 35,000 litres, the herd dialog's limit.
// Far beyond it the milk leaving the farm, planned from the target, passed
// the carbon the herd ate.
constexpr double kMostTargetMilk = 350.0;
// What a digester makes of a kilogram of the volatile solids it converts
// [kg]: the solids hold at most some 0.77 kg of carbon (fat, the richest
// matter manure holds), which would make 1.03 kg of methane or 2.8 kg of
// carbon dioxide (fat gives some 0.72 kg of methane and carbohydrates
// 0.27, each with the rest of its carbon as carbon dioxide, 0.8 kg).
constexpr double kMostDigesterMethane = 1.0;
constexpr double kMostDigesterCarbonDioxide = 2.8;

// `low` to `high`.
FarmFileRange Between(double low, double high) {
    FarmFileRange range;
    range.low = low;
    range.high = high;
    return range;
}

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

// The index that number n of a table's dimension stands for: the number
// itself, or the name at that position of the dimension's axis.
template <typename Index>
Index IndexAt(int n) {
    if constexpr (Axis<Index>)
        return AxisAt<Index>(n);
    else
        return n;
}

template <auto Member>
void* LocateElement2(FarmRecord& record, int i, int j) {
    using Table = MemberType<Member>;
    return &(record.*Member)(IndexAt<typename Table::Row>(i), IndexAt<typename Table::Column>(j));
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
    using Element = std::remove_cvref_t<decltype(*(std::declval<FarmRecord&>().*Member).data())>;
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
    int required = kColumnsPerLine;  // values the reader needs (it takes up to twelve)
    std::vector<Cell> cells;         // twelve on a number line, none on a name line
    AfterRead afterRead = nullptr;
};

class LineTable {
public:
    void Name(int number, Layout layout) {
        lines_.push_back(DataLine{number, layout, 0, {}, nullptr});
    }

    void Numbers(int number, Layout layout, const Columns& columns, int required = kColumnsPerLine,
                 AfterRead afterRead = nullptr) {
        lines_.push_back(DataLine{number, layout, required, columns.cells, afterRead});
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

// The beef management switches of a row of groups: 1 yes, 0 no, on beef farms.
Columns BeefOptions(const Columns& row) {
    return row.Codes(FarmUse::Beef, "beef option", 0, 1);
}

// A feed's twelve properties: crude protein, net energy, NDF, TDN,
// degradable protein, ADIP, carbon footprint, water footprint or irrigation,
// phosphorus, potassium, largest amount fed, cost. The shares of the dry
// matter or of the protein (3, 5, 6, 9, 10) are 0 to 100 %, every other but
// the cost 0 or more. Crude protein goes to 625 % of the dry matter and
// total digestible nutrients to 225 %, what a dry matter all nitrogen or all
// digestible fat would hold; the net energy of every feed but fat to that of
// a dry matter of carbohydrate and protein (fat, fed at most its largest
// amount a day, is 0 or more).
Columns FeedPropertyRanges(const Columns& feed, bool fat = false) {
    Columns ranged = feed;
    for (std::size_t p = 0; p < ranged.cells.size(); ++p) {
        const int property = static_cast<int>(p) + 1;
        const bool share = property == 3 || property == 5 || property == 6 || property == 9 || property == 10;
        if (share) {
            ranged.cells[p].range = Percent();
        } else if (property == 1 || property == 4) {
            FarmFileRange range;
            range.high = property == 1 ? kMostCrudeProtein : kMostDigestibleNutrients;
            ranged.cells[p].range = range;
        } else if (property == 2) {
            ranged.cells[p].range = fat ? FromZero() : Between(0.0, kMostFeedNetEnergy);
        } else if (property != 12) {
            ranged.cells[p].range = FromZero();
        }
    }
    return ranged;
}

// A beef herd's period or age in months, within the year the herd is
// simulated over month by month.
FarmFileRange Months() {
    FarmFileRange range;
    range.high = 12.0;
    return range;
}

std::vector<DataLine> BuildFarmFileLines() {
    using enum Layout;
    using enum FarmUse;
    LineTable t;

    // ---- Simulation information (title line 2) ----
    t.Name(3, WeatherName);
    t.Name(4, OutputName);
    t.Numbers(5, Integer,
              VALUE(RequestedYears) + VALUE(FirstWeatherYear) + VALUE(WeatherFileYears) + Gap(2) +
                  VALUE(UnitSystem).Codes(EveryFarm, "unit system", 1, 2) + VALUE(SpareSimulationCode) +
                  VALUE(FarmType) + VALUE(SoilType).Codes(EveryFarm, "soil type", 1, 12) + Gap(3));
    t.Numbers(6, Integer, RUN(OptionalTables, 1, 7).Codes(EveryFarm, "optional table switch", 0, 1) + Gap(5));
    t.Numbers(7, Integer, Gap(12));
    t.Numbers(
        8, Real,
        (VALUE(SolarPanels) + VALUE(ElectricalEfficiencyAdjustment) + VALUE(NitrificationAdjustment))
                .In(FromZero()) +
            Gap(9));
    t.Numbers(9, Real, Gap(12));

    // ---- Soil information (title line 10) ----
    // Rows: water [mm], a fraction of it, albedo, evaporation limit [mm],
    // bulk density [g/cm3], organic matter [%], a value the soil set-up
    // replaces, silt, clay and sand [%], curve number, drainage [1/d], then
    // four further values, the 15th the pH.
    for (int row = 1; row <= 16; ++row) {
        Columns soils = ROW(SoilTable, row, 1, 12);
        if (row == 3) {
            soils = soils.In(Fraction());
        } else if (row == 6) {
            soils = soils.In(Percent());
        } else if (row == 11) {
            soils = soils.In(Between(0.0, kHighestCurveNumber));
        } else if (row == 15) {
            FarmFileRange ph;
            ph.high = kHighestPh;
            soils = soils.In(ph);
        } else if (row == 12) {
            // The soil of the lots (soil type 12), under a dry lot or a bedded
            // pack, drains a share of its water above field capacity a day: all
            // of it at most, or a layer would hand on more water than it
            // holds above field capacity and fall below it.
            soils = ROW(SoilTable, row, 1, 11).In(FromZero()) +
                    ROW(SoilTable, row, 12, 1).In(OnFarms(Lot, "lot soil drainage", Fraction()));
        } else if (row <= 12 && row != 7) {
            soils = soils.In(FromZero());
        }
        t.Numbers(10 + row, Real, soils);
    }
    t.Numbers(27, Real, RUN(SoilSiteValues, 1, 4) + Gap(8), 4);

    // ---- Pasture information (title line 28) ----
    t.Numbers(29, ZeroPaddedReal,
              VALUE(PastureAvailable).Times(10.0f).In(FromZero()) + VALUE(CarbonSequestration).Times(10.0f) +
                  VALUE(PastureIrrigation).In(FromZero()) + Gap(9));
    t.Numbers(30, Integer,
              VALUE(PastureGrowingSeason).Codes(Herd, "pasture growing season", 1, 7) +
                  VALUE(GrazingAnimals).Codes(Dairy, "grazing animals", 0, 8) +
                  VALUE(TimeOnPasture).Codes(Herd, "time on pasture", 1, 4) + Gap(9));
    t.Numbers(31, Integer, RUN(SparePastureCodes, 1, 12));
    for (int season = 1; season <= 5; ++season) {
        t.Numbers(31 + season, Real,
                  ROW(PastureQuality, season, 1, 1).In(FromZero()) +
                      // The pasture's net energy [Mcal/kg DM].
                      ROW(PastureQuality, season, 2, 1).In(Between(0.0, kMostNetEnergy)) +
                      ROW(PastureQuality, season, 3, 4).In(FromZero()) + ROW(PastureQuality, season, 7, 2) +
                      // A further share of the dry matter [%], bounded as a feed's
                      // digestible nutrients are.
                      ROW(PastureQuality, season, 9, 1).In(Between(0.0, kMostDigestibleNutrients)) +
                      ROW(PastureQuality, season, 10, 2) + Gap(1));
    }

    // ---- Storage information (title line 37) ----
    t.Numbers(38, Integer, RUN(ForageStoreType, 1, 8).Codes(EveryFarm, "forage store type", 0, 5) + Gap(4));
    for (int store = 1; store <= 8; ++store) {
        t.Numbers(38 + store, Real,
                  ROW(ForageStoreData, store, 1, 1) + ROW(ForageStoreData, store, 2, 2).In(FromZero()) +
                      ROW(ForageStoreData, store, 4, 4) + Gap(5));
    }

    // ---- Herd information (title line 47) ----
    t.Numbers(48, HerdInteger,
              (VALUE(Cows) + VALUE(OlderHeifers) + VALUE(YoungHeifers)).In(FromZero()) +
                  // Seven dairy breeds; the beef breed table holds ten.
                  VALUE(Breed).Codes(Dairy, "dairy breed", 1, 7).Codes(Beef, "beef breed", 1, 10) +
                  VALUE(LactationGroupCount).Codes(Dairy, "lactation group count", 1, 3) +
                  VALUE(SilageHerdCode) + VALUE(SpareHerdCode) + VALUE(ForageUse).Codes(Herd, "forage use", 0, 1) +
                  Gap(1) + VALUE(CowHousing).Codes(Herd, "cow housing", 0, 8) +
                  VALUE(HeiferHousing).Codes(Herd, "heifer housing", 0, 8) + Gap(1));
    t.Numbers(49, Integer,
              VALUE(CrudeProteinSupplement).Codes(EveryFarm, "crude protein supplement", 0, 7) +
                  VALUE(UndegradableSupplement).Codes(EveryFarm, "undegradable supplement", 0, 12) +
                  VALUE(OtherSupplement).Codes(Herd, "other supplement", 0, 2) +
                  VALUE(CalvingStrategy).Codes(Dairy, "calving strategy", 0, 3) + VALUE(HerdOption) +
                  VALUE(CoolingLevel).Codes(Herd, "cooling level", 0, 3) + Gap(6));
    t.Numbers(50, Real,
              (RUN(LactationGroupShares, 1, 4) + VALUE(FirstLactationPercent)).In(Percent()) +
                  VALUE(TargetMilk).In(Between(0.0, kMostTargetMilk)) +
                  RUN(DietCrudeProteinTarget, 1, 6).In(Fraction()));
    t.Numbers(
        51, Real,
        VALUE(HerdPercent1).In(Percent()) + VALUE(HerdPercent2).In(FromZero()) +
            VALUE(ProteinFeedingLevel).In(Between(0.0, kHighestProteinFeedingLevel)) + VALUE(HerdPercent4) +
            RUN(GroupHerdFactors, 1, 6)
                .In(OnFarms(Herd, "milk requirement factor", Between(0.0, kHighestMilkRequirementFactor))) +
            VALUE(FinishingFibreFactor) +
            VALUE(FeedDigestibilityAdjustment).ZeroMeans(kDefaultAdjustmentFactor).In(FromZero()));
    // The heifer groups' traits: animals, milk and milk fat (which the herd
    // set-up replaces), body weight [kg], fibre intake capacity [% of body
    // weight] and body weight gain [kg/day], used on dairy farms. The herd
    // set-up takes roots and ratios of the weight: it must be above 0.
    for (int row = 1; row <= 2; ++row) {
        t.Numbers(51 + row, Real,
                  ROW(HeiferTraits, row, 1, 3) +
                      ROW(HeiferTraits, row, 4, 1).In(OnFarms(Dairy, "heifer weight", AboveZero())) +
                      ROW(HeiferTraits, row, 5, 1).In(OnFarms(Dairy, "heifer intake capacity", Percent())) +
                      ROW(HeiferTraits, row, 6, 1).In(OnFarms(Dairy, "heifer gain", FromZero())) +
                      Gap(6));
    }
    for (DairyBreedRow row : Each<DairyBreedRow>()) {
        Columns breeds = ROW(DairyBreedTable, Position(row), 1, 7);
        if (row == DairyBreedRow::MatureWeight) {
            breeds = breeds.In(OnFarms(ChosenDairyBreed, "mature weight", AtLeast(kLightestMatureCow)));
        } else {
            breeds = breeds.In(row == DairyBreedRow::MilkFat ? Percent() : FromZero());
        }
        t.Numbers(53 + Position(row), Real, breeds + Gap(5));
    }
    t.Numbers(57, ZeroPaddedReal,
              VALUE(SpareHerdValue) + RUN(SpareHerdAmounts, 1, 5).Times(1000.0f) +
                  RUN(SpareHerdFactors, 1, 3) +
                  VALUE(FeedEfficiencyAdjustment)
                      .ZeroMeans(kDefaultAdjustmentFactor)
                      .In(Between(0.0, kHighestFeedEfficiencyAdjustment)) +
                  (VALUE(ConfinedMethaneAdjustment) + VALUE(GrazingMethaneAdjustment))
                      .ZeroMeans(kDefaultAdjustmentFactor)
                      .In(FromZero()));
    t.Numbers(58, Real, RUN(SpareHerdFactors, 4, 5) + Gap(7));
    t.Numbers(59, Integer,
              (VALUE(Stockers) + VALUE(FinishingCattle)).In(FromZero()) +
                  VALUE(CalvingMonth).Codes(Beef, "beef calving month", 1, 12) +
                  (VALUE(WeaningAge) + VALUE(StockerPeriod)).In(Months()) + Gap(1) +
                  BeefOptions(ROW(BeefManagement, 1, 1, 6)),
              kColumnsPerLine, &ClearBeefCountsUnlessBeefFarm);
    t.Numbers(60, Integer, BeefOptions(ROW(BeefManagement, 2, 1, 6) + ROW(BeefManagement, 3, 1, 6)));
    t.Numbers(61, Integer, BeefOptions(ROW(BeefManagement, 4, 1, 6) + ROW(BeefManagement, 5, 1, 6)));
    for (BeefBreedRow row : Each<BeefBreedRow>()) {
        Columns breeds = ROW(BeefBreedTable, Position(row), 1, kBeefBreedColumns);
        if (row == BeefBreedRow::MatureWeight) {
            breeds = breeds.In(OnFarms(ChosenBeefBreed, "mature weight", AtLeast(kLightestMatureCow)));
        } else if (row == BeefBreedRow::CalfBirthWeight) {
            breeds = breeds.In(OnFarms(ChosenBeefBreed, "birth weight", AtLeast(kLightestCalf)));
        } else if (row == BeefBreedRow::PeakMilk) {
            breeds = breeds.In(Between(0.0, kMostPeakMilk));
        } else {
            breeds = breeds.In(FromZero());
        }
        t.Numbers(61 + Position(row), Real, breeds + Gap(2));
    }
    t.Numbers(68, Real,
              (VALUE(InitialFinishWeight) + VALUE(FinalFinishWeight)).In(FromZero()) +
                  VALUE(ExtraHeiferRate).In(OnFarms(Dairy, "extra heifers per cow", FromZero())) +
                  VALUE(MiscElectricityUse).In(FromZero()) + VALUE(BackgroundingPeriod).In(Months()) +
                  VALUE(WeaningWeight).In(FromZero()) +
                  VALUE(BetaAgonist).Codes(Beef, "beta agonist", 0, 1) + VALUE(BetaAgonistValue) +
                  VALUE(BarnMethaneCapture).In(Percent()) +
                  VALUE(CattleMortalityFactor)
                      .ZeroMeans(kDefaultAdjustmentFactor)
                      .In(Between(0.0, kHighestMortalityFactor)) +
                  VALUE(FinishingPeriod).In(Months()) + Gap(1));
    t.Numbers(69, Real,
              (ROW(BeefAssignedDiet, 1, 1, 5) + ROW(BeefAssignedDiet, 2, 1, 5)).In(FromZero()) +
                  VALUE(FinishingPeriod).WrittenOnly() + Gap(1));

    // ---- Feed information (title line 70) ----
    // Feeds 9 to 12 are bought: what is on hand at the year's start was
    // bought, and what is left of it at the year's end is sold.
    t.Numbers(71, ZeroPaddedReal, RUN(FeedAmounts, 1, 12).Times(10.0f).In(FromZero()));
    for (int feed = 1; feed <= 10; ++feed) {
        t.Numbers(71 + feed, Real,
                  FeedPropertyRanges(ROW(FeedProperties, feed, 1, 12), feed == FeedLine::Fat));
    }
    for (int row = 1; row <= 5; ++row) {
        t.Numbers(81 + row, Real, ROW(GrainCropProperties, row, 1, 12));
    }
    for (int choice = 0; choice <= 7; ++choice) {
        t.Numbers(kFirstCrudeProteinLine + choice, Real,
                  FeedPropertyRanges(COLUMN(CrudeProteinSupplements, choice, 1, 12)), kColumnsPerLine,
                  &ClearCrudeProteinProperty0);
    }
    for (int choice = 0; choice <= 12; ++choice) {
        const int line = kFirstUndegradableLine + choice;
        t.Numbers(line, Real, FeedPropertyRanges(COLUMN(UndegradableSupplements, choice, 1, 12)), kColumnsPerLine,
                  line == kLastUndegradableLine ? &FinishSupplementTables : &ClearUndegradableProperty0);
    }
    for (int row = 1; row <= 3; ++row) {
        // Rows: kg CO2e, MJ and water per kg of each input.
        const Columns footprints = ROW(PurchasedFeedFootprints, row, 1, 12);
        t.Numbers(107 + row, Real, footprints.In(FromZero()));
    }

    // ---- Manure information (title line 111) ----
    t.Numbers(112, Integer,
              VALUE(CollectionMethod).Codes(Herd, "collection method", 1, 6) +
                  VALUE(ApplicationMethod).Codes(Herd, "application method", 1, 4) +
                  VALUE(ManureType).Codes(Herd, "manure type", 1, 5) +
                  VALUE(StoragePeriod).Codes(Herd, "storage period", 1, 5) +
                  VALUE(StorageType).Codes(Herd, "storage type", 1, 7) +
                  VALUE(Incorporation).Codes(Herd, "incorporation", 1, 4) +
                  VALUE(ExportForm).Codes(Herd, "export form", 0, 2) +
                  VALUE(ImportType).Codes(EveryFarm, "import type", 0, 3) +
                  VALUE(Digester).Codes(Herd, "digester", 0, 1) +
                  VALUE(SoilAcidity).Codes(EveryFarm, "soil acidity", 1, 6) + VALUE(ManureOption) +
                  VALUE(CollectionMethod2).Codes(SecondSystem, "second collection method", 1, 6));
    t.Numbers(113, Integer,
              RUN(BeddingType, 1, 6).Codes(Herd, "bedding type", 1, 6) +
                  RUN(BeddingType2, 1, 6)
                      .Codes(SecondSystem, "second bedding type", 1, 6)
                      .Codes(BeddedPack, "second bedding type", 1, 6));
    t.Numbers(114, Integer,
              VALUE(ApplicationMethod2).Codes(SecondSystem, "second application method", 1, 4) +
                  VALUE(ManureType2).Codes(Herd, "second manure type", 1, 5) +
                  VALUE(StoragePeriod2).Codes(SecondSystem, "second storage period", 1, 5) +
                  VALUE(StorageType2).Codes(SecondSystem, "second storage type", 1, 7) +
                  VALUE(Incorporation2).Codes(SecondSystem, "second incorporation", 1, 4) + Gap(1) +
                  VALUE(TurningTemperatureMax).Codes(Herd, "turning temperature max", 0, 2) +
                  VALUE(TurningTemperatureMin).Codes(Herd, "turning temperature min", 0, 2) + Gap(2) +
                  VALUE(StackCover).Codes(Herd, "stack cover", 0, 2) +
                  // Months from 0, January.
                  VALUE(CompostStartMonth).Codes(Herd, "compost start month", 0, 11));
    // The two stack targets keep their own rule: a code outside 0 to 4
    // leaves the model's target as it was.
    t.Numbers(
        115, Integer,
        VALUE(PileTurned).Codes(Herd, "pile turned", 0, 1) + VALUE(TargetMoisture) + VALUE(TargetCarbonNitrogen) +
            VALUE(AddedMaterial).Codes(Herd, "added material", 0, 4) +
            VALUE(ManureAcidification).Codes(Herd, "acidification", 0, 1) +
            (VALUE(FlareEfficiency).WholeNumber().ZeroMeans(static_cast<float>(kDefaultFlareEfficiency)) +
             VALUE(SolidsRemoved).WholeNumber())
                .In(Percent()) +
            Gap(5));
    t.Numbers(116, Real,
              (VALUE(StorageDiameter) + VALUE(StorageDepth)).In(FromZero()) +
                  VALUE(ImportedManure).In(FromZero()) +
                  (VALUE(ImportedDryMatter) + VALUE(ImportedNitrogen)).In(Percent()) +
                  VALUE(ImportedOrganicNitrogen).In(FromZero()) +
                  (VALUE(ImportedPhosphorus) + VALUE(ImportedPotassium) + VALUE(ExportedManure)).In(Percent()) +
                  RUN(ImportExportExtra, 1, 3));
    // Digester: leakage, methane and carbon dioxide per kg of volatile
    // solids converted; conversion, capacity [kW], efficiency, a value, run
    // time, water heating, plant use.
    t.Numbers(117, Real,
              VALUE(BeddingAmount).In(FromZero()) + RUN(ManureFactors, 1, 3) +
                  // The water fraction of each manure type.
                  RUN(ManureGroupValues, 1, 5).In(Fraction()) +
                  RUN(DigesterParameters, 1, 1).In(Percent()) +
                  RUN(DigesterParameters, 2, 1)
                      .ZeroMeans(kDefaultDigesterValue2)
                      .In(Between(0.0, kMostDigesterMethane)) +
                  RUN(DigesterParameters, 3, 1)
                      .ZeroMeans(kDefaultDigesterValue3)
                      .In(Between(0.0, kMostDigesterCarbonDioxide)));
    t.Numbers(118, ZeroPaddedReal,
              RUN(DigesterParameters, 4, 1).In(Percent()) + RUN(DigesterParameters, 5, 1).In(FromZero()) +
                  RUN(DigesterParameters, 6, 1).In(Percent()) + RUN(DigesterParameters, 7, 1) +
                  RUN(DigesterParameters, 8, 2).In(Percent()) +
                  RUN(DigesterParameters, 10, 1).ZeroMeans(kDefaultDigesterValue10).In(Percent()) +
                  (VALUE(StorageDiameter2) + VALUE(StorageDepth2)).In(FromZero()) +
                  VALUE(BeddingAmount2).In(FromZero()) +
                  (VALUE(SecondSystemShare) + VALUE(AddedMaterialNitrogen)).In(Percent()));
    t.Numbers(119, Real,
              VALUE(AddedMaterialCarbonNitrogen).In(FromZero()) + VALUE(AddedMaterialMoisture).In(Percent()) +
                  VALUE(AddedMaterialDensity).In(FromZero()) + Gap(9));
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

// ---- Reading a number line ------------------------------------------------------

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

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The largest number an 8-character field of the file holds. A number
// beyond it, an infinity or a NaN can only come from a damaged or
// hand-edited file, and the model's arithmetic would carry it into every
// result.
constexpr double kLargestFileNumber = 99999999.0;

bool IsUsableFileNumber(double value) {
    return std::fabs(value) <= kLargestFileNumber;  // false for a NaN
}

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

// Reads a number line (its line break, if any, included): by the writer's
// columns when it is laid out so, else by white space.
LineReading ReadNumberLine(const DataLine& line, std::string_view text, LineValues& values) {
    const std::string_view body = text.substr(0, text.find('\n'));
    if (ColumnReader(line, body, values).Read()) return LineReading{LineProblem::None, kColumnsPerLine, 0, {}};
    return ReadByBlanks(line, body, values);
}

// Whether `word` is two or more numbers that touch, each as the writer
// prints it (a minus, digits, a point and three decimals).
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

// The first column of a read line whose value lies outside the range that
// its meaning allows on every farm (a count of animals below 0, a share
// above 100 %), or -1. The value is taken as typed, before any scaling or
// default: the range is given in the file's unit, and a 0 that stands for a
// default lies within it.
int FirstColumnOutOfRange(const DataLine& line, const LineValues& values, int found) {
    const bool integer = IsIntegerLayout(line.layout);
    for (int c = 0; c < found && c < static_cast<int>(line.cells.size()); ++c) {
        const auto k = static_cast<std::size_t>(c);
        const Cell& cell = line.cells[k];
        if (!cell.IsRead() || !cell.range || cell.range->use != FarmUse::EveryFarm) continue;
        const double value = integer ? static_cast<double>(values.integers[k]) : values.reals[k];
        if (!cell.range->Holds(value)) return c;
    }
    return -1;
}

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
        // refuse the file.
        if (cell.range && cell.range->use == FarmUse::EveryFarm && !cell.range->Holds(written)) {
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

void CNexulFarm::ReportOpenFailure(int error) {
    if (error == ENOENT || error == 0) {
        ReportFileError(m_fileName, kFileNotFound);
        return;
    }
    platform::ShowMessage(numio::Format("Farm File: %s cannot be opened (%s).", m_fileName,
                                        std::generic_category().message(error)));
}

std::string CNexulFarm::LinePlace(int titleLine, int lineInSection) {
    return numio::Format("line %d of %s (line %d of the file)", lineInSection, SectionName(titleLine),
                         titleLine + lineInSection);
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

std::string FarmFileRange::Text() const {
    const std::string from = numio::Format("%g", low);
    if (!high) return lowOpen ? "above " + from : from + " or more";
    const std::string to = numio::Format("%g", *high);
    return lowOpen ? "above " + from + " up to " + to : from + " to " + to;
}

namespace {

// The field of column `c` (from 0) of a number line. The table lives as long
// as the program, so the field's two functions refer to its cell rather than
// copy it.
FarmFileField FieldOf(const DataLine& line, std::size_t c) {
    const Cell& cell = line.cells[c];
    FarmFileField field;
    field.line = line.number;
    field.column = static_cast<int>(c) + 1;
    field.integer = IsIntegerLayout(line.layout);
    field.format = ColumnFormat(line.layout, static_cast<int>(c));
    field.lowByte = cell.kind == ValueKind::Byte;
    if (cell.hasZeroDefault) field.zeroMeans = cell.zeroDefault / cell.scale;
    field.scale = cell.scale;
    field.member = cell.Describe();
    field.codes = cell.codes;
    field.range = cell.range;
    field.valueIn = [&cell](const FarmRecord& record) -> double {
        switch (cell.kind) {
            case ValueKind::Int:
                return cell.Of<std::int32_t>(record);
            case ValueKind::Byte:
                return cell.Of<std::int8_t>(record);
            case ValueKind::WholeFloat:
            case ValueKind::Float:
                return static_cast<double>(cell.Of<float>(record) / cell.scale);
            case ValueKind::None:
                break;
        }
        return 0.0;
    };
    field.setIn = [&cell](FarmRecord& record, double value) {
        switch (cell.kind) {
            case ValueKind::Int:
                cell.Of<std::int32_t>(record) = static_cast<std::int32_t>(value);
                break;
            case ValueKind::Byte:
                cell.Of<std::int8_t>(record) = static_cast<std::int8_t>(value);
                break;
            case ValueKind::WholeFloat:
            case ValueKind::Float:
                cell.Of<float>(record) = static_cast<float>(value) * cell.scale;
                break;
            case ValueKind::None:
                break;
        }
    };
    return field;
}

// Every field the reader stores for which `wanted(cell)` holds.
template <typename Wanted>
std::vector<FarmFileField> FieldsWhere(Wanted wanted) {
    std::vector<FarmFileField> fields;
    for (const DataLine& line : FarmFileLines()) {
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            if (line.cells[c].IsRead() && wanted(line.cells[c])) fields.push_back(FieldOf(line, c));
        }
    }
    return fields;
}

}  // namespace

std::vector<FarmFileField> FarmFileReadFields() {
    return FieldsWhere([](const Cell&) { return true; });
}

std::vector<FarmFileField> FarmFileCheckedFields() {
    return FieldsWhere([](const Cell& cell) {
        return !cell.codes.empty() || (cell.range && cell.range->use != FarmUse::EveryFarm);
    });
}

FarmFilePlace FarmFilePlaceOf(std::string_view member) {
    const std::optional<FarmFileField> field = FarmFileFieldOf(member);
    if (!field) return {};
    return {field->line, field->column};
}

int FarmFileLineOf(std::string_view member) {
    return FarmFilePlaceOf(member).line;
}

std::optional<FarmFileField> FarmFileFieldOf(std::string_view member) {
    for (const DataLine& line : FarmFileLines()) {
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const Cell& cell = line.cells[c];
            if (cell.IsRead() && cell.Describe() == member) return FieldOf(line, c);
        }
    }
    return std::nullopt;
}

std::vector<FarmFileProblem> FarmFileProblems(const FarmRecord& record) {
    std::vector<FarmFileProblem> problems;
    for (const DataLine& line : FarmFileLines())
        FindUnreadableFields(line, FormatDataLine(line, record), record, problems);
    return problems;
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
            ReportUnusableValue(titleLine, lineInSection, unusable.column + 1, unusable.text, unusable.lowest,
                                unusable.highest);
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
    // With the reason when the system gave one ("...: No space left on
    // device"), as the run's output files tell theirs.
    auto failed = [this](int error) {
        std::string text = numio::Format("%s could not be opened for writing!", m_fileName);
        if (error != 0) text += "\n" + m_fileName + ": " + std::strerror(error);
        return text;
    };
    if (!OpenForWriting()) {
        platform::ShowMessage(failed(errno));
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
        platform::ShowMessage(failed(errno));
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

// Refuses a target that exists but is read-only or cannot be opened for
// writing, then starts the replacement that the farm is written to. The
// replacement is made beside the file that the name leads to: a link to the
// farm file stays a link, and the file it points to gets the new farm.
// False with errno the reason a system call gave, or, for a target refused
// as it stands, the reason the system gives for it: a chain of links
// without end (ELOOP), a folder (EISDIR), a file read-only for everyone
// (EACCES); 0 for another file that is not a regular one.
bool CNexulFarm::OpenForWriting() {
    namespace fs = std::filesystem;
    const std::string target = LinkTarget(m_fileName);
    auto refused = [](int reason) {
        errno = reason;
        return false;
    };
    if (target.empty()) return refused(ELOOP);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) return refused(EISDIR);
        if (!fs::is_regular_file(status)) return refused(0);
        // Without a write permission the file is read-only for everyone;
        // the rename would replace it regardless, so it is checked here.
        constexpr fs::perms anyWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((status.permissions() & anyWrite) == fs::perms::none) return refused(EACCES);
        // Opening for update creates and changes nothing.
        std::unique_ptr<std::FILE, FileCloser> probe(std::fopen(target.c_str(), "r+b"));
        if (!probe) return false;
    }
    m_file.reset(m_replacement.Begin(target));
    return static_cast<bool>(m_file);
}

// Closes the temporary file and renames it over the target, which takes the
// target's permissions. On any failure the temporary file is removed and the
// target is left as it was; errno then tells why (0 when nothing told).
bool CNexulFarm::CommitWrite() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status target = fs::status(m_replacement.Target(), error);
    if (fs::exists(target)) fs::permissions(m_replacement.TemporaryName(), target.permissions(), error);
    return m_replacement.CloseAndCommit(m_file.release());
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
