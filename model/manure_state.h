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

// State of the bedded pack and the manure stack.
struct PackState {
    int HousingSide;              // 1 cows' housing, 2 heifers' housing, 3 stack or pasture
    Table<int, 3> SideLotKind;    // by HousingSide: 1 dry lot, 2 bedded pack
    int StackSystem;              // manure system of the stack, 1 or 2
    float PackWaterFilledFraction;
    float DailyManure;            // the side's daily manure quantity M
    Table<float, 6> LayerTemperature; // 1 surface, k + 1 layer k [degC]
    Table<float, 5> LayerMoisture;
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
