// The dairy herd: lactation week bounds and curve averages of the set-up,
// milk scaled to the target, the regrouping of calving strategy 3, heifers
// and class weights; the seasonal groups period by period; the period's
// feeding order, the lowering of mid and late lactation and the period's milk.
#include "model/herd/dairy_herd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "dairy_test_farm.h"
#include "model/herd/dairy_requirements.h"
#include "model/herd/ration_lp.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "test_support.h"

namespace {

using dairy_test::kPeriodDays;

constexpr double kWeightRatio = 650.0 / 690.0;  // Holstein of the test farm

// The curves in double precision, for averages over weeks.
double LaterMilk(double n) {
    return 33.95 * std::pow(n, 0.2208) / std::exp(0.03395 * n);
}
double FirstMilk(double n) {
    return 24.12 * std::pow(n, 0.1782) / std::exp(0.02095 * n);
}
double LaterWeight(double n) {
    return kWeightRatio * 690.0 * std::pow(n + 1.57, -0.0803) * std::exp(0.0072 * (n + 1.57));
}

template <typename F>
double WeekMean(F curve, int first, int last) {
    double sum = 0.0;
    for (int n = first; n <= last; ++n) sum += curve(n);
    return sum / (last - first + 1);
}

constexpr TraitSlot kFirst = TraitSlot::FirstLactation;
constexpr TraitSlot kLater = TraitSlot::LaterLactation;

float GroupTrait(Trait trait, AnimalGroup group, TraitSlot slot = TraitSlot::Group) {
    return FDCOW.GroupTraits(trait, group, slot);
}

class DairyHerdTest : public testing::Test {
protected:
    void SetUp() override { dairy_test::SetUpFarm(); }
};

// ---------------------------------------------------------------------------
// SetUpDairyHerd
// ---------------------------------------------------------------------------

TEST_F(DairyHerdTest, WeekBoundsFollowTheLactationGroupShares) {
    struct Range {
        int first, last;  // 0, 0: no weeks
    };
    struct Case {
        const char* name;
        float shares[4];
        Range weeks[4];
    };
    const Case cases[] = {
        {"three groups", {16, 23, 46, 15}, {{1, 9}, {10, 22}, {23, 48}, {49, 56}}},
        {"one group", {0, 85, 0, 15}, {{0, 0}, {1, 48}, {0, 0}, {49, 56}}},
        {"two groups", {0, 42, 43, 15}, {{0, 0}, {1, 24}, {25, 48}, {49, 56}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dairy_test::SetUpFarm();
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) FDCOW.LactationGroupShares(g) = c.shares[Position(g) - 1];
        SetUpDairyHerd();
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
            SCOPED_TRACE(Position(g));
            const Range& r = c.weeks[Position(g) - 1];
            const float cows = c.shares[Position(g) - 1] * 100.0f / 100.0f;
            EXPECT_FLOAT_EQ(cows * 0.35f, GroupTrait(Trait::Animals, g, kFirst));
            EXPECT_FLOAT_EQ(cows * 0.65f, GroupTrait(Trait::Animals, g, kLater));
            if (r.first == 0) {
                EXPECT_EQ(0.0f, GroupTrait(Trait::BodyWeight, g, kLater));
                continue;
            }
            EXPECT_NEAR(WeekMean(LaterWeight, r.first, r.last), GroupTrait(Trait::BodyWeight, g, kLater),
                        1e-3);
        }
    }
}

// The yearly milk of the lactating groups is the target whatever the curve
// shape (flattened after the peak above 9000 kg); the dry group keeps its
// unscaled curve milk of weeks up to 47.
TEST_F(DairyHerdTest, LactatingGroupsGiveTheTargetMilk) {
    struct Case {
        float target;
        float shares[4];
    };
    const Case cases[] = {
        {6000.0f, {16, 23, 46, 15}},  {9000.0f, {16, 23, 46, 15}}, {9001.0f, {16, 23, 46, 15}},
        {12000.0f, {16, 23, 46, 15}}, {10000.0f, {0, 85, 0, 15}},  {10000.0f, {0, 42, 43, 15}},
    };
    std::vector<double> lateToEarly;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        dairy_test::SetUpFarm();
        FDCOW.TargetMilkYield = c.target;
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) FDCOW.LactationGroupShares(g) = c.shares[Position(g) - 1];
        SetUpDairyHerd();
        double yearMilk = 0.0;
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation))
            yearMilk += GroupTrait(Trait::Animals, g) * GroupTrait(Trait::Milk, g) * 365.0;
        EXPECT_NEAR(c.target, yearMilk / 100.0, 1e-4 * c.target);
        lateToEarly.push_back(GroupTrait(Trait::Milk, DairyGroup::LateLactation, kLater) /
                              GroupTrait(Trait::Milk, DairyGroup::EarlyLactation, kLater));
    }
    // Flattening lifts late lactation against early lactation from 9000 kg on.
    EXPECT_GT(lateToEarly[2], lateToEarly[1] + 0.05);
    EXPECT_NEAR(lateToEarly[0], lateToEarly[1], 1e-5);
    // Weeks 49-56 give no milk; a dry group from week 45 has weeks 45-47 of
    // the plain curve (9000 kg: not flattened), divided over its 12 weeks.
    dairy_test::SetUpFarm();
    SetUpDairyHerd();
    EXPECT_EQ(0.0f, GroupTrait(Trait::Milk, DairyGroup::DryCows));
    dairy_test::SetUpFarm();
    FDCOW.TargetMilkYield = 9000.0f;
    FDCOW.LactationGroupShares = {{16, 23, 40, 21}};
    SetUpDairyHerd();
    EXPECT_NEAR((LaterMilk(45) + LaterMilk(46) + LaterMilk(47)) / 12.0,
                GroupTrait(Trait::Milk, DairyGroup::DryCows, kLater), 1e-4);
    EXPECT_NEAR((FirstMilk(45) + FirstMilk(46) + FirstMilk(47)) / 12.0,
                GroupTrait(Trait::Milk, DairyGroup::DryCows, kFirst), 1e-4);
}

