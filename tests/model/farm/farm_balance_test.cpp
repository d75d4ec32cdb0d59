// The year-end balances and the annual statistics of the daily series.
#include "model/farm/farm_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/herd_state.h"
#include "model/manure_state.h"
#include "records/records.h"

namespace {

// Results go to this year slot, so that a routine that writes or reads the
// wrong slot shows.
constexpr int kYear = 2;

// Float sums of a few terms up to 1e5 keep a relative error well below 1e-6;
// the tolerance allows for that and for the hand computation in double.
void ExpectClose(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 2e-6 * std::fabs(expected) + 1e-4) << what;
}

// An annual mean adds 365 single-precision values, each rounded: its relative
// error stays within 1e-5 of the daily magnitude (311 kg CO2 a day here).
constexpr double kMeanTolerance = 1e-5 * 311.0;

float& NB(int row) {
    return MANURE.NitrogenBalanceRows(AxisAt<NitrogenRow>(row), kYear);
}
float& MF(int row) {
    return MANURE.ManureFlowRows(AxisAt<ManureFlowRow>(row), kYear);
}
float& NF(int row) {
    return MANURE.NutrientFlowRows(AxisAt<NutrientFlowRow>(row), kYear);
}
float& CB(int row) {
    return MANURE.CarbonBalanceRows(AxisAt<CarbonRow>(row), kYear);
}
auto& Series(Gas gas) {
    return MANURE.Emissions(gas).Series;
}

// What the footprints saw of the carbon rows when they were called.
float carbonSeen[17];

void StandInFootprints(const int& year, float& milkShare) {
    EXPECT_EQ(year, kYear);
    for (int row = 1; row <= 16; ++row) carbonSeen[row] = MANURE.CarbonBalanceRows(AxisAt<CarbonRow>(row), year);
    MANURE.GhgFootprintRows(GhgRow::AnthropogenicCo2, year) = 3650.0f;
    MANURE.GhgFootprintRows(GhgRow::ResourceInputs, year) = 7300.0f;
    milkShare = 0.8f;
}

class FarmBalanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        Chain = {};
        Herd = {};
        GENERAL.RunControl.SimulationYear = kYear;
        GENERAL.SoilType = 5;
        GENERAL.NitrificationAdjustment = 1.0f;
        for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = 2.0f;
        SetFootprintRoutine(&StandInFootprints);
    }

    void TearDown() override { SetFootprintRoutine(nullptr); }

    // The herd's nitrogen eaten over the year, as the feeding routines total it [t N].
    static void HerdAte(float nitrogen) { FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, kWholeHerd) = nitrogen; }

    // stock [kg DM] at the year's end, use [t DM], fractions of dry matter.
    static void SetFeed(Feed f, float stock, float use, float protein, float fibre, float phosphorus = 0,
                        float potassium = 0) {
        FeedPropertyTable& p = FDCOW.FeedPropertyTable;
        p(FeedProperty::Stock, f) = stock;
        p(FeedProperty::YearUse, f) = use;
        p(FeedProperty::CrudeProtein, f) = protein;
        p(FeedProperty::Ndf, f) = fibre;
        p(FeedProperty::Phosphorus, f) = phosphorus;
        p(FeedProperty::Potassium, f) = potassium;
    }
};

