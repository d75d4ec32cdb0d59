// The optional output file: opening and closing it, and its seven tables in
// the order a simulated year writes them (weather summary; per feeding period
// or month the feed nutrients, the ration and the diet; VOC groups), then the
// resource inputs that end the file. Each table is written whole, its
// columns widened where a number needs it (TextTable).
//
// Called by: SimulateFarm (also the weather summary, after each year's
// weather is read), the run dialog, FeedDairyHerd, FeedBeefHerd, ManureYear.
// Calls: MonthOfModelYear, TextTable, the output-file helpers, report_format.
#include "reports/optional_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "farmdata/model_calendar.h"
#include "farmdata/run_state.h"
#include "records/english_units.h"
#include "records/physical_constants.h"
#include "reports/output_file.h"
#include "reports/report_format.h"
#include "reports/text_table.h"
#include "reports/unit_conversion.h"
#include "reports/year_stats.h"

namespace {

// The optional file; while it is not open every table writer returns at once.
RunOutputFile Optional{kOptionalKind, ".OPT"};
// Its open stream, or null.
std::FILE*& OptionalFile = Optional.stream;

// `OptionalTables` entry of the resource-input table.
constexpr int kResourceTableEntry = Position(OptionalTable::ResourceInputs);

// Separators: a tab, a row of underscores, and one or two line ends.
const std::string kS135 = "\t" + std::string(135, '_') + "\n\n";
const std::string kS135a = "\t" + std::string(135, '_') + "\n";
const std::string kS95 = "\t" + std::string(95, '_') + "\n";
const std::string kS73 = "\t" + std::string(73, '_') + "\n";

bool EnglishFarm() {
    return CurrentFarm().UnitSystem == UnitSystemCode::English;
}

// The label of an animal group's code in the ration and diet tables. Beef
// farms (types 3 and 4) have their own groups; a code outside 1-6 gets a
// label that says so.
std::string GroupLabel(int farmType, float groupCode) {
    static const char* const kDairy[6] = {"Early lactation", "Mid lactation", "Late lactation",
                                          "Dry cows",        "Young heifers", "Older heifers"};
    static const char* const kBeef[6] = {"Suckling calves", "Young heifers",   "Cows",
                                         "Stockers",        "Yearlng heifers", "Feeders"};
    if (!(groupCode >= 1.0f && groupCode < 7.0f)) {
        return std::isfinite(groupCode) ? FormatText("Group code %.0f", groupCode) : "Group code ?";
    }
    const int code = static_cast<int>(groupCode);
    if (farmType < 3) return kDairy[code - 1];
    if (farmType == 4 && code == 5) return "Backgrounding";
    return kBeef[code - 1];
}

}  // namespace

std::string OptionalFileName(const std::string& outputBase) {
    return Optional.FileName(outputBase);
}

bool OptionalFileWanted() {
    // Reads: the farm record's OptionalTables, OptionalOutputEnabled.
    const auto& switches = CurrentFarm().OptionalTables;
    return OptionalOutputEnabled != 0 &&
           std::any_of(switches.begin(), switches.end(), [](int on) { return on != 0; });
}

void OpenOptionalFile(const std::string& outputBase) {
    // Reads: the farm record's OptionalTables, OptionalOutputEnabled.
    // Writes: OptionalFile, SummaryStatsOfThisRun.
    SummaryStatsOfThisRun = false;
    DiscardOptionalFile();  // a failed run's file, if it is still open
    Optional.Open(outputBase, OptionalFileWanted(), false);
}

bool CloseOptionalFile() {
    // Reads: the farm record's OptionalTables(ResourceInputs), SummaryStatsOfThisRun.
    if (CurrentFarm().OptionalTables(kResourceTableEntry) > 0 && SummaryStatsOfThisRun) {
        WriteResourceInputTable();
    }
    return Optional.Close();
}

void DiscardOptionalFile() {
    Optional.Discard();
}

// ---------------------------------------------------------------------------
// Ration, diet and feed nutrients
// ---------------------------------------------------------------------------

