// Calls: WriteReport.
#include "reports/summary.h"

namespace {
// Its own Scan, which the unit may call unlisted.
int Scan(int x) { return x; }
}  // namespace

void WriteSummary(Box& box, Box* other) {
    numio::Format("%d", Scan(1));
    CopyText(nullptr);
    numio::Scan();
    box.Resize(2);
    other->Resize(3);
    Box::Resize(4);
    Hidden();
    Position(5);
    MonthOfDay(6);
    FORMAT_TWICE(7);
    // OpenOutput() named in a comment, and in a literal:
    WriteTable("OpenOutput()");
    WriteReport();
    OpenOutput();
}
