// Shared state of the layered media: pasture soil, lot and bedded-pack
// surfaces and manure stacks.
//
// The water balance keeps one profile (`SoilProfile`) that the pasture soil,
// the dry lot, the bedded pack and the stack use in turn; the carbon and
// nitrogen cycling keeps its pools in `LayerPools`. Everything lives for the
// whole program and is cleared by the run initialisation. Indices count
// from 1; layers count from the surface.
#pragma once

#include <type_traits>

#include "model/table.h"

inline constexpr int kMaxLayers = 5;
inline constexpr int kMediaSlots = 8;   // entries by MediumCode 1-8

// The profile of the layered water balance.
struct SoilProfile {
    Table<float, kMaxLayers> LayerThickness; // [cm]
    int LayerCount;                          // 5 pasture soil, 4 lot surface
    Table<float, kMaxLayers> LayerWater;     // volumetric water content
    int PropertySoilType;                    // SoilTypeTable column 1-12
    float WiltingPoint;                      // volumetric, 15 bar
    float FieldCapacity;                     // volumetric, 0.3333 bar
    float Saturation;                        // volumetric
    float ProfileDepth;                      // [cm], at most 100
    float TopAvailableCapacity;              // [mm] layers 1-3
    float LowerAvailableCapacity;            // [mm] layers below 3
    float TopAvailableWater;                 // [mm]
    float LowerAvailableWater;               // [mm]
    float TotalAvailableWater;               // [mm]
    float AvailableWaterGain;                // [mm]
    float Stage1Evaporation;                 // cumulative [mm]
    float Stage2Evaporation;                 // cumulative [mm]
    float SoilEvaporationToday;              // [mm]
    float Layer3Drainage;                    // [mm/day]
    float BottomDrainage;                    // [mm/day]
};

// Carbon and nitrogen pools, inputs and daily transformation terms of the
// layered media [kg/ha of the medium].
struct LayerPools {
    Table<float, kMaxLayers> LayerAmmonium;  // [kg N/ha]
    Table<float, kMaxLayers> LayerNitrate;   // [kg N/ha]
    Table<float, 6> AmmoniumInput;           // ammonium added to a layer for the day [kg N/ha]
    float LotTan;                            // ammoniacal N of a dry lot's soil [kg N/ha]
};

struct SoilState {
    SoilProfile Profile;
    float ParticleDensity;                   // [g/cm3] of the medium's solids
    float LotCurveNumber;                    // curve number of the lot surface
    float LotLiquidInput;                    // liquid put on the lot or pack surface [mm/day]
    LayerPools Pools;
    float SoilGasNitrogen;                   // [kg N/ha] of the last soil N2O call
    float SoilGasNitrogenTotal;              // [kg N/ha]
    float AmmoniumNitricOxideN;              // [kg N/ha]
    Table2<float, 6, kDaysPerYear> PastureSoilDaily; // WFPS, FC, saturation, water of layers 1-3
    // Daily gas production of each layer of each medium, with a day table and
    // two layer tables.
    Table3<float, kMaxLayers, kDaysPerYear, kMediaSlots> LayerDayRecord;
    Table2<float, kDaysPerYear, kMediaSlots> LayerDayTotals;
    Table2<float, kMaxLayers, kMediaSlots> LayerTable1;
    Table2<float, kMaxLayers, kMediaSlots> LayerTable2;
    // [day][side][kind]: organic N mineralised, ammonium nitrified, nitrate denitrified.
    Table3<float, kDaysPerYear, 3, 3> HousingNitrogenFractions;
    int MediumDayCount;                      // day counter of the pack or stack
};

static_assert(std::is_trivially_copyable_v<SoilState>);

inline SoilState Soil{};