void WriteRationTable(const int& farmType, const int& period, const int& year, const float& periodDays,
                      const RationTableType& rationTable, const DietTableType& dietTable) {
    if (OptionalFile == nullptr) return;
    TextTable table;
    // Title: the period's month of the model year in capitals
    if (static_cast<int>(periodDays) == kDaysPerYear) {
        table.Fixed(FormatText("\n\n\n\tRATION OF EACH ANIMAL GROUP FOR YEAR %d\n", year));
    } else {
        std::string month(MonthOfModelYear(period).Name);
        for (char& c : month) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (month.empty()) month = FormatText("PERIOD %d", period);
        table.Fixed(
            FormatText("\n\n\n\tRATION OF EACH ANIMAL GROUP FOR %s OF YEAR %d\n", month.c_str(), year));
    }

    // Header
    table.Text(kS135);
    table.Text(
        "\t                  Portion    Forage     ----------------------Quantity of each feed fed (kg "
        "DM/animal/day)-------------------------\n");
    table.Text(
        "\tGroup fed         of year   Portion     GRAZE   HQSL   LQSL   HQHY   LQHY    GS     HMG    DG     "
        "PG     PHY    CPS    UPS    FAT\n");
    table.Text(kS135);

    // One line for each row that holds a group
    for (int row = 1; row <= kRationRows; ++row) {
        const float group = dietTable(DietColumn::Group, row);
        if (!(group > 0.0f)) continue;
        table.Print("\t %-15s%9.1f %9.1f   ", GroupLabel(farmType, group).c_str(),
                    dietTable(DietColumn::Portion, row), dietTable(DietColumn::Forage, row));
        for (const Feed feed : Each<Feed>()) table.Print("%7.2f", rationTable(feed, row));
        table.Text("\n");
    }

    // The closing rule.
    table.Text(kS135);
    PutText(OptionalFile, table.Result());
}

void WriteDietTable(const int& farmType, const int& year, const DietTableType& dietTable,
                    const FeedPropertyTable& /*feedPropertyTable*/) {
    if (OptionalFile == nullptr) return;
    // The rows begin with blanks where the headings begin with a tab: the
    // headings stand over their columns with tab stops of 8 places.
    TextTable table(8);

    // Title and header
    table.Fixed(FormatText("\n\n\tDIET CONSTITUENTS FOR EACH ANIMAL GROUP FOR YEAR %d\n", year));
    table.Text(kS135);
    table.Text(
        "\t                 Portion -------------Nutritive constituents of total diet-------------     "
        "------------Animal Characteristics---------\n");
    table.Text(
        "\tGroup fed        of year    NE     NDF    RV     CP    DEGR    DIP    UIP   ADIP    P         BW "
        "    ADG      FIC    DMI    MILK   MFAT\n");
    table.Text(
        "\t                   (%)  (Mcal/kg) (%DM)  (%DM)  (%DM)  (%CP)  (%DM)  (%DM) (%DM)  (%DM)      (kg) "
        "  (kg/d)   (%BW)  (kg/d) (kg/d)   (%)\n");
    table.Text(kS135);

    // One line for each row whose group is at least 1 (no leading tab)
    for (int row = 1; row <= kRationRows; ++row) {
        const float group = dietTable(DietColumn::Group, row);
        if (!(group >= 1.0f)) continue;
        table.Print("     %-15s%7.1f%8.3f ", GroupLabel(farmType, group).c_str(),
                    dietTable(DietColumn::Portion, row), dietTable(DietColumn::NetEnergy, row));
        for (int column = DietColumn::Ndf; column <= DietColumn::MilkFat; ++column) {
            const float value = dietTable(column, row);
            switch (column) {
                case DietColumn::Phosphorus:
                    table.Print("%7.2f", value);
                    break;
                case DietColumn::BodyWeight:
                    table.Print("%11.1f", value);
                    break;
                case DietColumn::Gain:
                case DietColumn::FibreCapacity:
                    table.Print("%8.3f", value);
                    break;
                default:
                    table.Print("%7.1f", value);
                    break;
            }
        }
        table.Text("\n");
    }

    // The closing rule.
    table.Text(kS135);
    PutText(OptionalFile, table.Result());
}