TEST_F(DairyHerdTest, CalvingStrategyThreeKeepsFreshFirstLactationCowsApart) {
    SetUpDairyHerd();
    float before[5][3];
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
        for (TraitSlot s : Each(kFirst, kLater)) before[Position(g)][Position(s)] = GroupTrait(Trait::Animals, g, s);
    }
    dairy_test::SetUpFarm();
    FDCOW.CalvingStrategy = 3;
    SetUpDairyHerd();
    EXPECT_FLOAT_EQ(before[1][1], GroupTrait(Trait::Animals, DairyGroup::EarlyLactation, kFirst));
    EXPECT_FLOAT_EQ(before[2][1], GroupTrait(Trait::Animals, DairyGroup::MidLactation, kFirst));
    EXPECT_FLOAT_EQ(before[3][1] + before[4][1],
                    GroupTrait(Trait::Animals, DairyGroup::LateLactation, kFirst));
    EXPECT_FLOAT_EQ(before[1][2] + before[2][2] + before[3][2] + before[4][2],
                    GroupTrait(Trait::Animals, DairyGroup::LateLactation, kLater));
    for (AnimalGroup g : {DairyGroup::EarlyLactation, DairyGroup::MidLactation, DairyGroup::DryCows})
        EXPECT_EQ(0.0f, GroupTrait(Trait::Animals, g, kLater));
    EXPECT_EQ(0.0f, GroupTrait(Trait::Animals, DairyGroup::DryCows, kFirst));
    EXPECT_FLOAT_EQ(100.0f - before[1][1] - before[2][1],
                    GroupTrait(Trait::Animals, DairyGroup::LateLactation));
}

