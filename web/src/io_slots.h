// The layout of the exchange between the page's JavaScript and the
// WebAssembly exports (web_exports.cpp): which numbered text slot, and which
// place among the numbers beside them, holds what. Written here once: the
// exports read and write by these names, and page-texts prints them for the
// site build, which puts them into the page's script (kSlotNames), so the two
// sides cannot disagree.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavlora::web::slots {

inline constexpr int kCount = 16;

// Input slots of the page's calculations. Nets (and the target mode): the
// three net texts, the page's mark, the target.
inline constexpr int kInNet1 = 0;  // 0-2
inline constexpr int kInNetsMark = 3;
inline constexpr int kInTarget = 4;
// Answer counts: correct and wrong of each section in turn, then the mark.
inline constexpr int kInCount1 = 0;  // 0-5
inline constexpr int kInCountsMark = 6;
// The page's mark alone (its note).
inline constexpr int kInMark = 0;

// Output slots.
inline constexpr int kOutScore1 = 0;  // 0-2: quantitative, verbal, equal-weight
inline constexpr int kOutMessage = 3;
inline constexpr int kOutHint = 4;
inline constexpr int kOutNet1 = 5;  // 5-7: the nets of the answer counts
inline constexpr int kOutEngineMessage = 8;
inline constexpr int kOutFieldsInError = 9;  // input slots, as numbers separated by blanks
inline constexpr int kOutOutcome = 10;       // the target mode's own texts, 10-15
inline constexpr int kOutNetLabel = 11;
inline constexpr int kOutNet = 12;
inline constexpr int kOutCorrectLabel = 13;
inline constexpr int kOutCorrect = 14;
inline constexpr int kOutNote = 15;
inline constexpr int kOutText = 0;  // the one text of the mark's note and of a chart (its description)

// The numbers. After a calculation of nets or answer counts: the three nets
// read and the three scores shown, as values (the form's own point on its
// charts). After a target: the net found and the target. A chart's curve:
// four a step (the net, then the three scores), from 0.
inline constexpr std::size_t kNumberNet1 = 0;    // 0-2
inline constexpr std::size_t kNumberScore1 = 3;  // 3-5
inline constexpr std::size_t kNumberFound = 0;
inline constexpr std::size_t kNumberTarget = 1;
inline constexpr std::size_t kNumbersPerStep = 4;

struct SlotName {
    std::string_view name;  // as the page's script names it
    std::size_t value;
};

// Every name above as the page's script uses it.
inline constexpr SlotName kSlotNames[] = {
    {"IN_NET1", kInNet1},
    {"IN_NETS_MARK", kInNetsMark},
    {"IN_TARGET", kInTarget},
    {"IN_COUNT1", kInCount1},
    {"IN_COUNTS_MARK", kInCountsMark},
    {"IN_MARK", kInMark},
    {"OUT_SCORE1", kOutScore1},
    {"OUT_MESSAGE", kOutMessage},
    {"OUT_HINT", kOutHint},
    {"OUT_NET1", kOutNet1},
    {"OUT_ENGINE_MESSAGE", kOutEngineMessage},
    {"OUT_FIELDS_IN_ERROR", kOutFieldsInError},
    {"OUT_OUTCOME", kOutOutcome},
    {"OUT_NET_LABEL", kOutNetLabel},
    {"OUT_NET", kOutNet},
    {"OUT_CORRECT_LABEL", kOutCorrectLabel},
    {"OUT_CORRECT", kOutCorrect},
    {"OUT_NOTE", kOutNote},
    {"OUT_TEXT", kOutText},
    {"NUMBER_NET1", kNumberNet1},
    {"NUMBER_SCORE1", kNumberScore1},
    {"NUMBER_FOUND", kNumberFound},
    {"NUMBER_TARGET", kNumberTarget},
    {"NUMBERS_PER_STEP", kNumbersPerStep},
};

}  // namespace tavlora::web::slots
