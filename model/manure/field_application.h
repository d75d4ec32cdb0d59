// Field application of one manure system's manure: ammonia, hydrogen
// sulfide, methane and VOC of the spread manure.
//
// Called by: ManureYear. Calls: AmmoniaFlux, VocFlux.
#pragma once

// Spreads the manure of system `system` (1 or 2); importedN is the year's
// imported manure nitrogen handed in by the driver [kg N].
void FieldApplication(const float& importedN, const int& system);
