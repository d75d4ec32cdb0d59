// Example farms with some of their values changed, run two years in a child
// process each (child_runs.h) and checked by their report's books
// (report_books.h): the support of the tests that change several fields at
// once or scale them.
//
// A variant is an example farm's record with values set through the
// farm-file reader's own table (FarmFileReadFields: the place of each value
// in the file, its range or codes, and how the record holds it), written by
// the farm-file writer as a save writes it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/model/child_runs.h"
#include "tests/model/report_books.h"
#include "tools/example_farms.h"

namespace farm_variants {

namespace fs = std::filesystem;

// One value set: the field and its value in the file's unit.
struct Change {
    FarmFileField field;
    double value = 0.0;
};

// A value of the farm file by its place: 1-based line, 1-based value on the
// line, and the value in the file's unit.
struct Place {
    int line;
    int column;
    double value;
};

// The changes that set the values at `places`. A place at which the reader
// holds no value, or a value outside its range, fails the test.
inline std::vector<Change> ChangesAt(const std::vector<Place>& places) {
    std::vector<Change> changes;
    const std::vector<FarmFileField> fields = FarmFileReadFields();
    for (const Place& place : places) {
        bool found = false;
        for (const FarmFileField& field : fields) {
            if (field.line != place.line || field.column != place.column) continue;
            EXPECT_TRUE(!field.range || field.range->Holds(place.value))
                << "[" << place.line << "," << place.column << "] " << place.value << " outside its range";
            changes.push_back({field, place.value});
            found = true;
        }
        EXPECT_TRUE(found) << "no value at [" << place.line << "," << place.column << "]";
    }
    return changes;
}

// "[50,7] 0.08" for each change, the farm's line and column.
inline std::string Describe(const std::string& farm, const std::vector<Change>& changes) {
    std::string text = farm;
    for (const Change& change : changes) {
        text +=
            numio::Format(" [%d,%d] %s", change.field.line, change.field.column, FarmValueText(change.value));
    }
    return text;
}

// The headline results of a run: the whole farm's ammonia, methane and
// nitrous oxide (annual means [kg/day]), the nitrogen available to crops
// [kg N] and the carbon, fossil-energy and water footprints [per kg of
// product], year by year.
enum class Headline { Ammonia, Methane, NitrousOxide, AvailableNitrogen, Carbon, Energy, Water, kCount };
inline constexpr std::size_t kHeadlines = static_cast<std::size_t>(Headline::kCount);
inline constexpr const char* kHeadlineNames[kHeadlines] = {"farm ammonia",       "farm methane",
                                                           "farm nitrous oxide", "N available to crops",
                                                           "carbon footprint",   "fossil energy footprint",
                                                           "water footprint"};
// [year - 1][headline]
using Headlines = std::vector<std::array<double, kHeadlines>>;

// The headline results of the run that has just ended in this process, one
// line a year.
inline std::string HeadlineText() {
    std::string text;
    for (int y = 1; y <= GENERAL.RunControl.NumberOfYears; ++y) {
        const double values[kHeadlines] = {MANURE.Emissions(Gas::Ammonia).YearMean(Source::WholeFarm, y),
                                           MANURE.Emissions(Gas::Methane).YearMean(Source::WholeFarm, y),
                                           MANURE.Emissions(Gas::NitrousOxide).YearMean(Source::WholeFarm, y),
                                           MANURE.NitrogenBalanceRows(NitrogenRow::AvailableToCrops, y),
                                           MANURE.GhgFootprintRows(GhgRow::Footprint, y),
                                           GENERAL.FossilEnergyRows(FossilEnergyRow::Footprint, y),
                                           GENERAL.WaterUseRows(WaterUseRow::Footprint, y)};
        for (const double value : values) text += numio::Format(" %.9g", value);
        text += "\n";
    }
    return text;
}

// The headlines of HeadlineText.
inline Headlines ReadHeadlines(const std::string& text) {
    Headlines years;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream numbers(line);
        std::array<double, kHeadlines> year{};
        for (double& value : year) numbers >> value;
        if (numbers) years.push_back(year);
    }
    return years;
}

