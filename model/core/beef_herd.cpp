// The beef herd by months.
#include "model/core/beef_herd.h"

void SetUpBeefHerd() {
    // not yet simulated
}

void FeedBeefHerd(const int& /*farmType*/, const int& /*year*/, const int& /*month*/, const float& /*days*/,
                  float& /*pasture*/) {
    // not yet simulated
}

void ResetBeefHerdState() {
    // not yet simulated
}
