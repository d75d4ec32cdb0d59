// Shared state of the manure chain.
//
// Static state that lives for the whole run: the daily manure handed from
// housing to the storages, the confinement fraction of every day, the bedded
// pack and stack state, the silo state and one block of scalars. The run
// initialisation clears all of it once per run. The processes hand manure on
// through it in the order of the manure year: housing, digester, pit, each
// system's storage or stack and field application, pasture.
//
// Chain.Pack.StackPeriodMass is also reached as StackDryMatter, an accessor of
// the same storage.
//
// The pH constants of the chain (floor during flushing, field-applied manure,
// pasture deposits) are constants in model/manure/manure_codes.h, not state.
#pragma once

#include <type_traits>

#include "records/records.h"
#include "records/table.h"

// The silage compounds followed by the silage emissions: 1 acetic acid
// (acids), 2 ethanol (alcohols), 3 ethyl acetate (esters), 4 acetaldehyde
// (aldehydes); compound m adds to VocGroupTotals entry m.
namespace SilageCompound {
enum : int { AceticAcid = 1, Ethanol = 2, EthylAcetate = 3, Acetaldehyde = 4 };
}
inline constexpr int kSilageCompounds = 4;

// State of the manure chain kept for the run.
struct ManureState {
    float ExportedManureN;        // [kg]
    float ExportedManureP;        // [kg]
    float ExportedManureK;        // [kg]
    float ImportedManureN;        // [kg]
    float ImportedManureP;        // [kg]
    float ImportedManureK;        // [kg]
    float NetImportedManureN;     // imported minus exported nitrogen [kg]
    // The ammoniacal nitrogen the year's manure left to the crops' soil: what
    // the field spreading (imported manure's included) and the grazing left
    // of the TAN they received once their ammonia was given off [kg N].
    float SpreadTanLeft;
    float PastureTanLeft;
    // The TAN the housing handed on in the liquid that separated solids leave
    // on the farm: the export's share of the manure, which the field spreads
    // none of, though its liquid stays with the crops [kg N].
    float SeparatedLiquidTan;
    float ImportedTanSpread;  // of the imported manure's TAN, what the field spreading took [kg N]
    float ImportedFieldLoss;  // of the field spreading's ammonia N, the imported manure's share [kg N]
    // The nitrogen of the herd's excreta the daily chain took in this year:
    // in housing (its TAN and organic N, handed on to the manure systems or
    // given off there) and on pasture (the grazing days' excreta) [kg N].
    float HousedNitrogenReceived;
    float PastureNitrogenReceived;
    // The nitrogen the herd did not excrete, at its source this year: what
    // the dry lots' soil held, its starting nitrate and what its organic
    // matter mineralised over the lot's area, and what of it the soil still
    // held at the year's end; and what the stacks' piles took up of their
    // added material, their organic N after the amendment less before it
    // [kg N].
    float LotSoilNitrogenHeld;
    float LotSoilNitrogenLeft;
    float PilesAddedNitrogen;
    float OrganicBedding;         // the year's housing bedding DM when it is sawdust or straw, else 0 [t]
    float BeddingBought;          // organic bedding bought beyond the farm's own straw [t]; 0 when none
    float DigesterElectricity;    // net electricity generated this year [kWh]; 0 without a digester
    float DigesterHeat;           // biogas energy used for water heating this year [kWh]
    float DigesterDryMatter;      // manure dry matter turned into gas this year [t]; 0 without a digester
    // The silage emissions' daily work arrays, cleared by BeginYear every
    // year: per day, columns 1-4 the silo faces', 5-8 the mixing's and 9-12
    // the feed bunks' emission of silage compounds 1-4 [kg]. Read and
    // written through the accessors below.
    Table2<float, kDaysPerYear, 12> DailyTable;

