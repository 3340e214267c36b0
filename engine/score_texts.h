// CalculateScoreTexts: the Calculate sequence for a caller that holds the
// three net texts already (a batch line, the page): the same reads, store
// points, texts and errors as CalculateScores, with the decimal mark given,
// the texts read as views and the score texts written into the caller's
// fixed buffers, so nothing is allocated and no callable is called. The
// window keeps CalculateScores and its two callables.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "format_score.h"

namespace tavlora {

// Room for the longest score text with a mark of up to four bytes (one
// UTF-8 character; a mark that is not one is taken as ".").
inline constexpr std::size_t kScoreTextBytes = kScoreTextMaxBytes + 4;

struct ScoreTexts {
    std::array<std::array<char, kScoreTextBytes>, 3> text;  // quantitative, verbal, equal-weight
    std::array<std::size_t, 3> size{};
    int written = 0;  // how many of them the calculation wrote, in order

    std::string_view operator[](std::size_t k) const { return {text[k].data(), size[k]}; }
};

// Parses nets[0..2] in order with `mark`, then computes, formats (precision
// 4, 3 decimals) and writes the three scores in order, `written` counting
// each before a later score's error is raised. Raises what CalculateScores
// raises, at the same point: EConvertError for a net (later nets not parsed, nothing
// written), EOverflow at a store point (the texts written so far stay).
void CalculateScoreTexts(const std::array<std::string_view, 3>& nets, std::string_view mark, ScoreTexts& out);

}  // namespace tavlora
