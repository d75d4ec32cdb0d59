// The surface flux kernels (ammonia, hydrogen sulfide, VOC) and the hourly
// air temperature, against values worked out by hand from their formulas.
//
// The expected values were computed in double precision from the same
// formulas; the kernels work in single precision through powers of ten with
// exponents near 150 (Henry's constant of hydrogen sulfide), so a relative
// tolerance of 2e-4 covers the rounding and still catches any wrong constant
// or term.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/manure/ammonia_flux.h"
#include "model/manure/hourly_temperature.h"
#include "model/manure/manure_codes.h"
#include "model/manure/sulfide_voc_flux.h"
#include "model/manure_state.h"
#include "records/records.h"

namespace {

// This relative tolerance applies to every flux comparison. The hourly temperature tests use an
// absolute 1e-4 instead.
constexpr double kRelative = 2e-4;

// The allowed error scales with the size of the expected value, so 3.87e-4 may be off by about
// 7.7e-8. An expected zero would allow no error at all, which is why the zero cases use EXPECT_EQ.
void ExpectRelative(float actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, kRelative * std::fabs(expected)) << what;
}

// Each test starts from cleared records and a fresh chain, so codes or weather set in one test
// never reach the next.
class FluxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        // Resetting the chain also drops any manure moisture left by an earlier test.
        Chain = {};
    }
    // This sets one system's manure type, storage type and chain moisture. The kernels read these
    // for the system they are given when choosing a resistance. Moisture defaults to 0.9, and only
    // the sulfide cases vary it.
    static void StorageOfSystem(ManureSystem system, int manureType, int storageType, float moisture = 0.9f) {
        MANURE.ManureType(system) = manureType;
        MANURE.ManureSystemCodes.StorageType(system) = storageType;
        Chain.ManureMoisture(system) = moisture;
    }
};

// --- Ammonia -----------------------------------------------------------------

struct AmmoniaCase {
    // The name is passed as the failure message, so a failing row identifies itself.
    const char* name;
    int kind;
    float temperature, wind, tan, pH;
    int manureType, storageType;  // of system 1, read for kind 3
    double expected;              // [kg N/m2/h]
};

// Each case changes only what picks a surface resistance or the gas film. The open floor, the
// heifers' floor and the open liquid-slurry tank share 3.87e-4, so under these codes none of them
// adds a resistance. The covered crust at 1.93e-4 is about half of that.
TEST_F(FluxTest, AmmoniaFluxMatchesHandWorkedValues) {
    const AmmoniaCase cases[] = {
        {"open floor, 20 degC, 3 m/s", SurfaceKind::BarnFloor, 20, 3, 0.001f, 8.0f, 4, 6,
         3.8699374983502504e-04},
        {"heifers' floor alike", SurfaceKind::SecondBarnFloor, 20, 3, 0.001f, 8.0f, 4, 6,
         3.8699374983502504e-04},
        {"open liquid-slurry tank", SurfaceKind::LiquidStorage, 20, 3, 0.001f, 8.0f, 5, 3,
         3.8699374983502504e-04},
        {"slurry crust under a cover: 33000 + 200000 s/m", SurfaceKind::LiquidStorage, 20, 3, 0.001f, 8.0f, 4,
         6, 1.9327282975598506e-04},
        {"dry manure crust: 3e7 s/m", SurfaceKind::LiquidStorage, 20, 3, 0.001f, 8.0f, 1, 2,
         2.9756418094970053e-06},
        {"pit: 400000 s/m whatever the codes", SurfaceKind::SlattedFloorPit, 20, 3, 0.001f, 8.0f, 5, 2,
         1.4223954897648214e-04},
        {"no wind leaves the 0.001 m/s gas film", SurfaceKind::FieldApplied, 20, 0, 0.001f, 8.0f, 4, 6,
         5.181627833657951e-05},
        {"cool, light wind, lower pH", SurfaceKind::Pasture, 5, 1.5f, 0.002f, 7.5f, 4, 6,
         1.643613728252514e-05},
    };
    // The codes go into system 1 before every case, even for kinds that ignore them. The pit case
    // sets codes 5 and 2 and still expects the fixed pit value.
    for (const AmmoniaCase& c : cases) {
        StorageOfSystem(ManureSystem::First, c.manureType, c.storageType);
        ExpectRelative(AmmoniaFlux(c.kind, c.temperature, c.wind, c.tan, c.pH, ManureSystem::First),
                       c.expected, c.name);
    }
}

