// The roster batch form on files as spreadsheet programs save them: a
// Windows-1254 ';' CSV with CR-LF and a Turkish header, a quoted name with a
// ';' inside; a "Unicode text" export (UTF-16LE, BOM, TAB); UTF-8 with a BOM
// and blank rows; and the rules one at a time (separator, header, columns,
// field counts, empty lines, line ends, encodings, the decimal mark against
// the separator and the encoding). Each output is compared byte for byte.
// The score texts are hand-checked values, written out in each test's
// expected output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"
#include "utf16_bytes.h"

namespace {

using clitest::RunCli;
using clitest::RunOptions;
using namespace std::string_literals;

// A UTF-16 literal as the bytes of a file, little-endian unless asked.
std::string Utf16(const std::u16string& text, bool bigEndian = false) {
    // No byte order mark is asked for here: the rows that want one put "\xFF\xFE" or "\xFE\xFF" in
    // front themselves, so the same helper also serves the --encoding utf-16le row, whose file has
    // none.
    return testsupport::Utf16Bytes(text, bigEndian);
}

// The Turkish texts of the header in Windows-1254 and in UTF-8.
const std::string kLabels1254 = "Say\xFDsal Puan;S\xF6zel Puan;E\xFEit A\xF0\xFDrl\xFDk P.;Hata";
// Joined with ';', so only rows with that separator can use it; the rows separated by ',' or TAB
// write the labels out. The order is that of the added fields: three scores, then the message.
const std::string kLabelsUtf8 = "Sayısal Puan;Sözel Puan;Eşit Ağırlık P.;Hata";
// The fields added to a candidate with the nets 40, 30 and 60. The last ';' opens the message
// field, which stays empty when the nets are read. A row that fails has it the other way round:
// ";;;;" leaves the three scores empty and the message follows.
const std::string kScores403060 = "88,010;78,900;83,990;";
const std::string kScores000 = "15,520;-0,960;7,813;";

// One run of the batch form: the bytes of the file and the bytes expected back. Input and output
// are raw bytes in the row's own encoding, so line ends, quotes and marks all count in the
// comparison.
struct Row {
    const char* what;
    std::vector<std::string> args;  // before --batch FILE
    std::string input;
    std::string output;
    // 1 as soon as one row of the file carries a message, even if the others are scored; otherwise
    // 0.
    int exitCode;
};

// Runs the rows one after the other and checks output, error text and exit code of each. With
// throughPipe the same bytes arrive on standard input instead of from a named file, and the
// expectations stay the same.
void RunRows(const std::vector<Row>& rows, bool throughPipe = false) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The path is the same for every row, so the file has to be written again before each run.
        const std::filesystem::path file = clitest::ScratchDirectory() / "roster.csv";
        clitest::WriteFile(file, row.input);
        std::vector<std::string> args = row.args;
        // Has to come after the row's own options: the file name, if there is one, must follow
        // --batch directly. In the pipe case --batch is the last argument and the program reads
        // standard input.
        args.emplace_back("--batch");
        RunOptions options;
        if (throughPipe) {
            options.input = row.input;
            options.inputThroughPipe = true;
        } else {
            args.push_back(file.string());
        }
        const clitest::RunResult result = RunCli(args, options);
        // The three checks do not stop the test, so one run shows a wrong output together with its
        // error text and exit code.
        EXPECT_EQ(result.out, row.output);
        // A header taken by its look is noted (CliRoster.AGuessedHeaderIsNoted); nothing else is said.
        EXPECT_EQ(result.err.starts_with("tavlora-cli: note: ") ? "" : result.err, "");
        EXPECT_EQ(result.exitCode, row.exitCode);
    }
}

