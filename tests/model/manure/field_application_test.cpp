// Field application: surface steps and pH, what becomes of each batch, the
// spreading windows and the nitrogen each spreads, the method's immediate
// loss and the gases booked in their series and rows.
#include "model/manure/field_application.h"

#include <gtest/gtest.h>

#include <cmath>

#include "storage_test_support.h"

namespace {

using storage_test::SeriesSum;

constexpr int kYear = 1;

TEST(FieldSurface, StepsByIncorporationAndFallingPh) {
    EXPECT_EQ(SurfaceStepCount(IncorporationTime::SameDay), 2);
    EXPECT_EQ(SurfaceStepCount(IncorporationTime::WithinTwoDays), 14);
    EXPECT_EQ(SurfaceStepCount(IncorporationTime::WithinWeek), 52);
    EXPECT_EQ(SurfaceStepCount(IncorporationTime::None), 177);
    EXPECT_FLOAT_EQ(SurfacePh(1), 8.6f);
    EXPECT_FLOAT_EQ(SurfacePh(2), 8.3f);
    EXPECT_FLOAT_EQ(SurfacePh(6), 7.1f);
    EXPECT_FLOAT_EQ(SurfacePh(7), 7.0f);
    EXPECT_FLOAT_EQ(SurfacePh(100), 7.0f);
}

class FieldApplicationTest : public ManureChainTest {
protected:
    void SetUp() override {
        ManureChainTest::SetUp();
        storage_test::HousedSlurryYear();
        // What a six-month store left: TAN at its emptyings, sulfide and VOC.
        ManureState& state = Chain.Manure;
        state.TanAtMidEmptying(ManureSystem::First) = 4000.0f;
        state.TanAtYearEnd(ManureSystem::First) = 5000.0f;
        state.TanRecorded(ManureSystem::First) = 1;
        state.SulfideAtEmptying = 0.05f;
        state.SulfideAtYearEnd = 0.1f;
    }
    // The TAN spread over the year [kg N]: the year's loss over its share.
    static double SpreadTan() {
        return MANURE.NitrogenBalanceRows(NitrogenRow::FieldLoss, kYear) / Chain.Manure.FieldLossShare;
    }
    static std::vector<int> DaysWithFieldAmmonia() {
        std::vector<int> days;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            if (MANURE.Emissions(Gas::Ammonia).Series(Source::Field, d) > 0.0f) days.push_back(d);
        }
        return days;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> days;
        for (int d = first; d <= last; ++d) days.push_back(d);
        return days;
    }
    static const float zero_;
    // Carbon enough for all the methane the spread manure gives off [kg C].
    static constexpr float kAmpleCarbon = 1.0e9f;
};

struct BatchCase {
    const char* name;
    int method;
    int steps;
    float area;
};

class FieldBatchBalance : public FieldApplicationTest, public ::testing::WithParamInterface<BatchCase> {};