// A dairy year: pasture and silage of low fibre (not fertilised), grain-crop
// silage (fertilised), bought grain, protein supplement and fat, silage sold,
// and the rows the herd year and the manure chain left.
TEST_F(FarmBalanceTest, ClosesTheYearsNitrogenPhosphorusPotassiumAndCarbon) {
    SetFeed(Feed::Pasture, 0, 10, 0.2f, 0.45f);
    SetFeed(Feed::HqSilage, 5000, 100, 0.16f, 0.45f, 0.003f, 0.02f);
    SetFeed(Feed::GrainCropSilage, 0, 200, 0.08f, 0.45f);
    SetFeed(Feed::PurchasedGrain, -20000, 20, 0.1f, 0, 0.004f, 0.005f);
    SetFeed(Feed::CpSupplement, -3000, 3, 0.45f, 0, 0.01f, 0.02f);
    SetFeed(Feed::Fat, -500, 0, 0, 0);
    HerdAte(5.976f);  // what the uses above carry at these crude proteins
    const struct {
        float* row;
        float value;
    } rows[] = {
        {&NB(1), 20000}, {&NB(2), 2000}, {&NB(3), 1000},  {&NB(4), 500},   {&NB(5), 300},    {&NB(6), 3000},
        {&NB(22), 100},  {&MF(1), 150},  {&MF(2), 5000},  {&MF(5), 400},   {&MF(6), 250},    {&NB(9), 30},
        {&MF(10), 1200}, {&MF(11), 800}, {&MF(19), 3000}, {&MF(20), 1500}, {&NF(11), 100},   {&CB(1), 50},
        {&CB(2), 7000},  {&CB(6), 1000}, {&CB(7), 20000}, {&CB(10), 3000}, {&CB(13), 60000}, {&CB(15), 40000},
        {&CB(16), 5000}, {&CB(21), 500},
    };
    for (const auto& r : rows) *r.row = r.value;
    Chain.Manure.ImportedManureN = 400;
    Chain.Manure.ImportedManureP = 80;
    Chain.Manure.ImportedManureK = 120;
    Chain.Manure.ExportedManureN = 600;
    Chain.Manure.ExportedManureP = 90;
    Chain.Manure.ExportedManureK = 150;
    Chain.Manure.NetImportedManureN = 70;  // the further manure N input
    Chain.Manure.CollectedManureCarbon = 64700;  // left after the stores [kg C], 10 % of it exported
    MANURE.ImportExportValues(ImportExport::ImportedAmount) = 50;       // imported manure [t]
    MANURE.ImportExportValues(ImportExport::ImportedDryMatter) = 0.2f;  // its dry-matter fraction
    MANURE.ImportExportValues(ImportExport::ExportPercent) = 10;        // export [%]
    GENERAL.CarbonSequestration = 2;       // [t C/year]
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Series(Gas::Methane)(Source::Housing, d) = 2.0f;
        Series(Gas::NitrousOxide)(Source::Housing, d) = 0.01f;
        Series(Gas::CarbonDioxide)(Source::Grazing, d) = 10.0f;
        Series(Gas::CarbonDioxide)(Source::HousingAndStorage, d) = 20.0f;
    }

    FarmBalanceYear();

    // Nitrogen [kg N].
    const struct {
        int row;
        double value;
    } nitrogen[] = {
        // 108 kg of cropland ammonia carry 88.8158 kg N; F = 4454.4 kg of fertiliser N is above A6 =
        // 3000 (R = 1), so the manure's share is 3000 / 4454.4 of it: the field loss and the N
        // available take it, the fertiliser's row the rest.
        {4, 500 + 88.8158 * 3000 / 4454.4},
        {6, 3000 - 88.8158 * 3000 / 4454.4},
        {32, 88.8158 * 1454.4 / 4454.4},
        {8, 536},       // feed N bought: grain 320, protein supplement 216
        {9, 30},       {12, 30},   {13, 5976}, {14, 3800},   {15, 975.5137}, {16, 250},
        {17, 128},     {18, 5000}, {19, 600},  {20, 83.668}, {29, 150},  // bedding N bought
    };
    for (const auto& n : nitrogen) ExpectClose(NB(n.row), n.value, "nitrogen row " + std::to_string(n.row));

    // Flows of N, P and K [kg] and the carbon summaries [kg C].
    const struct {
        int row;
        double value;
    } flows[] = {
        // N surplus: in 536 + 150 + 30, lost 5125 and the 44.5 kg N of the cropland's nitrous oxide, out
        // 5728.
        {1, 1116},  {2, 5728},  {3, 20100}, {4, 3800},  {9, -10182}, {10, 1390},  {11, 905},   {17, 485},
        {19, 3280}, {20, 1750}, {23, 1530}, {25, 4050}, {26, 11470}, {27, 21500}, {28, 45000}, {36, 5000},
    };
    for (const auto& f : flows) ExpectClose(MF(f.row), f.value, "flow row " + std::to_string(f.row));
    ExpectClose(NF(1), 80, "imported P");
    ExpectClose(NF(2), 1310, "P bought");
    ExpectClose(NF(10), 715, "P sold");
    ExpectClose(NF(12), 90, "P exported");

    // Carbon: the footprints read kilograms, the year ends in tonnes for rows
    // 1-16 and in kilograms from row 17 on. The feed carbon stays what the herd
    // year and the bedding booked: the bought feeds are in it already.
    const struct {
        int row;
        double kg;
    } carbon[] = {{1, 4050}, {2, 7000}, {9, 2000}, {11, 6470}, {13, 60000}, {14, 70700}, {16, 5000}};
    for (const auto& c : carbon) {
        ExpectClose(carbonSeen[c.row], c.kg, "carbon row seen " + std::to_string(c.row));
        ExpectClose(CB(c.row), c.kg / 1000, "carbon row " + std::to_string(c.row));
    }
    ExpectClose(CB(25), 133700, "feed carbon eaten");

    // Daily series: cropland and indirect nitrous oxide, net carbon dioxide.
    ExpectClose(Series(Gas::NitrousOxide)(Source::Field, 100), 0.1917745620, "cropland N2O");
    ExpectClose(Series(Gas::NitrousOxide)(Source::HousingAndStorage, 100), 0.1939364548, "indirect N2O");
    ExpectClose(Series(Gas::NitrousOxide)(Source::WholeFarm, 100), 0.3857110168, "farm N2O");
    ExpectClose(Series(Gas::Ammonia)(Source::Field, 200), 108.0 / 365, "cropland NH3");
    ExpectClose(Series(Gas::CarbonDioxide)(Source::Field, 365), -311.1141553, "CO2 uptake");
    ExpectClose(Series(Gas::CarbonDioxide)(Source::WholeFarm, 1), -281.1141553, "farm CO2");

    // The year's CO2 equivalents after sequestration and the milk share 0.8.
    const DailyEmissionRecord& co2e = MANURE.Emissions(Gas::Co2Equivalent);
    EXPECT_NEAR(co2e.YearMean(Source::Housing, kYear), 56.73, kMeanTolerance) << "CO2e mean of housing";
    EXPECT_NEAR(co2e.YearMean(Source::Field, kYear), 32.2613047, kMeanTolerance) << "CO2e mean of the field";
    EXPECT_NEAR(co2e.YearMaximum(Source::HousingAndStorage, kYear), -23.0411914, kMeanTolerance)
        << "CO2e of the other products";
    EXPECT_NEAR(co2e.YearMean(Source::WholeFarm, kYear), -188.9493897, kMeanTolerance) << "CO2e of the farm";
}

