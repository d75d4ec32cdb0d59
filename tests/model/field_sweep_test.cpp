// Every value the farm-file reader stores, set in turn to 0, 0.001, 99999,
// 1e6, -1 and -999 in an example farm: each such farm runs two years in a
// child process (tests/model/child_runs.h) and must either end normally with
// no NaN or infinity in its files, or stop with a message box saying why. A
// run that ends normally has run on the value it was given: the farm, read
// and saved again (run_farm --save), is the file it was given, byte for
// byte, but for what the reader makes of a value by rule (a 0 that stands
// for a default, a whole number in a one-byte code, no stocker or finishing
// cattle on a farm without beef; a code too big for its byte is refused).
// Its report keeps the farm's books, as report_books.h reads them (the
// herd's nitrogen and carbon, the farm's carbon, no flow below none); a run
// that the model stops for its books is refused with a message. Nor does its
// summary hold a number below 0 in a row that cannot be
// negative (a count, an emission, a use of water or energy), nor any year of
// the run an annual mean of an emission series below 0 (every source of
// ammonia, hydrogen sulfide, methane, nitrous oxide, carbon dioxide and VOC,
// also those the summary leaves out) but where the series is an uptake by
// its meaning; no value of a field is exempt from that. A crash, an
// assertion, a hang, a run that fails without a message or a save that
// differs fails the test, naming the line, the column and the value.
//
// Each value is written as the writer prints it in its column ("%8.3f" of
// 99999 takes nine characters, "%08.3f" of -999 eight): numbers that fill
// their columns touch the number before them, and wider ones move the rest
// of the line, as in a saved farm.
//
// Then each value is typed as a hand edit would type a value wider than its
// column, with a blank before it (" 12345.678", " -12345.678" and
// " 123456.75" on the lines of reals, a whole number one place wider than
// its column on the lines of whole numbers): the rest of the line moves to
// the right, off the writer's columns. Such a run either takes the value as
// typed (its save holds it, and every other value as it was) or is refused
// with a message naming the line; none reads a value the file does not hold.
//
// The runs are shared out among shards of a few seconds each, so that CTest
// spreads them over the cores. The normal build sweeps one dairy and one beef
// example farm, and the herd lines of the cow-calf farm, each field typed
// wide with one of its wide values in turn;
// the sanitizer build runs every 50th of those runs. With the environment
// variable FARM_FIELD_SWEEP_ALL_FARMS set, every example farm is swept with
// every value (about 75,000 runs, outside CI), and each shard prints its
// counts: runs, clean ends and refusals with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/numio.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/model/child_runs.h"
#include "tests/model/example_run_support.h"
#include "tests/model/farm_variants.h"
#include "tests/model/report_books.h"
#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

namespace fs = std::filesystem;
using child_runs::kSanitized;

constexpr int kShards = kSanitized ? 32 : 160;
// The sanitizer build runs one case in this many.
constexpr std::size_t kSanitizedStride = 50;

// The farms of the sweep in CI: one dairy, one beef.
constexpr const char* kSweptFarms[] = {"dairy_confined.frm", "beef_backgrounding.frm"};
// And, in CI, the herd lines of the cow-calf farm: the only farm whose calves
// grow from birth on the growth curve and whose groups grow from month to
// month on what their rations supported; its other lines take the paths of
// the two farms above.
constexpr const char* kHerdSweptFarm = "beef_cow_calf.frm";
constexpr std::string_view kHerdSection = "HERD INFORMATION";

// The values set in turn; 0.001 only where the file holds reals.
constexpr double kValues[] = {0, 0.001, 99999, 1e6, -1, -999};

// The reals typed wider than their columns, as typed.
constexpr const char* kWideReals[] = {"12345.678", "-12345.678", "123456.75"};

// `value` as the writer prints it in the column of `field`.
std::string ColumnText(const FarmFileField& field, double value) {
    if (field.integer) return numio::Format(field.format, std::llround(value));
    return numio::Format(field.format, static_cast<double>(static_cast<float>(value)));
}

struct SweepCase {
    std::string farm;
    FarmFileField field;
    double value;
    std::string typed;  // the column's text in the file given
    bool wide = false;  // typed by hand, wider than its column, with a blank before it
};

// The places of the column of `field` ("%4d" and "%08.3f" take 4 and 8).
int ColumnWidth(const FarmFileField& field) {
    const std::size_t digits = field.format.find_first_of("123456789");
    return std::stoi(field.format.substr(digits));
}