TEST_F(DairyHerdTest, HeifersAndClassWeightsFollowTheBreed) {
    FDCOW.ExtraHeiferRate = 0.1f;
    FDCOW.CattleMortalityFactor = 2.0f;
    SetUpDairyHerd();
    EXPECT_EQ(55, FDCOW.NumberOfOlderHeifers);  // 40 + trunc(1.5 x 0.1 x 100)
    EXPECT_FLOAT_EQ(55.0f, GroupTrait(Trait::Animals, DairyGroup::OlderHeifers));
    EXPECT_FLOAT_EQ(40.0f, GroupTrait(Trait::Animals, DairyGroup::YoungHeifers));
    EXPECT_NEAR(250.0 * kWeightRatio, GroupTrait(Trait::BodyWeight, DairyGroup::YoungHeifers), 1e-3);
    EXPECT_NEAR(0.8 * kWeightRatio, GroupTrait(Trait::WeightChange, DairyGroup::OlderHeifers), 1e-6);
    EXPECT_FLOAT_EQ(1.1f, GroupTrait(Trait::FibreCapacity, DairyGroup::YoungHeifers));
    EXPECT_NEAR(43.0 * kWeightRatio, Herd.CalfBirthWeight, 1e-4);
    EXPECT_EQ(Herd.CalfBirthWeight, Herd.CalfWeight);
    EXPECT_EQ(GroupTrait(Trait::BodyWeight, DairyGroup::YoungHeifers), Herd.YoungHeiferWeight);
    EXPECT_EQ(GroupTrait(Trait::BodyWeight, DairyGroup::OlderHeifers), Herd.OlderHeiferWeight);
    EXPECT_NEAR(WeekMean(LaterWeight, 23, 48), Herd.MatureCowWeight, 1e-3);  // the heaviest lactating group
    EXPECT_FLOAT_EQ(0.04f, Herd.ExtraCalfRate);
    const float losses[6] = {0.2f, 0.04f, 0.1f, 0.04f, 0.04f, 0.04f};
    for (AnimalGroup g : Each<AnimalGroup>()) EXPECT_FLOAT_EQ(losses[Position(g) - 1], Herd.GroupLossRates(g));

    // A heifer-only farm: the young heifers' weight is the mean of both
    // heifer groups, the older heifers' that of a fresh first-lactation cow.
    dairy_test::SetUpFarm();
    FDCOW.NumberOfCows = 0;
    SetUpDairyHerd();
    EXPECT_FLOAT_EQ((GroupTrait(Trait::BodyWeight, DairyGroup::YoungHeifers) +
                     GroupTrait(Trait::BodyWeight, DairyGroup::OlderHeifers)) /
                        2.0f,
                    Herd.YoungHeiferWeight);
    EXPECT_EQ(GroupTrait(Trait::BodyWeight, DairyGroup::EarlyLactation, kFirst), Herd.OlderHeiferWeight);
    EXPECT_EQ(0.0f, GroupTrait(Trait::Animals, DairyGroup::EarlyLactation));
}

TEST_F(DairyHerdTest, FarmWithoutAnimalsIsLeftAsItIs) {
    FDCOW.NumberOfCows = 0;
    FDCOW.NumberOfOlderHeifers = 0;
    FDCOW.NumberOfYoungHeifers = 0;
    FDCOW.CalvingStrategy = 1;
    const FdcowRecord fdcow = FDCOW;
    const HerdState herd = Herd;
    SetUpDairyHerd();
    UpdateDairyHerd(1);
    EXPECT_EQ(0, std::memcmp(&fdcow, &FDCOW, sizeof fdcow));
    EXPECT_EQ(0, std::memcmp(&herd, &Herd, sizeof herd));
    FeedDairyHerd(GENERAL.FarmType, GENERAL.RunControl.SimulationYear, 1, kPeriodDays, Herd.HerdMilkByYear,
                  Herd.StartStock);
    EXPECT_EQ(
        0, std::memcmp(&fdcow.FeedPropertyTable, &FDCOW.FeedPropertyTable, sizeof fdcow.FeedPropertyTable));
    EXPECT_EQ(0.0f, Herd.HerdMilkByYear(1));
}

// A body weight not above 0 (a hand-edited farm file) would put a NaN into
// every requirement: the run stops with the message naming the weight.
TEST_F(DairyHerdTest, ABodyWeightNotAboveZeroStopsTheRunNamingIt) {
    struct Case {
        const char* what;
        float* weight;
        const char* named;
    };
    const Case cases[] = {
        {"breed", &FDCOW.DairyBreedTable(DairyBreedRow::MatureWeight, FDCOW.DairyBreed),
         "line 54 breed body weight -650"},
        {"young heifers", &FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::YoungHeifers, TraitSlot::Group),
         "line 52 young heifer weight -650"},
        {"older heifers", &FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::OlderHeifers, TraitSlot::Group),
         "line 53 older heifer weight -650"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        *c.weight = -650.0f;
        testing_support::ExpectStopNaming([] { SetUpDairyHerd(); }, c.named);
    }
}