// The cropland ammonia Q = 1.216 x rate x B comes out of its base B =
// max(F, A6), the manure nitrogen available to the crops and the fertiliser
// that makes up the rest, in proportion: the manure's share is a field loss
// of the manure, taken out of the nitrogen available, the fertiliser's share
// its own row, so that the manure's books (produced = losses + available)
// still close. The rate rises with R = A6 / F, and B is R x F: R scales Q
// twice, not three times. The manure's share is ammonia: it takes no more
// than the ammoniacal N the spreading, the grazing and imported manure no
// spreading took brought the crops.
TEST_F(FarmBalanceTest, CroplandAmmoniaRisesWithManureNitrogenButNeverPassesIt) {
    // 100 t of grain-crop silage at 6.25 % protein: 1740.0001 kg fertiliser N,
    // whose nitrous oxide is 27.3428 kg a year at R = 1.
    struct Case {
        const char* name;
        bool fertilised;
        float manureN;        // A6 [kg N]
        float spreadTan;      // ammoniacal N the spreading left [kg N]
        float pastureTan;     // and the grazing
        float importedN;      // imported manure N, 40 % organic, none of it spread
        double ammonia;       // Q [kg NH3 a year]
        double manureN4;      // the manure's field loss [kg N]
        double nitrousOxide;  // field N2O a day [kg]
    };
    const double rate2 = std::trunc(1.216 * 0.12 * 3480.000244) / 1.216;  // 507 kg NH3
    const Case cases[] = {
        {"only low-fibre grass: no fertiliser", false, 10000, 10000, 0, 0, 243, 243 / 1.216, 0},
        {"manure N twice the fertiliser N: R 2, rate 0.12 of B = A6", true, 3480.000244f, 3480, 0, 0, 507,
         rate2, 0.14982389},
        {"manure N ten times: rate 0.92 of B", true, 17400.001953f, 17400, 0, 0, 19465, 19465 / 1.216,
         10 * 27.3428 / 365},
        {"manure N a quarter of the fertiliser N: rate 0.02 of B = F", true, 435.000025f, 435, 0, 0, 42,
         42 / 1.216 * 0.25, 0.0749295},
        {"no manure N: all of it the fertiliser's", true, 0.0f, 0, 0, 0, 42, 0, 0.0749295},
        {"manure of 100 kg ammoniacal N: its share takes that", true, 3480.000244f, 100, 0, 0,
         100 * 1.216, 100, 0.14982389},
        {"the grazing's ammoniacal N beside the spreading's", true, 3480.000244f, 60, 40, 0, 100 * 1.216,
         100, 0.14982389},
        {"imported manure no spreading took: its 60 % ammoniacal N", true, 3480.000244f, 0, 0, 200,
         120 * 1.216, 120, 0.14982389},
        {"a quarter of the fertiliser N, 5 kg ammoniacal: the fertiliser keeps its share", true, 435.000025f,
         5, 0, 0, 42 * 0.75 + 5 * 1.216, 5, 0.0749295},
        // The manure's share of the whole base rounds a hair above the whole
        // ammonia: the fertiliser's share took a few micrograms below none,
        // and with no ammoniacal N the field's ammonia went below none.
        {"manure the whole base, none of it ammoniacal: no ammonia, none below none", true, 1766.269775f, 0,
         0, 0, 0, 0, 27.3428 * (1766.269775 / 1740.0001) / 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.fertilised) {
            SetFeed(Feed::GrainCropSilage, 0, 100, 0.0625f, 0.45f);
        } else {
            SetFeed(Feed::Pasture, 0, 100, 0.2f, 0.49f);
            SetFeed(Feed::LqHay, 0, 100, 0.1f, 0.3f);
        }
        NB(6) = c.manureN;
        Chain.Manure.SpreadTanLeft = c.spreadTan;
        Chain.Manure.PastureTanLeft = c.pastureTan;
        Chain.Manure.ImportedManureN = c.importedN;
        MANURE.ImportExportValues(ImportExport::ImportedOrganicN) = 40.0f;
        FarmBalanceYear();
        ExpectClose(NB(4), c.manureN4, "the manure's field loss, row 4");
        // What is left of ten times the fertiliser N is a difference of two large figures.
        EXPECT_NEAR(NB(6), c.manureN - c.manureN4, 2e-6 * c.manureN + 1e-4)
            << "what the ammonia leaves available, row 6";
        // The fertiliser's share is the difference of the whole and the manure's.
        EXPECT_NEAR(NB(32), c.ammonia / 1.216 - c.manureN4, 2e-6 * c.ammonia + 1e-4)
            << "the fertiliser's ammonia N, row 32";
        EXPECT_GE(NB(32), 0.0f) << "the fertiliser's ammonia N, row 32";
        for (Source s : {Source::Field, Source::WholeFarm}) {
            ExpectClose(Series(Gas::Ammonia)(s, 17), c.ammonia / 365, "ammonia");
            EXPECT_GE(Series(Gas::Ammonia)(s, 17), 0.0f) << "ammonia";
            ExpectClose(Series(Gas::NitrousOxide)(Source::Field, 17), c.nitrousOxide,
                        "cropland nitrous oxide");
        }
    }
}

