// tavlora-cli's own messages in the user's language, as a user meets them:
// the same command under a Turkish and an English locale gives the Turkish
// and the English text of each message (usage, options, files, streams, the
// roster's notes, answer counts, the least net), while the engine's messages, the window's
// texts, come out byte for byte the same under both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace {

using clitest::RunCli;
using clitest::RunOptions;
using clitest::StdoutTo;

// Names which of a run's two texts a row is checked against: Err reads the result's err, Out its
// out. The other stream is not looked at, so a row says nothing of what the program wrote there.
enum class Stream { Err, Out };

// The tables below fill this by position, so the order of the fields is part of each row. stdoutTo
// stands last because it has a default: a row leaves it out unless it needs an output that cannot
// be written.
struct MessageCase {
    const char* what;
    // What follows the program's name on the command line, as {"1", "2"} for two nets. The name
    // itself is not listed.
    std::vector<std::string> args;
    std::string input;    // standard input
    Stream where;         // where the message is written
    // In the first table this may be just a part of the output; in the second it is the whole of
    // it and holds for both locales.
    std::string english;  // under C.UTF-8
    // Must not be empty in a row for ExpectMessage: an empty text is found in any output, so the
    // check would pass whatever came out. The second table leaves it empty, as its test does not
    // read it.
    std::string turkish;  // under tr_TR.UTF-8
    // The rows that set Closed or DevFull look at Err, as the complaint about a failed output
    // cannot go to that output.
    StdoutTo stdoutTo = StdoutTo::Capture;
};

// LC_ALL outranks LANG and the single LC_ variables, so the locale named here decides even where
// the environment sets those as well.
clitest::RunResult RunIn(const char* locale, const MessageCase& row) {
    RunOptions options;
    options.environment = {std::string("LC_ALL=") + locale};
    options.input = row.input;
    options.stdoutTo = row.stdoutTo;
    return RunCli(row.args, options);
}

// Searches the stream for the expected text, so a row can give only the telling part: "expected
// three net texts, got 2" passes whatever stands before or after it. A failed check does not end
// the test; the remaining locales and rows still run.
void ExpectMessage(const MessageCase& row, const char* locale, const std::string& expected) {
    SCOPED_TRACE(locale);
    const clitest::RunResult result = RunIn(locale, row);
    const std::string& text = row.where == Stream::Err ? result.err : result.out;
    EXPECT_NE(text.find(expected), std::string::npos) << "wanted: " << expected << "\ngot: " << text;
}

