// Barn methane, carbon dioxide, hydrogen sulfide and VOC: the enteric
// methane equations, barn capture, manure methane of each housing kind, the
// housed manure and its volatile solids, the carbon rows beside the series,
// the sulfur left in the manure and the VOC pool of the day.
#include "model/manure/barn_gases.h"

#include <gtest/gtest.h>

#include <cmath>

#include "housing_test_support.h"
#include "model/manure/housing_emissions.h"

namespace {

using namespace housing_test;

// Carbon of the housed manure [kg C] more than any barn below gives off, so
// that the barn's gases follow their equations alone.
constexpr float kAmpleCarbon = 1.0e9f;

class BarnGasesTest : public HousingTest {
protected:
    // One group of 100 cows eating 20 kg DM a day at 600 kg, no enteric
    // methane (no energy intake to its equation), 790 t of manure DM with
    // 60 t of sand bedding: 2000 kg of housed manure DM a day with 0.84 of
    // it volatile solids.
    static void OneGroupNoEnteric(float mean) {
        HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::None);
        for (AnimalGroup g : Each<AnimalGroup>()) SetGroup(g, {0, 0, 0, 0, 0});
        SetGroup(DairyGroup::EarlyLactation, {100, 20.0f, 600, 1.375f, 0});
        MANURE.CollectedManureYear(1) = 790.0f;
        ConstantWeather(mean, 10.0f, 3.0f);
    }

    static HousingLayout Layout(float f, float a1, float a2, float a3 = 0.0f, float a4 = 0.0f) {
        HousingLayout set{};
        set.CowManureShare = f;
        set.HousingAreas = {{a1, a2, a3, a4}};
        set.EmittingAreaFactor = {{1, 1, 1, 1}};
        return set;
    }
};