// With zero ammoniacal nitrogen the flux is exactly zero. At pH 2 hardly any of it is free
// ammonia, so the flux stays below 1e-9.
TEST_F(FluxTest, AmmoniaFluxVanishesWithoutFreeAmmonia) {
    StorageOfSystem(ManureSystem::First, ManureTypeCode::Slurry, StorageTypeCode::TopLoadedTank);
    EXPECT_EQ(AmmoniaFlux(SurfaceKind::BarnFloor, 20.0f, 3.0f, 0.0f, 8.0f, ManureSystem::First), 0.0f);
    EXPECT_LT(AmmoniaFlux(SurfaceKind::BarnFloor, 20.0f, 3.0f, 0.001f, 2.0f, ManureSystem::First), 1e-9f);
}

// The two systems get different codes, and the same inputs give the covered value only when the
// second system is named. The kernel therefore reads the codes of the system it is given, not
// always those of system 1.
TEST_F(FluxTest, AmmoniaFluxReadsTheCodesOfTheNamedSystem) {
    StorageOfSystem(ManureSystem::First, ManureTypeCode::LiquidSlurry, StorageTypeCode::TopLoadedTank);
    StorageOfSystem(ManureSystem::Second, ManureTypeCode::Slurry, StorageTypeCode::CoveredTankOrPit);
    ExpectRelative(AmmoniaFlux(SurfaceKind::LiquidStorage, 20.0f, 3.0f, 0.001f, 8.0f, ManureSystem::Second),
                   1.9327282975598506e-04, "system 2's crust and cover");
    ExpectRelative(AmmoniaFlux(SurfaceKind::LiquidStorage, 20.0f, 3.0f, 0.001f, 8.0f, ManureSystem::First),
                   3.8699374983502504e-04, "system 1 open");
}

// --- Hydrogen sulfide --------------------------------------------------------

struct SulfideCase {
    // The sulfide cases vary only the kind, wind, storage type and moisture. Every other input is
    // fixed in the call below.
    const char* name;
    int kind;
    float wind;
    int storageType;
    float moisture;
    double expected;  // [kg/m2/h] at 0.05 kg S/m3, air 20 degC, liquid 18 degC, pH 7.5
};

// Every case runs at 0.05 kg S/m3, air at 20 degC, liquid at 18 degC and pH 7.5. The wind cases
// pin both sides of the 3.25 m/s switch: 3.2499 m/s gives 1.4154e-4, but 3.25 m/s drops to
// 8.27e-5, so the film resistance jumps there.
TEST_F(FluxTest, SulfideFluxMatchesHandWorkedValues) {
    const SulfideCase cases[] = {
        {"floor, still liquid film", SurfaceKind::BarnFloor, 2.0f, 2, 0.9f, 1.4133284321589393e-04},
        {"just below the switch wind", SurfaceKind::BarnFloor, 3.2499f, 2, 0.9f, 1.4154165029230947e-04},
        {"at the switch wind the film is wind-driven", SurfaceKind::BarnFloor, 3.25f, 2, 0.9f,
         8.274791465661488e-05},
        {"wind-driven film grows with the wind", SurfaceKind::Pasture, 5.0f, 2, 0.9f, 1.9578256463941655e-04},
        {"open top-loaded tank", SurfaceKind::LiquidStorage, 2.0f, 3, 0.9f, 1.4133284321589393e-04},
        {"covered tank: 920000 s/m", SurfaceKind::LiquidStorage, 2.0f, 6, 0.9f, 2.7960852252757847e-05},
        {"bottom-loaded pit of drier manure: 460000 s/m", SurfaceKind::LiquidStorage, 2.0f, 4, 0.92f,
         4.668557487249789e-05},
        {"bottom-loaded tank of wet manure keeps 0", SurfaceKind::LiquidStorage, 2.0f, 5, 0.93f,
         1.4133284321589393e-04},
        {"pit: 9.2e6 s/m", SurfaceKind::SlattedFloorPit, 2.0f, 3, 0.5f, 3.4017837578823585e-06},
    };
    for (const SulfideCase& c : cases) {
        // The codes are written to the second system and the kernel is asked for the second
        // system. System 1's leftover settings therefore cannot affect the result.
        StorageOfSystem(ManureSystem::Second, ManureTypeCode::Slurry, c.storageType, c.moisture);
        ExpectRelative(SulfideFlux(c.kind, 0.05f, 20.0f, 18.0f, c.wind, 7.5f, ManureSystem::Second),
                       c.expected, c.name);
    }
}

