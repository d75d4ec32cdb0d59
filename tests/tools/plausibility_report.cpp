// plausibility_report: the plausibility page of the bundled farms
// (docs/plausibility.md). Each example farm is run for 25 weather years
// through the headless driver, and per animal and year its enteric and manure
// methane, ammonia by source, nitrous oxide, dry-matter intake, nitrogen
// excretion and carbon footprint are written beside the published bands they
// should fall in, with a mark for each value outside and the reason, from the
// model's own equations, why it falls there.
//
//   plausibility_report EXAMPLES_FOLDER PAGE.md
//
// scripts/pin_outputs.sh writes the page with it whenever it rewrites the
// pinned outputs, and its --check-page compares a fresh page with the one in
// docs/ (the CTest test plausibility_page).
//
// Exit status: 0 the page is written; 1 a farm did not run to its end, a value
// is not finite, the page cannot be written, or the page is written but a
// value outside its band has no reason below or a reason explains no value
// (both named on stderr); 2 bad arguments.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/herd_state.h"
#include "model/manure/barn_gases.h"
#include "model/manure/manure_codes.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"
#include "run_farm.h"

namespace {

// The weather years each farm is run for.
constexpr int kYears = 25;
constexpr double kDays = kDaysPerYear;
// Methane of its carbon [kg CH4 per kg C].
constexpr double kMethanePerCarbon = 1.0 / kCarbonPerMethane;

// ---------------------------------------------------------------------------
// Published bands (typical published ranges, recalled from NRC, IPCC 2006 and
// 2019, ASABE and the dairy and beef LCA literature; plausibility bands, not
// targets).
// ---------------------------------------------------------------------------
struct Band {
    double low, high;
};

// Bands of one animal class, per head: dry-matter intake [kg DM/day] and
// [% of body weight]; enteric methane [kg CH4/year] and its yield [g per kg
// DM eaten]; nitrogen excretion [kg N/day]. A class without a band has
// nullopt there.
struct ClassBands {
    const char* name;
    std::optional<Band> intake;
    std::optional<Band> weightShare;
    std::optional<Band> enteric;
    std::optional<Band> yield;
    std::optional<Band> excretedN;
};

// Dry cows and heifers: 150-300 g CH4 a day.
constexpr Band kHeiferMethane{0.150 * kDays, 0.300 * kDays};
constexpr std::nullopt_t kNone = std::nullopt;

// Dairy groups 1-6: early, mid and late lactation, dry cows, young and older
// heifers. Lactating cows eat 3.2-4.0 % of their weight and give 19-23 g of
// methane per kg DM.
const ClassBands kDairyClasses[6] = {
    {"early-lactation cows", Band{20, 27}, Band{3.2, 4.0}, Band{120, 170}, Band{19, 23}, Band{0.40, 0.55}},
    {"mid-lactation cows", Band{20, 27}, Band{3.2, 4.0}, Band{120, 170}, Band{19, 23}, Band{0.40, 0.55}},
    {"late-lactation cows", Band{20, 27}, Band{3.2, 4.0}, Band{120, 170}, Band{19, 23}, Band{0.40, 0.55}},
    {"dry cows", Band{11, 14}, kNone, kHeiferMethane, kNone, Band{0.22, 0.30}},
    {"young heifers", Band{4, 7}, kNone, kHeiferMethane, kNone, Band{0.10, 0.17}},
    {"older heifers", Band{8, 12}, kNone, kHeiferMethane, kNone, Band{0.10, 0.17}},
};

// Beef groups 1-6: suckling calves, young heifers, cows, stockers, yearlings,
// finishing cattle. Growing cattle eat 2.0-2.5 % of their weight; feedlot
// cattle give 40-65 kg CH4 a year at 10-14 g per kg DM.
const ClassBands kBeefClasses[6] = {
    {"suckling calves", kNone, kNone, kNone, kNone, kNone},
    {"young heifers", kNone, Band{2.0, 2.5}, kHeiferMethane, kNone, Band{0.10, 0.17}},
    {"beef cows", kNone, kNone, Band{80, 110}, kNone, Band{0.17, 0.25}},
    {"stockers", kNone, Band{2.0, 2.5}, kHeiferMethane, kNone, Band{0.15, 0.20}},
    {"yearlings", kNone, Band{2.0, 2.5}, kHeiferMethane, kNone, Band{0.15, 0.20}},
    {"finishing cattle", kNone, Band{2.0, 2.5}, Band{40, 65}, Band{10, 14}, Band{0.15, 0.20}},
};

// On a backgrounding farm group 5 holds the backgrounding cattle, fed in the
// feedlot like the finishing cattle.
const ClassBands kBackgroundingCattle{"backgrounding cattle", kNone,        Band{2.0, 2.5},
                                      Band{40, 65},           Band{10, 14}, Band{0.15, 0.20}};

// ---------------------------------------------------------------------------
// The report
// ---------------------------------------------------------------------------
struct Line {
    std::string quantity;
    std::string unit;
    double value;
    std::optional<Band> band;
    std::string bandNote;  // where the band comes from or why there is none
};

std::string Number(double value) {
    char text[32];
    const double size = std::fabs(value);
    std::snprintf(text, sizeof text, size >= 100.0 ? "%.0f" : size >= 10.0 ? "%.1f" : "%.2f", value);
    return text;
}

std::string BandText(const std::optional<Band>& band) {
    if (!band) return "—";
    return Number(band->low) + " – " + Number(band->high);
}

// ---------------------------------------------------------------------------
// Why a figure falls outside its band, from the model's own equations. Each
// reason names the figures it explains: a quantity of the per-animal table,
// or "class: column" of the classes' table (columns "DMI", "DMI % BW",
// "enteric", "g CH4/kg DM"), on the farms it lists (none listed: on any farm).
// A figure outside its band that no reason explains, and a reason that
// explains no figure outside its band, stop the page.
// ---------------------------------------------------------------------------
struct Reason {
    std::vector<std::string> figures;
    std::vector<std::string> farms;
    const char* text;
};

const std::vector<std::string> kConfinedDairies = {"dairy_confined.frm", "dairy_bedded_pack.frm",
                                                   "dairy_slatted_digester.frm",
                                                   "dairy_acidified_slurry.frm"};
const std::vector<std::string> kDairies = {"dairy_confined.frm", "dairy_grazing.frm", "dairy_bedded_pack.frm",
                                           "dairy_slatted_digester.frm", "dairy_acidified_slurry.frm"};
const std::vector<std::string> kLactation = {
    "early-lactation cows: enteric", "early-lactation cows: g CH4/kg DM", "mid-lactation cows: g CH4/kg DM",
    "late-lactation cows: g CH4/kg DM"};
const std::vector<std::string> kJersey = {"Dry-matter intake, whole herd",
                                          "early-lactation cows: DMI",
                                          "mid-lactation cows: DMI",
                                          "late-lactation cows: DMI",
                                          "dry cows: DMI",
                                          "young heifers: DMI",
                                          "older heifers: DMI",
                                          "early-lactation cows: DMI % BW",
                                          "mid-lactation cows: DMI % BW"};
const std::vector<std::string> kFootprint = {"Carbon footprint", "Enteric share of the footprint",
                                             "Manure share of the footprint"};

const std::vector<Reason> kReasons = {
    {{"Ammonia, housing"},
     {"dairy_confined.frm", "dairy_slatted_digester.frm", "dairy_acidified_slurry.frm"},
     "The figure per cow holds the whole herd's housing ammonia, the replacement heifers' barn with the "
     "cows'. The barn floor loses ammonia by the hourly surface flux of the urine's TAN (its urea "
     "hydrolysing on the floor) until the day's cleaning removes it; as a share of the N excreted in "
     "housing (the next row) that loss is within its band, and the band per cow is for cow places alone."},
    {{"Ammonia, whole farm"},
     {"dairy_confined.frm", "dairy_acidified_slurry.frm"},
     "The whole farm's ammonia per cow holds the replacements' and the field's: the slurry is spread on the "
     "surface (broadcast, or in bands on the acidified farm), where the field's hourly flux takes much of "
     "the TAN applied before it soaks in. As a share of the herd's excreted N (the next row) the whole farm "
     "is within its band."},
    {{"Ammonia, whole farm"},
     {"dairy_grazing.frm"},
     "Grazing adds the urine patches' ammonia, this farm's largest source: of the N excreted outside, the "
     "pasture takes 71 % of the urine N and 9 % of the dung N as ammoniacal, leaves 55 % of it on the "
     "surface of the patch on a dry day (less as rain soaks it in) and lets each hour's flux take it at the "
     "patch's concentration until none is left. With the replacements' share counted per cow the figure "
     "lies above the band per cow; as a share of the excreted N (the next row) it is within its band."},
    {{"Ammonia, whole farm"},
     {"beef_backgrounding.frm"},
     "The cattle live on open dry lots all year, and their manure is stacked: the whole farm's figure adds "
     "the stack's loss in storage (the storage row) to the lots' (the housing row, whose share of the N "
     "excreted on the lots is within the dry lots' band), while the feedlot's band per head is for the pens "
     "alone."},
    {{"Nitrous oxide, direct and indirect"},
     {"dairy_confined.frm", "dairy_grazing.frm", "dairy_slatted_digester.frm", "dairy_acidified_slurry.frm",
      "beef_cow_calf.frm", "beef_backgrounding.frm"},
     "The band is the manure's own nitrous oxide per cow. This figure adds the soils of every crop the farm "
     "grows and fertilises (the field and pasture soils row), the indirect nitrous oxide of all the farm's "
     "ammonia and leached nitrate (the indirect row) and the replacements' share; the manure's part is the "
     "housing and storage row."},
    {{"Nitrous oxide, direct and indirect", "Ammonia N, housing", "Ammonia N, whole farm"},
     {"dairy_bedded_pack.frm"},
     "The composting pack takes the TAN into its layers, where it is nitrified and the nitrate denitrified, "
     "and the stack of its manure does the same: their nitrous oxide (the housing and storage row) comes on "
     "top of the crops' soils and the indirect nitrous oxide of the other farms, and their N leaves more as "
     "nitrous oxide, nitric oxide and dinitrogen (the nitrogen balance's rows) than as ammonia, so the "
     "ammonia shares of the excreted N lie below the bands of packs and barns that lose it as ammonia."},
    {{"Manure methane"},
     {"dairy_grazing.frm"},
     "Most of it is the stack's: the stacked manure makes methane from the carbon its layers respire, up "
     "to 7.5 % of it by the pile's temperature in a pile that is not turned (3.7 % in a turned one), less "
     "what the oxygen of the layers above oxidises on its way up. The solid manure band follows the small "
     "fixed methane conversion factor of solid storage; the model follows the pile's own respiration and "
     "oxygen instead."},
    {{"Manure methane"},
     {"dairy_bedded_pack.frm"},
     "The cows' pack converts 0.6 of the methane potential of its volatile solids, which hold the sawdust it "
     "is bedded with as well as the manure, at a rate that follows the air temperature, 7.114 e^(0.0884 T) "
     "%, up to 80 %, every day of the year; its manure then goes on to a stack that makes more (the storage "
     "row). The liquid slurry band is the nearest published one."},
    {kFootprint,
     {"dairy_bedded_pack.frm"},
     "The pack's and its stack's methane and nitrous oxide (the rows above) raise the manure's part of the "
     "footprint and the footprint with it; the enteric share falls as the manure's rises."},
    {{"Ammonia N, whole farm", "Carbon footprint", "Enteric share of the footprint",
      "Manure share of the footprint"},
     {"dairy_slatted_digester.frm"},
     "The digester burns the methane of the manure it holds and the tank after it is covered and flared, and "
     "the digestate is injected: storage and field lose little ammonia or methane, and the manure's share of "
     "the footprint, the footprint and the whole farm's ammonia fall below the bands of dairies with open "
     "stores and surface spreading, while the enteric share rises."},
    {{"Enteric share of the footprint", "Manure share of the footprint"},
     {"dairy_grazing.frm"},
     "Much of the year's manure falls on the pasture, which makes little methane from it (0.76 kg a tonne of "
     "manure dry matter), and the rest is stacked solid: the manure's share is small beside the slurry "
     "dairies the bands come from, and the enteric share is the larger for it."},
    {kJersey,
     {"dairy_grazing.frm"},
     "A Jersey herd: the intake is each group's energy need (maintenance on its weight, activity, milk, "
     "growth, pregnancy) over the ration's energy density, and a Jersey cow weighs about two thirds of the "
     "Holstein the bands per head were set for. The groups eat less a head, but the milking cows more per kg "
     "of weight, since maintenance follows the weight to the power 0.75 and the milk's energy does not "
     "shrink with the cow."},
    {kLactation, kDairies,
     "Enteric methane outside the feedlot is a share of a ceiling, 45.98 MJ a day on a dairy, that grows "
     "with the energy eaten at a rate falling with the ratio of the ration's two carbohydrate fractions "
     "(0.0045 - 0.0011 x the ratio): the more a cow eats, the less each further kg adds, so cows eating much "
     "of a rich ration give fewer grams per kg of dry matter than the band's fixed share of the energy "
     "eaten."},
    {{"mid-lactation cows: DMI % BW"},
     kConfinedDairies,
     "The intake is the energy a group needs (maintenance, activity, milk, pregnancy) over the ration's "
     "energy density; the mid-lactation group carries the herd's highest yield, and its need at this "
     "ration's density comes to a little above 4 % of its weight."},
    {{"young heifers: enteric"},
     {"dairy_confined.frm", "dairy_grazing.frm", "dairy_bedded_pack.frm", "dairy_slatted_digester.frm",
      "dairy_acidified_slurry.frm", "beef_cow_calf.frm"},
     "The band of 150 to 300 g a day is for dry cows and older heifers; young heifers eat too little to "
     "reach "
     "it at a usual yield per kg of dry matter (the last column)."},
    {{"Enteric methane", "beef cows: enteric"},
     {"beef_cow_calf.frm"},
     "Enteric methane outside the feedlot is a share of a ceiling that on a beef farm is 36.8 MJ a day "
     "(45.98 on a dairy). The cows' yield per kg of dry matter (the last column) is the usual one; their "
     "methane a head follows their intake, which their energy need (maintenance at their weight, a calf's "
     "milk for part of the year) keeps below what the band asks at that yield, and the herd's figure follows "
     "the cows'."},
    {{"Nitrogen excretion, whole herd"},
     {"beef_cow_calf.frm"},
     "The excretion is the N the herd eats less what it keeps in milk and growth, a few per cent of it on a "
     "cow-calf farm (the nitrogen balance's rows), so it follows the crude protein of what the herd eats, "
     "grazed pasture and hay richer in it than a beef cow needs; "
     "and the band counts the suckling calves as excreting none, while the figure holds what they excrete of "
     "the feed they eat."},
    {{"backgrounding cattle: enteric"},
     {"beef_backgrounding.frm"},
     "The feedlot band is set for finishing cattle; the backgrounding cattle are lighter and eat less, at a "
     "yield per kg of dry matter within its band (the last column)."},
    {{"finishing cattle: g CH4/kg DM"},
     {"beef_backgrounding.frm"},
     "Feedlot cattle's enteric methane comes from an equation in the animal's body weight, the square of its "
     "intake and the fat, protein and fibre it eats, not from a fixed share of the feed's energy; for the "
     "finishing cattle's weight and intake it gives a little more per kg of dry matter than the band of "
     "high-grain finishing rations."},
    {{"Carbon footprint"},
     {"beef_backgrounding.frm"},
     "The footprint is per kg of net live weight sold, and a beef farm's footprint counts none of the "
     "emissions of raising the cattle it buys in (only a dairy's bought replacements carry an off-farm "
     "footprint); the band covers beef from the cow-calf herd on, while a farm that buys feeder cattle and "
     "sells them finished shows its own part alone."},
};

// The verdicts of the page: in band, or above or below it with the number
// of the reason why; the figures no reason explains and the reasons used.
class Verdicts {
public:
    std::string Of(const std::string& farm, const std::string& figure, double value,
                   const std::optional<Band>& band) {
        if (!band) return "";
        if (value >= band->low && value <= band->high) return "in band";
        const char* side = value < band->low ? "below" : "above";
        for (std::size_t r = 0; r < std::size(kReasons); ++r) {
            if (Names(kReasons[r].figures, figure) &&
                (kReasons[r].farms.empty() || Names(kReasons[r].farms, farm))) {
                used_[r] = true;
                return std::string("**") + side + "** (" + std::to_string(r + 1) + ")";
            }
        }
        unexplained_.push_back(farm + ": " + figure + " " + Number(value) + " is " + side + " its band " +
                               BandText(band));
        return std::string("**") + side + "**";
    }

