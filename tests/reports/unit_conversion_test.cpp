// Conversion of the annual results to English units and back.
#include "reports/unit_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Deterministic, varied values: most of them do not survive x * f / f.
struct Filler {
    // A linear congruential generator with a fixed seed, so every run fills the records with the
    // same values; unsigned arithmetic wraps modulo 2^32.
    std::uint32_t state = 12345u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, and dividing by 4096 is exact, so values lie in
        // [-2000, about 2096) in steps of 1/4096. For example, state 4096 * 256 gives 1.0 - 2000 =
        // -1999.
        return static_cast<float>(state >> 8) / 4096.0f - 2000.0f;
    }
    template <typename T>
    void Fill(T& table) {
        // The table is walked as a flat run of floats, sizeof table / sizeof(float) of them, so
        // every float slot gets a value whatever the row and column layout is.
        float* p = table.data();
        for (std::size_t i = 0; i < sizeof table / sizeof(float); ++i) p[i] = Next();
    }
};

// Each test gets its own freshly filled records, and the baseline copies are taken from these same
// objects.
struct Records {
    std::unique_ptr<GeneralRecord> general = std::make_unique<GeneralRecord>();
    std::unique_ptr<FdcowRecord> fdcow = std::make_unique<FdcowRecord>();
    std::unique_ptr<ManureRecord> manure = std::make_unique<ManureRecord>();

    Records() {
        // One Filler is shared by all tables, so each table continues the sequence and no two
        // tables start with equal values.
        Filler f;
        f.Fill(general->ForageYearRows);
        f.Fill(general->WaterUseRows);
        f.Fill(general->FossilEnergyRows);
        f.Fill(fdcow->FeedUseRows);
        f.Fill(manure->NitrogenBalanceRows);
        f.Fill(manure->CarbonBalanceRows);
        // Both the per-gas head rows and the daily series are filled, so a test can tell whether
        // the series are touched.
        for (Gas gas : Each<Gas>()) {
            f.Fill(manure->Emissions(gas).Head);
            f.Fill(manure->Emissions(gas).Series);
        }
        f.Fill(manure->GhgFootprintRows);
        f.Fill(manure->ResourceGhgRows);
        f.Fill(manure->ResourceEnergyRows);
        f.Fill(manure->ManureAnnualRows);
        f.Fill(manure->PastureManureByYear);
    }

