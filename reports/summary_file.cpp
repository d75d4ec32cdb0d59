// The summary file (.SMR): feed use, emissions per animal and per farm, and
// the footprints, as means (and SDs) over the simulated years.
// Each section is one table whose columns widen where a number needs it.
// Called by: WriteSummary. Calls: TextTable, report_format, the output-file
// helpers (output_file.h), FieldText.
#include "reports/summary_file.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "records/physical_constants.h"
#include "reports/output_file.h"
#include "reports/report_format.h"
#include "reports/text_table.h"
#include "reports/year_stats.h"

namespace {

// `UnitSystem` of the run, for the section writers: 1 metric, otherwise English.
int SummaryUnits = 1;

// Section headings.
constexpr int kFeedUseHeading = 2;
// WriteSummaryHeading writes nothing for a kind other than these two.
constexpr int kEmissionHeading = 3;

// Feed amounts within this of 0 are not worth a row of their own [t or ton].
constexpr float kSmallAmount = 0.49f;
// FootprintLabel pads a shorter label with blanks to this width, so unit and numbers start in one
// column. A longer label is kept whole and pushes its row's numbers to the right.
constexpr std::size_t kFootprintLabelWidth = 40;

// A tab, 81 underscores and a blank line. It rules off the feed use and emission headings, and
// closes each of those sections.
const std::string kLongSeparator = "\t" + std::string(81, '_') + "\n\n";
// Footprint rows are printed with their line end first, so this rule starts with a line end to
// land on a fresh line after the last row.
const std::string kFootprintSeparator = "\n\t" + std::string(81, '_') + "\n";

// Unit columns of the summary for one unit system. The section formats print most of them with a
// field width (%6s, %7s), so a shorter text is right-aligned; blanks inside the others keep the
// metric and English rows the same width.
struct UnitTexts {
    const char* dryMatter;
    const char* weight;
    const char* milk;
    const char* correctedMilk;
    const char* manure;
    const char* water;
    const char* greenhouseGas;
    const char* energy;
    const char* perFeed;
    const char* perFpcm;
    const char* perBw;
    const char* energyPerFeed;
    const char* energyPerFpcm;
    const char* energyPerBw;
};

constexpr UnitTexts kMetricTexts{.dryMatter = "  t DM",
                                 .weight = "  kg   ",
                                 .milk = "  L/cow",
                                 .correctedMilk = " kg/cow",
                                 .manure = "  t    ",
                                 .water = " Mg",
                                 .greenhouseGas = " kg",
                                 .energy = " MJ ",
                                 .perFeed = "kg/kg feed",
                                 .perFpcm = "kg/kg FPCM",
                                 .perBw = " kg/kg BW ",
                                 .energyPerFeed = " MJ/kg feed ",
                                 .energyPerFpcm = " MJ/kg FPCM ",
                                 .energyPerBw = "  MJ/kg BW  "};
constexpr UnitTexts kEnglishTexts{.dryMatter = "ton DM",
                                  .weight = "lb     ",
                                  .milk = "lb/cow",
                                  .correctedMilk = "lb/cow",
                                  .manure = "ton    ",
                                  .water = "ton",
                                  .greenhouseGas = " lb",
                                  .energy = "MBtu",
                                  .perFeed = "lb/lb feed",
                                  .perFpcm = "lb/lb FPCM",
                                  .perBw = " lb/lb BW ",
                                  .energyPerFeed = "MBtu/lb feed",
                                  .energyPerFpcm = "MBtu/lb FPCM",
                                  .energyPerBw = "MBtu/lb BW  "};

// SummaryUnits is set by WriteSummaryFile before any section writer runs; every code other than
// metric gets the English texts.
const UnitTexts& Units() {
    return SummaryUnits == UnitSystemCode::Metric ? kMetricTexts : kEnglishTexts;
}

// A statistics row holds its entries in StatEntry order, and the codes are taken as counted from
// 1, hence the index minus one.
float Mean(const float* statsRow) {
    return statsRow[StatEntry::Mean - 1];
}
float Sd(const float* statsRow) {
    return statsRow[StatEntry::StandardDeviation - 1];
}

// Decides "cow" against "head" in the emission heading and whether a dairy farm's footprints are
// per corrected milk.
bool HasCows() {
    return CurrentFarm().Cows >= 1;
}

// The divisor of every per-animal value: the cows when there is at least one;
// otherwise the young stock of the farm type. A count of 0 becomes 1.
int AnimalCount() {
    const FarmRecord& farm = CurrentFarm();
    int n;
    // Backgrounding weighs stockers and finishing cattle by the months of their periods over 12,
    // each product cut to a whole number on its own: 10 stockers for 6 months and 5 finishing
    // cattle for 4 months give 5 + 1 = 6.
    if (farm.Cows >= 1)
        n = farm.Cows;
    else if (farm.FarmType == FarmTypes::Beef)
        n = farm.OlderHeifers + farm.Stockers + farm.FinishingCattle;
    else if (farm.FarmType == FarmTypes::BeefBackgrounding)
        n = static_cast<int>(static_cast<float>(farm.Stockers) * farm.BackgroundingPeriod / 12.0f) +
            static_cast<int>(static_cast<float>(farm.FinishingCattle) * farm.FinishingPeriod / 12.0f);
    else
        n = farm.OlderHeifers + farm.YoungHeifers;
    // A count of 0 becomes 1, so the per-animal divisions in the gas rows never divide by zero.
    return n == 0 ? 1 : n;
}

// "<name> purchased" for a supplement code of the farm. Code 0, and any code
// outside the list, gives the general label.
std::string SupplementLabel(int code, bool undegradable) {
    // Codes 1 to 6 index this list from 0; code 7 takes the user's supplement name.
    static const char* const kCrudeProtein[] = {"Canola seed meal",  "Corn gluten meal",  "Cotton seed meal",
                                                "Soybean meal, 44%", "Soybean meal, 48%", "Urea"};
    static const char* const kUndegradable[] = {
        "Blood meal",        "Brewers grain",        "Corn gluten meal, 60%",
        "Cotton seed",       "Distillers grain",     "Feather meal",
        "Fish meal",         "Meat and bone meal",   "Soybean meal, expellers",
        "Soybean seed, raw", "Soybean seed, roasted"};
    // Each user code is one past its list: six crude protein entries, eleven undegradable ones. A
    // code equal to it takes its name from the live farm record.
    constexpr int kCrudeProteinUser = 7, kUndegradableUser = 12;
    const FarmRecord& farm = CurrentFarm();
    if (!undegradable) {
        // Code 4, for example, gives "Soybean meal, 44% purchased".
        if (code >= 1 && code < kCrudeProteinUser) return std::string(kCrudeProtein[code - 1]) + " purchased";
        if (code == kCrudeProteinUser)
            return std::string(FieldText(farm.UserCrudeProteinName)) + " purchased";
        return "Crude Protein supplement purchased";
    }
    // Code 3, for example, gives "Corn gluten meal, 60% purchased".
    if (code >= 1 && code < kUndegradableUser) return std::string(kUndegradable[code - 1]) + " purchased";
    if (code == kUndegradableUser) return std::string(FieldText(farm.UserUndegradableName)) + " purchased";
    return "Undegradable protein supplement purchased";
}

std::string FootprintLabel(std::string_view label) {
    std::string padded(label);
    // Only pads; a label of 40 characters or more is never cut.
    if (padded.size() < kFootprintLabelWidth) padded.resize(kFootprintLabelWidth, ' ');
    return padded;
}

// As in CStatTable, the title goes in through Fixed, while the rules and column header lines go in
// through Text.
void WriteSummaryHeading(TextTable& table, int kind) {
    if (kind == kFeedUseHeading) {
        table.Fixed("\t                                 ANNUAL FEED USE\n");
        table.Text(kLongSeparator);
        table.Text("\t                                                Unit         Mean          SD\n");
        table.Text(kLongSeparator);
    } else if (kind == kEmissionHeading) {
        table.Fixed("\t                                GASEOUS EMISSIONS\n");
        table.Text(kLongSeparator);
        table.Text("\t                                   Average daily                Total annual\n");
        // "cow " keeps a blank so that it fills %4s like "head". The label follows the same test
        // as AnimalCount, whose count divides the per-animal columns.
        const char* animal = HasCows() ? "cow " : "head";
        if (SummaryUnits == UnitSystemCode::Metric)
            table.Text(
                FormatText("\t                                 kg/%4s       kg             kg/%4s       kg\n",
                           animal, animal));
        else
            table.Text(
                FormatText("\t                                 lb/%4s       lb             lb/%4s       lb\n",
                           animal, animal));
        table.Text(kLongSeparator);
    }
}

void WriteSummaryFeedUse(TextTable& table, const GeneralRecord& general, const FdcowRecord& fdcow) {
    // Reads: GENERAL.ForageYearStats, FDCOW.FeedUseStats,
    // MilkCorrectionFactor and the herd counts, ManureProductionStats; the farm
    // record's farm type, supplement codes and names and other-supplement option.
    const UnitTexts& u = Units();
    const FarmRecord& farm = CurrentFarm();
    // One statistics row of a FeedUseStats column, read through Mean and Sd.
    auto feed = [&](FeedUseRow column) { return fdcow.FeedUseStats.row(column); };
    // A mean of 0 or more is a sale, a negative one a purchase; both texts have 9 characters so
    // the columns stay aligned. The amount itself is printed as its absolute value: a mean of
    // -12.4 shows as "purchased" and 12.
    auto sold = [](float mean) { return mean >= 0.0f ? "sold     " : "purchased"; };

    // Forages and feeds produced.
    struct Produced {
        const float* stats;
        const char* label;
    };
    // Each label is padded to one length, so the unit column lines up across the produced rows.
    const Produced produced[] = {
        {general.ForageYearStats.row(ForageYearRow::HqHay), "High-quality hay produced             "},
        {general.ForageYearStats.row(ForageYearRow::LqHay), "Low-quality hay produced              "},
        {general.ForageYearStats.row(ForageYearRow::HqSilage), "High-quality silage produced          "},
        {general.ForageYearStats.row(ForageYearRow::LqSilage), "Low-quality silage produced           "},
        {feed(FeedUseRow::GrainCropSilageProduced), "Grain crop silage produced            "},
        {feed(FeedUseRow::HmGrainProduced), "High-moisture grain produced          "},
        {feed(FeedUseRow::DryGrainProduced), "Dry grain produced                    "},
    };
    // A product whose mean is exactly 0 gets no row.
    for (const Produced& p : produced)
        if (Mean(p.stats) != 0.0f)
            table.Print("\t    %s      %6s  %9.0f   %9.0f\n", p.label, u.dryMatter, Mean(p.stats),
                        Sd(p.stats));

    // A farm without animals has nothing more to show.
    const int animals = fdcow.NumberOfCows + fdcow.NumberOfOlderHeifers + fdcow.NumberOfYoungHeifers +
                        fdcow.NumberOfStockers + fdcow.NumberOfFinishing;
    // The animal count comes from FDCOW's herd counts, not from the farm record.
    if (animals >= 1) {
        // Grazing.
        if (Mean(feed(FeedUseRow::Grazed)) != 0.0f)
            table.Print("\t    Grazed forage consumed                      %6s  %9.0f   %9.0f\n", u.dryMatter,
                        Mean(feed(FeedUseRow::Grazed)), Sd(feed(FeedUseRow::Grazed)));
        // Forage sold or bought.
        table.Print("\t    Forage %-10s                           %6s  %9.0f   %9.0f\n",
                    sold(Mean(feed(FeedUseRow::ForageSold))), u.dryMatter,
                    std::fabs(Mean(feed(FeedUseRow::ForageSold))), Sd(feed(FeedUseRow::ForageSold)));
        // Grain (or high-quality forage) sold or bought.
        const float other = Mean(feed(FeedUseRow::GrainSold));
        // An amount of at most 0.49 in either direction would print as 0 under %9.0f, so it gets
        // no row.
        if (std::fabs(other) > kSmallAmount) {
            // A positive OtherSupplement option labels this amount as grain; otherwise it is
            // labelled as high-quality forage.
            if (farm.OtherSupplement > 0)
                table.Print("\t    Grain %s                             %6s  %9.0f   %9.0f\n", sold(other),
                            u.dryMatter, std::fabs(other), Sd(feed(FeedUseRow::GrainSold)));
            else
                table.Print("\t    High quality forage %s               %6s  %9.0f   %9.0f\n", sold(other),
                            u.dryMatter, std::fabs(other), Sd(feed(FeedUseRow::GrainSold)));
        }
        // Protein supplements bought, or soybeans sold.
        if (Mean(feed(FeedUseRow::CpSupplementSold)) < -kSmallAmount)
            table.Print("\t    %-35s         %6s  %9.0f   %9.0f\n",
                        SupplementLabel(farm.CrudeProteinSupplement, false).c_str(), u.dryMatter,
                        -Mean(feed(FeedUseRow::CpSupplementSold)), Sd(feed(FeedUseRow::CpSupplementSold)));
        // In this column a negative mean is a purchased supplement and a positive one is soybeans
        // sold. Within 0.49 of 0 neither row is written.
        if (Mean(feed(FeedUseRow::UdpSupplementSold)) < -kSmallAmount)
            table.Print("\t    %-42s  %6s  %9.0f   %9.0f\n",
                        SupplementLabel(farm.UndegradableSupplement, true).c_str(), u.dryMatter,
                        -Mean(feed(FeedUseRow::UdpSupplementSold)), Sd(feed(FeedUseRow::UdpSupplementSold)));
        else if (Mean(feed(FeedUseRow::UdpSupplementSold)) > kSmallAmount)
            table.Print("\t    %-42s  %6s  %9.0f   %9.0f\n", "Soybeans sold", u.dryMatter,
                        Mean(feed(FeedUseRow::UdpSupplementSold)), Sd(feed(FeedUseRow::UdpSupplementSold)));
        // Minerals.
        table.Print("\t    Mineral and vitamin mix purchased           %6s  %9.0f   %9.0f\n", u.dryMatter,
                    -Mean(feed(FeedUseRow::Minerals)), Sd(feed(FeedUseRow::Minerals)));
        // Fat.
        if (Mean(feed(FeedUseRow::FatSold)) < 0.0f)
            table.Print("\t    Animal/vegetable oil Purchased          %10s  %9.0f   %9.0f\n", u.dryMatter,
                        -Mean(feed(FeedUseRow::FatSold)), Sd(feed(FeedUseRow::FatSold)));

        // Milk or weight sold.
        const float product = Mean(feed(FeedUseRow::MilkOrWeightSold));
        // Milk, the forage share and manure handled are shown only when something was sold.
        if (product > 0.0f) {
            const float productSd = Sd(feed(FeedUseRow::MilkOrWeightSold));
            // Farm types whose codes come before Beef print milk; the other types print the net
            // weight sold.
            if (farm.FarmType < FarmTypes::Beef) {
                // Metric milk is divided by kMilkDensity for the litre unit; English keeps the
                // amount in pounds.
                const float litres = SummaryUnits == UnitSystemCode::Metric ? kMilkDensity : 1.0f;
                // The corrected milk is the milk sold times FDCOW's correction factor, and so is
                // its SD.
                const float factor = fdcow.MilkCorrectionFactor;
                table.Print("\t    Milk production                            %7s  %9.0f   %9.0f\n", u.milk,
                            product / litres, productSd / litres);
                table.Print("\t    Fat and protein corrected milk production  %7s  %9.0f   %9.0f\n",
                            u.correctedMilk, product * factor, productSd * factor);
            } else {
                table.Print("\t    Net animal weight sold                       %7s%9.0f   %9.0f\n", u.weight,
                            product, productSd);
            }
            // Forage share of the feed, when there is any feed to share.
            const float forage =
                Mean(feed(FeedUseRow::ForageProduced)) + Mean(feed(FeedUseRow::GrainCropSilageProduced)) +
                Mean(feed(FeedUseRow::Grazed)) - Mean(feed(FeedUseRow::SilageSold)) -
                Mean(feed(FeedUseRow::HaySold)) - Mean(feed(FeedUseRow::GrainCropSilageSold));
            // The "sold" columns hold purchases as negative values, so subtracting them adds
            // bought feed. For example, 100 of high-moisture grain produced and a crude protein
            // column of -20 give a concentrate of 120.
            float concentrate =
                Mean(feed(FeedUseRow::HmGrainProduced)) + Mean(feed(FeedUseRow::DryGrainProduced));
            for (FeedUseRow column : {FeedUseRow::HmGrainSold, FeedUseRow::DryGrainSold,
                                      FeedUseRow::CpSupplementSold, FeedUseRow::UdpSupplementSold,
                                      FeedUseRow::Minerals, FeedUseRow::FatSold, FeedUseRow::ConcentrateSold})
                concentrate -= Mean(feed(column));
            // A zero total would divide by zero, so it gets no row.
            if (forage + concentrate != 0.0f) {
                const float share = 100.0f * forage / (forage + concentrate);
                // A share of 0 or below, or one that is not finite, is left out.
                if (share > 0.0f && std::isfinite(share))
                    table.Print("\t    Forage portion of feed                         %%    %9.1f\n", share);
            }
            // Read from the global ManureProductionStats, not from the records passed in.
            const float* handled = ManureProductionStats.row(ManureProductionRow::HousingWetMass);
            table.Print("\t    Manure handled                               %7s%9.0f   %9.0f\n", u.manure,
                        Mean(handled), Sd(handled));
        }
    }

    // The closing rule.
    table.Text(kLongSeparator);
    // Two further line ends follow the closing rule.
    table.Text("\n\n");
}

// One row of a gas: its label, the series and whether it shows only when the
// series' mean daily emission is above 0.
struct GasRow {
    const char* label;
    // Chooses the row of the statistics array through MeanHeadRow.
    Source series;
    bool onlyAboveZero;
};

// The gas line, then a row per series: m / N, m, 365 m / N and 365 m, m being
// the mean of the series' annual mean daily emission.
template <std::size_t Count>
void WriteGasRows(TextTable& table, const char* gasLine, const YearStats<12>& stats,
                  const GasRow (&rows)[Count], bool wideLabels) {
    // The divisor of every per-animal column, at least 1 for a count of 0.
    const float n = static_cast<float>(AnimalCount());
    table.Fixed(gasLine);
    for (const GasRow& row : rows) {
        // For example, a mean of 50 over 100 animals prints 0.500 in the first column and 50 in
        // the second.
        const float m = stats(MeanHeadRow(row.series), StatEntry::Mean);
        // The negated test also skips a mean that is NaN.
        if (row.onlyAboveZero && !(m > 0.0f)) continue;
        // The wider 24-character labels take three places from the first number, so both forms end
        // their numbers in the same columns: 4 + 24 + 1 + 9 against 4 + 21 + 1 + 12.
        if (wideLabels)
            table.Print("\t    %-24s %9.3f%12.0f%17.1f%12.0f\n", row.label, m / n, m, kDaysPerYearF * m / n,
                        kDaysPerYearF * m);
        else
            table.Print("\t    %-21s %12.3f%12.0f%17.1f%12.0f\n", row.label, m / n, m, kDaysPerYearF * m / n,
                        kDaysPerYearF * m);
    }
}

void WriteSummaryAmmonia(TextTable& table) {
    // Every ammonia row, the total among them, shows only when its mean is above 0.
    static const GasRow rows[] = {{"Housing facility    ", Source::Housing, true},
                                  {"Manure storage      ", Source::Storage, true},
                                  {"Field               ", Source::Field, true},
                                  {"Grazing             ", Source::Grazing, true},
                                  {"   Total farm       ", Source::WholeFarm, true}};
    WriteGasRows(table, "\tAmmonia\n", AmmoniaStats, rows, false);
}

void WriteSummaryHydrogenSulfide(TextTable& table) {
    // Housing, storage, field and total are always printed; grazing shows only when its mean is
    // above 0.
    static const GasRow rows[] = {{"Housing facility    ", Source::Housing, false},
                                  {"Manure storage      ", Source::Storage, false},
                                  {"Field applied manure", Source::Field, false},
                                  {"Grazing             ", Source::Grazing, true},
                                  {"   Total farm       ", Source::WholeFarm, false}};
    WriteGasRows(table, "\n\tHydrogen Sulfide\n", HydrogenSulfideStats, rows, false);
}

void WriteSummaryVoc(TextTable& table) {
    // Storage and field rows show only above 0; the silo, feeding, housing and total rows always
    // show.
    static const GasRow rows[] = {{"Silo face           ", VocSource::Silo, false},
                                  {"Silage feeding      ", VocSource::SilageFeeding, false},
                                  {"Housing manure      ", VocSource::HousingManure, false},
                                  {"Manure storage      ", VocSource::ManureStorage, true},
                                  {"Field applied manure", VocSource::FieldAndPasture, true},
                                  {"   Total farm       ", VocSource::WholeFarm, false}};
    WriteGasRows(table, "\n\tVOC (Ozone Equivalents)\n", VocStats, rows, false);
}

void WriteSummaryMethane(TextTable& table) {
    // Each source shows only above 0; the total is always printed.
    static const GasRow rows[] = {{"Housed animals      ", Source::Housing, true},
                                  {"Manure storage      ", Source::Storage, true},
                                  {"Field applied manure", Source::Field, true},
                                  {"Grazing animals     ", Source::Grazing, true},
                                  {"   Total emission   ", Source::WholeFarm, false}};
    WriteGasRows(table, "\n\tMethane\n", MethaneStats, rows, false);
}

void WriteSummaryNitrousOxide(TextTable& table) {
    // The housing-and-storage series of nitrous oxide holds the indirect emissions.
    static const GasRow rows[] = {{"Animal                  ", Source::Grazing, true},
                                  {"Housing manure          ", Source::Housing, true},
                                  {"Manure storage          ", Source::Storage, true},
                                  {"Farmland                ", Source::Field, true},
                                  {"Indirect sources        ", Source::HousingAndStorage, true},
                                  {"   Total emission       ", Source::WholeFarm, false}};
    // The only gas with 24-character labels, so it takes the wide row form.
    WriteGasRows(table, "\n\tNitrous Oxide\n", NitrousOxideStats, rows, true);
}

void WriteSummaryCarbonDioxide(TextTable& table) {
    // Reads: GhgFootprintStats row 5, the anthropogenic carbon dioxide of a year.
    const float a = GhgFootprintStats(GhgRow::AnthropogenicCo2, StatEntry::Mean);
    // No row unless the mean is above 0; the negated test also skips NaN.
    if (!(a > 0.0f)) return;
    const float n = static_cast<float>(AnimalCount());
    // For example, 36500 over 100 animals gives 365 in the annual per-animal column.
    table.Print("\n\tAnthropogenic Carbon Dioxide %9.3f%12.0f%17.1f%12.0f\n", a / n / kDaysPerYearF,
                a / kDaysPerYearF, a / n, a);
}

// One footprint row when its mean is not 0: the label padded to 40
// characters, the unit, the mean and the SD. Energy rows sit one blank closer.
void WriteFootprintRow(TextTable& table, const char* label, const char* unit, const float* statsRow,
                       bool energy = false) {
    // A row whose mean is exactly 0 is left out.
    if (Mean(statsRow) == 0.0f) return;
    const std::string padded = FootprintLabel(label);
    // Energy units are one character wider than the water and gas units, so one blank fewer keeps
    // the numbers in the same columns.
    if (energy)
        table.Print("\n\t   %s    %s     %10.0f   %9.0f", padded.c_str(), unit, Mean(statsRow), Sd(statsRow));
    else
        table.Print("\n\t   %s    %s      %10.0f   %9.0f", padded.c_str(), unit, Mean(statsRow),
                    Sd(statsRow));
}

// Builds its own table and writes and flushes it to the file itself, instead of handing text back
// to WriteSummaryFile.
void WriteSummaryFootprints(std::FILE* file) {
    // Reads: WaterUseStats rows 1-6 and 8, FossilEnergyStats rows 1-7 and 9,
    // GhgFootprintStats rows 1-3, 5, 6 and 9-11; the farm record's farm type and cows.
    TextTable table;
    const UnitTexts& u = Units();
    const int farmType = CurrentFarm().FarmType;
    // A dairy farm without cows reports per body weight sold, like the beef farms.
    const bool milkFarm = farmType == FarmTypes::Dairy && HasCows();
    // The footprints per unit of the farm's product: crop dry matter on a
    // crop farm, corrected milk on a dairy farm with cows, otherwise the body
    // weight sold.
    const bool cropFarm = farmType == FarmTypes::Crop;
    // Crop farms report per kg of feed, dairy farms with cows per FPCM, all others per BW.
    const char* perProduct = cropFarm ? u.perFeed : (milkFarm ? u.perFpcm : u.perBw);
    const char* energyPerProduct = cropFarm ? u.energyPerFeed : (milkFarm ? u.energyPerFpcm : u.energyPerBw);

    // Heading.
    table.Fixed("\n\n\t                        ANNUAL ENVIRONMENTAL FOOTPRINTS\n");
    table.Text(kFootprintSeparator);
    table.Text("\n\t                                               Unit          Mean          SD");
    table.Text(kFootprintSeparator);

    // Water.
    table.Fixed("\n\tWater Use");
    // Each row has its label from kWaterUseLabels and is skipped when its mean is 0.
    for (WaterUseRow row : Each(WaterUseRow::FeedProduction, WaterUseRow::NotForMilk))
        WriteFootprintRow(table, kWaterUseLabels(row), u.water, WaterUseStats.row(row));
    const float* blueWater = WaterUseStats.row(WaterUseRow::Footprint);
    // Unlike the rows above, the footprint is always printed, scaled by kKgPerTonne into the
    // per-product unit shown.
    table.Print("\n\t    %s%s  %10.0f   %9.0f", FootprintLabel("  Blue water footprint").c_str(), perProduct,
                kKgPerTonne * Mean(blueWater), kKgPerTonne * Sd(blueWater));

    // Fossil energy.
    table.Fixed("\n\n\tFossil energy Use");
    for (FossilEnergyRow row : Each(FossilEnergyRow::FeedProduction, FossilEnergyRow::NotForMilk))
        WriteFootprintRow(table, kFossilEnergyLabels(row), u.energy, FossilEnergyStats.row(row), true);
    const float* energyFootprint = FossilEnergyStats.row(FossilEnergyRow::Footprint);
    // Always printed, with two decimals.
    table.Print("\n\t    %s%s %9.2f   %9.2f", FootprintLabel("  Fossil energy footprint").c_str(),
                energyPerProduct, Mean(energyFootprint), Sd(energyFootprint));

    // Greenhouse gases; row 4 (net biogenic carbon dioxide) is not shown.
    table.Fixed("\n\n\tGreenhouse Gas Emissions (CO2e)");
    // Each pair names a greenhouse gas row and its label; rows with a zero mean are skipped.
    for (const auto& [row, label] : kGreenhouseGasLabels)
        WriteFootprintRow(table, label, u.greenhouseGas, GhgFootprintStats.row(row));

    // Carbon footprint.
    const float* carbon = GhgFootprintStats.row(GhgRow::Footprint);
    const std::string carbonLabel = FootprintLabel("  Carbon footprint");
    // Crop farms also get the footprint with biogenic CO2. Dairy farms print two decimals; other
    // farms print the mean with one.
    if (cropFarm) {
        const float* withBiogenic = GhgFootprintStats.row(GhgRow::FootprintWithBiogenic);
        table.Print("\n\t    %s %s %10.2f   %9.2f", carbonLabel.c_str(), perProduct, Mean(carbon),
                    Sd(carbon));
        table.Print("\n\t    %s %s %10.2f   %9.2f",
                    FootprintLabel("  Carbon footprint with biogenic CO2").c_str(), perProduct,
                    Mean(withBiogenic), Sd(withBiogenic));
    } else if (farmType == FarmTypes::Dairy) {
        table.Print("\n\t    %s %s %10.2f   %9.2f", carbonLabel.c_str(), perProduct, Mean(carbon),
                    Sd(carbon));
    } else {
        table.Print("\n\t    %s %s %10.1f   %9.2f", carbonLabel.c_str(), perProduct, Mean(carbon),
                    Sd(carbon));
    }

    // Closing note, without a line end.
    table.Text(kFootprintSeparator);
    // No note follows for a crop farm.
    if (milkFarm)
        table.Fixed("\tFPCM is fat and protein corrected milk (4.0% fat and 3.3% protein)");
    else if (!cropFarm)
        table.Fixed("\tBW is net body weight sold");
    PutText(file, table.Result());
    FlushText(file);
}

}  // namespace

