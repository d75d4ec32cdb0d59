// The application state that the run dialog sets and the simulation and the
// report writers read: the live farm record, the four output switches, the
// results flag, the stop request, the three table choices and the output
// title. One run or re-summary at a time touches them, on the one thread.
#pragma once

#include <initializer_list>
#include <string>

#include "farmdata/farmrecord.h"
#include "records/table.h"

// The one live farm record (owned by the main frame; tests and the headless
// driver own their own). Every dialog, the run dialog and the loaders reach
// the record through it.
inline FarmRecord* CurrentFarmRecord = nullptr;

// The live farm record, or an all-zero record while none is loaded.
inline const FarmRecord& CurrentFarm() {
    static const FarmRecord none{};
    return CurrentFarmRecord != nullptr ? *CurrentFarmRecord : none;
}

// The loaded farm file's name and extension, without its folder (the
// application's m_farmFileName), printed in the report file's header.
inline std::string FarmFileName;

// Output switches, set by the run dialog before a run.
inline int OptionalOutputEnabled = 0;
inline int ReportOutputEnabled = 0;
inline int SummaryOutputEnabled = 0;
inline int ParameterOutputEnabled = 0;

// Set when a run's reports are complete.
inline int ResultsAvailable = 0;

// The unit system (1 metric, 2 English) that the statistics of the last
// summary hold, set beside `ResultsAvailable`. The chart windows label the
// results by it, never by the farm record's unit byte, which the run dialog
// can change without a new summary.
inline int ResultsUnits = 0;

// Set by the run dialog's Cancel during a run. The run sequence reads it
// when a run ends early (EndFailedRun): a run the user stopped ends without
// the fatal-run message, and the flag is cleared for the next run.
inline int RunStopRequested = 0;

// Entries of `ReportTableChoice`: the report file's tables, then its append flag.
enum class ReportChoice : int {
    FeedUse = 1,
    ManureProduction = 2,
    Balances = 3,  // the nitrogen and the carbon balance
    Ammonia = 4,
    HydrogenSulfide = 5,
    Voc = 6,
    Greenhouse = 7,     // methane, nitrous oxide and biogenic carbon dioxide
    CarbonDioxide = 8,  // selects nothing: the greenhouse gas entry writes its table
    Append = 9,
    kCount = Append,
};

// Entries of `SummaryTableChoice`: the summary file's sections, then its append flag.
enum class SummaryChoice : int {
    FeedUse = 1,
    Ammonia = 2,
    HydrogenSulfide = 3,
    Voc = 4,
    Greenhouse = 5,
    CarbonDioxide = 6,  // no rows of its own
    Footprints = 7,
    Append = 8,
    kCount = Append,
};

// Entries of `ParameterTableChoice`: the parameter file's four tables, its
// append flag and one entry that nothing reads.
enum class ParameterChoice : int {
    Feeds = 1,
    SoilAndPasture = 2,
    Herd = 3,
    Manure = 4,
    Append = 5,
    Unread = 6,  // has no box; its dialog moves it unchanged
    kCount = Unread,
};

// Which tables each report file holds (1 selects) and whether the file is
// appended to. Not stored: every start-up resets them.
inline AxisTable<int, ReportChoice> ReportTableChoice{};
inline AxisTable<int, SummaryChoice> SummaryTableChoice{};
inline AxisTable<int, ParameterChoice> ParameterTableChoice{};

// Whether a run adds to an existing report, summary or parameter file
// (the append entry of its table choice is 1) rather than writing it afresh.
inline bool ReportFileAppended() {
    return ReportTableChoice(ReportChoice::Append) == 1;
}
inline bool SummaryFileAppended() {
    return SummaryTableChoice(SummaryChoice::Append) == 1;
}
inline bool ParameterFileAppended() {
    return ParameterTableChoice(ParameterChoice::Append) == 1;
}

// The run's output title (at most 80 characters), printed by the report writers.
inline std::string OutputTitle;

// Sets `choice` to 1 for the entries listed and to 0 for every other entry.
template <Axis Choice>
void ChooseOnly(AxisTable<int, Choice>& choice, std::initializer_list<Choice> chosen) {
    choice = {};
    for (Choice entry : chosen) choice(entry) = 1;
}

// Sets the three table choices to their start-up defaults, the entries
// listed chosen; no file is appended to.
inline void SetDefaultTableChoices() {
    ChooseOnly(ReportTableChoice, {ReportChoice::Ammonia, ReportChoice::HydrogenSulfide, ReportChoice::Voc,
                                   ReportChoice::Greenhouse, ReportChoice::CarbonDioxide});
    ChooseOnly(SummaryTableChoice, {SummaryChoice::Ammonia, SummaryChoice::Voc, SummaryChoice::Greenhouse,
                                    SummaryChoice::CarbonDioxide, SummaryChoice::Footprints});
    ChooseOnly(ParameterTableChoice,
               {ParameterChoice::Feeds, ParameterChoice::SoilAndPasture, ParameterChoice::Herd,
                ParameterChoice::Manure, ParameterChoice::Unread});
}
