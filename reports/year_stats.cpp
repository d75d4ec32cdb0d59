// Statistics over the simulated years.
// Called by: WriteSummary. Calls: nothing outside this unit.
#include "reports/year_stats.h"

#include <cmath>

void ComputeYearStats(int columnCount, const float* table, int numberOfYears, float* stats, int stride) {
    if (stride <= 0) stride = kYearSlots;
    // A run simulates at most one year per slot; never read past a column.
    const int n = numberOfYears < 0 ? 0 : (numberOfYears > stride ? stride : numberOfYears);
    for (int c = 0; c < columnCount; ++c) {
        const float* x = table + static_cast<long>(c) * stride;
        float* out = stats + 3L * c;
        if (n == 0) {  // no year simulated: statistics of nothing are 0, not 0/0
            out[0] = out[1] = out[2] = 0.0f;
            continue;
        }
        // The mean in single precision. The squares are formed and summed in
        // double: the square of a deviation beyond about 1.8e19 (a yearly
        // value the model can reach with a huge farm) is beyond float, while
        // its root is not.
        float sum = 0.0f;
        for (int y = 0; y < n; ++y) sum += x[y];
        const float mean = sum / static_cast<float>(n);
        double squares = 0.0;
        for (int y = 0; y < n; ++y) {
            const double d = static_cast<double>(x[y]) - static_cast<double>(mean);
            squares += d * d;
        }
        const float sd = static_cast<float>(std::sqrt(squares / static_cast<double>(n)));
        out[0] = mean;
        out[1] = sd;
        out[2] = mean == 0.0f ? 0.0f : std::fabs(100.0f * sd / mean);
    }
}

void ComputeSummaryStats(int numberOfYears, GeneralRecord& general, FdcowRecord& fdcow,
                         const ManureRecord& manure, const AnnualRows<ManureProductionRow>& manureProductionYears) {
    // Reads: GENERAL.ForageYearRows, WaterUseRows, FossilEnergyRows; FDCOW.FeedUseRows;
    // MANURE.NitrogenBalanceRows, the heads of the emission records, GhgFootprintRows,
    // ResourceGhgRows, ResourceEnergyRows. Writes: the statistics arrays,
    // SummaryStatsOfThisRun.
    const int n = numberOfYears;
    ComputeYearStats(general.ForageYearRows, n, general.ForageYearStats);
    ComputeYearStats(manureProductionYears, n, ManureProductionStats);
    ComputeYearStats(fdcow.FeedUseRows, n, fdcow.FeedUseStats);
    ComputeYearStats(manure.NitrogenBalanceRows, n, NitrogenBalanceStats);
    ComputeYearStats(manure.Emissions(Gas::Ammonia).Head, n, AmmoniaStats);
    ComputeYearStats(manure.Emissions(Gas::HydrogenSulfide).Head, n, HydrogenSulfideStats);
    ComputeYearStats(manure.Emissions(Gas::Methane).Head, n, MethaneStats);
    ComputeYearStats(manure.Emissions(Gas::NitrousOxide).Head, n, NitrousOxideStats);
    ComputeYearStats(manure.Emissions(Gas::CarbonDioxide).Head, n, BiogenicCo2Stats);
    ComputeYearStats(manure.Emissions(Gas::Voc).Head, n, VocStats);
    ComputeYearStats(manure.GhgFootprintRows, n, GhgFootprintStats);
    ComputeYearStats(general.WaterUseRows, n, WaterUseStats);
    ComputeYearStats(general.FossilEnergyRows, n, FossilEnergyStats);
    ComputeYearStats(manure.ResourceGhgRows, n, ResourceGhgStats);
    ComputeYearStats(manure.ResourceEnergyRows, n, ResourceEnergyStats);
    SummaryStatsOfThisRun = true;
}

void ComputeCarbonBalanceStats(int numberOfYears, const ManureRecord& manure) {
    ComputeYearStats(manure.CarbonBalanceRows, numberOfYears, CarbonBalanceStats);
}
