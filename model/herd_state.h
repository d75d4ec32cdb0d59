// Shared herd, feeding and weather state of the simulation.
//
// One block that lives for the whole program beside the model records. The
// run initialisation (`InitModelState`) clears it before every run; the
// yearly, per-period and per-call writers set what they own before any
// reader uses it in a run. Indices count from 1.
#pragma once

#include <algorithm>
#include <type_traits>

#include "records/physical_constants.h"
#include "records/ration_tables.h"
#include "records/records.h"
#include "records/table.h"

// Rows of `DairyRequirementRows` (per animal and day), the right-hand sides of
// the ration programme of a dairy group.
enum class DairyRequirementRow : int {
    IntakeCapacity = 1,       // fill the group can eat
    NetEnergy = 2,            // [Mcal]
    DegradableProtein = 3,    // [kg]
    UndegradableProtein = 4,  // [kg]; or the crude-protein target amount
    Intake = 5,               // predicted dry-matter intake [kg DM]
    kCount = Intake,
};

// The requirement rows of every dairy group, [row][group].
using DairyRequirementTable =
    Table2<float, kAxisCount<DairyRequirementRow>, kAnimalGroups, 1, DairyRequirementRow, AnimalGroup>;

// Tables of `BeefGroupTables`, each [month 1-13][group 1-6].
// Tables 8 and 9 are not used.
enum class BeefTable : int {
    Animals = 1,                   // [head]
    PlannedWeight = 2,             // [kg]
    BodyWeight = 3,                // current shrunk weight [kg]
    TargetGain = 4,                // [kg/day]
    FiberCapacity = 5,             // [% of body weight]
    GrainFed = 6,                  // 1.0 when the group is fed grain
    Grazed = 7,                    // 1.0 when the group grazes
    AgeDays = 10,                  // [days]; cows: days since calving
    MilkYield = 11,                // [kg/cow/day], cows only
    IntakeCapacity = 12,           // requirement rows of the ration, 12-16
    EnergyNeed = 13,               // [Mcal/day]
    DegradableProteinNeed = 14,    // [kg/day]
    UndegradableProteinNeed = 15,  // [kg/day]
    PredictedIntake = 16,          // [kg DM/day]
    AnimalsToFeed = 17,            // [head] not yet fed in the month
    FatFreeWeight = 18,            // fat-free empty body weight [kg]
    FatFreeGainShare = 19,         // 0-1
    GainRatio = 20,                // share of the target gain the last ration supports
    MeanGainRatio = 21,            // animal-weighted mean of GainRatio over the month
    PhosphorusNeed = 22,           // [g/animal/day]
    kCount = PhosphorusNeed,
};

// Carbon of feed dry matter [kg C/kg DM] and of fat [kg C/kg].
inline constexpr float kFeedCarbon = 0.4f;
inline constexpr float kFatCarbon = 0.7f;

// The carbon of the year's imported manure [kg C]: its dry matter (the
// amount is held in hundreds of tonnes, its dry matter in %) at the feed's
// carbon share.
inline float ImportedManureCarbon() {
    return kFeedCarbon * MANURE.ImportExportValues(ImportExport::ImportedAmount) * kKgPerTonne *
           MANURE.ImportExportValues(ImportExport::ImportedDryMatter);
}
// Carbon content of the protein supplements, feeds 11 and 12 [kg C/kg DM]
// (feeds 1 to 10 and fat, feed 13, take kFeedCarbon and kFatCarbon).
inline constexpr float kSupplementCarbon = 0.45f;

