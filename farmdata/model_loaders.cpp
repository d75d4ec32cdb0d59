// Filling FDCOW, GENERAL and MANURE from the live farm record.
//
// Called by: LoadModelParameters (run start and re-summary), after the run
// set-up has checked the farm record's codes against their lists.
#include "farmdata/model_loaders.h"

#include <cassert>
#include <cstdio>

#include "farmdata/farmrecord.h"
#include "farmdata/run_state.h"
#include "records/physical_constants.h"

namespace {

// ---------------------------------------------------------------------------
// Feed constants
// ---------------------------------------------------------------------------

// Feed lines of the farm record (rows of FeedProperties) for the model's
// feeds: feeds 2 to 10 are rows 1 to 9, fat is row 10.
constexpr int kFeedLineRows = 10;

// Columns of a feed line or supplement entry.
constexpr int kFeedColumns = 11;  // columns that go into properties
constexpr int kCostColumn = 12;
constexpr int kCarbonFootprintColumn = 7;
constexpr int kWaterColumn = 8;  // water footprint, or irrigation [cm] of a produced feed

// Property of FeedPropertyTable that column c (1 to 11) of a feed line fills.
constexpr auto kColumnProperty = FullTable<Table<FeedProperty, kFeedColumns>>({
    FeedProperty::CrudeProtein,        // 1 crude protein [% DM]
    FeedProperty::NetEnergy,           // 2 net energy [Mcal/kg DM], never divided
    FeedProperty::Ndf,                 // 3 NDF [% DM]
    FeedProperty::Tdn,                 // 4 TDN [% DM]
    FeedProperty::Degradability,       // 5 degradable protein [% CP]
    FeedProperty::Adip,                // 6 ADIP [% CP]
    FeedProperty::EffectiveNdf,        // 7 carbon footprint of a purchased feed
    FeedProperty::EffectiveParticles,  // 8 irrigation [cm] or water footprint
    FeedProperty::Phosphorus,          // 9 phosphorus [% DM]
    FeedProperty::Potassium,           // 10 potassium [% DM]
    FeedProperty::MostFed,             // 11 most fed [kg DM/animal/day], never divided
});

// Properties held in percent in the farm record and divided by 100 once all
// feed lines and supplements are in the table. Potassium is entered in
// percent of dry matter like phosphorus, and every reader of the feed table
// (the herd's intake, the manure, the farm balance, the footprints) takes it
// as a fraction, so it is divided with the others.
constexpr FeedProperty kPercentProperties[] = {
    FeedProperty::CrudeProtein,       FeedProperty::Ndf,        FeedProperty::Tdn,
    FeedProperty::Degradability,      FeedProperty::Adip,       FeedProperty::EffectiveNdf,
    FeedProperty::EffectiveParticles, FeedProperty::Phosphorus, FeedProperty::Potassium,
};

// Built-in Carbohydrate1, Carbohydrate2 and Moisture of feeds 1 to 12 (fat
// receives none).
constexpr Feed kLastBuiltInFeed = Feed::UdpSupplement;
using BuiltInFeedTable = Table<float, Position(kLastBuiltInFeed), 1, Feed>;
constexpr auto kBuiltInCarbohydrate1 = FullTable<BuiltInFeedTable>(
    {0.37f, 0.31f, 0.42f, 0.31f, 0.42f, 0.28f, 0.004f, 0.036f, 0.036f, 0.37f, 0.0f, 0.0f});
constexpr auto kBuiltInCarbohydrate2 = FullTable<BuiltInFeedTable>(
    {0.15f, 0.23f, 0.2f, 0.17f, 0.13f, 0.31f, 0.52f, 0.68f, 0.68f, 0.15f, 0.0f, 0.0f});
constexpr auto kBuiltInMoisture = FullTable<BuiltInFeedTable>(
    {0.8f, 0.65f, 0.65f, 0.12f, 0.12f, 0.65f, 0.28f, 0.15f, 0.15f, 0.12f, 0.15f, 0.15f});

// Carbohydrate fractions of the silages, hays and grain-crop silage from
// their fibre N and crude protein P (fractions): Carbohydrate1 = a N,
// Carbohydrate2 = b (1 - N - P - c), with one set of factors up to N = 0.5
// and another above it.
struct CarbohydrateFactors {
    float lowFibreA, lowFibreB;    // N <= kFibreThreshold
    float highFibreA, highFibreB;  // N > kFibreThreshold
    float offset;
};
constexpr float kFibreThreshold = 0.5f;
constexpr CarbohydrateFactors kSilageFactors = {0.82f, 0.89f, 0.64f, 0.65f, 0.12f};
constexpr CarbohydrateFactors kHayFactors = {0.78f, 0.64f, 0.61f, 0.45f, 0.11f};
constexpr CarbohydrateFactors kGrainCropSilageFactors = {0.62f, 0.8f, 0.62f, 0.8f, 0.07f};

// Milk: hundreds of litres to kilograms.
constexpr float kHundredLitres = 100.0f;

// Purchased-feed footprint rows of the farm record refreshed from the feed
// lines, and the entries 1 to 5 they fill.
constexpr int kCarbonFootprintRow = 1;
constexpr int kWaterFootprintRow = 3;
constexpr int kRefreshedEntries = 5;
constexpr float kWaterFootprintScale = kKgPerTonne;  // kg water -> t

// ---------------------------------------------------------------------------
// Crop, pasture and store constants
// ---------------------------------------------------------------------------

// Property of GrainCropProperties that column c (1 to 12) of a grain-crop
// line fills, and whether it is divided by 100; columns 4 and 5 give way to
// the built-in values below.
constexpr int kGrainCropColumns = 12;
constexpr int kGrainCropRows = 5;
struct GrainCropColumn {
    FeedProperty property;
    bool percent;
};
constexpr auto kGrainCropColumn = FullTable<Table<GrainCropColumn, kGrainCropColumns>>({
    {FeedProperty::CrudeProtein, true},    // 1
    {FeedProperty::NetEnergy, false},      // 2
    {FeedProperty::Ndf, true},             // 3
    {FeedProperty::Carbohydrate1, false},  // 4
    {FeedProperty::Carbohydrate2, false},  // 5
    {FeedProperty::Tdn, true},             // 6
    {FeedProperty::Degradability, true},   // 7
    {FeedProperty::Adip, true},            // 8
    {FeedProperty::Moisture, true},        // 9
    {FeedProperty::YearUse, true},         // 10
    {FeedProperty::Phosphorus, false},     // 11
    {FeedProperty::Potassium, false},      // 12
});
// The built-in Carbohydrate1 and Carbohydrate2 of the grain crops, rows 1 to
// 5 of a farm's grain-crop lines.
using GrainCropTable = Table<float, kGrainCropRows>;
constexpr auto kGrainCropCarbohydrate1 = FullTable<GrainCropTable>({0.28f, 0.004f, 0.036f, 0.036f, 0.036f});
constexpr auto kGrainCropCarbohydrate2 = FullTable<GrainCropTable>({0.31f, 0.52f, 0.68f, 0.68f, 0.68f});

// Pasture season table: rows 1 to 13 are cleared, then season s fills
// column 26 + s from its pasture-quality line. Row 8 takes column 3 a second
// time; column 7 of the line is not used.
constexpr int kPastureSeasons = 5;
constexpr int kFirstSeasonColumn = 26;
constexpr int kClearedSeasonRows = 13;
struct SeasonEntry {
    int row;     // row of PastureSeasonTable
    int column;  // column of the season's pasture-quality line
    bool percent;
};
constexpr SeasonEntry kSeasonEntries[] = {
    {2, 1, true}, {3, 2, false}, {4, 3, true},  {5, 4, true},   {6, 5, true},   {7, 6, true},
    {8, 3, true}, {9, 8, true},  {10, 9, true}, {14, 10, true}, {15, 11, true},
};

constexpr int kForageStores = 8;
constexpr int kForageStoreValues = 7;

// Stack targets by list position 0 to 4.
constexpr int kStackTargetChoices = 5;
constexpr auto kStackTargetMoisture =
    FullTable<Table<float, kStackTargetChoices, 0>>({45.0f, 50.0f, 55.0f, 60.0f, 65.0f});  // [%]
constexpr auto kStackTargetCarbonNitrogen =
    FullTable<Table<float, kStackTargetChoices, 0>>({20.0f, 25.0f, 30.0f, 35.0f, 40.0f});

constexpr float kAcidifiedFactor = 0.33f;
constexpr float kNoAcidificationFactor = 1.0f;

// Soil table: farm rows 1-12 fill rows 1-12, farm rows 13-16 fill rows 19-22.
constexpr int kSoilTypes = 12;
constexpr int kDirectSoilRows = 12;
constexpr int kFurtherSoilRows = 4;
constexpr int kFurtherSoilOffset = 6;

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

FarmRecord& LiveFarm() {
    assert(CurrentFarmRecord != nullptr && "the loaders need a farm record");
    return *CurrentFarmRecord;
}

// Row of the farm record's FeedProperties for model feeds 2 to 10 and 13.
int FeedLineRow(Feed feed) {
    return feed == Feed::Fat ? FeedLine::Fat : Position(feed) - 1;
}

// The farm-record feeds whose lines go into the table as they stand.
constexpr Feed kLineFeeds[] = {Feed::HqSilage,        Feed::LqSilage, Feed::HqHay,    Feed::LqHay,
                               Feed::GrainCropSilage, Feed::HmGrain,  Feed::DryGrain, Feed::PurchasedGrain,
                               Feed::PurchasedForage, Feed::Fat};
static_assert(sizeof kLineFeeds / sizeof kLineFeeds[0] == kFeedLineRows);

void SetCarbohydrates(FeedPropertyTable& table, Feed feed, const CarbohydrateFactors& f) {
    const float fibre = table(FeedProperty::Ndf, feed);
    const float protein = table(FeedProperty::CrudeProtein, feed);
    const bool lowFibre = fibre <= kFibreThreshold;
    const float a = lowFibre ? f.lowFibreA : f.highFibreA;
    const float b = lowFibre ? f.lowFibreB : f.highFibreB;
    table(FeedProperty::Carbohydrate1, feed) = a * fibre;
    float rest = b * (1.0f - fibre - protein - f.offset);
    if (rest < 0.0f) rest = 0.0f;
    table(FeedProperty::Carbohydrate2, feed) = rest;
}

float StoreArea(float diameter) {
    const float radius = diameter / 2.0f;
    return kPiFourDecimals * radius * radius;
}

float StoreVolume(float diameter, float depth) {
    const float radius = diameter / 2.0f;
    return kPiFourDecimals * depth * radius * radius;
}

}  // namespace

