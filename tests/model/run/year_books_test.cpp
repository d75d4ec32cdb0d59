// The check of a simulated year's books: the herd's nitrogen and carbon, the
// manure's nitrogen and carbon, each month's excretion and no mass flow below
// none, on the rows of one year as the year's close leaves them.
#include "model/run/year_books.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/platform.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/run/simulate_farm.h"
#include "records/physical_constants.h"
#include "records/records.h"
#include "test_support.h"

namespace {

constexpr int kYear = 2;

float& NB(NitrogenRow row) {
    return MANURE.NitrogenBalanceRows(row, kYear);
}
float& CB(CarbonRow row) {  // rows 1 to 16 [t C], the rest [kg C]
    return MANURE.CarbonBalanceRows(row, kYear);
}
// The year's mean of a daily emission series [kg a day].
float& Mean(Gas gas, Source source) {
    return MANURE.Emissions(gas).YearMean(source, kYear);
}

// What the daily chain takes in of the months as they stand: each day's
// month's excretion [kg N].
void ChainTakesInTheMonths() {
    double received = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d)
        received += Herd.MonthlyExcretedN(MonthOfDay(d), ExcretedNitrogen::Total);
    Chain.Manure.HousedNitrogenReceived = static_cast<float>(received);
}

// A small dairy's year that keeps its books: 1000 kg of N fed and 50 kg in
// its own bedding give 1080 kg to the manure and the milk; its months
// excreted 880 kg and kept 200 kg in milk, the N of the milk sold and all
// the N in milk and meat that left (a breed of 3.7 % fat);
// the housing received the 880 kg and gave off 40 kg of it as ammonia in
// the storage, and the crops were given 840 kg; 900 t of feed, 540 t of it
// digested, excrete 387 t of dry matter, housed with 13 t of bedding; 400 t
// of feed carbon leave as 20 t of enteric methane, 2.4 t in the milk (12 kg
// a kg of its N), 197.6 t breathed out and 180 t excreted, the carbon the
// manure chain took
// from the herd, of which the manure, with 20 t of bedding carbon, gives off
// or exports 67 t.
class YearBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitModelState();
        GENERAL.FarmType = FarmTypes::Dairy;
        MANURE.CollectedManureYear(kYear) = 400.0f;
        MANURE.CollectedWetManureYear(kYear) = 4000.0f;
        MANURE.YearBeddingDryMatter() = 13.0f;
        FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, kWholeHerd) = 900.0f;
        FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd) = 540.0f;
        Herd.LiveWeightFed = 60000.0f;
        Herd.HousedLiveWeightFed = 60000.0f;
        FDCOW.FeedUseRows(FeedUseRow::Intake, kYear) = 900.0f;
        FDCOW.FeedUseRows(FeedUseRow::CpSupplementSold, kYear) = -73.3f;  // bought
        FDCOW.FeedPropertyTable(FeedProperty::YearUse, Feed::GrainCropSilage) = 420.0f;
        Herd.HerdMilkByYear(kYear) = 950000.0f;
        for (int m = 1; m <= 12; ++m) {
            Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) = PerDay(880.0f);
            Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal) = PerDay(300.0f);
            Herd.MonthlyKeptN(m, KeptNitrogen::Milk) = PerDay(200.0f);
        }
        ChainTakesInTheMonths();
        NB(NitrogenRow::Fed) = 1000.0f;
        NB(NitrogenRow::OwnBedding) = 50.0f;
        NB(NitrogenRow::ManureProduced) = 880.0f;
        NB(NitrogenRow::MilkAndMeat) = 200.0f;
        Chain.Manure.MilkNitrogenSold = 200.0f;
        FDCOW.DairyBreed = 1;
        FDCOW.DairyBreedTable(DairyBreedRow::MilkFat, 1) = 3.7f;
        NB(NitrogenRow::StorageLoss) = 40.0f;
        Mean(Gas::Ammonia, Source::Storage) = 40.0f * 1.216f / 365.0f;
        NB(NitrogenRow::AvailableToCrops) = 840.0f;
        MANURE.ManureFlowRows(ManureFlowRow::NitrogenSurplus, kYear) = -5000.0f;  // a balance
        CB(CarbonRow::FeedEaten) = 400000.0f;
        CB(CarbonRow::EntericMethane) = 20.0f;
        CB(CarbonRow::MilkAndAnimals) = 2.4f;
        CB(CarbonRow::AnimalRespiration) = 197.6f;
        CB(CarbonRow::ExcretedManure) = 180.0f;
        Chain.Manure.ManureCarbon = 200000.0f;  // the excreted carbon and the bedding's
        CB(CarbonRow::ManureMethane) = 5.0f;
        CB(CarbonRow::ManureRespiration) = 10.0f;
        CB(CarbonRow::StorageCarbonDioxide) = 2000.0f;
        CB(CarbonRow::ExportedManure) = 50.0f;
        CB(CarbonRow::OwnBedding) = 20000.0f;
    }
    void TearDown() override { InitModelState(); }

    // A year's nitrogen [kg N] as a month's rate over twelve feeding periods [kg N a day].
    static float PerDay(float year) { return year / (12.0f * kFeedingPeriodDays); }
};