// The whole numbers one place wider than the column of `field`: "12345"
// and "-1234" in a column of 4 places.
std::vector<long long> WideIntegers(const FarmFileField& field) {
    const int width = ColumnWidth(field);
    const std::string digits = "1234567890";
    return {std::stoll(digits.substr(0, static_cast<std::size_t>(width) + 1)),
            -std::stoll(digits.substr(0, static_cast<std::size_t>(width)))};
}

// The title of the section that farm-file line `line` belongs to.
std::string_view SectionOf(int line) {
    int title = line - 1;
    while (title > 1 && CNexulFarm::SectionName(title).empty()) --title;
    return CNexulFarm::SectionName(title);
}

bool AllFarms() {
    return testing_support::SwitchedOn("FARM_FIELD_SWEEP_ALL_FARMS");
}

const std::vector<SweepCase>& Cases() {
    static const std::vector<SweepCase> cases = [] {
        std::vector<std::string> farms;
        if (AllFarms()) {
            for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
                farms.emplace_back(example.fileName);
        } else {
            farms.assign(std::begin(kSweptFarms), std::end(kSweptFarms));
            farms.emplace_back(kHerdSweptFarm);
        }
        const std::vector<FarmFileField> fields = FarmFileReadFields();
        std::vector<SweepCase> all;
        for (const std::string& farm : farms) {
            for (const FarmFileField& field : fields) {
                if (!AllFarms() && farm == kHerdSweptFarm && SectionOf(field.line) != kHerdSection) continue;
                for (const double value : kValues) {
                    if (field.integer && value != std::round(value)) continue;
                    all.push_back(SweepCase{farm, field, value, ColumnText(field, value)});
                }
                std::vector<std::string> wide;
                if (field.integer) {
                    for (const long long value : WideIntegers(field)) wide.push_back(std::to_string(value));
                } else {
                    wide.assign(std::begin(kWideReals), std::end(kWideReals));
                }
                // In CI one wide value a field, in turn from column to
                // column, so that each is typed on every kind of line.
                const std::size_t turn = static_cast<std::size_t>(field.line + field.column) % wide.size();
                for (std::size_t k = 0; k < wide.size(); ++k) {
                    if (!AllFarms() && k != turn) continue;
                    all.push_back(SweepCase{farm, field, std::stod(wide[k]), " " + wide[k], true});
                }
            }
        }
        return all;
    }();
    return cases;
}

// `text` (a farm file) with the column of `line` and `column` replaced by
// `columnText`.
std::string WithColumn(const std::string& text, int line, int column, const std::string& columnText) {
    std::size_t begin = 0;
    for (int n = 1; n < line; ++n) begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin);
    const std::string body = text.substr(begin, end - begin);
    const std::vector<std::size_t> starts = random_farms::FieldStarts(line, body);
    const auto k = static_cast<std::size_t>(column - 1);
    const std::size_t from = starts.at(k);
    const std::size_t to = k + 1 < starts.size() ? starts[k + 1] : body.size();
    return text.substr(0, begin) + body.substr(0, from) + columnText + body.substr(to) + text.substr(end);
}

int FarmTypeOf(const std::string& farm) {
    return example_run::ExampleFarmNamed(farm).make().FarmType;
}

// What a save writes of the farm the case gives (`farm`, the example, with
// the case's value): the same file, with the value as the reader takes it
// by rule.
std::string SavedText(const std::string& farm, const SweepCase& c) {
    constexpr int kFirstBeefFarmType = 3;
    double kept = c.value;
    if (c.value == 0.0 && c.field.zeroMeans) kept = *c.field.zeroMeans;
    if (c.field.lowByte) kept = static_cast<std::int8_t>(std::llround(c.value));
    const bool beefCattle = c.field.member == "Stockers" || c.field.member == "FinishingCattle";
    if (beefCattle && FarmTypeOf(c.farm) < kFirstBeefFarmType) kept = 0;
    std::string saved = WithColumn(farm, c.field.line, c.field.column, ColumnText(c.field, kept));
    // Line 69 repeats the finishing period of line 68 in its column 11.
    if (c.field.member == "FinishingPeriod") saved = WithColumn(saved, 69, 11, ColumnText(c.field, kept));
    return saved;
}

