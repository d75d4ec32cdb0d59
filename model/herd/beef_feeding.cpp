// Feeding of the beef groups in one month: pasture and silage allocation,
// feed choice, and the portions of a group with their intakes, excretion,
// water and urine.
//
// Called by: FeedBeefHerd. Calls: FormulateRation (with BeefRequirements),
// GrowthEnergyDensity, BreedMilkEntry, ModelMessage.
#include "model/herd/beef_feeding.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "farmdata/model_messages.h"
#include "model/herd/beef_requirements.h"
#include "model/herd/feeding_terms.h"
#include "model/herd_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

constexpr float kSupplyMargin = 1.1f;           // stores are offered 10 % beyond their share

BeefPastureState allocation{};

float& T(BeefTable table, int m, AnimalGroup g) {
    return Herd.BeefGroupTables(table, m, g);
}
float& Stock(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::Stock, feed);
}
float Property(FeedProperty property, Feed feed) {
    return FDCOW.FeedPropertyTable(property, feed);
}
bool HasStock(Feed feed) {
    return Stock(feed) > 0.0f;
}

// Forage demand of group g in month j [kg TDN]; `cows` is the cow count used.
float ForageDemand(AnimalGroup g, int j, float cows) {
    const float planned = T(BeefTable::PlannedWeight, j, g);
    const float animals = T(BeefTable::Animals, j, g);
    if (g == BeefGroup::Calves) return animals * 0.018f * planned * kDaysPerMonth;
    if (g == BeefGroup::Cows) {
        const float matureWeight = FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, Herd.HerdBreedRow);
        return ((2.34f * matureWeight + 651.0f) * 1.1f * cows) / 12.0f;
    }
    const float gain = T(BeefTable::TargetGain, j, g);
    float need = 0.0187f * planned + 8.09f - 7.69f * gain;
    if (g == BeefGroup::Finishing && FDCOW.ForageUseCode > 0) need *= 0.1f;
    return need * 0.85f * animals * gain * kDaysPerMonth;
}

// The nitrogen of the milk a suckling calf drinks a day [kg N]: its dam's
// milk of month m at her breed's milk protein.
float MilkNitrogenDrunk(int m) {
    const float milk = T(BeefTable::MilkYield, m, BeefGroup::Cows);
    return BreedMilkProtein(BreedMilkEntry(Herd.HerdBreedRow)) / 100.0f * milk / kProteinPerNitrogen;
}

// The silage or hay of a pair, `first` and `second`: the preferred one, or
// its partner when only the partner has stock.
Feed AvailableOfPair(Feed preferred, Feed first, Feed second) {
    Feed feed = preferred;
    if (feed == first && !HasStock(first) && HasStock(second)) feed = second;
    if (feed == second && !HasStock(second) && HasStock(first)) feed = first;
    return feed;
}

}  // namespace

BeefPastureState& BeefPastureAllocation() {
    return allocation;
}

void ResetBeefFeedingState() {
    allocation = {};
}

