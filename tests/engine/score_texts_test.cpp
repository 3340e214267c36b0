// CalculateScoreTexts against the golden whole calculations (the texts
// written, how many, and the error that stopped the rest) and against
// CalculateScores on the same nets with a mark of more than one byte and
// with a mark that is no single character.
#include "score_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "calculate_scores.h"
#include "errors.h"
#include "golden_calculations.h"

namespace tavlora {
namespace {

struct Outcome {
    std::array<std::optional<std::string>, 3> outputs;
    std::optional<std::string> error;
};

Outcome ByTexts(const std::array<std::string_view, 3>& nets, std::string_view mark) {
    Outcome outcome;
    ScoreTexts texts;
    try {
        CalculateScoreTexts(nets, mark, texts);
    } catch (const Exception& e) {
        outcome.error = e.Message();
    }
    const auto written = static_cast<std::size_t>(texts.written);
    for (std::size_t k = 0; k < written; ++k) outcome.outputs[k] = std::string(texts[k]);
    return outcome;
}

Outcome ByCallables(const std::array<std::string_view, 3>& nets, std::string_view mark) {
    Outcome outcome;
    try {
        CalculateScores(
            [&](int field) { return std::string(nets[static_cast<std::size_t>(field - 1)]); },
            [&](int field, const std::string& text) { outcome.outputs[static_cast<std::size_t>(field - 1)] = text; },
            mark);
    } catch (const Exception& e) {
        outcome.error = e.Message();
    }
    return outcome;
}

TEST(CalculateScoreTexts, GoldenCalculations) {
    for (const CalculationRow& row : kCalculations) {
        SCOPED_TRACE(std::string(row.nets[0]) + " | " + row.nets[1] + " | " + row.nets[2] + " with mark " + row.mark);
        const Outcome outcome = ByTexts({row.nets[0], row.nets[1], row.nets[2]}, row.mark);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(outcome.outputs[k], row.outputs[k] ? std::optional<std::string>(row.outputs[k]) : std::nullopt)
                << "score " << k + 1;
        }
        EXPECT_EQ(outcome.error, row.error ? std::optional<std::string>(row.error) : std::nullopt);
    }
}

TEST(CalculateScoreTexts, MarksAsCalculateScoresTakesThem) {
    const std::array<std::array<std::string_view, 3>, 5> nets = {{
        {"40·5", "30", "60"},      // a two-byte mark
        {"12.5", "0", "45"},       // "." in place of a mark that is no character
        {"0", "0", "2e308"},       // the second score overflows
        {"1e309", "0", "0"},       // the first standard score overflows
        {"1", "x", "never read"},  // the second net fails
    }};
    for (const std::string_view mark : {"·", "ab", "", ","}) {
        for (const auto& row : nets) {
            SCOPED_TRACE(std::string(row[0]) + " | " + std::string(row[1]) + " | " + std::string(row[2]) +
                         " with mark '" + std::string(mark) + "'");
            const Outcome texts = ByTexts(row, mark);
            const Outcome callables = ByCallables(row, mark);
            EXPECT_EQ(texts.outputs, callables.outputs);
            EXPECT_EQ(texts.error, callables.error);
        }
    }
}

}  // namespace
}  // namespace tavlora
