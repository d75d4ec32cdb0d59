// The optional output file: when it is written or removed, and its tables
// worked out by hand.
#include "reports/optional_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "farmdata/run_state.h"
#include "farmdata/weather_file.h"
#include "reports/report_format.h"
#include "reports/year_stats.h"
#include "test_support.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScopedLocale;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

class OptionalFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The writers read the table choices and unit system from the farm made current here, as
        // the test that unchooses table 3 shows. TearDown sets the pointer back to null before the
        // farm is freed.
        CurrentFarmRecord = farm.get();
        // Unit system 1 prints metric units. The pounds and English weather tests set 2 on their
        // own record instead.
        farm->UnitSystem = 1;
        // Each test starts with all five tables chosen. The tests that need fewer clear them
        // themselves.
        for (int k = 1; k <= 5; ++k) farm->OptionalTables(k) = 1;
        OptionalOutputEnabled = 1;
        // Kept so that tests which switch to the southern hemisphere leave the global as they
        // found it.
        savedHemisphere = SouthernHemisphere;
        SouthernHemisphere = 0;
    }
    void TearDown() override {
        // Closing first means a test that stops with the file still open cannot leave it open for
        // the next test.
        CloseOptionalFile();
        CurrentFarmRecord = nullptr;
        OptionalOutputEnabled = 0;
        SouthernHemisphere = savedHemisphere;
        // These three globals are set only by the resource test. They are reset here so that no
        // later test sees its statistics or its flag.
        SummaryStatsOfThisRun = false;
        ResourceGhgStats = {};
        ResourceEnergyStats = {};
    }

    // The file's text after it has been closed.
    std::string Closed() {
        // The file is read only after closing, so the text the writers have buffered is in it.
        CloseOptionalFile();
        return ReadFile("farm.OPT");
    }

    // Members are built in declaration order and destroyed in reverse. The scratch folder comes
    // first and goes last, so "farm.OPT" is closed before its folder goes away.
    ScratchFolder folder;
    // The C locale makes every number print with a '.' decimal point, whatever the machine's
    // locale.
    ScopedLocale locale{"C"};
    // Collects the messages the code reports. Tests expect none, or exactly the one error text.
    MessageRecorder messages;
    std::unique_ptr<FarmRecord> farm = std::make_unique<FarmRecord>();
    int savedHemisphere = 0;
};

