/*
 * Repeats the whole score calculation with one section's net set to a chosen quarter step.
 * ScoresAt passes NetOfField as the net source, which builds the stepped net afresh and caches the
 * other two.
 */
#include "section_sweep.h"

#include <cstddef>

#include "parse_net.h"
#include "quarter_nets.h"

namespace tavlora {

SectionSweep::SectionSweep(Section stepped, const ReadNetValue& readGivenNet, std::string_view decimalMark)
    : stepped_(stepped), readGivenNet_(readGivenNet), mark_(decimalMark) {}

long SectionSweep::LowestQuarters() const { return LowestNetQuarters(stepped_); }

long SectionSweep::HighestQuarters() const { return HighestNetQuarters(stepped_); }

std::string SectionSweep::NetText(long quarters) const { return QuarterNetText(quarters, mark_); }

Extended SectionSweep::NetOfField(int field, long quarters) {
    if (field == static_cast<int>(stepped_)) return ParseNet(NetText(quarters), mark_);
    std::optional<Extended>& given = given_[static_cast<std::size_t>(field - 1)];
    // Stored only when the reader returns: if it throws, the slot stays empty and the next
    // calculation asks again.
    if (!given) given = readGivenNet_(field);
    return *given;
}

std::array<std::string, 3> SectionSweep::ScoresAt(long quarters) {
    std::array<std::string, 3> scores;
    // Counted up front, so a calculation that throws is included.
    ++calculations_;
    CalculateScoresFromNets(
        [&](int field) { return NetOfField(field, quarters); },
        [&](int field, const std::string& text) { scores[static_cast<std::size_t>(field - 1)] = text; }, mark_);
    return scores;
}

}  // namespace tavlora
