// Manure production year and nitrogen export: a year of a 100-cow dairy
// farm through the manure chain, whose nitrogen, phosphorus and potassium
// close, and the export, import, capacity and edge cases of the year.
#include "model/manure/manure_production.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "manure_test_support.h"
#include "model/manure/housing_setup.h"
#include "model/manure/manure_codes.h"
#include "storage_test_support.h"

namespace {

// Flows of some ten thousand kilograms summed in single precision: 1e-5 of
// the value (a few tenths of a kilogram of nitrogen) covers the rounding.
void ExpectRelative(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-5 * std::fabs(expected) + 1e-5) << what;
}

// The herd outputs of a 100-cow dairy herd of about 11,000 kg of milk a cow,
// 40 older and 45 young heifers, as the herd and feeding year leaves them:
// group traits, the milk of the year, the year's intakes and digested dry
// matter, urine, excreted nitrogen by month, the monthly group tables and the
// class weights.
void HundredCowDairyHerd() {
    GENERAL.FarmType = FarmTypes::Dairy;
    FDCOW.NumberOfCows = 100;
    FDCOW.NumberOfOlderHeifers = 40;
    FDCOW.NumberOfYoungHeifers = 45;
    FDCOW.FirstLactationPercent = 35.0f;
    FDCOW.ForageUseCode = 0;
    FDCOW.FeedSulfurFactor = 1.0f;  // feed sulfur as recommended
    FDCOW.HousedLiveWeight = 1.0f;
    Herd.TotalAnimals = 185.0f;

    // Traits by group: first- and later-lactation heads, milk [kg/day], fat [%], body weight [kg].
    const float traits[6][5] = {{15, 25, 42, 3.5f, 600}, {10, 20, 34, 3.7f, 640}, {5, 10, 25, 4.0f, 670},
                                {0, 15, 0, 0, 700},      {0, 45, 0, 0, 280},      {0, 40, 0, 0, 500}};
    const float intake[6] = {24.5f, 22.0f, 19.0f, 13.0f, 6.5f, 10.0f};  // [kg DM/day]
    for (AnimalGroup g : Each<AnimalGroup>()) {
        const float* t = traits[Position(g) - 1];
        FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::FirstLactation) = t[0];
        FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::LaterLactation) = t[1];
        FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::Group) = t[0] + t[1];
        FDCOW.GroupTraits(Trait::Milk, g, TraitSlot::Group) = t[2];
        FDCOW.GroupTraits(Trait::MilkFat, g, TraitSlot::Group) = t[3];
        // Fed as planned all year.
        FDCOW.GroupPlannedMilk(g) = t[2];
        Herd.PlannedMilkOfYear(g) = (t[0] + t[1]) * t[2] * 365.0f;
        Herd.FedMilkOfYear(g) = Herd.PlannedMilkOfYear(g);
        Herd.FedMilkNitrogenOfYear(g) = Herd.FedMilkOfYear(g) * (1.9f + 0.4f * t[3]) / 638.0f;
        FDCOW.GroupTraits(Trait::BodyWeight, g, TraitSlot::Group) = t[4];
        for (int month = 1; month <= 12; ++month) {
            Herd.GroupMonthTables(MonthTable::Animals, g, month) = t[0] + t[1];
            Herd.GroupMonthTables(MonthTable::Carbohydrate2Intake, g, month) =
                0.55f * intake[Position(g) - 1];
            Herd.GroupMonthTables(MonthTable::Carbohydrate1Intake, g, month) =
                0.40f * intake[Position(g) - 1];
            Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, g, month) = 0.55f / 0.40f;
            Herd.GroupMonthTables(MonthTable::EnergyIntake, g, month) = 11.5f * intake[Position(g) - 1];
            Herd.GroupMonthTables(MonthTable::Intake, g, month) = intake[Position(g) - 1];
            Herd.GroupMonthTables(MonthTable::BodyWeight, g, month) = t[4];
        }
    }
    Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, DairyGroup::EarlyLactation, 1) =
        1.0f;  // the tables hold monthly values

    // The year's intakes of the herd [t]: dry matter, N, P, K, fecal N; digested dry matter.
    const float totals[5] = {1080.0f, 28.5f, 4.2f, 13.5f, 10.2f};
    for (NutrientRow row : Each<NutrientRow>()) FDCOW.GroupNutrientTotals(row, kWholeHerd) = totals[Position(row) - 1];
    FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd) = 745.0f;
    for (int month = 1; month <= 12; ++month) {
        Herd.MonthlyUrine(month) = 100.0f;
        Herd.MonthlyExcretedN(month, ExcretedNitrogen::Fecal) = 27.5f;
        Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) = 62.0f;
    }
    Herd.MonthlyUrine(kYearSumMonth) = 1200.0f;
    Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal) = 330.0f;
    Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total) = 744.0f;
    Herd.PhosphorusSupplement = 150.0f;
    Herd.MatureCowWeight = 680.0f;
    Herd.OlderHeiferWeight = 520.0f;
    Herd.YoungHeiferWeight = 300.0f;
    Herd.CalfWeight = 43.0f;
    GENERAL.OwnStrawSupply = 20.0f;
}

