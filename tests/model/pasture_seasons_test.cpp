// The crops' fertiliser follows the pasture's seasons as the year grazed
// them: the grazing dairy whose last season, which its herd never grazes,
// has its fibre either side of grass's 50 % runs to the same report. When
// the pasture's fertiliser was decided by the season the year ended on, the
// 49.9 % took the whole pasture's fertiliser, its leaching with it, and left
// the cropland ammonia to take the crops' manure nitrogen.
//
// A farm without pasture offers no pasture, whatever pasture stock its
// feed line gives: the confined dairy and the backgrounding farm with a
// pasture stock run to the same report as without one. When such a stock
// was offered, it held none of the nutrients that only the pasture seasons
// of a farm with pasture give, the dry cows and heifers that graze were
// sent onto it full time and fed bought grain in place of their stored
// forage, and it doubled in every month the pasture would have grown.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "farmdata/farm_file.h"
#include "tests/model/example_run_support.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

// The report without its date and time line.
std::string WithoutDate(const std::string& report) {
    const std::size_t date = report.find("Date:");
    if (date == std::string::npos) return report;
    return report.substr(0, date) + report.substr(report.find('\n', date));
}

TEST(PastureSeasons, ASeasonTheHerdNeverGrazesDecidesNoFertiliser) {
    const example_farms::ExampleFarm& grazing = example_run::ExampleFarmNamed("dairy_grazing.frm");
    constexpr int kLastSeasonLine = 36;
    constexpr int kFibreColumn = 3;
    FarmFileField fibre;
    for (const FarmFileField& field : FarmFileReadFields()) {
        if (field.line == kLastSeasonLine && field.column == kFibreColumn) fibre = field;
    }
    ASSERT_EQ(fibre.line, kLastSeasonLine);
    const farm_variants::Outcome grass = farm_variants::Run(grazing, {{fibre, 50.0}});
    const farm_variants::Outcome leafy = farm_variants::Run(grazing, {{fibre, 49.9}});
    ASSERT_TRUE(grass.clean) << grass.messages;
    ASSERT_TRUE(leafy.clean) << leafy.messages;
    EXPECT_EQ(WithoutDate(leafy.report), WithoutDate(grass.report));
}

TEST(PastureSeasons, AFarmWithoutPastureOffersNoPastureStock) {
    const std::optional<FarmFileField> stock = FarmFileFieldOf("FeedAmounts(1)");
    ASSERT_TRUE(stock.has_value());
    for (const example_farms::ExampleFarm& farm : example_farms::kExampleFarms) {
        const FarmRecord record = farm.make();
        if (record.PastureAvailable > 0.0f || record.FarmType == 1) continue;
        ASSERT_EQ(stock->valueIn(record), 0.0) << farm.fileName;
        const farm_variants::Outcome without = farm_variants::Run(farm, {});
        ASSERT_TRUE(without.clean) << farm.fileName << ": " << without.messages;
        for (const double tonnes : {0.001, 5.0}) {
            const farm_variants::Outcome with = farm_variants::Run(farm, {{*stock, tonnes}});
            ASSERT_TRUE(with.clean) << farm.fileName << " " << tonnes << ": " << with.messages;
            EXPECT_EQ(WithoutDate(with.report), WithoutDate(without.report))
                << farm.fileName << " " << tonnes;
        }
    }
}

}  // namespace
