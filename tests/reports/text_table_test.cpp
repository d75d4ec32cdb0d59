// TextTable: a column whose number needs more places than the column has
// widens by the places it lacks, with its headings and rules, in every line
// of the table; a table whose numbers fit is written exactly as given.
#include "reports/text_table.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using testing_support::ScopedLocale;

// A small table: a fixed title, a rule, a caption of dashes over columns 0
// and 1, a heading word over each column, two year rows, a rule and a mean
// row that leaves column 1 out.
struct Values {
    double hay, grain, sum;
};

std::string Table(const Values& first) {
    TextTable table;
    table.Fixed("\t   TOTALS OF THE FARM\n");
    table.Text("\t__________________________\n");
    table.Text("\t     --- Feeds ---  Total\n");
    table.Text("\t Year   Hay  Grain    Sum\n");
    table.Text("\t__________________________\n");
    table.Text("\t   1 ");
    table.Print("%6.1f %6.1f %6.1f \n", first.hay, first.grain, first.sum);
    table.Text("\t   2 ");
    table.Print("%6.1f %6.1f %6.1f \n", 2.0, 20.0, 22.0);
    table.Text("\t__________________________\n");
    table.Text("\tMean ");
    table.Print("%6.1f        ", 1.8);
    table.SkipTo(2);
    table.Print("%6.1f \n", 16.8);
    table.Text("\t__________________________\n");
    return table.Result();
}

struct WideningCase {
    const char* name;
    Values first;
    const char* expected;
};

const WideningCase kWideningCases[] = {
    {"EveryNumberFits",
     {1.5, 10.0, 11.5},
     "\t   TOTALS OF THE FARM\n"
     "\t__________________________\n"
     "\t     --- Feeds ---  Total\n"
     "\t Year   Hay  Grain    Sum\n"
     "\t__________________________\n"
     "\t   1    1.5   10.0   11.5 \n"
     "\t   2    2.0   20.0   22.0 \n"
     "\t__________________________\n"
     "\tMean    1.8          16.8 \n"
     "\t__________________________\n"},
    // A number that fills its column keeps the blank of the cell before.
    {"ANumberAsWideAsItsColumnFits",
     {-999.9, 9999.9, -123.4},
     "\t   TOTALS OF THE FARM\n"
     "\t__________________________\n"
     "\t     --- Feeds ---  Total\n"
     "\t Year   Hay  Grain    Sum\n"
     "\t__________________________\n"
     "\t   1 -999.9 9999.9 -123.4 \n"
     "\t   2    2.0   20.0   22.0 \n"
     "\t__________________________\n"
     "\tMean    1.8          16.8 \n"
     "\t__________________________\n"},
    // Column 0 one place short: its heading word, the caption's end, the
    // rule and everything right of it move one place; the title stays.
    {"FirstColumnOnePlaceShort",
     {-1167.9, 10.0, 11.5},
     "\t   TOTALS OF THE FARM\n"
     "\t___________________________\n"
     "\t     --- Feeds ----  Total\n"
     "\t Year    Hay  Grain    Sum\n"
     "\t___________________________\n"
     "\t   1 -1167.9   10.0   11.5 \n"
     "\t   2     2.0   20.0   22.0 \n"
     "\t___________________________\n"
     "\tMean     1.8          16.8 \n"
     "\t___________________________\n"},
    // Column 1 two places short: the caption over columns 0 and 1 grows at
    // both ends; the mean row without column 1 moves its later cell.
    {"MiddleColumnTwoPlacesShort",
     {1.5, 123456.5, 11.5},
     "\t   TOTALS OF THE FARM\n"
     "\t____________________________\n"
     "\t     ---- Feeds ----  Total\n"
     "\t Year   Hay    Grain    Sum\n"
     "\t____________________________\n"
     "\t   1    1.5 123456.5   11.5 \n"
     "\t   2    2.0     20.0   22.0 \n"
     "\t____________________________\n"
     "\tMean    1.8            16.8 \n"
     "\t____________________________\n"},
    // Column 2 one place short: the caption stays, "Total" and "Sum" move.
    {"LastColumnOnePlaceShort",
     {1.5, 10.0, 12345.6},
     "\t   TOTALS OF THE FARM\n"
     "\t___________________________\n"
     "\t     --- Feeds ---   Total\n"
     "\t Year   Hay  Grain     Sum\n"
     "\t___________________________\n"
     "\t   1    1.5   10.0 12345.6 \n"
     "\t   2    2.0   20.0    22.0 \n"
     "\t___________________________\n"
     "\tMean    1.8           16.8 \n"
     "\t___________________________\n"},
    // Two columns at once, each by what it lacks.
    {"TwoColumnsShort",
     {-1167.9, 10.0, -12345.6},
     "\t   TOTALS OF THE FARM\n"
     "\t_____________________________\n"
     "\t     --- Feeds ----    Total\n"
     "\t Year    Hay  Grain      Sum\n"
     "\t_____________________________\n"
     "\t   1 -1167.9   10.0 -12345.6 \n"
     "\t   2     2.0   20.0     22.0 \n"
     "\t_____________________________\n"
     "\tMean     1.8            16.8 \n"
     "\t_____________________________\n"},
};

class TextTableWidening : public ::testing::TestWithParam<WideningCase> {};

TEST_P(TextTableWidening, WidensOnlyTheColumnsThatNeedIt) {
    ScopedLocale c("C");
    EXPECT_EQ(Table(GetParam().first), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextTableWidening, ::testing::ValuesIn(kWideningCases),
                         [](const ::testing::TestParamInfo<WideningCase>& info) { return info.param.name; });

// Cells that follow one another without a blank ("%5.1f%5.1f"): the second
// keeps its first place blank, so a number of five places widens it.
TEST(TextTable, ACellRightAfterANumberKeepsOnePlaceBlank) {
    ScopedLocale c("C");
    auto table = [](double second) {
        TextTable t;
        t.Text("\t  A    B\n");
        t.Print("\t%5.1f%5.1f\n", 12.5, second);
        t.Print("\t%5.1f%5.1f\n", 1.0, 2.0);
        return t.Result();
    };
    EXPECT_EQ(table(99.5), "\t  A    B\n\t 12.5 99.5\n\t  1.0  2.0\n");
    EXPECT_EQ(table(123.5), "\t  A     B\n\t 12.5 123.5\n\t  1.0   2.0\n");
}

// Only right-aligned numbers with a width are cells: text, left-aligned or
// zero-padded numbers and "%%" print as printf prints them.
TEST(TextTable, PrintFormatsAsPrintfDoes) {
    ScopedLocale c("C");
    TextTable t;
    t.Print("\t%-6s|%-4d|%05.1f|%3d%%|%ld|%c\n", "ab", 7, 3.5, 42, 12345678901L, 'x');
    EXPECT_EQ(t.Result(), "\tab    |7   |003.5| 42%|12345678901|x\n");
}

// A line left open at the end stays without a line end; empty lines stay.
TEST(TextTable, KeepsTheLineEndsAsWritten) {
    TextTable t;
    t.Text("\n\n\tA");
    t.Fixed("\n\tnote");
    EXPECT_EQ(t.Result(), "\n\n\tA\n\tnote");
}

}  // namespace
