// Silage VOC emissions: acetic acid, ethanol, ethyl acetate and
// acetaldehyde from a silo face, the feed mixer and the feed bunk.
//
// Called by: SetUpSilos. Calls: ArctanResponse.
//
// The silage work arrays are ManureState::DailyTable, read and written
// through SilageFaceEmission, SilageMixingEmission and SilageBunkEmission.
#pragma once

#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/table.h"

// Ozone weights of the silage compounds (SilageCompound order): the ozone-
// weighted VOC of silage that the VOC series hold.
inline constexpr auto kSilageOzoneWeight = FullTable<Table<float, kSilageCompounds>>(
    {kAceticAcidOzoneWeight, kEthanolOzoneWeight, kEthylAcetateOzoneWeight, kAcetaldehydeOzoneWeight});

// The four compounds' values, and the layers of one stage of silage (the
// face's three or the feed bunk's two).
using CompoundValues = Table<float, kSilageCompounds>;
inline constexpr int kSilageLayers = 3;

// The layers of the four compounds in one stage of silage: concentrations
// [g/kg DM], thicknesses [m] and the day's transfer coefficients [m/s] by
// [layer][compound]; the first Count(m) layers of compound m take part.
struct SilageLayers {
    Table2<float, kSilageLayers, kSilageCompounds> Concentration;
    Table2<float, kSilageLayers, kSilageCompounds> Thickness;
    Table2<float, kSilageLayers, kSilageCompounds> Transfer;
    Table<int, kSilageCompounds> Count;
};

// The silage that the layers lie in.
struct SilageMedium {
    float DryMatter;  // [fraction]
    float Density;    // dry matter density [kg/m3]
    float Area;       // exposed area [m2]
};

// One step of `hours` hours of every compound in its layers: the compound
// leaves layer 1 into the air and moves up from each deeper layer into the
// one above (per hour, by the concentration difference in the water). A
// layer's transfer coefficient counts only while the layer holds the
// compound. What the step books as emitted is what leaves layer 1, however
// long the step. Returns it per compound [g].
CompoundValues SilageLayerStep(SilageLayers& layers, const SilageMedium& medium, const float& hours);

// The year's silage emissions of silo number `silo` (1 .. Chain.Silage.
// SiloCount): its face, the mixing and the feed bunk, over the silo's
// feeding season; a day's three stages give off no more of a compound than
// the day's feed-out holds. Adds to the silage work arrays and to
// VocGroupTotals 1-4, and sets VOC series Silo, SilageFeeding and WholeFarm of the season's days
// from the work arrays.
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
