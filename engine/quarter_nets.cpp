/*
 * Integer division by four turns quarter counts into decimal text or a rounded-up answer count.
 */
#include "quarter_nets.h"

#include <cstdlib>

namespace tavlora {

std::string QuarterNetText(long quarters, std::string_view decimalMark) {
    const long magnitude = std::labs(quarters);
    // The sign is written separately because -2 / 4 is 0, which would lose it.
    std::string text = quarters < 0 ? "-" : "";
    text += std::to_string(magnitude / 4);
    if (magnitude % 4 != 0) {
        static constexpr const char* kQuarterDigits[] = {"", "25", "5", "75"};
        text += decimalMark;
        text += kQuarterDigits[magnitude % 4];
    }
    return text;
}

// Adding 3 rounds up: 49 gives 52 / 4 = 13.
long FewestCorrectAnswers(long quarters) { return quarters <= 0 ? 0 : (quarters + 3) / 4; }

}  // namespace tavlora