// What BrokenYearBooks names of the year, one "<book>: <left>, <relation>
// <right>." a book.
std::vector<std::string> Named() {
    std::vector<std::string> named;
    for (const BrokenBook& book : BrokenYearBooks(kYear))
        named.push_back(book.book + ": " + book.left + ", " + book.relation + " " + book.right + ".");
    return named;
}

// Each book, broken on its own from the clean year by a fault on one of its
// sides (or changed within its tolerance, or in a row that may be below
// none), is named with both its sides, their terms and their unit; nothing
// else is named.
TEST_F(YearBooksTest, NamesEachBookThatDoesNotCloseWithBothSides) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> named;
    };
    const std::string herd =
        "the herd's nitrogen: N excreted (with the bedding's) + N in milk + N in growth, in "
        "the months of the herd's records = ";
    const std::string herdIn =
        ", not 1.03 x N fed + N of the farm's own bedding + N the herd's bodies gave up = ";
    const std::string receipt =
        "the nitrogen the manure chain received: N the housing received + N the pasture received + the "
        "months' excreted N over the feeding periods' days beyond the chain's + N the herd kept beyond the N "
        "in milk and meat = ";
    const std::string produced = ", not manure N produced = ";
    const std::string manureIn =
        "the manure's nitrogen: manure N produced + imported manure N + N the lot soil gave off + N of the "
        "stacks' added material = ";
    const std::string manureOut =
        ", not the ammonia N of housing, storage, field and pasture + the nitrous oxide N of housing and "
        "storage + their other gaseous N + exported manure N + N available to crops = ";
    const std::string dryMatter =
        "the manure's dry matter: manure collected in housing + manure deposited on pasture + manure the "
        "digester turned into gas = ";
    const std::string clean = "880.0 + 0.0 + 0.0 + 0.0 = 880.0 kg N";
    const std::string cleanOut = "0.0 + 40.0 + 0.0 + 0.0 + 0.0 + 0.0 + 0.0 + 840.0 = 880.0 kg N.";
    const Case cases[] = {
        {"the clean year", [] {}, {}},
        // The herd's months against what it ate: 1.03 x 1000 kg and 50 kg of
        // bedding, with the book's tolerance (1e-3 of 1080 kg and 1 kg); the
        // chain then receives what no manure N produced holds, within the
        // manure's book's (1e-3 of 880 kg and 1 kg).
        {"the months excrete 1 kg more, within the tolerance",
         [] {
             Herd.MonthlyExcretedN(5, ExcretedNitrogen::Total) += 1.0f / kFeedingPeriodDays;
             ChainTakesInTheMonths();
         },
         {}},
        // 300 kg in month 5, 31 days of the chain's calendar against the
        // feeding period's 30.4166: the chain takes in 305.8 kg.
        {"the months excreting 300 kg that no feed brought",
         [] {
             Herd.MonthlyExcretedN(5, ExcretedNitrogen::Total) += 300.0f / kFeedingPeriodDays;
             ChainTakesInTheMonths();
         },
         {herd + "1180.0 + 200.0 + 0.0 = 1380.0 kg N" + herdIn + "1030.0 + 50.0 + 0.0 = 1080.0 kg N.",
          receipt + "1185.8 + 0.0 + -5.8 + 0.0 = 1180.0 kg N" + produced + "880.0 kg N."}},
        {"the months excreting 300 kg more that cows losing condition gave up",
         [] {
             Herd.MonthlyExcretedN(5, ExcretedNitrogen::Total) += 300.0f / kFeedingPeriodDays;
             ChainTakesInTheMonths();
             Herd.BodyNitrogenGivenUp = 300.0f;
         },
         {}},
        {"growth kept in heifers not sold: the herd excreted less than the manure N produced",
         [] {
             for (int m = 1; m <= 12; ++m) {
                 Herd.MonthlyKeptN(m, KeptNitrogen::Growth) = PerDay(100.0f);
                 Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) -= PerDay(100.0f);
             }
             ChainTakesInTheMonths();
         },
         {}},
        // Faults upstream of one side of the herd's book: the months' own.
        {"months whose milk no longer takes its nitrogen",
         [] {
             for (int m = 1; m <= 12; ++m)
                 Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) += PerDay(200.0f);
             ChainTakesInTheMonths();
         },
         {herd + "1080.0 + 200.0 + 0.0 = 1280.0 kg N" + herdIn + "1030.0 + 50.0 + 0.0 = 1080.0 kg N.",
          receipt + "1080.0 + 0.0 + 0.0 + 0.0 = 1080.0 kg N" + produced + "880.0 kg N."}},
        {"a growth of 60 kg whose nitrogen the months take twice",
         [] {
             for (int m = 1; m <= 12; ++m) {
                 Herd.MonthlyKeptN(m, KeptNitrogen::Growth) = PerDay(60.0f);
                 Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) -= PerDay(120.0f);
             }
             ChainTakesInTheMonths();
             NB(NitrogenRow::ManureProduced) = 820.0f;
             NB(NitrogenRow::MilkAndMeat) = 260.0f;
             NB(NitrogenRow::AvailableToCrops) = 780.0f;
             Chain.Manure.LiveWeightSold = 60.0f / kLiveWeightNitrogen;  // the heifers sold
             CB(CarbonRow::MilkAndAnimals) += kLiveWeightCarbon * Chain.Manure.LiveWeightSold / kKgPerTonne;
         },
         {herd + "760.0 + 200.0 + 60.0 = 1020.0 kg N" + herdIn + "1030.0 + 50.0 + 0.0 = 1080.0 kg N.",
          receipt + "760.0 + 0.0 + 0.0 + 0.0 = 760.0 kg N" + produced + "820.0 kg N."}},
        // Faults upstream of one side of the book of the milk and animals sold.
        {"milk sold at more nitrogen than the months' milk holds at the breed's richest fat",
         [] { Chain.Manure.MilkNitrogenSold = 240.0f; },
         {"the milk and animals sold: N of the milk sold = 240.0 kg N, outside 0.941 to 1.154 x N the "
          "months' milk kept = 200.0 kg N."}},
        {"the milk's carbon taken twice",
         [] { CB(CarbonRow::MilkAndAnimals) = 4.8f; },
         {"the milk and animals sold: carbon of milk and animals - 0.228 x live weight sold = 4800.0 + 0.0 = "
          "4800.0 kg C, outside 0.941 to 1.154 x 12 x N the months' milk kept = 2400.0 kg C."}},
        {"the nitrogen of 1000 kg of live weight sold taken twice, off the manure N produced",
         [] {
             Chain.Manure.LiveWeightSold = 1000.0f;
             CB(CarbonRow::MilkAndAnimals) = 2.628f;
             NB(NitrogenRow::MilkAndMeat) = 256.0f;
             NB(NitrogenRow::ManureProduced) = 824.0f;
             NB(NitrogenRow::AvailableToCrops) = 784.0f;
         },
         {"the milk and animals sold: N in milk and meat - N of the milk sold = 256.0 + -200.0 = 56.0 kg N, "
          "not 0.028 x live weight sold + N the finishing cattle kept = 28.0 + 0.0 = 28.0 kg N."}},
        // Faults upstream of one side of the manure's book.
        {"a chain that takes in 1.5 times the excreta's TAN",
         [] { Chain.Manure.HousedNitrogenReceived += 0.5f * 0.75f * 880.0f; },
         {receipt + "1210.0 + 0.0 + 0.0 + 0.0 = 1210.0 kg N" + produced + "880.0 kg N."}},
        {"100 kg of N in the manure from nowhere",
         [] { NB(NitrogenRow::AvailableToCrops) = 940.0f; },
         {manureIn + clean + manureOut +
          "0.0 + 40.0 + 0.0 + 0.0 + 0.0 + 0.0 + 0.0 + 940.0 = 980.0 kg N."}},
        // 1e-3 of 881.5 kg plus 1 kg.
        {"the crops given 1.5 kg more, within the tolerance",
         [] { NB(NitrogenRow::AvailableToCrops) = 841.5f; },
         {}},
        {"the storage giving off ammonia its row does not hold",
         [] { Mean(Gas::Ammonia, Source::Storage) *= 2.0f; },
         {manureIn + clean + manureOut +
          "0.0 + 80.0 + 0.0 + 0.0 + 0.0 + 0.0 + 0.0 + 840.0 = 920.0 kg N."}},
        // Nitrogen the herd did not excrete, each an input of its own: what
        // the lot soil gave off and the stacks' added material left the crops
        // more than the manure N produced.
        {"the crops given the lot soil's and the added material's nitrogen beside the manure's",
         [] {
             NB(NitrogenRow::AvailableToCrops) = 940.0f;
             NB(NitrogenRow::LotSoil) = 60.0f;
             Chain.Manure.LotSoilNitrogenHeld = 260.0f;
             Chain.Manure.LotSoilNitrogenLeft = 200.0f;
             NB(NitrogenRow::StackAmendment) = 40.0f;
             Chain.Manure.PilesAddedNitrogen = 40.0f;
         },
         {}},
        {"the lot soil's nitrogen not given to the crops, nor lost",
         [] {
             NB(NitrogenRow::LotSoil) = 60.0f;
             Chain.Manure.LotSoilNitrogenHeld = 60.0f;
         },
         {manureIn + "880.0 + 0.0 + 60.0 + 0.0 = 940.0 kg N" + manureOut + cleanOut}},
        // Each against the pool it comes from: the lot soil's gases booked
        // twice give off 120 kg of a soil that held 260 kg and kept 200 kg
        // of it (a free-stall lot's gases, at 0.7 of the area, give off
        // less than the pools lost); a pile's added material left out of
        // its row.
        {"the lot soil giving off more than its pools lost",
         [] {
             NB(NitrogenRow::AvailableToCrops) = 960.0f;
             NB(NitrogenRow::LotSoil) = 120.0f;
             Chain.Manure.LotSoilNitrogenHeld = 260.0f;
             Chain.Manure.LotSoilNitrogenLeft = 200.0f;
         },
         {"the lot soil's nitrogen: N the lot soil gave off + N it held at the year's end = 120.0 + 200.0 = "
          "320.0 kg N, more than the lot soil's starting nitrate and the N its organic matter mineralised = "
          "260.0 kg N."}},
        {"the lot soil giving off less than its pools lost",
         [] {
             NB(NitrogenRow::AvailableToCrops) = 882.0f;
             NB(NitrogenRow::LotSoil) = 42.0f;
             Chain.Manure.LotSoilNitrogenHeld = 260.0f;
             Chain.Manure.LotSoilNitrogenLeft = 200.0f;
         },
         {}},
        {"a pile's added material left out of its row",
         [] { Chain.Manure.PilesAddedNitrogen = 40.0f; },
         {"the stacks' added material's nitrogen: N of the stacks' added material = 0.0 kg N, not the N the "
          "piles' organic N took up of it = 40.0 kg N."}},
        {"the fertiliser's cropland ammonia is the fertiliser's, not the manure's",
         [] {
             Mean(Gas::Ammonia, Source::Field) = 60.8f * 1.216f / 365.0f;
             NB(NitrogenRow::FertiliserAmmonia) = 60.8f;
         },
         {}},
        {"no manure collected or deposited: the herd's books are not the manure chain's",
         [] {
             MANURE.CollectedManureYear(kYear) = 0.0f;
             Chain.Manure.ManureCarbon = 0.0f;
             Chain.Manure.HousedNitrogenReceived = 0.0f;
             for (int m = 1; m <= 12; ++m) Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) *= 2.0f;
         },
         {}},
        // The manure's dry matter against what the herd excreted.
        {"a housed share above 1: more manure housed than the herd excreted",
         [] { MANURE.CollectedManureYear(kYear) = 1.1f * 400.0f; },
         {dryMatter + "440.0 + 0.0 + 0.0 = 440.0 t DM, not dry matter the herd excreted + bedding = 387.0 + "
                      "13.0 = 400.0 t DM."}},
        {"a herd that never grazed leaving manure on pasture",
         [] {
             MANURE.CollectedManureYear(kYear) = 350.0f;
             MANURE.PastureManureYear(kYear) = 50.0f;
         },
         {dryMatter.substr(0, dryMatter.find(':') + 2) +
          "manure deposited on pasture = 50.0 t DM, not the 0 t DM of a herd none of whose groups grazed."}},
        {"a herd that grazed leaving manure on pasture",
         [] {
             MANURE.CollectedManureYear(kYear) = 350.0f;
             MANURE.PastureManureYear(kYear) = 50.0f;
             Herd.HousedLiveWeightFed = 52500.0f;
         },
         {}},
        {"a digester turning manure into gas",
         [] {
             MANURE.CollectedManureYear(kYear) = 330.0f;
             Chain.Manure.DigesterDryMatter = 70.0f;
         },
         {}},
        {"the manure chain took more carbon from the herd than it excreted",
         [] { Chain.Manure.ManureCarbon = 260000.0f; },
         {"the herd's carbon: excreted C = 180000.0 kg C, not carbon of the manure chain's manure - own "
          "bedding C = 260000.0 + -20000.0 = 240000.0 kg C."}},
        {"the manure gives off more carbon than it came in as",
         [] { CB(CarbonRow::ManureMethane) = 140.0f; },
         {"the manure's carbon: manure methane C + manure respiration C + storage carbon dioxide C + "
          "exported "
          "manure C = 140000.0 + 10000.0 + 2000.0 + 50000.0 = 202000.0 kg C, more than excreted C + own "
          "bedding C + imported manure C = 180000.0 + 20000.0 + 0.0 = 200000.0 kg C."}},
        {"imported manure carries the carbon the manure gives off",
         [] {
             CB(CarbonRow::ManureMethane) = 140.0f;
             CB(CarbonRow::ImportedManure) = 10.0f;
         },
         {}},
        // A month is a book of its own: the year above none does not mend it.
        {"a month that excreted less than none",
         [] {
             const float month = PerDay(880.0f);
             Herd.MonthlyExcretedN(4, ExcretedNitrogen::Total) = -0.5f;
             Herd.MonthlyExcretedN(4, ExcretedNitrogen::Fecal) = 0.0f;
             Herd.MonthlyExcretedN(5, ExcretedNitrogen::Total) += 0.5f + month;
             ChainTakesInTheMonths();
         },
         {"a month below none: excreted N of month 4 = -0.5 kg N a day, below 0 kg N a day.",
          "a month below none: urine N of month 4 = -0.5 kg N a day, below 0 kg N a day."}},
        {"a month whose feces hold more than it excreted",
         [] { Herd.MonthlyExcretedN(7, ExcretedNitrogen::Fecal) = 3.0f; },
         {"a month below none: urine N of month 7 = -0.6 kg N a day, below 0 kg N a day."}},
        {"a ration that feeds below none",
         [] { FDCOW.FeedUseRows(FeedUseRow::Intake, kYear) = -22458.0f; },
         {"a flow below none: feed intake = -22458.0 t DM, below 0 t DM."}},
        {"a feed used below none",
         [] { FDCOW.FeedPropertyTable(FeedProperty::YearUse, Feed::CpSupplement) = -5.0f; },
         {"a flow below none: use of protein supplement = -5.0 t DM, below 0 t DM."}},
        {"the manure handled below none",
         [] { MANURE.CollectedWetManureYear(kYear) = -2175.0f; },
         {"a flow below none: manure handled = -2175.0 t, below 0 t."}},
        // A loss of the manure chain takes the tolerance of the chain's
        // nitrogen, 1e-3 of the 880 kg it received plus 1 kg.
        {"a store's loss a little below none by rounding",
         [] {
             NB(NitrogenRow::StorageNitricOxide) = -1.85f;
             NB(NitrogenRow::AvailableToCrops) = 841.85f;
         },
         {}},
        {"a store's loss below none",
         [] {
             NB(NitrogenRow::StorageNitricOxide) = -1.9f;
             NB(NitrogenRow::AvailableToCrops) = 841.9f;
         },
         {"a flow below none: NO and N2 N of the storage = -1.9 kg N, below 0 kg N."}},
        {"excreted carbon below none, and so the herd's and the manure's books",
         [] {
             CB(CarbonRow::ExcretedManure) = -130.0f;
             CB(CarbonRow::AnimalRespiration) = 460.0f;
         },
         {"the herd's carbon: excreted C = -130000.0 kg C, not carbon of the manure chain's manure - own "
          "bedding C = 200000.0 + -20000.0 = 180000.0 kg C.",
          "the manure's carbon: manure methane C + manure respiration C + storage carbon dioxide C + "
          "exported "
          "manure C = 5000.0 + 10000.0 + 2000.0 + 50000.0 = 67000.0 kg C, more than excreted C + own "
          "bedding C + imported manure C = -130000.0 + 20000.0 + 0.0 = -110000.0 kg C.",
          "a flow below none: excreted C = -130000.0 kg C, below 0 kg C."}},
        {"N and carbon leaving in animals below none",
         [] {
             NB(NitrogenRow::MilkAndMeat) = -300.0f;
             CB(CarbonRow::MilkAndAnimals) = -10.0f;
             CB(CarbonRow::AnimalRespiration) = 210.0f;
         },
         {receipt + "880.0 + 0.0 + 0.0 + 500.0 = 1380.0 kg N" + produced + "880.0 kg N.",
          "the milk and animals sold: carbon of milk and animals - 0.228 x live weight sold = -10000.0 + 0.0 "
          "= -10000.0 kg C, outside 0.941 to 1.154 x 12 x N the months' milk kept = 2400.0 kg C.",
          "a flow below none: N in milk and meat = -300.0 kg N, below 0 kg N.",
          "a flow below none: carbon of milk and animals = -10000.0 kg C, below 0 kg C."}},
        {"the rows that may be below none by their meaning",
         [] {
             FDCOW.FeedUseRows(FeedUseRow::UdpSupplementSold, kYear) = -24.8f;
             MANURE.ManureFlowRows(ManureFlowRow::PhosphorusBalance, kYear) = -120.0f;
             MANURE.Emissions(Gas::CarbonDioxide).YearMean(Source::WholeFarm, kYear) = -145.0f;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.change();
        EXPECT_EQ(Named(), c.named);
    }
}

