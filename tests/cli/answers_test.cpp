// --answers as a candidate uses it: six answer counts give the three nets
// D - Y/4 as exact texts, and scores that are exactly those of the same nets
// typed as nets; the limits of each section, bad counts (a message naming the
// section, exit 1, nothing printed), and six-count lines in both batch forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace {

using clitest::RunCli;
using clitest::RunOptions;

// The score lines that the three-net form prints for these nets.
std::string ScoreLinesOfNets(const std::vector<std::string>& nets, const std::string& mark) {
    // The "--" ends the options, so that a negative net such as -0,25 is read as a net and not as
    // an option.
    const clitest::RunResult typed = RunCli({"--decimal-mark", mark, "--", nets[0], nets[1], nets[2]});
    EXPECT_EQ(typed.exitCode, 0) << typed.err;
    return typed.out;
}

// The block that --answers prints ahead of the scores. The blanks after each label bring the nets
// to one column: the 14 characters of "Sayısal 1 Net:" take three blanks, the 10 of "Sözel Net:"
// take seven.
std::string NetLines(const std::vector<std::string>& nets) {
    return "Sayısal 1 Net:   " + nets[0] + "\nSayısal 2 Net:   " + nets[1] + "\nSözel Net:       " + nets[2] + "\n";
}

// Checks two things at once: the nets against texts written out in the table, and the scores
// against a second run that gets those nets typed. No score is written here, so a change of the
// scoring formula leaves this test valid as long as both ways in agree.
TEST(CliAnswers, NetsAreExactAndScoredAsTyped) {
    struct Row {
        const char* what;
        std::vector<std::string> counts;
        std::string mark;
        std::vector<std::string> nets;
    };
    // Each net is correct minus a quarter of wrong: 38 and 2 give 38 - 0,5 = 37,5, while 0 and 1
    // give -0,25. The expected texts have no trailing zeros (40 - 40/4 style results show as "30"
    // or "-10", not "30,00"), and blanks, a plus or leading zeros in a count leave no trace in the
    // net.
    const Row rows[] = {
        {"whole, .5 and a Sözel net", {"38", "2", "30", "0", "65", "10"}, ",", {"37,5", "30", "62,5"}},
        {"quarters", {"3", "1", "1", "3", "0", "1"}, ",", {"2,75", "0,25", "-0,25"}},
        {"quarters with a full stop", {"3", "1", "1", "3", "0", "1"}, ".", {"2.75", "0.25", "-0.25"}},
        {"zero", {"0", "0", "0", "0", "0", "0"}, ",", {"0", "0", "0"}},
        {"negative nets", {"1", "8", "0", "4", "2", "16"}, ",", {"-1", "-1", "-2"}},
        {"every question right", {"40", "0", "40", "0", "80", "0"}, ",", {"40", "40", "80"}},
        {"every question wrong", {"0", "40", "0", "40", "0", "80"}, ",", {"-10", "-10", "-20"}},
        {"all answered, some wrong", {"39", "1", "20", "20", "79", "1"}, ",", {"38,75", "15", "78,75"}},
        {"leading zeros", {"007", "0", "040", "000", "0", "0"}, ",", {"7", "40", "0"}},
        {"blanks and a plus, as a net may have them",
         {" 38 ", "+2", "  30", "0 ", "+65", " +10 "},
         ",",
         {"37,5", "30", "62,5"}},
        {"a two-byte mark",
         {"3", "1", "0", "0", "0", "0"},
         "\xD9\xAB",
         {"2\xD9\xAB"
          "75",
          "0", "0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // No "--" is needed here, as none of the counts in the table begins with a minus.
        std::vector<std::string> args = {"--answers", "--decimal-mark", row.mark};
        args.insert(args.end(), row.counts.begin(), row.counts.end());
        const clitest::RunResult result = RunCli(args);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, 0);
        // The whole output is compared, so an additional line or a different order of nets and
        // scores fails too.
        EXPECT_EQ(result.out, NetLines(row.nets) + ScoreLinesOfNets(row.nets, row.mark));
    }
}

// A single bad section is enough to suppress the output of all three: standard output stays empty
// and the message goes to standard error.
TEST(CliAnswers, BadCountsNameTheSectionAndComputeNothing) {
    struct Row {
        std::vector<std::string> counts;
        std::string message;
    };
    // Two kinds of error. A sum over the section's size is reported with the counts as numbers, so
    // " 40 " and "+1" appear as 40 and 1 (41 against 40 questions). A text that is no whole number
    // is quoted exactly as typed; a blank after the sign ("+ 3") or between digits ("3 3") makes
    // it one.
    const Row rows[] = {
        {{"41", "0", "0", "0", "0", "0"},
         "Sayısal 1: 41 correct and 0 wrong answers are more than the section's 40 questions"},
        {{"0", "0", "20", "21", "0", "0"},
         "Sayısal 2: 20 correct and 21 wrong answers are more than the section's 40 questions"},
        {{"0", "0", "0", "0", "60", "21"},
         "Sözel: 60 correct and 21 wrong answers are more than the section's 80 questions"},
        {{"-1", "0", "0", "0", "0", "0"}, "Sayısal 1: the number of correct answers must be a whole number, not '-1'"},
        {{"0", "1.5", "0", "0", "0", "0"}, "Sayısal 1: the number of wrong answers must be a whole number, not '1.5'"},
        {{"0", "0", "+ 3", "0", "0", "0"},
         "Sayısal 2: the number of correct answers must be a whole number, not '+ 3'"},
        {{"0", "0", "0", "0", "", "0"}, "Sözel: the number of correct answers must be a whole number, not ''"},
        {{"0", "0", "0", "0", "0", "3 3"}, "Sözel: the number of wrong answers must be a whole number, not '3 3'"},
        {{" 40 ", "+1", "0", "0", "0", "0"},
         "Sayısal 1: 40 correct and 1 wrong answers are more than the section's 40 questions"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Here the "--" matters: the count "-1" must reach the check of counts instead of being
        // parsed as an option.
        std::vector<std::string> args = {"--answers", "--decimal-mark", ",", "--"};
        args.insert(args.end(), row.counts.begin(), row.counts.end());
        const clitest::RunResult result = RunCli(args);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "tavlora-cli: " + row.message + "\n");
        EXPECT_EQ(result.exitCode, 1);
    }
    // A wrong number of counts is an error of usage, with exit code 2 rather than the 1 of a bad
    // count. The message is searched for, not compared whole, so other text may stand around it.
    const clitest::RunResult five = RunCli({"--answers", "1", "2", "3", "4", "5"});
    EXPECT_EQ(five.exitCode, 2);
    EXPECT_NE(five.err.find("tavlora-cli: expected six answer counts, got 5\n"), std::string::npos) << five.err;
}

// Covers the roster form, with names and a header, and then the scores-only form, with bare
// TAB-separated counts on standard input. In both, a bad line gets its message in the last column
// and the other lines are still computed.
TEST(CliAnswers, BatchLinesOfSixCounts) {
    const std::filesystem::path file = clitest::ScratchDirectory() / "answers.csv";
    clitest::WriteFile(file,
                       "Ad;D1;Y1;D2;Y2;D3;Y3\r\n"
                       "Ali;40;0;30;0;60;0\r\n"
                       "Veli;13;1;9;2;41;0\r\n"
                       "Can;41;0;0;0;0;0\r\n"
                       "Ece;1;2;3\r\n");
    // Veli's 13 and 1 give 12,75, and 9 and 2 give 8,5. Can's row keeps its seven fields and gets
    // six empty cells before the message. Ece has a name and three counts, hence "found 4"; that
    // message contains the separator ';', so it is quoted.
    const clitest::RunResult roster = RunCli({"--decimal-mark", ",", "--answers", "--batch", file.string()});
    EXPECT_EQ(
        roster.out,
        "Ad;D1;Y1;D2;Y2;D3;Y3;Sayısal 1 Net;Sayısal 2 Net;Sözel Net;Sayısal Puan;Sözel Puan;Eşit Ağırlık P.;Hata\r\n"
        "Ali;40;0;30;0;60;0;40;30;60;88,010;78,900;83,990;\r\n"
        "Veli;13;1;9;2;41;0;12,75;8,5;41;46,800;45,260;46,560;\r\n"
        "Can;41;0;0;0;0;0;;;;;;;Sayısal 1: 41 correct and 0 wrong answers are more than the section's 40 questions\r\n"
        "Ece;1;2;3;;;;;;;\"expected 6 answer count fields separated by ';', found 4\"\r\n");
    // Two of the four candidates failed, which is enough for exit code 1 even though the others
    // have scores.
    EXPECT_EQ(roster.exitCode, 1);
    EXPECT_EQ(roster.err,
              "tavlora-cli: note: line 1 is taken as the header, as none of its fields is a number; --no-header reads "
              "it as a candidate\n");

    RunOptions options;
    // The first two lines repeat the counts of Ali and Veli, so the same scores must come out of
    // this form. The third holds three fields, as if nets had been given.
    options.input = "40\t0\t30\t0\t60\t0\n13\t1\t9\t2\t41\t0\n40\t30\t60\n";
    const clitest::RunResult scoresOnly =
        RunCli({"--decimal-mark", ",", "--answers", "--scores-only", "--batch"}, options);
    // Three TABs stand on each line whether or not it has scores, so the message is always the
    // fourth column.
    EXPECT_EQ(scoresOnly.out,
              "88,010\t78,900\t83,990\t\n"
              "46,800\t45,260\t46,560\t\n"
              "\t\t\texpected 6 TAB-separated answer counts, found 3\n");
    EXPECT_EQ(scoresOnly.exitCode, 1);
}

}  // namespace
