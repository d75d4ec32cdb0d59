// Bedded pack barn: one hour of the pack surface, from the free urine on
// its wetted area and from the TAN of its upper layers, with the pack's daily
// evaporation, water and heat balance and nutrient cycling.
//
// Called by: HousingEmissions. Calls: PackEvaporation, PackWaterBalance,
// PackHeatBalance, LayerNutrientCycling.
#pragma once

// One hour of a bedded pack. day 1-365; housingCode of the side (not read);
// hour 1-24; urineN: the day's urine nitrogen of the side's housed animals
// [kg N]; pool: the surface TAN pool [kg N], in and out; temperature: the
// hour's air temperature [degC]; wind: the day's wind [m/s]; area of the
// floor [m2]; urine: the day's urine of the side's housed animals [t]; out:
// wettedAmmonia from the wetted surface and packAmmonia from the rest of the
// pack surface [kg N in the hour]. The caller subtracts wettedAmmonia from
// the pool after each hour.
void BeddedPackAmmonia(const int& day, const int& housingCode, const int& hour, const float& urineN,
                       float& pool, const float& temperature, const float& wind, const float& area,
                       const float& urine, float& wettedAmmonia, float& packAmmonia);
