// The table of the farm file's data lines (farm_file_lines.h): how each
// line is laid out, and what each of its columns holds, with the codes or
// the range of numbers each value may hold and the reason for each bound.
#include "farmdata/farm_file_lines.h"

#include <array>
#include <cassert>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "farmdata/farm_codes.h"
#include "farmdata/numio.h"
#include "farmdata/text.h"

namespace farm_file_detail {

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

std::string LineFormat(Layout layout) {
    if (layout == Layout::WeatherName) return "%s:\n";
    if (layout == Layout::OutputName) return "%-40s\n";
    std::string format;
    for (int c = 0; c < kColumnsPerLine; ++c) format += ColumnFormat(layout, c);
    return format + "\n";
}

namespace {

constexpr int kDataLines = 111;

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
//
// The bounds of the values of one section stand above the step that adds
// its lines.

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

// Total digestible nutrients count digestible fat 2.25 times [% DM]: a dry
// matter all digestible fat would hold 225 %.
constexpr double kMostDigestibleNutrients = 225.0;
// Crude protein is 6.25 times the nitrogen [% DM]: a dry matter all
// nitrogen would hold 625 %. (Urea, the richest feed, has some 290 %.)
constexpr double kMostCrudeProtein = 625.0;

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

template <auto Member, typename Record>
Address<Record> LocateValue(Record& record, int, int) {
    return &(record.*Member);
}

template <auto Member, typename Record>
Address<Record> LocateElement(Record& record, int i, int) {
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

template <auto Member, typename Record>
Address<Record> LocateElement2(Record& record, int i, int j) {
    using Table = MemberType<Member>;
    return &(record.*Member)(IndexAt<typename Table::Row>(i), IndexAt<typename Table::Column>(j));
}

// One scalar member.
template <auto Member>
Columns Value(const char* name) {
    Cell cell;
    cell.kind = KindOf<MemberType<Member>>();
    cell.member = name;
    cell.locate = &LocateValue<Member, FarmRecord>;
    cell.locateToRead = &LocateValue<Member, const FarmRecord>;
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
        cell.locate = &LocateElement<Member, FarmRecord>;
        cell.locateToRead = &LocateElement<Member, const FarmRecord>;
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
        cell.locate = &LocateElement2<Member, FarmRecord>;
        cell.locateToRead = &LocateElement2<Member, const FarmRecord>;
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

// ---- The line table ----------------------------------------------------------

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

// ---- The sections, one step each --------------------------------------------

// SIMULATION INFORMATION (title line 2): the weather and output names, the
// years, the farm and soil type, the optional tables.
void AddSimulationLines(LineTable& t) {
    using enum Layout;
    using enum FarmUse;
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
}

// The pH scale.
constexpr double kHighestPh = 14.0;
// A runoff curve number runs from 0 (a soil that takes all rain in) to 100
// (a surface that sheds it all). Beyond 100 a urine patch's infiltration
// capacity, 16.48 - 0.1458 CN mm, passes below none from 113 on, and the
// pasture's ammonia with it.
constexpr double kHighestCurveNumber = 100.0;

// The site soil's mineralisation rate of organic matter [millionths a day at
// the reference temperature and moisture]: a soil's organic matter is its
// slow pool, and a rate beyond this one, the last whole one short of a
// million over a year's days, would mineralise all of it within a year.
constexpr double kMostMineralisationRate = 2739.0;
static_assert(kMostMineralisationRate * kDaysPerYear <= 1.0e6 &&
              (kMostMineralisationRate + 1.0) * kDaysPerYear > 1.0e6);

// SOIL INFORMATION (title line 10): the soil table and the site values.
void AddSoilLines(LineTable& t) {
    using enum Layout;
    using enum FarmUse;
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
    // The site values: the third the mineralisation rate of the soil's
    // organic matter (the lots' soil); no part of the model reads the other
    // three, which the file only carries.
    t.Numbers(27, Real,
              RUN(SoilSiteValues, 1, 2) + RUN(SoilSiteValues, 3, 1).In(Between(0.0, kMostMineralisationRate)) +
                  RUN(SoilSiteValues, 4, 1) + Gap(8),
              4);
}

// The net energy a kilogram of dry matter can hold [Mcal]: fat, the richest
// matter a feed holds, has some 9.4 Mcal of gross energy a kilogram.
constexpr double kMostNetEnergy = 10.0;

// PASTURE INFORMATION (title line 28): the pasture, its grazing and the
// quality of its five seasons.
void AddPastureLines(LineTable& t) {
    using enum Layout;
    using enum FarmUse;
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
                  // Crude protein [% DM], bounded as a feed's is.
                  ROW(PastureQuality, season, 1, 1).In(Between(0.0, kMostCrudeProtein)) +
                      // The pasture's net energy [Mcal/kg DM], to what the richest
                      // matter holds. A feed's stops at kMostFeedNetEnergy, where
                      // its carbon, counted at 0.4 of its dry matter, no longer
                      // feeds the milk and breath it gives; a richer pasture is
                      // grazed less and keeps the books at this bound (the grazing
                      // dairy with every season at 10 does).
                      ROW(PastureQuality, season, 2, 1).In(Between(0.0, kMostNetEnergy)) +
                      // Its fibre [% DM], digestible nutrients [% DM], degradable
                      // protein and acid detergent insoluble protein [% CP]: shares of
                      // the dry matter or of the protein, as a feed's are. A pasture
                      // protein degraded thousands of percent left the herd's feces
                      // with less nitrogen than none.
                      ROW(PastureQuality, season, 3, 1).In(Percent()) +
                      ROW(PastureQuality, season, 4, 1).In(Between(0.0, kMostDigestibleNutrients)) +
                      ROW(PastureQuality, season, 5, 2).In(Percent()) + ROW(PastureQuality, season, 7, 2) +
                      // A further share of the dry matter [%], bounded as a feed's
                      // digestible nutrients are.
                      ROW(PastureQuality, season, 9, 1).In(Between(0.0, kMostDigestibleNutrients)) +
                      ROW(PastureQuality, season, 10, 2) + Gap(1));
    }
}

// STORAGE INFORMATION (title line 37): the eight forage stores.
void AddStorageLines(LineTable& t) {
    using enum Layout;
    using enum FarmUse;
    t.Numbers(38, Integer, RUN(ForageStoreType, 1, 8).Codes(EveryFarm, "forage store type", 0, 5) + Gap(4));
    for (int store = 1; store <= 8; ++store) {
        t.Numbers(38 + store, Real,
                  ROW(ForageStoreData, store, 1, 1) + ROW(ForageStoreData, store, 2, 2).In(FromZero()) +
                      ROW(ForageStoreData, store, 4, 4) + Gap(5));
    }
}

// Farm types from which on the herd has stocker and finishing cattle.
constexpr int kFirstBeefFarmType = 3;

// The value the reader stores when an adjustment factor's column holds 0.
constexpr float kDefaultAdjustmentFactor = 1.0f;

// The lightest mature cow and the lightest calf at birth of any breed [kg]:
// the herd models take roots and ratios of these weights.
constexpr double kLightestMatureCow = 100.0;
constexpr double kLightestCalf = 5.0;
// A cow's milk at the peak of her lactation [kg/day]: the highest-yielding
// dairy cows peak at some 100 kg a day, beef cows at 5 to 15. Beef cows give
// their milk whatever their ration, and their calves drink it: from some
// 200 kg a day their milk took more nitrogen than their feed held.
constexpr double kMostPeakMilk = 100.0;
// The cattle mortality factor scales the herd's yearly loss rates, the
// highest of which is a tenth (dairy calves): at 10 every calf dies within
// the year, and a larger factor would lose more animals than there are.
constexpr double kHighestMortalityFactor = 10.0;
// The digestibility adjustment scales the digestible share of every feed,
// and a breed's intake capacity, fibre capacity or maintenance energy the
// dry matter its cattle can eat or the energy they keep themselves on
// against the standard breed's: by at most a quarter either way, the animal
// dialogs' limits. At a hundredth of the standard the herd digested and ate
// next to nothing, yet breathed out for its maintenance more carbon than its
// feed held.
constexpr double kLeastDigestibilityOrIntakeFactor = 0.75;
constexpr double kMostDigestibilityOrIntakeFactor = 1.25;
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
// A feed of a beef diet the farm assigns [kg DM per head and day]: at most
// what a head can eat in a day (kMostBeefDietIntake).
constexpr double kMostBeefDietFeed = kMostBeefDietIntake;

// Line 59: only beef farms keep stocker and finishing cattle.
void ClearBeefCountsUnlessBeefFarm(FarmRecord& record, int) {
    if (record.FarmType < kFirstBeefFarmType) {
        record.Stockers = 0;
        record.FinishingCattle = 0;
    }
}

// The beef management switches of a row of groups: 1 yes, 0 no, on beef farms.
Columns BeefOptions(const Columns& row) {
    return row.Codes(FarmUse::Beef, "beef option", 0, 1);
}

// A beef herd's period or age in months, within the year the herd is
// simulated over month by month.
FarmFileRange Months() {
    FarmFileRange range;
    range.high = 12.0;
    return range;
}

// HERD INFORMATION (title line 47): the herd, its groups, breeds and
// feeding, and the beef herd's stages and management.
void AddHerdLines(LineTable& t) {
    using enum Layout;
    using enum FarmUse;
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
            VALUE(FeedDigestibilityAdjustment)
                .ZeroMeans(kDefaultAdjustmentFactor)
                .In(Between(kLeastDigestibilityOrIntakeFactor, kMostDigestibilityOrIntakeFactor)));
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
        } else if (row == DairyBreedRow::IntakeCapacity) {
            breeds = breeds.In(OnFarms(ChosenDairyBreed, "intake capacity",
                                       Between(kLeastDigestibilityOrIntakeFactor, kMostDigestibilityOrIntakeFactor)));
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
        } else if (row == BeefBreedRow::Maintenance || row == BeefBreedRow::FibreCapacity) {
            // The breed's maintenance energy and fibre intake capacity against
            // the standard breed's, as the dairy breeds' intake capacity.
            breeds = breeds.In(OnFarms(ChosenBeefBreed,
                                       row == BeefBreedRow::Maintenance ? "maintenance factor" : "fibre capacity",
                                       Between(kLeastDigestibilityOrIntakeFactor, kMostDigestibilityOrIntakeFactor)));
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
              (ROW(BeefAssignedDiet, 1, 1, 5) + ROW(BeefAssignedDiet, 2, 1, 5))
                      .In(Between(0.0, kMostBeefDietFeed)) +
                  VALUE(FinishingPeriod).WrittenOnly() + Gap(1));
}

