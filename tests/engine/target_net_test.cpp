// The least net that reaches a target: for each score type and each sought
// section the net found reaches the target and the step below it does not,
// both checked through CalculateScores itself; every step of one section as
// a target; the three outcomes; the target in either mark; and an error in a
// given net, which comes out as the calculation reports it.
#include "target_net.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "errors.h"
#include "parse_net.h"
#include "quarter_nets.h"

namespace {

using tavlora::FindTargetNet;
using tavlora::ScoreKind;
using tavlora::Section;
using tavlora::TargetAnswer;
using tavlora::TargetOutcome;
using tavlora::TargetQuestion;

constexpr ScoreKind kKinds[] = {ScoreKind::Quantitative, ScoreKind::Verbal, ScoreKind::EqualWeight};
constexpr Section kSections[] = {Section::Quantitative1, Section::Quantitative2, Section::Verbal};

std::size_t Index(ScoreKind kind) { return static_cast<std::size_t>(kind) - 1; }
std::size_t Index(Section section) { return static_cast<std::size_t>(section) - 1; }

// The three score texts CalculateScores shows for three net texts.
std::array<std::string, 3> Calculated(const std::array<std::string, 3>& nets, const std::string& mark) {
    std::array<std::string, 3> scores;
    tavlora::CalculateScores(
        [&](int field) { return nets.at(static_cast<std::size_t>(field - 1)); },
        [&](int field, const std::string& text) { scores.at(static_cast<std::size_t>(field - 1)) = text; }, mark);
    return scores;
}

// The shown text of `kind` with the sought section's net at `quarters`.
std::string ShownAt(std::array<std::string, 3> nets, Section section, long quarters, ScoreKind kind,
                    const std::string& mark) {
    nets[Index(section)] = tavlora::QuarterNetText(quarters, mark);
    return Calculated(nets, mark)[Index(kind)];
}

// Whether a shown text is at least the target, compared as the numbers they
// write (both are short decimals, so their doubles order them exactly).
bool AtLeast(const std::string& shown, const std::string& target, const std::string& mark) {
    const auto value = [&](const std::string& text) {
        return tavlora::ExtendedToDouble(tavlora::ParseNet(text, mark)).value;
    };
    return value(shown) >= value(target);
}

TargetAnswer Find(ScoreKind kind, const std::string& target, Section section, const std::array<std::string, 3>& nets,
                  const std::string& mark) {
    const TargetQuestion question{kind, tavlora::ReadTarget(target, mark), section};
    return FindTargetNet(question, {nets[0], nets[1], nets[2]}, mark);
}

// What every answer must satisfy, checked against CalculateScores alone.
void ExpectKeepsItsPromise(const TargetAnswer& answer, ScoreKind kind, const std::string& target, Section section,
                           const std::array<std::string, 3>& nets, const std::string& mark) {
    const long lowest = tavlora::LowestNetQuarters(section);
    const long highest = tavlora::HighestNetQuarters(section);
    std::array<std::string, 3> atAnswer = nets;
    atAnswer[Index(section)] = answer.net;
    EXPECT_EQ(answer.net, tavlora::QuarterNetText(answer.quarters, mark));
    EXPECT_EQ(answer.scores, Calculated(atAnswer, mark)) << "the scores are those of the net shown";
    EXPECT_LE(answer.calculations, section == Section::Verbal ? 9 : 8);
    switch (answer.outcome) {
        case TargetOutcome::Found:
            EXPECT_GT(answer.quarters, lowest);
            EXPECT_TRUE(AtLeast(answer.scores[Index(kind)], target, mark));
            EXPECT_FALSE(AtLeast(ShownAt(nets, section, answer.quarters - 1, kind, mark), target, mark))
                << "the step below the net found reaches the target too";
            EXPECT_EQ(answer.fewestCorrect.has_value(), answer.quarters > 0);
            if (answer.fewestCorrect) {
                EXPECT_GE(*answer.fewestCorrect * 4, answer.quarters);
                EXPECT_LT((*answer.fewestCorrect - 1) * 4, answer.quarters);
            }
            break;
        case TargetOutcome::ReachedAtLowest:
            EXPECT_EQ(answer.quarters, lowest);
            EXPECT_TRUE(AtLeast(answer.scores[Index(kind)], target, mark));
            EXPECT_FALSE(answer.fewestCorrect);
            break;
        case TargetOutcome::Unreachable:
            EXPECT_EQ(answer.quarters, highest) << "the score named is the one at the full section";
            EXPECT_FALSE(AtLeast(answer.scores[Index(kind)], target, mark));
            EXPECT_FALSE(answer.fewestCorrect);
            break;
    }
}

struct TargetRow {
    const char* what;
    std::array<std::string, 3> nets;  // the sought section's entry is not read
    std::string target;
    TargetOutcome outcome;
};

// Given nets that leave each of 55, 70 and 80 within reach of every section
// and score type (Sayısal 2 moves the verbal score by less than ten points),
// and targets for the other two outcomes.
const TargetRow kRows[] = {
    {"55", {"24", "24", "48"}, "55", TargetOutcome::Found},
    {"70", {"30", "30", "60"}, "70", TargetOutcome::Found},
    {"80", {"34", "34", "68"}, "80", TargetOutcome::Found},
    {"reached already", {"24", "24", "48"}, "-10", TargetOutcome::ReachedAtLowest},
    {"a negative target", {"0", "0", "0"}, "-50", TargetOutcome::ReachedAtLowest},
    {"unreachable", {"30", "30", "60"}, "150", TargetOutcome::Unreachable},
    {"far beyond the scale", {"24", "24", "48"}, "1e4000", TargetOutcome::Unreachable},
};

TEST(FindTargetNet, FindsTheLeastNetForEachScoreTypeAndSection) {
    for (const ScoreKind kind : kKinds) {
        for (const Section section : kSections) {
            for (const TargetRow& row : kRows) {
                SCOPED_TRACE(std::string(row.what) + ", kind " + std::to_string(Index(kind) + 1) + ", section " +
                             std::to_string(Index(section) + 1));
                const TargetAnswer answer = Find(kind, row.target, section, row.nets, ",");
                EXPECT_EQ(answer.outcome, row.outcome) << "net " << answer.net;
                ExpectKeepsItsPromise(answer, kind, row.target, section, row.nets, ",");
            }
        }
    }
}

// A target strictly between the shown scores of two neighbouring steps is
// reached by the upper one; a target equal to a shown score by that step or
// one below it with the same text.
TEST(FindTargetNet, ATargetBetweenTwoStepsTakesTheUpperOne) {
    const std::array<std::string, 3> nets = {"30", "25", "55"};
    for (const ScoreKind kind : kKinds) {
        for (const Section section : kSections) {
            SCOPED_TRACE("kind " + std::to_string(Index(kind) + 1) + ", section " + std::to_string(Index(section) + 1));
            const long step = 20;  // a net of 5
            const std::string below = ShownAt(nets, section, step - 1, kind, ".");
            const std::string at = ShownAt(nets, section, step, kind, ".");
            ASSERT_TRUE(AtLeast(at, below, ".") && at != below);
            // One thousandth above the lower step's text: no shown score lies between.
            std::string between = below;
            between.back() = static_cast<char>(between.back() + 1);
            ASSERT_TRUE(AtLeast(at, between, ".")) << between;
            const TargetAnswer answer = Find(kind, between, section, nets, ".");
            EXPECT_EQ(answer.outcome, TargetOutcome::Found);
            EXPECT_EQ(answer.quarters, step);
            ExpectKeepsItsPromise(answer, kind, between, section, nets, ".");
        }
    }
}

// Every one of Sözel's 401 steps, its shown score taken as the target: the
// search gives the least step whose shown score reaches it, as a scan of all
// the steps with CalculateScores finds it.
TEST(FindTargetNet, AgreesWithAScanOfEveryStep) {
    const std::array<std::string, 3> nets = {"27,5", "18,25", "?"};
    const Section section = Section::Verbal;
    const long lowest = tavlora::LowestNetQuarters(section);
    const long highest = tavlora::HighestNetQuarters(section);
    ASSERT_EQ(highest - lowest + 1, 401);
    for (const ScoreKind kind : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(Index(kind) + 1));
        std::vector<std::string> shown;
        for (long q = lowest; q <= highest; ++q) shown.push_back(ShownAt(nets, section, q, kind, ","));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            std::size_t least = 0;
            while (!AtLeast(shown[least], shown[i], ",")) ++least;
            const TargetAnswer answer = Find(kind, shown[i], section, nets, ",");
            ASSERT_EQ(answer.quarters, lowest + static_cast<long>(least)) << "target " << shown[i];
            ASSERT_EQ(answer.outcome, least == 0 ? TargetOutcome::ReachedAtLowest : TargetOutcome::Found);
            ASSERT_LE(answer.calculations, 9);
        }
        // One thousandth above the full section's score: out of reach.
        std::string beyond = shown.back();
        beyond.back() = static_cast<char>(beyond.back() + 1);
        EXPECT_EQ(Find(kind, beyond, section, nets, ",").outcome, TargetOutcome::Unreachable);
    }
}

