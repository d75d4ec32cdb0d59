// The check of a simulated year's books: the herd's nitrogen and carbon, the
// manure's carbon, and no mass flow below none.
//
// Called by: SimulateFarm. Calls: HeldWarningLines, ReportModelMessage.
#include "model/run/year_books.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "model/herd_state.h"
#include "model/manure/manure_production.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr int kBooksDoNotClose = 92;  // fatal: a book of the year does not close

// The tolerance of a book: a share of its larger side and a mass [kg].
constexpr double kRelativeTolerance = 1e-3;
constexpr double kAbsoluteTolerance = 1.0;

// The most broken books and warnings the message lists; the rest are counted.
constexpr std::size_t kMostBooksNamed = 3;
constexpr std::size_t kMostWarningsListed = 10;

std::string Figure(double value) {
    return numio::Format("%.1f", value);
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

// The year's rows: nitrogen [kg N]; carbon [kg C], whether the row is kept
// in tonnes once the year closes or in kg.
struct YearRows {
    int y;
    double N(NitrogenRow row) const { return MANURE.NitrogenBalanceRows(row, y); }
    double NFlow(ManureFlowRow row) const { return MANURE.ManureFlowRows(row, y); }
    double C(CarbonRow row) const {
        const double value = MANURE.CarbonBalanceRows(row, y);
        return Position(row) <= Position(CarbonRow::LastTonneRow) ? value * kKgPerTonne : value;
    }
};

// The herd's nitrogen, on a farm whose manure chain ran this year.
std::optional<BrokenBook> HerdNitrogen(const YearRows& r) {
    if (!(MANURE.CollectedManureYear(r.y) + MANURE.PastureManureYear(r.y) > 0.0f)) return std::nullopt;
    const std::vector<double> out = {r.N(NitrogenRow::ManureProduced), r.N(NitrogenRow::MilkAndMeat)};
    const double fed = r.N(NitrogenRow::Fed);
    const double bedding = r.N(NitrogenRow::OwnBedding);
    const double in = static_cast<double>(kManureNitrogenPerNitrogenEaten) * fed + bedding;
    if (std::fabs(Total(out) - in) <= Tolerance(Total(out), in)) return std::nullopt;
    return BrokenBook{"the herd's nitrogen", "manure N produced + N in milk and meat = " + Sum(out, "kg N"),
                      "not",
                      numio::Format("%g x N fed + N of the farm's own bedding = %g x %s + %s = %s kg N",
                                    static_cast<double>(kManureNitrogenPerNitrogenEaten),
                                    static_cast<double>(kManureNitrogenPerNitrogenEaten), Figure(fed),
                                    Figure(bedding), Figure(in))};
}

// The herd's carbon: what it ate leaves as methane, milk and animals, its
// respiration and its excreta.
std::optional<BrokenBook> HerdCarbon(const YearRows& r) {
    const double eaten = r.C(CarbonRow::FeedEaten);
    const std::vector<double> out = {r.C(CarbonRow::EntericMethane), r.C(CarbonRow::MilkAndAnimals),
                                     r.C(CarbonRow::AnimalRespiration), r.C(CarbonRow::ExcretedManure)};
    if (std::fabs(Total(out) - eaten) <= Tolerance(Total(out), eaten)) return std::nullopt;
    return BrokenBook{
        "the herd's carbon", "carbon of the feed eaten = " + Sum({eaten}, "kg C"), "not",
        "enteric methane C + milk and animals C + animal respiration C + excreted C = " + Sum(out, "kg C")};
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
        "more than", "excreted C + own bedding C + imported manure C = " + Sum(in, "kg C")};
}

// A flow of the year that is never below none, and its unit.
enum class Unit { TonnesDm, Tonnes, Kg, KgN, KgC, kCount };
constexpr const char* kUnitNames[] = {"t DM", "t", "kg", "kg N", "kg C"};

struct Flow {
    const char* name;
    double value;
    Unit unit;
};