// A concentration of 0 and one of 1e-9 both return exactly 0. The kernel clamps at zero rather
// than reporting a flux into the manure.
TEST_F(FluxTest, SulfideFluxIsNeverNegative) {
    StorageOfSystem(ManureSystem::First, ManureTypeCode::Slurry, StorageTypeCode::TopLoadedTank);
    // Below the background of the air the flux would run into the manure.
    EXPECT_EQ(SulfideFlux(SurfaceKind::BarnFloor, 0.0f, 20.0f, 18.0f, 2.0f, 7.5f, ManureSystem::First), 0.0f);
    EXPECT_EQ(SulfideFlux(SurfaceKind::BarnFloor, 1e-9f, 20.0f, 18.0f, 2.0f, 7.5f, ManureSystem::First),
              0.0f);
}

// --- VOC ---------------------------------------------------------------------

constexpr VocGroupValues kConcentrations{{2.0f, 1.0f, 0.5f, 0.3f, 0.1f}};  // [kg/m3]

// Groups are numbered 1 to 5 in the accessor, while the expected array starts at 0, hence the g -
// 1.
void ExpectGroups(const VocGroupValues& actual, const double (&expected)[5], const std::string& what) {
    for (int g = 1; g <= 5; ++g)
        ExpectRelative(actual(g), expected[g - 1], what + ", group " + std::to_string(g));
}

// The arguments after the pH are a layer depth in metres, an added resistance in s/m, and a
// duration in seconds. The depth reading follows from the cap test below, where the result equals
// concentration times depth.
TEST_F(FluxTest, VocFluxMatchesHandWorkedValues) {
    VocGroupValues out{};
    VocFlux(15.0f, 2.0f, kConcentrations, 7.5f, 0.05f, 0.0f, 3600.0f, out);
    ExpectGroups(out,
                 {2.2583773102713424e-07, 5.583953692656075e-07, 8.151860398752653e-04,
                  4.0510203674903875e-09, 7.55281644508249e-05},
                 "an hour at pH 7.5");

    // Going from an hour to a day behind 200000 s/m raises group 3 from 8.15e-4 to 1.29e-2. That
    // is about 15.9 times for 24 times the duration, so the added resistance slows the flux.
    VocFlux(15.0f, 2.0f, kConcentrations, 7.5f, 0.05f, 200000.0f, 86400.0f, out);
    ExpectGroups(out,
                 {5.398525376099084e-06, 1.3147462592849602e-05, 1.2934602330354051e-02,
                  9.707169814632265e-08, 1.478260075952181e-03},
                 "a day behind 200000 s/m");
}

TEST_F(FluxTest, VocFluxOfTheAcidsFallsWithThePh) {
    VocGroupValues neutral{};
    VocGroupValues acidic{};
    VocFlux(15.0f, 2.0f, kConcentrations, 7.5f, 0.05f, 0.0f, 3600.0f, neutral);
    // Only the pH changes from the neutral run. Group 1, for example, rises from 2.26e-7 to
    // 4.77e-5, about 211 times.
    VocFlux(15.0f, 2.0f, kConcentrations, 5.0f, 0.05f, 0.0f, 3600.0f, acidic);
    ExpectGroups(acidic,
                 {4.766520923850104e-05, 1.168422701730676e-04, 8.151860398752653e-04, 1.113389344080673e-06,
                  7.55281644508249e-05},
                 "pH 5");
    // The factor of 10 is a loose bound. The expected ratios for the acid groups lie between about
    // 200 and 275.
    for (int g : {ManureVocGroup::Acids1, ManureVocGroup::Acids2, ManureVocGroup::AromaticAcids}) {
        EXPECT_GT(acidic(g), 10.0f * neutral(g)) << "group " << g;
    }
    // The alcohols and aromatics must match bit for bit, so the pH reaches only the acid groups.
    for (int g : {ManureVocGroup::Alcohols, ManureVocGroup::Aromatics}) EXPECT_EQ(acidic(g), neutral(g)) << g;
}

