// The reader of the farm's books in its report file (report_books.h), on
// small reports: the year rows of the four tables it reads, as the report
// lays them out.
#include "report_books.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The confined dairy's first year, as its report prints it.
const std::string kFeedRow =
    "330.0   420.0   120.0    80.0     0.0     16.4    68.3    26.5     0.0   -24.2  -73.3  -24.8   -5.6    "
    "0.0    "
    "967     9553";
const std::string kManureRow = "482     4518        0      482     2.59     1.10     3.63   10.83";
const std::string kNitrogenRow =
    "23824     18418      1683       978      2975         0     12516      3511       "
    "592      6204      26.0";
const std::string kCarbonRow =
    "0       426         0        10       168        18       137        71         0       159";

// A report of one year with the four tables' rows, each table as the report
// lays it out: its title, its headers, the year row and its statistics.
std::string Report(const std::string& feed, const std::string& manure, const std::string& nitrogen,
                   const std::string& carbon, bool withCarbon = true) {
    std::string report = "\n\tDate: 12/16/2026 WED  Time: 09:16:20 AM\n";
    report +=
        "\n\tFEED USE AND MILK PRODUCTION:  Dry matter ( t ) consumed by 100 lactating cows\n\t____\n\n"
        "\t Year  FORAGE     GS      HMG     DG    GRAZE      SLG     HAY     GS      HMG     DG     CPS    "
        "UPS    "
        "MNRL   FAT  intake   prod.\n\t____\n\n\t   1    " +
        feed + " \n\t____\n\n\tMean    330.0\n";
    report +=
        "\n\tMANURE PRODUCTION:  Manure produced and handled and nutrient contents.\n\t____\n\n"
        "\t Year            Manure production\n\t____\n\n\t   1       " +
        manure + " \n\t____\n\n\tMean       482\n";
    report +=
        "\n\tNITROGEN BALANCE:  Major annual nitrogen imports, exports, and volatile losses from the farm "
        "(kg).\n\t____\n\n\tYear     fed     produced\n\t____\n\n\t   1     " +
        nitrogen + " \n\t____\n\n\tMean     23771\n";
    if (withCarbon) {
        report +=
            "\n\tCARBON BALANCE:  Major annual carbon imports, exports, and emissions from the production "
            "system (tonne).\n\t____\n\n\tYear    manure      Feed\n\t____\n\n\t   1         " +
            carbon + " \n\t____\n\n\tMean         0\n";
    }
    return report;
}

// `row` with its number `k` (from 0) replaced by `value`.
std::string With(const std::string& row, std::size_t k, const std::string& value) {
    std::vector<std::string> words;
    std::istringstream in(row);
    for (std::string word; in >> word;) words.push_back(word);
    words.at(k) = value;
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : "    ") + word;
    return out;
}

TEST(ReportBooks, NamesTheBooksAYearOfTheReportBreaks) {
    struct Case {
        const char* what;
        std::string report;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"the confined dairy's year", Report(kFeedRow, kManureRow, kNitrogenRow, kCarbonRow), {}},
        // The feeds bought (negative "sold") and the net balance are no flows.
        {"feeds bought and a net carbon balance below none",
         Report(With(kFeedRow, 12, "-400.0"), kManureRow, kNitrogenRow, With(kCarbonRow, 9, "-3")),
         {}},
        {"a ration that feeds below none",
         Report(With(kFeedRow, 14, "-22458"), kManureRow, kNitrogenRow, kCarbonRow),
         {"year 1: FEED USE column 16 below none: -22458.0"}},
        {"manure handled below none",
         Report(kFeedRow, With(kManureRow, 1, "-2175"), kNitrogenRow, kCarbonRow),
         {"year 1: MANURE PRODUCTION column 3 below none: -2175.0"}},
        // Milk and meat take more than the herd ate: the manure's N is below
        // none, though 1.03 x N fed and the bedding would cover the sum.
        {"milk N beyond the N fed",
         Report(kFeedRow, kManureRow, With(With(With(kNitrogenRow, 0, "1258"), 1, "-746"), 9, "2125"),
                kCarbonRow),
         {"year 1: NITROGEN BALANCE column 3 below none: -746.0",
          "year 1: the manure's nitrogen: housing + storage + field + pasture volatile losses + N available "
          "to "
          "crops = 18152.0 kg N, more than manure N produced + imported manure N = -746.0 kg N"}},
        {"a store's loss below none by its last printed place",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 3, "-2"), kCarbonRow),
         {}},
        {"a store's loss below none",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 3, "-30"), kCarbonRow),
         {"year 1: NITROGEN BALANCE column 5 below none: -30.0"}},
        {"manure N from nowhere, beyond what any bedding holds",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 1, "22418"), kCarbonRow),
         {"year 1: the herd's nitrogen: manure N produced + N in milk and meat = 28622.0 kg N, not 1.03 x N "
          "fed = 24538.7 kg N with 0 to 3323.0 kg N of bedding"}},
        {"manure N lost",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 1, "15000"), kCarbonRow),
         {"year 1: the herd's nitrogen: manure N produced + N in milk and meat = 21204.0 kg N, not 1.03 x N "
          "fed = 24538.7 kg N with 0 to 3323.0 kg N of bedding",
          "year 1: the manure's nitrogen: housing + storage + field + pasture volatile losses + N available "
          "to "
          "crops = 18152.0 kg N, more than manure N produced + imported manure N = 15000.0 kg N"}},
        // The field's loss of a pasture of low fibre, once counted as given to
        // the crops as well: more nitrogen leaves the manure than it received.
        {"a field loss that the crops are still given",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 4, "14065"), kCarbonRow),
         {"year 1: the manure's nitrogen: housing + storage + field + pasture volatile losses + N available "
          "to "
          "crops = 29242.0 kg N, more than manure N produced + imported manure N = 18418.0 kg N"}},
        {"the crops given a kilogram more than the manure had, within the printed places",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 6, std::to_string(12516 + 266 + 20)), kCarbonRow),
         {}},
        {"no manure: the manure chain did not run",
         Report(kFeedRow, "0 0 0 0 0.00 0.00 0.00 100.00", "23824 0 0 0 0 0 0 3511 0 0 0.0", kCarbonRow),
         {}},
        // The methane adjustment of 100: the methane holds three times the
        // feed's carbon, the excreta below none. The feed eaten is at most
        // the feed column's 426 t C and the supplements' carbon beyond it on
        // the 967 t DM eaten, the model's 0.45 less its 0.40 as floats, a
        // hair short of 0.05: 474.35 less a hair.
        {"methane beyond the feed's carbon",
         Report(kFeedRow, kManureRow, kNitrogenRow, With(With(kCarbonRow, 5, "1316"), 6, "-1159")),
         {"year 1: CARBON BALANCE column 8 below none: -1159.0",
          "year 1: the farm's carbon: manure and animal respiration + methane + milk and animals + exported "
          "manure = 1565.0 t C, more than imported manure + feed, at most 474.3 t C"}},
        {"the herd passes on more carbon than it ate",
         Report(kFeedRow, kManureRow, kNitrogenRow, With(kCarbonRow, 6, "300")),
         {"year 1: the herd's carbon: animal respiration + milk and animals + excreted = 539.0 t C, more "
          "than "
          "the feed eaten, at most 474.3 t C"}},
        // A year whose row cannot be read is not checked.
        {"numbers that touch",
         Report(kFeedRow, With(kManureRow, 1, "-2175"), With(kNitrogenRow, 0, "-1774550-22458"), kCarbonRow),
         {}},
        {"no carbon table",
         Report(kFeedRow, kManureRow, kNitrogenRow, kCarbonRow, false),
         {"no CARBON BALANCE table"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(report_books::BookFaults(c.report), c.faults);
    }
}