    const std::vector<std::string>& Unexplained() const { return unexplained_; }
    bool Used(std::size_t reason) const { return used_[reason]; }

private:
    static bool Names(const std::vector<std::string>& names, const std::string& name) {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }
    std::vector<std::string> unexplained_;
    std::vector<bool> used_ = std::vector<bool>(std::size(kReasons), false);
};

// The animal the bar graph counts per: cows, else finishing cattle, else
// backgrounding cattle and stockers.
double AnimalCount() {
    if (FDCOW.NumberOfCows > 0) return FDCOW.NumberOfCows;
    if (FDCOW.NumberOfFinishing > 0) return FDCOW.NumberOfFinishing;
    const int count = FDCOW.NumberOfOlderHeifers + FDCOW.NumberOfStockers;
    return count > 0 ? count : 1;
}

// Means over the run's years of the annual rows and of the daily series' yearly means.
struct RunMeans {
    int years;
    double Mean(float (*value)(int)) const {
        double sum = 0.0;
        for (int y = 1; y <= years; ++y) sum += value(y);
        return sum / years;
    }
};

float EntericC(int y) {
    return MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, y);
}  // [t C]
float ManureC(int y) {
    return MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, y);
}  // [t C]
float ExcretedN(int y) {
    return MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) -
           MANURE.NitrogenBalanceRows(NitrogenRow::OwnBedding, y);
}
float Intake(int y) {
    return FDCOW.FeedUseRows(FeedUseRow::Intake, y);
}  // [t DM]
float Footprint(int y) {
    return MANURE.GhgFootprintRows(GhgRow::Footprint, y);
}
float EntericShare(int y) {
    return MANURE.GhgFootprintRows(GhgRow::FirstShare, y);
}
float ManureShare(int y) {
    return MANURE.GhgFootprintRows(Shifted(GhgRow::FirstShare, 1), y);
}
template <Gas kGas, Source kSeries>
float DailyMean(int y) {
    return MANURE.Emissions(kGas).YearMean(kSeries, y);  // [kg/day]
}
float NitrousOxide(int y) {  // direct (housing to grazing) and indirect [kg/day]
    float sum = 0.0f;
    for (Source s : Each(Source::Housing, Source::HousingAndStorage))
        sum += MANURE.Emissions(Gas::NitrousOxide).YearMean(s, y);
    return sum;
}

