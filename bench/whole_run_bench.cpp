// Whole runs of the bundled example farms, as the run dialog starts them:
// farm file read, run settings stored, every output file written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "farmdata/platform.h"
#include "run_farm.h"

namespace {

// A scratch folder for the run's output files, removed afterwards.
class OutputFolder {
public:
    OutputFolder() {
        path_ = std::filesystem::temp_directory_path() / ("farm-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~OutputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// `farm`: the example farm's name without ".frm"; the run's years: the argument.
void WholeRun(benchmark::State& state, const char* farm) {
    const std::string examples = FARM_EXAMPLES_DIR;
    const auto previousFolder = std::filesystem::current_path();
    const auto previousHandler = platform::SetMessageHandler([](const std::string&) {});
    OutputFolder output;
    const std::vector<std::string> arguments = {examples + "/" + farm + ".frm", "--years",
                                                std::to_string(state.range(0)), "--dir", output.path()};
    for (auto _ : state) {
        if (run_farm::RunFarm(arguments, examples + "/") != run_farm::kSuccess) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    std::filesystem::current_path(previousFolder);
    platform::SetMessageHandler(previousHandler);
    state.SetLabel(std::to_string(state.range(0)) + " years");
    // Seconds per simulated year (printed with an SI prefix: 12m is 12 ms).
    state.counters["per_year"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every bundled farm, for 3 and for 25 years (the performance budget: 20 ms
// a simulated year on one core, 0.5 s for 25 years).
const char* const kFarms[] = {
    "dairy_confined",         "dairy_grazing", "dairy_bedded_pack",  "dairy_slatted_digester",
    "dairy_acidified_slurry", "beef_cow_calf", "beef_backgrounding", "crop_farm",
};

const bool kRegistered = [] {
    for (const char* farm : kFarms) {
        benchmark::RegisterBenchmark((std::string("WholeRun/") + farm).c_str(), WholeRun, farm)
            ->Arg(3)
            ->Arg(25)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
