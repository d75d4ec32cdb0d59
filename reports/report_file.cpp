// The report file (.RPT): header, the annual tables and their statistics.
// Called by: WriteSummary, the run dialog. Calls: CStatTable, ComputeYearStats,
// platform::Now, the output-file helpers, report_format, FieldText.
#include "reports/report_file.h"

#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "reports/output_file.h"
#include "reports/report_format.h"
#include "reports/stat_table.h"
#include "reports/unit_conversion.h"

namespace {

// The report file; while it is not open every table writer returns at once.
RunOutputFile Report{kReportKind, ".RPT"};
// Its open stream, or null.
std::FILE*& ReportFile = Report.stream;

// A separator line: a tab, a row of underscores and an empty line (built by
// appending: a literal concatenated with the string makes GCC 12 warn of an
// overlapping copy in optimised builds).
std::string Separator(std::size_t underscores) {
    std::string line(1, '\t');
    line.append(underscores, '_');
    line.append(2, '\n');
    return line;
}
const std::string kFeedSeparator = Separator(131);
const std::string kManureSeparator = Separator(76);
const std::string kNitrogenSeparator = Separator(134);
const std::string kGasSeparator = Separator(114);
const std::string kCarbonSeparator = Separator(106);

const char* Pick(int unitSystem, const char* metric, const char* english) {
    return unitSystem == UnitSystemCode::English ? english : metric;
}

int Clamp(int years) {
    return years < 0 ? 0 : (years > kYearSlots ? kYearSlots : years);
}

// A table of the report: the CStatTable set for the open file, the simulated
// years and the 26-slot stride; the caller adds texts, formats and data.
CStatTable NewTable(int numberOfYears, int columnCount) {
    CStatTable table;
    table.SetFile(ReportFile);
    table.SetSize(numberOfYears, columnCount);
    table.SetStride(kYearSlots);
    return table;
}

// Every column with the same column and statistic formats.
void SetAllFormats(CStatTable& table, int columnCount, const char* columnFormat, const char* statFormat) {
    for (int i = 0; i < columnCount; ++i) {
        table.SetColumnFormat(i, columnFormat);
        table.SetStatFormat(i, statFormat);
    }
}

// One emission table: head rows 1-12 of the gas's record. Header 1 names the
// sources of this gas; header 2 and the separator are those of every gas.
void WriteEmissionTable(int numberOfYears, const DailyEmissionRecord& record, const YearStats<12>& stats,
                        const std::string& title, const char* header1, const char* columnFormat,
                        const char* statFormat) {
    if (ReportFile == nullptr) return;
    constexpr int kColumns = 12;
    CStatTable table = NewTable(numberOfYears, kColumns);
    table.SetTitle(0, title);
    table.SetHeader(0, header1);
    table.SetHeader(1,
                    "\t Year   Maximum  Mean     Maximum  Mean      Maximum  Mean     Maximum  Mean    "
                    "Maximum  Mean     Maximum   Mean  \n");
    table.SetSeparator(kGasSeparator);
    SetAllFormats(table, kColumns, columnFormat, statFormat);
    table.SetData(record.Head.data(), stats.data());
    table.Write();
}

const char* const kMethaneSources =
    "\t           Housing       Manure storage          Field            Grazing      Housing+storage        "
    " "
    "Total \n";

// The nitrous oxide record keeps the indirect emission (of the nitrogen
// volatilised and leached) in its fifth series, where the other gases keep
// housing plus storage: its header names what the column holds, as the
// summary file does.
const char* const kNitrousOxideSources =
    "\t           Housing       Manure storage          Field            Grazing     Indirect sources        "
    " "
    "Total \n";

}  // namespace

std::string ReportFileName(const std::string& outputBase) {
    return Report.FileName(outputBase);
}

std::string FormatDate() {
    static const char* const kWeekdays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    const std::time_t now = platform::Now();
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    const int weekday = local->tm_wday >= 0 && local->tm_wday < 7 ? local->tm_wday : 0;
    return FormatText("%02d/%02d/%4d %s", local->tm_mon + 1, local->tm_mday, local->tm_year + 1900,
                      kWeekdays[weekday]);
}