// "line N: <saved> instead of <expected>" for the first line in which two
// farm files differ, or "" when they are the same.
std::string FirstDifferentLine(const std::string& saved, const std::string& expected) {
    if (saved == expected) return "";
    std::size_t from = 0;
    int line = 1;
    for (;; ++line) {
        const std::size_t savedEnd = saved.find('\n', from);
        const std::size_t expectedEnd = expected.find('\n', from);
        if (savedEnd != expectedEnd ||
            saved.compare(from, savedEnd - from, expected, from, savedEnd - from) != 0 ||
            savedEnd == std::string::npos) {
            return "line " + std::to_string(line) + ": " + saved.substr(from, savedEnd - from) +
                   " instead of " + expected.substr(from, expectedEnd - from);
        }
        from = savedEnd + 1;
    }
}

std::string Describe(const SweepCase& c) {
    return c.farm + " line " + std::to_string(c.field.line) + " value " + std::to_string(c.field.column) +
           " (" + c.field.member + ") = \"" + c.typed + "\"";
}

// Whether a refusal names line `line` of the farm file: as the reader names
// it ("line 3 of HERD INFORMATION"), as a model message does ("line 50"),
// or among the lines a stop names an input by ("lines 32 to 36").
bool NamesLine(const std::string& messages, int line) {
    int title = line - 1;
    while (title > 1 && CNexulFarm::SectionName(title).empty()) --title;
    const std::string section(CNexulFarm::SectionName(title));
    const std::string inSection = "line " + std::to_string(line - title) + " of " + section;
    const std::string inFile = "line " + std::to_string(line);
    auto holds = [&messages](const std::string& words) {
        for (std::size_t at = messages.find(words); at != std::string::npos;
             at = messages.find(words, at + 1)) {
            const std::size_t after = at + words.size();
            if (after >= messages.size() || messages[after] < '0' || messages[after] > '9') return true;
        }
        return false;
    };
    // A stop that several values lead to names each input by the lines that
    // hold it: "the pasture seasons (lines 32 to 36)".
    auto inRange = [&messages, line] {
        const std::string lines = "lines ";
        for (std::size_t at = messages.find(lines); at != std::string::npos;
             at = messages.find(lines, at + 1)) {
            int first = 0;
            int last = 0;
            if (std::sscanf(messages.c_str() + at, "lines %d to %d", &first, &last) == 2 && first <= line &&
                line <= last)
                return true;
        }
        return false;
    };
    return holds(inSection) || holds(inFile) || inRange();
}

// Whether the run stopped for a book of nitrogen or carbon that a year did
// not keep (model message 92, model/run/year_books.h).
bool StoppedForItsBooks(const std::string& messages) {
    static const std::string wording = testing_support::ShippedMessageWording(92);
    return messages.rfind(wording, 0) == 0;
}

// The rows of the summary that may hold a negative number: what is not
// allocated to the product is taken off, a soil's carbon sequestration is a
// gain, and a store's change may be a loss. Every other row counts feed,
// milk, gases, water or energy, none of which a farm has less than none of.
constexpr std::string_view kRowsThatMayBeNegative[] = {"Not allocated", "sequestration", "change"};
// And on a farm whose soil stores carbon, the rows that take it off the
// farm's gases: a soil may store more than the land and the herd emit.
constexpr std::string_view kRowsNetOfSequestration[] = {"Direct and indirect land emissions",
                                                        "Carbon footprint"};

// The carbon that the farm of `c` expects its soil to store [file unit].
double SequestrationOf(const SweepCase& c) {
    if (c.field.member == "CarbonSequestration") return c.value;
    return example_run::ExampleFarmNamed(c.farm).make().CarbonSequestration;
}

// The rows of the run's summary files (*.SMR) in `folder` that hold a
// number below 0 and may not, each as "<file>: <row>". `sequesters` tells
// whether the farm's soil stores carbon.
std::vector<std::string> NegativeRows(const fs::path& folder, bool sequesters) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".SMR") continue;
        const std::string text = testing_support::ReadFile(entry.path());
        std::size_t from = 0;
        while (from < text.size()) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            const std::string row = text.substr(from, end - from);
            from = end + 1;
            bool negative = false;
            std::size_t at = row.find_first_not_of(" \t");
            while (at != std::string::npos) {
                const std::size_t wordEnd = std::min(row.find_first_of(" \t", at), row.size());
                const std::string word = row.substr(at, wordEnd - at);
                char* stop = nullptr;
                const double value = std::strtod(word.c_str(), &stop);
                if (stop != word.c_str() && *stop == '\0' && value < 0.0) negative = true;
                at = row.find_first_not_of(" \t", wordEnd);
            }
            if (!negative) continue;
            bool allowed = false;
            for (std::string_view words : kRowsThatMayBeNegative)
                allowed = allowed || row.find(words) != std::string::npos;
            for (std::string_view words : kRowsNetOfSequestration)
                allowed = allowed || (sequesters && row.find(words) != std::string::npos);
            if (!allowed) found.push_back(entry.path().filename().string() + ": " + row);
        }
    }
    return found;
}