// The cropland's nitrous oxide is the share of the crops' nitrogen that the
// soil factor (0.01 on soil type 5) times the nitrification adjustment gives
// off as N2O-N: its nitrogen comes out of that nitrogen, at most what the
// ammonia leaves of it, and the nitrogen balance books it; the leaching
// takes at most what is left after both. 100 t of grain-crop silage at
// 6.25 % protein take 1740.0001 kg of fertiliser N, of which 42 kg of
// ammonia carry 34.539474 kg N; 730 mm of rain leach 381.06 kg.
TEST_F(FarmBalanceTest, CroplandNitrousOxideAndLeachingComeOutOfTheCropsNitrogen) {
    struct Case {
        const char* name;
        float adjustment;
        float rain;            // [mm a day]
        double nitrousOxideN;  // [kg N]
        double leached;        // [kg N]
    };
    const Case cases[] = {
        {"the model's share, 1 %", 1.0f, 2.0f, 17.4, 381.06},
        {"60 %", 60.0f, 2.0f, 1044.0, 381.06},
        {"90 %: the leaching takes what is left", 90.0f, 2.0f, 1566.0, 1740.0001 - 34.539474 - 1566.0},
        {"100 %: all the ammonia leaves", 100.0f, 2.0f, 1740.0001 - 34.539474, 0.0},
        {"1000 %", 1000.0f, 2.0f, 1740.0001 - 34.539474, 0.0},
        {"7300 mm of rain: the leaching takes all that is left", 1.0f, 20.0f, 17.4,
         1740.0001 - 34.539474 - 17.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetFeed(Feed::GrainCropSilage, 0, 100, 0.0625f, 0.45f);
        GENERAL.NitrificationAdjustment = c.adjustment;
        for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = c.rain;
        FarmBalanceYear();
        double nitrousOxide = 0.0;  // the year's cropland N2O [kg]
        for (int d = 1; d <= kDaysPerYear; ++d) nitrousOxide += Series(Gas::NitrousOxide)(Source::Field, d);
        EXPECT_NEAR(nitrousOxide * 28.0 / 44.0, c.nitrousOxideN, 2e-5 * c.nitrousOxideN + 1e-3);
        EXPECT_NEAR(NB(21), c.nitrousOxideN, 2e-5 * c.nitrousOxideN + 1e-3)
            << "booked in the nitrogen balance";
        EXPECT_NEAR(NB(15), c.leached, 2e-5 * c.leached + 1e-3) << "leached";
        // The books of the crops' nitrogen: what its ammonia, nitrous oxide and leaching take.
        EXPECT_LE(NB(4) + NB(32) + NB(21) + NB(15), 1740.0001 * (1.0 + 1e-6));
    }
}

// The pasture is fertilised season by season as the year grazed it: each
// month's pasture eaten at its season's protein, when the season's fibre is
// that of grass. Whatever season the pasture ended the year in, 20 t eaten
// in each of two months of leafy pasture (fibre 0.45) are not fertilised and
// 20 t in each of three months of grassy pasture (0.55), at 20 % protein,
// take 1740.0001 x 60 x 0.2 / 6.25 = 3340.8 kg of fertiliser N, whose
// nitrous oxide (soil factor 0.01) carries 33.408 kg N.
TEST_F(FarmBalanceTest, PastureIsFertilisedByItsSeasonsAsTheYearGrazedThem) {
    struct Case {
        const char* name;
        float lastSeasonFibre;  // the pasture's fibre as the year's last season left it
        float protein;          // and its protein
    };
    const Case cases[] = {
        {"the year ends on leafy pasture", 0.45f, 0.12f},
        {"the year ends on grassy pasture", 0.55f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetFeed(Feed::Pasture, 0, 100, c.protein, c.lastSeasonFibre);
        for (int m = 5; m <= 9; ++m) {
            Herd.PastureEatenByMonth(m, PastureEaten::DryMatter) = 20.0f;
            Herd.PastureEatenByMonth(m, PastureEaten::CrudeProtein) = 0.2f;
            Herd.PastureEatenByMonth(m, PastureEaten::Ndf) = m <= 6 ? 0.45f : 0.55f;
        }
        FarmBalanceYear();
        ExpectClose(NB(21), 33.408, "the cropland's nitrous oxide N of the pasture's fertiliser");
    }
}

TEST_F(FarmBalanceTest, IndirectNitrousOxideIsNeverNegative) {
    // Rain N larger than twice the losses.
    NB(9) = 10000;
    MF(4) = 100;
    MF(5) = 100;
    FarmBalanceYear();
    EXPECT_EQ(Series(Gas::NitrousOxide)(Source::HousingAndStorage, 1), 0.0f);
    EXPECT_EQ(Series(Gas::NitrousOxide)(Source::WholeFarm, 1), 0.0f);
}

TEST_F(FarmBalanceTest, Co2EquivalentsAre27MethanePlus273NitrousOxideEverywhere) {
    for (Source s : Each<Source>()) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            Series(Gas::Methane)(s, d) = 0.01f * Position(s) + 0.001f * d;
            Series(Gas::NitrousOxide)(s, d) = 0.0001f * d - 0.002f * Position(s);
            Series(Gas::Co2Equivalent)(s, d) = 999.0f;  // whatever was there before
        }
    }
    FarmBalanceYear();
    for (Source s : Each<Source>()) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            const double expected =
                27.0 * Series(Gas::Methane)(s, d) + 273.0 * double(Series(Gas::NitrousOxide)(s, d));
            ASSERT_NEAR(Series(Gas::Co2Equivalent)(s, d), expected, 2e-6 * std::fabs(expected) + 1e-6)
                << "series " << Position(s) << " day " << d;
        }
    }
}

