// The summary file: hand-worked rows of feed use, emissions and footprints,
// the animal count, the section switches and the file handling.
#include "reports/summary_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "reports/report_format.h"
#include "reports/unit_conversion.h"
#include "reports/year_stats.h"
#include "test_support.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScopedLocale;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Each section heading and each table end is framed by this: a tab, 81 underscores, a newline and
// a blank line.
const std::string kLongSeparator = "\t" + std::string(81, '_') + "\n\n";
// Unlike the long separator, this one starts on a fresh line and has no blank line after it; the
// footprint section ends with it, followed by the farm's note.
const std::string kFootprintSeparator = "\n\t" + std::string(81, '_') + "\n";

// std::getline drops each '\n', so a final newline adds no empty element, while a blank line
// inside the text becomes an empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Writes only the mean and the SD of one row, leaving the row's CV entry as it was; the int is
// cast to the table's row type, so rows are chosen by their plain number.
template <int Columns, typename Row>
void SetStats(YearStats<Columns, Row>& stats, int column, float mean, float sd = 0.0f) {
    stats(static_cast<Row>(column), StatEntry::Mean) = mean;
    stats(static_cast<Row>(column), StatEntry::StandardDeviation) = sd;
}

// The writer reads global state, so SetUp makes a 100-cow dairy in unit system 1 with summary
// output on and every choice and statistic cleared. TearDown undoes the globals so no test leaks
// into the next, and it resets CurrentFarmRecord to null before the farm it points to is
// destroyed.
class SummaryFile : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentFarmRecord = farm.get();
        farm->FarmType = FarmTypes::Dairy;
        farm->Cows = 100;
        general->RunControl.UnitSystem = 1;
        fdcow->NumberOfCows = 100;
        fdcow->MilkCorrectionFactor = 1.05f;
        SummaryOutputEnabled = 1;
        SummaryTableChoice = {};
        OutputTitle.clear();
        ClearStats();
    }
    void TearDown() override {
        CurrentFarmRecord = nullptr;
        SummaryOutputEnabled = 0;
        SummaryTableChoice = {};
        OutputTitle.clear();
        ClearStats();
    }
    // Each global statistics table is assigned a default-constructed value, so a row a test does
    // not set keeps no value from an earlier test.
    static void ClearStats() {
        ManureProductionStats = {};
        AmmoniaStats = {};
        HydrogenSulfideStats = {};
        MethaneStats = {};
        NitrousOxideStats = {};
        BiogenicCo2Stats = {};
        VocStats = {};
        GhgFootprintStats = {};
        WaterUseStats = {};
        FossilEnergyStats = {};
    }

    // Writes the summary with only the given entries chosen; returns the file.
    std::string Summary(std::initializer_list<SummaryChoice> entries) {
        // The writer is given the base name "farm" and creates "farm.SMR"; the failure test's
        // message shows the same suffix being added.
        ChooseOnly(SummaryTableChoice, entries);
        WriteSummaryFile(*general, *fdcow, *manure, "farm");
        return ReadFile("farm.SMR");
    }

    ScratchFolder folder;
    // The expected text uses '.' as the decimal point, which the "C" locale gives printf-style
    // formatting.
    ScopedLocale locale{"C"};
    MessageRecorder messages;
    std::unique_ptr<FarmRecord> farm = std::make_unique<FarmRecord>();
    std::unique_ptr<GeneralRecord> general = std::make_unique<GeneralRecord>();
    std::unique_ptr<FdcowRecord> fdcow = std::make_unique<FdcowRecord>();
    std::unique_ptr<ManureRecord> manure = std::make_unique<ManureRecord>();
};

// Ammonia housing is 20 per day: 20/100 cows = 0.200, 20·365 = 7300 per year and 73.0 per cow. The
// N2O value of 2.4 gives 0.024, 2, 8.8 and 876. The footprint's CO2 row holds a yearly 36500, so
// the daily figure is 36500/365 = 100 and 1.000 per cow.
TEST_F(SummaryFile, EmissionRowsWorkedByHand) {
    SetStats(AmmoniaStats, 2, 20.0f);          // housing: 20 kg/day for 100 cows
    SetStats(NitrousOxideStats, 10, 2.4f);     // indirect sources
    SetStats(GhgFootprintStats, 5, 36500.0f);  // anthropogenic CO2 [kg/year]
    const std::string text = Summary({SummaryChoice::Ammonia, SummaryChoice::Greenhouse});
    EXPECT_TRUE(Contains(
        text,
        "\tAmmonia\n\t    Housing facility             0.200          20             73.0        7300\n"));
    EXPECT_TRUE(Contains(
        text, "\t    Indirect sources             0.024           2              8.8         876\n"));
    EXPECT_TRUE(Contains(
        text, "\n\tAnthropogenic Carbon Dioxide     1.000         100            365.0       36500\n"));
}

