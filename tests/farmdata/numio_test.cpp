// The locale-independent scanner and formatter against the C library in the
// "C" locale, and under a decimal-comma locale.
#include "farmdata/numio.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// A scan case: input, format and the kind of each conversion ('d' int,
// 'f' float) in order.
struct ScanCase {
    const char* input;
    const char* format;
    const char* kinds;
};

const ScanCase kScanCases[] = {
    {"1.0001000.000", "%8f%8f", "ff"},               // run-together fields
    {"-012.500-003.250", "%8f%8f", "ff"},            // zero-padded negatives
    {"   1.250   2.500  -3.750", "%8f%8f%8f", "fff"}, // blanks skipped before the width counts
    {"1234.5678.000", "%8f%8f", "ff"},               // a value wider than its field
    {"12345678.9", "%8f%8f", "ff"},
    {"  100     40      40       2", "%d %d %d %d", "dddd"},
    {"  -5  +7", "%d%d", "dd"},
    {"123456", "%4d%d", "dd"},
    {"0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 1.1 1.2", "%f %f %f %f %f %f %f %f %f %f %f %f",
     "ffffffffffff"},
    {"1.0 2.0 3.0", "%f %f %f %f", "ffff"},          // short line: fewer values
    {"01001  10.0  -5.0   2.0   0.0", "%5d%6f%6f%6f%6f", "dffff"},
    {"1.5,2.5", "%f,%f", "ff"},                      // a literal that matches
    {"1.5;2.5", "%f,%f", "ff"},                      // a literal that does not
    {"", "%d", "d"},                                 // empty input
    {"    ", "%f", "f"},                             // blanks only
    {"abc", "%d", "d"},                              // no number at all
    {"1e5 .5 5. -.25", "%f %f %f %f", "ffff"},
    {"1e", "%f", "f"},                               // exponent without digits
    {"12e3", "%3f", "f"},
    {"3.4028236e38", "%f", "f"},                     // overflows a float
    {"0.000000000000000000000000000000000000000000000001", "%f", "f"},
    {"-0.0", "%f", "f"},
    {"1.00000005960464477539", "%f", "f"},           // halfway between two floats
    {"5 ", "%d %d", "dd"},
    {"x5", "x%d", "d"},
    {"x", "x%d", "d"},
};

using Slot = std::array<unsigned char, 8>;

// Runs the C library's sscanf on a case, with up to 12 targets.
int CScan(const ScanCase& c, std::vector<Slot>& slots) {
    void* p[12];
    for (int i = 0; i < 12; ++i) p[i] = slots[static_cast<std::size_t>(i)].data();
    return std::sscanf(c.input, c.format, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9],
                       p[10], p[11]);
}

// Runs our scanner on the same case.
int OurScan(const ScanCase& c, std::vector<int>& ints, std::vector<float>& floats) {
    std::vector<numio::ScanTarget> targets;
    const std::size_t n = std::strlen(c.kinds);
    ints.assign(n, -777);
    floats.assign(n, -777.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (c.kinds[i] == 'd') targets.emplace_back(&ints[i]);
        else targets.emplace_back(&floats[i]);
    }
    return numio::ScanInto(c.input, c.format, targets);
}

void ExpectScanMatchesC(const ScanCase& c) {
    // The trace names the input and format, so a failing value can be tied to its case.
    SCOPED_TRACE(std::string("input \"") + c.input + "\" format \"" + c.format + "\"");
    // Always 12 slots, because CScan takes the address of all 12 whatever the case uses.
    std::vector<Slot> slots(12);
    const std::size_t n = std::strlen(c.kinds);
    for (std::size_t i = 0; i < n; ++i) {
        if (c.kinds[i] == 'd') {
            int v = -777;
            std::memcpy(slots[i].data(), &v, sizeof v);
        } else {
            float v = -777.0f;
            std::memcpy(slots[i].data(), &v, sizeof v);
        }
    }
    // sscanf writes only the slots its conversions reach; the rest keep the -777 sentinel, as
    // OurScan's unused entries do.
    const int expected = CScan(c, slots);
    std::vector<int> ints;
    std::vector<float> floats;
    const int got = OurScan(c, ints, floats);
    // The count must agree before values are compared; ASSERT returns from this helper, so its
    // value checks are skipped on a mismatch.
    ASSERT_EQ(got, expected);
    for (std::size_t i = 0; i < n; ++i) {
        if (c.kinds[i] == 'd') {
            int v;
            std::memcpy(&v, slots[i].data(), sizeof v);
            EXPECT_EQ(ints[i], v) << "value " << i + 1;
        } else {
            float v;
            // Copied out of the byte slot with memcpy, so the float is read without reinterpreting
            // the slot's storage.
            std::memcpy(&v, slots[i].data(), sizeof v);
            // Bit-for-bit equal, so the sign of zero and rounding count too.
            EXPECT_EQ(std::memcmp(&floats[i], &v, sizeof v), 0)
                << "value " << i + 1 << ": " << floats[i] << " vs " << v;
        }
    }
}