// The table is a function because two tests run it, once by file name and once through a pipe.
std::vector<Row> SpreadsheetFiles() {
    // Used in both input and output: the header must come back byte for byte, with the labels
    // added behind it in the same encoding.
    const std::string header1254 = "\xD6\xF0renci No;Ad\xFD Soyad\xFD;Say\xFDsal 1;Say\xFDsal 2;S\xF6zel";
    // Some literals are cut after an escape, as in "\xFE" "e": a hex escape takes in every hex
    // digit that follows, so "\xFEe" would be one escape. In the first file, row 102 writes 12,5
    // with the chosen mark and is scored, while row 104 writes 12.5 and gets a message, which
    // makes the exit code 1. The ";;;;" rows come back with nothing added.
    return {
        {"Windows-1254 ';' CSV, CR-LF, Turkish header, quoted names, trailing empty rows",
         {"--decimal-mark", ","},
         header1254 + "\r\n"
                      "101;\"Y\xFDlmaz; Ay\xFE"
                      "e\";40;30;60\r\n"
                      "102;\xDDsmet \xD6z;12,5;0;45\r\n"
                      "103;\"Kaya \"\"Koca\"\" Ali\";0;0;0\r\n"
                      "104;\xC7"
                      "a\xF0r\xFD;12.5;0;45\r\n"
                      ";;;;\r\n"
                      ";;;;\r\n",
         header1254 + ";" + kLabels1254 +
             "\r\n"
             "101;\"Y\xFDlmaz; Ay\xFE"
             "e\";40;30;60;" +
             kScores403060 +
             "\r\n"
             "102;\xDDsmet \xD6z;12,5;0;45;41,800;47,370;45,120;\r\n"
             "103;\"Kaya \"\"Koca\"\" Ali\";0;0;0;" +
             kScores000 +
             "\r\n"
             "104;\xC7"
             "a\xF0r\xFD;12.5;0;45;;;;'12.5' is not a valid floating point value\r\n"
             ";;;;\r\n"
             ";;;;\r\n",
         1},
        {"UTF-16LE TAB text with a byte order mark (a \"Unicode text\" export)",
         {"--decimal-mark", ","},
         "\xFF\xFE" + Utf16(u"Ad\tS1\tS2\tSöz\r\nAyşe Öztürk\t40\t30\t60\r\nÇağrı\t0\t0\t0\r\n"),
         "\xFF\xFE" + Utf16(u"Ad\tS1\tS2\tSöz\tSayısal Puan\tSözel Puan\tEşit Ağırlık P.\tHata\r\n"
                            u"Ayşe Öztürk\t40\t30\t60\t88,010\t78,900\t83,990\t\r\n"
                            u"Çağrı\t0\t0\t0\t15,520\t-0,960\t7,813\t\r\n"),
         0},
        {"UTF-16BE with a byte order mark",
         {"--decimal-mark", ","},
         "\xFE\xFF" + Utf16(u"Çağrı\t0\t0\t0\n", true),
         "\xFE\xFF" + Utf16(u"Çağrı\t0\t0\t0\t15,520\t-0,960\t7,813\t\n", true),
         0},
        {"UTF-8 with a byte order mark, ',' between fields, blank rows",
         {"--decimal-mark", "."},
         "\xEF\xBB\xBFNo,Puan1,Puan2,Puan3\n\n1,40,30,60\n,,,\n   \n2,21.99,15.82,53.26\n",
         "\xEF\xBB\xBFNo,Puan1,Puan2,Puan3,Sayısal Puan,Sözel Puan,Eşit Ağırlık P.,Hata\n\n"
         "1,40,30,60,88.010,78.900,83.990,\n,,,\n   \n2,21.99,15.82,53.26,63.180,62.250,63.250,\n",
         0},
        {"UTF-8 without a mark stays UTF-8",
         {"--decimal-mark", ","},
         "Ayşe;40;30;60\n",
         "Ayşe;40;30;60;" + kScores403060 + "\n",
         0},
    };
}

// The files are given by name here, so the program can go back to the start of its input after
// looking at the encoding.
TEST(CliRoster, SpreadsheetFilesComeBackWithTheirScores) { RunRows(SpreadsheetFiles()); }

TEST(CliRoster, StandardInputThatCannotBeReadTwiceGivesTheSame) {
    // Deciding the encoding reads the whole input first; a pipe is copied aside for that.
    RunRows(SpreadsheetFiles(), true);
}