// The check of the summaries: a row with a number below 0 is named unless
// its kind may be negative; other files and numbers within words are not
// read.
TEST(FieldSweepCheck, NamesTheSummaryRowsBelowZeroThatCannotBe) {
    struct Case {
        std::string row;
        bool sequesters;
        bool named;
    };
    const Case cases[] = {
        {"\t   Purchased feed and resource inputs           Mg       -149972800          16", false, true},
        {"\t       Total farm         -2447525.500  -244752560     -893346880.0", false, true},
        {"\t      Carbon footprint                       kg/kg FPCM     -0.01        0.00", false, true},
        {"\t   Not allocated to milk production             Mg           -1206           1", false, false},
        {"\t   Soil carbon sequestration                    kg          -91252          15", false, false},
        {"\t   Feed stock change                            t DM          -12           0", false, false},
        {"\t   Direct and indirect land emissions           kg        -3666797", true, false},
        {"\t      Carbon footprint                       kg/kg FPCM     -0.01        0.00", true, false},
        {"\t   Direct and indirect land emissions           kg        -3666797", false, true},
        {"\t   Anthropogenic carbon dioxide emission        kg          28976           7", false, false},
        {"\t   Soybean meal, 44% purchased                   t DM          3           0", false, false},
        {"\t   Dates 1-10 and -5-day shift                   d           3           0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        testing_support::ScratchFolder folder(false);
        testing_support::WriteFile(folder.file("farm.SMR"), "\n" + c.row + "\n\n");
        testing_support::WriteFile(folder.file("farm.RPT"), c.row + "\n -1 below\n");
        const std::vector<std::string> found = NegativeRows(folder.path(), c.sequesters);
        EXPECT_EQ(found,
                  c.named ? std::vector<std::string>{"farm.SMR: " + c.row} : std::vector<std::string>{});
    }
}

// The year's emission series: the annual mean of every series of every gas
// but the carbon-dioxide equivalents (which the summary derives from
// methane and nitrous oxide), written by the child after a run that ended
// normally, one "<gas> <series> <year> <mean>" a line [kg/day].
constexpr const char* kAnnualMeansFile = "annual_means.txt";
constexpr Gas kSweptGases[] = {Gas::Ammonia,      Gas::HydrogenSulfide, Gas::Methane,
                               Gas::NitrousOxide, Gas::CarbonDioxide,   Gas::Voc};

// The annual means that may be below 0, each an uptake by its meaning; every
// other series counts a gas given off, of which a farm gives off no less
// than none.
struct MayBeNegative {
    Gas gas;
    Source series;
    std::string_view why;
};
constexpr MayBeNegative kSeriesThatMayBeNegative[] = {
    {Gas::CarbonDioxide, Source::Field,
     "the crops take up the carbon that leaves the farm in milk, animals, exported manure and methane"},
    {Gas::CarbonDioxide, Source::WholeFarm,
     "the farm's net biogenic carbon dioxide: what the herd and its manure give off less that uptake"},
};

std::string_view GasName(Gas gas) {
    switch (gas) {
        case Gas::Ammonia:
            return "ammonia";
        case Gas::HydrogenSulfide:
            return "hydrogen sulfide";
        case Gas::Methane:
            return "methane";
        case Gas::NitrousOxide:
            return "nitrous oxide";
        case Gas::CarbonDioxide:
            return "carbon dioxide";
        case Gas::Co2Equivalent:
            return "carbon dioxide equivalents";
        case Gas::Voc:
            return "VOC";
    }
    return "";
}

std::string_view SeriesName(Gas gas, Source series) {
    constexpr std::string_view kSeries[] = {"housing", "manure storage",      "field",
                                            "grazing", "housing and storage", "whole farm"};
    constexpr std::string_view kVocSeries[] = {"silo",           "silage feeding",    "housing manure",
                                               "manure storage", "field application", "whole farm"};
    const auto k = static_cast<std::size_t>(Position(series) - 1);
    return gas == Gas::Voc ? kVocSeries[k] : kSeries[k];
}

// Writes the run's annual means into `folder` (in the child, after the run).
void WriteAnnualMeans(const fs::path& folder) {
    std::FILE* file = std::fopen((folder / kAnnualMeansFile).string().c_str(), "w");
    if (file == nullptr) return;
    for (const Gas gas : kSweptGases) {
        for (int y = 1; y <= GENERAL.RunControl.NumberOfYears; ++y) {
            for (int k = 1; k <= Position(Source::kCount); ++k) {
                std::fprintf(file, "%d %d %d %.9g\n", Position(gas), k, y,
                             static_cast<double>(MANURE.Emissions(gas).YearMean(Source{k}, y)));
            }
        }
    }
    std::fclose(file);
}

// The annual means in `folder` below 0 that may not be, each as "<gas>
// <series>, year <y>: <mean> kg/day"; a run that left no file of means is
// named too.
std::vector<std::string> NegativeAnnualMeans(const fs::path& folder) {
    const fs::path path = folder / kAnnualMeansFile;
    if (!fs::exists(path)) return {std::string(kAnnualMeansFile) + " was not written"};
    std::vector<std::string> found;
    std::FILE* file = std::fopen(path.string().c_str(), "r");
    if (file == nullptr) return {std::string(kAnnualMeansFile) + " cannot be read"};
    int gas = 0;
    int series = 0;
    int year = 0;
    double mean = 0.0;
    while (std::fscanf(file, "%d %d %d %lf", &gas, &series, &year, &mean) == 4) {
        if (!(mean < 0.0)) continue;
        bool allowed = false;
        for (const MayBeNegative& may : kSeriesThatMayBeNegative)
            allowed = allowed || (Position(may.gas) == gas && Position(may.series) == series);
        if (allowed) continue;
        const std::string where =
            std::string(GasName(Gas{gas})) + " " + std::string(SeriesName(Gas{gas}, Source{series}));
        found.push_back(where + ", year " + std::to_string(year) + ": " + numio::Format("%g", mean) +
                        " kg/day");
    }
    std::fclose(file);
    return found;
}

// The check of the annual means: a mean below 0 is named unless its series
// is an uptake; a mean of 0 or more is not.
TEST(FieldSweepCheck, NamesTheAnnualMeansBelowZeroThatCannotBe) {
    struct Case {
        std::string line;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"1 1 1 -0.8", {"ammonia housing, year 1: -0.8 kg/day"}},
        {"7 3 2 -0.000125", {"VOC housing manure, year 2: -0.000125 kg/day"}},
        {"7 6 1 -0.23", {"VOC whole farm, year 1: -0.23 kg/day"}},
        {"4 5 1 -1e-09", {"nitrous oxide housing and storage, year 1: -1e-09 kg/day"}},
        {"5 5 1 -3", {"carbon dioxide housing and storage, year 1: -3 kg/day"}},
        {"3 4 2 -0.5", {"methane grazing, year 2: -0.5 kg/day"}},
        {"5 3 1 -460", {}},
        {"5 6 2 -145", {}},
        {"1 1 1 0", {}},
        {"2 6 1 0.004", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing_support::ScratchFolder folder(false);
        testing_support::WriteFile(folder.file(kAnnualMeansFile), c.line + "\n");
        EXPECT_EQ(NegativeAnnualMeans(folder.path()), c.named);
    }
    testing_support::ScratchFolder empty(false);
    EXPECT_EQ(NegativeAnnualMeans(empty.path()),
              std::vector<std::string>{std::string(kAnnualMeansFile) + " was not written"});
}

// The text of the run's report file (*.RPT) in `folder`, or "" when it
// wrote none.
std::string ReportText(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".RPT") return testing_support::ReadFile(entry.path());
    }
    return "";
}

