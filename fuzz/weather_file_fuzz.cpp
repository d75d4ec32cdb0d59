// Fuzz target of the weather-file reader: counts the years of the input and
// reads the first two of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "farmdata/platform.h"
#include "farmdata/weather_file.h"
#include "fuzz/fuzz_support.h"
#include "records/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("input.wth", data, size);
    float latitude = 0.0f;
    float elevation = 0.0f;
    float rainNitrogen = 0.0f;
    const int years = CountWeatherYears(path, latitude, elevation, rainNitrogen);
    auto general = std::make_unique<GeneralRecord>();
    for (int year = 1; year <= std::min(years, 2); ++year) {
        try {
            ReadWeatherYear(path, *general, year, 1);
        } catch (const CUserException&) {
            break;
        }
    }
    return 0;
}
