// The plausibility report of the bundled farms: each example farm is run
// through the headless driver, and per animal and year its enteric and manure
// methane, ammonia by source, nitrous oxide, dry-matter intake, nitrogen
// excretion and carbon footprint are written beside the published bands they
// should fall in, with a mark for each value outside. The test writes the
// report and fails only when a run fails or a value is not finite: a value
// outside its band is for a person to explain, not a fault by itself.
//
// The report goes to "plausibility.md" in the test's working folder (the
// build's tests folder), or to $FARM_PLAUSIBILITY_REPORT. Runs cover 10
// weather years, 2 in a sanitizer build, or $FARM_PLAUSIBILITY_YEARS (the
// copy in docs/plausibility.md is a Release run of 25 years).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "example_run_support.h"
#include "model/herd_state.h"
#include "model/manure/barn_gases.h"
#include "model/manure/manure_codes.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultYears = 2;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kDefaultYears = 2;
#else
constexpr int kDefaultYears = 10;
#endif
#else
constexpr int kDefaultYears = 10;
#endif

constexpr double kDays = 365.0;
constexpr double kMethanePerCarbon = 16.0 / 12.0;
constexpr double kAmmoniaPerNitrogen = 1.216;

int ReportYears() {
    if (const char* text = std::getenv("FARM_PLAUSIBILITY_YEARS")) {
        const int years = std::atoi(text);
        if (years >= 1 && years <= 25) return years;
    }
    return kDefaultYears;
}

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

std::string Verdict(const Line& line) {
    if (!line.band) return "";
    if (line.value < line.band->low) return "**below**";
    if (line.value > line.band->high) return "**above**";
    return "in band";
}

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
    const bool monthly = Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, DairyGroup::EarlyLactation, 1) != 0.0f;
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

// Runs one farm and writes its section of the report.
void ReportFarm(const Example& example, int years, std::string& report) {
    SCOPED_TRACE(example.farm);
    example_run::RunExampleFarm(example.farm, years);
    if (::testing::Test::HasFatalFailure()) return;

    report += "\n## " + std::string(example.farm) + "\n\n" + example.description + ".\n\n";
    const int farmType = GENERAL.FarmType;
    if (farmType == FarmTypes::Crop) {
        report += "A crop farm keeps no animals: nothing per animal to compare.\n";
        return;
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
        EXPECT_TRUE(std::isfinite(line.value)) << line.quantity;
        report += "| " + line.quantity + " | " + line.unit + " | " + Number(line.value) + " | " +
                  BandText(line.band) + " | " + Verdict(line) + " | " + line.bandNote + " |\n";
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
        const Line cells[] = {{"", "", c.intake, b.intake, ""},
                              {"", "", c.weightShare, b.weightShare, ""},
                              {"", "", c.enteric, b.enteric, ""},
                              {"", "", c.yield, b.yield, ""}};
        report += "| " + std::string(b.name) + " | " + Number(c.heads);
        for (const Line& cell : cells) {
            EXPECT_TRUE(std::isfinite(cell.value)) << b.name;
            report += " | " + Number(cell.value) + " | " + BandText(cell.band) + " | " + Verdict(cell);
        }
        report += " |\n";
    }
}

TEST(PlausibilityReport, EveryExampleFarmBesideItsPublishedBands) {
    const int years = ReportYears();
    const char* target = std::getenv("FARM_PLAUSIBILITY_REPORT");
    const std::filesystem::path path = target && *target
                                           ? std::filesystem::path(target)
                                           : std::filesystem::current_path() / "plausibility.md";

    std::string report =
        "# Plausibility of the example farms\n\n"
        "Each bundled farm run for " +
        std::to_string(years) +
        " weather years; per animal and year, beside the published bands they should fall in "
        "(typical ranges from NRC, IPCC 2006 and 2019, ASABE and dairy and beef LCA studies; "
        "plausibility bands, not targets). Herd values are means over the years; the classes "
        "are those of the last year. Written by the test PlausibilityReport.\n";
    for (const Example& example : kExamples) ReportFarm(example, years, report);

    std::ofstream out(path, std::ios::binary);
    ASSERT_TRUE(out) << path;
    out << report;
    std::printf("plausibility report: %s\n", path.string().c_str());
}

}  // namespace