// Every row of the year's nitrogen and carbon is a flow that the check
// names when it is below none, but the rows that are no flow: the herd's
// nitrogen efficiency, a share of N fed, and the rows no routine books. (A
// row added to either axis does not build until the check says what it
// makes of it.)
TEST_F(YearBooksTest, EveryNitrogenAndCarbonRowBelowNoneIsNamed) {
    const auto flowsBelowNone = [] {
        int named = 0;
        for (const BrokenBook& book : BrokenYearBooks(kYear))
            named += book.book == "a flow below none" ? 1 : 0;
        return named;
    };
    const std::set<NitrogenRow> nitrogenNoFlow = {NitrogenRow::AnimalEfficiency, NitrogenRow::Unused34,
                                                  NitrogenRow::Unused35};
    const std::set<CarbonRow> carbonNoFlow = {CarbonRow::Unused3,  CarbonRow::Unused4,  CarbonRow::Unused8,
                                              CarbonRow::Unused12, CarbonRow::Unused17, CarbonRow::Unused18,
                                              CarbonRow::Unused26, CarbonRow::Unused27, CarbonRow::Unused28,
                                              CarbonRow::Unused29, CarbonRow::Unused30};
    ASSERT_EQ(flowsBelowNone(), 0);
    for (const NitrogenRow row : Each<NitrogenRow>()) {
        SCOPED_TRACE("nitrogen row " + std::to_string(Position(row)));
        SetUp();
        NB(row) = -1000.0f;
        EXPECT_EQ(flowsBelowNone(), nitrogenNoFlow.count(row) ? 0 : 1);
    }
    for (const CarbonRow row : Each<CarbonRow>()) {
        SCOPED_TRACE("carbon row " + std::to_string(Position(row)));
        SetUp();
        CB(row) = -1000.0f;
        EXPECT_EQ(flowsBelowNone(), carbonNoFlow.count(row) ? 0 : 1);
    }
}