// Per batch, applied N = ammonia lost + infiltrated + what remains.
TEST_P(FieldBatchBalance, AppliedNitrogenIsAccountedFor) {
    const BatchCase& c = GetParam();
    const FieldBatch batch = SpreadBatch(150, 100.0f, c.method, c.steps, 0.3f, 3.0f, c.area);
    EXPECT_NEAR(batch.loss + batch.infiltrated + batch.remaining, 100.0f, 1e-3f) << c.name;
    EXPECT_GE(batch.loss, 0.0f);
    EXPECT_GE(batch.infiltrated, 0.0f);
    EXPECT_GE(batch.remaining, 0.0f);
    if (c.method == ApplicationCode::Injection) {
        EXPECT_FLOAT_EQ(batch.loss, 5.0f);
        EXPECT_EQ(batch.remaining, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldBatchBalance,
    ::testing::Values(BatchCase{"Injection", ApplicationCode::Injection, 0, 2.0e4f},
                      BatchCase{"BandSameDay", ApplicationCode::Band, 2, 2.0e4f},
                      BatchCase{"BroadcastWeek", ApplicationCode::Broadcast, 52, 2.0e4f},
                      BatchCase{"IrrigationNone", ApplicationCode::Irrigation, 177, 2.0e4f},
                      BatchCase{"BroadcastNoArea", ApplicationCode::Broadcast, 14, 0.0f}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST_F(FieldApplicationTest, LossDoesNotDependOnTheArea) {
    // The flux is linear in the concentration: the film loses the same share
    // however wide it is spread, and a film of no area its limit.
    const FieldBatch wide = SpreadBatch(150, 100.0f, ApplicationCode::Broadcast, 14, 0.3f, 3.0f, 4.0e4f);
    const FieldBatch narrow = SpreadBatch(150, 100.0f, ApplicationCode::Broadcast, 14, 0.3f, 3.0f, 1.0e3f);
    const FieldBatch none = SpreadBatch(150, 100.0f, ApplicationCode::Broadcast, 14, 0.3f, 3.0f, 0.0f);
    EXPECT_NEAR(wide.loss, narrow.loss, 1e-3f);
    EXPECT_NEAR(none.loss, narrow.loss, 1e-3f);
    EXPECT_GT(wide.loss, 1.0f);
}

struct SchemeCase {
    const char* name;
    int period;
    std::vector<std::pair<int, int>> windows;
    double spread;  // TAN spread [kg N]
};

class SpreadingWindows : public FieldApplicationTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(SpreadingWindows, SpreadWhatTheStoreHeld) {
    const SchemeCase& c = GetParam();
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = c.period;
    if (c.period == StoragePeriodCode::TwelveMonths)
        Chain.Manure.TanAtMidEmptying(ManureSystem::First) = 0.0f;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    std::vector<int> expected;
    for (const auto& [first, last] : c.windows) {
        const std::vector<int> days = Range(first, last);
        expected.insert(expected.end(), days.begin(), days.end());
    }
    EXPECT_EQ(DaysWithFieldAmmonia(), expected) << c.name;
    EXPECT_NEAR(SpreadTan(), c.spread, 1e-4 * c.spread) << c.name;
    // The field ammonia series is 1.216 x the change of nitrogen row 4.
    EXPECT_NEAR(SeriesSum(Gas::Ammonia, Source::Field),
                1.216 * MANURE.NitrogenBalanceRows(NitrogenRow::FieldLoss, kYear),
                1e-5 * SeriesSum(Gas::Ammonia, Source::Field));
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadingWindows,
    ::testing::Values(SchemeCase{"FourMonths",
                                 StoragePeriodCode::FourMonths,
                                 {{91, 97}, {211, 217}, {331, 337}},
                                 // 0.67 x 5000 + 0.33 x 9000 + 0.67 x 4000
                                 0.67 * 5000.0 + 0.33 * 9000.0 + 0.67 * 4000.0},
                      SchemeCase{"SixMonths", StoragePeriodCode::SixMonths, {{91, 100}, {271, 280}}, 9000.0},
                      SchemeCase{
                          "NineMonths", StoragePeriodCode::NineMonths, {{91, 100}, {186, 195}}, 9000.0},
                      SchemeCase{"TwelveMonths", StoragePeriodCode::TwelveMonths, {{91, 100}}, 5000.0},
                      SchemeCase{"DailyHauling", StoragePeriodCode::None, {{1, 365}}, 35.0 * 365.0}),
    [](const ::testing::TestParamInfo<SchemeCase>& info) { return std::string(info.param.name); });

const float FieldApplicationTest::zero_ = 0.0f;

TEST_F(FieldApplicationTest, StoreThatDidNotRunIsHauledDaily) {
    Chain.Manure.TanRecorded(ManureSystem::First) = 0;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_EQ(DaysWithFieldAmmonia().size(), 365u);
    EXPECT_NEAR(SpreadTan(), 35.0 * 365.0, 1e-4 * 35.0 * 365.0);
}

TEST_F(FieldApplicationTest, ImportsAndExportsReachTheFieldOnce) {
    // 1 (hundred t) of imports at 10 % DM, 3.8 % N of which 70 % organic:
    // 10 x 1 x 10 x 3.8 x 0.3 = 114 kg of TAN; 20 % of the manure exported.
    MANURE.ImportExportValues = {{1.0f, 10.0f, 3.8f, 70.0f, 0.8f, 2.4f, 20.0f, 0.0f, 0.0f, 0.0f}};
    Chain.Manure.TanRecorded(ManureSystem::First) = 0;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_NEAR(SpreadTan(), 0.8 * 35.0 * 365.0 + 114.0, 1e-4 * 10000.0);

    // Stored: the store's records carry the export already; imports join the year end.
    ResetRecords();
    SetUp();
    MANURE.ImportExportValues = {{1.0f, 10.0f, 3.8f, 70.0f, 0.8f, 2.4f, 20.0f, 0.0f, 0.0f, 0.0f}};
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_NEAR(SpreadTan(), 9000.0 + 114.0, 1e-4 * 10000.0);
    EXPECT_NEAR(Chain.Manure.TanAtYearEnd(ManureSystem::First), 5114.0f, 1e-2f);
}

TEST_F(FieldApplicationTest, PitBesideDailyHaulingSpreadsInTwoWindows) {
    // Daily hauling of system 1 under a slatted floor: the six-month pattern
    // spreads what the pit recorded: the spring window the winter half's
    // manure, the autumn window the rest, never below 0.
    GENERAL.CowHousing = HousingCode::SlattedFloorPit;
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::None;
    Chain.Manure.TanAtMidEmptying(ManureSystem::First) = 3000.0f;
    Chain.Manure.TanAtYearEnd(ManureSystem::First) = 2000.0f;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_EQ(SpreadingScheme(ManureSystem::First), StoragePeriodCode::SixMonths);
    EXPECT_NEAR(SpreadTan(), 5000.0, 0.5);
    // Days 91-271 brought 181 x 35 = 6335 kg: more than the pit held, so the
    // spring window gets nothing and the autumn window everything.
    EXPECT_EQ(Chain.Manure.TanAtYearEnd(ManureSystem::First), 0.0f);
    EXPECT_NEAR(Chain.Manure.TanAtMidEmptying(ManureSystem::First), 5000.0f, 1e-2f);
    EXPECT_EQ(DaysWithFieldAmmonia(), Range(271, 280));

    // Without a pit record the system's year of TAN is split the same way.
    ResetRecords();
    SetUp();
    GENERAL.CowHousing = HousingCode::SlattedFloorPit;
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::None;
    Chain.Manure.TanRecorded(ManureSystem::First) = 0;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_NEAR(SpreadTan(), 35.0 * 365.0, 0.5);
    EXPECT_NEAR(Chain.Manure.TanAtMidEmptying(ManureSystem::First), 35.0f * 181.0f, 1e-2f);
    EXPECT_NEAR(Chain.Manure.TanAtYearEnd(ManureSystem::First), 35.0f * 184.0f, 1e-2f);
}

TEST_F(FieldApplicationTest, InjectionLosesFivePercentAndNothingElse) {
    MANURE.ManureSystemCodes.ApplicationMethod(ManureSystem::First) = ApplicationCode::Injection;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_NEAR(MANURE.NitrogenBalanceRows(NitrogenRow::FieldLoss, kYear), 0.05 * 9000.0, 1e-2);
    EXPECT_NEAR(Chain.Manure.FieldLossShare, 0.05f, 1e-6f);
    EXPECT_EQ(SeriesSum(Gas::HydrogenSulfide, Source::Field), 0.0);
    EXPECT_EQ(SeriesSum(Gas::Methane, Source::Field), 0.0);
    EXPECT_EQ(SeriesSum(Gas::Voc, VocSource::FieldAndPasture), 0.0);
    EXPECT_EQ(MANURE.CarbonBalanceRows(CarbonRow::FieldAndPastureMethane, kYear), 0.0f);
}

TEST_F(FieldApplicationTest, SulfideSwitchesToTheYearEndOnDay190) {
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::None;
    Chain.Manure.TanRecorded(ManureSystem::First) = 0;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    // Daily hauling spreads 5000 t / 0.1 ... of wet manure a day: the day's
    // sulfide is its mass times the concentration of the last emptying up to
    // day 189 and of the year end from day 190.
    const auto& h2s = MANURE.Emissions(Gas::HydrogenSulfide);
    const float mass = 500.0f / 0.1f / 365.0f;
    EXPECT_NEAR(h2s.Series(Source::Field, 189), mass * 0.05f, 1e-4f);
    EXPECT_NEAR(h2s.Series(Source::Field, 190), mass * 0.1f, 1e-4f);
    EXPECT_EQ(h2s.Series(Source::WholeFarm, 190), h2s.Series(Source::Field, 190));
}

TEST_F(FieldApplicationTest, MethaneAndVocBookedInTheirSeriesAndRows) {
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    const double methane = SeriesSum(Gas::Methane, Source::Field);
    EXPECT_GT(methane, 0.0);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, kYear), 0.75 * methane, 1e-5 * methane);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::FieldAndPastureMethane, kYear), 0.75 * methane,
                1e-5 * methane);
    const double voc = SeriesSum(Gas::Voc, VocSource::FieldAndPasture);
    EXPECT_GT(voc, 0.0);
    EXPECT_NEAR(voc, storage_test::WeightedManureVoc(), 1e-5 * voc);
    EXPECT_DOUBLE_EQ(SeriesSum(Gas::Voc, VocSource::WholeFarm), voc);
    // No group gives off more than the spread manure carried.
    const double spread = 500.0 / 0.1;  // t
    for (int g = 1; g <= 5; ++g) {
        EXPECT_LE(MANURE.VocGroupTotals(g + 4), spread * Chain.ManureVocConcentration(g) + 1e-3) << g;
    }
    EXPECT_NEAR(Chain.Manure.FieldNitrogenFraction,
                MANURE.NitrogenBalanceRows(NitrogenRow::FieldLoss, kYear) / 25000.0, 1e-6);
}