// The carbon of the feed the herd ate in the year [kg C]: the year's use of
// every feed, less the fat the year left in stock (bought fat is a negative
// stock). Known once the herd year has fed the herd: the year's close books
// it, and the manure chain takes the manure's carbon from it before.
inline float FeedCarbonEaten() {
    const auto use = [](Feed f) { return FDCOW.FeedPropertyTable(FeedProperty::YearUse, f); };
    float forageAndGrain = 0.0f;
    for (const Feed f : Each(Feed::Pasture, Feed::PurchasedForage)) forageAndGrain += use(f);
    const float supplements = use(Feed::CpSupplement) + use(Feed::UdpSupplement);
    return kKgPerTonne * (kFeedCarbon * forageAndGrain + kSupplementCarbon * supplements) -
           kFatCarbon * FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::Fat);
}

// Tables of `BeefTransfers(table, month, group)`: head and body weight [kg]
// of the cattle sold and bought (tables 3 and 6 are reserved).
enum class BeefTransfer : int {
    SoldHead = 1,
    SoldWeight = 2,
    BoughtHead = 4,
    BoughtWeight = 5,
    kCount = 6,  // the table keeps the reserved tables 3 and 6
};

// Tables of `GroupMonthTables(table, group, month)`, handed to the manure chain.
enum class MonthTable : int {
    Animals = 1,
    Carbohydrate2Intake = 2,  // [kg DM/animal/day]
    Carbohydrate1Intake = 3,  // [kg DM/animal/day]
    CarbohydrateRatio = 4,    // table 2 / table 3: the diet factor of enteric methane
    EnergyIntake = 5,         // [MJ/animal/day]
    Intake = 6,               // dry matter [kg/animal/day]
    BodyWeight = 7,           // [kg]
    FedAfterFirstMonth = 8,   // first entry above 0 when the tables hold monthly values
    CrudeProtein = 9,         // beef diet values of the backgrounding methane equation [kg]
    Ndf = 10,                 // [kg]
    Fat = 11,                 // [kg]
    kCount = 12,              // the table keeps a twelfth, unused table
};

// Columns of `MonthlyExcretedN(month, column)`: the herd's excreted nitrogen.
enum class ExcretedNitrogen : int {
    Fecal = 1,
    Total = 2,  // fecal and urine
    kCount = Total,
};

// Columns of `MonthlyKeptN(month, column)`: the nitrogen the herd's milk and
// its growth took out of what it ate.
enum class KeptNitrogen : int {
    Milk = 1,
    Growth = 2,  // the body weight gained: the herd's own, the suckled calves', the finishing cattle's
    kCount = Growth,
};

// Columns of `PastureEatenByMonth(month, column)`: the pasture the herd ate
// in a month and its crude protein and fibre as it was offered then.
enum class PastureEaten : int {
    DryMatter = 1,     // [t DM]
    CrudeProtein = 2,  // [share of DM]
    Ndf = 3,           // neutral-detergent fibre [share of DM]
    kCount = Ndf,
};

// The months of the herd's monthly excretion tables (MonthlyUrine,
// MonthlyExcretedN), and the month after them that holds the year's sums.
inline constexpr int kExcretionMonths = 12;
inline constexpr int kYearSumMonth = kExcretionMonths + 1;

// Model message: the feed stocks cannot feed the rest of a group's animals.
inline constexpr int kGroupNotFedMessage = 47;

