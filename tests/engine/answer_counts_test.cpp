// Answer counts to nets: the exact net texts, the limits of each section, the
// counts that are refused, and that every net text reads back as D - Y/4.
#include "answer_counts.h"

#include <gtest/gtest.h>

#include <string>

#include "parse_net.h"

namespace {

using tavlora::EAnswerCount;
using tavlora::NetFromAnswers;
using tavlora::Section;

// The counts are text, as NetFromAnswers takes them, so that rows can hold blanks, signs and
// leading zeros.
struct NetRow {
    Section section;
    const char* correct;
    const char* wrong;
    const char* net;  // with a comma
};

TEST(NetFromAnswers, WritesTheNetWithNoMoreDecimalsThanItNeeds) {
    // The net is D - Y/4, so its fraction is a whole number of quarters and two decimals are
    // enough. 65 and 10 give 65 - 2.5 = 62,5, while 38 and 8 give 36 with neither mark nor zeros.
    // A net may be negative: 1 and 8 give 1 - 2 = -1.
    const NetRow rows[] = {
        {Section::Verbal, "38", "8", "36"},
        {Section::Verbal, "65", "10", "62,5"},
        {Section::Quantitative2, "3", "1", "2,75"},
        {Section::Quantitative1, "1", "8", "-1"},
        {Section::Quantitative1, "0", "0", "0"},
        {Section::Quantitative1, "0", "1", "-0,25"},
        {Section::Quantitative2, "1", "2", "0,5"},
        {Section::Quantitative2, "0", "3", "-0,75"},
        {Section::Quantitative1, "40", "0", "40"},
        {Section::Quantitative2, "0", "40", "-10"},
        {Section::Verbal, "80", "0", "80"},
        {Section::Verbal, "0", "80", "-20"},
        {Section::Verbal, "007", "0001", "6,75"},  // leading zeros are still whole numbers
        // Blanks around a count and a '+' before it, as a net may have them.
        {Section::Verbal, " 38 ", "8", "36"},
        {Section::Verbal, "+38", "+8", "36"},
        {Section::Quantitative1, "   +3", "1   ", "2,75"},
        {Section::Quantitative2, "+0", " +40 ", "-10"},
    };
    for (const NetRow& row : rows) {
        EXPECT_EQ(NetFromAnswers(row.section, row.correct, row.wrong, ","), row.net)
            << row.correct << " and " << row.wrong;
    }
    // The mark is a string that is put in as given, so it may be longer than one byte, as in the
    // next check.
    EXPECT_EQ(NetFromAnswers(Section::Verbal, "65", "10", "."), "62.5");
    EXPECT_EQ(NetFromAnswers(Section::Verbal, "3", "1", "٫"), "2٫75");  // a two-byte mark
}

// Every valid pair of counts, read back by the parser with the same mark, is
// exactly D - Y/4: the text is the net itself, not a rounded neighbour.
TEST(NetFromAnswers, EveryNetReadsBackAsItsExactValue) {
    for (const char* mark : {".", ","}) {
        for (const Section section : {Section::Quantitative1, Section::Quantitative2, Section::Verbal}) {
            const int questions = tavlora::SectionQuestions(section);
            for (int d = 0; d <= questions; ++d) {
                // The bound keeps the sum within the section, so refused pairs never come up here.
                // With 40 questions that makes 861 pairs, with 80 it makes 3321.
                for (int y = 0; d + y <= questions; ++y) {
                    const std::string net = NetFromAnswers(section, std::to_string(d), std::to_string(y), mark);
                    const auto value = tavlora::ExtendedToDouble(tavlora::ParseNet(net, mark)).value;
                    // Quarters of this size are exact in binary, so plain equality is right and a
                    // tolerance would only hide an error.
                    ASSERT_EQ(value, d - y / 4.0) << d << " and " << y << " gave " << net;
                }
            }
        }
    }
}

TEST(NetFromAnswers, CountsBeyondTheSectionAreRefused) {
    const struct {
        Section section;
        const char* correct;
        const char* wrong;
        const char* message;
    } rows[] = {
        {Section::Quantitative1, "40", "1",
         "Sayısal 1: 40 correct and 1 wrong answers are more than the section's 40 questions"},
        {Section::Quantitative2, "0", "41",
         "Sayısal 2: 0 correct and 41 wrong answers are more than the section's 40 questions"},
        {Section::Verbal, "81", "0", "Sözel: 81 correct and 0 wrong answers are more than the section's 80 questions"},
        {Section::Verbal, "99999999999999999999999", "0",
         "Sözel: 99999999999999999999999 correct and 0 wrong answers are more than the "
         "section's 80 questions"},
    };
    // The row of 23 nines is beyond the built-in integer types. It must still be refused as too
    // many answers, with its digits complete in the message, and not wrap round to a small count
    // that would be accepted.
    for (const auto& row : rows) {
        // EXPECT_THROW would not give access to the exception's contents, so it is caught by hand;
        // the failure after the call is reached only if nothing was thrown.
        try {
            NetFromAnswers(row.section, row.correct, row.wrong, ",");
            ADD_FAILURE() << row.correct << " and " << row.wrong << " were accepted";
        } catch (const EAnswerCount& error) {
            EXPECT_STREQ(error.what(), row.message);
            EXPECT_EQ(error.FailedSection(), row.section);
        }
    }
    try {
        // Each count alone would fit into 40 questions and only the sum of 42 does not, so the
        // error blames both counts and not one of them.
        NetFromAnswers(Section::Quantitative1, "30", "12", ",");
        ADD_FAILURE() << "30 and 12 were accepted";
    } catch (const EAnswerCount& error) {
        EXPECT_EQ(error.TurkishMessage(), "Sayısal 1: 30 doğru ve 12 yanlış, bölümün 40 sorusundan fazla");
        EXPECT_EQ(error.Counts(), tavlora::CountInError::Both);
    }
    // Counts with blanks and a sign are named by their digits alone.
    try {
        // The blanks and the plus are dropped but the leading zero stays: 070 and 11 make 81, one
        // more than the section has.
        NetFromAnswers(Section::Verbal, " +070 ", "11  ", ",");
        ADD_FAILURE() << "70 and 11 were accepted";
    } catch (const EAnswerCount& error) {
        EXPECT_STREQ(error.what(), "Sözel: 070 correct and 11 wrong answers are more than the section's 80 questions");
    }
}

TEST(NetFromAnswers, OnlyWholeNumbersOfAsciiDigitsWithBlanksAndAPlusAreCounts) {
    // Blank here means the space character alone: tab, newline and the no-break space are refused.
    // A single plus must stand directly before the digits, a minus is refused even before 0, and
    // digits of other scripts do not count.
    const char* bad[] = {"",
                         " ",
                         "+",
                         " + ",
                         "-1",
                         "-0",
                         "+-1",
                         "++1",
                         "+ 1",
                         "1 2",
                         "1,5",
                         "1.5",
                         "1e1",
                         "abc",
                         "١",
                         "0x1",
                         "1\n",
                         "\t1",
                         "1\t",
                         ("\xC2\xA0"
                          "1"),  // two literals, so that the 1 is no hex digit of the escape
                         "1+"};
    for (const char* text : bad) {
        try {
            // The other count is a valid 0 each time, so only the text under test can cause the
            // error, and Counts() has to name the side it was given on.
            NetFromAnswers(Section::Quantitative2, text, "0", ",");
            ADD_FAILURE() << "correct '" << text << "' was accepted";
        } catch (const EAnswerCount& error) {
            // The message quotes the text exactly as it came in, blanks included, unlike the
            // message for too many answers, which shows the digits alone.
            EXPECT_EQ(
                std::string(error.what()),
                "Sayısal 2: the number of correct answers must be a whole number, not '" + std::string(text) + "'");
            EXPECT_EQ(error.Counts(), tavlora::CountInError::Correct);
        }
        try {
            NetFromAnswers(Section::Verbal, "0", text, ",");
            ADD_FAILURE() << "wrong '" << text << "' was accepted";
        } catch (const EAnswerCount& error) {
            EXPECT_EQ(error.TurkishMessage(),
                      "Sözel: yanlış sayısı bir tam sayı olmalı, '" + std::string(text) + "' değil");
            EXPECT_EQ(error.Counts(), tavlora::CountInError::Wrong);
        }
    }
}

TEST(NetsFromAnswers, ChecksTheSectionsInOrder) {
    // The six counts are pairs of correct and wrong, one pair for each section in order: 38 - 2/4
    // = 37,5, then 33 - 4/4 = 32, then 65 - 10/4 = 62,5.
    const auto nets = tavlora::NetsFromAnswers({"38", "2", "33", "4", "65", "10"}, ",");
    EXPECT_EQ(nets[0], "37,5");
    EXPECT_EQ(nets[1], "32");
    EXPECT_EQ(nets[2], "62,5");
    try {
        // Two sections are wrong here: the second has 41 answers for 40 questions and the third is
        // no number. The error must name the second, which shows that checking stops at the first
        // bad section.
        tavlora::NetsFromAnswers({"38", "2", "41", "0", "x", "0"}, ",");
        ADD_FAILURE() << "accepted";
    } catch (const EAnswerCount& error) {
        EXPECT_EQ(error.FailedSection(), Section::Quantitative2);
    }
}

}  // namespace
