// The simulation's main routine, the re-summary and the run set-up.
//
// Called by: the run sequence (SimulateFarm, for the run dialog and the
// headless driver) and the run dialog (ReissueSummary).
// Calls: the loaders (model_loaders.h), WriteParameterFile, OpenOptionalFile, SetUpDairyHerd,
// SetUpBeefHerd, SetUpHousing, ReadWeatherYear, WriteWeatherSummary, SimulateHerdYear, SetUpSilos,
// ManureProductionYear, FarmBalanceYear, WriteSummary, CloseOptionalFile (through the installed
// SimulationRoutines), FindRunWeatherFile, WeatherNotFoundMessage, OutputNameProblem,
// FirstCodeOutsideList, FirstValueOutsideRange, BeefDietBeyondIntake, StopForFarmValue,
// StopForFarmPlace, CheckSiloDimensions, BuildMonthlyPasture, CheckYearResults, CheckYearBooks,
// WriteHeldWarnings, ReportModelMessage, FieldText, numio::Format, platform::ShowMessage, and
// ClearModelRecords and the state resets of every unit that keeps state between calls:
// ResetHerdYearState, ResetDairyHerdState, ResetBeefHerdState, ResetModelMessageState,
// ResetUnitConversionState, ResetManureYearState, ResetHousingEmissionsState, ResetBeddedPackState,
// ResetDryLotState, ResetManureStackState, ResetSlattedFloorPitState, ResetLiquidStorageState,
// ResetResponseFunctionState, ResetSoilWaterState, ResetSoilNitrogenState,
// ResetNutrientCyclingState, ResetPastureSoilState, ResetStackGasState.
#include "model/run/simulate_farm.h"

#include <cassert>
#include <optional>
#include <string>

#include "farmdata/farm_codes.h"
#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/model_loaders.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "model/farm/farm_balance.h"
#include "model/herd/beef_herd.h"
#include "model/herd/dairy_herd.h"
#include "model/herd/herd_year.h"
#include "model/herd_state.h"
#include "model/manure/bedded_pack.h"
#include "model/manure/dry_lot.h"
#include "model/manure/housing_emissions.h"
#include "model/manure/housing_setup.h"
#include "model/manure/liquid_storage.h"
#include "model/manure/manure_codes.h"
#include "model/manure/manure_production.h"
#include "model/manure/manure_year.h"
#include "model/manure/silos.h"
#include "model/manure/slatted_pit.h"
#include "model/manure/stack_contents.h"
#include "model/manure/stacked_manure.h"
#include "model/manure_state.h"
#include "model/media/nutrient_cycling.h"
#include "model/media/pasture_soil.h"
#include "model/media/response_functions.h"
#include "model/media/soil_nitrogen.h"
#include "model/media/soil_water.h"
#include "model/media/stack_gas.h"
#include "model/run/year_books.h"
#include "model/run/year_results.h"
#include "model/soil_state.h"
#include "reports/end_of_run.h"
#include "reports/optional_file.h"
#include "reports/parameter_file.h"
#include "reports/unit_conversion.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------
constexpr int kWeatherNotFound = 2;     // model message: weather file found nowhere
constexpr int kFarmTypeOutOfList = 82;  // fatal: a farm type other than 1-4
constexpr int kCodeOutsideList = 87;    // fatal: a code of the farm file outside its list
constexpr int kValueOutsideRange = 91;  // fatal: a value outside the range it takes on the farm
constexpr int kLactatingShares = 3;     // shares of cow groups 1-3 set by the group count
constexpr float kDefaultBetaAgonistValue = 0.175f;

// Lactation-group shares of cow groups 1-3 [% of the 56-week cycle] by
// LactationGroupCount 1-3.
constexpr auto kLactationShares = FullTable<Table2<float, 3, kLactatingShares, 1, int, AnimalGroup>>(
    {{0, 85, 0}, {0, 42, 43}, {16, 23, 46}});

// ---------------------------------------------------------------------------
// State kept between calls
// ---------------------------------------------------------------------------

SimulationRoutines installed{};

template <typename F>
F Pick(F installedRoutine, F own) {
    return installedRoutine ? installedRoutine : own;
}

