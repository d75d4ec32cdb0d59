// Row names of the annual result tables that the model fills and the reports read.
//
// Each table is read as `Rows(row, SimulationYear)`; its rows are named here,
// counted from 1 as the tables are, so that the model and the report writers
// say the same row by the same name. Each list is an axis (see table.h): its
// table takes its names and no other table's, nor a bare number. A row that no
// routine names is left out of its list; `kCount`, the list's last name, is
// the table's number of rows, and the record sizes its table with it. The
// nitrogen and carbon rows name every row, one name a row: the year's check
// of the books keeps a table over each axis that says what it makes of every
// row, so that a row added there stops the build until the check takes it.
// A row no routine books or reads is named `Unused` with its number; the
// rows keep their numbers, which the reports' columns and the statistics
// take them by.
#pragma once

#include "records/table.h"

// `MANURE.NitrogenBalanceRows` [kg N].
enum class NitrogenRow : int {
    ManureProduced = 1,
    HousingLoss = 2,  // volatile losses: housing, storage, field, pasture
    StorageLoss = 3,
    FieldLoss = 4,
    PastureLoss = 5,
    AvailableToCrops = 6,
    LotSoil = 7,  // given off by the dry lots' soil with the lots' gases, not the herd's
    FeedBought = 8,
    Rain = 9,  // deposited by rain on the dry lots and stacks
    StackAmendment = 10,  // of the material added to the stacks, not the herd's
    LotOrganic = 11,  // organic and mineral N reaching the lot and pack surfaces
    LotMineral = 12,
    Fed = 13,
    Volatilised = 14,  // the volatile losses, rows 2 to 5
    Leached = 15,
    Denitrified = 16,
    FeedSold = 17,
    MilkAndMeat = 18,
    ExportedManure = 19,
    AnimalEfficiency = 20,      // [%] N in milk and meat over N fed
    CroplandNitrousOxide = 21,  // N of the cropland's nitrous oxide, a loss of the crops' nitrogen
    HousingOtherLoss = 22,      // further housing loss; no routine books one
    HousingNitricOxide = 23,    // N of the NO and N2 of the lot and pack
    HousingDinitrogen = 24,     // also the slatted pit's denitrification
    StorageNitricOxide = 25,    // N of the NO and N2 of the stack
    StorageDinitrogen = 26,     // also the liquid storage's denitrification
    SoilNitricOxide = 27,       // N of the NO and N2 of the pasture soil
    SoilDinitrogen = 28,
    BeddingBought = 29,
    OwnBedding = 30,         // N of the farm's own bedding
    ChainOtherLoss = 31,     // further loss of the manure chain; no routine books one
    FertiliserAmmonia = 32,  // N of the cropland's ammonia from fertiliser, a loss of the crops' nitrogen
    ImportedManure = 33,     // of the manure imported
    Unused34 = 34,
    Unused35 = 35,
    kCount = Unused35,
};

// `MANURE.CarbonBalanceRows` [kg C during the year; rows 1 to kLastTonneCarbonRow in t once it closes].
enum class CarbonRow : int {
    ImportedManure = 1,
    Feed = 2,  // carbon of the feed used
    Unused3 = 3,
    Unused4 = 4,
    FeedRespiration = 5,    // no routine books it
    ManureRespiration = 6,  // carbon of the manure's carbon dioxide
    AnimalRespiration = 7,
    Unused8 = 8,
    FeedSold = 9,
    MilkAndAnimals = 10,
    ExportedManure = 11,
    Unused12 = 12,
    CropsProduced = 13,
    ExcretedManure = 14,
    EntericMethane = 15,
    ManureMethane = 16,
    Unused17 = 17,
    Unused18 = 18,
    HousingMethane = 19,  // manure methane of the barn and the pit
    OwnBedding = 20,
    StorageCarbonDioxide = 21,  // of the liquid storage and the digester
    StorageMethane = 22,        // manure methane of the liquid storage and the digester's leaks
    BeddingBought = 23,
    FieldAndPastureMethane = 24,
    FeedEaten = 25,
    Unused26 = 26,
    Unused27 = 27,
    Unused28 = 28,
    Unused29 = 29,
    Unused30 = 30,
    kCount = Unused30,
};
// The last of the carbon rows that turn into tonnes when the year closes:
// rows 1 to 16, the rest stay in kg.
inline constexpr CarbonRow kLastTonneCarbonRow = CarbonRow::ManureMethane;

// `MANURE.ManureFlowRows`: nitrogen, phosphorus and potassium of the farm [kg] and carbon summaries [t].
enum class ManureFlowRow : int {
    NitrogenBought = 1,  // the manure chain's bedding N, then all N bought
    NitrogenSold = 2,    // N in milk and animals, then all N sold
    ManureNitrogen = 3,  // manure N with the rain and the net imported manure N
    VolatileLoss = 4,
    Leached = 5,  // of the layered media
    Gaseous = 6,  // gaseous N of the layered media and the stores
    Removed = 7,
    NitrogenSurplus = 9,  // N in less N lost and N out, on a farm with manure N
    PhosphorusBought = 10,
    PhosphorusSold = 11,
    PhosphorusBalance = 17,
    PotassiumBought = 19,
    PotassiumSold = 20,
    PotassiumBalance = 23,
    CarbonImported = 25,
    CarbonExported = 26,
    CarbonRespired = 27,
    CarbonInMethane = 28,
    FeedSold = 36,       // [kg DM]
    NitrousOxideN = 37,  // N of the stores' and the pasture's nitrous oxide
    kCount = 37,
};

