// The process-wide decimal mark of the platform layer, which keeps to the
// engine's one-character rule (tests/engine/decimal_mark_test.cpp), with, on
// POSIX, the read of the user's locale through LC_ALL, LC_NUMERIC and LANG.
// The locale tests need the tr_TR.UTF-8 locale (decimal comma) generated on
// the machine; where it is missing, or unreadable (a static program of
// another processor), they skip rather than generate it.
#include "regional_decimal_mark.h"

#include "errors.h"
#include "format_score.h"
#include "parse_net.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <langinfo.h>
#include <locale.h>
#endif

namespace tavlora {
namespace {

class DecimalMarkSetting : public ::testing::Test {
protected:
    void TearDown() override { SetDecimalMark("."); }
};

TEST_F(DecimalMarkSetting, SetDecimalMarkAppliesTheSameRule) {
    SetDecimalMark(",");
    EXPECT_EQ(DecimalMark(), ",");
    SetDecimalMark("\xD9\xAB");
    EXPECT_EQ(DecimalMark(), "\xD9\xAB");
    SetDecimalMark(",,");
    EXPECT_EQ(DecimalMark(), ".");
    SetDecimalMark(",");
    SetDecimalMark("");
    EXPECT_EQ(DecimalMark(), ".");
}

#if !defined(_WIN32)

constexpr const char* kCommaLocale = "tr_TR.UTF-8";

// Whether this program can read the comma locale: it must be generated, and
// a statically linked program (the cross builds run under qemu) may be unable
// to load the machine's locales at all, getting the C locale's '.' instead.
bool CommaLocaleReadable() {
    locale_t locale = newlocale(LC_NUMERIC_MASK, kCommaLocale, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const bool comma = radix != nullptr && std::string(radix) == ",";
    freelocale(locale);
    return comma;
}

// Saves the three variables that choose the numeric locale, clears them for
// each test and puts them back afterwards; also resets the mark.
class DecimalMarkLocale : public ::testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
        SetDecimalMark(".");
    }

    std::vector<std::optional<std::string>> saved_;
};

struct EnvironmentRow {
    const char* lcAll;  // nullptr: unset
    const char* lcNumeric;
    const char* lang;
    const char* mark;
};

TEST_F(DecimalMarkLocale, FollowsTheVariablesThatNameTheNumericLocale) {
    if (!CommaLocaleReadable()) {
        GTEST_SKIP() << kCommaLocale << " is not generated on this machine, or this program cannot read it";
    }
    const std::vector<EnvironmentRow> rows = {
        {kCommaLocale, nullptr, nullptr, ","},
        {"C", nullptr, nullptr, "."},
        {nullptr, kCommaLocale, nullptr, ","},
        {nullptr, nullptr, kCommaLocale, ","},
        {nullptr, kCommaLocale, "C", ","},  // LC_NUMERIC before LANG
        {nullptr, "C", kCommaLocale, "."},
        {"C", kCommaLocale, kCommaLocale, "."},  // LC_ALL before both
        {kCommaLocale, "C", "C", ","},
        {nullptr, nullptr, nullptr, "."},             // nothing set: the C locale
        {"xx_NOWHERE.UTF-8", nullptr, nullptr, "."},  // a locale that does not exist
        {nullptr, "xx_NOWHERE.UTF-8", kCommaLocale, "."},
    };
    for (const EnvironmentRow& row : rows) {
        SCOPED_TRACE(std::string("LC_ALL=") + (row.lcAll ? row.lcAll : "(unset)") + " LC_NUMERIC=" +
                     (row.lcNumeric ? row.lcNumeric : "(unset)") + " LANG=" + (row.lang ? row.lang : "(unset)"));
        const char* values[] = {row.lcAll, row.lcNumeric, row.lang};
        for (std::size_t i = 0; i < 3; ++i) {
            if (values[i]) setenv(kVariables[i], values[i], 1);
            else unsetenv(kVariables[i]);
        }
        // Start from the other mark, so a read that leaves it alone shows.
        SetDecimalMark(std::string(row.mark) == "," ? "." : ",");
        LoadDecimalMark();
        EXPECT_EQ(DecimalMark(), row.mark);
    }
}

// A change of the user's settings while the program runs is followed at the
// next read, and the process's own C locale is left as it was.
TEST_F(DecimalMarkLocale, ReadsAnewEachTimeAndLeavesTheGlobalLocale) {
    if (!CommaLocaleReadable()) {
        GTEST_SKIP() << kCommaLocale << " is not generated on this machine, or this program cannot read it";
    }
    const std::string globalBefore = setlocale(LC_NUMERIC, nullptr);
    setenv("LC_ALL", kCommaLocale, 1);
    LoadDecimalMark();
    EXPECT_EQ(DecimalMark(), ",");
    EXPECT_EQ(std::string(localeconv()->decimal_point), ".");
    setenv("LC_ALL", "C", 1);
    LoadDecimalMark();
    EXPECT_EQ(DecimalMark(), ".");
    setenv("LC_ALL", kCommaLocale, 1);
    LoadDecimalMark();
    EXPECT_EQ(DecimalMark(), ",");
    EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), globalBefore);
}

#endif  // !_WIN32

}  // namespace
// The process-wide mark, handed to the engine as the shells hand it, is the
// mark ParseNet reads and FormatScore writes, at every change.
class ProcessMarkInTheEngine : public ::testing::Test {
protected:
    void TearDown() override { SetDecimalMark("."); }
};

TEST_F(ProcessMarkInTheEngine, ParseNetFollowsTheCurrentDecimalMark) {
    const Extended twelveAndHalf{0xC800'0000'0000'0000, 0x4002};
    SetDecimalMark(",");
    EXPECT_EQ(ParseNet("12,5", DecimalMark()), twelveAndHalf);
    EXPECT_THROW(ParseNet("12.5", DecimalMark()), EConvertError);
    SetDecimalMark(".");
    EXPECT_EQ(ParseNet("12.5", DecimalMark()), twelveAndHalf);
    EXPECT_THROW(ParseNet("12,5", DecimalMark()), EConvertError);
}

TEST_F(ProcessMarkInTheEngine, FormatScoreFollowsEveryChangeOfTheMark) {
    SetDecimalMark(",");
    EXPECT_EQ(FormatScore(15.52361, 4, 3, DecimalMark()), "15,520");
    SetDecimalMark(".");
    EXPECT_EQ(FormatScore(15.52361, 4, 3, DecimalMark()), "15.520");
    SetDecimalMark("\xD9\xAB");
    EXPECT_EQ(FormatScore(-12345.6, 4, 3, DecimalMark()),
              "-1\xD9\xAB"
              "235E004");
}

}  // namespace tavlora
