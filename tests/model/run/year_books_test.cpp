// The check of a simulated year's books: the herd's nitrogen and carbon, the
// manure's carbon and no mass flow below none, on the rows of one year as
// the year's close leaves them.
#include "model/run/year_books.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "farmdata/platform.h"
#include "model/herd_state.h"
#include "model/run/simulate_farm.h"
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

// A small dairy's year that keeps its books: 1000 kg of N fed and 50 kg in
// its own bedding give 1080 kg to the manure and the milk; 400 t of feed
// carbon leave as 20 t of enteric methane, 50 t in milk and animals, 150 t
// breathed out and 180 t excreted, of which the manure, with 20 t of
// bedding carbon, gives off or exports 67 t.
class YearBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitModelState();
        MANURE.CollectedManureYear(kYear) = 400.0f;
        MANURE.CollectedWetManureYear(kYear) = 4000.0f;
        FDCOW.FeedUseRows(FeedUseRow::Intake, kYear) = 900.0f;
        FDCOW.FeedUseRows(FeedUseRow::CpSupplementSold, kYear) = -73.3f;  // bought
        FDCOW.FeedPropertyTable(FeedProperty::YearUse, Feed::GrainCropSilage) = 420.0f;
        Herd.HerdMilkByYear(kYear) = 950000.0f;
        NB(NitrogenRow::Fed) = 1000.0f;
        NB(NitrogenRow::OwnBedding) = 50.0f;
        NB(NitrogenRow::ManureProduced) = 880.0f;
        NB(NitrogenRow::MilkAndMeat) = 200.0f;
        NB(NitrogenRow::StorageLoss) = 40.0f;
        MANURE.ManureFlowRows(ManureFlowRow::NitrogenSurplus, kYear) = -5000.0f;  // a balance
        CB(CarbonRow::FeedEaten) = 400000.0f;
        CB(CarbonRow::EntericMethane) = 20.0f;
        CB(CarbonRow::MilkAndAnimals) = 50.0f;
        CB(CarbonRow::AnimalRespiration) = 150.0f;
        CB(CarbonRow::ExcretedManure) = 180.0f;
        CB(CarbonRow::ManureMethane) = 5.0f;
        CB(CarbonRow::ManureRespiration) = 10.0f;
        CB(CarbonRow::StorageCarbonDioxide) = 2000.0f;
        CB(CarbonRow::ExportedManure) = 50.0f;
        CB(CarbonRow::OwnBedding) = 20000.0f;
    }
    void TearDown() override { InitModelState(); }
};

// What BrokenYearBooks names of the year, one "<book>: <left>, <relation>
// <right>." a book.
std::vector<std::string> Named() {
    std::vector<std::string> named;
    for (const BrokenBook& book : BrokenYearBooks(kYear))
        named.push_back(book.book + ": " + book.left + ", " + book.relation + " " + book.right + ".");
    return named;
}

