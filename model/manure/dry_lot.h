// Dry lot ammonia: one hour of an open lot, from the free urine on its
// wetted area and from the TAN of its soil.
//
// Called by: HousingEmissions. Calls: SoilWaterBalance, LayerNutrientCycling.
#pragma once

// One hour of a dry lot. day 1-365; surfaceTemperatureMode: 1, the routine
// computes the lot surface temperature itself; hour 1-24; urineN: the day's
// urine nitrogen reaching the lot [kg N]; pool: the surface TAN pool [kg N],
// in and out; temperature [degC], overwritten with the hour's lot surface
// temperature; wind: the day's wind [m/s]; area of the lot [m2]; urine: the
// day's urine reaching the lot [t]; out: wettedAmmonia from the wetted
// surface and lotAmmonia from the rest of the lot [kg N in the hour]. The
// caller subtracts wettedAmmonia from the pool after each hour.
void DryLotAmmonia(const int& day, const int& surfaceTemperatureMode, const int& hour, const float& urineN,
                   float& pool, float& temperature, const float& wind, const float& area, const float& urine,
                   float& wettedAmmonia, float& lotAmmonia);