// The separator comes from the first line unless --separator names it: "a;b,40,30,60" has the name
// "a;b" once the comma is chosen. Where mark and separator are the same character, added scores
// are quoted, as in "88,010", and so must nets be: the unquoted 12,5 in "Can,12,5,0,45" makes five
// fields where the header has four.
TEST(CliRoster, SeparatorsHeadersColumnsAndFieldCounts) {
    // The expected count comes from the header, else from the first line; with --columns 2,3,4 a
    // row needs at least four fields and may have more. A row too short for three nets, such as
    // ";40", gets a message of its own. Columns 4,2,3 of "x;30;60;40" give the nets 40, 30, 60 and
    // so the scores of kScores403060. Messages that contain the separator are quoted.
    RunRows({
        {"a comma mark and commas only: ',' separates, and the scores are quoted",
         {"--decimal-mark", ","},
         "40,30,60\n",
         "40,30,60,\"88,010\",\"78,900\",\"83,990\",\n",
         0},
        {"a comma mark, ',' chosen, quoted nets; an unquoted one splits its row",
         {"--decimal-mark", ",", "--separator", "comma"},
         "Ad,S1,S2,S3\nAli,\"12,5\",0,45\nCan,12,5,0,45\n",
         "Ad,S1,S2,S3," + std::string("Sayısal Puan,Sözel Puan,Eşit Ağırlık P.,Hata") +
             "\nAli,\"12,5\",0,45,\"41,800\",\"47,370\",\"45,120\",\nCan,12,5,0,45,,,,"
             "\"expected 4 fields separated by ',' as the header has, found 5\"\n",
         1},
        {"a ';' mark with ';' between quoted nets",
         {"--decimal-mark", ";"},
         "a;\"12;5\";0;45\n",
         "a;\"12;5\";0;45;\"41;800\";\"47;370\";\"45;120\";\n",
         0},
        {"--separator overrides what the first line shows",
         {"--decimal-mark", ".", "--separator", "comma"},
         "a;b,40,30,60\n",
         "a;b,40,30,60,88.010,78.900,83.990,\n",
         0},
        {"a line that lacks a net is reported, not read with its name as a net",
         {"--decimal-mark", ","},
         "Ad;S1;S2;S3\r\nAli;40;30;60\r\nVeli;30;60\r\n",
         "Ad;S1;S2;S3;" + kLabelsUtf8 + "\r\nAli;40;30;60;" + kScores403060 +
             "\r\nVeli;30;60;;;;\"expected 4 fields separated by ';' as the header has, found 3\"\r\n",
         1},
        {"without a header the first line sets the count",
         {"--decimal-mark", ","},
         "Ali;40;30;60\nVeli;Can;0;0;0\n;40\n",
         "Ali;40;30;60;" + kScores403060 +
             "\nVeli;Can;0;0;0;;;;\"expected 4 fields separated by ';' as the first line has, found 5\""
             "\n;40;;;;\"expected 3 net fields separated by ';', found 2\"\n",
         1},
        {"--no-header: a first line of words is a candidate",
         {"--decimal-mark", ",", "--no-header"},
         "Ad;S1;S2;S3\n",
         "Ad;S1;S2;S3;;;;'S1' is not a valid floating point value\n",
         1},
        {"--header: a first line of numbers is a header",
         {"--decimal-mark", ",", "--header"},
         "1;2;3\n0;0;0\n",
         "1;2;3;" + kLabelsUtf8 + "\n0;0;0;" + kScores000 + "\n",
         0},
        {"one net that reads as a number: not a header",
         {"--decimal-mark", ","},
         "Ad;S1;S2;60\n",
         "Ad;S1;S2;60;;;;'S1' is not a valid floating point value\n",
         1},
        {"--columns picks the nets and carries every field",
         {"--decimal-mark", ",", "--columns", "2,3,4"},
         "Ad;S1;S2;S3;Not\r\nAli;40;30;60;iyi\r\nVeli;0;0\r\n",
         "Ad;S1;S2;S3;Not;" + kLabelsUtf8 + "\r\nAli;40;30;60;iyi;" + kScores403060 +
             "\r\nVeli;0;0;;;;\"expected at least 4 fields separated by ';' for --columns, found 3\"\r\n",
         1},
        {"--columns in another order",
         {"--decimal-mark", ",", "--columns", "4,2,3"},
         "x;30;60;40\n",
         "x;30;60;40;" + kScores403060 + "\n",
         0},
    });
}

