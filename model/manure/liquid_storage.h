// Liquid manure storage of one manure system: ammonia, sulfide, methane,
// nitrous oxide, carbon dioxide and VOC over a storage year that starts on
// day 100, with crust, cover and flare.
//
// Called by: ManureYear. Calls: AmmoniaFlux, SulfideFlux, VocFlux,
// HourlyAirTemperature.
#pragma once

// Simulates the storage of manure system `system` (1 or 2).
void LiquidStorage(const int& system);
