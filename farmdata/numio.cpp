/*
 * Implements the numio scanning and formatting declared in numio.h without using any locale. On
 * the scanning side, IntegerPrefix and FloatPrefix decide how many characters a conversion takes,
 * matching the C library's rules. ParseInteger and ParseFloat then convert exactly that text with
 * std::from_chars, and out-of-range results saturate the way strtol and strtod do. ScanInto walks
 * the format and the input with separate cursors and fills the targets in order. FormatArgs parses
 * each conversion into a Conversion and passes it to FormatInteger, FormatFloat or Pad; no state
 * is kept between calls.
 */
#include "farmdata/numio.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace numio {
namespace {

// Checks the six white-space characters of the "C" locale's isspace directly, so the user's locale
// cannot change what counts as a separator.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lowers ASCII letters only; callers compare the result against lowercase literals.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Length of the longest prefix of `field` that is a decimal integer with an
// optional sign; 0 when there is none.
std::size_t IntegerPrefix(std::string_view field) {
    // For example, "+12x" gives 3, while "-" and "" give 0, because at least one digit is required
    // after the sign.
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < field.size() && IsDigit(field[i])) {
        ++i;
        ++digits;
    }
    return digits > 0 ? i : 0;
}

// True when `field` starts with `word`, compared without regard to case.
bool StartsWithNoCase(std::string_view field, std::string_view word) {
    // Only the field side is lowered, so `word` must already be lowercase ("inf", "nan",
    // "infinity").
    if (field.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(field[i]) != word[i]) return false;
    }
    return true;
}

// What sscanf's %f takes from the start of a field: `consumed` characters in
// all, of which the first `valueLength` make the number (they differ when an
// exponent letter has no digits after it: the C library consumes "1e" and
// reads 1). `consumed` is 0 when the field does not start with a number.
struct FloatField {
    // How far the input cursor moves past the number.
    std::size_t consumed = 0;
    // The part that is converted; it is shorter than `consumed` only for a bare exponent letter.
    std::size_t valueLength = 0;
};

bool IsHexDigit(char c) {
    return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f');
}

