// tavlora-cli --target as a user runs it: the net found on the first line,
// labelled as its section's net, the scores that typing that net gives, the
// fewest correct answers; a target reached already and one out of reach; the
// kinds in any case; bad usage and an error in a given net, each checked on
// exit code, standard output and standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "run_cli.h"

namespace {

using clitest::RunCli;
using clitest::RunOptions;

// Indexed by section, which is the place of the net on the command line. The blanks line the
// values up and are part of the compared text. The labels hold letters of more than one byte, so
// the code cuts them off by their size() and not by a fixed width.
const char* const kNetPrefixes[] = {"Sayısal 1 Net:   ", "Sayısal 2 Net:   ", "Sözel Net:       "};
const char* const kCorrectPrefixes[] = {"Sayısal 1 Doğru: ", "Sayısal 2 Doğru: ", "Sözel Doğru:     "};
// Indexed by kind, not by section: 0 for SAY, 1 for SOZ, 2 for EA. This is also the order of the
// score lines.
const char* const kScorePrefixes[] = {"Sayısal Puan:    ", "Sözel Puan:      ", "Eşit Ağırlık P.: "};

// The three-net form's output for the nets with `net` in place of the "?".
clitest::RunResult Typed(std::vector<std::string> nets, const std::string& net, const std::string& mark) {
    // The nets were passed by value, so the caller's list keeps its "?" and can be used again with
    // another net.
    for (std::string& text : nets) {
        if (text == "?") text = net;
    }
    // The "--" ends the options; without it a net below zero, such as -20, could be taken for one.
    return RunCli({"--decimal-mark", mark, "--", nets[0], nets[1], nets[2]});
}

// The score of `kind` (0..2) in a three-net form's output, as a number.
double ScoreIn(const std::string& out, int kind, const std::string& mark) {
    // The three-net form prints one score per line in the order of the kinds, so the kind is also
    // the line number. at() throws if the line is missing.
    const std::vector<std::string> lines = clitest::OutputLines(out);
    std::string text = lines.at(static_cast<std::size_t>(kind)).substr(std::string(kScorePrefixes[kind]).size());
    // std::stod follows the test program's own locale, not the mark given to the child, so
    // "88,010" becomes "88.010" first. The mark has to be in the text: replace throws when find
    // gives npos.
    if (mark != ".") text.replace(text.find(mark), mark.size(), ".");
    return std::stod(text);
}

// The net one quarter below a net text (written with `mark`).
std::string QuarterBelow(const std::string& net, const std::string& mark) {
    std::string text = net;
    // A whole net such as "-20" has no mark, so its absence is allowed here.
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), ".");
    char below[32];
    // Always two decimals, so there is a full stop to replace afterwards: "12,75" is read as 12.75
    // and comes back as "12,50", and "-20" as "-20,25".
    std::snprintf(below, sizeof below, "%.2f", std::stod(text) - 0.25);
    std::string result = below;
    result.replace(result.find('.'), 1, mark);
    return result;
}

// A question for --target. The rows hold no expected net: the test takes the net that was printed
// and checks that it has the properties of the right answer.
struct FoundRow {
    const char* what;
    std::string kind;
    // The index of `kind` in kScorePrefixes; the two must name the same score.
    int kindIndex;
    std::string target;  // written with the row's mark
    // The same number as `target`, for comparing without reading the row's mark.
    double targetValue;
    // Exactly one of them is "?"; its place tells which section is sought.
    std::vector<std::string> nets;
    std::string mark;
};

