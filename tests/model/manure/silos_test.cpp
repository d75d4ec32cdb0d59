// The silos of the forage stores and their silage VOC: the silo records
// worked out by hand, the feeding seasons, the face, mixer and bunk stages,
// the layer step's mass balance, the bookings to the VOC series and group
// totals, and the example dairy farm beside published figures.
#include "model/manure/silos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/herd_state.h"
#include "model/manure/manure_codes.h"
#include "model/manure/silage_voc.h"
#include "model/manure_state.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace {

constexpr Gas kVoc = Gas::Voc;

float Series(Source source, int d) {
    return MANURE.Emissions(kVoc).Series(source, d);
}

// Sums over the year of the work arrays, per compound [kg].
struct StageTotals {
    CompoundValues face{}, mixing{}, bunk{};
};
StageTotals YearStages() {
    StageTotals t;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        for (int m = 1; m <= kSilageCompounds; ++m) {
            t.face(m) += Chain.Manure.SilageFaceEmission(d, m);
            t.mixing(m) += Chain.Manure.SilageMixingEmission(d, m);
            t.bunk(m) += Chain.Manure.SilageBunkEmission(d, m);
        }
    }
    return t;
}

float Sum(const CompoundValues& v) {
    return v(1) + v(2) + v(3) + v(4);
}

// Initial concentrations of the four compounds in the silage, by silo kind
// (1 corn silage, 3 hay-crop silage, 5 high-moisture grain) [g per g DM].
constexpr float kInitial[6][4] = {{0, 0, 0, 0}, {0.022f, 0.0094f, 0.0015f, 0.00059f},
                                  {0, 0, 0, 0}, {0.028f, 0.003f, 0.0005f, 0.00002f},
                                  {0, 0, 0, 0}, {0.005f, 0.002f, 0.0005f, 0.0001f}};

// Runs an example farm for one year through the run driver.
int RunExampleYear(const std::string& farm) {
    const std::string examples = FARM_EXAMPLES_DIR "/";
    const std::string previous = platform::ProgDir();
    const int status = run_farm::RunFarm({examples + farm, "--years", "1"}, examples);
    platform::SetProgDir(previous);
    return status;
}

// A dairy farm in naturally ventilated free stalls feeding a mixed ration,
// at 15 degC and 3 m/s, with no stores yet.
class SilosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        Herd = {};
        Chain = {};
        GENERAL.RunControl.SimulationYear = 1;
        GENERAL.FarmType = FarmTypes::Dairy;
        GENERAL.CowHousing = HousingCode::FreeStallNatural;
        GENERAL.SilageHerdCode = 2;
        FDCOW.FeedUseRows(FeedUseRow::Intake, 1) = 965.0f;  // [t DM]
        for (int d = 1; d <= kDaysPerYear; ++d) {
            GENERAL.WeatherYear.MeanTemperature(d) = 15.0f;
            GENERAL.WeatherYear.Wind(d) = 3.0f;
        }
    }

    static void Store(int k, int type, float first, float second) {
        GENERAL.ForageStoreType(k) = type;
        GENERAL.ForageStoreData(k, 2) = first;
        GENERAL.ForageStoreData(k, 3) = second;
    }

    // Starts afresh on a dairy farm, or on a beef farm with a dry lot, over a
    // year of changing temperature and wind.
    void VaryingYear(int farmType) {
        SetUp();
        GENERAL.FarmType = farmType;
        if (farmType == FarmTypes::Beef) GENERAL.CowHousing = HousingCode::DryLot;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            GENERAL.WeatherYear.MeanTemperature(d) =
                -8.0f + 0.15f * static_cast<float>(d < 200 ? d : 400 - d);
            GENERAL.WeatherYear.Wind(d) = 0.5f * static_cast<float>(d % 13);
        }
    }

    // The example dairy farm's stores and the silage it feeds out of them.
    static void ExampleDairyStores() {
        Store(1, SiloTypeCode::Bunker, 9.0f, 3.0f);      // haylage bunker
        Store(3, SiloTypeCode::PressedBag, 3.0f, 0.0f);  // grass silage in a bag
        Store(5, SiloTypeCode::Bunker, 12.0f, 3.5f);     // corn silage bunker
        Store(7, SiloTypeCode::Sealed, 6.0f, 18.0f);     // sealed silo of high-moisture corn
        Chain.Silage.ForageFed = {{200.0f, 60.0f, 420.0f, 120.0f}};
    }

    // Clears what the silos booked, so that one silo can be run alone.
    static void ClearBookings() {
        Chain.Manure.DailyTable = {};
        MANURE.Emissions(kVoc).Series = {};
        MANURE.VocGroupTotals = {};
    }

    // The days on which silo n alone emits from its face.
    static std::vector<int> FaceDays(int n) {
        ClearBookings();
        SilageVoc(n);
        std::vector<int> days;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            if (Series(VocSource::Silo, d) > 0.0f) days.push_back(d);
        }
        return days;
    }
};

