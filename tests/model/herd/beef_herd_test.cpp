// The beef herd's calendar and growth: months from the calving month, the
// weaning goal, finishing gains, a farm without finishing, backgrounding
// farms, checked codes, body composition, and the monthly moves of the groups.
#include "model/herd/beef_herd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "beef_test_farm.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "test_support.h"

namespace {

using beef_test::RunBeefYear;
using beef_test::SetCowCalfFarm;

float Table(BeefTable table, int m, AnimalGroup g) {
    return Herd.BeefGroupTables(table, m, g);
}
float Animals(int m, AnimalGroup g) {
    return Table(BeefTable::Animals, m, g);
}
float Weight(int m, AnimalGroup g) {
    return Table(BeefTable::BodyWeight, m, g);
}
float Planned(int m, AnimalGroup g) {
    return Table(BeefTable::PlannedWeight, m, g);
}
float Gain(int m, AnimalGroup g) {
    return Table(BeefTable::TargetGain, m, g);
}
float Age(int m, AnimalGroup g) {
    return Table(BeefTable::AgeDays, m, g);
}
float Sold(int m, AnimalGroup g) {
    return Herd.BeefTransfers(BeefTransfer::SoldHead, m, g);
}
float SoldWeight(int m, AnimalGroup g) {
    return Herd.BeefTransfers(BeefTransfer::SoldWeight, m, g);
}
float Bought(int m, AnimalGroup g) {
    return Herd.BeefTransfers(BeefTransfer::BoughtHead, m, g);
}

// Every value of the beef tables, the transfers and the records is a number.
void ExpectAllFinite() {
    auto check = [](const float* v, std::size_t n, const char* what) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!std::isfinite(v[i])) {
                ADD_FAILURE() << what << " value " << i << " is " << v[i];
                return;
            }
        }
    };
    check(Herd.BeefGroupTables.data(), sizeof Herd.BeefGroupTables / sizeof(float), "BeefGroupTables");
    check(Herd.BeefTransfers.data(), sizeof Herd.BeefTransfers / sizeof(float), "BeefTransfers");
    check(Herd.GroupMonthTables.data(), sizeof Herd.GroupMonthTables / sizeof(float), "GroupMonthTables");
    check(Herd.MonthlyUrine.data(), 13, "MonthlyUrine");
    check(Herd.MonthlyExcretedN.data(), 26, "MonthlyExcretedN");
    check(FDCOW.FeedPropertyTable.data(), 18 * 13, "FeedPropertyTable");
    check(FDCOW.GroupNutrientTotals.data(), 35, "GroupNutrientTotals");
    check(&FDCOW.HousedLiveWeight, 1, "HousedLiveWeight");
    check(GENERAL.WaterBlock.data(), 12 * kYearSlots, "WaterBlock");
    for (float w :
         {Herd.YoungHeiferWeight, Herd.OlderHeiferWeight, Herd.MatureCowWeight, Herd.FeederCattleWeight,
          Herd.FinishedCattleWeight, Herd.CalfWeight, Herd.PhosphorusSupplement}) {
        check(&w, 1, "class weight or phosphorus");
    }
}

// Takes `step` (the herd's set-up, or a month of the herd) on the farm as it
// stands. Where `named` holds a text the step must stop the run with a
// message naming it; where it is empty the step must go through without a
// message. Returns whether it went through.
bool ExpectStopNamingOrNone(const char* named, const std::function<void()>& step = SetUpBeefHerd) {
    if (*named != '\0') {
        testing_support::ExpectStopNaming(step, named);
        return false;
    }
    testing_support::MessageRecorder boxes;
    EXPECT_NO_THROW(step());
    EXPECT_TRUE(boxes.messages().empty());
    return true;
}

class BeefHerdTest : public ::testing::Test {
protected:
    void SetUp() override { SetCowCalfFarm(); }
};

// ---------------------------------------------------------------------------
// The calendar from the calving month
// ---------------------------------------------------------------------------

struct CalendarCase {
    int calvingMonth;
    std::vector<int> sucklingMonths;  // calves present, the calving month first
    int weaningMonth;
    std::vector<int> finishingMonths;  // finishing cattle present
};

TEST_F(BeefHerdTest, CalendarStartsAfterTheCalvingMonthAndWrapsOverTheYearEnd) {
    // Weaning at 7 months, 5 months as stockers, 6 months of finishing.
    const CalendarCase cases[] = {
        {1, {1, 2, 3, 4, 5, 6, 7, 8}, 8, {2, 3, 4, 5, 6, 7}},
        {6, {6, 7, 8, 9, 10, 11, 12, 1}, 1, {7, 8, 9, 10, 11, 12}},
        {12, {12, 1, 2, 3, 4, 5, 6, 7}, 7, {1, 2, 3, 4, 5, 6}},
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE("calving month " + std::to_string(c.calvingMonth));
        SetCowCalfFarm(c.calvingMonth);
        SetUpBeefHerd();
        const int cm = c.calvingMonth;
        EXPECT_EQ(CalvingMonth(), cm);

        // The calving month: calves just born, no young heifers, cows fresh.
        EXPECT_EQ(Age(cm, BeefGroup::Calves), 0.0f);
        EXPECT_EQ(Weight(cm, BeefGroup::Calves), 0.0f);
        EXPECT_EQ(Animals(cm, BeefGroup::YoungHeifers), 0.0f);
        EXPECT_EQ(Age(cm, BeefGroup::Cows), 0.0f);
        EXPECT_EQ(Table(BeefTable::MilkYield, cm, BeefGroup::Cows), 0.0f);
        // Yearlings weigh their one-year value (no ionophore).
        EXPECT_FLOAT_EQ(Weight(cm, BeefGroup::Yearlings), BeefHerdRunValues().YearlingWeight);

        // Ages count 30.4-day months from the calving month.
        const int ages[] = {30, 61, 91, 122, 152, 182, 213, 243, 274, 304, 334};
        for (int i = 1; i <= 11; ++i) {
            const int m = WrapMonth(cm + i);
            EXPECT_EQ(Age(m, BeefGroup::Calves), static_cast<float>(ages[i - 1])) << "month " << m;
            EXPECT_EQ(Age(m, BeefGroup::Cows), static_cast<float>(ages[i - 1])) << "month " << m;
        }

        // Calves suckle until weaning, cows milk until then.
        for (int m = 1; m <= 12; ++m) {
            const bool suckling =
                std::find(c.sucklingMonths.begin(), c.sucklingMonths.end(), m) != c.sucklingMonths.end();
            EXPECT_EQ(Animals(m, BeefGroup::Calves) > 0.0f, suckling) << "calves in month " << m;
            EXPECT_EQ(Table(BeefTable::MilkYield, m, BeefGroup::Cows) > 0.0f, suckling && m != cm) << "milk in month " << m;
            EXPECT_EQ(Animals(m, BeefGroup::YoungHeifers) > 0.0f, !suckling) << "young heifers in month " << m;
        }
        EXPECT_FLOAT_EQ(Weight(c.weaningMonth, BeefGroup::Calves), BeefHerdRunValues().WeaningWeight);

        for (int m = 1; m <= 12; ++m) {
            const bool finishing =
                std::find(c.finishingMonths.begin(), c.finishingMonths.end(), m) != c.finishingMonths.end();
            EXPECT_EQ(Animals(m, BeefGroup::Finishing) > 0.0f, finishing) << "finishing cattle in month " << m;
        }
        EXPECT_EQ(BeefHerdRunValues().FinishingStartMonth, c.finishingMonths.front());
        ExpectAllFinite();
    }
}

