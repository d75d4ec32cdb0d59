// The simulation's three shared records and the record types they share.
//
// `FDCOW` holds the herd, its animal groups and the feeds; `GENERAL` the site:
// soil, one year of weather, run control, farm type and housing, pasture,
// forage stores, water, energy and footprint tables; `MANURE` the manure
// systems' inputs and every manure, nutrient, carbon and emission result,
// including the seven daily emission records. Every model routine reaches
// them directly as program-wide objects; nothing owns or copies one.
//
// Members follow the model's order, types, shapes and units. Indices count
// from 1 (see table.h). An annual table of n rows has 26 year slots, written
// in the slot of the simulated year (`SimulationYear`); a daily array has 365
// days. The blocks of shared model state that the model keeps beside the
// records are in model/herd_state.h, model/soil_state.h and
// model/manure_state.h.
//
// This folder is the ground every layer stands on: plain data, header only,
// including nothing of the project but table.h and result_rows.h.
//
// The manure production year reaches a few MANURE members through accessors
// of their own names (CollectedManureYear, GroupBedding, ManureMineralNShare
// and the others after the members); an accessor and its member are one
// value.
//
// The nitrogen balance has 35 rows: the manure chain writes row 31, beyond
// the 30 rows the herd model alone would need.
#pragma once

#include <cstring>
#include <type_traits>

#include "records/feeds.h"
#include "records/result_rows.h"
#include "records/table.h"

// ---------------------------------------------------------------------------
// Numbering of the model's tables
// ---------------------------------------------------------------------------

// Properties of `FeedPropertyTable` (fractions of dry matter unless stated).
enum class FeedProperty : int {
    Stock = 1,  // t DM at the start of a year, kg during the feeding year
    CrudeProtein = 2,
    NetEnergy = 3,  // Mcal per kg DM
    Ndf = 4,        // neutral detergent fibre
    Carbohydrate1 = 5,
    Carbohydrate2 = 6,
    Tdn = 7,            // total digestible nutrients
    Degradability = 8,  // fraction of crude protein
    Adip = 9,           // acid detergent insoluble protein, fraction of CP
    EffectiveNdf = 10,
    EffectiveParticles = 11,
    Fill = 12,
    EffectiveFibre = 13,
    Moisture = 14,  // 1 - it is the dry-matter share as fed
    YearUse = 15,   // t DM
    Phosphorus = 16,
    Potassium = 17,
    MostFed = 18,  // kg DM per animal and day
    kCount = MostFed,
};

// Animal groups. Dairy: 1 early, 2 mid, 3 late lactation, 4 dry cows,
// 5 young heifers, 6 older heifers. Beef: 1 suckling calves, 2 young heifers,
// 3 cows, 4 stocker cattle, 5 yearling replacement heifers (backgrounding
// cattle on farm type 4), 6 finishing cattle.
//
// A dairy and a beef farm keep their six groups in the same group tables, and
// the farm type alone says which herd a position stands for. So the groups are
// one axis, and the dairy names (DairyGroup) and the beef names (BeefGroup)
// are constants of that one type: every group table takes either naming with
// no conversion, a loop over the groups serves both herds, and a group still
// indexes no table of another axis.
enum class AnimalGroup : int { kCount = 6 };

inline constexpr int kAnimalGroups = kAxisCount<AnimalGroup>;

// The dairy groups.
namespace DairyGroup {
inline constexpr AnimalGroup EarlyLactation{1};
inline constexpr AnimalGroup MidLactation{2};
inline constexpr AnimalGroup LateLactation{3};  // groups 1 to 3 are the lactating cows
inline constexpr AnimalGroup DryCows{4};
inline constexpr AnimalGroup YoungHeifers{5};
inline constexpr AnimalGroup OlderHeifers{6};
}  // namespace DairyGroup

// The beef groups (farm types 3 and 4): the groups of BeefManagement and of
// the herd's beef tables (BeefGroupTables, BeefTransfers).
namespace BeefGroup {
inline constexpr AnimalGroup Calves{1};  // suckling calves
inline constexpr AnimalGroup YoungHeifers{2};
inline constexpr AnimalGroup Cows{3};
inline constexpr AnimalGroup Stockers{4};
inline constexpr AnimalGroup Yearlings{5};  // yearling replacement heifers; backgrounding cattle on farm type 4
inline constexpr AnimalGroup Finishing{6};
}  // namespace BeefGroup

// Dairy groups that are milked: early, mid and late lactation.
constexpr bool IsLactating(AnimalGroup group) {
    return group <= DairyGroup::LateLactation;
}
// Dairy groups of mature cows, the lactating and the dry cows.
constexpr bool IsMatureCow(AnimalGroup group) {
    return group <= DairyGroup::DryCows;
}
// Dairy groups of heifers, young and older.
constexpr bool IsHeifer(AnimalGroup group) {
    return group >= DairyGroup::YoungHeifers;
}