// The field's methane comes out of the carbon of the manure spread: manure
// whose stores gave off nearly all its carbon gives off no more than it
// still holds, and manure with carbon to spare gives off what it would.
TEST_F(FieldApplicationTest, MethaneHoldsNoMoreCarbonThanTheSpreadManure) {
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    const float whole = MANURE.CarbonBalanceRows(CarbonRow::FieldAndPastureMethane, kYear);
    ASSERT_GT(whole, 0.0f);
    for (const float share : {0.0f, 0.01f, 0.5f, 2.0f}) {
        ResetRecords();
        SetUp();
        const float carbon = share * whole;
        FieldApplication(zero_, ManureSystem::First, carbon);
        const float methaneCarbon = MANURE.CarbonBalanceRows(CarbonRow::FieldAndPastureMethane, kYear);
        EXPECT_LE(methaneCarbon, carbon * (1.0f + 1e-5f)) << share;
        EXPECT_NEAR(SeriesSum(Gas::Methane, Source::Field), methaneCarbon / 0.75, 1e-4 * whole) << share;
        if (share >= 1.0f) {
            EXPECT_FLOAT_EQ(methaneCarbon, whole) << share;
        } else if (share > 0.0f) {
            EXPECT_GT(methaneCarbon, 0.0f) << share;
        }
    }
}

