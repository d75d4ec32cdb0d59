// The check of a simulated year's books, once at its end, after the check
// for results that are not finite: the herd's nitrogen and carbon, the
// manure's dry matter, the nitrogen the manure chain received, the milk and
// animals sold, the lot soil's nitrogen, the stacks' added material's
// nitrogen, the manure's nitrogen and carbon, each month's excretion and
// no mass flow below none. A year that breaks one stops the run (model
// message 92). What each book compares, what it catches, the inputs it names
// and its tolerance: docs/checks.md, "The books" and "Tolerance and message".
//
// What the two sides of each book read, and the code they share (a fault in
// shared code moves both sides alike, and the book cannot see it):
//   - the herd's nitrogen. Left: Herd.MonthlyExcretedN and MonthlyKeptN, as
//     each portion of FeedDairyGroup, FeedBeefGroup and SuckleBeefCalves
//     booked them, with the 3 % and the bedding's nitrogen AddBeddingNitrogen
//     adds and the growth AdjustForFinishing moves from the excreted to the
//     kept. Right: the N fed row, FarmBalanceYear's copy of
//     GroupNutrientTotals' nitrogen, which the same portions summed; the own
//     bedding row; Herd.BodyNitrogenGivenUp of the same portions. Shared: the
//     portions' N eaten and the bedding's N; the book sees what a portion
//     books to the months beside what it ate;
//   - the herd's carbon. Left: the excreted carbon row, FarmBalanceYear's
//     feed carbon eaten less the enteric methane and respiration rows that
//     the barn's and the pasture's gases booked, less the milk and animals
//     row. Right: Chain.Manure.ManureCarbon, YearManureCarbon's feed carbon
//     eaten less the same milk and animals row and HousedHerdGasCarbon and
//     GrazingHerdGasCarbon, summed day by day before those gases run.
//     Shared: FeedCarbonEaten and the milk and animals row (which the book
//     of the milk and animals sold holds);
//   - the manure's dry matter. Left: the collected and pasture manure rows
//     of CollectYearManure (H and 1 - H of the excreted dry matter and
//     bedding) and the digester's. Right: ExcretedDryMatter of the same
//     intake, digested dry matter and urine, and YearBeddingDryMatter. Shared:
//     all but the housed share H and the digester; the book sees a share
//     outside 0 to 1 and dry matter a digester made, and its second part
//     Herd.HousedLiveWeightFed against the pasture manure;
//   - the nitrogen the manure chain received. Left: Chain.Manure's
//     HousedNitrogenReceived and PastureNitrogenReceived, the daily chain's
//     own intake of the months' excretion, with the months' kept N less the
//     N in milk and meat row. Right: the manure N produced row of
//     RunManureYear, 1.03 x GroupNutrientTotals' nitrogen + bedding less the
//     N in milk and meat. Shared: the N in milk and meat, on both sides, so
//     that the book cannot see it;
//   - the milk and animals sold. Left: Chain.Manure.MilkNitrogenSold, the
//     milk's N of MilkAndAnimalsOfYear (the milk FeedDairyHerd summed group by
//     group at its fat); the carbon of milk and animals row less
//     kLiveWeightCarbon x Chain.Manure.LiveWeightSold; the N in milk and meat
//     row, FarmBalanceYear's copy of what ManureProductionYear booked sold,
//     less the milk's N. Right: Herd.MonthlyKeptN's milk, as
//     NitrogenOfPortion kept it, within the band of LactationMilkFatRange;
//     kLiveWeightNitrogen x LiveWeightSold + Chain.Manure.FinishingNitrogen.
//     Shared: the milk each portion gave (the months' N is kMilkNitrogen of
//     it, the year's its fat's share), and for the animals the weight sold
//     and its constant, so that the animals' part sees only nitrogen booked
//     sold beside what the weight sold holds;
//   - the lot soil's nitrogen, one-sided. Left: the lot soil row, as the
//     manure's nitrogen reads it, and Chain.Manure.LotSoilNitrogenLeft, the
//     soil's own pools at each lot's last day (less the day's denitrified
//     share they give up the next day). Right:
//     Chain.Manure.LotSoilNitrogenHeld, the starting nitrate SetUpLotOrPack
//     and the N MineraliseManure put into those pools, over the lot's area.
//     Shared: the pools, whose losses the row books; the book sees gases
//     booked beyond what the pools lost (the soil's N given off twice), not
//     gases the row leaves out;
//   - the stacks' added material's nitrogen. Left: the added material row
//     of StackContents. Right: Chain.Manure.PilesAddedNitrogen, what the
//     piles' organic N took up at their forming. Shared: the amount and its
//     nitrogen share (line 118, the straw's or the nitrogen amendment's);
//     the book sees the row booked other than the piles took it, or not;
//   - the manure's nitrogen. Left: the manure N produced row,
//     Chain.Manure.ImportedManureN and, each on its own, the nitrogen the
//     herd did not excrete: the lot soil row (what the dry lots' soil gave
//     off, at its share of each pool, as NitrifyLot, the nitrate pools, the
//     layer gases and DryLotAmmonia took it) and the stacks' added material
//     row (StackContents). Right: the ammonia of the daily emission series
//     (less the fertiliser's cropland ammonia row) and the nitrous oxide
//     series of housing and storage; the other loss rows; the exported N;
//     the N available to crops row. Shared: the produced row, the inputs
//     beside it and the loss rows, of which the N available to crops is the
//     remainder; the book sees the ammonia and nitrous oxide rows against
//     the series and the export's arithmetic;
//   - the manure's carbon, one-sided: the rows of its methane, respiration,
//     storage carbon dioxide and export against the excreted, own bedding
//     and imported manure rows;
//   - a month below none, a flow below none: each against 0.
//
// Called by: SimulateFarm, after each year's CheckYearResults.
// Calls: HeldWarningLines, ReportModelMessage, FarmFileLineOf (the
// places of the inputs a book names).
#pragma once

