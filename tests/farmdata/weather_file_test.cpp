// The weather file: year counts, reading model years from generated files of
// both record lengths, both line ends and both hemispheres, the reading
// errors, the weather-summary hook, file times and the bundled files.
#include "farmdata/weather_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"
#include "tools/weather_generator.h"

namespace {

namespace wg = weather_generator;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

const wg::SiteClimate& North() {
    return *wg::FindSite("dairy_region");
}
const wg::SiteClimate& South() {
    return *wg::FindSite("southern_pasture");
}

wg::WeatherFileOptions Options(const wg::SiteClimate& site, int years, int recordLength, bool crlf) {
    wg::WeatherFileOptions options;
    options.site = &site;
    options.firstYear = 2001;
    options.years = years;
    options.recordLength = recordLength;
    options.crlf = crlf;
    return options;
}

// The generator's days of the whole file, in file order.
std::vector<wg::Day> FileDays(const wg::WeatherFileOptions& options) {
    wg::Generator generator(*options.site);
    std::vector<wg::Day> days;
    for (int y = 0; y < options.years; ++y) {
        for (int d = 1; d <= 365; ++d) days.push_back(generator.Next(options.firstYear + y, d));
    }
    return days;
}

// Keeps SouthernHemisphere and the summary hook as the test found them.
class WeatherFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedHemisphere_ = SouthernHemisphere;
        savedHook_ = SetWeatherSummaryHook({});
    }
    void TearDown() override {
        SouthernHemisphere = savedHemisphere_;
        SetWeatherSummaryHook(savedHook_);
    }

    std::unique_ptr<GeneralRecord> general_ = std::make_unique<GeneralRecord>();
    ScratchFolder folder_;
    MessageRecorder messages_;

private:
    int savedHemisphere_ = 0;
    WeatherSummaryHook savedHook_;
};

// ---------------------------------------------------------------------------
// Reading generated files
// ---------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    bool southern;
    int recordLength;
    bool crlf;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.name;
}

class WeatherLayoutTest : public WeatherFileTest, public ::testing::WithParamInterface<LayoutCase> {};

// Counts the years of a five-year file, then reads every model year and
// compares each day with the generated weather: the header, the record
// layout, the offsets of the years and the southern shift all show here.
TEST_P(WeatherLayoutTest, CountsYearsAndReadsEveryModelYear) {
    const LayoutCase& layout = GetParam();
    const auto options = Options(layout.southern ? South() : North(), 5, layout.recordLength, layout.crlf);
    WriteFile("site.wth", wg::MakeWeatherFile(options));
    const std::vector<wg::Day> days = FileDays(options);

    float value1 = 0, value3 = 0, value5 = 0;
    SouthernHemisphere = 7;
    const int years = CountWeatherYears("site.wth", value1, value3, value5);
    EXPECT_EQ(years, layout.southern ? 4 : 5);
    EXPECT_EQ(SouthernHemisphere, layout.southern ? 1 : 0);
    EXPECT_FLOAT_EQ(value1, options.site->latitude);
    EXPECT_FLOAT_EQ(value3, options.site->elevation);
    EXPECT_FLOAT_EQ(value5, options.site->rainNitrogen);

    const int shift = layout.southern ? kSouthernShiftRecords : 0;
    const ::WeatherYear& weather = general_->WeatherYear;
    for (int year = 1; year <= years; ++year) {
        general_->WeatherYear.Wind.v[0] = -1.0f;  // a 31-byte record leaves the wind alone
        ReadWeatherYear("site.wth", *general_, year, 1);
        ASSERT_TRUE(messages_.messages().empty()) << messages_.messages().front();
        for (int d = 1; d <= 365; ++d) {
            const wg::Day& day = days[static_cast<std::size_t>((year - 1) * 365 + shift + d - 1)];
            SCOPED_TRACE(testing::Message() << "year " << year << " day " << d);
            ASSERT_FLOAT_EQ(weather.DateCode(d), static_cast<float>(day.dateCode));
            EXPECT_NEAR(weather.SolarRadiation(d), wg::Tenths(day.solarRadiation), 1e-4);
            EXPECT_NEAR(weather.MaxTemperature(d), wg::Tenths(day.maxTemperature), 1e-4);
            EXPECT_NEAR(weather.MinTemperature(d), wg::Tenths(day.minTemperature), 1e-4);
            EXPECT_NEAR(weather.Precipitation(d), wg::Tenths(day.precipitation), 1e-4);
            if (layout.recordLength == kLongWeatherRecord) {
                EXPECT_NEAR(weather.MeanTemperature(d), wg::Tenths(day.meanTemperature), 1e-4);
                EXPECT_NEAR(weather.Wind(d), wg::Tenths(day.wind), 1e-4);
            } else {
                EXPECT_EQ(weather.MeanTemperature(d),
                          (weather.MaxTemperature(d) + weather.MinTemperature(d)) / 2);
            }
        }
        if (layout.recordLength == kShortWeatherRecord) {
            EXPECT_EQ(weather.Wind(1), -1.0f);
            EXPECT_EQ(weather.Wind(365), 0.0f);
        }
    }
}

const LayoutCase kLayouts[] = {
    {"North31Lf", false, 31, false},  {"North31Crlf", false, 31, true}, {"North43Lf", false, 43, false},
    {"North43Crlf", false, 43, true}, {"South31Lf", true, 31, false},   {"South43Crlf", true, 43, true},
};