// Accepts, like the C library: an optional sign, then "inf", "infinity",
// "nan", a hexadecimal number "0x..." with an optional binary exponent, or a
// decimal number with an optional point and exponent.
FloatField FloatPrefix(std::string_view field) {
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    const std::string_view rest = field.substr(i);
    // "info" takes "inf" (3 characters), but "infix" takes nothing, because its 'i' commits to
    // "infinity" and the rest does not match.
    if (StartsWithNoCase(rest, "inf")) {
        // After "inf" a further 'i' commits to the whole word "infinity".
        if (rest.size() > 3 && Lower(rest[3]) == 'i') {
            if (!StartsWithNoCase(rest, "infinity")) return {};
            return {i + 8, i + 8};
        }
        return {i + 3, i + 3};
    }
    // Only the three letters are taken; anything after "nan" is left in the input.
    if (StartsWithNoCase(rest, "nan")) return {i + 3, i + 3};

    // "0x" counts as a hexadecimal prefix only when a hex digit, or a point and a hex digit,
    // follows. Otherwise "0xg" is read as the decimal "0", consuming 1 character.
    const bool hex = rest.size() > 2 && rest[0] == '0' && Lower(rest[1]) == 'x' &&
                     (IsHexDigit(rest[2]) || (rest[2] == '.' && rest.size() > 3 && IsHexDigit(rest[3])));
    auto isMantissaDigit = [hex](char c) { return hex ? IsHexDigit(c) : IsDigit(c); };
    // Steps over "0x", so the digit loops below start at the first hex digit.
    if (hex) i += 2;

    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers but "."
    // and "-." are not.
    std::size_t mantissaDigits = 0;
    while (i < field.size() && isMantissaDigit(field[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && isMantissaDigit(field[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return {};
    // Marks the end of the mantissa, before any exponent.
    const std::size_t valueLength = i;
    const char exponentLetter = hex ? 'p' : 'e';
    // With an exponent, "2.5e3x" gives {5,5}, while "1e+" gives {3,1}: the letter and sign are
    // consumed, but only "1" is converted.
    if (i < field.size() && Lower(field[i]) == exponentLetter) {
        std::size_t j = i + 1;
        if (j < field.size() && (field[j] == '+' || field[j] == '-')) ++j;
        std::size_t exponentDigits = 0;
        while (j < field.size() && IsDigit(field[j])) {
            ++j;
            ++exponentDigits;
        }
        if (exponentDigits == 0) return {j, valueLength};
        return {j, j};
    }
    return {i, i};
}

// Converts a validated integer text; out-of-range values saturate as strtol does.
long long ParseInteger(std::string_view text) {
    // Precondition: `text` is non-empty and is exactly an IntegerPrefix match, since text[0] is
    // read unchecked.
    bool negative = false;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    unsigned long long magnitude = 0;
    // The sign has already been removed, so the digits are read as an unsigned magnitude. This
    // lets the magnitude of the most negative value fit.
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), magnitude);
    (void)ptr;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // "-9223372036854775808" has magnitude 2^63 > kMax and returns the minimum, which is its exact
    // value. "9223372036854775808" saturates to the maximum.
    if (ec == std::errc::result_out_of_range || magnitude > kMax) {
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    }
    const auto value = static_cast<long long>(magnitude);
    return negative ? -value : value;
}

// The power of the base (10, or 2 for a hexadecimal number) of the first
// non-zero digit of a number text: negative for numbers below 1. Tells an
// overflow from an underflow when a conversion is out of range.
long long ExponentOfLeadingDigit(std::string_view body, bool hex) {
    // In hexadecimal each digit spans four binary powers, so positions are scaled by 4 to match
    // the binary 'p' exponent.
    const long long digitPower = hex ? 4 : 1;
    long long position = 0;  // power of the digit about to be read
    long long integerDigits = 0;
    bool seenPoint = false;
    bool found = false;
    long long leading = 0;
    std::size_t i = 0;
    auto isDigit = [hex](char c) { return hex ? IsHexDigit(c) : IsDigit(c); };
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        // A leading zero such as the one in "0.05" counts as an integer digit but is not the
        // leading non-zero digit.
        if (!seenPoint) ++integerDigits;
        if (!found && c != '0') {
            found = true;
            // A fraction digit records its position (0 for the first after the point); an integer
            // digit records its rank from the left.
            leading = seenPoint ? position : integerDigits;
        }
        if (seenPoint) --position;
    }
    // With no non-zero digit, the result is as negative as possible, so the caller reads it as an
    // underflow.
    if (!found) return std::numeric_limits<long long>::min();
    // leading > 0: the k-th integer digit; <= 0: a fraction digit.
    long long power = leading > 0 ? (integerDigits - leading) * digitPower : (leading - 1) * digitPower;
    // Adds the written exponent. Tracing "123.4e5": leading is 1 of 3 integer digits, giving
    // (3-1)=2, then 2+5 = 7, and indeed 1.234e7. Tracing "0.05": leading is -1, giving (-1-1) =
    // -2, which is 5e-2.
    if (i < body.size() && (Lower(body[i]) == 'e' || Lower(body[i]) == 'p')) {
        long long exponent = 0;
        // from_chars does not accept a leading '+', so it is skipped.
        auto [ptr, ec] = std::from_chars(body.data() + i + 1 + (body[i + 1] == '+'), body.data() + body.size(), exponent);
        (void)ptr;
        // An exponent too large for long long is replaced by ±2^40, far beyond any float's range,
        // so only its sign decides the outcome.
        if (ec == std::errc::result_out_of_range) exponent = body[i + 1] == '-' ? -(1LL << 40) : (1LL << 40);
        power += exponent;
    }
    return power;
}

template <typename Float>
Float ParseFloat(std::string_view text) {
    // Precondition: `text` is the valueLength part of a FloatPrefix match, so any exponent letter
    // in it has digits after it.
    bool negative = false;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    std::string_view body = text.substr(i);
    Float value{};
    // "infinity" also begins with "inf", so one test covers both spellings.
    if (StartsWithNoCase(body, "inf")) {
        value = std::numeric_limits<Float>::infinity();
    } else if (StartsWithNoCase(body, "nan")) {
        value = std::numeric_limits<Float>::quiet_NaN();
    } else {
        // from_chars in hex format takes the digits without the "0x" prefix, so the prefix is
        // removed first.
        const bool hex = body.size() > 1 && body[0] == '0' && Lower(body[1]) == 'x';
        if (hex) body.remove_prefix(2);
        auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value,
                                         hex ? std::chars_format::hex : std::chars_format::general);
        (void)ptr;
        // from_chars leaves `value` unchanged when out of range. For a double, "1e400" (exponent
        // 400) becomes infinity and "1e-400" becomes 0; for a float, "1e39" already overflows.
        if (ec == std::errc::result_out_of_range) {
            // Overflow gives infinity and underflow zero, as strtod does.
            value = ExponentOfLeadingDigit(body, hex) < 0 ? Float(0) : std::numeric_limits<Float>::infinity();
        }
    }
    // The sign is applied last, so "-inf" gives negative infinity and an underflowing negative
    // number gives -0.
    return negative ? -value : value;
}

}  // namespace