// An input of the farm file as a book names it: its words, with "()" where
// the message names the places that hold it, and for each place the values
// of the farm record it holds, as a change to a record.
struct KnownInput {
    std::string words;
    std::vector<std::function<void(FarmRecord&)>> places;
};

// The columns of a feed line and of a supplement's entry (farmrecord.h).
constexpr int kCrudeProtein = 1, kNetEnergy = 2, kDigestibleNutrients = 4;

// The values of every feed line and of both supplements' every choice in
// the columns `columns`.
void ChangeFeeds(FarmRecord& r, std::initializer_list<int> columns) {
    for (const int c : columns) {
        for (int feed = 1; feed <= FeedLine::Fat; ++feed) r.FeedProperties(feed, c) += 1.0f;
        for (int choice = 0; choice <= 7; ++choice) r.CrudeProteinSupplements(c, choice) += 1.0f;
        for (int choice = 0; choice <= 12; ++choice) r.UndegradableSupplements(c, choice) += 1.0f;
    }
}
void ChangePastureSeasons(FarmRecord& r, std::initializer_list<int> columns) {
    for (const int c : columns)
        for (int season = 1; season <= 5; ++season) r.PastureQuality(season, c) += 1.0f;
}

const std::vector<KnownInput>& KnownInputs() {
    static const std::vector<KnownInput> inputs = {
        {"the crude protein of the feeds () and of the pasture seasons ()",
         {[](FarmRecord& r) { ChangeFeeds(r, {kCrudeProtein}); },
          [](FarmRecord& r) { ChangePastureSeasons(r, {kCrudeProtein}); }}},
        {"the net energy and digestible nutrients of the feeds () and of the pasture seasons ()",
         {[](FarmRecord& r) {
              ChangeFeeds(r, {kNetEnergy, kDigestibleNutrients});
          },
          [](FarmRecord& r) {
              ChangePastureSeasons(r, {kNetEnergy, kDigestibleNutrients});
          }}},
        {"the herd, its milk, weights, intake capacities and feeding levels ()", {[](FarmRecord& r) {
             r.Cows += 1;
             r.OlderHeifers += 1;
             r.Stockers += 1;
             r.TargetMilk += 1.0f;
             r.ProteinFeedingLevel += 1.0f;
             for (int row = 1; row <= 2; ++row) r.HeiferTraits(row, 4) += 1.0f;
             r.DairyBreedTable(DairyBreedRow::MatureWeight, 3) += 1.0f;
             r.DairyBreedTable(DairyBreedRow::IntakeCapacity, 3) += 1.0f;
             r.BeefBreedTable(BeefBreedRow::PeakMilk, 2) += 1.0f;
             r.BeefBreedTable(BeefBreedRow::FibreCapacity, 2) += 1.0f;
             r.FinalFinishWeight += 1.0f;
             r.BeefAssignedDiet(2, 5) += 1.0f;
         }}},
        {"the manure handling, its bedding, stores, export and import ()", {[](FarmRecord& r) {
             r.CollectionMethod += 1;
             r.BeddingType(1) += 1;
             r.StorageDiameter += 1.0f;
             r.ImportedManure += 1.0f;
             r.ExportedManure += 1.0f;
             r.BeddingAmount += 1.0f;
             r.DigesterParameters(1) += 1.0f;
             r.SecondSystemShare += 1.0f;
             r.AddedMaterialDensity += 1.0f;
         }}},
        {"the feeds on hand and grown ()", {[](FarmRecord& r) {
             for (int feed = 1; feed <= 12; ++feed) r.FeedAmounts(feed) += 1.0f;
             for (int store = 1; store <= 8; ++store) {
                 r.ForageStoreType(store) += 1;
                 r.ForageStoreData(store, 1) += 1.0f;
             }
         }}},
    };
    return inputs;
}