// The example dairy farm's manure side: free stalls on both sides, scraped
// slurry in a six-month tank 30 m across and 4 m deep, sawdust bedding, 10 %
// of the collected solids exported as raw manure, 50 t of manure imported.
void ExampleDairyManure() {
    GENERAL.CowHousing = HousingCode::FreeStallNatural;
    GENERAL.HeiferHousing = HousingCode::FreeStallNatural;
    ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    codes.CollectionMethod(ManureSystem::First) = CollectionCode::ScraperLoader;
    codes.ApplicationMethod(ManureSystem::First) = ApplicationCode::Broadcast;
    codes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::SixMonths;
    codes.StorageType(ManureSystem::First) = StorageTypeCode::TopLoadedTank;
    codes.StorageArea(ManureSystem::First) = 3.1416f * 15.0f * 15.0f;
    codes.StorageVolume(ManureSystem::First) = codes.StorageArea(ManureSystem::First) * 4.0f;
    codes.CollectionMethod(ManureSystem::Second) = CollectionCode::ScraperLoader;
    codes.ApplicationMethod(ManureSystem::Second) = ApplicationCode::Injection;
    codes.StoragePeriod(ManureSystem::Second) = StoragePeriodCode::None;
    MANURE.IncorporationCode(ManureSystem::First) = IncorporationTime::SameDay;
    MANURE.IncorporationCode(ManureSystem::Second) = IncorporationTime::SameDay;
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Slurry;
    MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Slurry;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.SystemShare(ManureSystem::Second) = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        MANURE.BeddingType(g, ManureSystem::First) = BeddingCode::Sawdust;
        MANURE.BeddingType(g, ManureSystem::Second) = BeddingCode::None;
    }
    MANURE.BeddingAmount(ManureSystem::First) = 1.5f;
    MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
    MANURE.ImportExportValues = {{0.5f, 10.0f, 5.0f, 40.0f, 1.0f, 3.0f, 10.0f, 0.0f, 0.0f, 0.0f}};
    MANURE.ManureExportForm = ExportFormCode::RawManure;
    MANURE.AcidificationFactor = 1.0f;  // not acidified
    MANURE.FlareEfficiency = 80.0f;
}

class ManureProductionTest : public ManureChainTest {
protected:
    static constexpr int kYear = 1;
    static float NRow(int row) { return MANURE.NitrogenBalanceRows(AxisAt<NitrogenRow>(row), kYear); }
    // The whole manure in system 1, solid, injected as it is collected.
    static void InjectSolidManureDaily() {
        MANURE.SystemShare(ManureSystem::First) = 1.0f;
        MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Solid;
        MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Solid;
        MANURE.ManureSystemCodes.ApplicationMethod(ManureSystem::First) = ApplicationCode::Injection;
        MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::None;
        MANURE.IncorporationCode(ManureSystem::First) = IncorporationTime::SameDay;
        MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
    }
    static float FlowRow(int row) { return MANURE.ManureFlowRows(AxisAt<ManureFlowRow>(row), kYear); }

    // Nitrogen lost on the way from excretion to the field: the volatile and
    // gaseous rows and the nitrous oxide of housing and storage [kg N].
    static double StorageN2O() {
        double sum = 0.0;
        for (int d = 1; d <= kDaysPerYear; ++d)
            sum += MANURE.Emissions(Gas::NitrousOxide).Series(Source::Storage, d);
        return sum;
    }
    static double ManureNitrogenLosses() {
        double sum = 0.0;
        for (int row : {2, 3, 4, 5, 23, 24, 25, 26, 31}) sum += NRow(row);
        for (int d = 1; d <= kDaysPerYear; ++d) {
            sum += 28.0 / 44.0 *
                   (MANURE.Emissions(Gas::NitrousOxide).Series(Source::Housing, d) +
                    MANURE.Emissions(Gas::NitrousOxide).Series(Source::Storage, d));
        }
        return sum;
    }
};