INSTANTIATE_TEST_SUITE_P(Layouts, WeatherLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeatherFileTest, FirstWeatherYearShiftsTheFileYear) {
    // Simulated year 2 with first weather year 4 reads file year 5; in a
    // southern file that model year starts on 2 July (day 183) of file year 5
    // and ends on 1 July of file year 6.
    WriteFile("north.wth", wg::MakeWeatherFile(Options(North(), 6, 43, true)));
    WriteFile("south.wth", wg::MakeWeatherFile(Options(South(), 6, 43, true)));
    float v1, v3, v5;

    ASSERT_EQ(CountWeatherYears("north.wth", v1, v3, v5), 6);
    ReadWeatherYear("north.wth", *general_, 2, 4);
    EXPECT_EQ(general_->WeatherYear.DateCode(1), 5001.0f);
    EXPECT_EQ(general_->WeatherYear.DateCode(365), 5365.0f);

    ASSERT_EQ(CountWeatherYears("south.wth", v1, v3, v5), 5);
    ReadWeatherYear("south.wth", *general_, 2, 4);
    EXPECT_EQ(general_->WeatherYear.DateCode(1), 5183.0f);
    EXPECT_EQ(general_->WeatherYear.DateCode(183), 5365.0f);
    EXPECT_EQ(general_->WeatherYear.DateCode(184), 6001.0f);
    EXPECT_EQ(general_->WeatherYear.DateCode(365), 6182.0f);
}

// ---------------------------------------------------------------------------
// Counting years of files that are not whole weather files
// ---------------------------------------------------------------------------

struct CountCase {
    const char* name;
    std::string bytes;
    int years;
    int hemisphere;  // expected SouthernHemisphere; -5 = left unchanged
};

std::string Header(int flag) {
    return numio::Format("SITE1%7.2f%7.2f%7.1f%3d%6.2f\r\n", 40.5, -77.9, 350.0, flag, 1.25);
}
std::string Records(int count, int length) {
    std::string line = numio::Format("%05d%6.1f%6.1f%6.1f%6.1f", 1001, 10.0, 20.0, 5.0, 0.0);
    line.resize(static_cast<std::size_t>(length) - 2, ' ');
    line += "\r\n";
    std::string all;
    for (int i = 0; i < count; ++i) all += line;
    return all;
}

TEST_F(WeatherFileTest, CountsWholeYearsAndRejectsFilesThatAreNoWeatherFile) {
    const std::vector<CountCase> cases = {
        {"three northern years", Header(0) + Records(3 * 365, 31), 3, 0},
        {"the same, southern", Header(1) + Records(3 * 365, 31), 2, 1},
        {"a part year is not counted", Header(0) + Records(3 * 365 - 1, 43), 2, 0},
        {"a southern file under a year", Header(1) + Records(200, 43), 0, 1},
        {"empty file", "", 0, -5},
        {"shorter than its header", Header(0).substr(0, 20), 0, -5},
        {"header only", Header(0), 0, -5},
        {"empty second line", Header(0) + "\r\n" + Records(365, 31), 0, -5},
        {"odd second line", Header(1) + Records(365, 30), 0, -5},
        {"header with three numbers", "SITE1  40.50 -77.90  350.0\r\n" + Records(365, 31), 0, -5},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("case.wth", c.bytes);
        SouthernHemisphere = -5;
        float v1 = -1, v3 = -1, v5 = -1;
        EXPECT_EQ(CountWeatherYears("case.wth", v1, v3, v5), c.years);
        EXPECT_EQ(SouthernHemisphere, c.hemisphere);
        if (c.hemisphere == -5) {
            EXPECT_EQ(v1, -1);
            EXPECT_EQ(v3, -1);
            EXPECT_EQ(v5, -1);
        } else {
            EXPECT_FLOAT_EQ(v1, 40.5f);
            EXPECT_FLOAT_EQ(v3, 350.0f);
            EXPECT_FLOAT_EQ(v5, 1.25f);
        }
    }
    SouthernHemisphere = 3;
    float v1 = -1, v3 = -1, v5 = -1;
    EXPECT_EQ(CountWeatherYears("missing.wth", v1, v3, v5), 0);
    EXPECT_EQ(SouthernHemisphere, 3);
    EXPECT_EQ(v1, -1);
}

// ---------------------------------------------------------------------------
// Reading errors
// ---------------------------------------------------------------------------

// Replaces the record of file day `day` (from 1) of a file with records of
// `length` bytes.
std::string WithRecord(std::string file, int length, int day, const std::string& record) {
    file.replace(static_cast<std::size_t>(37 + length * (day - 1)), static_cast<std::size_t>(length), record);
    return file;
}

struct ErrorCase {
    const char* name;
    std::string bytes;
    int simulationYear;
    int firstWeatherYear;
    std::string message;
    int daysRead;  // days of the year stored before the error
};