// Stricter than sscanf: "1e", " 1" and "1 " are all rejected. On failure `value` is left
// untouched.
bool ReadWholeFloat(std::string_view text, float& value) {
    const FloatField number = FloatPrefix(text);
    if (number.consumed == 0 || number.consumed != text.size() || number.valueLength != text.size()) return false;
    value = ParseFloat<float>(text);
    return true;
}

bool ReadWholeInteger(std::string_view text, long long& value) {
    // "+" and "12a" fail because their IntegerPrefix is shorter than the text.
    if (text.empty() || IntegerPrefix(text) != text.size()) return false;
    value = ParseInteger(text);
    return true;
}

bool StartsWithNumber(std::string_view text, bool integer) {
    // Uses `consumed`, so "1e" counts as starting with a number while ".x" does not.
    return integer ? IntegerPrefix(text) > 0 : FloatPrefix(text).consumed > 0;
}

// `in` indexes the input, `next` the targets, and `assigned` counts only the conversions that
// stored a value.
int ScanInto(std::string_view input, std::string_view format, const std::vector<ScanTarget>& targets) {
    std::size_t in = 0;
    std::size_t next = 0;
    int assigned = 0;

    // Input that ends before any value has been assigned gives -1, as in the
    // C library (even after a literal or a suppressed conversion matched).
    auto inputFailure = [&]() { return assigned > 0 ? assigned : -1; };

    for (std::size_t f = 0; f < format.size(); ++f) {
        const char fc = format[f];
        // One white-space character in the format matches any run of white space in the input,
        // including none.
        if (IsSpace(fc)) {
            while (in < input.size() && IsSpace(input[in])) ++in;
            continue;
        }
        if (fc != '%') {
            if (in >= input.size()) return inputFailure();
            // A literal that does not match ends the scan with the values assigned so far, even 0.
            if (input[in] != fc) return assigned;
            ++in;
            continue;
        }
        ++f;
        // A '%' at the very end of the format stops the scan quietly.
        if (f >= format.size()) break;
        // "%%" skips white space like a conversion does, then must match a '%'.
        if (format[f] == '%') {
            while (in < input.size() && IsSpace(input[in])) ++in;
            if (in >= input.size()) return inputFailure();
            if (input[in] != '%') return assigned;
            ++in;
            continue;
        }
        bool suppress = false;
        if (format[f] == '*') {
            suppress = true;
            ++f;
        }
        // A width of 0, including "%0d", means the field is unlimited.
        std::size_t width = 0;
        while (f < format.size() && IsDigit(format[f])) {
            width = width * 10 + static_cast<std::size_t>(format[f] - '0');
            ++f;
        }
        while (f < format.size() && (format[f] == 'l' || format[f] == 'h' || format[f] == 'L')) ++f;
        if (f >= format.size()) break;
        const char conv = format[f];

        // Every supported conversion skips leading white space.
        while (in < input.size() && IsSpace(input[in])) ++in;
        if (in >= input.size()) return inputFailure();

        std::string_view field = input.substr(in);
        if (width > 0 && field.size() > width) field = field.substr(0, width);

        if (conv == 's') {
            std::size_t n = 0;
            while (n < field.size() && !IsSpace(field[n])) ++n;
            if (!suppress) {
                if (next >= targets.size()) throw std::invalid_argument("numio::Scan: too few targets");
                auto* target = std::get_if<std::string*>(&targets[next++]);
                if (target == nullptr) throw std::invalid_argument("numio::Scan: %s needs a string");
                (*target)->assign(field.substr(0, n));
                ++assigned;
            }
            in += n;
            continue;
        }

        // %i is decimal only: on "0x10" IntegerPrefix stops at 'x', so it reads 0 and leaves "x10"
        // in the input.
        const bool integer = conv == 'd' || conv == 'i';
        const bool floating = conv == 'f' || conv == 'e' || conv == 'g' || conv == 'E' ||
                              conv == 'G' || conv == 'a';
        if (!integer && !floating) throw std::invalid_argument("numio::Scan: unsupported conversion");

        std::size_t consumed = 0;
        std::size_t valueLength = 0;
        if (integer) {
            consumed = valueLength = IntegerPrefix(field);
        } else {
            const FloatField number = FloatPrefix(field);
            consumed = number.consumed;
            valueLength = number.valueLength;
        }
        // A field that starts with no number returns `assigned`, not -1: Scan("abc", "%d", &n)
        // gives 0.
        if (consumed == 0) return assigned;  // matching failure
        // The input moves by `consumed` but only `valueLength` characters are converted, so "1e"
        // yields 1 with both characters consumed.
        const std::string_view text = field.substr(0, valueLength);
        in += consumed;
        // A suppressed conversion still moves through the input but takes no target and is not
        // counted.
        if (suppress) continue;

        // More conversions than targets is a programming error and throws.
        if (next >= targets.size()) throw std::invalid_argument("numio::Scan: too few targets");
        const ScanTarget& target = targets[next++];
        if (integer) {
            auto* out = std::get_if<int*>(&target);
            if (out == nullptr) throw std::invalid_argument("numio::Scan: %d needs an int");
            const long long value = ParseInteger(text);
            **out = static_cast<int>(static_cast<long>(value));
        } else if (auto* outFloat = std::get_if<float*>(&target)) {
            **outFloat = ParseFloat<float>(text);
        } else if (auto* outDouble = std::get_if<double*>(&target)) {
            **outDouble = ParseFloat<double>(text);
        } else {
            throw std::invalid_argument("numio::Scan: %f needs a float or double");
        }
        ++assigned;
    }
    return assigned;
}

