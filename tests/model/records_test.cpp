// The model records: one-based tables and clearing.
#include "records/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "farmdata/run_state.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/run/year_books.h"
#include "reports/report_file.h"

namespace {

template <typename Record>
bool AllBytesZero(const Record& record) {
    std::vector<unsigned char> zero(sizeof record, 0);
    return std::memcmp(&record, zero.data(), sizeof record) == 0;
}

TEST(ModelRecords, ClearModelRecordsZeroesEveryByteOfAllThree) {
    std::memset(static_cast<void*>(&FDCOW), 0xA5, sizeof FDCOW);
    std::memset(static_cast<void*>(&GENERAL), 0xA5, sizeof GENERAL);
    std::memset(static_cast<void*>(&MANURE), 0xA5, sizeof MANURE);

    ClearModelRecords(FDCOW, GENERAL, MANURE);

    EXPECT_TRUE(AllBytesZero(FDCOW));
    EXPECT_TRUE(AllBytesZero(GENERAL));
    EXPECT_TRUE(AllBytesZero(MANURE));
    // Zero is a meaningful code for these, and they read it.
    EXPECT_EQ(FDCOW.CalvingStrategy, 0);
    EXPECT_EQ(FDCOW.ForageUseCode, 0);
    EXPECT_EQ(FDCOW.OtherSupplementCode, 0);
    EXPECT_EQ(GENERAL.RunControl.NumberOfYears, 0);
    EXPECT_EQ(MANURE.Emissions(Gas::Voc).Series(Source::WholeFarm, kDaysPerYear), 0.0f);
    EXPECT_EQ(MANURE.NitrogenBalanceRows(NitrogenRow::kCount, kYearSlots), 0.0f);
}

// Whether `table(index, 1)` compiles.
template <typename TableType, typename Index>
concept CanIndex = requires(TableType& table, Index index) { table(index, 1); };

// A table of named rows takes its own names, and neither another table's
// names nor a bare number; a table of plain rows takes no names of an axis.
static_assert(CanIndex<decltype(MANURE.NitrogenBalanceRows), NitrogenRow>);
static_assert(!CanIndex<decltype(MANURE.NitrogenBalanceRows), CarbonRow>);
static_assert(!CanIndex<decltype(MANURE.NitrogenBalanceRows), int>);
static_assert(!CanIndex<decltype(MANURE.CarbonBalanceRows), NitrogenRow>);
static_assert(!CanIndex<decltype(MANURE.ResourceGhgRows), GhgRow>);
static_assert(CanIndex<decltype(MANURE.ResourceEnergyRows), ResourceRow>);
static_assert(!CanIndex<decltype(FDCOW.FeedUseRows), ForageYearRow>);
static_assert(!CanIndex<decltype(GENERAL.WaterUseRows), FossilEnergyRow>);
static_assert(!CanIndex<decltype(GENERAL.WaterBlock), WaterUseRow>);
static_assert(!CanIndex<decltype(FDCOW.BeefBreedTable), DairyBreedRow>);
static_assert(!CanIndex<decltype(FDCOW.BeefBreedTable), int>);
static_assert(!CanIndex<decltype(FDCOW.DairyBreedTable), BeefBreedRow>);
static_assert(!CanIndex<decltype(GENERAL.MonthlyPasture), int>);
static_assert(!CanIndex<decltype(ManureProductionYears), PastureProperty>);
static_assert(CanIndex<decltype(ManureProductionYears), ManureProductionRow>);
// Whether `table(index)` compiles.
template <typename TableType, typename Index>
concept CanIndexOne = requires(TableType& table, Index index) { table(index); };
static_assert(CanIndexOne<decltype(MANURE.StackOptions), StackOption>);
static_assert(!CanIndexOne<decltype(MANURE.StackOptions), int>);
static_assert(!CanIndexOne<decltype(GENERAL.OptionalTableFlags), StackOption>);
static_assert(!CanIndexOne<decltype(GENERAL.OptionalTableFlags), int>);
static_assert(!CanIndexOne<decltype(MANURE.ImportExportValues), StackOption>);
static_assert(!CanIndexOne<decltype(ReportTableChoice), SummaryChoice>);
static_assert(!CanIndexOne<decltype(SummaryTableChoice), ReportChoice>);
static_assert(!CanIndexOne<decltype(ParameterTableChoice), ReportChoice>);
static_assert(!CanIndexOne<decltype(MANURE.ManureFactors), AddedMaterial>);
static_assert(!CanIndexOne<decltype(MANURE.ManureFactors), int>);
static_assert(!CanIndexOne<decltype(MANURE.AddedMaterialValues), ManureFactor>);
static_assert(!CanIndexOne<decltype(MANURE.AddedMaterialValues), int>);
static_assert(CanIndex<decltype(FDCOW.PurchasedFeedFootprints), FeedFootprint>);
static_assert(!CanIndex<decltype(FDCOW.PurchasedFeedFootprints), FeedUseRow>);
static_assert(!CanIndex<decltype(FDCOW.PurchasedFeedFootprints), int>);
// Statistics arrays take the names of the table they summarise.
static_assert(!CanIndex<decltype(FDCOW.FeedUseStats), int>);
static_assert(CanIndex<decltype(FDCOW.FeedUseStats), FeedUseRow>);
static_assert(!CanIndex<decltype(NitrogenBalanceStats), CarbonRow>);
// Whether a statistics array of `Columns` columns over the rows of Row can be
// declared. One shorter than its table's rows is refused, so no row of a
// table lies past its statistics.
template <int Columns, typename Row>
concept StatsDeclarable = requires { typename YearStats<Columns, Row>; };
static_assert(!StatsDeclarable<30, NitrogenRow>);
static_assert(!StatsDeclarable<15, CarbonRow>);
static_assert(!StatsDeclarable<kAxisCount<GhgRow> + 1, GhgRow>);
static_assert(StatsDeclarable<kAxisCount<NitrogenRow>, NitrogenRow>);
static_assert(StatsDeclarable<12, int>);
static_assert(Position(NitrogenRow::ChainOtherLoss) <= decltype(NitrogenBalanceStats)::rows());
static_assert(Position(CarbonRow::FeedEaten) <= decltype(CarbonBalanceStats)::rows());
static_assert(CanIndex<decltype(FDCOW.BeefAssignedDiet), BeefDiet>);
static_assert(!CanIndex<decltype(FDCOW.BeefAssignedDiet), int>);
static_assert(CanIndex<decltype(MANURE.SoilTypeTable), SoilRow>);
static_assert(!CanIndex<decltype(MANURE.SoilTypeTable), int>);
static_assert(!CanIndex<decltype(GENERAL.WaterBlock), int>);
static_assert(CanIndex<decltype(GENERAL.WaterBlock), WaterRow>);
static_assert(CanIndexOne<decltype(MANURE.DigesterParameters), DigesterValue>);
static_assert(!CanIndexOne<decltype(MANURE.DigesterParameters), int>);
static_assert(!CanIndexOne<decltype(MANURE.DigesterParameters), StackOption>);

// Whether `table(first, second)` compiles.
template <typename TableType, typename First, typename Second>
concept CanIndexBoth = requires(TableType& table, First first, Second second) { table(first, second); };

// Herd groups: a group table takes a group's name, whichever herd names it.
static_assert(CanIndexOne<decltype(FDCOW.GroupPlannedMilk), AnimalGroup>);
static_assert(!CanIndexOne<decltype(FDCOW.GroupPlannedMilk), int>);
static_assert(!CanIndexOne<decltype(FDCOW.GroupPlannedMilk), ManureSystem>);
// The group totals keep the whole herd's column after the six groups: it
// takes a group or the whole herd, and the whole herd indexes no six-group
// table.
static_assert(CanIndexBoth<decltype(FDCOW.GroupNutrientTotals), NutrientRow, AnimalGroup>);
static_assert(CanIndexBoth<decltype(FDCOW.GroupNutrientTotals), NutrientRow, decltype(kWholeHerd)>);
static_assert(!CanIndexBoth<decltype(FDCOW.GroupNutrientTotals), NutrientRow, int>);
static_assert(!CanIndexOne<decltype(FDCOW.GroupPlannedMilk), decltype(kWholeHerd)>);
static_assert(!CanIndexBoth<decltype(MANURE.BeddingType), decltype(kWholeHerd), ManureSystem>);
// The stack's tables take a storage period, then a part of the stack by its name.
static_assert(CanIndexBoth<decltype(PackState::StackTan), int, StackPart>);
static_assert(!CanIndexBoth<decltype(PackState::StackTan), int, int>);
static_assert(!CanIndexBoth<decltype(PackState::StackPeriodMass), int, StackNode>);
static_assert(CanIndexBoth<decltype(PackState::StackLayerCarbon1), StackPart, int>);
static_assert(!CanIndexBoth<decltype(PackState::StackLayerCarbon1), int, int>);
static_assert(!CanIndexBoth<decltype(StackPeriodRange::Days), int, int>);
// The pile's pools are named: neither a number nor another of the stack's
// names picks one.
using StackPools = decltype(std::declval<PackState&>().StackPools());
static_assert(CanIndexOne<StackPools, StackPool>);
static_assert(!CanIndexOne<StackPools, int>);
static_assert(!CanIndexOne<StackPools, StackPart>);
// The beef management flags: an option's name, then a group's.
static_assert(CanIndexBoth<decltype(FDCOW.BeefManagement), BeefOption, AnimalGroup>);
static_assert(!CanIndexBoth<decltype(FDCOW.BeefManagement), int, AnimalGroup>);
static_assert(!CanIndexBoth<decltype(FDCOW.BeefManagement), BeefDiet, AnimalGroup>);
// The manure systems: each value of the two systems takes a system's name,
// and the bedding table a group, then a system.
static_assert(CanIndexOne<decltype(MANURE.SystemShare), ManureSystem>);
static_assert(!CanIndexOne<decltype(MANURE.SystemShare), int>);
static_assert(!CanIndexOne<decltype(MANURE.ManureSystemCodes.StoragePeriod), StackOption>);
static_assert(!CanIndexOne<decltype(MANURE.BeddingAmount), AnimalGroup>);
static_assert(CanIndexBoth<decltype(MANURE.BeddingType), AnimalGroup, ManureSystem>);
static_assert(!CanIndexBoth<decltype(MANURE.BeddingType), AnimalGroup, int>);
static_assert(!CanIndexBoth<decltype(MANURE.BeddingType), ManureSystem, AnimalGroup>);
// The daily emission records: the records take a gas, their series a source
// (the VOC record's meanings among them), then a day.
static_assert(CanIndexOne<decltype(MANURE.Emissions), Gas>);
static_assert(!CanIndexOne<decltype(MANURE.Emissions), int>);
static_assert(!CanIndexOne<decltype(MANURE.Emissions), Source>);
static_assert(CanIndexBoth<decltype(DailyEmissionRecord::Series), Source, int>);
static_assert(CanIndexBoth<decltype(DailyEmissionRecord::Series), decltype(VocSource::Silo), int>);
static_assert(!CanIndexBoth<decltype(DailyEmissionRecord::Series), Gas, int>);
static_assert(!CanIndexBoth<decltype(DailyEmissionRecord::Series), int, int>);
// The head keeps each series' yearly maximum and mean side by side, in series
// order, as the reports print it.
static_assert(MaximumHeadRow(Source::Housing) == 1 && MeanHeadRow(Source::Housing) == 2);
static_assert(MeanHeadRow(Source::WholeFarm) == decltype(DailyEmissionRecord::Head)::rows());

// Whether `table(first, second, third)` compiles.
template <typename TableType, typename First, typename Second, typename Third>
concept CanIndexThree = requires(TableType& table, First first, Second second, Third third) {
    table(first, second, third);
};

// The group traits: a trait's name, then a group's, then a slot's; neither a
// bare number nor another list's name stands for the trait or the slot.
static_assert(CanIndexThree<decltype(FDCOW.GroupTraits), Trait, AnimalGroup, TraitSlot>);
static_assert(!CanIndexThree<decltype(FDCOW.GroupTraits), Trait, AnimalGroup, int>);
static_assert(!CanIndexThree<decltype(FDCOW.GroupTraits), int, AnimalGroup, TraitSlot>);
static_assert(!CanIndexThree<decltype(FDCOW.GroupTraits), decltype(Gas::Methane), AnimalGroup, TraitSlot>);
static_assert(!CanIndexThree<decltype(FDCOW.GroupTraits), AnimalGroup, Trait, TraitSlot>);
static_assert(!CanIndexThree<decltype(FDCOW.GroupTraits), Trait, decltype(kWholeHerd), TraitSlot>);
static_assert(!CanIndexOne<decltype(FDCOW.GroupPlannedMilk), Trait>);
// The herd's monthly tables: a table's name, then the month and the group
// in each table's own order; no other list's name nor a number stands for it.
static_assert(CanIndexThree<decltype(Herd.BeefGroupTables), BeefTable, int, AnimalGroup>);
static_assert(!CanIndexThree<decltype(Herd.BeefGroupTables), int, int, AnimalGroup>);
static_assert(!CanIndexThree<decltype(Herd.BeefGroupTables), BeefTransfer, int, AnimalGroup>);
static_assert(CanIndexThree<decltype(Herd.BeefTransfers), BeefTransfer, int, AnimalGroup>);
static_assert(!CanIndexThree<decltype(Herd.BeefTransfers), int, int, AnimalGroup>);
static_assert(!CanIndexThree<decltype(Herd.BeefTransfers), BeefTable, int, AnimalGroup>);
static_assert(CanIndexThree<decltype(Herd.GroupMonthTables), MonthTable, AnimalGroup, int>);
static_assert(!CanIndexThree<decltype(Herd.GroupMonthTables), int, AnimalGroup, int>);
static_assert(!CanIndexThree<decltype(Herd.GroupMonthTables), BeefTable, AnimalGroup, int>);
static_assert(CanIndexBoth<DairyRequirementTable, DairyRequirementRow, AnimalGroup>);
static_assert(!CanIndexBoth<DairyRequirementTable, int, AnimalGroup>);
static_assert(!CanIndexBoth<DairyRequirementTable, MonthTable, AnimalGroup>);
static_assert(!CanIndexBoth<decltype(FDCOW.BeefManagement), BeefTransfer, AnimalGroup>);

// The feed table: a property's name, then a feed's; neither swapped nor a
// bare number nor another list's name stands for either.
static_assert(CanIndexBoth<decltype(FDCOW.FeedPropertyTable), FeedProperty, Feed>);
static_assert(!CanIndexBoth<decltype(FDCOW.FeedPropertyTable), FeedProperty, int>);
static_assert(!CanIndexBoth<decltype(FDCOW.FeedPropertyTable), FeedProperty, FeedProperty>);
static_assert(!CanIndexBoth<decltype(FDCOW.FeedPropertyTable), FeedProperty, AnimalGroup>);
static_assert(!CanIndexBoth<decltype(FDCOW.FeedPropertyTable), FeedProperty, ForageYearRow>);
static_assert(!CanIndexBoth<decltype(FDCOW.FeedPropertyTable), int, Feed>);
static_assert(!CanIndexBoth<decltype(FDCOW.FeedPropertyTable), Feed, FeedProperty>);
static_assert(!CanIndexBoth<decltype(FDCOW.FeedPropertyTable), PastureProperty, Feed>);
// Every other table with a value per feed takes a feed's name, and neither
// a number nor another list's name: the stocks at the start of the feeding
// year, the feeds' costs, amounts and irrigation, and the ration table's rows.
static_assert(CanIndexOne<decltype(Herd.StartStock), Feed>);
static_assert(!CanIndexOne<decltype(Herd.StartStock), int>);
static_assert(!CanIndexOne<decltype(Herd.StartStock), AnimalGroup>);
static_assert(CanIndexOne<decltype(FDCOW.FeedCostValue), Feed>);
static_assert(!CanIndexOne<decltype(FDCOW.FeedCostValue), int>);
static_assert(CanIndexOne<decltype(FDCOW.FeedAmounts), Feed>);
static_assert(!CanIndexOne<decltype(FDCOW.FeedAmounts), int>);
static_assert(CanIndexOne<decltype(FDCOW.IrrigationWater), Feed>);
static_assert(!CanIndexOne<decltype(FDCOW.IrrigationWater), int>);
static_assert(!CanIndexOne<decltype(FDCOW.IrrigationWater), ForageYearRow>);
static_assert(CanIndexBoth<RationTableType, Feed, int>);
static_assert(!CanIndexBoth<RationTableType, int, int>);
static_assert(!CanIndexBoth<RationTableType, FeedProperty, int>);
static_assert(!CanIndexOne<decltype(FDCOW.GroupPlannedMilk), Feed>);
// The feeds bought and sold are counted by feed.
static_assert(std::is_invocable_v<decltype(FeedBoughtInYear), Feed>);
static_assert(!std::is_invocable_v<decltype(FeedBoughtInYear), int>);
static_assert(!CanIndexBoth<decltype(GENERAL.GrainCropProperties), int, int>);
static_assert(!CanIndex<decltype(GENERAL.MonthlyPasture), FeedProperty>);

// Whether FullTable makes a TableType of N values (a Table2 of Rows rows of
// Columns values): a constant table written with one value too few or too
// many for its axis, as after a name is added to the axis, does not compile.
template <typename TableType, int N>
concept FullTableOf = requires(const typename TableType::value_type (&values)[N]) {
    FullTable<TableType>(values);
};
template <typename TableType, int Rows, int Columns>
concept FullTableOfRows = requires(const typename TableType::value_type (&values)[Rows][Columns]) {
    FullTable<TableType>(values);
};
static_assert(FullTableOf<FeedTable<float>, kAxisCount<Feed>>);
static_assert(!FullTableOf<FeedTable<float>, kAxisCount<Feed> - 1>);
static_assert(!FullTableOf<FeedTable<float>, kAxisCount<Feed> + 1>);
static_assert(FullTableOf<HomeGrownFeedTable<float>, kHomeGrownFeeds>);
static_assert(!FullTableOf<HomeGrownFeedTable<float>, kAxisCount<Feed>>);
static_assert(!FullTableOf<AxisTable<const char*, Gas>, kAxisCount<Gas> - 1>);
// The names of the year's check of its books: a feed's use and a unit.
static_assert(FullTableOf<FeedUseNames, kAxisCount<Feed>>);
static_assert(!FullTableOf<FeedUseNames, kAxisCount<Feed> - 1>);
static_assert(FullTableOf<FlowUnitNames, kAxisCount<FlowUnit>>);
static_assert(!FullTableOf<FlowUnitNames, kAxisCount<FlowUnit> - 1>);
using GroupRows = Table2<int, 10, kAxisCount<AnimalGroup>, 1, int, AnimalGroup>;
static_assert(FullTableOfRows<GroupRows, 10, kAxisCount<AnimalGroup>>);
static_assert(!FullTableOfRows<GroupRows, 10, kAxisCount<AnimalGroup> - 1>);
static_assert(!FullTableOfRows<GroupRows, 9, kAxisCount<AnimalGroup>>);
// As a constant table is written: a list a feed short, rows a value short,
// and a row shorter than the others.
template <typename TableType>
concept TakesTwelveValues = requires { FullTable<TableType>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); };
static_assert(TakesTwelveValues<Table<float, 12>>);
static_assert(!TakesTwelveValues<FeedTable<float>>);
template <typename TableType>
concept TakesTwoRowsOfThree = requires { FullTable<TableType>({{1, 2, 3}, {4, 5, 6}}); };
static_assert(TakesTwoRowsOfThree<Table2<int, 2, 3>>);
static_assert(!TakesTwoRowsOfThree<Table2<int, 2, 4>>);
template <typename TableType>
concept TakesARaggedRow = requires { FullTable<TableType>({{1, 2, 3}, {4, 5}}); };
static_assert(!TakesARaggedRow<Table2<int, 2, 3>>);
// The values land in order, the first at the axis's first name.
static_assert(FullTable<FeedTable<int>>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})(Feed::Pasture) == 1);
static_assert(FullTable<FeedTable<int>>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})(Feed::Fat) == 13);
static_assert(FullTable<Table2<int, 2, 3>>({{1, 2, 3}, {4, 5, 6}})(2, 1) == 4);