TEST_F(WeatherFileTest, EachReadingErrorStopsTheRunWithItsMessage) {
    const std::string short2 = wg::MakeWeatherFile(Options(North(), 2, 31, true));
    const std::string long2 = wg::MakeWeatherFile(Options(North(), 2, 43, false));
    const std::string unixShort = testing_support::WithLineFeedsOnly(short2);

    const std::string recordLength = "Weather file reading problem: 01\nRecord length\n";
    const std::string shortValues = "Weather file reading problem: 02\nData values per record\n";
    const std::string longValues = "Weather file reading problem: 03\nData values per record\n";
    const std::string missingYear = "Weather file reading problem: 04\nYear not in file";
    // Day 100 of a CR LF file of 31-byte records with its maximum
    // temperature (columns 12-17) replaced.
    auto day100 = [&short2](const std::string& maximum) {
        std::string record = short2.substr(37 + 99 * 31, 31);
        return WithRecord(short2, 31, 100, record.replace(11, 6, maximum));
    };
    const std::vector<ErrorCase> cases = {
        {"record one byte short", WithRecord(short2, 31, 100, short2.substr(37 + 99 * 31, 29) + "\n"), 1, 1,
         recordLength + "Day 01100 (line 101): the record is 30 bytes long with its line break, the first "
                        "record 31",
         99},
        {"record running on past its length",
         WithRecord(short2, 31, 100, short2.substr(37 + 99 * 31, 29) + std::string(40, ' ') + "\r\n"), 1, 1,
         recordLength + "Day 01100 (line 101): the record is longer than 40 bytes, the first record 31", 99},
        {"a text in a temperature that makes the record shorter", day100("   x.5"), 1, 1,
         shortValues + "Day 01100 (line 101), maximum temperature: \"x.5\" is not a number", 99},
        {"the same, one byte shorter", day100("  x.5"), 1, 1,
         recordLength + "Day 01100 (line 101), maximum temperature: \"x.5\" is not a number", 99},
        {"a number with a letter in it", day100("  1x.5"), 1, 1,
         shortValues + "Day 01100 (line 101), maximum temperature: \"1x.5\" is not a number", 99},
        {"a date code that is no number",
         WithRecord(short2, 31, 100, "ABCDE" + short2.substr(37 + 99 * 31 + 5, 26)), 1, 1,
         shortValues + "The day on line 101, date code: \"ABCDE\" is not a number", 99},
        // (Every record moved one byte: the year would be read from byte
        // 37, the second byte of the first record.)
        {"line ends converted", unixShort, 1, 1,
         recordLength + "The header (line 1) is 36 bytes long with its line break; it must be 37", 0},
        {"31-byte record with four numbers",
         WithRecord(short2, 31, 365 + 10, short2.substr(37 + 374 * 31, 23) + "      \r\n"), 2, 1,
         shortValues + "Day 02010 (line 376), precipitation: no value", 9},
        {"43-byte record with six numbers",
         WithRecord(long2, 43, 365, long2.substr(37 + 364 * 43, 36) + "      \n"), 1, 1,
         longValues + "Day 01365 (line 366), wind: no value", 364},
        {"year beyond the file", long2, 2, 2,
         missingYear + "\nThe file ends before line 732, day 1 of simulated year 2", 0},
        {"file cut short", long2.substr(0, 37 + 43 * 500), 2, 1,
         missingYear + "\nThe file ends before line 502, day 136 of simulated year 2", 135},
        {"first weather year 0", long2, 1, 0, missingYear, 0},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("bad.wth", c.bytes);
        SouthernHemisphere = 0;
        general_->WeatherYear = {};
        messages_.clear();
        EXPECT_THROW(ReadWeatherYear("bad.wth", *general_, c.simulationYear, c.firstWeatherYear),
                     CUserException);
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0], c.message);
        // The days read before the error stay.
        if (c.daysRead > 0) {
            EXPECT_NE(general_->WeatherYear.DateCode(c.daysRead), 0.0f);
        }
        if (c.daysRead + 2 <= 365) {
            EXPECT_EQ(general_->WeatherYear.DateCode(c.daysRead + 2), 0.0f);
        }
    }

    messages_.clear();
    EXPECT_THROW(ReadWeatherYear("missing.wth", *general_, 1, 1), CUserException);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0], "Weather file reading problem: 00\nCould not open missing.wth");
}

// Replaces value `column` (0 solar radiation, then the record's columns in
// file order) of the record of file day `day` (from 1) of a CR LF file, whose
// values after the date code are six characters each.
std::string WithValue(std::string file, int length, int day, int column, const std::string& text) {
    const std::string field = std::string(6 - text.size(), ' ') + text;
    file.replace(static_cast<std::size_t>(37 + length * (day - 1) + 5 + 6 * column), 6, field);
    return file;
}

// The file without the record of file day `day`, or with `record` put in
// before it.
std::string WithoutRecord(std::string file, int length, int day) {
    return file.erase(static_cast<std::size_t>(37 + length * (day - 1)), static_cast<std::size_t>(length));
}
std::string WithRecordBefore(std::string file, int length, int day, const std::string& record) {
    return file.insert(static_cast<std::size_t>(37 + length * (day - 1)), record);
}

struct RefusedDayCase {
    const char* name;
    std::string bytes;
    int simulationYear;
    std::string message;
};

// Reads simulated year `c.simulationYear` of `c.bytes` and expects the run to
// stop with `c.message`.
void ExpectRefused(const RefusedDayCase& c, GeneralRecord& general, MessageRecorder& messages) {
    SCOPED_TRACE(c.name);
    WriteFile("bad.wth", c.bytes);
    float v1, v3, v5;
    ASSERT_GE(CountWeatherYears("bad.wth", v1, v3, v5), c.simulationYear);
    messages.clear();
    EXPECT_THROW(ReadWeatherYear("bad.wth", general, c.simulationYear, 1), CUserException);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], c.message);
}

