// The check of a simulated year's books, once at its end, after the check
// for results that are not finite: the herd's nitrogen and carbon, the
// manure's dry matter, the nitrogen the manure chain received, the manure's
// nitrogen and carbon, each month's excretion and no mass flow below none.
//
// Every farm the model accepts must keep its books: nitrogen and carbon go
// in as feed, bedding and imported manure and leave as milk, animals,
// manure, gases and exports, and no flow of them is below none. A year that
// breaks one (from an input the model cannot simulate that no earlier check
// refused) would print a farm that creates or destroys mass as if it were a
// result. The run stops at the end of that year with a fatal message naming
// the year, the book, both sides with their figures, the inputs the book
// comes from and the warnings of the year that led there, so that a run that
// ends normally keeps its books. Each input is named with the sections and
// lines of the farm file that hold it, as the reader's field list places the
// members of the farm record it stands for.
//
// Each book compares two sides that different code works out, so that a
// fault upstream of either side breaks it (the carbon rows 1 to 16 are in
// tonnes once the year closes, the rest in kg). Book by book, what it
// compares and what it catches:
//   - the herd's nitrogen, on a farm whose manure chain ran (manure was
//     collected or deposited). Compares what the herd's monthly records
//     excreted and kept in milk and growth over the year, as the feeding
//     routines booked them portion by portion (with the 3 % and the
//     bedding's nitrogen that the manure year adds to the excreta and the
//     finishing cattle's growth it moves from them), against the N fed that
//     the feeding routines totalled from the feeds eaten, with the same 3 %,
//     the farm's own bedding and the nitrogen the herd's bodies gave up as
//     they lost weight. Catches a month that excretes nitrogen no feed
//     brought, milk or growth that no longer takes its nitrogen from the
//     excreta, growth taken twice, a ration whose nitrogen is lost;
//   - the herd's carbon, where the chain ran. Compares the excreted carbon
//     of the year's close (feed carbon eaten less the enteric methane, milk
//     and animals and respiration rows) against the carbon the manure chain
//     took from the herd (the feed carbon less milk and animals and what the
//     housed and grazing herds gave off, day by day, less the bedding's).
//     Catches a gas of the herd booked in one place and not the other, and
//     excreted carbon below none;
//   - the manure's dry matter, where the chain ran. Compares the manure
//     collected in housing and deposited on pasture and what a digester
//     turned into gas against the dry matter the herd excreted by the
//     feeding routines' totals of intake, digested dry matter and urine, and
//     the year's bedding; and a dairy herd none of whose portions left the
//     housing (it is not out of doors all year) must leave none on pasture.
//     Catches a housed share that passes 1 or stays short of it for a herd
//     that never grazes, manure made or lost between the herd and housing;
//   - the nitrogen the manure chain received, where the chain ran.
//     Compares the excreta's nitrogen as the housing and the pasture took it
//     in, day by day, with two terms of their own that part it from the
//     manure N produced (the months' excretion over the feeding periods'
//     days beyond the chain's calendar days, and the nitrogen the herd's
//     months kept in milk and growth, less what its bodies gave up, beyond
//     the N in milk and meat that left the farm), against the manure N
//     produced that the manure year works out from the N fed less the N in
//     milk and meat. Catches a chain that takes in more or less than the
//     herd excreted (TAN taken twice, a day's excreta lost), and a manure N
//     produced that the excreta do not hold;
//   - the manure's nitrogen. Compares the manure N produced and the
//     imported manure N against what left the manure (the ammonia of the
//     housing, the storage, the field and the pasture as the daily emission
//     series hold it, less the fertiliser's cropland ammonia; the nitrous
//     oxide of housing and storage as its daily series hold it; the nitric
//     oxide and dinitrogen of the lots, packs, stacks and stores; the
//     exported manure; what it gave the crops; the pasture's manure that an
//     export of the housed manure leaves out of the crops' manure). Catches
//     gases whose rows and series differ, and nitrogen given the crops or
//     exported that the manure never held. The N available to crops is what
//     the manure N produced leaves after the losses: by itself it can only
//     be found below none, which the flows below catch; the book above gives
//     this one a side the chain worked out day by day. The chain's stores
//     (pits, liquid stores, stacks) are emptied onto the fields within the
//     year they fill, so no store carries nitrogen from one year's book into
//     the next;
//   - the manure's carbon: its methane, respiration, storage carbon dioxide
//     and export hold no more than the carbon it came in as, excreted C +
//     own bedding C + imported manure C. One-sided: the manure's carbon
//     left in the soil is not booked. Catches a store or a field that gives
//     off carbon the manure never held;
//   - each month of the herd's excretion records: its excreted, fecal and
//     urine nitrogen at or above none (a month below none is not mended by
//     a year above it). Catches a ration that feeds a month's milk and
//     growth from nitrogen it does not hold;
//   - no flow of the year below none: each feed's use, the feed intake and
//     the feeds produced and grazed, the milk per cow or net weight sold,
//     N fed, the manure collected, deposited and handled, the herd's milk
//     and its excreted N, every nitrogen row and every carbon row (a table
//     over each axis says, row by row, which it looks at and why it passes
//     over the others: the herd's nitrogen efficiency, a share of N fed, and
//     the rows no routine books). The rows that may be below none by their
//     meaning are not looked at: the feeds and minerals "sold" (negative
//     when bought), the balances and surpluses, the net biogenic carbon
//     dioxide.
//     Catches what the books that a remainder closes cannot: the N
//     available to crops below none, a store's loss below none.
//
// Tolerance of each comparison: 1e-3 of the larger side plus 1 kg (of N,
// C or dry matter). The sides are float sums of up to some hundred
// thousand terms (days, groups, feeds, layers): rounding that cancels
// mostly leaves them within about 1e-5 of each other, and 1e-3 leaves room
// for the worst of it, while a fault that creates or loses mass is seen as
// soon as it reaches a thousandth of the book. The kilogram covers the
// books of a farm with next to nothing in them. A flow is below none when
// it is below minus the same tolerance of its own book (a loss of the
// manure chain, of the nitrogen the chain received; the feed carbon, of the
// carbon eaten; a month's excretion, of the herd's daily N fed): some flows
// are the difference of two large sums of their book (the ammonia of a
// store is the nitrogen that came in less the nitrogen left in it), which
// rounding alone may leave a little below 0.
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
// manure chain received, the manure's nitrogen and carbon, then the months
// and the flows); none when the year keeps its books.
std::vector<BrokenBook> BrokenYearBooks(int year);

// Stops the run when BrokenYearBooks(year) finds a book: fatal model message
// 92 with the year, the books (at most three, and how many more there are),
// both sides of each, the inputs each comes from and the warnings held for
// the year (at most ten, and how many more there are), then CUserException,
// also when the message file cannot be read or does not make the message
// fatal.
void CheckYearBooks(int year);