    // Field application.
    float FieldNitrogenFraction;  // a share of the year's manure nitrogen; 0.2 at each manure year start
    float FieldLossShare;         // 0 at each manure year start and in a year without manure
    // Export, import and the year's manure.
    float ExportedManureDm;       // manure dry matter exported this year [t]
    float PastureManureVolume;    // yearly manure deposited outside housing, from the set-up [kg DM]
    float ManureOrganicNitrogen;  // organic N of the year's manure [t N]
    // Volatile solids of the housed manure.
    float VolatileSolidsShare;    // volatile solids per kg of manure dry matter [kg/kg]
    float DailyHousingVolatileSolids; // of the day's housed manure; the last day's value stays [kg]
    float DegradableVolatileSolids;   // 0.2, set each day; the digester rewrites it [fraction]
    float TotalVolatileSolids;        // 0.48, set each day [fraction]
    // Sulfur and sulfide.
    float ManureSulfurContent;    // sulfur per t of manure at 15 % dry matter [kg S/t]
    float SulfideProductionBase;  // sulfur left in the housed manure per t at 15 % dry matter [kg S/t]
    float SulfideAtEmptying;      // sulfide concentration of the stored manure at its emptyings [kg S/m3]
    float SulfideAtYearEnd;       // [kg S/m3]
    // Ammoniacal nitrogen handed to field application, per manure system.
    SystemTable<float> LotResidualTan;    // the year's TAN left on lots and packs after their loss [kg N]
    SystemTable<float> TanAtMidEmptying;  // [kg N]
    SystemTable<float> TanAtYearEnd;      // [kg N]
    // 1 when a pit, liquid storage or stack of the system recorded its TAN at
    // emptying this year (TanAtMidEmptying, TanAtYearEnd); cleared at each
    // manure year start. Field application spreads the recorded TAN of such a
    // system and the year's daily TAN of any other.
    SystemTable<int> TanRecorded;
    // What the year sold in milk and animals, as the manure production took
    // it off the manure's nitrogen: the milk's nitrogen [kg N], the live
    // weight sold [kg] and the nitrogen the beef finishing adjustment moved
    // from the months' excreta to their growth and sold with the animals
    // [kg N]. The year's books hold the nitrogen and carbon of milk and
    // animals to them and to what the herd's months kept in milk.
    float MilkNitrogenSold;
    float LiveWeightSold;
    float FinishingNitrogen;
    // The carbon of the year's manure [kg C]: the excreted carbon and that of
    // the organic bedding, as the herd's and the farm's carbon books leave
    // them (the carbon of the feed eaten less that of the enteric methane,
    // milk and animals and respiration, plus the bedding's); set by the
    // housing each year the manure chain runs, whether or not the farm has a
    // barn, the housed share of it going into the barn. The
    // manure's methane and carbon dioxide in the barn, the digester, the
    // pit and the liquid stores come out of the carbon their manure holds.
    float ManureCarbon;
    // The carbon the collected manure still holds after the barn, the
    // digester, the pit and the stores of both systems [kg C]; the exported
    // manure takes its share of it. 0 in a year without a manure chain.
    float CollectedManureCarbon;
    // What the slatted-floor pit took from system 1's daily TAN and organic N
    // beyond what its last pit day brought; the liquid storage of system 1
    // takes it out of its year-end pools [kg N].
    float PitTanShortfall;
    float PitOrganicNShortfall;

    // The silage work arrays by their own names: compound m's emission on
    // day d from the silo faces, from mixing and from the feed bunks of all
    // silos computed so far this year [kg].
    float& SilageFaceEmission(int d, int m) { return DailyTable(d, m); }
    float& SilageMixingEmission(int d, int m) { return DailyTable(d, kSilageCompounds + m); }
    float& SilageBunkEmission(int d, int m) { return DailyTable(d, 2 * kSilageCompounds + m); }
    float SilageFaceEmission(int d, int m) const { return DailyTable(d, m); }
    float SilageMixingEmission(int d, int m) const { return DailyTable(d, kSilageCompounds + m); }
    float SilageBunkEmission(int d, int m) const { return DailyTable(d, 2 * kSilageCompounds + m); }
};

// The stack's storage periods and their day ranges.
inline constexpr int kStackPeriods = 3;

// The two ends of a segment of a storage period (`StackPeriodRange::Days`).
enum class SegmentEnd : int {
    FirstDay = 1,
    LastDay = 2,
    kCount = LastDay,
};

