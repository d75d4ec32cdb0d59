// Slatted floor with pit: ammonia, sulfide, methane, nitrous oxide, carbon
// dioxide and VOC of the manure pit under a slatted floor, over a pit year
// that starts on day 100. The pit drains into manure system 1; all its
// emissions are housing emissions.
//
// Called by: ManureYear when either housing code is 8. Calls: AmmoniaFlux,
// SulfideFlux, VocFlux, BookManureVoc, and the storage year of
// liquid_storage.h.
#pragma once

// The pit's methane and carbon dioxide come out of the carbon of the
// manure it holds, and never more; the carbon they take leaves what system
// 1 receives, every day alike. Its nitrous oxide and N2 likewise take at
// most the TAN it keeps after its ammonia, day by day up to each emptying,
// and leave the TAN that system 1 receives.
void SlattedFloorPit();

// Clears what the pit keeps from one call to the next (its pools and the
// last sulfide concentration). Called by InitModelState.
void ResetSlattedFloorPitState();

// Area of the pit [m2]: 3.5 m2 per cow when the cows stand on slats, plus
// 2.1 m2 per head of the young-stock equivalent when the heifers do, the
// equivalent the stack loads its manure by (young_stock.h: the young heifers
// with the stocker and finishing cattle for their months on the farm).
float SlattedFloorPitArea();
