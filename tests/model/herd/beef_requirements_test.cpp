// Beef requirements: worked cases of every kind of animal against values
// worked out independently, and the turns of the model (weight loss, cold,
// pregnancy, calves' milk, capacity without grain, crude-protein target).
#include "model/herd/beef_requirements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "beef_test_farm.h"
#include "model/herd_state.h"
#include "records/records.h"

namespace {

struct Animal {
    int group;
    int month;
    float weight;  // [kg]
    float score;   // body condition
    float age;     // [days]
    float gain;    // target [kg/day]
    float gainRatio;
    float fibre;  // capacity [% of body weight]
    float grazed;
    float milkYield;  // of the group [kg/day]
    float cowMilk;    // of the cows in the month [kg/day]
};

struct Result {
    float capacity, energy, degradable, undegradable, predicted, phosphorus, milk, daysPregnant;
};

class BeefRequirementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        beef_test::SetCowCalfFarm();
        Herd.HerdBreedRow = 7;
        FDCOW.FinalFinishWeight = 588.0f;
        GENERAL.HeiferHousing = 0;
        GENERAL.CowHousing = 0;
        for (AnimalGroup g : Each<AnimalGroup>()) {
            for (BeefOption o : Each<BeefOption>()) FDCOW.BeefManagement(o, g) = 0;
        }
        FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::Finishing) =
            1;  // finishing cattle are fed grain
    }

    void Place(const Animal& a) {
        auto& t = Herd.BeefGroupTables;
        const int m = a.month;
        const AnimalGroup g = AxisAt<AnimalGroup>(a.group);
        t(BeefTable::BodyWeight, m, g) = a.weight;
        t(BeefTable::FatFreeWeight, m, g) = 0.891f * a.weight * (1.0f - 0.0377f * a.score);
        t(BeefTable::AgeDays, m, g) = a.age;
        t(BeefTable::TargetGain, m, g) = a.gain;
        t(BeefTable::GainRatio, m, g) = a.gainRatio;
        t(BeefTable::FiberCapacity, m, g) = a.fibre;
        t(BeefTable::Grazed, m, g) = a.grazed;
        t(BeefTable::MilkYield, m, g) = a.milkYield;
        if (g != BeefGroup::Cows) t(BeefTable::MilkYield, m, BeefGroup::Cows) = a.cowMilk;
    }

    Result Evaluate(const Animal& a, float density, int mode = 0, float intake = 0.0f) {
        Place(a);
        float milk = -1.0f;
        float unused = 0.0f;
        BeefRequirements(AxisAt<AnimalGroup>(a.group), a.month, mode, 0.0f, density, milk, unused, intake);
        const auto& t = Herd.BeefGroupTables;
        const int m = a.month;
        const AnimalGroup g = AxisAt<AnimalGroup>(a.group);
        return {t(BeefTable::IntakeCapacity, m, g),
                t(BeefTable::EnergyNeed, m, g),
                t(BeefTable::DegradableProteinNeed, m, g),
                t(BeefTable::UndegradableProteinNeed, m, g),
                t(BeefTable::PredictedIntake, m, g),
                t(BeefTable::PhosphorusNeed, m, g),
                milk,
                Herd.GroupDaysPregnant};
    }
};

void ExpectClose(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 3e-4 * std::fabs(expected) + 1e-6) << what;
}

// Values worked out by hand, in double precision, from the model's
// equations for a temperate year (monthly means -3 ... 22 degC, maxima 6 degC
// above) and a breed of 560 kg mature weight and 36 kg calves.
struct WorkedCase {
    std::string name;
    Animal animal;
    int farmType;
    float density;  // [Mcal/kg DM]
    bool ionophore;
    bool dryLot;  // the group's housing is a dry lot (cooling level 1)
    Result expected;
};