// ---------------------------------------------------------------------------
// AllocateBeefPasture
// ---------------------------------------------------------------------------
// Writes: BeefForageDemandByMonth, SilageSupply, GrainCropSilageSupply,
// StoredForageCoverage (calving month); BeefGrazingShare, SilageReserve.
void AllocateBeefPasture(const int& month) {
    const int m = month;
    const float tdn = Property(FeedProperty::Tdn, Feed::Pasture);
    auto growth = [](int j) { return GENERAL.MonthlyPasture(PastureProperty::Growth, j); };
    BeefPastureState& a = allocation;

    // --- In the calving month: the year's demand against pasture and stores
    if (m == static_cast<int>(static_cast<float>(FDCOW.CalvingDay) / kDaysPerMonth + 1.0f)) {
        const float cows = static_cast<float>(FDCOW.NumberOfCows);
        float pasture = 0.0f;
        float total = 0.0f;
        for (int j = 1; j <= 12; ++j) {
            pasture += growth(j) * tdn;
            float monthDemand = 0.0f;
            for (AnimalGroup g : Each<AnimalGroup>()) monthDemand += ForageDemand(g, j, cows);
            a.BeefForageDemandByMonth(j) = monthDemand;
            total += monthDemand;
        }
        a.SilageSupply = Stock(Feed::HqSilage) * Property(FeedProperty::Tdn, Feed::HqSilage) +
                         Stock(Feed::LqSilage) * Property(FeedProperty::Tdn, Feed::LqSilage);
        a.GrainCropSilageSupply =
            Stock(Feed::GrainCropSilage) * Property(FeedProperty::Tdn, Feed::GrainCropSilage);
        const float stores = a.SilageSupply + a.GrainCropSilageSupply;
        const float beyondPasture = total - pasture;
        if (beyondPasture != 0.0f) {
            a.StoredForageCoverage = std::clamp(stores / beyondPasture, 0.0f, 1.0f);
        } else {
            // The pasture meets the demand exactly: any store covers the nothing left.
            a.StoredForageCoverage = stores > 0.0f ? 1.0f : 0.0f;
        }
        if (a.SilageSupply == 0.0f && a.GrainCropSilageSupply > 0.0f) a.StoredForageCoverage = 1.0f;
    }

    // --- Every month: each group's share of the pasture, the silage deficit
    float monthDemand = 0.0f;
    float deficit = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        monthDemand += ForageDemand(g, m, T(BeefTable::Animals, m, BeefGroup::Cows));
        float share = 0.0f;
        float demand = 0.0f;
        for (int j = 1; j <= 12; ++j) {
            demand = ForageDemand(g, j, T(BeefTable::Animals, j, BeefGroup::Cows));
            if (a.BeefForageDemandByMonth(j) > 0.0f) {
                share += growth(j) * tdn * demand / a.BeefForageDemandByMonth(j);
            }
        }
        // The demand of month 12, as the loop over the months leaves it.
        if (FDCOW.BeefManagement(BeefOption::GrainCropSilage, g) == 0)
            deficit += std::max(0.0f, demand - share);
    }

    // --- The pasture's share of the month's demand
    const float offered = Stock(Feed::Pasture) * tdn;
    if (monthDemand > 0.0f) {
        a.BeefGrazingShare = std::min(1.0f, offered / monthDemand);
    } else {
        // No demand this month: any pasture there is covers it.
        a.BeefGrazingShare = offered > 0.0f ? 1.0f : 0.0f;
    }

    // --- Silage held for the groups without grain-crop silage
    a.SilageReserve = std::min(deficit, a.SilageSupply);
}

