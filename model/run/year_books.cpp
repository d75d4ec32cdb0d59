// The check of a simulated year's books: the herd's nitrogen and carbon, the
// manure's dry matter, the nitrogen the manure chain received, the milk and
// animals sold, the manure's nitrogen and carbon, each month's excretion and
// no mass flow below none.
//
// Called by: SimulateFarm. Calls: HeldWarningLines, ReportModelMessage,
// ExcretedDryMatter, LactationMilkFatRange, numio::Format, and for the places
// of the farm file its inputs come from FarmFileLineOf, FarmMember,
// CNexulFarm::SectionName.
#include "model/run/year_books.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/model_loaders.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "model/herd/dairy_herd.h"
#include "model/herd_state.h"
#include "model/manure/manure_production.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr int kBooksDoNotClose = 92;  // fatal: a book of the year does not close

// The tolerance of a book: a share of its larger side and a mass [kg]; why
// these: docs/checks.md, "Tolerance and message".
constexpr double kRelativeTolerance = 1e-3;
constexpr double kAbsoluteTolerance = 1.0;

// The most broken books and warnings the message lists; the rest are counted.
constexpr std::size_t kMostBooksNamed = 3;
constexpr std::size_t kMostWarningsListed = 10;

// The inputs of the farm file the books come from.
enum class Input : int {
    FeedProtein = 1,
    FeedEnergy,
    Herd,
    ManureHandling,
    FeedsOnHand,
    kCount = FeedsOnHand,
};

// Cells of the farm record as the farm file's field list names them
// (FarmFileField::member): a scalar ("Cows"), the entries `firstRow` to
// `lastRow` of a table of one index ("FeedAmounts(3)"), or those rows by
// the columns `firstColumn` to `lastColumn` of a table of two
// ("FeedProperties(3,1)"; the supplement tables count their choices from 0).
struct Cells {
    const char* member;
    int indices = 0;  // 0, 1 or 2
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};
constexpr Cells Scalar(const char* member) {
    return {member};
}
constexpr Cells Entries(const char* member, int first, int last) {
    return {member, 1, first, last};
}
constexpr Cells Rows(const char* member, int firstRow, int lastRow, int firstColumn, int lastColumn) {
    return {member, 2, firstRow, lastRow, firstColumn, lastColumn};
}

// A part of an input: what it is, in words, and the cells that hold it.
struct InputPart {
    const char* words = nullptr;
    std::span<const Cells> cells;
};
// An input in one or two parts ("the crude protein of the feeds (...) and of
// the pasture seasons (...)"); a second part without words is none.
struct InputParts {
    InputPart first;
    InputPart second;
};

// The columns of a feed line and the properties of a supplement's entry that
// hold the crude protein, the net energy and the digestible nutrients
// (farmdata/farmrecord.h).
constexpr int kCrudeProteinColumn = 1;
constexpr int kNetEnergyColumn = 2;
constexpr int kDigestibleNutrientsColumn = 4;
// The extents of the farm record's tables that the file holds: the feed
// lines, the pasture's five seasons, the dairy breeds...
constexpr int kFeedLines = FeedLine::Fat;
constexpr int kFeedAmounts = decltype(FarmRecord::FeedAmounts)::size();
constexpr int kPastureSeasons = 5;
constexpr int kDairyBreeds = static_cast<int>(std::size(kDairyBreedNames));
constexpr int kHeiferGroups = decltype(FarmRecord::HeiferTraits)::rows();
constexpr int kHeiferWeight = 4, kHeiferIntakeCapacity = 5;  // columns of HeiferTraits
constexpr int kBeefDiets = decltype(FarmRecord::BeefAssignedDiet)::rows();
constexpr int kBeefDietFeeds = decltype(FarmRecord::BeefAssignedDiet)::columns();
constexpr int kAnimalGroups = decltype(FarmRecord::BeddingType)::size();
constexpr int kDigesterParameters = decltype(FarmRecord::DigesterParameters)::size();
constexpr int kForageStores = decltype(FarmRecord::ForageStoreType)::size();
constexpr int kForageStoreValues = decltype(FarmRecord::ForageStoreData)::columns();

// A value of every feed line, of every choice of both supplements and of
// every pasture season.
constexpr Cells FeedLines(int column) {
    return Rows("FeedProperties", 1, kFeedLines, column, column);
}
constexpr Cells CrudeProteinChoices(int property) {
    return Rows("CrudeProteinSupplements", property, property, 0, kLastCrudeProteinChoice);
}
constexpr Cells UndegradableChoices(int property) {
    return Rows("UndegradableSupplements", property, property, 0, kLastUndegradableChoice);
}
constexpr Cells PastureSeasons(int column) {
    return Rows("PastureQuality", 1, kPastureSeasons, column, column);
}
// A row of a breed table over the file's breeds.
constexpr Cells DairyBreeds(DairyBreedRow row) {
    return Rows("DairyBreedTable", Position(row), Position(row), 1, kDairyBreeds);
}
constexpr Cells BeefBreeds(BeefBreedRow row) {
    return Rows("BeefBreedTable", Position(row), Position(row), 1, kBeefBreedColumns);
}

constexpr Cells kFeedsCrudeProtein[] = {FeedLines(kCrudeProteinColumn),
                                        CrudeProteinChoices(kCrudeProteinColumn),
                                        UndegradableChoices(kCrudeProteinColumn)};
constexpr Cells kPastureCrudeProtein[] = {PastureSeasons(kCrudeProteinColumn)};
constexpr Cells kFeedsEnergy[] = {
    FeedLines(kNetEnergyColumn),           FeedLines(kDigestibleNutrientsColumn),
    CrudeProteinChoices(kNetEnergyColumn), CrudeProteinChoices(kDigestibleNutrientsColumn),
    UndegradableChoices(kNetEnergyColumn), UndegradableChoices(kDigestibleNutrientsColumn)};
constexpr Cells kPastureEnergy[] = {PastureSeasons(kNetEnergyColumn),
                                    PastureSeasons(kDigestibleNutrientsColumn)};