// The day ranges (segments) of one storage period, simulated in order.
struct StackPeriodRange {
    int Count;                                                        // 1 or 2 segments
    Table2<int, 2, kAxisCount<SegmentEnd>, 1, int, SegmentEnd> Days;  // [segment][end]
};

// The parts of a stack (`StackPartTemperature`, `StackAirPorosity`,
// `StackPartAirFlow`): the upper part, layers 1-4 (the whole of a bedded
// pack), and the lower part, layer 5.
enum class StackPart : int {
    Upper = 1,
    Lower = 2,
    kCount = Lower,
};

// A table with one value per storage period and stack part [kg for the whole stack].
using StackPeriodTable = Table2<float, kStackPeriods, kAxisCount<StackPart>, 1, int, StackPart>;

// The pools of a storage period's pile, each a StackPeriodTable of the pack
// state (`PackState::StackPools`), that forming and turning a pile mix: its
// organic N, TAN and nitrate N [kg N], its three carbon pools [kg C], its
// volatile and mineral solids, its dry matter (StackPeriodMass) and its
// water [kg].
enum class StackPool : int {
    OrganicN = 1,
    Tan = 2,
    NitrateN = 3,
    Carbon1 = 4,
    Carbon2 = 5,
    Carbon3 = 6,
    VolatileSolids = 7,
    MineralSolids = 8,
    DryMatter = 9,
    Water = 10,
    kCount = Water,
};

// The period table of each pool of the pile.
using StackPoolTables = AxisTable<StackPeriodTable*, StackPool>;

// Temperature nodes of the pack or stack (`StackNodeTemperature`): the
// surface, then one node per layer. The heat balance gives the nodes of
// layers 1-4 the temperature of the pack or upper part and the node of
// layer 5 that of the lower part.
enum class StackNode : int {
    Surface = 1,
    Layer1 = 2,
    Layer2 = 3,
    Layer3 = 4,
    Layer4 = 5,
    Layer5 = 6,
    kCount = Layer5,
};

// The temperature node of layer `layer` (1-5).
constexpr StackNode NodeOfLayer(int layer) {
    return AxisAt<StackNode>(layer + 1);
}

// Where the pack or stack loses water to the air or gains it from the air
// (`EvaporatedWater`, `CondensedWater`): the pack's surface, the stack's
// upper part and its lower part.
enum class EvaporationSite : int {
    Pack = 1,
    StackUpper = 2,
    StackLower = 3,
    kCount = StackLower,
};

// Points of the air path of the day's evaporation (`AirHumidityRatio`,
// `DryAirDensity`): the ambient air (the pack has only this point), then
// through the stack the upper part, the lower part and the upper part again,
// where the air entering the upper part joins on its way out.
enum class StackAirPoint : int {
    Ambient = 1,
    Upper = 2,
    Lower = 3,
    Leaving = 4,
    kCount = Leaving,
};

// The air at a point of the path (`AirHumidityRatio`, `DryAirDensity`): at
// the surface's humidity (saturated inside the stack), or at the ambient
// humidity (the ambient point only).
enum class AirCondition : int {
    Surface = 1,
    Ambient = 2,
    kCount = Ambient,
};

// A value of the air at each point of the path, [point][condition].
using AirPathTable =
    Table2<float, kAxisCount<StackAirPoint>, kAxisCount<AirCondition>, 1, StackAirPoint, AirCondition>;

// The faces of a stack (`StackAreas`): its top surface and the sides of its
// upper and lower part.
enum class StackFace : int {
    Top = 1,
    UpperSide = 2,
    LowerSide = 3,
    kCount = LowerSide,
};

// The side face of a stack part.
constexpr StackFace SideOf(StackPart part) {
    return part == StackPart::Upper ? StackFace::UpperSide : StackFace::LowerSide;
}

// The counters of a turned compost pile (`TurningCounters`): the days in a
// row its lower part was hot and cool, and the turnings made in the cool
// state.
enum class TurningCount : int {
    HotDays = 1,
    CoolDays = 2,
    CoolTurnings = 3,
    kCount = CoolTurnings,
};

// The solids of a stack's pile (`StackSolids`): volatile and mineral solids
// of the manure and the added material.
enum class StackSolid : int {
    Volatile = 1,
    Mineral = 2,
    Added = 3,
    kCount = Added,
};