void WriteSummaryFile(const GeneralRecord& general, const FdcowRecord& fdcow, const ManureRecord& /*manure*/,
                      const std::string& outputBase) {
    // Reads: GENERAL.RunControl.UnitSystem, SummaryOutputEnabled,
    // SummaryTableChoice, OutputTitle and the statistics arrays.
    // Writes: SummaryUnits.

    // Name and units; a summary switched off leaves no old file behind.
    const std::string name = SummaryFileName(outputBase);
    // Must come before any section writer, all of which read the units through Units().
    SummaryUnits = general.RunControl.UnitSystem;
    // With the summary off, the earlier run's file of this name is removed and nothing is opened.
    if (!SummaryOutputEnabled) {
        RemoveOldOutputFile(name, kSummaryKind);
        return;
    }

    // The file is discarded when a writer throws.
    struct Closer {
        FileReplacement replacement;
        std::FILE* file = nullptr;
        ~Closer() { DiscardOutputFile(file, replacement); }
    } closer;
    // Appends or starts afresh as the table choices say.
    closer.file = OpenOutputFile(name, SummaryFileAppended(), kSummaryKind, closer.replacement);
    std::FILE* const file = closer.file;
    // A table choice of exactly 1 writes its section.
    auto chosen = [](SummaryChoice entry) { return SummaryTableChoice(entry) == 1; };

    // Title.
    if (!OutputTitle.empty()) PrintTo(file, "\t %s\n\n", OutputTitle.c_str());
    // Written with or without a title, so the first section always starts after a line end.
    PutText(file, "\n");

    // Feed use.
    if (chosen(SummaryChoice::FeedUse)) {
        // Feed use has a table of its own, so a widened column there does not widen the emission
        // rows.
        TextTable feedUse;
        WriteSummaryHeading(feedUse, kFeedUseHeading);
        WriteSummaryFeedUse(feedUse, general, fdcow);
        PutText(file, feedUse.Result());
        FlushText(file);
    }

    // Emissions.
    bool emissionHeading = false;
    // The emission heading appears when any choice from Ammonia to CarbonDioxide is nonzero.
    for (SummaryChoice entry : Each(SummaryChoice::Ammonia, SummaryChoice::CarbonDioxide))
        emissionHeading = emissionHeading || SummaryTableChoice(entry) != 0;
    // The rows of every gas form one table under the emission heading.
    TextTable emissions;
    // Every gas section shares this one table, so a column widened for one gas widens the columns
    // of all of them.
    if (emissionHeading) WriteSummaryHeading(emissions, kEmissionHeading);
    if (chosen(SummaryChoice::Ammonia)) WriteSummaryAmmonia(emissions);
    if (chosen(SummaryChoice::HydrogenSulfide)) WriteSummaryHydrogenSulfide(emissions);
    if (chosen(SummaryChoice::Voc)) WriteSummaryVoc(emissions);
    if (chosen(SummaryChoice::Greenhouse)) {
        WriteSummaryMethane(emissions);
        WriteSummaryNitrousOxide(emissions);
        WriteSummaryCarbonDioxide(emissions);
    }
    // The closing rule comes only with the heading.
    if (emissionHeading) emissions.Text(kLongSeparator);
    // With no gas chosen the text is empty, and PutText writes nothing.
    PutText(file, emissions.Result());

    // Footprints.
    if (chosen(SummaryChoice::Footprints)) WriteSummaryFootprints(file);

    // The end of the file, put in place.
    PutText(file, "\n\n");
    // Puts the completed file in place under its name.
    FinishOutputFile(closer.file, closer.replacement, name, kSummaryKind);
}

std::string SummaryFileName(const std::string& outputBase) {
    // An output base of "farm" gives "farm.SMR".
    return outputBase + ".SMR";
}