// One animal class of the last simulated year: its mean head count and, per
// head, its intake, intake share of body weight and enteric methane.
struct ClassYear {
    double heads = 0.0;
    double intake = 0.0;       // [kg DM/day]
    double weightShare = 0.0;  // [% of body weight]
    double enteric = 0.0;      // [kg CH4/year], by the barn's equation
    double yield = 0.0;        // [g CH4 per kg DM eaten]
};

ClassYear LastYearOfClass(AnimalGroup group) {
    const bool monthly =
        Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, DairyGroup::EarlyLactation, 1) != 0.0f;
    const int months = monthly ? 12 : 1;
    ClassYear c;
    double headMonths = 0.0, intake = 0.0, share = 0.0, enteric = 0.0;
    for (int m = 1; m <= months; ++m) {
        const double heads = Herd.GroupMonthTables(MonthTable::Animals, group, m);
        if (!(heads > 0.0)) continue;
        const double dmi = Herd.GroupMonthTables(MonthTable::Intake, group, m);
        const double weight = Herd.GroupMonthTables(MonthTable::BodyWeight, group, m);
        headMonths += heads;
        intake += heads * dmi;
        share += weight > 0.0 ? heads * 100.0 * dmi / weight : 0.0;
        enteric += heads * EntericMethane(group, m) * kDays;
    }
    if (headMonths > 0.0) {
        c.heads = headMonths / months;
        c.intake = intake / headMonths;
        c.weightShare = share / headMonths;
        c.enteric = enteric / headMonths;
        c.yield = c.intake > 0.0 ? 1000.0 * c.enteric / kDays / c.intake : 0.0;
    }
    return c;
}

