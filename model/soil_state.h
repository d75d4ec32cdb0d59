// Shared state of the layered media: pasture soil, lot and bedded-pack
// surfaces and manure stacks.
//
// The water balance keeps one profile (`SoilProfile`) that the pasture soil,
// the dry lot, the bedded pack and the stack use in turn; each sets it up or
// copies its medium's values into it before use. The carbon and nitrogen
// cycling keeps its pools in `LayerPools`. Everything lives for the whole
// program and is cleared by the run initialisation. Indices count from 1;
// layers count from the surface.
#pragma once

#include <type_traits>

#include "records/records.h"
#include "records/table.h"

inline constexpr int kMaxLayers = 5;
inline constexpr int kMediaSlots = kAxisCount<Medium>;  // entries by medium code 1-8
inline constexpr int kMediumInputs = 20;  // input index x of the caller additions

// The profile of the layered water balance.
struct SoilProfile {
    Table<float, kMaxLayers> LayerThickness;  // [cm]
    int LayerCount;                           // 5 pasture soil, 4 lot or pack, 5 stack
    Table<float, kMaxLayers> LayerWater;      // volumetric water content [cm3/cm3]
    int PropertySoilType;                     // SoilTypeTable column 1-12 whose properties apply
    float WiltingPoint;                       // volumetric, at 15 bar (0 for a lot)
    float FieldCapacity;                      // volumetric, at 0.3333 bar
    float Saturation;                         // volumetric
    float ProfileDepth;                       // [cm], at most 100
    float TopAvailableCapacity;               // [mm] layers 1-3
    float LowerAvailableCapacity;             // [mm] layers below 3
    float TopAvailableWater;                  // [mm] above the wilting point, layers 1-3
    float LowerAvailableWater;                // [mm] above the wilting point, layers below 3
    float TotalAvailableWater;                // [mm] at the end of the day
    float AvailableWaterGain;                 // [mm] above the start day's available water
    float Stage1Evaporation;                  // cumulative [mm]
    float Stage2Evaporation;                  // cumulative [mm]
    float SoilEvaporationToday;               // [mm]
    float Layer3Drainage;                     // out of layer 3 [mm/day]
    float BottomDrainage;                     // out of the last layer [mm/day]
    float DaysSinceRain;                      // days since the last rain, counted by the pack and
                                              // stack evaporation [day]
};

// Carbon and nitrogen pools, inputs and daily transformation terms of the
// layered media [kg/ha of the medium].
struct LayerPools {
    float NitrateUpper;       // [kg N/ha] dry lot: upper layer group; pack, stack: sum of LayerNitrate
    float NitrateLower;       // [kg N/ha] dry lot: lower layer; 0 for packs and stacks
    float Ammonium;           // [kg N/ha] dry lot: ammonium; pack, stack: sum of LayerAmmonium
    float SoilOrganicMatter;  // [kg/ha] dry lot: soil organic pool under the lot; 0 for packs
    // Of a dry lot's ammonium and nitrate, the lot soil's own: what its
    // organic matter mineralised and the nitrate it started the year with,
    // each pool's losses taking it at its share of the pool [kg N/ha].
    float LotSoilAmmonium;
    float LotSoilNitrateUpper;
    float LotSoilNitrateLower;
    float ManureOrganicN;     // [kg N/ha] organic N of the manure and bedding on the lot or pack
    float ManureOrganicC;     // [kg C/ha]
    Table<float, kMediumInputs> NitrateInput;   // caller additions by input index [kg N/ha]
    Table<float, kMediumInputs> AmmoniumInput;  // [kg N/ha]
    Table<float, kMediumInputs> OrganicNInput;  // [kg N/ha]
    float FiveDayTemperature;                   // sum of (Tmax + Tmin) / 10 over the last five days [degC]
    float SoilMineralization;                   // [kg N/ha] today, from SoilOrganicMatter
    float ManureMineralization;                 // [kg N/ha] today, from the manure
    float ManureMineralizedTotal;               // [kg N/ha] since the medium's set-up
    float DayGaseousN;                       // [kg N/ha] gases of the layers on the previous call
    Table<float, kMaxLayers> LayerAmmonium;  // [kg N/ha] pack and stack layers
    Table<float, kMaxLayers> LayerNitrate;   // [kg N/ha]
    Table<float, kMaxLayers> LayerOrganicN;  // [kg N/ha]
    Table<float, kMaxLayers> LayerCarbon;    // [kg C/ha] decomposable carbon
    Table<float, kMaxLayers> LayerManureN;   // [kg N/ha] pack: manure N still to mineralise
    Table<float, kMaxLayers> LayerDenitrified;  // [kg N/ha] nitrate lost on the previous call
    Table<float, kMaxLayers> LayerMicrobialN;   // [kg N/ha] stack: taken up by the decomposers
    Table<float, kMaxLayers> LayerMicrobialC;   // [kg C/ha] stack: taken up by the decomposers
};

// Series of `PastureSoilDaily(series, day)`: the pasture soil's water of each
// day, as the pasture deposits read it.
enum class PastureSoilSeries : int {
    Wfps = 1,           // water-filled pore space of layers 1-3 [%]
    FieldCapacity = 2,  // volumetric
    Saturation = 3,     // volumetric
    Layer1Water = 4,    // volumetric water content of layers 1, 2 and 3
    Layer2Water = 5,
    Layer3Water = 6,
    kCount = Layer3Water,
};

// The series of the water content of layer `layer` (1-3).
constexpr PastureSoilSeries LayerWaterSeries(int layer) {
    return Shifted(PastureSoilSeries::Layer1Water, layer - 1);
}

struct SoilState {
    SoilProfile Profile;
    float ParticleDensity;                    // [g/cm3] of the medium's solids
    float LotCurveNumber;                     // curve number of the lot surface
    float LotLiquidInput;                     // liquid put on the lot or pack surface [mm/day]
    Table<float, kMaxLayers> LayerWaterFlux;  // water passed from each pack or stack layer to the
                                              // next [mm/day], negative upward
    LayerPools Pools;
    float SoilGasNitrogen;       // N2O-N + NO-N of the last SoilN2O call [kg N/ha]
    float SoilGasNitrogenTotal;  // the same plus N2 [kg N/ha]
    float SoilNitrousOxideN;     // N2O-N of that call [kg N/ha]
    float AmmoniumNitricOxideN;  // ammonium N turned into NO by that call [kg N/ha]
    // [series][day], the series in PastureSoilSeries.
    Table2<float, kAxisCount<PastureSoilSeries>, kDaysPerYear, 1, PastureSoilSeries> PastureSoilDaily;
    // Daily gas production [kg CO2/ha]: of each layer of each medium
    // [layer][day][medium], of each medium [day][medium], and two
    // layer tables [layer][medium].
    Table3<float, kMaxLayers, kDaysPerYear, kMediaSlots, int, int, Medium> LayerDayRecord;
    Table2<float, kDaysPerYear, kMediaSlots, 1, int, Medium> LayerDayTotals;
    Table2<float, kMaxLayers, kMediaSlots, 1, int, Medium> LayerTable1;
    Table2<float, kMaxLayers, kMediaSlots, 1, int, Medium> LayerTable2;
    // [day][side][kind]: share of the organic N mineralised, of the ammonium
    // nitrified and of the nitrate denitrified on each housing side; at most 1.
    Table3<float, kDaysPerYear, 3, 3> HousingNitrogenFractions;
    int MediumDayCount;  // day counter of the pack or stack, 1 on its first day
};

static_assert(std::is_trivially_copyable_v<SoilState>);

inline SoilState Soil{};
