// Physical constants and unit factors of the model, one home for each.
//
// Every value is in the type the model computes with (a float stays a
// float) and is written as the model writes it, so that a routine gives the
// same bits whether it names the constant here or spelt it out. Where a
// ratio is applied as a product of two molar masses (x * 44 / 12), the
// routine multiplies and divides by the two masses below rather than by
// their quotient, which rounds differently.
//
// Header only and including nothing, so that every layer can use it.
#pragma once

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------
inline constexpr float kSecondsPerHour = 3600.0f;
inline constexpr float kSecondsPerDay = 86400.0f;
inline constexpr int kHoursPerDay = 24;
inline constexpr float kHoursPerDayF = 24.0f;
// Months of the model [days]. Each is a twelfth of the year as the routine
// that uses it has always rounded it, and the results depend on each
// rounding, so they stay apart:
// the month of the monthly herd, feed and excretion tables when they are
// turned into days;
inline constexpr float kDaysPerMonth = 30.4f;
// the month of the monthly urine volumes of the herd;
inline constexpr float kUrineMonthDays = 30.416f;
// a dairy feeding period and a beef feeding month;
inline constexpr float kFeedingPeriodDays = 30.4166f;
// the month of the monthly weather means: day d belongs to month
// int(d / 30.42) + 1, and each month's sum is divided by 30.42 whatever its
// number of days.
inline constexpr float kWeatherMonthDays = 30.42f;
// The calving day and month of a beef herd: the day of calving month m is
// m x 30.4 - 15, worked in double precision; the month a calving day d falls
// in is d div 30 + 1, months of 30 days, so that every month's day gives its
// month back.
inline constexpr double kCalvingMonthLength = 30.4;
inline constexpr double kCalvingMidMonth = 15.0;
inline constexpr int kCalvingMonthDays = 30;

// ---------------------------------------------------------------------------
// Temperature, mass, geometry
// ---------------------------------------------------------------------------
// 0 degC in kelvin [K].
inline constexpr float kCelsiusToKelvin = 273.15f;
// The thousands between the model's units, each named for the step it makes.
inline constexpr float kKgPerTonne = 1000.0f;
inline constexpr float kGramsPerKilogram = 1000.0f;
inline constexpr float kLitresPerCubicMetre = 1000.0f;
inline constexpr float kMillimetresPerMetre = 1000.0f;  // rain [mm] on an area [m2] is litres
inline constexpr float kJoulesPerKilojoule = 1000.0f;
inline constexpr float kKilojoulesPerMegajoule = 1000.0f;
inline constexpr float kKilocaloriesPerMegacalorie = 1000.0f;
// A megacalorie of feed energy in megajoules [MJ per Mcal].
inline constexpr float kMegajoulesPerMegacalorie = 4.187f;
// Water, urine and liquid manure [kg/m3].
inline constexpr float kWaterDensity = 1000.0f;
// A density of a gram per cubic centimetre, the unit of the particle
// densities, in kg/m3, the unit of the bulk densities.
inline constexpr float kKgPerCubicMetrePerGramPerCm3 = 1000.0f;
inline constexpr float kSquareMetresPerHectare = 10000.0f;
inline constexpr float kPercent = 100.0f;  // percent per fraction
// Pi in single precision, and the four-decimal pi of the silo and forage
// store volumes and of the manure store capacity the manure sheet shows.
inline constexpr float kPi = 3.1415927f;
inline constexpr float kPiFourDecimals = 3.1416f;
// Von Karman constant of the logarithmic wind profile.
inline constexpr float kVonKarman = 0.4f;

// ---------------------------------------------------------------------------
// Molar masses and mass ratios
// ---------------------------------------------------------------------------
// Molar masses [g/mol], the standard atomic weights to whole numbers.
inline constexpr float kCarbonMolarMass = 12.0f;
inline constexpr float kMethaneMolarMass = 16.0f;
inline constexpr float kWaterMolarMass = 18.0f;
inline constexpr float kDinitrogenMolarMass = 28.0f;  // N2, the nitrogen of a mole of N2O
inline constexpr float kOxygenMolarMass = 32.0f;      // O2
inline constexpr float kCarbonDioxideMolarMass = 44.0f;
inline constexpr float kNitrousOxideMolarMass = 44.0f;
// Moles of O2 that oxidise a mole of methane (CH4 + 2 O2 -> CO2 + 2 H2O).
inline constexpr float kOxygenMolesPerMethane = 2.0f;