// The home-grown feeds and the bought ones split the feeds between them, in
// order, and IsHomeGrown tells them apart.
TEST(Axes, HomeGrownAndPurchasedFeedsSplitTheFeeds) {
    std::vector<Feed> split;
    for (const Feed f : HomeGrownFeeds()) {
        EXPECT_TRUE(IsHomeGrown(f)) << Position(f);
        split.push_back(f);
    }
    EXPECT_EQ(split.size(), static_cast<std::size_t>(kHomeGrownFeeds));
    for (const Feed f : PurchasedFeeds()) {
        EXPECT_FALSE(IsHomeGrown(f)) << Position(f);
        split.push_back(f);
    }
    std::vector<Feed> all;
    for (const Feed f : Each<Feed>()) all.push_back(f);
    EXPECT_EQ(split, all);
    EXPECT_EQ(split.back(), Feed::Fat);
    EXPECT_EQ(HomeGrownFeedTable<float>::size(), Position(Feed::DryGrain));
}

TEST(Axes, EachRunsOverTheNamesInOrderAndShiftedSteps) {
    std::vector<int> all;
    for (ManureAnnualRow row : Each<ManureAnnualRow>()) all.push_back(Position(row));
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kAxisCount<ManureAnnualRow>));
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), kAxisCount<ManureAnnualRow>);

    std::vector<NitrogenRow> some;
    for (NitrogenRow row : Each(NitrogenRow::StorageLoss, NitrogenRow::PastureLoss)) some.push_back(row);
    EXPECT_EQ(some, (std::vector<NitrogenRow>{NitrogenRow::StorageLoss, NitrogenRow::FieldLoss,
                                              NitrogenRow::PastureLoss}));
    EXPECT_EQ(Shifted(ManureAnnualRow::Nitrogen, 2), ManureAnnualRow::Potash);
    EXPECT_EQ(Shifted(NitrogenRow::AnimalEfficiency, -1), NitrogenRow::ExportedManure);

    // A one-row range, and writing through the names reaches the right slots.
    AnnualRows<ManureAnnualRow> table{};
    for (ManureAnnualRow row : Each(ManureAnnualRow::Handled, ManureAnnualRow::Handled)) table(row, 2) = 7.0f;
    EXPECT_EQ(table.data()[1 * kYearSlots + 1], 7.0f);
    float sum = 0.0f;
    for (float value : std::span(table.data(), kAxisCount<ManureAnnualRow> * kYearSlots)) sum += value;
    EXPECT_EQ(sum, 7.0f);
}