TEST_F(ManureProductionTest, ExampleDairyYearClosesItsNitrogenPhosphorusAndPotassium) {
    HundredCowDairyHerd();
    ExampleDairyManure();
    storage_test::SeasonalWeather();
    SetUpHousing();
    ManureProductionYear();
    const ManureState& state = Chain.Manure;

    // The year's manure, worked out by hand: Mx = 1080 - 745 + 0.03 x 1080 +
    // 0.057 x 1200 = 435.8 t excreted, plus 82.42 t of sawdust.
    ExpectRelative(MANURE.YearBeddingDryMatter(), 82.4244140625, "bedding");
    ExpectRelative(MANURE.CollectedManureYear(kYear), 518.2244140625, "collected dry matter");
    ExpectRelative(MANURE.CollectedWetManureYear(kYear), 4440.424414062499, "collected wet manure");
    EXPECT_EQ(MANURE.PastureManureYear(kYear), 0.0f);
    // A tenth of the collected manure leaves raw, 5 t of dry matter come
    // in 50 t of imported manure: (0.9 x 518.2 + 5) t of dry matter in
    // 0.9 x 518.2 t / 0.1203 (its share) + 50 t = 3925.6 t.
    ExpectRelative(MANURE.CollectedDmShare(kYear), 0.12008548010342188, "dry-matter share with imports");
    // Milk of 1122375 kg carries 5895 kg N; 30265 kg of animals leave.
    ExpectRelative(FlowRow(2), 6742.398840125392, "N in milk and animals");
    ExpectRelative(NRow(1), 22695.02557393711, "manure N produced");
    ExpectRelative(NRow(30), 82.4244140625, "bedding N");
    ExpectRelative(FlowRow(1), 62.4244140625, "N of the bedding bought beyond 20 t of straw");
    ExpectRelative(state.BeddingBought, 62.4244140625, "bedding bought");
    // The barn floors and the tank lose some of the manure N (the tank as
    // ammonia, N2 and N2O); 10 % of what is left is exported, the field loses
    // ammonia and 250 kg come in with the imports.
    const double housingLoss = NRow(2);
    const double storageLoss = NRow(3) + NRow(25) + NRow(26) + 28.0 / 44.0 * StorageN2O();
    EXPECT_GT(housingLoss, 0.0);
    EXPECT_GT(NRow(3), 0.0);
    const double leftAfterStorage = 22695.02557393711 - housingLoss - storageLoss;
    const double forCrops = 0.9 * leftAfterStorage - NRow(4) + 250.0;
    ExpectRelative(state.ExportedManureN, 0.1 * leftAfterStorage, "N exported");
    ExpectRelative(NRow(6), forCrops, "N left for the crops");
    // 10123.68 kg of the N was organic before the tank mineralised some of
    // it; the mineral share follows what is left.
    EXPECT_LT(state.ManureOrganicNitrogen, 10.123681972656f);
    EXPECT_GT(state.ManureOrganicNitrogen, 0.5f * 10.123681972656f);
    ExpectRelative(MANURE.ManureMineralNShare(), 1.0 - 1000.0 * state.ManureOrganicNitrogen / forCrops,
                   "mineral share of the manure N");
    // The manure holds 466.4 t of DM.
    ExpectRelative(MANURE.ManureNutrientContent(1, kYear), 0.001 * forCrops / 466.40197265625,
                   "N of the manure DM");
    ExpectRelative(MANURE.ManureNutrientContent(2, kYear), 0.015183229060099002, "P2O5 of the manure DM");
    ExpectRelative(MANURE.ManureNutrientContent(3, kYear), 0.033386302643227755, "K2O of the manure DM");
    ExpectRelative(state.ManureSulfurContent, 0.6553691246869633, "sulfur content");

    // Nitrogen: eaten (x 1.03 for what the herd takes in beyond the ration),
    // in bedding and in imported manure = milk and animals + losses + exported
    // + what the manure holds for the crops.
    const double nIn = 1030.0 * 28.5 + NRow(30) + state.ImportedManureN;
    const double nOut = FlowRow(2) + ManureNitrogenLosses() + state.ExportedManureN + NRow(6);
    EXPECT_NEAR(nIn, nOut, 1e-5 * nIn) << "nitrogen";

    // Phosphorus: eaten, the mineral supplement, sawdust at 0.2 kg P/t and
    // imports = milk and animals + exported + what the manure holds.
    const double pIn = 1030.0 * 4.2 + 150.0 + 0.2 * MANURE.YearBeddingDryMatter() + state.ImportedManureP;
    const double pOut = MANURE.AnimalPhosphorusYear(kYear) + state.ExportedManureP +
                        MANURE.ManureNutrientYear(2, kYear) / 0.0023;
    EXPECT_NEAR(pIn, pOut, 1e-5 * pIn) << "phosphorus";

    // Potassium: eaten (x 1.03), bedding at 24 kg K/t and imports = milk and
    // animals + exported + what the manure holds.
    const double kIn = 1030.0 * 13.5 + 24.0 * MANURE.YearBeddingDryMatter() + state.ImportedManureK;
    const double kOut = FlowRow(20) + state.ExportedManureK + MANURE.ManureNutrientYear(3, kYear) / 0.0012;
    EXPECT_NEAR(kIn, kOut, 1e-5 * kIn) << "potassium";

    // The tank holds the 180 days of manure of its period: no warning.
    EXPECT_EQ(Warnings("storage-too-small"), 0);
}

TEST_F(ManureProductionTest, GrazingHerdExportingSeparatedSolidsStillCloses) {
    HundredCowDairyHerd();
    ExampleDairyManure();
    FDCOW.HousedLiveWeight = 0.8f;
    GENERAL.MonthlyPasture(PastureProperty::Growth, 6) = 900.0f;
    GENERAL.MonthlyPasture(PastureProperty::Growth, 7) = 900.0f;
    MANURE.ManureExportForm = ExportFormCode::SeparatedSolids;
    MANURE.ImportExportValues(ImportExport::ExportPercent) = 100.0f;
    MANURE.ImportExportValues(ImportExport::ExportPhosphorus) = 0.5f;  // 0.5 % P in the solids
    SetUpHousing();
    ManureProductionYear();
    const ManureState& state = Chain.Manure;

    // Separated solids: at most 99 % of the collected solids leave, with the
    // built-in 1.4 % N and 0.4 % K of non-sand bedding and the given 0.5 % P.
    EXPECT_EQ(MANURE.ImportExportValues(ImportExport::ExportPercent), 99.0f);
    const float exported = 0.99f * MANURE.CollectedManureYear(kYear);
    ExpectRelative(state.ExportedManureDm, exported, "solids exported");
    ExpectRelative(state.ExportedManureN, 14.0 * exported, "N exported");
    ExpectRelative(state.ExportedManureP, 5.0 * exported, "P exported");
    ExpectRelative(state.ExportedManureK, 4.0 * exported, "K exported");
    // The chain ran with 1 + 12 (0.8 - 1) / 2 = -0.2, kept at 0, in June and July.
    EXPECT_EQ(Chain.ConfinementFraction(170), 0.0f);
    EXPECT_EQ(Chain.ConfinementFraction(100), 1.0f);

    // The manure on pasture stays in the crops' manure: the year closes as
    // without grazing.
    const double nIn = 1030.0 * 28.5 + NRow(30) + state.ImportedManureN;
    const double nOut = FlowRow(2) + ManureNitrogenLosses() + state.ExportedManureN + NRow(6);
    EXPECT_NEAR(nIn, nOut, 1e-5 * nIn) << "nitrogen";
    EXPECT_GT(MANURE.PastureManureYear(kYear), 0.0f);
}