// "<headline>, year <y>: <before> -> <after>" for each headline result of
// `after` that moved by more than `largest` of its value in `before`.
inline std::vector<std::string> MovedHeadlines(const Headlines& before, const Headlines& after,
                                               double largest) {
    if (before.size() != after.size()) return {"the runs report different numbers of years"};
    std::vector<std::string> moved;
    for (std::size_t y = 0; y < before.size(); ++y) {
        for (std::size_t h = 0; h < kHeadlines; ++h) {
            const double from = before[y][h];
            const double to = after[y][h];
            if (!(std::fabs(to - from) > largest * std::fabs(from))) continue;
            moved.push_back(numio::Format("%s, year %d: %.6g -> %.6g", kHeadlineNames[h],
                                          static_cast<int>(y + 1), from, to));
        }
    }
    return moved;
}

// Every `stride`-th of `all`, from the `offset`-th (0 the first): the cases
// a run of a sweep takes.
template <typename Case>
std::vector<const Case*> EveryNth(const std::vector<Case>& all, std::size_t stride, std::size_t offset = 0) {
    std::vector<const Case*> taken;
    for (std::size_t j = offset % stride; j < all.size(); j += stride) taken.push_back(&all[j]);
    return taken;
}

// The slice of a sweep that a run takes when it does not take every case:
// every `stride`-th case from the offset its seed gives (the seed modulo the
// stride). The seed is drawn from the commit, so that each commit covers a
// slice of its own and, over many commits, the whole sweep: it is the
// environment variable FARM_SWEEP_SEED (hexadecimal digits) where that is
// set, else the first eight hexadecimal digits of the commit the source tree
// is at (git rev-parse HEAD), else 0. A run prints its slice with the
// variable that runs it again.
struct Slice {
    std::size_t stride = 1;
    std::size_t offset = 0;
    std::string seed;  // hexadecimal digits
    std::string from;  // where the seed came from

    // "<sweep>: one case in 40 from case 17 (seed 1a2b3c4d, of commit ...);
    // FARM_SWEEP_SEED=1a2b3c4d runs this slice again".
    std::string Text(const std::string& sweep) const {
        if (stride == 1) return sweep + ": every case";
        return numio::Format(
            "%s: one case in %d from case %d (seed %s, %s); FARM_SWEEP_SEED=%s runs this slice again",
            sweep.c_str(), static_cast<int>(stride), static_cast<int>(offset), seed.c_str(), from.c_str(),
            seed.c_str());
    }
};

// The seed of the slices: FARM_SWEEP_SEED, else the commit's first eight
// hexadecimal digits, else "0"; `from` says which.
inline std::string SweepSeed(std::string& from) {
    auto hexadecimal = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    };
    const char* given = std::getenv("FARM_SWEEP_SEED");
    if (given != nullptr && *given != '\0') {
        EXPECT_TRUE(hexadecimal(given)) << "FARM_SWEEP_SEED=" << given << " holds no hexadecimal number";
        from = "from FARM_SWEEP_SEED";
        return hexadecimal(given) ? std::string(given).substr(0, 8) : "0";
    }
    std::string commit;
    if (FILE* git = popen("git -C '" FARM_SOURCE_DIR "' rev-parse HEAD 2>/dev/null", "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, git) != nullptr) commit = line;
        pclose(git);
    }
    while (!commit.empty() && std::isspace(static_cast<unsigned char>(commit.back()))) commit.pop_back();
    if (commit.size() < 8 || !hexadecimal(commit)) {
        from = "no commit found";
        return "0";
    }
    from = "of commit " + commit;
    return commit.substr(0, 8);
}

// The slice of a sweep of `stride` (1: every case).
inline Slice SliceOf(std::size_t stride) {
    Slice slice;
    slice.stride = std::max<std::size_t>(stride, 1);
    if (slice.stride == 1) return slice;
    static std::string from;
    static const std::string seed = SweepSeed(from);
    slice.seed = seed;
    slice.from = from;
    slice.offset = static_cast<std::size_t>(std::strtoull(seed.c_str(), nullptr, 16) % slice.stride);
    return slice;
}

// How a variant's run ended.
struct Outcome {
    bool ended = false;    // the child returned a status (no crash, no hang)
    bool clean = false;    // it ended normally and its report keeps the books
    bool refused = false;  // it stopped with a message
    std::string messages;
    std::vector<std::string> bookFaults;  // of a run that ended normally
    bool unread = false;                  // its report has year rows that cannot be read
    std::string report;                   // the report file of a run that ended normally
    Headlines headlines;                  // of a run that ended normally
};