TEST(OneBasedTables, IndexFromOneWithTheInnerIndexFastest) {
    Table2<float, 3, 4> t{};
    t(1, 1) = 1;
    t(1, 2) = 2;
    t(2, 1) = 5;
    t(3, 4) = 12;
    EXPECT_EQ(t.data()[0], 1);
    EXPECT_EQ(t.data()[1], 2);
    EXPECT_EQ(t.data()[4], 5);
    EXPECT_EQ(t.data()[11], 12);
    EXPECT_EQ(t.row(2)[0], 5);

    Table2<float, 13, 8, 0> fromZero{};
    fromZero(0, 0) = 3;
    fromZero(12, 7) = 4;
    EXPECT_EQ(fromZero.data()[0], 3);
    EXPECT_EQ(fromZero.data()[13 * 8 - 1], 4);

    Table3<int, 2, 3, 4> cube{};
    cube(2, 3, 4) = 9;
    cube(1, 2, 1) = 7;
    EXPECT_EQ(cube.data()[23], 9);
    EXPECT_EQ(cube.data()[4], 7);
}

TEST(ModelRecords, DailyEmissionRecordsFollowTheGasOrder) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    MANURE.Emissions(Gas::Methane).Series(Source::Storage, 100) = 3.5f;
    const auto* base = reinterpret_cast<const unsigned char*>(&MANURE.Emissions(Gas::Ammonia));
    const auto* methane = reinterpret_cast<const unsigned char*>(&MANURE.Emissions(Gas::Methane));
    EXPECT_EQ(methane - base, 2 * static_cast<long>(sizeof(DailyEmissionRecord)));
    EXPECT_EQ(MANURE.Emissions(Gas::Methane).Series.row(Source::Storage)[99], 3.5f);
}

#ifndef NDEBUG
TEST(OneBasedTablesDeathTest, IndexZeroIsCaughtInDebugBuilds) {
    Table<float, 4> t{};
    EXPECT_DEATH((void)t(0), "out of range");
    EXPECT_DEATH((void)t(5), "out of range");
}
#endif

}  // namespace
