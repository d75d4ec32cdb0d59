// A year of the grazing dairy's solid-manure stack (two storage periods):
// loading, daily contents, evaporation, water, aeration, heat, the layers'
// cycling and gas transport, and the hourly ammonia.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "farmdata/platform.h"
#include "model/manure/stacked_manure.h"
#include "records/records.h"
#include "run_farm.h"

namespace {

void BM_StackYear(benchmark::State& state) {
    const std::string examples = FARM_EXAMPLES_DIR;
    const auto previousFolder = std::filesystem::current_path();
    const auto previousHandler = platform::SetMessageHandler([](const std::string&) {});
    const std::string output = (std::filesystem::temp_directory_path() / "farm-bench-stack").string();
    std::filesystem::create_directories(output);
    if (run_farm::RunFarm({examples + "/dairy_grazing.frm", "--years", "1", "--dir", output},
                          examples + "/") != run_farm::kSuccess) {
        state.SkipWithError("the run failed");
    }
    GENERAL.RunControl.SimulationYear = 1;
    const ManureSystem system = ManureSystem::First;
    for (auto _ : state) {
        ManureStack(system);
        benchmark::DoNotOptimize(MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, 1));
    }
    std::filesystem::current_path(previousFolder);
    platform::SetMessageHandler(previousHandler);
    std::error_code ignored;
    std::filesystem::remove_all(output, ignored);
}
BENCHMARK(BM_StackYear)->Unit(benchmark::kMillisecond);

}  // namespace