TEST_F(BeefRequirementsTest, WorkedCasesOfEveryKindOfAnimal) {
    // clang-format off
    const WorkedCase cases[] = {
        {"housed steer growing 0.9 kg/day",
         {4, 10, 350.0f, 5.0f, 400.0f, 0.9f, 1.0f, 1.4f, 0.0f, 0.0f, 0.0f},
         3, 1.6f, false, false,
         {5.1041667f, 11.2805200f, 0.7483677f, 0.1514795f, 7.4439754f, 16.4460461f, 0.0f, 0.0f}},
        {"grazing cow two months after calving",
         {3, 5, 500.0f, 5.5f, 61.0f, 0.0f, 1.0f, 1.3f, 1.0f, 8.38f, 0.0f},
         3, 1.4f, false, false,
         {6.7708333f, 15.6571425f, 1.0860871f, 0.2661225f, 11.8597238f, 22.8558824f, 8.38f, 0.0f}},
        {"grazing calf drinking 6 kg of milk",
         {1, 7, 150.0f, 5.0f, 122.0f, 0.8f, 1.0f, 1.45f, 1.0f, 0.0f, 6.0f},
         3, 1.5f, false, false,
         {2.265625f, 3.2521963f, 0.3280771f, 0.0327176f, 3.4154930f, 0.0f, 6.0f, 0.0f}},
        {"finishing steer in a warm summer on a dry lot, with an ionophore",
         {6, 8, 500.0f, 5.0f, 450.0f, 1.4f, 1.0f, 1.1f, 0.0f, 0.0f, 0.0f},
         3, 1.9f, true, true,
         {5.7291667f, 20.9829758f, 0.8866657f, 0.3240736f, 11.4897007f, 21.3539322f, 0.0f, 0.0f}},
        {"thin pregnant cow in January losing weight",
         {3, 1, 480.0f, 4.5f, 300.0f, 0.0f, 0.9f, 1.1f, 0.0f, 0.0f, 0.0f},
         3, 1.2f, false, false,
         {5.5f, 10.0293310f, 0.7288160f, 0.0654678f, 8.8210656f, 15.7647056f, 0.0f, 215.0f}},
        {"pregnant replacement heifer",
         {5, 12, 420.0f, 5.0f, 600.0f, 0.4f, 1.0f, 1.2f, 0.0f, 0.0f, 0.0f},
         3, 1.3f, false, false,
         {5.25f, 11.2340804f, 0.7926219f, 0.0590243f, 9.1001363f, 13.2123739f, 0.0f, 150.0f}},
        {"backgrounding heifer of the same age",
         {5, 12, 420.0f, 5.0f, 600.0f, 0.4f, 1.0f, 1.2f, 0.0f, 0.0f, 0.0f},
         4, 1.3f, false, false,
         {5.25f, 10.3995035f, 0.7341483f, 0.0629740f, 8.4287983f, 13.3821332f, 0.0f, 0.0f}},
    };
    // clang-format on
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        GENERAL.FarmType = c.farmType;
        FDCOW.BeefManagement(BeefOption::Ionophore, AxisAt<AnimalGroup>(c.animal.group)) =
            c.ionophore ? 1 : 0;
        GENERAL.HeiferHousing = c.dryLot ? 1 : 0;
        FDCOW.CoolingLevel = c.dryLot ? 1 : 0;
        const Result r = Evaluate(c.animal, c.density);
        ExpectClose(r.capacity, c.expected.capacity, "intake capacity");
        ExpectClose(r.energy, c.expected.energy, "energy need");
        ExpectClose(r.degradable, c.expected.degradable, "degradable protein");
        ExpectClose(r.undegradable, c.expected.undegradable, "undegradable protein");
        ExpectClose(r.predicted, c.expected.predicted, "predicted intake");
        ExpectClose(r.phosphorus, c.expected.phosphorus, "phosphorus");
        EXPECT_FLOAT_EQ(r.milk, c.expected.milk);
        EXPECT_FLOAT_EQ(r.daysPregnant, c.expected.daysPregnant);
        FDCOW.BeefManagement(BeefOption::Ionophore, AxisAt<AnimalGroup>(c.animal.group)) = 0;
    }
}

TEST_F(BeefRequirementsTest, CowLosingWeightNeedsLessEnergyThanOneHoldingIt) {
    const Animal holding{3, 1, 480.0f, 4.5f, 300.0f, 0.0f, 1.0f, 1.1f, 0.0f, 0.0f, 0.0f};
    Animal losing = holding;
    losing.gainRatio = 0.8f;  // a gain of -0.2 kg/day
    const float held = Evaluate(holding, 1.2f).energy;
    const float lost = Evaluate(losing, 1.2f).energy;
    EXPECT_LT(lost, held);
    // The tissue lost supplies (3.2855 + 0.5381 x 4.5) x 0.2 / 0.6 Mcal of
    // net energy, worth that amount over the lactation efficiency of the diet.
    const float fm = 1.095f * 1.2f + 0.751f;
    const float tissueEnergy = (3.2855f + 0.5381f * 4.5f) * 0.2f / 0.6f;
    EXPECT_NEAR(held - lost, 1.2f * tissueEnergy / fm, 0.05f);
}