int CalvingDayOfMonth(int month) {
    return static_cast<int>(month * kCalvingMonthLength - kCalvingMidMonth);
}

// ---------------------------------------------------------------------------
// LoadHerdInputs
// ---------------------------------------------------------------------------
// Reads the herd, feed and beef members of the farm record; writes FDCOW's
// input members and entries 1-5 of rows 1 and 3 of the farm record's
// PurchasedFeedFootprints.
void LoadHerdInputs(FdcowRecord& fdcow) {
    FarmRecord& farm = LiveFarm();

    // The chosen supplements index their tables; the run set-up has checked
    // them against their lists on every farm.
    const int cpChoice = farm.CrudeProteinSupplement;
    const int udpChoice = farm.UndegradableSupplement;
    assert(cpChoice >= 0 && cpChoice <= kLastCrudeProteinChoice &&
           "crude protein supplement outside its list");
    assert(udpChoice >= 0 && udpChoice <= kLastUndegradableChoice &&
           "undegradable supplement outside its list");
    const auto cpColumn = [&](int c) { return farm.CrudeProteinSupplements(c, cpChoice); };
    const auto udpColumn = [&](int c) { return farm.UndegradableSupplements(c, udpChoice); };

    // H1. Herd scalars.
    fdcow.NumberOfCows = farm.Cows;
    fdcow.TargetMilkYield = farm.TargetMilk * kHundredLitres * kMilkDensity;
    fdcow.FirstLactationPercent = farm.FirstLactationPercent;
    fdcow.BarnMethaneFactor = 1.0f - farm.BarnMethaneCapture / kPercent;
    fdcow.DairyBreed = farm.Breed;
    fdcow.CalvingStrategy = farm.CalvingStrategy;
    fdcow.HerdOption = farm.HerdOption;
    fdcow.NumberOfOlderHeifers = farm.OlderHeifers;
    fdcow.NumberOfYoungHeifers = farm.YoungHeifers;

    // H2. Diet crude-protein targets (already fractions).
    for (AnimalGroup g : Each<AnimalGroup>()) fdcow.DietCrudeProteinTarget(g) = farm.DietCrudeProteinTarget(Position(g));

    // H3. Optional-table switches of the herd.
    fdcow.FeedNutrientTableFlag = farm.OptionalTables(Position(OptionalTable::FeedCharacteristics));
    fdcow.RationTableFlag = farm.OptionalTables(Position(OptionalTable::RationInformation));

    // H4. Cost values of feeds 2 to 13.
    for (const Feed f : Each(Feed::HqSilage, Feed::PurchasedForage))
        fdcow.FeedCostValue(f) = farm.FeedProperties(FeedLineRow(f), kCostColumn);
    fdcow.FeedCostValue(Feed::CpSupplement) = cpColumn(kCostColumn);
    fdcow.FeedCostValue(Feed::UdpSupplement) = udpColumn(kCostColumn);
    fdcow.FeedCostValue(Feed::Fat) = farm.FeedProperties(FeedLine::Fat, kCostColumn);

    // H5. The young and older heifers' group traits from animals to weight
    // change, each from the column of the farm file's line at its number.
    static_assert(decltype(FarmRecord::HeiferTraits)::columns() == Position(Trait::WeightChange));
    for (Trait k : Each(Trait::Animals, Trait::WeightChange)) {
        fdcow.GroupTraits(k, DairyGroup::YoungHeifers, TraitSlot::Group) = farm.HeiferTraits(1, Position(k));
        fdcow.GroupTraits(k, DairyGroup::OlderHeifers, TraitSlot::Group) = farm.HeiferTraits(2, Position(k));
    }

    // H6. Milk requirement factors.
    for (AnimalGroup g : Each<AnimalGroup>()) fdcow.MilkRequirementFactors(g) = farm.GroupHerdFactors(Position(g));

    FeedPropertyTable& table = fdcow.FeedPropertyTable;

    // H7. Built-in moisture shares of feeds 1 to 12.
    for (const Feed f : Each(Feed::Pasture, kLastBuiltInFeed))
        table(FeedProperty::Moisture, f) = kBuiltInMoisture(f);

    // H8. Feed amounts 1-11 (entry c of the record's amounts is feed c) and
    // the feed lines as entered (undivided).
    for (int c = 1; c <= kFeedColumns; ++c) {
        fdcow.FeedAmounts(AxisAt<Feed>(c)) = farm.FeedAmounts(c);
        for (const Feed f : kLineFeeds) table(kColumnProperty(c), f) = farm.FeedProperties(FeedLineRow(f), c);
    }

    // H9. Irrigation of feeds 1-9 [cm], taken before the division below; the
    // pasture's own from the pasture inputs.
    for (const Feed f : Each(Feed::Pasture, Feed::PurchasedGrain))
        fdcow.IrrigationWater(f) = table(FeedProperty::EffectiveParticles, f);
    fdcow.IrrigationWater(Feed::Pasture) = farm.PastureIrrigation;

    // H10. The chosen supplements become feeds 11 and 12.
    for (int c = 1; c <= kFeedColumns; ++c) {
        table(kColumnProperty(c), Feed::CpSupplement) = cpColumn(c);
        table(kColumnProperty(c), Feed::UdpSupplement) = udpColumn(c);
    }

    // H11. Refresh the farm record's purchased-feed footprints, entries 1-5
    // of row 1 (carbon) and row 3 (water), from the lines of purchased grain,
    // purchased forage, the two chosen supplements and fat.
    const auto purchasedColumn = [&](int entry, int c) {
        switch (entry) {
            case 1:
                return farm.FeedProperties(FeedLine::PurchasedGrain, c);
            case 2:
                return farm.FeedProperties(FeedLine::PurchasedForage, c);
            case 3:
                return cpColumn(c);
            case 4:
                return udpColumn(c);
            default:
                return farm.FeedProperties(FeedLine::Fat, c);
        }
    };
    for (int e = 1; e <= kRefreshedEntries; ++e) {
        farm.PurchasedFeedFootprints(kCarbonFootprintRow, e) = purchasedColumn(e, kCarbonFootprintColumn);
        farm.PurchasedFeedFootprints(kWaterFootprintRow, e) = purchasedColumn(e, kWaterColumn);
    }

    // H12. Percentages to fractions for feeds 2-13; built-in carbohydrate
    // fractions for feeds 1-12.
    for (const Feed f : Each(Feed::HqSilage, Feed::Fat))
        for (FeedProperty p : kPercentProperties) table(p, f) = table(p, f) / kPercent;
    for (const Feed f : Each(Feed::Pasture, kLastBuiltInFeed)) {
        table(FeedProperty::Carbohydrate1, f) = kBuiltInCarbohydrate1(f);
        table(FeedProperty::Carbohydrate2, f) = kBuiltInCarbohydrate2(f);
    }

    // H13. Carbohydrate fractions of the silages, hays and grain-crop silage.
    SetCarbohydrates(table, Feed::HqSilage, kSilageFactors);
    SetCarbohydrates(table, Feed::LqSilage, kSilageFactors);
    SetCarbohydrates(table, Feed::HqHay, kHayFactors);
    SetCarbohydrates(table, Feed::LqHay, kHayFactors);
    SetCarbohydrates(table, Feed::GrainCropSilage, kGrainCropSilageFactors);

    // H14. More herd, beef and adjustment values.
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows))
        fdcow.LactationGroupShares(g) = farm.LactationGroupShares(Position(g));
    fdcow.OtherSupplementCode = farm.OtherSupplement;
    fdcow.CoolingLevel = farm.CoolingLevel;
    fdcow.ForageUseCode = farm.ForageUse;
    fdcow.MinimumHayShare = farm.HerdPercent1 / kPercent;
    fdcow.PhosphorusFeedingLevel = farm.HerdPercent2 / kPercent;
    fdcow.ProteinFeedingLevel = farm.ProteinFeedingLevel / kPercent;
    fdcow.FeedSulfurFactor = farm.HerdPercent4 / kPercent;
    fdcow.FinishingFibreFactor = farm.FinishingFibreFactor;
    fdcow.NumberOfStockers = farm.Stockers;
    fdcow.NumberOfFinishing = farm.FinishingCattle;
    fdcow.CalvingDay = CalvingDayOfMonth(farm.CalvingMonth);
    fdcow.WeaningAge = farm.WeaningAge;
    fdcow.StockerPeriod = farm.StockerPeriod;
    fdcow.FinishingPeriod = farm.FinishingPeriod;
    fdcow.BackgroundingPeriod = farm.BackgroundingPeriod;
    fdcow.WeaningWeightGoal = farm.WeaningWeight;
    fdcow.FeedDigestibilityAdjustment = farm.FeedDigestibilityAdjustment;
    fdcow.FeedEfficiencyAdjustment = farm.FeedEfficiencyAdjustment;
    fdcow.ConfinedMethaneAdjustment = farm.ConfinedMethaneAdjustment;
    fdcow.GrazingMethaneAdjustment = farm.GrazingMethaneAdjustment;
    fdcow.BetaAgonist = farm.BetaAgonist;
    fdcow.BetaAgonistValue = farm.BetaAgonistValue;

    // H15-H17. Assigned beef diets, beef management switches, beef breeds:
    // the record's tables have the model's shape.
    for (BeefDiet diet : Each<BeefDiet>()) {
        for (int f = 1; f <= fdcow.BeefAssignedDiet.columns(); ++f)
            fdcow.BeefAssignedDiet(diet, f) = farm.BeefAssignedDiet(Position(diet), f);
    }
    for (BeefOption option : Each<BeefOption>())
        for (AnimalGroup g : Each<AnimalGroup>())
            fdcow.BeefManagement(option, g) = farm.BeefManagement(Position(option), Position(g));
    fdcow.BeefBreedTable = farm.BeefBreedTable;

    // H18. Finishing goals, extra heifers and electricity.
    fdcow.InitialFinishWeight = farm.InitialFinishWeight;
    fdcow.FinalFinishWeight = farm.FinalFinishWeight;
    fdcow.ExtraHeiferRate = farm.ExtraHeiferRate;
    fdcow.MiscElectricityUse = farm.MiscElectricityUse;

    // H19. Dairy breeds, all nine columns as the record holds them.
    fdcow.DairyBreedTable = farm.DairyBreedTable;

    // H20. Purchased-feed footprints after the refresh; water in tonnes.
    for (int e = 1; e <= fdcow.PurchasedFeedFootprints.columns(); ++e) {
        fdcow.PurchasedFeedFootprints(FeedFootprint::Carbon, e) = farm.PurchasedFeedFootprints(1, e);
        fdcow.PurchasedFeedFootprints(FeedFootprint::FossilEnergy, e) = farm.PurchasedFeedFootprints(2, e);
        fdcow.PurchasedFeedFootprints(FeedFootprint::Water, e) = farm.PurchasedFeedFootprints(3, e) / kWaterFootprintScale;
    }

    // H21. Mortality.
    fdcow.CattleMortalityFactor = farm.CattleMortalityFactor;
}