struct FormatCase {
    const char* format;
    double value;   // used by the floating and integer conversions
    // True selects the int overload; value is then cut toward zero by static_cast, so 7.0 is
    // passed as 7.
    bool integer;
};

// Cases include field overflow, zero padding with a sign, halfway rounding at %.0f, and %g
// switching between fixed and exponent forms.
const FormatCase kFormatCases[] = {
    {"%8.3f", 1.0001, false},   {"%8.3f", -12.5, false},   {"%8.3f", 1000.0, false},
    {"%8.3f", 12345.678, false}, {"%8.3f", 0.0005, false},  {"%8.3f", 2.0005, false},
    {"%8.3f", -0.0001, false},  {"%08.3f", -12.5, false},  {"%08.3f", 12.5, false},
    {"%08.3f", 123456.5, false}, {"%7.2f", 3.14159, false}, {"%10.2f", 1.0e9, false},
    {"%10.2f", 12345678901.0, false}, {"%.0f", 0.5, false}, {"%.0f", 1.5, false},
    {"%.0f", 2.5, false},       {"%f", 1.0 / 3.0, false},  {"%e", 12345.6789, false},
    {"%12.4e", -0.00012345, false}, {"%g", 0.0001, false}, {"%g", 123456789.0, false},
    {"%g", 100000.0, false},    {"%.3g", 2.5e-7, false},   {"%-10.2f|", 2.5, false},
    {"%+.1f", 2.25, false},     {"% .1f", 2.25, false},    {"%8.3f", 1e300, false},
    {"%4d", 7, true},           {"%4d", -12345, true},     {"%5d", 100, true},
    {"%7d", -40, true},         {"%08d", -42, true},       {"%-6d|", 42, true},
    {"%+d", 5, true},           {"% d", 5, true},          {"%.3d", 7, true},
};

std::string CFormat(const FormatCase& c) {
    // 512 bytes holds the widest case: 1e300 under %8.3f prints 301 integer digits plus ".000",
    // 305 characters.
    char buffer[512];
    // The cast makes the argument match %d, since passing a double to %d is undefined in printf.
    if (c.integer) std::snprintf(buffer, sizeof buffer, c.format, static_cast<int>(c.value));
    else std::snprintf(buffer, sizeof buffer, c.format, c.value);
    return buffer;
}

std::string OurFormat(const FormatCase& c) {
    // Format is picked by argument type, so integer cases must pass an int, as CFormat does.
    if (c.integer) return numio::Format(c.format, static_cast<int>(c.value));
    return numio::Format(c.format, c.value);
}

TEST(NumberScanner, MatchesTheCLibraryInTheCLocale) {
    // In the "C" locale the C library uses '.' as decimal point, so its output is the reference
    // the scanner must match.
    testing_support::ScopedLocale c("C");
    for (const ScanCase& scanCase : kScanCases) ExpectScanMatchesC(scanCase);
}

TEST(NumberScanner, ReadsTextsAndSuppressedFields) {
    std::string word;
    int a = 0;
    float x = 0;
    // The suppressed %*s reads "skip" but stores nothing and is not counted, so four conversions
    // return 3.
    EXPECT_EQ(numio::Scan("  alpha 12 skip 1.5", "%s %d %*s %f", &word, &a, &x), 3);
    EXPECT_EQ(word, "alpha");
    EXPECT_EQ(a, 12);
    EXPECT_FLOAT_EQ(x, 1.5f);
    double d = 0;
    EXPECT_EQ(numio::Scan("0.1", "%lf", &d), 1);
    // Exact equality with the double 0.1 shows %lf parses at double precision rather than through
    // a float.
    EXPECT_EQ(d, 0.1);
}

