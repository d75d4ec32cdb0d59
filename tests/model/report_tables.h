// Reads the tables of a run's report, summary, optional and parameter files
// as a researcher's script would: every data row must split at its blanks
// into as many numbers as its table has columns, and the rows of a table
// must keep their numbers in the same columns. A number that runs into the
// one before it ("-1167.9-774.8"), or one cut where the next column begins,
// makes its row split into fewer numbers.
#pragma once

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace report_tables {

// One table of an output file: the file's ending, a text of its title line,
// the numbers of a full row, whether its rows come in two blocks (the years,
// then the mean, SD and CV), and whether its last heading line names one
// column a word, right-aligned over its numbers.
struct TableShape {
    std::string_view ending;
    std::string_view title;
    int columns;
    bool statistics;
    bool wordPerColumn;
};

inline constexpr TableShape kTableShapes[] = {
    {".RPT", "FEED USE AND", 16, true, true},
    {".RPT", "MANURE PRODUCTION:", 8, true, false},
    {".RPT", "NITROGEN BALANCE:", 13, true, false},
    {".RPT", "CARBON BALANCE:", 10, true, true},
    {".RPT", "AMMONIA EMISSIONS:", 12, true, true},
    {".RPT", "HYDROGEN SULFIDE EMISSIONS:", 12, true, true},
    {".RPT", "VOLATILE ORGANIC COMPOUND EMISSIONS:", 12, true, true},
    {".RPT", "METHANE EMISSIONS:", 12, true, true},
    {".RPT", "NITROUS OXIDE EMISSIONS:", 12, true, true},
    {".RPT", "BIOGENIC CARBON DIOXIDE EMISSIONS:", 12, true, true},
    {".SMR", "ANNUAL FEED USE", 2, false, true},
    {".SMR", "GASEOUS EMISSIONS", 4, false, true},
    {".SMR", "ANNUAL ENVIRONMENTAL FOOTPRINTS", 2, false, true},
    {".OPT", "Weather summary for year", 6, false, false},
    {".OPT", "NUTRIENT CONSTITUENTS OF ALL FEEDS", 13, false, false},
    {".OPT", "RATION OF EACH ANIMAL GROUP", 15, false, false},
    {".OPT", "DIET CONSTITUENTS FOR EACH ANIMAL GROUP", 16, false, false},
    {".OPT", "of each volatile organic compound group", 6, false, false},
    {".OPT", "Energy use and GHG emissions", 2, false, false},
    {".PAR", "NUTRIENT CONSTITUENTS OF ALL FEEDS", 8, false, false},
    {".PAR", "SILO PARAMETERS", 2, false, false},
};

// The parameter file's sections of names and values: a value that is a
// number stands apart from its name.
inline constexpr std::string_view kListTitles[] = {"SOIL AND PASTURE PARAMETERS",
                                                   "HERD AND FACILITY PARAMETERS", "MANURE PARAMETERS"};

// Lines of a table that name the group of rows below them.
inline constexpr std::string_view kGroupNames[] = {
    "Ammonia",       "Hydrogen Sulfide", "VOC (Ozone Equivalents)", "Methane",
    "Nitrous Oxide", "Water Use",        "Fossil energy Use",       "Greenhouse Gas Emissions (CO2e)"};

// A word of a row and where it ends in its line (a tab counting one place).
struct Word {
    std::string text;
    std::size_t end;
};

inline std::vector<Word> Words(std::string_view line) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        const std::size_t begin = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        words.push_back({std::string(line.substr(begin, at - begin)), at});
    }
    return words;
}

// A whole word that reads as a number; "---" stands for an amount a row
// has none of.
inline bool IsNumber(const std::string& word) {
    if (word == "---") return true;
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0';
}

inline bool IsRule(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '_';
}

inline std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