namespace {

// A parsed printf conversion: the flags, a width (0 when none is given), a precision (-1 when none
// is given) and the letter.
struct Conversion {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    int width = 0;
    int precision = -1;
    char letter = 0;  // the conversion letter
};

// The width counts the sign and the body together. With width 6, the zero flag, sign "-" and body
// "42", this gives "-00042"; without the zero flag the padding is spaces before the sign.
void Pad(std::string& out, const Conversion& conv, std::string_view sign, std::string_view body) {
    const std::size_t length = sign.size() + body.size();
    const std::size_t width = static_cast<std::size_t>(conv.width);
    const std::size_t fill = width > length ? width - length : 0;
    if (conv.left) {
        out.append(sign).append(body).append(fill, ' ');
    } else if (conv.zero) {
        out.append(sign).append(fill, '0').append(body);
    } else {
        out.append(fill, ' ').append(sign).append(body);
    }
}

// A minus sign wins over the '+' flag, and '+' wins over ' '.
std::string_view SignOf(bool negative, const Conversion& conv) {
    if (negative) return "-";
    if (conv.plus) return "+";
    if (conv.space) return " ";
    return "";
}

void FormatInteger(std::string& out, Conversion conv, long long value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic is well defined, so the minimum long long produces its full
    // magnitude.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    (void)ec;
    std::string digits(buffer, end);
    // A precision sets the minimum number of digits: "%.3d" of 7 gives "007", and "%.0d" of 0
    // gives an empty body.
    if (conv.precision >= 0) {
        conv.zero = false;  // a precision overrides the zero flag, as in printf
        if (digits.size() < static_cast<std::size_t>(conv.precision)) {
            digits.insert(0, static_cast<std::size_t>(conv.precision) - digits.size(), '0');
        }
        if (conv.precision == 0 && magnitude == 0) digits.clear();
    }
    Pad(out, conv, SignOf(negative, conv), digits);
}

void FormatFloat(std::string& out, Conversion conv, double value) {
    // signbit, unlike value < 0, makes -0.0 print as "-0.000000".
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const bool upper = conv.letter == 'F' || conv.letter == 'E' || conv.letter == 'G';
    std::string body;
    // Infinity and NaN are always padded with spaces, because the zero flag is dropped for them.
    if (std::isnan(value) || std::isinf(value)) {
        body = std::isnan(value) ? "nan" : "inf";
        if (upper) body = std::isnan(value) ? "NAN" : "INF";
        conv.zero = false;
        Pad(out, conv, SignOf(negative, conv), body);
        return;
    }
    const int precision = conv.precision < 0 ? 6 : conv.precision;
    std::chars_format style = std::chars_format::fixed;
    int digits = precision;
    const char lower = Lower(conv.letter);
    if (lower == 'e') style = std::chars_format::scientific;
    // For %g the precision counts significant digits, and a precision of 0 is treated as 1.
    if (lower == 'g') {
        style = std::chars_format::general;
        digits = precision == 0 ? 1 : precision;
    }
    // Large enough for any double in fixed notation with a long precision.
    std::string buffer(400 + static_cast<std::size_t>(digits), '\0');
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, style, digits);
    if (ec != std::errc()) throw std::invalid_argument("numio::Format: number too long");
    body.assign(buffer.data(), end);
    // Only the exponent letter needs raising: fixed and general output contain no other letters.
    if (upper) {
        for (char& c : body) {
            if (c == 'e') c = 'E';
        }
    }
    Pad(out, conv, SignOf(negative, conv), body);
}

}  // namespace