// Share of the last year's excreted N that fell in housing: the day's herd
// excretion weighted by the share of the day the manure is collected.
double HousedShareOfExcretedN() {
    double housed = 0.0, all = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const int m = std::min(static_cast<int>(static_cast<float>(d) / 30.5f + 1.0f), 12);
        const double n = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total);
        housed += Chain.ConfinementFraction(d) * n;
        all += n;
    }
    return all > 0.0 ? housed / all : 0.0;
}

struct Example {
    const char* farm;
    const char* description;
};

const Example kExamples[] = {
    {"dairy_confined.frm", "100 Holstein cows, free stalls, slurry pit, broadcast"},
    {"dairy_grazing.frm", "80 Jersey cows grazing April to October, tie stalls, stacked solid manure"},
    {"dairy_bedded_pack.frm", "The confined dairy on a composting bedded pack, stacked manure"},
    {"dairy_slatted_digester.frm",
     "The confined dairy on slats over a pit, digester, flared tank, injection"},
    {"dairy_acidified_slurry.frm", "The confined dairy with acidified, crusted slurry, band spread"},
    {"beef_cow_calf.frm", "100 spring-calving beef cows, dry lots in winter, grazing April to November"},
    {"beef_backgrounding.frm", "400 steers backgrounded and finished on dry lots"},
    {"crop_farm.frm", "Corn grain and hay sold, dairy slurry imported"},
};

