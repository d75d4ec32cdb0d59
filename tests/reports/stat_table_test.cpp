// CStatTable: the exact lines of an annual report table.
#include "reports/stat_table.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using testing_support::ScopedLocale;

const char* const kSeparator = "\t______________________\n\n";

// Writes the table into a temporary file and returns what it wrote.
std::string Written(CStatTable& table) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    table.SetFile(file);
    table.Write();
    std::rewind(file);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Two columns of a 26-slot table and their statistics.
struct TwoColumns {
    float table[2 * 26] = {};
    float stats[2 * 3] = {};
};

TEST(StatTable, ThreeYearsTwoColumnsOneHeaderByHand) {
    ScopedLocale c("C");
    TwoColumns data;
    const float col0[3] = {1.0f, 2.0f, 3.0f};
    const float col1[3] = {10.5f, -20.3f, 1234.56f};
    for (int y = 0; y < 3; ++y) {
        data.table[y] = col0[y];
        data.table[26 + y] = col1[y];
    }
    const float stats[6] = {2.0f, 0.8165f, 40.82f, 405.08f, 12.34f, 99.9f};
    std::copy(stats, stats + 6, data.stats);

    CStatTable table;
    table.SetSize(3, 2);
    table.SetStride(0);  // becomes 26
    for (int i = 0; i < 2; ++i) {
        table.SetColumnFormat(i, "%8.1f ");
        table.SetStatFormat(i, "%8.2f ");
    }
    table.SetData(data.table, data.stats);
    table.SetHeader(0, "\t Year   First   Second\n");
    table.SetSeparator(kSeparator);

    const std::string expected = std::string(kSeparator) + "\t Year   First   Second\n" + kSeparator +
                                 "\t   1      1.0     10.5 \n"
                                 "\t   2      2.0    -20.3 \n"
                                 "\t   3      3.0   1234.6 \n" +
                                 kSeparator +
                                 "\tMean      2.0    405.1 \n"
                                 "\t  SD     0.82    12.34 \n"
                                 "\t  CV    40.82    99.90 \n" +
                                 kSeparator;
    EXPECT_EQ(Written(table), expected);
}

// A number wider than its column widens that column in every row, with the
// separator and the header word over it; the other column keeps its width.
TEST(StatTable, TooWideNumbersWidenTheirColumnOnly) {
    ScopedLocale c("C");
    TwoColumns data;
    data.table[0] = 1.0f;
    data.table[1] = 123456784.0f;  // nine digits before the point
    data.table[26] = -20.0f;
    data.table[27] = 30.0f;
    data.stats[0] = 61728392.0f;  // the mean, also wider than its column
    data.stats[1] = 12345678.0f;
    data.stats[3] = 5.0f;

    CStatTable table;
    table.SetSize(2, 2);
    for (int i = 0; i < 2; ++i) {
        table.SetColumnFormat(i, "%8.1f ");
        table.SetStatFormat(i, 8, 2);
    }
    table.SetData(data.table, data.stats);
    table.SetTitle(0, "\tTITLE    First   Second\n");  // a title never moves
    table.SetHeader(0, "\t Year    First   Second\n");
    table.SetSeparator("\t________________________\n");

    const std::string separator = "\t___________________________\n";
    EXPECT_EQ(Written(table), "\tTITLE    First   Second\n" + separator + "\t Year       First   Second\n" +
                                  separator +
                                  "\t   1         1.0    -20.0 \n"
                                  "\t   2 123456784.0     30.0 \n" +
                                  separator +
                                  "\tMean  61728392.0      5.0 \n"
                                  "\t  SD 12345678.00     0.00 \n"
                                  "\t  CV        0.00     0.00 \n" +
                                  separator);
}

// Whatever the values, every number keeps a blank before it and the rows of
// the table keep one width: each splits into its label and three numbers.
TEST(StatTable, EveryNumberKeepsABlankBeforeItWhateverTheValue) {
    ScopedLocale c("C");
    const float values[] = {
        -FLT_MAX, FLT_MAX, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
        0.0f,     -0.004f};
    const int n = static_cast<int>(sizeof values / sizeof values[0]);
    std::vector<float> table(3 * 26, 0.0f), stats(3 * 3);
    for (int y = 0; y < n; ++y)
        for (int c3 = 0; c3 < 3; ++c3) table[c3 * 26 + y] = values[(y + c3) % n];
    for (int i = 0; i < 9; ++i) stats[i] = values[i % n];

    CStatTable t;
    t.SetSize(n, 3);
    t.SetColumnFormat(0, 4, 0);
    t.SetColumnFormat(1, "%9.3e ");
    t.SetColumnFormat(2, "%6.2f");  // no trailing blank: the cell still ends with one
    for (int i = 0; i < 3; ++i) t.SetStatFormat(i, "%12.4f ");
    t.SetData(table.data(), stats.data());
    t.SetSeparator("--\n");

    const std::vector<std::string> lines = Lines(Written(t));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(4 + n + 3));
    std::vector<std::string> rows(lines.begin() + 2, lines.begin() + 2 + n);
    rows.insert(rows.end(), lines.begin() + 3 + n, lines.begin() + 6 + n);
    for (const std::string& row : rows) {
        EXPECT_EQ(row.size(), rows[0].size()) << row;
        std::istringstream words(row);
        std::string label, word;
        words >> label;
        int numbers = 0;
        for (; words >> word; ++numbers) {
            char* end = nullptr;
            std::strtod(word.c_str(), &end);
            EXPECT_EQ(*end, '\0') << word << " in " << row;
        }
        EXPECT_EQ(numbers, 3) << row;
    }
    EXPECT_EQ(lines[2 + 2].substr(lines[2 + 2].size() - 6), " 0.00 ");  // year 3: "%6.2f", then a blank
}