std::vector<Flow> YearFlows(const YearRows& r) {
    const int y = r.y;
    std::vector<Flow> flows;
    flows.reserve(96);
    // The feeds: each feed's use, the feeds produced and grazed and the
    // intake; the milk or weight they made.
    static const char* const kFeedUses[] = {"use of pasture",
                                            "use of high-quality silage",
                                            "use of low-quality silage",
                                            "use of high-quality hay",
                                            "use of low-quality hay",
                                            "use of grain crop silage",
                                            "use of high-moisture grain",
                                            "use of dry grain",
                                            "use of purchased grain",
                                            "use of purchased forage",
                                            "use of protein supplement",
                                            "use of undegradable protein supplement",
                                            "use of fat"};
    for (const Feed f : Each<Feed>()) {
        flows.push_back(
            {kFeedUses[Position(f) - 1], FDCOW.FeedPropertyTable(FeedProperty::YearUse, f), Unit::TonnesDm});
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
        flows.push_back({row.name, FDCOW.FeedUseRows(row.row, y),
                         row.row == FeedUseRow::MilkOrWeightSold ? Unit::Kg : Unit::TonnesDm});
    }

    // The herd's milk and excreted nitrogen; the manure.
    flows.push_back({"milk of the herd", Herd.HerdMilkByYear(y), Unit::Kg});
    flows.push_back({"excreted N", Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total), Unit::KgN});
    flows.push_back({"manure collected in housing", MANURE.CollectedManureYear(y), Unit::TonnesDm});
    flows.push_back({"manure handled", MANURE.CollectedWetManureYear(y), Unit::Tonnes});
    flows.push_back({"manure deposited on pasture", MANURE.PastureManureYear(y), Unit::TonnesDm});

    // Nitrogen.
    const struct {
        NitrogenRow row;
        const char* name;
    } nitrogen[] = {{NitrogenRow::Fed, "N fed"},
                    {NitrogenRow::ManureProduced, "manure N produced"},
                    {NitrogenRow::MilkAndMeat, "N in milk and meat"},
                    {NitrogenRow::HousingLoss, "housing N loss"},
                    {NitrogenRow::StorageLoss, "storage N loss"},
                    {NitrogenRow::FieldLoss, "field N loss"},
                    {NitrogenRow::PastureLoss, "pasture N loss"},
                    {NitrogenRow::AvailableToCrops, "N available to crops"},
                    {NitrogenRow::FeedBought, "N of the feed bought"},
                    {NitrogenRow::Rain, "N of the rain"},
                    {NitrogenRow::LotOrganic, "organic N reaching the lots and packs"},
                    {NitrogenRow::LotMineral, "mineral N reaching the lots and packs"},
                    {NitrogenRow::Volatilised, "N volatilised"},
                    {NitrogenRow::Leached, "N leached"},
                    {NitrogenRow::Denitrified, "N denitrified"},
                    {NitrogenRow::FeedSold, "N of the feed sold"},
                    {NitrogenRow::ExportedManure, "N of the exported manure"},
                    {NitrogenRow::HousingOtherLoss, "further housing N loss"},
                    {NitrogenRow::HousingNitricOxide, "NO and N2 N of the housing"},
                    {NitrogenRow::HousingDinitrogen, "N2 N of the housing"},
                    {NitrogenRow::StorageNitricOxide, "NO and N2 N of the storage"},
                    {NitrogenRow::StorageDinitrogen, "N2 N of the storage"},
                    {NitrogenRow::SoilNitricOxide, "NO and N2 N of the pasture soil"},
                    {NitrogenRow::SoilDinitrogen, "N2 N of the pasture soil"},
                    {NitrogenRow::BeddingBought, "N of the bedding bought"},
                    {NitrogenRow::OwnBedding, "N of the farm's own bedding"},
                    {NitrogenRow::ChainOtherLoss, "further N loss of the manure chain"}};
    for (const auto& row : nitrogen) flows.push_back({row.name, r.N(row.row), Unit::KgN});
    const struct {
        ManureFlowRow row;
        const char* name;
    } nitrogenFlows[] = {{ManureFlowRow::VolatileLoss, "volatile N loss"},
                         {ManureFlowRow::Leached, "N leached from the lots, packs and stacks"},
                         {ManureFlowRow::Gaseous, "gaseous N of the lots, packs, stacks and stores"},
                         {ManureFlowRow::Removed, "N removed"},
                         {ManureFlowRow::NitrousOxideN, "N of the stores' and the pasture's nitrous oxide"}};
    for (const auto& row : nitrogenFlows) flows.push_back({row.name, r.NFlow(row.row), Unit::KgN});

    // Carbon.
    const struct {
        CarbonRow row;
        const char* name;
    } carbon[] = {{CarbonRow::FeedEaten, "carbon of the feed eaten"},
                  {CarbonRow::Feed, "carbon of the feed and bedding used"},
                  {CarbonRow::ImportedManure, "carbon of the imported manure"},
                  {CarbonRow::FeedRespiration, "carbon of the feed's respiration"},
                  {CarbonRow::ManureRespiration, "carbon of the manure's respiration"},
                  {CarbonRow::AnimalRespiration, "carbon of the animals' respiration"},
                  {CarbonRow::FeedSold, "carbon of the feed sold"},
                  {CarbonRow::MilkAndAnimals, "carbon of milk and animals"},
                  {CarbonRow::ExportedManure, "carbon of the exported manure"},
                  {CarbonRow::CropsProduced, "carbon of the crops produced"},
                  {CarbonRow::ExcretedManure, "excreted C"},
                  {CarbonRow::EntericMethane, "carbon of the enteric methane"},
                  {CarbonRow::ManureMethane, "carbon of the manure methane"},
                  {CarbonRow::HousingMethane, "carbon of the housing's manure methane"},
                  {CarbonRow::StorageMethane, "carbon of the storage's manure methane"},
                  {CarbonRow::FieldAndPastureMethane, "carbon of the field's and pasture's manure methane"},
                  {CarbonRow::StorageCarbonDioxide, "carbon of the storage's carbon dioxide"},
                  {CarbonRow::OwnBedding, "carbon of the farm's own bedding"},
                  {CarbonRow::BeddingBought, "carbon of the bedding bought"}};
    for (const auto& row : carbon) flows.push_back({row.name, r.C(row.row), Unit::KgC});
    return flows;
}