TEST_F(BeefRequirementsTest, ColdStressStartsBelowTheLowerCriticalTemperatureOfTheMonthsMaximum) {
    // A calf of 20 days: thin tissue insulation puts its lower critical
    // temperature at 39 - 4.25 x (8.859 + 2.5) = -9.28 degC.
    const Animal calf{1, 1, 60.0f, 5.0f, 20.0f, 0.7f, 1.0f, 1.5f, 0.0f, 0.0f, 5.0f};
    auto energyAt = [&](float maximum) {
        Herd.MonthlyMaxTemperature(1) = maximum;
        return Evaluate(calf, 1.5f, 2, 1.0f).energy;  // given intake: microbial protein fixed
    };
    const float mild = energyAt(-5.0f);
    EXPECT_FLOAT_EQ(energyAt(-9.0f), mild);
    const float insulation = 7.36f - 0.296f * 0.4444f + 2.55f * 0.64f + 2.5f;
    const float lowerCritical = 39.0f - insulation * 5.0f * 0.85f;
    const float area = 0.09f * std::pow(60.0f, 0.67f);
    EXPECT_NEAR(energyAt(-15.0f) - mild, 0.68f * area * (lowerCritical + 15.0f) / insulation, 1e-3f);
}

TEST_F(BeefRequirementsTest, PregnancyStartsAfterEightyFiveDaysForCowsAndFourHundredFiftyForHeifers) {
    struct Case {
        int group;
        int farmType;
        float age;
        float daysPregnant;
    };
    const Case cases[] = {
        {3, 3, 85.0f, 0.0f},   {3, 3, 100.0f, 15.0f}, {5, 3, 450.0f, 0.0f},
        {5, 3, 500.0f, 50.0f}, {5, 4, 700.0f, 0.0f},  {4, 3, 700.0f, 0.0f},
    };
    for (const Case& c : cases) {
        GENERAL.FarmType = c.farmType;
        const Animal a{c.group, 6, 450.0f, 5.0f, c.age, 0.3f, 1.0f, 1.2f, 0.0f, 0.0f, 0.0f};
        EXPECT_FLOAT_EQ(Evaluate(a, 1.4f).daysPregnant, c.daysPregnant)
            << "group " << c.group << " farm type " << c.farmType << " age " << c.age;
    }
}

TEST_F(BeefRequirementsTest, CalvesCountTheMilkTheyDrinkExceptWithAGivenIntake) {
    const Animal suckling{1, 6, 140.0f, 5.0f, 100.0f, 0.9f, 1.0f, 1.5f, 1.0f, 0.0f, 7.0f};
    Animal weaned = suckling;
    weaned.cowMilk = 0.0f;
    const Result withMilk = Evaluate(suckling, 1.5f);
    const Result without = Evaluate(weaned, 1.5f);
    EXPECT_FLOAT_EQ(withMilk.milk, 7.0f);
    // The milk's dry matter is not feed: predicted feed intake falls by it.
    EXPECT_NEAR(without.predicted - withMilk.predicted, 0.123f * 7.0f, 1e-4f);
    EXPECT_LT(withMilk.energy, without.energy);
    // With the intake given, the whole intake is feed.
    EXPECT_FLOAT_EQ(Evaluate(suckling, 1.5f, 2, 3.0f).predicted, 3.0f);
}

// A calf whose dam gives more milk than its whole need eats no feed, never
// less than none: its predicted feed intake, its microbial protein and the
// degradable protein its ration must hold stay at 0 or above, however much
// milk the breed's peak yield gives.
TEST_F(BeefRequirementsTest, ACalfOnMoreMilkThanItNeedsEatsNoFeed) {
    Animal suckling{1, 6, 140.0f, 5.0f, 100.0f, 0.9f, 1.0f, 1.5f, 1.0f, 0.0f, 0.0f};
    const float unfed = Evaluate(suckling, 1.5f).predicted;  // the whole need, in feed
    const struct {
        float cowMilk;  // [kg/day]
        float predicted;
    } cases[] = {
        {7.0f, unfed - 0.123f * 7.0f},
        {unfed / 0.123f, 0.0f},
        {99999.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cowMilk);
        suckling.cowMilk = c.cowMilk;
        const Result r = Evaluate(suckling, 1.5f);
        EXPECT_NEAR(r.predicted, c.predicted, 1e-4f);
        EXPECT_GE(Herd.MicrobialProtein, 0.0f);
        EXPECT_GE(r.degradable, 0.0f);
        if (c.cowMilk == 99999.0f) {
            EXPECT_EQ(Herd.MicrobialProtein, 0.0f);
        }
    }
}