// `MANURE.NutrientFlowRows`: further phosphorus figures [kg P].
enum class NutrientFlowRow : int {
    ImportedManure = 1,
    Bought = 2,
    CropsAndManureSold = 10,  // P sold less the P of the animals
    Animals = 11,             // P of the milk and animals sold
    ExportedManure = 12,
    kCount = 14,
};

// `FDCOW.FeedUseRows` [t DM unless stated]; the "sold" rows are negative when bought.
enum class FeedUseRow : int {
    ForageProduced = 1,
    GrainCropSilageProduced = 2,
    HmGrainProduced = 3,
    DryGrainProduced = 4,
    Grazed = 5,
    SilageSold = 6,
    HaySold = 7,
    GrainCropSilageSold = 8,
    HmGrainSold = 9,
    DryGrainSold = 10,
    CpSupplementSold = 11,
    UdpSupplementSold = 12,
    Minerals = 13,
    FatSold = 14,
    Intake = 15,
    MilkOrWeightSold = 16,  // milk per cow [kg] on a dairy farm, net weight sold [kg] on a beef farm
    ForageSold = 17,
    GrainSold = 18,
    Further = 19,
    ConcentrateSold = 20,  // no routine books it; the summary counts it as concentrate sold
    kCount = 20,
};

// `GENERAL.ForageYearRows`: the start-of-year stock [t DM] of four forages,
// each row followed by four values the statistics weight by it.
enum class ForageYearRow : int {
    HqSilage = 1,
    LqSilage = 6,
    HqHay = 11,
    LqHay = 16,
    kCount = 20,
};

// `MANURE.ManureAnnualRows`: the year's manure.
enum class ManureAnnualRow : int {
    CollectedDm = 1,  // collected in housing [t DM]
    Handled = 2,      // mass handled, as collected [t]
    Nitrogen = 3,     // [fraction of DM]; N, P2O5 and K2O in turn
    Phosphate = 4,
    Potash = 5,
    DmShare = 6,  // DM share of the collected manure [fraction]
    kCount = 20,
};

// `MANURE.GhgFootprintRows` [kg CO2e].
enum class GhgRow : int {
    Animals = 1,
    Manure = 2,
    Land = 3,  // direct and indirect, net of sequestration
    BiogenicCo2 = 4,
    AnthropogenicCo2 = 5,
    ResourceInputs = 6,
    Total = 7,  // rows 1 to 6
    TotalWithoutBiogenic = 8,
    NotForMilk = 9,              // dairy farms only
    FootprintWithBiogenic = 10,  // per kg of product
    Footprint = 11,              // per kg of product
    FirstShare = 12,             // rows 12 to 17: rows 1 to 6 as percentages
    ChartAnimals = 18,           // shares of the footprint chart [%]
    ChartManure = 19,
    ChartAnthropogenic = 21,
    ChartResources = 22,
    LastSource = 6,  // rows 1 to 6 are the sources
    kCount = 22,
};

// `MANURE.ResourceGhgRows` [kg CO2e] and `MANURE.ResourceEnergyRows` [MJ]:
// the production of the resources brought in, the same rows for both. Rows 1
// to 8 hold what each input adds to the total (row 9) and add up to it.
enum class ResourceRow : int {
    Fuel = 1,
    Electricity = 2,
    Machinery = 3,
    LimeAndFertiliser = 4,
    SeedAndPesticide = 5,
    Plastic = 6,
    PurchasedFeedAndBedding = 7,
    OffFarmAnimals = 8,
    Total = 9,
    kCount = 10,
};

// `GENERAL.WaterUseRows` [t of water].
enum class WaterUseRow : int {
    FeedProduction = 1,
    Drinking = 2,
    Cooling = 3,
    Cleaning = 4,
    PurchasedInputs = 5,
    NotForMilk = 6,  // dairy farms only
    Total = 7,       // rows 1 to 5
    Footprint = 8,   // per kg of product
    kCount = 10,
};

// `GENERAL.FossilEnergyRows` [MJ].
enum class FossilEnergyRow : int {
    FeedProduction = 1,
    Feeding = 2,
    ManureHandling = 3,
    Milking = 4,  // milking and milk cooling
    Housing = 5,  // ventilation and lighting
    ResourceInputs = 6,
    NotForMilk = 7,   // dairy farms only
    Total = 8,        // rows 1 to 6
    Footprint = 9,    // per kg of product
    FirstShare = 12,  // rows 12 to 17: rows 1 to 6 as percentages of the total
    LastSource = 6,  // rows 1 to 6 are the sources
    kCount = 20,
};

// Each list's count holds its last row.
static_assert(Position(NitrogenRow::Unused35) == kAxisCount<NitrogenRow>);
static_assert(Position(CarbonRow::Unused30) == kAxisCount<CarbonRow>);
static_assert(Position(ManureFlowRow::NitrousOxideN) == kAxisCount<ManureFlowRow>);
static_assert(Position(NutrientFlowRow::ExportedManure) < kAxisCount<NutrientFlowRow>);
static_assert(Position(FeedUseRow::ConcentrateSold) == kAxisCount<FeedUseRow>);
static_assert(Position(ForageYearRow::LqHay) < kAxisCount<ForageYearRow>);
static_assert(Position(ManureAnnualRow::DmShare) < kAxisCount<ManureAnnualRow>);
static_assert(Position(GhgRow::ChartResources) == kAxisCount<GhgRow>);
static_assert(Position(ResourceRow::Total) < kAxisCount<ResourceRow>);
static_assert(Position(WaterUseRow::Footprint) < kAxisCount<WaterUseRow>);
static_assert(Position(FossilEnergyRow::FirstShare) + Position(FossilEnergyRow::LastSource) - 1 <
              kAxisCount<FossilEnergyRow>);