// ---------------------------------------------------------------------------
// SelectBeefFeeds
// ---------------------------------------------------------------------------
// Reads: the stocks and TDN of feeds 1-8, BeefManagement, the allocation.
// Writes: SilageReserve.
void SelectBeefFeeds(const AnimalGroup& group, float& /*pasture*/, float& silageShare,
                     float& grainCropSilageShare, float& pastureShare, float& hayShare, Feed& silageFeed,
                     Feed& hayFeed, Feed& grainFeed, const int& /*month*/) {
    const AnimalGroup g = group;
    BeefPastureState& a = allocation;
    const float silage =
        kSupplyMargin * (Stock(Feed::HqSilage) * Property(FeedProperty::Tdn, Feed::HqSilage) +
                         Stock(Feed::LqSilage) * Property(FeedProperty::Tdn, Feed::LqSilage));
    const float grainCropSilage =
        kSupplyMargin * Stock(Feed::GrainCropSilage) * Property(FeedProperty::Tdn, Feed::GrainCropSilage);
    const float coverage = a.StoredForageCoverage;

    // --- Grazing
    pastureShare = 0.0f;
    if (HasStock(Feed::Pasture) && FDCOW.BeefManagement(BeefOption::Grazed, g) != 0)
        pastureShare = a.BeefGrazingShare;
    const float rest = 1.0f - pastureShare;

    // --- Silage on hand limits the reserve
    a.SilageReserve = std::min(a.SilageReserve, silage);

    // --- Silage and grain-crop silage shares
    if (grainCropSilage > 0.0f && FDCOW.BeefManagement(BeefOption::GrainCropSilage, g) > 0) {
        const float r = silage + grainCropSilage - a.SilageReserve;
        if (r <= 0.0f) {
            silageShare = 0.0f;
            grainCropSilageShare = 0.0f;
        } else if (coverage == 0.0f && pastureShare == 0.0f) {
            silageShare = std::min(1.0f, kSupplyMargin * (silage - a.SilageReserve) / r);
            grainCropSilageShare = std::min(1.0f, kSupplyMargin * grainCropSilage / r);
        } else {
            silageShare = rest * std::min(1.0f, kSupplyMargin * coverage * (silage - a.SilageReserve) / r);
            grainCropSilageShare = rest * std::min(1.0f, kSupplyMargin * coverage * grainCropSilage / r);
        }
        // The two stores together never take more than the forage left after
        // grazing: the mix must add up to one.
        const float stored = silageShare + grainCropSilageShare;
        if (stored > rest) {
            silageShare *= rest / stored;
            grainCropSilageShare = rest - silageShare;
        }
    } else {
        grainCropSilageShare = 0.0f;
        if (silage <= 0.0f) {
            silageShare = 0.0f;
        } else if (coverage == 0.0f && pastureShare == 0.0f) {
            silageShare = 1.0f;
        } else {
            silageShare = rest * std::min(1.0f, kSupplyMargin * coverage);
        }
    }

    // --- Hay makes up the rest
    hayShare = std::max(0.0f, 1.0f - pastureShare - silageShare - grainCropSilageShare);

    // --- The feeds: silage, hay, grain
    const Feed preferredSilage =
        g == BeefGroup::Cows || g == BeefGroup::Stockers ? Feed::LqSilage : Feed::HqSilage;
    silageFeed = preferredSilage;
    if (Stock(Feed::HqSilage) + Stock(Feed::LqSilage) > 0.0f) {
        silageFeed = AvailableOfPair(preferredSilage, Feed::HqSilage, Feed::LqSilage);
    }
    if (Stock(Feed::HqHay) + Stock(Feed::LqHay) <= 0.0f) {
        hayFeed = Feed::PurchasedForage;
    } else {
        hayFeed = AvailableOfPair(SameQualityHay(preferredSilage), Feed::HqHay, Feed::LqHay);
    }
    if (HasStock(Feed::HmGrain)) {
        grainFeed = Feed::HmGrain;
    } else if (HasStock(Feed::DryGrain)) {
        grainFeed = Feed::DryGrain;
    } else {
        grainFeed = Feed::PurchasedGrain;
    }
}

namespace {

// One portion of beef group g in month m: the n animals [head] the farm's
// stocks feed for the month's days on ration row q, whose daily intake is
// `intake` [kg DM], and what they take from the stocks and give to the
// group's totals, the diet row, the excreta, the water and the month's
// tables.
struct BeefPortion {
    const AnimalGroup g;
    const int m;
    const int year;
    const float days;
    const float w;           // body weight [kg]
    const float milk;        // [kg/day]
    const float targetGain;  // [kg/day]
    const RationTableType& rationTable;
    DietTableType& dietTable;
    const int q;
    const float intake;         // [kg DM/day]
    const float n;              // [head]
    float nitrogen = 0.0f;      // of the feeds drawn [t]
    float phosphorus = 0.0f;    // of the feeds drawn [kg]
    float mineral = 0.0f;       // mineral phosphorus [kg]
    float energyIntake = 0.0f;  // [MJ/day]
    float gain = 0.0f;          // the gain the ration feeds [kg/day]; a cow's below 0 when she loses weight
    float fedGainRatio = 0.0f;  // the share of the month's target gain it stands for
    float growthNitrogen = 0.0f;  // [kg N/day] laid down in the growth the ration feeds

