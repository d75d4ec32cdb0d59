// The ration programme: one feasible dairy ration, and a lactating group
// whose milk must be stepped all the way down (the costliest call there is).
#include <benchmark/benchmark.h>

#include "model/herd/ration_lp.h"
#include "model/herd_state.h"
#include "records/records.h"

namespace {

// BenchDairyRequirements reads this global, and each benchmark sets it before its loop so the same
// routine can make the ration feasible or not.
float benchEnergy = 20.0f;  // [Mcal/day] right-hand side of the energy row

// This is installed through SetRequirementRoutines in place of the model's dairy requirements, and
// every row is fixed except energy and intake. Net energy is benchEnergy + 0.5 × milk, so at 40 kg
// of milk it is 0 + 20 = 20 Mcal, or 200 + 20 = 220 Mcal in the stepped-down case. The intake row
// follows the intake passed in only from mode 2 on, and is otherwise 15.
void BenchDairyRequirements(const AnimalGroup& group, const int&, const int& mode, const float&, const float&,
                            const float& milk, float& fecalProtein, const float& intake,
                            DairyRequirementTable& rows, float& levelFactor) {
    rows(DairyRequirementRow::IntakeCapacity, group) = 20.0f;
    rows(DairyRequirementRow::NetEnergy, group) = benchEnergy + 0.5f * milk;
    rows(DairyRequirementRow::DegradableProtein, group) = 0.9f;
    rows(DairyRequirementRow::UndegradableProtein, group) = 0.3f;
    rows(DairyRequirementRow::Intake, group) = mode >= 2 ? intake : 15.0f;
    levelFactor = 1.0f;
    fecalProtein = 0.25f;
    Herd.IntakeAdjustmentRatio = 1.0f;
}

// Fill is always 1 here, so only energy, protein, degradability, ADIP, fibre and the most-fed
// limit differ between feeds.
void SetFeed(Feed feed, float ne, float cp, float degradability, float adip, float fibre, float mostFed) {
    auto& t = FDCOW.FeedPropertyTable;
    t(FeedProperty::NetEnergy, feed) = ne;
    t(FeedProperty::CrudeProtein, feed) = cp;
    t(FeedProperty::Degradability, feed) = degradability;
    t(FeedProperty::Adip, feed) = adip;
    t(FeedProperty::Fill, feed) = 1.0f;
    t(FeedProperty::EffectiveFibre, feed) = fibre;
    t(FeedProperty::MostFed, feed) = mostFed;
}

void SetUpDairyFeeds() {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    Herd = {};
    GENERAL.FarmType = FarmTypes::Dairy;
    FDCOW.FeedEfficiencyAdjustment = 1.0f;
    FDCOW.FeedDigestibilityAdjustment = 1.0f;
    SetFeed(Feed::HqSilage, 1.45f, 0.16f, 0.70f, 0.05f, 0.40f, 0.0f);
    SetFeed(Feed::HqHay, 1.25f, 0.18f, 0.75f, 0.08f, 0.60f, 0.0f);
    // Only the three purchased feeds get a cost and a most-fed limit, for example 8 for grain.
    SetFeed(Feed::PurchasedGrain, 1.95f, 0.10f, 0.55f, 0.02f, 0.05f, 8.0f);
    SetFeed(Feed::CpSupplement, 1.85f, 0.48f, 0.65f, 0.02f, 0.10f, 3.0f);
    SetFeed(Feed::UdpSupplement, 1.70f, 0.55f, 0.35f, 0.05f, 0.10f, 2.0f);
    FDCOW.FeedCostValue(Feed::PurchasedGrain) = 250.0f;
    FDCOW.FeedCostValue(Feed::CpSupplement) = 400.0f;
    FDCOW.FeedCostValue(Feed::UdpSupplement) = 600.0f;
    FDCOW.GroupTraits(Trait::Milk, DairyGroup::EarlyLactation, TraitSlot::Group) = 40.0f;
    SetRequirementRoutines({BenchDairyRequirements, nullptr});
}

void Formulate() {
    // The row counter is reset before every call because FormulateRation takes it by reference
    // along with the ration and diet tables.
    Herd.TableRow = 0;
    float fecalProtein = 0.0f;
    FormulateRation(DairyGroup::EarlyLactation, 1, 0.6f, 0.0f, 0.0f, 0.4f, Feed::HqSilage, Feed::HqHay, Feed::PurchasedGrain,
                    Herd.TableRow, Herd.RationTable, Herd.DietTable, fecalProtein);
}

void BM_FeasibleDairyRation(benchmark::State& state) {
    SetUpDairyFeeds();
    benchEnergy = 0.0f;  // 20 Mcal at 40 kg of milk: fed as planned
    for (auto _ : state) {
        Formulate();
        benchmark::DoNotOptimize(Herd.RationTable);
    }
    // Clearing the routines keeps later benchmarks from calling BenchDairyRequirements.
    SetRequirementRoutines({nullptr, nullptr});
}
BENCHMARK(BM_FeasibleDairyRation);

void BM_MilkSteppedDownToOneKilogram(benchmark::State& state) {
    SetUpDairyFeeds();
    benchEnergy = 200.0f;  // never feasible: every 0.5 % step down to 1 kg is solved
    for (auto _ : state) {
        Formulate();
        benchmark::DoNotOptimize(Herd.RationTable);
    }
    SetRequirementRoutines({nullptr, nullptr});
}
BENCHMARK(BM_MilkSteppedDownToOneKilogram);

}  // namespace