// The first group of either herd, where a table keeps a value for the herd.
inline constexpr AnimalGroup kFirstGroup{1};

// A column of the group totals (GroupTotals): a group's own column, or the
// whole herd's after the six groups. A group names its own column as it is;
// the whole herd's column is kWholeHerd, which is no group, so it indexes no
// table of the six groups.
class HerdColumn {
public:
    constexpr HerdColumn(AnimalGroup group) : position_(Position(group)) {}
    static constexpr HerdColumn WholeHerd() { return HerdColumn(kAnimalGroups + 1); }
    constexpr int Number() const { return position_; }

private:
    explicit constexpr HerdColumn(int position) : position_(position) {}
    int position_;
};

// The column after the six groups in the group totals: the whole herd.
inline constexpr HerdColumn kWholeHerd = HerdColumn::WholeHerd();

// Rows of `GroupNutrientTotals` [t/year]; `GroupTdnTotals` uses the row
// DryMatter for the digestible nutrients of the dry matter eaten.
enum class NutrientRow : int {
    DryMatter = 1,
    Nitrogen = 2,
    Phosphorus = 3,
    Potassium = 4,
    FecalNitrogen = 5,
    kCount = FecalNitrogen,
};

// A table of the six groups with the whole herd's column after them.
template <typename Row>
using GroupTotals = Table2<float, kAxisCount<Row>, kAnimalGroups + 1, 1, Row, HerdColumn>;

// Traits of `GroupTraits(trait, group, slot)`.
enum class Trait : int {
    Animals = 1,
    Milk = 2,           // planned milk [kg/cow/day]
    MilkFat = 3,        // [%]
    BodyWeight = 4,     // [kg]
    FibreCapacity = 5,  // fibre intake capacity [% of body weight]
    WeightChange = 6,   // [kg/day]
    MilkFed = 7,        // [kg/cow/day], group slot only
    kCount = MilkFed,
};

// Slots of `GroupTraits(trait, group, slot)`: the first-lactation cows, the
// cows of later lactations and the whole group (the sum of the animals, the
// animal-weighted mean of the other traits). The heifer groups hold their
// head count in the later-lactation slot and their traits in the group slot.
enum class TraitSlot : int {
    FirstLactation = 1,
    LaterLactation = 2,
    Group = 3,
    kCount = Group,
};

// The seven daily emission records, in this order in `MANURE.Emissions`.
enum class Gas : int {
    Ammonia = 1,
    HydrogenSulfide = 2,
    Methane = 3,
    NitrousOxide = 4,
    CarbonDioxide = 5,  // net biogenic
    Co2Equivalent = 6,  // 27 x methane + 273 x nitrous oxide
    Voc = 7,            // ozone-weighted volatile organic compounds
    kCount = Voc,
};

// The six series (sources) of a daily emission record. The VOC record uses
// its own meanings (see VocSource); nitrous oxide keeps its indirect emission
// in HousingAndStorage.
enum class Source : int {
    Housing = 1,
    Storage = 2,
    Field = 3,
    Grazing = 4,
    HousingAndStorage = 5,
    WholeFarm = 6,
    kCount = WholeFarm,
};

// The VOC record's meanings of the six series: constants of Source, so the
// VOC record's series take them as they are.
namespace VocSource {
inline constexpr Source Silo{1};
inline constexpr Source SilageFeeding{2};
inline constexpr Source HousingManure{3};
inline constexpr Source ManureStorage{4};
inline constexpr Source FieldAndPasture{5};
inline constexpr Source WholeFarm{6};
}  // namespace VocSource

// Housing of the cows' side and of the heifers' side (GENERAL.CowHousing,
// GENERAL.HeiferHousing): the list index. The heifers' list words code 7
// "Free stall with low emission floor"; it is the same floor as the cows' 7.
namespace HousingCode {
enum : int {
    None = 0,                 // no floor emissions; a dairy farm's cows still get a floor area
    DryLot = 1,               // open lot only
    BeddedPack = 2,           // bedded pack only
    TieStall = 3,             // barn floor
    FreeStallAndLot = 4,      // barn floor and open lot, half of the side's excreta on each
    FreeStallNatural = 5,     // free stall barn, naturally ventilated
    FreeStallMechanical = 6,  // mechanically ventilated; barn methane capture applies
    LowEmissionFloor = 7,     // half the floor area emits
    SlattedFloorPit = 8,      // barn floor (half emits) over a pit
};
}  // namespace HousingCode