// ---------------------------------------------------------------------------
// LoadCropInputs
// ---------------------------------------------------------------------------
// Reads the run, site, crop, pasture, store and energy members of the farm
// record; writes GENERAL's input members (not SimulationYear).
void LoadCropInputs(GeneralRecord& general) {
    const FarmRecord& farm = LiveFarm();

    // C1. Run control and soil type.
    general.RunControl.NumberOfYears = farm.NumberOfYears;
    general.RunControl.FirstWeatherYear = farm.FirstWeatherYear;
    general.RunControl.UnitSystem = farm.UnitSystem;
    general.SoilType = farm.SoilType;

    // C2. The first six optional-table switches.
    for (OptionalTable table : Each<OptionalTable>())
        general.OptionalTableFlags(table) = farm.OptionalTables(Position(table));

    // C3. Farm type and housing.
    general.FarmType = farm.FarmType;
    general.HeiferHousing = farm.HeiferHousing;
    general.CowHousing = farm.CowHousing;

    // C4. Grain-crop rows, then their built-in carbohydrate fractions.
    for (int r = 1; r <= kGrainCropRows; ++r) {
        for (int c = 1; c <= kGrainCropColumns; ++c) {
            const float value = farm.GrainCropProperties(r, c);
            const GrainCropColumn& column = kGrainCropColumn(c);
            general.GrainCropProperties(column.property, r) = column.percent ? value / kPercent : value;
        }
        general.GrainCropProperties(FeedProperty::Carbohydrate1, r) = kGrainCropCarbohydrate1(r);
        general.GrainCropProperties(FeedProperty::Carbohydrate2, r) = kGrainCropCarbohydrate2(r);
    }

    // C5. Lactation groups and the silage herd code.
    general.LactationGroupCount = farm.LactationGroupCount;
    general.SilageHerdCode = farm.SilageHerdCode;

    // C6. Pasture scalars.
    general.CarbonSequestration = farm.CarbonSequestration;
    general.PastureAvailable = farm.PastureAvailable;
    general.PastureGrowthCurve = farm.PastureGrowingSeason;
    general.GrazingGroupsCode = farm.GrazingAnimals;
    general.GrazingTimeCode = farm.TimeOnPasture;

    // C7. Pasture season table: rows 1-13 cleared, then the five seasons.
    Table2<float, 15, 31>& season = general.PastureSeasonTable;
    for (int r = 1; r <= kClearedSeasonRows; ++r)
        for (int c = 1; c <= season.columns(); ++c) season(r, c) = 0.0f;
    for (int s = 1; s <= kPastureSeasons; ++s) {
        for (const SeasonEntry& e : kSeasonEntries) {
            const float value = farm.PastureQuality(s, e.column);
            season(e.row, kFirstSeasonColumn + s) = e.percent ? value / kPercent : value;
        }
    }

    // C8. Forage stores: type and values 1-7 (value 8 receives nothing).
    for (int k = 1; k <= kForageStores; ++k) {
        general.ForageStoreType(k) = farm.ForageStoreType(k);
        for (int v = 1; v <= kForageStoreValues; ++v)
            general.ForageStoreData(k, v) = farm.ForageStoreData(k, v);
    }

    // C9. Energy inputs and pasture irrigation.
    general.SolarPanels = farm.SolarPanels;
    general.ElectricalEfficiencyAdjustment = farm.ElectricalEfficiencyAdjustment;
    general.NitrificationAdjustment = farm.NitrificationAdjustment;
    general.PastureIrrigation = farm.PastureIrrigation;
}

