// The page's "Hedef" mode and its chart: the answer is the engine's least net
// read the page's way (either mark), with the scores that the "Net" mode
// gives at that net; a bad given net fails as it fails there, a bad target
// and a target out of reach each get their message; and the chart's points
// are the scores of every step as the "Net" mode shows them.
#include "page_target.h"

#include <gtest/gtest.h>

#include <string>

#include "answer_counts.h"
#include "errors.h"
#include "quarter_nets.h"
#include "sections.h"
#include "target_net.h"

namespace tavlora::web {
namespace {

// The engine's answer for texts written in one mark.
TargetAnswer EngineAnswer(ScoreKind kind, const char* target, Section section, std::array<std::string_view, 3> nets,
                          const char* mark) {
    // The target is parsed before the search and the nets go in as raw texts, so a bad target
    // would throw here rather than give an answer to compare.
    return FindTargetNet({kind, ReadTarget(target, mark), section}, nets, mark);
}

TEST(CalculateTarget, TheEnginesAnswerWithTheScoresOfTheNetMode) {
    // The "?" stands in the place of the net being searched for, so this also shows that the
    // engine ignores that text. The answer is computed once, in comma form, and serves all four
    // combinations below.
    const TargetAnswer expected =
        EngineAnswer(ScoreKind::EqualWeight, "70,5", Section::Quantitative2, {"30,5", "?", "45"}, ",");
    // The page reads the target and each net with either mark.
    for (const auto& nets : {std::array<std::string_view, 3>{"30,5", "", "45"}, {"30.5", "x", "45"}}) {
        // Crossing the two target texts with the two net sets also covers input that mixes marks,
        // such as a net of "30,5" with a target of "70.5".
        for (const char* target : {"70,5", "70.5"}) {
            SCOPED_TRACE(std::string(nets[0]) + " " + target);
            const TargetPageResult result = CalculateTarget(3, 2, target, nets, ",");
            EXPECT_EQ(result.outcome, TargetPageOutcome::Reached);
            EXPECT_FALSE(result.calculation.failed);
            EXPECT_EQ(result.netLabel, "Sayısal 2 Net");
            EXPECT_EQ(result.net, expected.net);
            EXPECT_EQ(result.quarters, expected.quarters);
            // 70.5 has an exact binary form, so plain equality is enough here.
            EXPECT_EQ(result.target, 70.5);
            // The net found is fed back as text, so it must be readable by the Net mode as well as
            // right in value.
            EXPECT_EQ(result.calculation.scores, CalculateNets({nets[0], result.net, nets[2]}, ",").scores);
            EXPECT_EQ(result.correctLabel, "Sayısal 2 Doğru");
            // An assertion, because the next line dereferences the optional.
            ASSERT_TRUE(expected.fewestCorrect);
            EXPECT_EQ(result.correct, std::to_string(*expected.fewestCorrect) + " (yanlışsız)");
            EXPECT_EQ(result.note, "");
        }
    }
}

// CalculateTarget takes the score first and the section second: (1, 3) asks which Sözel net brings
// Sayısal Puan to the target. CalculateScoreCurve takes the section first.
TEST(CalculateTarget, ReachedAlreadyAndOutOfReach) {
    const TargetPageResult lowest = CalculateTarget(1, 3, "20", {"30", "25", ""}, ",");
    EXPECT_EQ(lowest.outcome, TargetPageOutcome::Reached);
    EXPECT_EQ(lowest.net, "-20");
    // When even the lowest net reaches the target, no count of correct answers is given and the
    // note explains why instead.
    EXPECT_EQ(lowest.correct, "");
    EXPECT_EQ(lowest.note, "Sayısal Puan 20 hedefine en düşük Sözel Net (-20) ile de ulaşılıyor.");
    EXPECT_EQ(lowest.calculation.scores, CalculateNets({"30", "25", "-20"}, ",").scores);

    const TargetPageResult beyond = CalculateTarget(3, 2, "150", {"30", "", "45"}, ",");
    EXPECT_EQ(beyond.outcome, TargetPageOutcome::Unreachable);
    EXPECT_TRUE(beyond.calculation.failed);
    EXPECT_EQ(beyond.net, "");
    // A target out of reach leaves the net's text empty but still reports the highest net in
    // quarters: 40 is 160 quarters.
    EXPECT_EQ(beyond.quarters, HighestNetQuarters(Section::Quantitative2));
    EXPECT_EQ(beyond.calculation.scores, (std::array<std::string, 3>{}));
    // Index 2 is the score asked for, Eşit Ağırlık, taken at the section's full net of 40; the
    // message quotes it as the best that can be had.
    const std::string full = CalculateNets({"30", "40", "45"}, ",").scores[2];
    EXPECT_EQ(beyond.calculation.message, "Hedefe ulaşılamıyor: Sayısal 2 Net 40 iken Eşit Ağırlık P. " + full + ".");
    EXPECT_NE(beyond.calculation.hint, "");
}

TEST(CalculateTarget, ABadGivenNetFailsAsInTheNetModeABadTargetWithItsOwnHint) {
    // One set fails in the first net because it is no number, the other in the third because 1e400
    // is beyond the range of a double.
    for (const auto& nets : {std::array<std::string_view, 3>{"abc", "", "45"}, {"30", "", "1e400"}}) {
        SCOPED_TRACE(std::string(nets[0]) + " " + std::string(nets[2]));
        const TargetPageResult result = CalculateTarget(3, 2, "70", nets, ",");
        // A valid "0" replaces the net being searched for, so that only the given nets can cause
        // the Net mode's error.
        const PageResult asNets = CalculateNets({nets[0], "0", nets[2]}, ",");
        EXPECT_EQ(result.outcome, TargetPageOutcome::BadNets);
        EXPECT_TRUE(result.calculation.failed);
        EXPECT_EQ(result.calculation.message, asNets.message);
        EXPECT_EQ(result.calculation.hint, asNets.hint);
        EXPECT_EQ(result.calculation.engineMessage, asNets.engineMessage);
        EXPECT_EQ(result.calculation.fieldsInError, asNets.fieldsInError);
        EXPECT_EQ(result.calculation.scores, (std::array<std::string, 3>{}));
    }
    const TargetPageResult target = CalculateTarget(3, 2, "yetmiş", {"30", "", "45"}, ",");
    EXPECT_EQ(target.outcome, TargetPageOutcome::BadTarget);
    EXPECT_EQ(target.calculation.message, "Hedef puan: 'yetmiş' bir sayı değil.");
    EXPECT_EQ(target.calculation.engineMessage, "'yetmiş' is not a valid floating point value.");
    EXPECT_EQ(target.calculation.fieldsInError, std::vector<int>{4});
    EXPECT_NE(target.calculation.hint.find("Hedef"), std::string::npos);
}

TEST(CalculateScoreCurve, EveryStepsScoresAsTheNetModeShowsThem) {
    for (const int section : {1, 2, 3}) {
        SCOPED_TRACE(section);
        const std::array<std::string_view, 3> nets = {"27,5", "18.25", "52"};
        const ScoreCurve curve = CalculateScoreCurve(section, 0, nets, ",");
        const Section stepped = kSections.at(static_cast<std::size_t>(section - 1));
        const long lowest = LowestNetQuarters(stepped);
        // Both ends count, hence the 1: Sözel runs from -80 to 320 quarters, which makes 401
        // steps.
        const long steps = HighestNetQuarters(stepped) - lowest + 1;
        // Each step takes four numbers, its net and then the three scores. This must hold before
        // the loop indexes the points.
        ASSERT_EQ(curve.count, static_cast<std::size_t>(4 * steps));
        std::array<std::string, 3> first, last;
        for (long i = 0; i < steps; ++i) {
            std::array<std::string_view, 3> typed = nets;
            // The array holds views, so the text needs a named string that lives until
            // CalculateNets has read it.
            const std::string net = QuarterNetText(lowest + i, ",");
            typed.at(static_cast<std::size_t>(section - 1)) = net;
            const PageResult shown = CalculateNets(typed, ",");
            const auto at = static_cast<std::size_t>(4 * i);
            // Quarters are exact in binary, so no tolerance is needed. For Sözel, step 1 starts at
            // index 4 with -79 / 4 = -19.75.
            ASSERT_EQ(curve.points[at], static_cast<double>(lowest + i) / 4);
            for (std::size_t k = 0; k < 3; ++k) {
                std::string text = shown.scores[k];
                // std::stod expects a point in the default C locale. Every shown score must
                // contain a comma, or replace would throw on npos.
                text.replace(text.find(','), 1, ".");
                // Exact equality means that the chart carries the scores as rounded for display,
                // not the unrounded values.
                ASSERT_EQ(curve.points[at + 1 + k], std::stod(text)) << net << ": " << shown.scores[k];
            }
            if (i == 0) first = shown.scores;
            last = shown.scores;
        }
        const std::string label = std::string(SectionName(stepped)) + " Net ";
        // Searching backwards from position 0 can match only at the start, so this checks a
        // prefix.
        EXPECT_EQ(curve.description.rfind(label + QuarterNetText(lowest, ",") + " iken Sayısal Puan " + first[0], 0),
                  0u)
            << curve.description;
        EXPECT_NE(curve.description.find("; " + QuarterNetText(lowest + steps - 1, ",") + " iken Sayısal Puan " +
                                         last[0] + ", Sözel Puan " + last[1] + ", Eşit Ağırlık P. " + last[2] + "."),
                  std::string::npos)
            << curve.description;
    }
    // One score only, and a bad given net gives no points.
    const ScoreCurve verbal = CalculateScoreCurve(3, 2, {"30", "25", ""}, ",");
    // The second argument picks the score to describe: 0 gives all three, 2 only Sözel Puan.
    EXPECT_EQ(verbal.description.find("Sayısal Puan"), std::string::npos) << verbal.description;
    EXPECT_NE(verbal.description.find("Sözel Puan"), std::string::npos) << verbal.description;
    // Unlike CalculateTarget, which reports a bad given net in its result, the curve lets the
    // conversion error reach the caller.
    EXPECT_THROW(CalculateScoreCurve(3, 0, {"abc", "25", ""}, ","), EConvertError);
    // The section's own net is not read: a text that is no number there
    // gives the same curve (the form's own point is its calculation's).
    const ScoreCurve typed = CalculateScoreCurve(3, 0, {"30", "25", "41,5"}, ",");
    const ScoreCurve untyped = CalculateScoreCurve(3, 0, {"30", "25", "x"}, ",");
    EXPECT_EQ(untyped.count, 4u * 401);
    EXPECT_EQ(untyped.points, typed.points);
    EXPECT_EQ(untyped.description, typed.description);
}

}  // namespace
}  // namespace tavlora::web
