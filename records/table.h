// One-based tables for the model records.
//
// Days, years, groups, feeds, rows and layers are numbered from 1 in every
// table of the model. These small aggregates let a line of code read like the
// model's own description: `FDCOW.GroupTraits(trait, group, slot)` is trait
// `trait` of group `group` in slot `slot`, all counted from 1. Dimensions are
// listed outer first and the innermost index runs fastest in memory, exactly
// like the C array underneath. Bounds are asserted in Debug builds.
//
// The tables are trivially copyable and zero-initialisable, so a record made
// of them can be cleared with `= {}` or memset and copied byte for byte.
//
// A dimension that several modules share is an axis: an `enum class` whose
// names count from 1 and whose last name, `kCount`, is its number of
// positions. A table indexed by an axis takes that axis's names and nothing
// else, so a row of one table cannot index another and a bare number cannot
// index either; the compiler refuses both. `Each<Axis>()` runs over every
// position of an axis, `Position(name)` is a name's number (for a printed row
// number or a report column) and `Shifted(name, k)` the name k positions on.
// A constant table is written with `FullTable`, which takes exactly one value
// for each position, so that a name added to an axis stops the build at every
// constant table over it rather than reading 0 there.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

// An enum class that numbers a dimension of a table from 1 to its kCount.
template <typename E>
concept Axis = std::is_enum_v<E> && !std::is_convertible_v<E, int> && requires { E::kCount; };

// The number of positions of an axis.
template <Axis E>
inline constexpr int kAxisCount = static_cast<int>(E::kCount);

// The number of an axis's name, counted from 1.
template <Axis E>
constexpr int Position(E name) {
    return static_cast<int>(name);
}

// The name at `position` (1 .. kCount) of an axis.
template <Axis E>
constexpr E AxisAt(int position) {
    assert(position >= 1 && position <= kAxisCount<E> && "axis position out of range");
    return static_cast<E>(position);
}

// The name `steps` positions after `name` (before it for a negative step).
template <Axis E>
constexpr E Shifted(E name, int steps) {
    return AxisAt<E>(Position(name) + steps);
}

// The names of an axis from `first` to `last`, in order, for a range-for.
template <Axis E>
struct AxisRange {
    struct Iterator {
        int position;
        constexpr E operator*() const { return static_cast<E>(position); }
        constexpr Iterator& operator++() {
            ++position;
            return *this;
        }
        constexpr bool operator!=(Iterator other) const { return position != other.position; }
    };
    int first;
    int last;
    constexpr Iterator begin() const { return {first}; }
    constexpr Iterator end() const { return {last + 1}; }
};

// Every name of an axis, 1 to kCount.
template <Axis E>
constexpr AxisRange<E> Each() {
    return {1, kAxisCount<E>};
}

// The names of an axis from `first` to `last`, both included.
template <Axis E>
constexpr AxisRange<E> Each(E first, E last) {
    return {Position(first), Position(last)};
}

namespace farm_table_detail {
constexpr bool InRange(int index, int base, int extent) {
    return index >= base && index < base + extent;
}
// The number an index stands for: a plain int, an axis's name, or a column
// type of its own that gives its number by Number().
template <typename I>
constexpr int Number(I index) {
    if constexpr (std::is_enum_v<I>)
        return static_cast<int>(index);
    else if constexpr (std::is_class_v<I>)
        return index.Number();
    else
        return index;
}
}  // namespace farm_table_detail

// A one-dimensional table of N values indexed from Base (1 unless stated),
// by an int or, when Index is an axis, by that axis's names only.
template <typename T, int N, int Base = 1, typename Index = int>
struct Table {
    using value_type = T;
    T v[N];

    constexpr T& operator()(Index index) {
        const int i = farm_table_detail::Number(index);
        assert(farm_table_detail::InRange(i, Base, N) && "Table index out of range");
        return v[i - Base];
    }
    constexpr const T& operator()(Index index) const {
        const int i = farm_table_detail::Number(index);
        assert(farm_table_detail::InRange(i, Base, N) && "Table index out of range");
        return v[i - Base];
    }
    constexpr T& operator[](Index i) { return (*this)(i); }
    constexpr const T& operator[](Index i) const { return (*this)(i); }

    static constexpr int size() { return N; }
    T* data() { return v; }
    const T* data() const { return v; }
    T* begin() { return v; }
    T* end() { return v + N; }
    const T* begin() const { return v; }
    const T* end() const { return v + N; }
};

// Rows by columns, [R][C], both indexed from Base, each by an int or, when
// its index type is an axis, by that axis's names only.
template <typename T, int R, int C, int Base = 1, typename RowIndex = int, typename ColumnIndex = int>
struct Table2 {
    using value_type = T;
    T v[R][C];

    using Row = RowIndex;
    using Column = ColumnIndex;