// Bedding of an animal group: list index + 1.
namespace BeddingCode {
enum : int { None = 1, ManureSolids = 2, Sand = 3, Sawdust = 4, Straw = 5, ChoppedStraw = 6 };
}

// Unit systems of the results, the reports and the input sheets
// (`UnitSystem`).
namespace UnitSystemCode {
enum : int { Metric = 1, English = 2 };
}

// Farm types.
namespace FarmTypes {
enum : int { Crop = 1, Dairy = 2, Beef = 3, BeefBackgrounding = 4 };
}

// The layered media of the soil and manure routines, by their medium code.
// Codes 1 to 5 name no medium of this model; their slots stay in the media's
// tables.
enum class Medium : int {
    PastureSoil = 6,
    LotOrBedding = 7,  // bedding or lot surface of a barn
    Stack = 8,         // manure stack
    kCount = 8,
};

// Rows of `GENERAL.MediumNutrientTable` ([row][medium]); only the nitrogen of
// a lot or pack is kept.
enum class MediumNutrient : int {
    Nitrogen = 8,  // manure nitrogen on the medium [kg N/ha]
    kCount = 10,
};

// Entries of `MANURE.SoilSiteValues`, the site soil's values of farm line 27;
// the model reads only the mineralisation rate.
enum class SoilSite : int {
    MineralisationRate = 3,  // of the soil organic matter
    kCount = 4,
};

// ---------------------------------------------------------------------------
// Shared record types
// ---------------------------------------------------------------------------

// Run control (in GENERAL).
struct RunControl {
    int UnitSystem;       // UnitSystemCode: 1 metric, 2 English
    int SimulationYear;   // 1 .. NumberOfYears, set by the driver
    int FirstWeatherYear; // year of the weather file used for simulated year 1
    int NumberOfYears;
};

// One model year of daily weather (in GENERAL), days 1-365.
struct WeatherYear {
    DailySeries DateCode;        // YYDDD
    DailySeries SolarRadiation;  // [MJ/m2/day]
    DailySeries MeanTemperature; // [degC]
    DailySeries MaxTemperature;  // [degC]
    DailySeries MinTemperature;  // [degC]
    DailySeries Precipitation;   // [mm]
    DailySeries Wind;            // as the weather file gives it
};

// 18 properties of each of the 13 feeds: `FeedPropertyTable(property, feed)`.
using FeedPropertyTable = Table2<float, kAxisCount<FeedProperty>, kAxisCount<Feed>, 1, FeedProperty, Feed>;

// The head rows of a daily emission record's series k: its yearly maximum
// (row 2k-1) and its yearly mean (row 2k). The reports print the head whole,
// in this order, and their statistics keep it.
constexpr int MaximumHeadRow(Source source) {
    return 2 * Position(source) - 1;
}
constexpr int MeanHeadRow(Source source) {
    return 2 * Position(source);
}

// One gas's results: the yearly maximum and mean of each series (the head,
// see MaximumHeadRow and MeanHeadRow), then the 6 series of daily values
// [kg/day for the whole farm].
struct DailyEmissionRecord {
    Table2<float, 2 * kAxisCount<Source>, kYearSlots> Head;
    Table2<float, kAxisCount<Source>, kDaysPerYear, 1, Source> Series;

    // The largest daily value of series `source` in year slot y.
    float& YearMaximum(Source source, int y) { return Head(MaximumHeadRow(source), y); }
    float YearMaximum(Source source, int y) const { return Head(MaximumHeadRow(source), y); }
    // The mean daily value of series `source` in year slot y.
    float& YearMean(Source source, int y) { return Head(MeanHeadRow(source), y); }
    float YearMean(Source source, int y) const { return Head(MeanHeadRow(source), y); }

    // Adds `amount` [kg] to day d of series `source` and of the whole farm.
    void AddToFarm(Source source, int d, float amount) {
        Series(source, d) += amount;
        Series(Source::WholeFarm, d) += amount;
    }
    // Adds an emission of the housing or a store [kg] to day d of series
    // `source`, of housing and storage together and of the whole farm.
    void AddToHousingAndStorage(Source source, int d, float amount) {
        Series(source, d) += amount;
        Series(Source::HousingAndStorage, d) += amount;
        Series(Source::WholeFarm, d) += amount;
    }
};
static_assert(VocSource::WholeFarm == Source::WholeFarm, "the whole farm is series 6 of the VOC record too");

// The farm's two manure systems. Each has its own collection, storage and
// field application, manure type and bedding, and takes its `SystemShare` of
// the collected manure.
enum class ManureSystem : int { First = 1, Second = 2, kCount = 2 };

// A value of each manure system.
template <typename T>
using SystemTable = AxisTable<T, ManureSystem>;