void WriteFeedNutrientTable(const int& /*farmType*/, const int& year, const DietTableType& /*dietTable*/,
                            const FeedPropertyTable& feedPropertyTable) {
    if (OptionalFile == nullptr || year != 1) return;
    const auto& p = feedPropertyTable;
    TextTable table;

    // Title and header
    table.Fixed("\n\n\tNUTRIENT CONSTITUENTS OF ALL FEEDS\n");
    table.Text(kS135a);
    table.Text(
        "\n\tNutritive                                     ------------------------------------ Type of feed "
        "fed ----------------------------------\n");
    table.Text(
        "\t    Constituent                               GRAZE   HQSL   LQSL   HQHY   LQHY    GS    HMG     "
        "DG     PG    PHY    CPS    UPS    FAT\n");
    table.Text(kS135a);
    table.Text("\n");

    // Thirteen constituents of each feed
    using Value = float (*)(const FeedPropertyTable&, Feed);
    struct Row {
        const char* label;
        Value value;
    };
    using P = FeedProperty;
    static const Row kRows[] = {
        {"Crude protein                 CP    (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::CrudeProtein, f); }},
        {"Protein degradability         DEGR  (%CP)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::Degradability, f); }},
        {"Degradable intake protein     DIP   (%DM)",
         [](const FeedPropertyTable& t, Feed f) {
             return 100.0f * t(P::CrudeProtein, f) * t(P::Degradability, f);
         }},
        {"Undegradable intake protein   UIP   (%DM)",
         [](const FeedPropertyTable& t, Feed f) {
             return 100.0f * (1.0f - t(P::Degradability, f)) * t(P::CrudeProtein, f);
         }},
        {"Acid deter. insoluble protein ADIP  (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::Adip, f) * t(P::CrudeProtein, f); }},
        {"                                    (%CP)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::Adip, f); }},
        {"Neutral detergent fiber       NDF   (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::Ndf, f); }},
        {"Effective particle NDF              (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::EffectiveNdf, f); }},
        {"Effective particles                 (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::EffectiveParticles, f); }},
        {"Net energy                   NE (Mcal/kg)",
         [](const FeedPropertyTable& t, Feed f) { return t(P::NetEnergy, f); }},
        {"Total Digestible Nutrients    TDN   (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::Tdn, f); }},
        {"Phosphorus ( x 2.3 for P2O5)  P     (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::Phosphorus, f); }},
        {"Potassium ( x 1.2 for K2O)    K     (%DM)",
         [](const FeedPropertyTable& t, Feed f) { return 100.0f * t(P::Potassium, f); }},
    };
    for (const Row& row : kRows) {
        table.Print("     %-42s ", row.label);
        for (const Feed feed : Each<Feed>()) table.Print("%7.2f", row.value(p, feed));
        table.Text("\n");
    }

    // The closing rule.
    table.Text(kS135a);
    PutText(OptionalFile, table.Result());
}

// ---------------------------------------------------------------------------
// Volatile organic compound groups
// ---------------------------------------------------------------------------

void WriteVocGroupTable(const int& year, const Table<float, 10>& totals) {
    // Reads: the farm record's unit byte.
    if (OptionalFile == nullptr) return;
    const auto& e = totals;

    // Unit
    const bool english = EnglishFarm();
    const char* unit = english ? "lb" : "kg";
    const float factor = english ? kPoundsPerKilogram : 1.0f;

    // Title and header
    TextTable table;
    table.Fixed(FormatText("\n\n\tTotal emission (%s) of each volatile organic compound group for year %d.\n",
                           unit, year));
    table.Text(kS95);
    table.Text(
        "\n\t  Compound group             Silage sources          Manure sources         Silage and "
        "manure\n");
    table.Text(
        "\n\t                           Total  Ozone equiv.     Total  Ozone equiv.     Total  Ozone "
        "equiv. \n");
    table.Text(kS95);

    // Six groups and their total: silage, manure, both; each as total and ozone equivalents
    struct Row {
        const char* label;
        float value[6];
    };
    const Row rows[] = {
        {"Acids             ",
         {e(1), kAceticAcidOzoneWeight * e(1), e(5) + e(6), kVocOzoneWeight1 * e(5) + kVocOzoneWeight2 * e(6),
          e(1) + e(5) + e(6),
          kAceticAcidOzoneWeight * e(1) + kVocOzoneWeight1 * e(5) + kVocOzoneWeight2 * e(6)}},
        {"Alcohols          ",
         {e(2), kEthanolOzoneWeight * e(2), e(7), kVocOzoneWeight3 * e(7), e(2) + e(7),
          kEthanolOzoneWeight * e(2) + kVocOzoneWeight3 * e(7)}},
        {"Esters            ",
         {e(3), kEthylAcetateOzoneWeight * e(3), 0.0f, 0.0f, e(3), kEthylAcetateOzoneWeight * e(3)}},
        {"Aldehydes         ",
         {e(4), kAcetaldehydeOzoneWeight * e(4), 0.0f, 0.0f, e(4), kAcetaldehydeOzoneWeight * e(4)}},
        {"Aromatic acids    ", {0.0f, 0.0f, e(8), 0.0f, e(8), 0.0f}},
        {"Aromatics         ", {0.0f, 0.0f, e(9), 0.0f, e(9), 0.0f}},
    };
    float total[6] = {};
    auto printRow = [&](const char* label, const float(&value)[6]) {
        table.Print("\n       %-19s %9.0f  %9.0f    %9.0f  %9.0f    %9.0f  %9.0f", label, value[0] * factor,
                    value[1] * factor, value[2] * factor, value[3] * factor, value[4] * factor,
                    value[5] * factor);
    };
    for (const Row& row : rows) {
        printRow(row.label, row.value);
        for (int c = 0; c < 6; ++c) total[c] += row.value[c];
    }
    printRow("    Total         ", total);

    // The closing rule.
    table.Text("\n");
    table.Text(kS95);
    PutText(OptionalFile, table.Result());
}

// ---------------------------------------------------------------------------
// Resource inputs
// ---------------------------------------------------------------------------

void WriteResourceInputTable() {
    // Reads: ResourceEnergyStats, ResourceGhgStats (the run's units), the farm
    // record's unit byte.
    if (OptionalFile == nullptr) return;

    // Units
    const bool english = EnglishFarm();
    const char* energyUnit = english ? "MBTU" : " MJ ";
    const char* massUnit = english ? "lb" : "kg";

    // Title and header
    TextTable table;
    table.Fixed(
        "\n\n\tEnergy use and GHG emissions during the manufacture or production of resource inputs.\n");
    table.Text(kS73);
    table.Text("\n\t                                       Energy use     GHG emission       \n");
    table.Text(FormatText("\t    Resource input                        %s           %s CO2e\n", energyUnit,
                          massUnit));
    table.Text(kS73);

    // Each input that adds to the total or takes off it (electricity sold is a
    // credit), then the total they make. The rows hold each input's part of
    // the total, so that the rows shown add up to it; the total is shown
    // whenever an input is.
    static constexpr auto kLabels =
        FullTable<Table<const char*, Position(ResourceRow::Total), 1, ResourceRow>>(
            {"Fuel", "Electricity", "Machinery", "Lime and Fertilizer", "Seed and pesticide", "Plastic",
             "Purchased feed and bedding", "Off-farm animals", "    Total"});
    const auto printRow = [&table](ResourceRow row) {
        table.Print("\n       %-34s %9.0f        %9.0f", kLabels(row),
                    ResourceEnergyStats(row, StatEntry::Mean), ResourceGhgStats(row, StatEntry::Mean));
    };
    bool inputShown = false;
    for (ResourceRow row : Each(ResourceRow::Fuel, ResourceRow::OffFarmAnimals)) {
        if (ResourceEnergyStats(row, StatEntry::Mean) == 0.0f &&
            ResourceGhgStats(row, StatEntry::Mean) == 0.0f)
            continue;
        printRow(row);
        inputShown = true;
    }
    if (inputShown) printRow(ResourceRow::Total);

    // The closing rule.
    table.Text("\n");
    table.Text(kS73);
    PutText(OptionalFile, table.Result());
}

// ---------------------------------------------------------------------------
// Weather summary
// ---------------------------------------------------------------------------

void WriteWeatherSummary(const GeneralRecord& general) {
    // Reads: GENERAL.WeatherYear, GENERAL.RunControl.UnitSystem, SouthernHemisphere.
    if (OptionalFile == nullptr) return;
    const WeatherYear& w = general.WeatherYear;

    // Year of the date codes (YYDDD), read from the weather year's second day
    constexpr int kYearCodeDay = 2;
    float year = 1900.0f + w.DateCode(kYearCodeDay) / 1000.0f;
    if (year < 1950.0f) year += 100.0f;

    // Monthly and annual means over the day ranges of the model year's
    // months (from July in a southern year); precipitation as totals
    int monthDays[12];
    for (int m = 0; m < 12; ++m) monthDays[m] = MonthOfModelYear(m + 1).Days;
    enum { Radiation, Mean, Max, Min, Rain, Wind, kVariables };
    const DailySeries* series[kVariables] = {&w.SolarRadiation, &w.MeanTemperature, &w.MaxTemperature,
                                             &w.MinTemperature, &w.Precipitation,   &w.Wind};
    float annual[kVariables] = {};
    float month[12][kVariables] = {};
    for (int v = 0; v < kVariables; ++v) {
        int day = 1;
        for (int m = 0; m < 12; ++m) {
            const float length = static_cast<float>(monthDays[m]);
            for (int i = 0; i < monthDays[m]; ++i, ++day) {
                const float x = (*series[v])(day);
                annual[v] += x / kDaysPerYearF;
                month[m][v] += x / length;
            }
        }
    }
    for (int m = 0; m < 12; ++m) month[m][Rain] *= static_cast<float>(monthDays[m]);
    annual[Rain] *= kDaysPerYearF;

    // English units
    const bool english = general.RunControl.UnitSystem == UnitSystemCode::English;
    if (english) {
        auto convert = [](float(&row)[kVariables]) {
            row[Radiation] *= kBtuPerSquareFootPerMegajoule;
            for (int t : {Mean, Max, Min})
                row[t] = kFahrenheitAtFreezing + row[t] / kCelsiusPerFahrenheitDegree;
            row[Rain] /= kMillimetresPerInch;
            row[Wind] *= kMilesPerHourPerMetrePerSecond;
        };
        convert(annual);
        for (auto& row : month) convert(row);
    }
    // The weather holds wind in m/s: metres per second in metric units,
    // miles per hour in English units.
    const char* radiationUnit = english ? "(BTU/ft2)" : " (MJ/m2) ";
    const char* temperatureUnit = english ? "F" : "C";
    const char* rainUnit = english ? "in" : "mm";
    const char* windUnit = english ? "mi/h" : "m/s";

    // Title and header
    TextTable table;
    table.Fixed(FormatText("\n\n\tWeather summary for year%5.0f.\n", year));
    table.Text(kS95);
    table.Text(
        "\n\t                   Solar      Average      Maximum      Minimum       Total          Wind");
    table.Text(
        "\n\t   Month         radiation  temperature  temperature  temperature  precipitation   velocity");
    table.Text(FormatText(
        "\n\t                 %s      (%s)          (%s)          (%s)          (%s)         (%s)\n",
        radiationUnit, temperatureUnit, temperatureUnit, temperatureUnit, rainUnit, windUnit));
    table.Text(kS95);

    // Months, named by the calendar months they hold
    for (int m = 0; m < 12; ++m) {
        const float(&r)[kVariables] = month[m];
        const std::string name(MonthOfModelYear(m + 1).Name);
        table.Print("\n      %-12s  %8.2f%12.2f%13.2f%13.2f%13.1f%14.2f", name.c_str(), r[Radiation], r[Mean],
                    r[Max], r[Min], r[Rain], r[Wind]);
    }

    // The year, without the maximum and minimum temperature columns
    table.Print("\n\n      %-12s  %8.2f%12.2f", "Annual", annual[Radiation], annual[Mean]);
    table.SkipTo(4);
    table.Print("%39.1f%14.2f\n", annual[Rain], annual[Wind]);

    // The closing rule.
    table.Text(kS95);
    PutText(OptionalFile, table.Result());
}
