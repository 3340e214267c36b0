// Delimited records as spreadsheets write them: which separator a first line
// shows, fields split and unquoted (a separator, doubled quotes and line
// breaks inside quotes), records that span lines, an unclosed quote, and the
// writer quoting only where it must, so that what it writes reads back.
#include "delimited.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace tavlora::cli;

struct Read {
    std::vector<std::vector<std::string>> fields;
    std::vector<std::string> texts;
    std::vector<LineEnding> endings;
    bool unclosed = false;
    std::optional<Separator> separator;
};

Read ReadAll(const std::string& bytes, std::optional<Separator> separator, bool commaMaySeparate = true) {
    std::FILE* stream = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    LineReader lines(stream);
    RecordReader reader(lines, separator, commaMaySeparate);
    Read read;
    Record record;
    while (reader.next(record)) {
        read.fields.push_back(record.fields);
        read.texts.push_back(record.text);
        read.endings.push_back(record.ending);
        read.unclosed = read.unclosed || record.unclosedQuote;
    }
    read.separator = reader.separator();
    std::fclose(stream);
    return read;
}

TEST(CliDelimited, DetectsTheSeparatorFromTheFirstNonBlankLine) {
    struct Row {
        const char* line;
        bool commaMaySeparate;
        Separator separator;
    };
    const Row rows[] = {
        {"Ali\t40;5\t30\t60", true, Separator::Tab},
        {"Ali;40,5;30;60", true, Separator::Semicolon},
        {"Ali,40.5,30,60", true, Separator::Comma},
        {"Ali,40.5,30,60", false, Separator::Tab},                    // a comma mark: the line holds one field
        {"\"Y\xC4\xB1lmaz; Ali\",40,30,60", true, Separator::Comma},  // ';' only inside quotes
        {"\"a\"\";b\",1", true, Separator::Comma},                    // a doubled quote stays inside
        {"40", true, Separator::Tab},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(DetectSeparator(row.line, row.commaMaySeparate), row.separator);
    }
    const Read read = ReadAll("\n   \r\nAli;1;2;3\n", std::nullopt);
    EXPECT_EQ(read.separator, Separator::Semicolon);
    EXPECT_EQ(read.fields, (std::vector<std::vector<std::string>>{{""}, {"   "}, {"Ali", "1", "2", "3"}}));
}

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
        {"TAB takes quotes as they stand", "\"a\tb\"\t\"c\"\n", Separator::Tab, {{"\"a", "b\"", "\"c\""}}},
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
        EXPECT_FALSE(read.unclosed);
    }
}

TEST(CliDelimited, KeepsTheTextOfRecordsThatMayBeEmptyAndEachEnding) {
    // Only a record of blanks, quotes and separators may be written back as
    // it stood; the text of others is not kept.
    const Read read = ReadAll("\" \r\n \";;\r\nc;2\n ; ;", Separator::Semicolon);
    EXPECT_EQ(read.texts, (std::vector<std::string>{"\" \r\n \";;", "", " ; ;"}));
    EXPECT_EQ(read.endings, (std::vector<LineEnding>{LineEnding::CrLf, LineEnding::Lf, LineEnding::None}));
}

TEST(CliDelimited, AnUnclosedQuoteRunsToTheEndAndIsFlagged) {
    const Read read = ReadAll("a;1\n\"b;2\nc;3\n", Separator::Semicolon);
    ASSERT_EQ(read.fields.size(), 2U);
    EXPECT_EQ(read.fields[1], (std::vector<std::string>{"b;2\nc;3"}));
    EXPECT_TRUE(read.unclosed);
}

TEST(CliDelimited, WritesFieldsThatReadBackTheSame) {
    struct Row {
        std::string field;
        Separator separator;
        std::string written;
    };
    const Row rows[] = {
        {"Ali", Separator::Semicolon, "Ali"},
        {"88,010", Separator::Semicolon, "88,010"},
        {"88,010", Separator::Comma, "\"88,010\""},
        {"Y\xC4\xB1lmaz; Ali", Separator::Semicolon, "\"Y\xC4\xB1lmaz; Ali\""},
        {"'a\"b' is not a valid floating point value", Separator::Semicolon,
         "\"'a\"\"b' is not a valid floating point value\""},
        {"two\r\nlines", Separator::Comma, "\"two\r\nlines\""},
        {"", Separator::Semicolon, ""},
        {"a;b\"c", Separator::Tab, "a;b\"c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        std::string out;
        AppendField(out, row.field, row.separator);
        EXPECT_EQ(out, row.written);
        if (row.separator == Separator::Tab) continue;
        const Read read = ReadAll(out + SeparatorChar(row.separator) + "end\n", row.separator);
        ASSERT_EQ(read.fields.size(), 1U);
        EXPECT_EQ(read.fields[0], (std::vector<std::string>{row.field, "end"}));
    }
}

TEST(CliDelimited, SeparatorNames) {
    EXPECT_EQ(SeparatorFromName("tab"), Separator::Tab);
    EXPECT_EQ(SeparatorFromName("semicolon"), Separator::Semicolon);
    EXPECT_EQ(SeparatorFromName("comma"), Separator::Comma);
    EXPECT_EQ(SeparatorFromName(";"), std::nullopt);
    EXPECT_EQ(SeparatorName(Separator::Tab), "TAB");
    EXPECT_EQ(SeparatorName(Separator::Semicolon), "';'");
}

}  // namespace