// The manure system whose bedding a side of the housing beds its pack with:
// the cows' side (1) the first system's, the heifers' side (2) the second's.
constexpr ManureSystem BeddingSystemOfSide(int housingSide) {
    return AxisAt<ManureSystem>(housingSide);
}

// Codes of the two manure systems (in MANURE), [6 codes][2 systems].
struct ManureSystemCodes {
    SystemTable<int> CollectionMethod;   // 1 none .. 6 flush
    SystemTable<int> ApplicationMethod;  // 1 injection .. 4 irrigation
    SystemTable<int> StoragePeriod;      // 1 none .. 5 twelve months
    SystemTable<int> StorageType;        // 1 stack .. 7 enclosed tank and flare
    SystemTable<float> StorageArea;      // [m2]
    SystemTable<float> StorageVolume;    // [m3]
};

// Rows of the beef breed table (`BeefBreedTable(row, breed)`, breeds 1-10).
enum class BeefBreedRow : int {
    MatureWeight = 1,     // mature cow shrunk body weight [kg]
    PeakMilk = 2,         // [kg/day]
    CalfBirthWeight = 3,  // [kg]
    Maintenance = 4,      // genetic influence on the maintenance energy requirement
    FibreCapacity = 5,    // genetic influence on the fibre intake capacity
    Leanness = 6,         // genetic factor for carcass leanness
    kCount = Leanness,
};
inline constexpr int kBeefBreedColumns = 10;
using BeefBreedTable = Table2<float, kAxisCount<BeefBreedRow>, kBeefBreedColumns, 1, BeefBreedRow>;

// Rows of the dairy breed table (`DairyBreedTable(row, breed)`, breeds 1-9).
enum class DairyBreedRow : int {
    MatureWeight = 1,    // mature cow body weight [kg]
    MilkFat = 2,         // fat content of the milk [%]
    IntakeCapacity = 3,  // feed intake capacity factor
    kCount = IntakeCapacity,
};
using DairyBreedTable = Table2<float, kAxisCount<DairyBreedRow>, 9, 1, DairyBreedRow>;

// Properties of the pasture of a calendar month (`MonthlyPasture(property,
// month)`): the month's growth, then the season's qualities, each the
// property of the same number of feed 1 (FeedProperty) that the month's
// pasture offers.
enum class PastureProperty : int {
    Growth = 1,  // the month's growth [kg DM]; it replaces feed 1's stock
    CrudeProtein = 2,
    NetEnergy = 3,
    Ndf = 4,
    Carbohydrate1 = 5,
    Carbohydrate2 = 6,
    Tdn = 7,
    Degradability = 8,
    Adip = 9,
    EffectiveNdf = 10,
    EffectiveParticles = 11,
    Fill = 12,
    EffectiveFibre = 13,
    Moisture = 14,
    kCount = Moisture,
};

// The property of feed 1 that pasture property `property` fills.
constexpr FeedProperty OfferedFeedProperty(PastureProperty property) {
    return AxisAt<FeedProperty>(Position(property));
}
static_assert(OfferedFeedProperty(PastureProperty::Growth) == FeedProperty::Stock &&
                  OfferedFeedProperty(PastureProperty::Ndf) == FeedProperty::Ndf &&
                  OfferedFeedProperty(PastureProperty::EffectiveParticles) ==
                      FeedProperty::EffectiveParticles &&
                  OfferedFeedProperty(PastureProperty::Moisture) == FeedProperty::Moisture,
              "a pasture property is the feed property of the same number");
using MonthlyPastureTable = Table2<float, kAxisCount<PastureProperty>, 12, 1, PastureProperty>;

// Rows of the soil properties by soil type (in MANURE):
// `SoilTypeTable(row, soilType)`. Rows 1-12 and 19-22 come from the farm
// file, 13-18 stay 0; row 7 is overwritten by the profile set-up, and rows
// 19 and 22 carry nothing the model reads.
enum class SoilRow : int {
    AvailableWater = 1,      // plant-available water of the profile [mm]
    TranspirationLimit = 2,  // share of the capacity below which transpiration is limited
    Albedo = 3,              // of the bare soil
    Stage1Limit = 4,         // stage-1 evaporation limit [mm]
    BulkDensity = 5,         // [g/cm3]
    OrganicMatter = 6,       // [%]
    Silt = 8,                // [%]
    Clay = 9,                // [%]
    Sand = 10,               // [%]
    CurveNumber = 11,
    Drainage = 12,  // share of the water above field capacity drained a day
    HumusRate = 20,
    SoilPh = 21,
    kCount = 22,
};
using SoilTypeTable = Table2<float, kAxisCount<SoilRow>, 12, 1, SoilRow>;

// ---------------------------------------------------------------------------
// FDCOW: herd, animal groups and feeds
// ---------------------------------------------------------------------------

