// The daily chart data file: its exact shape, the run's series and the
// reader's round trip and failures.
#include "reports/chart_data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScopedLocale;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Splits text at newlines. A final newline adds no empty entry, because getline fails at the end
// of input, so a file of 86 terminated lines gives 86 entries.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts the words of a line separated by whitespace, so fields that run together, or a stray
// word, change the count.
int CountFields(const std::string& line) {
    std::istringstream in(line);
    int n = 0;
    for (std::string field; in >> field;) ++n;
    return n;
}

// 17 series of values exactly representable at two decimals, some far too
// wide for "%10.2f" (a line of them is longer than 2000 characters).
std::vector<ChartSeries> SampleSeries() {
    // Every value is 0.25 times an integer from -2000 to 2000, so it lies in -500..500 and prints
    // exactly at two decimals. For example, series 1, value 2 gives (1000 + 74) % 4001 - 2000 =
    // -926, and -926 * 0.25 = -231.5.
    std::vector<ChartSeries> all(kChartSeriesCount);
    for (int s = 0; s < kChartSeriesCount; ++s)
        for (int i = 0; i < kChartSeriesValues; ++i)
            all[s][i] = 0.25f * static_cast<float>((s * 1000 + i * 37) % 4001 - 2000);
    // Values 80 to 159 fill exactly the second of series 3's five lines, at 80 values a line.
    // Multiples of 7 get -3.5e9 and the rest 1e30, whose fixed-point text alone runs past 30
    // characters.
    for (int i = 80; i < 160; ++i) all[3][i] = i % 7 ? 1.0e30f : -3.5e9f;
    // The very last value of the last series sits on its short fifth line and needs 12 characters.
    all[16][365] = 1.0e8f;
    // A negative fraction goes in the first number field of the whole file.
    all[0][0] = -0.5f;
    return all;
}

// A default ManureRecord holds only zeros, so every field prints as "0.00" right-aligned in ten
// characters. One title line is followed by 17 series of four 80-value lines and one 46-value line
// (366 values), so 1 + 17 * 5 = 86 lines.
TEST(ChartDataFile, LayoutIsEightySixLinesOfFixedFields) {
    ScratchFolder folder;
    ScopedLocale c("C");
    auto manure = std::make_unique<ManureRecord>();
    const std::string title(81, 'T');  // one character too many
    // The title is cut to its first 80 characters rather than refused.
    ASSERT_TRUE(WriteChartDataFile(kChartDataFileName, title, *manure));

    const std::string text = ReadFile(kChartDataFileName);
    ASSERT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 86u);
    EXPECT_EQ(lines[0], std::string(80, 'T'));
    // Each field is ten characters joined by single spaces, so a line of n fields is 11n - 1
    // characters long and ends without a trailing space.
    const std::string zero = "      0.00";
    for (int s = 0; s < kChartSeriesCount; ++s) {
        for (int k = 0; k < 5; ++k) {
            const std::string& line = lines[1 + 5 * s + k];
            const int count = k < 4 ? 80 : 46;
            EXPECT_EQ(CountFields(line), count);
            EXPECT_EQ(line.size(), static_cast<std::size_t>(count * 11 - 1));  // 879 and 505
            EXPECT_EQ(line.substr(0, 10), zero);
            EXPECT_NE(line.back(), ' ');
        }
    }
}

// An 80-character title is kept whole, and an empty one still gets its own line. With no series
// written, the file is that single line.
TEST(ChartDataFile, TitlesOfEightyAndNoCharacters) {
    ScratchFolder folder;
    for (const std::string& title : {std::string(80, 'x'), std::string()}) {
        CChartDataFile writer("t.cdt");
        ASSERT_TRUE(writer.CreateWithTitle(title));
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(ReadFile("t.cdt"), title + "\n");

        CChartDataFile reader("t.cdt");
        // Starting from non-empty text shows that reading replaces the string, even with an empty
        // title.
        std::string read = "stale";
        ASSERT_TRUE(reader.OpenWithTitle(read));
        EXPECT_EQ(read, title);
    }
}