TEST_F(FarmBalanceTest, AnimalNitrogenEfficiencyNeedsNitrogenFedNotNitrogenBought) {
    // A self-sufficient farm: no purchased N, 5000 kg N fed, 1250 kg in milk and meat.
    SetFeed(Feed::HqSilage, 0, 195.3125f, 0.16f, 0.45f);
    HerdAte(5.0f);
    MF(2) = 1250;
    FarmBalanceYear();
    EXPECT_EQ(NB(8), 0.0f);
    ExpectClose(NB(13), 5000, "N fed");
    ExpectClose(NB(20), 25, "animal N efficiency [%]");

    // Nitrogen bought but none fed: no efficiency rather than a division by zero.
    SetUp();
    MF(1) = 300;
    MF(2) = 1250;
    FarmBalanceYear();
    EXPECT_EQ(NB(20), 0.0f);
}

// N fed is the nitrogen the herd ate. The pasture's crude protein at the
// year's end is the last season's (here 12 %), not what the animals grazed
// over the year (3 t of N in 100 t of pasture).
TEST_F(FarmBalanceTest, NitrogenFedIsWhatTheHerdAte) {
    SetFeed(Feed::Pasture, 0, 100, 0.12f, 0.45f);
    HerdAte(3.0f);
    FarmBalanceYear();
    ExpectClose(NB(13), 3000, "N fed");
}