// The net energy a kilogram of a feed's dry matter holds when the feed is
// not fat [Mcal]: such dry matter is carbohydrate (some 4.2 Mcal of gross
// energy a kilogram) and protein (some 5.7), of which cattle net well under
// half, the richest grains some 2.2 Mcal; 3.5 is more than half again as
// much. The model counts the carbon of such a feed at 0.4 of its dry
// matter: a ration of feeds with more net energy than this feeds the milk
// and growth on so little dry matter that less carbon is eaten than leaves
// in them and in the herd's breath (a corn silage of 5.8 Mcal, or every
// feed of the confined dairy at 4.5, left its excreta with less carbon than
// none).
constexpr double kMostFeedNetEnergy = 3.5;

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

// FEED INFORMATION (title line 70): the feeds on hand and their
// properties, the grain crops, the supplements and the footprints of
// what is bought.
void AddFeedLines(LineTable& t) {
    using enum Layout;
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
}

// Values the reader stores when the file holds 0.
constexpr float kDefaultDigesterValue2 = 0.32f;
constexpr float kDefaultDigesterValue3 = 0.9f;
constexpr float kDefaultDigesterValue10 = 20.0f;
constexpr int kDefaultFlareEfficiency = 80;  // [%]
// What a digester makes of a kilogram of the volatile solids it converts
// [kg]: the solids hold at most some 0.77 kg of carbon (fat, the richest
// matter manure holds), which would make 1.03 kg of methane or 2.8 kg of
// carbon dioxide (fat gives some 0.72 kg of methane and carbohydrates
// 0.27, each with the rest of its carbon as carbon dioxide, 0.8 kg).
// The finishing cattle's adjustment of the excreted nitrogen: a switch
// (above 0 it applies), the nitrogen a kilogram of their body holds [g N]
// and their weight [kg]. A body is at most some quarter protein, 40 g N a
// kilogram; the heaviest finished cattle weigh well under 1,500 kg. Beyond
// them the cattle took more nitrogen into their bodies than they ate.
constexpr double kMostFinishingSwitch = 1.0;
constexpr double kMostBodyNitrogen = 40.0;
constexpr double kMostFinishedWeight = 1500.0;
constexpr double kMostDigesterMethane = 1.0;
constexpr double kMostDigesterCarbonDioxide = 2.8;

// MANURE INFORMATION (title line 111): the two manure systems, their
// bedding, stores, compost and digester, and the manure bought and sold.
void AddManureLines(LineTable& t) {
    using enum Layout;
    using enum FarmUse;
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
              VALUE(BeddingAmount).In(FromZero()) +
                  RUN(ManureFactors, 1, 1).In(Between(0.0, kMostFinishingSwitch)) +
                  RUN(ManureFactors, 2, 1).In(Between(0.0, kMostBodyNitrogen)) +
                  RUN(ManureFactors, 3, 1).In(Between(0.0, kMostFinishedWeight)) +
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
}

std::vector<DataLine> BuildFarmFileLines() {
    LineTable t;
    AddSimulationLines(t);
    AddSoilLines(t);
    AddPastureLines(t);
    AddStorageLines(t);
    AddHerdLines(t);
    AddFeedLines(t);
    AddManureLines(t);
    return t.Finish();
}

#undef VALUE
#undef RUN
#undef ROW
#undef COLUMN

}  // namespace

const std::vector<DataLine>& FarmFileLines() {
    static const std::vector<DataLine> lines = BuildFarmFileLines();
    return lines;
}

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

}  // namespace farm_file_detail