// A flow is below none when it is below the tolerance of a book of the
// year's largest flow in its unit: some flows are the difference of two
// large sums (the nitrogen that left a store is what came in less what is
// left), which rounding alone may leave a little below 0.
void FlowsBelowNone(const YearRows& r, std::vector<BrokenBook>& broken) {
    const std::vector<Flow> flows = YearFlows(r);
    double largest[static_cast<int>(Unit::kCount)] = {};
    for (const Flow& flow : flows) {
        double& most = largest[static_cast<int>(flow.unit)];
        most = std::max(most, std::fabs(flow.value));
    }
    for (const Flow& flow : flows) {
        // A unit in tonnes: the kilogram of the tolerance is a thousandth of it.
        const bool tonnes = flow.unit == Unit::TonnesDm || flow.unit == Unit::Tonnes;
        const double kilogram = tonnes ? 1.0 / kKgPerTonne : 1.0;
        const double least =
            -(kRelativeTolerance * largest[static_cast<int>(flow.unit)] + kAbsoluteTolerance * kilogram);
        if (flow.value >= least) continue;
        const char* unit = kUnitNames[static_cast<int>(flow.unit)];
        broken.push_back(BrokenBook{"a flow below none",
                                    std::string(flow.name) + " = " + Sum({flow.value}, unit), "below",
                                    std::string("0 ") + unit});
    }
}

}  // namespace

std::vector<BrokenBook> BrokenYearBooks(int year) {
    const YearRows rows{year};
    std::vector<BrokenBook> broken;
    for (const auto& book : {HerdNitrogen, HerdCarbon, ManureCarbon}) {
        if (std::optional<BrokenBook> found = book(rows)) broken.push_back(*found);
    }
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
        text += numio::Format("%s:\n   %s,\n   %s %s.", book.book, book.left, book.relation, book.right);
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
