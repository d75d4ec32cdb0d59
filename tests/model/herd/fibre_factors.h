// The factors the first feeding year forms each feed's fill value (A12, B12)
// and effective fibre (A13, B13) with, for the herd test farms: the fibre of
// its effective particles times A, that of the rest times B.
#pragma once

#include "records/feeds.h"

namespace herd_test {

inline constexpr auto kFillA =
    FullTable<FeedTable<float>>({1.5f, 1.35f, 1.5f, 1.35f, 1.5f, 1.45f, 0, 0, 0, 1.35f, 0, 0, 0});
inline constexpr auto kFillB = FullTable<FeedTable<float>>(
    {0.4f, 0.4f, 0.8f, 0.4f, 0.8f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f});
inline constexpr auto kEffectiveFibreA = FullTable<FeedTable<float>>({1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0});
inline constexpr auto kEffectiveFibreB = FullTable<FeedTable<float>>(
    {0.6f, 0.6f, 0.8f, 0.6f, 0.8f, 0.7f, 0.4f, 0.4f, 0.4f, 0.6f, 0.4f, 0.4f, 0.4f});

}  // namespace herd_test