TEST_F(BeefHerdTest, StockerAgesBeforeWeaningCountLastYearsCalvesUpTo600Days) {
    // Weaning at 9 months (day 274, beyond the dialog's 8 but a farm file can
    // hold it): a month before weaning counts last year's calves, a year
    // older, unless that passes 600 days; then it is this year's calves, not
    // yet weaned. Twelve months as stockers keep last year's calves on the
    // farm until day 274 + 372.
    SetCowCalfFarm(3);
    FDCOW.WeaningAge = 9;
    FDCOW.StockerPeriod = 12;
    SetUpBeefHerd();
    const float weaningWeight = BeefHerdRunValues().WeaningWeight;
    struct Case {
        int monthsAfterCalving;
        float age;  // [days]
        bool stockers;
    };
    const Case cases[] = {
        {6, 547.0f, true},   // 182 + 365
        {7, 578.0f, true},   // 213 + 365, still below 600
        {8, 243.0f, false},  // 243 + 365 = 608 is past 600
        {9, 274.0f, false},  // the weaning day itself
        {10, 304.0f, true},
    };
    for (const Case& c : cases) {
        const int m = WrapMonth(3 + c.monthsAfterCalving);
        SCOPED_TRACE("month " + std::to_string(m));
        EXPECT_EQ(Age(m, BeefGroup::Stockers), c.age);
        EXPECT_EQ(Animals(m, BeefGroup::Stockers) > 0.0f, c.stockers);
        if (c.age < 274.0f) {
            EXPECT_EQ(Weight(m, BeefGroup::Stockers), weaningWeight);
        } else if (c.age > 274.0f) {
            EXPECT_GT(Weight(m, BeefGroup::Stockers), weaningWeight);
        }
    }
}

TEST_F(BeefHerdTest, CalvesScoreThreeAndAHalfOnlyInTheTwoMonthsAfterCalvingWithinTheYear) {
    struct Case {
        int calvingMonth;
        std::vector<int> leanMonths;
    };
    const Case cases[] = {{6, {7, 8}}, {11, {12}}, {12, {}}};
    for (const Case& c : cases) {
        SetCowCalfFarm(c.calvingMonth);
        SetUpBeefHerd();
        for (int m = 1; m <= 12; ++m) {
            const float w = Weight(m, BeefGroup::Calves);
            if (w <= 0.0f) continue;
            const bool lean = std::find(c.leanMonths.begin(), c.leanMonths.end(), m) != c.leanMonths.end();
            const float score = lean ? 3.5f : 5.0f;
            EXPECT_NEAR(Table(BeefTable::FatFreeWeight, m, BeefGroup::Calves), 0.891f * w * (1.0f - 0.0377f * score), 1e-3f)
                << "calving month " << c.calvingMonth << ", month " << m;
        }
    }
}

TEST_F(BeefHerdTest, GrowthCurveReachesFourFifthsOfMatureWeightAtTwoYears) {
    SetUpBeefHerd();
    const int cm = CalvingMonth();
    // The yearlings' planned weight of the calving month is that at 730 days.
    EXPECT_NEAR(Planned(cm, BeefGroup::Yearlings), 0.8f * 560.0f, 0.05f);
    EXPECT_EQ(Age(cm, BeefGroup::Yearlings), 730.0f);
}

TEST_F(BeefHerdTest, WeaningGoalSetsTheWeaningAndYearlingWeights) {
    FDCOW.WeaningWeightGoal = 250.0f;
    FDCOW.NumberOfOlderHeifers = 0;  // no young heifers: yearlings start at Y
    SetUpBeefHerd();
    const BeefHerdValues& v = BeefHerdRunValues();
    EXPECT_FLOAT_EQ(v.WeaningWeight, 250.0f);
    EXPECT_FLOAT_EQ(v.YearlingWeight, 0.95f * 250.0f);
    EXPECT_FLOAT_EQ(Weight(CalvingMonth(), BeefGroup::Yearlings), 0.95f * 250.0f);
    // Calves grow along a curve scaled to reach the goal at weaning.
    const int weaning = WrapMonth(CalvingMonth() + 7);
    EXPECT_FLOAT_EQ(Weight(weaning, BeefGroup::Calves), 250.0f);
    EXPECT_LT(Weight(PrevMonth(weaning), BeefGroup::Calves), 250.0f);
    EXPECT_GT(Weight(PrevMonth(weaning), BeefGroup::Calves), 250.0f - 35.0f);
}

// ---------------------------------------------------------------------------
// Finishing gains
// ---------------------------------------------------------------------------

struct FinishingCase {
    std::string name;
    int stockerMonths;
    float finishingMonths;
    bool falling;  // gains fall by a tenth a month
    bool older;    // finished above 21 months: each month plans its own gain
};

TEST_F(BeefHerdTest, FinishingGainsFallOverShortPeriodsOfYoungCattleAndAddUpToThePlannedGain) {
    const FinishingCase cases[] = {
        {"five months, finished at 17 months", 5, 5.0f, true, false},
        {"six months, finished at 18 months", 5, 6.0f, true, false},
        {"eight months, finished at 20 months", 5, 8.0f, false, false},
        {"six months, finished at 23 months", 10, 6.0f, false, true},
    };
    for (const FinishingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetCowCalfFarm();
        FDCOW.StockerPeriod = c.stockerMonths;
        FDCOW.FinishingPeriod = c.finishingMonths;
        SetUpBeefHerd();
        const int fs = BeefHerdRunValues().FinishingStartMonth;
        const float initial = FDCOW.InitialFinishWeight;
        const float total = FDCOW.FinalFinishWeight - initial;
        // The finishing months' weights are built from the initial weight in
        // the month before the first (whose gain the twelfth month replaces
        // for older cattle).
        if (!c.older) {
            EXPECT_NEAR(Planned(fs, BeefGroup::Finishing) - Gain(PrevMonth(fs), BeefGroup::Finishing) * 30.4f, initial, 1e-3f);
        }
        // The gains of the finishing months, each planned in the month before.
        const int months = static_cast<int>(c.finishingMonths);
        float sum = 0.0f;
        for (int n = 0; n < months; ++n) {
            const int m = WrapMonth(fs + n - 1);
            sum += Gain(m, BeefGroup::Finishing) * 30.4f;
            if (n > 0 && c.falling) {
                EXPECT_NEAR(Gain(m, BeefGroup::Finishing), 0.9f * Gain(PrevMonth(m), BeefGroup::Finishing), 1e-5f) << "month " << n;
            }
        }
        if (c.falling) {
            EXPECT_NEAR(sum, total, 0.002f * total);
            EXPECT_NEAR(Planned(WrapMonth(fs + months - 1), BeefGroup::Finishing), FDCOW.FinalFinishWeight, 0.002f * total);
        } else {
            const float even = total / (c.finishingMonths * 30.4f);
            EXPECT_NEAR(Gain(WrapMonth(fs + 1), BeefGroup::Finishing), even, 1e-5f);
            EXPECT_NEAR(Gain(WrapMonth(fs + 2), BeefGroup::Finishing), even, 1e-5f);
        }
    }
}

TEST_F(BeefHerdTest, FarmWithoutFinishingHasNoFinishingCalendarAndFiniteTables) {
    FDCOW.NumberOfFinishing = 0;
    FDCOW.NumberOfStockers = 0;
    FDCOW.FinishingPeriod = 0.0f;
    SetUpBeefHerd();
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Animals(m, BeefGroup::Finishing), 0.0f);
        EXPECT_EQ(Gain(m, BeefGroup::Finishing), 0.0f);
    }
    EXPECT_EQ(Herd.GroupLossRates(BeefGroup::Finishing), 0.0f);
    ExpectAllFinite();
    for (int year = 1; year <= 3; ++year) RunBeefYear(year);
    ExpectAllFinite();
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Sold(m, BeefGroup::Finishing), 0.0f);
}

TEST_F(BeefHerdTest, FinishingPeriodBelowAMonthGainsItAllInTheFirstMonth) {
    FDCOW.FinishingPeriod = 0.5f;
    SetUpBeefHerd();
    ExpectAllFinite();
    const int fs = BeefHerdRunValues().FinishingStartMonth;
    EXPECT_NEAR(Planned(fs, BeefGroup::Finishing), FDCOW.FinalFinishWeight, 0.01f);
}

// ---------------------------------------------------------------------------
// Set-up of the herd's values
// ---------------------------------------------------------------------------