// The herd: its animals; its milk; its weights; its intake capacities; its
// feeding levels.
constexpr Cells kHerdCells[] = {
    Scalar("Cows"),
    Scalar("OlderHeifers"),
    Scalar("YoungHeifers"),
    Scalar("Stockers"),
    Scalar("FinishingCattle"),
    Scalar("TargetMilk"),
    DairyBreeds(DairyBreedRow::MilkFat),
    BeefBreeds(BeefBreedRow::PeakMilk),
    Rows("HeiferTraits", 1, kHeiferGroups, kHeiferWeight, kHeiferWeight),
    DairyBreeds(DairyBreedRow::MatureWeight),
    BeefBreeds(BeefBreedRow::MatureWeight),
    BeefBreeds(BeefBreedRow::CalfBirthWeight),
    Scalar("InitialFinishWeight"),
    Scalar("FinalFinishWeight"),
    Scalar("WeaningWeight"),
    Rows("HeiferTraits", 1, kHeiferGroups, kHeiferIntakeCapacity, kHeiferIntakeCapacity),
    DairyBreeds(DairyBreedRow::IntakeCapacity),
    BeefBreeds(BeefBreedRow::FibreCapacity),
    Scalar("ProteinFeedingLevel"),
    Rows("BeefAssignedDiet", 1, kBeefDiets, 1, kBeefDietFeeds)};
// The manure handling: its systems' codes and shares; the bedding; the
// stores, stacks and digester; the export; the import.
constexpr Cells kManureCells[] = {Scalar("CollectionMethod"),
                                  Scalar("ApplicationMethod"),
                                  Scalar("ManureType"),
                                  Scalar("CollectionMethod2"),
                                  Scalar("ApplicationMethod2"),
                                  Scalar("ManureType2"),
                                  Scalar("SecondSystemShare"),
                                  Entries("BeddingType", 1, kAnimalGroups),
                                  Entries("BeddingType2", 1, kAnimalGroups),
                                  Scalar("BeddingAmount"),
                                  Scalar("BeddingAmount2"),
                                  Scalar("StorageType"),
                                  Scalar("StoragePeriod"),
                                  Scalar("StorageDiameter"),
                                  Scalar("StorageDepth"),
                                  Scalar("StorageDiameter2"),
                                  Scalar("StorageDepth2"),
                                  Scalar("StackCover"),
                                  Scalar("PileTurned"),
                                  Scalar("AddedMaterial"),
                                  Scalar("AddedMaterialNitrogen"),
                                  Scalar("AddedMaterialCarbonNitrogen"),
                                  Scalar("AddedMaterialMoisture"),
                                  Scalar("AddedMaterialDensity"),
                                  Scalar("Digester"),
                                  Entries("DigesterParameters", 1, kDigesterParameters),
                                  Scalar("ExportForm"),
                                  Scalar("ExportedManure"),
                                  Scalar("ImportType"),
                                  Scalar("ImportedManure"),
                                  Scalar("ImportedDryMatter"),
                                  Scalar("ImportedNitrogen")};
// The feeds on hand at the year's start and the forage stores.
constexpr Cells kFeedsOnHandCells[] = {Entries("FeedAmounts", 1, kFeedAmounts),
                                       Entries("ForageStoreType", 1, kForageStores),
                                       Rows("ForageStoreData", 1, kForageStores, 1, kForageStoreValues)};

constexpr auto kInputs = FullTable<AxisTable<InputParts, Input>>({
    {{"the crude protein of the feeds", kFeedsCrudeProtein},
     {"of the pasture seasons", kPastureCrudeProtein}},
    {{"the net energy and digestible nutrients of the feeds", kFeedsEnergy},
     {"of the pasture seasons", kPastureEnergy}},
    {{"the herd, its milk, weights, intake capacities and feeding levels", kHerdCells}, {}},
    {{"the manure handling, its bedding, stores, export and import", kManureCells}, {}},
    {{"the feeds on hand and grown", kFeedsOnHandCells}, {}},
});

// The title line of the section of the farm file that holds `line`.
int SectionTitleLine(int line) {
    int title = 0;
    for (const FarmFileSection& section : kFarmFileSections)
        if (section.titleLine < line) title = section.titleLine;
    return title;
}

// Where the farm file holds `cells`: each section with the first and last
// of its lines that hold them, in the order the cells name the sections,
// "FEED INFORMATION, line 71; STORAGE INFORMATION, lines 38 to 46".
std::string Places(std::span<const Cells> cells) {
    struct SectionLines {
        int title;
        int first;
        int last;
    };
    std::vector<SectionLines> sections;
    auto add = [&](const std::string& member) {
        const int line = FarmFileLineOf(member);
        assert(line != 0 && "a book's input names a member the farm file does not hold");
        if (line == 0) return;
        const int title = SectionTitleLine(line);
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [title](const SectionLines& s) { return s.title == title; });
        if (section == sections.end()) {
            sections.push_back({title, line, line});
        } else {
            section->first = std::min(section->first, line);
            section->last = std::max(section->last, line);
        }
    };
    for (const Cells& c : cells) {
        if (c.indices == 0) add(c.member);
        for (int row = c.firstRow; c.indices > 0 && row <= c.lastRow; ++row) {
            if (c.indices == 1) add(FarmMember(c.member, row));
            for (int column = c.firstColumn; c.indices == 2 && column <= c.lastColumn; ++column)
                add(FarmMember(c.member, row, column));
        }
    }
    std::string text;
    for (const SectionLines& s : sections) {
        if (!text.empty()) text += "; ";
        text += std::string(CNexulFarm::SectionName(s.title)) + ", ";
        text += s.first == s.last ? numio::Format("line %d", s.first)
                                  : numio::Format("lines %d to %d", s.first, s.last);
    }
    return text;
}

// An input in words with the places of the farm file that hold it: "the
// crude protein of the feeds (FEED INFORMATION, lines 72 to 107) and of the
// pasture seasons (PASTURE INFORMATION, lines 32 to 36)".
const std::string& InputText(Input input) {
    static const AxisTable<std::string, Input> texts = [] {
        AxisTable<std::string, Input> made;
        for (const Input each : Each<Input>()) {
            const InputParts& parts = kInputs(each);
            std::string& text = made(each);
            for (const InputPart* part : {&parts.first, &parts.second}) {
                if (part->words == nullptr) continue;
                if (!text.empty()) text += " and ";
                text += std::string(part->words) + " (" + Places(part->cells) + ")";
            }
        }
        return made;
    }();
    return texts(input);
}

// A figure to a tenth, without the sign of one that rounds to none.
std::string Figure(double value) {
    return numio::Format("%.1f", std::fabs(value) < 0.05 ? 0.0 : value);
}

// "a + b + c = s <unit>" for the terms `values`, or "a <unit>" for one.
std::string Sum(const std::vector<double>& values, const char* unit) {
    double sum = 0.0;
    std::string text;
    for (const double value : values) {
        if (!text.empty()) text += " + ";
        text += Figure(value);
        sum += value;
    }
    if (values.size() > 1) text += " = " + Figure(sum);
    return text + " " + unit;
}

double Total(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double value : values) sum += value;
    return sum;
}