// Young heifers grow into the older heifers: heavier young heifers (a
// hand-edited weight) would lose weight as they grow, and a herd of more
// older than young heifers would sell a live weight below none. The run
// stops naming both weights, whichever was changed; equal weights run on.
TEST_F(DairyHerdTest, YoungHeifersHeavierThanTheOlderHeifersStopTheRunNamingBoth) {
    struct Case {
        float young, older;
        const char* named;  // "" for a set-up that runs on
    };
    const Case cases[] = {
        {99999.0f, 450.0f, "line 52 young heifer weight 99999, line 53 older heifer weight 450"},
        {200.0f, 199.5f, "line 52 young heifer weight 200, line 53 older heifer weight 199.5"},
        {450.0f, 450.0f, ""},
        {200.0f, 450.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        SetUp();
        FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::YoungHeifers, TraitSlot::Group) = c.young;
        FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::OlderHeifers, TraitSlot::Group) = c.older;
        if (*c.named != '\0') {
            testing_support::ExpectStopNaming([] { SetUpDairyHerd(); }, c.named);
        } else {
            EXPECT_NO_THROW(SetUpDairyHerd());
        }
    }
}

// A first-lactation share beyond 100 % gives the later lactations a negative
// number of cows and their groups negative weights: the run stops naming it.
TEST_F(DairyHerdTest, AFirstLactationShareOutsideZeroToHundredStopsTheRun) {
    for (const float share : {-1.0f, 100.5f, 99999.0f}) {
        SCOPED_TRACE(share);
        SetUp();
        FDCOW.FirstLactationPercent = share;
        testing_support::ExpectStopNaming([] { SetUpDairyHerd(); }, "line 50 first-lactation %");
    }
}

// ---------------------------------------------------------------------------
// UpdateDairyHerd
// ---------------------------------------------------------------------------

// One year of seasonal calving, period by period; group 1's milk fed is set
// to its plan whenever it holds the cows, as feeding would.
struct SeasonalPeriod {
    int group;  // the cow group of the period
    float youngHeifers;
    float daysPregnant;
    float plannedMilk;
    float cows;  // animals of the cow group
};

std::vector<SeasonalPeriod> RunSeasonalYear() {
    std::vector<SeasonalPeriod> periods;
    for (int p = 1; p <= 12; ++p) {
        UpdateDairyHerd(p);
        int group = 0;
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
            if (FDCOW.GroupAnimals(g) > 0.0f) {
                EXPECT_EQ(0, group) << "two cow groups in period " << p;
                group = Position(g);
            }
        }
        if (group == 1)
            FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::EarlyLactation, TraitSlot::Group) =
                FDCOW.GroupPlannedMilk(DairyGroup::EarlyLactation);
        periods.push_back({group, FDCOW.GroupAnimals(DairyGroup::YoungHeifers), Herd.DaysPregnant, FDCOW.GroupPlannedMilk(AxisAt<AnimalGroup>(group)),
                           FDCOW.GroupAnimals(AxisAt<AnimalGroup>(group))});
    }
    return periods;
}

// Lactation weeks at the starts of periods 1-12 under spring calving.
constexpr int kSpringWeeks[12] = {40, 44, 49, 1, 5, 9, 14, 18, 22, 27, 31, 36};

