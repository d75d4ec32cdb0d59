// Manure production year and nitrogen export: turns one year of herd
// results into the year's manure (bedding, dry and wet manure collected in
// housing and deposited on pasture, its nitrogen, phosphorus, potassium,
// sulfur and carbon), runs the daily manure chain, settles manure export and
// import, sizes next year's stacks and checks each liquid storage.
//
// Called by: SimulateFarm once a simulated year, after SetUpSilos and before
// FarmBalanceYear. Calls: ManureYear, ManureNitrogenBalance, ModelMessage.
#pragma once

#include "records/records.h"

// The nitrogen that enters the manure per unit of nitrogen the herd eats
// [t N / t N]: the year's manure takes 3 % more than the feed's nitrogen
// (the nitrogen beside the feces', which joins the manure's organic
// nitrogen), beside its bedding's. The herd's nitrogen book at the year's end
// holds the manure to it.
inline constexpr float kManureNitrogenPerNitrogenEaten = 1.03f;

// The nitrogen of the organic bedding [t N per t DM]: straw's, the richest,
// and sawdust's.
inline constexpr float kStrawBeddingN = 0.00688f;
inline constexpr float kSawdustBeddingN = 0.001f;

// What leaves in a loss of the manure's nitrogen: ammonia, which the year's
// ammonia series also hold by their source; nitric oxide and dinitrogen; a
// further loss, which no routine books.
enum class ManureLossGas { Ammonia, NitricOxideAndDinitrogen, Further };

// A loss of the manure's nitrogen: the row of the year's nitrogen that books
// it [kg N], where it arises (the source of the emission series: housing,
// storage, field, pasture, or the housing and storage both) and what leaves.
struct ManureNitrogenLoss {
    NitrogenRow row;
    Source place;
    ManureLossGas gas;
};

// Every loss of the manure's nitrogen, in the order their rows are added: the
// manure N after the losses leaves them all out, the housing and storage
// loss those of the housing and the storage, and the manure's nitrogen book
// takes the ammonia from the series and the rest from the rows.
inline constexpr ManureNitrogenLoss kManureNitrogenLosses[] = {
    {NitrogenRow::HousingLoss, Source::Housing, ManureLossGas::Ammonia},
    {NitrogenRow::StorageLoss, Source::Storage, ManureLossGas::Ammonia},
    {NitrogenRow::FieldLoss, Source::Field, ManureLossGas::Ammonia},
    {NitrogenRow::PastureLoss, Source::Grazing, ManureLossGas::Ammonia},
    {NitrogenRow::HousingOtherLoss, Source::Housing, ManureLossGas::Further},
    {NitrogenRow::HousingNitricOxide, Source::Housing, ManureLossGas::NitricOxideAndDinitrogen},
    {NitrogenRow::HousingDinitrogen, Source::Housing, ManureLossGas::NitricOxideAndDinitrogen},
    {NitrogenRow::StorageNitricOxide, Source::Storage, ManureLossGas::NitricOxideAndDinitrogen},
    {NitrogenRow::StorageDinitrogen, Source::Storage, ManureLossGas::NitricOxideAndDinitrogen},
    {NitrogenRow::ChainOtherLoss, Source::HousingAndStorage, ManureLossGas::Further},
};

// The dry matter a herd excretes in a year [t]: what it eats and does not
// digest, 3 % of its intake beside it and 0.057 t a cubic metre of its
// urine, from its intake and digested dry matter [t DM] and its urine [m3].
// The digestible nutrients count a feed's fat 2.25 times, so that a ration
// of much oil holds more of them than dry matter: the herd digests no more
// dry matter than it eats, and excretes no less than none.
float ExcretedDryMatter(float intake, float digested, float urine);

// What leaves the farm in milk and animals in the year. A beef farm sells
// no milk: its cows' milk feeds their calves, whose growth leaves in the
// live weight sold and whose excreta hold the rest. Nor does the condition
// the cows put on within the year leave the farm: each calving starts them
// at their planned weight again. The manure holds the rest of what the herd
// ate.
struct MilkAndAnimals {
    float milk = 0.0f;    // [kg]
    float milkN = 0.0f;   // [kg N], by the milk's fat (MilkNitrogenShare)
    float lw = 0.0f;      // live weight sold [kg]
    float an = 0.0f;      // nitrogen of milk and animals [kg]: milkN + kLiveWeightNitrogen x lw
    float ap = 0.0f;      // phosphorus [kg P]
    float ak = 0.0f;      // potassium [kg K]
    float as = 0.0f;      // sulfur [kg S]
    float carbon = 0.0f;  // [kg C]: kMilkCarbonPerNitrogen x milkN + kLiveWeightCarbon x lw
};

// The year's milk and animals, from the milk the cows' rations gave and the
// live weight the herd sold.
MilkAndAnimals MilkAndAnimalsOfYear();

// Installs the routine ManureProductionYear takes the year's milk and
// animals from and returns the previous one; null stands for
// MilkAndAnimalsOfYear. Tests put a stand-in that misbooks them in its
// place, to show that the year's books see what leaves in milk and meat.
using MilkAndAnimalsRoutine = MilkAndAnimals (*)();
MilkAndAnimalsRoutine SetMilkAndAnimalsRoutine(MilkAndAnimalsRoutine routine);

// One year of manure production. Changes the herd's MonthlyExcretedN in
// place (bedding nitrogen, finishing adjustment) before the chain reads it.
// Reports message 68 for a liquid storage too small for the manure of its
// storage period, once for each manure system.
void ManureProductionYear();

// Export and import of manure at the end of the production year: adjusts
// the year's manure dry matter [t], nitrogen, phosphorus and potassium [kg]
// in place for what is exported and imported. mineralShare is not read.
// Reports message 73 when compost is exported but neither system has a stack.
void ManureNitrogenBalance(float& manureDm, float& nitrogen, float& phosphorus, float& potassium,
                           float& mineralShare);
