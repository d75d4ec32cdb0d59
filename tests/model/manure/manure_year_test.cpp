// The daily manure chain of a year: confinement fractions, the split of the
// housed manure between the systems, the lot TAN of daily hauling, and what
// the year starts afresh.
#include "model/manure/manure_year.h"

#include <gtest/gtest.h>

#include <cmath>

#include "manure_test_support.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pasture_deposits.h"
#include "model/manure/silos.h"

namespace {

// Fixture for the year's manure chain. Its helpers mark grazing months, average the daily
// confinement fractions and run one year with fixed arguments.
class ManureYearTest : public ManureChainTest {
protected:
    // A growth of 800 in a month makes PastureMonthCount count that month, as the tests below rely
    // on. Months left at zero stay housed.
    static void PastureMonths(std::initializer_list<int> months) {
        for (int month : months) GENERAL.MonthlyPasture(PastureProperty::Growth, month) = 800.0f;
    }
    // Sums in double over all 365 days and divides once. For May to October the 183 days at 0.5
    // and 182 at 1.0 give 273.5 / 365 = 0.749.
    static float MeanConfinement() {
        double sum = 0.0;
        for (int d = 1; d <= kDaysPerYear; ++d) sum += Chain.ConfinementFraction(d);
        return static_cast<float>(sum / kDaysPerYear);
    }
    // The only test that runs a year checks just what the year clears or keeps, so these three
    // inputs need no particular values.
    static void RunYear() {
        float mineralShare = 0.5f;
        float fieldExtra = 0.0f;
        float manureDm = 500.0f;
        ManureYear(mineralShare, fieldExtra, manureDm);
    }
};

TEST_F(ManureYearTest, ConfinementFollowsTheFarmAndItsPastureMonths) {
    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.CowHousing = HousingCode::FreeStallNatural;
    FDCOW.HousedLiveWeight = 0.75f;

    // No pasture: every day fully confined, whatever H says.
    SetConfinementFractions(PastureMonthCount());
    // With zero pasture months the formula below has no divisor, so every day is set to 1
    // regardless of H.
    EXPECT_EQ(PastureMonthCount(), 0);
    for (int d = 1; d <= kDaysPerYear; ++d) ASSERT_EQ(Chain.ConfinementFraction(d), 1.0f) << d;

    // Pasture May to October: those days get 1 + 12 (0.75 - 1) / 6 = 0.5.
    PastureMonths({5, 6, 7, 8, 9, 10});
    SetConfinementFractions(PastureMonthCount());
    EXPECT_EQ(Chain.ConfinementFraction(30), 1.0f);   // January
    EXPECT_EQ(Chain.ConfinementFraction(121), 1.0f);  // day 121 is still April
    EXPECT_EQ(Chain.ConfinementFraction(122), 0.5f);  // May from day 122 (122 / 30.5 = 4)
    EXPECT_EQ(Chain.ConfinementFraction(304), 0.5f);
    EXPECT_EQ(Chain.ConfinementFraction(305), 1.0f);  // November
    EXPECT_NEAR(MeanConfinement(), 0.75f, 0.01f);

    // A herd housed less than the months without pasture is out on every grazing day.
    FDCOW.HousedLiveWeight = 0.2f;
    // 1 + 12 (0.2 - 1) / 6 = -0.6, which is held at 0. A share below zero never reaches the
    // grazing days.
    SetConfinementFractions(PastureMonthCount());
    EXPECT_EQ(Chain.ConfinementFraction(200), 0.0f);
    EXPECT_EQ(Chain.ConfinementFraction(20), 1.0f);

    // Unhoused herd on pasture all year: 0.15 on every day, pasture months or not.
    GENERAL.CowHousing = HousingCode::None;
    // With no housing and grazing code 4, the fraction is a flat 0.15. This holds whether or not a
    // month has pasture growth.
    GENERAL.GrazingTimeCode = 4;
    SetConfinementFractions(PastureMonthCount());
    EXPECT_EQ(Chain.ConfinementFraction(20), 0.15f);
    EXPECT_EQ(Chain.ConfinementFraction(200), 0.15f);

    // Beef farms take H on every day.
    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    FDCOW.HousedLiveWeight = 0.6f;
    // The beef farm takes H directly, even with six pasture months set, so day 1 and day 365
    // match.
    SetConfinementFractions(PastureMonthCount());
    EXPECT_EQ(Chain.ConfinementFraction(1), 0.6f);
    EXPECT_EQ(Chain.ConfinementFraction(365), 0.6f);
}

// Each case fills only system 1 with the day's total housed manure and lets the split move system
// 2's part. For two slurry systems TAN follows the share, 0.3. A dry system 2 takes 0.2 x 0.3 =
// 0.06, and a dry system 1 passes 0.8 x 0.3 = 0.24.
TEST_F(ManureYearTest, SplitAddsBackToTheHousedManureEveryDay) {
    const struct {
        const char* name;
        float share2;
        int type1, type2;
        float tan2Share;  // of the day's TAN that system 2 receives
    } cases[] = {
        {"two slurry systems", 0.3f, ManureTypeCode::Slurry, ManureTypeCode::Slurry, 0.3f},
        {"system 2 dry takes 20 % of its share", 0.3f, ManureTypeCode::Slurry, ManureTypeCode::Dry,
         0.2f * 0.3f},
        {"system 1 dry leaves 80 % to system 2", 0.3f, ManureTypeCode::Dry, ManureTypeCode::Slurry,
         0.8f * 0.3f},
        {"all manure in system 2", 1.0f, ManureTypeCode::Dry, ManureTypeCode::Slurry, 1.0f},
        {"a single system", 0.0f, ManureTypeCode::Slurry, ManureTypeCode::Dry, 0.0f},
    };
    for (const auto& c : cases) {
        // Without this reset, system 2 would keep the previous case's amounts and the sums would
        // double count.
        ResetRecords();
        MANURE.SystemShare(ManureSystem::First) = 1.0f - c.share2;
        MANURE.SystemShare(ManureSystem::Second) = c.share2;
        MANURE.ManureType(ManureSystem::First) = c.type1;
        MANURE.ManureType(ManureSystem::Second) = c.type2;
        SystemDailyManure& daily = Chain.Daily;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            daily.DryMatter(d, ManureSystem::First) = 1500.0f + 3.1f * d;
            daily.AmmoniacalN(d, ManureSystem::First) = 20.0f + 0.07f * d;
        }
        DailySeries feed{};
        SplitManureBetweenSystems(feed);
        for (int d = 1; d <= kDaysPerYear; ++d) {
            const float dm = 1500.0f + 3.1f * d;
            const float tan = 20.0f + 0.07f * d;
            // Rounding of one product of the day's amount and a share.
            ASSERT_NEAR(daily.DryMatter(d, ManureSystem::First) + daily.DryMatter(d, ManureSystem::Second),
                        dm, 2e-7f * dm)
                << c.name << " day " << d;
            ASSERT_NEAR(
                daily.AmmoniacalN(d, ManureSystem::First) + daily.AmmoniacalN(d, ManureSystem::Second), tan,
                2e-7f * tan)
                << c.name << " day " << d;
            ASSERT_NEAR(daily.AmmoniacalN(d, ManureSystem::Second), c.tan2Share * tan, 2e-7f * tan)
                << c.name << " day " << d;
            // The feed series receives system 1's dry matter after the split, bit for bit, not the
            // unsplit total.
            ASSERT_EQ(feed(d), daily.DryMatter(d, ManureSystem::First)) << c.name << " day " << d;
        }
    }
}

