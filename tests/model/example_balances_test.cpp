// The whole-farm balances of the bundled farms, run for three weather years
// through the headless driver with every table chosen: the manure's nitrogen
// and potassium contents lie within published ranges for dairy and beef
// manure, the herd's nitrogen balance closes, the feed carbon is counted
// once, the manure chain takes the manure's carbon as the year's close books
// it, the pasture's ammonia and soil nitrogen close, and the report prints
// no negative zeros.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "example_run_support.h"
#include "model/herd_state.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pasture_deposits.h"
#include "model/manure_state.h"
#include "records/records.h"
#include "test_support.h"

namespace {

constexpr int kYears = 3;

struct Example {
    const char* farm;
    const char* outputBase;
    bool herd;                     // false: a crop farm, which keeps no animals and makes no manure
    float leastNitrogen = 0.015f;  // the least nitrogen content of its manure [share of DM]
    bool grazes = false;           // its animals spend days on pasture
};

// The bedded pack's manure is mostly bedding (about two tonnes of sawdust to
// a tonne of excreted dry matter): published compost-bedded-pack material
// holds 1-2 % nitrogen in its dry matter; this farm's stacks lose a further
// share of it as ammonia and nitrous oxide before spreading, and the field
// its ammonia, before the content counted here.
const Example kExamples[] = {
    {"dairy_confined.frm", "confined", true},         {"dairy_grazing.frm", "grazing", true, 0.015f, true},
    {"dairy_bedded_pack.frm", "pack", true, 0.007f},  {"beef_cow_calf.frm", "cowcalf", true, 0.015f, true},
    {"beef_backgrounding.frm", "feedlot", true},      {"crop_farm.frm", "cropfarm", false},
    {"dairy_slatted_digester.frm", "slatdige", true}, {"dairy_acidified_slurry.frm", "acidslur", true},
};

void PrintTo(const Example& example, std::ostream* out) {
    *out << example.farm;
}

class ExampleBalances : public ::testing::TestWithParam<Example> {
protected:
    // Runs the farm with every table chosen and returns its report file.
    std::string Run() {
        testing_support::ScratchFolder scratch;
        std::vector<std::string> messages;
        const int status = example_run::RunExampleFarmInto(GetParam().farm, kYears, scratch.path(),
                                                           {"--all-tables"}, messages);
        EXPECT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages);
        return testing_support::ReadFile(scratch.file(std::string(GetParam().outputBase) + ".RPT"));
    }
};

float NB(int row, int year) {
    return MANURE.NitrogenBalanceRows(AxisAt<NitrogenRow>(row), year);
}

// Published contents of dairy and beef manure, as shares of its dry matter:
// nitrogen about 2-6 %, K2O about 3-6 %; the bands allow for the farms'
// rations and bedding.
void ExpectManureContentsAndHerdNitrogenBalance(const Example& example) {
    if (!example.herd) {
        // The crop farm imports manure but collects none: no nitrogen fed, and
        // the collected manure's dry-matter share stays 1.
        for (int y = 1; y <= kYears; ++y) {
            EXPECT_EQ(NB(13, y), 0.0f) << y;
            EXPECT_GT(Chain.Manure.ImportedManureN, 0.0f);
            EXPECT_EQ(MANURE.CollectedDmShare(y), 1.0f) << y;
        }
        return;
    }
    for (int y = 1; y <= kYears; ++y) {
        SCOPED_TRACE("year " + std::to_string(y));
        const float nitrogen = MANURE.ManureNutrientContent(1, y);
        const float potash = MANURE.ManureNutrientContent(3, y);
        EXPECT_GE(nitrogen, example.leastNitrogen);
        EXPECT_LE(nitrogen, 0.08f);
        EXPECT_GE(potash, 0.01f);
        EXPECT_LE(potash, 0.08f);

        // N fed 13, manure N produced 1, bedding N 30, milk and meat N 18 [kg].
        const double fed = NB(13, y);
        ASSERT_GT(fed, 0.0);
        EXPECT_LE(NB(1, y), 1.05 * fed) << "manure N produced against N fed";
        // The manure takes the intake with 3 % more (the manure chain's own
        // factor on nitrogen eaten) and the bedding's nitrogen.
        const double in = 1.03 * fed + NB(30, y);
        const double out = double(NB(1, y)) + NB(18, y);
        EXPECT_NEAR(out, in, 0.001 * in) << "the herd's nitrogen balance";
    }
}

// The feed column of the carbon balance holds the carbon of every feed used,
// bought or grown, and of the fat and bedding bought, each kilogram once
// (the last year's feed use is still in the feed table).
void ExpectFeedCarbonCountedOnce() {
    const int y = kYears;
    double used = 0.0;
    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement))
        used += FDCOW.FeedPropertyTable(FeedProperty::YearUse, f);  // [t DM]
    const double carbon = 0.4 * 1000.0 * used -
                          0.7 * FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::Fat) +
                          MANURE.CarbonBalanceRows(CarbonRow::OwnBedding, y);  // [kg C]
    EXPECT_NEAR(1000.0 * MANURE.CarbonBalanceRows(CarbonRow::Feed, y), carbon, 1e-5 * carbon + 1.0);
}