TEST(ChartDataFile, RoundTripIsExactAndStable) {
    ScratchFolder folder;
    ScopedLocale c("C");
    const std::vector<ChartSeries> series = SampleSeries();
    {
        CChartDataFile writer("a.cdt");
        ASSERT_TRUE(writer.CreateWithTitle("Run with wide values"));
        for (const ChartSeries& s : series) ASSERT_TRUE(writer.WriteSeries(s));
        ASSERT_TRUE(writer.Close());
    }
    const std::vector<std::string> lines = Lines(ReadFile("a.cdt"));
    ASSERT_EQ(lines.size(), 86u);
    // The second line of series 3 carries the 1e30 values, so a field wider than ten characters is
    // written in full instead of being cut.
    EXPECT_GT(lines[1 + 3 * 5 + 1].size(), 2000u);

    std::vector<ChartSeries> read(kChartSeriesCount);
    std::string title;
    {
        CChartDataFile reader("a.cdt");
        ASSERT_TRUE(reader.OpenWithTitle(title));
        // Each ReadSeries call takes the next five lines, so the series come back in the order
        // they were written.
        for (ChartSeries& s : read) ASSERT_TRUE(reader.ReadSeries(s));
        EXPECT_TRUE(reader.Close());
    }
    EXPECT_EQ(title, "Run with wide values");
    // Exact float equality holds because each sample value prints without loss at two decimals and
    // parses back to the same float.
    for (int s = 0; s < kChartSeriesCount; ++s) EXPECT_EQ(read[s], series[s]) << "series " << s;

    // Writing what was read gives the same file again.
    {
        CChartDataFile writer("b.cdt");
        ASSERT_TRUE(writer.CreateWithTitle(title));
        for (const ChartSeries& s : read) ASSERT_TRUE(writer.WriteSeries(s));
        ASSERT_TRUE(writer.Close());
    }
    // Byte equality shows that the writer's output depends only on the title and the values, so a
    // read-then-write cycle is stable.
    EXPECT_EQ(ReadFile("b.cdt"), ReadFile("a.cdt"));
}

TEST(ChartDataFile, NumbersFollowTheCurrentLocale) {
    ScratchFolder folder;
    // The writer formats with the current locale, so under a German locale the decimal separator
    // is a comma and 1234.5 becomes "   1234,50" in its ten-character field.
    ScopedLocale german("de_DE.UTF-8");
    // The test is skipped rather than failed where that locale cannot be set.
    if (!german.available()) GTEST_SKIP() << "de_DE.UTF-8 not installed";
    ChartSeries values{};
    values[0] = 1234.5f;
    CChartDataFile writer("d.cdt");
    ASSERT_TRUE(writer.CreateWithTitle(""));
    ASSERT_TRUE(writer.WriteSeries(values));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(Lines(ReadFile("d.cdt"))[1].substr(0, 10), "   1234,50");

    CChartDataFile reader("d.cdt");
    std::string title;
    ChartSeries read{};
    ASSERT_TRUE(reader.OpenWithTitle(title));
    ASSERT_TRUE(reader.ReadSeries(read));
    // The reader parses with the same locale, so the comma text comes back as exactly 1234.5.
    EXPECT_EQ(read[0], 1234.5f);
}