// A value that is no number or lies beyond the world's weather records
// stops the run naming the day (its date code and line) and the column. A
// day's record holds one decimal number in each column and nothing else:
// text after a value, a further value, a hexadecimal number, a blank column
// and values that run together are named by the column that holds them, as
// the file lays its columns out (a blank column is named, not the last
// one); a damaged date code is quoted as written.
TEST_F(WeatherFileTest, AValueThatCannotBeWeatherStopsTheRun) {
    const std::string long3 = wg::MakeWeatherFile(Options(North(), 3, 43, true));
    const std::string short3 = wg::MakeWeatherFile(Options(North(), 3, 31, true));
    const std::string day45 = "Weather file reading problem: 05\nDay 01045 (line 46), ";
    const std::string longDay45 =
        "Weather file reading problem: 03\nData values per record\nDay 01045 (line 46), ";
    const std::string shortDay45 =
        "Weather file reading problem: 02\nData values per record\nDay 01045 (line 46), ";
    const std::vector<RefusedDayCase> cases = {
        {"radiation not a number", WithValue(long3, 43, 45, 0, "nan"), 1,
         day45 + "solar radiation: nan is not a finite number"},
        {"radiation above the top of the atmosphere", WithValue(long3, 43, 45, 0, "60.0"), 1,
         day45 + "solar radiation: 60 lies outside 0 to 48.3 MJ/m2"},
        {"mean of 999.9", WithValue(long3, 43, 45, 1, "999.9"), 1,
         day45 + "mean temperature: 999.9 lies outside -89.2 to 56.7 C"},
        {"infinite maximum", WithValue(long3, 43, 45, 2, "inf"), 1,
         day45 + "maximum temperature: inf is not a finite number"},
        {"minimum below the world's coldest", WithValue(long3, 43, 45, 3, "-99.0"), 1,
         day45 + "minimum temperature: -99 lies outside -89.2 to 56.7 C"},
        {"precipitation of 1e38", WithValue(long3, 43, 45, 4, "1e38"), 1,
         day45 + "precipitation: 1e+38 lies outside 0 to 1825 mm"},
        {"wind below 0", WithValue(long3, 43, 45, 5, "-0.5"), 1,
         day45 + "wind: -0.5 lies outside 0 to 113.3 km/h"},
        {"negative rain in a 31-byte record", WithValue(short3, 31, 45, 3, "-1.0"), 1,
         day45 + "precipitation: -1 lies outside 0 to 1825 mm"},
        {"in the second simulated year", WithValue(long3, 43, 365 + 45, 5, "-2.0"), 2,
         "Weather file reading problem: 05\nDay 02045 (line 411), wind: -2 lies outside 0 to 113.3 km/h"},
        {"a letter after the wind", WithValue(long3, 43, 45, 5, "2.4x"), 1,
         longDay45 + "wind: \"2.4x\" is not a number"},
        {"a further value after the wind", WithValue(long3, 43, 45, 5, "2.4 9"), 1,
         longDay45 + "wind: \"2.4 9\" is not one number"},
        {"a letter after the precipitation of a 31-byte record", WithValue(short3, 31, 45, 3, "0.8q"), 1,
         shortDay45 + "precipitation: \"0.8q\" is not a number"},
        {"a further value after the precipitation of a 31-byte record", WithValue(short3, 31, 45, 3, "0.8 9"),
         1, shortDay45 + "precipitation: \"0.8 9\" is not one number"},
        {"a hexadecimal radiation", WithValue(long3, 43, 45, 0, "0x10"), 1,
         longDay45 + "solar radiation: \"0x10\" is not a number"},
        {"a blank radiation", WithValue(long3, 43, 45, 0, ""), 1, longDay45 + "solar radiation: no value"},
        {"a blank radiation in a 31-byte record", WithValue(short3, 31, 45, 0, ""), 1,
         shortDay45 + "solar radiation: no value"},
        {"a blank mean temperature", WithValue(long3, 43, 45, 1, ""), 1,
         longDay45 + "mean temperature: no value"},
        {"a blank radiation on the file's first day", WithValue(long3, 43, 1, 0, ""), 1,
         "Weather file reading problem: 03\nData values per record\nDay 01001 (line 2), solar radiation: no "
         "value"},
        {"a maximum and minimum that run together",
         WithValue(WithValue(long3, 43, 45, 2, "-1.6"), 43, 45, 3, "-100.0"), 1,
         longDay45 + "maximum temperature: \"-1.6-100.0\" runs into the next column"},
        {"a damaged date code", std::string(long3).replace(37 + 44 * 43, 5, "9x001"), 1,
         "Weather file reading problem: 03\nData values per record\nThe day on line 46, date code: \"9x001\" "
         "is "
         "not a number"},
    };
    for (const RefusedDayCase& c : cases) ExpectRefused(c, *general_, messages_);
}

