// The bundled confined dairy farm through the headless driver: its barn
// ammonia and the enteric methane of its cows beside published figures for
// free-stall dairy barns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/herd_state.h"
#include "model/manure/barn_gases.h"
#include "model/manure/housing_emissions.h"
#include "model/manure/manure_codes.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace {

TEST(ExampleDairyBarn, AmmoniaAndEntericMethaneSitInThePublishedRanges) {
    testing_support::MessageRecorder messages;
    testing_support::ScratchFolder scratch;
    const std::string examples = FARM_EXAMPLES_DIR "/";
    const std::string previous = platform::ProgDir();
    const int status = run_farm::RunFarm({examples + "dairy_confined.frm", "--years", "2"}, examples);
    platform::SetProgDir(previous);
    ASSERT_EQ(status, run_farm::kSuccess);
    ASSERT_EQ(GENERAL.CowHousing, HousingCode::FreeStallNatural);
    // The records hold the last year; the driver leaves the year counter past it.
    const int year = GENERAL.RunControl.NumberOfYears;
    GENERAL.RunControl.SimulationYear = year;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);

    // The year's excreted N, the barn's ammonia and its nitrogen row.
    double excretedN = 0.0;
    double barnAmmonia = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        excretedN += Herd.MonthlyExcretedN(MonthOfDay(d), ExcretedNitrogen::Total);
        barnAmmonia += MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, d);
    }
    const double row = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, year);
    EXPECT_NEAR(row * kAmmoniaPerNitrogen, barnAmmonia, 1e-5 * barnAmmonia);
    const double barnShare = row / excretedN;
    EXPECT_GT(barnShare, 0.05);
    EXPECT_LT(barnShare, 0.20);

    // The cows' side alone, its pass run again on the last year's records:
    // published free-stall barns lose 15-45 g NH3 per cow and day.
    for (int d = 1; d <= kDaysPerYear; ++d) MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, d) = 0.0f;
    const HousingLayout& set = SetUpHousingYear();
    HousingAmmoniaPass(HousingSideCode::Cows, set);
    double cowsAmmonia = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d)
        cowsAmmonia += MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, d);
    const double gramsPerCowDay = 1000.0 * cowsAmmonia / kDaysPerYear / cows;
    EXPECT_GT(gramsPerCowDay, 15.0);
    EXPECT_LT(gramsPerCowDay, 45.0);
    const double cowsShare = cowsAmmonia / kAmmoniaPerNitrogen / (set.CowManureShare * excretedN);
    EXPECT_GT(cowsShare, 0.05);
    EXPECT_LT(cowsShare, 0.20);

    // Enteric methane of the lactating groups 1-3: 120-170 kg per cow and
    // year. Per kg of dry matter the published 19-23 g are for forage-rich
    // rations; the equation lowers the rate as the ration's carbohydrate
    // ratio rises, and this farm feeds a grain-rich ration, so its cows sit
    // lower (near 16 g).
    const bool monthly =
        Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, DairyGroup::EarlyLactation, 1) != 0.0f;
    double methane = 0.0;
    double intake = 0.0;
    double cowDays = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const int month = monthly ? std::min(d / 30 + 1, 12) : 1;
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) {
            const float animals = Herd.GroupMonthTables(MonthTable::Animals, g, month);
            methane += EntericMethane(g, month) * animals;
            intake += Herd.GroupMonthTables(MonthTable::Intake, g, month) * animals;
            cowDays += animals;
        }
    }
    const double perCowYear = methane / (cowDays / kDaysPerYear);
    EXPECT_GT(perCowYear, 120.0);
    EXPECT_LT(perCowYear, 170.0);
    const double gramsPerKgDm = 1000.0 * methane / intake;
    EXPECT_GT(gramsPerKgDm, 14.0);
    EXPECT_LT(gramsPerKgDm, 23.0);
}

}  // namespace