    // Byte copies, so that any change of any byte shows.
    template <typename R>
    static std::unique_ptr<R> Copy(const R& r) {
        auto copy = std::make_unique<R>();
        // A whole-object byte copy, so the later comparison also catches changes in bytes that no
        // row accessor reads.
        std::memcpy(static_cast<void*>(copy.get()), &r, sizeof r);
        return copy;
    }
    template <typename R>
    static bool SameBytes(const R& a, const R& b) {
        // memcmp is stricter than float ==: it tells -0.0f from 0.0f and sees any NaN that a
        // conversion might leave.
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

// The three record converters run in this order with the same units and years. ToMetric mirrors
// the order.
void ToEnglish(int units, int years, Records& r) {
    ConvertGeneralToEnglish(units, years, *r.general);
    ConvertFdcowToEnglish(units, years, *r.fdcow);
    ConvertManureToEnglish(units, years, *r.manure);
}

void ToMetric(int units, int years, Records& r) {
    ConvertGeneralToMetric(units, years, *r.general);
    ConvertFdcowToMetric(units, years, *r.fdcow);
    ConvertManureToMetric(units, years, *r.manure);
}

class UnitConversion : public ::testing::Test {
protected:
    // The conversions keep state between calls, which is what lets the way back restore bytes.
    // Resetting it before and after each test stops one test's kept state from changing another's
    // results.
    void SetUp() override { ResetUnitConversionState(); }
    void TearDown() override { ResetUnitConversionState(); }
};

TEST_F(UnitConversion, MetricRunLeavesEveryRecordByteAlone) {
    Records r;
    const auto general = Records::Copy(*r.general);
    const auto fdcow = Records::Copy(*r.fdcow);
    const auto manure = Records::Copy(*r.manure);

    // With units 1 neither direction changes anything: all records stay byte-equal after
    // ToEnglish, and the manure record after ToMetric too.
    ToEnglish(1, 3, r);
    EXPECT_TRUE(Records::SameBytes(*r.general, *general));
    EXPECT_TRUE(Records::SameBytes(*r.fdcow, *fdcow));
    EXPECT_TRUE(Records::SameBytes(*r.manure, *manure));
    ToMetric(1, 3, r);
    EXPECT_TRUE(Records::SameBytes(*r.manure, *manure));
}

TEST_F(UnitConversion, EnglishValuesAreTheFactorTimesMetric) {
    Records r;
    const int years = 3;
    // Year 2 gets known values: a footprint, which is scaled by 0.42991924, and a percentage,
    // which has no unit and must stay unchanged.
    r.general->FossilEnergyRows(FossilEnergyRow::Footprint, 2) = 5.0f;      // MJ per kg
    r.manure->NitrogenBalanceRows(NitrogenRow::AnimalEfficiency, 2) = 25.0f;  // animal N efficiency [%]
    const auto g0 = Records::Copy(*r.general);
    const auto f0 = Records::Copy(*r.fdcow);
    const auto m0 = Records::Copy(*r.manure);

    // Units 2 converts. Only the first 3 of the kYearSlots year columns count as simulated.
    ToEnglish(2, years, r);

    const GeneralRecord& g = *r.general;
    const FdcowRecord& f = *r.fdcow;
    const ManureRecord& m = *r.manure;
    EXPECT_EQ(g.FossilEnergyRows(FossilEnergyRow::Footprint, 2), 5.0f * 0.42991924f);
    EXPECT_EQ(m.NitrogenBalanceRows(NitrogenRow::AnimalEfficiency, 2), 25.0f);
    // Some rows are converted only in simulated years, some in every slot, and their neighbouring
    // rows (Shifted by one) never. Each expectation is exact because it multiplies the same float
    // baseline by the same factor.
    for (int y = 1; y <= kYearSlots; ++y) {
        const bool simulated = y <= years;
        // Forage columns 1, 6, 11, 16 of the simulated years only; other columns never.
        EXPECT_EQ(g.ForageYearRows(ForageYearRow::LqSilage, y),
                  simulated ? g0->ForageYearRows(ForageYearRow::LqSilage, y) * 1.1023f : g0->ForageYearRows(ForageYearRow::LqSilage, y));
        EXPECT_EQ(g.ForageYearRows(Shifted(ForageYearRow::HqSilage, 1), y), g0->ForageYearRows(Shifted(ForageYearRow::HqSilage, 1), y));
        // Water and fossil-energy totals are scaled in all year slots, not only the simulated
        // ones.
        EXPECT_EQ(g.WaterUseRows(WaterUseRow::Total, y), g0->WaterUseRows(WaterUseRow::Total, y) * 1.1023f);
        EXPECT_EQ(g.WaterUseRows(WaterUseRow::Footprint, y), g0->WaterUseRows(WaterUseRow::Footprint, y));
        EXPECT_EQ(g.FossilEnergyRows(FossilEnergyRow::Total, y), g0->FossilEnergyRows(FossilEnergyRow::Total, y) * 0.9478f);
        EXPECT_EQ(g.FossilEnergyRows(Shifted(FossilEnergyRow::Footprint, 1), y), g0->FossilEnergyRows(Shifted(FossilEnergyRow::Footprint, 1), y));
        EXPECT_EQ(f.FeedUseRows(FeedUseRow::Intake, y),
                  simulated ? f0->FeedUseRows(FeedUseRow::Intake, y) * 1.1023f : f0->FeedUseRows(FeedUseRow::Intake, y));
        EXPECT_EQ(f.FeedUseRows(FeedUseRow::MilkOrWeightSold, y),
                  simulated ? f0->FeedUseRows(FeedUseRow::MilkOrWeightSold, y) * 2.2046f : f0->FeedUseRows(FeedUseRow::MilkOrWeightSold, y));
        EXPECT_EQ(f.FeedUseRows(FeedUseRow::GrainSold, y),
                  simulated ? f0->FeedUseRows(FeedUseRow::GrainSold, y) * 1.1023f : f0->FeedUseRows(FeedUseRow::GrainSold, y));
        EXPECT_EQ(f.FeedUseRows(FeedUseRow::Further, y), f0->FeedUseRows(FeedUseRow::Further, y));
        EXPECT_EQ(f.FeedUseRows(FeedUseRow::ConcentrateSold, y), f0->FeedUseRows(FeedUseRow::ConcentrateSold, y));
        EXPECT_EQ(m.NitrogenBalanceRows(NitrogenRow::OwnBedding, y), m0->NitrogenBalanceRows(NitrogenRow::OwnBedding, y) * 2.2046f);
        EXPECT_EQ(m.NitrogenBalanceRows(NitrogenRow::ChainOtherLoss, y), m0->NitrogenBalanceRows(NitrogenRow::ChainOtherLoss, y));
        EXPECT_EQ(m.NitrogenBalanceRows(NitrogenRow::ImportedManure, y), m0->NitrogenBalanceRows(NitrogenRow::ImportedManure, y) * 2.2046f);
        EXPECT_EQ(m.NitrogenBalanceRows(NitrogenRow::Unused34, y), m0->NitrogenBalanceRows(NitrogenRow::Unused34, y));
        EXPECT_EQ(m.CarbonBalanceRows(CarbonRow::EntericMethane, y), m0->CarbonBalanceRows(CarbonRow::EntericMethane, y) * 1.1023f);
        EXPECT_EQ(m.CarbonBalanceRows(CarbonRow::ManureMethane, y), m0->CarbonBalanceRows(CarbonRow::ManureMethane, y));
        // Each gas's whole-farm yearly mean is scaled by 2.2046 in every year slot.
        for (Gas gas : Each<Gas>())
            EXPECT_EQ(m.Emissions(gas).YearMean(Source::WholeFarm, y),
                      m0->Emissions(gas).YearMean(Source::WholeFarm, y) * 2.2046f);
        EXPECT_EQ(m.GhgFootprintRows(GhgRow::NotForMilk, y), m0->GhgFootprintRows(GhgRow::NotForMilk, y) * 2.2046f);
        EXPECT_EQ(m.GhgFootprintRows(GhgRow::Footprint, y), m0->GhgFootprintRows(GhgRow::Footprint, y));
        EXPECT_EQ(m.ResourceGhgRows(ResourceRow::kCount, y), m0->ResourceGhgRows(ResourceRow::kCount, y) * 2.2046f);
        EXPECT_EQ(m.ResourceEnergyRows(ResourceRow::kCount, y), m0->ResourceEnergyRows(ResourceRow::kCount, y) * 0.9478f);
    }
    // Daily series stay metric.
    EXPECT_EQ(std::memcmp(&m.Emissions(Gas::Methane).Series, &m0->Emissions(Gas::Methane).Series,
                          sizeof m.Emissions(Gas::Methane).Series),
              0);
}

TEST_F(UnitConversion, TheWayBackRestoresEveryByte) {
    Records r;
    const auto general = Records::Copy(*r.general);
    const auto fdcow = Records::Copy(*r.fdcow);
    const auto manure = Records::Copy(*r.manure);
    // The fixture holds values that dividing back would not restore.
    int notRestoredByDivision = 0;
    // Counts the baseline values for which x * 1.1023 / 1.1023 differs from x. At least one is
    // needed, or a way back that merely divides would pass as well.
    for (float x : general->WaterUseRows.v[0]) notRestoredByDivision += (x * 1.1023f) / 1.1023f != x;
    ASSERT_GT(notRestoredByDivision, 0);

    // Three round trips over 26 years. Byte equality after them shows that each return restores
    // rather than divides, so errors do not build up.
    for (int pass = 0; pass < 3; ++pass) {  // repeated re-summaries do not drift
        ToEnglish(2, 26, r);
        ToMetric(2, 26, r);
    }
    EXPECT_TRUE(Records::SameBytes(*r.general, *general));
    EXPECT_TRUE(Records::SameBytes(*r.fdcow, *fdcow));
    EXPECT_TRUE(Records::SameBytes(*r.manure, *manure));
}

TEST_F(UnitConversion, WithoutAKeptCopyTheWayBackDivides) {
    Records r;
    // After the reset there is no kept copy, so ToMetric divides. 5 * 0.42991924 / 0.42991924
    // comes back to 5 only within 1e-6, and 22.046 / 2.2046 to 10.
    r.general->FossilEnergyRows(FossilEnergyRow::Footprint, 1) = 5.0f * 0.42991924f;
    r.manure->NitrogenBalanceRows(NitrogenRow::AnimalEfficiency, 1) = 25.0f;
    r.manure->NitrogenBalanceRows(NitrogenRow::ManureProduced, 1) = 2.2046f * 10.0f;
    ToMetric(2, 1, r);
    EXPECT_NEAR(r.general->FossilEnergyRows(FossilEnergyRow::Footprint, 1), 5.0f, 1e-6f);
    EXPECT_EQ(r.manure->NitrogenBalanceRows(NitrogenRow::AnimalEfficiency, 1), 25.0f);
    EXPECT_NEAR(r.manure->NitrogenBalanceRows(NitrogenRow::ManureProduced, 1), 10.0f, 1e-6f);
}

}  // namespace
