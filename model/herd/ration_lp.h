// The ration linear programme: what one animal group eats in one feeding
// period (dairy) or month (beef), formulated as a small big-M simplex.
//
// Called by: FeedDairyGroup (dairy periods), FeedBeefGroup (beef months),
// the beef herd's stops.
// Calls: DairyRequirements, BeefRequirements, ModelMessage,
// StopNamingFarmValues.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/herd_state.h"
#include "records/records.h"
#include "records/table.h"

// ---------------------------------------------------------------------------
// The tableau
// ---------------------------------------------------------------------------

// Constraint rows of the ration programme and its five structural columns:
// x1 forage mix, x2 grain, x3 crude-protein supplement, x4 undegradable-
// protein supplement, x5 fat (kg DM per animal and day).
inline constexpr int kLpRows = 9;
inline constexpr int kLpStructural = 5;
// Room for two auxiliary columns on every row: a row whose right-hand side
// had to be negated may turn from <= into >= and then needs two.
inline constexpr int kLpColumns = kLpStructural + 2 * kLpRows;

using LpTableau = Table2<double, kLpRows, kLpColumns>;  // A(row, column)
using LpRowValues = Table<double, kLpRows>;             // b
using LpColumnValues = Table<double, kLpColumns>;       // c
using LpRowIndex = Table<int, kLpRows>;                 // basis, own column, row type

// Row senses.
namespace RowType {
enum : int { LessOrEqual = 1, Equal = 2, GreaterOrEqual = 3 };
}

// Cost of an artificial column: -9e9 computed in single precision and held
// in double. An artificial basic column is recognised by this exact cost.
inline constexpr double ArtificialPenalty = static_cast<double>(-9.0e9f);

// Adds the auxiliary columns of `row` (a slack for <=, an artificial for =,
// an artificial and a surplus for >=) and makes the first of them basic in
// the row; columnCount grows by one or two. A negative right-hand side is
// reported (message 42) and the row is negated with its sense flipped; an
// unknown row type is reported (message 41).
void AddSlackColumns(LpTableau& A, LpRowValues& b, LpColumnValues& c, LpRowIndex& basis,
                     LpRowIndex& ownColumn, LpRowIndex& rowTypes, const int& row, int& columnCount);

// Maximises c x over the tableau in place (dense big-M simplex, most
// negative reduced cost enters, minimum ratio leaves with a lexicographic
// tie-break). status 0: a solution (or message 43, 45, 46 with a feasible
// basis); -1: infeasible (an artificial left at a non-zero level) or the
// pass limit reached (message 44). On return basis(i) has the value b(i).
// The messages of both routines name the simulated year
// (GENERAL.RunControl.SimulationYear); message 45 gives the first tied row
// as its value and the second in its text ("and row 5").
void SolveSimplex(const int& rowCount, const int& columnCount, LpTableau& A, LpRowValues& b,
                  LpColumnValues& c, LpRowIndex& basis, LpRowIndex& ownColumn, LpRowIndex& rowTypes,
                  int& status);

// ---------------------------------------------------------------------------
// The ration
// ---------------------------------------------------------------------------

// Formulates the ration of `group` for `period` (dairy feeding period or beef
// month): the forage mix of pasture, silage, hay and grain-crop silage in
// the given shares, the grain feed, both protein supplements and fat. Raises
// tableRow by one and fills that row of the ration table (kg DM per animal
// and day by feed) and columns 16-18 of the diet table; dairy: the milk fed
// into GroupTraits, lowered in 0.5 % steps until a ration exists; beef: the
// group's gain ratio, lowered in 5 % steps. requirementOutput is handed to
// the requirement routine (dairy: fecal protein [kg/animal/day]). The run
// stops (model message 97) when the ration found holds, at the feeds' own
// net energy and with the milk a suckling calf drinks, less than half the
// net energy the group needs to keep itself.
void FormulateRation(const AnimalGroup& group, const int& period, const float& silageShare,
                     const float& grainCropSilageShare, const float& pastureShare, const float& hayShare,
                     const Feed& silageFeed, const Feed& hayFeed, const Feed& grainFeed, int& tableRow,
                     RationTableType& rationTable, DietTableType& dietTable, float& requirementOutput);

// What the stops of the run call the animals of `group` on this farm
// ("early-lactation cows", "finishing cattle", "backgrounding cattle").
const char* HerdGroupName(AnimalGroup group);

// The value of the farm-file member `member` (FarmFileField's name) as the
// farm file holds it, for a stop to name; 0 for a name the file has no
// field of.
double FarmFileValue(std::string_view member);

// The farm-file values the herd's rations come from, with their lines, as a
// stop names them: "their rations come from the feeds (lines 72 to 107) and
// the pasture seasons (lines 32 to 36), line 57 feed efficiency adjustment
// 2, line 51 protein feeding level 300 %, line 49 crude protein supplement
// 0, undegradable protein supplement 0, other supplement 1"; the feed
// efficiency adjustment only `withFeedEfficiency` (a stop that names it
// first leaves it out here).
std::string RationInputsText(bool withFeedEfficiency);

// The members of those values (FarmFileField's names), whose places a stop
// names (StopNamingFarmValues).
std::vector<std::string> RationInputMembers();

// ---------------------------------------------------------------------------
// Requirement routines
// ---------------------------------------------------------------------------

// The requirement routines FormulateRation calls: DairyRequirements and
// BeefRequirements unless replaced. Tests put stand-ins in their place to
// pose programmes with known right-hand sides.
using DairyRequirementRoutine = void (*)(const AnimalGroup& group, const int& period, const int& intakeMode,
                                         const float& grazingShare, const float& energyDensity,
                                         const float& milk, float& fecalProtein, const float& intake,
                                         DairyRequirementTable& rows, float& levelFactor);
using BeefRequirementRoutine = void (*)(const AnimalGroup& group, const int& month, const int& mode,
                                        const float& pastureShare, const float& energyDensity, float& milk,
                                        float& requirementOutput, const float& intake);

struct RequirementRoutines {
    DairyRequirementRoutine dairy;
    BeefRequirementRoutine beef;
};

// Installs the routines and returns the previous ones; a null entry restores
// the model's own routine.
RequirementRoutines SetRequirementRoutines(RequirementRoutines routines);
