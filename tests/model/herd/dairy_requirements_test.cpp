// Requirements of a dairy group: a 650 kg cow giving 35 kg of milk worked
// out by hand, the pregnancy, heat-stress and activity switches, the intake
// modes, protein targets and supplement codes, and diets at the edges of the
// energy model.
#include "model/herd/dairy_requirements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/herd_state.h"
#include "records/records.h"

namespace {

constexpr int kPeriod = 6;  // the month the requirements are worked for

struct Animal {
    int group = 1;
    float bodyWeight = 650.0f;
    float milkFat = 3.5f;
    float fibreCapacity = 1.2f;
    float weightChange = 0.0f;
};

struct Result {
    Table<float, kAxisCount<DairyRequirementRow>, 1, DairyRequirementRow> rows;
    float fecalProtein;
    float levelFactor;
    float phosphorus;
};

class DairyRequirementsTest : public testing::Test {
protected:
    void SetUp() override {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        Herd = HerdState{};
        FDCOW.ProteinFeedingLevel = 1.0f;
        FDCOW.PhosphorusFeedingLevel = 1.0f;
        FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, Feed::CpSupplement) = 0.4f;
        FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, Feed::UdpSupplement) = 0.45f;
        GENERAL.CowHousing = 3;
        GENERAL.HeiferHousing = 3;
        for (int m = 1; m <= 12; ++m) {
            Herd.MonthlyMeanTemperature(m) = 15.0f;
            Herd.MonthlyMinTemperature(m) = 10.0f;
        }
        Herd.MatureCowWeight = 690.0f;
        Herd.CalfBirthWeight = 43.0f;
    }

    Result Evaluate(const Animal& animal, float milk, float energyDensity, float grazingShare = 0.0f,
                    int mode = 0, float intake = 0.0f) {
        const AnimalGroup g = AxisAt<AnimalGroup>(animal.group);
        FDCOW.GroupTraits(Trait::BodyWeight, g, TraitSlot::Group) = animal.bodyWeight;
        FDCOW.GroupTraits(Trait::MilkFat, g, TraitSlot::Group) = animal.milkFat;
        FDCOW.GroupTraits(Trait::FibreCapacity, g, TraitSlot::Group) = animal.fibreCapacity;
        FDCOW.GroupTraits(Trait::WeightChange, g, TraitSlot::Group) = animal.weightChange;
        Result r{};
        DairyRequirements(g, kPeriod, mode, grazingShare, energyDensity, milk, r.fecalProtein, intake,
                          Herd.DairyRequirementRows, r.levelFactor);
        for (DairyRequirementRow row : Each<DairyRequirementRow>())
            r.rows(row) = Herd.DairyRequirementRows(row, g);
        r.phosphorus = Herd.GroupPhosphorusRequirement(g);
        return r;
    }
};

// Relative closeness for single-precision results against hand values
// worked in double precision.
void ExpectNear(double expected, double actual, const char* what) {
    EXPECT_NEAR(expected, actual, 2e-5 * std::fabs(expected) + 1e-6) << what;
}

// A housed 650 kg cow in early lactation, 3.5 % fat, 35 kg of milk, not
// pregnant, no weight change, at 15 degC this month and last, on a diet of
// 1.7 Mcal NE/kg. By hand: SBW 624, SBW^0.75 125.33; activity (1.2 + 0.558
// + 0.3105 + 0.00669) x 0.65 = 1.3489; Ta = (88.426 - 11.775 + 2.61 - 77) /
// 1000 = 0.002261; NEm = 125.33 x 0.075261 + 1.3489 = 10.745 Mcal (no cold:
// LCT is -31.8 degC). Milk energy 35 x (0.3367 + 0.3512) / 0.644 = 37.39,
// Em = 2.6125, Eg = 1.0836; Dr = 10.745 / 1.7 + 37.39 / 2.6125 = 20.631 kg.
// MP = 3.8 x 125.33 + 10 x 3.3 x 35 / 0.65 = 476.3 + 1776.9 = 2251.35 g.
// Td = 0.727, Mc = 0.13 x 0.727 x 20.631 = 1.9498 kg.
TEST_F(DairyRequirementsTest, CowOf650KgGiving35KgOfMilkMatchesTheHandWorkedValues) {
    const Result r = Evaluate(Animal{}, 35.0f, 1.7f);
    ExpectNear(15.6, r.rows(DairyRequirementRow::IntakeCapacity), "capacity 0.02 x 1.2 x 650");
    ExpectNear(33.15503539849262, r.rows(DairyRequirementRow::NetEnergy), "net energy");
    ExpectNear(2.166493762897552, r.rows(DairyRequirementRow::DegradableProtein), "degradable protein");
    ExpectNear(1.0034525554180183, r.rows(DairyRequirementRow::UndegradableProtein), "undegradable protein");
    ExpectNear(20.63109074815148, r.rows(DairyRequirementRow::Intake), "intake");
    ExpectNear(1.0697441403938337, r.fecalProtein, "fecal protein");
    ExpectNear(1.0116136046518862, r.levelFactor, "intake level factor");
    ExpectNear(53.431090748151476, r.phosphorus, "phosphorus 1.3 + 20.63 + 31.5 g");
    ExpectNear(0.727, Herd.DietTdnShare, "TDN share");
    ExpectNear(1.9498443866077966, Herd.MicrobialProtein, "microbial protein");
    EXPECT_FLOAT_EQ(1.0f, Herd.IntakeAdjustmentRatio);
}

