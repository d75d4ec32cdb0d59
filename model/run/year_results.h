// The last guard of a run: the results of each simulated year, checked once
// at its end, before anything can print them.
//
// A value that is not a number or is infinite (from an input the model
// cannot simulate that no earlier check refused) spreads from the year it
// appears in into every later year, the means and the reports. The run
// stops at the end of that year with a fatal message naming the year and the
// result, so that a run that ends normally never leaves NaN or infinity in
// an output file.
//
// Called by: SimulateFarm, after each year's FarmBalanceYear.
// Calls: ReportModelMessage.
#pragma once

#include <string>

// What holds the first result of simulated year `year` that is not finite
// ("nitrogen balance row 5", "ammonia whole farm day 100"), or "" when every
// one is finite. Looks at the year's slot of every annual table of FDCOW,
// GENERAL and MANURE and of the herd's milk, the yearly heads of the seven
// emission records, their daily series and the year's VOC groups: what the
// report, summary, optional and chart data files print of the year.
std::string NonFiniteYearResult(int year);

// Stops the run when NonFiniteYearResult(year) names a result: fatal model
// message 88 with the year and the result, then CUserException, also when
// the message file cannot be read or does not make the message fatal.
void CheckYearResults(int year);
