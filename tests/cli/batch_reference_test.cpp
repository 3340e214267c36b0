// The batch mode against the independent x87 model: a seeded set of lines of
// every kind (ordinary, malformed, huge, tiny, long, ties at a shown digit,
// wrong field counts, CR-LF endings, no final newline) runs through
// `tavlora-cli --scores-only --batch` with each decimal mark, and every output line must be
// the one the model predicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "run_cli.h"
#include "x87_reference.h"

namespace {

using namespace std::string_literals;
using Rng = std::mt19937_64;

// The search resumes behind the inserted text, so replacing "." by "." ends instead of finding its
// own result again. `from` must not be empty.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// printf output in the C locale uses '.'; the texts use the run's mark.
std::string WithMark(const std::string& text, const std::string& mark) { return Replace(text, ".", mark); }

// Both bounds are included, so Uniform(rng, 0, 9) == 0 is true one time in ten. Each call advances
// the generator, so adding or moving one changes all the input drawn after it from the same seed.
int Uniform(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// `items` must not be empty, since the range would then be 0 to -1. The result refers into
// `items`; with a temporary vector it has to be copied within the same expression, as the callers
// do.
template <typename T>
const T& Pick(Rng& rng, const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(items.size()) - 1))];
}

// `format` must hold exactly one conversion, with the L modifier, because the argument is passed
// as long double. Text beyond 127 characters would be cut.
std::string Printf(const char* format, long double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Nets in the shapes a user may type: whole, with a few or with 19 digits, with an exponent, and
// bare forms such as ".5" and "5.". OrdinaryLinesAllComputeAndExitZero requires that lines of
// these nets give no error, so a text the model rejects belongs in MalformedNet instead.
std::string OrdinaryNet(Rng& rng, const std::string& mark) {
    const long double value = std::uniform_real_distribution<double>(-40.0, 130.0)(rng);
    std::string text;
    switch (Uniform(rng, 0, 5)) {
        case 0: text = std::to_string(Uniform(rng, -40, 130)); break;
        case 1: text = Printf("%.2Lf", value); break;
        case 2: text = Printf("%.4Lf", value); break;
        case 3: text = Printf("%.19Lg", value); break;
        case 4:
            text = Pick(rng, std::vector<std::string>{"21.99", "15.82", "53.26", "0", "-0", ".5", "5.", "."});
            break;
        default: text = Printf("%.3Le", value); break;
    }
    // Done before blanks and sign are added, so the tests of text[0] below see the final first
    // character.
    text = WithMark(text, mark);
    if (Uniform(rng, 0, 9) == 0) text = std::string(static_cast<std::size_t>(Uniform(rng, 1, 3)), ' ') + text;
    if (Uniform(rng, 0, 9) == 0) text += std::string(static_cast<std::size_t>(Uniform(rng, 1, 3)), ' ');
    // A plus before a minus or a blank would give "+-1" or "+ 1", which are no longer ordinary
    // nets. `text` is not empty here, so text[0] exists.
    if (Uniform(rng, 0, 19) == 0 && text[0] != '-' && text[0] != ' ') text = "+" + text;
    return text;
}

// Values around two upper limits: that of a double (about 1.798e308), which 15e307 stays below and
// 2e308 exceeds, and that of the extended format (about 1.19e4932), between 1.1e4932 and 1e4933.
std::string HugeNet(Rng& rng, const std::string& mark) {
    static const std::vector<std::string> kFixed = {
        "9e307",     "15e307",    "2e308",     "1e309",  "1.886e308", "1.887e308", "2.055e308", "2.056e308",
        "2.864e308", "2.865e308", "8.242e307", "1e4932", "1.1e4932",  "1e4933",    "-1e4932",   "1e0500"};
    if (Uniform(rng, 0, 1) == 0) return WithMark(Pick(rng, kFixed), mark);
    // The other half of the draws lies between 1e305 and just under 1e310, on both sides of the
    // double limit. Only the mantissa can contain a mark.
    const long double mantissa = std::uniform_real_distribution<double>(1.0, 9.99)(rng);
    return WithMark(Printf("%.6Lf", mantissa), mark) + "e" + std::to_string(Uniform(rng, 305, 309));
}

// Values near the lower end of the extended format: 1e-4932 is already below the smallest normal
// number, and 3.6e-4951 lies just under the smallest subnormal one (about 3.645e-4951). The drawn
// ones run from normal numbers down to far less than either.
std::string TinyNet(Rng& rng, const std::string& mark) {
    static const std::vector<std::string> kFixed = {"1e-4940", "-1e-4950",  "1e-4999",
                                                    "1e-5000", "3.6e-4951", "1e-4932"};
    if (Uniform(rng, 0, 1) == 0) return WithMark(Pick(rng, kFixed), mark);
    return std::to_string(Uniform(rng, 1, 999)) + "e-" + std::to_string(Uniform(rng, 4900, 5200));
}

// 20 to 700 digits, more than a 64-bit significand can hold exactly, so the parser's rounding and
// its handling of surplus digits are compared with the model.
std::string LongNet(Rng& rng, const std::string& mark) {
    std::string digits;
    const int length = Uniform(rng, 20, 700);
    for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + Uniform(rng, 0, 9));
    // 0 puts the mark before the first digit and `length` puts it after the last one, so both
    // ",123" and "123," occur.
    const int markAt = Uniform(rng, -1, length);  // -1: no mark
    if (markAt >= 0) digits.insert(static_cast<std::size_t>(markAt), mark);
    if (Uniform(rng, 0, 2) == 0)
        digits += "e" + std::string(Uniform(rng, 0, 1) ? "-" : "") + std::to_string(Uniform(rng, 0, 800));
    // The minus is added last so that it stands in front of everything, including a leading mark.
    if (Uniform(rng, 0, 3) == 0) digits = "-" + digits;
    return digits;
}