// ---------------------------------------------------------------------------
// Silo set-up
// ---------------------------------------------------------------------------

TEST_F(SilosTest, LaysOutTheExampleDairyFarmsFourSilosAsWorkedByHand) {
    ExampleDairyStores();
    SetUpSilos();
    const auto& s = Chain.Silage;
    ASSERT_EQ(s.SiloCount, 4);
    EXPECT_EQ(s.MixerSizeCode, 2);
    struct Expected {
        int kind, code, type;
        float dryMatter, density, face, fed;
    };
    const Expected expected[] = {
        // 9 x 3 m haylage bunker: 0.8 x 9 x 3; 496 + 45.9 / 0.32.
        {3, 1, SiloTypeCode::Bunker, 0.32f, 639.4375f, 21.6f, 200.0f},
        // 3 m bag of grass silage: 3.1416 x 1.5^2; 550.
        {3, 3, SiloTypeCode::PressedBag, 0.35f, 550.0f, 7.0686f, 60.0f},
        // 12 x 3.5 m corn silage bunker: 0.8 x 12 x 3.5; 595 + 55.1 / 0.32.
        {1, 50, SiloTypeCode::Bunker, 0.32f, 767.1875f, 33.6f, 420.0f},
        // Sealed 6 x 18 m silo of high-moisture grain: 3.1416 x 3^2; (621 + 2.53 x 18) / 0.7.
        {5, 70, SiloTypeCode::Sealed, 0.7f, 952.2f, 28.2744f, 120.0f},
    };
    for (int n = 1; n <= 4; ++n) {
        const Expected& e = expected[n - 1];
        SCOPED_TRACE("silo " + std::to_string(n));
        EXPECT_EQ(s.SiloKind(n), e.kind);
        EXPECT_EQ(s.SiloCode(n), e.code);
        EXPECT_EQ(s.SiloType(n), e.type);
        EXPECT_FLOAT_EQ(s.SiloDryMatter(n), e.dryMatter);
        EXPECT_FLOAT_EQ(s.SiloDensity(n), e.density);
        EXPECT_FLOAT_EQ(s.SiloFaceArea(n), e.face);
        EXPECT_FLOAT_EQ(s.SiloFeedOutRate(n), 1000.0f * e.fed / 365.0f);  // [kg DM/day]
    }
}