double Tolerance(double left, double right) {
    return kRelativeTolerance * std::max(std::fabs(left), std::fabs(right)) + kAbsoluteTolerance;
}

// "a and b" or "a, b and c" of the inputs `inputs`.
std::string Inputs(std::initializer_list<Input> inputs) {
    std::string text;
    std::size_t k = 0;
    for (const Input input : inputs) {
        if (k > 0) text += k + 1 == inputs.size() ? " and " : ", ";
        text += InputText(input);
        ++k;
    }
    return text;
}

// The year's rows: nitrogen [kg N]; carbon [kg C], whether the row is kept
// in tonnes once the year closes or in kg.
struct YearRows {
    int y;
    double N(NitrogenRow row) const { return MANURE.NitrogenBalanceRows(row, y); }
    double NFlow(ManureFlowRow row) const { return MANURE.ManureFlowRows(row, y); }
    double C(CarbonRow row) const {
        const double value = MANURE.CarbonBalanceRows(row, y);
        return Position(row) <= Position(kLastTonneCarbonRow) ? value * kKgPerTonne : value;
    }
    // The year's total of a daily emission series [kg of the gas], as the
    // annual statistics of the year's close left its mean.
    double Emitted(Gas gas, Source source) const {
        return static_cast<double>(MANURE.Emissions(gas).YearMean(source, y)) * kDaysPerYear;
    }
    // Whether the manure chain ran this year: manure was collected or deposited.
    bool ChainRan() const { return MANURE.CollectedManureYear(y) + MANURE.PastureManureYear(y) > 0.0f; }
};

// The herd's monthly records over the feeding periods they were booked
// for [kg N]: each month's rate [kg N a day] of the excreted N or of the N
// its milk or growth kept, over the period's days.
double OverThePeriods(double perDaySum) {
    return perDaySum * kFeedingPeriodDays;
}
double MonthsExcretedN() {
    double sum = 0.0;
    for (int m = 1; m <= kExcretionMonths; ++m) sum += Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total);
    return OverThePeriods(sum);
}
double MonthsKeptN(KeptNitrogen kept) {
    double sum = 0.0;
    for (int m = 1; m <= kExcretionMonths; ++m) sum += Herd.MonthlyKeptN(m, kept);
    return OverThePeriods(sum);
}

// The herd's nitrogen: what its months excreted and kept in milk and growth
// is what it ate, with the 3 % the manure chain adds to it and the bedding's
// nitrogen that the manure year adds to the months, and what its bodies gave
// up as they lost weight.
std::optional<BrokenBook> HerdNitrogen(const YearRows& r) {
    if (!r.ChainRan()) return std::nullopt;
    const std::vector<double> months = {MonthsExcretedN(), MonthsKeptN(KeptNitrogen::Milk),
                                        MonthsKeptN(KeptNitrogen::Growth)};
    const double fed = r.N(NitrogenRow::Fed);
    const std::vector<double> in = {static_cast<double>(kManureNitrogenPerNitrogenEaten) * fed,
                                    r.N(NitrogenRow::OwnBedding), Herd.BodyNitrogenGivenUp};
    if (std::fabs(Total(months) - Total(in)) <= Tolerance(Total(months), Total(in))) return std::nullopt;
    return BrokenBook{
        "the herd's nitrogen",
        "N excreted (with the bedding's) + N in milk + N in growth, in the months of the herd's records = " +
            Sum(months, "kg N"),
        "not",
        numio::Format("%g x N fed + N of the farm's own bedding + N the herd's bodies gave up = ",
                      static_cast<double>(kManureNitrogenPerNitrogenEaten)) +
            Sum(in, "kg N"),
        Inputs({Input::FeedProtein, Input::Herd})};
}

// The manure's dry matter: what the year's manure holds in housing and on
// pasture is what the herd excreted by the feeding routines' totals of its
// intake, digested dry matter and urine, and the year's bedding; and a dairy
// herd none of whose portions left the housing (kept out of doors all year,
// it grazes) leaves none on pasture.
std::optional<BrokenBook> ManureDryMatter(const YearRows& r) {
    if (!r.ChainRan()) return std::nullopt;
    const int y = r.y;
    const std::vector<double> manure = {MANURE.CollectedManureYear(y), MANURE.PastureManureYear(y),
                                        Chain.Manure.DigesterDryMatter};
    const std::vector<double> excreted = {
        ExcretedDryMatter(FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, kWholeHerd),
                          FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd),
                          Herd.MonthlyUrine(kYearSumMonth)),
        MANURE.YearBeddingDryMatter()};
    // Tonnes: the kilogram of the tolerance is a thousandth of one.
    const double tolerance =
        kRelativeTolerance * std::max(Total(manure), Total(excreted)) + kAbsoluteTolerance / kKgPerTonne;
    if (std::fabs(Total(manure) - Total(excreted)) > tolerance) {
        return BrokenBook{
            "the manure's dry matter",
            "manure collected in housing + manure deposited on pasture + manure the digester turned "
            "into gas = " +
                Sum(manure, "t DM"),
            "not", "dry matter the herd excreted + bedding = " + Sum(excreted, "t DM"),
            Inputs({Input::FeedEnergy, Input::Herd, Input::ManureHandling})};
    }
    const bool dairy = GENERAL.FarmType == FarmTypes::Dairy;
    const bool outOfDoorsAllYear = GENERAL.CowHousing == HousingCode::None &&
                                   GENERAL.HeiferHousing == HousingCode::None && GENERAL.GrazingTimeCode == 4;
    const bool neverLeftHousing = Herd.LiveWeightFed > 0.0f && Herd.HousedLiveWeightFed == Herd.LiveWeightFed;
    if (dairy && !outOfDoorsAllYear && neverLeftHousing && MANURE.PastureManureYear(y) > tolerance) {
        return BrokenBook{"the manure's dry matter",
                          "manure deposited on pasture = " + Sum({MANURE.PastureManureYear(y)}, "t DM"),
                          "not", "the 0 t DM of a herd none of whose groups grazed",
                          Inputs({Input::Herd, Input::ManureHandling})};
    }
    return std::nullopt;
}

// The herd's carbon: what the year's close books as excreted against what
// the manure chain took from the herd.
std::optional<BrokenBook> HerdCarbon(const YearRows& r) {
    if (!r.ChainRan()) return std::nullopt;
    const double excreted = r.C(CarbonRow::ExcretedManure);
    const std::vector<double> chain = {Chain.Manure.ManureCarbon, -r.C(CarbonRow::OwnBedding)};
    // Both sides are what is left of the feed's carbon once the herd has
    // given off and sold its own: the book's tolerance is that of the feed
    // carbon eaten, of which they are the difference.
    const double eaten = r.C(CarbonRow::FeedEaten);
    if (std::fabs(Total(chain) - excreted) <= Tolerance(Total(chain), eaten)) return std::nullopt;
    return BrokenBook{"the herd's carbon", "excreted C = " + Sum({excreted}, "kg C"), "not",
                      "carbon of the manure chain's manure - own bedding C = " + Sum(chain, "kg C"),
                      Inputs({Input::FeedEnergy, Input::Herd})};
}

