// Ammonia surface flux: the hourly ammonia emission per square metre of an
// exposed manure surface, by two-film (gas film and liquid film) transfer of
// the free ammonia in the manure liquid, with an extra resistance for crusts
// and covers.
//
// Called by: the barn floors, the slatted-floor pit, liquid storage, field
// application and pasture deposits. Calls: nothing. Keeps no state.
#pragma once

#include "records/records.h"
#include "records/table.h"

// Crust resistance by manure type 1-5 [s/m].
inline constexpr auto CrustResistance =
    FullTable<Table<float, 5>>({30000000.0f, 300000.0f, 200000.0f, 33000.0f, 0.0f});

// Cover resistance by storage type 1-7 [s/m].
inline constexpr auto CoverResistance =
    FullTable<Table<float, 7>>({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 200000.0f, 2000000.0f});

// Ammonia nitrogen emitted in one hour per square metre of surface
// [kg N/m2/h]. kind: SurfaceKind 1-6; temperature of the surface [degC];
// wind [m/s]; tan: TAN concentration of the manure liquid [kg N per kg of
// manure water]; pH of the liquid; system: the manure system, read only
// for kind 3 (its manure type and storage type give the crust and cover).
float AmmoniaFlux(const int& kind, const float& temperature, const float& wind, const float& tan,
                  const float& pH, ManureSystem system);

// The two transfer coefficients that the ammonia flux shares with the VOC
// flux, at the surface temperature `kelvin` [K]:
// the liquid-film coefficient 1.417e-12 T^4 [m/s] ...
float LiquidFilmCoefficient(float kelvin);
// ... and the gas-film coefficient 0.001 + 0.0462 u* Sc^-0.67 [m/s] with
// u* = 0.02 u^1.5 and the Schmidt number of ammonia in air.
float GasFilmCoefficient(float kelvin, float wind);
