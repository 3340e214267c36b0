// tavlora-cli as a user runs it: the three-net form, the batch form's line
// handling, usage errors, unreadable inputs and unwritable outputs, each
// checked on exit code, standard output and standard error.
#include <gtest/gtest.h>
#include <locale.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace {

using clitest::RunCli;
using clitest::RunOptions;
using clitest::StdoutTo;

// Builds the expected standard output from the score texts alone. The texts fill the lines from
// the top, so a shorter list stands for a run that stopped early: one text gives the "Sayısal
// Puan" line and nothing more. The prefix is picked by index, so at most three texts may be
// passed.
std::string Scores(const std::vector<std::string>& texts) {
    // Each prefix is padded to 17 characters, so that the scores start in one column. The byte
    // lengths differ, because letters such as 'ı' and 'ş' take two bytes in UTF-8.
    static const char* const kPrefixes[] = {"Sayısal Puan:    ", "Sözel Puan:      ", "Eşit Ağırlık P.: "};
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) out += kPrefixes[i] + texts[i] + "\n";
    return out;
}

// One run of the three-net form. Both streams are compared whole, so an extra line on either one
// fails the row.
struct ScoresRow {
    const char* what;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int exitCode;
};

// Scores that were computed before a failure stay on standard output. With nets 0, 0 and 2e308 the
// first line is printed, the error goes to standard error and the exit code is 1. A net that
// cannot be read, in whichever place it stands, leaves standard output empty.
TEST(CliScores, PrintsTheWrittenScoresAndReportsTheError) {
    // Rows share this text because the message does not say which score or standard score
    // overflowed.
    const std::string overflow = "tavlora-cli: Floating point overflow\n";
    const ScoresRow rows[] = {
        {"start-up nets", {"0", "0", "0"}, Scores({"15.520", "-0.960", "7.813"}), "", 0},
        {"ordinary nets", {"40", "30", "60"}, Scores({"88.010", "78.900", "83.990"}), "", 0},
        {"negative nets are operands", {"-10", "-10", "-10"}, Scores({"-2.460", "-16.610", "-9.001"}), "", 0},
        {"after --", {"--", "12.75", "8.5", "41"}, Scores({"46.800", "45.260", "46.560"}), "", 0},
        {"comma mark", {"--decimal-mark", ",", "12,75", "8,5", "41"}, Scores({"46,800", "45,260", "46,560"}), "", 0},
        {"comma mark, = form", {"--decimal-mark=,", "0", "0", "0"}, Scores({"15,520", "-0,960", "7,813"}), "", 0},
        {"scientific form", {"9e307", "9e307", "9e307"}, Scores({"1.618E308", "1.409E308", "1.513E308"}), "", 0},
        {"verbal overflows after the quantitative", {"0", "0", "2e308"}, Scores({"8.215E307"}), overflow, 1},
        {"quantitative overflows", {"15e307", "15e307", "15e307"}, "", overflow, 1},
        {"standard score overflows", {"1e309", "0", "0"}, "", overflow, 1},
        {"bad first net", {"abc", "0", "0"}, "", "tavlora-cli: 'abc' is not a valid floating point value\n", 1},
        {"other mark fails", {"0", "12,5", "0"}, "", "tavlora-cli: '12,5' is not a valid floating point value\n", 1},
        {"blanks are quoted", {"0", "0", " 1 2 "}, "", "tavlora-cli: ' 1 2 ' is not a valid floating point value\n", 1},
        {"point fails with comma mark",
         {"--decimal-mark", ",", "0", "12.5", "0"},
         "",
         "tavlora-cli: '12.5' is not a valid floating point value\n",
         1},
    };
    for (const ScoresRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows without --decimal-mark expect a point, so the environment that RunCli gives by
        // default must not select a comma locale.
        const clitest::RunResult result = RunCli(row.args);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(result.exitCode, row.exitCode);
    }
}