// The bedding nitrogen bought is a farm input once (row 29), the feed
// nitrogen bought once (row 8); together they are the nitrogen bought.
TEST_F(FarmBalanceTest, BeddingNitrogenEntersTheFarmInputsOnce) {
    SetFeed(Feed::PurchasedGrain, -6250, 6.25f, 0.1f, 0);  // 100 kg N bought in grain
    MF(1) = 200;                                           // bedding N bought, as the manure chain booked it
    NB(1) = 1000;                                          // manure N produced
    FarmBalanceYear();
    EXPECT_FLOAT_EQ(NB(8), 100);
    EXPECT_FLOAT_EQ(NB(29), 200);
    EXPECT_FLOAT_EQ(MF(1), 300);
    EXPECT_FLOAT_EQ(MF(9), 300) << "N surplus: 100 + 200 in, nothing lost or sold";
}

// The herd year books the carbon of every feed used, bought ones and the fat
// bought included, and the manure chain adds the bedding's; the feed bought
// adds nothing more.
TEST_F(FarmBalanceTest, CarbonOfFeedBoughtIsCountedOnce) {
    SetFeed(Feed::PurchasedGrain, -20000, 20, 0.1f, 0);
    SetFeed(Feed::CpSupplement, -3000, 3, 0.45f, 0);
    SetFeed(Feed::Fat, -500, 0, 0, 0);
    CB(2) = 0.4f * 23000 + 0.7f * 500 + 1000;  // feed used, fat bought, bedding [kg C]
    FarmBalanceYear();
    ExpectClose(CB(2), 10.55, "feed carbon [t C]");
}

