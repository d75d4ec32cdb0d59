// Controls of the stand-in for the simulation driver (UI tests only).
#pragma once

namespace ui_testing {

// Re-summaries run since the last reset.
inline int StandInReissueCount = 0;
// The next re-summary fails with an error of the standard library.
inline bool StandInReissueThrows = false;
// Each simulated year writes a warning into the warning file.
inline bool StandInWarns = false;

inline void ResetStandIn() {
    StandInReissueCount = 0;
    StandInReissueThrows = false;
    StandInWarns = false;
}

}  // namespace ui_testing