// A dry cow of 700 kg on 1.4 Mcal/kg: day 190 still takes the early
// pregnancy formulas (but counts pregnancy phosphorus), day 191 the late
// ones; day 260 adds 276.7 g of metabolizable protein, day 259 does not.
TEST_F(DairyRequirementsTest, PregnancySwitchesAtDays190And260) {
    struct Case {
        float daysPregnant;
        double intake;
        double undegradable;
        double phosphorus;
    };
    const Case cases[] = {
        {190.0f, 9.122337985866748, 0.09139976528443677, 12.284627559852858},
        {191.0f, 9.84274008809381, 0.16359005494796908, 13.042728489804162},
        {259.0f, 10.488941405748719, 0.2653663371458801, 16.718730923048675},
        {260.0f, 10.498444366302468, 0.5435630471782024, 16.763545088046072},
    };
    const Animal dryCow{4, 700.0f, 0.0f, 1.6f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysPregnant);
        Herd.GroupDaysPregnant = c.daysPregnant;
        const Result r = Evaluate(dryCow, 0.0f, 1.4f);
        ExpectNear(c.intake, r.rows(DairyRequirementRow::Intake), "intake");
        ExpectNear(c.undegradable, r.rows(DairyRequirementRow::UndegradableProtein), "undegradable protein");
        ExpectNear(c.phosphorus, r.phosphorus, "phosphorus");
    }
}

// Heat stress acts only above a monthly mean of 20 degC: a warm night
// (minimum of 20 or more) cuts the intake capacity to 0.95 K, a cool one
// blends toward 1; a warm previous month enters acclimatisation with its
// comfort index.
TEST_F(DairyRequirementsTest, HeatStressAndAcclimatisationFollowTheMonthlyTemperatures) {
    struct Case {
        const char* name;
        float mean;
        float minimum;
        float previousMean;
        double capacity;
        double intake;
    };
    const Case cases[] = {
        {"mean of exactly 20", 20.0f, 15.0f, 15.0f, 15.6, 20.63109074815148},
        {"warm nights", 25.0f, 21.0f, 15.0f, 14.031150279884164, 20.97995383408722},
        {"cool nights", 25.0f, 15.0f, 15.0f, 15.392407968390568, 20.97995383408722},
        {"warm month before", 15.0f, 10.0f, 24.0f, 15.6, 20.40073487433581},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Herd.MonthlyMeanTemperature(kPeriod) = c.mean;
        Herd.MonthlyMinTemperature(kPeriod) = c.minimum;
        Herd.MonthlyMeanTemperature(kPeriod - 1) = c.previousMean;
        const Result r = Evaluate(Animal{}, 35.0f, 1.7f);
        ExpectNear(c.capacity, r.rows(DairyRequirementRow::IntakeCapacity), "capacity");
        ExpectNear(c.intake, r.rows(DairyRequirementRow::Intake), "intake");
    }
}