TEST_F(BarnGasesTest, EntericMethaneFollowsTheFarmsEquation) {
    struct Case {
        const char* name;
        int farmType, animalType;
        float adjustment;
        // tables 1 animals, 2, 4 diet ratio, 5 energy intake, 6 intake, 7 body weight, 9, 10, 11
        float t1, t2, t4, t5, t6, t7, t9, t10, t11;
        float expected;  // [kg CH4 per head and day]
    };
    const Case cases[] = {
        // 45.98 (1 - exp(-(0.0045 - 0.0011 x 1.375) 250)) 0.018
        {"dairy", 2, 0, 1.0f, 50, 0, 1.375f, 250, 20, 620, 0, 0, 0, 0.43546692f},
        {"dairy, adjusted", 2, 0, 0.9f, 50, 0, 1.375f, 250, 20, 620, 0, 0, 0, 0.39192023f},
        // 36.8 (1 - exp(-(0.0045 - 0.0022) 120)) 0.018
        {"beef cow-calf", 3, 1, 1.0f, 80, 0, 2.0f, 120, 12, 550, 0, 0, 0, 0.15976231f},
        // (0.21 x 350 + 10.1 + 0.36 x 64 - 69.2 x 0.05 + 13 x 0.6 / 0.3 - 4.9 x 1.2 / 0.3) / 1000
        {"backgrounding, type 1", 4, 1, 1.0f, 30, 1.2f, 0, 0, 8, 350, 0.6f, 0.3f, 0.05f, 0.10958f},
        // The same diet without its divisor goes without the two diet terms.
        {"backgrounding, type 1, no divisor", 4, 1, 1.0f, 30, 1.2f, 0, 0, 8, 350, 0.6f, 0.0f, 0.05f,
         0.10318f},
        // (0.12 x 350 + 71.5 + 0.1 x 512 - 244.8 x 0.000125) / 1000
        {"backgrounding, type 0", 4, 0, 1.0f, 30, 1.2f, 0, 0, 8, 350, 0.6f, 0.3f, 0.05f, 0.1646694f},
        {"no animals", 2, 0, 1.0f, 0, 0, 1.375f, 250, 20, 620, 0, 0, 0, 0.0f},
        // Diets far outside the equations take them below 0; the animals give off none:
        // 13 x 0.6 / 0.001 - 4.9 x 2 / 0.001 grams, and 244.8 x 1 grams of fat.
        {"backgrounding, type 1, almost no divisor", 4, 1, 1.0f, 30, 2.0f, 0, 0, 8, 350, 0.6f, 0.001f, 0.05f,
         0.0f},
        {"backgrounding, type 0, all fat", 4, 0, 1.0f, 30, 1.2f, 0, 0, 8, 350, 0.6f, 0.3f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ResetRecords();
        GENERAL.FarmType = c.farmType;
        FDCOW.ForageUseCode = c.animalType;
        FDCOW.ConfinedMethaneAdjustment = c.adjustment;
        const float values[12] = {c.t1, c.t2, 0, c.t4, c.t5, c.t6, c.t7, 0, c.t9, c.t10, c.t11, 0};
        for (MonthTable table : Each<MonthTable>())
            Herd.GroupMonthTables(table, DairyGroup::LateLactation, 7) = values[Position(table) - 1];
        EXPECT_NEAR(EntericMethane(DairyGroup::LateLactation, 7), c.expected, 2e-6f) << c.name;
    }
}

TEST_F(BarnGasesTest, BarnCaptureTakesTieStallMethaneInWinterOnlyAndVentilatedBarnsAlways) {
    HousedDairyFarm(HousingCode::TieStall, HousingCode::TieStall);
    ConstantWeather(10.0f, 10.0f, 3.0f);
    FDCOW.BarnMethaneFactor = 0.6f;
    BarnMethaneAndCarbonDioxide(SetUpHousingYear(), kAmpleCarbon);
    float enteric = 0.0f;  // of the whole herd, uncaptured [kg CH4/day]
    for (AnimalGroup g : Each<AnimalGroup>()) enteric += EntericMethane(g, 1) * kDairyGroups[Position(g) - 1].Animals;
    const auto methane = [](int d) { return MANURE.Emissions(Gas::Methane).Series(Source::Housing, d); };
    EXPECT_NEAR(methane(60) - methane(61), 0.4f * enteric, 1e-4f);
    EXPECT_NEAR(methane(330) - methane(329), 0.4f * enteric, 1e-4f);
    EXPECT_EQ(methane(61), methane(329));

    // Mechanically ventilated barns capture the enteric and the floor methane every day.
    const auto ventilated = [](float factor) {
        ResetRecords();
        HousedDairyFarm(HousingCode::FreeStallMechanical, HousingCode::FreeStallMechanical);
        FDCOW.BarnMethaneFactor = factor;
        BarnMethaneAndCarbonDioxide(SetUpHousingYear(), kAmpleCarbon);
        return MANURE.Emissions(Gas::Methane).Series;
    };
    const auto uncaptured = ventilated(1.0f);
    const auto captured = ventilated(0.6f);
    for (int d : {1, 60, 61, 200, 329, 330, 365}) {
        EXPECT_NEAR(captured(Source::Housing, d), 0.6f * uncaptured(Source::Housing, d), 1e-4f) << d;
    }
}

TEST_F(BarnGasesTest, ManureMethaneOfEachKindOfHousing) {
    struct Case {
        const char* name;
        int cowCode, heiferCode;
        float mean;  // air temperature of every day [degC]
        float areas[4];
        float capture;
        float expected;  // [kg CH4/day]
    };
    // f = 0.6; 1680 kg of volatile solids a day; at 10 degC the lot's conversion
    // is 0.875 %, the floor rate 0.13 x 14 = 1.82 g/m2.
    const Case cases[] = {
        // 1680 x 0.24 x 0.67 x 0.875 / 100 for both lot sides together
        {"dry lots", 1, 1, 10.0f, {0, 0, 6000, 5100}, 1.0f, 2.36376f},
        // Packs: the cows' conversion 7.114 exp(0.0884 x 10) = 17.22 %, the
        // heifers' at the manure temperature 14 degC 24.50 %.
        {"bedded packs", 2, 2, 10.0f, {0, 0, 500, 255}, 1.0f, 32.646878f},
        // At 30 degC both conversions stop at 80 %: 0.6 x 1680 x 0.1608 x 0.8.
        {"warm bedded packs", 2, 2, 30.0f, {0, 0, 500, 255}, 1.0f, 129.66912f},
        // Half the floor rate over each floor, half the volatile solids on each lot.
        {"free stalls and dry lots", 4, 4, 10.0f, {350, 190, 6000, 5100}, 1.0f, 1.67328f},
        {"free stalls", 5, 0, 10.0f, {350, 0, 0, 0}, 1.0f, 0.637f},
        // Floors of tie stalls and ventilated barns are captured on every day.
        {"tie stalls and a ventilated barn", 3, 6, 10.0f, {120, 190, 0, 0}, 0.5f, 0.2821f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecords();
        OneGroupNoEnteric(c.mean);
        GENERAL.CowHousing = c.cowCode;
        GENERAL.HeiferHousing = c.heiferCode;
        FDCOW.BarnMethaneFactor = c.capture;
        BarnMethaneAndCarbonDioxide(Layout(0.6f, c.areas[0], c.areas[1], c.areas[2], c.areas[3]),
                                    kAmpleCarbon);
        EXPECT_NEAR(Chain.Manure.DailyHousingVolatileSolids, 1680.0f, 0.01f);
        for (int d : {1, 200, 365}) {
            EXPECT_NEAR(MANURE.Emissions(Gas::Methane).Series(Source::Housing, d), c.expected,
                        2e-5f * c.expected)
                << d;
        }
    }
}

TEST_F(BarnGasesTest, CarbonRowsMatchTheSeriesAndRespirationIsWorkedByHand) {
    // Respiration of 100 cows at 20 kg DM and 600 kg: 100 (0.42 x 20 - 1.4 +
    // 0.045 x 600^0.75) = 1245.539 kg CO2; manure (19.2 x 10 + 6.5) x 0.46 x
    // 790 / 365 = 197.630 kg CO2.
    OneGroupNoEnteric(10.0f);
    BarnMethaneAndCarbonDioxide(Layout(1.0f, 350, 0), kAmpleCarbon);
    EXPECT_NEAR(MANURE.Emissions(Gas::CarbonDioxide).Series(Source::Housing, 100), 1443.169f, 0.01f);

    // A whole dairy herd, with grazing days and what other sources left in the records.
    ResetRecords();
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallNatural);
    for (int d = 150; d <= 250; ++d) Chain.ConfinementFraction(d) = 0.4f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        MANURE.Emissions(Gas::Methane).Series(Source::Grazing, d) = 3.0f;
        MANURE.Emissions(Gas::CarbonDioxide).Series(Source::WholeFarm, d) = 5.0f;
    }
    BarnMethaneAndCarbonDioxide(SetUpHousingYear(), kAmpleCarbon);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const auto& ch4 = MANURE.Emissions(Gas::Methane).Series;
        const auto& co2 = MANURE.Emissions(Gas::CarbonDioxide).Series;
        EXPECT_EQ(ch4(Source::HousingAndStorage, d), ch4(Source::Housing, d) + 3.0f) << d;
        EXPECT_EQ(ch4(Source::WholeFarm, d), ch4(Source::Housing, d) + 3.0f) << d;
        EXPECT_EQ(co2(Source::HousingAndStorage, d), co2(Source::Housing, d)) << d;
        EXPECT_EQ(co2(Source::WholeFarm, d), 5.0f) << d;  // the farm balance writes it
    }
    // Carbon summed in single precision over the year: 1e-5 of the total.
    const auto& rows = MANURE.CarbonBalanceRows;
    const double methaneC = (rows(CarbonRow::EntericMethane, 1) + rows(CarbonRow::ManureMethane, 1)) * 16.0 / 12.0;
    EXPECT_NEAR(methaneC, YearSum(Gas::Methane, Source::Housing), 1e-5 * methaneC);
    EXPECT_EQ(rows(CarbonRow::ManureMethane, 1), rows(CarbonRow::HousingMethane, 1));
    const double co2C = (rows(CarbonRow::ManureRespiration, 1) + rows(CarbonRow::AnimalRespiration, 1)) * 44.0 / 12.0;
    EXPECT_NEAR(co2C, YearSum(Gas::CarbonDioxide, Source::Housing), 1e-5 * co2C);
    // Enteric methane dominates the barn: some 400 g a day for a lactating cow.
    EXPECT_GT(rows(CarbonRow::EntericMethane, 1), 2.0f * rows(CarbonRow::ManureMethane, 1));
}

