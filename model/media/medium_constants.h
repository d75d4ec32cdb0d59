// Constants shared by the layered-medium routines, in the types they use.
//
// Included by: the units of model/media and the manure processes that set
// up and read their media.
#pragma once

#include "records/records.h"

namespace medium {

// The manure media: a barn's lot or bedding and the stack; the codes below
// them are soil profiles (the pasture soil).
inline constexpr bool IsManureMedium(Medium medium) {
    return medium >= Medium::LotOrBedding;
}

// The lot surface takes the properties of soil type 12 ("Shallow loamy sand").
inline constexpr int kLotSoilType = 12;
inline constexpr float kLotBulkDensity = 1.7f;        // [g/cm3]
inline constexpr float kLotParticleDensity = 1.89f;   // [g/cm3]
inline constexpr float kLotOrganicBase = 22.093023f;  // [%] averaged with the lot soil's organic matter
inline constexpr float kSoilParticleDensity = 2.65f;  // [g/cm3]
inline constexpr float kStackParticleDensity = 1.37f;  // of the manure solids of a stack [g/cm3]
// Fixed transfer conductance of the ammonia leaving a lot or pack surface [m/s].
inline constexpr float kSurfaceTransferConductance = 100.0f;

// Manure on a lot, pack or stack: the side's daily quantity M times 83.037506
// / 12 is its nitrogen, and its organic carbon is 15 times its organic N.
inline constexpr float kManurePerFecalN = 83.037506f;
inline constexpr float kManureCarbonNitrogen = 15.0f;

// Multiplier of a bedded pack's manure: 1.0004 on a dairy farm and 1.035 on
// a beef farm; with organic bedding (sawdust, straw, chopped straw) 1 plus
// 0.0155 or 0.0355 per unit of the side's bedding amount.
inline constexpr float kDairyPackManureFactor = 1.0004f;
inline constexpr float kBeefPackManureFactor = 1.035f;
inline constexpr float kDairyPackBeddingFactor = 0.0155f;
inline constexpr float kBeefPackBeddingFactor = 0.0355f;

// CO2 of a layer [kg CO2/ha] to its CO2 carbon [mg C/kg] times the layer's
// thickness [cm] and bulk density [g/cm3]: 12/44 x 10, to three decimals.
inline constexpr float kCo2ToCarbon = 2.727f;

// Residue mass of a stack layer: its microbial N plus this times its
// microbial C.
inline constexpr float kResidueMassPerCarbon = 4.5833335f;

}  // namespace medium

// Layers of a bedded pack and of a manure stack.
inline constexpr int kPackLayers = 4;
inline constexpr int kStackLayers = 5;