// The days of each month of the daily chain's calendar (MonthOfDay).
int CalendarDays(int month) {
    int days = 0;
    for (int d = 1; d <= kDaysPerYear; ++d) days += MonthOfDay(d) == month ? 1 : 0;
    return days;
}

// The nitrogen the daily chain received, where it ran: the excreta's
// nitrogen as housing and pasture took it in day by day, with the two terms
// that part it from the manure N produced: the months' excretion over the
// feeding periods' days beyond the chain's calendar days, and the nitrogen
// the herd's months kept in milk and growth, less what its bodies gave up,
// beyond what left the farm in milk and animals (the growth of animals
// kept, or animals sold beyond what the year grew); against the manure N
// produced, which the manure year works out from the N fed less the N in
// milk and meat. The N in milk and meat stands on both sides, so this book
// cannot see it: the book of the milk and animals sold holds it.
std::optional<BrokenBook> ChainReceipt(const YearRows& r) {
    if (!r.ChainRan()) return std::nullopt;
    double calendar = 0.0;
    for (int m = 1; m <= kExcretionMonths; ++m) {
        calendar += Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) *
                    (static_cast<double>(kFeedingPeriodDays) - CalendarDays(m));
    }
    const double kept = MonthsKeptN(KeptNitrogen::Milk) + MonthsKeptN(KeptNitrogen::Growth) -
                        Herd.BodyNitrogenGivenUp - r.N(NitrogenRow::MilkAndMeat);
    const std::vector<double> received = {Chain.Manure.HousedNitrogenReceived,
                                          Chain.Manure.PastureNitrogenReceived, calendar, kept};
    const double produced = r.N(NitrogenRow::ManureProduced);
    if (std::fabs(Total(received) - produced) <= Tolerance(Total(received), produced)) return std::nullopt;
    return BrokenBook{"the nitrogen the manure chain received",
                      "N the housing received + N the pasture received + the months' excreted N over the "
                      "feeding periods' days beyond the chain's + N the herd kept beyond the N in milk and "
                      "meat = " +
                          Sum(received, "kg N"),
                      "not", "manure N produced = " + Sum({produced}, "kg N"),
                      Inputs({Input::FeedProtein, Input::Herd, Input::ManureHandling})};
}

// Whether `value` lies within `least` and `most` times `base`, within the
// tolerance of the larger of the two.
bool WithinBand(double value, double base, double least, double most) {
    const double tolerance = Tolerance(value, most * base);
    return value >= least * base - tolerance && value <= most * base + tolerance;
}

// The milk and animals sold: what the manure production took off the
// manure's nitrogen and booked as their carbon, against what the herd's
// months kept in milk and the weight the herd sold.
//
// The months keep kMilkNitrogen of each kg of milk their rations gave; the
// year sells that milk at MilkNitrogenShare of its fat, and each group's fat
// is a mean of the breed's weekly fats (LactationMilkFatRange). So the
// milk's nitrogen sold lies within MilkNitrogenShare of the least and of the
// most weekly fat over kMilkNitrogen times the months' milk nitrogen (0.94
// to 1.15 times it for a breed of 3.7 % fat), and the milk's carbon,
// kMilkCarbonPerNitrogen a kg of its nitrogen, within the same band of
// kMilkCarbonPerNitrogen times the months' milk nitrogen. The milk's carbon
// is the carbon of milk and animals less the live weight's
// (kLiveWeightCarbon a kg sold).
//
// The animals' nitrogen sold is what the nitrogen of milk and animals holds
// beyond the milk's: kLiveWeightNitrogen of each kg of live weight sold and
// the nitrogen the beef finishing adjustment moved to the finishing cattle's
// growth. The live weight sold is not what the months grew, so the months
// cannot bound it: the herd sells its calves at the weight they were born
// with and grew beyond what the months fed, buys cattle that die unsold, and
// sells culled cows at their breed's weight whatever their feeding left.
std::optional<BrokenBook> MilkAndAnimalsSold(const YearRows& r) {
    const double kept = MonthsKeptN(KeptNitrogen::Milk);
    // The band matters only where the months' milk kept any nitrogen.
    double least = 1.0, most = 1.0;
    if (GENERAL.FarmType == FarmTypes::Dairy && kept > 0.0) {
        const MilkFatRange fat = LactationMilkFatRange();
        least = static_cast<double>(MilkNitrogenShare(fat.least)) / static_cast<double>(kMilkNitrogen);
        most = static_cast<double>(MilkNitrogenShare(fat.most)) / static_cast<double>(kMilkNitrogen);
    }
    const std::string band = numio::Format("%.3f to %.3f x ", least, most);
    const double milkN = Chain.Manure.MilkNitrogenSold;
    if (!WithinBand(milkN, kept, least, most)) {
        return BrokenBook{"the milk and animals sold", "N of the milk sold = " + Sum({milkN}, "kg N"),
                          "outside", band + "N the months' milk kept = " + Sum({kept}, "kg N"),
                          Inputs({Input::Herd, Input::FeedProtein})};
    }
    const double liveWeight = Chain.Manure.LiveWeightSold;
    const double liveWeightCarbon = static_cast<double>(kLiveWeightCarbon) * liveWeight;
    const std::vector<double> milkCarbon = {r.C(CarbonRow::MilkAndAnimals), -liveWeightCarbon};
    const double keptCarbon = static_cast<double>(kMilkCarbonPerNitrogen) * kept;
    if (!WithinBand(Total(milkCarbon), keptCarbon, least, most)) {
        return BrokenBook{
            "the milk and animals sold",
            numio::Format("carbon of milk and animals - %g x live weight sold = ",
                          static_cast<double>(kLiveWeightCarbon)) +
                Sum(milkCarbon, "kg C"),
            "outside",
            band +
                numio::Format("%g x N the months' milk kept = ",
                              static_cast<double>(kMilkCarbonPerNitrogen)) +
                Sum({keptCarbon}, "kg C"),
            Inputs({Input::Herd, Input::FeedProtein})};
    }
    const std::vector<double> animalsN = {r.N(NitrogenRow::MilkAndMeat), -milkN};
    const std::vector<double> weightN = {static_cast<double>(kLiveWeightNitrogen) * liveWeight,
                                         Chain.Manure.FinishingNitrogen};
    if (std::fabs(Total(animalsN) - Total(weightN)) > Tolerance(Total(animalsN), Total(weightN))) {
        return BrokenBook{"the milk and animals sold",
                          "N in milk and meat - N of the milk sold = " + Sum(animalsN, "kg N"), "not",
                          numio::Format("%g x live weight sold + N the finishing cattle kept = ",
                                        static_cast<double>(kLiveWeightNitrogen)) +
                              Sum(weightN, "kg N"),
                          Inputs({Input::Herd, Input::ManureHandling})};
    }
    return std::nullopt;
}