// The farm's lot TAN of 100 arrives in system 1's slot. It is split 75 / 25 by the system shares.
// A system with any storage period gets nothing from the lot, and its part is not handed to the
// other system.
TEST_F(ManureYearTest, LotTanGoesToTheFieldOnlyWithDailyHauling) {
    const struct {
        const char* name;
        int period1, period2;
        float expected1, expected2;
    } cases[] = {
        {"both hauled daily", StoragePeriodCode::None, StoragePeriodCode::None, 75.0f, 25.0f},
        {"system 1 stores", StoragePeriodCode::SixMonths, StoragePeriodCode::None, 0.0f, 25.0f},
        {"system 2 stores", StoragePeriodCode::None, StoragePeriodCode::TwelveMonths, 75.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Clears the previous case's split, so that system 2 starts empty.
        ResetRecords();
        MANURE.SystemShare(ManureSystem::First) = 0.75f;
        MANURE.SystemShare(ManureSystem::Second) = 0.25f;
        MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = c.period1;
        MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::Second) = c.period2;
        Chain.Manure.LotResidualTan(ManureSystem::First) = 100.0f;  // the farm's total, as housing leaves it
        SplitLotResidualTan();
        EXPECT_FLOAT_EQ(Chain.Manure.LotResidualTan(ManureSystem::First), c.expected1) << c.name;
        EXPECT_FLOAT_EQ(Chain.Manure.LotResidualTan(ManureSystem::Second), c.expected2) << c.name;
    }
}

