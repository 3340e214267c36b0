#include "score_report.h"

#include <algorithm>

#include "calculate_scores.h"
#include "errors.h"

namespace tavlora::cli {
namespace {

// Characters, not bytes: the labels hold two-byte UTF-8 letters.
std::size_t CodePoints(const char* text) {
    std::size_t count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::size_t LongestLabel() {
    std::size_t longest = 0;
    for (const char* label : kScoreLabels) longest = std::max(longest, CodePoints(label));
    return longest;
}

}  // namespace

std::string ScoreLine(int field, const std::string& text) {
    const char* label = kScoreLabels.at(static_cast<std::size_t>(field - 1));
    std::string line = std::string(label) + ":";
    line.append(LongestLabel() - CodePoints(label) + 1, ' ');
    return line + text + "\n";
}

bool ReportScores(const std::array<std::string, 3>& nets, std::FILE* out, std::FILE* err) {
    try {
        CalculateScores([&](int field) { return nets.at(static_cast<std::size_t>(field - 1)); },
                        [&](int field, const std::string& text) {
                            const std::string line = ScoreLine(field, text);
                            std::fwrite(line.data(), 1, line.size(), out);
                        });
        return true;
    } catch (const Exception& error) {
        // The scores printed so far must come out before the message.
        std::fflush(out);
        const std::string message = error.message() + "\n";
        std::fwrite(message.data(), 1, message.size(), err);
        return false;
    }
}

}  // namespace tavlora::cli
