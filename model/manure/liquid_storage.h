// Liquid manure storage of one manure system: ammonia, sulfide, methane,
// nitrous oxide, carbon dioxide and VOC over a storage year that starts on
// day 100, with crust, cover and flare.
//
// Called by: ManureYear. Calls: AmmoniaFlux, SulfideFlux, VocFlux,
// BookManureVoc, HourlyAirTemperature.
//
// The storage year, the manure inflow, the daily amounts of a store, its
// sulfide and their booking below are shared with the pit under a slatted
// floor, which stores manure the same way.
#pragma once

#include "model/manure/sulfide_voc_flux.h"
#include "model/manure_state.h"
#include "records/result_rows.h"
#include "records/table.h"

// Simulates the storage of manure system `system`. The store holds the
// carbon its manure brings (Chain.Daily carbon, less that of the solids
// removed before storage) until it empties with its solids; its methane
// and carbon dioxide (the flare's among it) come out of that carbon, and
// never more: a day that would give off more gives off all the store holds.
// Its nitrous oxide and N2 likewise take at most the TAN it holds after its
// ammonia, day by day up to each emptying.
void LiquidStorage(ManureSystem system);

// Clears what the storage keeps from one call to the next (its pools and
// the last hourly sulfide concentration). Called by InitModelState.
void ResetLiquidStorageState();

// Storage tables by storage type 1-7 and manure type 1-5.
inline constexpr auto StorageMethaneFactor =
    FullTable<Table<float, 7>>({1.0f, 1.6f, 1.6f, 1.0f, 1.0f, 0.5f, 0.05f});
inline constexpr auto StorageN2OFactor =
    FullTable<Table<float, 7>>({0.8f, 0.0f, 0.0f, 0.8f, 0.8f, 0.0f, 0.0f});
// VOC of the manure by manure VOC group [kg per t of manure dry matter].
inline constexpr auto VocBaseConcentration = FullTable<Table<float, 5>>({30.0f, 20.0f, 2.0f, 3.0f, 0.2f});
inline constexpr auto VocCoverResistance =
    FullTable<Table<float, 7>>({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20000000.0f, 200000000.0f});  // [s/m]
inline constexpr auto VocCrustResistance =
    FullTable<Table<float, 5>>({30000000.0f, 300000.0f, 200000.0f, 33000.0f, 0.0f});

// The storage year counts its days from day 100 of the model year: storage
// day i (1-365) is model day i + 99, or i - 266 from storage day 267 on.
int StorageModelDay(int storageDay);

// Mean over the ten days before model day d (a day before 1 taken from the
// end of the year) of the day's mean air temperature, each first raised to
// `floor` [degC]; pass a very low floor for the plain mean.
float TenDayMeanTemperature(int d, float scale, float floor);

// Manure reaching a store of manure system s on each model day: its water
// W(d) and wet mass M(d) [kg], from the year's collected manure spread over
// the days on which TAN reaches the system, at the water fraction
// `moisture` of the stored manure.
struct StorageInflow {
    DailySeries Water;
    DailySeries Manure;
};
void StoredManureInflow(ManureSystem system, float moisture, StorageInflow& inflow);

// pH of stored manure of water fraction `water` in a store of type
// `storageType`: 15.3 - 8.2 w, at most 8.5; top-loaded stores (types 2 and
// 3) mix in air and add 8 - 8 w, still at most 8.5.
float StoredManurePh(int storageType, float water);

// Daily methane potential of stored volatile solids [kg CH4]: `solids` of
// which `destroyed` are gone, with the degradable share of the fresh solids
// `degradable`, at temperature t [degC].
float StoredMethanePotential(float solids, float destroyed, float degradable, float t);

// Takes `amount` [kg N] off day d's entry of a daily table (with what
// earlier days still owe, `owed`); an entry never goes below 0 and what it
// cannot give stays owed to the next day.
void TakeFromDay(SystemDays& table, int d, ManureSystem system, float amount, float& owed);

// Organic N of a store mineralised in one day [kg N]: 0.007 of `organicN`
// [kg N] a day at 20 degC and above, falling by a factor of 1.2 per degree
// below, at temperature t [degC].
float StoredMineralisation(float organicN, float t);

