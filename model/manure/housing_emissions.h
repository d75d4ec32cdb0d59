// Housing emissions of one year: ammonia, methane, carbon dioxide, hydrogen
// sulfide and VOC of the barn floors, dry lots and bedded packs of the cows'
// and the heifers' sides, and the daily housed manure handed to the manure
// systems (SystemDailyManure).
//
// Called by: ManureYear. Calls: HourlyAirTemperature, AmmoniaFlux,
// SulfideFlux, VocFlux, DryLotAmmonia, BeddedPackAmmonia and the layered
// medium set-up.
#pragma once

// Simulates the 365 days of the year of both housing sides.
void HousingEmissions();
