// Delimited records as spreadsheets write them: which separator the first
// record shows (quotes and line breaks inside them taken into account),
// fields split and unquoted with every separator (a separator, doubled
// quotes and line breaks inside quotes), records that span lines, an
// unclosed quote, a quoted field past the limit, and the writer quoting
// where it must or the input did, so that what it writes reads back.
#include "delimited.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace tavlora::cli;

// What a whole input was read as. The vectors run in parallel with one entry for each record,
// except lines, which has two: record i has its first line at 2 * i and its last at 2 * i + 1.
struct Read {
    std::vector<std::vector<std::string>> fields;
    std::vector<std::vector<bool>> quoted;
    std::vector<std::string> texts;
    std::vector<LineEnding> endings;
    std::vector<std::size_t> lines;  // first and last line of each record
    std::vector<Record::Fault> faults;
    std::vector<std::size_t> quoteLines;
    // Set if a record ended in an unclosed quote. A field past the limit does not set it and shows
    // in faults alone.
    bool unclosed = false;
    // The separator as known after the last record, whether it was given or detected.
    std::optional<Separator> separator;
};

// Sends the bytes through a real file and the chain of chunks, lines and records, so that the
// tests cover the parts working together. Without a separator the reader has to detect one.
Read ReadAll(const std::string& bytes, std::optional<Separator> separator, std::size_t limit = kFieldLimit) {
    // A tmpfile is opened in binary mode, so CR and LF reach the reader just as the row wrote
    // them.
    std::FILE* stream = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    // Besides going back to the start, this is the repositioning that C requires between writing
    // to a stream and reading from it.
    std::rewind(stream);
    FileChunks chunks(stream);
    LineReader lines(chunks, true);
    RecordReader reader(lines, separator, limit);
    Read read;
    Record record;
    // The same Record is filled again on each turn, so its contents are copied out before the next
    // call.
    while (reader.Next(record)) {
        read.fields.push_back(record.fields);
        read.quoted.push_back(record.quoted);
        read.texts.push_back(record.text);
        read.endings.push_back(record.ending);
        read.lines.push_back(record.line);
        read.lines.push_back(record.lastLine);
        read.faults.push_back(record.fault);
        read.quoteLines.push_back(record.quoteLine);
        read.unclosed = read.unclosed || record.fault == Record::Fault::UnclosedQuote;
    }
    // Asked after the loop, because a separator that is to be detected is not known until records
    // have been read.
    read.separator = reader.KnownSeparator();
    std::fclose(stream);
    return read;
}

