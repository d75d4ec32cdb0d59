// Silage VOC emissions: acetic acid, ethanol, ethyl acetate and
// acetaldehyde from a silo face, the feed mixer and the feed bunk.
//
// Called by: SetUpSilos. Calls: ArctanResponse.
#pragma once

// The year's silage emissions of silo number `silo`.
void SilageVoc(const int& silo);

// Transfer of one compound out of one layer of silage: dry matter fraction,
// compound 1-4, dry matter density [kg/m3], temperature [degC], friction
// velocity u* [m/s] (floored at 0.002 in place), the compound's molality,
// layer, half thickness of the layer [m], stage kind (1 face, 2 mixer, 3
// bunk; not used) and silo type (not used); out: the transfer coefficient,
// the gas fraction and the air-filled porosity.
void SilageVolatilization(const float& dryMatter, const int& compound, const float& density,
                          const float& temperature, float& frictionVelocity, const float& molality,
                          const int& layer, const float& halfThickness, const int& stageKind,
                          const int& siloType, float& transfer, float& gasFraction, float& airPorosity);