TEST(FindTargetNet, ReadsTheTargetAndWritesTheNetInEitherMark) {
    const TargetAnswer comma = Find(ScoreKind::EqualWeight, "70,5", Section::Quantitative2, {"30", "?", "45"}, ",");
    const TargetAnswer point = Find(ScoreKind::EqualWeight, "70.5", Section::Quantitative2, {"30", "?", "45"}, ".");
    EXPECT_EQ(comma.quarters, point.quarters);
    EXPECT_EQ(comma.net, tavlora::QuarterNetText(comma.quarters, ","));
    EXPECT_EQ(point.net, tavlora::QuarterNetText(point.quarters, "."));
    EXPECT_EQ(comma.scores[2].find('.'), std::string::npos);
    EXPECT_EQ(point.scores[2].find(','), std::string::npos);
    ExpectKeepsItsPromise(comma, ScoreKind::EqualWeight, "70,5", Section::Quantitative2, {"30", "?", "45"}, ",");
    // The grammar of a net: blanks around it, an exponent; the other mark fails.
    EXPECT_EQ(Find(ScoreKind::EqualWeight, " 7,05e1 ", Section::Quantitative2, {"30", "?", "45"}, ",").quarters,
              comma.quarters);
    for (const auto& [text, mark] :
         {std::pair{"70.5", ","}, {"70,5", "."}, {"", ","}, {"yetmiş", ","}, {"70 5", ","}}) {
        try {
            tavlora::ReadTarget(text, mark);
            ADD_FAILURE() << "'" << text << "' was read with " << mark;
        } catch (const tavlora::EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

// An error in a given net is the calculation's own: the same class and
// message as CalculateScores gives for the same texts, in the same order.
TEST(FindTargetNet, AGivenNetsErrorIsTheCalculationsError) {
    struct Row {
        std::array<std::string, 3> nets;
        Section section;
    };
    const Row rows[] = {
        {{"abc", "?", "45"}, Section::Quantitative2},
        {{"30", "12.5", "?"}, Section::Verbal},
        {{"?", "1 2", "45"}, Section::Quantitative1},
        {{"1e309", "?", "abc"}, Section::Quantitative2},  // the first field's overflow comes first
        {{"?", "0", "2e308"}, Section::Quantitative1},    // the verbal score overflows
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nets[0] + " " + row.nets[1] + " " + row.nets[2]);
        std::array<std::string, 3> typed = row.nets;
        typed[Index(row.section)] = "0";
        std::string expected;
        try {
            Calculated(typed, ",");
            FAIL() << "the calculation does not fail";
        } catch (const tavlora::Exception& error) {
            expected = std::string(error.ClassName()) + ": " + error.Message();
        }
        try {
            Find(ScoreKind::EqualWeight, "70", row.section, row.nets, ",");
            ADD_FAILURE() << "the search does not fail";
        } catch (const tavlora::Exception& error) {
            EXPECT_EQ(std::string(error.ClassName()) + ": " + error.Message(), expected);
        }
    }
}

TEST(QuarterNets, TextsRangesAndCorrectAnswers) {
    EXPECT_EQ(tavlora::QuarterNetText(49, ","), "12,25");
    EXPECT_EQ(tavlora::QuarterNetText(-2, "."), "-0.5");
    EXPECT_EQ(tavlora::QuarterNetText(-3, ","), "-0,75");
    EXPECT_EQ(tavlora::QuarterNetText(160, ","), "40");
    EXPECT_EQ(tavlora::QuarterNetText(0, ","), "0");
    EXPECT_EQ(tavlora::LowestNetQuarters(Section::Quantitative1), -40);
    EXPECT_EQ(tavlora::HighestNetQuarters(Section::Quantitative2), 160);
    EXPECT_EQ(tavlora::LowestNetQuarters(Section::Verbal), -80);
    EXPECT_EQ(tavlora::HighestNetQuarters(Section::Verbal), 320);
    static_assert(tavlora::MostNetQuarterSteps() == 401, "Sözel's -80..320 quarters is the longest range");
    const std::pair<long, long> correct[] = {{49, 13}, {48, 12}, {1, 1}, {0, 0}, {-5, 0}, {320, 80}};
    for (const auto& [quarters, answers] : correct) EXPECT_EQ(tavlora::FewestCorrectAnswers(quarters), answers);
}

}  // namespace
