// The farm file's field list: every value the reader stores, where it
// stands in the file and what it may hold (farm_file.h).
//
// Called by: the UI's sheets and dialogs, the checks of a farm's codes
// (farm_codes.cpp), the herds, the housing set-up and the run, which name a
// value they refuse by its place, and the tests.
// Calls: the line table (farm_file_lines.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/farm_file_lines.h"

using namespace farm_file_detail;

namespace {

// The field of column `c` (from 0) of a number line. The table lives as long
// as the program, so the field's two functions refer to its cell rather than
// copy it.
FarmFileField FieldOf(const DataLine& line, std::size_t c) {
    const Cell& cell = line.cells[c];
    FarmFileField field;
    field.line = line.number;
    field.column = static_cast<int>(c) + 1;
    field.integer = IsIntegerLayout(line.layout);
    field.format = ColumnFormat(line.layout, static_cast<int>(c));
    field.lowByte = cell.kind == ValueKind::Byte;
    if (cell.hasZeroDefault) field.zeroMeans = cell.zeroDefault / cell.scale;
    field.scale = cell.scale;
    field.member = cell.Describe();
    field.codes = cell.codes;
    field.range = cell.range;
    field.valueIn = [&cell](const FarmRecord& record) { return cell.FileValue(record); };
    field.setIn = [&cell](FarmRecord& record, double value) { cell.StoreFileValue(record, value); };
    return field;
}

// Every field the reader stores for which `wanted(cell)` holds.
template <typename Wanted>
std::vector<FarmFileField> FieldsWhere(Wanted wanted) {
    std::vector<FarmFileField> fields;
    for (const DataLine& line : FarmFileLines()) {
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            if (line.cells[c].IsRead() && wanted(line.cells[c])) fields.push_back(FieldOf(line, c));
        }
    }
    return fields;
}

}  // namespace

std::vector<FarmFileField> FarmFileReadFields() {
    return FieldsWhere([](const Cell&) { return true; });
}

std::vector<FarmFileField> FarmFileCheckedFields() {
    return FieldsWhere([](const Cell& cell) {
        return !cell.codes.empty() || (cell.range && cell.range->use != FarmUse::EveryFarm);
    });
}

FarmFilePlace FarmFilePlaceOf(std::string_view member) {
    const std::optional<FarmFileField> field = FarmFileFieldOf(member);
    if (!field) return {};
    return {field->line, field->column};
}

int FarmFileLineOf(std::string_view member) {
    return FarmFilePlaceOf(member).line;
}

std::string FarmMember(std::string_view table, int index) {
    return std::string(table) + '(' + std::to_string(index) + ')';
}

std::string FarmMember(std::string_view table, int row, int column) {
    return std::string(table) + '(' + std::to_string(row) + ',' + std::to_string(column) + ')';
}

std::optional<FarmFileField> FarmFileFieldOf(std::string_view member) {
    for (const DataLine& line : FarmFileLines()) {
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const Cell& cell = line.cells[c];
            if (cell.IsRead() && cell.Describe() == member) return FieldOf(line, c);
        }
    }
    return std::nullopt;
}
