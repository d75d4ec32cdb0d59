// Whole runs of the bundled example farms, as the run dialog starts them:
// farm file read, run settings stored, every output file written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

void WholeRun(benchmark::State& state, const char* farm) {
    const std::string examples = FARM_EXAMPLES_DIR;
    const auto previousFolder = std::filesystem::current_path();
    const auto previousHandler = platform::SetMessageHandler([](const std::string&) {});
    OutputFolder output;
    const std::vector<std::string> arguments = {examples + "/" + farm, "--years",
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
}

}  // namespace

BENCHMARK_CAPTURE(WholeRun, dairy_confined, "dairy_confined.frm")
    ->Arg(3)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, dairy_grazing, "dairy_grazing.frm")->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, beef_cow_calf, "beef_cow_calf.frm")->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, beef_backgrounding, "beef_backgrounding.frm")
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, crop_farm, "crop_farm.frm")->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, dairy_bedded_pack, "dairy_bedded_pack.frm")->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, dairy_slatted_digester, "dairy_slatted_digester.frm")
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, dairy_acidified_slurry, "dairy_acidified_slurry.frm")
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);