// The lines of the farm file whose values `change` changes in a record,
// column by column as the reader takes them.
std::set<int> LinesChangedBy(const std::function<void(FarmRecord&)>& change) {
    const FarmRecord before{};
    FarmRecord after = before;
    change(after);
    static const std::vector<FarmFileField> fields = FarmFileReadFields();
    std::set<int> lines;
    for (const FarmFileField& field : fields) {
        if (field.valueIn(before) != field.valueIn(after)) lines.insert(field.line);
    }
    return lines;
}

// The lines of the file a place names, "FEED INFORMATION, line 71; STORAGE
// INFORMATION, lines 38 to 46", each run of them checked to lie within the
// section named.
std::vector<std::pair<int, int>> NamedLines(const std::string& place) {
    std::vector<std::pair<int, int>> named;
    std::size_t start = 0;
    while (start < place.size()) {
        std::size_t end = place.find("; ", start);
        if (end == std::string::npos) end = place.size();
        const std::string piece = place.substr(start, end - start);
        start = end + 2;
        const std::size_t comma = piece.find(", line");
        if (comma == std::string::npos) {
            ADD_FAILURE() << "no lines in " << piece;
            continue;
        }
        const std::string title = piece.substr(0, comma);
        int first = 0, last = 0;
        if (std::sscanf(piece.c_str() + comma, ", lines %d to %d", &first, &last) != 2) {
            EXPECT_EQ(std::sscanf(piece.c_str() + comma, ", line %d", &first), 1) << piece;
            last = first;
        }
        const auto* section = std::find_if(std::begin(kFarmFileSections), std::end(kFarmFileSections),
                                           [&](const FarmFileSection& s) { return s.title == title; });
        if (section == std::end(kFarmFileSections)) {
            ADD_FAILURE() << "no section " << title;
            continue;
        }
        const int next = section + 1 == std::end(kFarmFileSections) ? 120 : (section + 1)->titleLine;
        EXPECT_TRUE(section->titleLine < first && first <= last && last < next) << piece;
        named.emplace_back(first, last);
    }
    return named;
}