// Only the H2S whole-farm row and the methane housing row have values. Even so, all four H2S rows
// and both methane rows print, the ammonia rows with nothing above zero drop out, and the zero
// anthropogenic CO2 row is left out.
TEST_F(SummaryFile, RowsMarkedAboveZeroAreLeftOutOthersAlwaysShown) {
    SetStats(HydrogenSulfideStats, 12, 3.0f);  // only the whole farm
    SetStats(MethaneStats, 2, 1.0f);
    const std::string text =
        Summary({SummaryChoice::Ammonia, SummaryChoice::HydrogenSulfide, SummaryChoice::Greenhouse});
    const std::vector<std::string> lines = Lines(text);
    // This collects the 20-character labels of the indented rows below the gas's own line and
    // stops at the first line that does not start with a tab and four blanks; if the gas line is
    // missing, the result is empty.
    auto section = [&](const std::string& gas) {
        std::vector<std::string> rows;
        std::size_t i = 0;
        while (i < lines.size() && lines[i] != "\t" + gas) ++i;
        for (++i; i < lines.size() && lines[i].rfind("\t    ", 0) == 0; ++i)
            rows.push_back(lines[i].substr(5, 20));
        return rows;
    };
    // Ammonia with nothing above 0 keeps only its gas line.
    EXPECT_TRUE(section("Ammonia").empty());
    EXPECT_EQ(section("Hydrogen Sulfide"),
              (std::vector<std::string>{"Housing facility    ", "Manure storage      ",
                                        "Field applied manure", "   Total farm       "}));
    EXPECT_EQ(section("Methane"), (std::vector<std::string>{"Housed animals      ", "   Total emission   "}));
    EXPECT_FALSE(Contains(text, "Anthropogenic"));
}

