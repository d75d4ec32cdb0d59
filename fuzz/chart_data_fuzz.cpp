// Fuzz target of the chart data reader: reads the title and the 17 series of
// the input as the daily chart window does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "reports/chart_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput(kChartDataFileName, data, size);
    CChartDataFile file(path);
    std::string title;
    if (file.OpenWithTitle(title)) {
        ChartSeries values{};
        for (int series = 0; series < kChartSeriesCount; ++series) file.ReadSeries(values);
        file.Close();
    }
    return 0;
}
