// The table of the farm file's 111 data lines, which the reader, the writer
// and the field list all work from: for each line its layout, the number of
// values the reader needs, and for each of its twelve columns the FarmRecord
// member the value belongs to, its scaling, the value a 0 in the file stands
// for, and the codes or the range of numbers it may hold.
//
// Internal to farmdata/; every other caller uses farmdata/farm_file.h.
//
// Called by: the farm file's reader, writer and field list, and the reading
// of a number line.
// Calls: numio::Format, CopyText.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"

namespace farm_file_detail {

inline constexpr int kColumnsPerLine = 12;
inline constexpr int kFileLines = 119;
// The title lines of the sections, in order (kFarmFileSections).
inline constexpr auto kSectionTitleLines = [] {
    std::array<int, std::size(kFarmFileSections)> lines{};
    for (std::size_t s = 0; s < lines.size(); ++s) lines[s] = kFarmFileSections[s].titleLine;
    return lines;
}();

// ---- Line layouts -------------------------------------------------------------

// How a data line is written.
enum class Layout {
    WeatherName,     // line 3
    OutputName,      // line 4
    Integer,         // twelve integers, the first in 4 places, the others in 8
    HerdInteger,     // line 48: widths 5 and 7 for the first two
    Real,            // twelve reals "%8.3f"
    ZeroPaddedReal,  // twelve reals "%08.3f": the numbers touch
};

inline bool IsNameLayout(Layout layout) {
    return layout == Layout::WeatherName || layout == Layout::OutputName;
}

inline bool IsIntegerLayout(Layout layout) {
    return layout == Layout::Integer || layout == Layout::HerdInteger;
}

// Characters of column `c` (from 0) of a number line: the first integer in
// 4 places (on the herd line the first two in 5 and 7), every other number
// in 8. A number that needs more characters widens its column.
inline int ColumnWidth(Layout layout, int c) {
    constexpr int kFieldWidth = 8;
    if (layout == Layout::Integer && c == 0) return 4;
    if (layout == Layout::HerdInteger && c == 0) return 5;
    if (layout == Layout::HerdInteger && c == 1) return 7;
    return kFieldWidth;
}

// Decimals of every real the writer prints.
inline constexpr int kWrittenDecimals = 3;

// The printf conversion of column `c` (from 0) of a number line: right-aligned
// integers, reals with three decimals padded with blanks, or with zeros on
// the lines whose numbers touch.
// The conversions are made once: the reader, the writer and the field list
// ask for them column by column.
const std::string& ColumnFormat(Layout layout, int c);

// The format of a whole data line.
std::string LineFormat(Layout layout);

// ---- Columns ---------------------------------------------------------------

// What a column of a number line holds.
enum class ValueKind {
    None,        // no member: written as 0 or 0.000, ignored on reading
    Int,         // int32 member
    Byte,        // int8 member: widened on writing; on reading -128 to 127, a number beyond refused
    Float,       // float member on a real line
    WholeFloat,  // float member on an integer line: truncated on writing
};

// Where a column's value stands in a record, as a pointer of its member's
// type: `Address<FarmRecord>` to change it, `Address<const FarmRecord>` to
// read it.
template <typename Record, typename T>
using MemberPointer = std::conditional_t<std::is_const_v<Record>, const T*, T*>;
template <typename Record>
using Address = std::variant<MemberPointer<Record, std::int32_t>, MemberPointer<Record, std::int8_t>,
                             MemberPointer<Record, float>>;

struct Cell {
    ValueKind kind = ValueKind::None;
    const char* member = nullptr;  // member name, for messages
    // The member's value in a record, to change and to read.
    Address<FarmRecord> (*locate)(FarmRecord&, int, int) = nullptr;
    Address<const FarmRecord> (*locateToRead)(const FarmRecord&, int, int) = nullptr;
    int rank = 0;  // 0 scalar, 1 or 2 table indices
    int index1 = 0;
    int index2 = 0;
    float scale = 1.0f;           // the record holds scale x the file value
    bool hasZeroDefault = false;  // a 0 read is stored as zeroDefault
    float zeroDefault = 0.0f;
    bool writtenOnly = false;  // written, never read back
    std::vector<FarmFileCodes> codes;    // the codes a coded value may hold
    std::optional<FarmFileRange> range;  // the numbers a value may hold, in the file's unit

    bool IsRead() const { return kind != ValueKind::None && !writtenOnly; }

    // The member's value, of its own type T (std::bad_variant_access for
    // another type).
    template <typename T>
    T& Of(FarmRecord& record) const {
        return *std::get<T*>(locate(record, index1, index2));
    }
    template <typename T>
    const T& Of(const FarmRecord& record) const {
        return *std::get<const T*>(locateToRead(record, index1, index2));
    }

    // The value in the file's unit: an integer member's number, a float
    // member divided by its scale; 0 for a column with no member. The writer
    // prints it (a whole-number float truncated), the field list hands it
    // out.
    double FileValue(const FarmRecord& record) const {
        switch (kind) {
            case ValueKind::Int:
                return Of<std::int32_t>(record);
            case ValueKind::Byte:
                return Of<std::int8_t>(record);
            case ValueKind::WholeFloat:
            case ValueKind::Float:
                return static_cast<double>(Of<float>(record) / scale);
            case ValueKind::None:
                break;
        }
        return 0.0;
    }

    // Stores `value`, in the file's unit, as the member's own type and
    // unit: what FileValue reads back (the field list's setter).
    void StoreFileValue(FarmRecord& record, double value) const {
        switch (kind) {
            case ValueKind::Int:
                Of<std::int32_t>(record) = static_cast<std::int32_t>(value);
                break;
            case ValueKind::Byte:
                Of<std::int8_t>(record) = static_cast<std::int8_t>(value);
                break;
            case ValueKind::WholeFloat:
            case ValueKind::Float:
                Of<float>(record) = static_cast<float>(value) * scale;
                break;
            case ValueKind::None:
                break;
        }
    }

    // "FarmType", "SoilTable(6)", "SoilTable(6,1)". Built by hand rather
    // than formatted: lookups by name describe every cell of the table.
    std::string Describe() const {
        std::string name = member;
        if (rank == 0) return name;
        name += '(' + std::to_string(index1);
        if (rank == 2) name += ',' + std::to_string(index2);
        return name + ')';
    }
};

using AfterRead = void (*)(FarmRecord&, int line);

struct DataLine {
    int number = 0;
    Layout layout = Layout::Integer;
    int required = kColumnsPerLine;  // values the reader needs (it takes up to twelve)
    std::vector<Cell> cells;         // twelve on a number line, none on a name line
    AfterRead afterRead = nullptr;
};

// The 111 data lines of the farm file, in order; built on the first call.
const std::vector<DataLine>& FarmFileLines();

// The data lines between a title line and the next title (or the file's end).
std::span<const DataLine> LinesOfSection(int titleLine);

}  // namespace farm_file_detail