// Every book names the inputs of the farm file it comes from, each with the
// places that hold it: every line named lies in the section named, the
// values the input stands for lie on the lines named, and the first and
// last line of each run named hold one of them.
TEST_F(YearBooksTest, EachBookNamesTheLinesOfTheInputsItComesFrom) {
    NB(NitrogenRow::ManureProduced) = -47.0f;
    Chain.Manure.ManureCarbon = 0.0f;
    CB(CarbonRow::ManureMethane) = 500.0f;
    Herd.MonthlyExcretedN(2, ExcretedNitrogen::Total) = -1.0f;
    FDCOW.FeedUseRows(FeedUseRow::Intake, kYear) = -10.0f;
    const std::vector<BrokenBook> broken = BrokenYearBooks(kYear);
    ASSERT_GE(broken.size(), 5u);
    std::set<std::string> met;
    for (const BrokenBook& book : broken) {
        SCOPED_TRACE(book.book + ": " + book.left + "\nfrom " + book.from);
        // The words with "()" for each place, and the places in order.
        std::string words;
        std::vector<std::string> places;
        for (std::size_t i = 0; i < book.from.size();) {
            if (book.from[i] != '(') {
                words += book.from[i++];
                continue;
            }
            const std::size_t close = book.from.find(')', i);
            ASSERT_NE(close, std::string::npos);
            places.push_back(book.from.substr(i + 1, close - i - 1));
            words += "()";
            i = close + 1;
        }
        // The inputs, one after another, joined by ", " and " and ".
        std::size_t at = 0, place = 0;
        while (at < words.size()) {
            const auto known = std::find_if(
                KnownInputs().begin(), KnownInputs().end(),
                [&](const KnownInput& k) { return words.compare(at, k.words.size(), k.words) == 0; });
            ASSERT_NE(known, KnownInputs().end()) << "an input the test does not know: " << words.substr(at);
            met.insert(known->words);
            at += known->words.size();
            for (const auto& change : known->places) {
                ASSERT_LT(place, places.size());
                SCOPED_TRACE(known->words + ": " + places[place]);
                const std::set<int> lines = LinesChangedBy(change);
                ASSERT_FALSE(lines.empty());
                const std::vector<std::pair<int, int>> named = NamedLines(places[place++]);
                for (const int line : lines) {
                    EXPECT_TRUE(std::any_of(
                        named.begin(), named.end(),
                        [line](const auto& run) { return run.first <= line && line <= run.second; }))
                        << "line " << line << " holds the input and is not named";
                }
                for (const auto& [first, last] : named) {
                    EXPECT_TRUE(lines.count(first) && lines.count(last))
                        << "lines " << first << " to " << last << " are named, lines " << *lines.begin()
                        << " to " << *lines.rbegin() << " hold the input";
                }
            }
            for (const char* joint : {", ", " and "}) {
                if (words.compare(at, std::strlen(joint), joint) == 0) at += std::strlen(joint);
            }
        }
        EXPECT_EQ(place, places.size());
    }
    EXPECT_EQ(met.size(), KnownInputs().size()) << "an input no book named";
}

