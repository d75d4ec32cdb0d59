// The beef herd by months: set-up and growth calendar of the six beef groups
// for the run, and the feeding of one month.
//
// Called by: SimulateFarm (SetUpBeefHerd), SimulateHerdYear (FeedBeefHerd),
// InitModelState (ResetBeefHerdState).
// Calls: the beef growth, pasture allocation and group feeding routines.
#pragma once

// Sets up the beef herd for the run: loss rates, default finishing weights,
// the growth calendar of every group from the calving month and the beef
// group tables. Called once per run on farm types 3 and 4.
void SetUpBeefHerd();

// Feeds the beef herd for calendar month `month` (1-12) of `days` days,
// drawing every feed out of the feed stocks (property 1 of
// FeedPropertyTable, kg). `pasture` is the pasture offered [kg DM].
void FeedBeefHerd(const int& farmType, const int& year, const int& month, const float& days, float& pasture);

// Forgets what the beef herd routines keep from one call to the next, so that
// a run never depends on the run before it. Called by InitModelState.
void ResetBeefHerdState();