// The barn's manure gives off no more carbon as methane and carbon dioxide
// than the housed manure holds: a hot year (the manure would give off some
// 240 kg of carbon a day) with 20 t of carbon in the year's manure, 55 kg a
// day; what they leave is the carbon each day's manure hands on. The
// herd's own enteric methane and respiration stay as they were.
TEST_F(BarnGasesTest, ManureGivesOffNoMoreCarbonThanItHolds) {
    const auto run = [](float housedCarbon) {
        ResetRecords();
        HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallNatural);
        ConstantWeather(40.0f, 10.0f, 3.0f);
        BarnMethaneAndCarbonDioxide(SetUpHousingYear(), housedCarbon);
    };
    const auto& rows = MANURE.CarbonBalanceRows;
    run(kAmpleCarbon);
    const float enteric = rows(CarbonRow::EntericMethane, 1);
    const float respiration = rows(CarbonRow::AnimalRespiration, 1);
    const double unbound = rows(CarbonRow::ManureMethane, 1) + rows(CarbonRow::ManureRespiration, 1);
    constexpr float kCarbon = 20000.0f;
    ASSERT_GT(unbound, 2.0 * kCarbon);

    run(kCarbon);
    const double givenOff = rows(CarbonRow::ManureMethane, 1) + rows(CarbonRow::ManureRespiration, 1);
    EXPECT_LE(givenOff, kCarbon * (1.0 + 1e-5));
    double handedOn = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        EXPECT_GE(Chain.Daily.Carbon(d, ManureSystem::First), 0.0f) << d;
        handedOn += Chain.Daily.Carbon(d, ManureSystem::First);
    }
    EXPECT_NEAR(givenOff + handedOn, kCarbon, 1e-4 * kCarbon);
    EXPECT_EQ(rows(CarbonRow::EntericMethane, 1), enteric);
    EXPECT_EQ(rows(CarbonRow::AnimalRespiration, 1), respiration);
    // The series hold what the rows book.
    const double methaneC =
        (rows(CarbonRow::EntericMethane, 1) + rows(CarbonRow::ManureMethane, 1)) * 16.0 / 12.0;
    EXPECT_NEAR(methaneC, YearSum(Gas::Methane, Source::Housing), 1e-5 * methaneC);
    const double co2C =
        (rows(CarbonRow::ManureRespiration, 1) + rows(CarbonRow::AnimalRespiration, 1)) * 44.0 / 12.0;
    EXPECT_NEAR(co2C, YearSum(Gas::CarbonDioxide, Source::Housing), 1e-5 * co2C);
}

