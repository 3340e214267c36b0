// The page's calculation: which mark each net is read with, the scores in the
// page's mark, and a failure that leaves no score and carries a Turkish
// message naming its field, a hint, the window's error box text and the
// fields in error.
#include "page_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavlora::web {
namespace {

// Runs tables of input texts through the page's calculation and compares the results with literal
// expected texts and values. Nets go to CalculateNets as typed, while CalculateAnswers first turns
// six answer counts into three net texts; both give a PageResult, whose scores, nets, messages and
// field indexes are checked. The two paths are tied together by feeding the nets of the counts
// back through CalculateNets and expecting equal scores. The tests share no state, so they can run
// in any order.
struct MarkRow {
    const char* text;
    const char* pageMark;
    const char* mark;
};

// The page's own mark wins as soon as the text holds it, even if the other mark is there too:
// "1.000,5" on a comma page keeps the comma. "12.5" on the same page has no comma, so it is read
// with the point. A text with neither mark, the empty one included, keeps the page's mark.
TEST(MarkForNet, TheOtherMarkOnlyWhenTheTextHoldsNoneOfThePagesOwn) {
    // The last row splits its literal before the 5 because a hex escape takes in every hex digit
    // that follows it; unsplit, the 5 would become part of the escape.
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

// The scores stand in the order quantitative, verbal, equal-weight.
struct NetsRow {
    std::array<const char*, 3> nets;
    const char* pageMark;
    std::array<const char*, 3> scores;
};

// By the reference model's constants, nets 40, 30 and 60 give standard scores of about 67.169,
// 62.406 and 54.231. Weighted 0.3, 0.4 and 0.3 they make 61.382, which scales to 88.0094; four
// significant digits and three decimals turn that into "88.010".
TEST(CalculateNets, ScoresInThePagesMarkWhicheverMarkEachNetUses) {
    // The row 21,99 / 15,82 / 53,26 holds the section means, so each standard score is 50 and the
    // composites differ only by their centres. The 9e307 row stays just within the range of double
    // and shows the scientific form with the page's mark.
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

// The form's own point on its charts: the nets as read (either mark, blanks
// and a sign) and the scores as shown (their texts' values); nothing when it
// failed.
TEST(CalculateNets, TheFormsPointIsTheNetsReadAndTheScoresShown) {
    // Turns the shown texts back into numbers. The comma becomes a point because std::stod reads
    // the C locale's mark, and an empty text is mapped to 0 first because std::stod throws on it.
    const auto shownValues = [](const PageResult& result) {
        std::array<double, 3> values{};
        for (std::size_t k = 0; k < 3; ++k) {
            std::string text = result.scores[k];
            std::replace(text.begin(), text.end(), ',', '.');
            values[k] = text.empty() ? 0 : std::stod(text);
        }
        return values;
    };
    struct Row {
        std::array<const char*, 3> nets;
        const char* pageMark;
        std::array<double, 3> netValues;
    };
    // In the failing rows all three values are 0, including those of nets that could be read, such
    // as the 40 before "abc".
    const Row rows[] = {
        {{"12,75", "8.5", "41"}, ",", {12.75, 8.5, 41}},
        {{" +40", "-2,25 ", "60"}, ",", {40, -2.25, 60}},
        {{"9e307", "9e307", "9e307"}, ".", {9e307, 9e307, 9e307}},
        {{"40", "abc", "60"}, ".", {0, 0, 0}},
        {{"0", "0", "2e308"}, ".", {0, 0, 0}},
    };
    for (const Row& row : rows) {
        const PageResult result = CalculateNets({row.nets[0], row.nets[1], row.nets[2]}, row.pageMark);
        EXPECT_EQ(result.netValues, row.netValues) << row.nets[0] << " " << row.nets[1];
        // The point holds the rounded score, not the full one: 88.0094 is shown as "88.010", so
        // the value must be 88.01.
        EXPECT_EQ(result.scoreValues, shownValues(result)) << result.scores[0] << " " << result.scores[1];
        // A zero first score can stand for failure here because no successful row scores 0.
        EXPECT_EQ(result.scoreValues[0] != 0, !result.failed) << result.scores[0];
    }
    // From answer counts: the nets the counts give.
    const PageResult counted = CalculateAnswers({"36", "0", "32", "8", "65", "10"}, ",");
    // A wrong answer costs a quarter of a correct one: 32 - 8/4 = 30 and 65 - 10/4 = 62.5.
    EXPECT_EQ(counted.netValues, (std::array<double, 3>{36, 30, 62.5}));
    EXPECT_EQ(counted.scoreValues, shownValues(counted));
}

TEST(CalculateNets, AFailureNamesItsFieldInTurkishAndKeepsTheBoxText) {
    // The fields are zero-based net indexes, and hintHolds is only a part of the hint, so the rest
    // of its wording may change freely.
    struct Row {
        std::array<const char*, 3> nets;
        const char* pageMark;
        const char* message;
        const char* engineMessage;
        const char* hintHolds;
        std::vector<int> fields;
    };
    // The overflow rows depend on where a value is rounded to double. By the reference model,
    // 1e309 in the first field gives a standard score near 9.5e308, too large at once. 2e308 in
    // the third gives about 1.26e308, which still fits; the quantitative score then fits too, but
    // the verbal one reaches about 1.9e308 and overflows.
    const Row rows[] = {
        {{"abc", "30", "60"},
         ",",
         "Sayısal 1 Net: 'abc' bir sayı değil.",
         "'abc' is not a valid floating point value.",
         "virgül (,)",
         {0}},
        {{"40", "1.000,5", "60"},
         ",",
         "Sayısal 2 Net: '1.000,5' bir sayı değil.",
         "'1.000,5' is not a valid floating point value.",
         "12,5",
         {1}},
        {{"40", "30", " 1,5 x"},
         ".",
         "Sözel Net: ' 1,5 x' bir sayı değil.",
         "' 1,5 x' is not a valid floating point value.",
         "nokta (.)",
         {2}},
        {{"", "0", "0"},
         ".",
         "Sayısal 1 Net: boş; bir net yazın.",
         "'' is not a valid floating point value.",
         "12.5",
         {0}},
        {{"0", "   ", "0"},
         ",",
         "Sayısal 2 Net: boş; bir net yazın.",
         "'   ' is not a valid floating point value.",
         "12,5",
         {1}},
        // The first bad field ends the calculation: the later one is not named.
        {{"0", "x", "y"},
         ",",
         "Sayısal 2 Net: 'x' bir sayı değil.",
         "'x' is not a valid floating point value.",
         "12,5",
         {1}},
        // A field's own standard score overflows before the next is read...
        {{"1e309", "0", "0"},
         ".",
         "Sayısal 1 Net: bu net çok büyük, puan hesaplanamıyor.",
         "Floating point overflow.",
         "küçük",
         {0}},
        {{"0", "1e309", "0"},
         ".",
         "Sayısal 2 Net: bu net çok büyük, puan hesaplanamıyor.",
         "Floating point overflow.",
         "küçük",
         {1}},
        // ...once all three are read, the overflow is the scores' of all three.
        // The window would keep the quantitative score here; the page shows none.
        {{"0", "0", "2e308"},
         ",",
         "Puanlar hesaplanamıyor: netler çok büyük.",
         "Floating point overflow.",
         "küçük",
         {0, 1, 2}},
        {{"1,5e308", "1,5e308", "1,5e308"},
         ",",
         "Puanlar hesaplanamıyor: netler çok büyük.",
         "Floating point overflow.",
         "küçük",
         {0, 1, 2}},
    };
    for (const Row& row : rows) {
        const PageResult result = CalculateNets({row.nets[0], row.nets[1], row.nets[2]}, row.pageMark);
        EXPECT_TRUE(result.failed) << row.message;
        EXPECT_EQ(result.message, row.message);
        EXPECT_EQ(result.engineMessage, row.engineMessage);
        EXPECT_EQ(result.fieldsInError, row.fields) << row.message;
        EXPECT_NE(result.hint.find(row.hintHolds), std::string::npos) << result.hint;
        for (const std::string& score : result.scores) EXPECT_EQ(score, "") << row.message;
    }
}

// Counts come in pairs, correct then wrong, for each section in turn. The net can fall below zero:
// 0 correct and 40 wrong give -10, and 1 correct with 3 wrong gives 0.25.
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
        // Stops the test here, since the comparisons below mean nothing for a failed result.
        ASSERT_FALSE(result.failed) << result.message;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(result.nets[i], row.nets[i]);
        const PageResult typed = CalculateNets({row.nets[0], row.nets[1], row.nets[2]}, row.pageMark);
        EXPECT_EQ(result.scores, typed.scores) << row.nets[2];
    }
}

TEST(CalculateAnswers, BlanksAndAPlusAroundACountAreAllowedAsInANet) {
    const PageResult result = CalculateAnswers({" 36 ", "+0", "+32 ", "8", "  65", "10 "}, ",");
    ASSERT_FALSE(result.failed) << result.message;
    // The nets are written afresh from the numbers, so the blanks and plus signs of the counts do
    // not reach them.
    EXPECT_EQ(result.nets, (std::array<std::string, 3>{"36", "30", "62,5"}));
}

TEST(CalculateAnswers, ABadCountGivesTheTurkishMessageItsFieldsAndNothingElse) {
    // Both of the first two sections exceed their 40 questions (38 + 8 = 46, 33 + 12 = 45), but
    // only the first is reported.
    const PageResult tooMany = CalculateAnswers({"38", "8", "33", "12", "65", "10"}, ",");
    EXPECT_TRUE(tooMany.failed);
    EXPECT_EQ(tooMany.message, "Sayısal 1: 38 doğru ve 8 yanlış, bölümün 40 sorusundan fazla.");
    EXPECT_EQ(tooMany.engineMessage,
              "Sayısal 1: 38 correct and 8 wrong answers are more than the section's 40 questions.");
    // These indexes run over the six counts, not the three nets: a section's correct count is at
    // twice its zero-based index and its wrong count one further. A total that is too large marks
    // both, a malformed count only itself.
    EXPECT_EQ(tooMany.fieldsInError, (std::vector<int>{0, 1}));
    EXPECT_NE(tooMany.hint.find("Sayısal 1: 40, Sayısal 2: 40, Sözel: 80"), std::string::npos) << tooMany.hint;
    const PageResult notWhole = CalculateAnswers({"1", "0", "2", "0", "12,5", "0"}, ",");
    EXPECT_TRUE(notWhole.failed);
    EXPECT_EQ(notWhole.message, "Sözel: doğru sayısı bir tam sayı olmalı, '12,5' değil.");
    EXPECT_EQ(notWhole.fieldsInError, (std::vector<int>{4}));
    const PageResult wrongNotWhole = CalculateAnswers({"1", "0", "2", "-1", "0", "0"}, ",");
    EXPECT_EQ(wrongNotWhole.message, "Sayısal 2: yanlış sayısı bir tam sayı olmalı, '-1' değil.");
    EXPECT_EQ(wrongNotWhole.fieldsInError, (std::vector<int>{3}));
    for (const PageResult& result : {tooMany, notWhole, wrongNotWhole}) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(result.scores[i], "");
            EXPECT_EQ(result.nets[i], "");
        }
    }
}

// The two sentences mirror each other: whichever mark the page uses, the other one is offered as
// the alternative.
TEST(MarkNote, NamesThePagesMarkAndTheOtherOne) {
    EXPECT_EQ(MarkNote(","), "Ondalık ayırıcı: virgül (,); netler nokta (.) ile de yazılabilir.");
    EXPECT_EQ(MarkNote("."), "Ondalık ayırıcı: nokta (.); netler virgül (,) ile de yazılabilir.");
    // A symbol that is no single character is no mark: the engine's '.' stands.
    EXPECT_EQ(MarkNote(",,"), MarkNote("."));
}

}  // namespace
}  // namespace tavlora::web