// Each book, broken on its own from the clean year (or changed within its
// tolerance, or in a row that may be below none), is named with both its
// sides, their terms and their unit; nothing else is named.
TEST_F(YearBooksTest, NamesEachBookThatDoesNotCloseWithBothSides) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> named;
    };
    const std::string herdNitrogenIn =
        "not 1.03 x N fed + N of the farm's own bedding = 1.03 x 1000.0 + 50.0 = 1080.0 kg N.";
    const Case cases[] = {
        {"the clean year", [] {}, {}},
        {"100 kg of N in the manure from nowhere",
         [] { NB(NitrogenRow::ManureProduced) = 980.0f; },
         {"the herd's nitrogen: manure N produced + N in milk and meat = 980.0 + 200.0 = 1180.0 kg N, " +
          herdNitrogenIn}},
        // 1e-3 of 1081.5 kg plus 1 kg.
        {"1.5 kg more, within the tolerance", [] { NB(NitrogenRow::ManureProduced) = 881.5f; }, {}},
        {"2.5 kg more, beyond it",
         [] { NB(NitrogenRow::ManureProduced) = 882.5f; },
         {"the herd's nitrogen: manure N produced + N in milk and meat = 882.5 + 200.0 = 1082.5 kg N, " +
          herdNitrogenIn}},
        {"no manure collected or deposited: the manure chain did not run",
         [] {
             MANURE.CollectedManureYear(kYear) = 0.0f;
             NB(NitrogenRow::ManureProduced) = 0.0f;
         },
         {}},
        // The herd fed next to nothing and milked as before: its manure
        // would be below none for the book to close.
        {"milk and meat carry more N than the herd ate",
         [] {
             NB(NitrogenRow::Fed) = 100.0f;
             NB(NitrogenRow::ManureProduced) = -47.0f;
         },
         {"a flow below none: manure N produced = -47.0 kg N, below 0 kg N."}},
        {"methane carries more carbon than the feed held",
         [] { CB(CarbonRow::EntericMethane) = 1316.0f; },
         {"the herd's carbon: carbon of the feed eaten = 400000.0 kg C, not enteric methane C + milk and "
          "animals C + animal respiration C + excreted C = 1316000.0 + 50000.0 + 150000.0 + 180000.0 = "
          "1696000.0 kg C."}},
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
        {"a ration that feeds below none",
         [] { FDCOW.FeedUseRows(FeedUseRow::Intake, kYear) = -22458.0f; },
         {"a flow below none: feed intake = -22458.0 t DM, below 0 t DM."}},
        {"a feed used below none",
         [] { FDCOW.FeedPropertyTable(FeedProperty::YearUse, Feed::CpSupplement) = -5.0f; },
         {"a flow below none: use of protein supplement = -5.0 t DM, below 0 t DM."}},
        {"the manure handled below none",
         [] { MANURE.CollectedWetManureYear(kYear) = -2175.0f; },
         {"a flow below none: manure handled = -2175.0 t, below 0 t."}},
        // 1e-3 of the largest N flow (1000 kg fed) plus 1 kg.
        {"a store's loss a little below none by rounding", [] { NB(NitrogenRow::StorageLoss) = -1.9f; }, {}},
        {"a store's loss below none",
         [] { NB(NitrogenRow::StorageLoss) = -2.5f; },
         {"a flow below none: storage N loss = -2.5 kg N, below 0 kg N."}},
        {"excreted carbon below none, and so the manure's book",
         [] {
             CB(CarbonRow::ExcretedManure) = -130.0f;
             CB(CarbonRow::AnimalRespiration) = 460.0f;
         },
         {"the manure's carbon: manure methane C + manure respiration C + storage carbon dioxide C + "
          "exported "
          "manure C = 5000.0 + 10000.0 + 2000.0 + 50000.0 = 67000.0 kg C, more than excreted C + own "
          "bedding C + imported manure C = -130000.0 + 20000.0 + 0.0 = -110000.0 kg C.",
          "a flow below none: excreted C = -130000.0 kg C, below 0 kg C."}},
        {"N and carbon leaving in animals below none",
         [] {
             NB(NitrogenRow::MilkAndMeat) = -300.0f;
             NB(NitrogenRow::ManureProduced) = 1380.0f;
             CB(CarbonRow::MilkAndAnimals) = -10.0f;
             CB(CarbonRow::AnimalRespiration) = 210.0f;
         },
         {"a flow below none: N in milk and meat = -300.0 kg N, below 0 kg N.",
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

// Only the year checked is looked at: a book broken in another year's slot
// is that year's.
TEST_F(YearBooksTest, LooksOnlyAtTheYearChecked) {
    MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, kYear + 1) = -500.0f;
    MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, kYear - 1) = 900.0f;
    EXPECT_EQ(Named(), std::vector<std::string>{});
}

// A year that breaks a book stops the run with the shipped fatal message:
// the year, the book and both sides on lines of their own; with no warning
// held (the warning file is closed here), the message says that none came.
TEST_F(YearBooksTest, AYearThatBreaksABookStopsTheRunNamingTheYearTheBookAndBothSides) {
    EXPECT_NO_THROW(CheckYearBooks(kYear));
    NB(NitrogenRow::ManureProduced) = 980.0f;
    testing_support::ExpectStopNaming(
        [] { CheckYearBooks(kYear); },
        "A book of nitrogen or carbon of a simulated year does not close, or a flow of it is below none, and "
        "no output file may report it; the run stops: year 2, the herd's nitrogen:\n"
        "   manure N produced + N in milk and meat = 980.0 + 200.0 = 1180.0 kg N,\n"
        "   not 1.03 x N fed + N of the farm's own bedding = 1.03 x 1000.0 + 50.0 = 1080.0 kg N.\n"
        "No warning came in year 2.");
}

// Many broken books at once: the message names the first three and counts
// the rest.
TEST_F(YearBooksTest, TheMessageNamesThreeBooksAndCountsTheRest) {
    FDCOW.FeedUseRows(FeedUseRow::Intake, kYear) = -10.0f;
    NB(NitrogenRow::Fed) = -100.0f;
    NB(NitrogenRow::ManureProduced) = -300.0f;
    NB(NitrogenRow::StorageLoss) = -40.0f;
    NB(NitrogenRow::MilkAndMeat) = 247.0f;
    testing_support::ExpectStopNaming(
        [] { CheckYearBooks(kYear); },
        "year 2, a flow below none:\n   feed intake = -10.0 t DM,\n   below 0 t DM.\n"
        "a flow below none:\n   N fed = -100.0 kg N,\n   below 0 kg N.\n"
        "a flow below none:\n   manure N produced = -300.0 kg N,\n   below 0 kg N.\n"
        "And 1 more.\n");
}

// Without a message file that can make the message fatal the run stops all
// the same: a run whose books do not close must not end normally.
TEST_F(YearBooksTest, TheRunStopsAlsoWhenTheMessageFileCannotSayIt) {
    testing_support::ScratchFolder programFolder(false);
    const std::string previous = platform::ProgDir();
    platform::SetProgDir(programFolder.path().string() + "/");
    testing_support::MessageRecorder boxes;
    NB(NitrogenRow::ManureProduced) = -880.0f;
    EXPECT_THROW(CheckYearBooks(kYear), CUserException);
    platform::SetProgDir(previous);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_NE(boxes.messages()[0].find("Model message 92 could not be shown"), std::string::npos)
        << boxes.messages()[0];
}

}  // namespace
