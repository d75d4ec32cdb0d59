// Anaerobic digester: converts volatile solids of system 1's manure into
// biogas, electricity and heat, and lowers the manure's dry matter.
//
// Called by: ManureYear when the farm has a digester. Calls: nothing.
#pragma once

#include "records/table.h"

// Digests the daily feed of system 1 [kg DM per day, read only]; lowers
// manureDm, the year's total manure dry matter [t], by the dry matter it
// converts.
void Digester(const DailySeries& feed, float& manureDm);