// Only the year checked is looked at: a book broken in another year's slot
// is that year's.
TEST_F(YearBooksTest, LooksOnlyAtTheYearChecked) {
    MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, kYear + 1) = -500.0f;
    MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, kYear - 1) = 900.0f;
    MANURE.Emissions(Gas::Ammonia).YearMean(Source::Housing, kYear + 1) = 900.0f;
    EXPECT_EQ(Named(), std::vector<std::string>{});
}

// A year that breaks a book stops the run with the shipped fatal message:
// the year, the book and both sides on lines of their own; with no warning
// held (the warning file is closed here), the message says that none came.
TEST_F(YearBooksTest, AYearThatBreaksABookStopsTheRunNamingTheYearTheBookAndBothSides) {
    EXPECT_NO_THROW(CheckYearBooks(kYear));
    Chain.Manure.ManureCarbon = 260000.0f;
    testing_support::ExpectStopNaming(
        [] { CheckYearBooks(kYear); },
        testing_support::ShippedMessageWording(92) +
            " 2, the herd's carbon:\n"
            "   excreted C = 180000.0 kg C,\n"
            "   not carbon of the manure chain's manure - own bedding C = 260000.0 + -20000.0 = 240000.0 kg "
            "C.\n"
            "   It comes from the net energy and digestible nutrients of the feeds (FEED INFORMATION, lines "
            "72 to 107) and of the pasture seasons (PASTURE INFORMATION, lines 32 to 36) and the herd, its "
            "milk, "
            "weights, intake capacities and feeding levels (HERD INFORMATION, lines 48 to 69).\n"
            "No warning came in year 2.");
}

