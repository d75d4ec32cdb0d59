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
#pragma once

#include <cassert>
#include <cstddef>

namespace farm_table_detail {
constexpr bool InRange(int index, int base, int extent) {
    return index >= base && index < base + extent;
}
}  // namespace farm_table_detail

// A one-dimensional table of N values indexed from Base (1 unless stated).
template <typename T, int N, int Base = 1>
struct Table {
    T v[N];

    constexpr T& operator()(int i) {
        assert(farm_table_detail::InRange(i, Base, N) && "Table index out of range");
        return v[i - Base];
    }
    constexpr const T& operator()(int i) const {
        assert(farm_table_detail::InRange(i, Base, N) && "Table index out of range");
        return v[i - Base];
    }
    constexpr T& operator[](int i) { return (*this)(i); }
    constexpr const T& operator[](int i) const { return (*this)(i); }

    static constexpr int size() { return N; }
    T* data() { return v; }
    const T* data() const { return v; }
    T* begin() { return v; }
    T* end() { return v + N; }
    const T* begin() const { return v; }
    const T* end() const { return v + N; }
};

// Rows by columns, [R][C], both indexed from Base.
template <typename T, int R, int C, int Base = 1>
struct Table2 {
    T v[R][C];

    constexpr T& operator()(int r, int c) {
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        assert(farm_table_detail::InRange(c, Base, C) && "Table2 column out of range");
        return v[r - Base][c - Base];
    }
    constexpr const T& operator()(int r, int c) const {
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        assert(farm_table_detail::InRange(c, Base, C) && "Table2 column out of range");
        return v[r - Base][c - Base];
    }
    // The whole row r as a contiguous run of C values (row r's first value).
    T* row(int r) {
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        return v[r - Base];
    }
    const T* row(int r) const {
        assert(farm_table_detail::InRange(r, Base, R) && "Table2 row out of range");
        return v[r - Base];
    }

    static constexpr int rows() { return R; }
    static constexpr int columns() { return C; }
    T* data() { return &v[0][0]; }
    const T* data() const { return &v[0][0]; }
};

// Three dimensions, [A][B][C], all indexed from 1.
template <typename T, int A, int B, int C>
struct Table3 {
    T v[A][B][C];

    constexpr T& operator()(int a, int b, int c) {
        assert(farm_table_detail::InRange(a, 1, A) && "Table3 first index out of range");
        assert(farm_table_detail::InRange(b, 1, B) && "Table3 second index out of range");
        assert(farm_table_detail::InRange(c, 1, C) && "Table3 third index out of range");
        return v[a - 1][b - 1][c - 1];
    }
    constexpr const T& operator()(int a, int b, int c) const {
        assert(farm_table_detail::InRange(a, 1, A) && "Table3 first index out of range");
        assert(farm_table_detail::InRange(b, 1, B) && "Table3 second index out of range");
        assert(farm_table_detail::InRange(c, 1, C) && "Table3 third index out of range");
        return v[a - 1][b - 1][c - 1];
    }

    T* data() { return &v[0][0][0]; }
    const T* data() const { return &v[0][0][0]; }
};

// The number of year slots of every annual table and the days of a model year.
inline constexpr int kYearSlots = 26;
inline constexpr int kDaysPerYear = 365;
inline constexpr float kDaysPerYearF = 365.0f;

// An annual table: n rows of 26 year slots, read as `Rows(row, SimulationYear)`.
template <int Rows>
using AnnualTable = Table2<float, Rows, kYearSlots>;

// A float per day of the model year, days 1 to 365.
using DailySeries = Table<float, kDaysPerYear>;