// Rows of `FDCOW.PurchasedFeedFootprints`: the burden of one unit of each
// thing bought.
enum class FeedFootprint : int {
    Carbon = 1,        // [kg CO2e]
    FossilEnergy = 2,  // [MJ]
    Water = 3,         // [t of water]
    kCount = Water,
};

// The two assigned diets of a backgrounding farm, the rows of
// `BeefAssignedDiet(diet, feed)`.
enum class BeefDiet : int {
    Backgrounding = 1,
    Finishing = 2,
    kCount = Finishing,
};

// Rows of BeefManagement: 0/1 flags of each beef group.
enum class BeefOption : int {
    Grazed = 1,
    GrainFed = 2,
    GrainCropSilage = 3,  // grain-crop silage fed
    Implant = 4,          // growth implant
    Ionophore = 5,
    kCount = Ionophore,
};

struct FdcowRecord {
    int NumberOfCows;
    float TargetMilkYield;             // [kg/cow/year]
    float FirstLactationPercent;       // [% of cows] calving for the first time (the replacement rate)
    float BarnMethaneFactor;           // 1 - barn methane capture / 100
    AxisTable<float, AnimalGroup> DietCrudeProteinTarget; // by group [fraction of DM]; 0 = balance by fractions
    int DairyBreed;                    // 1-7; beef farms: beef breed row 1-10
    int CalvingStrategy;               // 0 random, 1 spring, 2 fall, 3 from a file only
    int HerdOption;                    // no routine reads it
    int NumberOfOlderHeifers;          // beef: yearling heifers; farm type 4: backgrounding cattle
    int NumberOfYoungHeifers;
    int FeedNutrientTableFlag;         // 1 = write the feed nutrient table
    int RationTableFlag;               // 1 = write the ration and diet tables
    Table<float, 12, 2, Feed> FeedCostValue;  // cost value of feeds 2 to 13
    // Traits by [trait][group][slot], named by Trait and TraitSlot.
    Table3<float, kAxisCount<Trait>, kAnimalGroups, kAxisCount<TraitSlot>, Trait, AnimalGroup, TraitSlot> GroupTraits;
    AxisTable<float, AnimalGroup> MilkRequirementFactors; // by group
    ::FeedPropertyTable FeedPropertyTable;
    Table<float, 4, 1, AnimalGroup> LactationGroupShares; // [% of the 56-week cycle] in the cow groups
    float HousedLiveWeight;            // share of the herd's live weight kept in housing
    int OtherSupplementCode;           // 0 HQ forage, 1 grain, 2 grain and oil
    int CoolingLevel;                  // 0-3
    GroupTotals<NutrientRow> GroupNutrientTotals; // [t/year] DM, N, P, K eaten, fecal N; the groups, then kWholeHerd
    GroupTotals<NutrientRow> GroupTdnTotals;      // row DryMatter: TDN eaten [t/year]
    AxisTable<float, AnimalGroup> GroupAnimals;      // animals in the current feeding period
    AxisTable<float, AnimalGroup> GroupPlannedMilk;  // [kg/cow/day]
    AnnualRows<FeedUseRow> FeedUseRows;  // feed produced, eaten, sold or bought
    Table2<float, kAxisCount<FeedUseRow>, 3, 1, FeedUseRow> FeedUseStats; // [row][1 mean, 2 SD, 3 CV] over the years
    float MilkCorrectionFactor;        // milk -> fat- and protein-corrected milk
    int ForageUseCode;                 // 0 high, 1 low
    float MinimumHayShare;             // fraction
    float PhosphorusFeedingLevel;      // fraction of the requirement
    float ProteinFeedingLevel;         // fraction of the recommendation
    float FeedSulfurFactor;            // farm line 51, value 4, as a fraction of the recommended sulfur
    float FinishingFibreFactor;
    int NumberOfStockers;
    int NumberOfFinishing;
    int CalvingDay;                    // day of the year
    int WeaningAge;                    // [months]
    int StockerPeriod;                 // [months]
    float FinishingPeriod;             // [months]
    float BackgroundingPeriod;         // [months]
    // [option][beef group] 0/1 flags (options in BeefOption).
    Table2<int, kAxisCount<BeefOption>, kAnimalGroups, 1, BeefOption, AnimalGroup> BeefManagement;
    ::BeefBreedTable BeefBreedTable;
    float InitialFinishWeight;         // [kg]
    float FinalFinishWeight;           // [kg]
    ::DairyBreedTable DairyBreedTable;
    // [burden][feed]: carbon footprint, fossil energy, water / 1000.
    Table2<float, kAxisCount<FeedFootprint>, 12, 1, FeedFootprint> PurchasedFeedFootprints;
    Table<float, 12, 1, Feed> FeedAmounts;  // feeds 1-12 available for the year [t DM]
    float ExtraHeiferRate;             // extra heifers per cow
    float MiscElectricityUse;          // [kWh/cow/year]
    float WeaningWeightGoal;           // [kg]; 0 = none
    float FeedDigestibilityAdjustment;
    float FeedEfficiencyAdjustment;
    float ConfinedMethaneAdjustment;
    float GrazingMethaneAdjustment;
    float BetaAgonist;                 // 0 or 1
    float BetaAgonistValue;
    Table2<float, kAxisCount<BeefDiet>, 5, 1, BeefDiet>
        BeefAssignedDiet;              // [kg DM/head/day] by diet x 5 feeds
    Table<float, 9, 1, Feed> IrrigationWater;  // feeds 1-9 [cm]
    float CattleMortalityFactor;
};

