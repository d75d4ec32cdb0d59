// A planted unit whose "Calls" entries name what its code uses beside names
// that it uses no longer or only in a comment or a literal.
// Called by: nothing. Calls: WriteTable, numio::Format (a note: OldName),
// the output-file helpers, PutLine, Stale().
#pragma once
void WriteReport();
void OpenOutput();
