// Stack contents: forming the pile of a storage period (the amendment to a
// target C:N, its water, layers, volume, areas and densities), the daily
// loss of decomposed solids, the turning of a compost pile and the mixing of
// the pile's two parts.
//
// Called by: ManureStack. Calls: BookNitrogenBesideExcreta.
#pragma once

#include "records/records.h"

// Modes of StackContents.
namespace StackContentsMode {
enum : int { Form = 1, Turned = 2, Static = 3 };
}

// Amendment [kg DM] that brings a pile of `carbon` and `nitrogen` [kg] to
// the C:N `target` with a material of `nitrogenPercent` % N and C:N
// `materialRatio`; 0 when the amount would be negative or undefined.
float AmendmentAmount(float carbon, float nitrogen, float target, float nitrogenPercent, float materialRatio);

// One call for storage period `period`; `day` is read in modes 2 and 3.
// Reads: Chain.Pack period pools, StackSystem, PileManagement,
//        StackNodeTemperature(Layer5), StackNitrogenShare, MineralShare,
//        TurningCounters; Soil.MediumDayCount, Soil.Pools microbial pools,
//        GENERAL.MediumArea(Stack); MANURE StackOptions, StackTarget*,
//        StackAddedMaterial, AddedMaterialValues.
// Writes: the period pools (mixed on forming and turning days), StackSolids,
//         StackSolidsWater, StackLayerCarbon1, AddedMaterialProperties,
//         PileFormed, StackHeatedFlag, TurningCounters; on forming the layer
//         thicknesses, PackDepth, StackLowerDepth, StackVolume, StackAreas,
//         GENERAL.MediumArea(Stack); the bulk densities; Soil.ParticleDensity daily.
void StackContents(const int& mode, const int& period, const int& day);

// Sets the resistant-carbon share of the amendment for `system`
// (AddedMaterialProperties' ResistantCarbon) from the added-material code.
void SetAmendmentCarbonShare(ManureSystem system);