    float r(Feed f) const { return rationTable(f, q); }
    float& monthTable(MonthTable table) const { return Herd.GroupMonthTables(table, g, m); }

    // Feeds drawn from the stocks and the group's intakes [t].
    void DrawFeeds() {
        for (const Feed f : Each<Feed>()) {
            const float a = r(f) * days * n;
            Stock(f) -= a;
            FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, g) += a / kKgPerTonne;
            FDCOW.GroupTdnTotals(NutrientRow::DryMatter, g) += a * Property(FeedProperty::Tdn, f) / kKgPerTonne;
            nitrogen += a * Property(FeedProperty::CrudeProtein, f) / kProteinPerNitrogen / kKgPerTonne;
            FDCOW.GroupNutrientTotals(NutrientRow::Phosphorus, g) +=
                a * Property(FeedProperty::Phosphorus, f) / kKgPerTonne;
            phosphorus += a * Property(FeedProperty::Phosphorus, f);
            FDCOW.GroupNutrientTotals(NutrientRow::Potassium, g) +=
                a * Property(FeedProperty::Potassium, f) / kKgPerTonne;
        }
        FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, g) += nitrogen;
    }

    // The nitrogen the portion's animals take in a day [kg N]: their feed's,
    // and a suckling calf's also its dam's milk's.
    float NitrogenTakenIn() const {
        const float fed = nitrogen * kGramsPerKilogram / days;
        return g == BeefGroup::Calves ? fed + n * MilkNitrogenDrunk(m) : fed;
    }

    // The gain the ration feeds [kg/day]: the gain planned at the group's
    // gain ratio, but no more than the ration supports. A diet whose energy
    // keeps none in tissue (its net energy for gain, as the requirements
    // take it, at none or less: a ration of nothing, or of feeds too poor
    // for growth) feeds no growth, unless it is a calf's with its dam's
    // milk; and the animals lay down no more nitrogen than they take in. A
    // cow's loss of weight is what her needs left unmet take from her body,
    // and stays as planned. Where the ration bounds the gain, the share of
    // the target gain it stands for is the one the month's growth takes;
    // otherwise the group's gain ratio.
    void FeedGain(float gainRatio) {
        const bool cows = g == BeefGroup::Cows;
        gain = cows ? targetGain - (1.0f - gainRatio) : targetGain * gainRatio;
        fedGainRatio = gainRatio;
        growthNitrogen = 0.0f;
        if (!(gain > 0.0f)) return;
        growthNitrogen = n * kGrowthNitrogen * gain;
        float energy = 0.0f;
        for (const Feed f : Each<Feed>()) energy += Property(FeedProperty::NetEnergy, f) * r(f);
        const float density = FDCOW.FeedEfficiencyAdjustment * energy / intake;
        const bool suckling = g == BeefGroup::Calves && MilkNitrogenDrunk(m) > 0.0f;
        float most = GrowthEnergyDensity(density) > 0.0f || suckling ? growthNitrogen : 0.0f;
        most = std::min(most, NitrogenTakenIn());
        if (most >= growthNitrogen) return;
        growthNitrogen = most;
        gain = most / (n * kGrowthNitrogen);
        fedGainRatio = cows ? gain - targetGain + 1.0f : gain / targetGain;
    }

    // Mineral phosphorus to meet the need [kg].
    void SupplementPhosphorus() {
        mineral =
            std::max(0.0f, T(BeefTable::PhosphorusNeed, m, g) * days * n / kGramsPerKilogram - phosphorus);
        Herd.PhosphorusSupplement += mineral;
    }

    // Diet constituents of the portion, of the `animals` of the group, at
    // the gain the ration feeds.
    void FillDietRow(float animals) {
        auto mean = [&](auto term, Feed last = Feed::kCount) {
            float sum = 0.0f;
            for (const Feed f : Each(Feed::Pasture, last)) sum += term(f) * r(f);
            return sum / intake;
        };
        float forage = 0.0f;
        for (const Feed f : Each(Feed::Pasture, Feed::GrainCropSilage)) forage += r(f);
        forage += r(Feed::PurchasedForage);
        dietTable(DietColumn::Group, q) = static_cast<float>(g);
        dietTable(DietColumn::Portion, q) = 100.0f * n / animals;
        dietTable(DietColumn::Forage, q) = 100.0f * forage / intake;
        dietTable(DietColumn::NetEnergy, q) =
            mean([](Feed f) { return Property(FeedProperty::NetEnergy, f); });
        dietTable(DietColumn::Ndf, q) = 100.0f * mean([](Feed f) { return Property(FeedProperty::Ndf, f); });
        dietTable(DietColumn::Roughage, q) = 100.0f * mean([](Feed f) {
                                                 return Property(FeedProperty::EffectiveNdf, f) *
                                                        Property(FeedProperty::EffectiveParticles, f);
                                             });
        dietTable(DietColumn::CrudeProtein, q) =
            100.0f * mean([](Feed f) { return Property(FeedProperty::CrudeProtein, f); });
        dietTable(DietColumn::Degradability, q) =
            100.0f * mean([](Feed f) { return Property(FeedProperty::Degradability, f); });
        dietTable(DietColumn::DegradableProtein, q) =
            100.0f * mean([](Feed f) {
                return Property(FeedProperty::Degradability, f) * Property(FeedProperty::CrudeProtein, f);
            });
        dietTable(DietColumn::UndegradableProtein, q) =
            100.0f * mean([](Feed f) {
                return (1.0f - Property(FeedProperty::Degradability, f)) *
                       Property(FeedProperty::CrudeProtein, f);
            });
        dietTable(DietColumn::Adip, q) =
            100.0f * mean([](Feed f) {
                return Property(FeedProperty::Adip, f) * Property(FeedProperty::CrudeProtein, f);
            });
        dietTable(DietColumn::Phosphorus, q) =
            100.0f * mean([](Feed f) { return Property(FeedProperty::Phosphorus, f); }) +
            mineral * 100.0f / (n * days * intake);
        dietTable(DietColumn::BodyWeight, q) = w;
        dietTable(DietColumn::Gain, q) = gain;
        dietTable(DietColumn::FibreCapacity, q) = T(BeefTable::FiberCapacity, m, g);
        dietTable(DietColumn::DryMatterShare, q) =
            mean([](Feed f) { return 1.0f - Property(FeedProperty::Moisture, f); });
        // Energy intake [MJ/day] from the net energy of every feed but fat.
        const float energy12 =
            mean([](Feed f) { return Property(FeedProperty::NetEnergy, f); }, Feed::UdpSupplement);
        energyIntake = (1.3921f * energy12 + 0.3073f) * intake * kMegajoulesPerMegacalorie;
    }

    // Fecal and total nitrogen excreted [kg N/day]: what the feed brought and
    // the bodies that lost weight gave up, less what the growth the ration
    // fed laid down, so that N eaten + body N given up = N kept in growth +
    // N excreted. A cow's milk stays in the herd: her calf drinks it, and
    // its growth takes from what the cows excrete what the calf's own feed
    // does not bring. The fecal N that the requirements estimate follows the
    // group's needs and the diet's indigestible dry matter, not the N eaten:
    // on a ration poor in protein, or of nothing, it can pass what the
    // animals have left to excrete (a calf's includes its dam's milk), and
    // then the feces hold all of that and the urine none.
    void ExcreteNitrogen() {
        const float crudeProtein = dietTable(DietColumn::CrudeProtein, q) / 100.0f;
        const float adip = dietTable(DietColumn::Adip, q) / 100.0f;
        const float undigested =
            (1.0f - dietTable(DietColumn::Degradability, q) / 100.0f) * crudeProtein - adip;
        const float endogenous = std::pow(w, 0.6f) * 0.0002f / 0.67f;
        const float microbial = 0.26f * Herd.MicrobialProtein;
        const float dietary = (0.13f * undigested + adip) * intake;
        // The metabolic fecal protein of the indigestible dry matter. Digestible
        // nutrients count fat 2.25 times, so an oily diet's TDN share passes 1;
        // its indigestible share is then none, never less than none.
        const float indigestible = std::max(0.0f, 1.0f - Herd.DietTdnShare) * 0.09f * intake;
        const float perHead =
            (endogenous + microbial + dietary + indigestible) / kProteinPerNitrogen;  // [kg N/day]
        const float eaten = nitrogen * kGramsPerKilogram / days;
        // Given up by bodies losing weight.
        const float bodyN = gain < 0.0f ? n * kGrowthNitrogen * -gain : 0.0f;
        const float excreted = eaten + bodyN - growthNitrogen;
        // What the animals themselves excrete: a calf's also the milk it drank.
        const float theirs = g == BeefGroup::Calves ? excreted + n * MilkNitrogenDrunk(m) : excreted;
        const bool fecalHeld = n * perHead > theirs;
        const float fecal = fecalHeld ? std::max(0.0f, theirs) : n * perHead;
        FDCOW.GroupNutrientTotals(NutrientRow::FecalNitrogen, g) +=
            fecalHeld ? days * fecal / kKgPerTonne : days * n * perHead / kKgPerTonne;
        Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal) += fecal;
        Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) += excreted;
        Herd.MonthlyKeptN(m, KeptNitrogen::Growth) += growthNitrogen;
        if (gain < 0.0f) Herd.BodyNitrogenGivenUp -= days * n * kGrowthNitrogen * gain;
    }

    // Drinking water [m3].
    void DrinkWater() {
        const float t = std::max(0.0f, Herd.MonthlyMeanTemperature(m));
        const float dryShare = dietTable(DietColumn::DryMatterShare, q);
        const float feedWater = dryShare > 0.0f ? intake * (1.0f - dryShare) / dryShare : 0.0f;
        float need;
        if (g == BeefGroup::Cows && T(BeefTable::MilkYield, m, BeefGroup::Cows) > 0.0f) {
            need = 37.0f + 1.2f * t + 0.00088f * t * t;
        } else if (g == BeefGroup::Cows) {
            need = 39.0f - 0.034f * w - 0.013f * t + 0.026f * t * t;
        } else {
            need = 0.9f + 0.067f * w + 0.0034f * t + 0.017f * t * t;
        }
        const float drinking = std::max(0.0f, kDrinkingWaterAllowance * need - feedWater);
        GENERAL.WaterBlock(WaterRow::Drinking, year) += drinking * n * days / kLitresPerCubicMetre;
    }

    // Urine [m3]: the equation per kUrineReferenceWeight of body weight,
    // multiplied out. The milk's term takes the equation below 0 for a cow
    // that gives far more milk than her feed's terms hold; she then passes
    // none, never less than none.
    void PassUrine() {
        const float urine =
            std::max(0.0f, kUrineBase * (w / kUrineReferenceWeight) + kUrinePerIntake * intake +
                               kUrinePerProtein * (dietTable(DietColumn::CrudeProtein, q) * intake) / 100.0f -
                               kUrinePerMilk * milk);
        Herd.MonthlyUrine(m) += urine * n * kUrineMonthDays / kLitresPerCubicMetre;
    }

    // The month's tables of the group for the manure chain.
    void FillMonthTables(float animals) {
        const float portion = dietTable(DietColumn::Portion, q) / 100.0f;
        float carbohydrate2 = 0.0f;
        float carbohydrate1 = 0.0f;
        float protein = 0.0f;
        float ndf = 0.0f;
        for (const Feed f : Each<Feed>()) {
            carbohydrate2 += r(f) * Property(FeedProperty::Carbohydrate2, f);
            carbohydrate1 += r(f) * Property(FeedProperty::Carbohydrate1, f);
            protein += r(f) * Property(FeedProperty::CrudeProtein, f);
            ndf += r(f) * Property(FeedProperty::Ndf, f);
        }
        monthTable(MonthTable::Animals) = animals;
        monthTable(MonthTable::Carbohydrate2Intake) += carbohydrate2 * portion;
        monthTable(MonthTable::Carbohydrate1Intake) += carbohydrate1 * portion;
        const float f5 = monthTable(MonthTable::Carbohydrate1Intake);
        monthTable(MonthTable::CarbohydrateRatio) =
            f5 == 0.0f ? kMostCarbohydrateRatio
                       : std::min(monthTable(MonthTable::Carbohydrate2Intake) / f5, kMostCarbohydrateRatio);
        monthTable(MonthTable::EnergyIntake) = energyIntake;
        monthTable(MonthTable::Intake) += intake * portion;
        monthTable(MonthTable::BodyWeight) = w;
        monthTable(MonthTable::CrudeProtein) += protein * portion;
        monthTable(MonthTable::Ndf) += ndf * portion;
        monthTable(MonthTable::Fat) += r(Feed::Fat) * portion;
        if (m > 1) Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, kFirstGroup, 1) = 1.0f;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// SuckleBeefCalves