std::string MalformedNet(Rng& rng, const std::string& mark) {
    // The s suffix keeps the length, so "\0"s is one byte and "1\0x"s three, where a plain literal
    // would end at the NUL. "\xA0" and "12" are separate literals because the hex escape would
    // otherwise take in the digits. "\t1" splits its line into one more field, and some texts are
    // valid under one mark only; the model decides what each of them gives.
    static const std::vector<std::string> kFixed = {""s,
                                                    " "s,
                                                    "+"s,
                                                    "-"s,
                                                    "+-1"s,
                                                    "- 1"s,
                                                    "1 2"s,
                                                    "12a"s,
                                                    "0x10"s,
                                                    "1d5"s,
                                                    "e5"s,
                                                    "1 e5"s,
                                                    "1e 5"s,
                                                    "1e+-5"s,
                                                    "1e5.5"s,
                                                    "1.2.3"s,
                                                    "1e05000"s,
                                                    "1e4999"s,
                                                    "a'b"s,
                                                    "\t1"s,
                                                    "\xA0"
                                                    "12"s,
                                                    "12\xA0"s,
                                                    "1e"s,
                                                    "1E+"s,
                                                    "1e-"s,
                                                    ".e5"s,
                                                    "1\0x"s,
                                                    "\0"s,
                                                    "1,000"s,
                                                    "1.000"s,
                                                    "\xD9\xA1"s};
    if (Uniform(rng, 0, 1) == 0) return WithMark(Pick(rng, kFixed), mark);
    // Contains neither TAB nor LF, so these texts cannot change the number of fields or lines. The
    // bytes \xA0, \xD9 and \xAB can come out alone, which is not valid UTF-8.
    static const std::string kAlphabet = " +-.,eE0123456789aZ'\r\xA0\xD9\xAB";
    std::string text;
    // Length 0 gives an empty field.
    const int length = Uniform(rng, 0, 8);
    for (int i = 0; i < length; ++i)
        text += kAlphabet[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(kAlphabet.size()) - 1))];
    return text;
}