// A record with a value too many, or a record of the other layout among
// those of the file's own, stops the run at its own line: the values of a
// file stand right-aligned in their columns, so the columns before and after
// the fault still line up with the day before, and the message names the
// place of the values too many (between which columns, and their
// characters) or the column a record cut short lacks.
TEST_F(WeatherFileTest, AValueTooManyOrARecordOfTheOtherLengthIsNamedWhereItStands) {
    const std::string long3 = wg::MakeWeatherFile(Options(North(), 3, 43, true));
    const std::string day45 = long3.substr(37 + 44 * 43, 43);
    const std::string recordLength = "Weather file reading problem: 01\nRecord length\nDay 01045 (line 46), ";
    const std::string values =
        "Weather file reading problem: 03\nData values per record\nDay 01045 (line 46), ";
    const std::vector<RefusedDayCase> cases = {
        {"a value inserted after the date code",
         WithRecord(long3, 43, 45, day45.substr(0, 5) + " 1.0" + day45.substr(5)), 1,
         recordLength + "between the date code and the solar radiation: \"1.0\" (characters 7 to 9) is a "
                        "value too many"},
        {"a value after the mean temperature, re-spaced to 43 bytes",
         WithRecord(long3, 43, 45, "01045 3.4 -5.9 1.0 -2.9  -8.5   1.7   5.7\r\n"), 1,
         values +
             "between the mean temperature and the maximum temperature: \"1.0\" (characters 16 to 18) is a "
             "value too many"},
        {"two values inserted after the mean temperature",
         WithRecord(long3, 43, 45, day45.substr(0, 17) + " 1 2" + day45.substr(17)), 1,
         recordLength +
             "between the mean temperature and the maximum temperature: \"1 2\" (characters 19 to 21) "
             "are 2 values too many"},
        {"a value after the wind", WithRecord(long3, 43, 45, day45.substr(0, 41) + " 9.9\r\n"), 1,
         recordLength + "after the wind: \"9.9\" (characters 43 to 45) is a value too many"},
        // The day after it is sound: the cut day is named, not that one.
        {"a day of a 43-byte file cut to 31 bytes",
         WithRecord(long3, 43, 200, "01200  17.1  26.5  16.5   0.0\r\n"), 1,
         "Weather file reading problem: 01\nRecord length\nDay 01200 (line 201), precipitation: no value"},
    };
    for (const RefusedDayCase& c : cases) ExpectRefused(c, *general_, messages_);
}

// Date codes that do not run on from one day to the next (a year of 364 or
// 366 days, a day missing, a model year that does not start on its first
// day) stop the run naming the first day that does not.
TEST_F(WeatherFileTest, DaysThatDoNotRunOnStopTheRun) {
    const std::string long3 = wg::MakeWeatherFile(Options(North(), 3, 43, true));
    const std::string south = wg::MakeWeatherFile(Options(South(), 3, 43, true));
    const std::string day366 = long3.substr(37 + 364 * 43, 43).replace(2, 3, "366");
    const std::string problem = "Weather file reading problem: 06\n";
    const std::string rule = ": each year of the file holds its days 1 to 365 once, in order";
    const std::vector<RefusedDayCase> cases = {
        // Day 365 missing: model year 1 ends with day 1 of the next year.
        {"a year of 364 days", WithoutRecord(long3, 43, 365), 1,
         problem + "Day 02001 (line 366) should be day 01365" + rule},
        // An extra day 366: model year 2 starts with it.
        {"a year of 366 days", WithRecordBefore(long3, 43, 366, day366), 2,
         problem + "Day 01366 (line 367) should be day 02001" + rule},
        {"a day missing", WithoutRecord(long3, 43, 200), 1,
         problem + "Day 01201 (line 201) should be day 01200" + rule},
        {"a file that starts on day 2", WithoutRecord(long3, 43, 1) + long3.substr(37, 43), 1,
         problem + "Day 01002 (line 2) should be day 01001" + rule},
        // A southern model year starts on day 183.
        {"a southern year without its first day", WithoutRecord(south, 43, 183), 1,
         problem + "Day 01184 (line 184) should be day 01183" + rule},
        {"a date code that is no date", std::string(long3).replace(37 + 9 * 43, 5, "  nan"), 1,
         problem + "Day \"nan\" (line 11) should be day 01010" + rule},
        {"a date code with a fraction", std::string(long3).replace(37 + 9 * 43, 5, "1.5e3"), 1,
         problem + "Day \"1.5e3\" (line 11) should be day 01010" + rule},
    };
    for (const RefusedDayCase& c : cases) ExpectRefused(c, *general_, messages_);

    // Two-digit years run on from 99 to 0.
    auto options = Options(North(), 2, 43, true);
    options.firstYear = 1999;
    WriteFile("century.wth", wg::MakeWeatherFile(options));
    float v1, v3, v5;
    ASSERT_EQ(CountWeatherYears("century.wth", v1, v3, v5), 2);
    messages_.clear();
    ReadWeatherYear("century.wth", *general_, 2, 1);
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(general_->WeatherYear.DateCode(1), 1.0f);
}

