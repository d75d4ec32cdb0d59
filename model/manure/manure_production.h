// Manure production year and nitrogen export: turns one year of herd
// results into the year's manure (bedding, dry and wet manure collected in
// housing and deposited on pasture, its nitrogen, phosphorus, potassium,
// sulfur and carbon), runs the daily manure chain, settles manure export and
// import, sizes next year's stacks and checks each liquid storage.
//
// Called by: SimulateFarm once a simulated year, after SetUpSilos and before
// FarmBalanceYear. Calls: ManureYear, ManureNitrogenBalance, ModelMessage.
#pragma once

// The nitrogen that enters the manure per unit of nitrogen the herd eats
// [t N / t N]: the year's manure takes 3 % more than the feed's nitrogen
// (the nitrogen beside the feces', which joins the manure's organic
// nitrogen), beside its bedding's. The herd's nitrogen book at the year's end
// holds the manure to it.
inline constexpr float kManureNitrogenPerNitrogenEaten = 1.03f;

// The dry matter a herd excretes in a year [t]: what it eats and does not
// digest, 3 % of its intake beside it and 0.057 t a cubic metre of its
// urine, from its intake and digested dry matter [t DM] and its urine [m3].
// The digestible nutrients count a feed's fat 2.25 times, so that a ration
// of much oil holds more of them than dry matter: the herd digests no more
// dry matter than it eats, and excretes no less than none.
float ExcretedDryMatter(float intake, float digested, float urine);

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