// Nets that put one composite exactly on a tie at its last shown digit (an
// exact binary value such as 78.125), found by searching the model around the
// inverse of the score mapping; plus near misses on either side.
std::vector<std::string> TieLines(Rng& rng, const std::string& mark, int& exactTies) {
    // Sums of powers of two (78.125 is 625/8, 0.0625 is 1/16), so long double holds them exactly
    // and a score can be compared with == below.
    const std::vector<double> targets = {78.125,  45.125, -16.125, 2.0625, 0.5625,
                                         -0.0625, 100.25, 124.75,  1000.5, 9999.5};
    std::vector<std::string> lines;
    for (double target : targets) {
        for (int kind = 0; kind < 3; ++kind) {
            int found = 0;
            // At most 60 pairs of first nets for each target and composite, and no new pair once
            // two ties are found. The inner loop runs to its end, so one pair may add more than
            // one tie.
            for (int attempt = 0; attempt < 60 && found < 2; ++attempt) {
                const std::string n1 =
                    WithMark(Printf("%.2Lf", std::uniform_real_distribution<double>(0, 60)(rng)), mark);
                const std::string n2 =
                    WithMark(Printf("%.2Lf", std::uniform_real_distribution<double>(0, 60)(rng)), mark);
                // The scores are computed from the texts, not from the drawn values, so they
                // include the rounding to two decimals that the CLI will see as well.
                const auto t1 = x87ref::StandardScore(x87ref::Parse(n1, mark).value, 1);
                const auto t2 = x87ref::StandardScore(x87ref::Parse(n2, mark).value, 2);
                const x87ref::CompositeModel& c = x87ref::kComposites[static_cast<std::size_t>(kind)];
                // Undo the mapping and the weighting, in long double.
                const long double w = ((target - 70.0L) * 27.51L / 30.0L + 10.49L) / 2.0L + c.centre;
                // w is the weighted sum that yields the target: for 78.125 it is (8.125 * 27.51 /
                // 30 + 10.49) / 2 = 8.9703125 above the composite's centre. Taking away the shares
                // of the first two scores leaves what the third must supply.
                const long double t3 = (w - c.w1 * *t1 - c.w2 * *t2) / c.w3;
                // The inverse of 50 + 10 * (x - 53.26) / 15.93; a standard score of 60, for
                // example, needs a net of 69.19.
                const long double x3 = (t3 - 50.0L) / 10.0L * 15.93L + 53.26L;
                // The inverse is itself rounded, so the neighbourhood is searched. 48 steps of
                // 2^-56 reach 3 * 2^-52 of x3 to either side; the constant keeps the step above
                // zero when x3 is close to 0.
                const long double step = std::fabs(x3) * 0x1p-56L + 0x1p-60L;
                for (int i = -48; i <= 48; ++i) {
                    // One step is about 1.4e-17 of x3, so 24 significant digits keep neighbouring
                    // candidates apart in the text.
                    const std::string n3 = WithMark(Printf("%.24Lg", x3 + step * static_cast<long double>(i)), mark);
                    const auto t3stored = x87ref::StandardScore(x87ref::Parse(n3, mark).value, 3);
                    const auto score = x87ref::CompositeScore(*t1, *t2, *t3stored, kind);
                    if (!score) continue;
                    if (*score == target) {
                        ++found;
                        ++exactTies;
                        lines.push_back(n1 + "\t" + n2 + "\t" + n3);
                    } else if (std::abs(i) <= 2 || Uniform(rng, 0, 15) == 0) {
                        // A near miss: the candidates within two steps of the computed net are all
                        // kept, those further out about one time in sixteen.
                        lines.push_back(n1 + "\t" + n2 + "\t" + n3);
                    }
                }
            }
        }
    }
    return lines;
}

std::string NetLine(Rng& rng, const std::string& mark) {
    std::string nets[3];
    for (std::string& net : nets) {
        // Drawn for each net separately, so one line can mix kinds: 70 % ordinary, 8 % huge, 5 %
        // tiny, 8 % long and 9 % malformed.
        const int kind = Uniform(rng, 0, 99);
        if (kind < 70) net = OrdinaryNet(rng, mark);
        else if (kind < 78) net = HugeNet(rng, mark);
        else if (kind < 83) net = TinyNet(rng, mark);
        else if (kind < 91) net = LongNet(rng, mark);
        else net = MalformedNet(rng, mark);
    }
    // The documented overflow case: only the first score is shown.
    if (Uniform(rng, 0, 99) == 0) {
        // Replaces whatever was drawn, in about one line of a hundred. None of the three texts has
        // a mark, so they fit each run.
        nets[0] = "0";
        nets[1] = "0";
        nets[2] = "2e308";
    }
    return nets[0] + "\t" + nets[1] + "\t" + nets[2];
}