TEST_F(BeefHerdTest, SetUpDerivesLossesHeifersManagementAndFinishingWeights) {
    FDCOW.StockerPeriod = 4;
    FDCOW.FinishingPeriod = 5.0f;
    FDCOW.CattleMortalityFactor = 2.0f;
    FDCOW.ExtraHeiferRate = 0.1f;
    FDCOW.NumberOfCows = 200;  // calves enough for the young stock at these losses
    FDCOW.NumberOfYoungHeifers = 7;
    FDCOW.BeefManagement(BeefOption::Grazed, BeefGroup::Yearlings) =
        0;  // yearlings: not grazed, grain, implant
    FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::Yearlings) = 1;
    FDCOW.BeefManagement(BeefOption::Implant, BeefGroup::Yearlings) = 1;
    SetUpBeefHerd();
    const float expected[6] = {2.0f * (1.0f - 0.844f / 1.1f), 0.01f, 0.04f, 0.016f, 0.04f, 0.026f};
    for (AnimalGroup g : Each<AnimalGroup>()) EXPECT_NEAR(Herd.GroupLossRates(g), expected[Position(g) - 1], 1e-6f) << "group " << Position(g);
    EXPECT_EQ(Herd.ExtraCalfRate, 0.0f);
    EXPECT_EQ(FDCOW.NumberOfYoungHeifers, FDCOW.NumberOfOlderHeifers);
    // Young heifers are managed as the yearlings, but get grain only when the
    // calves do (they do not here).
    EXPECT_EQ(FDCOW.BeefManagement(BeefOption::Grazed, BeefGroup::YoungHeifers), 0);
    EXPECT_EQ(FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::YoungHeifers), 0);
    EXPECT_EQ(FDCOW.BeefManagement(BeefOption::Implant, BeefGroup::YoungHeifers), 1);
    EXPECT_FLOAT_EQ(FDCOW.FinalFinishWeight, 1.05f * 560.0f);
    EXPECT_FLOAT_EQ(FDCOW.InitialFinishWeight, 0.62f * 1.05f * 560.0f);
    EXPECT_FLOAT_EQ(Herd.OlderCowShare, 0.82f);
    EXPECT_EQ(Herd.HerdBreedRow, 7);

    SetCowCalfFarm();
    FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::Calves) = 1;
    FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::Yearlings) = 1;
    FDCOW.FinalFinishWeight = 600.0f;
    FDCOW.InitialFinishWeight = 330.0f;
    SetUpBeefHerd();
    EXPECT_EQ(FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::YoungHeifers), 1);
    EXPECT_FLOAT_EQ(FDCOW.FinalFinishWeight, 600.0f);
    EXPECT_FLOAT_EQ(FDCOW.InitialFinishWeight, 330.0f);
}

TEST_F(BeefHerdTest, BodyCompositionAndFibreCapacityOfWorkedCases) {
    // Values worked out by hand for the 560 kg breed (leanness 7, fibre
    // factor 1), calving in March.
    struct Case {
        std::string name;
        int group;
        int month;
        float weight, gain, age, milk;
        float fatFree, gainShare, capacity;
    };
    const Case cases[] = {
        {"stocker with an implant, immature", 4, 8, 300.0f, 0.9f, 300.0f, 0.0f, 216.91395f, 0.6175544f,
         1.4120229f},
        {"finishing steer with implant and ionophore, mature", 6, 8, 520.0f, 1.2f, 450.0f, 0.0f, 375.98418f,
         0.2225955f, 1.1695656f},
        {"cow two months after calving, milking", 3, 5, 497.75f, 0.0f, 61.0f, 8.0f, 359.89640f, 0.2460662f,
         1.3114276f},
        {"calf the month after calving, lean", 1, 4, 80.0f, 1.0f, 30.0f, 0.0f, 61.874604f, 0.8181470f,
         1.5548444f},
    };
    SetUpBeefHerd();
    auto& t = Herd.BeefGroupTables;
    for (const Case& c : cases) {
        t(BeefTable::BodyWeight, c.month, AxisAt<AnimalGroup>(c.group)) = c.weight;
        t(BeefTable::TargetGain, c.month, AxisAt<AnimalGroup>(c.group)) = c.gain;
        t(BeefTable::AgeDays, c.month, AxisAt<AnimalGroup>(c.group)) = c.age;
        t(BeefTable::MilkYield, c.month, AxisAt<AnimalGroup>(c.group)) = c.milk;
    }
    BeefGrowth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Table(BeefTable::FatFreeWeight, c.month, AxisAt<AnimalGroup>(c.group)), c.fatFree, 1e-3f);
        EXPECT_NEAR(Table(BeefTable::FatFreeGainShare, c.month, AxisAt<AnimalGroup>(c.group)), c.gainShare, 1e-5f);
        EXPECT_NEAR(Table(BeefTable::FiberCapacity, c.month, AxisAt<AnimalGroup>(c.group)), c.capacity, 1e-5f);
    }
}

TEST_F(BeefHerdTest, FibreCapacityIsAPlausibleShareOfBodyWeight) {
    SetUpBeefHerd();
    for (AnimalGroup g : Each<AnimalGroup>()) {
        for (int m = 1; m <= 12; ++m) {
            if (Weight(m, g) <= 0.0f) continue;
            const float capacity = Table(BeefTable::FiberCapacity, m, g);
            EXPECT_GT(capacity, 0.8f) << "group " << Position(g) << " month " << m;
            EXPECT_LT(capacity, 2.0f) << "group " << Position(g) << " month " << m;
        }
    }
}

// The tenth breed, the last of the list, is a breed of the farm's table.
TEST_F(BeefHerdTest, TheTenthBreedIsTheTablesLastColumn) {
    SetCowCalfFarm();
    FDCOW.DairyBreed = 10;
    SetUpBeefHerd();
    EXPECT_EQ(Herd.HerdBreedRow, 10);
}

// ---------------------------------------------------------------------------
// Backgrounding farms (farm type 4)
// ---------------------------------------------------------------------------

// A farm buying weaned calves: its 120 stockers are kept in the yearlings'
// places for 6 months, then 100 cattle are finished over 4 months.
void SetBackgroundingFarm() {
    SetCowCalfFarm();
    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    FDCOW.NumberOfCows = 0;
    FDCOW.NumberOfOlderHeifers = 120;
    FDCOW.NumberOfStockers = 0;
    FDCOW.NumberOfFinishing = 100;
    FDCOW.BackgroundingPeriod = 6.0f;
    FDCOW.FinishingPeriod = 4.0f;
    FDCOW.StockerPeriod = 0;
    FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::Yearlings) = 1;
    FDCOW.BeefManagement(BeefOption::Grazed, BeefGroup::Yearlings) = 0;
}

