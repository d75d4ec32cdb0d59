// Daily manure chain of one simulated year: the daily confinement
// fractions, the housing emissions, the split of each day's housed manure
// between the two manure systems, and then each downstream process once, in
// the order the manure flows: digester, pit, system 1's storage or stack and
// field application, system 2's, pasture, and the optional VOC table. Every
// process simulates all 365 days itself.
//
// Called by: ManureProductionYear, only in a year with manure. Calls:
// HousingEmissions, Digester, SlattedFloorPit, LiquidStorage, ManureStack,
// FieldApplication, PastureDeposits, WriteVocGroupTable.
#pragma once

#include "records/table.h"

// Runs the manure chain of the year. mineralShare is not read; fieldExtra is
// an amount of imported nitrogen for field application (0 from the
// production year) [kg N]; manureDm is the year's total manure dry matter
// [t], which the digester lowers by what it converts.
void ManureYear(float& mineralShare, float& fieldExtra, float& manureDm);

// Steps of the manure year, in their order (the months with pasture growth,
// PastureMonthCount, in pasture_deposits.h).

// ConfinementFraction of every day: the housed share H on beef farms, 0.15
// for unhoused herds grazing full days all year, else 1 outside the pasture
// months and 1 + 12 (H - 1) / pastureMonths in them; kept within 0 and 1.
void SetConfinementFractions(int pastureMonths);

// Splits each day's housed dry matter and TAN, which housing leaves in
// system 1, between the two systems by their shares (a dry-manure system
// takes less TAN), and gives system 1's new dry matter as the digester feed.
void SplitManureBetweenSystems(DailySeries& digesterFeed);

// The TAN left on lots and packs goes straight to the field on daily hauling.
void SplitLotResidualTan();

// Forgets the digester feed of the last year. Called by the run
// initialisation.
void ResetManureYearState();
