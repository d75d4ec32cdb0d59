// The young stock of a farm counted in head kept all year, and the cows'
// share of the herd's excretion that rests on it. Two counts stand side by
// side: the barn counts its young stock with the older (yearling) heifers,
// the stored manure (the stack and the pit) with the young heifers.
//
// Called by: SetUpHousingYear and YearLotArea (housing_emissions.cpp),
// CowManureShare (housing_setup.cpp), StackLoading, SlattedFloorPitArea.
#pragma once

// Young stock with the older heifers [head]: the older (yearling) heifers,
// on a backgrounding farm the backgrounded cattle for their months on the
// farm, plus the stocker and finishing cattle for their months on the farm.
// The barn's floor, lot and pack areas and the cows' share count these.
float YoungStockWithOlderHeifers();

// Young stock with the young heifers [head]: the young heifers, on a
// backgrounding farm for their months on the farm, plus the stocker and
// finishing cattle for their months on the farm. The stack's loading (as the
// young-stock equivalent of a beef farm) and the pit under a slatted floor
// count these.
float YoungStockWithYoungHeifers();

// Share of the herd's excretion that belongs to the cows' side, from the
// cows weighed at 0.6 and the young heifers and the young stock with the
// older heifers at 0.4; 0 on a backgrounding farm and without animals.
float CowExcretionShare();