TEST_F(BeefHerdTest, BackgroundingFarmKeepsATwelfthOfItsYearlyThroughputEveryMonth) {
    SetBackgroundingFarm();
    SetUpBeefHerd();
    EXPECT_EQ(FDCOW.NumberOfYoungHeifers, 0);
    const float background = 120.0f * (1.0f - 0.5f * 0.0026f * 6.0f) * 6.0f / 12.0f;
    const float finishing = 100.0f * (1.0f - 0.5f * 0.0026f * 4.0f) * 4.0f / 12.0f;
    const float ww = BeefHerdRunValues().WeaningWeight;
    const float ifw = FDCOW.InitialFinishWeight;
    const float ffw = FDCOW.FinalFinishWeight;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_FLOAT_EQ(Animals(m, BeefGroup::Yearlings), background);
        EXPECT_FLOAT_EQ(Weight(m, BeefGroup::Yearlings), (ifw + ww) / 2.0f);
        EXPECT_FLOAT_EQ(Gain(m, BeefGroup::Yearlings), (ifw - ww) / 6.0f / 30.4f);
        EXPECT_FLOAT_EQ(Animals(m, BeefGroup::Finishing), finishing);
        EXPECT_FLOAT_EQ(Weight(m, BeefGroup::Finishing), (ffw + ifw) / 2.0f);
        EXPECT_FLOAT_EQ(Age(m, BeefGroup::Finishing), 400.0f);
        for (AnimalGroup g : Each(BeefGroup::Calves, BeefGroup::Stockers)) EXPECT_EQ(Animals(m, g), 0.0f);
    }

    for (int year = 1; year <= 2; ++year) RunBeefYear(year);
    ExpectAllFinite();
    const float l5 = Herd.GroupLossRates(BeefGroup::Yearlings);
    const float l6 = Herd.GroupLossRates(BeefGroup::Finishing);
    float leastStress = 1.0f;
    for (int m = 1; m <= 12; ++m) leastStress = std::min(leastStress, Herd.IntakeStressFactor(m));
    EXPECT_LT(leastStress, 1.0f);  // the summer's heat lowers the intake of the open pens
    for (int m = 1; m <= 12; ++m) {
        // No growth from month to month: the groups keep their planned
        // weights, the finishing cattle's lowered by the month's heat stress.
        EXPECT_FLOAT_EQ(Weight(m, BeefGroup::Yearlings), (ifw + ww) / 2.0f);
        EXPECT_NEAR(Weight(m, BeefGroup::Finishing), (ffw + ifw) / 2.0f * Herd.IntakeStressFactor(m), 1e-3f);
        EXPECT_FLOAT_EQ(Bought(m, BeefGroup::Yearlings), 10.0f);
        EXPECT_FLOAT_EQ(Herd.BeefTransfers(BeefTransfer::BoughtWeight, m, BeefGroup::Yearlings), ww);
        EXPECT_NEAR(Sold(m, BeefGroup::Yearlings), (1.0f - l5) * 10.0f - (1.0f + l6) * 100.0f / 12.0f, 1e-4f);
        EXPECT_NEAR(Sold(m, BeefGroup::Finishing), (1.0f - l6) * 100.0f / 12.0f, 1e-4f);
        // Sold at the final weight times the stress of the four finishing months before.
        float stress = 0.0f;
        for (int j = 1; j <= 4; ++j) stress += Herd.IntakeStressFactor(WrapMonth(m - j)) / 4.0f;
        EXPECT_NEAR(SoldWeight(m, BeefGroup::Finishing), ffw * stress, 1e-3f);
    }
    EXPECT_GT(FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, BeefGroup::Yearlings), 0.0f);
    EXPECT_GT(FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, BeefGroup::Finishing), 0.0f);
}

// No calf is weaned before its birth: a negative weaning age stops a
// cow-calf farm (-12345678 months made the calves' weights NaN); 0 runs.
TEST_F(BeefHerdTest, ACowCalfWeaningAgeBelowZeroStopsTheRun) {
    FDCOW.WeaningAge = -1;
    ExpectStopNamingOrNone("line 59 weaning age -1");
    SetCowCalfFarm();
    FDCOW.WeaningAge = 0;
    ExpectStopNamingOrNone("");
}