// ---------------------------------------------------------------------------
// Reads: BeefGroupTables Animals, TargetGain, MeanGainRatio of the calves,
// MilkYield of the cows.
// Writes: MonthlyExcretedN (total) and MonthlyKeptN (growth) of the month;
// MeanGainRatio of the calves where the milk bounds their gain.
void SuckleBeefCalves(const int& month) {
    const float calves = T(BeefTable::Animals, month, BeefGroup::Calves);
    const float target = T(BeefTable::TargetGain, month, BeefGroup::Calves);
    float& meanRatio = T(BeefTable::MeanGainRatio, month, BeefGroup::Calves);
    const float gain = target * meanRatio;
    // The calves lay down no more nitrogen than their dams' milk brings
    // them: where it is less, they grow as far as it goes.
    float growthNitrogen = calves * kGrowthNitrogen * gain;  // [kg N/day]
    const float milkNitrogen = calves * MilkNitrogenDrunk(month);
    if (gain > 0.0f && growthNitrogen > milkNitrogen) {
        growthNitrogen = milkNitrogen;
        meanRatio = growthNitrogen / (calves * kGrowthNitrogen) / target;
    }
    Herd.MonthlyExcretedN(month, ExcretedNitrogen::Total) -= growthNitrogen;
    Herd.MonthlyKeptN(month, KeptNitrogen::Growth) += growthNitrogen;
}