TEST(CliTarget, PrintsTheNetFoundTheScoresItGivesAndTheCorrectAnswers) {
    const FoundRow rows[] = {
        {"the README's question", "EA", 2, "70", 70, {"30", "?", "45"}, ","},
        {"Sayısal 1 for a quantitative 75,5", "SAY", 0, "75,5", 75.5, {"?", "25", "45"}, ","},
        {"Sözel for a verbal 80, full stop", "SOZ", 1, "80", 80, {"30", "25", "?"}, "."},
        {"a target between two shown scores", "EA", 2, "70.001", 70.001, {"30", "?", "45"}, "."},
        {"a found net below zero", "SAY", 0, "40", 40, {"30", "?", "20"}, ","},
    };
    for (const FoundRow& row : rows) {
        SCOPED_TRACE(row.what);
        // {"30", "?", "45"} gives 1, the second quantitative section. A row without "?" would give
        // 3, past the end of the prefix tables.
        const int section = static_cast<int>(std::find(row.nets.begin(), row.nets.end(), "?") - row.nets.begin());
        const clitest::RunResult result = RunCli({"--decimal-mark", row.mark, "--target", row.kind + "=" + row.target,
                                                  row.nets[0], row.nets[1], row.nets[2]});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const std::vector<std::string> lines = clitest::OutputLines(result.out);
        // Stops the test here, as the lines are indexed below: the net, then three scores.
        ASSERT_GE(lines.size(), 4u) << result.out;
        ASSERT_EQ(lines[0].rfind(kNetPrefixes[section], 0), 0u) << lines[0];
        // Kept as text, mark included, so that exactly what was printed is typed back in.
        const std::string net = lines[0].substr(std::string(kNetPrefixes[section]).size());

        // The scores are those of the net typed, and they reach the target;
        // one quarter less does not.
        const clitest::RunResult typed = Typed(row.nets, net, row.mark);
        ASSERT_EQ(typed.exitCode, 0) << typed.err;
        // OutputLines took the line breaks off, so they are put back. The comparison covers the
        // whole output of the three-net form, labels and order included.
        EXPECT_EQ(lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n", typed.out);
        // This and the next check together pin the net down as the lowest in steps of a quarter:
        // it reaches the target, and the step below falls short.
        EXPECT_GE(ScoreIn(typed.out, row.kindIndex, row.mark), row.targetValue);
        EXPECT_LT(ScoreIn(Typed(row.nets, QuarterBelow(net, row.mark), row.mark).out, row.kindIndex, row.mark),
                  row.targetValue);

        // Above zero: the fewest correct answers with no wrong one.
        std::string value = net;
        if (const std::size_t at = value.find(row.mark); at != std::string::npos) value.replace(at, 1, ".");
        const double netValue = std::stod(value);
        if (netValue > 0) {
            ASSERT_EQ(lines.size(), 5u) << result.out;
            // With no wrong answer the net equals the number of correct ones, so the least whole
            // number not below it is enough: a net of 12.25 needs 13.
            const int correct = static_cast<int>(std::ceil(netValue));
            EXPECT_EQ(lines[4], kCorrectPrefixes[section] + std::to_string(correct) + " (yanlışsız)");
        } else {
            // At zero or below no correct answer is needed, and the fifth line is left out.
            EXPECT_EQ(lines.size(), 4u) << result.out;
        }
    }
}

TEST(CliTarget, KindsInAnyCase) {
    const std::vector<std::string> nets = {"30", "25", "?"};
    // The first spelling of each pair gives the reference output. Ö and ö are different bytes in
    // UTF-8, so folding ASCII letters alone would not make "söz" equal to "SÖZ".
    for (const auto& [canonical, spellings] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{{"SAY", {"say", "Say", "sAY"}},
                                                                       {"SOZ", {"soz", "SÖZ", "söz", "Söz", "sÖZ"}},
                                                                       {"EA", {"ea", "Ea", "eA"}}}) {
        const clitest::RunResult expected = RunCli({"--target", canonical + "=70", nets[0], nets[1], nets[2]});
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        for (const std::string& kind : spellings) {
            SCOPED_TRACE(kind);
            // Written as one argument, while the reference run passes --target and its value as
            // two, so both forms are held to the same output. Only the first '=' belongs to the
            // option.
            const clitest::RunResult result = RunCli({"--target=" + kind + "=70", nets[0], nets[1], nets[2]});
            EXPECT_EQ(result.out, expected.out);
            EXPECT_EQ(result.exitCode, 0);
        }
    }
}

TEST(CliTarget, ReachedAlreadyAndOutOfReach) {
    // The lowest net reaches it: that net is the answer, with a note.
    const clitest::RunResult lowest = RunCli({"--decimal-mark", ",", "--target", "EA=20", "30", "25", "?"});
    EXPECT_EQ(lowest.exitCode, 0);
    const std::vector<std::string> lines = clitest::OutputLines(lowest.out);
    // Four lines and not five: the net is below zero, so there is no line for correct answers.
    ASSERT_EQ(lines.size(), 4u) << lowest.out;
    EXPECT_EQ(lines[0], "Sözel Net:       -20");
    // The + 1 steps over the first line's LF; what is left must be the plain output for a net of
    // -20.
    EXPECT_EQ(lowest.out.substr(lines[0].size() + 1), Typed({"30", "25", "?"}, "-20", ",").out);
    // The note goes to standard error and leaves the exit code at 0, since an answer was found.
    EXPECT_EQ(lowest.err, "tavlora-cli: EA=20 is reached already at the lowest Sözel Net, -20\n");

    // Not even the full section: exit 1, nothing on standard output, and the
    // message names the score at the full section.
    const clitest::RunResult beyond = RunCli({"--decimal-mark", ",", "--target", "ea=150", "30", "?", "45"});
    EXPECT_EQ(beyond.exitCode, 1);
    EXPECT_EQ(beyond.out, "");
    const std::string full = clitest::OutputLines(Typed({"30", "?", "45"}, "40", ",").out)
                                 .at(2)
                                 .substr(std::string(kScorePrefixes[2]).size());
    // The kind comes back as it was typed, in lower case here, and not in its canonical form.
    EXPECT_EQ(beyond.err,
              "tavlora-cli: ea=150 cannot be reached: with the full Sayısal 2 Net of 40 the Eşit Ağırlık P. is " +
                  full + "\n");
}

TEST(CliTarget, TheLocalesMarkByDefault) {
    // RunOptions sets LC_ALL=C by default, where the mark is a full stop; this run replaces that
    // to get the comma from the locale.
    RunOptions turkish;
    turkish.environment = {"LC_ALL=tr_TR.UTF-8"};
    const clitest::RunResult result = RunCli({"--target", "EA=70,5", "30", "?", "45"}, turkish);
    // Where the locale is missing, "70,5" is refused as a number. That is told apart here, so the
    // failure names the cause; GTEST_FAIL also ends the test.
    if (result.err.find("not a valid floating point value") != std::string::npos) {
        GTEST_FAIL() << "tr_TR.UTF-8 is not installed here: " << result.err;
    }
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, RunCli({"--decimal-mark", ",", "--target", "EA=70,5", "30", "?", "45"}).out);
}