// The backgrounding cattle are bought weaned and do not grow on the calves'
// curve: a weaning weight above the mature weight (560 kg) is only their
// start weight, and the herd runs on it with finite tables. Cattle of 50 t
// whose weights plan 100 and 200 kg of gain are fed 0.29 of it, less than
// the weight of those that die: the farm would sell less weight than it
// bought, and its first year's feeding stops the run.
TEST_F(BeefHerdTest, BackgroundingFarmTakesAWeaningWeightAboveTheMatureWeight) {
    struct Case {
        const char* what;
        float weaning, initial, final;
        const char* named;  // empty: two years run
    };
    const Case cases[] = {
        {"bought at 600 kg", 600.0f, 700.0f, 800.0f, ""},
        {"bought at 50 t", 50000.0f, 50100.0f, 50300.0f,
         "in year 1 the rations fed the backgrounding cattle 0.29 and the finishing cattle 0.29 of the gain their "
         "weights plan, and the farm would sell 5802045.5 kg of cattle for the 6000000.0 kg it bought"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBackgroundingFarm();
        FDCOW.WeaningWeightGoal = c.weaning;
        FDCOW.InitialFinishWeight = c.initial;
        FDCOW.FinalFinishWeight = c.final;
        SetUpBeefHerd();
        ExpectStopNamingOrNone(c.named, [] {
            for (int year = 1; year <= 2; ++year) RunBeefYear(year);
        });
        ExpectAllFinite();
    }
}

// A backgrounding farm's backgrounding cattle leave for finishing at the
// weight their rations feed them over the backgrounding period: the start
// finish weight after six months, but after four days, too few to gain it
// at 1.6 kg a day, the most growing cattle gain, the weaning weight and what
// 1.6 kg a day laid down. They left at the start finish weight before, and
// the farm sold weight it never fed (manure N produced -1,405 kg).
TEST_F(BeefHerdTest, BackgroundingCattleLeaveAtTheWeightTheirPeriodFeeds) {
    const struct {
        float period;  // [months]
        float gained;  // [kg] beyond the weaning weight; -1: to the start finish weight
    } cases[] = {{6.0f, -1.0f}, {0.128f, 1.6f * 0.128f * 30.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        SetBackgroundingFarm();
        FDCOW.BackgroundingPeriod = c.period;
        SetUpBeefHerd();
        for (int year = 1; year <= 2; ++year) RunBeefYear(year);
        ExpectAllFinite();
        const float weaning = BeefHerdRunValues().WeaningWeight;
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(m);
            ASSERT_EQ(Table(BeefTable::MeanGainRatio, m, BeefGroup::Yearlings), 1.0f);
            ASSERT_GT(Sold(m, BeefGroup::Yearlings), 0.0f);
            const float expected = c.gained < 0.0f ? FDCOW.InitialFinishWeight : weaning + c.gained;
            EXPECT_NEAR(SoldWeight(m, BeefGroup::Yearlings), expected, 1e-3f);
        }
        EXPECT_NEAR(Herd.FeederCattleWeight, c.gained < 0.0f ? FDCOW.InitialFinishWeight : weaning + c.gained,
                    1e-3f);
    }
}

// A backgrounding farm's finishing cattle are sold at the weight their
// finishing feeds them over its days: the final weight, lowered by the
// month before's heat stress, where the finishing period is long enough for
// its gain (4 months); a period too short for cattle to gain it at 3 kg a
// day, the most finishing cattle gain, sells them lighter, at the start
// finish weight and what 3 kg a day laid down. They were sold at the final
// weight after 0.001 months, the weight gained from nowhere. Without a
// finishing period they leave as they came.
TEST_F(BeefHerdTest, BackgroundingFarmSellsItsFinishedCattleAtTheWeightTheirFinishingFeeds) {
    const struct {
        float period;  // [months]
        float gained;  // [kg] beyond the start finish weight; -1: to the final weight
    } cases[] = {{0.0f, 0.0f}, {0.001f, 3.0f * 0.001f * 30.4f}, {1.49f, 3.0f * 1.49f * 30.4f}, {4.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        SetBackgroundingFarm();
        FDCOW.FinishingPeriod = c.period;
        SetUpBeefHerd();
        for (int year = 1; year <= 2; ++year) RunBeefYear(year);
        ExpectAllFinite();
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(m);
            if (c.period == 0.0f) {
                EXPECT_EQ(Animals(m, BeefGroup::Finishing), 0.0f);
            } else {
                ASSERT_EQ(Table(BeefTable::MeanGainRatio, m, BeefGroup::Finishing), 1.0f);
            }
            // The mean heat stress of the finishing months before the sale,
            // at least the month before.
            const int months = std::max(1, static_cast<int>(c.period + 0.5f));
            float stress = 0.0f;
            for (int k = 1; k <= months; ++k) stress += Herd.IntakeStressFactor(WrapMonth(m - k));
            const float finalWeight = FDCOW.FinalFinishWeight * stress / static_cast<float>(months);
            const float sold = SoldWeight(m, BeefGroup::Finishing);
            if (c.gained < 0.0f) {
                EXPECT_NEAR(sold, finalWeight, 1e-3f);
            } else {
                EXPECT_NEAR(sold, FDCOW.InitialFinishWeight + c.gained, 1e-3f);
                EXPECT_LT(sold, finalWeight);
            }
        }
    }
}

// Rations too poor in energy to lay down any tissue (every feed's energy
// taken at a quarter) leave a backgrounding farm's cattle at the weight they
// came, and those that die were bought and never sold: the farm would sell
// less weight than it bought, its nitrogen and carbon in animals below none.
// The year's feeding stops the run, naming the share of the planned gain
// each stage was fed and the weights sold and bought; rations that feed
// some gain run.
TEST_F(BeefHerdTest, ABackgroundingFarmWhoseRationsFeedNoGainStopsTheRunAtTheYearsEnd) {
    struct Case {
        const char* what;
        float feedEfficiency;
        const char* named;  // empty: the year is fed
    };
    const Case cases[] = {
        {"feeds at their energy", 1.0f, ""},
        {"feeds at half their energy", 0.5f, ""},
        {"feeds at a quarter of their energy", 0.254f,
         "in year 1 the rations fed the backgrounding cattle 0.00 and the finishing cattle 0.00 of the gain their "
         "weights plan, and the farm would sell "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBackgroundingFarm();
        FDCOW.FeedEfficiencyAdjustment = c.feedEfficiency;
        SetUpBeefHerd();
        if (!ExpectStopNamingOrNone(c.named, [] { RunBeefYear(1); })) continue;
        ExpectAllFinite();
        float sold = 0.0f;
        for (int m = 1; m <= 12; ++m) {
            for (AnimalGroup g : Each<AnimalGroup>()) {
                sold += Sold(m, g) * SoldWeight(m, g) -
                        Bought(m, g) * Herd.BeefTransfers(BeefTransfer::BoughtWeight, m, g);
            }
        }
        EXPECT_GT(sold, 0.0f);
    }
}

// ---------------------------------------------------------------------------
// Growth from month to month
// ---------------------------------------------------------------------------

TEST_F(BeefHerdTest, MonthlyGrowthAddsTheGainTheRationsSupported) {
    SetUpBeefHerd();
    struct Case {
        int group;
        int month;
        float gain;
        float meanRatio;
        float weightChange;  // [kg] into next month
    };
    const Case cases[] = {
        {4, 12, 1.0f, 0.5f, 15.2f},  // half the target gain
        {5, 6, 0.4f, 1.0f, 12.16f},  // all of it
        {3, 6, 0.0f, 0.8f, -6.08f},  // cows lose what the ration lacks: 0 - (1 - 0.8)
    };
    for (const Case& c : cases) {
        const int n = NextMonth(c.month);
        Herd.BeefGroupTables(BeefTable::TargetGain, c.month, AxisAt<AnimalGroup>(c.group)) = c.gain;
        Herd.BeefGroupTables(BeefTable::MeanGainRatio, c.month, AxisAt<AnimalGroup>(c.group)) = c.meanRatio;
        const float before = Weight(c.month, AxisAt<AnimalGroup>(c.group));
        BeefMonthlyGrowth(AxisAt<AnimalGroup>(c.group), c.month);
        EXPECT_NEAR(Weight(n, AxisAt<AnimalGroup>(c.group)) - before, c.weightChange, 1e-3f) << "group " << c.group;
        EXPECT_GT(Table(BeefTable::FatFreeWeight, n, AxisAt<AnimalGroup>(c.group)), 0.0f);
        EXPECT_LT(Table(BeefTable::FatFreeWeight, n, AxisAt<AnimalGroup>(c.group)), 0.891f * Weight(n, AxisAt<AnimalGroup>(c.group)));
        EXPECT_GT(Table(BeefTable::FiberCapacity, n, AxisAt<AnimalGroup>(c.group)), 0.0f);
    }
    // Calves of the calving month have no weight yet: nothing to grow.
    const int cm = CalvingMonth();
    const float next = Weight(NextMonth(cm), BeefGroup::Calves);
    BeefMonthlyGrowth(BeefGroup::Calves, cm);
    EXPECT_EQ(Weight(NextMonth(cm), BeefGroup::Calves), next);
}

// A cow fed short of her needs loses what her rations lack of a kilogram a
// day, whatever her weight: cows of a light breed on poor rations waste
// away, and a month that would leave them no weight gave NaN in every table
// of the next month. A month whose loss would leave her below half her
// breed's mature weight (280 kg here), the least a cow can live at, stops
// the run, naming the breed's mature weight, the group, its weight and loss,
// the month and year and that least weight; a cow left above it, or one
// below it fed her needs and gaining, grows into the next month.
TEST_F(BeefHerdTest, CattleThatAMonthWouldLeaveWithNoWeightStopTheRun) {
    struct Case {
        const char* what;
        float weight;       // [kg]
        float meanRatio;    // share of the needs the rations met
        const char* named;  // empty: the cows grow into the next month
    };
    const Case cases[] = {
        {"a 300 kg cow fed 0.3 of her needs", 300.0f, 0.3f,
         "line 62 mature weight 560: cows weighing 300.0 kg would lose 21.3 kg (0.70 kg a day) in month 5 of "
         "year 1, below the 280.0 kg they can live at"},
        {"a 310 kg cow fed 0.3 of her needs", 310.0f, 0.3f, ""},
        {"a 20 kg cow fed all of her needs", 20.0f, 1.0f, ""},
    };
    constexpr int m = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCowCalfFarm();
        SetUpBeefHerd();
        auto& t = Herd.BeefGroupTables;
        t(BeefTable::FatFreeWeight, m, BeefGroup::Cows) *= c.weight / Weight(m, BeefGroup::Cows);
        t(BeefTable::BodyWeight, m, BeefGroup::Cows) = c.weight;
        t(BeefTable::TargetGain, m, BeefGroup::Cows) = 0.0f;
        t(BeefTable::MeanGainRatio, m, BeefGroup::Cows) = c.meanRatio;
        if (!ExpectStopNamingOrNone(c.named, [&] { BeefMonthlyGrowth(BeefGroup::Cows, m); })) continue;
        EXPECT_GT(Weight(m + 1, BeefGroup::Cows), 0.0f);
        EXPECT_GT(Table(BeefTable::FatFreeWeight, m + 1, BeefGroup::Cows), 0.0f);
        ExpectAllFinite();
    }
}

// ---------------------------------------------------------------------------
// The feeding month: gain caps and the cows' condition before calving
// ---------------------------------------------------------------------------

// Feeds month m of the set-up herd from full stocks.
void FeedMonth(int m) {
    auto& t = Herd.BeefGroupTables;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        t(BeefTable::AnimalsToFeed, m, g) = t(BeefTable::Animals, m, g);
        t(BeefTable::GainRatio, m, g) = 1.0f;
        t(BeefTable::MeanGainRatio, m, g) = 1.0f;
    }
    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement))
        FDCOW.FeedPropertyTable(FeedProperty::Stock, f) = beef_test::YearStocks(f) * 1000.0f;
    float pasture = 0.0f;
    FeedBeefHerd(GENERAL.FarmType, 1, m, 30.4166f, pasture);
}

TEST_F(BeefHerdTest, TargetGainsAreCappedByGroup) {
    SetUpBeefHerd();
    const int m = 6;
    Herd.BeefGroupTables(BeefTable::BodyWeight, m, BeefGroup::Finishing) = Planned(NextMonth(m), BeefGroup::Finishing) - 200.0f;
    Herd.BeefGroupTables(BeefTable::BodyWeight, m, BeefGroup::Calves) = Planned(NextMonth(m), BeefGroup::Calves) - 60.0f;
    Herd.BeefGroupTables(BeefTable::BodyWeight, m, BeefGroup::Yearlings) = Planned(NextMonth(m), BeefGroup::Yearlings) - 30.0f;
    FeedMonth(m);
    EXPECT_FLOAT_EQ(Gain(m, BeefGroup::Finishing), 3.0f);
    EXPECT_FLOAT_EQ(Gain(m, BeefGroup::Calves), 1.6f);
    // Below the caps a group gains at least what brings it to next month's plan.
    EXPECT_FLOAT_EQ(Gain(m, BeefGroup::Yearlings), 30.0f / 30.4f);
}