// A whole text is one number only when nothing follows it: what Scan would
// read of it, and no more.
TEST(NumberScanner, TellsAWholeNumberFromANumberFollowedByText) {
    struct Case {
        const char* text;
        bool wholeFloat;
        bool wholeInteger;
        bool startsWithNumber;  // as a real
    };
    // "0,900" and "65.0abc" start with a number but are not whole; " 1" fails StartsWithNumber
    // because of its leading blank, while "1 " passes.
    const Case cases[] = {
        {"1.250", true, false, true},   {"-1000", true, true, true},  {"+7", true, true, true},
        {"1e5", true, false, true},     {"nan", true, false, true},   {"-inf", true, false, true},
        {"0,900", false, false, true},  {"65.0abc", false, false, true}, {"1.0001000.000", false, false, true},
        {"1e", false, false, true},     {"1.5", true, false, true},   {"abc", false, false, false},
        {"", false, false, false},      {" 1", false, false, false},  {"1 ", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float real = -1.0f;
        long long whole = -1;
        EXPECT_EQ(numio::ReadWholeFloat(c.text, real), c.wholeFloat);
        EXPECT_EQ(numio::ReadWholeInteger(c.text, whole), c.wholeInteger);
        EXPECT_EQ(numio::StartsWithNumber(c.text, false), c.startsWithNumber);
        if (c.wholeFloat) {
            float scanned = 0.0f;
            numio::Scan(c.text, "%f", &scanned);
            // NaN never equals itself, so two NaNs are accepted separately.
            EXPECT_TRUE(real == scanned || (std::isnan(real) && std::isnan(scanned)));
        }
    }
    long long value = 0;
    ASSERT_TRUE(numio::ReadWholeInteger("4294967297", value));
    // 4294967297 is 2^32 + 1; cut to a 32-bit int it would become 1.
    EXPECT_EQ(value, 4294967297LL);  // not cut to an int
    EXPECT_TRUE(numio::StartsWithNumber("1.5", true));
}

TEST(NumberFormatter, MatchesTheCLibraryInTheCLocale) {
    testing_support::ScopedLocale c("C");
    for (const FormatCase& formatCase : kFormatCases) {
        EXPECT_EQ(OurFormat(formatCase), CFormat(formatCase)) << "format " << formatCase.format;
    }
    // String conversions are checked against fixed text: a width pads but never cuts ("%5s" keeps
    // all seven letters), while a precision cuts ("%.2s" gives "ab").
    EXPECT_EQ(numio::Format("%s:", "weather.wth"), "weather.wth:");
    EXPECT_EQ(numio::Format("%-10s|", "abc"), "abc       |");
    EXPECT_EQ(numio::Format("%5s|%c%%", "abcdefg", 'x'), "abcdefg|x%");
    EXPECT_EQ(numio::Format("%.2s", "abcdef"), "ab");
}

TEST(NumberFormatter, RejectsMismatchedArguments) {
    // A conversion given the wrong type, too few arguments or too many throws
    // std::invalid_argument.
    EXPECT_THROW(numio::Format("%d", "text"), std::invalid_argument);
    EXPECT_THROW(numio::Format("%s", 1.0), std::invalid_argument);
    EXPECT_THROW(numio::Format("%d %d", 1), std::invalid_argument);
    EXPECT_THROW(numio::Format("%d", 1, 2), std::invalid_argument);
}

// Under a decimal-comma locale the C library reads and writes commas; our
// scanner and formatter still give exactly the C-locale results.
TEST(NumberScannerAndFormatter, GiveTheSameResultsUnderAGermanLocale) {
    // Expected results are gathered first under "C" and then compared under the comma locale.
    std::vector<std::string> expectedFormats;
    std::vector<std::vector<float>> expectedFloats;
    std::vector<std::vector<int>> expectedInts;
    std::vector<int> expectedCounts;
    {
        testing_support::ScopedLocale c("C");
        for (const FormatCase& formatCase : kFormatCases) expectedFormats.push_back(CFormat(formatCase));
        for (const ScanCase& scanCase : kScanCases) {
            std::vector<int> ints;
            std::vector<float> floats;
            // The scan reference is our own scanner under "C", already matched with sscanf in the
            // first test, so ints and floats come in the same vectors.
            expectedCounts.push_back(OurScan(scanCase, ints, floats));
            expectedInts.push_back(ints);
            expectedFloats.push_back(floats);
        }
    }

    testing_support::ScopedLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.available()) << "the de_DE.UTF-8 locale is missing; scripts/test.sh generates it "
                                       "(localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    // The probe shows the C library really writes "1,5" under this locale; without a decimal comma
    // the test would not tell the two locales apart.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";

    for (std::size_t i = 0; i < std::size(kFormatCases); ++i) {
        EXPECT_EQ(OurFormat(kFormatCases[i]), expectedFormats[i]) << "format " << kFormatCases[i].format;
    }
    for (std::size_t i = 0; i < std::size(kScanCases); ++i) {
        std::vector<int> ints;
        std::vector<float> floats;
        EXPECT_EQ(OurScan(kScanCases[i], ints, floats), expectedCounts[i]) << kScanCases[i].input;
        // Whole int vectors are compared, sentinels included, so a value stored in the wrong slot
        // also fails.
        EXPECT_EQ(ints, expectedInts[i]) << kScanCases[i].input;
        for (std::size_t k = 0; k < floats.size(); ++k) {
            // Floats are compared bit for bit, so a comma-locale read that lost the sign of -0.0
            // or rounded differently fails.
            EXPECT_EQ(std::memcmp(&floats[k], &expectedFloats[i][k], sizeof(float)), 0) << kScanCases[i].input;
        }
    }
}

}  // namespace