// Without --decimal-mark the program takes the mark from its locale, both for reading nets and for
// writing scores. The nets here are plain zeros, which read the same under either mark, so just
// the written scores tell the locales apart.
TEST(CliScores, DefaultMarkComesFromTheLocale) {
    struct Row {
        const char* locale;
        std::string out;
    };
    const Row rows[] = {
        {"C", Scores({"15.520", "-0.960", "7.813"})},
        {"de_DE.UTF-8", Scores({"15,520", "-0,960", "7,813"})},
        {"tr_TR.UTF-8", Scores({"15,520", "-0,960", "7,813"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        // Asks the system whether the locale exists before relying on it. LC_NUMERIC is the one
        // category probed, as it is the one that holds the decimal mark.
        locale_t probe = newlocale(LC_NUMERIC_MASK, row.locale, static_cast<locale_t>(0));
        if (probe == static_cast<locale_t>(0)) {
            std::printf("locale %s is not installed here; row skipped\n", row.locale);
            // A row whose locale is not installed is passed over instead of failed, so the test
            // can pass on a machine that has just the C locale.
            continue;
        }
        // The probe answers whether the locale exists and is not used for the run. The child
        // process selects its own locale from the environment set below.
        freelocale(probe);
        RunOptions options;
        // LC_ALL outranks LC_NUMERIC and LANG, so no other locale variable in the child's
        // environment can change the outcome.
        options.environment = {std::string("LC_ALL=") + row.locale};
        const clitest::RunResult result = RunCli({"0", "0", "0"}, options);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.exitCode, 0);
    }
}

// A command line that cannot be understood exits with 2, while a net that cannot be read or a
// score that overflows exits with 1. Scripts can tell the two apart by the code alone.
TEST(CliUsage, BadCommandLinesExitTwoWithTheUsage) {
    // The message is held without the program's name and the line break, which are added where it
    // is searched for.
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    // Some rows pin down less obvious choices. Options are recognised after the nets too, and
    // "--batc" is not taken as a short form of "--batch". "-x" is an unknown option although "-10"
    // is a net. Bytes that a terminal would not show are escaped in the message, so an ESC appears
    // as \x1B.
    const Row rows[] = {
        {{}, "expected three net texts, got 0"},
        {{"1", "2"}, "expected three net texts, got 2"},
        {{"1", "2", "3", "4"}, "expected three net texts, got 4"},
        {{"--bogus", "1", "2", "3"}, "unknown option '--bogus'"},
        {{"1", "2", "3", "--batc"}, "unknown option '--batc'"},
        {{"--decimal-mark"}, "--decimal-mark needs a character"},
        {{"--decimal-mark", ",,", "1", "2", "3"}, "--decimal-mark needs exactly one character, got ',,'"},
        {{"--decimal-mark=", "1", "2", "3"}, "--decimal-mark needs exactly one character, got ''"},
        {{"--batch", "a", "b"}, "--batch takes at most one file"},
        {{"-x", "1", "2", "3"}, "unknown option '-x'"},
        {{"1", "2", "3", "-Z"}, "unknown option '-Z'"},
        {{"--help", "x"}, "--help takes no other arguments"},
        {{"-h", "--batch"}, "--help takes no other arguments"},
        {{"--version", "1", "2", "3"}, "--version takes no other arguments"},
        {{"--answers", "1", "2", "3"}, "expected six answer counts, got 3"},
        {{"--scores-only", "1", "2", "3"}, "--scores-only needs --batch"},
        {{"--separator", "tab", "1", "2", "3"}, "--separator needs --batch"},
        {{"--batch", "--scores-only", "--header"},
         "--header does not go with --scores-only, whose lines are TAB-separated as they stand"},
        {{"--batch", "--separator", "pipe"}, "--separator takes tab, semicolon or comma, got 'pipe'"},
        {{"--batch", "--encoding=latin1"}, "--encoding takes utf-8, utf-16le, utf-16be or windows-1254, got 'latin1'"},
        {{"--batch", "--header", "--no-header"}, "--header and --no-header exclude each other"},
        {{"--batch", "--columns", "1,2"}, "--columns needs 3 field numbers, got 2"},
        {{"--batch", "--answers", "--columns", "1,2,3"}, "--columns needs 6 field numbers, got 3"},
        {{"--batch", "--columns", "2,2,3"}, "--columns names field 2 twice"},
        {{"--batch", "--columns", "0,1,2"},
         "--columns takes field numbers from 1 on, separated by commas, got '0,1,2'"},
        {{"--batch", "--columns", "1,,2"}, "--columns takes field numbers from 1 on, separated by commas, got '1,,2'"},
        {{"--batch", "--columns"}, "--columns needs a value"},
        // Decimal marks that would make numbers ambiguous or split a batch line.
        {{"--decimal-mark", "0", "1", "2", "3"}, "--decimal-mark cannot be a digit, got '0'"},
        {{"--decimal-mark", "9", "1", "2", "3"}, "--decimal-mark cannot be a digit, got '9'"},
        {{"--decimal-mark", "+", "1", "2", "3"}, "--decimal-mark cannot be a sign, got '+'"},
        {{"--decimal-mark=-", "1", "2", "3"}, "--decimal-mark cannot be a sign, got '-'"},
        {{"--decimal-mark", "e", "1", "2", "3"}, "--decimal-mark cannot be the exponent letter, got 'e'"},
        {{"--decimal-mark", "E", "1", "2", "3"}, "--decimal-mark cannot be the exponent letter, got 'E'"},
        {{"--decimal-mark", " ", "1", "2", "3"}, "--decimal-mark cannot be a blank, got U+0020"},
        {{"--decimal-mark", "\xC2\xA0", "1", "2", "3"}, "--decimal-mark cannot be a blank, got U+00A0"},
        {{"--decimal-mark", "\t", "--batch"}, "--decimal-mark cannot be a control character, got U+0009"},
        {{"--decimal-mark", "\x01", "1", "2", "3"}, "--decimal-mark cannot be a control character, got U+0001"},
        {{"--batch", "--skip", "x"}, "--skip takes a number of lines, got 'x'"},
        {{"--skip", "1", "0", "0", "0"}, "--skip needs --batch"},
        {{"--batch", "--scores-only", "--skip", "1"},
         "--skip does not go with --scores-only, whose lines are TAB-separated as they stand"},
        {{"-o", "x.csv", "0", "0", "0"}, "--output needs --batch"},
        {{"--batch", "--output"}, "--output needs a file"},
        {{"--batch", "--separator", "\x1b[2J"}, "--separator takes tab, semicolon or comma, got '\\x1B[2J'"},
        {{"--batch", "--encoding=utf\t8"},
         "--encoding takes utf-8, utf-16le, utf-16be or windows-1254, got 'utf\\x098'"},
        {{"--x\xFF\xC2\x85"}, "unknown option '--x\\xFF\\xC2\\x85'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const clitest::RunResult result = RunCli(row.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // The usage text shares the stream, so the message is searched for and not compared whole.
        // The line break at the end of the pattern still makes sure that the message stops where
        // the row says.
        EXPECT_NE(result.err.find("tavlora-cli: " + row.message + "\n"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Usage: tavlora-cli"), std::string::npos) << result.err;
    }
}

// Every line that the program writes to standard error starts with its name.
void ExpectEveryLinePrefixed(const std::string& err) {
    // Index of the first character of the line being checked.
    std::size_t start = 0;
    // Walks from one line feed to the next. The assignment inside the condition ends the loop when
    // no further line feed is found.
    for (std::size_t lf; (lf = err.find('\n', start)) != std::string::npos; start = lf + 1) {
        // 13 is the length of "tavlora-cli: ". An empty or shorter line fails as well, because the
        // compared stretch then runs into its line feed or past it.
        EXPECT_EQ(err.compare(start, 13, "tavlora-cli: "), 0) << err.substr(start, lf - start);
    }
    // After the loop, start is one past the last line feed, which equals the size only if nothing
    // follows that line feed. Empty text passes too, since both are 0, so callers have to check
    // for that themselves.
    EXPECT_EQ(start, err.size()) << "standard error does not end with a line break";
}

// The runs fail in different places: option parsing, the number of nets, a net's text, the
// computation, the input file and the answer counts. Those that print the usage check that its
// lines carry the prefix too.
TEST(CliUsage, EveryLineOnStandardErrorIsPrefixed) {
    const std::vector<std::vector<std::string>> runs = {{"-x"},
                                                        {"1", "2"},
                                                        {"abc", "0", "0"},
                                                        {"0", "0", "2e308"},
                                                        {"--batch", "/no/such/file"},
                                                        {"--answers", "41", "0", "0", "0", "0", "0"}};
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args.front());
        const clitest::RunResult result = RunCli(args);
        // Needed before the helper is called, which accepts empty text and would let a run without
        // a message pass.
        EXPECT_NE(result.err, "");
        ExpectEveryLinePrefixed(result.err);
    }
}

// The batch form is stricter, because there a mark may clash with the separator.
TEST(CliUsage, MarksOutsideABatchNeedOnlyBeUnambiguous) {
    // Outside a batch a ';' separates nothing, and a mark of letters stays unambiguous.
    EXPECT_EQ(RunCli({"--decimal-mark", ";", "12;75", "8;5", "41"}).out, Scores({"46;800", "45;260", "46;560"}));
    // The exit code is enough here: it shows that the letter was accepted as a mark.
    EXPECT_EQ(RunCli({"--decimal-mark", "x", "0", "0", "0"}).exitCode, 0);
}

// The language of the help follows the usual order of the locale variables: LC_ALL before
// LC_MESSAGES before LANG.
TEST(CliUsage, HelpIsTurkishUnderATurkishLocale) {
    struct Row {
        std::vector<std::string> environment;
        bool turkish;
    };
    // The rows do not probe for an installed locale, unlike the decimal mark's test, so the
    // language has to follow from the variables' text even where tr_TR is not installed. "tr"
    // without a country counts as Turkish, "tt_RU" does not, and LC_ALL=C overrides a Turkish
    // LANG.
    const Row rows[] = {
        {{"LANG=tr_TR.UTF-8"}, true},
        {{"LC_MESSAGES=tr_TR.UTF-8", "LANG=en_US.UTF-8"}, true},
        {{"LC_ALL=tr_TR.UTF-8"}, true},
        {{"LANG=tr"}, true},
        {{"LC_ALL=C", "LANG=tr_TR.UTF-8"}, false},
        {{"LANG=en_US.UTF-8"}, false},
        {{"LANG=tt_RU.UTF-8"}, false},
        {{}, false},
    };
    for (const Row& row : rows) {
        // The last row has an empty environment, and calling front() on an empty vector would be
        // undefined.
        SCOPED_TRACE(row.environment.empty() ? "no locale" : row.environment.front());
        RunOptions options;
        options.environment = row.environment;
        const clitest::RunResult help = RunCli({"-h"}, options);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.err, "");
        // A position of 0 means that the output starts with this heading. Together with the next
        // check, each row requires one heading and rules out the other at the start.
        EXPECT_EQ(help.out.find("Kullanım: tavlora-cli") == 0, row.turkish) << help.out.substr(0, 80);
        EXPECT_EQ(help.out.find("Usage: tavlora-cli") == 0, !row.turkish) << help.out.substr(0, 80);
        // Both say which exam the model fits and that today's is another.
        for (const char* fact : {"2008", "Sayısal-1 (40", "Sözel (80)", "doğru - yanlış/4", "50"}) {
            EXPECT_NE(help.out.find(fact), std::string::npos) << fact;
        }
        // The Turkish text also has to tell the reader to write decimals with a comma.
        if (row.turkish) {
            EXPECT_NE(help.out.find("virgülle yazılır (12,5)"), std::string::npos);
        }
    }
}

// Help and version are answers the user asked for, so they exit with 0 and can be piped, unlike
// the usage that goes with an error.
TEST(CliUsage, HelpAndVersionGoToStandardOutput) {
    const clitest::RunResult version = RunCli({"--version"});
    // The version macro must be defined by the build as a string literal, since it is joined to
    // its neighbours at compile time.
    EXPECT_EQ(version.out, "tavlora-cli " TAVLORA_EXPECTED_VERSION "\n");
    EXPECT_EQ(version.exitCode, 0);

    const clitest::RunResult help = RunCli({"--help"});
    EXPECT_EQ(RunCli({"-h"}).out, help.out);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // Fragments are searched for instead of the whole text, so the wording may change as long as
    // these options stay mentioned.
    for (const char* word :
         {"Usage: tavlora-cli", "--batch", "--decimal-mark", "--version", "--answers", "--scores-only", "--separator",
          "--encoding", "--header", "--no-header", "--columns", "-h"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

// One run of the scores-only batch. There is no field for standard error, because a failed line is
// reported in the output itself and standard error has to stay empty.
struct BatchRow {
    const char* what;
    std::string input;
    std::string out;
    int exitCode;
};

// Each input line gives one output line of four columns: three scores and a message. A failed line
// sets the exit code to 1 but does not stop the run, as the bad line between two good ones shows.
TEST(CliBatch, LinesFieldsAndEndings) {
    // The TAB before the line feed opens the message column, which is empty on success.
    const std::string zeros = "15.520\t-0.960\t7.813\t\n";
    // Three TABs leave the score columns empty, so the message stands in the fourth. The rows
    // append the number of fields found: an empty line counts as 1, and "0\t0\t0\t" as 4 because
    // of its last TAB.
    const std::string notThree = "\t\t\texpected 3 TAB-separated net texts, found ";
    // A CR is dropped only directly before a line feed, and only one of them. "abc\r\r\n"
    // therefore leaves "abc\r" as the net, and a CR at the very end of the input stays in the last
    // net.
    const BatchRow rows[] = {
        {"one line", "0\t0\t0\n", zeros, 0},
        {"no final newline", "0\t0\t0", zeros, 0},
        {"CR-LF ending", "0\t0\t0\r\n", zeros, 0},
        {"CR-LF, then a bare last line", "0\t0\t0\r\n0\t0\t0", zeros + zeros, 0},
        {"empty input", "", "", 0},
        {"empty line", "\n", notThree + "1\n", 1},
        {"two fields", "0\t0\n", notThree + "2\n", 1},
        {"four fields", "0\t0\t0\t\n", notThree + "4\n", 1},
        {"bad line between good ones", "0\t0\t0\n0\n0\t0\t0\n", zeros + notThree + "1\n" + zeros, 1},
        {"overflow after the first score", "0\t0\t2e308\n", "8.215E307\t\t\tFloating point overflow\n", 1},
        {"blanks belong to the net", " 0 \t0\t 0\n", zeros, 0},
        {"a lone CR is part of the net", "0\tx\ry\t0\n", "\t\t\t'x\ry' is not a valid floating point value\n", 1},
        {"only one CR is dropped", "0\t0\tabc\r\r\n", "\t\t\t'abc\r' is not a valid floating point value\n", 1},
        {"a final CR without LF stays", "0\t0\t0\r", "\t\t\t'0\r' is not a valid floating point value\n", 1},
    };
    for (const BatchRow& row : rows) {
        SCOPED_TRACE(row.what);
        RunOptions options;
        options.input = row.input;
        // The mark is given explicitly, so the expected points do not depend on the locale of the
        // run.
        const clitest::RunResult result = RunCli({"--batch", "--scores-only", "--decimal-mark", "."}, options);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, row.exitCode);
    }
}

// A named file, "-" and no operand at all must give the same output for the same bytes. The orders
// of --batch and --scores-only differ between the runs, so the file name need not directly follow
// a particular option.
TEST(CliBatch, InputFromFileStdinOrDash) {
    const std::filesystem::path file = clitest::ScratchDirectory() / "nets.txt";
    clitest::WriteFile(file, "0\t0\t0\n40\t30\t60\n");
    const std::string expected = "15.520\t-0.960\t7.813\t\n88.010\t78.900\t83.990\t\n";
    RunOptions fromStdin;
    fromStdin.input = "0\t0\t0\n40\t30\t60\n";

    const clitest::RunResult named = RunCli({"--scores-only", "--batch", file.string()});
    EXPECT_EQ(named.out, expected);
    EXPECT_EQ(named.exitCode, 0);
    const clitest::RunResult dash = RunCli({"--batch", "--scores-only", "-"}, fromStdin);
    EXPECT_EQ(dash.out, expected);
    EXPECT_EQ(dash.exitCode, 0);
    const clitest::RunResult plain = RunCli({"--batch", "--scores-only"}, fromStdin);
    EXPECT_EQ(plain.out, expected);
    EXPECT_EQ(plain.exitCode, 0);
}

TEST(CliFiles, UnreadableInputExitsTwo) {
    const std::filesystem::path missing = clitest::ScratchDirectory() / "no-such-file";
    const std::filesystem::path directory = clitest::ScratchDirectory() / "a-directory";
    // Does not fail if the directory is still there from an earlier run.
    std::filesystem::create_directories(directory);
    // The two paths can fail at different steps. A path that does not exist fails to open, while
    // on some systems a directory opens and fails at the first read.
    for (const std::filesystem::path& path : {missing, directory}) {
        SCOPED_TRACE(path.string());
        const clitest::RunResult result = RunCli({"--batch", path.string()});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // The message has to name the path in quotes; the system's reason is not compared.
        EXPECT_NE(result.err.find("'" + path.string() + "'"), std::string::npos) << result.err;
    }
}

// Output that could not be delivered must never look like success. Short output may sit in a
// buffer until the end, so the error can come up as late as the last flush and still has to reach
// the exit code.
TEST(CliFiles, UnwritableOutputExitsTwo) {
    struct Row {
        const char* what;
        std::vector<std::string> args;
        StdoutTo to;
    };
    // The row with 2e308 would exit with 1 on a working output. Here the write error outranks the
    // overflow, so 2 is expected as in the other rows.
    const Row rows[] = {
        {"batch, full disk", {"--batch"}, StdoutTo::DevFull},
        {"scores-only batch, closed stdout", {"--batch", "--scores-only"}, StdoutTo::Closed},
        {"roster batch, closed stdout", {"--batch"}, StdoutTo::Closed},
        {"three nets, closed stdout", {"0", "0", "0"}, StdoutTo::Closed},
        {"help, closed stdout", {"--help"}, StdoutTo::Closed},
        {"three nets, full disk", {"0", "0", "0"}, StdoutTo::DevFull},
        {"three nets with an error, full disk", {"0", "0", "2e308"}, StdoutTo::DevFull},
        {"version, full disk", {"--version"}, StdoutTo::DevFull},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RunOptions options;
        // Gives the batch rows one valid line, so that there is something to write.
        options.input = "0\t0\t0\n";
        options.stdoutTo = row.to;
        const clitest::RunResult result = RunCli(row.args, options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("tavlora-cli: cannot write the output"), std::string::npos) << result.err;
    }
}

}  // namespace