// From no export to a small one, of raw manure or of separated solids, the
// crops' nitrogen of a grazing herd falls by the nitrogen exported (the
// field loses a little less of the manure spread), never by the pasture's:
// the manure the herd leaves on pasture is never exported.
TEST_F(ManureProductionTest, AnExportTakesOnlyItsOwnNitrogenFromTheCrops) {
    auto year = [](int form, float percent) {
        ResetRecords();
        HundredCowDairyHerd();
        ExampleDairyManure();
        FDCOW.HousedLiveWeight = 0.8f;
        GENERAL.MonthlyPasture(PastureProperty::Growth, 6) = 900.0f;
        GENERAL.MonthlyPasture(PastureProperty::Growth, 7) = 900.0f;
        MANURE.ManureExportForm = form;
        MANURE.ImportExportValues(ImportExport::ExportPercent) = percent;
        SetUpHousing();
        ManureProductionYear();
        return std::pair{NRow(6), Chain.Manure.ExportedManureN};
    };
    const struct {
        const char* what;
        int form;
        float percent;
    } cases[] = {
        {"raw manure, 0.1 %", ExportFormCode::RawManure, 0.1f},
        {"raw manure, 10 %", ExportFormCode::RawManure, 10.0f},
        {"separated solids, 0.1 %", ExportFormCode::SeparatedSolids, 0.1f},
        {"separated solids, 1 %", ExportFormCode::SeparatedSolids, 1.0f},
        {"separated solids, 10 %", ExportFormCode::SeparatedSolids, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [none, notExported] = year(c.form, 0.0f);
        EXPECT_EQ(notExported, 0.0f);
        const auto [crops, exported] = year(c.form, c.percent);
        EXPECT_GT(exported, 0.0f);
        EXPECT_LE(none - crops, exported + 1e-4 * none) << "the crops lose more than the export takes";
        EXPECT_GE(none - crops, 0.9 * exported) << "the crops keep what the export takes";
    }
}

TEST_F(ManureProductionTest, BeddingNitrogenJoinsTheExcretedNitrogen) {
    HundredCowDairyHerd();
    ExampleDairyManure();
    Herd.MonthlyExcretedN(8, ExcretedNitrogen::Fecal) = 0.0f;  // a month without excretion stays without
    Herd.MonthlyExcretedN(8, ExcretedNitrogen::Total) = 0.0f;
    SetUpHousing();
    ManureProductionYear();
    // Nx = 0.03 x 28.5 + 0.001 x 82.42 t: 1000 Nx / 365 a day in each month.
    const double perDay = 1000.0 * (0.03 * 28.5 + 0.001 * 82.4244140625) / 365.0;
    ExpectRelative(Herd.MonthlyExcretedN(1, ExcretedNitrogen::Fecal), 27.5 + perDay, "fecal N of January");
    ExpectRelative(Herd.MonthlyExcretedN(12, ExcretedNitrogen::Total), 62.0 + perDay, "total N of December");
    EXPECT_EQ(Herd.MonthlyExcretedN(8, ExcretedNitrogen::Total), 0.0f);
    ExpectRelative(Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total), 744.0 + perDay * 365.0 / 30.4, "the year's sum");
}

TEST_F(ManureProductionTest, LiquidStorageTooSmallForItsPeriodIsReportedPerSystem) {
    const struct {
        const char* name;
        int period;
        int warnings;
    } cases[] = {
        {"six months: 180 days of manure fit", StoragePeriodCode::SixMonths, 0},
        {"twelve months: 360 days do not", StoragePeriodCode::TwelveMonths, 1},
        {"daily hauling is never checked", StoragePeriodCode::None, 0},
    };
    int reported = 0;
    for (const auto& c : cases) {
        ResetRecords();
        HundredCowDairyHerd();
        ExampleDairyManure();
        MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = c.period;
        SetUpHousing();
        ManureProductionYear();
        reported += c.warnings;
        EXPECT_EQ(Warnings("Year 1: storage-too-small"), reported) << c.name;
    }

    // Both systems too small: once each.
    ResetRecords();
    HundredCowDairyHerd();
    ExampleDairyManure();
    MANURE.SystemShare(ManureSystem::First) = 0.5f;
    MANURE.SystemShare(ManureSystem::Second) = 0.5f;
    for (ManureSystem s : Each<ManureSystem>()) {
        MANURE.ManureSystemCodes.StoragePeriod(s) = StoragePeriodCode::TwelveMonths;
        MANURE.ManureSystemCodes.StorageType(s) = StorageTypeCode::BottomLoadedTank;
        MANURE.ManureSystemCodes.StorageVolume(s) = 1000.0f;
    }
    SetUpHousing();
    ManureProductionYear();
    EXPECT_EQ(Warnings("storage-too-small"), reported + 2);
    // Each names its manure system and the sheet's page that sets its storage.
    EXPECT_EQ(Warnings("Year 1: storage-too-small 1 (the \"First system\" page)"), reported + 1);
    EXPECT_EQ(Warnings("Year 1: storage-too-small 2 (the \"Second system\" page)"), 1);
}

TEST_F(ManureProductionTest, LiquidSlurryIsWetAsSlurry) {
    HundredCowDairyHerd();
    ExampleDairyManure();
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::LiquidSlurry;
    MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Solid;
    MANURE.SystemShare(ManureSystem::First) = 0.6f;
    MANURE.SystemShare(ManureSystem::Second) = 0.4f;
    SetUpHousing();
    ManureProductionYear();
    // Wc = 435.8 / (0.6 x 0.06 + 0.4 x 0.2) + YB; system 1 then counts as
    // slurry of 10 % dry matter.
    const double mx = 435.8;
    const double yb = MANURE.YearBeddingDryMatter();
    const double wc = mx / (0.6 * 0.06 + 0.4 * 0.2) + yb;
    ExpectRelative(MANURE.CollectedWetManureYear(kYear), wc * 0.4 + 0.6 * (mx / 0.1 + yb), "wet manure");
}