TEST_F(SilosTest, DensityAndFaceFollowTheFeedAndTheSiloType) {
    struct Case {
        const char* name;
        int pair, type;
        float first, second;
        float dryMatter, density, face;
    };
    const Case cases[] = {
        // Tower silos: the dry matter density grows with the height.
        {"haylage stave silo 6 x 18 m", 1, SiloTypeCode::Stave, 6.0f, 18.0f, 0.35f, 708.53155f, 28.2744f},
        {"haylage tower at the reference height", 2, SiloTypeCode::Sealed, 4.0f, 9.1f, 0.35f, 525.71429f,
         12.5664f},
        {"'No storage' with dimensions is a tower", 1, SiloTypeCode::None, 6.0f, 18.0f, 0.35f, 708.53155f,
         28.2744f},
        {"corn silage in a bag", 3, SiloTypeCode::PressedBag, 3.0f, 0.0f, 0.35f, 550.0f, 7.0686f},
        {"bale silage", 1, SiloTypeCode::Bale, 1.5f, 0.0f, 0.35f, 450.0f, 1.76715f},
        // High-moisture grain: a bunker's face is width x depth, no factor 0.8.
        {"grain tower 7 x 20 m", 4, SiloTypeCode::Sealed, 7.0f, 20.0f, 0.7f, 959.42857f, 38.48460f},
        {"grain bunker 5 x 2 m", 4, SiloTypeCode::Bunker, 5.0f, 2.0f, 0.7f, 920.0f, 10.0f},
        {"grain in a bag", 4, SiloTypeCode::PressedBag, 3.0f, 0.0f, 0.7f, 900.0f, 7.0686f},
        {"grain in bales", 4, SiloTypeCode::Bale, 1.5f, 0.0f, 0.7f, 900.0f, 1.76715f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Store(2 * c.pair - 1, c.type, c.first, c.second);
        Chain.Silage.ForageFed(AxisAt<SiloForage>(c.pair)) = 100.0f;
        SetUpSilos();
        ASSERT_EQ(Chain.Silage.SiloCount, 1);
        EXPECT_FLOAT_EQ(Chain.Silage.SiloDryMatter(1), c.dryMatter);
        EXPECT_NEAR(Chain.Silage.SiloDensity(1), c.density, 2e-6f * c.density);
        EXPECT_NEAR(Chain.Silage.SiloFaceArea(1), c.face, 2e-6f * c.face);
    }
}

TEST_F(SilosTest, StoresWithoutSilageFedOrFaceGiveNoSilo) {
    // Every store typed and sized, but only corn silage is fed, and
    // its second store is a bunker without depth.
    for (int k = 1; k <= 8; ++k) Store(k, SiloTypeCode::Bunker, 6.0f, 3.0f);
    Store(6, SiloTypeCode::Bunker, 6.0f, 0.0f);
    Chain.Silage.ForageFed(SiloForage::GrainCropSilage) = 300.0f;
    MANURE.VocGroupTotals(7) = 5.0f;  // last year's
    SetUpSilos();
    ASSERT_EQ(Chain.Silage.SiloCount, 1);
    EXPECT_EQ(Chain.Silage.SiloCode(1), SiloStoreCode::CornSilageFirst);
    EXPECT_EQ(MANURE.VocGroupTotals(7), 0.0f);

    // No silage fed at all: no silo, nothing emitted, the totals start at 0.
    SetUp();
    for (int k = 1; k <= 8; ++k) Store(k, SiloTypeCode::Bunker, 6.0f, 3.0f);
    SetUpSilos();
    EXPECT_EQ(Chain.Silage.SiloCount, 0);
    for (int d = 1; d <= kDaysPerYear; ++d) EXPECT_EQ(Series(VocSource::WholeFarm, d), 0.0f);
    for (int g = 1; g <= 10; ++g) EXPECT_EQ(MANURE.VocGroupTotals(g), 0.0f);
}

// A negative silo dimension gives the silage a negative density (and a power
// of it): a store with a silo type stops the run before the first year,
// naming its line; a store without a type is never laid out and is left be.
TEST_F(SilosTest, ANegativeDimensionOfAStoreInUseStopsTheRunNamingItsLine) {
    ExampleDairyStores();
    Store(2, SiloTypeCode::None, -5.0f, -5.0f);
    EXPECT_NO_THROW(CheckSiloDimensions());
    struct Case {
        int store;
        float width, height;
        const char* named;
    };
    const Case cases[] = {
        {7, 6.0f, -999.0f, "line 45 silo height -999"},
        {5, -1.0f, 3.5f, "line 43 silo width -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        ExampleDairyStores();
        Store(c.store, GENERAL.ForageStoreType(c.store), c.width, c.height);
        testing_support::ExpectStopNaming([] { CheckSiloDimensions(); }, c.named);
    }
}

// ---------------------------------------------------------------------------
// Feeding seasons
// ---------------------------------------------------------------------------

TEST_F(SilosTest, FeedingSeasonsFollowTheStoresThatBecameSilos) {
    struct StoreSize {
        int type;
        float first, second;
    };
    struct Case {
        const char* name;
        StoreSize first, second;
        std::vector<std::pair<int, int>> seasons;  // first and last day of each silo
    };
    const StoreSize bunker{SiloTypeCode::Bunker, 6.0f, 3.0f};
    const StoreSize none{SiloTypeCode::None, 0.0f, 0.0f};
    const Case cases[] = {
        {"both stores in use", bunker, bunker, {{1, 182}, {183, 365}}},
        {"a single store", bunker, none, {{1, 365}}},
        {"a single second store", none, {SiloTypeCode::Stave, 6.0f, 10.0f}, {{1, 365}}},
        // A 'No storage' store with dimensions is a silo: the seasons never overlap.
        {"'No storage' with dimensions", {SiloTypeCode::None, 6.0f, 10.0f}, bunker, {{1, 182}, {183, 365}}},
        // A typed store without a face is none: its partner feeds all year.
        {"typed partner without a face", {SiloTypeCode::Bunker, 6.0f, 0.0f}, bunker, {{1, 365}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Store(3, c.first.type, c.first.first, c.first.second);
        Store(4, c.second.type, c.second.first, c.second.second);
        Chain.Silage.ForageFed(SiloForage::LqSilage) = 150.0f;
        SetUpSilos();
        ASSERT_EQ(Chain.Silage.SiloCount, static_cast<int>(c.seasons.size()));
        for (int n = 1; n <= Chain.Silage.SiloCount; ++n) {
            const std::vector<int> days = FaceDays(n);
            ASSERT_FALSE(days.empty());
            EXPECT_EQ(days.front(), c.seasons[n - 1].first) << "silo " << n;
            EXPECT_EQ(days.back(), c.seasons[n - 1].second) << "silo " << n;
            EXPECT_EQ(static_cast<int>(days.size()), c.seasons[n - 1].second - c.seasons[n - 1].first + 1);
        }
    }
}

// ---------------------------------------------------------------------------
// The stages
// ---------------------------------------------------------------------------

TEST_F(SilosTest, TowersAndBalesHaveAShelteredFaceBunkersAndBagsFaceTheWind) {
    struct Case {
        int type;
        float first, second;
        bool sheltered;
    };
    const Case cases[] = {{SiloTypeCode::Stave, 6.0f, 18.0f, true},
                          {SiloTypeCode::Sealed, 6.0f, 18.0f, true},
                          {SiloTypeCode::Bale, 1.5f, 0.0f, true},
                          {SiloTypeCode::Bunker, 9.0f, 3.0f, false},
                          {SiloTypeCode::PressedBag, 3.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        float face[2];
        for (int windy = 0; windy <= 1; ++windy) {
            SetUp();
            for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Wind(d) = windy ? 8.0f : 1.0f;
            Store(1, c.type, c.first, c.second);
            Chain.Silage.ForageFed(SiloForage::HqSilage) = 100.0f;
            SetUpSilos();
            face[windy] = Sum(YearStages().face);
        }
        EXPECT_GT(face[0], 0.0f);
        if (c.sheltered) {
            EXPECT_EQ(face[1], face[0]);
        } else {
            EXPECT_GT(face[1], 1.05f * face[0]);
        }
    }
}

TEST_F(SilosTest, WithoutAMixerTheFeedingSeriesIsTheBunkAlone) {
    ExampleDairyStores();
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        GENERAL.SilageHerdCode = code;
        ClearBookings();
        SetUpSilos();
        const StageTotals t = YearStages();
        EXPECT_EQ(Sum(t.mixing), 0.0f);
        EXPECT_GT(Sum(t.bunk), 0.0f);
        for (int d = 1; d <= kDaysPerYear; d += 29) {
            float bunk = 0.0f;
            for (int m = 1; m <= kSilageCompounds; ++m)
                bunk += kSilageOzoneWeight(m) * Chain.Manure.SilageBunkEmission(d, m);
            EXPECT_EQ(Series(VocSource::SilageFeeding, d), bunk) << d;
        }
    }
    GENERAL.SilageHerdCode = 2;
    ClearBookings();
    SetUpSilos();
    EXPECT_GT(Sum(YearStages().mixing), 0.0f);
}

TEST_F(SilosTest, WithoutFeedIntakeTheSilageLeavesByTheFaceAlone) {
    ExampleDairyStores();
    FDCOW.FeedUseRows(FeedUseRow::Intake, 1) = 0.0f;  // silage in store, no herd to feed
    SetUpSilos();
    const StageTotals t = YearStages();
    EXPECT_GT(Sum(t.face), 0.0f);
    EXPECT_EQ(Sum(t.mixing), 0.0f);
    EXPECT_EQ(Sum(t.bunk), 0.0f);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        for (Source k : Each<Source>()) ASSERT_TRUE(std::isfinite(Series(k, d))) << Position(k) << " " << d;
    }
    for (int m = 1; m <= kSilageCompounds; ++m) EXPECT_TRUE(std::isfinite(MANURE.VocGroupTotals(m)));
}

// ---------------------------------------------------------------------------
// Bookings
// ---------------------------------------------------------------------------

TEST_F(SilosTest, TotalsAndSeriesAddUpOverSilosAndDays) {
    // The example farm's four silos and a second haylage bunker, over a year
    // of changing weather, on a dairy farm and on a beef farm with a dry lot.
    for (int farmType : {FarmTypes::Dairy, FarmTypes::Beef}) {
        SCOPED_TRACE(farmType);
        VaryingYear(farmType);
        ExampleDairyStores();
        Store(2, SiloTypeCode::Bunker, 6.0f, 2.5f);
        SetUpSilos();
        ASSERT_EQ(Chain.Silage.SiloCount, 5);

        // The group totals: every silo's face, mixing and bunk, every day.
        const StageTotals t = YearStages();
        for (int m = 1; m <= kSilageCompounds; ++m) {
            const float stages = t.face(m) + t.mixing(m) + t.bunk(m);
            EXPECT_GT(stages, 0.0f) << m;
            EXPECT_NEAR(MANURE.VocGroupTotals(m), stages, 2e-5f * stages) << m;
        }
        for (int g = 5; g <= 10; ++g) EXPECT_EQ(MANURE.VocGroupTotals(g), 0.0f);

        // The series: ozone-weighted work arrays; the whole farm is silo plus
        // feeding before the manure processes add to it.
        for (int d = 1; d <= kDaysPerYear; ++d) {
            float silo = 0.0f;
            float feeding = 0.0f;
            for (int m = 1; m <= kSilageCompounds; ++m) {
                silo += kSilageOzoneWeight(m) * Chain.Manure.SilageFaceEmission(d, m);
                feeding += kSilageOzoneWeight(m) *
                           (Chain.Manure.SilageMixingEmission(d, m) + Chain.Manure.SilageBunkEmission(d, m));
            }
            ASSERT_EQ(Series(VocSource::Silo, d), silo) << d;
            ASSERT_EQ(Series(VocSource::SilageFeeding, d), feeding) << d;
            ASSERT_EQ(Series(VocSource::WholeFarm, d), silo + feeding) << d;
            ASSERT_EQ(Series(VocSource::HousingManure, d), 0.0f);
        }
    }
}

// A year of one silo of every type, with each feed, at the dimensions of the
// example farms (the sealed 6 x 18 m and 7 x 20 m towers of high-moisture
// grain hold it at 633 and 638 kg DM/m3 at the face, denser than any other),
// on a dairy farm and on a beef farm with a dry lot: no stage gives off a
// negative mass of any compound on any day, and the face, the mixing and the
// bunk together give off no more of a compound than the day's feed-out holds.
// The largest stores the dialogs allow, and a face too vast for the float
// range, are bounded alike.
TEST_F(SilosTest, NoStageEmitsANegativeMassNorTheDayMoreThanItsFeedOut) {
    struct Silo {
        int type;
        float first, second;
    };
    const Silo silos[] = {
        {SiloTypeCode::None, 6.0f, 18.0f},        {SiloTypeCode::Stave, 6.0f, 18.0f},
        {SiloTypeCode::Sealed, 6.0f, 18.0f},      {SiloTypeCode::Sealed, 7.0f, 20.0f},
        {SiloTypeCode::Bunker, 9.0f, 3.0f},       {SiloTypeCode::Bunker, 12.0f, 3.5f},
        {SiloTypeCode::PressedBag, 3.0f, 0.0f},   {SiloTypeCode::Bale, 1.5f, 0.0f},
        {SiloTypeCode::Sealed, 333.0f, 333.0f},   {SiloTypeCode::Bunker, 333.0f, 333.0f},
        {SiloTypeCode::PressedBag, 333.0f, 0.0f}, {SiloTypeCode::Bunker, 1e20f, 1e20f},  // beyond the floats
    };
    for (int farmType : {FarmTypes::Dairy, FarmTypes::Beef}) {
        for (int pair = 1; pair <= 4; ++pair) {
            for (const Silo& silo : silos) {
                SCOPED_TRACE("farm type " + std::to_string(farmType) + ", pair " + std::to_string(pair) +
                             ", silo type " + std::to_string(silo.type) + ", " + std::to_string(silo.first) +
                             " x " + std::to_string(silo.second) + " m");
                VaryingYear(farmType);
                Store(2 * pair - 1, silo.type, silo.first, silo.second);
                Chain.Silage.ForageFed(AxisAt<SiloForage>(pair)) = 120.0f;
                SetUpSilos();
                ASSERT_EQ(Chain.Silage.SiloCount, 1);
                const auto& work = Chain.Manure;
                const float feedOut = Chain.Silage.SiloFeedOutRate(1);  // [kg DM/day]
                const int kind = Chain.Silage.SiloKind(1);
                double faceYear = 0.0;
                for (int d = 1; d <= kDaysPerYear; ++d) {
                    for (int m = 1; m <= kSilageCompounds; ++m) {
                        const float face = work.SilageFaceEmission(d, m);
                        const float mixing = work.SilageMixingEmission(d, m);
                        const float bunk = work.SilageBunkEmission(d, m);
                        ASSERT_GE(face, 0.0f) << "day " << d << ", compound " << m;
                        ASSERT_GE(mixing, 0.0f) << "day " << d << ", compound " << m;
                        ASSERT_GE(bunk, 0.0f) << "day " << d << ", compound " << m;
                        const double fedOut = double(feedOut) * kInitial[kind][m - 1];  // [kg]
                        ASSERT_LE(double(face) + mixing + bunk, fedOut * (1.0 + 1e-5))
                            << "day " << d << ", compound " << m;
                        faceYear += face;
                    }
                }
                EXPECT_GT(faceYear, 0.0);
            }
        }
    }
}

// One layer step: what it books as emitted is what leaves the layers,
// however many hours the step lasts.
TEST(SilageLayerStep, BooksWhatLeavesTheLayers) {
    struct Case {
        const char* name;
        float hours;
        float surfaceTransfer;
    };
    const Case cases[] = {
        {"an hour", 1.0f, 2e-7f},
        {"three hours", 3.0f, 2e-7f},
        {"three hours emptying the surface", 3.0f, 1e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SilageLayers layers{};
        const SilageMedium medium{0.35f, 190.0f, 25.0f};
        for (int m = 1; m <= kSilageCompounds; ++m) {
            layers.Count(m) = 3;
            const float thickness[] = {0.004f * static_cast<float>(m), 0.03f, 0.9f};
            for (int j = 1; j <= 3; ++j) {
                layers.Thickness(j, m) = thickness[j - 1];
                layers.Concentration(j, m) = 10.0f * static_cast<float>(j) / static_cast<float>(m);
                layers.Transfer(j, m) = j == 1 ? c.surfaceTransfer : 5e-6f;
            }
        }
        layers.Concentration(1, 4) = 0.0f;  // a compound gone from the surface
        auto mass = [&](int m) {
            double sum = 0.0;
            for (int j = 1; j <= layers.Count(m); ++j)
                sum += double(layers.Concentration(j, m)) * medium.Density * layers.Thickness(j, m) *
                       medium.Area;
            return sum;
        };
        CompoundValues before;
        for (int m = 1; m <= kSilageCompounds; ++m) before(m) = static_cast<float>(mass(m));
        const float surface =
            layers.Concentration(1, 1) * medium.Density * layers.Thickness(1, 1) * medium.Area;
        const CompoundValues emitted = SilageLayerStep(layers, medium, c.hours);
        for (int m = 1; m <= kSilageCompounds; ++m) {
            EXPECT_GE(emitted(m), 0.0f);
            EXPECT_NEAR(before(m) - mass(m), emitted(m), 2e-6 * before(m)) << m;
        }
        EXPECT_EQ(emitted(4), 0.0f);
        if (c.surfaceTransfer > 1e-4f) {
            EXPECT_EQ(emitted(1), surface);
        }
    }
}

// ---------------------------------------------------------------------------
// Transfer out of a layer
// ---------------------------------------------------------------------------

TEST_F(SilosTest, VolatilizationMatchesHandWorkedValues) {
    ExampleDairyStores();
    SetUpSilos();  // sets the Antoine constants
    struct Case {
        const char* name;
        float dryMatter;
        int compound;
        float density, temperature, friction;
        int layer;
        float halfThickness;
        double transfer, gas, air, flooredFriction;
    };
    const float haylageFace = 0.32f * 0.95f * 639.4375f;
    const Case cases[] = {
        {"ethanol at a haylage face", 0.32f, SilageCompound::Ethanol, haylageFace, 15.0f, 0.061f, 1, 0.003f,
         7.510389e-07, 7.787007e-05, 0.6203340, 0.061},
        {"acetic acid deeper at 0 degC", 0.32f, SilageCompound::AceticAcid, haylageFace, 0.0f, 0.061f, 2,
         0.05f, 6.306875e-10, 8.459281e-06, 0.6203340, 0.061},
        {"acetaldehyde in a still bunk", 0.55f, SilageCompound::Acetaldehyde, 160.0f, 25.0f, 0.0001f, 1,
         0.001f, 5.368609e-05, 6.650606e-03, 0.8181818, 0.002},
        {"ethyl acetate deeper in the bunk", 0.55f, SilageCompound::EthylAcetate, 160.0f, 5.0f, 0.03f, 2,
         0.06f, 1.406728e-07, 2.603466e-04, 0.8181818, 0.03},
        {"pores full of water", 0.2f, SilageCompound::Ethanol, 500.0f, 10.0f, 0.05f, 2, 0.05f, 0.0,
         1.187511e-05, 0.0, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float friction = c.friction;
        float transfer = -1.0f, gas = -1.0f, air = -1.0f;
        for (int stage = 1; stage <= 3; ++stage) {  // the stage and the silo type change nothing
            SilageVolatilization(c.dryMatter, c.compound, c.density, c.temperature, friction, 1.0f, c.layer,
                                 c.halfThickness, stage, stage + 1, transfer, gas, air);
            EXPECT_NEAR(transfer, c.transfer, 2e-5 * c.transfer + 1e-20);
            EXPECT_NEAR(gas, c.gas, 2e-5 * c.gas);
            EXPECT_NEAR(air, c.air, 2e-6);
            EXPECT_FLOAT_EQ(friction, static_cast<float>(c.flooredFriction));
        }
    }
}

// ---------------------------------------------------------------------------
// The example dairy farm
// ---------------------------------------------------------------------------

// Published dairy VOC studies find silage and feed the farm's largest VOC
// source, ethanol its largest ozone-forming compound, and the more volatile
// compounds lost in larger shares: acetaldehyde > ethyl acetate and ethanol
// > acetic acid.
TEST(ExampleDairySilage, SilageIsTheLargestVocSourceAndLossesFollowVolatility) {
    testing_support::MessageRecorder messages;
    testing_support::ScratchFolder scratch;
    ASSERT_EQ(RunExampleYear("dairy_confined.frm"), run_farm::kSuccess);
    ASSERT_EQ(Chain.Silage.SiloCount, 4);

    double silage = 0.0;
    double manure = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        silage += Series(VocSource::Silo, d) + Series(VocSource::SilageFeeding, d);
        manure += Series(VocSource::HousingManure, d) + Series(VocSource::ManureStorage, d) +
                  Series(VocSource::FieldAndPasture, d);
    }
    // The manure's VOC from housing, storage and field together stays below
    // half of it.
    EXPECT_GT(silage, 2.0 * manure);

    CompoundValues ozone;
    for (int m = 1; m <= kSilageCompounds; ++m) ozone(m) = kSilageOzoneWeight(m) * MANURE.VocGroupTotals(m);
    for (int m : {SilageCompound::AceticAcid, SilageCompound::EthylAcetate, SilageCompound::Acetaldehyde})
        EXPECT_GT(ozone(SilageCompound::Ethanol), ozone(m)) << m;

    // Compound in the silage fed out over the year, from the silos' initial
    // concentrations and feed-out rates.
    CompoundValues lost;
    for (int m = 1; m <= kSilageCompounds; ++m) {
        double fed = 0.0;
        for (int n = 1; n <= 4; ++n)
            fed += 365.0 * Chain.Silage.SiloFeedOutRate(n) * kInitial[Chain.Silage.SiloKind(n)][m - 1];
        lost(m) = static_cast<float>(MANURE.VocGroupTotals(m) / fed);
    }
    EXPECT_GT(lost(SilageCompound::Acetaldehyde), lost(SilageCompound::EthylAcetate));
    EXPECT_GT(lost(SilageCompound::EthylAcetate), lost(SilageCompound::AceticAcid));
    EXPECT_GT(lost(SilageCompound::Ethanol), lost(SilageCompound::AceticAcid));
}

// The silos feed out what the herd eats: each silage produced less what the
// year's feed table books as sold. A farm that sells part of its silage gives
// off on the farm no more of a compound than the silage it feeds holds (the
// grazing dairy sells about half of its silage); a farm that sells none feeds
// out all it produces.
TEST(ExampleFarmSilage, SilosFeedOutTheSilageProducedLessSold) {
    struct Case {
        const char* farm;
        bool sellsSilage;
    };
    const Case cases[] = {
        {"dairy_grazing.frm", true},
        {"dairy_confined.frm", true},
        {"beef_cow_calf.frm", true},
        {"beef_backgrounding.frm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farm);
        testing_support::MessageRecorder messages;
        testing_support::ScratchFolder scratch;
        ASSERT_EQ(RunExampleYear(c.farm), run_farm::kSuccess);

        // The feed table of the year [t DM]: hay-crop silage (high and low
        // quality together), grain-crop silage, high-moisture grain.
        auto feeds = [](FeedUseRow row) { return FDCOW.FeedUseRows(row, 1); };
        const float hayCropProduced = GENERAL.ForageYearRows(ForageYearRow::HqSilage, 1) +
                                      GENERAL.ForageYearRows(ForageYearRow::LqSilage, 1);
        const struct {
            int kind;
            float produced, sold, fed;
        } silages[] = {
            {SiloKindCode::HayCropSilage, hayCropProduced, feeds(FeedUseRow::SilageSold),
             Chain.Silage.ForageFed(SiloForage::HqSilage) + Chain.Silage.ForageFed(SiloForage::LqSilage)},
            {SiloKindCode::CornSilage, feeds(FeedUseRow::GrainCropSilageProduced), feeds(FeedUseRow::GrainCropSilageSold), Chain.Silage.ForageFed(SiloForage::GrainCropSilage)},
            {SiloKindCode::HighMoistureGrain, feeds(FeedUseRow::HmGrainProduced), feeds(FeedUseRow::HmGrainSold), Chain.Silage.ForageFed(SiloForage::HmGrain)},
        };
        double produced = 0.0;
        double acetaldehydeFed = 0.0;  // [kg]
        for (const auto& s : silages) {
            EXPECT_NEAR(s.fed, s.produced - s.sold, 1e-5f * s.produced) << "silo kind " << s.kind;
            if (!c.sellsSilage) {
                EXPECT_EQ(s.sold, 0.0f) << "silo kind " << s.kind;
            }
            produced += s.produced;
            acetaldehydeFed +=
                1000.0 * (s.produced - s.sold) * kInitial[s.kind][SilageCompound::Acetaldehyde - 1];
        }
        ASSERT_GT(produced, 0.0);

        // Face, mixer and bunk together give off at most the acetaldehyde of
        // the silage fed, the most volatile compound.
        const double acetaldehyde = MANURE.VocGroupTotals(SilageCompound::Acetaldehyde);  // [kg]
        EXPECT_GT(acetaldehyde, 0.0);
        EXPECT_LE(acetaldehyde, acetaldehydeFed * (1.0 + 1e-5));
    }
}

}  // namespace

// A herd fed millions of mixer loads a day (a hand-edited farm file) is
// counted, not looped load by load: the run ends at once, and the later
// loads add their identical fluxes, so the mixer's VOC grows with the feed.
TEST_F(SilosTest, MillionsOfMixerLoadsADayAreCountedAtOnce) {
    ExampleDairyStores();
    SetUpSilos();
    const float usual = Sum(YearStages().mixing);
    FDCOW.FeedUseRows(FeedUseRow::Intake, 1) *= 1.0e6f;
    Chain.Silage.ForageFed = {{2.0e8f, 6.0e7f, 4.2e8f, 1.2e8f}};
    ClearBookings();
    SetUpSilos();
    const float huge = Sum(YearStages().mixing);
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_GT(huge, 1.0e3f * usual);
}