// Runs one farm for `years` years from `examples` in the scratch `folder`
// and writes its section of the report. False when the run does not end
// normally or a value is not finite, after saying so on stderr.
bool ReportFarm(const Example& example, const std::filesystem::path& examples,
                const std::filesystem::path& folder, int years, const std::string& programFolder,
                Verdicts& verdicts, std::string& report) {
    const std::vector<std::string> arguments = {(examples / example.farm).string(), "--years",
                                                std::to_string(years), "--dir", folder.string()};
    if (run_farm::RunFarm(arguments, programFolder) != run_farm::kSuccess ||
        GENERAL.RunControl.SimulationYear != years + 1) {
        std::fprintf(stderr, "plausibility_report: %s did not run its %d years\n", example.farm, years);
        return false;
    }
    bool finite = true;
    auto verdict = [&](const std::string& figure, double value, const std::optional<Band>& band) {
        if (!std::isfinite(value)) {
            std::fprintf(stderr, "plausibility_report: %s: %s is not finite\n", example.farm, figure.c_str());
            finite = false;
        }
        return verdicts.Of(example.farm, figure, value, band);
    };

    report += "\n## " + std::string(example.farm) + "\n\n" + example.description + ".\n\n";
    const int farmType = GENERAL.FarmType;
    if (farmType == FarmTypes::Crop) {
        report += "A crop farm keeps no animals: nothing per animal to compare.\n";
        return true;
    }
    const bool dairy = farmType == FarmTypes::Dairy;
    const bool backgrounding = farmType == FarmTypes::BeefBackgrounding;
    auto bandsOf = [&](AnimalGroup g) -> const ClassBands& {
        if (backgrounding && g == BeefGroup::Yearlings) return kBackgroundingCattle;
        return dairy ? kDairyClasses[Position(g) - 1] : kBeefClasses[Position(g) - 1];
    };
    const RunMeans run{years};
    const double count = AnimalCount();
    const char* per = dairy ? "cow" : FDCOW.NumberOfCows > 0 ? "cow" : "head";
    const std::string perAnimal = std::string("per ") + per + " and year";

    // The herd's classes in the last year, and the herd bands built from the
    // classes' bands weighted by their head counts; a class without a band
    // enters a herd band at its modelled value.
    ClassYear year[6];
    double entericLow = 0.0, entericHigh = 0.0, nLow = 0.0, nHigh = 0.0;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        year[Position(g) - 1] = LastYearOfClass(g);
        const ClassYear& c = year[Position(g) - 1];
        const ClassBands& b = bandsOf(g);
        entericLow += c.heads * (b.enteric ? b.enteric->low : c.enteric);
        entericHigh += c.heads * (b.enteric ? b.enteric->high : c.enteric);
        if (b.excretedN) {
            nLow += c.heads * b.excretedN->low * kDays;
            nHigh += c.heads * b.excretedN->high * kDays;
        }
    }
    // Calves (beef group 1) have no excretion band: their share of the modelled
    // excretion is not known apart, so the band adds none for them and says so.
    const bool calves = !dairy && year[0].heads > 0.0;

    const double excreted = run.Mean(ExcretedN);  // [kg N]
    std::vector<Line> lines;
    lines.push_back({"Enteric methane", "kg CH4 " + perAnimal,
                     1000.0 * run.Mean(EntericC) * kMethanePerCarbon / count,
                     Band{entericLow / count, entericHigh / count},
                     "the classes' bands (below) weighted by their head counts"});
    // A bedded pack kept over a month takes the methane conversion of liquid
    // slurry; stacked solid manure or manure spread daily emits little.
    // The housing of the cows, or of the cattle on a farm without cows.
    const int housing = FDCOW.NumberOfCows > 0 ? GENERAL.CowHousing : GENERAL.HeiferHousing;
    const bool pack = housing == HousingCode::BeddedPack;
    const bool solid = !pack && (MANURE.ManureType(ManureSystem::First) <= ManureTypeCode::SemiSolid ||
                                 MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) <= 1);
    lines.push_back({"Manure methane", "kg CH4 " + perAnimal,
                     1000.0 * run.Mean(ManureC) * kMethanePerCarbon / count,
                     solid ? Band{1, 10} : Band{20, 100},
                     pack    ? "deep bedding over a month: the liquid-slurry band"
                     : solid ? "solid manure or daily spread"
                             : "liquid storage, climate dependent"});

    // Ammonia by source.
    const double housingNh3 = kDays * run.Mean(DailyMean<Gas::Ammonia, Source::Housing>);
    std::optional<Band> housingBand;
    std::string housingNote = "no per-animal band for this housing";
    if (housing >= HousingCode::FreeStallAndLot) {
        housingBand = Band{5, 16};
        housingNote = "naturally ventilated free stalls, scraped";
    } else if (housing == HousingCode::TieStall) {
        housingBand = Band{2.5, 8};
        housingNote = "tie stalls: about half of free stalls";
    }
    lines.push_back(
        {"Ammonia, housing", "kg NH3 " + perAnimal, housingNh3 / count, housingBand, housingNote});
    // The same as a share of the N excreted in housing: free stalls lose
    // 5-20 %, tie stalls about half of that, open dry lots 30-60 %, bedded
    // packs 10-30 %.
    std::optional<Band> shareBand;
    const char* shareNote = "no band for this housing";
    if (housing >= HousingCode::FreeStallAndLot) {
        shareBand = Band{5, 20};
        shareNote = "free stalls";
    } else if (housing == HousingCode::TieStall) {
        shareBand = Band{2.5, 10};
        shareNote = "tie stalls";
    } else if (housing == HousingCode::DryLot) {
        shareBand = Band{30, 60};
        shareNote = "open dry lots";
    } else if (pack) {
        shareBand = Band{10, 30};
        shareNote = "bedded packs, poorly constrained";
    }
    const double housedN = excreted * HousedShareOfExcretedN();
    lines.push_back({"Ammonia N, housing", "% of the N excreted in housing",
                     housedN > 0.0 ? 100.0 * housingNh3 / kAmmoniaPerNitrogen / housedN : 0.0, shareBand,
                     shareNote});
    lines.push_back({"Ammonia, manure storage", "kg NH3 " + perAnimal,
                     kDays * run.Mean(DailyMean<Gas::Ammonia, Source::Storage>) / count, std::nullopt,
                     "bands are per m2 or per TAN stored, not per animal"});
    lines.push_back({"Ammonia, field", "kg NH3 " + perAnimal,
                     kDays * run.Mean(DailyMean<Gas::Ammonia, Source::Field>) / count, std::nullopt,
                     "bands are shares of the TAN applied, not per animal"});
    lines.push_back({"Ammonia, grazing", "kg NH3 " + perAnimal,
                     kDays * run.Mean(DailyMean<Gas::Ammonia, Source::Grazing>) / count, std::nullopt,
                     "bands are shares of the urine N (see the pasture's figures)"});
    const double wholeNh3 = kDays * run.Mean(DailyMean<Gas::Ammonia, Source::WholeFarm>);
    const bool feedlot = FDCOW.NumberOfCows == 0;
    std::optional<Band> wholeBand;
    if (dairy) wholeBand = Band{20, 45};
    if (feedlot) wholeBand = Band{15, 25};
    lines.push_back({"Ammonia, whole farm", "kg NH3 " + perAnimal, wholeNh3 / count, wholeBand,
                     dairy     ? "dairy whole farm"
                     : feedlot ? "feedlot"
                               : "no per-cow band for cow-calf farms"});
    lines.push_back({"Ammonia N, whole farm", "% of excreted N",
                     excreted > 0.0 ? 100.0 * wholeNh3 / kAmmoniaPerNitrogen / excreted : 0.0,
                     dairy ? std::optional<Band>(Band{20, 40}) : std::nullopt,
                     dairy ? "dairy whole farm" : "no band for beef farms"});

    lines.push_back({"Nitrous oxide, direct and indirect", "kg N2O " + perAnimal,
                     kDays * run.Mean(NitrousOxide) / count, Band{1, 3}, "per cow; applied to every herd"});
    lines.push_back({"Nitrous oxide, housing and storage", "kg N2O " + perAnimal,
                     kDays *
                         (run.Mean(DailyMean<Gas::NitrousOxide, Source::Housing>) +
                          run.Mean(DailyMean<Gas::NitrousOxide, Source::Storage>)) /
                         count,
                     kNone, "the manure's share of the above"});
    lines.push_back({"Nitrous oxide, field and pasture soils", "kg N2O " + perAnimal,
                     kDays *
                         (run.Mean(DailyMean<Gas::NitrousOxide, Source::Field>) +
                          run.Mean(DailyMean<Gas::NitrousOxide, Source::Grazing>)) /
                         count,
                     kNone, "the crops' and the pasture's share"});
    lines.push_back({"Nitrous oxide, indirect", "kg N2O " + perAnimal,
                     kDays * run.Mean(DailyMean<Gas::NitrousOxide, Source::HousingAndStorage>) / count, kNone,
                     "from the ammonia and the nitrate leached"});
    lines.push_back({"Dry-matter intake, whole herd", std::string("t DM ") + perAnimal,
                     run.Mean(Intake) / count, dairy ? std::optional<Band>(Band{8.5, 11}) : std::nullopt,
                     dairy ? "dairy herd with its replacements" : "per class below"});
    lines.push_back({"Nitrogen excretion, whole herd", "kg N " + perAnimal, excreted / count,
                     Band{nLow / count, nHigh / count},
                     calves ? "the classes' bands weighted by their head counts; suckling calves count 0"
                            : "the classes' bands weighted by their head counts"});
    lines.push_back({"Carbon footprint",
                     dairy ? "kg CO2e per kg corrected milk" : "kg CO2e per kg live weight sold",
                     run.Mean(Footprint), dairy ? Band{0.8, 1.4} : Band{10, 25},
                     dairy ? "confinement dairy, AR6 weights" : "beef"});
    lines.push_back({"Enteric share of the footprint", "%", run.Mean(EntericShare),
                     dairy ? std::optional<Band>(Band{40, 50}) : std::nullopt,
                     dairy ? "dairy" : "no band for beef"});
    lines.push_back({"Manure share of the footprint", "%", run.Mean(ManureShare),
                     dairy ? std::optional<Band>(Band{15, 30}) : std::nullopt,
                     dairy ? "dairy" : "no band for beef"});

    char heading[160];
    std::snprintf(heading, sizeof heading, "Per %s (%.0f), mean of %d years:\n\n", per, count, years);
    report += heading;
    report += "| quantity | unit | value | published band | | band from |\n|---|---|---:|---|---|---|\n";
    for (const Line& line : lines) {
        report += "| " + line.quantity + " | " + line.unit + " | " + Number(line.value) + " | " +
                  BandText(line.band) + " | " + verdict(line.quantity, line.value, line.band) + " | " +
                  line.bandNote + " |\n";
    }

    // The classes, per head, in the last year.
    report += "\nPer head of each class in the last year (enteric methane by the barn's equation):\n\n";
    report +=
        "| class | head | DMI kg DM/day | band | | DMI % BW | band | | enteric kg CH4/year | band | | "
        "g CH4/kg DM | band | |\n";
    report += "|---|---:|---:|---|---|---:|---|---|---:|---|---|---:|---|---|\n";
    for (AnimalGroup g : Each<AnimalGroup>()) {
        const ClassYear& c = year[Position(g) - 1];
        if (!(c.heads > 0.0)) continue;
        const ClassBands& b = bandsOf(g);
        const Line cells[] = {{"DMI", "", c.intake, b.intake, ""},
                              {"DMI % BW", "", c.weightShare, b.weightShare, ""},
                              {"enteric", "", c.enteric, b.enteric, ""},
                              {"g CH4/kg DM", "", c.yield, b.yield, ""}};
        report += "| " + std::string(b.name) + " | " + Number(c.heads);
        for (const Line& cell : cells) {
            report += " | " + Number(cell.value) + " | " + BandText(cell.band) + " | " +
                      verdict(std::string(b.name) + ": " + cell.quantity, cell.value, cell.band);
        }
        report += " |\n";
    }
    return finite;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: plausibility_report EXAMPLES_FOLDER PAGE.md\n");
        return run_farm::kBadArguments;
    }
    try {
        const std::filesystem::path examples = argv[1], page = argv[2];
        const std::string programFolder = run_farm::ProgramFolder(argv[0]);
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / ("plausibility_report." + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);

        std::string report =
            "# Plausibility of the example farms\n\n"
            "Each bundled farm run for " +
            std::to_string(kYears) +
            " weather years; per animal and year, beside the published bands they should fall in "
            "(typical ranges from NRC, IPCC 2006 and 2019, ASABE and dairy and beef LCA studies; "
            "plausibility bands, not targets). Herd values are means over the years; the classes "
            "are those of the last year. A figure outside its band carries the number of the reason "
            "[below](#why-figures-fall-outside-their-bands) why the model puts it there.\n\n"
            "Written by `scripts/pin_outputs.sh` (through `tests/tools/plausibility_report.cpp`) "
            "whenever it rewrites the pinned outputs; the test `plausibility_page` fails while this "
            "page differs from what the model gives.\n";
        Verdicts verdicts;
        bool ran = true;
        for (const Example& example : kExamples)
            ran = ReportFarm(example, examples, scratch, kYears, programFolder, verdicts, report) && ran;
        std::filesystem::remove_all(scratch);
        if (!ran) return run_farm::kFailure;

        report += "\n## Why figures fall outside their bands\n\n";
        bool explained = verdicts.Unexplained().empty();
        for (std::size_t r = 0; r < std::size(kReasons); ++r) {
            report += std::to_string(r + 1) + ". " + kReasons[r].text + "\n";
            if (!verdicts.Used(r)) {
                std::fprintf(stderr,
                             "plausibility_report: reason %zu explains no figure outside its band: %s\n",
                             r + 1, kReasons[r].text);
                explained = false;
            }
        }
        for (const std::string& figure : verdicts.Unexplained())
            std::fprintf(stderr, "plausibility_report: no reason explains %s\n", figure.c_str());

        std::ofstream out(page, std::ios::binary);
        out << report;
        out.close();
        if (!out) {
            std::fprintf(stderr, "plausibility_report: cannot write %s\n", page.string().c_str());
            return run_farm::kFailure;
        }
        if (!explained) {
            std::fprintf(stderr,
                         "plausibility_report: wrote %s, but each figure outside its band needs a reason in "
                         "kReasons of tests/tools/plausibility_report.cpp, and each reason a figure\n",
                         page.string().c_str());
            return run_farm::kFailure;
        }
        return run_farm::kSuccess;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plausibility_report: %s\n", e.what());
        return run_farm::kFailure;
    }
}
