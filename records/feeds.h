// The feeds of the model, an axis (see table.h) numbered 1 to 13.
//
// Every table with a column or row for each feed (the feed property table,
// the stocks at the start of a feeding year, the ration table, the costs,
// amounts and irrigation of the farm's feeds) takes these names and no bare
// number. Feeds 1-8 come from the farm's stocks, 9-13 are bought without
// limit.
#pragma once

#include "records/table.h"

enum class Feed : int {
    Pasture = 1,          // grazed pasture
    HqSilage = 2,         // high-quality silage
    LqSilage = 3,         // low-quality silage
    HqHay = 4,            // high-quality hay
    LqHay = 5,            // low-quality hay
    GrainCropSilage = 6,  // grain-crop (corn) silage
    HmGrain = 7,          // high-moisture grain
    DryGrain = 8,         // dry grain
    PurchasedGrain = 9,
    PurchasedForage = 10,
    CpSupplement = 11,   // crude-protein supplement
    UdpSupplement = 12,  // undegradable-protein supplement
    Fat = 13,
    kCount = Fat,
};

// The last feed that comes from the farm's stocks, and their number.
inline constexpr Feed kLastHomeGrownFeed = Feed::DryGrain;
inline constexpr int kHomeGrownFeeds = Position(kLastHomeGrownFeed);

// Whether a feed comes from the farm's stocks (feeds 1-8).
constexpr bool IsHomeGrown(Feed feed) {
    return feed <= kLastHomeGrownFeed;
}

// The feeds from the farm's stocks, Pasture to DryGrain.
constexpr AxisRange<Feed> HomeGrownFeeds() {
    return Each(Feed::Pasture, kLastHomeGrownFeed);
}

// The feeds bought without limit, PurchasedGrain to Fat.
constexpr AxisRange<Feed> PurchasedFeeds() {
    return Each(Feed::PurchasedGrain, Feed::Fat);
}

// The hay of a silage's quality: high-quality hay for high-quality silage,
// low-quality hay for low-quality silage.
constexpr Feed SameQualityHay(Feed silage) {
    assert((silage == Feed::HqSilage || silage == Feed::LqSilage) && "not a silage of a quality");
    return silage == Feed::HqSilage ? Feed::HqHay : Feed::LqHay;
}

// A value for every feed.
template <typename T>
using FeedTable = AxisTable<T, Feed>;

// A value for each home-grown feed, Pasture to DryGrain.
template <typename T>
using HomeGrownFeedTable = Table<T, kHomeGrownFeeds, 1, Feed>;