TEST_F(BarnGasesTest, HousedManureCarriesOrganicBeddingAndSkipsMonthsWithoutIntake) {
    struct Case {
        const char* name;
        int bedding;
        float housed, confinement;
        float expected;  // housed manure DM of a day [kg]
        float beddingYear = 0.0f;  // the year's bedding DM, when not the fixture's [t]
    };
    const Case cases[] = {
        {"sand stays", BeddingCode::Sand, 1.0f, 1.0f, 1000.0f * 730.0f / 365.0f},
        {"no bedding", BeddingCode::None, 1.0f, 1.0f, 1000.0f * 730.0f / 365.0f},
        {"straw leaves with the manure", BeddingCode::Straw, 1.0f, 1.0f, 1000.0f * 790.0f / 365.0f},
        {"part of the year housed", BeddingCode::Sand, 0.8f, 0.5f, 0.5f * 1000.0f * 730.0f / 0.8f / 365.0f},
        // A herd on pasture most of the year collects less than its sand: none, never less than none.
        {"less collected than the sand", BeddingCode::Sand, 1.0f, 1.0f, 0.0f, 1000.0f},
    };
    for (const Case& c : cases) {
        ResetRecords();
        OneGroupNoEnteric(10.0f);
        MANURE.BeddingType(DairyGroup::EarlyLactation, ManureSystem::First) = c.bedding;
        FDCOW.HousedLiveWeight = c.housed;
        if (c.beddingYear > 0.0f) MANURE.YearBeddingDryMatter() = c.beddingYear;
        for (int d = 1; d <= kDaysPerYear; ++d) Chain.ConfinementFraction(d) = c.confinement;
        BarnMethaneAndCarbonDioxide(Layout(1.0f, 350, 0), kAmpleCarbon);
        EXPECT_NEAR(Chain.Daily.DryMatter(120, ManureSystem::First), c.expected, 1e-3f * c.expected)
            << c.name;
    }

    // March's tables hold no intake: its days (60-89) keep what they had.
    ResetRecords();
    OneGroupNoEnteric(10.0f);
    for (int d = 1; d <= kDaysPerYear; ++d) Chain.Daily.DryMatter(d, ManureSystem::First) = 7.0f;
    Herd.GroupMonthTables(MonthTable::Animals, DairyGroup::EarlyLactation, 3) = 0.0f;
    BarnMethaneAndCarbonDioxide(Layout(1.0f, 350, 0), kAmpleCarbon);
    EXPECT_NEAR(Chain.Daily.DryMatter(59, ManureSystem::First), 2000.0f, 0.01f);
    EXPECT_EQ(Chain.Daily.DryMatter(60, ManureSystem::First), 7.0f);
    EXPECT_EQ(Chain.Daily.DryMatter(89, ManureSystem::First), 7.0f);
    EXPECT_NEAR(Chain.Daily.DryMatter(90, ManureSystem::First), 2000.0f, 0.01f);
    EXPECT_NEAR(Chain.Manure.VolatileSolidsShare, 0.84f, 1e-6f);
}

