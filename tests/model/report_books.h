// The farm's books read from its report file (.RPT), as a reader of the
// report would check them, without asking the model's own check: the tests
// of whole runs check every run that ends normally with it, so that a year
// whose books the model's own check (model/run/year_books.h) let pass is
// still found. The model's constants it takes from the model's headers.
//
// It reads the year rows of four tables of a metric report written with
// every table (run_farm --all-tables): FEED USE AND MILK PRODUCTION (or AND
// NET ANIMAL GAIN), MANURE PRODUCTION, NITROGEN BALANCE and CARBON BALANCE.
// A row is split at its blanks; a year with a row that does not give the
// table's numbers (numbers too wide for their columns touch) is not
// checked, and UnreadableRows names such rows. For every other year it
// checks:
//   - the herd's nitrogen, where the manure chain ran (manure dry matter or
//     manure N in the year): manure N produced + N in milk and meat is
//     1.03 x N fed (the manure chain takes the feed's nitrogen with 3 %
//     more, kManureNitrogenPerNitrogenEaten) plus the nitrogen of the farm's
//     own bedding, which the report does not print: at least 0 and at most
//     6.88 kg N per tonne of the year's manure dry matter collected and
//     deposited (all of it straw bedding, the richest: kStrawBeddingN);
//   - the manure's nitrogen: the manure N produced and the other N to the
//     manure (the imported manure's, the dry lots' soil's and the stacks'
//     added material's) are what it gives off in the housing, the storage,
//     the field and the pasture as ammonia, what the exported manure carries
//     and what it gives the crops, and its other gases. These the report
//     prints in the denitrified column with the pasture soil's nitrous oxide
//     and dinitrogen, N that the crops' N still holds: so what came in is at
//     least the ammonia, the export and the crops' N (within the model's
//     tolerance) and at most these and the denitrified N (within 1 %,
//     kManureNitrogenClosure, as the manure's gases may be a little more
//     than the column's). On the example farms the pasture soil's part is
//     under 1 % of the manure's N and the two sides close within 1 %
//     (ManureNitrogenCloses); on a farm of wet pastures it is not;
//   - the herd's carbon: what it breathes out, leaves in milk and animals
//     and excretes is no more than the carbon of the feed it ate, which is
//     at most the feed column (it holds the bedding's carbon too, and
//     counts the protein supplements at 0.40 t C per t DM, kFeedCarbon,
//     where the herd eats 0.45, kSupplementCarbon: at most 0.05 t C per t DM
//     of the year's intake more);
//   - the farm's carbon: what the manure and the animals breathe out, the
//     methane, milk and animals and the exported manure hold is no more
//     than the imported manure and the feed column with the same 0.05 t C
//     per t DM of intake;
//   - no flow below none: the feeds produced and grazed, the intake and the
//     milk or weight sold; the manure collected, handled and deposited; N
//     fed, manure N, each N loss, N available to crops, leached,
//     denitrified, in milk and meat, the other N to the manure and the
//     manure N exported; every carbon column but the net
//     farm balance. The feeds "sold" (negative when bought) and the balance
//     are not looked at.
// Tolerance: that of the model's check (1e-3 of the larger side plus 1 kg)
// and half the last printed place of every figure taken (whole kg of N,
// whole tonnes of carbon and manure, tenths of a tonne of feed).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/herd_state.h"
#include "model/manure/manure_production.h"
#include "records/physical_constants.h"

namespace report_books {

// The year rows of one table: each year with the numbers after it.
struct YearRow {
    int year = 0;
    std::vector<double> values;
};
struct ReportTable {
    bool found = false;
    std::vector<YearRow> rows;
    // The year rows that do not give the table's numbers: their years and lines.
    std::vector<std::pair<int, std::string>> unreadable;
};

// A whole number 1 to 26 that stands alone as a word: a year.
inline bool IsYear(const std::string& word, int& year) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str() || *end != '\0' || value < 1 || value > 26) return false;
    year = static_cast<int>(value);
    return true;
}