// Quotes are honoured while the separator is still unknown, so a ';' or a line break inside a
// quoted cell neither counts as a separator nor ends the record.
TEST(CliDelimited, DetectsTheSeparatorFromTheFirstCompleteRecord) {
    struct Row {
        const char* what;
        std::string bytes;
        Separator separator;
        std::vector<std::string> firstFields;
    };
    // The number of fields alone does not decide. "12,5;32,5;40,5" would give four fields at ','
    // and three at ';', yet ';' is right, as the commas are decimal marks. A record without any
    // separator is taken as TAB text with one field.
    const Row rows[] = {
        {"TAB", "Ali\t40;5\t30\t60\n", Separator::Tab, {"Ali", "40;5", "30", "60"}},
        {"';' with decimal commas", "Ali;40,5;30;60\n", Separator::Semicolon, {"Ali", "40,5", "30", "60"}},
        {"';' where every field holds a comma", "12,5;32,5;40,5\n", Separator::Semicolon, {"12,5", "32,5", "40,5"}},
        {"TAB where every field holds a comma", "12,5\t32,5\n", Separator::Tab, {"12,5", "32,5"}},
        {"','", "Ali,40.5,30,60\n", Separator::Comma, {"Ali", "40.5", "30", "60"}},
        {"',' with quoted decimal commas",
         "1,Ay\xC5\x9F"
         "e,\"12,5\",\"32,75\",60\n",
         Separator::Comma,
         {"1",
          "Ay\xC5\x9F"
          "e",
          "12,5", "32,75", "60"}},
        {"';' only inside quotes",
         "\"Y\xC4\xB1lmaz; Ali\",40,30,60\n",
         Separator::Comma,
         {"Y\xC4\xB1lmaz; Ali", "40", "30", "60"}},
        {"a quoted ';' in a ',' line that ';' would split",
         "1,\"Ali; Veli\",40\n",
         Separator::Comma,
         {"1", "Ali; Veli", "40"}},
        {"a doubled quote stays inside", "\"a\"\";b\",1\n", Separator::Comma, {"a\";b", "1"}},
        {"a first cell over two lines, ';'",
         "\"S\xC4\xB1ra\r\nNo\";Ad;S1\r\n",
         Separator::Semicolon,
         {"S\xC4\xB1ra\r\nNo", "Ad", "S1"}},
        {"a header cell over two lines, TAB", "Ad\t\"S1\nNet\"\tS2\n", Separator::Tab, {"Ad", "S1\nNet", "S2"}},
        {"quoted numbers in TAB text", "1\t\"12,5\"\t\"0,25\"\n", Separator::Tab, {"1", "12,5", "0,25"}},
        {"one field", "40\n", Separator::Tab, {"40"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Read read = ReadAll(row.bytes, std::nullopt);
        EXPECT_EQ(read.separator, row.separator);
        // Stops the row here if nothing was read, since the next line takes the first record.
        ASSERT_FALSE(read.fields.empty());
        EXPECT_EQ(read.fields[0], row.firstFields);
    }
    const Read read = ReadAll("\n   \r\nAli;1;2;3\n", std::nullopt);
    EXPECT_EQ(read.separator, Separator::Semicolon);
    EXPECT_EQ(read.fields, (std::vector<std::vector<std::string>>{{""}, {"   "}, {"Ali", "1", "2", "3"}}));
    EXPECT_EQ(read.lines, (std::vector<std::size_t>{1, 1, 2, 2, 3, 3}));
}

// A quote opens a quoted field only as the field's first character. In 12"5, or after a leading
// blank, it is plain text. Inside a quoted field two quotes stand for one, and text after the
// closing quote is joined on, so "ab"c reads as abc.
TEST(CliDelimited, SplitsAndUnquotesFields) {
    struct Row {
        const char* what;
        std::string bytes;
        Separator separator;
        std::vector<std::vector<std::string>> fields;
    };
    const Row rows[] = {
        {"plain", "a;b;c\n", Separator::Semicolon, {{"a", "b", "c"}}},
        {"empty fields", ";;\n", Separator::Semicolon, {{"", "", ""}}},
        {"a quoted separator", "\"Y\xC4\xB1lmaz; Ali\";40\n", Separator::Semicolon, {{"Y\xC4\xB1lmaz; Ali", "40"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\";\"\"\n", Separator::Semicolon, {{"say \"hi\"", ""}}},
        {"a quote inside a field is a character", "12\"5;a\"b\"\n", Separator::Semicolon, {{"12\"5", "a\"b\""}}},
        {"text after the closing quote", "\"ab\"c;d\n", Separator::Semicolon, {{"abc", "d"}}},
        {"blanks belong to the field", " a ; \"b\" \n", Separator::Semicolon, {{" a ", " \"b\" "}}},
        {"comma", "\"1,5\",2\r\n", Separator::Comma, {{"1,5", "2"}}},
        {"TAB quotes as the others do", "\"a\tb\"\t\"c\"\td\"e\n", Separator::Tab, {{"a\tb", "c", "d\"e"}}},
        {"CR-only line ends", "a;1\rb;2\r", Separator::Semicolon, {{"a", "1"}, {"b", "2"}}},
        {"a CR-only line break inside quotes", "\"a\rb\";1\rc;2", Separator::Semicolon, {{"a\rb", "1"}, {"c", "2"}}},
        {"a line break inside quotes",
         "\"Ali\r\nVeli\";1\r\nx;2\n",
         Separator::Semicolon,
         {{"Ali\r\nVeli", "1"}, {"x", "2"}}},
        {"several line breaks", "\"a\n\nb\n\";1\n", Separator::Semicolon, {{"a\n\nb\n", "1"}}},
        {"the last line without LF", "a;b", Separator::Semicolon, {{"a", "b"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Read read = ReadAll(row.bytes, row.separator);
        EXPECT_EQ(read.fields, row.fields);
        // A quote in the middle of a field must not open anything; if it did, the row with 12"5
        // could run on to the end of the input.
        EXPECT_FALSE(read.unclosed);
    }
}

TEST(CliDelimited, KeepsTheTextOfRecordsThatMayBeEmptyAndEachEnding) {
    // Only a record of blanks, quotes and separators may be written back as
    // it stood; the text of others is not kept.
    const Read read = ReadAll("\" \r\n \";;\r\nc;2\n ; ;", Separator::Semicolon);
    // The first text keeps the line break inside its quotes but not the one that ends the record.
    // The record "c;2" holds other characters, so its text is empty.
    EXPECT_EQ(read.texts, (std::vector<std::string>{"\" \r\n \";;", "", " ; ;"}));
    // The ending is that of the record's last line. The last record stops at the end of the input
    // and so has none.
    EXPECT_EQ(read.endings, (std::vector<LineEnding>{LineEnding::CrLf, LineEnding::Lf, LineEnding::None}));
}

// Everything after the open quote becomes one field, separators and line breaks included, except
// for the line feed that ends the input.
TEST(CliDelimited, AnUnclosedQuoteRunsToTheEndAndIsFlagged) {
    const Read read = ReadAll("a;1\n\"b;2\nc;3\n", Separator::Semicolon);
    // The checks below take index 1, so the test has to stop here if there are fewer records.
    ASSERT_EQ(read.fields.size(), 2U);
    EXPECT_EQ(read.fields[1], (std::vector<std::string>{"b;2\nc;3"}));
    EXPECT_TRUE(read.unclosed);
    // Line numbers start at 1, and this is the line on which the quote was opened, not the one
    // where the input ended. A message can thus point at the cause.
    EXPECT_EQ(read.quoteLines[1], 2U);
}

TEST(CliDelimited, AQuotedFieldPastTheLimitEndsItsRecordAtTheLineThatPassedIt) {
    // Limit 10: the open field holds "b;2\nc;3\nd" (11 bytes) after line 4;
    // the record ends there and line 5 starts the next.
    const Read read = ReadAll("a;1\n\"b;2\nc;3\nd;4\ne;5\n", Separator::Semicolon, 10);
    ASSERT_EQ(read.fields.size(), 3U);
    EXPECT_EQ(read.fields[1], (std::vector<std::string>{"b;2\nc;3\nd;4"}));
    EXPECT_EQ(read.faults[1], Record::Fault::OverlongField);
    EXPECT_EQ(read.quoteLines[1], 2U);
    // Index 2 and 3 are the first and last line of the second record.
    EXPECT_EQ(read.lines[2], 2U);
    EXPECT_EQ(read.lines[3], 4U);
    EXPECT_EQ(read.fields[2], (std::vector<std::string>{"e", "5"}));
    EXPECT_EQ(read.faults[2], Record::Fault::None);
    // The same while the separator is still being found.
    const Read detecting = ReadAll("\"b;2\nc;3\nd;4\ne;5\n", std::nullopt, 10);
    ASSERT_EQ(detecting.fields.size(), 2U);
    EXPECT_EQ(detecting.faults[0], Record::Fault::OverlongField);
    // The split at ';' shows that a separator is still found although the first record ended in a
    // fault.
    EXPECT_EQ(detecting.fields[1], (std::vector<std::string>{"e", "5"}));
}

// An empty quoted field differs from a plain empty one here, which lets a writer repeat the
// input's quoting.
TEST(CliDelimited, RemembersWhichFieldsWereQuoted) {
    const Read read = ReadAll("\"a\";b;\"\"\n", Separator::Semicolon);
    EXPECT_EQ(read.quoted, (std::vector<std::vector<bool>>{{true, false, true}}));
    std::string out;
    // In TAB text "12,5" needs no quotes; the last argument asks for them because the input had
    // them.
    AppendField(out, "12,5", Separator::Tab, true);
    EXPECT_EQ(out, "\"12,5\"");
}

// Each field is compared with its expected form and then read back, so writer and reader have to
// agree on the quoting rules.
TEST(CliDelimited, WritesFieldsThatReadBackTheSame) {
    struct Row {
        std::string field;
        Separator separator;
        std::string written;
    };
    // Whether a field needs quotes depends on the separator: "88,010" is quoted for ',' but not
    // for ';' or TAB. A quote or a line break in the field calls for quotes with any of them, and
    // each quote inside is doubled.
    const Row rows[] = {
        {"Ali", Separator::Semicolon, "Ali"},
        {"88,010", Separator::Semicolon, "88,010"},
        {"88,010", Separator::Comma, "\"88,010\""},
        {"Y\xC4\xB1lmaz; Ali", Separator::Semicolon, "\"Y\xC4\xB1lmaz; Ali\""},
        {"'a\"b' is not a valid floating point value", Separator::Semicolon,
         "\"'a\"\"b' is not a valid floating point value\""},
        {"two\r\nlines", Separator::Comma, "\"two\r\nlines\""},
        {"", Separator::Semicolon, ""},
        {"a;b\"c", Separator::Tab, "\"a;b\"\"c\""},
        {"a\tb", Separator::Tab, "\"a\tb\""},
        {"88,010", Separator::Tab, "88,010"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        std::string out;
        AppendField(out, row.field, row.separator);
        EXPECT_EQ(out, row.written);
        // A second field follows, so the record is never blank, even for the empty field, and the
        // written field has to end at its separator.
        const Read read = ReadAll(out + SeparatorChar(row.separator) + "end\n", row.separator);
        // More than one record would mean that a line break in the field was not protected by
        // quotes.
        ASSERT_EQ(read.fields.size(), 1U);
        EXPECT_EQ(read.fields[0], (std::vector<std::string>{row.field, "end"}));
    }
}

// The two directions are not inverses. The names read are the option's words, so ";" itself is
// refused, while the names written are meant for messages, as "TAB" and "';'".
TEST(CliDelimited, SeparatorNames) {
    EXPECT_EQ(SeparatorFromName("tab"), Separator::Tab);
    EXPECT_EQ(SeparatorFromName("semicolon"), Separator::Semicolon);
    EXPECT_EQ(SeparatorFromName("comma"), Separator::Comma);
    EXPECT_EQ(SeparatorFromName(";"), std::nullopt);
    EXPECT_EQ(SeparatorName(Separator::Tab), "TAB");
    EXPECT_EQ(SeparatorName(Separator::Semicolon), "';'");
}

}  // namespace