std::string WrongFieldCountLine(Rng& rng, const std::string& mark) {
    // 3 is left out, as it is the right number.
    const int fields = Pick(rng, std::vector<int>{1, 2, 4, 5, 7});
    std::string line;
    for (int i = 0; i < fields; ++i) line += (i ? "\t" : "") + OrdinaryNet(rng, mark);
    // One line in five is empty instead, which still counts as one field.
    return Uniform(rng, 0, 4) == 0 ? std::string() : line;
}

// The whole input: lines with LF, CR-LF or CR-CR-LF endings, the last one
// sometimes without any.
std::string MakeInput(Rng& rng, const std::string& mark, int lineCount, int& exactTies) {
    // The ties come first and are all kept; the loop then fills up to `lineCount`, with a wrong
    // field count in about one added line of thirty. The shuffle spreads the ties over the input.
    std::vector<std::string> lines = TieLines(rng, mark, exactTies);
    while (static_cast<int>(lines.size()) < lineCount) {
        lines.push_back(Uniform(rng, 0, 29) == 0 ? WrongFieldCountLine(rng, mark) : NetLine(rng, mark));
    }
    std::shuffle(lines.begin(), lines.end(), rng);
    std::string input;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        input += lines[i];
        const int ending = Uniform(rng, 0, 19);
        if (i + 1 == lines.size() && Uniform(rng, 0, 1) == 0) break;  // no final newline
        // One ending in twenty is CR-CR-LF and one in five CR-LF. As only one CR belongs to the
        // line end, the first of two stays in the last field and the model has to judge a net that
        // ends in CR.
        input += ending == 0 ? "\r\r\n" : ending < 5 ? "\r\n" : "\n";
    }
    return input;
}

// What the output must be, line by line, from the input and the model alone.
std::vector<std::string> ExpectedLines(const std::string& input, const std::string& mark, bool& anyError) {
    std::vector<std::string> expected;
    std::size_t start = 0;
    // An LF at the very end opens no further line, so "a\n" is one line and an empty input none.
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        const bool hasLf = end != std::string::npos;
        if (!hasLf) end = input.size();
        std::string line = input.substr(start, end - start);
        // A CR is dropped only directly before an LF, and only one: "1\r\r\n" leaves "1\r", and a
        // last line without LF keeps its CR.
        if (hasLf && !line.empty() && line.back() == '\r') line.pop_back();
        // Without an LF this is one past the size, which ends the loop.
        start = end + 1;

        // The views point into `line`, which must not change until the fields have been used.
        std::vector<std::string_view> fields;
        std::string_view rest = line;
        // Each pass cuts one field off the front, and what remains after the last TAB is the final
        // field. Empty fields count, so n TABs always give n + 1 fields.
        for (std::size_t tab; (tab = rest.find('\t')) != std::string_view::npos; rest.remove_prefix(tab + 1)) {
            fields.push_back(rest.substr(0, tab));
        }
        fields.push_back(rest);
        if (fields.size() != 3) {
            anyError = true;
            expected.push_back("\t\t\texpected 3 TAB-separated net texts, found " + std::to_string(fields.size()));
            continue;
        }
        const x87ref::Outcome outcome = x87ref::Calculate({fields[0], fields[1], fields[2]}, mark);
        anyError = anyError || outcome.error.has_value();
        // A missing score becomes an empty column, so a line can carry some scores and an error
        // together. The three TABs are always there, which the counting in the test relies on.
        expected.push_back(outcome.outputs[0].value_or("") + "\t" + outcome.outputs[1].value_or("") + "\t" +
                           outcome.outputs[2].value_or("") + "\t" + outcome.error.value_or(""));
    }
    return expected;
}

