// Hydrogen sulfide and VOC surface flux: two stateless two-film kernels,
// and the booking of the manure VOC they give.
//
// SulfideFlux gives the hourly hydrogen sulfide emission per square metre
// of a manure surface; VocFlux the mass of each of the five manure VOC
// groups that leaves a liquid layer of given depth over one time step, with
// first-order depletion of the layer; BookManureVoc adds a day's manure VOC
// to the VOC record and the year's group totals.
//
// Called by: the barn floors, the slatted-floor pit, liquid storage, field
// application (VocFlux and BookManureVoc) and pasture deposits. Calls: the
// transfer coefficients of ammonia_flux.h.
#pragma once

#include "records/physical_constants.h"
#include "records/records.h"
#include "records/table.h"

// Cover resistance to hydrogen sulfide by storage type 1-7 [s/m].
inline constexpr auto SulfideCoverResistance =
    FullTable<Table<float, 7>>({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 920000.0f, 9200000.0f});

// The five manure VOC groups: acids (groups 1 and 2), alcohols, aromatic
// acids, aromatics. pKa (100: does not dissociate) and the liquid-over-gas
// Henry's constant, log10 H = A - B / T.
inline constexpr auto VocGroupPka = FullTable<Table<float, 5>>({4.83f, 4.84f, 100.0f, 4.31f, 100.0f});
inline constexpr auto VocHenryA = FullTable<Table<float, 5>>({-3.652f, 4.673f, -5.576f, 5.76f, 4.33f});
inline constexpr auto VocHenryB = FullTable<Table<float, 5>>({-2596.0f, 0.0f, -2757.0f, 0.0f, 0.0f});

// A value for each manure VOC group.
using VocGroupValues = Table<float, 5>;

// The ozone-weighted sum of the manure VOC groups [kg]: groups 1-3 by their
// ozone weights, groups 4 and 5 weighing 0.
inline float OzoneWeightedVoc(const VocGroupValues& groups) {
    return kVocOzoneWeight1 * groups(1) + kVocOzoneWeight2 * groups(2) + kVocOzoneWeight3 * groups(3);
}

// Books day d's emission of the five manure VOC groups `emitted` [kg]: their
// ozone-weighted sum in the VOC series `vocSource` and of the whole farm,
// each group in its VocGroupTotals entry.
void BookManureVoc(Source vocSource, int d, const VocGroupValues& emitted);

// Hydrogen sulfide emitted in one hour per square metre [kg/m2/h], never
// negative. kind: SurfaceKind 1-6; sulfide: dissolved sulfide of the manure
// liquid [kg S/m3]; air and liquid temperature [degC]; wind [m/s]; pH of
// the liquid; system: the manure system, read only for kind 3 (its
// storage type and manure moisture).
float SulfideFlux(const int& kind, const float& sulfide, const float& airTemperature,
                  const float& liquidTemperature, const float& wind, const float& pH, ManureSystem system);

// Mass of each manure VOC group emitted per square metre over one step of
// `timeStep` seconds from a liquid layer `depth` metres deep [kg/m2], into
// `emissions`. temperature of the surface [degC]; wind [m/s];
// concentrations of the groups in the liquid [kg/m3]; pH of the liquid;
// resistance: an extra transfer resistance [s/m]. A layer of no depth
// emits nothing.
void VocFlux(const float& temperature, const float& wind, const VocGroupValues& concentrations,
             const float& pH, const float& depth, const float& resistance, const float& timeStep,
             VocGroupValues& emissions);
