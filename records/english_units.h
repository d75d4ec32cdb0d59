// Factors of the English units that the reports, the parameter file and the
// input sheets show, one home for each.
//
// A value in metric units times a "<English> per <metric>" factor is the
// value in English units; a value divided by a "<metric> per <English>"
// factor is too. Each factor is written in the precision the writers and
// sheets have always used, which is why, for instance, pounds per kilogram
// (2.2046) and kilograms per pound (0.453597) are not exact inverses.
//
// Header only and including nothing, so that every layer can use it.
#pragma once

// Mass.
inline constexpr float kPoundsPerKilogram = 2.2046f;
// The same in double precision, in which the daily plots scale their values.
inline constexpr double kChartPoundsPerKilogram = 2.2046;
inline constexpr float kKilogramsPerPound = 0.453597f;
inline constexpr float kShortTonsPerTonne = 1.1023f;
inline constexpr float kTonnesPerShortTon = 0.907194f;
// Length.
inline constexpr float kFeetPerMetre = 3.2808f;
// One foot in metres: the step of a metric dimension on the input sheets.
inline constexpr float kMetresPerFoot = 0.3048f;
inline constexpr float kInchesPerCentimetre = 0.39370078f;
// Energy: MJ to thousands of Btu, and MJ per kg to thousands of Btu per
// pound.
inline constexpr float kMegajouleToKiloBtu = 0.9478f;
inline constexpr float kMjPerKgToKiloBtuPerLb = 0.42991924f;
// Litres of milk per pound of milk.
inline constexpr float kMilkLitresPerPound = 0.439532f;
// Cubic feet of stored manure per short ton.
inline constexpr float kCubicFeetPerTon = 32.051f;
// Pounds per cubic foot in a gram per cubic centimetre.
inline constexpr float kPoundsPerCubicFootPerGram = 62.434f;
// Weather: BTU per square foot in a megajoule per square metre of solar
// radiation; degrees Fahrenheit from Celsius as 32 + C / 0.5555; millimetres
// per inch of rain; miles per hour in a metre per second of wind.
inline constexpr float kBtuPerSquareFootPerMegajoule = 88.12f;
inline constexpr float kFahrenheitAtFreezing = 32.0f;
inline constexpr float kCelsiusPerFahrenheitDegree = 0.5555f;
// The vapour pressure curve of the packs' and stacks' evaporation takes
// degrees Fahrenheit as 1.8 C + 32: times 1.8 rounds otherwise than over
// 0.5555, so each keeps its own factor.
inline constexpr float kFahrenheitPerCelsiusDegree = 1.8f;
inline constexpr float kMillimetresPerInch = 25.4f;
inline constexpr float kMilesPerHourPerMetrePerSecond = 2.237f;
