// Dung and urine on pasture: ammonia, soil nitrogen and nitrous oxide,
// methane, carbon dioxide, hydrogen sulfide and VOC of the grazing herd.
//
// Called by: ManureYear when the farm has pasture months. Calls: PastureSoil,
// SoilN2O, the response functions, AmmoniaFlux, SulfideFlux, VocFlux,
// HourlyAirTemperature.
#pragma once

void PastureDeposits();