// ---------------------------------------------------------------------------
// GENERAL: site and general data
// ---------------------------------------------------------------------------

// Switches of `GENERAL.OptionalTableFlags`, the farm's first six optional
// tables (1 on, 0 off).
enum class OptionalTable : int {
    FeedCharacteristics = 1,
    RationInformation = 2,
    ResourceInputs = 3,  // upstream impacts of the resources' production
    WeatherSummaries = 4,
    VocGroups = 5,
    Further = 6,  // a switch whose box carries no label
    kCount = 6,
};

// Rows of the water block (annual table of 12 rows, tonnes); the rows
// without a name are written by no routine.
enum class WaterRow : int {
    Irrigation = 2,
    Drinking = 6,
    Cleaning = 7,
    Cooling = 8,
    ExportedFeed = 11,
    kCount = 12,
};

struct GeneralRecord {
    int SoilType;                       // 1-12, column of SoilTypeTable
    ::WeatherYear WeatherYear;
    ::RunControl RunControl;
    Table2<float, kAxisCount<MediumNutrient>, 7, 1, MediumNutrient, Medium>
        MediumNutrientTable;              // [row][medium]
    AxisTable<float, Medium> MediumArea;  // [ha]
    int FarmType;                       // see FarmTypes
    int HeiferHousing;                  // housing code 0-8
    int CowHousing;                     // housing code 0-8
    AxisTable<int, OptionalTable> OptionalTableFlags;  // the first six optional-table switches
    Table2<float, 17, 5, 1, FeedProperty> GrainCropProperties;  // [property][crop]; no routine reads them
    int LactationGroupCount;            // 1-3
    int SilageHerdCode;                 // the feeding code, farm line 48, value 6
    AnnualRows<ForageYearRow> ForageYearRows;  // feeds 2-5 in rows 1, 6, 11, 16
    Table2<float, kAxisCount<ForageYearRow>, 3, 1, ForageYearRow> ForageYearStats; // [row][1 mean, 2 SD, 3 CV] over the years
    float CarbonSequestration;          // [t C/year]
    float PastureAvailable;             // [t DM/year]
    Table2<float, 15, 31> PastureSeasonTable; // columns 27-31: the five seasons
    int PastureGrowthCurve;               // grazing season 1-7 (4, 5, 6, 7, 8, 9, 12 months); 0 on crop farms
    MonthlyPastureTable MonthlyPasture; // [property][month]
    int GrazingGroupsCode;              // 0-8
    int GrazingTimeCode;                // 1-4
    AnnualRows<WaterRow> WaterBlock;    // water use by source [t]
    Table<float, kYearSlots> FeedProductionEnergyByYear; // [MJ]
    Table<float, kYearSlots> FeedingEnergyByYear;        // [MJ]
    Table<float, kYearSlots> ManureEnergyByYear;         // [MJ]
    Table<float, kYearSlots> MilkingEnergyByYear;        // [MJ]
    Table<float, kYearSlots> HousingEnergyByYear;        // [MJ]
    Table<float, kYearSlots> DieselUseByYear;            // [L]
    Table<float, kYearSlots> OtherFuelByYear;            // [L]
    Table<float, kYearSlots> PurchasedElectricityByYear; // [kWh]
    AnnualRows<WaterUseRow> WaterUseRows;
    AnnualRows<FossilEnergyRow> FossilEnergyRows;
    Table<int, 8> ForageStoreType;      // 0 none .. 5 bale
    Table2<float, 8, 8> ForageStoreData; // [store][value]: 2 width or diameter, 3 depth or height [m]
    float SolarPanels;
    float ElectricalEfficiencyAdjustment;
    float NitrificationAdjustment;
    float PastureIrrigation;
    float OwnStrawSupply;               // the year's own straw supply [t]; no routine forms it yet
};

// ---------------------------------------------------------------------------
// MANURE: manure data and results
// ---------------------------------------------------------------------------

