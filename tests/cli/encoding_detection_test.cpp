// Which encoding a roster is found to be in: a byte order mark, UTF-16 told
// by its zero bytes without one, UTF-8, Windows-1254, and an ASCII-only file
// answered in the system's encoding; fed whole or a byte at a time, from a
// file put back where it was. Also the names of the system's character sets
// and code pages, and how an option's odd bytes are shown in a message.
#include "encoding_detection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shown_text.h"
#include "system_encoding.h"
#include "utf16_bytes.h"

namespace {

using namespace tavlora::cli;

Encoding Detected(const std::string& bytes, Encoding ascii, std::size_t piece) {
    EncodingDetector detector;
    for (std::size_t at = 0; at < bytes.size(); at += piece) detector.Feed(std::string_view(bytes).substr(at, piece));
    return detector.Result(ascii);
}

TEST(CliEncodingDetection, FindsTheEncodingOfARoster) {
    const std::string utf16le = testsupport::Utf16Bytes(u"Ad\tS1\r\nAyşe\t12,5\r\n", false);
    const std::string utf16be = testsupport::Utf16Bytes(u"Ad\tS1\r\nAyşe\t12,5\r\n", true);
    std::string lateTurkish(100000, 'a');
    lateTurkish += "\xFD";  // 'ı' in Windows-1254, long after the first read
    struct Row {
        const char* what;
        std::string bytes;
        Encoding ascii;  // the system's
        Encoding found;
    };
    const Row rows[] = {
        {"a UTF-8 mark",
         "\xEF\xBB\xBF"
         "Ad;S1\n",
         Encoding::Windows1254, Encoding::Utf8},
        {"a UTF-16LE mark", "\xFF\xFE" + utf16le, Encoding::Utf8, Encoding::Utf16Le},
        {"a UTF-16BE mark", "\xFE\xFF" + utf16be, Encoding::Utf8, Encoding::Utf16Be},
        {"UTF-16LE without a mark", utf16le, Encoding::Utf8, Encoding::Utf16Le},
        {"UTF-16BE without a mark", utf16be, Encoding::Utf8, Encoding::Utf16Be},
        {"Turkish letters in UTF-8",
         "Ay\xC5\x9F"
         "e;12,5\n",
         Encoding::Windows1254, Encoding::Utf8},
        {"Turkish letters in Windows-1254",
         "Ay\xFE"
         "e;12,5\n",
         Encoding::Utf8, Encoding::Windows1254},
        {"a Windows-1254 letter far into the file", lateTurkish, Encoding::Utf8, Encoding::Windows1254},
        {"ASCII only, on a Windows-1254 system", "Ad;S1\r\nAli;40\r\n", Encoding::Windows1254, Encoding::Windows1254},
        {"ASCII only, on a UTF-8 system", "Ad;S1\r\nAli;40\r\n", Encoding::Utf8, Encoding::Utf8},
        {"an empty file", "", Encoding::Windows1254, Encoding::Windows1254},
        {"one stray zero byte is no UTF-16",
         "Ad;S1\nAli;4\0"
         "0;30;60;12;15;18\n",
         Encoding::Utf8, Encoding::Utf8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Detected(row.bytes, row.ascii, row.bytes.size() + 1), row.found);
        EXPECT_EQ(Detected(row.bytes, row.ascii, 1), row.found);
    }
}

TEST(CliEncodingDetection, PutsTheFileBackAndCopiesAPipeInOnePass) {
    std::FILE* file = std::tmpfile();
    const std::string bytes =
        "skipped\nAy\xFE"
        "e;1\n";
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fseek(file, 8, SEEK_SET);
    int error = 0;
    EXPECT_EQ(DetectFileEncoding(file, Encoding::Utf8, error), Encoding::Windows1254);
    EXPECT_EQ(std::ftell(file), 8);

    std::rewind(file);
    std::FILE* copy = std::tmpfile();
    EXPECT_EQ(CopyAndDetectEncoding(file, copy, Encoding::Utf8, error), Encoding::Windows1254);
    std::string copied(bytes.size() + 1, '\0');
    copied.resize(std::fread(copied.data(), 1, copied.size(), copy));
    EXPECT_EQ(copied, bytes);
    std::fclose(copy);
    std::fclose(file);
}

TEST(CliEncodingDetection, NamesOfTheSystemsCharacterSets) {
    EXPECT_EQ(EncodingOfCharset("UTF-8"), Encoding::Utf8);
    EXPECT_EQ(EncodingOfCharset("utf8"), Encoding::Utf8);
    EXPECT_EQ(EncodingOfCharset("CP1254"), Encoding::Windows1254);
    EXPECT_EQ(EncodingOfCharset("ISO-8859-9"), Encoding::Windows1254);
    EXPECT_EQ(EncodingOfCharset("ANSI_X3.4-1968"), std::nullopt);
    EXPECT_EQ(EncodingOfCodePage(1254), Encoding::Windows1254);
    EXPECT_EQ(EncodingOfCodePage(65001), Encoding::Utf8);
    EXPECT_EQ(EncodingOfCodePage(1252), std::nullopt);
}

TEST(CliShownText, EscapesWhatATerminalWouldNotShowAsItIs) {
    EXPECT_EQ(ShownText("semicolon"), "'semicolon'");
    EXPECT_EQ(ShownText("Söz;ı"), "'Söz;ı'");
    EXPECT_EQ(ShownText(std::string("a\tb\0c", 5)), "'a\\x09b\\x00c'");
    EXPECT_EQ(ShownText("\x1B[2J\x7F"), "'\\x1B[2J\\x7F'");
    EXPECT_EQ(ShownText("\xC2\x85"), "'\\xC2\\x85'");        // a C1 control in UTF-8
    EXPECT_EQ(ShownText("\xFF\xC3"), "'\\xFF\\xC3'");        // no UTF-8 at all
    EXPECT_EQ(ShownText("\xE2\x80\x93"), "'\xE2\x80\x93'");  // an en dash shows as it is
}

}  // namespace
