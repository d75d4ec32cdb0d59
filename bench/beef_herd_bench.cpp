// A year of the beef herd of each bundled beef farm: the year's start and the
// herd and feeding year (twelve months of rations, portions and moves).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "model/run/simulate_farm.h"
#include "model/herd/beef_herd.h"
#include "model/herd/herd_year.h"
#include "records/records.h"

namespace {

// The run of `farmFile` set up as far as its first weather year.
std::unique_ptr<FarmRecord> SetUpBeefRun(const std::string& farmFile) {
    platform::SetProgDir(FARM_EXAMPLES_DIR "/");
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm reader;
    // A farm that cannot be read returns null, and BeefHerdYear then skips the benchmark instead
    // of timing an empty run.
    if (!reader.Read(std::string(FARM_EXAMPLES_DIR "/") + farmFile, farm.get())) return nullptr;
    RunSettings settings;
    settings.WeatherFileName = std::string(FieldText(farm->WeatherFileName));
    settings.OutputBaseName = "bench";
    settings.RequestedYears = 1;
    const WeatherFileInfo weather = CountWeatherFile(platform::ProgDir() + settings.WeatherFileName);
    if (!StoreRunSettings(*farm, settings, weather)) return nullptr;
    CurrentFarmRecord = farm.get();

    InitModelState();
    std::string weatherPath;
    std::string outputBase;
    GetRunFileNames(weatherPath, outputBase);
    LoadModelParameters();
    InitFarmType();
    ResetAnnualSummaries();
    SetUpBeefHerd();
    // Year 1's weather is loaded once here, and every timed iteration reuses it.
    GENERAL.RunControl.SimulationYear = 1;
    ReadWeatherYear(weatherPath, GENERAL, 1, GENERAL.RunControl.FirstWeatherYear);
    return farm;
}

void BeefHerdYear(benchmark::State& state, const char* farmFile) {
    const std::unique_ptr<FarmRecord> farm = SetUpBeefRun(farmFile);
    if (!farm) {
        state.SkipWithError("the example farm could not be set up");
        return;
    }
    // Each iteration runs BeginYear and then SimulateHerdYear on the same global herd state that
    // was set up outside the loop.
    for (auto _ : state) {
        BeginYear();
        SimulateHerdYear();
        // Marking the feed use rows as used keeps the compiler from discarding the year's work.
        benchmark::DoNotOptimize(FDCOW.FeedUseRows);
    }
    // The global is cleared so it is not left pointing into the farm, which is freed when this
    // function returns.
    CurrentFarmRecord = nullptr;
}

void BM_CowCalfHerdYear(benchmark::State& state) {
    BeefHerdYear(state, "beef_cow_calf.frm");
}
BENCHMARK(BM_CowCalfHerdYear);

void BM_BackgroundingHerdYear(benchmark::State& state) {
    BeefHerdYear(state, "beef_backgrounding.frm");
}
BENCHMARK(BM_BackgroundingHerdYear);

}  // namespace