struct HerdState {
    int YearStartFlag;        // 1 at the top of every simulated year; the pasture soil raises it
    float TotalAnimals;       // head count of the farm (0 on crop farms)
    int HerdBreedRow;         // row of the breed tables: 1 crop and dairy, the beef breed on beef farms
    float OlderCowShare;      // 1 - FirstLactationPercent / 100
    // Body weights of the herd's classes [kg].
    float YoungHeiferWeight;
    float OlderHeiferWeight;
    float MatureCowWeight;
    float FeederCattleWeight;
    float FinishedCattleWeight;
    float CalfWeight;
    float DaysPregnant;       // of the lactating herd under seasonal calving [days]
    float GroupDaysPregnant;  // of the group being fed or evaluated [days]
    float CalfBirthWeight;    // of the dairy herd [kg]
    AxisTable<float, AnimalGroup> GroupLossRates;        // loss fraction by group
    float ExtraCalfRate;                   // extra calves per cow (0 on beef farms)
    float PhosphorusSupplement;            // mineral phosphorus fed [kg/year]
    AxisTable<float, AnimalGroup> GroupPhosphorusRequirement; // [g/animal/day]
    float IntakeAdjustmentRatio;           // adjusted to predicted intake of the dairy group
    // Right-hand sides of a dairy group's ration programme, [row][group]
    // (rows in DairyRequirementRow); written by DairyRequirements.
    DairyRequirementTable DairyRequirementRows;
    float DietTdnShare;                    // digestible share of the last group's diet
    float MicrobialProtein;                // of the last group evaluated [kg/day]
    // The last group evaluated: the net energy it needs to keep itself
    // (maintenance with its activity, cold and heat stress) [Mcal/day], and
    // of it what the milk a suckling calf drinks gives [Mcal/day].
    float MaintenanceEnergy;
    float MilkEnergy;
    Table<float, 12> MonthlyMaxTemperature;  // [degC]
    Table<float, 12> MonthlyMeanTemperature; // [degC]
    Table<float, 12> MonthlyMinTemperature;  // [degC]
    Table<float, 13> IntakeStressFactor;     // by month; element 13 stays 1.0
    Table<float, kYearSlots> HerdMilkByYear;  // [kg] the milk the cows' rations gave
    // Each cow group's milk of the year [kg], period by period: what its
    // targets planned, what its rations gave, and the nitrogen of what they
    // gave [kg N].
    AxisTable<float, AnimalGroup> PlannedMilkOfYear;
    AxisTable<float, AnimalGroup> FedMilkOfYear;
    AxisTable<float, AnimalGroup> FedMilkNitrogenOfYear;
    FeedTable<float> StartStock;             // each feed's stock at the start of the feeding year [kg DM]
    RationTableType RationTable;             // [feed][row] kg DM per animal and day
    DietTableType DietTable;                 // [column][row]
    int TableRow;                            // row counter of the ration and diet tables
    // [table][group][month]: animals, intakes, energy intake, body weight and
    // diet sums by animal group and month.
    Table3<float, kAxisCount<MonthTable>, kAnimalGroups, 12, MonthTable, AnimalGroup> GroupMonthTables;
    Table<float, kYearSumMonth> MonthlyUrine; // [m3] months 1-12, kYearSumMonth the year
    Table2<float, kYearSumMonth, kAxisCount<ExcretedNitrogen>, 1, int, ExcretedNitrogen>
        MonthlyExcretedN;  // [kg N/day] fecal and total N by month; kYearSumMonth the sums
    // Beside MonthlyExcretedN, what the month's milk and growth took out of
    // what the herd ate [kg N/day]: a month's excreted and kept N are what it
    // ate and what its bodies gave up.
    Table2<float, kExcretionMonths, kAxisCount<KeptNitrogen>, 1, int, KeptNitrogen> MonthlyKeptN;
    // The nitrogen the herd's bodies gave up to the excreta this year as they
    // lost weight (a cow losing condition in lactation, cattle fed short of
    // their needs) [kg N]: nitrogen of the herd's own weight, not of its feed.
    float BodyNitrogenGivenUp;
    // The pasture eaten in each month of the year, with the protein and fibre
    // of the month's season: the crops' fertiliser weighs each season's own.
    Table2<float, kExcretionMonths, kAxisCount<PastureEaten>, 1, int, PastureEaten> PastureEatenByMonth;
    // The herd's live weight fed this year, summed over its portions,
    // and the part of it kept in housing, each portion weighted by the share
    // of its period spent there [kg]: FDCOW.HousedLiveWeight is their ratio.
    float LiveWeightFed;
    float HousedLiveWeightFed;
    Table3<float, kAxisCount<BeefTable>, 13, kAnimalGroups, BeefTable, int, AnimalGroup>
        BeefGroupTables;  // [table][month][group]
    Table3<float, kAxisCount<BeefTransfer>, 12, kAnimalGroups, BeefTransfer, int, AnimalGroup>
        BeefTransfers;  // [table][month][group]
};

