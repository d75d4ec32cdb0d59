// Silage VOC emissions: acetic acid, ethanol, ethyl acetate and
// acetaldehyde from a silo face, the feed mixer and the feed bunk.
//
// Called by: SetUpSilos. Calls: ArctanResponse.
#pragma once

#include "model/manure_state.h"
#include "model/table.h"

// Ozone weights of the silage compounds (SilageCompound order): the ozone-
// weighted VOC of silage that the VOC series hold.
inline constexpr Table<float, kSilageCompounds> kSilageOzoneWeight{{0.2f, 0.57f, 0.24f, 1.61f}};

// The year's silage emissions of silo number `silo` (1 .. Chain.Silage.
// SiloCount): its face, the mixing and the feed bunk, over the silo's
// feeding season. Adds to the silage work arrays and to VocGroupTotals 1-4,
// and sets VOC series 1, 2 and 6 of the season's days from the work arrays.
void SilageVoc(const int& silo);

// Transfer of one compound out of one layer of silage: dry matter fraction,
// compound 1-4, dry matter density [kg/m3], temperature [degC], friction
// velocity u* [m/s] (floored at 0.002 in place), the compound's molality,
// layer, half thickness of the layer [m], stage kind (1 face, 2 mixer, 3
// bunk; not used) and silo type (not used); out: the transfer coefficient
// [m/s], the gas fraction and the air-filled porosity.
void SilageVolatilization(const float& dryMatter, const int& compound, const float& density,
                          const float& temperature, float& frictionVelocity, const float& molality,
                          const int& layer, const float& halfThickness, const int& stageKind,
                          const int& siloType, float& transfer, float& gasFraction, float& airPorosity);

// Vapour pressure of silage compound m at `temperature` [degC] from the
// Antoine constants in Chain.Silage [atm].
float SilageVapourPressure(int compound, float temperature);
