// Slatted floor with pit: ammonia, sulfide, methane, nitrous oxide, carbon
// dioxide and VOC of the manure pit under a slatted floor, over a pit year
// that starts on day 100.
//
// Called by: ManureYear when either housing code is 8. Calls: AmmoniaFlux,
// SulfideFlux, VocFlux.
#pragma once

void SlattedFloorPit();