// Carbon dioxide per carbon, 44/12 rounded once [kg CO2 per kg C].
inline constexpr float kCo2PerCarbon = 3.6666667f;
// Oxygen that respiring a kilogram of carbon takes, 32/12 rounded once
// [kg O2 per kg C].
inline constexpr float kOxygenPerCarbon = 2.6666667f;
// Carbon dioxide of a tonne of sequestered carbon, 44/12 x 1000 to whole
// kilograms [kg CO2 per t C].
inline constexpr float kSequesteredCo2PerTonneC = 3667.0f;
// Carbon of methane and of carbon dioxide [kg C per kg gas].
inline constexpr float kCarbonPerMethane = 12.0f / 16.0f;
inline constexpr float kCarbonPerCarbonDioxide = 12.0f / 44.0f;
// Ammonia per ammonia nitrogen, 17.031/14.007 to three decimals
// [kg NH3 per kg N].
inline constexpr float kAmmoniaPerNitrogen = 1.216f;
// Nitrous oxide per nitrogen (44/28) and nitrogen per nitrous oxide (28/44)
// [kg per kg].
inline constexpr float kNitrousOxidePerNitrogen = 1.5714285f;
inline constexpr float kNitrogenPerNitrousOxide = kDinitrogenMolarMass / kNitrousOxideMolarMass;
// Crude protein per nitrogen of feed, the customary nitrogen-to-protein
// factor [kg protein per kg N].
inline constexpr float kProteinPerNitrogen = 6.25f;

// ---------------------------------------------------------------------------
// Greenhouse-gas and VOC accounting
// ---------------------------------------------------------------------------
// Global warming potentials over 100 years of the IPCC Sixth Assessment
// Report (2021; non-fossil methane) [kg CO2e per kg gas].
inline constexpr float kMethaneGwp = 27.0f;
inline constexpr float kNitrousOxideGwp = 273.0f;

// Ozone weights of the VOC the VOC record holds [kg ozone-weighted VOC per
// kg]: manure VOC groups 1 and 2 (acids) and 3 (alcohols), groups 4 and 5
// weighing 0; and the four silage compounds.
inline constexpr float kVocOzoneWeight1 = 0.27f;
inline constexpr float kVocOzoneWeight2 = 0.46f;
inline constexpr float kVocOzoneWeight3 = 0.571f;
inline constexpr float kAceticAcidOzoneWeight = 0.2f;
inline constexpr float kEthanolOzoneWeight = 0.57f;
inline constexpr float kEthylAcetateOzoneWeight = 0.24f;
inline constexpr float kAcetaldehydeOzoneWeight = 1.61f;

// ---------------------------------------------------------------------------
// Milk and live weight
// ---------------------------------------------------------------------------
inline constexpr float kMilkDensity = 1.032f;  // [kg/L]
// The nitrogen a kilogram of milk given and of live weight gained takes out
// of what the herd eats, as its feeding books them month by month
// [kg N per kg].
inline constexpr float kMilkNitrogen = 0.0055f;
inline constexpr float kGrowthNitrogen = 0.0275f;
// What a kilogram of live weight sold carries off the farm: its nitrogen
// [kg N per kg] and its carbon [kg C per kg]. The milk sold carries its
// nitrogen by its fat (MilkNitrogenShare) and 12 kg of carbon with each kg
// of that nitrogen [kg C per kg N].
inline constexpr float kLiveWeightNitrogen = 0.028f;
inline constexpr float kLiveWeightCarbon = 0.228f;
inline constexpr float kMilkCarbonPerNitrogen = 12.0f;
// The protein of milk of a fat % F: kMilkProteinBase + kMilkProteinPerFat x F
// [% of the milk]; and its nitrogen, that percent over 638 (6.38 kg of milk
// protein a kg of its nitrogen, in percent) [kg N per kg of milk].
inline constexpr float kMilkProteinBase = 1.9f;
inline constexpr float kMilkProteinPerFat = 0.4f;
inline constexpr float kMilkProteinPercentPerNitrogen = 638.0f;