TEST_F(FarmBalanceTest, AMilkShareOfOneLeavesNothingToTheOtherProducts) {
    SetFootprintRoutine(+[](const int&, float& milkShare) { milkShare = 1.0f; });
    for (int d = 1; d <= kDaysPerYear; ++d) Series(Gas::CarbonDioxide)(Source::HousingAndStorage, d) = 36.5f;
    FarmBalanceYear();
    const DailyEmissionRecord& co2e = MANURE.Emissions(Gas::Co2Equivalent);
    EXPECT_EQ(co2e.YearMaximum(Source::HousingAndStorage, kYear), 0.0f);
    EXPECT_FLOAT_EQ(co2e.YearMean(Source::WholeFarm, kYear), 36.5f);
}

TEST(AnnualSeriesStats, TakesEachSeriesMaximumAndMeanIntoItsYearColumn) {
    GENERAL.RunControl.SimulationYear = 3;
    DailyEmissionRecord record{};
    for (int d = 1; d <= kDaysPerYear; ++d) {
        record.Series(Source::Housing, d) = -5.0f - 0.01f * d;  // negative every day: least negative on day 1
        record.Series(Source::Field, d) = d == 200 ? 73.0f : 0.0f;
        record.Series(Source::Grazing, d) = -3.0e6f - static_cast<float>(d);  // every day below -1e6
        record.Series(Source::WholeFarm, d) = 2.0f;
    }
    record.YearMaximum(Source::Housing, 2) = 99.0f;
    AnnualSeriesStats(record);
    EXPECT_FLOAT_EQ(record.YearMaximum(Source::Housing, 3), -5.01f);
    EXPECT_NEAR(record.YearMean(Source::Housing, 3), -5.0 - 0.01 * 183, 1e-4);
    EXPECT_EQ(record.YearMaximum(Source::Storage, 3), 0.0f);  // a series of zeros
    EXPECT_EQ(record.YearMean(Source::Storage, 3), 0.0f);
    EXPECT_EQ(record.YearMaximum(Source::Field, 3), 73.0f);
    EXPECT_FLOAT_EQ(record.YearMean(Source::Field, 3), 0.2f);
    EXPECT_EQ(record.YearMaximum(Source::Grazing, 3), -3000001.0f);
    EXPECT_EQ(record.YearMaximum(Source::WholeFarm, 3), 2.0f);
    EXPECT_NEAR(record.YearMean(Source::WholeFarm, 3), 2.0, 1e-5);
    EXPECT_EQ(record.YearMaximum(Source::Housing, 2), 99.0f);  // other years untouched
}

}  // namespace