// What is added must not disturb what was there: quoted fields come back with their quotes, and a
// line break inside quotes does not end the row.
TEST(CliRoster, QuotingLineEndsAndEmptyLines) {
    // The cell "1""" holds 1 and a quote, so the message that cites it is quoted and doubles that
    // quote. An unclosed field is closed before the added fields, which would otherwise fall
    // inside it. Of the last lines without an ending, the scored "c;0;0;0" gets the LF of the line
    // before, while the empty ";;;" comes back without one. Fields of blanks only, as in " ; ;;",
    // count as empty.
    RunRows({
        {"a quoted name with a line break inside",
         {"--decimal-mark", ","},
         "Ad;S1;S2;S3\r\n\"Ali\r\nVeli\";40;30;60\r\n",
         "Ad;S1;S2;S3;" + kLabelsUtf8 + "\r\n\"Ali\r\nVeli\";40;30;60;" + kScores403060 + "\r\n",
         0},
        {"a quoted net, and a message that needs quotes",
         {"--decimal-mark", ","},
         "a;\"40\";30;60\nb;\"1\"\"\";0;0\n",
         "a;\"40\";30;60;" + kScores403060 + "\nb;\"1\"\"\";0;0;;;;\"'1\"\"' is not a valid floating point value\"\n",
         1},
        {"an unclosed quote",
         {"--decimal-mark", ","},
         "a;0;0;0\n\"b;0;0;0\n",
         "a;0;0;0;" + kScores000 +
             "\n\"b;0;0;0\";;;;a quoted field opened on line 2 is not closed before the end of the file\n",
         1},
        {"each line keeps its own ending; a last line without one gets the one before",
         {"--decimal-mark", ","},
         "a;0;0;0\r\nb;0;0;0\nc;0;0;0",
         "a;0;0;0;" + kScores000 + "\r\nb;0;0;0;" + kScores000 + "\nc;0;0;0;" + kScores000 + "\n",
         0},
        {"empty lines and rows of empty fields are written back and are no error",
         {"--decimal-mark", ","},
         "\r\n;;;\r\nx;0;0;0\r\n\r\n ; ;;\r\n;;;",
         "\r\n;;;\r\nx;0;0;0;" + kScores000 + "\r\n\r\n ; ;;\r\n;;;",
         0},
        {"only empty lines", {"--decimal-mark", ","}, "\n\n", "\n\n", 0},
        {"an empty file", {"--decimal-mark", ","}, "", "", 0},
    });
}

TEST(CliRoster, EncodingsAreDetectedOrChosen) {
    // The file is ASCII for its first 100,012 bytes: a header of 12 and 10,000 lines of 10. Until
    // the last line nothing tells UTF-8 from Windows-1254.
    std::string late1254 = "Ad;S1;S2;S3\n";
    for (int i = 0; i < 10000; ++i) late1254 += "Ali;0;0;0\n";  // well past the first read
    // A 0xDD must be followed by a continuation byte in UTF-8; the 's' here is none, so this line
    // rules UTF-8 out.
    late1254 += "\xDDsmet;0;0;0\n";
    // The labels stand on the first line of the output, so the encoding has to be settled by the
    // last line of the input before anything is written.
    std::string late1254Out = "Ad;S1;S2;S3;" + kLabels1254 + "\n";
    for (int i = 0; i < 10000; ++i) late1254Out += "Ali;0;0;0;" + kScores000 + "\n";
    late1254Out += "\xDDsmet;0;0;0;" + kScores000 + "\n";
    // Plain ASCII gets UTF-8 labels elsewhere in these tests, so the second row shows that the
    // option alone changes them. The UTF-16 row has no mark in its input and must get none in its
    // output. With utf-8 chosen, the byte 0xFE passes through although it is never valid there.
    RunRows({
        {"a Windows-1254 letter far into the file decides for Windows-1254",
         {"--decimal-mark", ","},
         late1254,
         late1254Out,
         0},
        {"--encoding windows-1254 for a file that is plain ASCII",
         {"--decimal-mark", ",", "--encoding", "windows-1254"},
         "Ad;S1;S2;S3\n",
         "Ad;S1;S2;S3;" + kLabels1254 + "\n",
         0},
        {"--encoding utf-16le for a file without a mark",
         {"--decimal-mark", ",", "--encoding", "utf-16le"},
         Utf16(u"Ayşe\t0\t0\t0\n"),
         Utf16(u"Ayşe\t0\t0\t0\t15,520\t-0,960\t7,813\t\n"),
         0},
        {"--encoding utf-8 keeps bytes that are no UTF-8 as they are",
         {"--decimal-mark", ",", "--encoding", "utf-8"},
         "Ay\xFE"
         "e;0;0;0\n",
         "Ay\xFE"
         "e;0;0;0;" +
             kScores000 + "\n",
         0},
    });
}