class FieldSweep : public testing::TestWithParam<int> {};

TEST_P(FieldSweep, EveryValueRunsCleanOrStopsWithAMessage) {
    const std::vector<SweepCase>& cases = Cases();
    int runs = 0;
    int clean = 0;
    int refused = 0;
    int unread = 0;  // clean runs whose report has year rows that cannot be read
    std::string farmName;
    std::string farmText;
    const std::size_t stride = kSanitized ? kSanitizedStride : 1;
    for (std::size_t j = static_cast<std::size_t>(GetParam()); j * stride < cases.size(); j += kShards) {
        const SweepCase& c = cases[j * stride];
        if (c.farm != farmName) {
            farmName = c.farm;
            farmText = testing_support::ReadFile(fs::path(FARM_EXAMPLES_DIR) / farmName);
        }
        testing_support::ScratchFolder folder(false);
        const fs::path file = folder.file("swept.frm");
        const std::string given = WithColumn(farmText, c.field.line, c.field.column, c.typed);
        testing_support::WriteFile(file, given);
        const child_runs::Outcome outcome =
            child_runs::RunInChild(file, folder.path(), [&folder] { WriteAnnualMeans(folder.path()); });
        const std::string what = Describe(c);
        ++runs;
        child_runs::ExpectEnded(outcome, what);
        if (!outcome.ended) continue;
        if (outcome.status != run_farm::kSuccess) {
            EXPECT_EQ(outcome.status, run_farm::kFailure) << what;
            EXPECT_FALSE(outcome.messages.empty()) << what << " stopped without a message";
            // A run the model stops at a year's end for its books names the
            // year and the book, not the value that led there.
            if (c.wide && !StoppedForItsBooks(outcome.messages)) {
                EXPECT_TRUE(NamesLine(outcome.messages, c.field.line))
                    << what << " was refused without naming its line: " << outcome.messages;
            }
            if (!outcome.messages.empty()) ++refused;
            if (AllFarms()) std::printf("refused: %s: %s", what.c_str(), outcome.messages.c_str());
            continue;
        }
        const std::vector<std::string> nonFinite = child_runs::NonFiniteNumbers(folder.path());
        EXPECT_TRUE(nonFinite.empty())
            << what << " wrote " << nonFinite.size() << " files with NaN or infinity, "
            << (nonFinite.empty() ? "" : nonFinite[0]);
        if (nonFinite.empty()) ++clean;
        const std::vector<std::string> negative = NegativeRows(folder.path(), SequestrationOf(c) > 0.0);
        std::string rows;
        for (const std::string& row : negative) rows += "\n  " + row;
        EXPECT_TRUE(negative.empty())
            << what << " ended normally with " << negative.size() << " rows below 0 that cannot be:" << rows;

        // The annual means: no field is exempt at any value.
        std::string means;
        const std::vector<std::string> negativeMeans = NegativeAnnualMeans(folder.path());
        for (const std::string& mean : negativeMeans) means += "\n  " + mean;
        EXPECT_TRUE(negativeMeans.empty())
            << what << " ended normally with " << negativeMeans.size() << " annual means below 0:" << means;

        // The books, as the report prints them.
        std::string books;
        const std::string report = ReportText(folder.path());
        FarmRecord swept{};
        {
            testing_support::MessageRecorder readBoxes;
            EXPECT_TRUE(CNexulFarm().Read(file.string(), &swept)) << what;
        }
        const std::vector<std::string> bookFaults =
            report_books::BookFaults(report, farm_variants::DigestedShare(swept));
        if (!report_books::UnreadableRows(report).empty()) ++unread;
        for (const std::string& fault : bookFaults) books += "\n  " + fault;
        EXPECT_TRUE(bookFaults.empty()) << what << " ended normally with books that do not close:" << books;

        // The save reads a file the run has read already, so it runs here.
        const fs::path saved = folder.file("saved.frm");
        testing_support::MessageRecorder boxes;
        EXPECT_EQ(run_farm::RunFarm({file.string(), "--save", saved.string()}, child_runs::kProgramFolder),
                  run_farm::kSuccess)
            << what << " saved";
        EXPECT_TRUE(boxes.messages().empty()) << what << " saved: " << boxes.messages().front();
        EXPECT_EQ(FirstDifferentLine(testing_support::ReadFile(saved), SavedText(farmText, c)), "")
            << what << " was not saved back as given";
    }
    std::printf("field sweep shard %d: runs %d, clean %d (%d with report rows not read), refused %d\n",
                GetParam(), runs, clean, unread, refused);
}

INSTANTIATE_TEST_SUITE_P(Shards, FieldSweep, testing::Range(0, kShards));

}  // namespace