// Entries of `MANURE.ImportExportValues`, the manure bought in and sold off
// the farm (farm-file line 116, values 3 to 12).
enum class ImportExport : int {
    ImportedAmount = 1,      // [hundreds of t of manure]
    ImportedDryMatter = 2,   // [% of the wet mass]
    ImportedNitrogen = 3,    // [% of DM]
    ImportedOrganicN = 4,    // [% of the total N]
    ImportedPhosphorus = 5,  // [% of DM]
    ImportedPotassium = 6,   // [% of DM]
    ExportPercent = 7,       // [% of the collected manure solids]
    ExportNitrogen = 8,      // export nutrient percents; 0 keeps the built-in shares
    ExportPhosphorus = 9,
    ExportPotassium = 10,
    kCount = ExportPotassium,
};

// Entries of `MANURE.ManureFactors`, the finishing cattle's adjustment of the
// excreted nitrogen.
enum class ManureFactor : int {
    Finishing = 1,        // the switch: above 0 the adjustment applies
    FinishingRate = 2,    // [g N per kg of body weight]
    FinishingWeight = 3,  // [kg]
    kCount = FinishingWeight,
};

// Entries of `MANURE.AddedMaterialValues`, the user-defined stack amendment.
enum class AddedMaterial : int {
    Nitrogen = 1,        // [%]
    CarbonNitrogen = 2,  // C:N ratio
    Moisture = 3,        // [%]
    Density = 4,
    kCount = Density,
};

// Entries of `MANURE.StackOptions`, the stack's and the compost's options.
enum class StackOption : int {
    MaxTurningTemperature = 1,  // list index of the turning temperatures
    MinTurningTemperature = 2,
    Cover = 3,       // 0 open, then under a roof or a tarp
    StartMonth = 4,  // compost start month, 0 January
    Turned = 5,      // 1 = the pile is turned
    kCount = 5,
};
// Entries of `MANURE.DigesterParameters`; entry 7 holds nothing the model
// reads.
enum class DigesterValue : int {
    Leakage = 1,               // [% of the gas produced]
    MethaneYield = 2,          // [kg CH4 per kg of volatile solids converted]
    DigestionCo2 = 3,          // [kg CO2 per kg of volatile solids converted]
    Conversion = 4,            // volatile solids conversion efficiency [% of the initial VS]
    Capacity = 5,              // electric generation capacity [kW]
    GenerationEfficiency = 6,  // [% of the energy input]
    RunTime = 8,               // run time efficiency [% of the possible time]
    WaterHeating = 9,          // biogas used for water heating [% of the gas produced]
    PlantUse = 10,             // electricity used by the plant [%]
    kCount = PlantUse,
};

struct ManureRecord {
    ::ManureSystemCodes ManureSystemCodes;
    // Bedding and manure quantities of the housing set-up (the manure chain's).
    Table<float, 16> ManureSetUpValues;
    // 1 housed manure DM [t], 2 mass handled [t], 3-5 N, P2O5, K2O [fraction of DM], 6 DM share of the
    // collected manure [fraction]; rows in ManureAnnualRow.
    AnnualRows<ManureAnnualRow> ManureAnnualRows;
    Table<float, kYearSlots> PastureManureByYear; // manure DM dropped outside housing [t]
    AnnualTable<3> ManureYearRows;      // further yearly manure quantities of the manure chain
    SystemTable<int> ManureType;        // 1-5
    Table2<int, kAnimalGroups, kAxisCount<ManureSystem>, 1, AnimalGroup, ManureSystem>
        BeddingType;                    // [group][system]: 1 none .. 6 chopped straw
    SystemTable<float> BeddingAmount;   // [kg/mature animal/day]
    Table<float, 5> ManureGroupValues;  // water fraction of manure types 1-5
    SystemTable<int> IncorporationCode;            // 1-4
    AxisTable<float, ManureFactor> ManureFactors;  // the finishing switch, rate and weight of the manure production
    AnnualRows<NitrogenRow> NitrogenBalanceRows;  // [kg N]
    AnnualRows<ManureFlowRow> ManureFlowRows;
    float ManureTanFraction;
    AxisTable<float, ImportExport> ImportExportValues;
    int ManureExportForm;               // 0 raw, 1 separated solids, 2 compost
    AnnualRows<NutrientFlowRow> NutrientFlowRows;
    Table<float, kYearSlots> ManurePhosphorusIndex;
    AnnualTable<3> PhosphorusRows;      // phosphorus terms of the manure chain
    AxisTable<DailyEmissionRecord, Gas> Emissions;  // in Gas order
    Table<float, 10> VocGroupTotals;    // the year's VOC by group
    AnnualRows<CarbonRow> CarbonBalanceRows;  // kg C during the year; rows 1-16 in t after it closes
    AnnualRows<GhgRow> GhgFootprintRows;
    AnnualRows<ResourceRow> ResourceGhgRows;
    AnnualRows<ResourceRow> ResourceEnergyRows;
    int ManureOption;
    int DigesterFlag;                   // 1 = digester
    AxisTable<float, DigesterValue> DigesterParameters;
    int SoilAcidity;                    // 1-6
    SystemTable<float> SystemShare;     // share of the manure going to each system
    AxisTable<int, StackOption> StackOptions;
    float StackTargetMoisture;          // [%]
    float StackTargetCarbonNitrogen;
    int StackAddedMaterial;             // 0 none .. 4 user-defined
    AxisTable<float, AddedMaterial> AddedMaterialValues; // N [%], C:N, moisture [%], density
    ::SoilTypeTable SoilTypeTable;
    AxisTable<float, SoilSite> SoilSiteValues;
    float RainNitrogen;                 // [mg/L]
    float AcidificationFactor;          // 1.0, or 0.33 with acidification
    float FlareEfficiency;              // [% of methane burnt]
    float SolidsRemoved;                // [%]