TEST_F(BeefHerdTest, CowsThinBeforeCalvingGainTowardScoreFiveAndAHalf) {
    struct Case {
        float daysSinceCalving;
        float catchUp;  // 0: no target
    };
    // Months to calving: 10 (too early), 5 (doubled), 2 (not doubled).
    const Case cases[] = {{61.0f, 0.0f}, {213.0f, 2.0f}, {304.0f, 1.0f}};
    for (const Case& c : cases) {
        SetCowCalfFarm();
        SetUpBeefHerd();
        const int m = 8;
        auto& t = Herd.BeefGroupTables;
        const float w = 450.0f;
        const float fatFree = 0.891f * w * (1.0f - 0.0377f * 4.0f);  // score 4
        t(BeefTable::BodyWeight, m, BeefGroup::Cows) = w;
        t(BeefTable::FatFreeWeight, m, BeefGroup::Cows) = fatFree;
        t(BeefTable::AgeDays, m, BeefGroup::Cows) = c.daysSinceCalving;
        FeedMonth(m);
        const float expected = c.catchUp * (fatFree / 0.7062511f - w) / (365.0f - c.daysSinceCalving);
        EXPECT_NEAR(Gain(m, BeefGroup::Cows), expected, 1e-5f) << "days since calving " << c.daysSinceCalving;
        EXPECT_EQ(Table(BeefTable::GrainFed, m, BeefGroup::Cows), c.catchUp > 0.0f ? 1.0f : 0.0f);
    }
}

// A month's excreta hold the nitrogen the herd ate less what its growth
// laid down: the gain each group was fed, a cow's below 0 when she lost
// weight. The cows' milk stays in the herd: their calves drink it, those
// too young to eat living on it alone, and what the calves' growth does not
// lay down of it they excrete. The cows' milk was taken off the excreta
// before, and the young calves' gain was not, so that the milk's nitrogen
// was lost.
TEST_F(BeefHerdTest, AMonthsExcretaHoldWhatTheHerdAteLessWhatItsGrowthLaidDown) {
    const struct {
        const char* name;
        int month;
        bool youngCalves;  // calves too young to eat: they live on milk alone
    } cases[] = {{"the month after calving", 4, true}, {"calves that eat", 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCowCalfFarm();
        SetUpBeefHerd();
        ASSERT_GT(Table(BeefTable::MilkYield, c.month, BeefGroup::Cows), 0.0f);
        ASSERT_GT(Animals(c.month, BeefGroup::Calves), 0.0f);
        ASSERT_EQ(Age(c.month, BeefGroup::Calves) < 60.0f, c.youngCalves);
        AxisTable<float, AnimalGroup> animals{};
        for (AnimalGroup g : Each<AnimalGroup>()) animals(g) = Animals(c.month, g);
        FeedMonth(c.month);
        EXPECT_EQ(FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, BeefGroup::Calves) == 0.0f, c.youngCalves);
        float eaten = 0.0f;  // [kg N/day]
        float laidDown = 0.0f;
        for (AnimalGroup g : Each<AnimalGroup>()) {
            eaten += FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, g) * 1000.0f / 30.4166f;
            const float ratio = Table(BeefTable::MeanGainRatio, c.month, g);
            const float gain =
                g == BeefGroup::Cows ? Gain(c.month, g) - (1.0f - ratio) : Gain(c.month, g) * ratio;
            laidDown += animals(g) * 0.0275f * gain;
        }
        EXPECT_GT(laidDown, 0.0f);
        EXPECT_NEAR(Herd.MonthlyExcretedN(c.month, ExcretedNitrogen::Total), eaten - laidDown, 1e-4f * eaten);
    }
}

// ---------------------------------------------------------------------------
// The moves of a year
// ---------------------------------------------------------------------------

TEST_F(BeefHerdTest, YearMovesCalvesThroughWeaningStockersFinishingAndSales) {
    SetUpBeefHerd();
    RunBeefYear(1);
    RunBeefYear(2);
    ExpectAllFinite();
    const int cm = CalvingMonth();  // March
    const int weaning = WrapMonth(cm + 7);
    const float calves = 100.0f * (1.0f - Herd.GroupLossRates(BeefGroup::Calves));

    // Weaning: heifer calves and stockers kept, the rest sold at weaning weight.
    EXPECT_NEAR(Sold(weaning, BeefGroup::Calves), calves - 18.0f - 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(SoldWeight(weaning, BeefGroup::Calves), BeefHerdRunValues().WeaningWeight);
    EXPECT_EQ(Animals(NextMonth(weaning), BeefGroup::Calves), 0.0f);
    EXPECT_NEAR(Animals(NextMonth(weaning), BeefGroup::YoungHeifers), 18.0f * (1.0f - 0.5f * Herd.GroupLossRates(BeefGroup::YoungHeifers)), 1e-4f);
    EXPECT_NEAR(Animals(NextMonth(weaning), BeefGroup::Stockers), 60.0f * (1.0f - 0.5f * Herd.GroupLossRates(BeefGroup::Stockers)), 1e-4f);
    EXPECT_FLOAT_EQ(Weight(NextMonth(weaning), BeefGroup::YoungHeifers), Weight(NextMonth(weaning), BeefGroup::Calves));

    // Cows culled once, seven to eight months after calving, at mature weight.
    int culls = 0;
    for (int m = 1; m <= 12; ++m) {
        if (Sold(m, BeefGroup::Cows) == 0.0f) continue;
        ++culls;
        EXPECT_GT(Age(m, BeefGroup::Cows), 216.0f);
        EXPECT_LE(Age(m, BeefGroup::Cows), 246.0f);
        EXPECT_NEAR(Sold(m, BeefGroup::Cows), (0.18f - Herd.GroupLossRates(BeefGroup::Cows)) * 100.0f, 1e-3f);
        EXPECT_FLOAT_EQ(SoldWeight(m, BeefGroup::Cows), 560.0f);
        EXPECT_NEAR(Animals(NextMonth(m), BeefGroup::Cows), 100.0f - Sold(m, BeefGroup::Cows), 1e-3f);
    }
    EXPECT_EQ(culls, 1);

    // Stockers move to finishing once they weigh the initial finishing
    // weight; finishing cattle are sold once, at the final weight.
    const int fs = BeefHerdRunValues().FinishingStartMonth;
    EXPECT_GE(Weight(fs, BeefGroup::Stockers), FDCOW.InitialFinishWeight - 1.0f);
    EXPECT_FLOAT_EQ(Weight(fs, BeefGroup::Finishing), Weight(fs, BeefGroup::Stockers));
    int sales = 0;
    for (int m = 1; m <= 12; ++m) {
        if (Sold(m, BeefGroup::Finishing) == 0.0f) continue;
        ++sales;
        EXPECT_GE(SoldWeight(m, BeefGroup::Finishing), FDCOW.FinalFinishWeight - 1.0f);
        EXPECT_FLOAT_EQ(Herd.FinishedCattleWeight, SoldWeight(m, BeefGroup::Finishing));
        for (int k = 1; k <= 5; ++k) {
            const int later = WrapMonth(m + k);
            if (later != fs) {
                EXPECT_EQ(Animals(later, BeefGroup::Finishing), 0.0f) << "month " << later;
            }
        }
    }
    EXPECT_EQ(sales, 1);
}

// A cow-calf farm's stockers gain from the weaning weight to the start
// finish weight over their stocker and backgrounding periods, and are kept
// on the farm for both: weaned at 7 months in October, they are on hand the
// five months after weaning however the five months are split. Laid out for
// the stocker period alone, a farm whose stockers take longer starts its
// first year without last year's stockers, finishes and sells none of them
// that year and still keeps its calves: the year's net weight sold fell a
// tenth below the next year's here, and below none on a farm of many
// stockers.
TEST_F(BeefHerdTest, StockersStayForTheirStockerAndBackgroundingPeriods) {
    struct Case {
        int stockerMonths;
        float backgroundingMonths;
    };
    const Case cases[] = {{5, 0.0f}, {1, 4.0f}, {0, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stocker period " + std::to_string(c.stockerMonths) + ", backgrounding period " +
                     std::to_string(c.backgroundingMonths));
        SetCowCalfFarm();
        FDCOW.StockerPeriod = c.stockerMonths;
        FDCOW.BackgroundingPeriod = c.backgroundingMonths;
        SetUpBeefHerd();
        const int weaning = WrapMonth(CalvingMonth() + 7);
        for (int k = 1; k <= 11; ++k) {
            const int m = WrapMonth(weaning + k);
            EXPECT_EQ(Animals(m, BeefGroup::Stockers) > 0.0f, k <= 5) << "month " << m;
        }
        RunBeefYear(1);
        const float first = FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, 1);
        RunBeefYear(2);
        const float second = FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, 2);
        ExpectAllFinite();
        EXPECT_GT(second, 0.0f);
        EXPECT_NEAR(first, second, 0.03f * second);
    }
}