std::string FormatTimeOfDay() {
    const std::time_t now = platform::Now();
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    // 00:30 stays "00:30 AM"; noon is "12 PM"; the afternoon counts from 1.
    const int hour = local->tm_hour;
    const int shown = hour > 12 ? hour - 12 : hour;
    return FormatText("%02d:%02d:%02d %s", shown, local->tm_min, local->tm_sec, hour < 12 ? "AM" : "PM");
}

void OpenReportFile(const std::string& outputBase) {
    // Reads: ReportOutputEnabled, ReportTableChoice(Append), FarmFileName, the farm
    // record's weather file name, OutputTitle. Writes: ReportFile.
    Report.Open(outputBase, ReportOutputEnabled != 0, ReportFileAppended());
    if (ReportFile == nullptr) return;
    PrintTo(ReportFile, "\n\tDate: %s  Time: %s\n", FormatDate().c_str(), FormatTimeOfDay().c_str());
    PrintTo(ReportFile, "\t   Farm File: %12s\n", FarmFileName.c_str());
    const std::string weather(FieldText(CurrentFarm().WeatherFileName));
    PrintTo(ReportFile, "\tWeather File: %12s\n", weather.c_str());
    if (!OutputTitle.empty()) PrintTo(ReportFile, "\tOutput Title: %s\n", OutputTitle.c_str());
}

bool CloseReportFile() {
    return Report.Close();
}

void DiscardReportFile() {
    Report.Discard();
}

void WriteFeedUseTable(const int& unitSystem, const int& numberOfYears, const FdcowRecord& fdcow) {
    // Reads: FDCOW.FeedUseRows columns 1-16, FeedUseStats, MilkCorrectionFactor,
    // the herd counts; the farm record's farm type.
    if (ReportFile == nullptr) return;
    constexpr int kColumns = 16;
    constexpr FeedUseRow kMilkColumn = FeedUseRow::MilkOrWeightSold;
    constexpr auto kWidths =
        FullTable<Table<int, kColumns, 0>>({8, 7, 7, 7, 7, 8, 7, 7, 7, 7, 6, 6, 6, 6, 6, 8});
    const char* dryMatter = Pick(unitSystem, " t ", "ton");
    const char* milk = Pick(unitSystem, "kg/cow", "lb/cow");
    const char* weight = Pick(unitSystem, "kg", "lb");
    const bool dairyForm = CurrentFarm().FarmType < FarmTypes::Beef;

    // The table printed: the stored rows untouched, column 16 of a copy scaled
    // to corrected milk on the dairy form (year values, mean and SD; the CV is
    // the same for both).
    AnnualRows<FeedUseRow> rows = fdcow.FeedUseRows;
    RowStats<FeedUseRow> stats = fdcow.FeedUseStats;

    CStatTable table = NewTable(numberOfYears, kColumns);
    if (dairyForm) {
        table.SetTitle(
            0, FormatText("\n\tFEED USE AND MILK PRODUCTION:  Dry matter (%3s) consumed by %3d lactating "
                          "cows, %3d yearling heifers, and %3d heifers over 1 year old\n",
                          dryMatter, fdcow.NumberOfCows, fdcow.NumberOfYoungHeifers,
                          fdcow.NumberOfOlderHeifers));
        table.SetTitle(
            1, FormatText("\t                               and energy corrected milk production (%2s).\n",
                          milk));
        table.SetHeader(
            0,
            "\t       ----- Feeds produced on the farm -----      -------------- Feeds sold (negative "
            "if purchased) -------------   Feed   EC milk\n");
        table.SetHeader(
            1,
            "\t Year  FORAGE     GS      HMG     DG    GRAZE      SLG     HAY     GS      HMG     DG  "
            "   CPS    UPS    MNRL   FAT  intake   prod.\n");
        const float factor = fdcow.MilkCorrectionFactor;
        for (int y = 1; y <= Clamp(numberOfYears); ++y) rows(kMilkColumn, y) *= factor;
        stats(kMilkColumn, StatEntry::Mean) *= factor;
        stats(kMilkColumn, StatEntry::StandardDeviation) *= factor;
    } else {
        const int youngStock =
            fdcow.NumberOfYoungHeifers + fdcow.NumberOfOlderHeifers + fdcow.NumberOfStockers;
        table.SetTitle(
            0, FormatText("\n\tFEED USE AND NET ANIMAL GAIN:  Dry matter (%3s) consumed and net animal "
                          "weight sold (%2s) for %3d cows, %3d young stock,\n",
                          dryMatter, weight, fdcow.NumberOfCows, youngStock));
        table.SetTitle(
            1, FormatText("  \t                               and %3d feeders.\n", fdcow.NumberOfFinishing));
        table.SetHeader(
            0,
            "\tYear   ----- Feeds produced on the farm -----      -------------- Feeds sold (negative "
            "if purchased) -------------   Feed   Weight\n");
        table.SetHeader(
            1,
            "\t       FORAGE     GS      HMG     DG    GRAZE      SLG     HAY     GS      HMG     DG  "
            "   CPS    UPS    MNRL   FAT  intake   sold\n");
    }
    table.SetSeparator(kFeedSeparator);
    for (int i = 0; i < kColumns; ++i) {
        const int precision = i < 14 ? 1 : 0;
        table.SetColumnFormat(i, kWidths[i], precision);
        table.SetStatFormat(i, kWidths[i], precision + 1);
    }
    table.SetData(rows.data(), stats.data());
    table.Write();
}