// The first line of the first message of a refused run, its numbers and
// what follows its colon left out, so that refusals of one kind count
// together ("A value of the farm file is outside the range ...").
inline std::string MessageKind(const std::string& messages) {
    std::string first = messages.substr(0, messages.find('\n'));
    const std::size_t stops = first.find(": ");
    if (stops != std::string::npos) first = first.substr(0, stops);
    return first;
}

// The most of the collected manure's dry matter the farm's digester turns
// into gas: its conversion of the volatile solids (0 without a digester).
inline double DigestedShare(const FarmRecord& farm) {
    constexpr int kConversion = 4;
    return farm.Digester == 1 ? std::max(0.0, farm.DigesterParameters(kConversion) / 100.0) : 0.0;
}

// The number of the fatal model message of the shipped message file that
// `messages` (a refused run's) starts with, or 0 when it starts with none:
// the message file holds one message a line, its kind (0 fatal) and number,
// then its wording from the seventh character on.
inline int FatalMessageNumber(const std::string& messages) {
    static const std::vector<std::pair<int, std::string>> fatal = [] {
        std::vector<std::pair<int, std::string>> all;
        std::istringstream lines(testing_support::ReadFile(fs::path(FARM_EXAMPLES_DIR) / kMessageFileName));
        for (std::string line; std::getline(lines, line);) {
            int kind = -1;
            int number = 0;
            if (line.size() > 6 && std::sscanf(line.c_str(), "%d %d", &kind, &number) == 2 && kind == 0)
                all.emplace_back(number, line.substr(6));
        }
        return all;
    }();
    int found = 0;
    std::size_t longest = 0;
    for (const auto& [number, wording] : fatal) {
        if (wording.size() > longest && messages.rfind(wording, 0) == 0) {
            found = number;
            longest = wording.size();
        }
    }
    return found;
}

// Whether the run was stopped by the model's check of its books.
inline bool BrokeItsBooks(const Outcome& outcome) {
    static const std::string wording = testing_support::ShippedMessageWording(92);
    return outcome.refused && outcome.messages.rfind(wording, 0) == 0;
}

// Writes the example `farm` with `changes` into a scratch folder and runs it
// two years in a child process, with run_farm's `arguments` (as "--english":
// the books are then read in the English units, which the report's reader
// does not take, and are not checked).
inline Outcome Run(const example_farms::ExampleFarm& farm, const std::vector<Change>& changes,
                   const std::vector<std::string>& arguments = {}) {
    testing_support::ScratchFolder folder(false);
    const fs::path file = folder.file("variant.frm");
    FarmRecord record = farm.make();
    for (const Change& change : changes) change.field.setIn(record, change.value);
    {
        testing_support::MessageRecorder boxes;
        EXPECT_TRUE(CNexulFarm().Write(file.string(), &record)) << Describe(farm.fileName, changes);
        EXPECT_TRUE(boxes.messages().empty())
            << Describe(farm.fileName, changes) << ": " << boxes.messages()[0];
    }
    const fs::path headlineFile = folder.file("headlines.txt");
    const child_runs::Outcome run = child_runs::RunInChild(
        file, folder.path(), [&headlineFile] { std::ofstream(headlineFile) << HeadlineText(); }, arguments);
    Outcome outcome;
    outcome.ended = run.ended;
    outcome.messages = run.messages;
    if (!run.ended) return outcome;
    if (run.status != run_farm::kSuccess) {
        outcome.refused = run.status == run_farm::kFailure && !run.messages.empty();
        return outcome;
    }
    std::string report;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".RPT") report = testing_support::ReadFile(entry.path());
    }
    outcome.report = report;
    if (fs::exists(headlineFile)) outcome.headlines = ReadHeadlines(testing_support::ReadFile(headlineFile));
    const bool english = std::find(arguments.begin(), arguments.end(), "--english") != arguments.end();
    if (!english) outcome.bookFaults = report_books::BookFaults(report, DigestedShare(record));
    outcome.unread = !report_books::UnreadableRows(report).empty();
    outcome.clean = outcome.bookFaults.empty();
    return outcome;
}