// The manure's carbon that the manure chain takes from the herd's books
// before the year's close is the excreted carbon the close books and the
// organic bedding's (the herd's methane and respiration in the barn and on
// pasture counted alike), and the collected manure keeps no more of it
// after its stores than the housed manure came with.
void ExpectManureCarbonAsTheYearCloseBooksIt(const Example& example) {
    const int y = kYears;
    const ManureState& chain = Chain.Manure;
    if (!example.herd) {
        EXPECT_EQ(chain.ManureCarbon, 0.0f);
        EXPECT_EQ(chain.CollectedManureCarbon, 0.0f);
        return;
    }
    const double booked = 1000.0 * MANURE.CarbonBalanceRows(CarbonRow::ExcretedManure, y) +
                          MANURE.CarbonBalanceRows(CarbonRow::OwnBedding, y);  // [kg C]
    ASSERT_GT(booked, 0.0);
    EXPECT_NEAR(chain.ManureCarbon, booked, 1e-4 * booked);
    EXPECT_GT(chain.CollectedManureCarbon, 0.0f);
    EXPECT_LE(chain.CollectedManureCarbon, FDCOW.HousedLiveWeight * chain.ManureCarbon * 1.0001f);
}

// The pasture's rows of the last year: the urine patches' ammonia N (row 5)
// is the grazing ammonia series / 1.216; the TAN deposited outside is lost as
// ammonia or enters the patches' soil; their nitrous oxide N is part of row
// 37; no grazing, no pasture ammonia. Both grazing farms stack their manure,
// so the stack has run on side 3 before the pasture each day of the year.
void ExpectPastureNitrogenCloses(const Example& example) {
    const int y = kYears;
    double grazingAmmonia = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d)
        grazingAmmonia += MANURE.Emissions(Gas::Ammonia).Series(Source::Grazing, d);
    const double row5 = NB(5, y);
    EXPECT_NEAR(1.216 * row5, grazingAmmonia, 1e-4 * grazingAmmonia + 1e-6);
    if (!example.grazes) {
        EXPECT_EQ(row5, 0.0);
        return;
    }
    const PastureYear& pasture = LastPastureYear();
    ASSERT_GT(pasture.DepositedTan, 0.0f);
    EXPECT_NEAR(pasture.AmmoniaN, row5, 1e-5 * row5);
    EXPECT_NEAR(double(pasture.AmmoniaN) + pasture.SoilTanInput, pasture.DepositedTan,
                1e-4 * pasture.DepositedTan);
    EXPECT_LE(double(pasture.NitrifiedN) + pasture.TruncatedN, pasture.SoilTanInput * 1.0001);
    EXPECT_GT(pasture.NitrousOxideN, 0.0f);
    EXPECT_LE(pasture.NitrousOxideN, MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, y) * 1.0001f);
    EXPECT_LE(MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, y),
              MANURE.ManureFlowRows(ManureFlowRow::Gaseous, y));
    EXPECT_LE(double(pasture.AmmoniaN) + pasture.NitrousOxideN, pasture.ExcretedN);
    EXPECT_GT(NB(3, y), 0.0f) << "the stack's ammonia";
    EXPECT_EQ(Chain.Pack.HousingSide, HousingSideCode::Pasture);
    EXPECT_EQ(Chain.Pack.SideLotKind(HousingSideCode::Pasture), LotKind::None);
}

// Every table is written, and no cell of a year or statistics row reads
// "-0" or "-0.0".
void ExpectEveryTableAndNoNegativeZero(const std::string& report) {
    for (const char* table :
         {"FEED USE AND", "MANURE PRODUCTION", "NITROGEN BALANCE", "CARBON BALANCE", "AMMONIA EMISSIONS",
          "HYDROGEN SULFIDE EMISSIONS", "VOLATILE ORGANIC COMPOUND EMISSIONS", "METHANE EMISSIONS",
          "NITROUS OXIDE EMISSIONS", "BIOGENIC CARBON DIOXIDE EMISSIONS"})
        EXPECT_NE(report.find(table), std::string::npos) << table;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const bool negativeZero =
                word.rfind("-0", 0) == 0 &&
                (word.size() == 2 ||
                 (word[2] == '.' && word.size() > 3 && word.find_first_not_of('0', 3) == std::string::npos));
            EXPECT_FALSE(negativeZero) << line;
        }
    }
}

TEST_P(ExampleBalances, ThreeYearsWithEveryTable) {
    const std::string report = Run();
    {
        SCOPED_TRACE("manure contents and the herd's nitrogen");
        ExpectManureContentsAndHerdNitrogenBalance(GetParam());
    }
    {
        SCOPED_TRACE("feed carbon");
        ExpectFeedCarbonCountedOnce();
    }
    {
        SCOPED_TRACE("manure carbon");
        ExpectManureCarbonAsTheYearCloseBooksIt(GetParam());
    }
    {
        SCOPED_TRACE("pasture");
        ExpectPastureNitrogenCloses(GetParam());
    }
    {
        SCOPED_TRACE("report");
        ExpectEveryTableAndNoNegativeZero(report);
    }
}

INSTANTIATE_TEST_SUITE_P(Farms, ExampleBalances, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.outputBase;
                             return name;
                         });

}  // namespace
