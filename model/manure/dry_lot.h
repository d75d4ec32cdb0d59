// Dry lot ammonia: one hour of an open lot, from the free urine on its
// wetted area and from the TAN of its soil.
//
// Called by: HousingEmissions. Calls: SoilWaterBalance, LayerNutrientCycling,
// BookNitrogenBesideExcreta.
#pragma once

// One hour of a dry lot. day 1-365; surfaceTemperatureMode: 1, the routine
// computes the lot surface temperature itself (every caller passes 1);
// hour 1-24; urineN: the day's urine nitrogen reaching the lot [kg N]; pool:
// the surface TAN pool [kg N], in and out; temperature [degC], overwritten
// with the hour's lot surface temperature; wind: the day's wind [m/s]; area
// of the lot [m2]; urine: the day's urine reaching the lot [t]; out:
// wettedAmmonia from the wetted surface and lotAmmonia from the rest of the
// lot [kg N in the hour]. The caller subtracts wettedAmmonia from the pool
// after each hour. Hour 1 runs the lot soil's water balance and cycling;
// hour 24 hands the day's infiltrated TAN to Chain.LotTanToStorage.
// A lot without area gives no ammonia and changes nothing.
void DryLotAmmonia(const int& day, const int& surfaceTemperatureMode, const int& hour, const float& urineN,
                   float& pool, float& temperature, const float& wind, const float& area, const float& urine,
                   float& wettedAmmonia, float& lotAmmonia);

// Curve number of the lot surface at dryness x = 5 (field capacity - water
// content of layer 1), x >= 0: 96.895 when wet, 43.81 at x = 1.
float LotCurveNumber(float dryness);

// Wetted area [m2] of a lot of `area` [m2] under `freeUrine` [kg] spread at
// `load` [kg/m2]; never more than 0.95 of the lot.
float LotWettedArea(float area, float freeUrine, float load);

// Share of the day's urine N that enters the pools at a ten-day soil
// temperature [degC]: 1 from 10 degC up, else min(1, 0.4232 exp(0.0901 T)).
float UrineFreezingFactor(float soilTemperature);

// The lot surface temperature [degC] of `hour` of `day`, from the day's
// maximum and minimum temperature and solar radiation.
float LotSurfaceTemperature(int day, int hour);

// Clears the state the lot keeps between calls (run start).
void ResetDryLotState();
