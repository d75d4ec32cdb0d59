// The year's books catch faults put where the model works its figures out,
// upstream of what the books read: an example farm (a confined and a grazing
// dairy, a cow-calf and a backgrounding beef farm, the cow-calf farm with
// added material in its stack too) run for a year with one routine of the model
// wrapped to misbook as a fault would, and the run stopped by the books'
// check naming the book the fault breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/herd/beef_herd.h"
#include "model/herd/dairy_herd.h"
#include "model/herd/herd_year.h"
#include "model/herd_state.h"
#include "model/manure/manure_production.h"
#include "model/media/nutrient_cycling.h"
#include "model/run/simulate_farm.h"
#include "records/physical_constants.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/model/example_run_support.h"
#include "tests/model/farm_variants.h"

namespace {

// Months whose milk no longer takes its nitrogen from the excreta: each
// period fed as the model feeds it, its milk's nitrogen then excreted too.
void FeedWithoutMilkNitrogen(const int& farmType, const int& year, const int& period, const float& days,
                             Table<float, kYearSlots>& milk, FeedTable<float>& stocks) {
    FeedDairyHerd(farmType, year, period, days, milk, stocks);
    Herd.MonthlyExcretedN(period, ExcretedNitrogen::Total) += Herd.MonthlyKeptN(period, KeptNitrogen::Milk);
}

// Months that take the nitrogen of the weight the herd gained twice.
void FeedTakingGrowthTwice(const int& farmType, const int& year, const int& period, const float& days,
                           Table<float, kYearSlots>& milk, FeedTable<float>& stocks) {
    FeedDairyHerd(farmType, year, period, days, milk, stocks);
    Herd.MonthlyExcretedN(period, ExcretedNitrogen::Total) -= Herd.MonthlyKeptN(period, KeptNitrogen::Growth);
}

// Beef months that take the nitrogen of the weight the herd gained twice.
void FeedBeefTakingGrowthTwice(const int& farmType, const int& year, const int& month, const float& days,
                               float& pasture) {
    FeedBeefHerd(farmType, year, month, days, pasture);
    Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) -= Herd.MonthlyKeptN(month, KeptNitrogen::Growth);
}

// What the year sells in milk and animals, misbooked where it is worked out:
// the nitrogen of the live weight sold taken twice, and the milk's carbon
// twice.
MilkAndAnimals MeatNitrogenTakenTwice() {
    MilkAndAnimals out = MilkAndAnimalsOfYear();
    out.an += kLiveWeightNitrogen * out.lw;
    return out;
}
MilkAndAnimals MilkCarbonTwice() {
    MilkAndAnimals out = MilkAndAnimalsOfYear();
    out.carbon += kMilkCarbonPerNitrogen * out.milkN;
    return out;
}

// A manure chain that takes in 1.5 times the urine's nitrogen, nearly all of
// it TAN, of what the herd excreted: the months it reads hold the extra
// while it runs, and lose it again after.
void ChainWithHalfAsMuchUrineAgain() {
    Table<float, kExcretionMonths> extra{};
    for (int m = 1; m <= kExcretionMonths; ++m) {
        extra(m) = 0.5f * (Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) -
                           Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal));
        Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) += extra(m);
    }
    ManureProductionYear();
    for (int m = 1; m <= kExcretionMonths; ++m) Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) -= extra(m);
}

// A herd year whose housed share is taken of one period's herd: 1.31 of the
// year's live weight housed, or 0.89 of a herd that never grazes.
void HerdYearHousing(float share) {
    SimulateHerdYear();
    FDCOW.HousedLiveWeight = share;
}

// The nitrogen the herd did not excrete, misbooked where the year works it
// out: the lot soil's gases booked twice, and a pile's added material left
// out.
void BookLotSoilTwice(NitrogenRow row, float kg) {
    MANURE.NitrogenBalanceRows(row, GENERAL.RunControl.SimulationYear) +=
        (row == NitrogenRow::LotSoil ? 2.0f : 1.0f) * kg;
}
void LeaveAddedMaterialOut(NitrogenRow row, float kg) {
    if (row != NitrogenRow::StackAmendment)
        MANURE.NitrogenBalanceRows(row, GENERAL.RunControl.SimulationYear) += kg;
}

// Runs the example farm `name` with the values at `places` changed for a
// year, in `folder`, as RunExampleFarmInto runs the example itself.
int RunChangedExampleInto(const char* name, const std::vector<farm_variants::Place>& places,
                          const std::filesystem::path& folder, std::vector<std::string>& messages) {
    if (places.empty()) return example_run::RunExampleFarmInto(name, 1, folder, {}, messages);
    FarmRecord record = example_run::ExampleFarmNamed(name).make();
    for (const farm_variants::Change& change : farm_variants::ChangesAt(places))
        change.field.setIn(record, change.value);
    const std::filesystem::path file = folder / name;
    testing_support::MessageRecorder recorder;
    EXPECT_TRUE(CNexulFarm().Write(file.string(), &record)) << name;
    const std::string previous = platform::ProgDir();
    const int status =
        run_farm::RunFarm({file.string(), "--years", "1", "--dir", folder.string()}, FARM_EXAMPLES_DIR "/");
    platform::SetProgDir(previous);
    messages = recorder.messages();
    return status;
}