TEST(CliTarget, AGivenNetsErrorIsReportedAsTheCalculationReportsIt) {
    // The runs use LC_ALL=C, so "12,5" is no number. In the last row 1e309 is beyond the largest
    // double, about 1.8e308, and is reported before "abc", which shows that the nets are read from
    // left to right and the first error ends the run.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } rows[] = {
        {{"--target", "EA=70", "abc", "?", "45"}, "tavlora-cli: 'abc' is not a valid floating point value\n"},
        {{"--target", "EA=70", "30", "12,5", "?"}, "tavlora-cli: '12,5' is not a valid floating point value\n"},
        {{"--target", "SAY=70", "?", "1e309", "abc"}, "tavlora-cli: Floating point overflow\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.err);
        const clitest::RunResult result = RunCli(row.args);
        // 1 as for a failed calculation; the command line itself was well formed, which sets these
        // rows apart from bad usage and its 2.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, row.err);
    }
}

TEST(CliTarget, BadUsageExitsTwoWithTheUsage) {
    // The message is the whole first line after the program's name. It gives the count of nets and
    // of "?" as found, or cites the argument as typed, so each row shows which check refused it.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"--target", "EA=70", "?", "?", "45"},
         "--target needs three nets, exactly one of them '?' (the net sought), got 3 with 2 '?'"},
        {{"--target", "EA=70", "30", "25", "45"},
         "--target needs three nets, exactly one of them '?' (the net sought), got 3 with 0 '?'"},
        {{"--target", "EA=70", "30", "?"},
         "--target needs three nets, exactly one of them '?' (the net sought), got 2 with 1 '?'"},
        {{"--target", "XY=70", "30", "?", "45"},
         "--target takes KIND=SCORE with KIND one of SAY, SOZ (or SÖZ) and EA, got 'XY=70'"},
        {{"--target", "70", "30", "?", "45"},
         "--target takes KIND=SCORE with KIND one of SAY, SOZ (or SÖZ) and EA, got '70'"},
        {{"--target", "EA=yetmiş", "30", "?", "45"},
         "--target EA=yetmiş: 'yetmiş' is not a valid floating point value"},
        {{"--target", "EA=", "30", "?", "45"}, "--target EA=: '' is not a valid floating point value"},
        {{"--decimal-mark", ",", "--target", "EA=70.5", "30", "?", "45"},
         "--target EA=70.5: '70.5' is not a valid floating point value"},
        {{"--target"}, "--target needs KIND=SCORE"},
        {{"--answers", "--target", "EA=70", "1", "2", "?"}, "--answers does not go with --target"},
        {{"--batch", "--target", "EA=70"}, "--target does not go with --batch"},
    };
    // Bad usage is told whatever standard output is, as every bad option is:
    // a score that is no number too, although only the run's mark can show it.
    const std::pair<clitest::StdoutTo, const char*> outputs[] = {{clitest::StdoutTo::Capture, "captured"},
                                                                 {clitest::StdoutTo::Closed, "closed stdout"},
                                                                 {clitest::StdoutTo::DevFull, "full disk"}};
    for (const auto& row : rows) {
        // Every row runs three times, once for each kind of standard output, and must end the same
        // way.
        for (const auto& [to, output] : outputs) {
            SCOPED_TRACE(row.message + ", " + output);
            RunOptions options;
            options.stdoutTo = to;
            const clitest::RunResult result = RunCli(row.args, options);
            EXPECT_EQ(result.exitCode, 2);
            // This can only fail in the captured run: RunCli leaves `out` empty for the other two.
            EXPECT_EQ(result.out, "");
            // The line break is part of the search, so nothing may follow the message on its line;
            // the usage comes after it.
            EXPECT_EQ(result.err.rfind("tavlora-cli: " + row.message + "\n", 0), 0u) << result.err;
            EXPECT_NE(result.err.find("tavlora-cli: Usage: tavlora-cli"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("--target KIND=SCORE"), std::string::npos) << result.err;
            // Nothing is to be written to standard output, so a closed or full one must not add an
            // error of its own.
            EXPECT_EQ(result.err.find("cannot write the output"), std::string::npos) << result.err;
        }
    }
}

}  // namespace