SimulationRoutines Routines() {
    return {Pick(installed.LoadHerdInputs, &LoadHerdInputs),
            Pick(installed.LoadCropInputs, &LoadCropInputs),
            Pick(installed.LoadManureInputs, &LoadManureInputs),
            Pick(installed.WriteParameterFile, &WriteParameterFile),
            Pick(installed.OpenOptionalFile, &OpenOptionalFile),
            Pick(installed.SetUpDairyHerd, &SetUpDairyHerd),
            Pick(installed.SetUpBeefHerd, &SetUpBeefHerd),
            Pick(installed.SetUpHousing, &SetUpHousing),
            Pick(installed.ReadWeatherYear, &ReadWeatherYear),
            Pick(installed.WriteWeatherSummary, &WriteWeatherSummary),
            Pick(installed.SimulateHerdYear, &SimulateHerdYear),
            Pick(installed.SetUpSilos, &SetUpSilos),
            Pick(installed.ManureProductionYear, &ManureProductionYear),
            Pick(installed.FarmBalanceYear, &FarmBalanceYear),
            Pick(installed.WriteSummary, &WriteSummary),
            Pick(installed.CloseOptionalFile, &CloseOptionalFile)};
}

const FarmRecord& Farm() {
    assert(CurrentFarmRecord != nullptr && "the run needs a farm record");
    return *CurrentFarmRecord;
}

// The text of a farm-record name field, at most 39 characters.
std::string NameField(const char (&field)[kFileNameLength]) {
    return std::string(FieldText(field).substr(0, kFileNameLength - 1));
}

}  // namespace

// ---------------------------------------------------------------------------
// The run
// ---------------------------------------------------------------------------

void SimulateFarm() {
    const SimulationRoutines routines = Routines();
    RunControl& run = GENERAL.RunControl;

    // Run set-up.
    InitModelState();
    GetRunFileNames(RunFiles.RunWeatherPath, RunFiles.RunOutputBase);
    // Message 2 stops the run only when the message file can be read and
    // makes it fatal. A run without its weather would end in all-zero
    // reports that pass for results, so it stops whatever the message file
    // holds.
    if (FindRunWeatherFile(RunFiles.RunWeatherPath).empty()) {
        platform::ShowMessage(WeatherNotFoundMessage(NameField(Farm().WeatherFileName)));
        throw CUserException();
    }
    // The loaders and the model take the farm's codes as they stand.
    CheckFarmCodes();
    LoadModelParameters();
    InitFarmType();
    ResetAnnualSummaries();

    // The parameter file and the optional file.
    routines.WriteParameterFile(RunFiles.RunOutputBase);
    routines.OpenOptionalFile(RunFiles.RunOutputBase);

    // The herd and the housing.
    if (GENERAL.FarmType == FarmTypes::Dairy) routines.SetUpDairyHerd();
    if (GENERAL.FarmType >= FarmTypes::Beef) routines.SetUpBeefHerd();
    routines.SetUpHousing();
    CheckSiloDimensions();

    // The year count, read once. The annual tables hold 26 year slots:
    // a longer run simulates the first 26 years.
    if (run.NumberOfYears > kYearSlots) run.NumberOfYears = kYearSlots;
    const int years = run.NumberOfYears;
    RunFiles.LastRunYears = years;
    RunFiles.LastFirstWeatherYear = run.FirstWeatherYear;
    run.SimulationYear = 1;

    // The year loop.
    while (run.SimulationYear <= years) {
        Herd.YearStartFlag = 1;
        routines.ReadWeatherYear(RunFiles.RunWeatherPath, GENERAL, run.SimulationYear, run.FirstWeatherYear);
        if (GENERAL.OptionalTableFlags(OptionalTable::WeatherSummaries) > 0) routines.WriteWeatherSummary(GENERAL);
        BeginYear();
        routines.SimulateHerdYear();
        routines.SetUpSilos();
        routines.ManureProductionYear();
        routines.FarmBalanceYear();
        CheckYearResults(run.SimulationYear);
        CheckYearBooks(run.SimulationYear);
        WriteHeldWarnings();
        run.SimulationYear = run.SimulationYear + 1;
    }

    // The summary and the optional file.
    routines.WriteSummary(RunFiles.RunOutputBase, run.UnitSystem, run.NumberOfYears, GENERAL, FDCOW, MANURE);
    if (!routines.CloseOptionalFile()) throw CUserException();
}

void ReissueSummary() {
    const SimulationRoutines routines = Routines();
    GetRunFileNames(RunFiles.ReissueWeatherPath, RunFiles.ReissueOutputBase);
    // The farm record may have been replaced since the run.
    CheckFarmCodes();
    LoadModelParameters();
    // The stored results are those of the years the last run simulated,
    // whatever year count the farm record holds now.
    RunControl& run = GENERAL.RunControl;
    run.NumberOfYears = RunFiles.LastRunYears;
    run.FirstWeatherYear = RunFiles.LastFirstWeatherYear;
    routines.WriteSummary(RunFiles.ReissueOutputBase, run.UnitSystem, run.NumberOfYears, GENERAL, FDCOW,
                          MANURE);
}