TEST(CliMessages, OwnMessagesFollowTheLocaleAndTheEnginesStayAsTheyAre) {
    // One roster serves two rows. No field of its first line is a number, so that line is taken as
    // the header and the note goes to standard error. The header has four fields and the second
    // line three (Ayşe, 10, 20), so the complaint about the missing one appears on standard
    // output.
    const std::string roster = "Ad;S1;S2;Söz\nAyşe;10;20\n";
    // A text that ends in a line break also fixes where the message ends; the SAY=200 row stops
    // before the score, so that figure is left open. In the row with a field missing, the fields
    // read come back first, then three empty ones, then the message: Ayşe;10;20 and ;;;; and the
    // text. That message holds a ';' itself and is expected in quotes; the one for TAB spells the
    // separator out and stands bare.
    const std::vector<MessageCase> rows = {
        {"an unknown option",
         {"--bogus"},
         "",
         Stream::Err,
         "tavlora-cli: unknown option '--bogus'\ntavlora-cli: Usage: tavlora-cli",
         "tavlora-cli: bilinmeyen seçenek '--bogus'\ntavlora-cli: Kullanım: tavlora-cli"},
        {"too few nets",
         {"1", "2"},
         "",
         Stream::Err,
         "expected three net texts, got 2",
         "üç net bekleniyordu, verilen: 2"},
        {"too few answer counts",
         {"--answers", "1"},
         "",
         Stream::Err,
         "expected six answer counts, got 1",
         "altı doğru/yanlış sayısı bekleniyordu, verilen: 1"},
        {"an option without its value",
         {"--decimal-mark"},
         "",
         Stream::Err,
         "--decimal-mark needs a character",
         "--decimal-mark bir karakter ister"},
        {"a mark of two characters",
         {"--decimal-mark", ",,", "1", "2", "3"},
         "",
         Stream::Err,
         "--decimal-mark needs exactly one character, got ',,'",
         "--decimal-mark tam bir karakter ister, verilen: ',,'"},
        {"a digit as the mark",
         {"--decimal-mark", "5", "1", "2", "3"},
         "",
         Stream::Err,
         "--decimal-mark cannot be a digit, got '5'",
         "--decimal-mark rakam olamaz, verilen: '5'"},
        {"a count of lines that is no number",
         {"--batch", "--skip", "x"},
         "",
         Stream::Err,
         "--skip takes a number of lines, got 'x'",
         "--skip bir satır sayısı alır, verilen: 'x'"},
        {"two options that exclude each other",
         {"--target", "EA=60", "--answers", "?", "1", "2"},
         "",
         Stream::Err,
         "--answers does not go with --target",
         "--answers ile --target birlikte kullanılamaz"},
        {"a target without its unknown net",
         {"--target", "EA=60", "1", "2", "3"},
         "",
         Stream::Err,
         "--target needs three nets, exactly one of them '?' (the net sought), got 3 with 0 '?'",
         "--target üç net ister, tam biri '?' (aranan net), verilen: 3, 0 tanesi '?'"},
        {"a target out of reach",
         {"--target", "SAY=200", "?", "0", "0"},
         "",
         Stream::Err,
         "tavlora-cli: SAY=200 cannot be reached: with the full Sayısal 1 Net of 40 the Sayısal Puan is ",
         "tavlora-cli: SAY=200 ulaşılamaz: Sayısal 1 Net tam 40 iken Sayısal Puan "},
        {"a roster option without --batch",
         {"--header", "1", "2", "3"},
         "",
         Stream::Err,
         "--header needs --batch",
         "--header yalnızca --batch ile kullanılır"},
        {"an unknown separator",
         {"--batch", "--separator=pipe"},
         "",
         Stream::Err,
         "--separator takes tab, semicolon or comma, got 'pipe'",
         "--separator tab, semicolon ya da comma alır, verilen: 'pipe'"},
        {"columns named twice",
         {"--batch", "--columns", "2,2,3"},
         "",
         Stream::Err,
         "--columns names field 2 twice",
         "--columns 2. alanı iki kez veriyor"},
        {"a missing file",
         {"--batch", "/nonexistent/sinif.csv"},
         "",
         Stream::Err,
         "tavlora-cli: cannot open '/nonexistent/sinif.csv': No such file or directory\n",
         "tavlora-cli: '/nonexistent/sinif.csv' açılamıyor: Böyle bir dosya ya da klasör yok\n"},
        {"a closed standard output",
         {"0", "0", "0"},
         "",
         Stream::Err,
         "tavlora-cli: cannot write the output: standard output is closed\n",
         "tavlora-cli: çıktı yazılamıyor: standart çıktı kapalı\n",
         StdoutTo::Closed},
        {"a full disk",
         {"0", "0", "0"},
         "",
         Stream::Err,
         "tavlora-cli: cannot write the output: No space left on device\n",
         "tavlora-cli: çıktı yazılamıyor: Aygıtta yer kalmadı\n",
         StdoutTo::DevFull},
        {"too many answers for a section",
         {"--answers", "30", "12", "0", "0", "0", "0"},
         "",
         Stream::Err,
         "tavlora-cli: Sayısal 1: 30 correct and 12 wrong answers are more than the section's 40 questions\n",
         "tavlora-cli: Sayısal 1: 30 doğru ve 12 yanlış, bölümün 40 sorusundan fazla\n"},
        {"a header taken by its look",
         {"--batch"},
         roster,
         Stream::Err,
         "tavlora-cli: note: line 1 is taken as the header, as none of its fields is a number; --no-header reads it "
         "as a candidate\n",
         "tavlora-cli: not: 1. satır başlık sayıldı, çünkü alanlarının hiçbiri sayı değil; --no-header onu aday "
         "olarak okur\n"},
        {"a roster line with a field missing",
         {"--batch"},
         roster,
         Stream::Out,
         "Ayşe;10;20;;;;\"expected 4 fields separated by ';' as the header has, found 3\"\n",
         "Ayşe;10;20;;;;\"başlıktaki gibi ';' ile ayrılmış 4 alan bekleniyordu, bulunan: 3\"\n"},
        {"a roster line with too few nets",
         {"--batch", "--no-header"},
         "Ayşe\t10\n",
         Stream::Out,
         "Ayşe\t10\t\t\t\texpected 3 net fields separated by TAB, found 2\n",
         "Ayşe\t10\t\t\t\tTAB ile ayrılmış 3 net alanı bekleniyordu, bulunan: 2\n"},
        {"a quote left open in a roster",
         {"--batch"},
         "Ad;S1;S2;Söz\n\"Ayşe;1;2;3\n",
         Stream::Out,
         "a quoted field opened on line 2 is not closed before the end of the file\n",
         "2. satırda açılan tırnaklı alan dosyanın sonuna kadar kapanmıyor\n"},
        {"bad answer counts in a roster",
         {"--batch", "--answers", "--no-header"},
         "Ayşe\t1\t1\t1\t1\tx\t1\n",
         Stream::Out,
         "Sözel: the number of correct answers must be a whole number, not 'x'\n",
         "Sözel: doğru sayısı bir tam sayı olmalı, 'x' değil\n"},
    };
    for (const MessageCase& row : rows) {
        SCOPED_TRACE(row.what);
        // Both locales are UTF-8 ones, and the English texts hold Turkish letters too, as in
        // "Sayısal 1", so the expected bytes are UTF-8 in either run.
        ExpectMessage(row, "C.UTF-8", row.english);
        ExpectMessage(row, "tr_TR.UTF-8", row.turkish);
    }
}

