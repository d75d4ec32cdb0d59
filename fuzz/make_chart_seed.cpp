// Writes a chart data file to seed the chart data fuzz target: every daily
// emission series of a year filled with a smooth, varied pattern.
//
//   make_chart_seed FILE
#include <cmath>
#include <cstdio>
#include <memory>

#include "records/records.h"
#include "reports/chart_data_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_chart_seed FILE\n", stderr);
        return 2;
    }
    auto manure = std::make_unique<ManureRecord>();
    for (Gas gas : Each<Gas>())
        for (Source source : Each<Source>())
            for (int day = 1; day <= kDaysPerYear; ++day)
                manure->Emissions(gas).Series(source, day) =
                    static_cast<float>(Position(gas) * Position(source)) *
                    (1.5f + std::sin(static_cast<float>(day) / 58.0f));
    return WriteChartDataFile(argv[1], "Daily emissions of the seed year", *manure) ? 0 : 1;
}
