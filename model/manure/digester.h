// Anaerobic digester: converts volatile solids of system 1's manure into
// biogas, electricity and heat, and lowers the manure's dry matter. The
// biogas (its carbon dioxide and its methane, leaked or burnt) holds no
// more carbon than the day's manure holds: a day whose manure holds less
// converts less of its solids. The digestate keeps the carbon left.
//
// Called by: ManureYear when the farm has a digester. Calls: nothing.
#pragma once

#include "records/table.h"

// Digests the daily feed of system 1 [kg DM per day, read only]; lowers
// manureDm, the year's total manure dry matter [t], by the dry matter it
// converts.
void Digester(const DailySeries& feed, float& manureDm);
