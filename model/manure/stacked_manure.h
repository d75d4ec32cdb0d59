// Stacked manure storage of one manure system: loading, contents,
// moisture, heat and aeration of the pile and its ammonia over its storage
// periods, and the TAN left for field application.
//
// Called by: ManureYear. Calls: StackLoading, StackContents, PackEvaporation,
// PackWaterBalance, StackAeration, PackHeatBalance, LayerNutrientCycling.
#pragma once

#include "model/media/medium_constants.h"
#include "records/records.h"
#include "records/table.h"

// The turned-pile setting of `system`'s stack: the second system's compost
// option (0 static, 1 turned); the first system's pile is always static.
// Both the stack contents and the stack gas transport read it through
// Chain.Pack.PileManagement, which the stack sets from here.
int StackPileManagement(ManureSystem system);

// Gas-phase state of the pile's layers for the hourly ammonia: the free
// ammonia of each layer's solution [kg N/m3] and its gas-to-liquid partition
// coefficient; entry 6 is the air above the pile.
struct StackLayerGas {
    Table<float, kStackLayers + 1> FreeAmmonia;
    Table<float, kStackLayers + 1> Henry;
};

// The gas-phase state of layers with `tan` [kg N/ha of `area` ha], `water`
// [kg] and `temperature` [degC]; a layer without water holds no solution.
StackLayerGas StackGasState(const Table<float, kStackLayers>& tan, const Table<float, kStackLayers>& water,
                            const Table<float, kStackLayers>& temperature, float area, float airTemperature);

// One hour of ammonia carried up by the air: `flux` [kg N] of each layer
// (already holding the hour's pore-air release, if any) grows by the
// transport, and `tan` [kg N/ha] falls by the whole flux. `airFlow` is each
// layer's daily air [m3/day].
void StackAmmoniaHour(const StackLayerGas& gas, const Table<float, kStackLayers>& airFlow, float area,
                      Table<float, kStackLayers>& tan, Table<float, kStackLayers>& flux);

// Simulates the stack of manure system `system`.
// Reads and writes: Chain.Pack (the stack state), Soil (the medium's layers
// and pools), the ammonia record's series Storage, HousingAndStorage and WholeFarm, NitrogenBalanceRows
// row 3, Chain.Manure TanAtMidEmptying and TanAtYearEnd of the system.
void ManureStack(ManureSystem system);

// The last call's pile temperatures, for checks against published piles [degC].
struct StackYearTemperatures {
    float PeakLower;  // highest lower-part temperature of the year
    float PeakUpper;  // highest upper-part temperature
};
const StackYearTemperatures& LastStackTemperatures();

// Clears the layers' temperatures kept from one day to the next.
void ResetManureStackState();
