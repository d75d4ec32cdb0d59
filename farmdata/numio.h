// Locale-independent number scanning and formatting for the input files.
//
// The farm, weather and message files always use a point as the decimal sign,
// whatever locale the user runs under. `Scan` reads a text the way the C
// library's sscanf does in the "C" locale, and `Format` writes the way
// printf does there, both built on std::from_chars / std::to_chars so that no
// locale setting can change what a file means.
//
// Scan supports the conversions %d, %i (decimal only), %f, %e, %g (into float
// or double) and %s (into std::string), each with an optional field width and
// "%*" suppression, white space in the format (skips any run of white space,
// including none) and literal characters (must match). As in sscanf, a numeric
// conversion skips leading white space first and then counts its field width;
// it takes the longest valid prefix of the field; the result is the number of
// values assigned, or -1 when the input ends before the first conversion.
//
// Format supports %d, %i, %u, %f, %F, %e, %E, %g, %G, %s, %c and %% with the
// flags '-', '0', '+', ' ', a width and a precision ('*' is not supported).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace numio {

// Whole numbers: true when all of `text` is one number as Scan's %f
// (ReadWholeFloat) or %d (ReadWholeInteger) reads it, with nothing before or
// after it, and the number in `value`. An integer beyond the range of long
// long saturates, as strtoll does, so that a caller can tell it is too large.
bool ReadWholeFloat(std::string_view text, float& value);
bool ReadWholeInteger(std::string_view text, long long& value);

// True when `text` starts with a number as Scan's %f (or, with `integer`,
// %d) would take it, whatever follows.
bool StartsWithNumber(std::string_view text, bool integer);

// A destination of one Scan conversion.
using ScanTarget = std::variant<int*, float*, double*, std::string*>;

// Scans `input` by `format` into `targets`, in order. Returns the number of
// values assigned, or -1 when the input ends before the first conversion.
int ScanInto(std::string_view input, std::string_view format, const std::vector<ScanTarget>& targets);

template <typename... Args>
int Scan(std::string_view input, std::string_view format, Args*... args) {
    return ScanInto(input, format, std::vector<ScanTarget>{ScanTarget(args)...});
}

// One argument of a Format call.
using FormatArg = std::variant<long long, double, std::string_view>;

// Formats `args` by `format`. A conversion whose argument is missing or of
// the wrong kind (a number for %s, text for %d) is a programming error: it
// throws std::invalid_argument.
std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

namespace detail {
template <typename T>
FormatArg ToFormatArg(const T& value) {
    if constexpr (std::is_integral_v<T>) {
        return FormatArg(static_cast<long long>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatArg(static_cast<double>(value));
    } else {
        return FormatArg(std::string_view(value));
    }
}
}  // namespace detail

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{detail::ToFormatArg(args)...});
}

}  // namespace numio
