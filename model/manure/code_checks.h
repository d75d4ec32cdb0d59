// Checks of the farm codes that the manure chain indexes its tables with.
//
// Called by: SetUpHousing, LiquidStorage, FieldApplication. Calls:
// ModelMessage.
#pragma once

// `code` when it lies within first..last; otherwise the first choice, after
// warning 80 naming the code (`name`, followed by its value).
int CheckedManureCode(int code, int first, int last, const char* name);
