// tavlora-cli's exit statuses, the same in every mode.
#pragma once

namespace tavlora::cli {

inline constexpr int kExitComputed = 0;          // every calculation computed
inline constexpr int kExitCalculationError = 1;  // a calculation reported an error
inline constexpr int kExitTrouble = 2;           // bad usage, an input or output that failed

}  // namespace tavlora::cli
