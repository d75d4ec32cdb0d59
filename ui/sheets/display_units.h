// Factors of the English units the input sheets and dialogs show: a value
// is shown as stored x factor (or / factor where a line says so) and stored
// back through the inverse, only when it was edited (see ConvertedValue).
#pragma once

// Pounds per kilogram (masses x; Mcal per kg / gives Mcal per pound).
inline constexpr float kPoundsPerKilogram = 2.2046f;
// Short tons per tonne.
inline constexpr float kShortTonsPerTonne = 1.1023f;
// Feet per metre.
inline constexpr float kFeetPerMetre = 3.2808f;
// Inches per centimetre.
inline constexpr float kInchesPerCentimetre = 0.39370078f;
