// The page's calculation: which mark each net is read with, the scores in the
// page's mark, and a failure that leaves no score and carries the window's
// error box text with a Turkish hint.
#include "page_calculation.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlora::web {
namespace {

struct MarkRow {
    const char* text;
    const char* pageMark;
    const char* mark;
};

TEST(MarkForNet, TheOtherMarkOnlyWhenTheTextHoldsNoneOfThePagesOwn) {
    const MarkRow rows[] = {
        {"12,5", ",", ","},
        {"12.5", ",", "."},
        {"12", ",", ","},
        {"1.000,5", ",", ","},
        {"1,000.5", ".", "."},
        {"12,5", ".", ","},
        {"", ",", ","},
        {"..", ",", "."},
        {"1.5", "\xD9\xAB", "."},
        {"1,5", "\xD9\xAB", "\xD9\xAB"},  // a third mark accepts '.' only
        {"1\xD9\xAB"
         "5",
         "\xD9\xAB", "\xD9\xAB"},
    };
    for (const MarkRow& row : rows) {
        EXPECT_EQ(MarkForNet(row.text, row.pageMark), row.mark) << row.text << " on " << row.pageMark;
    }
}

struct NetsRow {
    std::array<const char*, 3> nets;
    const char* pageMark;
    std::array<const char*, 3> scores;
};

TEST(CalculateNets, ScoresInThePagesMarkWhicheverMarkEachNetUses) {
    const NetsRow rows[] = {
        {{"40", "30", "60"}, ".", {"88.010", "78.900", "83.990"}},
        {{"40", "30", "60"}, ",", {"88,010", "78,900", "83,990"}},
        {{"12,75", "8.5", "41"}, ",", {"46,800", "45,260", "46,560"}},
        {{"12.75", "8,5", "41,0"}, ".", {"46.800", "45.260", "46.560"}},
        {{"21,99", "15,82", "53,26"}, ",", {"63,180", "62,250", "63,250"}},
        {{"9e307", "9e307", "9e307"}, ",", {"1,618E308", "1,409E308", "1,513E308"}},
    };
    for (const NetsRow& row : rows) {
        const PageResult result = CalculateNets({row.nets[0], row.nets[1], row.nets[2]}, row.pageMark);
        EXPECT_FALSE(result.failed) << result.message;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(result.scores[i], row.scores[i]) << row.nets[0];
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.hint, "");
    }
}

TEST(CalculateNets, AFailureGivesNoScoreTheBoxTextAndAHint) {
    struct Row {
        std::array<const char*, 3> nets;
        const char* pageMark;
        const char* message;
        const char* hintHolds;
    };
    const Row rows[] = {
        {{"abc", "30", "60"}, ",", "'abc' is not a valid floating point value.", "virgül (,)"},
        {{"40", "1.000,5", "60"}, ",", "'1.000,5' is not a valid floating point value.", "12,5"},
        {{"40", "30", " 1,5 x"}, ".", "' 1,5 x' is not a valid floating point value.", "nokta (.)"},
        {{"", "0", "0"}, ".", "'' is not a valid floating point value.", "12.5"},
        // The window would keep the quantitative score here; the page shows none.
        {{"0", "0", "2e308"}, ",", "Floating point overflow.", "çok büyük"},
        {{"1e309", "0", "0"}, ".", "Floating point overflow.", "çok büyük"},
    };
    for (const Row& row : rows) {
        const PageResult result = CalculateNets({row.nets[0], row.nets[1], row.nets[2]}, row.pageMark);
        EXPECT_TRUE(result.failed) << row.message;
        EXPECT_EQ(result.message, row.message);
        EXPECT_NE(result.hint.find(row.hintHolds), std::string::npos) << result.hint;
        for (const std::string& score : result.scores) EXPECT_EQ(score, "") << row.message;
    }
}

TEST(CalculateAnswers, TheNetsOfTheCountsScoreAsIfTyped) {
    struct Row {
        std::array<const char*, 6> counts;
        const char* pageMark;
        std::array<const char*, 3> nets;
    };
    const Row rows[] = {
        {{"36", "0", "32", "8", "65", "10"}, ",", {"36", "30", "62,5"}},
        {{"36", "0", "32", "8", "65", "10"}, ".", {"36", "30", "62.5"}},
        {{"0", "40", "1", "3", "0", "0"}, ",", {"-10", "0,25", "0"}},
        {{"40", "0", "40", "0", "80", "0"}, ".", {"40", "40", "80"}},
    };
    for (const Row& row : rows) {
        std::array<std::string_view, 6> counts;
        for (std::size_t i = 0; i < 6; ++i) counts[i] = row.counts[i];
        const PageResult result = CalculateAnswers(counts, row.pageMark);
        ASSERT_FALSE(result.failed) << result.message;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(result.nets[i], row.nets[i]);
        const PageResult typed = CalculateNets({row.nets[0], row.nets[1], row.nets[2]}, row.pageMark);
        EXPECT_EQ(result.scores, typed.scores) << row.nets[2];
    }
}

TEST(CalculateAnswers, ABadCountGivesTheTurkishMessageAndNothingElse) {
    const PageResult tooMany = CalculateAnswers({"38", "8", "33", "12", "65", "10"}, ",");
    EXPECT_TRUE(tooMany.failed);
    EXPECT_EQ(tooMany.message, "Sayısal 1: 38 doğru ve 8 yanlış, bölümün 40 sorusundan fazla.");
    EXPECT_NE(tooMany.hint.find("Sayısal 1: 40, Sayısal 2: 40, Sözel: 80"), std::string::npos) << tooMany.hint;
    const PageResult notWhole = CalculateAnswers({"1", "0", "2", "0", "12,5", "0"}, ",");
    EXPECT_TRUE(notWhole.failed);
    EXPECT_EQ(notWhole.message, "Sözel: doğru sayısı bir tam sayı olmalı, '12,5' değil.");
    for (const PageResult& result : {tooMany, notWhole}) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(result.scores[i], "");
            EXPECT_EQ(result.nets[i], "");
        }
    }
}

TEST(MarkNote, NamesThePagesMarkAndTheOtherOne) {
    EXPECT_EQ(MarkNote(","), "Ondalık ayırıcı: virgül (,); netler nokta (.) ile de yazılabilir.");
    EXPECT_EQ(MarkNote("."), "Ondalık ayırıcı: nokta (.); netler virgül (,) ile de yazılabilir.");
    // A symbol that is no single character is no mark: the engine's '.' stands.
    EXPECT_EQ(MarkNote(",,"), MarkNote("."));
}

}  // namespace
}  // namespace tavlora::web