// ---------------------------------------------------------------------------
// FeedBeefGroup
// ---------------------------------------------------------------------------
// Reads: BeefGroupTables of the month, FeedPropertyTable,
// FeedEfficiencyAdjustment, housing and manure collection codes,
// MonthlyPasture, monthly temperatures, DietTdnShare, MicrobialProtein,
// SimulationYear.
// Writes: the stocks, GroupNutrientTotals and GroupTdnTotals (column g),
// PhosphorusSupplement, BeefMeanGainRatio, BeefAnimalsToFeed,
// HousedLiveWeight (with LiveWeightFed and HousedLiveWeightFed, its sums),
// the ration and diet rows, MonthlyExcretedN, MonthlyKeptN, BodyNitrogenGivenUp,
// MonthlyUrine, the drinking water and manure phosphorus index of the year,
// GroupMonthTables.
void FeedBeefGroup(const AnimalGroup& group, const int& month, const float& days, float& pasture, int& tableRow,
                   RationTableType& rationTable, DietTableType& dietTable) {
    const AnimalGroup g = group;
    const int m = month;
    const int year = GENERAL.RunControl.SimulationYear;
    const float animals = T(BeefTable::Animals, m, g);
    float& toFeed = T(BeefTable::AnimalsToFeed, m, g);
    const float w = T(BeefTable::BodyWeight, m, g);
    const float milk = T(BeefTable::MilkYield, m, g);
    const float targetGain = T(BeefTable::TargetGain, m, g);

    while (toFeed > 0.0f) {
        // The month's tables hold every portion the stocks can cause; never
        // write past them.
        if (tableRow >= kRationRows) {
            ModelMessage(kGroupNotFedMessage, Position(g), year, " ", 1);
            break;
        }

        // --- Feeds and ration of this portion
        float silageShare = 0.0f;
        float grainCropSilageShare = 0.0f;
        float pastureShare = 0.0f;
        float hayShare = 0.0f;
        Feed silageFeed = Feed::HqSilage;
        Feed hayFeed = Feed::HqHay;
        Feed grainFeed = Feed::PurchasedGrain;
        SelectBeefFeeds(g, pasture, silageShare, grainCropSilageShare, pastureShare, hayShare, silageFeed,
                        hayFeed, grainFeed, m);
        float requirementOutput = 0.0f;
        FormulateRation(g, m, silageShare, grainCropSilageShare, pastureShare, hayShare, silageFeed, hayFeed,
                        grainFeed, tableRow, rationTable, dietTable, requirementOutput);
        const int q = tableRow;
        auto r = [&](Feed f) { return rationTable(f, q); };
        const float intake = dietTable(DietColumn::Intake, q);

        // --- Animals the farm's stocks feed for the whole month
        float n = toFeed;
        std::optional<Feed> limiting;
        for (const Feed f : HomeGrownFeeds()) {
            if (r(f) <= kLeastLimitingAmount) continue;
            const float lasts = Stock(f) / (days * r(f));
            if (lasts < n) {
                n = lasts;
                limiting = f;
            }
        }
        if (!(n > 0.0f)) {
            // The ration needs a farm feed that has run out: the animals left
            // are not fed this month, and the pass leaves no row.
            for (const Feed f : Each<Feed>()) rationTable(f, q) = 0.0f;
            for (int c = 1; c <= 19; ++c) dietTable(c, q) = 0.0f;
            --tableRow;
            ModelMessage(kGroupNotFedMessage, Position(g), year, " ", 1);
            break;
        }

        // --- Live weight kept in housing: the share of the live weight fed
        // so far that was housed, every portion of the year counted as it
        // was fed (the group tables' later months overwrite the first ones'
        // weights with next year's). Without manure hauled from either
        // system, none is housed.
        const bool grazing = T(BeefTable::Grazed, m, g) > 0.0f && GENERAL.MonthlyPasture(PastureProperty::Growth, m) > 0.0f;
        Herd.LiveWeightFed += n * w;
        if (!grazing && ((g >= BeefGroup::Yearlings && GENERAL.HeiferHousing > HousingCode::None) ||
                         (g < BeefGroup::Stockers && GENERAL.CowHousing > HousingCode::None))) {
            Herd.HousedLiveWeightFed += n * w;
        }
        const auto& collection = MANURE.ManureSystemCodes.CollectionMethod;
        const bool hauled = !(collection(ManureSystem::First) == 1 && collection(ManureSystem::Second) == 1);
        FDCOW.HousedLiveWeight =
            hauled && Herd.LiveWeightFed > 0.0f ? Herd.HousedLiveWeightFed / Herd.LiveWeightFed : 0.0f;

        BeefPortion portion{g, m, year, days, w, milk, targetGain, rationTable, dietTable, q, intake, n};
        portion.DrawFeeds();
        portion.SupplementPhosphorus();
        portion.FeedGain(T(BeefTable::GainRatio, m, g));

        // --- Animal-weighted mean of the month's gain ratios the rations fed
        const float fedBefore = animals - toFeed;
        float& meanRatio = T(BeefTable::MeanGainRatio, m, g);
        meanRatio = (meanRatio * fedBefore + portion.fedGainRatio * n) / (fedBefore + n);

        // --- Animals left; the feed that ran out is gone
        toFeed -= n;
        if (toFeed > 0.0f && limiting) Stock(*limiting) = 0.0f;

        portion.FillDietRow(animals);
        portion.ExcreteNitrogen();
        portion.DrinkWater();
        portion.PassUrine();

        // --- Manure phosphorus index
        MANURE.ManurePhosphorusIndex(year) = 2.0f;

        portion.FillMonthTables(animals);
    }
}
