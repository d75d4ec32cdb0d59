// Silo set-up: starts the year's VOC group totals, lays out the silos of the
// eight forage stores and computes their silage emissions.
//
// Called by: SimulateFarm once per simulated year, after SimulateHerdYear
// and before ManureProductionYear. Calls: SilageVoc.
#pragma once

void SetUpSilos();