void BuildManureProductionYears(int unitSystem, int numberOfYears, const ManureRecord& manure,
                                AnnualRows<ManureProductionRow>& manureProductionYears) {
    // Reads: MANURE.CollectedManureYear, CollectedWetManureYear, PastureManureYear,
    // ManureNutrientContent, CollectedDmShare. Writes: manureProductionYears.
    const int years = Clamp(numberOfYears);
    const float f = unitSystem == UnitSystemCode::English ? kShortTonsPerTonne : 1.0f;
    manureProductionYears = {};
    for (int y = 1; y <= years; ++y) {
        const float collected = manure.CollectedManureYear(y);
        const float pasture = manure.PastureManureYear(y);
        using enum ManureProductionRow;
        manureProductionYears(HousingDm, y) = collected * f;
        manureProductionYears(HousingWetMass, y) = manure.CollectedWetManureYear(y) * f;
        manureProductionYears(PastureDm, y) = pasture * f;
        manureProductionYears(TotalDm, y) = (collected + pasture) * f;
        for (int k = 1; k <= 3; ++k)
            manureProductionYears(Shifted(Nitrogen, k - 1), y) = manure.ManureNutrientContent(k, y) * 100.0f;
        manureProductionYears(DmShare, y) = manure.CollectedDmShare(y) * 100.0f;
    }
}

void WriteManureProductionTable(const int& unitSystem, const int& numberOfYears,
                                const AnnualRows<ManureProductionRow>& manureProductionYears,
                                const RowStats<ManureProductionRow>& manureProductionStats) {
    // Reads: the manure production table, columns 1-8, and its statistics.
    if (ReportFile == nullptr) return;
    constexpr int kColumns = 8;
    constexpr auto kWidths = FullTable<Table<int, kColumns, 0>>({9, 8, 8, 8, 8, 8, 8, 7});
    constexpr auto kPrecisions = FullTable<Table<int, kColumns, 0>>({0, 0, 0, 0, 2, 2, 2, 2});
    constexpr auto kStatPrecisions = FullTable<Table<int, kColumns, 0>>({1, 1, 1, 1, 2, 2, 2, 2});
    const char* mass = Pick(unitSystem, " t ", "ton");

    CStatTable table = NewTable(numberOfYears, kColumns);
    table.SetTitle(0, "\n\tMANURE PRODUCTION:  Manure produced and handled and nutrient contents.\n");
    table.SetHeader(0, "\t Year            Manure production               Nutrient and DM contents \n");
    table.SetHeader(1, "\t         Housing  Housing  Pasture   Total    ----------- (% DM) -----------  \n");
    table.SetHeader(
        2, FormatText("\t         DM(%3s)  WM(%3s)  DM(%3s)  DM(%3s)    N       P2O5      K2O     DM \n",
                      mass, mass, mass, mass));
    table.SetSeparator(kManureSeparator);
    for (int i = 0; i < kColumns; ++i) {
        table.SetColumnFormat(i, kWidths[i], kPrecisions[i]);
        table.SetStatFormat(i, kWidths[i], kStatPrecisions[i]);
    }
    table.SetData(manureProductionYears.data(), manureProductionStats.data());
    table.Write();
}