// The digestible nutrients count a feed's fat 2.25 times: a ration of much
// oil holds more of them than dry matter. The herd digests no more dry matter
// than it eats, so that its excreted dry matter, and the manure collected and
// handled, never fall below none.
TEST_F(ManureProductionTest, TheHerdDigestsNoMoreDryMatterThanItEats) {
    const struct {
        const char* what;
        float digested;  // [t]
        double mx;       // excreted dry matter: 1080 - digested + 0.03 x 1080 + 0.057 x 1200 [t]
    } cases[] = {
        {"the example dairy's ration", 745.0f, 435.8},
        {"every ton digested", 1080.0f, 100.8},
        {"a ration of much oil", 2500.0f, 100.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        HundredCowDairyHerd();
        ExampleDairyManure();
        FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd) = c.digested;
        SetUpHousing();
        ManureProductionYear();
        const double yb = MANURE.YearBeddingDryMatter();
        ExpectRelative(MANURE.CollectedManureYear(kYear), c.mx + yb, "collected manure");
        ExpectRelative(MANURE.CollectedWetManureYear(kYear), c.mx / 0.1 + yb, "wet manure handled");  // slurry of 10 % DM
    }
}

// A manure type of water only (a hand-edited water fraction of 1) has no dry
// matter to divide by: its manure is taken as the 99 % water within which
// the housing set-up keeps the collected manure, never as infinitely wet.
TEST_F(ManureProductionTest, AManureTypeOfWaterOnlyIsTakenAsNinetyNinePercentWater) {
    HundredCowDairyHerd();
    ExampleDairyManure();
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Solid;
    MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Solid;
    MANURE.ManureGroupValues(ManureTypeCode::Solid) = 1.0f;
    SetUpHousing();
    ManureProductionYear();
    const double mx = 435.8;
    const double yb = MANURE.YearBeddingDryMatter();
    ExpectRelative(MANURE.CollectedWetManureYear(kYear), mx / 0.01 + yb, "wet manure");
    for (ManureSystem s : Each<ManureSystem>())
        EXPECT_TRUE(std::isfinite(MANURE.ManureSystemCodes.StorageVolume(s))) << Position(s);
}

TEST_F(ManureProductionTest, FarmWithoutAnimalsSkipsTheChain) {
    GENERAL.FarmType = FarmTypes::Crop;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
    Chain.Manure.ManureSulfurContent = 0.5f;
    SetUpHousing();
    ManureProductionYear();
    EXPECT_EQ(MANURE.CollectedManureYear(kYear), 0.0f);
    EXPECT_EQ(MANURE.PastureManureYear(kYear), 0.0f);
    EXPECT_EQ(MANURE.CollectedDmShare(kYear), 1.0f);
    EXPECT_FLOAT_EQ(MANURE.ManureMineralNShare(), 0.3f);
    EXPECT_EQ(NRow(1), 0.0f);
    EXPECT_EQ(NRow(6), 0.0f);
    EXPECT_EQ(Chain.Manure.ManureSulfurContent, 0.0f);
    // The chain did not run: the confinement fractions keep their cleared values.
    EXPECT_EQ(Chain.ConfinementFraction(1), 0.0f);
    EXPECT_EQ(Chain.Manure.FieldNitrogenFraction, 0.0f);
}

// A crop farm that brings in manure collects none of its own: the dry-matter
// share of the collected manure stays 1, as on any farm without manure,
// rather than the 0 that the import alone would make of it.
TEST_F(ManureProductionTest, ImportedManureAloneLeavesTheDryMatterShareAtOne) {
    GENERAL.FarmType = FarmTypes::Crop;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
    MANURE.ImportExportValues = {{2.0f, 8.0f, 4.0f, 50.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
    SetUpHousing();
    ManureProductionYear();
    EXPECT_FLOAT_EQ(Chain.Manure.ImportedManureN, 640.0f);  // 200 t at 8 % DM and 4 % N
    EXPECT_EQ(MANURE.CollectedManureYear(kYear), 0.0f);
    EXPECT_EQ(MANURE.CollectedDmShare(kYear), 1.0f);
}

TEST_F(ManureProductionTest, BackgroundingFarmWithoutManureKeepsItsSulfurContent) {
    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    Chain.Manure.ManureSulfurContent = 0.45f;
    ManureProductionYear();  // no animals this year: nothing to refer the sulfur to
    EXPECT_FLOAT_EQ(Chain.Manure.ManureSulfurContent, 0.45f);
}

// The finishing cattle's nitrogen, Nf = 25 g N per kg x 400 kg x 200 head
// = 2,000 kg, leaves the excreta once over the months they are on the farm
// (every month on a backgrounding farm, the months with calves on a cow-calf
// farm), the year's row stays the sum of its months, and the animals take
// it along once.
TEST_F(ManureProductionTest, FinishingCattleTakeTheirNitrogenAlongOnce) {
    struct Case {
        const char* name;
        int farmType;
        int calfMonths;  // the months with calves, from January
    };
    const Case cases[] = {{"backgrounding: every month", FarmTypes::BeefBackgrounding, 0},
                          {"cow-calf with calves 7 months", FarmTypes::Beef, 7},
                          {"cow-calf with calves all year", FarmTypes::Beef, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GENERAL.FarmType = c.farmType;
        Herd.TotalAnimals = 300.0f;
        FDCOW.HousedLiveWeight = 1.0f;
        FDCOW.NumberOfFinishing = 200;
        FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, kWholeHerd) = 900.0f;
        FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, kWholeHerd) = 20.0f;
        FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd) = 600.0f;
        InjectSolidManureDaily();
        MANURE.ManureFactors = {{1.0f, 25.0f, 400.0f}};
        for (int month = 1; month <= 12; ++month) {
            Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) = 50.0f;
            Herd.BeefGroupTables(BeefTable::Animals, month, BeefGroup::Calves) = month <= c.calfMonths ? 80.0f : 0.0f;
        }
        Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total) = 600.0f;
        ManureProductionYear();
        const int months = c.farmType == FarmTypes::BeefBackgrounding ? 12 : c.calfMonths;
        const double perDay = 2000.0 / (30.4 * months);
        // 0.03 x 20 t of the ration's N joins every month with N, as bedding N does.
        const double nx = 1000.0 * 0.03 * 20.0 / 365.0;
        double given = 0.0;  // what the months gave up over their days [kg N]
        double sum = 0.0;
        for (int month = 1; month <= 12; ++month) {
            const double value = Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) - nx;
            const bool onFarm = month <= months;
            SCOPED_TRACE(month);
            ExpectRelative(static_cast<float>(value), onFarm ? 50.0 - perDay : 50.0, "a month's total N");
            given += (50.0 - value) * 30.4;
            sum += value;
        }
        ExpectRelative(static_cast<float>(given), 2000.0, "the finishing cattle's N, over the year");
        // The bedding-like N joins the year's row as 1000 x 0.6 t / 30.4.
        ExpectRelative(Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total) - 600.0f / 30.4f, sum,
                       "the year's row is the sum of its months");
        ExpectRelative(FlowRow(2), 2000.0, "N leaving with the animals");
        ExpectRelative(NRow(1), 1000.0 * 1.03 * 20.0 - 2000.0, "manure N produced");
    }
}