// The nitrogen the herd did not excrete, against the pool it comes from; the
// manure's nitrogen takes each in as it is booked, and its N available to
// crops, the remainder, takes whatever they say.
//
// The lot soil gives off no more than it held less what it still holds at
// the year's end: its starting nitrate and what its organic matter
// mineralised, over the lot's area, as SetUpLotOrPack and MineraliseManure
// filled its pools, and those pools at the lot's last day. What the soil's
// pools lose their gases take at their share of each pool; a free-stall
// lot's gases, booked at 0.7 of the area, and the ammonia of the lot's dry
// area alone keep the row below what the pools lost. One-sided: the book
// sees the soil's nitrogen given off twice, not a row short of it.
std::optional<BrokenBook> LotSoilNitrogen(const YearRows& r) {
    const std::vector<double> gone = {r.N(NitrogenRow::LotSoil), Chain.Manure.LotSoilNitrogenLeft};
    const double held = Chain.Manure.LotSoilNitrogenHeld;
    if (Total(gone) <= held + Tolerance(Total(gone), held)) return std::nullopt;
    return BrokenBook{"the lot soil's nitrogen",
                      "N the lot soil gave off + N it held at the year's end = " + Sum(gone, "kg N"),
                      "more than",
                      "the lot soil's starting nitrate and the N its organic matter mineralised = " +
                          Sum({held}, "kg N"),
                      Inputs({Input::ManureHandling})};
}

// The stacks' added material: the row StackContents books against what the
// piles' organic N took up at their forming. Shared: the amount and its
// nitrogen share (line 118 or the straw's and the nitrogen amendment's); the
// book sees the row booked other than the piles took it, or not at all.
std::optional<BrokenBook> AddedMaterialNitrogen(const YearRows& r) {
    const double booked = r.N(NitrogenRow::StackAmendment);
    const double piles = Chain.Manure.PilesAddedNitrogen;
    if (std::fabs(booked - piles) <= Tolerance(booked, piles)) return std::nullopt;
    return BrokenBook{"the stacks' added material's nitrogen",
                      "N of the stacks' added material = " + Sum({booked}, "kg N"), "not",
                      "the N the piles' organic N took up of it = " + Sum({piles}, "kg N"),
                      Inputs({Input::ManureHandling})};
}

// The manure's nitrogen: what the manure received against what left it.
std::optional<BrokenBook> ManureNitrogen(const YearRows& r) {
    const double nitrogenPerAmmonia = 1.0 / static_cast<double>(kAmmoniaPerNitrogen);
    const double nitrogenPerNitrousOxide = kNitrogenPerNitrousOxide;
    // What the chain received: the manure N produced (the bedding's with
    // the excreta's), the imported manure and the nitrogen the herd did not
    // excrete, each on its own: the lot soil's and the stacks' added
    // material's.
    const std::vector<double> in = {r.N(NitrogenRow::ManureProduced), r.N(NitrogenRow::ImportedManure),
                                    r.N(NitrogenRow::LotSoil), r.N(NitrogenRow::StackAmendment)};
    // The losses of the manure's nitrogen (kManureNitrogenLosses): the
    // ammonia of each place as its daily series holds it, the field's less
    // the fertiliser's; the nitrous oxide of the housing and the storage as
    // theirs hold it; the rest as their rows hold it.
    std::vector<double> out;
    double otherGases = 0.0;
    for (const ManureNitrogenLoss& loss : kManureNitrogenLosses) {
        if (loss.gas != ManureLossGas::Ammonia) {
            otherGases += r.N(loss.row);
            continue;
        }
        double ammonia = r.Emitted(Gas::Ammonia, loss.place) * nitrogenPerAmmonia;
        if (loss.place == Source::Field) ammonia -= r.N(NitrogenRow::FertiliserAmmonia);
        out.push_back(ammonia);
    }
    out.push_back(
        (r.Emitted(Gas::NitrousOxide, Source::Housing) + r.Emitted(Gas::NitrousOxide, Source::Storage)) *
        nitrogenPerNitrousOxide);
    out.insert(out.end(), {otherGases, r.N(NitrogenRow::ExportedManure), r.N(NitrogenRow::AvailableToCrops)});
    if (std::fabs(Total(out) - Total(in)) <= Tolerance(Total(out), Total(in))) return std::nullopt;
    return BrokenBook{"the manure's nitrogen",
                      "manure N produced + imported manure N + N the lot soil gave off + N of the stacks' "
                      "added material = " +
                          Sum(in, "kg N"),
                      "not",
                      "the ammonia N of housing, storage, field and pasture + the nitrous oxide N of housing "
                      "and storage + their other gaseous N + exported manure N + N available to crops = " +
                          Sum(out, "kg N"),
                      Inputs({Input::ManureHandling, Input::Herd})};
}

// The manure's carbon: what it gives off or leaves with is no more than
// what it came in as.
std::optional<BrokenBook> ManureCarbon(const YearRows& r) {
    const std::vector<double> out = {r.C(CarbonRow::ManureMethane), r.C(CarbonRow::ManureRespiration),
                                     r.C(CarbonRow::StorageCarbonDioxide), r.C(CarbonRow::ExportedManure)};
    const std::vector<double> in = {r.C(CarbonRow::ExcretedManure), r.C(CarbonRow::OwnBedding),
                                    r.C(CarbonRow::ImportedManure)};
    if (Total(out) <= Total(in) + Tolerance(Total(out), Total(in))) return std::nullopt;
    return BrokenBook{
        "the manure's carbon",
        "manure methane C + manure respiration C + storage carbon dioxide C + exported manure C = " +
            Sum(out, "kg C"),
        "more than", "excreted C + own bedding C + imported manure C = " + Sum(in, "kg C"),
        Inputs({Input::ManureHandling, Input::FeedEnergy})};
}

constexpr FlowUnitNames kUnitNames =
    FullTable<FlowUnitNames>({"t DM", "t", "kg", "kg N", "kg C", "kg N a day"});