// ---------------------------------------------------------------------------
// LoadManureInputs
// ---------------------------------------------------------------------------
// Reads the manure and soil members of the farm record and RainNitrogen;
// writes MANURE's input members. Codes keep the record's numbering.
void LoadManureInputs(ManureRecord& manure) {
    const FarmRecord& farm = LiveFarm();
    ManureSystemCodes& codes = manure.ManureSystemCodes;

    // M1. Codes of systems 1 and 2.
    codes.CollectionMethod(ManureSystem::First) = farm.CollectionMethod;
    codes.CollectionMethod(ManureSystem::Second) = farm.CollectionMethod2;
    codes.ApplicationMethod(ManureSystem::First) = farm.ApplicationMethod;
    codes.ApplicationMethod(ManureSystem::Second) = farm.ApplicationMethod2;
    codes.StorageType(ManureSystem::First) = farm.StorageType;
    codes.StorageType(ManureSystem::Second) = farm.StorageType2;
    codes.StoragePeriod(ManureSystem::First) = farm.StoragePeriod;
    codes.StoragePeriod(ManureSystem::Second) = farm.StoragePeriod2;

    // M2. Manure types and the export form.
    manure.ManureType(ManureSystem::First) = farm.ManureType;
    manure.ManureType(ManureSystem::Second) = farm.ManureType2;
    manure.ManureExportForm = farm.ExportForm;

    // M3. Round-store area [m2] and volume [m3].
    codes.StorageArea(ManureSystem::First) = StoreArea(farm.StorageDiameter);
    codes.StorageArea(ManureSystem::Second) = StoreArea(farm.StorageDiameter2);
    codes.StorageVolume(ManureSystem::First) = StoreVolume(farm.StorageDiameter, farm.StorageDepth);
    codes.StorageVolume(ManureSystem::Second) = StoreVolume(farm.StorageDiameter2, farm.StorageDepth2);

    // M4. Import and export values.
    auto& importExport = manure.ImportExportValues;
    importExport(ImportExport::ImportedAmount) = farm.ImportedManure;
    importExport(ImportExport::ImportedDryMatter) = farm.ImportedDryMatter;
    importExport(ImportExport::ImportedNitrogen) = farm.ImportedNitrogen;
    importExport(ImportExport::ImportedOrganicN) = farm.ImportedOrganicNitrogen;
    importExport(ImportExport::ImportedPhosphorus) = farm.ImportedPhosphorus;
    importExport(ImportExport::ImportedPotassium) = farm.ImportedPotassium;
    importExport(ImportExport::ExportPercent) = farm.ExportedManure;
    importExport(ImportExport::ExportNitrogen) = farm.ImportExportExtra(1);
    importExport(ImportExport::ExportPhosphorus) = farm.ImportExportExtra(2);
    importExport(ImportExport::ExportPotassium) = farm.ImportExportExtra(3);

    // M5. Bedding of each animal group in each system.
    for (AnimalGroup g : Each<AnimalGroup>()) {
        manure.BeddingType(g, ManureSystem::First) = farm.BeddingType(Position(g));
        manure.BeddingType(g, ManureSystem::Second) = farm.BeddingType2(Position(g));
    }

    // M6. Bedding amounts, incorporation, manure values.
    manure.BeddingAmount(ManureSystem::First) = farm.BeddingAmount;
    manure.BeddingAmount(ManureSystem::Second) = farm.BeddingAmount2;
    manure.IncorporationCode(ManureSystem::First) = farm.Incorporation;
    manure.IncorporationCode(ManureSystem::Second) = farm.Incorporation2;
    manure.ManureGroupValues = farm.ManureGroupValues;
    for (ManureFactor f : Each<ManureFactor>()) manure.ManureFactors(f) = farm.ManureFactors(Position(f));

    // M7. Manure option, digester, soil acidity.
    manure.ManureOption = farm.ManureOption;
    manure.DigesterFlag = farm.Digester;
    for (DigesterValue v : Each<DigesterValue>())
        manure.DigesterParameters(v) = farm.DigesterParameters(Position(v));
    manure.SoilAcidity = farm.SoilAcidity;

    // M8. Shares of the two systems.
    manure.SystemShare(ManureSystem::First) = 1.0f - farm.SecondSystemShare / kPercent;
    manure.SystemShare(ManureSystem::Second) = farm.SecondSystemShare / kPercent;

    // M9. Stack and compost options; the targets from their list positions
    // (a position outside the list leaves the target as it was).
    manure.StackOptions(StackOption::MaxTurningTemperature) = farm.TurningTemperatureMax;
    manure.StackOptions(StackOption::MinTurningTemperature) = farm.TurningTemperatureMin;
    manure.StackOptions(StackOption::Cover) = farm.StackCover;
    manure.StackOptions(StackOption::StartMonth) = farm.CompostStartMonth;
    manure.StackOptions(StackOption::Turned) = farm.PileTurned;
    if (farm.TargetMoisture >= 0 && farm.TargetMoisture < kStackTargetChoices)
        manure.StackTargetMoisture = kStackTargetMoisture[farm.TargetMoisture];
    if (farm.TargetCarbonNitrogen >= 0 && farm.TargetCarbonNitrogen < kStackTargetChoices)
        manure.StackTargetCarbonNitrogen = kStackTargetCarbonNitrogen[farm.TargetCarbonNitrogen];
    manure.StackAddedMaterial = farm.AddedMaterial;
    manure.AddedMaterialValues(AddedMaterial::Nitrogen) = farm.AddedMaterialNitrogen;
    manure.AddedMaterialValues(AddedMaterial::CarbonNitrogen) = farm.AddedMaterialCarbonNitrogen;
    manure.AddedMaterialValues(AddedMaterial::Moisture) = farm.AddedMaterialMoisture;
    manure.AddedMaterialValues(AddedMaterial::Density) = farm.AddedMaterialDensity;

    // M10. Soil table (rows 13-18 are not filled here) and site values.
    for (int t = 1; t <= kSoilTypes; ++t) {
        for (int r = 1; r <= kDirectSoilRows; ++r)
            manure.SoilTypeTable(AxisAt<SoilRow>(r), t) = farm.SoilTable(r, t);
        for (int r = kDirectSoilRows + 1; r <= kDirectSoilRows + kFurtherSoilRows; ++r)
            manure.SoilTypeTable(AxisAt<SoilRow>(r + kFurtherSoilOffset), t) = farm.SoilTable(r, t);
    }
    for (SoilSite v : Each<SoilSite>()) manure.SoilSiteValues(v) = farm.SoilSiteValues(Position(v));

    // M11. Flare, solids removed and the rain's nitrogen.
    manure.FlareEfficiency = farm.FlareEfficiency;
    manure.SolidsRemoved = farm.SolidsRemoved;
    manure.RainNitrogen = farm.RainNitrogen;

    // M12. Acidification.
    manure.AcidificationFactor = farm.ManureAcidification == 0 ? kNoAcidificationFactor : kAcidifiedFactor;
}