// An earlier file is put in place before each case. A file the open keeps must therefore come out
// empty (rewritten, not appended to), and one it does not keep must be gone.
TEST_F(OptionalFile, WrittenAfreshOrRemovedAsTheSwitchAndChoicesSay) {
    struct Case {
        const char* what;
        int enabled;
        int chosenEntry;  // 0: no table chosen
        bool written;
    };
    const Case cases[] = {
        {"chosen and switched on", 1, 2, true}, {"only entry 6, which has no table", 1, 6, true},
        {"only entry 7", 1, 7, true},           {"switched off", 0, 2, false},
        {"no table chosen", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("farm.OPT", "an earlier run's tables\n");
        // Clears all choices, so only the case's one entry, or none, is chosen.
        farm->OptionalTables = {};
        if (c.chosenEntry > 0) farm->OptionalTables(c.chosenEntry) = 1;
        OptionalOutputEnabled = c.enabled;
        // Entries 6 and 7 keep the file on their own. Entry 0 (nothing chosen) and the switch
        // turned off remove it.
        OpenOptionalFile("farm");
        CloseOptionalFile();
        EXPECT_EQ(std::filesystem::exists("farm.OPT"), c.written);
        if (c.written) {
            EXPECT_EQ(ReadFile("farm.OPT"), "");
        }
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OptionalFile, NameKeepsFirst39CharactersAndFailureIsReported) {
    // A 45-character base is cut to its first 39 characters before ".OPT" is added.
    EXPECT_EQ(OptionalFileName(std::string(45, 'b')), std::string(39, 'b') + ".OPT");

    // A missing folder makes the open throw CUserException. It first reports one message holding
    // the path and the system's error text.
    EXPECT_THROW(OpenOptionalFile("no_such_folder/farm"), CUserException);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
              "Could not open Optional Output file!\nno_such_folder/farm.OPT: No such file or directory");
    Table<float, 10> totals{};
    // After the failed open no file is open. The writer returns without output, and the following
    // close has nothing to close.
    WriteVocGroupTable(1, totals);  // nothing open: nothing written, no crash
    CloseOptionalFile();
}

// Diet and ration tables with groups in rows 1, 2 and 54 (the last row the
// tables have) and an empty row 3.
struct Tables {
    // Both tables start zeroed, so row 3 has group code 0. The expected ration text shows no line
    // for it.
    RationTableType ration{};
    DietTableType diet{};
    Tables() {
        // kRationRows is 54, the last row. Filling it checks that the writers reach the end of the
        // tables.
        for (int row : {1, 2, kRationRows}) {
            // Diet column c holds c + 0.3, so an unset column prints as its own number plus 0.3.
            // Row 2's forage 3.3 and row 54's portion 2.3 come from this.
            for (int c = 2; c <= 19; ++c) diet(c, row) = static_cast<float>(c) + 0.3f;
            // Feed f holds its position + 0.25. The thirteen feeds print as 1.25 to 13.25 in every
            // group row.
            for (const Feed f : Each<Feed>()) ration(f, row) = static_cast<float>(Position(f)) + 0.25f;
        }
        diet(DietColumn::Group, 1) = 1;
        diet(DietColumn::Group, 2) = 5;
        // The writers print an unnamed code as "Group code 9" rather than skipping it.
        diet(DietColumn::Group, kRationRows) = 9;  // a code no list names
        diet(DietColumn::Portion, 1) = 100.0f;
        diet(DietColumn::Forage, 1) = 60.5f;
        diet(DietColumn::Portion, 2) = 50.0f;
        diet(DietColumn::NetEnergy, 2) = 1.625f;
    }
};

TEST_F(OptionalFile, RationTableTitlesAndRows) {
    const Tables t;
    OpenOptionalFile("farm");
    // With first argument 4 the codes 1 and 5 are named "Suckling calves" and "Backgrounding".
    // With first argument 2 (the diet test) the same codes are "Early lactation" and "Young
    // heifers". Period 3 of year 2 gives the title "MARCH OF YEAR 2".
    WriteRationTable(4, 3, 2, 30.4166f, t.ration, t.diet);
    const std::string text = Closed();
    const std::string feeds =
        "   1.25   2.25   3.25   4.25   5.25   6.25   7.25   8.25   9.25  10.25  11.25  12.25  13.25\n";
    // The rule is a tab and 135 underscores. It comes after the title, after the header and after
    // the last row.
    const std::string s135 = "\t" + std::string(135, '_') + "\n\n";
    EXPECT_EQ(
        text,
        "\n\n\n\tRATION OF EACH ANIMAL GROUP FOR MARCH OF YEAR 2\n" + s135 +
            "\t                  Portion    Forage     ----------------------Quantity of each feed fed (kg "
            "DM/animal/day)-------------------------\n"
            "\tGroup fed         of year   Portion     GRAZE   HQSL   LQSL   HQHY   LQHY    GS     HMG    DG "
            " "
            "   PG     PHY    CPS    UPS    FAT\n" +
            s135 + "\t Suckling calves    100.0      60.5   " + feeds +
            "\t Backgrounding       50.0       3.3   " + feeds + "\t Group code 9         2.3       3.3   " +
            feeds + s135);

    struct Title {
        int southern;
        int period;
        float days;
        const char* expected;
    };
    // In the south, period 1 is July and period 6 is December, and period 7 comes back round to
    // January. A period of 365.9 days drops the month and titles the whole year.
    const Title titles[] = {
        {0, 1, 30.4166f, "\n\n\n\tRATION OF EACH ANIMAL GROUP FOR JANUARY OF YEAR 1\n"},
        {1, 1, 30.4166f, "\n\n\n\tRATION OF EACH ANIMAL GROUP FOR JULY OF YEAR 1\n"},
        {1, 6, 30.4166f, "\n\n\n\tRATION OF EACH ANIMAL GROUP FOR DECEMBER OF YEAR 1\n"},
        {1, 7, 30.4166f, "\n\n\n\tRATION OF EACH ANIMAL GROUP FOR JANUARY OF YEAR 1\n"},
        {0, 1, 365.9f, "\n\n\n\tRATION OF EACH ANIMAL GROUP FOR YEAR 1\n"},
    };
    for (const Title& title : titles) {
        SouthernHemisphere = title.southern;
        OpenOptionalFile("farm");
        WriteRationTable(2, title.period, 1, title.days, t.ration, t.diet);
        // Only the title is checked, as the text's start (rfind at position 0).
        EXPECT_EQ(Closed().rfind(title.expected, 0), 0u) << title.expected;
    }
}

TEST_F(OptionalFile, DietTableRowsHaveNoTabAndKeepTheirFormats) {
    const Tables t;
    OpenOptionalFile("farm");
    // Row 2 shows column 2's 50.0 and the 1.625 set as its net energy. The other columns show c +
    // 0.3 with each column's own number of decimals (12.30, 14.300).
    WriteDietTable(2, 1, t.diet, FDCOW.FeedPropertyTable);
    const std::string text = Closed();
    EXPECT_NE(
        text.find("\n     Young heifers     50.0   1.625     5.3    6.3    7.3    8.3    9.3   10.3   11.3  "
                  "12.30       13.3  14.300  15.300   16.3   17.3   18.3\n"),
        std::string::npos)
        << text;
    // Rows 1 and 54 show 4.300 in the column row 2 sets to 1.625: their unset c + 0.3 value.
    EXPECT_NE(text.find("\n     Early lactation  100.0   4.300"), std::string::npos);
    EXPECT_NE(text.find("\n     Group code 9       2.3   4.300"), std::string::npos);
    EXPECT_EQ(text.rfind("\n\n\tDIET CONSTITUENTS FOR EACH ANIMAL GROUP FOR YEAR 1\n", 0), 0u);
    // Header percent signs are text: each prints as one "%".
    EXPECT_NE(
        text.find(
            "\t                   (%)  (Mcal/kg) (%DM)  (%DM)  (%DM)  (%CP)  (%DM)  (%DM) (%DM)  (%DM)      "
            "(kg)   (kg/d)   (%BW)  (kg/d) (kg/d)   (%)\n"),
        std::string::npos);
    // No doubled percent sign anywhere proves that the header's "%" are printed as text, not
    // passed as a format.
    EXPECT_EQ(text.find("%%"), std::string::npos);
}

TEST_F(OptionalFile, FeedNutrientTableOnlyInYearOne) {
    // Every feed gets the same fractions. The printed percentages can then be checked against one
    // row builder.
    auto properties = std::make_unique<FeedPropertyTable>();
    for (const Feed f : Each<Feed>()) {
        (*properties)(FeedProperty::CrudeProtein, f) = 0.125f;
        (*properties)(FeedProperty::Degradability, f) = 0.5f;
        (*properties)(FeedProperty::Adip, f) = 0.25f;
        (*properties)(FeedProperty::NetEnergy, f) = 1.5f;
        (*properties)(FeedProperty::Potassium, f) = 0.0125f;
    }
    (*properties)(FeedProperty::CrudeProtein, Feed::Fat) = 0.0f;
    const Tables t;
    OpenOptionalFile("farm");
    // The call for year 2 writes nothing and the call for year 1 writes the table. The title is
    // found only once, and find and rfind agree.
    WriteFeedNutrientTable(2, 2, t.diet, *properties);
    WriteFeedNutrientTable(2, 1, t.diet, *properties);
    const std::string text = Closed();
    // A row is five spaces, the label padded to 43 characters, twelve feed values and then the fat
    // value last.
    auto row = [](const std::string& label, const std::string& value, const std::string& fat) {
        std::string line = "     " + label + std::string(43 - label.size(), ' ');
        for (int f = 1; f <= 12; ++f) line += value;
        return line + fat + "\n";
    };
    EXPECT_EQ(text.find("NUTRIENT CONSTITUENTS OF ALL FEEDS"),
              text.rfind("NUTRIENT CONSTITUENTS OF ALL FEEDS"));
    // A crude protein of 0.125 prints as 12.50 percent. Fat's 0.0 prints as 0.00.
    EXPECT_NE(text.find(row("Crude protein                 CP    (%DM)", "  12.50", "   0.00")),
              std::string::npos);
    // Degradable protein is crude protein times degradability: 12.5 × 0.5 = 6.25. Fat's zero
    // protein gives 0.00, whatever its degradability.
    EXPECT_NE(text.find(row("Degradable intake protein     DIP   (%DM)", "   6.25", "   0.00")),
              std::string::npos);
    // Adip of 0.25 prints as 25.00 (%CP) for fat as well, since it does not depend on crude
    // protein.
    EXPECT_NE(text.find(row(std::string(36, ' ') + "(%CP)", "  25.00", "  25.00")), std::string::npos);
    EXPECT_NE(text.find(row("Net energy                   NE (Mcal/kg)", "   1.50", "   1.50")),
              std::string::npos);
    EXPECT_NE(text.find(row("Potassium ( x 1.2 for K2O)    K     (%DM)", "   1.25", "   1.25")),
              std::string::npos);
    // The last 138 characters are a newline, a tab, 135 underscores and a final newline. The table
    // ends with its rule.
    EXPECT_EQ(text.substr(text.size() - 138), "\n\t" + std::string(135, '_') + "\n");
}

TEST_F(OptionalFile, VocGroupsInPoundsOnAnEnglishFarm) {
    farm->UnitSystem = 2;
    Table<float, 10> e{};
    // Entries 1 to 10 hold 100 to 1000 kg.
    for (int k = 1; k <= 10; ++k) e(k) = 100.0f * static_cast<float>(k);
    OpenOptionalFile("farm");
    WriteVocGroupTable(3, e);
    const std::string text = Closed();
    const std::string s95 = "\t" + std::string(95, '_') + "\n";
    // Kilograms are printed as pounds, rounded to whole numbers. The silage rows 220, 441, 661 and
    // 882 are entries 1 to 4 (100 to 400 kg), and their total 2205 is 1000 kg. The last pair of
    // columns is the sum of the silage and manure columns.
    EXPECT_EQ(text, "\n\n\tTotal emission (lb) of each volatile organic compound group for year 3.\n" + s95 +
                        "\n\t  Compound group             Silage sources          Manure sources         "
                        "Silage and manure\n"
                        "\n\t                           Total  Ozone equiv.     Total  Ozone equiv.     "
                        "Total  Ozone equiv. \n" +
                        s95 +
                        "\n       Acids                     220         44         2425        906         "
                        "2646        950"
                        "\n       Alcohols                  441        251         1543        881         "
                        "1984       1133"
                        "\n       Esters                    661        159            0          0          "
                        "661        159"
                        "\n       Aldehydes                 882       1420            0          0          "
                        "882       1420"
                        "\n       Aromatic acids              0          0         1764          0         "
                        "1764          0"
                        "\n       Aromatics                   0          0         1984          0         "
                        "1984          0"
                        "\n           Total                2205       1874         7716       1787         "
                        "9921       3661"
                        "\n" +
                        s95);
}

// Every input that adds to the total or takes off it has a row, then the
// total, which the rows add up to; an input of 0 in both columns has none.
TEST_F(OptionalFile, ResourceTableOnlyFromThisRunsStatistics) {
    // The totals are set by hand to the sums of the rows. GHG 1500 - 400 + 0 = 1100, and energy
    // 20000 - 2000 + 900 = 18900.
    ResourceGhgStats(ResourceRow::Fuel, StatEntry::Mean) = 1500.0f;
    ResourceEnergyStats(ResourceRow::Fuel, StatEntry::Mean) = 20000.0f;
    ResourceGhgStats(ResourceRow::Electricity, StatEntry::Mean) = -400.0f;  // sold: a credit
    ResourceEnergyStats(ResourceRow::Electricity, StatEntry::Mean) = -2000.0f;
    ResourceGhgStats(ResourceRow::PurchasedFeedAndBedding, StatEntry::Mean) = 0.0f;  // energy alone
    ResourceEnergyStats(ResourceRow::PurchasedFeedAndBedding, StatEntry::Mean) = 900.0f;
    ResourceGhgStats(ResourceRow::Total, StatEntry::Mean) = 1100.0f;
    ResourceEnergyStats(ResourceRow::Total, StatEntry::Mean) = 18900.0f;

    // Left out when the run ends before its summary (a failed run).
    SummaryStatsOfThisRun = true;  // an earlier run's statistics
    // The flag was set before this open, so the close writes nothing. Only a flag set after the
    // file is opened leads to the table.
    OpenOptionalFile("farm");
    // The file is still rewritten empty here, because table 3 is chosen.
    EXPECT_EQ(Closed(), "");

    OpenOptionalFile("farm");
    // Set after the open, so the close adds the table from these statistics.
    SummaryStatsOfThisRun = true;  // this run's summary
    const std::string s73 = "\t" + std::string(73, '_') + "\n";
    EXPECT_EQ(
        Closed(),
        "\n\n\tEnergy use and GHG emissions during the manufacture or production of resource inputs.\n" +
            s73 +
            "\n\t                                       Energy use     GHG emission       \n"
            "\t    Resource input                         MJ            kg CO2e\n" +
            s73 +
            "\n       Fuel                                   20000             1500"
            "\n       Electricity                            -2000             -400"
            "\n       Purchased feed and bedding               900                0"
            "\n           Total                              18900             1100\n" +
            s73);

    // No input: no rows and no total.
    ResourceGhgStats = {};
    // With every statistic zero only the title, headings and rules remain. The expected text has
    // no Total row either.
    ResourceEnergyStats = {};
    OpenOptionalFile("farm");
    SummaryStatsOfThisRun = true;
    EXPECT_EQ(
        Closed(),
        "\n\n\tEnergy use and GHG emissions during the manufacture or production of resource inputs.\n" +
            s73 +
            "\n\t                                       Energy use     GHG emission       \n"
            "\t    Resource input                         MJ            kg CO2e\n" +
            s73 + "\n" + s73);

    // Even with this run's statistics the table is left out once its choice is cleared.
    farm->OptionalTables(3) = 0;  // not chosen
    OpenOptionalFile("farm");
    SummaryStatsOfThisRun = true;
    EXPECT_EQ(Closed(), "");
}

// A weather year of constant days: 15 MJ/m2, 10 C mean (15 max, 5 min), 2 mm
// of rain and wind 3 m/s every day.
std::unique_ptr<GeneralRecord> ConstantWeather(int unitSystem) {
    auto general = std::make_unique<GeneralRecord>();
    // The unit system is read from this record's run control, not from the current farm.
    general->RunControl.UnitSystem = unitSystem;
    WeatherYear& w = general->WeatherYear;
    for (int d = 1; d <= 365; ++d) {
        // Days are numbered 1 to 365, so each month row covers a fixed day range.
        w.DateCode(d) = static_cast<float>(23000 + d);
        w.SolarRadiation(d) = 15.0f;
        w.MeanTemperature(d) = 10.0f;
        w.MaxTemperature(d) = 15.0f;
        w.MinTemperature(d) = 5.0f;
        w.Precipitation(d) = 2.0f;
        w.Wind(d) = 3.0f;
    }
    return general;
}

TEST_F(OptionalFile, WeatherSummaryInBothUnitsAndHemispheres) {
    OpenOptionalFile("farm");
    WriteWeatherSummary(*ConstantWeather(1));
    std::string text = Closed();
    const std::string s95 = "\t" + std::string(95, '_') + "\n";
    // Two millimetres a day give 62.0 mm in January and 56.0 in February. Radiation, temperature
    // and wind are daily averages and stay as given.
    EXPECT_EQ(
        text.rfind(
            "\n\n\tWeather summary for year 2023.\n" + s95 +
                "\n\t                   Solar      Average      Maximum      Minimum       Total          "
                "Wind"
                "\n\t   Month         radiation  temperature  temperature  temperature  precipitation   "
                "velocity"
                "\n\t                  (MJ/m2)       (C)          (C)          (C)          (mm)         "
                "(m/s)\n" +
                s95 +
                "\n      January          15.00       10.00        15.00         5.00         62.0"
                "          3.00"
                "\n      February         15.00       10.00        15.00         5.00         56.0"
                "          3.00",
            0),
        0u)
        << text;
    // The annual row leaves the maximum and minimum columns blank and totals the rain: 365 × 2 mm
    // = 730.0.
    EXPECT_NE(
        text.find(
            "\n      December         15.00       10.00        15.00         5.00         62.0          "
            "3.00\n\n      Annual           15.00       10.00                                  730.0      "
            "    3.00\n" +
            s95),
        std::string::npos)
        << text;

    // English units: 10 C is 50.00 F, 730 mm are 28.7 in, 3 m/s 6.71 mi/h.
    OpenOptionalFile("farm");
    WriteWeatherSummary(*ConstantWeather(2));
    text = Closed();
    EXPECT_NE(
        text.find(
            "\t                 (BTU/ft2)      (F)          (F)          (F)          (in)         (mi/h)\n"),
        std::string::npos);
    // 15 MJ/m2 prints as 1321.80 BTU/ft2, 15 C and 5 C as 59.00 and 41.00 F, and 62 mm as 2.4 in.
    EXPECT_NE(text.find("\n      January        1321.80       50.00        59.00        41.00          2.4   "
                        "       6.71"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "\n\n      Annual         1321.80       50.00                                   28.7          "
            "6.71\n"),
        std::string::npos)
        << text;

    // A southern model year runs from July: its rows are named so.
    SouthernHemisphere = 1;
    OpenOptionalFile("farm");
    WriteWeatherSummary(*ConstantWeather(1));
    text = Closed();
    const auto july = text.find("\n      July             15.00");
    const auto june = text.find("\n      June             15.00");
    EXPECT_NE(july, std::string::npos);
    // The southern rows run July to December, then January to June, all before the annual row.
    EXPECT_LT(july, text.find("\n      January          15.00"));
    EXPECT_LT(text.find("\n      January          15.00"), june);
    EXPECT_LT(june, text.find("Annual"));
}

// Each month row averages its own days of the model year. With the day
// number as the temperature and 1 mm of rain a day, a row shows the middle
// of its day range and its length.
TEST_F(OptionalFile, EachWeatherRowAveragesItsOwnMonthsDays) {
    struct Row {
        const char* name;
        int first, last;  // days of the model year
    };
    struct Hemisphere {
        int southern;
        Row rows[12];
    };
    // Each hemisphere's twelve rows cover days 1 to 365 without a gap. The southern February keeps
    // 28 days (216 to 243).
    const Hemisphere hemispheres[] = {
        {0,
         {{"January", 1, 31},
          {"February", 32, 59},
          {"March", 60, 90},
          {"April", 91, 120},
          {"May", 121, 151},
          {"June", 152, 181},
          {"July", 182, 212},
          {"August", 213, 243},
          {"September", 244, 273},
          {"October", 274, 304},
          {"November", 305, 334},
          {"December", 335, 365}}},
        {1,
         {{"July", 1, 31},
          {"August", 32, 62},
          {"September", 63, 92},
          {"October", 93, 123},
          {"November", 124, 153},
          {"December", 154, 184},
          {"January", 185, 215},
          {"February", 216, 243},
          {"March", 244, 274},
          {"April", 275, 304},
          {"May", 305, 335},
          {"June", 336, 365}}},
    };
    auto general = ConstantWeather(1);
    for (int d = 1; d <= 365; ++d) {
        // The mean and maximum equal the day number, so a row's average is the middle of its
        // range. January's days 1 to 31 give 16.00, and February's 32 to 59 give 45.50.
        general->WeatherYear.MeanTemperature(d) = static_cast<float>(d);
        general->WeatherYear.MaxTemperature(d) = static_cast<float>(d);
        // One millimetre a day makes a row's total its number of days, for example 28.0 for
        // February.
        general->WeatherYear.Precipitation(d) = 1.0f;
    }
    for (const Hemisphere& h : hemispheres) {
        SouthernHemisphere = h.southern;
        OpenOptionalFile("farm");
        WriteWeatherSummary(*general);
        const std::string text = Closed();
        std::size_t previous = 0;
        for (const Row& r : h.rows) {
            const double middle = (r.first + r.last) / 2.0;
            const std::string row =
                FormatText("\n      %-12s  %8.2f%12.2f%13.2f%13.2f%13.1f%14.2f", r.name, 15.0, middle, middle,
                           5.0, static_cast<double>(r.last - r.first + 1), 3.0);
            const auto at = text.find(row);
            EXPECT_NE(at, std::string::npos) << h.southern << row << text;
            // Each row must come after the one before. That checks the hemisphere's month order,
            // not just that the rows are there.
            EXPECT_GT(at, previous) << row;
            previous = at;
        }
    }
}

TEST_F(OptionalFile, WeatherSummaryIsWrittenOnlyWhileTheFileIsOpen) {
    const auto general = ConstantWeather(1);
    // The writer does nothing without an open file, so this call neither crashes nor adds a title.
    WriteWeatherSummary(*general);  // before the run opens the file: nothing, no crash
    OpenOptionalFile("farm");
    WriteWeatherSummary(*general);
    const std::string text = Closed();
    WriteWeatherSummary(*general);  // after it is closed: nothing
    const std::string title = "Weather summary for year 2023.";
    const auto at = text.find(title);
    ASSERT_NE(at, std::string::npos) << text;
    // Searching again past the first title finds none. Neither the call before opening nor the one
    // after closing added a table.
    EXPECT_EQ(text.find(title, at + 1), std::string::npos) << "written once";
    // The file on disk is unchanged by the write after closing.
    EXPECT_EQ(ReadFile("farm.OPT"), text);
}

}  // namespace
