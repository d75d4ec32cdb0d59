// The surface flux kernels and the hourly air temperature over a year of
// hours, as the hourly loops of the barn floors, storages and pasture call
// them.
#include <benchmark/benchmark.h>

#include "model/manure/ammonia_flux.h"
#include "model/manure/hourly_temperature.h"
#include "model/manure/manure_codes.h"
#include "model/manure/sulfide_voc_flux.h"
#include "model/manure_state.h"
#include "records/records.h"

namespace {

void YearOfWeather() {
    for (int d = 1; d <= kDaysPerYear; ++d) {
        GENERAL.WeatherYear.MaxTemperature(d) = 12.0f + 0.03f * static_cast<float>(d % 180);
        GENERAL.WeatherYear.MinTemperature(d) = 2.0f + 0.02f * static_cast<float>(d % 180);
    }
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Slurry;
    MANURE.ManureSystemCodes.StorageType(ManureSystem::First) = StorageTypeCode::BottomLoadedTank;
    Chain.ManureMoisture(ManureSystem::First) = 0.9f;
}

// Calls `kernel(temperature)` for every hour of the year and sums what it returns.
template <typename Kernel>
void YearOfHours(benchmark::State& state, Kernel kernel) {
    YearOfWeather();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            for (int h = 1; h <= 24; ++h) sum += kernel(HourlyAirTemperature(d, h));
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_AmmoniaFluxYearOfHours(benchmark::State& state) {
    YearOfHours(state, [](float t) {
        return AmmoniaFlux(SurfaceKind::LiquidStorage, t, 3.0f, 0.002f, 7.8f, ManureSystem::First);
    });
}
BENCHMARK(BM_AmmoniaFluxYearOfHours);

void BM_SulfideFluxYearOfHours(benchmark::State& state) {
    YearOfHours(state, [](float t) {
        return SulfideFlux(SurfaceKind::LiquidStorage, 0.05f, t, 12.0f, 2.5f, 7.5f, ManureSystem::First);
    });
}
BENCHMARK(BM_SulfideFluxYearOfHours);

void BM_VocFluxYearOfHours(benchmark::State& state) {
    const VocGroupValues concentrations{{2.0f, 1.0f, 0.5f, 0.3f, 0.1f}};
    YearOfHours(state, [&concentrations](float t) {
        VocGroupValues out{};
        VocFlux(t, 2.0f, concentrations, 7.5f, 0.05f, 0.0f, 3600.0f, out);
        return out(3);
    });
}
BENCHMARK(BM_VocFluxYearOfHours);

}  // namespace
