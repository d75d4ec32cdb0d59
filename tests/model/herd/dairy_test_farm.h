// A small confinement dairy for the dairy herd and feeding tests: 100
// Holstein cows at a target of 10,000 kg, 40 young and 40 older heifers, three
// lactation groups, silage, hay, grain-crop silage and grain in stock, the
// stocks in kilograms as during a feeding year.
#pragma once

#include "model/herd_state.h"
#include "records/records.h"
#include "tests/model/herd/fibre_factors.h"

namespace dairy_test {

constexpr float kPeriodDays = 30.4166f;

struct FeedLine {
    Feed feed;
    float crudeProtein, netEnergy, ndf, carbohydrate1, carbohydrate2, tdn, degradability, adip, moisture,
        phosphorus, potassium;
};

// Fibre-derived properties as the first feeding year forms them: effective
// fibre, effective particles, fill and effective fibre content.
inline void DeriveFibre(Feed feed) {
    auto& t = FDCOW.FeedPropertyTable;
    const float p4 = t(FeedProperty::Ndf, feed);
    float p10 = 0.0f;
    float p11 = 0.0f;
    const bool storedForage = feed >= Feed::HqSilage && feed <= Feed::LqHay;
    if (storedForage || feed == Feed::Pasture || feed == Feed::PurchasedForage) {
        p10 = p4 <= 0.45f ? 1.35f * p4 : p4;
        p11 = p4 <= 0.45f ? 0.55f : 0.7f;
    } else if (feed == Feed::GrainCropSilage) {
        p10 = 0.74f;
        p11 = 0.5f;
    }
    const float x = (p4 - p10 * p11) / (1.0f - p11);
    using namespace herd_test;
    t(FeedProperty::EffectiveNdf, feed) = p10;
    t(FeedProperty::EffectiveParticles, feed) = p11;
    t(FeedProperty::EffectiveFibre, feed) =
        kEffectiveFibreA(feed) * p10 * p11 + kEffectiveFibreB(feed) * (1.0f - p11) * x;
    t(FeedProperty::Fill, feed) = kFillA(feed) * p10 * p11 + kFillB(feed) * (1.0f - p11) * x;
}

// The farm's records, the herd not yet set up. Stocks [kg DM]: 400 t of
// high-quality silage, 150 t of low-quality silage, 60 t of each hay, 500 t
// of grain-crop silage, 150 t of high-moisture grain and 100 t of dry grain.
inline void SetUpFarm() {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Herd = HerdState{};

    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.RunControl.SimulationYear = 1;
    GENERAL.RunControl.NumberOfYears = 1;
    GENERAL.CowHousing = 3;
    GENERAL.HeiferHousing = 3;
    GENERAL.GrazingGroupsCode = 9;  // nobody grazes
    GENERAL.GrazingTimeCode = 1;
    GENERAL.LactationGroupCount = 3;
    for (int m = 1; m <= 12; ++m) {
        Herd.MonthlyMeanTemperature(m) = 12.0f;
        Herd.MonthlyMinTemperature(m) = 6.0f;
        Herd.MonthlyMaxTemperature(m) = 18.0f;
    }

    FDCOW.NumberOfCows = 100;
    FDCOW.NumberOfOlderHeifers = 40;
    FDCOW.NumberOfYoungHeifers = 40;
    FDCOW.TargetMilkYield = 10000.0f;
    FDCOW.FirstLactationPercent = 35.0f;
    FDCOW.DairyBreed = 2;
    const float weights[7] = {700, 650, 600, 650, 550, 500, 450};
    const float fats[7] = {3.6f, 3.7f, 3.7f, 4.0f, 3.9f, 4.6f, 4.9f};
    for (int b = 1; b <= 7; ++b) {
        FDCOW.DairyBreedTable(DairyBreedRow::MatureWeight, b) = weights[b - 1];
        FDCOW.DairyBreedTable(DairyBreedRow::MilkFat, b) = fats[b - 1];
        FDCOW.DairyBreedTable(DairyBreedRow::IntakeCapacity, b) = 1.0f;
    }
    FDCOW.CalvingStrategy = 0;
    FDCOW.LactationGroupShares = {{16.0f, 23.0f, 46.0f, 15.0f}};
    FDCOW.CattleMortalityFactor = 1.0f;
    // Heifer traits of the 690 kg reference cow; heifers give no milk.
    const struct {
        AnimalGroup group;
        float bodyWeight, fibreCapacity, weightChange;
    } heifers[] = {{DairyGroup::YoungHeifers, 250.0f, 1.1f, 0.75f},
                   {DairyGroup::OlderHeifers, 500.0f, 1.2f, 0.8f}};
    for (const auto& h : heifers) {
        FDCOW.GroupTraits(Trait::Milk, h.group, TraitSlot::Group) = 0.0f;
        FDCOW.GroupTraits(Trait::MilkFat, h.group, TraitSlot::Group) = 0.0f;
        FDCOW.GroupTraits(Trait::BodyWeight, h.group, TraitSlot::Group) = h.bodyWeight;
        FDCOW.GroupTraits(Trait::FibreCapacity, h.group, TraitSlot::Group) = h.fibreCapacity;
        FDCOW.GroupTraits(Trait::WeightChange, h.group, TraitSlot::Group) = h.weightChange;
    }
    FDCOW.ProteinFeedingLevel = 1.0f;
    FDCOW.PhosphorusFeedingLevel = 1.0f;
    FDCOW.OtherSupplementCode = 1;
    for (AnimalGroup g : Each<AnimalGroup>()) FDCOW.MilkRequirementFactors(g) = 1.0f;
    FDCOW.FeedEfficiencyAdjustment = 1.0f;
    FDCOW.FeedDigestibilityAdjustment = 1.0f;
    FDCOW.ForageUseCode = 0;

    // clang-format off
    const FeedLine feeds[] = {
        //  feed                   CP     NE     NDF    carb1  carb2  TDN    degr   ADIP   moist  P       K
        {Feed::Pasture,         0.22f, 1.45f, 0.45f, 0.30f, 0.05f, 0.68f, 0.75f, 0.05f, 0.80f, 0.0035f, 0.025f},
        {Feed::HqSilage,        0.18f, 1.40f, 0.45f, 0.30f, 0.05f, 0.65f, 0.70f, 0.07f, 0.60f, 0.0032f, 0.025f},
        {Feed::LqSilage,        0.14f, 1.20f, 0.55f, 0.38f, 0.04f, 0.58f, 0.68f, 0.09f, 0.60f, 0.0028f, 0.022f},
        {Feed::HqHay,           0.18f, 1.30f, 0.45f, 0.30f, 0.04f, 0.62f, 0.70f, 0.08f, 0.15f, 0.0030f, 0.024f},
        {Feed::LqHay,           0.12f, 1.10f, 0.60f, 0.40f, 0.03f, 0.55f, 0.65f, 0.10f, 0.15f, 0.0025f, 0.020f},
        {Feed::GrainCropSilage, 0.08f, 1.55f, 0.42f, 0.25f, 0.30f, 0.70f, 0.70f, 0.06f, 0.65f, 0.0022f, 0.011f},
        {Feed::HmGrain,         0.09f, 2.00f, 0.10f, 0.05f, 0.70f, 0.88f, 0.55f, 0.03f, 0.30f, 0.0030f, 0.004f},
        {Feed::DryGrain,        0.09f, 1.95f, 0.10f, 0.05f, 0.70f, 0.86f, 0.50f, 0.03f, 0.12f, 0.0030f, 0.004f},
        {Feed::PurchasedGrain,  0.09f, 1.95f, 0.10f, 0.05f, 0.70f, 0.86f, 0.50f, 0.03f, 0.12f, 0.0030f, 0.004f},
        {Feed::PurchasedForage, 0.16f, 1.25f, 0.50f, 0.34f, 0.04f, 0.60f, 0.70f, 0.08f, 0.15f, 0.0028f, 0.022f},
        {Feed::CpSupplement,    0.50f, 1.90f, 0.14f, 0.08f, 0.10f, 0.80f, 0.65f, 0.02f, 0.11f, 0.0070f, 0.020f},
        {Feed::UdpSupplement,   0.55f, 1.75f, 0.30f, 0.15f, 0.05f, 0.75f, 0.35f, 0.05f, 0.10f, 0.0080f, 0.010f},
        {Feed::Fat,             0.00f, 5.00f, 0.00f, 0.00f, 0.00f, 1.80f, 0.00f, 0.00f, 0.02f, 0.0000f, 0.000f},
    };
    // clang-format on
    auto& t = FDCOW.FeedPropertyTable;
    for (const FeedLine& f : feeds) {
        t(FeedProperty::CrudeProtein, f.feed) = f.crudeProtein;
        t(FeedProperty::NetEnergy, f.feed) = f.netEnergy;
        t(FeedProperty::Ndf, f.feed) = f.ndf;
        t(FeedProperty::Carbohydrate1, f.feed) = f.carbohydrate1;
        t(FeedProperty::Carbohydrate2, f.feed) = f.carbohydrate2;
        t(FeedProperty::Tdn, f.feed) = f.tdn;
        t(FeedProperty::Degradability, f.feed) = f.degradability;
        t(FeedProperty::Adip, f.feed) = f.adip;
        t(FeedProperty::Moisture, f.feed) = f.moisture;
        t(FeedProperty::Phosphorus, f.feed) = f.phosphorus;
        t(FeedProperty::Potassium, f.feed) = f.potassium;
        DeriveFibre(f.feed);
    }
    t(FeedProperty::MostFed, Feed::Fat) = 0.5f;
    FDCOW.FeedCostValue(Feed::DryGrain) = 200.0f;
    FDCOW.FeedCostValue(Feed::PurchasedGrain) = 250.0f;
    FDCOW.FeedCostValue(Feed::CpSupplement) = 400.0f;
    FDCOW.FeedCostValue(Feed::UdpSupplement) = 600.0f;
    FDCOW.FeedCostValue(Feed::Fat) = 800.0f;

    const auto stocks =
        FullTable<FeedTable<float>>({0, 400e3f, 150e3f, 60e3f, 60e3f, 500e3f, 150e3f, 100e3f, 0, 0, 0, 0, 0});
    for (const Feed f : Each<Feed>()) {
        t(FeedProperty::Stock, f) = stocks(f);
        Herd.StartStock(f) = stocks(f);
    }
}

// The herd's animals and planned milk of the year, as the feeding year copies
// them from the set-up groups.
inline void CopyGroupsForTheYear() {
    for (AnimalGroup g : Each<AnimalGroup>()) {
        FDCOW.GroupAnimals(g) = FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::Group);
        FDCOW.GroupPlannedMilk(g) = FDCOW.GroupTraits(Trait::Milk, g, TraitSlot::Group);
    }
}

}  // namespace dairy_test