TEST_F(FieldApplicationTest, DryManureWithoutWaterOrAreaStaysFinite) {
    // Dry manure whose water fraction is 0 (no film liquid) and a year of no
    // wet manure (no area): limiting values, never NaN.
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Dry;
    MANURE.ManureGroupValues(1) = 0.0f;
    MANURE.CollectedWetManureYear(1) = 0.0f;
    Chain.ManureMoisture(ManureSystem::First) = 1.0f;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_TRUE(storage_test::AllSeriesFinite());
    EXPECT_TRUE(std::isfinite(Chain.Manure.FieldLossShare));
    EXPECT_GT(MANURE.NitrogenBalanceRows(NitrogenRow::FieldLoss, kYear), 0.0f);
    EXPECT_LE(MANURE.NitrogenBalanceRows(NitrogenRow::FieldLoss, kYear), 9000.0f);

    // A year with nothing to spread leaves the shares at 0.
    ResetRecords();
    SetUp();
    Chain.Manure.TanAtMidEmptying(ManureSystem::First) = 0.0f;
    Chain.Manure.TanAtYearEnd(ManureSystem::First) = 0.0f;
    MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, kYear) = 0.0f;
    FieldApplication(zero_, ManureSystem::First, kAmpleCarbon);
    EXPECT_EQ(Chain.Manure.FieldLossShare, 0.0f);
    EXPECT_EQ(Chain.Manure.FieldNitrogenFraction, 0.0f);
}

}  // namespace
