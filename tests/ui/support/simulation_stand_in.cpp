// A stand-in for the simulation driver, linked into the UI tests only until
// the driver is part of model_core. It does what the run dialog relies on:
// the records' inputs from the farm record, the missing-weather-file message (a fatal model message that ends
// the run), the weather years read, a known ammonia emission of the housing (10 kg/day in every simulated
// year), optionally a warning a year, and the end-of-run summary in the record's units.
#include "simulation_stand_in.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "farmdata/model_loaders.h"
#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "model/records.h"
#include "reports/end_of_run.h"

namespace {

constexpr float kHousingAmmonia = 10.0f;  // [kg/day]
constexpr int kWarningMessage = 40;       // a warning of the message file

// The records' inputs from the farm record, as the driver fills them.
void LoadInputs() {
    LoadHerdInputs(FDCOW);
    LoadCropInputs(GENERAL);
    LoadManureInputs(MANURE);
}

void Summarise() {
    const FarmRecord& farm = *CurrentFarmRecord;
    const int units = farm.UnitSystem;
    const int years = farm.NumberOfYears;
    WriteSummary(std::string(FieldText(farm.OutputBaseName)), units, years, GENERAL, FDCOW, MANURE);
}

}  // namespace

void SimulateFarm() {
    const FarmRecord& farm = *CurrentFarmRecord;
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    LoadInputs();
    std::string weather(FieldText(farm.WeatherFileName));
    if (!std::filesystem::exists(weather)) {
        weather = platform::ProgDir() + weather;
        if (!std::filesystem::exists(weather)) ReportModelMessage(2, 0, 0, "");
    }
    for (int year = 1; year <= farm.NumberOfYears; ++year) {
        ReadWeatherYear(weather, GENERAL, year, farm.FirstWeatherYear);
        MANURE.Emissions(Gas::Ammonia).Head(2, year) = kHousingAmmonia;
        if (ui_testing::StandInWarns) ReportModelMessage(kWarningMessage, 0, year, " ");
    }
    Summarise();
}

void ReissueSummary() {
    ++ui_testing::StandInReissueCount;
    if (ui_testing::StandInReissueThrows) throw std::runtime_error("re-summary failed");
    LoadInputs();
    Summarise();
}