// The carbon of the enteric methane an adjustment adds comes off the housed
// manure's volatile solids, and what it takes off the methane joins them;
// it adds at most what brings a head to the most methane cattle are
// measured to give off, 0.0398 kg per kg of dry matter eaten, so that the
// methane's carbon never passes the feed's (0.4 kg per kg of dry matter)
// nor takes the manure's volatile solids below none.
TEST_F(BarnGasesTest, AnAdjustmentMovesItsMethanesCarbonBetweenTheFeedsMethaneAndTheManure) {
    struct Case {
        const char* name;
        float adjustment;
        float intake;     // [kg DM per head and day]
        float perHead;    // enteric methane [kg CH4 per head and day]
        float share;      // volatile solids of the housed manure DM
    };
    // 100 cows eating 250 MJ on a diet ratio of 1.375 give off 0.43546692 kg
    // of methane a head at factor 1; the methane the factor adds or takes off
    // moves (0.43546692 - q) x 100 x 12 / 16 kg of carbon to the 0.84 x 100 x
    // intake kg of volatile solids a day.
    const Case cases[] = {
        {"less methane leaves more", 0.5f, 20.0f, 0.21773346f, (1680.0f + 16.330009f) / 2000.0f},
        {"the model's methane", 1.0f, 20.0f, 0.43546692f, 0.84f},
        {"more methane leaves less", 1.5f, 20.0f, 0.65320038f, (1680.0f - 16.330009f) / 2000.0f},
        // 20 kg of dry matter give off at most 0.796 kg.
        {"at most what cattle are measured to give off", 30.0f, 20.0f, 0.796f,
         (1680.0f - 27.040019f) / 2000.0f},
        {"far more than the feed holds", 1000.0f, 20.0f, 0.796f, (1680.0f - 27.040019f) / 2000.0f},
        // 5 kg give off at most 0.199 kg, less than the model's: no more is added.
        {"the model's methane is already more", 30.0f, 5.0f, 0.43546692f, 0.84f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecords();
        OneGroupNoEnteric(10.0f);
        SetGroup(DairyGroup::EarlyLactation, {100, c.intake, 600, 1.375f, 250});
        GENERAL.CowHousing = HousingCode::DryLot;
        GENERAL.HeiferHousing = HousingCode::DryLot;
        FDCOW.ConfinedMethaneAdjustment = c.adjustment;
        BarnMethaneAndCarbonDioxide(Layout(0.6f, 0, 0, 6000, 5100), kAmpleCarbon);
        EXPECT_NEAR(EntericMethane(DairyGroup::EarlyLactation, 1), c.perHead, 1e-6f);
        EXPECT_NEAR(Chain.Manure.VolatileSolidsShare, c.share, 1e-6f);
        // The books: the methane's carbon is at most the feed's, and the carbon
        // the methane gains the manure's volatile solids lose.
        EXPECT_LE(c.perHead * 12.0f / 16.0f, 0.4f * c.intake);
        const float solids = 0.84f * 100.0f * c.intake;
        EXPECT_NEAR(Chain.Manure.VolatileSolidsShare * 100.0f * c.intake - solids,
                    (0.43546692f - c.perHead) * 100.0f * 12.0f / 16.0f, 1e-3f);
        // A dry lot's methane is the enteric methane and that of the lot's volatile solids:
        // 2000 kg DM a day at 10 degC converts 0.875 %.
        const float enteric = 100.0f * c.perHead;
        const float lot = 2000.0f * c.share * 0.24f * 0.67f * 0.875f / 100.0f;
        for (int d : {1, 200, 365}) {
            EXPECT_NEAR(MANURE.Emissions(Gas::Methane).Series(Source::Housing, d), enteric + lot,
                        2e-5f * (enteric + lot))
                << d;
        }
        EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, 1),
                    365.0f * enteric * 12.0f / 16.0f, 1e-5f * 365.0f * enteric);
    }
}