// Sulfide formed in one day in `mass` [t] of stored manure at temperature t
// [degC], at the production rate `rate` of the manure's sulfur: rate x mass x
// (7.3e-5 t + 0.000315), never below 0 [kg].
float StoredSulfideProduction(float rate, float mass, float t);

// The sulfide of a store over its storage year: the manure it holds, the
// sulfide in it, the hydrogen sulfide it gave off in its last step (an hour
// of the liquid storage, a day of the pit) and the concentration of that
// step, which outlasts the emptyings and the years.
struct SulfideStore {
    float mass;           // [t]
    float sulfide;        // [kg]
    float emitted;        // [kg]
    float concentration;  // [kg/t]
};

// Starts storage day i of a store: on an emptying day the store is emptied
// and the concentration it had reached becomes Chain.Manure.SulfideAtEmptying;
// the day's manure `manure` [kg] joins it; and while it holds manure, the
// sulfide formed in the day at temperature t [degC] (StoredSulfideProduction
// at `rate`) is added. Returns whether it holds manure.
bool BeginSulfideDay(SulfideStore& store, bool emptying, float manure, float rate, float t);

// One emission step of a store that holds manure: takes off what the last
// step gave off (never leaving less than none) and keeps the concentration
// left, which the step's emission starts from.
void LoseEmittedSulfide(SulfideStore& store);

// Volatile solids destroyed per kg of methane formed in a store.
inline constexpr float kStoredSolidsPerMethane = 3.0f;

// Nitrous oxide of one day of a liquid store of area `area` [m2] whose
// manure holds `tanConcentration` of TAN [kg N per kg of manure], by the
// store's factor `factor` [kg N2O]; and the N that leaves as N2 beside
// nitrous oxide `n2o` [kg N].
float StoredNitrousOxide(float factor, float area, float tanConcentration);
float DenitrifiedBeside(float n2o);

// The TAN a store keeps from each storage day to its next emptying [kg N],
// in place of `held`, what it holds at the end of each storage day after its
// ammonia: the least it holds on any day from that day to the last before
// the store empties. The store empties on storage day 1 and on
// `midEmptyingDay` (0: none). The nitrous oxide and N2 of a day take no
// more than that, so that they never take TAN a later day loses as ammonia.
void KeepTanToEmptying(DailySeries& held, int midEmptyingDay);

// The N a store loses in a day as nitrous oxide `n2o` [kg N2O] and as N2
// beside it, `denitrification` [kg N], comes out of the TAN the store still
// holds, `held` [kg N]: where they would take more, both shrink alike to
// take all of it. Returns the N they take [kg N].
float TakeStoredNitrogenGases(float& n2o, float& denitrification, float held);

// Carbon dioxide of `solids` [kg] of stored volatile solids at temperature t
// [degC], before the store's factor: 7.22e-5 kg per kg and degree, never
// below 0 [kg].
float StoredCarbonDioxide(float solids, float t);

// The carbon a store gives off in a day: its methane `methane` [kg CH4] and
// carbon dioxide `carbonDioxide` [kg CO2] hold at most the carbon the store
// holds, `held` [kg C]; where they would hold more, both shrink alike to
// hold all of it. Their carbon leaves `held`. Returns the share of what
// the store would give off that it gives off (1 when the carbon suffices).
float GiveOffStoredCarbon(float& methane, float& carbonDioxide, float& held);

// Books a store's day d of nitrous oxide `n2o` [kg N2O] and of the N
// denitrified beside it [kg N]: the denitrified N in the nitrogen balance row
// `balanceRow`, the nitrous oxide in the series of `source` and of the whole
// farm, the N gone in manure-flow row 6 and the nitrous oxide N in row 37.
// Returns the N gone, denitrified and as nitrous oxide [kg N].
float BookStoredNitrousOxide(NitrogenRow balanceRow, Source source, int d, float n2o, float denitrification);

// Records the TAN that system `system` takes to the field from its mid-year
// and year-end emptyings (TanAtMidEmptying, TanAtYearEnd): less the N that
// left as N2 and nitrous oxide before each (`denitrified` 1 and 2), never
// below 0, and, when `exportApplies`, less the exported share of the manure.
void RecordEmptiedTan(ManureSystem system, const Table<float, 2>& denitrified, bool exportApplies);