// Makes control and non-ASCII bytes readable in failure messages, so the two-byte mark shows as
// \xD9\xAB.
std::string Visible(const std::string& text) {
    std::string shown;
    for (const char ch : text) {
        // Where char is signed, 0xD9 would be negative and print as a longer hex number; as
        // unsigned char it gives exactly two digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t') shown += "<TAB>";
        else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        } else shown += static_cast<char>(c);
    }
    return shown;
}

TEST(BatchReference, EveryLineMatchesTheX87Model) {
    // The expected texts come from long double arithmetic, so they hold only where that type is
    // the x87 format.
    if (!x87ref::kX87Available) GTEST_SKIP() << "long double is not the x87 extended format here";
    const std::vector<std::string> marks = {".", ",", "\xD9\xAB"};  // the last: U+066B, two bytes
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const std::string& mark = marks[m];
        SCOPED_TRACE("decimal mark " + Visible(mark));
        // A fixed seed for each mark, so a failing line comes back in the next run while the three
        // marks still get different input.
        Rng rng(20080614 + m);
        int exactTies = 0;
        const std::string input = MakeInput(rng, mark, 20000, exactTies);
        // The search must have found ties, or the test would not cover them.
        EXPECT_GE(exactTies, 20);

        bool anyError = false;
        const std::vector<std::string> expected = ExpectedLines(input, mark, anyError);
        const std::filesystem::path file = clitest::ScratchDirectory() / "batch-input.txt";
        clitest::WriteFile(file, input);
        const clitest::RunResult result =
            clitest::RunCli({"--decimal-mark", mark, "--scores-only", "--batch", file.string()});
        // In this form errors are reported in the output's fourth column, so standard error stays
        // empty even though many lines fail.
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, anyError ? 1 : 0);

        std::size_t errorLines = 0, fullLines = 0;
        for (const std::string& line : expected) {
            // A line without an error ends in the TAB before its empty last column. back() and
            // front() are valid because each expected line has at least its three TABs.
            if (line.back() != '\t') ++errorLines;
            else if (line.front() != '\t') ++fullLines;
        }
        std::printf("mark %s: %zu lines, %zu fully computed, %zu with an error, %d exact ties\n", Visible(mark).c_str(),
                    expected.size(), fullLines, errorLines, exactTies);

        const std::vector<std::string> actual = clitest::OutputLines(result.out);
        // Fatal, because the loop below indexes `actual` by the size of `expected`.
        ASSERT_EQ(actual.size(), expected.size());
        int mismatches = 0;
        // Stops after 25 mismatches, so that a general fault does not flood the log with thousands
        // of lines.
        for (std::size_t i = 0; i < expected.size() && mismatches < 25; ++i) {
            if (actual[i] == expected[i]) continue;
            ++mismatches;
            ADD_FAILURE() << "line " << i + 1 << "\n  cli:   " << Visible(actual[i])
                          << "\n  model: " << Visible(expected[i]);
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// The counterpart to the mixed input: without a single bad line the exit code must be 0. It also
// feeds the batch through standard input instead of a file.
TEST(BatchReference, OrdinaryLinesAllComputeAndExitZero) {
    if (!x87ref::kX87Available) GTEST_SKIP() << "long double is not the x87 extended format here";
    Rng rng(4711);
    std::string input;
    for (int i = 0; i < 2000; ++i) {
        input += OrdinaryNet(rng, ",") + "\t" + OrdinaryNet(rng, ",") + "\t" + OrdinaryNet(rng, ",") + "\r\n";
    }
    bool anyError = false;
    const std::vector<std::string> expected = ExpectedLines(input, ",", anyError);
    // Checks the generated input, not the CLI: if the model reports an error here, the comparison
    // below would no longer test the error-free case.
    ASSERT_FALSE(anyError);
    clitest::RunOptions options;
    options.input = input;
    const clitest::RunResult result = clitest::RunCli({"--decimal-mark", ",", "--scores-only", "--batch"}, options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(clitest::OutputLines(result.out), expected);
}

}  // namespace
