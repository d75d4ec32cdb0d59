// The year's housing layout and the barn climate that the floor gases share:
// the set-up that HousingEmissions makes and the barn gases read, and the
// floor temperature, air speed and cleaning of a barn floor, read by the
// ammonia of housing_emissions.h and by the sulfide and VOC of barn_gases.h.
// The climate is read every hour of both sides, so it lives here, inline.
//
// Called by: HousingAmmoniaPass, SetUpHousingYear, BarnHydrogenSulfide,
// BarnVoc. Calls: nothing.
#pragma once

#include <algorithm>

#include "model/manure/manure_codes.h"
#include "records/records.h"
#include "records/table.h"

// The four areas of the housing (`HousingAreas`): each side's barn floor and
// its lot or pack.
enum class HousingArea : int {
    CowFloor = 1,
    HeiferFloor = 2,
    CowLot = 3,  // the cows' lot or pack
    HeiferLot = 4,
    kCount = HeiferLot,
};

// The barn floor and the lot or pack of housing side `side` (HousingSideCode
// Cows or Heifers).
constexpr HousingArea FloorOfSide(int side) {
    return AxisAt<HousingArea>(side);
}
constexpr HousingArea LotOfSide(int side) {
    return AxisAt<HousingArea>(side + 2);
}

// The year's housing set-up, kept from one call to the next and read by the
// barn gases of the same year.
struct HousingLayout {
    float CowManureShare;  // share f of the herd's excretion on the cows' side; heifers 1 - f
    // The barn floors and the lots or packs of both sides, after the
    // emitting-area factors [m2].
    AxisTable<float, HousingArea> HousingAreas;
    AxisTable<float, HousingArea> EmittingAreaFactor;  // 0.5 for a floor of housing code 7 or 8, else 1
    Table<float, 2> FloorRemovalShare;   // share of a floor's TAN pool removed at each cleaning, by side
    float YoungStock;                    // young-stock count Y [head]
};

// Floor temperature and air speed in the barn.
namespace barn_climate {
inline constexpr float kFloorTemperatureSlope = 0.63f;
inline constexpr float kFloorTemperatureOffset = 6.0f;
inline constexpr float kFloorTemperatureMinimum = -5.0f;  // [degC]
inline constexpr float kBarnWindShare = 0.5f;
inline constexpr float kBarnAirSpeedPerDegree = 0.1f;  // [m/s per degC]
inline constexpr float kBarnAirSpeedMinimum = 0.3f;    // [m/s]
}  // namespace barn_climate

// The barn climate shared by the floor gases: the floor temperature at air
// temperature `air` [degC], never below -5 degC; the air speed over the floor
// of a side housed on `housingCode` [m/s], half the wind, or for tie stalls,
// ventilated barns and low-emission and slatted floors 0.1 m/s per degree of
// air temperature, at least 0.3 m/s; and whether system 1 is flushed clean.
inline float BarnFloorTemperature(float air) {
    using namespace barn_climate;
    return std::max(kFloorTemperatureSlope * air + kFloorTemperatureOffset, kFloorTemperatureMinimum);
}

inline float BarnAirSpeed(int housingCode, float air, float wind) {
    using namespace barn_climate;
    const bool airMovesWithTemperature =
        housingCode == HousingCode::TieStall || housingCode == HousingCode::FreeStallMechanical ||
        housingCode == HousingCode::LowEmissionFloor || housingCode == HousingCode::SlattedFloorPit;
    return airMovesWithTemperature ? std::max(kBarnAirSpeedPerDegree * air, kBarnAirSpeedMinimum)
                                   : kBarnWindShare * wind;
}

inline bool FlushCleaned() {
    return MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) == CollectionCode::Flush;
}