inline bool IsGroupName(std::string_view line) {
    for (std::string_view name : kGroupNames)
        if (Trimmed(line) == name) return true;
    return false;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// The numbers a row of `shape` holds: a partial row of a known kind has
// fewer (the forage share of the summary's feed use, the weather's year
// without its maximum and minimum temperatures).
inline int ExpectedNumbers(const TableShape& shape, std::string_view line) {
    const std::string_view row = Trimmed(line);
    if (shape.ending == ".SMR" && row.rfind("Forage portion of feed", 0) == 0) return 1;
    if (shape.ending == ".OPT" && row.rfind("Annual ", 0) == 0) return 4;
    return shape.columns;
}

// The faults of one table whose title is line `title` of `lines`, each
// naming the file `name` and the table. False when the table has no rows.
inline bool CheckTable(const std::string& name, const TableShape& shape,
                       const std::vector<std::string>& lines, std::size_t title,
                       std::vector<std::string>& faults) {
    const std::string where = name + ", " + std::string(shape.title) + ": ";
    // The rules after the title: heading, heading, then one or two blocks of rows.
    std::vector<std::size_t> rules;
    for (std::size_t i = title + 1; i < lines.size() && rules.size() < (shape.statistics ? 4u : 3u); ++i)
        if (IsRule(lines[i])) rules.push_back(i);
    if (rules.size() < (shape.statistics ? 4u : 3u)) {
        faults.push_back(where + "no closing rule");
        return false;
    }
    std::vector<std::size_t> rows;
    for (std::size_t i = rules[1] + 1; i < rules.back(); ++i) {
        if (i == rules[2] || Trimmed(lines[i]).empty() || IsGroupName(lines[i])) continue;
        rows.push_back(i);
    }

    // Every row splits into its numbers; full rows keep them in columns.
    std::vector<std::size_t> ends;
    for (std::size_t i : rows) {
        // A row begins with its label (the year in the report's year rows).
        const std::vector<Word> words = Words(lines[i]);
        const int count = static_cast<int>(words.size());
        int numbers = 0;
        while (numbers + 1 < count && IsNumber(words[count - 1 - numbers].text)) ++numbers;
        const int expected = ExpectedNumbers(shape, lines[i]);
        if (numbers != expected) {
            faults.push_back(where + "\"" + lines[i] + "\" splits into " + std::to_string(numbers) +
                             " numbers, not " + std::to_string(expected));
            continue;
        }
        if (expected != shape.columns) continue;
        std::vector<std::size_t> rowEnds;
        for (std::size_t k = words.size() - expected; k < words.size(); ++k) rowEnds.push_back(words[k].end);
        if (ends.empty()) ends = rowEnds;
        if (rowEnds != ends)
            faults.push_back(where + "\"" + lines[i] + "\" holds its numbers out of their columns");
    }

    // The heading words over their columns: right-aligned, within three places.
    if (!shape.wordPerColumn || ends.empty()) return !rows.empty();
    std::size_t heading = rules[1];
    while (heading > rules[0] + 1 && Trimmed(lines[heading - 1]).empty()) --heading;
    const std::vector<Word> words = Words(lines[heading - 1]);
    if (words.size() != ends.size() && words.size() != ends.size() + 1) {
        faults.push_back(where + "heading \"" + lines[heading - 1] + "\" lost its words");
        return true;
    }
    const std::size_t skip = words.size() - ends.size();
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const long offset = static_cast<long>(words[skip + k].end) - static_cast<long>(ends[k]);
        if (offset < -3 || offset > 3)
            faults.push_back(where + "heading \"" + words[skip + k].text + "\" ends " +
                             std::to_string(offset) + " places from its column");
    }
    return true;
}

// The faults of a list section whose title is line `title`: a line whose
// value begins with a digit has that number as a word of its own.
inline void CheckList(const std::string& name, std::string_view sectionTitle,
                      const std::vector<std::string>& lines, std::size_t title,
                      std::vector<std::string>& faults) {
    for (std::size_t i = title + 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (Trimmed(line).empty() || IsRule(line)) continue;
        if (line.rfind("\t", 0) == 0 && line.find("  ") == std::string::npos &&
            Trimmed(line).find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos)
            break;  // the next section's title
        const std::size_t gap = line.find("  ");
        if (gap == std::string::npos) continue;  // the name of a group of lines
        const std::string_view value = Trimmed(std::string_view(line).substr(gap));
        const bool numeric =
            !value.empty() &&
            (std::isdigit(static_cast<unsigned char>(value[0])) ||
             (value[0] == '-' && value.size() > 1 && std::isdigit(static_cast<unsigned char>(value[1]))));
        if (numeric && !IsNumber(Words(value)[0].text))
            faults.push_back(name + ", " + std::string(sectionTitle) + ": \"" + line +
                             "\" runs its value into its name or unit");
    }
}

// The faults of every table of the output files in `folder`; `found`
// receives "<ending> <title>" of each table met with rows.
inline std::vector<std::string> TableFaults(const std::filesystem::path& folder,
                                            std::vector<std::string>& found) {
    std::vector<std::string> faults;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ending = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        const std::vector<std::string> lines = Lines(testing_support::ReadFile(entry.path()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (const TableShape& shape : kTableShapes) {
                if (shape.ending != ending || lines[i].find(shape.title) == std::string::npos) continue;
                if (CheckTable(name, shape, lines, i, faults))
                    found.push_back(ending + " " + std::string(shape.title));
            }
            if (ending != ".PAR") continue;
            for (std::string_view title : kListTitles) {
                if (Trimmed(lines[i]) != title) continue;
                found.push_back(ending + " " + std::string(title));
                CheckList(name, title, lines, i, faults);
            }
        }
    }
    return faults;
}

}  // namespace report_tables