// A score could not be written without its mark, so the run must stop before the first byte of
// output instead of reporting each row.
TEST(CliRoster, AMarkThatCannotBeWrittenIsRefused) {
    struct Refusal {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    // The mark is U+066B in UTF-8. No --encoding is given: the file's first byte, 0xDD followed by
    // ';', is no UTF-8 and so selects Windows-1254, which has no place for that character.
    const Refusal rows[] = {
        {"the mark has no Windows-1254 form",
         {"--decimal-mark", "\xD9\xAB"},
         "\xDD;1;2;3\n",
         "the decimal mark '\xD9\xAB' cannot be written in windows-1254"},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.what);
        const std::filesystem::path file = clitest::ScratchDirectory() / "refused.csv";
        clitest::WriteFile(file, row.input);
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--batch", file.string()});
        const clitest::RunResult result = RunCli(args);
        // 2 is for a run that is refused as a whole; rows with messages give 1.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // rfind with position 0 looks at the start only, so this asks whether the text begins with
        // the program's name.
        EXPECT_EQ(result.err.rfind("tavlora-cli: ", 0), 0U) << result.err;
        EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
    }
}

}  // namespace

namespace {

// RunRows lets any note pass, so the note's exact text and line number are checked here, along
// with the cases that must stay silent.
TEST(CliRoster, AGuessedHeaderIsNoted) {
    // {N} is a placeholder for the line number; each row that expects a note fills it in below.
    const std::string note =
        "tavlora-cli: note: line {N} is taken as the header, as none of its fields is a number; --no-header reads "
        "it as a candidate\n";
    struct NotedRow {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        std::string output;
        // Counted in lines of the file, not in rows: a title cell with a line break inside takes
        // up two.
        int headerLine;  // 0: no note
    };
    const NotedRow rows[] = {
        {"a header of words",
         {},
         "Ad;S1;S2;S3\nAli;40;30;60\n",
         "Ad;S1;S2;S3;" + kLabelsUtf8 + "\nAli;40;30;60;" + kScores403060 + "\n",
         1},
        {"after a title row and a blank line",
         {"--skip", "1"},
         "Deneme;;;\n\nAd;S1;S2;S3\nAli;40;30;60\n",
         "Deneme;;;\n\nAd;S1;S2;S3;" + kLabelsUtf8 + "\nAli;40;30;60;" + kScores403060 + "\n",
         3},
        {"after a title cell typed over two lines",
         {"--skip", "1"},
         "\"Deneme\nNisan\";;;\nAd;S1;S2;S3\nAli;40;30;60\n",
         "\"Deneme\nNisan\";;;\nAd;S1;S2;S3;" + kLabelsUtf8 + "\nAli;40;30;60;" + kScores403060 + "\n",
         3},
        {"a row with a number in it is a candidate, though its nets fail",
         {},
         "1;Ali;abc;x;y\n2;Can;40;30;60\n",
         "1;Ali;abc;x;y;;;;'abc' is not a valid floating point value\n2;Can;40;30;60;" + kScores403060 + "\n",
         0},
        {"--header says so: no note", {"--header"}, "Ad;S1;S2;S3\n", "Ad;S1;S2;S3;" + kLabelsUtf8 + "\n", 0},
        {"--no-header says so: no note",
         {"--no-header"},
         "Ad;S1;S2;S3\n",
         "Ad;S1;S2;S3;;;;'S1' is not a valid floating point value\n",
         0},
    };
    for (const NotedRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::filesystem::path file = clitest::ScratchDirectory() / "noted.csv";
        clitest::WriteFile(file, row.input);
        // The expected scores are written with a comma, so every row gets this mark; the row's
        // options follow, and --batch with its file stays last.
        std::vector<std::string> args = {"--decimal-mark", ","};
        args.insert(args.end(), row.args.begin(), row.args.end());
        args.insert(args.end(), {"--batch", file.string()});
        const clitest::RunResult result = RunCli(args);
        EXPECT_EQ(result.out, row.output);
        // Stays empty when no note is due, so an unexpected note fails the row as much as a
        // missing one.
        std::string expected;
        if (row.headerLine != 0) {
            expected = note;
            // The 3 is the length of "{N}". The placeholder must stay in the note: without it find
            // gives npos and replace throws.
            expected.replace(expected.find("{N}"), 3, std::to_string(row.headerLine));
        }
        EXPECT_EQ(result.err, expected);
    }
}

}  // namespace