// Activity: grazing (code 3) walks more than housing; a dry lot (code 2)
// counts whatever the grazing share.
TEST_F(DairyRequirementsTest, ActivityFollowsGrazingAndDryLotHousing) {
    struct Case {
        const char* name;
        int cowHousing;
        float grazingShare;
        double intake;
    };
    const Case cases[] = {
        {"housed", 3, 0.0f, 20.63109074815148},
        {"grazing", 3, 0.3f, 20.82907692462207},
        {"dry lot", 1, 0.0f, 20.98323780697501},
        {"dry lot and grazing", 1, 0.3f, 20.98323780697501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GENERAL.CowHousing = c.cowHousing;
        const Result r = Evaluate(Animal{}, 35.0f, 1.7f, c.grazingShare);
        ExpectNear(c.intake, r.rows(DairyRequirementRow::Intake), "intake");
    }
}

// With the intake given (mode 2), the protein rows, the intake row and the
// phosphorus follow it; the energy row keeps the predicted intake.
TEST_F(DairyRequirementsTest, GivenIntakeDrivesEverythingButTheEnergyRow) {
    FDCOW.DietCrudeProteinTarget(DairyGroup::EarlyLactation) = 0.17f;
    const Result predicted = Evaluate(Animal{}, 35.0f, 1.7f);
    const float twice = 2.0f * predicted.rows(DairyRequirementRow::Intake);
    const Result given = Evaluate(Animal{}, 35.0f, 1.7f, 0.0f, 2, twice);
    EXPECT_FLOAT_EQ(predicted.rows(DairyRequirementRow::NetEnergy),
                    given.rows(DairyRequirementRow::NetEnergy));
    EXPECT_FLOAT_EQ(twice, given.rows(DairyRequirementRow::Intake));
    ExpectNear(0.17 * twice, given.rows(DairyRequirementRow::UndegradableProtein), "target x intake");
    ExpectNear(74.06218149630295, given.phosphorus, "phosphorus with the given intake");
    ExpectNear(1.5766500400759154, given.fecalProtein, "fecal protein with the given intake");
}

TEST_F(DairyRequirementsTest, ProteinRowTakesTheTargetUnlessNoSupplementCarriesProtein) {
    FDCOW.DietCrudeProteinTarget(DairyGroup::EarlyLactation) = 0.17f;
    ExpectNear(3.5072854271857516,
               Evaluate(Animal{}, 35.0f, 1.7f).rows(DairyRequirementRow::UndegradableProtein),
               "0.17 x 20.631");
    FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, Feed::CpSupplement) = 0.0f;
    FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, Feed::UdpSupplement) = 0.0f;
    EXPECT_FLOAT_EQ(1e-08f, Evaluate(Animal{}, 35.0f, 1.7f).rows(DairyRequirementRow::UndegradableProtein));
}

// A grain diet (supplement code 1) lowers the fibre coefficient to 0.01025
// and scales the milk requirements by the group's factor; the adjustment
// ratio puts the unscaled milk energy back.
TEST_F(DairyRequirementsTest, SupplementCodeAppliesTheMilkRequirementFactor) {
    FDCOW.OtherSupplementCode = 1;
    FDCOW.MilkRequirementFactors(DairyGroup::EarlyLactation) = 0.9f;
    const Result r = Evaluate(Animal{}, 35.0f, 1.7f);
    ExpectNear(7.995, r.rows(DairyRequirementRow::IntakeCapacity), "0.01025 x 1.2 x 650");
    ExpectNear(19.200052678669472, r.rows(DairyRequirementRow::Intake), "intake");
    ExpectNear(30.566165756248974, r.rows(DairyRequirementRow::NetEnergy), "net energy");
    ExpectNear(52.000052678669476, r.phosphorus, "phosphorus");
    ExpectNear(1.0745330282906898, Herd.IntakeAdjustmentRatio, "adjustment ratio");

    FDCOW.OtherSupplementCode = 0;  // code 0 ignores the factors
    ExpectNear(20.63109074815148, Evaluate(Animal{}, 35.0f, 1.7f).rows(DairyRequirementRow::Intake),
               "intake");
}

// Heifers: growth energy and protein, pregnancy of older heifers (day 91
// under random calving) with the conceptus, and growth phosphorus.
TEST_F(DairyRequirementsTest, GrowingHeifersMatchTheHandWorkedValues) {
    struct Case {
        const char* name;
        Animal heifer;
        float energyDensity;
        float daysPregnant;
        double rows[5];
        double fecalProtein;
        double phosphorus;
    };
    const Case cases[] = {
        {"older heifer, 91 days pregnant",
         {6, 450.0f, 0.0f, 1.1f, 0.8f},
         1.3f,
         91.0f,
         {9.9, 12.86326601333621, 0.9071591225536397, 0.05924928333972146, 10.415144920248448},
         0.5175763624831315,
         13.639440318455538},
        {"young heifer",
         {5, 200.0f, 0.0f, 1.1f, 0.75f},
         1.4f,
         0.0f,
         {4.4, 6.7493218210829955, 0.4695407593367023, 0.14308726505129737, 5.127234693072459},
         0.27227679639711627,
         9.966687066954858},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Herd.GroupDaysPregnant = c.daysPregnant;
        const Result r = Evaluate(c.heifer, 0.0f, c.energyDensity);
        for (DairyRequirementRow row : Each<DairyRequirementRow>())
            ExpectNear(c.rows[Position(row) - 1], r.rows(row), "row");
        ExpectNear(c.fecalProtein, r.fecalProtein, "fecal protein");
        ExpectNear(c.phosphorus, r.phosphorus, "phosphorus");
        EXPECT_FLOAT_EQ(1.0f, r.levelFactor);
    }
}

