// Shared state of the manure chain.
//
// Static state that lives for the whole run: the daily manure handed from
// housing to the storages, the confinement fraction of every day, the bedded
// pack and stack state, the silo state and one block of scalars. The run
// initialisation clears all of it once per run.
#pragma once

#include <type_traits>

#include "model/table.h"

// State of the manure chain kept for the run.
struct ManureState {
    float ExportedManureN;        // [kg]
    float ExportedManureP;        // [kg]
    float ExportedManureK;        // [kg]
    float ImportedManureN;        // [kg]
    float ImportedManureP;        // [kg]
    float ImportedManureK;        // [kg]
    float NetImportedManureN;     // [kg]
    float FurtherManureN;         // a further manure nitrogen input [kg]
    float OrganicBedding;         // [t]
    float BeddingBought;          // [t]; 0 when none is bought
    float DigesterElectricity;    // [kWh]; 0 without a digester
    float DigesterHeat;           // [kWh]; 0 without a digester
    Table2<float, kDaysPerYear, 12> DailyTable; // cleared by BeginYear every year
};

// The stack's storage periods and their day ranges.
inline constexpr int kStackPeriods = 3;
inline constexpr int kStackParts = 2;     // 1 upper part (layers 1-4), 2 lower part (layer 5)

// A table with one value per storage period and stack part [kg for the whole stack].
using StackPeriodTable = Table2<float, kStackPeriods, kStackParts>;

// The day ranges (segments) of one storage period, simulated in order.
struct StackPeriodRange {
    int Count;                    // 1 or 2 segments
    Table2<int, 2, 2> Days;       // [segment][1 first day, 2 last day]
};

// State of the bedded pack and the manure stack.
struct PackState {
    int HousingSide;              // 1 cows' housing, 2 heifers' housing, 3 stack or pasture
    Table<int, 3> SideLotKind;    // by HousingSide: 1 dry lot, 2 bedded pack (entry 3 is 0 at run start)
    int StackSystem;              // manure system of the stack, 1 or 2
    float PackWaterFilledFraction; // water-filled fraction of the pack's pore space
    float LotFecalNitrogen;       // the side's daily manure quantity M (see the layered cycling)
    Table<float, 6> StackNodeTemperature; // 1 surface, k + 1 layer k [degC]
    Table<float, 5> LayerMoistureFraction; // water share of each layer's wet mass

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
    Table<float, 2> StackPartAirFlow;  // the two air-flow components through the surface [m3/s]
    float StackSectionFactor;          // section factor of the surface air flow
    // The stack's period tables: pools of layers 1-4 (part 1) and layer 5
    // (part 2) of each period, loaded by the stack loading and saved each day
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
};

// State of the silos.
struct SilageState {
    Table<float, 4> ForageStock;  // [t DM] HQ silage, LQ silage, grain-crop silage, HM grain
};

// Manure reaching each system each day.
struct SystemDailyManure {
    Table2<float, kDaysPerYear, 2> DryMatter;      // [kg]
    Table2<float, kDaysPerYear, 2> OrganicN;       // [kg N]
    Table2<float, kDaysPerYear, 2> AmmoniacalN;    // [kg N]
};

struct ManureChainState {
    ManureState Manure;
    PackState Pack;
    SilageState Silage;
    SystemDailyManure Daily;
    DailySeries ConfinementFraction;  // share of each day's manure and time in housing
};

static_assert(std::is_trivially_copyable_v<ManureChainState>);

inline ManureChainState Chain{};