struct ReplacementCase {
    int calvingMonth;
    int purchaseMonth;  // the month before the calving month
};

TEST_F(BeefHerdTest, ReplacementHeifersAreBoughtForEveryCalvingMonthJanuaryIncluded) {
    const ReplacementCase cases[] = {{1, 12}, {6, 5}, {12, 11}};
    for (const ReplacementCase& c : cases) {
        SetCowCalfFarm(c.calvingMonth);
        FDCOW.NumberOfOlderHeifers = 10;  // fewer than the 18 cows replaced
        SetUpBeefHerd();
        Herd.BeefTransfers = {};
        UpdateBeefGroup(BeefGroup::Cows, c.purchaseMonth);
        const float expected = 0.18f * 100.0f - (1.0f - Herd.GroupLossRates(BeefGroup::Yearlings)) * 10.0f;
        EXPECT_NEAR(Bought(c.purchaseMonth, BeefGroup::Yearlings), expected, 1e-4f) << "calving month " << c.calvingMonth;
        EXPECT_FLOAT_EQ(Herd.OlderHeiferWeight, Weight(c.purchaseMonth, BeefGroup::Yearlings));
    }
}

TEST_F(BeefHerdTest, RunsDoNotDependOnTheRunBefore) {
    auto run = [] {
        SetCowCalfFarm();
        SetUpBeefHerd();
        for (int year = 1; year <= 2; ++year) RunBeefYear(year);
        return std::vector<float>(Herd.BeefGroupTables.data(),
                                  Herd.BeefGroupTables.data() + sizeof Herd.BeefGroupTables / sizeof(float));
    };
    const std::vector<float> first = run();
    // A different farm in between leaves its pasture allocation behind.
    SetBackgroundingFarm();
    SetUpBeefHerd();
    RunBeefYear(1);
    EXPECT_EQ(run(), first);
}

// ---------------------------------------------------------------------------
// Farm values the herd cannot be simulated with
// ---------------------------------------------------------------------------

// A value the growth curve or the requirements cannot take (a hand-edited
// file) would fill the herd tables with NaN: the set-up stops the run with a
// message naming the line and the value; a value just inside runs.
TEST_F(BeefHerdTest, AValueTheHerdCannotTakeStopsTheRunNamingItsLine) {
    struct Case {
        const char* what;
        float* value;
        float set;
        const char* named;  // empty: the herd is set up
    };
    const int b = FDCOW.DairyBreed;
    const Case cases[] = {
        {"mature weight 0", &FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b), 0.0f, "line 62 mature weight 0"},
        {"birth weight -999", &FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, b), -999.0f, "line 64 birth weight -999"},
        {"birth weight beyond the curve", &FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, b), 0.8f * FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b),
         "line 64 birth weight 448, line 62 mature weight 560"},
        {"a mature weight too small for the birth weight", &FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b), 0.0001f,
         "line 64 birth weight 36, line 62 mature weight 0.0001"},
        {"birth weight just inside", &FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, b), 0.79f * FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b), ""},
        {"final finishing weight -999", &FDCOW.FinalFinishWeight, -999.0f,
         "line 68 final finish weight -999"},
        {"initial finishing weight -1", &FDCOW.InitialFinishWeight, -1.0f, "line 68 start finish weight -1"},
        {"weaning weight of the mature weight", &FDCOW.WeaningWeightGoal, 560.0f,
         "line 68 weaning weight 560, line 62 mature weight 560"},
        {"weaning weight just below the mature weight", &FDCOW.WeaningWeightGoal, 559.0f, ""},
        {"replacement rate -1", &FDCOW.ExtraHeiferRate, -1.0f, "line 68 replacement rate -1"},
        {"replacement rate -0.5", &FDCOW.ExtraHeiferRate, -0.5f, ""},
        {"first lactation 99999", &FDCOW.FirstLactationPercent, 99999.0f, "line 50 first-lactation % 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCowCalfFarm();
        *c.value = c.set;
        if (!ExpectStopNamingOrNone(c.named)) continue;
        ExpectAllFinite();
    }
}