// ---------------------------------------------------------------------------
// Diagnostic files
// ---------------------------------------------------------------------------

void WriteEmissionsDebugFile(const FdcowRecord& fdcow, const ManureRecord& manure) {
    std::FILE* file = std::fopen("Emissions.dat", "w");
    if (file == nullptr) return;
    const DailyEmissionRecord& ammonia = manure.Emissions(Gas::Ammonia);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float perCow = fdcow.NumberOfCows > 0
                                 ? kGramsPerKilogram * ammonia.Series(Source::Housing, d) / fdcow.NumberOfCows
                                 : 0.0f;
        std::fprintf(file, "%10.2f\n", perCow);
    }
    std::fclose(file);
}

void WriteManureInfoDebugFile(const ManureRecord& manure) {
    std::FILE* file = std::fopen("manureinfo.dat", "w");
    if (file == nullptr) return;
    const ManureSystemCodes& codes = manure.ManureSystemCodes;
    // One line a value: the first system's, then the second's.
    const auto code = [file](const char* label, const SystemTable<int>& codes) {
        std::fprintf(file, "\t  %s%7d%11d\n", label, codes(ManureSystem::First), codes(ManureSystem::Second));
    };
    const auto value = [file](const char* label, const SystemTable<float>& values) {
        std::fprintf(file, "\t  %s%10.2f%11.2f \n", label, values(ManureSystem::First),
                     values(ManureSystem::Second));
    };
    SystemTable<int> bedding;
    for (ManureSystem s : Each<ManureSystem>()) bedding(s) = manure.BeddingType(kFirstGroup, s);
    code("Collection method    ", codes.CollectionMethod);
    code("Application method   ", codes.ApplicationMethod);
    code("Storage period       ", codes.StoragePeriod);
    code("Storage type         ", codes.StorageType);
    value("Storage area (m2)    ", codes.StorageArea);
    value("Storage volume (m3)  ", codes.StorageVolume);
    code("Manure type          ", manure.ManureType);
    code("Incorporation        ", manure.IncorporationCode);
    code("Bedding type         ", bedding);
    value("Bedding amount (kg)  ", manure.BeddingAmount);
    value("System share         ", manure.SystemShare);
    std::fclose(file);
}