TEST_F(FluxTest, VocFluxNeverTakesMoreThanTheLayerHolds) {
    VocGroupValues out{};
    // Over 1e13 seconds every group is capped at what the layer holds. Group 1, for example, is
    // capped at 2 kg/m3 x 0.01 m = 0.02 kg/m2.
    VocFlux(15.0f, 2.0f, kConcentrations, 7.5f, 0.01f, 0.0f, 1e13f, out);
    for (int g = 1; g <= 5; ++g) EXPECT_FLOAT_EQ(out(g), kConcentrations(g) * 0.01f) << "group " << g;

    // The output is pre-filled with non-zero values. A zero result then shows the kernel wrote the
    // zero itself rather than leaving the output untouched.
    out = kConcentrations;
    VocFlux(15.0f, 2.0f, kConcentrations, 7.5f, 0.0f, 0.0f, 3600.0f, out);
    for (int g = 1; g <= 5; ++g) EXPECT_EQ(out(g), 0.0f) << "a layer of no depth, group " << g;
}

// --- Hourly air temperature --------------------------------------------------

TEST_F(FluxTest, HourlyAirTemperatureFollowsTheDailyCycle) {
    // Day 100 runs from a minimum of 10 to a maximum of 30. The late hours cool toward the next
    // day's minimum of 14, so hour 24 ends at 17.09.
    WeatherYear& w = GENERAL.WeatherYear;
    w.MaxTemperature(100) = 30.0f;
    w.MinTemperature(100) = 10.0f;
    w.MinTemperature(101) = 14.0f;
    const struct {
        int hour;
        double expected;
    } cases[] = {
        {1, 12.384058440442352}, {4, 10.475858847963291},  {5, 10.531939871537316},  {10, 21.97375320224904},
        {14, 29.46806012846268}, {15, 29.619312921629366}, {24, 17.093141916836938},
    };
    // The tolerance here is an absolute 1e-4 degrees, not the relative one used for the fluxes.
    for (const auto& c : cases) {
        EXPECT_NEAR(HourlyAirTemperature(100, c.hour), c.expected, 1e-4) << "hour " << c.hour;
    }
    // Hour 14 nears the maximum, hour 5 the minimum, both by tanh(1.8).
    EXPECT_NEAR(HourlyAirTemperature(100, 14), 20.0 + 10.0 * std::tanh(1.8), 1e-4);
    EXPECT_NEAR(HourlyAirTemperature(100, 5), 20.0 - 10.0 * std::tanh(1.8), 1e-4);
}

// For day 365 the next day's minimum comes from day 1 (-3), so hour 24 falls to 2.41. Day 364's
// minimum of 40 is set so that any read of it would move these values far off.
TEST_F(FluxTest, HourlyAirTemperatureWrapsDay365OntoDay1) {
    WeatherYear& w = GENERAL.WeatherYear;
    w.MaxTemperature(365) = 25.0f;
    w.MinTemperature(365) = 8.0f;
    w.MinTemperature(1) = -3.0f;
    w.MinTemperature(364) = 40.0f;  // a neighbour that must not be read
    EXPECT_NEAR(HourlyAirTemperature(365, 24), 2.4129983544646407, 1e-4);
    EXPECT_NEAR(HourlyAirTemperature(365, 15), 24.33379761285139, 1e-4);
}

// When the maximum, the minimum and the next minimum are all 12.5, every hour returns 12.5. The
// daily curve therefore adds no offset of its own.
TEST_F(FluxTest, HourlyAirTemperatureIsFlatOnAFlatDay) {
    WeatherYear& w = GENERAL.WeatherYear;
    w.MaxTemperature(7) = 12.5f;
    w.MinTemperature(7) = 12.5f;
    w.MinTemperature(8) = 12.5f;
    for (int hour = 1; hour <= 24; ++hour) EXPECT_FLOAT_EQ(HourlyAirTemperature(7, hour), 12.5f) << hour;
}

}  // namespace