// The nitrogen balance's columns 1-11 are rows 13 (N fed), 1 (manure N
// produced), 2-5 (the volatile losses of housing, storage, field and
// pasture), 6 (N available to crops), 15 (leached), 16 (denitrified), 18
// (milk and meat) and 20 (the animal nitrogen efficiency). Two columns beside
// them hold what the manure gains and loses besides the herd's excreta and
// its losses, so that the balance closes as printed:
//   column 12, the other nitrogen to the manure: rows 33 (the imported
//     manure's), 7 (what the soil under the dry lots gave off with the lots'
//     gases) and 10 (the stacks' added material's);
//   column 13, the nitrogen of the exported manure: row 19.
// So columns 2 + 12 = columns 3 + 4 + 5 + 6 + 7 + 9 + 13 in every year, the
// denitrified column holding the manure's gases but its ammonia (and the
// pasture soil's nitrous oxide and dinitrogen beside them). Column 12 gets its
// statistics from its own year values.
void WriteNitrogenBalanceTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                               const RowStats<NitrogenRow>& nitrogenBalanceStats) {
    // Reads: MANURE.NitrogenBalanceRows rows 1-7, 10, 13, 15, 16, 18-20, 33 and
    // the statistics of rows 1-6, 13, 15, 16, 18-20.
    if (ReportFile == nullptr) return;
    constexpr int kColumns = 13;
    constexpr int kOtherNitrogen = 12;
    // Row shown by each column; none for the other nitrogen, a sum of three.
    constexpr auto kRows = FullTable<Table<std::optional<NitrogenRow>, kColumns>>(
        {NitrogenRow::Fed, NitrogenRow::ManureProduced, NitrogenRow::HousingLoss, NitrogenRow::StorageLoss,
         NitrogenRow::FieldLoss, NitrogenRow::PastureLoss, NitrogenRow::AvailableToCrops,
         NitrogenRow::Leached, NitrogenRow::Denitrified, NitrogenRow::MilkAndMeat,
         NitrogenRow::AnimalEfficiency, std::nullopt, NitrogenRow::ExportedManure});
    const auto& n = manure.NitrogenBalanceRows;

    AnnualTable<kColumns> columns{};
    YearStats<kColumns> stats{};
    for (int i = 1; i <= kColumns; ++i) {
        if (!kRows(i)) continue;
        const NitrogenRow row = *kRows(i);
        for (int y = 1; y <= kYearSlots; ++y) columns(i, y) = n(row, y);
        for (int e = 1; e <= 3; ++e) stats(i, e) = nitrogenBalanceStats(row, e);
    }
    for (int y = 1; y <= kYearSlots; ++y) {
        columns(kOtherNitrogen, y) = n(NitrogenRow::ImportedManure, y) + n(NitrogenRow::LotSoil, y) +
                                     n(NitrogenRow::StackAmendment, y);
    }
    ComputeYearStats(1, columns.row(kOtherNitrogen), numberOfYears, stats.row(kOtherNitrogen));

    CStatTable table = NewTable(numberOfYears, kColumns);
    table.SetTitle(
        0, FormatText("\n\tNITROGEN BALANCE:  Major annual nitrogen imports, exports, and volatile losses "
                      "from the farm (%2s).\n",
                      Pick(unitSystem, "kg", "lb")));
    table.SetHeader(
        0,
        "\t          N      Manure N    --------- Volatile losses ---------   N avail.  Leached   "
        "Deni-     Milk &   Animal N    Other N  Manure N\n");
    table.SetHeader(
        1,
        "\tYear     fed     produced    Housing  Storage   Field    Pasture   to crops            "
        "trified   meat N   eff. (%)  to manure  exported\n");
    table.SetSeparator(kNitrogenSeparator);
    SetAllFormats(table, kColumns, "%9.0f ", "%9.1f ");
    table.SetColumnFormat(kColumns - 3, "%9.1f ");  // the nitrogen efficiency [%]
    table.SetStatFormat(kColumns - 3, "%9.2f ");
    table.SetData(columns.data(), stats.data());
    table.Write();
}

