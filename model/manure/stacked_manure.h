// Stacked manure storage of one manure system: loading, contents,
// moisture, heat and aeration of the pile and its ammonia over its storage
// periods, and the TAN left for field application.
//
// Called by: ManureYear. Calls: the stack loading, contents, evaporation,
// water, aeration and heat routines, LayerNutrientCycling.
#pragma once

// Simulates the stack of manure system `system` (1 or 2).
void ManureStack(const int& system);