TEST_F(BarnGasesTest, SulfurLeftInTheManureIsWhatTheBarnDidNotEmit) {
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallNatural);
    const HousingLayout& set = SetUpHousingYear();
    BarnMethaneAndCarbonDioxide(set, kAmpleCarbon);
    BarnHydrogenSulfide(set);
    double dryMatter = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        dryMatter += Chain.Daily.DryMatter(d, ManureSystem::First);
        const auto& h2s = MANURE.Emissions(Gas::HydrogenSulfide).Series;
        EXPECT_EQ(h2s(Source::HousingAndStorage, d), h2s(Source::Housing, d));
        EXPECT_EQ(h2s(Source::WholeFarm, d), h2s(Source::Housing, d));
    }
    const double manure = dryMatter / 0.15 / 1000.0;  // [t at 15 % DM]
    const double emittedS = 0.941 * YearSum(Gas::HydrogenSulfide, Source::Housing);
    EXPECT_GT(emittedS, 0.0);
    // Summed daily in single precision: 1e-5 of the year's sulfur.
    const double sulfur = 0.9 * manure;
    EXPECT_NEAR(Chain.Manure.SulfideProductionBase * manure + emittedS, sulfur, 1e-5 * sulfur);

    // A year without housed manure leaves no sulfur.
    ResetRecords();
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallNatural);
    MANURE.CollectedManureYear(1) = 0.0f;
    MANURE.YearBeddingDryMatter() = 0.0f;
    BarnHydrogenSulfide(SetUpHousingYear());
    EXPECT_EQ(Chain.Manure.SulfideProductionBase, 0.0f);
}