// The forms of the stack's nitrogen (`StackNitrogenForms`,
// `StackMeanNitrogenForms`): nitrate, TAN, organic N and the rest.
enum class NitrogenForm : int {
    Nitrate = 1,
    Tan = 2,
    Organic = 3,
    Other = 4,
    kCount = Other,
};

// The properties of a stack's amendment (`AddedMaterialProperties`): the
// four the user gives for an added material (AddedMaterial) and the share of
// its carbon that is resistant.
enum class AmendmentProperty : int {
    Nitrogen = 1,         // [% of DM]
    CarbonNitrogen = 2,   // C:N ratio
    Moisture = 3,         // [% wet basis]
    Density = 4,          // bulk density [g/cm3]
    ResistantCarbon = 5,  // share of its carbon that is resistant
    kCount = ResistantCarbon,
};

// Sides of the housing (`HousingSide`): the cows' and the heifers' housing,
// and a stack or the pasture.
namespace HousingSideCode {
enum : int { Cows = 1, Heifers = 2, Pasture = 3 };
}

// Kind of lot on a housing side (`SideLotKind`).
namespace LotKind {
enum : int { None = 0, DryLot = 1, BeddedPack = 2 };
}

// State of the bedded pack and the manure stack.
struct PackState {
    int HousingSide;              // 1 cows' housing, 2 heifers' housing, 3 stack or pasture
    Table<int, 3> SideLotKind;    // LotKind by HousingSide (entry Pasture is None at run start)
    ManureSystem StackSystem;     // manure system of the stack
    float PackWaterFilledFraction; // water-filled fraction of the pack's pore space
    float LotFecalNitrogen;       // the side's daily manure quantity M (see the layered cycling)
    // Of a bedded-pack side, by HousingSide 1-2: the animals on the pack
    // [head] and the side's share of the herd's excretion.
    Table<float, 2> SideHeadCount;
    Table<float, 2> SideManureShare;
    AxisTable<float, StackNode> StackNodeTemperature;  // the surface and each layer [degC]
    Table<float, 5> LayerMoistureFraction; // water share of each layer's wet mass

    // The pack or the stack's parts: written by the bedded pack, the stack
    // contents and the water and heat balances.
    float PackManureDryMatter;    // manure dry matter of the pack at its set-up [kg]
    StackPeriodTable StackWater;  // water of the upper part (the pack: all of it) and the lower
                                  // part [index][part]; index 1 the pack, a stack's period [kg]
    float StackVolume;            // volume of the pack or pile [m3]
    float StackWetBulkDensity;    // wet bulk density of the pack or stack [kg/m3]
    float PackMoistureFraction;   // water share of the wet mass of the pack or upper part
    float StackLowerMoistureFraction; // the same of the stack's lower part
    float PackWaterRatio;         // water per kg of dry matter of the upper part [kg/kg]
    float StackLowerWaterRatio;   // water per kg of dry matter of the lower part [kg/kg]
    float PackWaterOverflow;      // water lost above saturation by the last water balance [kg/day]
    float PackFreezingFactor;     // share of the day's urine N that enters the pack, 0.4232-1
    AxisTable<float, StackPart> StackPartTemperature;  // the pack or upper part, the lower part [degC]
    // The day's evaporation and condensation of the pack, or of the stack's
    // upper and lower part [kg/day].
    AxisTable<float, EvaporationSite> EvaporatedWater;
    AxisTable<float, EvaporationSite> CondensedWater;
    // Humidity ratio [kg water/kg dry air] and dry-air density [kg/m3] at the
    // points of the air path [point][condition].
    AirPathTable AirHumidityRatio;
    AirPathTable DryAirDensity;
    Table<float, 5> StackAirFlow;  // natural air flow entering each stack layer [m3/day]
    AxisTable<float, StackFace> StackAreas;  // the top surface and the parts' sides [m2]