// The book a flow belongs to, whose size sets how far rounding may leave
// the flow below none.
enum class Book : int {
    FeedDm = 1,
    Milk,
    ManureDm,
    WetManure,
    HerdN,
    ManureN,
    FarmN,
    HerdC,
    ManureC,
    FarmC,
    kCount = FarmC,
};

struct Flow {
    const char* name;
    double value;
    FlowUnit unit;
    Book book;
    Input from;
};

// What the check of the flows makes of a row of the year's nitrogen or
// carbon: a flow, with its printed name, its book and the inputs it comes
// from; or a row it does not look at, with the reason.
template <Axis Row>
struct RowCheck {
    Row row;
    const char* name = nullptr;  // none for a row not looked at
    Book book = Book::FarmN;
    Input from = Input::ManureHandling;
    const char* notLookedAt = nullptr;  // why, for a row not looked at
};
template <Axis Row>
constexpr RowCheck<Row> AFlow(Row row, const char* name, Book book, Input from) {
    return {row, name, book, from, nullptr};
}
template <Axis Row>
constexpr RowCheck<Row> NotAFlow(Row row, const char* reason) {
    return {row, nullptr, Book::FarmN, Input::ManureHandling, reason};
}
constexpr const char* kUnused = "no routine books or reads it";

// Each row of the checks in its place, and either a flow or a row not
// looked at with its reason.
template <Axis Row>
constexpr bool EveryRowInItsPlace(const AxisTable<RowCheck<Row>, Row>& checks) {
    for (const Row row : Each<Row>()) {
        const RowCheck<Row>& check = checks(row);
        if (check.row != row || (check.name == nullptr) == (check.notLookedAt == nullptr)) return false;
    }
    return true;
}

// Every nitrogen row [kg N]. A row added to the axis stops the build here
// until it is a flow or a row not looked at.
constexpr auto kNitrogenRows = FullTable<AxisTable<RowCheck<NitrogenRow>, NitrogenRow>>({
    AFlow(NitrogenRow::ManureProduced, "manure N produced", Book::HerdN, Input::FeedProtein),
    AFlow(NitrogenRow::HousingLoss, "housing N loss", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::StorageLoss, "storage N loss", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::FieldLoss, "field N loss", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::PastureLoss, "pasture N loss", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::AvailableToCrops, "N available to crops", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::LotSoil, "N the lot soil gave off", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::FeedBought, "N of the feed bought", Book::FarmN, Input::FeedProtein),
    AFlow(NitrogenRow::Rain, "N of the rain", Book::FarmN, Input::ManureHandling),
    AFlow(NitrogenRow::StackAmendment, "N of the stacks' added material", Book::ManureN,
          Input::ManureHandling),
    AFlow(NitrogenRow::LotOrganic, "organic N reaching the lots and packs", Book::ManureN,
          Input::ManureHandling),
    AFlow(NitrogenRow::LotMineral, "mineral N reaching the lots and packs", Book::ManureN,
          Input::ManureHandling),
    AFlow(NitrogenRow::Fed, "N fed", Book::HerdN, Input::FeedProtein),
    AFlow(NitrogenRow::Volatilised, "N volatilised", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::Leached, "N leached", Book::FarmN, Input::ManureHandling),
    AFlow(NitrogenRow::Denitrified, "N denitrified", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::FeedSold, "N of the feed sold", Book::FarmN, Input::FeedProtein),
    AFlow(NitrogenRow::MilkAndMeat, "N in milk and meat", Book::HerdN, Input::Herd),
    AFlow(NitrogenRow::ExportedManure, "N of the exported manure", Book::ManureN, Input::ManureHandling),
    NotAFlow(NitrogenRow::AnimalEfficiency,
             "a share of N fed [%], not a flow: below none only with N fed or N in milk and meat, flows "
             "looked at"),
    AFlow(NitrogenRow::CroplandNitrousOxide, "N of the cropland's nitrous oxide", Book::FarmN,
          Input::ManureHandling),
    AFlow(NitrogenRow::HousingOtherLoss, "further housing N loss", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::HousingNitricOxide, "NO and N2 N of the housing", Book::ManureN,
          Input::ManureHandling),
    AFlow(NitrogenRow::HousingDinitrogen, "N2 N of the housing", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::StorageNitricOxide, "NO and N2 N of the storage", Book::ManureN,
          Input::ManureHandling),
    AFlow(NitrogenRow::StorageDinitrogen, "N2 N of the storage", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::SoilNitricOxide, "NO and N2 N of the pasture soil", Book::FarmN,
          Input::ManureHandling),
    AFlow(NitrogenRow::SoilDinitrogen, "N2 N of the pasture soil", Book::FarmN, Input::ManureHandling),
    AFlow(NitrogenRow::BeddingBought, "N of the bedding bought", Book::FarmN, Input::ManureHandling),
    AFlow(NitrogenRow::OwnBedding, "N of the farm's own bedding", Book::ManureN, Input::ManureHandling),
    AFlow(NitrogenRow::ChainOtherLoss, "further N loss of the manure chain", Book::ManureN,
          Input::ManureHandling),
    AFlow(NitrogenRow::FertiliserAmmonia, "N of the fertiliser's cropland ammonia", Book::FarmN,
          Input::FeedsOnHand),
    AFlow(NitrogenRow::ImportedManure, "N of the imported manure", Book::ManureN, Input::ManureHandling),
    NotAFlow(NitrogenRow::Unused34, kUnused),
    NotAFlow(NitrogenRow::Unused35, kUnused),
});
static_assert(EveryRowInItsPlace(kNitrogenRows));