#include <string>
#include <vector>

#include "records/feeds.h"
#include "records/table.h"

// A book of a simulated year that does not close: which book, its two
// sides, each with its terms and figures and their unit, and the inputs of
// the farm file it comes from.
struct BrokenBook {
    std::string book;      // "the herd's nitrogen", "a flow below none"
    std::string left;      // "manure N produced + N in milk and meat = -746 + 2125 = 1379 kg N"
    std::string relation;  // what the left side is to the right: "not", "more than", "below"
    std::string right;     // "1.03 x N fed + N of the farm's own bedding = 1.03 x 1258 + 83 = ..."
    std::string from;      // "the crude protein of the feeds (FEED INFORMATION, lines 72 to 107) and ..."
};

// The units of the flows the check looks at.
enum class FlowUnit : int {
    TonnesDm = 1,
    Tonnes = 2,
    Kg = 3,
    KgN = 4,
    KgC = 5,
    KgNPerDay = 6,
    kCount = KgNPerDay,
};

// The printed name of each unit, and the name of each feed's use: tables
// over their axes, so that a unit or a feed added stops the build until it
// has its name.
using FlowUnitNames = AxisTable<const char*, FlowUnit>;
using FeedUseNames = FeedTable<const char*>;

// The books of simulated year `year` that do not close, in the order above
// (the herd's nitrogen and carbon, the manure's dry matter, the nitrogen the
// manure chain received, the milk and animals sold, the manure's nitrogen
// and carbon, then the months and the flows); none when the year keeps its
// books.
std::vector<BrokenBook> BrokenYearBooks(int year);

// Stops the run when BrokenYearBooks(year) finds a book: fatal model message
// 92 with the year, the books (at most three, and how many more there are),
// both sides of each, the inputs each comes from and the warnings held for
// the year (at most ten, and how many more there are), then CUserException,
// also when the message file cannot be read or does not make the message
// fatal.
void CheckYearBooks(int year);