    constexpr T& operator()(RowIndex rowIndex, ColumnIndex columnIndex) {
        const int r = farm_table_detail::Number(rowIndex);
        const int c = farm_table_detail::Number(columnIndex);
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        assert(farm_table_detail::InRange(c, Base, C) && "Table2 column out of range");
        return v[r - Base][c - Base];
    }
    constexpr const T& operator()(RowIndex rowIndex, ColumnIndex columnIndex) const {
        const int r = farm_table_detail::Number(rowIndex);
        const int c = farm_table_detail::Number(columnIndex);
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        assert(farm_table_detail::InRange(c, Base, C) && "Table2 column out of range");
        return v[r - Base][c - Base];
    }
    // The whole row as a contiguous run of C values (the row's first value).
    T* row(RowIndex rowIndex) {
        const int r = farm_table_detail::Number(rowIndex);
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        return v[r - Base];
    }
    const T* row(RowIndex rowIndex) const {
        const int r = farm_table_detail::Number(rowIndex);
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        return v[r - Base];
    }

    static constexpr int rows() { return R; }
    static constexpr int columns() { return C; }
    T* data() { return &v[0][0]; }
    const T* data() const { return &v[0][0]; }
};

// Three dimensions, [A][B][C], all indexed from 1, each by an int or, when
// its index type is an axis, by that axis's names only.
template <typename T, int A, int B, int C, typename AIndex = int, typename BIndex = int, typename CIndex = int>
struct Table3 {
    T v[A][B][C];

    constexpr T& operator()(AIndex aIndex, BIndex bIndex, CIndex cIndex) {
        const int a = farm_table_detail::Number(aIndex);
        const int b = farm_table_detail::Number(bIndex);
        const int c = farm_table_detail::Number(cIndex);
        assert(farm_table_detail::InRange(a, 1, A) && "Table3 first index out of range");
        assert(farm_table_detail::InRange(b, 1, B) && "Table3 second index out of range");
        assert(farm_table_detail::InRange(c, 1, C) && "Table3 third index out of range");
        return v[a - 1][b - 1][c - 1];
    }
    constexpr const T& operator()(AIndex aIndex, BIndex bIndex, CIndex cIndex) const {
        const int a = farm_table_detail::Number(aIndex);
        const int b = farm_table_detail::Number(bIndex);
        const int c = farm_table_detail::Number(cIndex);
        assert(farm_table_detail::InRange(a, 1, A) && "Table3 first index out of range");
        assert(farm_table_detail::InRange(b, 1, B) && "Table3 second index out of range");
        assert(farm_table_detail::InRange(c, 1, C) && "Table3 third index out of range");
        return v[a - 1][b - 1][c - 1];
    }

    T* data() { return &v[0][0][0]; }
    const T* data() const { return &v[0][0][0]; }
};

// A table written out in full: exactly one value for each of its positions,
// in order (`FullTable<FeedTable<float>>({...})` takes one value per feed),
// and for a Table2 exactly its rows of exactly its columns each. A table's
// own braced initialiser fills the positions it leaves out with 0, so a name
// added to an axis would read 0 from every constant table over that axis; a
// list one short or one long here does not compile. Every constant table
// indexed by an axis is made this way, and so is every other constant table.
// A constant table is over no axis where its positions are a farm file's
// code (a housing code 0-8, a storage type 1-7, a breed 1-9) or a count that
// no other table shares (the layers of one profile, the months after
// calving): such a code is read from the file as a number and checked against
// the reader's range before it indexes a table, and the comment above the
// table names the code or count it runs over.
template <typename TableType, std::size_t N>
    requires(N == static_cast<std::size_t>(TableType::size()))
constexpr TableType FullTable(const typename TableType::value_type (&values)[N]) {
    TableType table{};
    for (std::size_t i = 0; i < N; ++i) table.v[i] = values[i];
    return table;
}
template <typename TableType, std::size_t R, std::size_t C>
    requires(R == static_cast<std::size_t>(TableType::rows()) &&
             C == static_cast<std::size_t>(TableType::columns()))
constexpr TableType FullTable(const typename TableType::value_type (&values)[R][C]) {
    TableType table{};
    for (std::size_t r = 0; r < R; ++r)
        for (std::size_t c = 0; c < C; ++c) table.v[r][c] = values[r][c];
    return table;
}

// The number of year slots of every annual table and the days of a model year.
inline constexpr int kYearSlots = 26;
inline constexpr int kDaysPerYear = 365;
inline constexpr float kDaysPerYearF = 365.0f;

// An annual table: n rows of 26 year slots, read as `Rows(row, SimulationYear)`.
template <int Rows>
using AnnualTable = Table2<float, Rows, kYearSlots>;

// An annual table whose rows are the names of the axis Row:
// `Rows(Row::Name, SimulationYear)`.
template <Axis Row>
using AnnualRows = Table2<float, kAxisCount<Row>, kYearSlots, 1, Row>;

// A one-dimensional table over every name of the axis E.
template <typename T, Axis E>
using AxisTable = Table<T, kAxisCount<E>, 1, E>;

// A float per day of the model year, days 1 to 365.
using DailySeries = Table<float, kDaysPerYear>;