    // The stack's year: written by the stack, its loading, contents and
    // aeration [kg, kg N or kg C for the whole stack unless stated].
    Table<int, kStackPeriods> StackPeriodLength;  // days of each storage period
    StackPeriodTable StackCarbon2;         // carbon mineralised on the lots and packs [kg C]
    StackPeriodTable StackCarbon3;         // resistant carbon [kg C]
    StackPeriodTable StackVolatileSolids;  // [kg]
    StackPeriodTable StackMineralSolids;   // [kg]
    float MineralShare;                    // mineral share of the manure's dry matter
    Table<float, kStackPeriods> StackNitrogenShare;  // N per kg of dry matter of each period's pile
    Table2<float, kAxisCount<StackSolid>, kStackPeriods, 1, StackSolid> StackSolids;  // [solid][period] [kg]
    Table<float, kStackPeriods> StackSolidsWater;    // water of each period's pile [kg]
    float StackLowerDepth;                 // depth of the lower part [cm]
    Table2<float, kAxisCount<StackPart>, 5, 1, StackPart>
        StackLayerCarbon1;  // [part][layer] share of StackCarbon1 [kg C]
    AxisTable<float, AmendmentProperty> AddedMaterialProperties;  // the amendment's properties
    AxisTable<int, TurningCount> TurningCounters;                 // the turned pile's days and turnings
    AxisTable<float, StackPart> StackAirPorosity;                 // air-filled porosity of each part
    DailySeries DailyStackAmmonia;         // ammonia N emitted each day [kg N]
    Table<float, kStackPeriods> StackPeriodEndTan;    // TAN of the pile at each period's end [kg N]
    Table<float, kStackPeriods> StackPeriodNitrogen;  // its total N [kg N]
    // Shares of nitrate, TAN, organic and other N in each period's nitrogen,
    // and their means over the year weighted by the periods' nitrogen.
    Table2<float, kStackPeriods, kAxisCount<NitrogenForm>, 1, int, NitrogenForm> StackNitrogenForms;
    AxisTable<float, NitrogenForm> StackMeanNitrogenForms;

    // Read by the layered carbon and nitrogen cycling and the stack gas
    // transport; filled by the pack and stack routines of the manure chain.
    float PackDepth;              // depth of the pack, or of the stack's upper part [cm]
    float StackDryBulkDensity;    // bulk density of the pack or stack [kg/m3]
    float PackBeddingDryMatter;   // bedding mass added [kg]
    float BeddingNitrogenContent; // bedding N [kg N/kg DM]
    float BeddingCarbonNitrogenRatio;
    int StackPeriod;              // the storage period being simulated, 1-3
    int StackPeriodCount;         // 1, 2 or 3
    Table<StackPeriodRange, kStackPeriods> StackPeriodRanges;
    int PileFormed;               // above 0 on a day the stack is re-mixed or turned, 1 on a turning day
    int PileManagement;           // turned-pile flag of the period: 0 static, 1 turned
    int StackHeatedFlag;          // set once a stack layer has passed 40 degC
    Table<float, 5> StackAirMoles;     // gas in the pore air of each layer [mol]
    Table<float, 5> StackPoreVolume;   // air-filled volume of each layer [m3]
    Table<float, 5> StackLayerWater;   // water of each layer [kg]
    Table<float, 5> StackOxygenSupply; // oxygen held in each layer [kg O2]
    AxisTable<float, StackPart>
        StackPartAirFlow;      // the air flow through each part, out through the surface [m3/s]
    float StackSectionFactor;          // section factor of the surface air flow
    // The stack's period tables: pools of layers 1-4 (the upper part) and
    // layer 5 (the lower part) of each period, loaded by the stack loading and saved each day
    // by the stack gas transport [kg N or kg C for the whole stack].
    StackPeriodTable StackOrganicN;
    StackPeriodTable StackTan;
    StackPeriodTable StackNitrateN;
    StackPeriodTable StackCarbon1;

    // Written by the layered carbon and nitrogen cycling and the stack gas transport.
    float PackManureCarbonShare;       // manure share of the pack's carbon
    Table<float, 5> LayerOxygenFraction; // oxygen mole fraction of each stack layer's pore air
    Table<float, 5> LayerOxygenFactor;   // oxygen factor of each layer's methane oxidation
    Table<float, 5> LayerWaterGain;      // water produced by respiration in each layer [kg/day]
    StackPeriodTable StackPeriodMass;    // mass of layers 1-4 and of layer 5 of each period [kg]