// Every carbon row [kg C, as YearRows::C gives it]. A row added to the axis
// stops the build here until it is a flow or a row not looked at.
constexpr auto kCarbonRows = FullTable<AxisTable<RowCheck<CarbonRow>, CarbonRow>>({
    AFlow(CarbonRow::ImportedManure, "carbon of the imported manure", Book::ManureC, Input::ManureHandling),
    AFlow(CarbonRow::Feed, "carbon of the feed and bedding used", Book::FarmC, Input::FeedsOnHand),
    NotAFlow(CarbonRow::Unused3, kUnused),
    NotAFlow(CarbonRow::Unused4, kUnused),
    AFlow(CarbonRow::FeedRespiration, "carbon of the feed's respiration", Book::FarmC, Input::FeedsOnHand),
    AFlow(CarbonRow::ManureRespiration, "carbon of the manure's respiration", Book::ManureC,
          Input::ManureHandling),
    AFlow(CarbonRow::AnimalRespiration, "carbon of the animals' respiration", Book::HerdC, Input::FeedEnergy),
    NotAFlow(CarbonRow::Unused8, kUnused),
    AFlow(CarbonRow::FeedSold, "carbon of the feed sold", Book::FarmC, Input::FeedsOnHand),
    AFlow(CarbonRow::MilkAndAnimals, "carbon of milk and animals", Book::HerdC, Input::Herd),
    AFlow(CarbonRow::ExportedManure, "carbon of the exported manure", Book::ManureC, Input::ManureHandling),
    NotAFlow(CarbonRow::Unused12, kUnused),
    AFlow(CarbonRow::CropsProduced, "carbon of the crops produced", Book::FarmC, Input::FeedsOnHand),
    AFlow(CarbonRow::ExcretedManure, "excreted C", Book::HerdC, Input::FeedEnergy),
    AFlow(CarbonRow::EntericMethane, "carbon of the enteric methane", Book::HerdC, Input::FeedEnergy),
    AFlow(CarbonRow::ManureMethane, "carbon of the manure methane", Book::ManureC, Input::ManureHandling),
    NotAFlow(CarbonRow::Unused17, kUnused),
    NotAFlow(CarbonRow::Unused18, kUnused),
    AFlow(CarbonRow::HousingMethane, "carbon of the housing's manure methane", Book::ManureC,
          Input::ManureHandling),
    AFlow(CarbonRow::OwnBedding, "carbon of the farm's own bedding", Book::ManureC, Input::ManureHandling),
    AFlow(CarbonRow::StorageCarbonDioxide, "carbon of the storage's carbon dioxide", Book::ManureC,
          Input::ManureHandling),
    AFlow(CarbonRow::StorageMethane, "carbon of the storage's manure methane", Book::ManureC,
          Input::ManureHandling),
    AFlow(CarbonRow::BeddingBought, "carbon of the bedding bought", Book::FarmC, Input::ManureHandling),
    AFlow(CarbonRow::FieldAndPastureMethane, "carbon of the field's and pasture's manure methane",
          Book::ManureC, Input::ManureHandling),
    AFlow(CarbonRow::FeedEaten, "carbon of the feed eaten", Book::HerdC, Input::FeedEnergy),
    NotAFlow(CarbonRow::Unused26, kUnused),
    NotAFlow(CarbonRow::Unused27, kUnused),
    NotAFlow(CarbonRow::Unused28, kUnused),
    NotAFlow(CarbonRow::Unused29, kUnused),
    NotAFlow(CarbonRow::Unused30, kUnused),
});
static_assert(EveryRowInItsPlace(kCarbonRows));

// The size of each book of the year, in its flows' unit.
using BookSizes = AxisTable<double, Book>;

BookSizes SizesOf(const YearRows& r) {
    const int y = r.y;
    auto larger = [](std::initializer_list<double> values) {
        double most = 0.0;
        for (const double value : values) most = std::max(most, std::fabs(value));
        return most;
    };
    BookSizes sizes{};
    sizes(Book::FeedDm) = larger({FDCOW.FeedUseRows(FeedUseRow::Intake, y),
                                  FDCOW.FeedUseRows(FeedUseRow::ForageProduced, y) +
                                      FDCOW.FeedUseRows(FeedUseRow::GrainCropSilageProduced, y) +
                                      FDCOW.FeedUseRows(FeedUseRow::HmGrainProduced, y) +
                                      FDCOW.FeedUseRows(FeedUseRow::DryGrainProduced, y)});
    sizes(Book::Milk) = larger({Herd.HerdMilkByYear(y), FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, y)});
    sizes(Book::ManureDm) = larger({MANURE.CollectedManureYear(y) + MANURE.PastureManureYear(y)});
    sizes(Book::WetManure) = larger({MANURE.CollectedWetManureYear(y)});
    sizes(Book::HerdN) = larger({r.N(NitrogenRow::Fed)});
    sizes(Book::ManureN) = larger({r.N(NitrogenRow::ManureProduced) + r.N(NitrogenRow::ImportedManure) +
                                       r.N(NitrogenRow::LotSoil) + r.N(NitrogenRow::StackAmendment),
                                   r.N(NitrogenRow::LotOrganic) + r.N(NitrogenRow::LotMineral)});
    sizes(Book::FarmN) =
        larger({sizes(Book::HerdN), sizes(Book::ManureN),
                r.N(NitrogenRow::FeedBought) + r.N(NitrogenRow::BeddingBought) + r.N(NitrogenRow::Rain)});
    sizes(Book::HerdC) = larger({r.C(CarbonRow::FeedEaten)});
    sizes(Book::ManureC) = larger(
        {r.C(CarbonRow::ExcretedManure) + r.C(CarbonRow::OwnBedding) + r.C(CarbonRow::ImportedManure)});
    sizes(Book::FarmC) = larger(
        {sizes(Book::HerdC), sizes(Book::ManureC), r.C(CarbonRow::Feed), r.C(CarbonRow::CropsProduced)});
    return sizes;
}