// The year rows of the table whose title line holds `title`: the lines from
// its title to its "Mean" row that start with a year, each holding
// `columns` numbers after the year.
inline ReportTable ReadTable(const std::string& report, std::string_view title, std::size_t columns) {
    ReportTable table;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(title) != std::string::npos) {
            table.found = true;
            break;
        }
    }
    while (table.found && std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "Mean") break;
        int year = 0;
        if (!IsYear(first, year)) continue;
        YearRow row{year, {}};
        bool readable = true;
        for (std::string word; words >> word;) {
            char* end = nullptr;
            const double value = std::strtod(word.c_str(), &end);
            readable = readable && end != word.c_str() && *end == '\0' && std::isfinite(value);
            row.values.push_back(value);
        }
        if (readable && row.values.size() == columns) {
            table.rows.push_back(row);
        } else {
            table.unreadable.emplace_back(year, line);
        }
    }
    return table;
}

// The row of `year` in `table`, or null.
inline const std::vector<double>* YearValues(const ReportTable& table, int year) {
    for (const YearRow& row : table.rows)
        if (row.year == year) return &row.values;
    return nullptr;
}

inline std::string Figure(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A factor as few places as it needs: "1.03".
inline std::string Factor(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The columns of the tables.
namespace feed {
inline constexpr std::size_t kColumns = 16;
inline constexpr std::size_t kGrazed = 4, kIntake = 14, kMilkOrWeight = 15;
}  // namespace feed
namespace manure {
inline constexpr std::size_t kColumns = 8;
inline constexpr std::size_t kHousingDm = 0, kHandled = 1, kPastureDm = 2, kTotalDm = 3;
}  // namespace manure
namespace nitrogen {
inline constexpr std::size_t kColumns = 13;
inline constexpr std::size_t kFed = 0, kManure = 1, kHousing = 2, kStorage = 3, kField = 4, kPasture = 5,
                             kAvailable = 6, kDenitrified = 8, kMilkAndMeat = 9, kEfficiency = 10,
                             kOtherIn = 11, kExported = 12;
}  // namespace nitrogen
namespace carbon {
inline constexpr std::size_t kColumns = 10;
inline constexpr std::size_t kImported = 0, kFeed = 1, kManureRespiration = 3, kAnimalRespiration = 4,
                             kMethane = 5, kExcreted = 6, kMilkAndAnimals = 7, kExported = 8, kNet = 9;
}  // namespace carbon

// The model's tolerance: a share of the larger side and a kilogram.
inline constexpr double kRelativeTolerance = 1e-3;
inline constexpr double kKilogram = 1.0;
// The nitrogen the manure chain takes per unit of N fed, and the most
// nitrogen bedding holds [kg N per t DM]: straw's.
inline constexpr double kManureNitrogenPerNitrogenFed = kManureNitrogenPerNitrogenEaten;
inline constexpr double kMostBeddingNitrogen =
    static_cast<double>(std::max(kStrawBeddingN, kSawdustBeddingN)) * kKgPerTonne;
// What the herd eats of the protein supplements beyond the feed column's
// carbon [t C per t DM]: 0.45 against 0.40.
inline constexpr double kSupplementCarbonBeyondFeedColumn =
    static_cast<double>(kSupplementCarbon) - static_cast<double>(kFeedCarbon);

// How near the manure's nitrogen closes as printed: a share of the larger
// side.
inline constexpr double kManureNitrogenClosure = 0.01;

// The manure's nitrogen of a year row of the nitrogen balance [kg N, or lb N
// in English units]: what came in (the manure N produced and the other N to
// the manure) and what left, without and with the denitrified column.
struct ManureNitrogen {
    double in = 0.0;
    double outButDenitrified = 0.0;
    double out = 0.0;
};
inline ManureNitrogen ManureNitrogenOf(const std::vector<double>& n) {
    ManureNitrogen m;
    m.in = n[nitrogen::kManure] + n[nitrogen::kOtherIn];
    m.outButDenitrified = n[nitrogen::kHousing] + n[nitrogen::kStorage] + n[nitrogen::kField] +
                          n[nitrogen::kPasture] + n[nitrogen::kExported] + n[nitrogen::kAvailable];
    m.out = m.outButDenitrified + n[nitrogen::kDenitrified];
    return m;
}
// Half the last printed place of the figures the closure adds (whole units).
inline constexpr double kManureNitrogenRounding = 9 * 0.5;
// Whether what came in is what left with the denitrified N, within
// kManureNitrogenClosure of the larger side, the printed places and a unit.
inline bool ManureNitrogenCloses(const ManureNitrogen& m) {
    return std::fabs(m.out - m.in) <= kManureNitrogenClosure * std::max(std::fabs(m.out), std::fabs(m.in)) +
                                          kManureNitrogenRounding + kKilogram;
}

// The faults of the books of every year of the report, each "year <y>:
// <what>"; none when every year keeps them. `digestedShare` is the most
// the farm's digester turns into gas of the collected manure's dry matter
// (its conversion of the volatile solids, a share of at most all the dry
// matter; 0 without a digester), whose printed dry matter is what the
// digester left.
inline std::vector<std::string> BookFaults(const std::string& report, double digestedShare = 0.0) {
    std::vector<std::string> faults;
    const ReportTable feedUse = ReadTable(report, "FEED USE AND", feed::kColumns);
    const ReportTable manureTable = ReadTable(report, "MANURE PRODUCTION:", manure::kColumns);
    const ReportTable nitrogenTable = ReadTable(report, "NITROGEN BALANCE:", nitrogen::kColumns);
    const ReportTable carbonTable = ReadTable(report, "CARBON BALANCE:", carbon::kColumns);
    const struct {
        const ReportTable& table;
        const char* name;
    } tables[] = {{feedUse, "FEED USE"},
                  {manureTable, "MANURE PRODUCTION"},
                  {nitrogenTable, "NITROGEN BALANCE"},
                  {carbonTable, "CARBON BALANCE"}};
    for (const auto& t : tables) {
        if (!t.table.found) faults.push_back(std::string("no ") + t.name + " table");
    }
    if (!faults.empty()) return faults;
    auto unreadable = [&tables](int year) {
        for (const auto& t : tables) {
            for (const auto& row : t.table.unreadable)
                if (row.first == year) return true;
        }
        return false;
    };

    for (const YearRow& row : nitrogenTable.rows) {
        const int y = row.year;
        const std::string year = "year " + std::to_string(y) + ": ";
        const std::vector<double>& n = row.values;
        const std::vector<double>* fp = YearValues(feedUse, y);
        const std::vector<double>* mp = YearValues(manureTable, y);
        const std::vector<double>* cp = YearValues(carbonTable, y);
        if (fp == nullptr || mp == nullptr || cp == nullptr) {
            if (!unreadable(y)) faults.push_back(year + "a table has no row of the year");
            continue;
        }
        const std::vector<double>& f = *fp;
        const std::vector<double>& m = *mp;
        const std::vector<double>& c = *cp;

        // No flow below none: within the tolerance of the largest flow of
        // its kind and half its last printed place.
        auto noneBelow = [&](const char* table, const std::vector<double>& values,
                             const std::vector<std::size_t>& columns, double halfPlace, double kilogram) {
            double largest = 0.0;
            for (std::size_t k : columns) largest = std::max(largest, std::fabs(values[k]));
            for (std::size_t k : columns) {
                if (values[k] < -(kRelativeTolerance * largest + halfPlace + kilogram))
                    faults.push_back(year + table + " column " + std::to_string(k + 2) +
                                     " below none: " + Figure(values[k]));
            }
        };
        noneBelow("FEED USE", f, {0, 1, 2, 3, feed::kGrazed, feed::kIntake, feed::kMilkOrWeight}, 0.5, 0.001);
        noneBelow("MANURE PRODUCTION", m,
                  {manure::kHousingDm, manure::kHandled, manure::kPastureDm, manure::kTotalDm}, 0.5, 0.001);
        noneBelow("NITROGEN BALANCE", n,
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, nitrogen::kOtherIn, nitrogen::kExported}, 0.5, kKilogram);
        noneBelow("CARBON BALANCE", c, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.5, 0.001);

        // The herd's nitrogen [kg N].
        const bool manureChainRan = m[manure::kTotalDm] > 0.0 || n[nitrogen::kManure] != 0.0;
        if (manureChainRan) {
            const double out = n[nitrogen::kManure] + n[nitrogen::kMilkAndMeat];
            const double fed = kManureNitrogenPerNitrogenFed * n[nitrogen::kFed];
            // The bedding is in the manure collected in housing and left on
            // pasture, as it was before a digester turned some of the housed
            // manure into gas: the housing's column is what the digester
            // left. A digester that may turn all of it into gas leaves no
            // bound.
            const double housed = m[manure::kHousingDm] + 0.5;
            const double mostBedding = digestedShare >= 1.0
                                           ? HUGE_VAL
                                           : kMostBeddingNitrogen * (housed / (1.0 - digestedShare) +
                                                                     m[manure::kPastureDm] + 0.5);
            const double tolerance =
                kRelativeTolerance * std::max(std::fabs(out), std::fabs(fed) + mostBedding) + kKilogram +
                0.5 + 0.5 + kManureNitrogenPerNitrogenFed * 0.5;
            if (out < fed - tolerance || out > fed + mostBedding + tolerance) {
                faults.push_back(
                    year + "the herd's nitrogen: manure N produced + N in milk and meat = " + Figure(out) +
                    " kg N, not " + Factor(kManureNitrogenPerNitrogenFed) + " x N fed = " + Figure(fed) +
                    " kg N with 0 to " + Figure(mostBedding) + " kg N of bedding");
            }
        }

        // The manure's nitrogen [kg N]: what came in lies between what left
        // without the denitrified N (the model's tolerance) and with it
        // (kManureNitrogenClosure).
        const ManureNitrogen manureN = ManureNitrogenOf(n);
        const std::string inText = " manure N produced + other N to manure = " + Figure(manureN.in) + " kg N";
        const std::string outText =
            "housing + storage + field + pasture volatile losses + manure N exported + N available to crops";
        if (manureN.outButDenitrified >
            manureN.in +
                kRelativeTolerance * std::max(std::fabs(manureN.outButDenitrified), std::fabs(manureN.in)) +
                kKilogram + 8 * 0.5) {
            faults.push_back(year + "the manure's nitrogen: " + outText + " = " +
                             Figure(manureN.outButDenitrified) + " kg N, more than" + inText);
        } else if (manureN.in > manureN.out && !ManureNitrogenCloses(manureN)) {
            faults.push_back(year + "the manure's nitrogen: " + outText +
                             " + denitrified = " + Figure(manureN.out) + " kg N, more than " +
                             Factor(100.0 * kManureNitrogenClosure) + " % short of" + inText);
        }

        // The herd's and the farm's carbon [t C].
        const double eatenAtMost =
            c[carbon::kFeed] + kSupplementCarbonBeyondFeedColumn * std::max(0.0, f[feed::kIntake]);
        const double herd = c[carbon::kAnimalRespiration] + c[carbon::kMilkAndAnimals] + c[carbon::kExcreted];
        if (herd > eatenAtMost + kRelativeTolerance * std::max(herd, eatenAtMost) + 0.001 + 4 * 0.5 +
                       kSupplementCarbonBeyondFeedColumn * 0.5) {
            faults.push_back(year + "the herd's carbon: animal respiration + milk and animals + excreted = " +
                             Figure(herd) + " t C, more than the feed eaten, at most " + Figure(eatenAtMost) +
                             " t C");
        }
        const double farmOut = c[carbon::kManureRespiration] + c[carbon::kAnimalRespiration] +
                               c[carbon::kMethane] + c[carbon::kMilkAndAnimals] + c[carbon::kExported];
        const double farmIn = c[carbon::kImported] + eatenAtMost;
        if (farmOut > farmIn + kRelativeTolerance * std::max(farmOut, farmIn) + 0.001 + 7 * 0.5 +
                          kSupplementCarbonBeyondFeedColumn * 0.5) {
            faults.push_back(
                year +
                "the farm's carbon: manure and animal respiration + methane + milk and animals + "
                "exported manure = " +
                Figure(farmOut) + " t C, more than imported manure + feed, at most " + Figure(farmIn) +
                " t C");
        }
    }
    if (nitrogenTable.rows.empty() && nitrogenTable.unreadable.empty())
        faults.push_back("no year row in the NITROGEN BALANCE table");
    return faults;
}

// The year rows of the four tables that cannot be read, each "<table>: <line>".
inline std::vector<std::string> UnreadableRows(const std::string& report) {
    std::vector<std::string> rows;
    const struct {
        const char* title;
        std::size_t columns;
        const char* name;
    } tables[] = {{"FEED USE AND", feed::kColumns, "FEED USE"},
                  {"MANURE PRODUCTION:", manure::kColumns, "MANURE PRODUCTION"},
                  {"NITROGEN BALANCE:", nitrogen::kColumns, "NITROGEN BALANCE"},
                  {"CARBON BALANCE:", carbon::kColumns, "CARBON BALANCE"}};
    for (const auto& t : tables) {
        for (const auto& row : ReadTable(report, t.title, t.columns).unreadable)
            rows.push_back(std::string(t.name) + ": " + row.second);
    }
    return rows;
}

}  // namespace report_books