// ---------------------------------------------------------------------------
// Run set-up
// ---------------------------------------------------------------------------

void InitModelState() {
    // The three records and the shared blocks of the herd, the manure chain
    // and the layered media.
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Herd = HerdState{};
    Chain = ManureChainState{};
    Soil = SoilState{};
    RunFiles = RunFileState{};

    // What routines keep for themselves from one call to the next.
    ResetHerdYearState();
    ResetDairyHerdState();
    ResetBeefHerdState();
    ResetModelMessageState();
    ResetUnitConversionState();
    ResetManureYearState();
    ResetHousingEmissionsState();
    ResetBeddedPackState();
    ResetDryLotState();
    ResetManureStackState();
    ResetSlattedFloorPitState();
    ResetLiquidStorageState();
    ResetResponseFunctionState();
    ResetSoilWaterState();
    ResetSoilNitrogenState();
    ResetNutrientCyclingState();
    ResetPastureSoilState();
    ResetStackGasState();
}

void LoadModelParameters() {
    const SimulationRoutines routines = Routines();
    routines.LoadHerdInputs(FDCOW);
    routines.LoadCropInputs(GENERAL);
    routines.LoadManureInputs(MANURE);
}

void GetRunFileNames(std::string& weatherName, std::string& outputBase) {
    const FarmRecord& farm = Farm();
    weatherName = NameField(farm.WeatherFileName);
    const std::string found = FindRunWeatherFile(weatherName);
    if (!found.empty()) {
        weatherName = found;
    } else {
        ReportModelMessage(kWeatherNotFound, 0, 0, "");
    }
    outputBase = NameField(farm.OutputBaseName);
    // No output file is named ".RPT" or written outside the data folder.
    const std::string problem = OutputNameProblem(outputBase);
    if (!problem.empty()) {
        platform::ShowMessage(problem);
        throw CUserException();
    }
}

void InitFarmType() {
    FdcowRecord& herd = FDCOW;
    ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    const int farmType = GENERAL.FarmType;
    // Every routine of the run chooses its branch by the farm type: one
    // outside the four types (a hand-edited file) would run a dairy as a
    // beef farm, or no herd set-up at all, and stop the pasture routines.
    if (farmType < FarmTypes::Crop || farmType > FarmTypes::BeefBackgrounding)
        StopForFarmValue(kFarmTypeOutOfList, "FarmType", "farm type", farmType);

    if (farmType == FarmTypes::Crop) {
        Herd.HerdBreedRow = 1;
        herd.NumberOfCows = 0;
        herd.NumberOfOlderHeifers = 0;
        herd.NumberOfYoungHeifers = 0;
        GENERAL.LactationGroupCount = 1;
        herd.ForageUseCode = 1;
        herd.HerdOption = 0;
        herd.DairyBreed = 1;
        herd.LactationGroupShares = {};
        herd.FirstLactationPercent = 0.0f;
        herd.TargetMilkYield = 0.0f;
        herd.OtherSupplementCode = 1;
        herd.MinimumHayShare = 0.0f;
        herd.PhosphorusFeedingLevel = 1.0f;
        for (float& factor : herd.MilkRequirementFactors) factor = 1.0f;
        herd.GroupTraits = {};
        for (ManureSystem system : Each<ManureSystem>()) {
            codes.CollectionMethod(system) = 1;
            MANURE.ManureType(system) = 1;
            codes.StorageType(system) = 1;
            for (AnimalGroup g : Each<AnimalGroup>()) MANURE.BeddingType(g, system) = 1;
            MANURE.BeddingAmount(system) = 0.0f;
        }
        MANURE.ManureFactors = {};
        GENERAL.PastureGrowthCurve = 0;
        Herd.TotalAnimals = 0.0f;
        GENERAL.MediumArea = {};
    } else if (farmType == FarmTypes::Dairy) {
        Herd.HerdBreedRow = 1;
        herd.NumberOfStockers = 0;
        herd.NumberOfFinishing = 0;
        Herd.FeederCattleWeight = 0.0f;
        Herd.FinishedCattleWeight = 0.0f;
        Herd.TotalAnimals =
            static_cast<float>(herd.NumberOfCows + herd.NumberOfOlderHeifers + herd.NumberOfYoungHeifers);
        GENERAL.MediumArea = {};
    } else if (farmType >= FarmTypes::Beef) {
        Herd.TotalAnimals =
            static_cast<float>(herd.NumberOfCows + herd.NumberOfOlderHeifers + herd.NumberOfYoungHeifers +
                               herd.NumberOfStockers + herd.NumberOfFinishing);
        if (herd.NumberOfStockers == 0 && herd.NumberOfFinishing == 0 &&
            GENERAL.CowHousing == HousingCode::None) {
            codes.CollectionMethod(ManureSystem::First) = CollectionCode::None;
            codes.CollectionMethod(ManureSystem::Second) = CollectionCode::None;
        }
        if (herd.BetaAgonist > 0 && herd.BetaAgonistValue == 0.0f) {
            herd.BetaAgonistValue = kDefaultBetaAgonistValue;
        }
        GENERAL.MediumArea = {};

        if (farmType == FarmTypes::BeefBackgrounding) {
            // The stockers are the backgrounding cattle, kept in the yearling places.
            herd.NumberOfOlderHeifers = herd.NumberOfStockers;
            for (BeefOption option : Each(BeefOption::GrainFed, BeefOption::Ionophore)) {
                herd.BeefManagement(option, BeefGroup::Yearlings) = herd.BeefManagement(option, BeefGroup::Stockers);
            }
            herd.NumberOfStockers = 0;
            for (BeefOption option : Each(BeefOption::GrainFed, BeefOption::Ionophore)) {
                herd.BeefManagement(option, BeefGroup::Stockers) = 0;
            }
        }
    }

    Herd.GroupMonthTables = {};
}