// Many broken books at once: the message names the first three and counts
// the rest.
TEST_F(YearBooksTest, TheMessageNamesThreeBooksAndCountsTheRest) {
    FDCOW.FeedUseRows(FeedUseRow::Intake, kYear) = -10.0f;
    NB(NitrogenRow::FeedBought) = -100.0f;
    NB(NitrogenRow::StorageLoss) = -40.0f;
    NB(NitrogenRow::FeedSold) = -200.0f;
    testing_support::ExpectStopNaming(
        [] { CheckYearBooks(kYear); },
        "year 2, a flow below none:\n   feed intake = -10.0 t DM,\n   below 0 t DM.\n"
        "   It comes from the feeds on hand and grown (FEED INFORMATION, line 71; STORAGE INFORMATION, lines "
        "38 "
        "to 46).\n"
        "a flow below none:\n   storage N loss = -40.0 kg N,\n   below 0 kg N.\n"
        "   It comes from the manure handling, its bedding, stores, export and import (MANURE INFORMATION, "
        "lines "
        "112 to 119).\n"
        "a flow below none:\n   N of the feed bought = -100.0 kg N,\n   below 0 kg N.\n"
        "   It comes from the crude protein of the feeds (FEED INFORMATION, lines 72 to 107) and of the "
        "pasture seasons (PASTURE INFORMATION, lines 32 to 36).\n"
        "And 1 more.\n");
}

// Without a message file that can make the message fatal the run stops all
// the same: a run whose books do not close must not end normally.
TEST_F(YearBooksTest, TheRunStopsAlsoWhenTheMessageFileCannotSayIt) {
    testing_support::ScratchFolder programFolder(false);
    const std::string previous = platform::ProgDir();
    platform::SetProgDir(programFolder.path().string() + "/");
    testing_support::MessageRecorder boxes;
    NB(NitrogenRow::AvailableToCrops) = -880.0f;
    EXPECT_THROW(CheckYearBooks(kYear), CUserException);
    platform::SetProgDir(previous);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_NE(boxes.messages()[0].find("Model message 92 could not be shown"), std::string::npos)
        << boxes.messages()[0];
}

}  // namespace