TEST_F(DairyHerdTest, SeasonalHerdMovesThroughTheGroupsTogether) {
    const int springGroups[12] = {3, 4, 4, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    struct Case {
        int strategy;
        int shift;  // periods after the spring cycle
    };
    for (const Case c : {Case{1, 0}, Case{2, 6}}) {
        SCOPED_TRACE(c.strategy);
        dairy_test::SetUpFarm();
        FDCOW.CalvingStrategy = c.strategy;
        SetUpDairyHerd();
        const std::vector<SeasonalPeriod> year = RunSeasonalYear();
        for (int p = 1; p <= 12; ++p) {
            SCOPED_TRACE(p);
            const int i = (p - 1 - c.shift + 12) % 12;
            const float w = static_cast<float>(kSpringWeeks[i]);
            EXPECT_EQ(springGroups[i], year[p - 1].group);
            EXPECT_EQ(w <= 12.0f ? 0.0f : 40.0f, year[p - 1].youngHeifers);
            EXPECT_FLOAT_EQ(std::max(0.0f, (w - 10.4f) * 7.0f), year[p - 1].daysPregnant);
            EXPECT_EQ(w >= 44.0f, year[p - 1].plannedMilk == 0.0f);
            EXPECT_EQ(100.0f, year[p - 1].cows);
        }
    }
}

// After the peak (weeks 9-13) the curves are scaled to what early lactation
// was actually fed, and that scale stays for the rest of the lactation.
TEST_F(DairyHerdTest, CurveScaleFollowsTheEarlyLactationResult) {
    FDCOW.CalvingStrategy = 1;
    SetUpDairyHerd();
    float planned[2][2];  // [fed full or half][period 6 or 7]
    for (int half = 0; half <= 1; ++half) {
        for (int p = 1; p <= 5; ++p) UpdateDairyHerd(p);
        FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::EarlyLactation, TraitSlot::Group) =
            (half ? 0.5f : 1.0f) * FDCOW.GroupPlannedMilk(DairyGroup::EarlyLactation);
        UpdateDairyHerd(6);
        planned[half][0] = FDCOW.GroupPlannedMilk(DairyGroup::MidLactation);
        UpdateDairyHerd(7);
        planned[half][1] = FDCOW.GroupPlannedMilk(DairyGroup::MidLactation);
    }
    EXPECT_NEAR(2.0f, planned[0][0] / planned[1][0], 1e-5);
    EXPECT_NEAR(2.0f, planned[0][1] / planned[1][1], 1e-5);
}

// Early lactation is planned from the target (0.9904 of it over the blended
// 43-week total, without a cap); with nothing fed yet, period 1 starts from
// the capped scale.
TEST_F(DairyHerdTest, EarlyLactationIsPlannedFromTheTarget) {
    FDCOW.CalvingStrategy = 1;
    FDCOW.TargetMilkYield = 14000.0f;
    SetUpDairyHerd();
    double T1 = 0.0;
    double T2 = 0.0;
    for (int n = 1; n <= 43; ++n) {
        T1 += 7.0 * FirstMilk(n);
        T2 += 7.0 * LaterMilk(n);
    }
    const double total = 0.35 * T1 + 0.65 * T2;
    UpdateDairyHerd(1);  // weeks 40-43, scale min(1, 0.9904 x 14000 / total) = 1
    EXPECT_NEAR(0.35 * WeekMean(FirstMilk, 40, 43) + 0.65 * WeekMean(LaterMilk, 40, 43),
                FDCOW.GroupPlannedMilk(DairyGroup::LateLactation), 1e-4);
    for (int p = 2; p <= 4; ++p) UpdateDairyHerd(p);  // weeks 1-4
    const double k = 0.9904 * 14000.0 / total;
    EXPECT_GT(k, 1.0);
    EXPECT_NEAR(k * (0.35 * WeekMean(FirstMilk, 1, 4) + 0.65 * WeekMean(LaterMilk, 1, 4)),
                FDCOW.GroupPlannedMilk(DairyGroup::EarlyLactation), 1e-4);
}

TEST_F(DairyHerdTest, HeifersGrowWithTheHerdsWeeks) {
    FDCOW.CalvingStrategy = 1;
    SetUpDairyHerd();
    const double calf = 43.0 * kWeightRatio;
    const double h = kWeightRatio * 567.0 * std::pow(2.71, -0.073) * std::exp(0.0235499) / 730.0;
    const double yearling = calf + 1.1 * h * 365.0;
    for (int p = 1; p <= 12; ++p) {
        SCOPED_TRACE(p);
        const float matureBefore = Herd.MatureCowWeight;
        UpdateDairyHerd(p);
        const int w = kSpringWeeks[p - 1];
        EXPECT_NEAR(calf + 1.1 * h * 7 * w, GroupTrait(Trait::BodyWeight, DairyGroup::YoungHeifers), 1e-3);
        EXPECT_NEAR(yearling + 0.9 * h * 7 * w, GroupTrait(Trait::BodyWeight, DairyGroup::OlderHeifers),
                    1e-3);
        EXPECT_NEAR(0.9 * h, GroupTrait(Trait::WeightChange, DairyGroup::OlderHeifers), 1e-6);
        if (w < 38) {
            EXPECT_EQ(GroupTrait(Trait::BodyWeight, DairyGroup::YoungHeifers), Herd.YoungHeiferWeight);
            EXPECT_EQ(GroupTrait(Trait::BodyWeight, DairyGroup::OlderHeifers), Herd.OlderHeiferWeight);
        } else {
            EXPECT_EQ(matureBefore, Herd.MatureCowWeight);  // from week 38 on the weights hold
        }
    }
}