void StopForCodeOutsideList(const FarmCodeOutsideList& outside) {
    const std::string text = numio::Format("column %d %s %s (codes %s)", outside.column, outside.what,
                                           outside.code, outside.allowed);
    StopForFarmPlace(kCodeOutsideList, outside.member, text);
}

void CheckFarmCodes() {
    // The farm type decides which codes the farm uses.
    const int farmType = Farm().FarmType;
    if (farmType < FarmTypes::Crop || farmType > FarmTypes::BeefBackgrounding)
        StopForFarmValue(kFarmTypeOutOfList, "FarmType", "farm type", farmType);
    const std::optional<FarmCodeOutsideList> outside = FirstCodeOutsideList(Farm());
    if (outside) StopForCodeOutsideList(*outside);
    std::optional<FarmValueOutsideRange> beyond = FirstValueOutsideRange(Farm());
    if (!beyond) beyond = BeefDietBeyondIntake(Farm());
    if (beyond) {
        const std::string text = numio::Format("column %d %s %s (range %s)", beyond->column, beyond->what,
                                               beyond->value, beyond->range);
        StopForFarmPlace(kValueOutsideRange, beyond->member, text);
    }
}

void ResetAnnualSummaries() {
    for (int y = 1; y <= kYearSlots; ++y) {
        for (FeedUseRow row : Each(FeedUseRow::ForageProduced, FeedUseRow::ForageSold)) FDCOW.FeedUseRows(row, y) = 0.0f;
        for (ManureAnnualRow row : Each<ManureAnnualRow>()) MANURE.ManureAnnualRows(row, y) = 0.0f;
    }
    const int groups = GENERAL.LactationGroupCount;
    if (groups >= 1 && groups <= kLactationShares.rows()) {
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) {
            FDCOW.LactationGroupShares(g) = kLactationShares(groups, g);
        }
    }
}

void BeginYear() {
    const int year = GENERAL.RunControl.SimulationYear;
    FeedPropertyTable& feeds = FDCOW.FeedPropertyTable;

    // Feed stocks [t DM]: the farm's own crops of the year, and the bought
    // feeds on hand, which the year's balance counts as bought.
    static_assert(decltype(FDCOW.FeedAmounts)::size() == Position(Feed::UdpSupplement));
    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement))
        feeds(FeedProperty::Stock, f) = FDCOW.FeedAmounts(f);
    feeds(FeedProperty::Stock, Feed::Fat) = 0.0f;

    // This year's forage rows.
    for (ForageYearRow row : Each<ForageYearRow>()) GENERAL.ForageYearRows(row, year) = 0.0f;

    // The monthly pasture and the pasture's phosphorus and potassium.
    BuildMonthlyPasture();

    // The daily series of every record but the CO2 equivalents, which the
    // year balance rewrites whole.
    for (Gas gas : Each<Gas>()) {
        if (gas != Gas::Co2Equivalent) MANURE.Emissions(gas).Series = {};
    }

    // The manure chain's daily table.
    Chain.Manure.DailyTable = {};
}

SimulationRoutines SetSimulationRoutines(const SimulationRoutines& routines) {
    const SimulationRoutines previous = installed;
    installed = routines;
    return previous;
}