    // The manure production year's names for its yearly quantities, views of
    // the rows above (year slot y, nutrient k: 1 N, 2 P2O5, 3 K2O).
    float& CollectedManureYear(int y) { return ManureAnnualRows(ManureAnnualRow::CollectedDm, y); }  // [t DM]
    float& CollectedWetManureYear(int y) { return ManureAnnualRows(ManureAnnualRow::Handled, y); }   // [t]
    float& ManureNutrientContent(int k, int y) {
        return ManureAnnualRows(Shifted(ManureAnnualRow::Nitrogen, k - 1), y);
    }  // [fraction of DM]
    float& CollectedDmShare(int y) { return ManureAnnualRows(ManureAnnualRow::DmShare, y); }  // [fraction]
    float& PastureManureYear(int y) { return PastureManureByYear(y); }           // [t DM]
    float CollectedManureYear(int y) const { return ManureAnnualRows(ManureAnnualRow::CollectedDm, y); }
    float CollectedWetManureYear(int y) const { return ManureAnnualRows(ManureAnnualRow::Handled, y); }
    float ManureNutrientContent(int k, int y) const {
        return ManureAnnualRows(Shifted(ManureAnnualRow::Nitrogen, k - 1), y);
    }
    float CollectedDmShare(int y) const { return ManureAnnualRows(ManureAnnualRow::DmShare, y); }
    float PastureManureYear(int y) const { return PastureManureByYear(y); }

    // The housing set-up's names for its bedding and manure quantities, and
    // the production year's further names (group g, year slot y, nutrient k).
    float& GroupBedding(AnimalGroup g) { return ManureSetUpValues(Position(g)); }              // [t DM/year]
    float& YearBeddingDryMatter() { return ManureSetUpValues(7); }             // [t DM]
    float& TotalManureHandled() { return ManureSetUpValues(8); }               // [kg DM/year]
    float& ManureNutrientYear(int k, int y) { return ManureYearRows(k, y); }   // [t N, P2O5, K2O]
    float& AnimalPhosphorusYear(int y) { return NutrientFlowRows(NutrientFlowRow::Animals, y); }  // [kg P]
    float& ManureMineralNShare() { return ManureTanFraction; }                 // [fraction]
    float GroupBedding(AnimalGroup g) const { return ManureSetUpValues(Position(g)); }
    float YearBeddingDryMatter() const { return ManureSetUpValues(7); }
    float TotalManureHandled() const { return ManureSetUpValues(8); }
    float ManureNutrientYear(int k, int y) const { return ManureYearRows(k, y); }
    float AnimalPhosphorusYear(int y) const { return NutrientFlowRows(NutrientFlowRow::Animals, y); }
    float ManureMineralNShare() const { return ManureTanFraction; }
};

static_assert(std::is_trivially_copyable_v<FdcowRecord>);
static_assert(std::is_trivially_copyable_v<GeneralRecord>);
static_assert(std::is_trivially_copyable_v<ManureRecord>);

// The three program-wide records.
inline FdcowRecord FDCOW{};
inline GeneralRecord GENERAL{};
inline ManureRecord MANURE{};

// Sets every byte of the three records to zero, so every member reads 0.
inline void ClearModelRecords(FdcowRecord& fdcow, GeneralRecord& general, ManureRecord& manure) {
    std::memset(static_cast<void*>(&fdcow), 0, sizeof fdcow);
    std::memset(static_cast<void*>(&general), 0, sizeof general);
    std::memset(static_cast<void*>(&manure), 0, sizeof manure);
}