// Checks that the run of `what` ended (no crash, no hang) and, when it
// ended normally, kept the books its report prints, with every row read,
// and left its headline results; false when it did not end.
inline bool ExpectEndedWithBooksKept(const Outcome& outcome, const std::string& what) {
    EXPECT_TRUE(outcome.ended) << what << " crashed or hung";
    if (!outcome.ended) return false;
    std::string faults;
    for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
    EXPECT_TRUE(outcome.bookFaults.empty())
        << what << " ended normally with books that do not close:" << faults;
    EXPECT_FALSE(outcome.clean && outcome.unread) << what << " has report rows that cannot be read";
    EXPECT_FALSE(outcome.clean && outcome.headlines.empty()) << what << " left no headline results";
    return true;
}

// The counts of a test's runs, printed at its end: runs, clean ends (and
// how many of them have report rows that cannot be read, whose years are
// not checked), refusals by the kind of their message.
struct Tally {
    int runs = 0;
    int clean = 0;
    int unread = 0;
    std::map<std::string, int> refused;
    std::map<std::string, int> numberOf;  // the message number of each kind (0: none of the file's)

    void Count(const Outcome& outcome) {
        ++runs;
        if (outcome.clean) ++clean;
        if (outcome.clean && outcome.unread) ++unread;
        if (outcome.refused) {
            const std::string kind = MessageKind(outcome.messages);
            ++refused[kind];
            numberOf[kind] = FatalMessageNumber(outcome.messages);
        }
    }
    void Print(const std::string& what) const {
        int refusals = 0;
        for (const auto& [kind, count] : refused) refusals += count;
        std::printf("%s: runs %d, clean %d (%d with report rows not read), refused %d\n", what.c_str(), runs,
                    clean, unread, refusals);
        for (const auto& [kind, count] : refused)
            std::printf("  refused %d (message %d): %s\n", count, numberOf.at(kind), kind.c_str());
    }
};

// What an export moves in a run that ended normally, summed over its years:
// N available to crops and the field's volatile N loss [kg N] (the report's
// nitrogen balance), the carbon of the exported manure [t C] (its carbon
// balance) and the N exported [kg N] (its nitrogen balance); and each
// year's manure DM [% of the wet manure] (the manure production table).
struct ExportFigures {
    double available = 0.0;
    double field = 0.0;
    double carbon = 0.0;
    double exported = 0.0;
    std::vector<double> dryMatterPercent;
};

inline ExportFigures ExportFiguresOf(const Outcome& outcome) {
    namespace rb = report_books;
    constexpr std::size_t kDryMatterPercent = 7;
    ExportFigures figures;
    for (const rb::YearRow& row :
         rb::ReadTable(outcome.report, "NITROGEN BALANCE:", rb::nitrogen::kColumns).rows) {
        figures.available += row.values[rb::nitrogen::kAvailable];
        figures.field += row.values[rb::nitrogen::kField];
        figures.exported += row.values[rb::nitrogen::kExported];
    }
    for (const rb::YearRow& row : rb::ReadTable(outcome.report, "CARBON BALANCE:", rb::carbon::kColumns).rows)
        figures.carbon += row.values[rb::carbon::kExported];
    for (const rb::YearRow& row :
         rb::ReadTable(outcome.report, "MANURE PRODUCTION:", rb::manure::kColumns).rows)
        figures.dryMatterPercent.push_back(row.values[kDryMatterPercent]);
    return figures;
}

// The export forms of line 112 (value 7).
inline constexpr int kRawManure = 0;
inline constexpr int kSeparatedSolids = 1;
inline constexpr int kCompost = 2;
inline constexpr const char* kExportFormNames[] = {"raw manure", "separated solids", "compost"};

// The most the N available to crops and the field's volatile N of two runs
// at neighbouring export shares may differ, together, from minus the
// difference of the N they export [kg N]: the export takes its nitrogen out
// of what the housing and the storage left, before the field, so that what
// it does not take the field and the crops share, and nothing else moves.
// Six report figures of whole kilograms over two years in each run (the
// crops', the field's and the exported N, half a kilogram each, 6 kg) and
// the float sums of the year (one part in ten thousand of the nitrogen the
// figures hold).
inline constexpr double kExportRounding = 6.0;  // [kg N]
inline constexpr double kExportRelativeTolerance = 1e-4;
// The places the report prints: the carbon [t C] and the manure DM [%].
inline constexpr double kHalfTonne = 0.5;
inline constexpr double kHalfDryMatterPlace = 0.005;