std::vector<Flow> YearFlows(const YearRows& r) {
    const int y = r.y;
    std::vector<Flow> flows;
    flows.reserve(96);
    // The feeds: each feed's use, the feeds produced and grazed and the
    // intake; the milk or weight they made.
    static constexpr FeedUseNames kFeedUses = FullTable<FeedUseNames>(
        {"use of pasture", "use of high-quality silage", "use of low-quality silage",
         "use of high-quality hay", "use of low-quality hay", "use of grain crop silage",
         "use of high-moisture grain", "use of dry grain", "use of purchased grain",
         "use of purchased forage", "use of protein supplement", "use of undegradable protein supplement",
         "use of fat"});
    for (const Feed f : Each<Feed>()) {
        flows.push_back({kFeedUses(f), FDCOW.FeedPropertyTable(FeedProperty::YearUse, f), FlowUnit::TonnesDm,
                         Book::FeedDm, Input::FeedsOnHand});
    }
    const struct {
        FeedUseRow row;
        const char* name;
    } feedUse[] = {{FeedUseRow::ForageProduced, "forage produced"},
                   {FeedUseRow::GrainCropSilageProduced, "grain crop silage produced"},
                   {FeedUseRow::HmGrainProduced, "high-moisture grain produced"},
                   {FeedUseRow::DryGrainProduced, "dry grain produced"},
                   {FeedUseRow::Grazed, "pasture grazed"},
                   {FeedUseRow::Intake, "feed intake"},
                   {FeedUseRow::MilkOrWeightSold, "milk per cow or net weight sold"}};
    for (const auto& row : feedUse) {
        const bool milk = row.row == FeedUseRow::MilkOrWeightSold;
        flows.push_back({row.name, FDCOW.FeedUseRows(row.row, y), milk ? FlowUnit::Kg : FlowUnit::TonnesDm,
                         milk ? Book::Milk : Book::FeedDm, milk ? Input::Herd : Input::FeedsOnHand});
    }

    // The herd's milk and excreted nitrogen; the manure.
    flows.push_back({"milk of the herd", Herd.HerdMilkByYear(y), FlowUnit::Kg, Book::Milk, Input::Herd});
    flows.push_back({"excreted N", Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total),
                     FlowUnit::KgN, Book::HerdN, Input::FeedProtein});
    flows.push_back({"manure collected in housing", MANURE.CollectedManureYear(y), FlowUnit::TonnesDm,
                     Book::ManureDm, Input::Herd});
    flows.push_back({"manure handled", MANURE.CollectedWetManureYear(y), FlowUnit::Tonnes, Book::WetManure,
                     Input::ManureHandling});
    flows.push_back({"manure deposited on pasture", MANURE.PastureManureYear(y), FlowUnit::TonnesDm,
                     Book::ManureDm, Input::Herd});

    // Nitrogen.
    for (const NitrogenRow row : Each<NitrogenRow>()) {
        const RowCheck<NitrogenRow>& check = kNitrogenRows(row);
        if (check.name != nullptr)
            flows.push_back({check.name, r.N(row), FlowUnit::KgN, check.book, check.from});
    }
    const struct {
        ManureFlowRow row;
        const char* name;
    } nitrogenFlows[] = {{ManureFlowRow::VolatileLoss, "volatile N loss"},
                         {ManureFlowRow::Leached, "N leached from the lots, packs and stacks"},
                         {ManureFlowRow::Gaseous, "gaseous N of the lots, packs, stacks and stores"},
                         {ManureFlowRow::Removed, "N removed"},
                         {ManureFlowRow::NitrousOxideN, "N of the stores' and the pasture's nitrous oxide"}};
    for (const auto& row : nitrogenFlows) {
        flows.push_back({row.name, r.NFlow(row.row), FlowUnit::KgN, Book::ManureN, Input::ManureHandling});
    }

    // Carbon.
    for (const CarbonRow row : Each<CarbonRow>()) {
        const RowCheck<CarbonRow>& check = kCarbonRows(row);
        if (check.name != nullptr)
            flows.push_back({check.name, r.C(row), FlowUnit::KgC, check.book, check.from});
    }
    return flows;
}

// A flow is below none when it is below the tolerance of its own book: some
// flows are the difference of two large sums of their book (the nitrogen
// that left a store is what came in less what is left), which rounding alone
// may leave a little below 0.
void FlowsBelowNone(const YearRows& r, std::vector<BrokenBook>& broken) {
    const BookSizes sizes = SizesOf(r);
    for (const Flow& flow : YearFlows(r)) {
        // A unit in tonnes: the kilogram of the tolerance is a thousandth of it.
        const bool tonnes = flow.unit == FlowUnit::TonnesDm || flow.unit == FlowUnit::Tonnes;
        const double kilogram = tonnes ? 1.0 / kKgPerTonne : 1.0;
        const double least = -(kRelativeTolerance * sizes(flow.book) + kAbsoluteTolerance * kilogram);
        if (flow.value >= least) continue;
        const char* unit = kUnitNames(flow.unit);
        broken.push_back(BrokenBook{"a flow below none",
                                    std::string(flow.name) + " = " + Sum({flow.value}, unit), "below",
                                    std::string("0 ") + unit, InputText(flow.from)});
    }
}

// Each month of the herd's excretion records: its excreted, fecal and urine
// nitrogen [kg N a day] at or above none, within the tolerance of the herd's
// daily N fed.
void MonthsBelowNone(const YearRows& r, std::vector<BrokenBook>& broken) {
    const double fedPerDay = std::fabs(r.N(NitrogenRow::Fed)) / kDaysPerYear;
    const double least = -(kRelativeTolerance * fedPerDay + kAbsoluteTolerance / kDaysPerYear);
    const char* unit = kUnitNames(FlowUnit::KgNPerDay);
    for (int m = 1; m <= kExcretionMonths; ++m) {
        const double total = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total);
        const double fecal = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal);
        const struct {
            const char* name;
            double value;
        } parts[] = {{"excreted N", total}, {"fecal N", fecal}, {"urine N", total - fecal}};
        for (const auto& part : parts) {
            if (part.value >= least) continue;
            broken.push_back(BrokenBook{
                "a month below none",
                numio::Format("%s of month %d = %s", part.name, m, Sum({part.value}, unit).c_str()), "below",
                std::string("0 ") + unit, Inputs({Input::FeedProtein, Input::Herd})});
        }
    }
}

}  // namespace

std::vector<BrokenBook> BrokenYearBooks(int year) {
    const YearRows rows{year};
    std::vector<BrokenBook> broken;
    for (const auto& book : {HerdNitrogen, HerdCarbon, ManureDryMatter, ChainReceipt, MilkAndAnimalsSold,
                             LotSoilNitrogen, AddedMaterialNitrogen, ManureNitrogen, ManureCarbon}) {
        if (std::optional<BrokenBook> found = book(rows)) broken.push_back(*found);
    }
    MonthsBelowNone(rows, broken);
    FlowsBelowNone(rows, broken);
    return broken;
}

void CheckYearBooks(int year) {
    const std::vector<BrokenBook> broken = BrokenYearBooks(year);
    if (broken.empty()) return;
    std::string text = std::to_string(year) + ", ";
    for (std::size_t k = 0; k < broken.size() && k < kMostBooksNamed; ++k) {
        const BrokenBook& book = broken[k];
        if (k > 0) text += "\n";
        text +=
            numio::Format("%s:\n   %s,\n   %s %s.\n   It comes from %s.", book.book.c_str(),
                          book.left.c_str(), book.relation.c_str(), book.right.c_str(), book.from.c_str());
    }
    if (broken.size() > kMostBooksNamed)
        text += numio::Format("\nAnd %d more.", static_cast<int>(broken.size() - kMostBooksNamed));
    const std::vector<std::string> warnings = HeldWarningLines();
    if (warnings.empty()) {
        text += numio::Format("\nNo warning came in year %d.", year);
    } else {
        text += numio::Format("\nThe warnings of year %d (warning.msg):", year);
        for (std::size_t k = 0; k < warnings.size() && k < kMostWarningsListed; ++k)
            text += "\n   " + warnings[k];
        if (warnings.size() > kMostWarningsListed) {
            text +=
                numio::Format("\n   and %d more.", static_cast<int>(warnings.size() - kMostWarningsListed));
        }
    }
    ReportModelMessage(kBooksDoNotClose, 0, year, text, text.size());
    throw CUserException();
}