// ---------------------------------------------------------------------------
// FeedDairyHerd
// ---------------------------------------------------------------------------

// The model's requirements, each call recorded.
struct RequirementCall {
    int group;
    int mode;
    float milk;
};
std::vector<RequirementCall> requirementCalls;

void RecordedRequirements(const AnimalGroup& group, const int& period, const int& mode, const float& grazing,
                          const float& energyDensity, const float& milk, float& fecalProtein,
                          const float& intake, DairyRequirementTable& rows, float& levelFactor) {
    requirementCalls.push_back({Position(group), mode, milk});
    DairyRequirements(group, period, mode, grazing, energyDensity, milk, fecalProtein, intake, rows,
                      levelFactor);
}

class FeedDairyHerdTest : public DairyHerdTest {
protected:
    void SetUp() override {
        DairyHerdTest::SetUp();
        requirementCalls.clear();
        previous_ = SetRequirementRoutines({RecordedRequirements, nullptr});
        SetUpDairyHerd();
        dairy_test::CopyGroupsForTheYear();
    }
    void TearDown() override { SetRequirementRoutines(previous_); }

    void FeedPeriod(int period) {
        requirementCalls.clear();
        FeedDairyHerd(GENERAL.FarmType, GENERAL.RunControl.SimulationYear, period, kPeriodDays,
                      Herd.HerdMilkByYear, Herd.StartStock);
    }

    // Groups in the order they were first evaluated, with the milk asked for.
    std::vector<RequirementCall> FirstCalls() const {
        std::vector<RequirementCall> first;
        for (const RequirementCall& c : requirementCalls) {
            if (first.empty() || first.back().group != c.group) first.push_back(c);
        }
        return first;
    }

    RequirementRoutines previous_{};
};

TEST_F(FeedDairyHerdTest, GroupsAreFedInTheirOrderAndThePeriodsMilkIsBooked) {
    FeedPeriod(1);
    const std::vector<RequirementCall> order = FirstCalls();
    ASSERT_EQ(6u, order.size());
    const int expected[6] = {4, 6, 5, 1, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], order[i].group);

    // Feed is ample: every group gets its planned milk, all of it is booked.
    double milk = 0.0;
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
        EXPECT_FLOAT_EQ(FDCOW.GroupPlannedMilk(g), GroupTrait(Trait::MilkFed, g));
        milk += FDCOW.GroupAnimals(g) * FDCOW.GroupPlannedMilk(g) * kPeriodDays;
    }
    EXPECT_NEAR(milk, Herd.HerdMilkByYear(1), 1e-5 * milk);
    // Every animal housed all period: all the live weight fed so far.
    EXPECT_EQ(1.0f, FDCOW.HousedLiveWeight);
    // The tables are empty for the next period.
    EXPECT_EQ(0, Herd.TableRow);
    for (int r = 1; r <= kRationRows; ++r) EXPECT_EQ(0.0f, Herd.DietTable(1, r));
}

// Early lactation fed 30 kg of 32 planned: mid and late lactation are planned
// at 30/32 of their milk in that period only.
TEST_F(FeedDairyHerdTest, EarlyLactationShortfallLowersMidAndLateLactationForOnePeriod) {
    FDCOW.GroupAnimals(DairyGroup::EarlyLactation) = 0.0f;  // its milk fed then stays from an earlier period
    FDCOW.GroupPlannedMilk(DairyGroup::EarlyLactation) = 32.0f;
    FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::EarlyLactation, TraitSlot::Group) = 30.0f;
    FeedPeriod(1);
    std::vector<RequirementCall> order = FirstCalls();
    ASSERT_EQ(5u, order.size());
    EXPECT_EQ(2, order[3].group);
    EXPECT_FLOAT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::MidLactation) * 30.0f / 32.0f, order[3].milk);
    EXPECT_FLOAT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::LateLactation) * 30.0f / 32.0f, order[4].milk);

    FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::EarlyLactation, TraitSlot::Group) = 32.0f;
    FeedPeriod(2);
    order = FirstCalls();
    EXPECT_FLOAT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::MidLactation), order[3].milk);
    EXPECT_FLOAT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::LateLactation), order[4].milk);
}

}  // namespace