TEST(ChartDataFile, ReaderReportsMissingAndMalformedFiles) {
    ScratchFolder folder;
    ScopedLocale c("C");
    std::string title;
    {
        CChartDataFile reader("missing.cdt");
        // A file that cannot be opened and a file with no title line both fail at reading the
        // title.
        EXPECT_FALSE(reader.OpenWithTitle(title));
    }
    {
        WriteFile("empty.cdt", "");
        CChartDataFile reader("empty.cdt");
        EXPECT_FALSE(reader.OpenWithTitle(title));
    }

    // A good series followed by a broken one, in each way a line can break.
    const std::vector<ChartSeries> series = SampleSeries();
    {
        CChartDataFile writer("good.cdt");
        ASSERT_TRUE(writer.CreateWithTitle("t"));
        ASSERT_TRUE(writer.WriteSeries(series[1]));
        ASSERT_TRUE(writer.WriteSeries(series[2]));
        ASSERT_TRUE(writer.Close());
    }
    const std::string good = ReadFile("good.cdt");
    const std::vector<std::string> lines = Lines(good);
    std::string head;  // title and the first series
    for (int i = 0; i < 6; ++i) head += lines[i] + "\n";

    struct Broken {
        const char* name;
        std::string tail;  // what follows the first series
    };
    // Series 2's last four lines, placed after each broken first line so that only that line
    // differs.
    const std::string full(lines[7] + "\n" + lines[8] + "\n" + lines[9] + "\n" + lines[10] + "\n");
    // Each case breaks only series 2. The last line is dropped; the first field (its ten
    // characters plus the space) is replaced by a word; that field is dropped, leaving 79 numbers;
    // an 81st number is added; or the space between the first two fields becomes x, making them
    // one word.
    const Broken cases[] = {
        {"file ends after four lines", lines[6] + "\n" + lines[7] + "\n" + lines[8] + "\n" + lines[9] + "\n"},
        {"a word among the numbers", "garbage " + lines[6].substr(11) + "\n" + full},
        {"a missing number", lines[6].substr(11) + "\n" + full},
        {"a number too many", lines[6] + " 1.00\n" + full},
        {"numbers run together", lines[6].substr(0, 10) + "x" + lines[6].substr(11) + "\n" + full},
    };
    for (const Broken& b : cases) {
        WriteFile("bad.cdt", head + b.tail);
        CChartDataFile reader("bad.cdt");
        ChartSeries first{}, second{};
        // Filling the target with 9.0 shows that a failed read clears it to zeros rather than
        // keeping old or partly read values.
        second.fill(9.0f);
        ASSERT_TRUE(reader.OpenWithTitle(title)) << b.name;
        // Series 1 still reads correctly, so the error is reported at the series where it lies.
        EXPECT_TRUE(reader.ReadSeries(first)) << b.name;
        EXPECT_EQ(first, series[1]) << b.name;
        EXPECT_FALSE(reader.ReadSeries(second)) << b.name;
        EXPECT_EQ(second, ChartSeries{}) << b.name;  // nothing half-read is handed on
    }
}

TEST(ChartDataFile, WriterReplacesAStaleFileAndReportsFailure) {
    ScratchFolder folder;
    auto manure = std::make_unique<ManureRecord>();
    // An existing file under the chart file's name is replaced, and the result holds exactly the
    // new 86 lines.
    WriteFile(kChartDataFileName, "an earlier run's long file\n" + std::string(5000, '9'));
    ASSERT_TRUE(WriteChartDataFile(kChartDataFileName, "new", *manure));
    EXPECT_EQ(Lines(ReadFile(kChartDataFileName)).size(), 86u);

    // A folder where the file should be: it can be neither removed nor created.
    std::filesystem::create_directories("blocked.cdt/inside");
    EXPECT_FALSE(WriteChartDataFile("blocked.cdt", "new", *manure));
    CChartDataFile file("blocked.cdt");
    // After a failed create, writing a series and closing both report failure too.
    EXPECT_FALSE(file.CreateWithTitle("x"));
    EXPECT_FALSE(file.WriteSeries(ChartSeries{}));
    EXPECT_FALSE(file.Close());
}

// Which record and series each of the 14 daily chart series shows.
struct SeriesSource {
    // Chart series index passed to FillChartSeries.
    int series;
    Gas gas;
    Source source;
};

// A value that names its record and series: gas * 10 + source [kg/day].
float NamingValue(Gas gas, Source source) {
    // The value is distinct for each pair while source positions stay below 10. For example, gas
    // position 2 and source position 1 give 21.
    return static_cast<float>(Position(gas) * 10 + Position(source));
}

