// The check of a simulated year's books, once at its end, after the check
// for results that are not finite: the herd's nitrogen and carbon, the
// manure's carbon, and no mass flow below none.
//
// Every farm the model accepts must keep its books: nitrogen and carbon go
// in as feed, bedding and imported manure and leave as milk, animals,
// manure, gases and exports, and no flow of them is below none. A year that
// breaks one (from an input the model cannot simulate that no earlier check
// refused) would print a farm that creates or destroys mass as if it were a
// result. The run stops at the end of that year with a fatal message naming
// the year, the book, both sides with their figures and the warnings of the
// year that led there, so that a run that ends normally keeps its books.
//
// The books, on the year's rows as the year's close leaves them (carbon rows
// 1 to 16 in tonnes, the rest in kg):
//   - the herd's nitrogen, on a farm whose manure chain ran (manure was
//     collected or deposited): manure N produced + N in milk and meat =
//     1.03 x N fed + N of the farm's own bedding (the manure chain takes the
//     feed's nitrogen with 3 % more, kManureNitrogenPerNitrogenEaten);
//   - the herd's carbon: carbon of the feed eaten = enteric methane C +
//     milk and animals C + animal respiration C + excreted C;
//   - the manure's carbon: its methane, respiration, storage carbon dioxide
//     and export hold no more than the carbon it came in as, excreted C +
//     own bedding C + imported manure C;
//   - no flow below none: each feed's use, the feed intake and the feeds
//     produced and grazed, the milk per cow or net weight sold, N fed, the
//     manure collected, deposited and handled, the herd's milk and its
//     excreted N, every nitrogen row that is a flow (manure N, its losses in
//     each place, N available to crops, leached, denitrified, bought, sold,
//     exported, in milk and meat, in bedding) and every carbon row that is a
//     flow (feed, bedding, imported and exported manure, methane,
//     respiration, milk and animals, excreted). The rows that may be below
//     none by their meaning are not looked at: the feeds and minerals "sold"
//     (negative when bought), the balances and surpluses, the net biogenic
//     carbon dioxide.
//
// Tolerance of each comparison: 1e-3 of the larger side plus 1 kg (of N,
// C or dry matter). The sides are float sums of up to some hundred
// thousand terms (days, groups, feeds, layers): rounding that cancels
// mostly leaves them within about 1e-5 of each other, and 1e-3 leaves room
// for the worst of it, while a fault that creates or loses mass is seen as
// soon as it reaches a thousandth of the book. The kilogram covers the
// books of a farm with next to nothing in them. A flow is below none when
// it is below minus the same tolerance of the year's largest flow in its
// unit (N fed, the feed carbon eaten, the feed or manure dry matter): some
// flows are the difference of two large sums (the ammonia of a store is the
// nitrogen that came in less the nitrogen left in it), which rounding alone
// may leave a little below 0.
//
// Called by: SimulateFarm, after each year's CheckYearResults.
// Calls: HeldWarningLines, ReportModelMessage.
#pragma once

#include <string>
#include <vector>

// A book of a simulated year that does not close: which book, and its two
// sides, each with its terms and figures and their unit.
struct BrokenBook {
    std::string book;      // "the herd's nitrogen", "a flow below none"
    std::string left;      // "manure N produced + N in milk and meat = -746 + 2125 = 1379 kg N"
    std::string relation;  // what the left side is to the right: "not", "more than", "below"
    std::string right;     // "1.03 x N fed + N of the farm's own bedding = 1.03 x 1258 + 83 = ..."
};

// The books of simulated year `year` that do not close, in the order above
// (the herd's nitrogen, its carbon, the manure's carbon, then the flows);
// none when the year keeps its books.
std::vector<BrokenBook> BrokenYearBooks(int year);

// Stops the run when BrokenYearBooks(year) finds a book: fatal model message
// 92 with the year, the books (at most three, and how many more there are),
// both sides of each and the warnings held for the year (at most ten, and
// how many more there are), then CUserException, also when the message file
// cannot be read or does not make the message fatal.
void CheckYearBooks(int year);
