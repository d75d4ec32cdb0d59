// Calls: WriteTable, GoneName.
#include "reports/writer.h"

// PutLine is named in this comment only.
void WriteReport() {
    WriteTable(R"(GoneName "Stale")");
    numio::Format("PutLine", 1'000'000, 'x');
}