// The carbon balance's columns 1, 2, 4, 5, 7, 8 and 9 are rows 1 (imported
// manure), 2 (feed), 6 (manure respiration), 7 (animal respiration), 14
// (excreted manure), 10 (milk and animals) and 11 (exported manure). The other
// three are chosen so that every year row balances:
//   column 3, respiration of feed: row 5. The model keeps no respiration of
//     stored feed and never fills the row, so the column shows 0 instead of a
//     flow that does not belong there;
//   column 6, methane: rows 15 + 16, the carbon of the enteric and of the
//     manure methane. Row 16 lies beyond the rows converted to English units
//     (1-15), so it is converted here;
//   column 10, net farm balance: the carbon that stays on the farm, imported
//     manure + feed - the respiration of feed, manure and animals - methane -
//     milk and animals - exported manure.
// So columns 1 + 2 = columns 3 + 4 + 5 + 6 + 8 + 9 + 10 in every year; the
// excreted manure (7) is a flow inside the farm and takes no part. Columns 3,
// 6 and 10 get their statistics from their own year values.
void WriteCarbonBalanceTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                             const RowStats<CarbonRow>& carbonBalanceStats) {
    // Reads: MANURE.CarbonBalanceRows rows 1, 2, 5, 6, 7, 10, 11, 14, 15, 16
    // and the statistics of rows 1-15.
    if (ReportFile == nullptr) return;
    constexpr int kColumns = 10;
    constexpr int kFeedRespiration = 3, kMethane = 6, kNetBalance = 10;
    // Row shown by each column; none for the two computed columns.
    constexpr auto kRows = FullTable<Table<std::optional<CarbonRow>, kColumns>>(
        {CarbonRow::ImportedManure, CarbonRow::Feed, CarbonRow::FeedRespiration, CarbonRow::ManureRespiration,
         CarbonRow::AnimalRespiration, std::nullopt, CarbonRow::ExcretedManure, CarbonRow::MilkAndAnimals,
         CarbonRow::ExportedManure, std::nullopt});
    constexpr CarbonRow kEnteric = CarbonRow::EntericMethane, kManureMethane = CarbonRow::ManureMethane;
    const float methaneFactor = unitSystem == UnitSystemCode::English ? kShortTonsPerTonne : 1.0f;
    const auto& c = manure.CarbonBalanceRows;

    AnnualTable<kColumns> columns{};
    YearStats<kColumns> stats{};
    for (int i = 1; i <= kColumns; ++i) {
        if (!kRows(i)) continue;
        const CarbonRow row = *kRows(i);
        for (int y = 1; y <= kYearSlots; ++y) columns(i, y) = c(row, y);
        for (int e = 1; e <= 3; ++e) stats(i, e) = carbonBalanceStats(row, e);
    }
    for (int y = 1; y <= kYearSlots; ++y) {
        columns(kMethane, y) = c(kEnteric, y) + c(kManureMethane, y) * methaneFactor;
        float net = columns(1, y) + columns(2, y);
        for (int i : {kFeedRespiration, 4, 5, kMethane, 8, 9}) net -= columns(i, y);
        columns(kNetBalance, y) = net;
    }
    for (int i : {kMethane, kNetBalance}) ComputeYearStats(1, columns.row(i), numberOfYears, stats.row(i));

    CStatTable table = NewTable(numberOfYears, kColumns);
    table.SetTitle(
        0, FormatText("\n\tCARBON BALANCE:  Major annual carbon imports, exports, and emissions from the "
                      "production system (%3s).\n",
                      Pick(unitSystem, "tonne", "ton")));
    table.SetHeader(
        0,
        "\t       Imported                Respiration Emissions     Methane   Excreted   Milk &   "
        "Exported  Net farm \n");
    table.SetHeader(
        1,
        "\tYear    manure      Feed     Feed     Manure    Animal  emissions   manure    animal    "
        "manure   balance\n");
    table.SetSeparator(kCarbonSeparator);
    SetAllFormats(table, kColumns, "%9.0f ", "%9.1f ");
    table.SetData(columns.data(), stats.data());
    table.Write();
}

void WriteAmmoniaTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                       const YearStats<12>& ammoniaStats) {
    WriteEmissionTable(
        numberOfYears, manure.Emissions(Gas::Ammonia), ammoniaStats,
        FormatText("\n\tAMMONIA EMISSIONS:  Maximum and average daily ammonia emissions from the "
                   "production system (%2s).\n",
                   Pick(unitSystem, "kg", "lb")),
        "\t          Housing        Manure storage          Field            Grazing      "
        "Housing+storage         Total \n",
        "%8.1f ", "%8.1f ");
}

void WriteHydrogenSulfideTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                               const YearStats<12>& hydrogenSulfideStats) {
    WriteEmissionTable(
        numberOfYears, manure.Emissions(Gas::HydrogenSulfide), hydrogenSulfideStats,
        FormatText("\n\tHYDROGEN SULFIDE EMISSIONS:  Maximum and average daily hydrogen sulfide "
                   "emissions from the production system (%2s).\n",
                   Pick(unitSystem, "kg", "lb")),
        "\t          Housing        Manure storage    Field application      Grazing      "
        "Housing+storage         Total \n",
        "%8.2f ", "%8.2f ");
}

void WriteVocTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                   const YearStats<12>& vocStats) {
    WriteEmissionTable(
        numberOfYears, manure.Emissions(Gas::Voc), vocStats,
        FormatText("\n\tVOLATILE ORGANIC COMPOUND EMISSIONS:  Maximum and average daily smog forming "
                   "VOC emissions from production system (%2s).\n",
                   Pick(unitSystem, "kg", "lb")),
        "\t            Silo         Silage feeding     Housing manure    Manure storage  Field "
        "application        Total \n",
        "%8.2f ", "%8.2f ");
}

void WriteMethaneTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                       const YearStats<12>& methaneStats) {
    WriteEmissionTable(
        numberOfYears, manure.Emissions(Gas::Methane), methaneStats,
        FormatText("\n\tMETHANE EMISSIONS:  Maximum and average daily emissions from the production "
                   "system (%2s).\n",
                   Pick(unitSystem, "kg", "lb")),
        kMethaneSources, "%8.1f ", "%8.1f ");
}

void WriteNitrousOxideTable(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                            const YearStats<12>& nitrousOxideStats) {
    WriteEmissionTable(
        numberOfYears, manure.Emissions(Gas::NitrousOxide), nitrousOxideStats,
        FormatText("\n\tNITROUS OXIDE EMISSIONS:  Maximum and average daily emissions from the "
                   "production system (%2s).\n",
                   Pick(unitSystem, "kg", "lb")),
        kNitrousOxideSources, "%8.2f ", "%8.2f ");
}

void WriteBiogenicCo2Table(const int& unitSystem, const int& numberOfYears, const ManureRecord& manure,
                           const YearStats<12>& biogenicCo2Stats) {
    WriteEmissionTable(
        numberOfYears, manure.Emissions(Gas::CarbonDioxide), biogenicCo2Stats,
        FormatText("\n\tBIOGENIC CARBON DIOXIDE EMISSIONS:  Maximum and average daily net emissions "
                   "from the production system (%2s).\n",
                   Pick(unitSystem, "kg", "lb")),
        kMethaneSources, "%8.0f ", "%8.1f ");
}
