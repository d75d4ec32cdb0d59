// A small beef farm for the beef herd tests: the records as the loaders and
// the year's set-up leave them for a cow-calf farm with stockers and
// finishing cattle, and its years run through the herd and feeding year.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/herd/beef_feeding.h"
#include "model/herd/beef_herd.h"
#include "model/herd/herd_year.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "tests/model/herd/fibre_factors.h"

namespace beef_test {

struct FeedLine {
    Feed feed;
    float stock;  // [t DM]
    float crudeProtein;
    float netEnergy;  // [Mcal/kg DM]
    float ndf;
    float tdn;
    float degradability;
    float adip;
    float moisture;
    float phosphorus;
    float potassium;
};

// Fill value and effective fibre of a feed from its fibre (the year-1 feed
// set-up of the herd year).
inline void DeriveFibre(Feed feed, float a12, float b12, float a13, float b13) {
    auto& t = FDCOW.FeedPropertyTable;
    const float p4 = t(FeedProperty::Ndf, feed);
    float p10 = 0.0f;
    float p11 = 0.0f;
    if (feed >= Feed::HqSilage && feed <= Feed::LqHay) {
        p10 = p4 <= 0.45f ? 1.35f * p4 : p4;
        p11 = p4 <= 0.45f ? 0.55f : 0.7f;
    } else if (feed == Feed::GrainCropSilage) {
        p10 = 0.74f;
        p11 = 0.5f;
    } else if (feed == Feed::PurchasedForage) {
        p10 = p4 <= 0.45f ? 1.47f * p4 : p4;
        p11 = p4 <= 0.45f ? 0.5f : 0.7f;
    }
    const float x = (p4 - p10 * p11) / (1.0f - p11);
    t(FeedProperty::EffectiveNdf, feed) = p10;
    t(FeedProperty::EffectiveParticles, feed) = p11;
    t(FeedProperty::Fill, feed) = a12 * p10 * p11 + b12 * (1.0f - p11) * x;
    t(FeedProperty::EffectiveFibre, feed) = a13 * p10 * p11 + b13 * (1.0f - p11) * x;
}

// Stocks of the farm's feeds at the start of every year [t DM], feeds 1-12.
inline FeedTable<float> YearStocks{};

inline void SetFeeds() {
    // feed, stock t, CP, NE, NDF, TDN, degr, ADIP, moisture, P, K
    const FeedLine lines[] = {
        {Feed::HqSilage, 120.0f, 0.18f, 1.40f, 0.46f, 0.63f, 0.75f, 0.08f, 0.55f, 0.0032f, 0.026f},
        {Feed::LqSilage, 80.0f, 0.13f, 1.20f, 0.56f, 0.57f, 0.70f, 0.10f, 0.55f, 0.0028f, 0.022f},
        {Feed::HqHay, 60.0f, 0.16f, 1.30f, 0.50f, 0.60f, 0.70f, 0.08f, 0.12f, 0.0028f, 0.024f},
        {Feed::LqHay, 60.0f, 0.10f, 1.05f, 0.64f, 0.52f, 0.65f, 0.10f, 0.12f, 0.0022f, 0.018f},
        {Feed::GrainCropSilage, 150.0f, 0.08f, 1.55f, 0.42f, 0.70f, 0.70f, 0.08f, 0.65f, 0.0024f, 0.011f},
        {Feed::HmGrain, 0.0f, 0.09f, 2.00f, 0.10f, 0.90f, 0.60f, 0.05f, 0.28f, 0.0030f, 0.004f},
        {Feed::DryGrain, 200.0f, 0.09f, 1.95f, 0.10f, 0.88f, 0.50f, 0.05f, 0.12f, 0.0030f, 0.004f},
        {Feed::PurchasedGrain, 0.0f, 0.09f, 1.95f, 0.10f, 0.88f, 0.50f, 0.05f, 0.12f, 0.0030f, 0.004f},
        {Feed::PurchasedForage, 0.0f, 0.15f, 1.25f, 0.52f, 0.58f, 0.70f, 0.08f, 0.12f, 0.0026f, 0.022f},
        {Feed::CpSupplement, 0.0f, 0.49f, 1.95f, 0.15f, 0.84f, 0.65f, 0.02f, 0.11f, 0.0070f, 0.022f},
        {Feed::UdpSupplement, 0.0f, 0.45f, 1.80f, 0.10f, 0.80f, 0.35f, 0.05f, 0.10f, 0.0090f, 0.012f},
        {Feed::Fat, 0.0f, 0.0f, 5.00f, 0.0f, 1.70f, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f},
    };
    auto& t = FDCOW.FeedPropertyTable;
    for (const FeedLine& l : lines) {
        t(FeedProperty::CrudeProtein, l.feed) = l.crudeProtein;
        t(FeedProperty::NetEnergy, l.feed) = l.netEnergy;
        t(FeedProperty::Ndf, l.feed) = l.ndf;
        t(FeedProperty::Carbohydrate1, l.feed) = 0.30f;
        t(FeedProperty::Carbohydrate2, l.feed) = 0.12f;
        t(FeedProperty::Tdn, l.feed) = l.tdn;
        t(FeedProperty::Degradability, l.feed) = l.degradability;
        t(FeedProperty::Adip, l.feed) = l.adip;
        t(FeedProperty::Moisture, l.feed) = l.moisture;
        t(FeedProperty::Phosphorus, l.feed) = l.phosphorus;
        t(FeedProperty::Potassium, l.feed) = l.potassium;
        if (l.feed <= Feed::UdpSupplement) YearStocks(l.feed) = l.stock;
    }
    // Derived fibre: A12, B12, A13, B13 of each feed.
    using namespace herd_test;
    for (const Feed f : Each(Feed::HqSilage, Feed::Fat))
        DeriveFibre(f, kFillA(f), kFillB(f), kEffectiveFibreA(f), kEffectiveFibreB(f));
    // Costs of feeds 2-13.
    FDCOW.FeedCostValue(Feed::DryGrain) = 180.0f;
    FDCOW.FeedCostValue(Feed::PurchasedGrain) = 220.0f;
    FDCOW.FeedCostValue(Feed::CpSupplement) = 420.0f;
    FDCOW.FeedCostValue(Feed::UdpSupplement) = 650.0f;
    FDCOW.FeedCostValue(Feed::Fat) = 900.0f;
}

// Monthly pasture growth [kg DM] and quality, April to October.
inline void SetPasture(float scale = 1.0f) {
    const float growth[12] = {0, 0, 0, 40e3f, 90e3f, 90e3f, 60e3f, 50e3f, 40e3f, 20e3f, 0, 0};
    using enum PastureProperty;
    for (int m = 1; m <= 12; ++m) {
        auto p = [m](PastureProperty property) -> float& { return GENERAL.MonthlyPasture(property, m); };
        p(Growth) = scale * growth[m - 1];
        p(CrudeProtein) = 0.20f;
        p(NetEnergy) = 1.45f;
        p(Ndf) = 0.48f;
        p(Carbohydrate1) = 0.26f;
        p(Carbohydrate2) = 0.10f;
        p(Degradability) = 0.72f;
        p(Adip) = 0.07f;
        p(EffectiveNdf) = 0.48f;
        p(EffectiveParticles) = 0.40f;
        const float x = (p(Ndf) - p(EffectiveNdf) * p(EffectiveParticles)) / (1.0f - p(EffectiveParticles));
        p(Fill) = p(EffectiveNdf) * p(EffectiveParticles) + 0.4f * (1.0f - p(EffectiveParticles)) * x;
        p(EffectiveFibre) = p(EffectiveNdf) * p(EffectiveParticles) + 0.7f * (1.0f - p(EffectiveParticles)) * x;
        p(Moisture) = 0.80f;
    }
    GENERAL.PastureAvailable = 390.0f * scale;
    GENERAL.PastureGrowthCurve = 4;  // April to October
    FDCOW.FeedPropertyTable(FeedProperty::Phosphorus, Feed::Pasture) = 0.0035f;
    FDCOW.FeedPropertyTable(FeedProperty::Potassium, Feed::Pasture) = 0.025f;
}

// Monthly temperatures of a temperate site [degC].
inline void SetWeather(float warming = 0.0f) {
    const float mean[12] = {-3, -1, 4, 10, 15, 20, 22, 21, 17, 11, 5, 0};
    for (int m = 1; m <= 12; ++m) {
        Herd.MonthlyMeanTemperature(m) = mean[m - 1] + warming;
        Herd.MonthlyMaxTemperature(m) = mean[m - 1] + warming + 6.0f;
        Herd.MonthlyMinTemperature(m) = mean[m - 1] + warming - 6.0f;
    }
    for (int m = 1; m <= 13; ++m) Herd.IntakeStressFactor(m) = 1.0f;
}

// A cow-calf farm of 100 cows calving in `calvingMonth`, keeping 18
// replacement heifers and finishing 60 calves (farm type 3), Angus-like breed 7.
inline void SetCowCalfFarm(int calvingMonth = 3) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Herd = {};
    ResetBeefHerdState();
    GENERAL.FarmType = FarmTypes::Beef;
    GENERAL.CowHousing = 1;
    GENERAL.HeiferHousing = 1;
    GENERAL.RunControl.SimulationYear = 1;
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = 2;
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = 2;
    auto& h = FDCOW;
    h.NumberOfCows = 100;
    h.FirstLactationPercent = 18.0f;
    h.NumberOfOlderHeifers = 18;
    h.NumberOfStockers = 60;
    h.NumberOfFinishing = 60;
    h.CalvingDay = static_cast<int>(calvingMonth * 30.4 - 15.0);
    h.WeaningAge = 7;
    h.StockerPeriod = 5;
    h.FinishingPeriod = 6.0f;
    h.BackgroundingPeriod = 0.0f;
    h.DairyBreed = 7;
    const float breed7[6] = {560.0f, 9.0f, 36.0f, 1.0f, 1.0f, 7.0f};
    for (int b = 1; b <= 10; ++b) {
        for (BeefBreedRow v : Each<BeefBreedRow>()) h.BeefBreedTable(v, b) = breed7[Position(v) - 1];
    }
    h.BeefBreedTable(BeefBreedRow::MatureWeight, 2) = 650.0f;  // a heavier breed 2
    h.CattleMortalityFactor = 1.0f;
    h.ProteinFeedingLevel = 1.0f;
    h.PhosphorusFeedingLevel = 1.0f;
    h.FeedDigestibilityAdjustment = 1.0f;
    h.FeedEfficiencyAdjustment = 1.0f;
    h.FinishingFibreFactor = 1.0f;
    h.ForageUseCode = 1;
    h.OtherSupplementCode = 1;
    // Options by group 1-6: grazed, grain fed, grain-crop silage, implant, ionophore.
    const int options[5][6] = {
        {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 1}};
    for (BeefOption o : Each<BeefOption>()) {
        for (AnimalGroup g : Each<AnimalGroup>())
            h.BeefManagement(o, g) = options[Position(o) - 1][Position(g) - 1];
    }
    SetFeeds();
    SetPasture();
    SetWeather();
    Herd.TotalAnimals = static_cast<float>(h.NumberOfCows + 2 * h.NumberOfOlderHeifers + h.NumberOfStockers +
                                           h.NumberOfFinishing);
}

// One year of the herd for `year`: the year's stocks [t DM] and daily
// temperatures from the monthly values as the year's start leaves them, then
// the herd and feeding year itself.
inline void RunBeefYear(int year) {
    GENERAL.RunControl.SimulationYear = year;
    auto& t = FDCOW.FeedPropertyTable;
    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement)) t(FeedProperty::Stock, f) = YearStocks(f);
    t(FeedProperty::Stock, Feed::Fat) = 0.0f;
    const Table<float, 12> mean = Herd.MonthlyMeanTemperature;
    const Table<float, 12> warmest = Herd.MonthlyMaxTemperature;
    const Table<float, 12> coolest = Herd.MonthlyMinTemperature;
    auto& weather = GENERAL.WeatherYear;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const int m = std::min(12, static_cast<int>(static_cast<float>(d) / 30.42f) + 1);
        weather.MeanTemperature(d) = mean(m);
        weather.MaxTemperature(d) = warmest(m);
        weather.MinTemperature(d) = coolest(m);
    }
    SimulateHerdYear();
}

}  // namespace beef_test