// A cow-calf farm sells no milk, and its cows are back at their planned
// weight at each calving: what they eat and what their calves drink of
// their milk leaves in the animals sold, and the manure holds the rest,
// also in the months in which the cows put on condition (the manure took
// their gain off before, and no row booked it). The animals sold are those
// the herd's sales and purchases of the year book, the net weight sold of
// the feed-use table: here thin cows culled and heavy heifers bought to
// replace them, whose head counts at the weights of the year (18 cows at
// 300 kg less 18 heifers at 650 kg, 100 calves at 40 kg) would take 2,300 kg
// of live weight into the farm and its nitrogen and carbon below none.
TEST_F(ManureProductionTest, ACowCalfHerdsManureHoldsWhatTheAnimalsSoldDoNot) {
    GENERAL.FarmType = FarmTypes::Beef;
    Herd.TotalAnimals = 100.0f;
    FDCOW.HousedLiveWeight = 1.0f;
    FDCOW.NumberOfCows = 100;
    FDCOW.NumberOfOlderHeifers = 0;
    FDCOW.NumberOfYoungHeifers = 0;
    FDCOW.FirstLactationPercent = 18.0f;
    Herd.HerdBreedRow = 2;
    Herd.MatureCowWeight = 300.0f;
    Herd.OlderHeiferWeight = 650.0f;
    Herd.YoungHeiferWeight = 330.0f;
    Herd.CalfWeight = 40.0f;
    // 84.4 calves at 240 kg and 16 cows at 600 kg sold, 18 heifers at 479 kg bought.
    const float netWeightSold = 84.4f * 240.0f + 16.0f * 600.0f - 18.0f * 479.0f;
    FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = netWeightSold;
    for (int month = 1; month <= 12; ++month) {
        Herd.BeefGroupTables(BeefTable::Animals, month, BeefGroup::Cows) = 100.0f;
        // The cows put on condition for four months before calving.
        Herd.BeefGroupTables(BeefTable::TargetGain, month, BeefGroup::Cows) = month <= 4 ? 0.5f : 0.0f;
        Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) = 30.0f;
    }
    Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total) = 360.0f;
    FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, kWholeHerd) = 460.0f;
    FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, kWholeHerd) = 13.5f;
    FDCOW.GroupNutrientTotals(NutrientRow::Phosphorus, kWholeHerd) = 1.4f;
    FDCOW.GroupNutrientTotals(NutrientRow::Potassium, kWholeHerd) = 7.0f;
    FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd) = 290.0f;
    InjectSolidManureDaily();
    ManureProductionYear();

    ExpectRelative(FlowRow(2), 0.028 * netWeightSold, "N leaving with the animals");
    ExpectRelative(MANURE.CarbonBalanceRows(CarbonRow::MilkAndAnimals, kYear), 0.228 * netWeightSold,
                   "carbon leaving with the animals");
    ExpectRelative(NRow(1) + FlowRow(2), 1030.0 * 13.5, "manure N produced and N sold");
    // Phosphorus and potassium: eaten = the animals sold + what the manure holds.
    const double pOut = MANURE.AnimalPhosphorusYear(kYear) + MANURE.ManureNutrientYear(2, kYear) / 0.0023;
    ExpectRelative(pOut, 1030.0 * 1.4, "phosphorus eaten");
    const double kOut = FlowRow(20) + MANURE.ManureNutrientYear(3, kYear) / 0.0012;
    ExpectRelative(kOut, 1000.0 * (7.0 + 0.03 * 7.0), "potassium eaten");
}

TEST_F(ManureProductionTest, LotNitrogenIsTheLotsShareOverTheLotArea) {
    HundredCowDairyHerd();
    ExampleDairyManure();
    GENERAL.CowHousing = HousingCode::DryLot;
    GENERAL.RunControl.SimulationYear = 2;
    GENERAL.MediumArea(Medium::LotOrBedding) = 0.6f;  // as last year's lot left it
    SetUpHousing();
    ManureProductionYear();
    // The cows' side f = 60 / (60 + 0.4 x 85) of the herd's excretion lies on the lot.
    const double f = 60.0 / (60.0 + 0.4 * 85.0);
    ExpectRelative(GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding),
                   MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, 2) * f / 0.6, "lot N [kg/ha]");
}