// take() hands out the arguments in order; with the check at the end, a count mismatch in either
// direction throws.
std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    std::size_t next = 0;
    auto take = [&]() -> const FormatArg& {
        if (next >= args.size()) throw std::invalid_argument("numio::Format: too few arguments");
        return args[next++];
    };

    for (std::size_t f = 0; f < format.size(); ++f) {
        if (format[f] != '%') {
            out.push_back(format[f]);
            continue;
        }
        ++f;
        if (f >= format.size()) throw std::invalid_argument("numio::Format: format ends in %");
        if (format[f] == '%') {
            out.push_back('%');
            continue;
        }
        Conversion conv;
        // Flags can come in any order and can repeat.
        for (; f < format.size(); ++f) {
            const char c = format[f];
            if (c == '-') conv.left = true;
            else if (c == '0') conv.zero = true;
            else if (c == '+') conv.plus = true;
            else if (c == ' ') conv.space = true;
            else break;
        }
        while (f < format.size() && IsDigit(format[f])) conv.width = conv.width * 10 + (format[f++] - '0');
        // A point with no digits after it, as in "%.f", sets the precision to 0.
        if (f < format.size() && format[f] == '.') {
            ++f;
            conv.precision = 0;
            while (f < format.size() && IsDigit(format[f])) conv.precision = conv.precision * 10 + (format[f++] - '0');
        }
        while (f < format.size() && (format[f] == 'l' || format[f] == 'h' || format[f] == 'L')) ++f;
        if (f >= format.size()) throw std::invalid_argument("numio::Format: incomplete conversion");
        conv.letter = format[f];
        // The '-' flag overrides '0', so left-justified output is padded with spaces.
        if (conv.left) conv.zero = false;

        const FormatArg& arg = take();
        switch (conv.letter) {
            case 'd':
            case 'i':
            case 'u': {
                const auto* value = std::get_if<long long>(&arg);
                if (value == nullptr) throw std::invalid_argument("numio::Format: %d needs an integer");
                FormatInteger(out, conv, *value);
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                double value = 0;
                // Integer arguments are accepted for floating conversions and converted to double.
                if (const auto* d = std::get_if<double>(&arg)) value = *d;
                else if (const auto* i = std::get_if<long long>(&arg)) value = static_cast<double>(*i);
                else throw std::invalid_argument("numio::Format: %f needs a number");
                FormatFloat(out, conv, value);
                break;
            }
            case 's': {
                const auto* text = std::get_if<std::string_view>(&arg);
                if (text == nullptr) throw std::invalid_argument("numio::Format: %s needs text");
                std::string_view shown = *text;
                // For %s the precision cuts the text: "%.3s" of "abcdef" gives "abc".
                if (conv.precision >= 0 && shown.size() > static_cast<std::size_t>(conv.precision)) {
                    shown = shown.substr(0, static_cast<std::size_t>(conv.precision));
                }
                conv.zero = false;
                Pad(out, conv, "", shown);
                break;
            }
            case 'c': {
                const auto* value = std::get_if<long long>(&arg);
                if (value == nullptr) throw std::invalid_argument("numio::Format: %c needs a character");
                // Only the low byte of the integer argument is written.
                const char c = static_cast<char>(*value);
                conv.zero = false;
                Pad(out, conv, "", std::string_view(&c, 1));
                break;
            }
            default:
                throw std::invalid_argument("numio::Format: unsupported conversion");
        }
    }
    if (next != args.size()) throw std::invalid_argument("numio::Format: too many arguments");
    return out;
}

}  // namespace numio