TEST(ChartSeries, EachSeriesShowsItsRecordAndSource) {
    auto manure = std::make_unique<ManureRecord>();
    // Every daily value names its record and series.
    for (Gas gas : Each<Gas>())
        for (Source s : Each<Source>())
            for (int day = 1; day <= kDaysPerYear; ++day)
                manure->Emissions(gas).Series(s, day) = NamingValue(gas, s);

    // Series 8 and 9 repeat 4 and 5, because both pairs show carbon dioxide.
    const SeriesSource table[] = {
        {0, Gas::Methane, Source::HousingAndStorage},
        {1, Gas::Methane, Source::WholeFarm},
        {2, Gas::Voc, VocSource::Silo},
        {3, Gas::Voc, VocSource::WholeFarm},
        {4, Gas::CarbonDioxide, Source::HousingAndStorage},
        {5, Gas::CarbonDioxide, Source::WholeFarm},
        {6, Gas::Co2Equivalent, Source::HousingAndStorage},
        {7, Gas::Co2Equivalent, Source::WholeFarm},
        {8, Gas::CarbonDioxide, Source::HousingAndStorage},
        {9, Gas::CarbonDioxide, Source::WholeFarm},
        {10, Gas::Ammonia, Source::HousingAndStorage},
        {11, Gas::Ammonia, Source::WholeFarm},
        {12, Gas::HydrogenSulfide, Source::HousingAndStorage},
        {13, Gas::HydrogenSulfide, Source::WholeFarm},
    };
    ChartSeries values;
    for (const SeriesSource& t : table) {
        FillChartSeries(t.series, *manure, values);
        // Each stored day is 100 times its kilograms, so a naming value of 21 shows as 2100.
        EXPECT_EQ(values[0], 100.0f * NamingValue(t.gas, t.source)) << "series " << t.series;
        // Index 364 holds the same value as index 0, and the 366th slot is left at 0.
        EXPECT_EQ(values[364], values[0]) << "series " << t.series;
        EXPECT_EQ(values[365], 0.0f) << "series " << t.series;
    }
    // Series 14 to 16 take no record data and come out all zeros.
    for (int s = 14; s < kChartSeriesCount; ++s) {
        FillChartSeries(s, *manure, values);
        EXPECT_EQ(values, ChartSeries{}) << "series " << s;
    }
}

// Every day is stored at 100 times its kilograms, the largest carbon dioxide
// days too (the field then widens); only the net whole-farm carbon dioxide
// clips a day not above 0 to 0.
TEST(ChartSeries, CarbonDioxideAtTrueSizeAndClipping) {
    auto manure = std::make_unique<ManureRecord>();
    // At 100 times, day 1 needs 11 characters (12000000.00), days 3 and 4 just fit in ten, and day
    // 5 is negative. All of these products are whole numbers a float holds exactly.
    const float days[] = {120000.0f, 500.0f, 99999.0f, 99998.0f, -3.0f};
    for (Gas gas : {Gas::CarbonDioxide, Gas::Co2Equivalent})
        for (Source s : {Source::HousingAndStorage, Source::WholeFarm})
            for (int d = 0; d < 5; ++d) manure->Emissions(gas).Series(s, d + 1) = days[d];

    struct Expected {
        int series;
        float values[5];
    };
    // Only series 5 and 9, the whole-farm carbon dioxide, turn -3 into 0; the whole-farm CO2
    // equivalent keeps -300.
    const Expected expected[] = {
        {4, {12000000.0f, 50000.0f, 9999900.0f, 9999800.0f, -300.0f}},  // housing and storage
        {8, {12000000.0f, 50000.0f, 9999900.0f, 9999800.0f, -300.0f}},  // its copy
        {5, {12000000.0f, 50000.0f, 9999900.0f, 9999800.0f, 0.0f}},     // whole farm: above 0 only
        {9, {12000000.0f, 50000.0f, 9999900.0f, 9999800.0f, 0.0f}},
        {6, {12000000.0f, 50000.0f, 9999900.0f, 9999800.0f, -300.0f}},  // CO2e
        {7, {12000000.0f, 50000.0f, 9999900.0f, 9999800.0f, -300.0f}},  // whole farm, not clipped
    };
    ChartSeries values;
    for (const Expected& e : expected) {
        FillChartSeries(e.series, *manure, values);
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(values[d], e.values[d]) << "series " << e.series << " day " << d + 1;
    }
    // In the file the wide values widen their fields.
    ScratchFolder folder;
    ScopedLocale c("C");
    ASSERT_TRUE(WriteChartDataFile(kChartDataFileName, "", *manure));
    const std::vector<std::string> lines = Lines(ReadFile(kChartDataFileName));
    ASSERT_EQ(lines.size(), 86u);
    EXPECT_EQ(lines[1 + 4 * 5].substr(0, 55), "12000000.00   50000.00 9999900.00 9999800.00    -300.00");
}

}  // namespace