// --- Export and import -------------------------------------------------------

class NitrogenBalanceTest : public ManureProductionTest {
protected:
    void SetUp() override {
        ManureProductionTest::SetUp();
        FillYear();
    }
    // A year of 400 t of collected manure at 10 % DM, its 20000 kg N less
    // 2000 kg of housing ammonia, a quarter exported.
    static void FillYear() {
        FDCOW.HousedLiveWeight = 1.0f;
        MANURE.CollectedManureYear(kYear) = 400.0f;
        MANURE.CollectedWetManureYear(kYear) = 4000.0f;
        MANURE.CollectedDmShare(kYear) = 0.1f;
        MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, kYear) = 20000.0f;
        MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, kYear) = 2000.0f;  // housing ammonia
        MANURE.SystemShare(ManureSystem::First) = 1.0f;
        MANURE.ImportExportValues(ImportExport::ExportPercent) = 25.0f;
        Chain.Manure.ManureOrganicNitrogen = 9.0f;
    }
    static void Balance(float& dm, float& n, float& p, float& k) {
        float mineralShare = 0.0f;
        ManureNitrogenBalance(dm, n, p, k, mineralShare);
    }
};

TEST_F(NitrogenBalanceTest, RawManureLeavesWithItsNutrients) {
    MANURE.ManureExportForm = ExportFormCode::RawManure;
    float dm = 400.0f, n = 18000.0f, p = 3000.0f, k = 12000.0f;
    Balance(dm, n, p, k);
    // A quarter of the collected manure, with the N left after housing
    // (20000 - 2000) and a quarter of P and K.
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureDm, 100.0f);
    EXPECT_FLOAT_EQ(dm, 300.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureN, 4500.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureP, 750.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureK, 3000.0f);
    EXPECT_FLOAT_EQ(n, 13500.0f);
    EXPECT_FLOAT_EQ(p, 2250.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.NetImportedManureN, -4500.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ManureOrganicNitrogen, 6.75f);
    EXPECT_FLOAT_EQ(MANURE.ManureMineralNShare(), (13500.0f - 6750.0f) / 13500.0f);
    // The manure handled: 300 t DM in 3000 t of wet manure, as it was.
    EXPECT_FLOAT_EQ(MANURE.CollectedDmShare(kYear), 0.1f);
}

TEST_F(NitrogenBalanceTest, SeparatedSolidsOfSandBeddingCarryLessNitrogen) {
    MANURE.ManureExportForm = ExportFormCode::SeparatedSolids;
    MANURE.BeddingType(DairyGroup::EarlyLactation, ManureSystem::First) = BeddingCode::Sand;
    MANURE.ImportExportValues(ImportExport::ExportNitrogen) = 1.0f;  // given: 1 % N
    float dm = 400.0f, n = 18000.0f, p = 3000.0f, k = 12000.0f;
    Balance(dm, n, p, k);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureN, 1000.0f);  // 1000 x 100 t x 0.01
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureP, 150.0f);   // sand: 0.0015
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureK, 400.0f);
    // The solids' dry matter leaves the wet manure: (400 - 100) / (4000 - 100).
    EXPECT_FLOAT_EQ(MANURE.CollectedDmShare(kYear), 300.0f / 3900.0f);
}

// Separated solids carry their share of their dry matter as N, P and K (the
// built-in 1.4 % N, 0.3 % P and 0.4 % K, or the shares given), but never
// more than the housed manure holds: of its N what its housing, storage and
// field losses leave, of its P and K its share of the manure's. Solids given
// 10 % of each at 99 % of the solids took 39,600 kg N from manure that held
// 17,500, and the crops' N fell to -22,100 kg.
TEST_F(NitrogenBalanceTest, SeparatedSolidsCarryNoMoreThanTheManureHolds) {
    const struct {
        const char* what;
        float percent;  // of the solids exported
        float given;    // N, P and K of the solids [% DM], 0: built in
        float housed;   // the housed share of the herd
        float pasture;  // manure dry matter on pasture [t]
        float n, p, k;  // exported [kg]
    } cases[] = {
        {"a quarter at the built-in shares", 25.0f, 0.0f, 1.0f, 0.0f, 1400.0f, 300.0f, 400.0f},
        {"richer than the manure, all housed", 99.0f, 10.0f, 1.0f, 0.0f, 17500.0f, 3000.0f, 12000.0f},
        // 0.8 x 20000 - 2000 housing - 500 field; 400 of 500 t DM housed.
        {"richer than the manure, a fifth on pasture", 99.0f, 10.0f, 0.8f, 100.0f, 13500.0f, 2400.0f,
         9600.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetRecords();
        FillYear();
        MANURE.ManureExportForm = ExportFormCode::SeparatedSolids;
        MANURE.ImportExportValues(ImportExport::ExportPercent) = c.percent;
        for (ImportExport given :
             {ImportExport::ExportNitrogen, ImportExport::ExportPhosphorus, ImportExport::ExportPotassium})
            MANURE.ImportExportValues(given) = c.given;
        FDCOW.HousedLiveWeight = c.housed;
        MANURE.PastureManureYear(kYear) = c.pasture;
        MANURE.NitrogenBalanceRows(NitrogenRow::FieldLoss, kYear) = 500.0f;
        // What the losses leave of the manure N: 20000 - 2000 - 500.
        float dm = 400.0f + c.pasture, n = 17500.0f, p = 3000.0f, k = 12000.0f;
        Balance(dm, n, p, k);
        EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureN, c.n);
        EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureP, c.p);
        EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureK, c.k);
        EXPECT_FLOAT_EQ(n, 17500.0f - c.n);
        EXPECT_GE(n, 0.0f);
    }
}