// The file with each LF line end made CR LF.
std::string WithCarriageReturns(const std::string& text) {
    std::string converted;
    for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

// A file whose CR LF line ends became LF, or whose LF line ends became CR LF,
// holds no whole year any more; it is told apart from a file written with
// either line end, and the problem says which way they were converted.
TEST_F(WeatherFileTest, TellsAFileWhoseLineEndsWereConverted) {
    using testing_support::WithLineFeedsOnly;
    const std::string converted =
        "The weather file site.wth holds no whole year: its CR LF line ends were converted to LF, which "
        "moves "
        "every record. Please restore the file as it was written (weather files are binary) or select "
        "another "
        "one.";
    const std::string toCrLf =
        "The weather file site.wth holds no whole year: its LF line ends were converted to CR LF, which "
        "moves every record. Please restore the file as it was written (weather files are binary) or "
        "select another one.";
    const std::string noYear =
        "The weather file site.wth holds no whole year; please select another weather file.";
    const struct {
        const char* name;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"31-byte records converted", WithLineFeedsOnly(wg::MakeWeatherFile(Options(North(), 1, 31, true))),
         converted},
        {"43-byte records converted", WithLineFeedsOnly(wg::MakeWeatherFile(Options(North(), 1, 43, true))),
         converted},
        {"31-byte LF records converted to CR LF",
         WithCarriageReturns(wg::MakeWeatherFile(Options(North(), 1, 31, false))), toCrLf},
        {"43-byte LF records converted to CR LF",
         WithCarriageReturns(wg::MakeWeatherFile(Options(North(), 1, 43, false))), toCrLf},
        {"written with CR LF", wg::MakeWeatherFile(Options(North(), 1, 43, true)), ""},
        {"written with LF", wg::MakeWeatherFile(Options(North(), 1, 31, false)), ""},
        {"empty", "", noYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("site.wth", c.bytes);
        float v1, v3, v5;
        std::string problem = "old";
        EXPECT_EQ(CountWeatherYears("site.wth", v1, v3, v5, problem), c.problem.empty() ? 1 : 0);
        EXPECT_EQ(problem, c.problem);
    }
}

// A header value that no site can have is refused naming the value, with
// its limits; the file then holds no year and the header values and the
// hemisphere stay as they were. The limits themselves are values a site can
// have, and so is every header that make_weather writes.
TEST_F(WeatherFileTest, AHeaderValueNoSiteCanHaveIsRefusedNamingIt) {
    // A header with the five values given as text (latitude, longitude,
    // elevation, hemisphere flag, nitrogen in rain) and one 31-byte year.
    auto withHeader = [](const std::string& values) {
        std::string header = "SITE1 " + values;
        if (header.size() < 35) header.resize(35, ' ');
        return header + "\r\n" + Records(365, 31);
    };
    const std::string good[5] = {"40.5", "-77.9", "350.0", "0", "1.25"};
    auto changed = [&](int value, const std::string& text) {
        std::string values;
        for (int i = 1; i <= 5; ++i) values += (i == 1 ? "" : " ") + (i == value ? text : good[i - 1]);
        return withHeader(values);
    };
    const std::string file = "The weather file case.wth: header value ";
    const std::string fix = "; please correct its header or select another weather file.";
    const struct {
        const char* name;
        std::string bytes;
        std::string problem;  // empty: the file holds its year
    } cases[] = {
        {"nitrogen in rain 1e30", changed(5, "1e30"),
         file + "5 (nitrogen in rain) is 1e+30, outside 0 to 50 mg/L" + fix},
        {"nitrogen in rain 1e10", changed(5, "1e10"),
         file + "5 (nitrogen in rain) is 1e+10, outside 0 to 50 mg/L" + fix},
        {"nitrogen in rain -99.9", changed(5, "-99.9"),
         file + "5 (nitrogen in rain) is -99.9, outside 0 to 50 mg/L" + fix},
        {"nitrogen in rain inf", changed(5, "inf"),
         file + "5 (nitrogen in rain) is inf, not a finite number" + fix},
        {"nitrogen in rain nan", changed(5, "nan"),
         file + "5 (nitrogen in rain) is nan, not a finite number" + fix},
        {"latitude beyond a pole", changed(1, "-90.5"),
         file + "1 (latitude) is -90.5, outside -90 to 90 degrees" + fix},
        {"longitude of 400", changed(2, "400"),
         file + "2 (longitude) is 400, outside -360 to 360 degrees" + fix},
        {"longitude not a finite number", changed(2, "-inf"),
         file + "2 (longitude) is -inf, not a finite number" + fix},
        {"elevation above Everest", changed(3, "9000"),
         file + "3 (elevation) is 9000, outside -500 to 8849 m" + fix},
        {"elevation far below the sea", changed(3, "-999"),
         file + "3 (elevation) is -999, outside -500 to 8849 m" + fix},
        {"hemisphere flag 2", changed(4, "2"),
         file + "4 (hemisphere flag) is 2, not 0 (northern) or 1 (southern)" + fix},
        {"hemisphere flag -1", changed(4, "-1"),
         file + "4 (hemisphere flag) is -1, not 0 (northern) or 1 (southern)" + fix},
        {"hemisphere flag nan", changed(4, "nan"),
         file + "4 (hemisphere flag) is nan, not 0 (northern) or 1 (southern)" + fix},
        {"a latitude with a letter after it", changed(1, "43.6x"),
         file + "1 (latitude) is \"43.6x\", not a number" + fix},
        {"a longitude of letters", changed(2, "abc"), file + "2 (longitude) is \"abc\", not a number" + fix},
        {"an elevation with a decimal comma", changed(3, "43,6"),
         file + "3 (elevation) is \"43,6\", not a number" + fix},
        {"a hexadecimal flag", changed(4, "0x0"),
         file + "4 (hemisphere flag) is \"0x0\", not a number" + fix},
        {"four values", withHeader("40.5 -77.9 350.0 0"), file + "5 (nitrogen in rain) is missing" + fix},
        {"words where no value reads: no weather header", withHeader("FARM INPUT FILE"),
         "The weather file case.wth holds no whole year; please select another weather file."},
        {"every value at its lower limit", withHeader("-90 -360 -500 0 0"), ""},
        {"every value at its upper limit", withHeader("90 360 8849 0 50"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("case.wth", c.bytes);
        SouthernHemisphere = -5;
        float v1 = -1, v3 = -1, v5 = -1;
        std::string problem;
        const int years = CountWeatherYears("case.wth", v1, v3, v5, problem);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(years, c.problem.empty() ? 1 : 0);
        if (!c.problem.empty()) {
            EXPECT_EQ(SouthernHemisphere, -5);
            EXPECT_EQ(v1, -1);
            EXPECT_EQ(v3, -1);
            EXPECT_EQ(v5, -1);
        }
    }
    for (const wg::SiteClimate& site : wg::kSites) {
        SCOPED_TRACE(site.key);
        for (const bool crlf : {true, false}) {
            WriteFile("site.wth", wg::MakeWeatherFile(Options(site, 2, 43, crlf)));
            float v1, v3, v5;
            std::string problem;
            EXPECT_GT(CountWeatherYears("site.wth", v1, v3, v5, problem), 0);
            EXPECT_EQ(problem, "");
        }
    }
}

// Every record is found from byte 37 on, after a header of five values
// read from its sixth character: a header of another length, with a value
// too many, or whose station code is shorter than its five characters and
// cuts into a number is refused naming what is wrong, before a run reads a
// record moved by it.
TEST_F(WeatherFileTest, AHeaderThatMovesTheRecordsOrCutsANumberIsRefused) {
    // One 43-byte year after the header line `header` and CR LF; padded
    // with blanks to the 37 bytes of a header.
    auto withHeader = [](const std::string& header) { return header + "\r\n" + Records(365, 43); };
    auto padded = [&withHeader](std::string header) {
        header.resize(35, ' ');
        return withHeader(header);
    };
    const std::string file = "The weather file case.wth: ";
    const std::string fix = "; please correct its header or select another weather file.";
    const struct {
        const char* name;
        std::string bytes;
        std::string problem;  // empty: the file holds its year
    } cases[] = {
        {"an elevation one byte longer", withHeader("LKPLN  43.60 -89.40  1300.0  0  0.90"),
         file + "its header (line 1) is 38 bytes long with its line break; it must be 37" + fix},
        {"a latitude one byte shorter", withHeader("LKPLN  43.6 -89.40  300.0  0  0.90"),
         file + "its header (line 1) is 36 bytes long with its line break; it must be 37" + fix},
        {"a header longer than a read",
         withHeader("LKPLN  43.60 -89.40  300.0  0  0.90" + std::string(20, ' ')),
         file + "its header (line 1) is longer than 46 bytes; it must be 37 bytes long with its line break" +
             fix},
        {"a sixth value after the header", withHeader("LKPLN  43.60 -89.40  300.0  0  0.90 3.1"),
         file + "its header holds a value too many, \"3.1\" after the nitrogen in rain" + fix},
        {"a sixth value within 37 bytes", padded("LKPLN 43.6 -89.4 300 0 0.9 3.1"),
         file + "its header holds a value too many, \"3.1\" after the nitrogen in rain" + fix},
        {"a code of three letters and a blank", padded("ABC 43.60 -89.40  300.0  0  0.90"),
         file + "its station code \"ABC 4\" (the header's first 5 characters) cuts into \"43.60\"" + fix},
        {"a code that cuts a sign from the latitude", padded("AB -43.60 -89.40 300.0  0  0.90"),
         file + "its station code \"AB -4\" (the header's first 5 characters) cuts into \"-43.60\"" + fix},
        {"a code of five characters", withHeader("LKPLN  43.60 -89.40  300.0  0  0.90"), ""},
        {"a code with blanks that ends in a blank", padded("A B  43.60 -89.40  300.0  0  0.90"), ""},
        {"a code that runs straight on into the latitude", padded("PA00143.60 -89.40  300.0  0  0.90"), ""},
        {"a code that runs on into a word of its own", padded("A B C43.60 -89.40  300.0  0  0.90"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("case.wth", c.bytes);
        SouthernHemisphere = -5;
        float v1 = -1, v3 = -1, v5 = -1;
        std::string problem;
        EXPECT_EQ(CountWeatherYears("case.wth", v1, v3, v5, problem), c.problem.empty() ? 1 : 0);
        EXPECT_EQ(problem, c.problem);
        if (!c.problem.empty()) {
            EXPECT_EQ(SouthernHemisphere, -5);
            EXPECT_EQ(v1, -1);
        } else {
            EXPECT_FLOAT_EQ(v1, 43.6f);
        }
    }

    // A run that reads such a file all the same stops naming the header.
    WriteFile("case.wth", withHeader("LKPLN  43.60 -89.40  1300.0  0  0.90"));
    EXPECT_THROW(ReadWeatherYear("case.wth", *general_, 1, 1), CUserException);
    EXPECT_EQ(messages_.messages(),
              std::vector<std::string>{"Weather file reading problem: 01\nRecord length\nThe header (line 1) "
                                       "is 38 bytes long with its line break; it must be 37"});
}

// A weather file that is a FIFO or a device is never read: counting says it
// is not a regular file, and a run that reaches it stops with a message
// instead of waiting for ever for a writer of the FIFO.
TEST_F(WeatherFileTest, AWeatherFileThatIsNoRegularFileIsNeverRead) {
    ASSERT_EQ(mkfifo("pipe.wth", 0600), 0);
    const std::optional<std::string> text = testing_support::TextFromChild(
        [this] {
            std::string seen;
            for (const char* name : {"pipe.wth", "/dev/null"}) {
                float v1, v3, v5;
                std::string problem;
                seen += std::to_string(CountWeatherYears(name, v1, v3, v5, problem)) + " " + problem + "\n";
                try {
                    ReadWeatherYear(name, *general_, 1, 1);
                } catch (const CUserException&) {
                }
            }
            for (const std::string& message : messages_.messages()) seen += message + "\n";
            return seen;
        },
        1);
    ASSERT_TRUE(text.has_value()) << "a weather file that is a FIFO blocks the run";
    EXPECT_EQ(*text,
              "0 The weather file pipe.wth is not a regular file; please select another weather file.\n"
              "0 The weather file /dev/null is not a regular file; please select another weather file.\n"
              "Weather file reading problem: 00\nCould not open pipe.wth (not a regular file)\n"
              "Weather file reading problem: 00\nCould not open /dev/null (not a regular file)\n");
}

// ---------------------------------------------------------------------------
// The weather-summary hook
// ---------------------------------------------------------------------------

TEST_F(WeatherFileTest, CallsTheWeatherSummaryOnlyWhenItIsChosen) {
    WriteFile("site.wth", wg::MakeWeatherFile(Options(North(), 1, 43, true)));
    int calls = 0;
    float firstDate = 0;
    SetWeatherSummaryHook([&](GeneralRecord& general) {
        ++calls;
        firstDate = general.WeatherYear.DateCode(1);
    });

    general_->OptionalTableFlags(OptionalTable::WeatherSummaries) = 0;
    ReadWeatherYear("site.wth", *general_, 1, 1);
    EXPECT_EQ(calls, 0);

    general_->OptionalTableFlags(OptionalTable::WeatherSummaries) = 1;
    ReadWeatherYear("site.wth", *general_, 1, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firstDate, 1001.0f);  // called after the year is read
}

// ---------------------------------------------------------------------------
// File times
// ---------------------------------------------------------------------------

TEST_F(WeatherFileTest, FormatsTheModificationTimeInLocalTime) {
    WriteFile("dated.txt", "x");
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    std::filesystem::last_write_time("dated.txt", std::chrono::file_clock::from_sys(when));

    std::string text = "old";
    FormatFileTime("dated.txt", text);
    EXPECT_EQ(text, "03/04/2021 05:06:07");

    FormatFileTime("missing.txt", text);
    EXPECT_EQ(text, " ");
}

// ---------------------------------------------------------------------------
// The bundled weather files
// ---------------------------------------------------------------------------

TEST(BundledWeatherFiles, AreWhatTheGeneratorWrites) {
    for (const wg::BundledFile& bundled : wg::kBundledFiles) {
        SCOPED_TRACE(bundled.fileName);
        const std::string path = std::string(FARM_EXAMPLES_DIR) + "/" + bundled.fileName;
        EXPECT_TRUE(ReadFile(path) == wg::MakeBundledFile(bundled))
            << "regenerate with: make_weather --bundled examples";
    }
}

// Mean of the daily mean temperature over days [first, last] of the model year.
float MeanTemperature(const GeneralRecord& general, int first, int last) {
    float sum = 0;
    for (int d = first; d <= last; ++d) sum += general.WeatherYear.MeanTemperature(d);
    return sum / static_cast<float>(last - first + 1);
}

TEST_F(WeatherFileTest, BundledFilesRunFromWinterToSummerInTheirOwnHemisphere) {
    // The default file holds 26 northern years of 43-byte records; its model
    // year is the calendar year. The southern file's model year starts in
    // July, its winter.
    const std::string examples = FARM_EXAMPLES_DIR;
    float v1, v3, v5;
    ASSERT_EQ(CountWeatherYears(examples + "/dairy_region.wth", v1, v3, v5), 26);
    ReadWeatherYear(examples + "/dairy_region.wth", *general_, 26, 1);
    const float january = MeanTemperature(*general_, 1, 31);
    const float july = MeanTemperature(*general_, 182, 212);
    EXPECT_GT(july - january, 15.0f);
    float rain = 0;
    for (int d = 1; d <= 365; ++d) rain += general_->WeatherYear.Precipitation(d);
    EXPECT_GT(rain, 500.0f);
    EXPECT_LT(rain, 1400.0f);

    ASSERT_EQ(CountWeatherYears(examples + "/southern_pasture.wth", v1, v3, v5), 5);
    ASSERT_EQ(SouthernHemisphere, 1);
    ReadWeatherYear(examples + "/southern_pasture.wth", *general_, 1, 1);
    EXPECT_LT(MeanTemperature(*general_, 1, 31) + 5.0f, MeanTemperature(*general_, 183, 213));

    ASSERT_EQ(CountWeatherYears(examples + "/dairy_region_31.wth", v1, v3, v5), 5);
    EXPECT_EQ(SouthernHemisphere, 0);
}

// Every model year of every bundled file is weather whose days run on.
TEST_F(WeatherFileTest, EveryYearOfTheBundledFilesIsRead) {
    for (const wg::BundledFile& bundled : wg::kBundledFiles) {
        SCOPED_TRACE(bundled.fileName);
        const std::string path = std::string(FARM_EXAMPLES_DIR) + "/" + bundled.fileName;
        float v1, v3, v5;
        const int years = CountWeatherYears(path, v1, v3, v5);
        ASSERT_GT(years, 0);
        for (int year = 1; year <= years; ++year) ReadWeatherYear(path, *general_, year, 1);
        EXPECT_TRUE(messages_.messages().empty()) << messages_.messages().front();
    }
}

}  // namespace
