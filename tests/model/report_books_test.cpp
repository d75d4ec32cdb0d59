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
    "23824     18418      1683       978      2900         0     12266      3511       "
    "592      6204      26.0         0         0";
const std::string kCarbonRow =
    "0       426         0        10       168        18       137        71         0       159";

// The two sides of the manure's nitrogen book as its faults name them.
const std::string kManureOut =
    "housing + storage + field + pasture volatile losses + manure N exported + N available to crops";
const std::string kManureIn = " manure N produced + other N to manure";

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
          "year 1: the manure's nitrogen: " + kManureOut + " = 17827.0 kg N, more than" + kManureIn +
              " = -746.0 kg N"}},
        {"a store's loss below none by its last printed place",
         Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 3, "-2"), 6, "13246"), kCarbonRow),
         {}},
        {"a store's loss below none",
         Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 3, "-30"), 6, "13274"), kCarbonRow),
         {"year 1: NITROGEN BALANCE column 5 below none: -30.0"}},
        {"manure N from nowhere, beyond what any bedding holds",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 1, "22418"), kCarbonRow),
         {"year 1: the herd's nitrogen: manure N produced + N in milk and meat = 28622.0 kg N, not 1.03 x N "
          "fed = 24538.7 kg N with 0 to 3323.0 kg N of bedding",
          "year 1: the manure's nitrogen: " + kManureOut +
              " + denitrified = 18419.0 kg N, more than 1 % short of" + kManureIn + " = 22418.0 kg N"}},
        {"manure N lost",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 1, "15000"), kCarbonRow),
         {"year 1: the herd's nitrogen: manure N produced + N in milk and meat = 21204.0 kg N, not 1.03 x N "
          "fed = 24538.7 kg N with 0 to 3323.0 kg N of bedding",
          "year 1: the manure's nitrogen: " + kManureOut + " = 17827.0 kg N, more than" + kManureIn +
              " = 15000.0 kg N"}},
        // The field's loss of a pasture of low fibre, once counted as given to
        // the crops as well: more nitrogen leaves the manure than it received.
        {"a field loss that the crops are still given",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 4, "14065"), kCarbonRow),
         {"year 1: the manure's nitrogen: " + kManureOut + " = 28992.0 kg N, more than" + kManureIn +
          " = 18418.0 kg N"}},
        // Without the denitrified N the ammonia, the export and the crops'
        // N come to what the manure had, and may pass it by no more than
        // the model's tolerance and the printed places.
        {"the crops given a kilogram more than the manure had, within the printed places",
         Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 8, "0"), 6, std::to_string(12266 + 592 + 20)),
                kCarbonRow),
         {}},
        {"the crops given more than the manure had",
         Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 8, "0"), 6, std::to_string(12266 + 592 + 30)),
                kCarbonRow),
         {"year 1: the manure's nitrogen: " + kManureOut + " = 18449.0 kg N, more than" + kManureIn +
          " = 18418.0 kg N"}},
        // With it, they close within 1 %.
        {"nitrogen lost that no printed column holds",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 6, std::to_string(12266 - 200)), kCarbonRow),
         {"year 1: the manure's nitrogen: " + kManureOut +
          " + denitrified = 18219.0 kg N, more than 1 % short of" + kManureIn + " = 18418.0 kg N"}},
        {"nitrogen lost that no printed column holds, within 1 %",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 6, std::to_string(12266 - 180)), kCarbonRow),
         {}},
        // The denitrified column holds the pasture soil's gases beside the
        // manure's: N the crops' N still holds.
        {"a wet pasture's soil denitrifying what the crops are given",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 8, "3000"), kCarbonRow),
         {}},
        // The other N to the manure (a dry lot's soil's, say) gives the
        // crops what the herd did not excrete; an export takes its N from
        // theirs.
        {"the other N to the manure given to the crops",
         Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 11, "1000"), 6, "13266"), kCarbonRow),
         {}},
        {"the other N to the manure that no column takes",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 11, "1000"), kCarbonRow),
         {"year 1: the manure's nitrogen: " + kManureOut +
          " + denitrified = 18419.0 kg N, more than 1 % short of" + kManureIn + " = 19418.0 kg N"}},
        {"an export taken from the crops",
         Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 12, "1000"), 6, "11266"), kCarbonRow),
         {}},
        {"an export the crops are still given",
         Report(kFeedRow, kManureRow, With(kNitrogenRow, 12, "1000"), kCarbonRow),
         {"year 1: the manure's nitrogen: " + kManureOut + " = 18827.0 kg N, more than" + kManureIn +
          " = 18418.0 kg N"}},
        {"an export below none",
         Report(kFeedRow, kManureRow, With(With(kNitrogenRow, 12, "-1000"), 6, "13266"), kCarbonRow),
         {"year 1: NITROGEN BALANCE column 14 below none: -1000.0"}},
        {"no manure: the manure chain did not run",
         Report(kFeedRow, "0 0 0 0 0.00 0.00 0.00 100.00", "23824 0 0 0 0 0 0 3511 0 0 0.0 0 0", kCarbonRow),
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
// other N to the manure prints it.
TEST(ReportBooks, ImportedManureGivesTheCropsWhatTheFarmDidNotProduce) {
    auto report = [](const char* imported) {
        return Report(kFeedRow, "0 0 0 0 0.00 0.00 0.00 100.00",
                      std::string("0 0 0 0 60 0 2980 655 0 0 0.0 ") + imported + " 0", kCarbonRow);
    };
    EXPECT_EQ(report_books::BookFaults(report("3040")), std::vector<std::string>{});
    EXPECT_EQ(report_books::BookFaults(report("2000")),
              std::vector<std::string>{"year 1: the manure's nitrogen: " + kManureOut +
                                       " = 3040.0 kg N, more than" + kManureIn + " = 2000.0 kg N"});
}

// The rows that cannot be read are named with their table.
TEST(ReportBooks, NamesTheRowsThatCannotBeRead) {
    EXPECT_EQ(report_books::UnreadableRows(Report(kFeedRow, kManureRow, kNitrogenRow, kCarbonRow)),
              std::vector<std::string>{});
    EXPECT_EQ(report_books::UnreadableRows(
                  Report(kFeedRow, kManureRow, With(kNitrogenRow, 0, "-1774550-22458"), kCarbonRow)),
              std::vector<std::string>{
                  "NITROGEN BALANCE: \t   1     -1774550-22458    18418    1683    978    2900    "
                  "0    12266    3511    592    6204    26.0    0    0 "});
}

}  // namespace