// A value that rounds to zero at its column's precision prints as zero, in
// the year rows and the statistics rows alike; any other negative keeps its
// sign.
TEST(StatTable, NegativeZerosArePrintedAsZero) {
    ScopedLocale c("C");
    TwoColumns data;
    const float col0[4] = {-0.0f, -0.04f, -0.06f, 0.0f};
    const float col1[4] = {-0.0f, -0.4f, -0.6f, -12.0f};
    for (int y = 0; y < 4; ++y) {
        data.table[y] = col0[y];
        data.table[26 + y] = col1[y];
    }
    const float stats[6] = {-0.0f, -0.004f, -0.01f, -0.3f, 0.0f, -0.0f};  // mean, SD, CV by column
    std::copy(stats, stats + 6, data.stats);

    CStatTable table;
    table.SetSize(4, 2);
    table.SetColumnFormat(0, "%8.1f ");
    table.SetColumnFormat(1, "%9.0f ");
    table.SetStatFormat(0, "%8.2f ");
    table.SetStatFormat(1, "%9.1f ");
    table.SetData(data.table, data.stats);
    table.SetSeparator("--\n");

    const std::vector<std::string> lines = Lines(Written(table));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[2], "\t   1      0.0         0 ");
    EXPECT_EQ(lines[3], "\t   2      0.0         0 ");
    EXPECT_EQ(lines[4], "\t   3     -0.1        -1 ");
    EXPECT_EQ(lines[5], "\t   4      0.0       -12 ");
    EXPECT_EQ(lines[7], "\tMean      0.0         0 ");  // the mean takes the column's format
    EXPECT_EQ(lines[8], "\t  SD     0.00       0.0 ");
    EXPECT_EQ(lines[9], "\t  CV    -0.01       0.0 ");
}

TEST(StatTable, TitlesHeadersAndColumnMap) {
    ScopedLocale c("C");
    // Three table columns; the table prints column 2 then column 0.
    float table[3 * 4] = {1, 2, 0, 0, 10, 20, 0, 0, 100, 200, 0, 0};
    float stats[3 * 3] = {1.6f, 0.5f, 33.3f, 15, 5, 33.3f, 150, 50, 33.3f};

    CStatTable t;
    t.SetSize(2, 2);
    t.SetStride(4);
    t.SetColumnFormat(0, 5, 0);
    t.SetColumnFormat(1, 5, 0);
    t.SetStatFormat(0, 5, 1);
    t.SetStatFormat(1, 5, 1);
    t.SetColumnIndex(0, 2);
    t.SetColumnIndex(1, 0);
    t.SetData(table, stats);
    t.SetTitle(0, "\n\tTITLE 100% (%s)\n");  // percent signs print as they stand
    t.SetTitle(2, "\tsecond title\n");       // line 1 left empty: skipped
    t.SetHeader(1, "\t  (% DM)\n");
    t.SetSeparator("=\n");

    EXPECT_EQ(Written(t),
              "\n\tTITLE 100% (%s)\n"
              "\tsecond title\n"
              "=\n"
              "\t  (% DM)\n"
              "=\n"
              "\t   1   100     1 \n"
              "\t   2   200     2 \n"
              "=\n"
              "\tMean   150     2 \n"
              "\t  SD  50.0   0.5 \n"
              "\t  CV  33.3  33.3 \n"
              "=\n");
}

TEST(StatTable, UnsetIndexBehindASetFirstShowsItsOwnColumn) {
    ScopedLocale c("C");
    float table[2 * 26] = {};
    table[0] = 7;
    table[26] = 8;
    float stats[6] = {};
    CStatTable t;
    t.SetSize(1, 2);
    for (int i = 0; i < 2; ++i) {
        t.SetColumnFormat(i, 3, 0);
        t.SetStatFormat(i, 3, 0);
    }
    t.SetColumnIndex(0, 1);  // column 1 left unset
    t.SetData(table, stats);
    EXPECT_EQ(Lines(Written(t))[0], "\t   1   8   8 ");  // no separators
}

TEST(StatTable, RejectsFormatsThatAreNotOneNumberWithAWidth) {
    CStatTable t;
    for (const char* bad : {"%d ", "%8.1f %8.1f ", "%-8.1f ", "%s", "%8.1Lf ", "%*.1f ", "8.1f ", "%f "}) {
        EXPECT_THROW(t.SetColumnFormat(0, bad), std::invalid_argument) << bad;
    }
    EXPECT_THROW(t.SetStatFormat(0, "%n"), std::invalid_argument);
    EXPECT_THROW(t.SetColumnFormat(0, 0, 1), std::invalid_argument);
    EXPECT_THROW(t.SetColumnFormat(20, "%8.1f "), std::out_of_range);
    EXPECT_THROW(t.SetTitle(5, "x"), std::out_of_range);
    EXPECT_THROW(t.SetSize(3, 21), std::out_of_range);
    EXPECT_NO_THROW(t.SetColumnFormat(0, "%08.2f%% "));
}

TEST(StatTable, NoFileWritesNothingAndNoYearsWritesOnlyStatistics) {
    ScopedLocale c("C");
    float table[26] = {5};
    float stats[3] = {0, 0, 0};
    CStatTable t;
    t.SetSize(0, 1);
    t.SetColumnFormat(0, 4, 1);
    t.SetStatFormat(0, 4, 1);
    t.SetData(table, stats);
    t.Write();  // no file: nothing happens
    EXPECT_EQ(Written(t), "\tMean  0.0 \n\t  SD  0.0 \n\t  CV  0.0 \n");
}

}  // namespace
