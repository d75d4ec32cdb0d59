// A year of silage emissions: the silos of a 100-cow dairy farm (a haylage
// bunker, grass silage in a pressed bag, a corn silage bunker and a sealed
// silo of high-moisture grain), each emitting all year from its face, the
// mixer and the feed bunk of a naturally ventilated free-stall barn.
#include <benchmark/benchmark.h>

#include "model/manure/manure_codes.h"
#include "model/manure/silos.h"
#include "model/manure_state.h"
#include "records/records.h"

namespace {

void DairySilos(int farmType) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Chain = {};
    GENERAL.RunControl.SimulationYear = 1;
    GENERAL.FarmType = farmType;
    GENERAL.CowHousing = HousingCode::FreeStallNatural;
    GENERAL.SilageHerdCode = 2;
    FDCOW.FeedUseRows(FeedUseRow::Intake, 1) = 965.0f;  // the herd's intake [t DM]
    Chain.Silage.ForageFed = {{200.0f, 60.0f, 420.0f, 120.0f}};
    const struct {
        int store, type;
        float width, height;
    } stores[] = {{1, SiloTypeCode::Bunker, 9.0f, 3.0f},
                  {3, SiloTypeCode::PressedBag, 3.0f, 0.0f},
                  {5, SiloTypeCode::Bunker, 12.0f, 3.5f},
                  {7, SiloTypeCode::Sealed, 6.0f, 18.0f}};
    for (const auto& s : stores) {
        GENERAL.ForageStoreType(s.store) = s.type;
        GENERAL.ForageStoreData(s.store, 2) = s.width;
        GENERAL.ForageStoreData(s.store, 3) = s.height;
    }
    for (int d = 1; d <= kDaysPerYear; ++d) {
        GENERAL.WeatherYear.MeanTemperature(d) = -5.0f + 0.14f * static_cast<float>(d < 200 ? d : 400 - d);
        GENERAL.WeatherYear.Wind(d) = 1.0f + 0.5f * static_cast<float>(d % 7);
    }
}

void BM_SiloYear(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DairySilos(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        SetUpSilos();
        benchmark::DoNotOptimize(MANURE.VocGroupTotals(2));
    }
}
// A dairy farm's hourly steps, and a beef farm's steps of three hours.
BENCHMARK(BM_SiloYear)->Arg(FarmTypes::Dairy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiloYear)->Arg(FarmTypes::Beef)->Unit(benchmark::kMillisecond);

}  // namespace