// Fills every daily array and year-end figure as a finished year would leave them. It then checks
// what ManureYear clears before simulating.
TEST_F(ManureYearTest, YearStartsWithoutLastYearsManure) {
    GENERAL.FarmType = FarmTypes::Dairy;
    FDCOW.HousedLiveWeight = 1.0f;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    ManureState& state = Chain.Manure;
    // What the last year left behind.
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Chain.Daily.DryMatter(d, ManureSystem::First) = 900.0f;
        Chain.Daily.AmmoniacalN(d, ManureSystem::Second) = 4.0f;
        Chain.Daily.OrganicN(d, ManureSystem::First) = 7.0f;
        Soil.LayerDayTotals(d, Medium::Stack) = 5.0f;
        // Stack layer records are cleared at year start; the lot or bedding record of layer 3 is
        // set too. It must survive, since only the stack's are reset.
        Soil.LayerDayRecord(3, d, Medium::Stack) = 6.0f;
        Soil.LayerDayRecord(3, d, Medium::LotOrBedding) = 8.0f;
    }
    state.TanAtMidEmptying = {{10.0f, 11.0f}};
    state.TanAtYearEnd = {{12.0f, 13.0f}};
    state.FieldNitrogenFraction = 0.6f;
    state.FieldLossShare = 0.4f;
    state.DigesterElectricity = 1000.0f;
    state.DigesterHeat = 500.0f;
    state.SulfideAtEmptying = 0.3f;
    state.SulfideAtYearEnd = 0.2f;

    // A year after the first keeps the stored sulfide but clears everything else.
    GENERAL.RunControl.SimulationYear = 2;
    RunYear();
    // Housing is not simulated yet, so no manure reaches the systems this year.
    for (int d = 1; d <= kDaysPerYear; ++d) {
        ASSERT_EQ(Chain.Daily.DryMatter(d, ManureSystem::First), 0.0f) << d;
        ASSERT_EQ(Chain.Daily.AmmoniacalN(d, ManureSystem::Second), 0.0f) << d;
        ASSERT_EQ(Chain.Daily.OrganicN(d, ManureSystem::First), 0.0f) << d;
        ASSERT_EQ(Soil.LayerDayTotals(d, Medium::Stack), 0.0f) << d;
        ASSERT_EQ(Soil.LayerDayRecord(3, d, Medium::Stack), 0.0f) << d;
        ASSERT_EQ(Soil.LayerDayRecord(3, d, Medium::LotOrBedding), 8.0f) << d;
    }
    EXPECT_EQ(state.TanAtMidEmptying(ManureSystem::First) + state.TanAtMidEmptying(ManureSystem::Second),
              0.0f);
    EXPECT_EQ(state.TanAtYearEnd(ManureSystem::First) + state.TanAtYearEnd(ManureSystem::Second), 0.0f);
    // The field nitrogen fraction restarts at 0.2, not zero, unlike the loss share and digester
    // output.
    EXPECT_FLOAT_EQ(state.FieldNitrogenFraction, 0.2f);
    EXPECT_EQ(state.FieldLossShare, 0.0f);
    EXPECT_EQ(state.DigesterElectricity, 0.0f);
    EXPECT_EQ(state.DigesterHeat, 0.0f);
    // The stored sulfide carries over from year to year, and starts empty in year 1.
    EXPECT_FLOAT_EQ(state.SulfideAtEmptying, 0.3f);
    // Running year 1 on the same state shows that the first year alone empties both sulfide
    // stores.
    GENERAL.RunControl.SimulationYear = 1;
    RunYear();
    EXPECT_EQ(state.SulfideAtEmptying, 0.0f);
    EXPECT_EQ(state.SulfideAtYearEnd, 0.0f);
}

// SetUpSilos starts each year's ten VOC group totals at zero. This matters because silos and
// manure processes add to them through the year.
TEST_F(ManureYearTest, EveryYearStartsItsVocGroupTotalsAtZero) {
    for (int i = 1; i <= 10; ++i) MANURE.VocGroupTotals(i) = 3.0f * i;   // last year's
    SetUpSilos();
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(MANURE.VocGroupTotals(i), 0.0f) << i;
}

}  // namespace