TEST_F(BarnGasesTest, SulfideAreasCountHalfOfAFloorAndALotBesideIt) {
    // Free stalls with a dry lot count half the floor (at factor 1) and half
    // the lot (at 0.2): the same as a free-stall floor and a dry lot of half
    // the size.
    const auto yearSulfide = [](int code, const HousingLayout& set) {
        ResetRecords();
        HousedDairyFarm(code, HousingCode::None);
        BarnHydrogenSulfide(set);
        return YearSum(Gas::HydrogenSulfide, Source::Housing);
    };
    const double codeFourFloor = yearSulfide(HousingCode::FreeStallAndLot, Layout(1.0f, 400, 0));
    const double freeStalls = yearSulfide(HousingCode::FreeStallNatural, Layout(1.0f, 200, 0));
    EXPECT_GT(freeStalls, 0.0);
    EXPECT_NEAR(codeFourFloor, freeStalls, 1e-6 * freeStalls);
    const double codeFourLot = yearSulfide(HousingCode::FreeStallAndLot, Layout(1.0f, 0, 0, 3000));
    const double dryLot = yearSulfide(HousingCode::DryLot, Layout(1.0f, 0, 0, 1500));
    EXPECT_GT(dryLot, 0.0);
    EXPECT_NEAR(codeFourLot, dryLot, 1e-6 * dryLot);
}

TEST_F(BarnGasesTest, VocLeavesTheDaysManurePoolAndWeighsThreeGroups) {
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallAndLot);
    ConstantWeather(18.0f, 10.0f, 3.0f);
    for (int d = 1; d <= kDaysPerYear; ++d) MANURE.Emissions(Gas::Voc).Series(VocSource::WholeFarm, d) = 2.0f;
    MANURE.VocGroupTotals(1) = 5.0f;  // silage acids
    BarnVoc(SetUpHousingYear());

    const auto& totals = MANURE.VocGroupTotals;
    const double weighted = 0.27 * totals(5) + 0.46 * totals(6) + 0.571 * totals(7);
    EXPECT_NEAR(YearSum(Gas::Voc, VocSource::HousingManure), weighted, 1e-5 * weighted);
    EXPECT_EQ(totals(1), 5.0f);
    EXPECT_GT(totals(8), 0.0f);  // aromatic acids and aromatics count, unweighted
    EXPECT_GT(totals(9), 0.0f);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const auto& voc = MANURE.Emissions(Gas::Voc).Series;
        EXPECT_EQ(voc(VocSource::WholeFarm, d), 2.0f + voc(VocSource::HousingManure, d)) << d;
    }

    // Every day alike: the last day's emission plus what stays in its manure
    // is the VOC the day's manure brought in.
    const float wetManure = (kCollectedManure - 60.0f) / 365.0f / 0.14f;  // [t/day]
    const float content[5] = {20.0f, 5.0f, 0.2f, 3.0f, 0.2f};             // [kg/t DM]
    for (int k = 1; k <= 5; ++k) {
        const double brought = 0.14 * content[k - 1] * wetManure;
        EXPECT_NEAR(Chain.ManureVocConcentration(k) * wetManure + totals(k + 4) / 365.0, brought,
                    1e-4 * brought)
            << k;
        EXPECT_LT(totals(k + 4) / 365.0, brought) << k;
    }
}

// A herd on pasture most of the year may collect less dry matter than its
// bedding: the floor then holds no manure of the herd's own, and the barn
// gives off no manure VOC, never less than none.
TEST_F(BarnGasesTest, ABarnThatCollectsLessThanItsBeddingGivesOffNoManureVoc) {
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallAndLot);
    ConstantWeather(18.0f, 10.0f, 3.0f);
    const HousingLayout layout = SetUpHousingYear();
    MANURE.CollectedManureYear(1) = 0.5f * MANURE.YearBeddingDryMatter();
    BarnVoc(layout);
    for (int d = 1; d <= kDaysPerYear; ++d)
        EXPECT_EQ(MANURE.Emissions(Gas::Voc).Series(VocSource::HousingManure, d), 0.0f) << d;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(MANURE.VocGroupTotals(k + 4), 0.0f) << k;
        EXPECT_EQ(Chain.ManureVocConcentration(k), 0.0f) << k;
    }
}

}  // namespace
