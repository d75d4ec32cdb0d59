// Daily carbon and nitrogen cycling of a layered manure medium: a dry lot or
// bedded pack of a barn (Medium::LotOrBedding) or a manure stack (Medium::Stack).
// Decomposition and mineralisation, nitrification, nitrate movement, rain
// nitrogen, and each layer's nitrous oxide and dinitrogen.
//
// Called by: DryLotAmmonia, BeddedPackAmmonia, HousingEmissions (the pack's
// set-up) and ManureStack of the manure chain.
// Calls: ArctanResponse, WfpsResponse, TraceGasModifier, TemperatureResponse,
// HerdSizeFactor, NitrateLeaching, BeddedPackGases, StackGasTransport, SoilN2O.
#pragma once

#include "records/records.h"

// One day of the medium `medium` (the lot or pack, or the stack). The call with day == startDay
// sets a lot or pack up (a stack then only clears its day's gases); `inputIndex`
// above 0 adds the entries of Soil.Pools.NitrateInput, AmmoniumInput and
// OrganicNInput of that index. `out` is set to 0 on the set-up of a lot or pack.
void LayerNutrientCycling(const int& day, const int& startDay, const int& inputIndex, Medium medium,
                          int& out);

// Books `kg` of the nitrogen the herd did not excrete to its row of the
// simulated year (NitrogenRow::LotSoil or StackAmendment), where the year
// works it out: the lot soil's gases (LayerNutrientCycling, DryLotAmmonia)
// and a pile's added material (StackContents).
void BookNitrogenBesideExcreta(NitrogenRow row, float kg);

// Installs the routine BookNitrogenBesideExcreta books through and returns
// the previous one; null stands for the model's own. Tests put a stand-in
// that misbooks in its place, to show that the year's books see it.
using BesideExcretaBooking = void (*)(NitrogenRow row, float kg);
BesideExcretaBooking SetBesideExcretaBooking(BesideExcretaBooking routine);

// Clears the state the cycling keeps for the run: the medium's bulk density,
// area factor, the day's amounts and the daily arrays of gaseous and rain N.
void ResetNutrientCyclingState();
