// Housing and bedding set-up, once a run: bedding for bedded packs, the
// yearly bedding of each animal group, the herd's yearly manure volume and
// the part of it deposited outside housing, the water fraction of each
// manure system's collected manure, the first size of manure stacks and the
// manure's sulfur content.
//
// Called by: SimulateFarm after the herd set-up and before the first year.
// Calls: ModelMessage.
#pragma once

// Prepares the manure side of a run. Reports message 72 for a bedded pack
// without bedding in either manure system, and message 74 when the bedding
// and manure given put a manure water fraction outside 0 to 0.99. Stops the
// run (message 102) on a farm that would export its manure as compost
// without a stack to make it in.
void SetUpHousing();

// Whether either manure system stores its manure in a stack: a share of the
// manure, the stack as its storage type and a storage time (a system hauled
// daily keeps the stack code but stores nothing). Compost is made there.
bool EitherSystemHasStack();

// Share of the herd's excretion that belongs to the cows' side of the
// housing; the heifers' side gets the rest. 0 on a farm with backgrounding
// cattle, on a beef farm whose cows are not housed, and without animals.
float CowManureShare();

// Share of the herd's housed excretion that lands on dry lots and bedded
// packs: a lot side (housing codes 1 and 2) takes its whole share, free
// stalls with a dry lot (code 4) half of it.
float LotManureShare();