// A backgrounding farm's cattle leave each stage heavier than they came: the
// backgrounding cattle bought at the weaning weight (the breed's curve's at
// the weaning age without one) leave for finishing at the start finish
// weight, the finishing cattle at the final finish weight (1.05 times the
// mature weight without one). A stage that gains nothing would sell no
// weight it grew, and the footprints per kilogram sold would read as no
// burden: the set-up stops the run naming both weights. A stage without
// cattle is not checked.
TEST_F(BeefHerdTest, ABackgroundingStageWhoseCattleLeaveNoHeavierStopsTheRun) {
    struct Case {
        const char* what;
        float weaning, initial, final;
        int backgrounding = 120;  // head
        const char* named;        // empty: the herd is set up
    };
    const Case cases[] = {
        {"bought at the start finish weight", 380.0f, 380.0f, 620.0f, 120,
         "line 68 weaning weight 380, line 68 start finish weight 380"},
        {"bought heavier", 604.0f, 380.0f, 620.0f, 120,
         "line 68 weaning weight 604, line 68 start finish weight 380"},
        {"bought heavier, but none backgrounded", 604.0f, 380.0f, 620.0f, 0, ""},
        {"bought just lighter", 379.9f, 380.0f, 620.0f, 120, ""},
        {"finished at the start finish weight", 250.0f, 380.0f, 380.0f, 120,
         "line 68 start finish weight 380, line 68 final finish weight 380"},
        {"finished lighter", 250.0f, 380.0f, 100.0f, 120,
         "line 68 start finish weight 380, line 68 final finish weight 100"},
        {"started above the default final weight", 250.0f, 600.0f, 0.0f, 120,
         "line 68 start finish weight 600, line 68 final finish weight 588"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBackgroundingFarm();
        FDCOW.NumberOfOlderHeifers = c.backgrounding;
        FDCOW.WeaningWeightGoal = c.weaning;
        FDCOW.InitialFinishWeight = c.initial;
        FDCOW.FinalFinishWeight = c.final;
        if (!ExpectStopNamingOrNone(c.named)) continue;
        ExpectAllFinite();
    }
}

// The backgrounding farm, or the cow-calf farm, with the fixture's pasture
// scaled by `pasture`.
void SetFarmWithPasture(bool backgrounding, float pasture) {
    if (backgrounding) {
        SetBackgroundingFarm();
    } else {
        SetCowCalfFarm();
    }
    beef_test::SetPasture(pasture);
}

// A backgrounding farm buys its cattle and keeps no cows: cows would buy
// their replacements into the backgrounding cattle's place in the month
// before calving (400 backgrounding cattle a year bought as 366.7) and bear
// calves that are never sold. The set-up stops the run naming the cows and
// the farm type, whatever else the farm holds; a backgrounding farm without
// cows, and a cow-calf farm with them, run.
TEST_F(BeefHerdTest, CowsOnABackgroundingFarmStopTheRunNamingTheCowsAndTheFarmType) {
    const std::string stop = testing_support::ShippedMessageWording(100);
    struct Case {
        const char* what;
        bool backgrounding;
        int cows;
        float pasture;  // the scale of the fixture's pasture
        std::string named;  // empty: the herd is set up
    };
    const Case cases[] = {
        {"a backgrounding farm without cows", true, 0, 1.0f, ""},
        {"a backgrounding farm with 50 cows", true, 50, 1.0f, stop + " 48 cows 50, line 5 farm type 4"},
        {"a backgrounding farm with 1 cow", true, 1, 1.0f, stop + " 48 cows 1, line 5 farm type 4"},
        {"a backgrounding farm without pasture that keeps cows in no housing", true, 2, 0.0f,
         stop + " 48 cows 2, line 5 farm type 4"},
        {"a cow-calf farm with 100 cows", false, 100, 1.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFarmWithPasture(c.backgrounding, c.pasture);
        GENERAL.CowHousing = 0;
        FDCOW.NumberOfCows = c.cows;
        if (!ExpectStopNamingOrNone(c.named.c_str())) continue;
        ExpectAllFinite();
    }
}

// Cattle that are not housed leave their manure on the pasture, which a farm
// whose pasture grows in no month does not have: their excreta would go
// nowhere, and the year's books would not close. The set-up stops the run
// naming what leaves the cattle unhoused (a side's housing code of none,
// stockers, which are never housed, or no manure hauled from housing) and
// the pasture available; cattle that are housed, or that have a pasture to
// graze, run.
TEST_F(BeefHerdTest, CattleNeitherHousedNorOnAPastureThatGrowsStopTheRun) {
    struct Case {
        const char* what;
        bool backgrounding;
        float pasture;  // the scale of the fixture's pasture
        int cows, stockers, cowHousing, heiferHousing, collection;
        const char* named;  // empty: the herd is set up
    };
    const Case cases[] = {
        {"a cow-calf farm whose cows graze", false, 1.0f, 100, 60, 0, 0, 2, ""},
        {"a cow-calf farm without pasture, housed, without stockers", false, 0.0f, 100, 0, 1, 1, 2, ""},
        {"a cow-calf farm without pasture and without cow housing", false, 0.0f, 100, 0, 0, 1, 2,
         "line 48 cow housing 0 houses the suckling calves (84.4 head), young heifers (18.0 head) and cows "
         "(100.0 head) nowhere, and line 29 pasture available 0 grows no pasture in any month for them to graze"},
        {"a cow-calf farm without pasture, with stockers", false, 0.0f, 100, 60, 1, 1, 2,
         "line 59 stockers 60, which are never housed, and line 29 pasture available 0"},
        {"a backgrounding farm without pasture, housed", true, 0.0f, 0, 0, 0, 1, 2, ""},
        {"a backgrounding farm without pasture and without heifer housing", true, 0.0f, 0, 0, 1, 0, 2,
         "line 48 heifer housing 0 houses the backgrounding cattle (59.5 head) and finishing cattle (33.2 head) "
         "nowhere"},
        {"a backgrounding farm without pasture that hauls no manure", true, 0.0f, 0, 0, 1, 1, 1,
         "line 112 collection method 1 and second collection method 1 haul no manure from housing, so that no "
         "cattle count as housed, and line 29 pasture available 0"},
        {"a backgrounding farm with pasture that hauls no manure", true, 1.0f, 0, 0, 1, 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFarmWithPasture(c.backgrounding, c.pasture);
        FDCOW.NumberOfCows = c.cows;
        FDCOW.NumberOfStockers = c.stockers;
        if (c.stockers == 0 && !c.backgrounding) FDCOW.NumberOfFinishing = 60;
        GENERAL.CowHousing = c.cowHousing;
        GENERAL.HeiferHousing = c.heiferHousing;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = c.collection;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = c.collection;
        if (!ExpectStopNamingOrNone(c.named)) continue;
        ExpectAllFinite();
    }
}

// A cow-calf farm raises its young stock: its young heifers (as many as its
// yearlings) and its stockers, or its finishing cattle without stockers, are
// its cows' calves that live to weaning, its finishing cattle its stockers.
// A herd that keeps more would buy the calves it lacks twice over and sell
// less live weight than it buys (the nitrogen and carbon leaving in animals
// below none): the set-up stops the run, naming the counts and what sets the
// calves. 100 cows raise 84.4 calves at the farm's losses.
TEST_F(BeefHerdTest, ACowCalfFarmThatKeepsMoreYoungStockThanItRaisesStopsTheRun) {
    struct Case {
        const char* what;
        int cows, heifers, stockers, finishing;
        float mortality;
        const char* named;  // empty: the herd is set up
    };
    const Case cases[] = {
        {"heifers and stockers its calves cover", 100, 18, 60, 60, 1.0f, ""},
        {"heifers and finishing cattle its calves cover", 100, 18, 0, 66, 1.0f, ""},
        {"stockers beyond its calves", 100, 18, 67, 60, 1.0f,
         "line 48 older heifers 18 + line 59 stockers 67 = 85 head, more than the 84.4 calves a year of line "
         "48 "
         "cows 100 (a share of 0.156 of the calves lost: line 68 mortality factor 1, replacement rate 0)"},
        {"finishing cattle beyond its calves, without stockers", 100, 18, 0, 67, 1.0f,
         "line 48 older heifers 18 + line 59 finishing cattle 67 (raised from the calves, as the farm keeps no "
         "stockers) = 85 head, more than the 84.4 calves"},
        // The heifers alone, the farm keeping no stockers or finishing cattle.
        {"heifers beyond its calves", 100, 85, 0, 0, 1.0f,
         "line 48 older heifers 85, more than the 84.4 calves"},
        {"no cows", 0, 18, 0, 0, 1.0f, "more than the 0.0 calves a year of line 48 cows 0"},
        {"more finishing cattle than stockers", 100, 18, 60, 61, 1.0f,
         "line 59 finishing cattle 61, more than the line 59 stockers 60 they are finished from"},
        // From some 6.4 on the factor would lose more calves than are born:
        // every calf is lost, none fewer than none.
        {"every calf lost, and heifers kept", 100, 18, 0, 0, 7.0f,
         "more than the 0.0 calves a year of line 48 cows 100 (a share of 1.000 of the calves lost: line 68 "
         "mortality factor 7"},
        {"every calf lost, and no young stock kept", 100, 0, 0, 0, 7.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCowCalfFarm();
        FDCOW.NumberOfCows = c.cows;
        FDCOW.NumberOfOlderHeifers = c.heifers;
        FDCOW.NumberOfStockers = c.stockers;
        FDCOW.NumberOfFinishing = c.finishing;
        FDCOW.CattleMortalityFactor = c.mortality;
        if (!ExpectStopNamingOrNone(c.named)) continue;
        ExpectAllFinite();
        for (int m = 1; m <= 12; ++m) EXPECT_GE(Animals(m, BeefGroup::Calves), 0.0f) << "month " << m;
    }
    // A backgrounding farm buys its cattle: it keeps no cows.
    SetBackgroundingFarm();
    ASSERT_EQ(FDCOW.NumberOfCows, 0);
    ExpectStopNamingOrNone("");
}

// The cows culled after weaning are those replaced less those lost: a herd
// that loses more cows in the year than it replaces (1 % of first-lactation
// cows at a loss of 2 %) culls none; it sold a number below none before, and
// kept more cows than it had.
TEST_F(BeefHerdTest, AHerdThatLosesMoreCowsThanItReplacesCullsNone) {
    const struct {
        float firstLactation;  // [%]
        float culled;          // share of the cows
    } cases[] = {{18.0f, 0.16f}, {1.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLactation);
        SetCowCalfFarm();
        FDCOW.FirstLactationPercent = c.firstLactation;
        SetUpBeefHerd();
        Herd.BeefTransfers = {};
        int month = 0;
        for (int m = 1; m <= 12; ++m)
            if (Age(m, BeefGroup::Cows) > 216.0f && Age(m, BeefGroup::Cows) <= 246.0f) month = m;
        ASSERT_NE(month, 0);
        UpdateBeefGroup(BeefGroup::Cows, month);
        EXPECT_NEAR(Sold(month, BeefGroup::Cows), c.culled * 100.0f, 1e-3f);
        EXPECT_NEAR(Animals(NextMonth(month), BeefGroup::Cows), 100.0f - c.culled * 100.0f, 1e-3f);
    }
}

}  // namespace