TEST_F(BeefRequirementsTest, FinishingCattleWithoutGrainHaveNoFillLimit) {
    const Animal steer{6, 9, 450.0f, 5.0f, 480.0f, 1.2f, 1.0f, 1.2f, 0.0f, 0.0f, 0.0f};
    EXPECT_NEAR(Evaluate(steer, 1.6f).capacity, 1.2f / 100.0f * 450.0f / 0.96f, 1e-4f);
    FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::Finishing) = 0;
    EXPECT_FLOAT_EQ(Evaluate(steer, 1.6f).capacity, 100.0f);
}

TEST_F(BeefRequirementsTest, CrudeProteinTargetSetsTheProteinRowFromTheIntake) {
    const Animal steer{4, 10, 350.0f, 5.0f, 400.0f, 0.9f, 1.0f, 1.4f, 0.0f, 0.0f, 0.0f};
    FDCOW.DietCrudeProteinTarget(BeefGroup::Stockers) = 0.13f;
    EXPECT_NEAR(Evaluate(steer, 1.6f).undegradable, 0.13f * 7.4439754f, 1e-3f);
    EXPECT_FLOAT_EQ(Evaluate(steer, 1.6f, 2, 8.0f).undegradable, 0.13f * 8.0f);
}

TEST_F(BeefRequirementsTest, DietWithoutEnergyGivesFiniteRequirements) {
    const Animal steer{4, 10, 350.0f, 5.0f, 400.0f, 0.9f, 1.0f, 1.4f, 0.0f, 0.0f, 0.0f};
    const Result r = Evaluate(steer, 0.0f);
    for (float v : {r.energy, r.degradable, r.undegradable, r.predicted, r.phosphorus})
        EXPECT_TRUE(std::isfinite(v));
}

// A diet of 0.5 Mcal a kilogram or less keeps no energy in tissue: its net
// energy for gain, 0.9067 d - 0.4578, is none or less. Its quotient of the
// retained energy took the predicted intake, and the microbial protein
// with it, below none, and the ration programme then fed the cattle
// nothing. Such a diet asks for the intake of the steer's maintenance
// alone, as for a steer that is not to gain; above it the gain asks for
// more.
TEST_F(BeefRequirementsTest, ADietTooPoorToKeepEnergyInTissueAsksForTheMaintenanceIntakeAlone) {
    const Animal growing{4, 10, 350.0f, 5.0f, 400.0f, 0.9f, 1.0f, 1.4f, 0.0f, 0.0f, 0.0f};
    Animal holding = growing;
    holding.gainRatio = 0.0f;
    for (const float density : {0.3f, 0.45f, 0.5f}) {
        SCOPED_TRACE(density);
        const float kept = Evaluate(holding, density).predicted;
        const float keptMicrobial = Herd.MicrobialProtein;
        EXPECT_GT(kept, 0.0f);
        EXPECT_GT(keptMicrobial, 0.0f);
        EXPECT_EQ(Evaluate(growing, density).predicted, kept);
        EXPECT_EQ(Herd.MicrobialProtein, keptMicrobial);
    }
    EXPECT_GT(Evaluate(growing, 0.6f).predicted, Evaluate(holding, 0.6f).predicted);
}

TEST(BreedMilkEntry, TenthBreedTakesTheValuesOfTheLaterBreeds) {
    EXPECT_EQ(BreedMilkEntry(1), 1);
    EXPECT_EQ(BreedMilkEntry(9), 9);
    EXPECT_EQ(BreedMilkEntry(10), 9);
    EXPECT_FLOAT_EQ(BreedMilkFat(BreedMilkEntry(10)), 4.0f);
    EXPECT_FLOAT_EQ(BreedMilkProtein(BreedMilkEntry(10)), 3.8f);
}

}  // namespace
