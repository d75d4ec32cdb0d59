// Field application of one manure system's manure: the spreading windows
// and the TAN each receives, the ammonia of the manure film in surface steps
// of 0.08 day until incorporation, and the hydrogen sulfide, methane and VOC
// of the spread manure.
//
// Called by: ManureYear. Calls: AmmoniaFlux, VocFlux, BookManureVoc.
#pragma once

#include "records/records.h"

// Spreads the manure of system `system`; importedN is the year's
// imported manure nitrogen handed in by the driver [kg N], carbon the
// carbon of the manure the system spreads over the year [kg C], which its
// field methane never exceeds.
void FieldApplication(const float& importedN, ManureSystem system, float carbon);

// Spreading scheme of manure system s: 1 daily hauling, 2-5 stored for 4, 6,
// 9 or 12 months. Reads the storage period, the housing codes and whether a
// pit, storage or stack recorded the system's TAN this year.
int SpreadingScheme(ManureSystem system);

// Number of 0.08-day surface steps of manure incorporated after the days of
// incorporation code 1-4 (same day, within two days, within a week, none).
int SurfaceStepCount(int incorporationCode);

// pH of the manure film after k surface steps: 8.9 - 0.3 k, at least 7.0.
float SurfacePh(int k);

// What becomes of the TAN spread on one day [kg N]: the ammonia lost at
// spreading and from the film, the TAN that infiltrated (or was injected)
// and what is left on the surface at incorporation.
struct FieldBatch {
    float loss;
    float infiltrated;
    float remaining;
};

// Spreads `tan` [kg N] on model day d by application method `method` (1-4)
// over `area` [m2] in a film that holds `held` mm and carries `freeLiquid` mm
// of liquid, followed for `steps` surface steps.
FieldBatch SpreadBatch(int d, float tan, int method, int steps, float held, float freeLiquid, float area);