// One run of an export ladder: its share [% of the collected manure] and how
// it ended.
struct ExportRun {
    double share = 0.0;
    const Outcome* outcome = nullptr;
};

// Checks one farm's runs with one export form at rising shares, the first
// without an export (`what` names the farm and the form). Each run must
// already have ended normally with its books kept or been refused with a
// message that names its values (the caller checks that); of those that
// ended normally:
//   - each year's manure DM lies in 0-100 %; a raw export takes the manure
//     as it is, so that on a farm that imports none (whose manure would
//     otherwise thin what is left) it leaves the share it had without one;
//   - an export that carries carbon carries nitrogen;
//   - between two runs at neighbouring shares, the N available to crops and
//     the field's volatile N move together by minus the N exported more,
//     within kExportRounding and kExportRelativeTolerance; the export of a
//     larger share carries no less N; and the field's loss falls by no more
//     than what the export carries more (the field keeps its share of what
//     the export leaves).
// Returns the text of a line of figures a share for the full sweeps' print.
inline std::string ExpectExportLadder(const std::string& what, int form, const std::vector<ExportRun>& runs,
                                      bool importsManure) {
    std::string table;
    const ExportFigures* previous = nullptr;
    double previousShare = 0.0;
    std::vector<ExportFigures> figures;
    figures.reserve(runs.size());
    std::vector<double> withoutExport;
    for (const ExportRun& run : runs) {
        const std::string at = what + numio::Format(" at %g %%", run.share);
        if (!run.outcome->clean) {
            table += numio::Format("  %6g %%  refused: %s\n", run.share,
                                   MessageKind(run.outcome->messages).c_str());
            continue;
        }
        figures.push_back(ExportFiguresOf(*run.outcome));
        const ExportFigures& f = figures.back();
        std::string percents;
        for (const double percent : f.dryMatterPercent) percents += numio::Format(" %.2f", percent);
        table +=
            numio::Format("  %6g %%  N available to crops %9.0f  field N %7.0f  N exported %9.1f  DM %%%s\n",
                          run.share, f.available, f.field, f.exported, percents.c_str());
        for (const double percent : f.dryMatterPercent) {
            EXPECT_TRUE(percent >= -kHalfDryMatterPlace && percent <= 100.0 + kHalfDryMatterPlace)
                << at << ": the manure's dry matter is " << percent << " % of the manure";
        }
        if (run.share == 0.0) withoutExport = f.dryMatterPercent;
        if (form == kRawManure && !importsManure && withoutExport.size() == f.dryMatterPercent.size()) {
            for (std::size_t y = 0; y < withoutExport.size(); ++y)
                EXPECT_NEAR(f.dryMatterPercent[y], withoutExport[y], 2 * kHalfDryMatterPlace)
                    << at << ", year " << y + 1 << ": a raw export moved the manure's DM %";
        }
        EXPECT_FALSE(f.carbon > kHalfTonne && f.exported <= 0.0)
            << at << ": the export carries " << f.carbon << " t C and " << f.exported << " kg N";
        if (previous != nullptr) {
            const std::string between = what + numio::Format(" from %g to %g %%", previousShare, run.share);
            const double more = f.exported - previous->exported;
            const double moved = (f.available + f.field) - (previous->available + previous->field);
            const double tolerance =
                kExportRounding + kExportRelativeTolerance *
                                      std::max(previous->available + previous->field, f.available + f.field);
            EXPECT_NEAR(moved, -more, tolerance) << between << ": N available to crops + field N moved by "
                                                 << moved << " kg N, the N exported by " << more << " kg N";
            EXPECT_GE(more, -tolerance) << between << ": the larger export carries less N";
            EXPECT_LE(previous->field - f.field, std::max(0.0, more) + tolerance)
                << between << ": the field's volatile N fell from " << previous->field << " to " << f.field
                << " kg N, the N exported rose by " << more << " kg N";
        }
        previous = &figures.back();
        previousShare = run.share;
    }
    return table;
}

}  // namespace farm_variants
