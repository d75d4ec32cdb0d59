// Silo set-up: starts the year's VOC group totals, lays out the silos of the
// eight forage stores and computes their silage emissions.
//
// Called by: SimulateFarm once per simulated year, after SimulateHerdYear
// and before ManureProductionYear. Calls: SilageVoc.
#pragma once

// Sets the ten VOC group totals to 0, lays out a silo record for every
// store whose feed the farm feeds out this year (Chain.Silage.ForageFed, over
// 365 days) and computes the silage emissions of silos 1 .. count in order.
void SetUpSilos();

// Checks, before the first year, the diameter or width and the height or
// depth of every forage store with a silo type (values 2 and 3 of lines 39
// to 46 of the farm file): a dimension below 0 (a hand-edited file) gives
// the silage a negative density and area and stops the run with a message
// naming its line and value (throws CUserException). Called by SimulateFarm.
void CheckSiloDimensions();
