// A planted unit that calls routines of other units: those that its "Calls"
// entries list by name or by their unit, and two they leave out.
// Calls: Format, the text helpers (text.h), Digester.
#pragma once
void WriteSummary();