static_assert(std::is_trivially_copyable_v<HerdState>);

inline HerdState Herd{};

// Nitrogen of a kg of milk of `fat` % fat [kg N]: its protein, 1.9 + 0.4 x fat %,
// at 6.38 kg of protein per kg of N.
inline float MilkNitrogenShare(float fat) {
    return (kMilkProteinBase + kMilkProteinPerFat * fat) / kMilkProteinPercentPerNitrogen;
}

// Live weight that leaves a dairy farm in the year [kg], from the herd's head
// counts and the weights of its classes: the cows culled (the share of
// first-lactation cows that replaces them) at the mature cow weight, the
// older heifers beyond those replacements at their weight, the young heifers
// beyond the older heifers at theirs and the calves beyond the young heifers
// at the calf weight; a class of fewer than the next takes the rest of it
// bought, at the class's weight. A herd each of whose classes weighs no less
// than the class it grows from (calves, young heifers, older heifers, cows)
// sells at least its calves.
inline float DairyLiveWeightSold() {
    const float w1 = Herd.MatureCowWeight;
    const float w2 = Herd.OlderHeiferWeight;
    const float w3 = Herd.YoungHeiferWeight;
    const float w4 = Herd.FeederCattleWeight;
    const float w5 = Herd.FinishedCattleWeight;
    const float w6 = Herd.CalfWeight;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float h1 = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    const float h2 = static_cast<float>(FDCOW.NumberOfYoungHeifers);
    const float b1 = static_cast<float>(FDCOW.NumberOfStockers);
    const float b2 = static_cast<float>(FDCOW.NumberOfFinishing);
    const float replaced = cows * FDCOW.FirstLactationPercent / 100.0f;
    return w1 * replaced + w2 * (h1 - replaced) + w3 * (h2 - h1 - b1) + w4 * (b1 - b2) + w5 * b2 +
           w6 * (cows - h2);
}

// The year of a bought feed (feeds 9 to 13), once the herd has eaten [kg DM]:
// what was on hand at the year's start was bought, and so was what the herd
// ate beyond it (the stock's fall below 0); what is left at the year's end is
// sold. Bought less sold is what the herd ate, however much was on hand.
inline float FeedBoughtInYear(Feed feed) {
    return Herd.StartStock(feed) + std::max(0.0f, -FDCOW.FeedPropertyTable(FeedProperty::Stock, feed));
}
inline float FeedLeftToSell(Feed feed) {
    return std::max(0.0f, FDCOW.FeedPropertyTable(FeedProperty::Stock, feed));
}

// The month of a day of the model follows one of three rules, each kept by
// the routines that have always used it; they differ at the turn of most
// months and the results depend on each, so they stay apart. A month turned
// into days is kDaysPerMonth (30.4) long (records/physical_constants.h).
//
// The month 1-12 of day d (1-365) in the herd's monthly tables (excretion,
// urine, group tables, pasture growth): 1 + d / 30.5, whole months.
constexpr int MonthOfDay(int day) {
    return static_cast<int>(static_cast<float>(day) / 30.5f) + 1;
}

// The month 1-12 of day d in the group tables as the barn's enteric methane
// and the grazing animals' respiration read them: months of 30 days, the
// days after day 360 in month 12.
constexpr int ThirtyDayMonthOfDay(int day) {
    return std::min(day / 30 + 1, 12);
}

// The month of day d in the monthly weather means: 1 + d / kWeatherMonthDays
// (30.42), whole months.
constexpr int WeatherMonthOfDay(int day) {
    return static_cast<int>(static_cast<float>(day) / kWeatherMonthDays) + 1;
}

// Whether the group tables hold monthly values; when they do not, every day
// reads month 1.
inline bool GroupTablesMonthly() {
    return Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, kFirstGroup, 1) != 0.0f;
}