// Imported manure gives the crops nitrogen that the farm did not produce: the
// caller gives it, as the report does not print it.
TEST(ReportBooks, ImportedManureGivesTheCropsWhatTheFarmDidNotProduce) {
    const std::string report =
        Report(kFeedRow, "0 0 0 0 0.00 0.00 0.00 100.00", "0 0 0 0 60 0 2980 655 0 0 0.0", kCarbonRow);
    EXPECT_EQ(report_books::BookFaults(report, 3040.0), std::vector<std::string>{});
    EXPECT_EQ(report_books::BookFaults(report, 2000.0),
              std::vector<std::string>{
                  "year 1: the manure's nitrogen: housing + storage + field + pasture volatile "
                  "losses + N available to crops = 3040.0 kg N, more than manure N produced + "
                  "imported manure N = 2000.0 kg N"});
}

// The soil of a dry lot gives off its own nitrogen with the lots' gases, and
// a stack's added material brings its own: the manure's book then takes at
// most the housing's ammonia and the denitrified N beside the manure N
// produced on a farm with dry lots, and is not kept where added material
// brings nitrogen no printed figure bounds.
TEST(ReportBooks, NitrogenBesideTheExcretaIsTakenAsFarAsTheReportBoundsIt) {
    // Manure N produced 15000 kg; out 18152 kg; the housing's 1683 kg of
    // ammonia and 1000 kg denitrified.
    const std::string report =
        Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 1, "15000"), 8, "1000"), kCarbonRow);
    const std::string manureBook =
        "year 1: the manure's nitrogen: housing + storage + field + pasture volatile losses + N available to "
        "crops = 18152.0 kg N, more than manure N produced + imported manure N";
    const struct {
        const char* what;
        report_books::BesideExcreta beside;
        double importedN;
        std::vector<std::string> manure;  // the manure's book, when broken
    } cases[] = {
        {"no lot: the manure lost more than it held", {}, 0.0, {manureBook + " = 15000.0 kg N"}},
        {"dry lots, whose gases do not cover it", {true, false}, 0.0,
         {manureBook + " + the lots' gases = " + report_books::Figure(15000.0 + 1683.0 + 1000.0) + " kg N"}},
        {"dry lots, whose gases cover it with the imported manure", {true, false}, 500.0, {}},
        {"added material in the stacks", {false, true}, 0.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> manure;
        for (const std::string& fault : report_books::BookFaults(report, c.importedN, 0.0, c.beside))
            if (fault.find("the manure's nitrogen") != std::string::npos) manure.push_back(fault);
        EXPECT_EQ(manure, c.manure);
    }
}

// The rows that cannot be read are named with their table.
TEST(ReportBooks, NamesTheRowsThatCannotBeRead) {
    EXPECT_EQ(report_books::UnreadableRows(Report(kFeedRow, kManureRow, kNitrogenRow, kCarbonRow)),
              std::vector<std::string>{});
    EXPECT_EQ(report_books::UnreadableRows(
                  Report(kFeedRow, kManureRow, With(kNitrogenRow, 0, "-1774550-22458"), kCarbonRow)),
              std::vector<std::string>{
                  "NITROGEN BALANCE: \t   1     -1774550-22458    18418    1683    978    2975    "
                  "0    12516    3511    592    6204    26.0 "});
}

}  // namespace
