// Dimensionless response functions of temperature, water-filled pore space,
// recent rain and herd size that scale the microbial and trace-gas rates of
// the layered media.
//
// Called by: PastureSoil, SoilN2O, LayerNutrientCycling, StackGasTransport,
// BeddedPackGases and the manure chain (pasture deposits, silage VOC).
// Calls: medium::IsManureMedium.
#pragma once

#include <cmath>

#include "records/records.h"

// A sigmoid rise of height `step` centred on x0:
// y0 + (step / pi) * atan(pi * slope * (x - x0)), with pi as the curve's
// caller rounds it.
inline float ArctanRise(float x, float x0, float y0, float step, float slope, float pi) {
    return y0 + (step / pi) * std::atan(pi * slope * (x - x0));
}

// The rise with pi = 3.14159.
float ArctanResponse(const float& x, const float& x0, const float& y0, const float& step, const float& slope);

// A skewed bell curve of temperature [degC]: 1 at Topt, 0 at T0 and beyond it.
float TemperatureResponse(const float& t, const float& tOpt, const float& t0, const float& a, const float& b);

// Response of nitrification-type activity in `medium` to the water-filled
// pore space `wfps` [%], which is capped at 100 in the caller's variable.
// Never negative.
float WfpsResponse(Medium medium, float& wfps);

// Response of methane oxidation in a stack layer to the water-filled pore
// space `wfps` [%], capped at 100 in the caller's variable. Never negative.
float MethaneOxidationResponse(float& wfps);

// Combined temperature, moisture and rain modifier of a trace-gas rate on
// `day`. Kind 1 takes the top layer's water of the current profile; kind 2 the
// volumetric `water` given.
float TraceGasModifier(const int& day, const int& kind, const float& water, Medium medium);

// Seven-day rain pulse of soil nitrous oxide on `day`, written to `result`.
void RainPulse(const int& day, float& result);

// Four-day rain pulse on `day`.
float ShortRainPulse(const int& day);

// The carbon dioxide of a dry lot's layers [kg CO2/ha per day], for their
// nitrous oxide: a base that falls with herd size, times TraceGasModifier.
// Kind 1 gives the upper layer group's: the herd-size base times the year's
// fecal N. Kind 2 gives the lower layer's and has no input of its own: it
// transforms the product the latest kind-1 call left in this unit's state, so
// it is only meaningful right after that call on the same day. The value goes
// to `result`.
void HerdSizeFactor(Medium medium, const int& day, const float& water, const int& kind, float& result);

// The largest 30-day mean of the daily maximum air temperature of the year
// [degC], never below 0.
float MonthlyTmaxTable();

// Clears the state the herd-size factor and the sand selections keep between calls.
void ResetResponseFunctionState();

// True while the housing side being simulated is a bedded pack (a stack
// counts as one). Shared by the layered-medium routines.
bool CurrentSideIsPack();

// The sand content [%] of a soil type of `SoilTypeTable`.
float SoilSand(int soilType);
