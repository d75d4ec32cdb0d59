// The time of a stop's message in the desktop program: the backgrounding
// farm's stop for its weaning and start-finish weights (message 93), its two
// values named, with the namer of the places that the application installs.
//   StopMessage/first      the first stop on the farm as the user left it
//                          (edited since the last stop)
//   StopMessage/again      the same stop again on the unchanged farm
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "ui/sheets/farm_value_places.h"

namespace {

constexpr int kNoWeightGained = 93;

std::unique_ptr<FarmRecord> BackgroundingFarm() {
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm reader;
    if (!reader.Read(FARM_EXAMPLES_DIR "/beef_backgrounding.frm", farm.get())) return nullptr;
    farm->WeaningWeight = 250.0f;
    farm->InitialFinishWeight = 240.0f;
    return farm;
}

// The stop's message as the run shows it; false when no place was named.
bool Stop() {
    std::string shown;
    const platform::MessageHandler previous =
        platform::SetMessageHandler([&shown](const std::string& text) { shown = text; });
    try {
        StopForFarmValues(kNoWeightGained, "WeaningWeight", "weaning weight", 250.0, "InitialFinishWeight",
                          "start finish weight", 240.0);
    } catch (const CUserException&) {
    }
    platform::SetMessageHandler(previous);
    return shown.find("To change them: ") != std::string::npos;
}

void StopMessage(benchmark::State& state, bool edited) {
    platform::SetProgDir(FARM_EXAMPLES_DIR "/");
    const std::unique_ptr<FarmRecord> farm = BackgroundingFarm();
    if (farm == nullptr) {
        state.SkipWithError("beef_backgrounding.frm not read");
        return;
    }
    // The application's namer (CNexulApp), on this farm.
    FarmValuePlaceFinder finder;
    const FarmValueNamer previous = SetFarmValueNamer(
        [&finder, &farm](std::string_view member) { return finder.Place(*farm, member).toStdString(); });
    if (!Stop()) state.SkipWithError("the stop named no place");
    for (auto _ : state) {
        // An edit the places do not depend on: the years to run.
        if (edited) farm->RequestedYears = farm->RequestedYears == 1 ? 2 : 1;
        benchmark::DoNotOptimize(Stop());
    }
    SetFarmValueNamer(previous);
}
BENCHMARK_CAPTURE(StopMessage, first, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StopMessage, again, false)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
