// The order of the Calculate sequence, written once for the engine's two
// entry points (CalculateScoresFromNets with the window's callables,
// CalculateScoreTexts with a batch line's texts): when each input is read,
// when each score is written, and where an error ends the calculation. The
// arithmetic itself is calculate_scores.cpp's. It holds no state and
// formats nothing.
//
// The three standard scores are independent of each other, and so are the
// three composites: each set is computed side by side, one step of all three
// before the next step, so that the processor overlaps three chains of
// dependent operations instead of waiting on one. What the caller sees is
// the sequence's order all the same: the inputs are read in order, each
// score is written before a later one's error is raised, and a net whose
// standard score could fail (a net near the end of the range) has it
// computed at once, before the next input is read.
#pragma once

#include <array>
#include <cstddef>

#include "extended.h"

namespace tavlora {

// What a store point gave: the stored double, or the error it raises.
enum class StoreFault { None, InvalidOp, Overflow };
struct StoredScore {
    double value;
    StoreFault fault;
};

// The value, or the fault's error raised (EInvalidOp, EOverflow).
double ScoreOrRaise(StoredScore score);

// The standard scores of sections 1..3 side by side, and the composites of
// kScoreKinds side by side. The values and faults of StandardScore and
// CompositeScore, which take one of the three.
std::array<StoredScore, 3> StoredStandardScores(const std::array<Extended, 3>& nets);
std::array<StoredScore, 3> StoredCompositeScores(const std::array<double, 3>& standard);

// True when the net's standard score is sure to be stored without an error
// (a finite net below 2^1000: every step then stays far inside the double
// range), so that computing it later, beside the others, changes nothing.
bool StandardScoreCannotFail(Extended net);

// readNet(k) reads and converts input k (0..2), raising what the conversion
// raises; writeScore(k, score) writes output k (0..2).
template <class ReadNet, class WriteScore>
void CalculateInOrder(ReadNet&& readNet, WriteScore&& writeScore) {
    std::array<Extended, 3> nets{};
    std::array<StoredScore, 3> standard{};
    std::size_t computed = 0;  // standard scores already computed, in order
    // The loops over the fields stay loops (unrolled, each field's read or
    // write is a copy of the callable's code, which only makes the program
    // larger).
#pragma GCC unroll 1
    for (std::size_t k = 0; k < 3; ++k) {
        nets[k] = readNet(k);
        if (!StandardScoreCannotFail(nets[k])) {
            // Its error, or an earlier one, ends the calculation before the next
            // read (the nets not read yet are zeros here, their scores unused).
            const std::array<StoredScore, 3> now = StoredStandardScores(nets);
            for (; computed <= k; ++computed) {
                standard[computed] = now[computed];
                ScoreOrRaise(standard[computed]);
            }
        }
    }
    const std::array<StoredScore, 3> rest = StoredStandardScores(nets);  // all three, usually
    for (; computed < 3; ++computed) standard[computed] = rest[computed];
    const std::array<double, 3> values{ScoreOrRaise(standard[0]), ScoreOrRaise(standard[1]), ScoreOrRaise(standard[2])};
    const std::array<StoredScore, 3> scores = StoredCompositeScores(values);
    // Each output is written before a later score's error is raised, so an
    // overflow in a later score leaves the earlier ones shown.
#pragma GCC unroll 1
    for (std::size_t k = 0; k < 3; ++k) writeScore(k, ScoreOrRaise(scores[k]));
}

}  // namespace tavlora