// The engine's messages are the window's texts, which stored outputs and
// scripts compare: the same bytes whatever the user's language.
TEST(CliMessages, EngineMessagesAreTheSameInBothLanguages) {
    const std::vector<MessageCase> rows = {
        {"a net that is no number",
         {"abc", "0", "0"},
         "",
         Stream::Err,
         "tavlora-cli: 'abc' is not a valid floating point value\n",
         ""},
        {"an overflow", {"1e309", "0", "0"}, "", Stream::Err, "tavlora-cli: Floating point overflow\n", ""},
        {"a net that is no number in a roster",
         {"--batch", "--no-header"},
         "Ayşe\tabc\t0\t0\n",
         Stream::Out,
         "Ayşe\tabc\t0\t0\t\t\t\t'abc' is not a valid floating point value\n",
         ""},
        {"an overflow in a roster",
         {"--batch", "--no-header"},
         "Ayşe\t1e309\t0\t0\n",
         Stream::Out,
         "Ayşe\t1e309\t0\t0\t\t\t\tFloating point overflow\n",
         ""},
        // The scripts' form keeps every message as it stands, its own included.
        {"the scripts' form",
         {"--batch", "--scores-only"},
         "abc\t0\t0\n1\t2\n",
         Stream::Out,
         "\t\t\t'abc' is not a valid floating point value\n\t\t\texpected 3 TAB-separated net texts, found 2\n",
         ""},
    };
    for (const MessageCase& row : rows) {
        SCOPED_TRACE(row.what);
        // Both results must live to the end of the loop body, as the two texts below are
        // references into them.
        const clitest::RunResult english = RunIn("C.UTF-8", row);
        const clitest::RunResult turkish = RunIn("tr_TR.UTF-8", row);
        const std::string& englishText = row.where == Stream::Err ? english.err : english.out;
        const std::string& turkishText = row.where == Stream::Err ? turkish.err : turkish.out;
        // The whole stream is compared, not searched as in ExpectMessage, so an extra line or a
        // lost line break fails the row.
        EXPECT_EQ(englishText, row.english);
        // Held to the row's text and not to the English run, so a change that hits both languages
        // alike shows here as well.
        EXPECT_EQ(turkishText, row.english);
    }
}

}  // namespace