// In each case 840 is divided by the expected count. A dairy herd uses its cows, 50; with no cows
// the heifers count, 10+5 = 15. For beef without cows the count is 4+6+7 = 17, leaving out the 99
// young heifers. Beef with cows uses its 20 cows. With no animals at all the count is 1, which
// keeps the division defined.
TEST_F(SummaryFile, AnimalCountDividesEveryPerAnimalValue) {
    struct Case {
        const char* name;
        int farmType, cows, older, young, stockers, finishing;
        float backgroundingMonths, finishingMonths;
        int expected;
    };
    const Case cases[] = {
        {"dairy cows", 2, 50, 10, 5, 0, 0, 0, 0, 50},
        {"heifers only", 2, 0, 10, 5, 0, 0, 0, 0, 15},
        {"beef without cows", 3, 0, 4, 99, 6, 7, 0, 0, 17},
        {"beef with cows", 3, 20, 4, 99, 6, 7, 0, 0, 20},
        {"backgrounding: products cut to whole animals", 4, 0, 3, 3, 10, 7, 6.0f, 5.0f, 7},  // 5 + 2.9
        {"no animals", 1, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    SetStats(AmmoniaStats, 2, 840.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        farm->FarmType = c.farmType;
        farm->Cows = c.cows;
        farm->OlderHeifers = c.older;
        farm->YoungHeifers = c.young;
        farm->Stockers = c.stockers;
        farm->FinishingCattle = c.finishing;
        farm->BackgroundingPeriod = c.backgroundingMonths;
        farm->FinishingPeriod = c.finishingMonths;
        const std::string text = Summary({SummaryChoice::Ammonia});
        // For the first case this gives 840/50 = 16.800, right-aligned in 12 characters.
        const std::string perAnimal = FormatText("%12.3f", 840.0 / c.expected);
        EXPECT_TRUE(Contains(text, "\t    Housing facility      " + perAnimal + "         840")) << text;
    }
}

// When the only choice is carbon dioxide, the section prints its heading and its two unit lines
// with no rows. The unit reads per cow when there are cows, per head when there are none, and in
// pounds for unit system 2.
TEST_F(SummaryFile, EmissionHeadingAloneForTheHiddenEntry) {
    struct Case {
        int cows, units;
        const char* unitLine;
    };
    const Case cases[] = {
        {100, 1, "\t                                 kg/cow        kg             kg/cow        kg\n"},
        {0, 1, "\t                                 kg/head       kg             kg/head       kg\n"},
        {100, 2, "\t                                 lb/cow        lb             lb/cow        lb\n"},
    };
    for (const Case& c : cases) {
        farm->Cows = c.cows;
        general->RunControl.UnitSystem = c.units;
        EXPECT_EQ(Summary({SummaryChoice::CarbonDioxide}),
                  "\n\t                                GASEOUS EMISSIONS\n" + kLongSeparator +
                      "\t                                   Average daily                Total annual\n" +
                      c.unitLine + kLongSeparator + kLongSeparator + "\n\n");
    }
    // The carbon dioxide entry set to another non-zero value still opens the section.
    SummaryTableChoice = {};
    // Opening the section depends only on the entry being non-zero; the value 2 works as well as
    // 1.
    SummaryTableChoice(SummaryChoice::CarbonDioxide) = 2;
    WriteSummaryFile(*general, *fdcow, *manure, "farm");
    EXPECT_TRUE(Contains(ReadFile("farm.SMR"), "GASEOUS EMISSIONS"));
}

TEST_F(SummaryFile, DairyFeedUseWorkedByHand) {
    auto& forage = general->ForageYearStats;
    auto& feed = fdcow->FeedUseStats;
    farm->CrudeProteinSupplement = 4;
    SetStats(forage, 11, 120.4f, 10.2f);
    SetStats(forage, 1, 300.0f, 20.0f);
    SetStats(feed, 1, 700.0f);
    SetStats(feed, 2, 80.0f, 5.0f);
    SetStats(feed, 9, -100.0f);
    SetStats(feed, 11, -12.4f, 1.1f);
    SetStats(feed, 12, -0.3f);  // too little for a row of its own
    SetStats(feed, 13, -2.0f, 0.2f);
    SetStats(feed, 16, 10320.0f, 103.2f);
    SetStats(feed, 17, -30.0f, 3.0f);
    SetStats(feed, 18, 0.3f);
    SetStats(ManureProductionStats, 2, 4500.0f, 50.0f);
    OutputTitle = "Dairy, 100% confined";

    EXPECT_EQ(Summary({SummaryChoice::FeedUse}),
              "\t Dairy, 100% confined\n\n\n"
              "\t                                 ANNUAL FEED USE\n" +
                  kLongSeparator +
                  "\t                                                Unit         Mean          SD\n" +
                  kLongSeparator +
                  "\t    High-quality hay produced                     t DM        120          10\n"
                  "\t    High-quality silage produced                  t DM        300          20\n"
                  "\t    Grain crop silage produced                    t DM         80           5\n"
                  "\t    Forage purchased                              t DM         30           3\n"
                  "\t    Soybean meal, 44% purchased                   t DM         12           1\n"
                  "\t    Mineral and vitamin mix purchased             t DM          2           0\n"
                  "\t    Milk production                              L/cow      10000         100\n"
                  "\t    Fat and protein corrected milk production   kg/cow      10836         108\n"
                  "\t    Forage portion of feed                         %         87.2\n"
                  "\t    Manure handled                                 t         4500          50\n" +
                  kLongSeparator + "\n\n" + "\n\n");
}

TEST_F(SummaryFile, FeedsSoldOrBoughtAndTheirLabels) {
    auto& feed = fdcow->FeedUseStats;
    SetStats(feed, 16, 1.0f);
    SetStats(feed, 14, -0.7f, 0.1f);
    SetStats(feed, 17, 12.0f);
    SetStats(feed, 18, -4.0f);
    farm->OtherSupplement = 1;
    general->RunControl.UnitSystem = 2;
    SetStats(feed, 12, 9.0f);  // soybeans sold
    const std::string text = Summary({SummaryChoice::FeedUse});
    for (const char* row : {
             "\t    Forage sold                                 ton DM         12           0\n",
             "\t    Grain purchased                             ton DM          4           0\n",
             "\t    Soybeans sold                               ton DM          9           0\n",
             "\t    Animal/vegetable oil Purchased              ton DM          1           0\n",
             "\t    Milk production                             lb/cow          1           0\n",
             "\t    Fat and protein corrected milk production   lb/cow          1           0\n",
         })
        EXPECT_TRUE(Contains(text, row)) << row << text;

    farm->OtherSupplement = 0;
    // With row 18 now positive, the same row reads as sold high-quality forage instead of
    // purchased grain.
    SetStats(feed, 18, 4.0f);
    EXPECT_TRUE(
        Contains(Summary({SummaryChoice::FeedUse}),
                 "\t    High quality forage sold                    ton DM          4           0\n"));
}

// Codes 6 and 11 have fixed names, and codes 7 and 12 use the user-given names with " purchased"
// added. The codes 0, 8 and −56 for crude protein, and 0, 13 and −1 for undegradable protein, all
// fall back to the general label.
TEST_F(SummaryFile, SupplementLabelsByCodeWithUnknownCodesGeneral) {
    struct Case {
        int crudeProtein, undegradable;
        const char* crudeProteinLabel;
        const char* undegradableLabel;
    };
    const Case cases[] = {
        {0, 0, "Crude Protein supplement purchased", "Undegradable protein supplement purchased"},
        {6, 11, "Urea purchased", "Soybean seed, roasted purchased"},
        {7, 12, "Kelp meal purchased", "Bypass fat blend purchased"},
        {8, 13, "Crude Protein supplement purchased", "Undegradable protein supplement purchased"},
        {-56, -1, "Crude Protein supplement purchased", "Undegradable protein supplement purchased"},
    };
    CopyText(farm->UserCrudeProteinName, "Kelp meal");
    CopyText(farm->UserUndegradableName, "Bypass fat blend");
    SetStats(fdcow->FeedUseStats, 11, -5.0f);
    SetStats(fdcow->FeedUseStats, 12, -6.0f);
    for (const Case& c : cases) {
        farm->CrudeProteinSupplement = c.crudeProtein;
        farm->UndegradableSupplement = c.undegradable;
        const std::string text = Summary({SummaryChoice::FeedUse});
        // The padding widths check that each label is padded to its fixed column width as well as
        // that it was chosen.
        EXPECT_TRUE(Contains(text, FormatText("\t    %-35s         ", c.crudeProteinLabel)))
            << c.crudeProtein;
        EXPECT_TRUE(Contains(text, FormatText("\t    %-42s  ", c.undegradableLabel))) << c.undegradable;
    }
}

// Forage and concentrate cancel out to a total feed of zero, so the share would be a division by
// zero. The row is left out, no "inf" appears, and the manure row still prints although its
// statistics are zero.
TEST_F(SummaryFile, ForageShareWithoutAnyFeedIsNotPrinted) {
    SetStats(fdcow->FeedUseStats, 16, 100.0f);
    SetStats(fdcow->FeedUseStats, 1, 50.0f);  // forage 50
    SetStats(fdcow->FeedUseStats, 9, 50.0f);  // concentrate -50: no feed in all
    const std::string text = Summary({SummaryChoice::FeedUse});
    EXPECT_FALSE(Contains(text, "Forage portion"));
    EXPECT_FALSE(Contains(text, "inf"));
    EXPECT_TRUE(Contains(text, "Manure handled"));
}

// A crop farm has no animals, so the purchased mineral mix in row 13 is hidden. Only the produced
// low-quality silage and dry grain print, and no title precedes the heading.
TEST_F(SummaryFile, CropFarmShowsOnlyWhatItProduced) {
    farm->FarmType = FarmTypes::Crop;
    farm->Cows = 0;
    fdcow->NumberOfCows = 0;
    SetStats(general->ForageYearStats, 6, 55.0f, 4.0f);
    SetStats(fdcow->FeedUseStats, 4, 210.0f, 12.0f);
    SetStats(fdcow->FeedUseStats, 13, -2.0f);  // no animals: not shown
    const std::string text = Summary({SummaryChoice::FeedUse});
    const std::size_t heading = text.find("Mean          SD\n");  // the rows follow the heading's separator
    ASSERT_NE(heading, std::string::npos);
    // The 17 is the length of "Mean          SD\n": 4 + 10 blanks + 2 + 1 newline.
    const std::size_t start = heading + 17 + kLongSeparator.size();
    EXPECT_EQ(text.substr(start),
              "\t    Low-quality silage produced                   t DM         55           4\n"
              "\t    Dry grain produced                            t DM        210          12\n" +
                  kLongSeparator + "\n\n\n\n");
}

TEST_F(SummaryFile, BeefWeightSoldAsTheReportShowsIt) {
    farm->FarmType = FarmTypes::Beef;
    SetStats(fdcow->FeedUseStats, 16, 81234.0f, 321.0f);
    EXPECT_TRUE(
        Contains(Summary({SummaryChoice::FeedUse}),
                 "\t    Net animal weight sold                         kg       81234         321\n"));
}

// Every footprint row puts its mean at the same place whatever the label,
// unit, farm type or unit system: its last digit is character 66 after the
// line's tab.
TEST_F(SummaryFile, FootprintColumnsLineUpAndTheNoteFitsTheFarm) {
    // Every footprint row gets a distinct non-zero mean, so each row that is shown can be found
    // and counted.
    for (int row = 1; row <= 10; ++row) SetStats(WaterUseStats, row, 1000.0f * row, 10.0f);
    for (int row = 1; row <= 20; ++row) SetStats(FossilEnergyStats, row, 500.0f * row, 5.0f);
    for (int row = 1; row <= 22; ++row) SetStats(GhgFootprintStats, row, 2000.0f * row, 20.0f);
    // These are the per-product ratio rows, and they print with decimals. The water ratio prints
    // 1000 times its value, 0.45 → 450 and 0.01 → 10, while energy and carbon keep two places (1.7
    // → 1.70).
    SetStats(WaterUseStats, 8, 0.45f, 0.01f);
    SetStats(FossilEnergyStats, 9, 1.7f, 0.1f);
    SetStats(GhgFootprintStats, 10, 0.9f, 0.05f);
    SetStats(GhgFootprintStats, 11, 1.1f, 0.05f);
    SetStats(FossilEnergyStats, 3, 0.0f);  // a row without a mean is left out

    // The blue water footprint is per unit of the farm's product, as the
    // carbon footprint is: milk, body weight sold or crop dry matter.
    struct Case {
        int farmType, cows, units;
        const char* carbonLine;
        const char* waterUnit;
        const char* note;
    };
    // Dairy with cows reports per FPCM. Dairy without cows, beef (type 3) and type 4 report per BW
    // and print the carbon mean as "1.1" for types 3 and 4. A crop farm (type 1) reports per kg of
    // feed, uses the biogenic row 10 (0.90) and has an empty note.
    const Case cases[] = {
        {2, 100, 1, "\t      Carbon footprint                       kg/kg FPCM       1.10        0.05",
         "kg/kg FPCM", "\tFPCM is fat and protein corrected milk (4.0% fat and 3.3% protein)"},
        {2, 0, 2, "\t      Carbon footprint                        lb/lb BW        1.10        0.05",
         " lb/lb BW ", "\tBW is net body weight sold"},
        {3, 0, 2, "\t      Carbon footprint                        lb/lb BW         1.1        0.05",
         " lb/lb BW ", "\tBW is net body weight sold"},
        {4, 0, 1, "\t      Carbon footprint                        kg/kg BW         1.1        0.05",
         " kg/kg BW ", "\tBW is net body weight sold"},
        {1, 0, 1, "\t      Carbon footprint with biogenic CO2     kg/kg feed       0.90        0.05",
         "kg/kg feed", ""},
    };
    for (const Case& c : cases) {
        // The trace value is the farm type times 10 plus the unit system, for example 21 for a
        // metric dairy.
        SCOPED_TRACE(c.farmType * 10 + c.units);
        farm->FarmType = c.farmType;
        farm->Cows = c.cows;
        general->RunControl.UnitSystem = c.units;
        const std::string text = Summary({SummaryChoice::Footprints});
        // The section must end exactly with the separator, the farm's note and a blank line; for
        // the crop farm the note is empty, so a bare tab follows.
        const std::string tail = kFootprintSeparator + c.note + "\n\n";
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        EXPECT_TRUE(Contains(text, std::string("\n") + c.carbonLine + "\n"));
        const std::string waterLine = "\n\t      Blue water footprint" + std::string(18, ' ') + c.waterUnit +
                                      "         450          10\n";
        EXPECT_TRUE(Contains(text, waterLine)) << waterLine << text;
        EXPECT_FALSE(Contains(text, "Manure handling"));
        // The greenhouse row 4 mean of 4·2000 = 8000 would print in this form; it never appears
        // for any farm type.
        EXPECT_FALSE(Contains(text, FormatText("%10.0f   ", 8000.0)));  // greenhouse-gas row 4 is never shown

        int rows = 0;
        for (const std::string& line : Lines(text)) {
            // Only footprint data rows are checked: lines at least 67 characters long that start
            // with a tab and three blanks and are not the unit heading. Index 66 counts from the
            // tab.
            if (line.size() < 67 || line.rfind("\t   ", 0) != 0 || Contains(line, "Unit")) continue;
            ++rows;
            EXPECT_TRUE(line[66] >= '0' && line[66] <= '9' && line[67] == ' ') << line;
        }
        // The crop farm shows one row more than the animal farms, with fossil row 3 dropped in
        // every case because its mean is zero.
        EXPECT_EQ(rows, c.farmType == 1 ? 22 : 21);
    }
}

// Water row 2 prints 1234 Mg and energy row 5 prints 2500 MJ, each under its section name. The
// greenhouse section still opens with its carbon footprint line even though every greenhouse
// statistic is zero.
TEST_F(SummaryFile, FootprintRowsWorkedByHand) {
    SetStats(WaterUseStats, 2, 1234.0f, 56.0f);
    SetStats(WaterUseStats, 8, 0.45f, 0.01f);
    SetStats(FossilEnergyStats, 5, 2500.0f, 25.0f);
    SetStats(FossilEnergyStats, 9, 1.7f, 0.1f);
    const std::string text = Summary({SummaryChoice::Footprints});
    for (const char* row : {
             "\n\tWater Use\n\t   Drinking                                     Mg            1234          "
             "56",
             "\n\t      Blue water footprint                  kg/kg FPCM         450          10",
             "\n\n\tFossil energy Use\n\t   Animal housing ventilation and lighting      MJ            2500  "
             "        25",
             "\n\t      Fossil energy footprint                MJ/kg FPCM       1.70        0.10",
             "\n\n\tGreenhouse Gas Emissions (CO2e)\n\t      Carbon footprint",
         })
        EXPECT_TRUE(Contains(text, row)) << row << text;
}

// Turning summary output off removes a file left by an earlier run instead of leaving it in place.
TEST_F(SummaryFile, SwitchedOffDeletesAnOldSummary) {
    WriteFile("farm.SMR", "an earlier run\n");
    SummaryOutputEnabled = 0;
    WriteSummaryFile(*general, *fdcow, *manure, "farm");
    EXPECT_FALSE(std::filesystem::exists("farm.SMR"));
}

// With Append, the second run adds its text after the first run's output, which stays unchanged,
// and starts with its title line: 10 characters for "\t second\n\n". A later run without Append
// starts the file afresh, so it opens with the 9-character "\t third\n\n".
TEST_F(SummaryFile, AppendFlagAddsASecondRunBehindTheFirst) {
    OutputTitle = "first";
    const std::string first = Summary({SummaryChoice::CarbonDioxide});
    OutputTitle = "second";
    const std::string both = Summary({SummaryChoice::CarbonDioxide, SummaryChoice::Append});
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(both.substr(first.size(), 10), "\t second\n\n");
    OutputTitle = "third";
    EXPECT_EQ(Summary({SummaryChoice::CarbonDioxide}).substr(0, 9), "\t third\n\n");
}

TEST_F(SummaryFile, AFileThatCannotBeOpenedEndsTheRun) {
    // The run ends with CUserException after exactly one message, which gives the full path with
    // ".SMR" and the system's error text.
    EXPECT_THROW(WriteSummaryFile(*general, *fdcow, *manure, "no-such-folder/farm"), CUserException);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
              "Could not open Summary Output file!\nno-such-folder/farm.SMR: No such file or directory");
}

}  // namespace