// A gain of thousands of kg a day, or a heifer far heavier than her breed's
// mature cows, takes the gain's energy beyond what its protein equation
// holds: the gain then lays down no protein, never less than none, so her
// fecal protein is that of her maintenance and her intake, 0.25 x 3.8 SBW^0.75
// / 1000 + 0.09 (1 - Td) x intake [kg/day], and not below 0. On a diet so
// rich in energy that the digestibility equation digests more than its dry
// matter (Td above 1), the indigestible share is none, not less than none.
TEST_F(DairyRequirementsTest, AGainBeyondItsProteinEquationLaysDownNoLessThanNoProtein) {
    struct Case {
        const char* name;
        Animal heifer;
    };
    const Case cases[] = {
        {"older heifer gaining 5000 kg a day", {6, 450.0f, 0.0f, 1.1f, 5000.0f}},
        {"older heifer gaining 99999 kg a day", {6, 450.0f, 0.0f, 1.1f, 99999.0f}},
        {"young heifer of 2 t gaining 1 kg a day", {5, 2000.0f, 0.0f, 1.1f, 1.0f}},
        {"older heifer of 20 t gaining 0.8 kg a day", {6, 20000.0f, 0.0f, 1.1f, 0.8f}},
    };
    for (const float energyDensity : {1.4f, 4.0f}) {
        const double indigestible = std::max(0.0, 1.0 - (0.31 * energyDensity + 0.2));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(energyDensity) + " Mcal/kg");
            const Result r = Evaluate(c.heifer, 0.0f, energyDensity);
            const double intake = r.rows(DairyRequirementRow::Intake);
            const double maintenance = 3.8 * std::pow(0.96 * c.heifer.bodyWeight, 0.75);
            const double expected = 0.25 * maintenance / 1000.0 + 0.09 * indigestible * intake;
            if (indigestible > 0.0) {
                ExpectNear(expected, r.fecalProtein, "fecal protein");
            } else {
                // The microbial terms cancel only to the float rounding of the large
                // microbial protein of such an intake: a few percent of her maintenance's.
                EXPECT_NEAR(expected, r.fecalProtein, 0.05 * expected);
            }
            EXPECT_GT(r.fecalProtein, 0.0f);
        }
    }
}

// Diets at the edges of the energy model give finite requirements: no
// energy at all, a diet whose growth density is exactly 0 for a growing
// heifer, and a milk factor of 0.
TEST_F(DairyRequirementsTest, EdgeDietsGiveFiniteRequirements) {
    struct Case {
        const char* name;
        Animal animal;
        float milk;
        float energyDensity;
        float milkFactor;
    };
    const float noGrowthDensity = 0.4578f / 0.9067f;
    const Case cases[] = {
        {"diet without energy", Animal{}, 35.0f, 0.0f, 1.0f},
        {"growth density 0", {6, 450.0f, 0.0f, 1.1f, 0.8f}, 0.0f, noGrowthDensity, 1.0f},
        {"milk factor 0", Animal{}, 35.0f, 1.7f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FDCOW.OtherSupplementCode = 1;
        FDCOW.MilkRequirementFactors(AxisAt<AnimalGroup>(c.animal.group)) = c.milkFactor;
        Herd.GroupDaysPregnant = c.animal.group == 6 ? 200.0f : 0.0f;
        const Result r = Evaluate(c.animal, c.milk, c.energyDensity);
        for (DairyRequirementRow row : Each<DairyRequirementRow>())
            EXPECT_TRUE(std::isfinite(r.rows(row))) << "row " << Position(row);
        EXPECT_TRUE(std::isfinite(r.fecalProtein));
        EXPECT_TRUE(std::isfinite(r.levelFactor));
        EXPECT_TRUE(std::isfinite(r.phosphorus));
        EXPECT_TRUE(std::isfinite(Herd.IntakeAdjustmentRatio));
        EXPECT_GT(r.rows(DairyRequirementRow::Intake), 0.0f);
    }
    // Without the milk factor the ration still carries the whole milk energy:
    // 35 x 0.6879 / 0.644 = 37.386 Mcal over Em 2.6125 on top of the intake.
    const Result r = Evaluate(Animal{}, 35.0f, 1.7f);
    const double intake = r.rows(DairyRequirementRow::Intake);
    ExpectNear((intake + 37.38586956521739 / 2.6125) / intake, Herd.IntakeAdjustmentRatio,
               "adjustment ratio");
}

}  // namespace
