// The table of tavlora-cli's own messages: each has a Turkish text that
// takes the same arguments as its English one, Say() puts the arguments
// where the text names them, and the manual pages list every message in
// their language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "messages.h"
#include "scratch_files.h"

#ifndef TAVLORA_MANUAL_DIR
#error "the build passes the folder of the manual pages"
#endif

namespace {

using tavlora::cli::DescribeError;
using tavlora::cli::Language;
using tavlora::cli::MessageId;
using tavlora::cli::MessageText;
using tavlora::cli::Say;

struct Named {
    const char* name;
    MessageId id;
};

const std::vector<Named>& AllMessages() {
    static const std::vector<Named> kAll = {
#define TAVLORA_MESSAGE_NAMED(name, english, turkish) {#name, MessageId::name},
        TAVLORA_CLI_MESSAGES(TAVLORA_MESSAGE_NAMED)
#undef TAVLORA_MESSAGE_NAMED
    };
    return kAll;
}

std::multiset<std::string> Placeholders(std::string_view text) {
    std::multiset<std::string> found;
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (text[at] == '{' && text[at + 1] >= '1' && text[at + 1] <= '9' && text[at + 2] == '}') {
            found.insert(std::string(text.substr(at, 3)));
        }
    }
    return found;
}

TEST(CliMessageTable, EveryMessageIsTranslatedWithTheSameArguments) {
    for (const Named& message : AllMessages()) {
        SCOPED_TRACE(message.name);
        const std::string_view english = MessageText(Language::English, message.id);
        const std::string_view turkish = MessageText(Language::Turkish, message.id);
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(turkish.empty());
        EXPECT_NE(english, turkish) << "the Turkish text is the English one";
        EXPECT_EQ(Placeholders(english), Placeholders(turkish));
        // A message is one line (the usage alone has several), ends without a
        // full stop, as the C library's do, and is not padded.
        if (message.id != MessageId::Usage) {
            for (const std::string_view text : {english, turkish}) {
                EXPECT_EQ(text.find('\n'), std::string_view::npos) << text;
                EXPECT_NE(text.back(), '.') << text;
                EXPECT_NE(text.back(), ' ') << text;
            }
        }
    }
}

TEST(CliMessageTable, SayPutsTheArgumentsWhereTheTextNamesThem) {
    // The Turkish text puts the field count first, the English one last.
    EXPECT_EQ(Say(Language::English, MessageId::ExpectedColumnsFields, {"5", "';'", "2"}),
              "expected at least 5 fields separated by ';' for --columns, found 2");
    EXPECT_EQ(Say(Language::Turkish, MessageId::ExpectedColumnsFields, {"5", "';'", "2"}),
              "--columns için ';' ile ayrılmış en az 5 alan bekleniyordu, bulunan: 2");
    // An argument is put in as it stands, braces and all, and not read again.
    EXPECT_EQ(Say(Language::English, MessageId::UnknownOption, {"--{1}"}), "unknown option --{1}");
    EXPECT_EQ(Say(Language::English, MessageId::CannotOpen, {"{2}", "x"}), "cannot open {2}: x");
    EXPECT_EQ(Say(Language::Turkish, MessageId::CannotOpen, {"'a'", "b"}), "'a' açılamıyor: b");
    // A missing argument leaves its placeholder for the reader to see.
    EXPECT_EQ(Say(Language::English, MessageId::CannotOpen, {"a"}), "cannot open a: {2}");
    EXPECT_EQ(Say(Language::Turkish, MessageId::BatchTakesOneFile), "--batch en çok bir dosya alır");
}

TEST(CliMessageTable, DescribeErrorSaysTheCommonCausesInBothLanguages) {
    struct Row {
        int error;
        const char* english;
        const char* turkish;
    };
    const Row rows[] = {
        {ENOENT, "No such file or directory", "Böyle bir dosya ya da klasör yok"},
        {EACCES, "Permission denied", "Erişim izni yok"},
        {EISDIR, "Is a directory", "Bir klasör"},
        {ENOSPC, "No space left on device", "Aygıtta yer kalmadı"},
        {0, "unknown error", "bilinmeyen hata"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DescribeError(Language::English, row.error), row.english);
        EXPECT_EQ(DescribeError(Language::Turkish, row.error), row.turkish);
    }
    // A rarer cause keeps the C library's text in both.
    EXPECT_EQ(DescribeError(Language::Turkish, EXDEV), std::strerror(EXDEV));
}

// The page as a reader sees it: font changes dropped, roff's escapes turned
// back into the characters they print.
std::string PageText(const std::string& file) {
    const std::string roff = testsupport::ReadFile(std::filesystem::path(TAVLORA_MANUAL_DIR) / file);
    EXPECT_FALSE(roff.empty()) << file;
    std::string text;
    for (std::size_t at = 0; at < roff.size(); ++at) {
        if (roff.compare(at, 2, "\\f") == 0 && at + 2 < roff.size()) {
            at += 2;
        } else if (roff.compare(at, 2, "\\-") == 0) {
            text += '-';
            ++at;
        } else if (roff.compare(at, 4, "\\(aq") == 0 || roff.compare(at, 4, "\\(dq") == 0) {
            text += roff[at + 3] == 'q' && roff[at + 2] == 'a' ? '\'' : '"';
            at += 3;
        } else if (roff.compare(at, 2, "\\e") == 0) {
            text += '\\';
            ++at;
        } else if (roff.compare(at, 2, "\\&") == 0) {
            ++at;
        } else {
            text += roff[at];
        }
    }
    return text;
}

// Whether one line of `page` holds the message's words in order, whatever
// the page names its arguments.
bool ListsMessage(const std::string& page, std::string_view message) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at + 2 < message.size(); ++at) {
        if (message[at] == '{' && message[at + 2] == '}') {
            pieces.emplace_back(message.substr(start, at - start));
            start = at + 3;
        }
    }
    pieces.emplace_back(message.substr(start));
    std::size_t lineStart = 0;
    while (lineStart < page.size()) {
        const std::size_t lineEnd = std::min(page.find('\n', lineStart), page.size());
        const std::string_view line(page.data() + lineStart, lineEnd - lineStart);
        std::size_t at = 0;
        bool all = true;
        for (std::size_t k = 0; k < pieces.size() && all; ++k) {
            const std::size_t found = line.find(pieces[k], at);
            // The first piece starts the line, the last ends it: a message is
            // listed whole, not found inside a longer one.
            all = found != std::string_view::npos && (k > 0 || pieces[k].empty() || found == 0);
            at = found + pieces[k].size();
        }
        if (all && (pieces.back().empty() || at == line.size())) return true;
        lineStart = lineEnd + 1;
    }
    return false;
}

TEST(CliMessageTable, TheManualPagesListEveryMessage) {
    const std::string english = PageText("tavlora-cli.1");
    const std::string turkish = PageText("tavlora-cli.tr.1");
    for (const Named& message : AllMessages()) {
        if (message.id == MessageId::Usage) continue;  // the pages' synopsis
        SCOPED_TRACE(message.name);
        EXPECT_TRUE(ListsMessage(english, MessageText(Language::English, message.id)));
        EXPECT_TRUE(ListsMessage(turkish, MessageText(Language::Turkish, message.id)));
    }
}

}  // namespace