struct Fault {
    const char* what;
    std::vector<const char*> farms;  // the example farms it is put in
    HerdFeedingRoutines feeding;
    std::function<void()> manureYear;  // in place of ManureProductionYear, when set
    std::function<void()> herdYear;    // in place of SimulateHerdYear, when set
    MilkAndAnimalsRoutine sales;       // in place of MilkAndAnimalsOfYear, when set
    const char* book;                  // the book the stop names first
    // In place of the model's booking of the nitrogen beside the excreta,
    // when set, and the values the farms run with changed.
    BesideExcretaBooking beside = nullptr;
    std::vector<farm_variants::Place> places = {};
};

std::function<void()> installedManureYear;
std::function<void()> installedHerdYear;

constexpr const char* kConfined = "dairy_confined.frm";
constexpr const char* kGrazing = "dairy_grazing.frm";
constexpr const char* kCowCalf = "beef_cow_calf.frm";
constexpr const char* kBackgrounding = "beef_backgrounding.frm";

TEST(BookFaults, AFaultUpstreamOfABookStopsTheRunNamingTheBook) {
    const Fault faults[] = {
        {"months whose milk no longer takes its nitrogen",
         {kConfined, kGrazing},
         {nullptr, &FeedWithoutMilkNitrogen, nullptr},
         {},
         {},
         nullptr,
         "the herd's nitrogen"},
        {"months that take the growth's nitrogen twice",
         {kConfined, kGrazing},
         {nullptr, &FeedTakingGrowthTwice, nullptr},
         {},
         {},
         nullptr,
         "the herd's nitrogen"},
        {"beef months that take the growth's nitrogen twice",
         {kCowCalf},
         {nullptr, nullptr, &FeedBeefTakingGrowthTwice},
         {},
         {},
         nullptr,
         "the herd's nitrogen"},
        {"a chain that takes in half the urine's TAN again",
         {kConfined, kGrazing, kCowCalf},
         {},
         &ChainWithHalfAsMuchUrineAgain,
         {},
         nullptr,
         "the nitrogen the manure chain received"},
        {"a housed share of 1.31",
         {kConfined, kGrazing, kCowCalf},
         {},
         {},
         [] { HerdYearHousing(1.31f); },
         nullptr,
         "the manure's dry matter"},
        {"a housed share of 0.89 for a herd that never grazes",
         {kConfined},
         {},
         {},
         [] { HerdYearHousing(0.89f); },
         nullptr,
         "the manure's dry matter"},
        {"the live weight sold's nitrogen taken twice",
         {kConfined, kGrazing, kCowCalf},
         {},
         {},
         {},
         &MeatNitrogenTakenTwice,
         "the milk and animals sold"},
        {"the milk's carbon twice",
         {kConfined, kGrazing},
         {},
         {},
         {},
         &MilkCarbonTwice,
         "the milk and animals sold"},
        {"the lot soil's gases booked twice",
         {kCowCalf, kBackgrounding},
         {},
         {},
         {},
         nullptr,
         "the lot soil's nitrogen",
         &BookLotSoilTwice},
        {"a pile's added material left out",
         {kCowCalf},
         {},
         {},
         {},
         nullptr,
         "the stacks' added material's nitrogen",
         &LeaveAddedMaterialOut,
         {{115, 4, 1}}},
    };
    const std::string stop = testing_support::ShippedMessageWording(92);
    for (const Fault& fault : faults) {
        for (const char* farm : fault.farms) {
            SCOPED_TRACE(std::string(fault.what) + " on " + farm);
            installedManureYear = fault.manureYear;
            installedHerdYear = fault.herdYear;
            SimulationRoutines routines{};
            if (fault.manureYear) routines.ManureProductionYear = [] { installedManureYear(); };
            if (fault.herdYear) routines.SimulateHerdYear = [] { installedHerdYear(); };
            const SimulationRoutines previous = SetSimulationRoutines(routines);
            const HerdFeedingRoutines previousFeeding = SetHerdFeedingRoutines(fault.feeding);
            const MilkAndAnimalsRoutine previousSales = SetMilkAndAnimalsRoutine(fault.sales);
            const BesideExcretaBooking previousBeside = SetBesideExcretaBooking(fault.beside);
            testing_support::ScratchFolder folder;
            std::vector<std::string> messages;
            const int status = RunChangedExampleInto(farm, fault.places, folder.path(), messages);
            SetBesideExcretaBooking(previousBeside);
            SetMilkAndAnimalsRoutine(previousSales);
            SetHerdFeedingRoutines(previousFeeding);
            SetSimulationRoutines(previous);
            EXPECT_EQ(status, run_farm::kFailure);
            const std::string first = messages.empty() ? std::string() : messages[0];
            EXPECT_EQ(first.rfind(stop + " 1, " + fault.book + ":", 0), 0u) << first;
        }
    }
    // The same farms without a fault keep their books.
    const struct {
        const char* farm;
        std::vector<farm_variants::Place> places;
    } clean[] = {
        {kConfined, {}}, {kGrazing, {}}, {kCowCalf, {}}, {kBackgrounding, {}}, {kCowCalf, {{115, 4, 1}}},
    };
    for (const auto& c : clean) {
        SCOPED_TRACE(c.farm);
        testing_support::ScratchFolder folder;
        std::vector<std::string> messages;
        EXPECT_EQ(RunChangedExampleInto(c.farm, c.places, folder.path(), messages), run_farm::kSuccess)
            << ::testing::PrintToString(messages);
    }
}

}  // namespace