    // The pack and stack routines' name for the period mass: the dry matter
    // of the pack (index 1, its upper part) or of each stack part [kg].
    float& StackDryMatter(int index, StackPart part) { return StackPeriodMass(index, part); }
    float StackDryMatter(int index, StackPart part) const { return StackPeriodMass(index, part); }

    // The period tables of the pile's pools, by pool.
    StackPoolTables StackPools() {
        return FullTable<StackPoolTables>({&StackOrganicN, &StackTan, &StackNitrateN, &StackCarbon1,
                                           &StackCarbon2, &StackCarbon3, &StackVolatileSolids,
                                           &StackMineralSolids, &StackPeriodMass, &StackWater});
    }
};

// The silo records a year can hold (eight forage stores at most).
inline constexpr int kSiloSlots = 10;

// The four silage feeds fed out of the silos (`ForageFed`), each the feed
// of one pair of forage stores.
enum class SiloForage : int {
    HqSilage = 1,
    LqSilage = 2,
    GrainCropSilage = 3,
    HmGrain = 4,
    kCount = HmGrain,
};

// State of the silos: the year's amounts of the four silage feeds that the
// farm feeds out of its silos and the silo records that the silo set-up lays
// out every year for the silage emissions. Records 1 .. SiloCount are this
// year's; the rest are stale.
struct SilageState {
    AxisTable<float, SiloForage> ForageFed;  // [t DM] HQ silage, LQ silage, grain-crop silage, HM grain
    int SiloCount;                // silos laid out this year, 0-8
    Table<int, kSiloSlots>
        SiloKind;  // row of the initial concentrations: 1 corn silage, 3 hay-crop silage, 5 HM grain
    Table<int, kSiloSlots> SiloCode;  // which store of its pair: 1, 2; 3, 4; 50, 60; 70, 80
    Table<int, kSiloSlots> SiloType;  // 0 none, 1 stave, 2 sealed, 3 bunker, 4 pressed bag, 5 bale
    Table<float, kSiloSlots> SiloDryMatter;    // dry matter of the stored feed [fraction]
    Table<float, kSiloSlots> SiloDensity;      // wet density of the stored feed [kg/m3]
    Table<float, kSiloSlots> SiloFaceArea;     // area of the open face [m2]
    Table<float, kSiloSlots> SiloFeedOutRate;  // feed removed per day [kg DM/day]
    int MixerSizeCode;            // 1-5, selects the mixer load; 2, set every year
    Table2<float, 3, kSilageCompounds> AntoineConstants;  // [A, B, C][compound]; mmHg, degC
};

// A value of each day of the year for each manure system, [day][system].
using SystemDays = Table2<float, kDaysPerYear, kAxisCount<ManureSystem>, 1, int, ManureSystem>;

// Manure reaching each system each day.
struct SystemDailyManure {
    SystemDays DryMatter;    // [kg]
    SystemDays OrganicN;     // [kg N]
    SystemDays AmmoniacalN;  // [kg N]
    // The carbon the day's manure holds as it reaches the system [kg C]:
    // its share of the year's housed manure carbon less what the barn gave
    // off of it; the digester and the pit take out what they give off.
    SystemDays Carbon;
};

struct ManureChainState {
    ManureState Manure;
    PackState Pack;
    SilageState Silage;
    SystemDailyManure Daily;
    DailySeries ConfinementFraction;  // share of each day's manure and time in housing
    // Water fraction (wet basis) of the collected manure of each system and
    // of both together; written by the housing set-up.
    SystemTable<float> ManureMoisture;
    float MixedManureMoisture;
    // VOC concentration of the manure leaving a stage, by manure VOC group
    // [kg per t of manure]; written by housing, then the pit and the storage.
    Table<float, 5> ManureVocConcentration;
    // TAN that a dry lot's soil or a bedded pack has taken up by the end of
    // each day, [day][side 1 cows, 2 heifers, 3 unused] [kg N].
    Table2<float, kDaysPerYear, 3> LotTanToStorage;
};

static_assert(std::is_trivially_copyable_v<ManureChainState>);

inline ManureChainState Chain{};
