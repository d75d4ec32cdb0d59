// The simulation's main routine and its run set-up: one call of SimulateFarm
// is one complete run of the farm held in the live farm record.
//
// Called by: the run sequence (DetermineEmissions, which "Determine
// Emissions" in the run dialog and the headless driver of the tests run:
// SimulateFarm) and the run dialog ("Show Output": ReissueSummary).
// Calls: InitModelState, GetRunFileNames, LoadModelParameters (the three
// loaders), InitFarmType, ResetAnnualSummaries, WriteParameterFile,
// OpenOptionalFile, SetUpDairyHerd or SetUpBeefHerd, SetUpHousing; each year
// ReadWeatherYear, WriteWeatherSummary (when the weather summaries are
// chosen), BeginYear, SimulateHerdYear, SetUpSilos,
// ManureProductionYear, FarmBalanceYear, CheckYearResults, CheckYearBooks; at the end
// WriteSummary and CloseOptionalFile.
//
// A weather file that is not found stops the run, also when the message file
// makes message 2 a warning or cannot be read. A fatal model message, a
// weather-file error or an output file that cannot be written shows its
// message box and throws CUserException out of
// SimulateFarm and ReissueSummary, with no further step (no summary, the
// optional file left for the caller to close).
// Both entry points must therefore be called inside the same exception frame.
#pragma once

#include <string>

#include "farmdata/farm_codes.h"
#include "records/records.h"
#include "records/table.h"

// ---------------------------------------------------------------------------
// Run state
// ---------------------------------------------------------------------------

// The file names of the run and of the last re-summary, and the years the
// last run simulated. The names are kept whole: a weather file found in the
// program folder carries that folder's path.
struct RunFileState {
    std::string RunWeatherPath;      // the weather file that the run reads every year
    std::string RunOutputBase;       // the output base name of the run
    std::string ReissueWeatherPath;  // the re-summary's weather-name twin (nothing reads it)
    std::string ReissueOutputBase;   // the output base name of the last re-summary
    int LastRunYears;                // years the last run simulated
    int LastFirstWeatherYear;        // the weather-file year of its simulated year 1
};

inline RunFileState RunFiles{};

// ---------------------------------------------------------------------------
// Entry points
// ---------------------------------------------------------------------------

// One complete run of the farm in `CurrentFarmRecord`: clears the model, loads
// the records, sets up the farm type, the herd and the housing, simulates
// `NumberOfYears` weather years (at most the 26 year slots of the annual
// tables) and writes the summary. A year whose results hold a value that is
// not finite stops the run at its end (CheckYearResults), and so does a year
// that does not keep its books of nitrogen and carbon (CheckYearBooks). After a normal end
// `SimulationYear` holds the year count + 1; with no year to simulate the
// summary is still written.
void SimulateFarm();

// Writes the reports again from the results of the last run, in the unit
// system now chosen in the farm record, without simulating: looks the
// weather file up again, reloads the records' inputs from the farm record
// and calls WriteSummary for the years the last run simulated.
void ReissueSummary();

// ---------------------------------------------------------------------------
// Run set-up
// ---------------------------------------------------------------------------

// Returns the whole model to zero before a run: the three records, the shared
// herd, manure-chain and soil blocks, and the private state of every routine
// that keeps something from one call to the next (including the model-message
// lookup's), so that a run never depends on the run before it.
void InitModelState();

// Fills the input members of FDCOW, GENERAL and MANURE from the farm record
// (LoadHerdInputs, LoadCropInputs, LoadManureInputs, in this order).
void LoadModelParameters();

// The run's weather file and output base name from the farm record. A weather
// file that is not found under its own name is looked for in the program
// folder and then named with that folder's path; when it is in neither place
// model message 2 is reported and the farm record's name is kept. An output
// base name that cannot name the files (empty, holding a folder separator or
// beginning with a dot) is shown (OutputNameProblem) and stops the run with
// CUserException.
void GetRunFileNames(std::string& weatherName, std::string& outputBase);

// Adjusts the freshly loaded inputs to the farm type: clears the herd of a crop
// farm, counts `TotalAnimals`, moves the stockers of a farm type 4 farm into
// the backgrounding places, and clears `GroupMonthTables`.
void InitFarmType();

// Stops the run (fatal model message 82, CUserException) when the farm
// record's farm type is not one of the four, since it decides which codes and
// values the farm uses; then (fatal model message 87) when the farm uses a
// code outside its list (FirstCodeOutsideList), naming its line and column,
// the code and the codes of its list: "...: line 5 column 9 soil type 13
// (codes 1 to 12)". Then stops it (fatal message 91) when a value whose
// range holds only on some farms lies outside it on this farm
// (FirstValueOutsideRange): "...: line 54 column 2 mature weight 0.001
// (range 100 to 2000)". Called before the loaders copy the farm record into
// the model records, since they and the model take the codes as they stand.
void CheckFarmCodes();

// Stops the run (fatal model message 87, CUserException) for a code outside
// its list, naming its line and column, the code and the codes of its list.
[[noreturn]] void StopForCodeOutsideList(const FarmCodeOutsideList& outside);

// Clears the annual feed-use and manure rows of every year slot and sets the
// first three lactation-group shares by `LactationGroupCount`.
void ResetAnnualSummaries();

// The start of a simulated year: feed stocks from `FeedAmounts` (tonnes), this
// year's forage rows cleared, the monthly pasture and the pasture's
// phosphorus and potassium (BuildMonthlyPasture), and the daily emission
// series (all but the CO2-equivalent record) and the manure chain's daily
// table cleared.
void BeginYear();

// ---------------------------------------------------------------------------
// Routines of other units that the run calls
// ---------------------------------------------------------------------------

// The routines SimulateFarm and ReissueSummary call outside this unit. They
// are the model's own unless replaced; tests put recording stand-ins in their
// place to watch the order of a run.
struct SimulationRoutines {
    void (*LoadHerdInputs)(FdcowRecord& fdcow);
    void (*LoadCropInputs)(GeneralRecord& general);
    void (*LoadManureInputs)(ManureRecord& manure);
    void (*WriteParameterFile)(const std::string& outputBase);
    void (*OpenOptionalFile)(const std::string& outputBase);
    void (*SetUpDairyHerd)();
    void (*SetUpBeefHerd)();
    void (*SetUpHousing)();
    void (*ReadWeatherYear)(const std::string& fileName, GeneralRecord& general, int simulationYear,
                            int firstWeatherYear);
    void (*WriteWeatherSummary)(const GeneralRecord& general);
    void (*SimulateHerdYear)();
    void (*SetUpSilos)();
    void (*ManureProductionYear)();
    void (*FarmBalanceYear)();
    void (*WriteSummary)(const std::string& outputBase, const int& unitSystem, const int& numberOfYears,
                         GeneralRecord& general, FdcowRecord& fdcow, ManureRecord& manure);
    bool (*CloseOptionalFile)();
};

// Installs the routines and returns the previous ones; a null entry stands for
// the model's own routine.
SimulationRoutines SetSimulationRoutines(const SimulationRoutines& routines);