TEST_F(NitrogenBalanceTest, CompostNeedsAStack) {
    MANURE.ManureExportForm = ExportFormCode::Compost;
    Chain.Manure.ExportedManureN = 321.0f;  // last year's
    Chain.Manure.ExportedManureP = 54.0f;
    Chain.Manure.ExportedManureK = 76.0f;
    float dm = 400.0f, n = 18000.0f, p = 3000.0f, k = 12000.0f;
    Balance(dm, n, p, k);
    // The warning names the year it came in.
    EXPECT_EQ(Warnings("Year 1: compost-without-stack"), 1);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureN, 321.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureP, 54.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureK, 76.0f);

    // With a stack in system 2 compost leaves like raw manure.
    MANURE.SystemShare(ManureSystem::Second) = 0.3f;
    MANURE.ManureSystemCodes.StorageType(ManureSystem::Second) = StorageTypeCode::Stack;
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::Second) = StoragePeriodCode::SixMonths;
    dm = 400.0f, n = 18000.0f, p = 3000.0f, k = 12000.0f;
    Balance(dm, n, p, k);
    EXPECT_EQ(Warnings("compost-without-stack"), 1);
    EXPECT_FLOAT_EQ(Chain.Manure.ExportedManureN, 4500.0f);

    // A stack hauled daily stores nothing: no compost is made in it.
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::Second) = StoragePeriodCode::None;
    EXPECT_FALSE(EitherSystemHasStack());
    dm = 400.0f, n = 18000.0f, p = 3000.0f, k = 12000.0f;
    Balance(dm, n, p, k);
    EXPECT_EQ(Warnings("Year 1: compost-without-stack"), 2);
}

TEST_F(NitrogenBalanceTest, ImportedManureJoinsTheFarmsManure) {
    MANURE.ImportExportValues = {{2.0f, 25.0f, 4.0f, 50.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
    Chain.Manure.ExportedManureN = 99.0f;  // nothing exported this year
    float dm = 400.0f, n = 18000.0f, p = 3000.0f, k = 12000.0f;
    Balance(dm, n, p, k);
    // 200 t of manure at 25 % DM: 50 t DM with 4 % N, 1 % P, 2 % K.
    EXPECT_FLOAT_EQ(Chain.Manure.ImportedManureN, 2000.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ImportedManureP, 500.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ImportedManureK, 1000.0f);
    EXPECT_EQ(Chain.Manure.ExportedManureN, 0.0f);
    EXPECT_FLOAT_EQ(n, 20000.0f);
    EXPECT_FLOAT_EQ(p, 3500.0f);
    EXPECT_FLOAT_EQ(k, 13000.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.NetImportedManureN, 2000.0f);
    EXPECT_FLOAT_EQ(Chain.Manure.ManureOrganicNitrogen, 9.0f + 1.0f);
    // Its 50 t of dry matter in 200 t join the 400 t in 4000 t.
    EXPECT_FLOAT_EQ(MANURE.CollectedDmShare(kYear), 450.0f / 4200.0f);
}

// The dry-matter share of the manure handled after an export: the dry
// matter left over the wet manure left. Raw manure leaves at its share and
// leaves the share as it was; separated solids take their dry matter out of
// the wet manure and leave a thinner manure. The whole collected dry matter
// over the wet manure left gave raw manure exported at 99 % a share of 10,
// and solids at 99 % one of 0.1.
TEST_F(NitrogenBalanceTest, TheDryMatterShareIsWhatTheExportLeaves) {
    const struct {
        const char* what;
        int form;
        float percent;
        float imported;  // [hundreds of t at 25 % DM]
        float share;
    } cases[] = {
        {"no export", ExportFormCode::RawManure, 0.0f, 0.0f, 0.1f},
        {"raw manure, 25 %", ExportFormCode::RawManure, 25.0f, 0.0f, 0.1f},
        {"raw manure, 99 %", ExportFormCode::RawManure, 99.0f, 0.0f, 0.1f},
        {"separated solids, 25 %", ExportFormCode::SeparatedSolids, 25.0f, 0.0f, 300.0f / 3900.0f},
        {"separated solids, 99 %", ExportFormCode::SeparatedSolids, 99.0f, 0.0f, 4.0f / 3604.0f},
        {"separated solids, 100 % (held at 99)", ExportFormCode::SeparatedSolids, 100.0f, 0.0f,
         4.0f / 3604.0f},
        {"raw manure, 25 %, with an import", ExportFormCode::RawManure, 25.0f, 2.0f, 350.0f / 3200.0f},
        {"separated solids, 25 %, with an import", ExportFormCode::SeparatedSolids, 25.0f, 2.0f,
         350.0f / 4100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetRecords();
        FillYear();
        MANURE.ManureExportForm = c.form;
        MANURE.ImportExportValues(ImportExport::ExportPercent) = c.percent;
        MANURE.ImportExportValues(ImportExport::ImportedAmount) = c.imported;
        MANURE.ImportExportValues(ImportExport::ImportedDryMatter) = 25.0f;
        float dm = 400.0f, n = 18000.0f, p = 3000.0f, k = 12000.0f;
        Balance(dm, n, p, k);
        EXPECT_FLOAT_EQ(MANURE.CollectedDmShare(kYear), c.share);
    }
}

}  // namespace
