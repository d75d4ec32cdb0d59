// Terms of the group feeding that the dairy and the beef feeding share: the
// least amount of a feed that limits a portion, the drinking water offered
// beyond what is drunk, the urine of a day and the cap of the month's
// carbohydrate ratio.
//
// Included by: dairy_feeding.cpp, beef_feeding.cpp.
#pragma once

// A ration's amount of a feed at or below which the feed never limits how
// many animals a portion feeds [kg DM per animal and day].
inline constexpr float kLeastLimitingAmount = 0.0005f;

// Drinking water offered per unit drunk.
inline constexpr float kDrinkingWaterAllowance = 1.05f;

// The urine of an animal of body weight B [kg] a day [L]: (kUrineBase +
// kUrinePerIntake x I / u + kUrinePerProtein x the crude protein eaten / u -
// kUrinePerMilk x milk / u) x u, u = B / kUrineReferenceWeight, I the dry
// matter eaten [kg], the crude protein eaten [kg] and the milk given
// [kg] a day.
inline constexpr float kUrineReferenceWeight = 454.0f;  // [kg]
inline constexpr float kUrineBase = 3.55f;
inline constexpr float kUrinePerIntake = 0.16f;
inline constexpr float kUrinePerProtein = 6.73f;
inline constexpr float kUrinePerMilk = 0.35f;

// The most the month's ratio of the two forage carbohydrates of a group's
// ration (GroupMonthTables table 4) is taken at, also when no feed fed
// carries the carbohydrate it is divided by.
inline constexpr float kMostCarbohydrateRatio = 3.03f;
